// CEditorPlacedServices: the dialogs the front end offers the shapes of placed elements
// (graphics/shapes/placed_services.h): the connection name of a wire or a bus, an instance's
// texts, state and representation, the properties of an instance's pin, the sheet a block instance refers to,
// the name of a net symbol, the pin record dialogs, the texts of a kind-77 net symbol, and the sheets' grid
// factor. The application installs one for its lifetime.
#pragma once

#include "graphics/shapes/placed_services.h"

class CEditorPlacedServices : public CPlacedShapeServices {
public:
    int GetSheetGridFactor() override;
    BOOL EditWire(CModelObject* pElement, CShapeDocument* pDoc) override;
    BOOL EditInstance(CModelObject* pElement, CShapeDocument* pDoc, CInstanceDialogResult& result) override;
    void ReplaceDefinition(CShapeDocument* pDoc, CDrawObj* pShape, CModelObject* pDefinition,
                           CModelObject* pEntry) override;
    BOOL EditInstancePin(CModelObject* pPin, CShapeDocument* pDoc) override;
    BOOL OpenReferencedSheet(CShapeDocument* pDoc, CModelObject* pElement, CModelObject* pMirror,
                             const CString& library, const CString& drawing) override;
    BOOL EditNetName(CString& name, int32_t& nTypedValue) override;
    BOOL EditItemName(CString& name, CModelObject* pObject, UINT nStringId) override;
    BOOL EditPinRecord(CAttrRecord* pRecord, CBoxGroupShape* pOwner) override;
    BOOL EditBlockPin(CModelObject* pPin, CShapeDocument* pDoc) override;
    void RunElementDialog4181(CModelObject* pElement) override;
};
