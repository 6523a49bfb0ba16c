// CSymbolBoxShape: a symbol drawing (kinds 33-35, 64, 75, 76, or a kind-24 titled drawing of a
// library entry) edited and shown as one composite: a body rectangle kept on the grid of 10 and
// grown over the graphics, the symbol's graphic elements, its property labels and one pin shape
// per pin around it. Every child that a tool adds or removes is written into the drawing.
// CSymbolObjectShape shows a drawing directly (the symbol editor, previews); CSymbolEntryShape
// the drawing a list entry refers to, with the entry's pin numbers.
//
// CSymbolPinShape: a pin of the symbol, an object group shape bound to its pin item (a signal of
// the drawing), its symbol box and an attribute record that holds its editable attributes. It may
// exist before its item (made by a tool from a template record); adding it to a box creates the
// item (Commit).
//
// The type code 65521 is shared with the net symbol groups and 65520 with the net-element
// symbols: questions of class go by run-time class.
#pragma once

#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/pin_position.h"

#include <memory>

class CAttrRecord;
class CDrawing;
class CListEntry;
class CSignalItem;
class CSymbolPinShape;

constexpr int kTypeSymbolObjectShape = 65520; // 0xfff0
constexpr int kTypeSymbolEntryShape = 65519;  // 0xffef
constexpr int kSymbolGridStep = 10;

class CSymbolBoxShape : public CBoxGroupShape {
    DECLARE_SERIAL(CSymbolBoxShape)
public:
    CSymbolBoxShape() = default;

    CDrawing* GetDrawing() const { return m_pObject; }
    const CRect& GetBodyRectangle() const { return m_body; }

    void Build(CDrawing* pObject, BOOL bShowAllPins, BOOL bShowFills);
    void CreateLabels(CModelObject* pObject);
    // Grows the rectangle to the grid (top-left down, bottom-right up) over the graphics and
    // stores it as the body; with bFitPins the pins follow a moved edge and the body grows over
    // them, with bMoveLabels the labels on a moved edge follow.
    void SnapRectToGrid(CRect rect, BOOL bFitPins, BOOL bMoveLabels);
    using CBoxGroupShape::SnapRectToGrid;
    CSymbolPinShape* FindPinShape(const CSignalItem* pItem) const;
    void RemoveLabelsOf(const CModelObject* pElement, CDrawObjDocument* pDoc);
    void StoreLabelPositionsOf(const CModelObject* pElement);
    void HighestPinNumber(CString& name, CString& number) const;
    void ApplyObjectOp(int nArgument);

    // Adds the child to its group and creates its element in the drawing; a failure takes it
    // out again (not deleted), is reported (message 6523) and thrown on.
    virtual void AddChildShape(CDrawObj* pChild, CDrawObjDocument* pContext, BOOL bSkipIfPresent);
    // Writes the body, every pin and every child into the drawing.
    void WriteBackAll();
    // Deletes every child and the groups (before loading).
    void Clear();
    // The entry whose values hold the pin numbers; none for a drawing shown directly.
    virtual CListEntry* GetEntry() const { return nullptr; }
    // Whether pin names are shown (always, unless an entry-backed shape says otherwise).
    virtual BOOL ShowPinNames() const { return TRUE; }

    void GetBodyRect(RECT* pRect) const override { *pRect = m_body; }
    int GetGridStep() const override { return kSymbolGridStep; }
    CDrawGroup* GetChildGroupFor(const CDrawObj* pShape) const override;
    void GetDiagonals(CLinearMap* pMap1, CLinearMap* pMap2) const override;
    void GetBodyCentre(POINT* pPoint) const override { *pPoint = m_centre; }
    CModelObject* GetDesignObject() const override;
    void RemoveChildShape(CDrawObj* pShape, int nFlags) override;
    CString GetPinNameText(CObjectGroupShape* pPin, int nArgument) override;
    CString GetPinNumberText(CObjectGroupShape* pPin, int nArgument) override;

    int GetType() const override { return kTypeSymbolBoxShape; }
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int RecalcRect() override;
    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    void Serialize(CArchive& ar) override;

protected:
    // Stores the body with its maps and centre.
    void StoreBody(const CRect& body);
    // The common part of adding a child: the group, the element, the failure handling.
    void AddAndCommit(CDrawObj* pChild, CDrawGroup* pGroup, CDrawObjDocument* pContext);

    CDrawing* m_pObject = nullptr;
    POINT m_centre{0, 0};
    CLinearMap m_map1;
    CLinearMap m_map2;
    CRect m_body{0, 0, 0, 0};
};

class CSymbolObjectShape : public CSymbolBoxShape {
    DECLARE_SERIAL(CSymbolObjectShape)
public:
    CSymbolObjectShape() = default;
    CSymbolObjectShape(CDrawing* pObject, BOOL bShowFills);

    int GetType() const override { return kTypeSymbolObjectShape; }
};

class CSymbolEntryShape : public CSymbolBoxShape {
    DECLARE_SERIAL(CSymbolEntryShape)
public:
    CSymbolEntryShape() = default;
    // Throws the status when the entry's target or list cannot be found.
    CSymbolEntryShape(CDrawing* pObject, CListEntry* pEntry, BOOL bShowAllPins, BOOL bShowNames,
                      BOOL bShowFills);

    CListEntry* GetEntry() const override { return m_pEntry; }
    BOOL ShowPinNames() const override;
    BOOL ShowPinNumbers() const;
    void AddChildShape(CDrawObj* pChild, CDrawObjDocument* pContext, BOOL bSkipIfPresent) override;

    int GetType() const override { return kTypeSymbolEntryShape; }

private:
    CModelObject* m_pOwnerList = nullptr;
    CListEntry* m_pEntry = nullptr;
    CModelObject* m_pTarget = nullptr;
    BOOL m_bShowNames = FALSE;
};

class CSymbolPinShape : public CObjectGroupShape, public CPinShapeRecord {
    DECLARE_SERIAL(CSymbolPinShape)
public:
    CSymbolPinShape();
    CSymbolPinShape(CSignalItem* pItem, CSymbolBoxShape* pOwner);
    // A pending pin over the rectangle, from a copy of the template.
    CSymbolPinShape(const CRect& rect, const CAttrRecord& templateRecord);
    ~CSymbolPinShape() override;
    CSymbolPinShape(const CSymbolPinShape&) = delete;
    CSymbolPinShape& operator=(const CSymbolPinShape&) = delete;

    CSignalItem* GetItem() const { return m_pItem; }
    CSymbolBoxShape* GetOwner() const { return m_pOwner; }
    void SetOwner(CSymbolBoxShape* pOwner) { m_pOwner = pOwner; }
    CAttrRecord* GetRecord() const { return m_pRecord.get(); }
    // What a pin position asks of the pin: its record and the box it sits on.
    CAttrRecordBase* GetPinRecord() override;
    CBoxGroupShape* GetPinOwner() override { return m_pOwner; }

    // Creates the pin item in the owner's drawing; a refused number throws message 6538, other
    // failures their status. A number new to the entry enters it only once the pin exists.
    void Commit(CDrawObjDocument* pContext);
    void Update(CDrawObjDocument* pContext);
    // The item's pin and label positions from the side of the body on which the pin lies.
    void PlaceItem();
    void Rebuild();
    void DeleteItem();
    void SetItem(CSignalItem* pItem);
    CString GetNameQuery() const;
    CString GetNumberQuery() const;

    int GetSide(CBoxGroupShape* pOwner, BOOL bFlag) override;
    void BuildTexts(LPCSTR lpszName, LPCSTR lpszNumber, CBoxGroupShape* pOwner) override;
    void GetNameFont(LOGFONT* pFont) override;
    void GetNumberFont(LOGFONT* pFont) override;
    int GetType() const override { return kTypeSymbolPinShape; }
    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;

private:
    CModelDocument* ItemDocument() const;

    CSignalItem* m_pItem = nullptr;
    CSymbolBoxShape* m_pOwner = nullptr;
    std::unique_ptr<CAttrRecord> m_pRecord;
};

// Registers the symbol shape classes and the clipboard formats of symbol entries and of the
// symbol drawings of kinds 33, 34, 35, 64 and 76 (copied symbols travel under them).
void RegisterSymbolShapeClasses();
// The registered formats; 0 before registration, and for a kind that has none.
WORD GetEntryShapeClipboardFormat();
WORD GetSymbolClipboardFormat(int nKind);
