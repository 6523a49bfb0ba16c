// CLabelShape: the value of one property of a design object (a symbol's name, a pin's number, any
// user property) as a text beside the object's shape. It keeps the property item that holds the
// value, the label's position (relative to the top-left corner of the owner's body, absolute for
// labels of wires and buses) and its rotation code, and writes position and rotation back into
// the item when the user moves or turns it. Typed labels of eight property types derive from it
// (typed_labels.h); CreatePropertyLabelShape chooses the class.
//
// The archive form is the text's record; item, object and name are not stored.
#pragma once

#include "graphics/shapes/element_shapes.h"
#include "graphics/text/draw_text.h"

class CBoxGroupShape;
class CHierarchyContext;
class CModelDocument;
class CModelObject;
class CPropertyItem;

// The font index of the plain label (the index the item's font lookup resolves).
constexpr int kLabelFontIndex = 10;

class CLabelShape : public CDrawText, public CSymbolChildShape {
    DECLARE_SERIAL(CLabelShape)
public:
    CLabelShape() = default;
    CLabelShape(CPropertyItem* pItem, CModelObject* pObject, int dx, int dy);
    ~CLabelShape() override;

    CPropertyItem* m_pItem = nullptr;
    CModelObject* m_pObject = nullptr;
    // The property name, kept only while a label drawn in a symbol waits to become a property.
    CString m_strName;
    // Set by the sheet document on a label it adds: only then does CreateElement make a property.
    BOOL m_bPending = FALSE;

    // Binds the label and places it at (dx, dy) plus the item's stored position.
    void Init(LPCSTR lpszText, CPropertyItem* pItem, CModelObject* pObject, int dx, int dy, int nFontIndex,
              CHierarchyContext* pContext);
    // Rotation, font and colour again from the item.
    void Reload();
    // Top-left corner relative to the owner's body, and the rotation code, into the item.
    void StorePosition(CBoxGroupShape* pOwner);
    void StoreAbsolutePosition();
    // Beside the owner, clear of the other labels of the same object.
    void AutoPlace(CBoxGroupShape* pOwner);
    // Top-left corner on the first point of a link or point-list shape (written back).
    void MoveToFirstPoint(CDrawObj* pShape);
    // The document font that the item's font document keeps at the label's font index.
    const LOGFONT* GetDocumentFont();

    // The class values: default colour and font index (typed labels answer their own).
    int GetDefaultColor() const override;
    virtual int GetClassFontIndex() const;

    // The kind of the object that owns the label's item (0 without an item).
    int GetOwnerKind() const;

    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    void RemoveElement(CBoxGroupShape* pOwner) override;

    int GetType() const override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    BOOL Accepts(int nCommand) const override;
    const DrawObjCommand* GetCommandTable() const override;
};

// The label of a property item by its type: the typed label of types 2, 6, 7, 8, 9, 11, 12 and
// 14, else a plain label. The context is the sheet's instance context or null.
CLabelShape* CreatePropertyLabelShape(CPropertyItem* pItem, CModelObject* pObject, int dx, int dy,
                                      CHierarchyContext* pContext);

// The property type of an item (0..14): the type of its owner's built-in property of that name,
// else text.
int GetPropertyItemType(CPropertyItem* pItem);
