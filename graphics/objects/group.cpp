/*
 * Forwards drawing, moving, transforming, colouring and selection to the owned children while
 * keeping the group's own rectangle in step with them. Adding a child only grows that rectangle;
 * taking one out or rotating the group rebuilds it through UniteChildren, which recomputes nested
 * groups first. A slot can be null, either as a gap left by AddChildAt or as a null read from an
 * archive, so loops test a child before calling into it. Loading recurses through ReadObject into
 * Serialize for nested groups, and a per-thread counter bounds that nesting.
 */
#include "graphics/objects/group.h"

#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "platform/afx/archive/archive.h"

#include <algorithm>

namespace {

// Ungroup and the object properties; the front end's command numbers.
constexpr DrawObjCommand kGroupCommands[] = {{2140, 2140}, {0, 0}};

// Groups read from an archive nest at most this deep: drawings nest a few levels, and a record
// that nests thousands would overflow the stack while it is read, drawn or deleted.
constexpr int kMaxLoadDepth = 200;
// Number of group loads in progress on this thread; it is back at zero once the outermost load has
// ended, normally or by exception.
thread_local int t_nLoadDepth = 0;

class CLoadDepth {
public:
    // The count is taken back by hand before the throw, because a destructor does not run for an
    // object whose constructor threw. With 200 loads open, the next one raises the count to 201,
    // restores 200 and throws; unwinding the outer scopes then brings it down to 0.
    CLoadDepth() {
        if (++t_nLoadDepth > kMaxLoadDepth) {
            --t_nLoadDepth;
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
    }
    ~CLoadDepth() { --t_nLoadDepth; }
    CLoadDepth(const CLoadDepth&) = delete;
    CLoadDepth& operator=(const CLoadDepth&) = delete;
};

} // namespace

// A null read from the archive passes through, so callers must accept it. The cast is unchecked
// and relies on pClass being CDrawObj or a class derived from it.
CDrawObj* ReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass) {
    CObject* pObject = ar.ReadObject(pClass);
    if (pObject != nullptr && ar.IsObjectShared(pObject))
        AfxThrowArchiveException(CArchiveException::badIndex);
    return static_cast<CDrawObj*>(pObject);
}

// The rectangle is set before there are children, and children added later extend it. The next
// recalculation drops this initial area, since it starts from an empty rectangle.
CDrawGroup::CDrawGroup(CPoint corner, CPoint opposite) {
    m_rect.SetRect(corner, opposite);
    NormalizeBounds(m_rect);
}

CDrawGroup::~CDrawGroup() = default;

CDrawObj* CDrawGroup::GetChild(int nIndex) const {
    return nIndex >= 0 && nIndex < GetChildCount() ? m_children[static_cast<size_t>(nIndex)].get() : nullptr;
}

void CDrawGroup::UniteChild(CDrawObj* pChild) {
    UnionRectNonEmpty(m_rect, pChild->m_rect);
}

int CDrawGroup::AddChild(CDrawObj* pChild) {
    if (pChild == nullptr)
        return -1;
    UniteChild(pChild);
    m_children.emplace_back(pChild);
    return GetChildCount() - 1;
}

// Growing the array fills the skipped slots with null: with two children, storing at index 5 makes
// six slots, and 2 to 4 are empty. The rectangle only grows here, so the area of a replaced child
// stays in it until the next recalculation.
void CDrawGroup::AddChildAt(int nIndex, CDrawObj* pChild) {
    if (pChild == nullptr || nIndex < 0)
        return;
    UniteChild(pChild);
    if (static_cast<size_t>(nIndex) >= m_children.size())
        m_children.resize(static_cast<size_t>(nIndex) + 1);
    // The slot's previous child is deleted, not lost.
    m_children[static_cast<size_t>(nIndex)].reset(pChild);
}

// No pointers are returned, so the caller must already hold them. Each child is released before
// the array is cleared, since clearing would otherwise delete it.
void CDrawGroup::RemoveAllChildren() {
    for (auto& child : m_children)
        child.release();
    m_children.clear();
    RecalcRect();
}

// On TRUE the child belongs to the caller. It is released before the erase, which would delete it,
// and the erase moves the later children down by one index.
BOOL CDrawGroup::DetachChild(CDrawObj* pChild) {
    const int nIndex = IndexOfChild(pChild);
    if (nIndex < 0)
        return FALSE;
    m_children[static_cast<size_t>(nIndex)].release();
    m_children.erase(m_children.begin() + nIndex);
    RecalcRectFromChildren();
    return TRUE;
}

// An object that is not a direct child is neither deleted nor changed, and the answer is FALSE.
BOOL CDrawGroup::RemoveChild(CDrawObj* pChild) {
    if (!DetachChild(pChild))
        return FALSE;
    delete pChild;
    return TRUE;
}

int CDrawGroup::IndexOfChild(const CDrawObj* pChild) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == pChild)
            return static_cast<int>(i);
    return -1;
}

// Searches depth first through nested groups; pGroup itself is not compared. The descent goes by
// GetType, so the children of a derived class that answers another type are not searched.
BOOL CDrawGroup::ContainsObject(const CDrawGroup* pGroup, const CDrawObj* pObj) {
    for (const auto& child : pGroup->m_children) {
        if (child.get() == pObj)
            return TRUE;
        if (child != nullptr && child->GetType() == kTypeGroup &&
            ContainsObject(static_cast<const CDrawGroup*>(child.get()), pObj))
            return TRUE;
    }
    return FALSE;
}

BOOL CDrawGroup::ContainsType(const CDrawGroup* pGroup, int nType) {
    for (const auto& child : pGroup->m_children) {
        if (child == nullptr)
            continue;
        if (child->GetType() == nType)
            return TRUE;
        if (child->GetType() == kTypeGroup &&
            ContainsType(static_cast<const CDrawGroup*>(child.get()), nType))
            return TRUE;
    }
    return FALSE;
}

// A nested group must be recomputed before it is united, or its old rectangle would enter the
// result. The call through the member pointer is still virtual, so an override in a derived class
// runs. Unlike the searches above, the cast also accepts classes derived from CDrawGroup, whatever
// type they answer. Children at (0,0,10,10) and (20,5,30,40) give (0,0,30,40).
int CDrawGroup::UniteChildren(int (CDrawGroup::*pfnRecalcGroup)()) {
    m_rect.SetRectEmpty();
    for (auto& child : m_children) {
        if (child == nullptr)
            continue;
        if (auto* pGroup = DYNAMIC_DOWNCAST(CDrawGroup, child.get()))
            (pGroup->*pfnRecalcGroup)();
        UniteChild(child.get());
    }
    return 1;
}

int CDrawGroup::RecalcRect() {
    return UniteChildren(&CDrawGroup::RecalcRect);
}

int CDrawGroup::RecalcRectFromChildren() {
    return UniteChildren(&CDrawGroup::RecalcRectFromChildren);
}

void CDrawGroup::DeleteChildren(CDrawObjDocument* pDoc) {
    // Copied first, because RecalcRect empties the rectangle and the document needs the area that
    // the group used to fill.
    const CRect old = m_rect;
    if (pDoc != nullptr)
        for (auto& child : m_children)
            if (child != nullptr)
                pDoc->Deselect(child.get(), FALSE, FALSE);
    m_children.clear();
    RecalcRect();
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&old, TRUE, TRUE);
}

// The archive holds the base part, the child count and then the children in order, null slots
// included. Loading appends to the children already present, and it does not recompute the
// rectangle.
void CDrawGroup::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_children.size());
        for (const auto& child : m_children)
            ar.WriteObject(child.get());
        return;
    }
    // Must live until the last child is read, since the nested groups are read inside this scope.
    const CLoadDepth depth;
    const DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; ++i)
        m_children.emplace_back(ReadOwnedObject(ar, RUNTIME_CLASS(CDrawObj)));
}

// A source that is not a group contributes only its base part. Children are cloned, so the two
// groups share none, and the clones are added after the children already here.
void CDrawGroup::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    if (const auto* pGroup = dynamic_cast<const CDrawGroup*>(pSource))
        for (const auto& child : pGroup->m_children)
            if (child != nullptr)
                AddChild(child->CloneOffset(CPoint(0, 0), 1));
}

// Children are marked with kHitFigure whatever nSelect is; only the group keeps the value, which
// DrawHandles tests.
int CDrawGroup::SetSelection(int nSelect, CDrawObjDocument* pDoc) {
    for (auto& child : m_children)
        if (child != nullptr)
            child->SetSelection(kHitFigure, pDoc);
    m_nSelect = nSelect;
    return 1;
}

int CDrawGroup::ClearSelection() {
    for (auto& child : m_children)
        if (child != nullptr)
            child->ClearSelection();
    m_nSelect = 0;
    return 1;
}

int CDrawGroup::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    CSelectScope pen(pDC, DrawsSelected(pDC, *this) ? pCache->GetPen(kColorSelection, 0, PS_DASH, FALSE)
                                                    : nullptr);
    for (auto& child : m_children)
        if (child != nullptr)
            child->Draw(pDC, pCache, nZoom);
    return 1;
}

int CDrawGroup::DrawMarks(CDC* pDC, CGdiCache* pCache, int nZoom) {
    for (auto& child : m_children)
        if (child != nullptr)
            child->DrawMarks(pDC, pCache, nZoom);
    return 1;
}

int CDrawGroup::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    if (m_nSelect == 0)
        return 1;
    CSelectScope pen(pDC, pCache->GetPen(kColorSelection, 0, PS_DASH, FALSE));
    // Without the null brush, Rectangle would fill the frame and paint over the children.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CBkModeScope bk(pDC, TRANSPARENT);
    CRect frame;
    GetInvalidRect(&frame);
    ScaleRectPercent(frame, nZoom);
    pDC->Rectangle(&frame);
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
    return 1;
}

int CDrawGroup::DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    for (auto& child : m_children)
        if (child != nullptr)
            child->DrawXor(pDC, pCache, nZoom, pOffset);
    return 1;
}

// Draws only the group's outline, not its children. With the XOR pen, drawing the same outline a
// second time erases it. The offset goes into a copy, so m_rect does not move.
int CDrawGroup::DrawMoveFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    CRop2Scope rop(pDC, R2_XORPEN);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    {
        CSelectScope pen(pDC, pCache->GetPen(kColorXor, 0, PS_SOLID, FALSE));
        CRect outline = m_rect;
        if (pOffset != nullptr)
            outline.OffsetRect(*pOffset);
        ScaleRectPercent(outline, nZoom);
        pDC->Rectangle(&outline);
    }
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
    return 1;
}

int CDrawGroup::DrawResizeFeedback(CDC*, CGdiCache*, int, int, CPoint, const CPoint*, int) {
    return 1;
}

BOOL CDrawGroup::IsHandleValid(int) const {
    return FALSE;
}

int CDrawGroup::SetRectFromHandle(int, CPoint, const CPoint*, int, BOOL, const CLinkedObjList*) {
    return 1;
}

// A hit anywhere in the rectangle counts, including the gaps between children.
int CDrawGroup::HitTestHandle(CPoint& point, int nZoom) {
    return HitTestRect(point, Tolerance(nZoom)) ? kHitFigure : kHitNone;
}

int CDrawGroup::MoveBy(CPoint offset, BOOL bWriteBack) {
    for (auto& child : m_children)
        if (child != nullptr)
            child->MoveBy(offset, bWriteBack);
    // An all-zero rectangle means no bounds and must stay so: offset by (5,5) it would become
    // (5,5,5,5) and pass for a real position.
    if (!IsRectZero(m_rect))
        m_rect.OffsetRect(offset);
    return 1;
}

int CDrawGroup::Scale(int nXPercent, int nYPercent, CPoint center) {
    for (auto& child : m_children)
        if (child != nullptr)
            child->Scale(nXPercent, nYPercent, center);
    if (!IsRectZero(m_rect))
        ScaleRectAbout(m_rect, nXPercent, nYPercent, center);
    return 1;
}

int CDrawGroup::Rotate(int nAngle, CPoint center, BOOL bNormalize, int, BOOL bWriteBack) {
    for (auto& child : m_children)
        if (child != nullptr)
            child->Rotate(nAngle, center, bNormalize, 1, bWriteBack);
    RotateRect(m_rect, nAngle, center, bNormalize);
    // Rebuilt from empty, so the union of the turned children replaces the rectangle turned just
    // above.
    RecalcRectFromChildren();
    return 1;
}

int CDrawGroup::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int,
                       BOOL bWriteBack) {
    for (auto& child : m_children)
        if (child != nullptr)
            child->Mirror(bHorizontal, bVertical, center, 1, 1, bWriteBack);
    MirrorRect(m_rect, bHorizontal, bVertical, center, bNormalize);
    return 1;
}

void CDrawGroup::SetColor(int nColor) {
    m_nColor = nColor;
    for (auto& child : m_children)
        if (child != nullptr)
            child->SetColor(nColor);
}

// One child that cannot be rotated blocks the whole group, while a group without children can be.
// A derived class that answers another type gets TRUE without its children being asked.
BOOL CDrawGroup::CanRotate() const {
    if (GetType() != kTypeGroup)
        return TRUE;
    return std::all_of(m_children.begin(), m_children.end(),
                       [](const auto& child) { return child == nullptr || child->CanRotate(); });
}

BOOL CDrawGroup::CanMirror() const {
    if (GetType() != kTypeGroup)
        return TRUE;
    return std::all_of(m_children.begin(), m_children.end(),
                       [](const auto& child) { return child == nullptr || child->CanMirror(); });
}

const DrawObjCommand* CDrawGroup::GetCommandTable() const {
    return kGroupCommands;
}

// Positions are child indexes plus one.
POSITION CDrawGroup::GetFirstChild() const {
    // The added one keeps index 0 from looking like the null position that ends an iteration.
    return m_children.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t{1});
}

// With three children the positions run 1, 2, 3 and then null. An empty slot returns null in
// mid-iteration, so a loop must end on the position and not on the returned child.
CDrawObj* CDrawGroup::GetNextChild(POSITION& rPosition) const {
    const size_t nIndex = reinterpret_cast<uintptr_t>(rPosition) - 1;
    CDrawObj* pChild = nIndex < m_children.size() ? m_children[nIndex].get() : nullptr;
    rPosition = nIndex + 1 < m_children.size() ? reinterpret_cast<POSITION>(uintptr_t{nIndex + 2}) : nullptr;
    return pChild;
}

int CDrawGroup::GetType() const {
    return kTypeGroup;
}
