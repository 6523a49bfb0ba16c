// CDrawLinkObj: an editable connection path of CDrawLine segments whose vertices and segments
// are picked and dragged one by one. With n segments, vertex j (0..n) has the code -(2j + 1) and
// segment k (0..n-1) the code -(2k + 2). Selection states: 0, 2 (picked whole), 9999 (every
// segment), 9998 (the vertices in the selected-handles list) or one vertex handle.
#pragma once

#include "graphics/objects/line.h"

#include <memory>
#include <vector>

class CDrawLinkObj;

constexpr int kLinkPartial = 9998;
constexpr int kLinkWhole = 9999;
// The current point before the first one is given.
constexpr int kNoPoint = -9999;

// A selected vertex of a link object.
class CLinkEntry : public CObject {
    DECLARE_DYNAMIC(CLinkEntry)
public:
    CLinkEntry(int nHandle, CDrawLinkObj* pOwner) : m_nHandle(nHandle), m_pOwner(pOwner) {}
    int m_nHandle;
    CDrawLinkObj* m_pOwner;
};

// The selected vertices; deletes its entries.
class CLinkedObjList : public CObject {
    DECLARE_DYNAMIC(CLinkedObjList)
public:
    CLinkedObjList() = default;
    // The index of the entry with that code, or -1.
    int FindHandle(int nHandle) const;
    void Add(int nHandle, CDrawLinkObj* pOwner) {
        m_entries.push_back(std::make_unique<CLinkEntry>(nHandle, pOwner));
    }
    void RemoveAll() { m_entries.clear(); }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const CLinkEntry* GetAt(int nIndex) const { return m_entries[static_cast<size_t>(nIndex)].get(); }

private:
    std::vector<std::unique_ptr<CLinkEntry>> m_entries;
};

class CDrawLinkObj : public CDrawObj {
    DECLARE_SERIAL(CDrawLinkObj)
public:
    CDrawLinkObj();
    CDrawLinkObj(CPoint first, int nColor, int nWidth, int nPenStyle);
    ~CDrawLinkObj() override;

    CPoint m_ptCurrent;
    int m_nWidth = 0;
    int m_nPenStyle = 0;
    CLinkedObjList m_selectedHandles;

    int GetSegmentCount() const { return static_cast<int>(m_segments.size()); }
    CDrawLine* GetSegment(int nIndex) const;

    virtual void CopySegmentsFrom(const CDrawLinkObj* pOther);
    // A new segment from the current point (none for the first point); the point becomes current.
    virtual CDrawLine* AddPoint(CPoint point);
    virtual void AddSegment(CDrawLine* pLine);
    virtual void InsertSegmentAt(CDrawLine* pLine, int nIndex);
    virtual CDrawLine* RemoveSegment(CDrawLine* pLine);
    virtual CDrawLine* RemoveSegmentAt(int nIndex);
    virtual BOOL IsOrthogonalAt(int nHandle) const;
    // Bends a slanted segment into two axis-parallel ones; answers the new second leg.
    virtual CDrawLine* SplitIntoOrthogonal(CDrawLine* pLine, BOOL bHorizontalFirst);
    virtual int MakeOrthogonalAt(int nHandle, BOOL bWasOrthogonal);
    // Merges the first pair of consecutive segments that fold back; callers repeat it.
    virtual BOOL MergeFoldBack();
    virtual void AddSelectedHandle(int nHandle);
    virtual void ClearSelectedHandles();
    // Segments made anew take the link's state: every one when the whole path is selected.
    void SelectSegmentsAsLink(CDrawObjDocument* pDoc);

    // The bounds of every segment, grown by 7 for the vertex marks.
    void RecalcRect();
    // The segment a code names, -1 when there is none.
    int FindSegment(int nHandle) const;
    BOOL GetVertexPoint(int nHandle, CPoint* pPoint) const;
    BOOL IsValidCode(int nHandle) const;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    BOOL IntersectsRect(const CRect& rect, BOOL bWholly) override;
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override;
    // The link's own selection rule without what a derived shape tells others of it.
    int SetSelectionQuiet(int nSelect, CDrawObjDocument* pDoc) override;
    BOOL SelectInRect(const CRect& rect, CDrawObjDocument* pDoc) override;
    int ClearSelection() override;
    int Scale(int nXPercent, int nYPercent, CPoint center) override;
    using CDrawObj::Scale;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    // nMode set keeps the path orthogonal; bWriteBack set recomputes the bounds; pHandles moves
    // every vertex it lists together.
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL IsHandleValid(int nHandle) const override;
    BOOL GetAnchorPoint(int nHandle, CPoint* pPoint) const override;
    BOOL GetHandlePoint(int nHandle, CPoint* pPoint) const override;
    int GetType() const override;

private:
    // The end points of segment k (if any) and the start of k + 1 (if any) are vertex k + 1.
    void MoveVertex(int nVertex, CPoint delta);
    void DrawVertexMark(CDC* pDC, int nZoom, int nHandle) const;

    std::vector<std::unique_ptr<CDrawLine>> m_segments;
};
