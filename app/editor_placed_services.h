// CEditorPlacedServices: the dialogs the front end offers the shapes of placed elements
// (graphics/shapes/placed_services.h): the pin record dialogs and the texts of a kind-77 net
// symbol. The application installs one for its lifetime.
#pragma once

#include "graphics/shapes/placed_services.h"

class CEditorPlacedServices : public CPlacedShapeServices {
public:
    BOOL EditPinRecord(CAttrRecord* pRecord, CBoxGroupShape* pOwner) override;
    BOOL EditBlockPin(CModelObject* pPin, CShapeDocument* pDoc) override;
    void RunElementDialog4181(CModelObject* pElement) override;
};
