// CDrawGroup: an ordered array of owned child objects drawn, moved, transformed, selected and
// archived together; its rectangle is the union of its children's non-empty rectangles.
#pragma once

#include "graphics/objects/draw_obj.h"

#include <memory>
#include <vector>

// Reads an object that its container will own: one that the archive hands out a second time (a
// back-reference, which would make two owners or an object that holds itself) is a format error.
CDrawObj* ReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass);

class CDrawGroup : public CDrawObj {
    DECLARE_SERIAL(CDrawGroup)
public:
    CDrawGroup() = default;
    CDrawGroup(CPoint corner, CPoint opposite);
    ~CDrawGroup() override;

    // The children in drawing order; shapes find their parts by index.
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CDrawObj* GetChild(int nIndex) const;

    // Takes the child over and answers its index; a null child is ignored (-1).
    int AddChild(CDrawObj* pChild);
    // Stores the child at the index, growing the array; a child already there is deleted.
    void AddChildAt(int nIndex, CDrawObj* pChild);
    // Hands every child back to the caller; the rectangle becomes empty.
    void RemoveAllChildren();
    BOOL RemoveChild(CDrawObj* pChild);
    BOOL DetachChild(CDrawObj* pChild);
    int IndexOfChild(const CDrawObj* pChild) const;
    static BOOL ContainsObject(const CDrawGroup* pGroup, const CDrawObj* pObj);
    static BOOL ContainsType(const CDrawGroup* pGroup, int nType);

    virtual int RecalcRect();
    virtual int RecalcRectFromChildren();
    // Deletes every child, first deselecting them in the document when one is given, which then
    // redraws where the group was.
    virtual void DeleteChildren(CDrawObjDocument* pDoc);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override;
    int ClearSelection() override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawMarks(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    int DrawMoveFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    BOOL IsHandleValid(int nHandle) const override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Scale(int nXPercent, int nYPercent, CPoint center) override;
    using CDrawObj::Scale;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    void SetColor(int nColor) override;
    BOOL CanRotate() const override;
    BOOL CanMirror() const override;
    const DrawObjCommand* GetCommandTable() const override;
    POSITION GetFirstChild() const override;
    CDrawObj* GetNextChild(POSITION& rPosition) const override;
    int GetType() const override;

protected:
    std::vector<std::unique_ptr<CDrawObj>> m_children;

private:
    void UniteChild(CDrawObj* pChild);
    // The bounds become the union of the children's, a group child's first recomputed through
    // the member.
    int UniteChildren(int (CDrawGroup::*pfnRecalcGroup)());
};
