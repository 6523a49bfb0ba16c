/*
 * Holds a composite box as four child groups (labels, graphics, pins, fills) and keeps them in
 * step when the box is moved, turned, resized or selected. A shape's type code decides which group
 * it joins, and a type with no group is refused. Layout is measured from the body rectangle, which
 * by default is the extent of the graphics group: diagonals split it into four sectors, pins sit
 * on its sides, and label positions are saved relative to its top-left corner. Name labels go
 * where the pins leave room, and other labels are stacked from there, so pins must be in place
 * before labels are laid out.
 */
#include "graphics/shapes/box_group_shape.h"

#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_item.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/property_items.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_SERIAL(CBoxGroupShape, CDrawGroup, 1)

namespace {

// Keeps an encoded position from ever being null, even for group 0 and index 0, because a null
// POSITION marks the end of the walk.
constexpr DWORD kPositionValid = 0x80000000u;

// Packs the group into the bits above the low 16 and the index into the low 16: group 2, index 5
// becomes 0x80020005. The index must stay below 65536 or it would run into the group bits.
POSITION MakePosition(int nGroup, int nIndex) {
    const DWORD nWord = kPositionValid | (static_cast<DWORD>(nGroup) << 16) | static_cast<DWORD>(nIndex);
    return reinterpret_cast<POSITION>(static_cast<uintptr_t>(nWord));
}

void SplitPosition(POSITION position, int* pGroup, int* pIndex) {
    // The 0x7fff mask below drops the valid bit, so 0x80020005 splits back into group 2 and index
    // 5.
    const auto nWord = static_cast<DWORD>(reinterpret_cast<uintptr_t>(position));
    *pGroup = static_cast<int>((nWord >> 16) & 0x7fff);
    *pIndex = static_cast<int>(nWord & 0xffff);
}

CString StringOf(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

// The nearest multiple of the step (a remainder of exactly half goes down).
int RoundToStep(int c, int s) {
    const int m = c % s;
    c -= m;
    // With step 10, 15 leaves 5, which is not above the half, and gives 10; 16 leaves 6 and gives
    // 20.
    if (m > (s >> 1))
        c += s;
    return c;
}

} // namespace

// The remainder takes the sign of the divisor, unlike the % operator: FloorMod(-3, 10) is 7, where
// -3 % 10 is -3. The divisor must not be 0.
int FloorMod(int a, int b) {
    const int m = a % b;
    return m != 0 && ((m < 0) != (b < 0)) ? m + b : m;
}

// Decides where a shape is stored from its type code alone. A new shape type has to be entered
// here, or AddShape refuses it and CreateLabels deletes it.
int BoxGroupIndexForType(int nType) {
    if (nType == kTypeLabelShape)
        return kLabelGroup;
    if ((nType >= 2128 && nType <= 2138) || nType == kTypeBitmap || (nType >= 2146 && nType <= 2148) ||
        nType == kTypeGraphicShape)
        return kGraphicsGroup;
    if (nType == kTypeBlockPinShape || nType == kTypeInstancePinShape || nType == kTypeSymbolPinShape ||
        nType == kTypeObjectGroupShape)
        return kPinsGroup;
    if (nType == kTypeFilledArea)
        return kFillsGroup;
    // No group takes this type; GetChildGroupFor turns this into a null group.
    return -1;
}

// ---- CLinearMap ---------------------------------------------------------------------------

namespace {

// A span of 0 (two equal map points) divides as 1.
int Divisor(int nSpan) {
    return nSpan != 0 ? nSpan : 1;
}

} // namespace

// Sets up the line through the points (a, p) and (b, q), where Map leads from p to a and Inverse
// from a to p. Init(10, 20, 110, 70) gives range -50, scale -100 and offset 20 - 5 = 15.
void CLinearMap::Init(int a, int p, int b, int q) {
    m_nRange = p - q;
    m_nScale = a - b;
    m_nOffset = p - (m_nRange * a) / Divisor(m_nScale);
}

// Multiplies before dividing, so that integer truncation happens once, at the end. With the line
// set up above, Map(70) is (70 - 15) * -100 / -50 = 110.
int CLinearMap::Map(int x) const {
    return (x - m_nOffset) * m_nScale / Divisor(m_nRange);
}

// Runs the same line backwards: for that line, Inverse(110) is 110 * -50 / -100 + 15 = 70.
// Truncation can make a round trip differ slightly for points between the ends.
int CLinearMap::Inverse(int y) const {
    return y * m_nRange / Divisor(m_nScale) + m_nOffset;
}

// ---- Structure ----------------------------------------------------------------------------

CBoxGroupShape::CBoxGroupShape(CPoint corner, CPoint opposite) : CDrawGroup(corner, opposite) {
    InitGroups();
}

// The groups must exist before a shape is added, since GetGroup finds them by child index 0 to 3.
// The rectangle is emptied because the new groups hold nothing yet.
void CBoxGroupShape::InitGroups() {
    for (int i = 0; i < 4; ++i)
        AddChildAt(i, new CDrawGroup());
    m_rect.SetRectEmpty();
}

// A child that is missing or of another class comes back as null, which is why callers test the
// group before using it.
CDrawGroup* CBoxGroupShape::GetGroup(int nIndex) const {
    return DYNAMIC_DOWNCAST(CDrawGroup, GetChild(nIndex));
}

int CBoxGroupShape::GetPinCount() const {
    CDrawGroup* pPins = GetPinsGroup();
    return pPins != nullptr ? pPins->GetChildCount() : 0;
}

// Null also stands for a child of the pins group that is no CObjectGroupShape, so loops up to
// GetPinCount must still test each result.
CObjectGroupShape* CBoxGroupShape::GetPin(int nIndex) const {
    CDrawGroup* pPins = GetPinsGroup();
    return pPins != nullptr ? DYNAMIC_DOWNCAST(CObjectGroupShape, pPins->GetChild(nIndex)) : nullptr;
}

BOOL CBoxGroupShape::AcceptsShape(int) {
    return TRUE;
}

// Takes the extent of the graphics alone, so pins and labels that stick out do not widen the body.
void CBoxGroupShape::GetBodyRect(RECT* pRect) const {
    *pRect = GetGraphicsRect();
}

int CBoxGroupShape::GetGridStep() const {
    return 10;
}

// A null shape and a type without a group both give null, so callers need only one test.
CDrawGroup* CBoxGroupShape::GetChildGroupFor(const CDrawObj* pShape) const {
    if (pShape == nullptr)
        return nullptr;
    const int nIndex = BoxGroupIndexForType(pShape->GetType());
    return nIndex >= 0 ? GetGroup(nIndex) : nullptr;
}

// Each map gives the x of a diagonal for a given y: the first runs from top left to bottom right,
// the second from bottom left to top right.
void CBoxGroupShape::GetDiagonals(CLinearMap* pMap1, CLinearMap* pMap2) const {
    const CRect b = GetBody();
    pMap1->Init(b.left, b.top, b.right, b.bottom);
    pMap2->Init(b.left, b.bottom, b.right, b.top);
}

void CBoxGroupShape::GetBodyCentre(POINT* pPoint) const {
    const CRect b = GetBody();
    pPoint->x = b.left + ((b.right - b.left) >> 1);
    pPoint->y = b.top + ((b.bottom - b.top) >> 1);
}

// Compares the point's x with both diagonals at the point's y; the result uses the side numbers 0
// right, 1 left, 2 top, 3 bottom. For a body (0,0)-(100,100) and the point (50,10) the diagonals
// stand at 10 and 90, so the point lies between them and the answer is 2.
int CBoxGroupShape::GetSector(CPoint point) const {
    CLinearMap map1, map2;
    GetDiagonals(&map1, &map2);
    const int a1 = map1.Map(point.y), a2 = map2.Map(point.y);
    if (point.x >= a1)
        return point.x < a2 ? 2 : 0;
    return point.x < a2 ? 1 : 3;
}

// The shape found for the object may belong elsewhere, so it counts only if it is one of this
// box's own pins.
CObjectGroupShape* CBoxGroupShape::FindPinShape(CModelObject* pObject) const {
    CDrawObj* pShape = GetObjectShape(pObject);
    for (int i = 0; pShape != nullptr && i < GetPinCount(); ++i)
        if (GetPin(i) == pShape)
            return GetPin(i);
    return nullptr;
}

void CBoxGroupShape::RemoveChildShape(CDrawObj* pShape, int nFlags) {
    CDrawGroup* pGroup = GetChildGroupFor(pShape);
    if (pGroup == nullptr)
        return;
    // With kKeepChildShape the shape is only detached, as in RemoveShape, and stays for the caller
    // to deal with.
    if ((nFlags & kKeepChildShape) != 0)
        pGroup->DetachChild(pShape);
    else
        pGroup->RemoveChild(pShape);
}

CRect CBoxGroupShape::GetGraphicsRect() const {
    CDrawGroup* pGraphics = GetGraphicsGroup();
    CRect rect = pGraphics != nullptr ? pGraphics->m_rect : CRect(0, 0, 0, 0);
    // Callers rely on left <= right and top <= bottom, for example when they take widths or
    // compare edges.
    rect.NormalizeRect();
    return rect;
}

// Tests against a fixed 10 units and not GetGridStep, so a derived shape with another step still
// gets the answer for 10.
BOOL CBoxGroupShape::IsOnGrid() const {
    const CRect b = GetBody();
    return b.left % 10 == 0 && b.top % 10 == 0 && b.right % 10 == 0 && b.bottom % 10 == 0;
}

// A result of 0 means the shape was not taken into the box and is still the caller's to handle.
int CBoxGroupShape::AddShape(int nArgument, CDrawObj* pShape) {
    if (!AcceptsShape(nArgument))
        return 0;
    CDrawGroup* pGroup = GetChildGroupFor(pShape);
    if (pGroup == nullptr)
        return 0;
    pGroup->AddChild(pShape);
    return 1;
}

void CBoxGroupShape::RemoveShape(CDrawObj* pShape) {
    if (CDrawGroup* pGroup = GetChildGroupFor(pShape))
        pGroup->DetachChild(pShape);
}

// ---- Labels -------------------------------------------------------------------------------

namespace {

// Returns the first match in child order, so when two labels pass the test the later one is not
// found.
template <class TTest>
CLabelShape* FindLabel(const CDrawGroup* pLabels, TTest&& test) {
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i)
        if (auto* pLabel = dynamic_cast<CLabelShape*>(pLabels->GetChild(i));
            pLabel != nullptr && test(*pLabel))
            return pLabel;
    return nullptr;
}

} // namespace

CLabelShape* CBoxGroupShape::FindLabelChildForObject(const CPropertyItem* pItem) const {
    return FindLabel(GetLabelsGroup(), [&](const CLabelShape& label) { return label.m_pItem == pItem; });
}

int CBoxGroupShape::CollectLabelsOf(const CModelObject* pObject, std::vector<CLabelShape*>& labels) const {
    labels.clear();
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i)
        if (auto* pLabel = dynamic_cast<CLabelShape*>(pLabels->GetChild(i));
            pLabel && pLabel->m_pObject == pObject)
            labels.push_back(pLabel);
    return static_cast<int>(labels.size());
}

// The labels are collected first because removing them while walking the group would shift the
// indexes and skip some.
void CBoxGroupShape::RemoveLabelsOf(const CModelObject* pObject) {
    std::vector<CLabelShape*> labels;
    CollectLabelsOf(pObject, labels);
    for (CLabelShape* pLabel : labels)
        RemoveChildShape(pLabel, 0);
}

CLabelShape* CBoxGroupShape::FindNamedLabelChild(const CString& name) const {
    return FindLabel(GetLabelsGroup(), [&](const CLabelShape& label) {
        CStatus status;
        // The comparison is exact and case-sensitive, and labels without a property item never
        // match.
        return label.m_pItem != nullptr && label.m_pItem->GetName(status).Compare(name) == 0;
    });
}

CLabelShape* CBoxGroupShape::FindNameLabel() const {
    // The wanted name comes from a string resource, so the label is found only while that resource
    // equals the property's name. The two lookups below depend on their resources in the same way.
    return FindNamedLabelChild(StringOf(3448));
}

CLabelShape* CBoxGroupShape::FindSecondLabel() const {
    return FindNamedLabelChild(StringOf(3600));
}

CLabelShape* CBoxGroupShape::FindOwnNameLabel() const {
    return FindNamedLabelChild(StringOf(3401));
}

void CBoxGroupShape::ReplaceLabel3448(CLabelShape* pLabel) {
    // The old label has to go first, or FindNameLabel would keep returning it as the earlier
    // child. A null new label therefore just removes the old one.
    if (CLabelShape* pOld = FindNameLabel())
        GetLabelsGroup()->RemoveChild(pOld);
    AddShape(0, pLabel);
}

void CBoxGroupShape::ReplaceLabel3401(CLabelShape* pLabel) {
    if (CLabelShape* pOld = FindOwnNameLabel())
        GetLabelsGroup()->RemoveChild(pOld);
    AddShape(0, pLabel);
}

void CBoxGroupShape::CreateLabels(CModelObject* pObject) {
    for (CPropertyItem* pItem : PropertyItemsOf(pObject)) {
        CLabelShape* pLabel = CreatePropertyLabelShape(pItem, pObject, 0, 0, nullptr);
        // A null label has no group either and ends in the delete, which does nothing for null.
        if (CDrawGroup* pGroup = GetChildGroupFor(pLabel))
            pGroup->AddChild(pLabel);
        else
            delete pLabel;
    }
}

// Replaces the label shapes by new ones made from the object's property items, so pointers to the
// old shapes must not be used afterwards. RefreshLabelTexts is the way to update texts while
// keeping the shapes.
void CBoxGroupShape::RebuildLabels(CModelObject* pObject, CDrawObjDocument* pDoc) {
    CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
    // The selection is remembered by property item, since the selected label shapes themselves do
    // not survive; the new label of the same item is selected again below. This has to happen
    // before the children are deleted.
    std::vector<CPropertyItem*> selected;
    if (pShapeDoc != nullptr)
        for (CDrawObj* pObj : pShapeDoc->GetSelection())
            if (auto* pLabel = dynamic_cast<CLabelShape*>(pObj);
                pLabel != nullptr && pLabel->m_pItem != nullptr && pObj->GetType() == kTypeLabelShape)
                selected.push_back(pLabel->m_pItem);
    CDrawGroup* pLabels = GetLabelsGroup();
    if (pLabels == nullptr)
        return;
    pLabels->DeleteChildren(pDoc);
    const CRect b = GetBody();
    CHierarchyContext* pContext = pShapeDoc != nullptr ? pShapeDoc->GetInstanceContext() : nullptr;
    for (CPropertyItem* pItem : PropertyItemsOf(pObject)) {
        CLabelShape* pLabel = CreatePropertyLabelShape(pItem, pObject, 0, 0, pContext);
        if (pLabel == nullptr)
            continue;
        // Item positions are kept relative to the body corner, so the new label is shifted onto
        // the sheet. FALSE keeps that shift from being written back as a changed position.
        pLabel->MoveBy(b.TopLeft(), FALSE);
        pLabels->AddChild(pLabel);
        if (pShapeDoc != nullptr && std::find(selected.begin(), selected.end(), pItem) != selected.end())
            pShapeDoc->Select(pLabel, 2, FALSE, FALSE, FALSE);
    }
    RecalcRect();
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&pLabels->m_rect, TRUE, TRUE);
}

void CBoxGroupShape::RefreshLabelTexts(CDrawObjDocument* pDoc) {
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i) {
        auto* pLabel = dynamic_cast<CLabelShape*>(pLabels->GetChild(i));
        if (pLabel == nullptr || pLabel->GetType() != kTypeLabelShape || pLabel->m_pItem == nullptr)
            continue;
        CStatus status;
        pLabel->SetText(pLabel->m_pItem->GetValueText(status));
        // The rectangle depends on the text, so it is measured again before it is used for
        // repainting and for the box's extent.
        pLabel->MeasureText(FALSE);
        if (pDoc != nullptr)
            pDoc->InvalidateRect(&pLabel->m_rect, FALSE, FALSE);
    }
    RecalcRectFromChildren();
}

namespace {

int LabelHeight(CLabelShape* pLabel) {
    if (pLabel == nullptr)
        return 0;
    // The label is left level, not just measured that way, so the heights below are those of
    // horizontal text. The 3 added units are the gap between stacked labels.
    pLabel->m_nAngle = 0;
    pLabel->MeasureText(FALSE);
    return pLabel->m_rect.Height() + 3;
}

// Puts the label's top-left corner at the point and writes the position relative to the body.
void PutLabel(CLabelShape* pLabel, CPoint at, const CRect& body) {
    pLabel->m_rect.SetRect(at.x, at.y, at.x, at.y);
    pLabel->MeasureText(FALSE);
    // A label without a property item is moved on the sheet, but there is nowhere to save its
    // place.
    if (pLabel->m_pItem == nullptr)
        return;
    CStatus status;
    // Saved relative to the body corner: a label at (120,80) on a body whose corner is (100,100)
    // is stored as (20,-20). The offsets must fit in 16 bits.
    pLabel->m_pItem->SetPosition(status, static_cast<int16_t>(at.x - body.left),
                                 static_cast<int16_t>(at.y - body.top));
    pLabel->m_pItem->SetOrigin(status, 0);
}

} // namespace

// Notes which of the top, bottom and right sides carry pins and puts the two name labels on a side
// without them, trying top and bottom before right. With bRelayoutOthers the remaining labels are
// placed afterwards, because their anchor depends on the name label.
void CBoxGroupShape::LayoutNameLabels(BOOL bRelayoutOthers) {
    BOOL bTop = FALSE, bBottom = FALSE, bRight = FALSE;
    for (int i = 0; i < GetPinCount(); ++i) {
        CObjectGroupShape* pPin = GetPin(i);
        if (pPin == nullptr)
            continue;
        switch (pPin->GetSide(this, FALSE)) {
        case 0:
            bRight = TRUE;
            break;
        case 2:
            bTop = TRUE;
            break;
        case 3:
            bBottom = TRUE;
            break;
        // Pins on the left do not matter, since no placement below puts the labels beside the left
        // edge.
        default:
            break;
        }
    }
    const CRect b = GetBody();
    CLabelShape* pName = FindNameLabel();
    CLabelShape* pSecond = FindSecondLabel();
    // A missing label has height 0, so the other one closes up to the body without a special case.
    const int hSecond = LabelHeight(pSecond);
    const int hName = LabelHeight(pName);
    CPoint second, name;
    // Both sides are free: one label goes above the body and the other below it.
    if (!bTop && !bBottom) {
        second = CPoint(b.left, b.top - hSecond);
        name = CPoint(b.left, b.bottom + 5);
    } else if (!bTop) {
        // Only the top is free, so both stack above it. With the body top at 100 and heights of 15
        // (second) and 13 (name), the second label starts at 72 and the name at 87.
        second = CPoint(b.left, b.top - hName - hSecond);
        name = CPoint(b.left, b.top - hName);
    } else if (!bBottom) {
        second = CPoint(b.left, b.bottom + 5);
        name = CPoint(b.left, b.bottom + hSecond + 5);
    } else if (!bRight) {
        // Pins at top and bottom push both labels to the right of the body, level with its top.
        second = CPoint(b.right + 5, b.top);
        name = CPoint(b.right + 5, b.top + hSecond);
    } else {
        // Pins on all three sides leave the space beyond the top right corner, above the pins of
        // the right side.
        second = CPoint(b.right + 5, b.top - hName - hSecond);
        name = CPoint(b.right + 5, b.top - hName);
    }
    if (pSecond != nullptr)
        PutLabel(pSecond, second, b);
    if (pName != nullptr)
        PutLabel(pName, name, b);
    // PlaceLabel calls this method with FALSE for the two name labels; returning here keeps the
    // two methods from calling each other endlessly.
    if (!bRelayoutOthers)
        return;
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i) {
        auto* pLabel = dynamic_cast<CLabelShape*>(pLabels->GetChild(i));
        if (pLabel == nullptr || pLabel == pName || pLabel == pSecond)
            continue;
        // A label without an object counts as kind 0 and is stacked by PlaceLabel; labels of
        // objects of kind 15 to 18 work out their place themselves.
        const int nKind = pLabel->m_pObject != nullptr ? pLabel->m_pObject->Kind() : 0;
        if (nKind >= 15 && nKind <= 18)
            pLabel->AutoPlace(this);
        else
            PlaceLabel(pLabel);
    }
}

// Chooses an anchor from the name label or the box's type, then moves down from it by the label's
// rank among the others. The name labels are handed to LayoutNameLabels instead.
void CBoxGroupShape::PlaceLabel(CLabelShape* pLabel) {
    if (pLabel == nullptr)
        return;
    CLabelShape* pName = FindNameLabel();
    CLabelShape* pSecond = FindSecondLabel();
    if (pLabel == pName || pLabel == pSecond) {
        LayoutNameLabels(FALSE);
        return;
    }
    const CRect b = GetBody();
    const int t = GetType();
    int w = pLabel->m_rect.Width(), h = pLabel->m_rect.Height();
    const int nEscapement = pLabel->GetLogFont().lfEscapement;
    // Escapement is in tenths of a degree. At 900 the text stands upright, so a 40 by 12 label is
    // treated as 12 by 40; at 1800 it is upside down and keeps its proportions.
    if (nEscapement > 0 && nEscapement != 1800)
        std::swap(w, h);
    CPoint a;
    if (pName != nullptr) {
        a = CPoint(pName->m_rect.left, pName->m_rect.top + h);
    } else if (t == kTypeBlockShape || t == kTypeSymbolShape || t == kTypeInstanceShape) {
        a = b.BottomRight();
    } else if (t == kTypeNetSymbolShapeA || t == kTypeNetSymbolShapeB || t == kTypeNetSymbolShapeC) {
        // The label goes on the side opposite the reference point. For a body (0,0)-(40,40) with
        // the point at (20,0) the top is nearest, so a label 30 wide is anchored at (5,40), below
        // the body.
        const CPoint p = GetReferencePoint();
        const int dl = std::abs(p.x - b.left), dr = std::abs(p.x - b.right);
        const int dt = std::abs(p.y - b.top), db = std::abs(p.y - b.bottom);
        if (dt < dl && dt < dr && db > dt)
            a = CPoint(p.x - w / 2, b.bottom);
        else if (db < dl && db < dr)
            a = CPoint(p.x - w / 2, b.top - h - 2);
        else if (dr > dl)
            a = CPoint(b.right + 2, p.y - h / 2);
        else
            a = CPoint(b.left - w - 2, p.y - h / 2);
    } else {
        // Other boxes stack their labels below the body.
        a = CPoint(b.left, b.bottom + 5);
    }
    CDrawGroup* pLabels = GetLabelsGroup();
    // Counts the labels ahead of this one, leaving out the two name labels; each adds 10 units, so
    // the third label stands 20 below the anchor.
    int k = 0;
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i) {
        auto* pChild = dynamic_cast<CLabelShape*>(pLabels->GetChild(i));
        if (pChild == nullptr || pChild == pName || pChild == pSecond)
            continue;
        // A label that is not a child of the labels group never gets here and keeps its place.
        if (pChild == pLabel) {
            pLabel->m_nAngle = 0;
            const CPoint at(a.x, a.y + 10 * k);
            pLabel->m_rect.OffsetRect(at.x - pLabel->m_rect.left, at.y - pLabel->m_rect.top);
            PutLabel(pLabel, at, b);
            return;
        }
        ++k;
    }
}

// ---- Pins ---------------------------------------------------------------------------------

void CBoxGroupShape::FitBodyToPins(CRect& newRect, const CRect& oldRect) {
    // These start values leave newRect unchanged in a direction for which no pin sets a limit.
    int nMinX = INT_MAX, nMaxX = INT_MIN, nMinY = INT_MAX, nMaxY = INT_MIN;
    for (int i = 0; i < GetPinCount(); ++i) {
        CObjectGroupShape* pPin = GetPin(i);
        if (pPin == nullptr)
            continue;
        const CRect g = pPin->GetGraphicsRect();
        // Pins on the left and right edges limit the height, and the others limit the width.
        if (pPin->GetSide(this, FALSE) <= 1) {
            const int y = g.top + ((g.bottom - g.top) >> 1);
            nMinY = std::min(nMinY, y);
            nMaxY = std::max(nMaxY, y);
        } else {
            const int x = g.left + ((g.right - g.left) >> 1);
            nMinX = std::min(nMinX, x);
            nMaxX = std::max(nMaxX, x);
        }
    }
    // If newRect.bottom is 80 and a pin on the left edge is centred at 95, the bottom becomes 95.
    newRect.top = std::min<int>(newRect.top, nMinY);
    newRect.bottom = std::max<int>(newRect.bottom, nMaxY);
    newRect.left = std::min<int>(newRect.left, nMinX);
    newRect.right = std::max<int>(newRect.right, nMaxX);
    // A second pass is needed because the moves depend on the final rectangle, known only after
    // all pins have been looked at. When the right edge goes from 200 to 230, right pins move by
    // 30 across and keep their height.
    for (int i = 0; i < GetPinCount(); ++i) {
        CObjectGroupShape* pPin = GetPin(i);
        if (pPin == nullptr)
            continue;
        switch (pPin->GetSide(this, FALSE)) {
        case 0:
            pPin->MoveBy(CPoint(newRect.right - oldRect.right, 0), TRUE);
            break;
        case 1:
            pPin->MoveBy(CPoint(newRect.left - oldRect.left, 0), TRUE);
            break;
        case 2:
            pPin->MoveBy(CPoint(0, newRect.top - oldRect.top), TRUE);
            break;
        default:
            pPin->MoveBy(CPoint(0, newRect.bottom - oldRect.bottom), TRUE);
            break;
        }
    }
}

// Labels at or beyond a moved edge follow it, and labels inside the box stay. If the left edge
// goes from 100 to 80, a label starting at 95 moves by -20 and one starting at 110 does not.
void CBoxGroupShape::MoveLabelsWithResize(const CRect& newRect, const CRect& oldRect) {
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i) {
        auto* pLabel = dynamic_cast<CLabelShape*>(pLabels->GetChild(i));
        if (pLabel == nullptr)
            continue;
        const CRect r = pLabel->m_rect;
        if (newRect.left != oldRect.left) {
            if (r.left <= oldRect.left)
                pLabel->MoveBy(CPoint(newRect.left - oldRect.left, 0), TRUE);
        } else if (newRect.right != oldRect.right && r.right >= oldRect.right) {
            pLabel->MoveBy(CPoint(newRect.right - oldRect.right, 0), TRUE);
        }
        // The vertical test is separate from the horizontal one, so dragging a corner can move a
        // label both ways. When top and bottom both change, the top decides.
        if (newRect.top != oldRect.top) {
            if (r.top <= oldRect.top)
                pLabel->MoveBy(CPoint(0, newRect.top - oldRect.top), TRUE);
        } else if (newRect.bottom != oldRect.bottom && r.bottom >= oldRect.bottom) {
            pLabel->MoveBy(CPoint(0, newRect.bottom - oldRect.bottom), TRUE);
        }
    }
}

int CBoxGroupShape::GetPinSide(CObjectGroupShape* pPin) {
    return pPin->GetSide(this, FALSE);
}

void CBoxGroupShape::PlacePinTexts() {
    for (int i = 0; i < GetPinCount(); ++i)
        if (CObjectGroupShape* pPin = GetPin(i))
            pPin->PlaceTexts(this, FALSE);
}

// Fills out with this box's own pins, matched by position text against the given ones; both are
// measured against this box.
void CBoxGroupShape::CollectPinsAtPositions(const std::vector<CObjectGroupShape*>& pins,
                                            std::vector<CObjectGroupShape*>& out) {
    out.clear();
    for (int i = 0; i < GetPinCount(); ++i) {
        CObjectGroupShape* pPin = GetPin(i);
        if (pPin == nullptr)
            continue;
        const CPinPosition position(pPin, this);
        // A pin is added once for each entry with the same text, so two equal entries put it in
        // twice.
        for (CObjectGroupShape* pOther : pins)
            if (pOther != nullptr && CPinPosition(pOther, this).GetText() == position.GetText())
                out.push_back(pPin);
    }
}

CString CBoxGroupShape::GetPinNameText(CObjectGroupShape* pPin, int) {
    CDrawText* pText = pPin->GetNameText();
    return pText != nullptr ? pText->m_strText : CString();
}

CString CBoxGroupShape::GetPinNumberText(CObjectGroupShape* pPin, int) {
    CDrawText* pText = pPin->GetNumberText();
    return pText != nullptr ? pText->m_strText : CString();
}

void CBoxGroupShape::RebuildPinTexts(int nArgument) {
    for (int i = 0; i < GetPinCount(); ++i) {
        CObjectGroupShape* pPin = GetPin(i);
        if (pPin == nullptr)
            continue;
        // Both texts are taken as copies before BuildTexts runs, so the call does not depend on
        // the old text shapes.
        const CString name = GetPinNameText(pPin, nArgument);
        const CString number = GetPinNumberText(pPin, nArgument);
        pPin->BuildTexts(name, number, this);
    }
}

// ---- Geometry -----------------------------------------------------------------------------

// Grid lines stand where (c + body corner) is a multiple of the step; a point goes to the line at
// or below it, negative coordinates included.
void CBoxGroupShape::SnapPointToGrid(CPoint& point) const {
    // A step of 0 or less would make the remainder below fail or turn its sign, so 1 is the least
    // allowed.
    const int s = std::max(1, GetGridStep());
    const CRect r = GetBody();
    const CPoint o = r.IsRectEmpty() ? CPoint(0, 0) : r.TopLeft();
    // With step 10 and a body corner at 3, x = 25 gives (25 + 3) mod 10 = 8 and becomes 17, since
    // 17 + 3 is a multiple of 10.
    point.x -= FloorMod(point.x + o.x, s);
    point.y -= FloorMod(point.y + o.y, s);
}

// Grows the rectangle outwards so that it still covers what it did: with step 10 and a body corner
// at 0, (12,8)-(37,40) becomes (10,0)-(40,40).
void CBoxGroupShape::SnapRectToGrid(CRect& rect) const {
    const int s = std::max(1, GetGridStep());
    CPoint topLeft = rect.TopLeft(), bottomRight = rect.BottomRight();
    SnapPointToGrid(topLeft);
    CPoint snapped = bottomRight;
    SnapPointToGrid(snapped);
    // The step is added only if snapping moved the corner; a corner already on a line, like 40
    // above, would otherwise grow by a whole step.
    if (snapped.x != bottomRight.x)
        snapped.x += s;
    if (snapped.y != bottomRight.y)
        snapped.y += s;
    rect.SetRect(topLeft, snapped);
}

// Builds a rectangle q with its corners on the body's diagonals and the point on one of its edges,
// then scales the point about the body centre by the ratio of the body to q. The returned sector
// is the side the point was put on.
int CBoxGroupShape::ProjectToOutline(CPoint& point) const {
    const int s = std::max(1, GetGridStep());
    CLinearMap map1, map2;
    GetDiagonals(&map1, &map2);
    const int k = GetSector(point);
    const int x = point.x, y = point.y;
    const auto y1 = [&](int v) { return map1.Inverse(v); };
    const auto y2 = [&](int v) { return map2.Inverse(v); };
    CRect q;
    switch (k) {
    case 0:
        // For a body (0,0)-(100,100) and the point (75,50), q is (25,25)-(75,75).
        q.SetRect(map2.Map(y1(x)), y2(x), x, y1(x));
        break;
    case 1:
        q.SetRect(x, y1(x), map1.Map(y2(x)), y2(x));
        break;
    case 2:
        q.SetRect(map1.Map(y), y, map2.Map(y), y2(map1.Map(y)));
        break;
    default:
        q.SetRect(map2.Map(y), y2(map1.Map(y)), map1.Map(y), y);
        break;
    }
    const CRect b = GetBody();
    // A point at the centre gives an empty q, which would mean a division by zero below.
    if (!q.IsRectEmpty()) {
        // The factors are percentages: in the example 100 * 100 / 50 = 200, which takes x from 75
        // to 100.
        const int sy = (b.bottom - b.top) * 100 / (q.bottom - q.top);
        const int sx = (b.right - b.left) * 100 / (q.right - q.left);
        POINT centre{};
        GetBodyCentre(&centre);
        ScalePointAbout(point, sx, sy, CPoint(centre));
    }
    // Without a sector rectangle the point is put on its sector's edge as it stands.
    switch (k) {
    case 0:
    case 1:
        // Integer scaling can miss the edge by a little, so the coordinate is set to it outright.
        // The other one is kept 10 units away from the corners: with the top at 0, y = 4 becomes
        // 10.
        point.x = k == 0 ? b.right : b.left;
        if (point.y - 10 <= b.top)
            point.y = b.top + 10;
        else if (point.y + 10 >= b.bottom)
            point.y = b.bottom - 10;
        break;
    default:
        point.y = k == 2 ? b.top : b.bottom;
        if (point.x - 10 <= b.left)
            point.x = b.left + 10;
        else if (point.x + 10 >= b.right)
            point.x = b.right - 10;
        break;
    }
    // Both coordinates are rounded, so the point stays exactly on the edge when that edge is a
    // multiple of the step.
    point.x = RoundToStep(point.x, s);
    point.y = RoundToStep(point.y, s);
    return k;
}

// ---- Draw-object overrides ----------------------------------------------------------------

int CBoxGroupShape::GetType() const {
    return kTypeBoxGroupShape;
}

int CBoxGroupShape::GetDefaultColor() const {
    return kColorBoxGroupShape;
}

void CBoxGroupShape::CopyFrom(const CDrawObj* pSource) {
    CDrawGroup::CopyFrom(pSource);
    // The source may be a plain group, which has no box fields to copy.
    if (const auto* pBox = dynamic_cast<const CBoxGroupShape*>(pSource)) {
        m_nReserved = pBox->m_nReserved;
        m_nGroupFlag = pBox->m_nGroupFlag;
    }
}

CDrawObj* CBoxGroupShape::CloneOffset(CPoint offset, int nReserved) {
    return CDrawObj::CloneOffset(offset, nReserved);
}

int CBoxGroupShape::MoveBy(CPoint offset, BOOL) {
    // Children are moved without write-back whatever the caller asked for, so a derived shape that
    // saves its place must do so in its own override.
    const int nResult = CDrawGroup::MoveBy(offset, FALSE);
    RecalcRectFromChildren();
    return nResult;
}

int CBoxGroupShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    // The body has to be read before the children turn, since its old corner is needed to put the
    // box back.
    const CRect b = GetBody();
    // With nReserved at 0 the box turns about its own centre; otherwise it turns about the point
    // given by the caller.
    const CPoint pivot = nReserved != 0 ? center : CPoint((b.left + b.right) >> 1, (b.top + b.bottom) >> 1);
    CDrawGroup::Rotate(nAngle, pivot, bNormalize, nReserved, bWriteBack);
    CRect turned = b;
    RotateRect(turned, nAngle, pivot, TRUE);
    if (nReserved == 0) {
        // Brings the top-left corner back to where it was. A body (0,0)-(100,40) given a quarter
        // turn spans (30,-30)-(70,70), so everything moves by (-30,30).
        CDrawGroup::MoveBy(CPoint(b.left - turned.left, b.top - turned.top), FALSE);
        RecalcRectFromChildren();
    }
    // Texts are laid out only now because their places are worked out from the final body, and the
    // extent is then taken again since they have moved.
    if (bNormalize) {
        PlacePinTexts();
        LayoutNameLabels(TRUE);
    }
    RecalcRectFromChildren();
    return 1;
}

int CBoxGroupShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                           BOOL bWriteBack) {
    CDrawGroup::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    if (bNormalize) {
        // Mirroring both ways amounts to a half turn, and only then are the pin texts laid out
        // again.
        if (bHorizontal && bVertical)
            PlacePinTexts();
        LayoutNameLabels(TRUE);
    }
    return 1;
}

void CBoxGroupShape::SetColor(int nColor) {
    m_nColor = nColor;
    // Only the graphics take the colour along with the box; pins, labels and fills are not
    // touched.
    if (CDrawGroup* pGraphics = GetGraphicsGroup())
        pGraphics->SetColor(nColor);
}

// Pins are tried first, then labels, then the graphics, so a small part lying over the body can
// still be picked. The result encodes the part in the form FindPart reads.
int CBoxGroupShape::HitTestHandle(CPoint& point, int nZoom) {
    CDrawGroup* pPins = GetPinsGroup();
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; pPins != nullptr && i < pPins->GetChildCount(); ++i) {
        CDrawObj* pChild = pPins->GetChild(i);
        if (pChild == nullptr || pChild->HitTestHandle(point, nZoom) == 0)
            continue;
        const int nType = pChild->GetType();
        // The 1 is added so that pin 0 gives -1 and not 0, which DrawHandles takes as nothing
        // selected. A hit on another pin type is passed over and the search goes on.
        if (nType == kTypeBlockPinShape || nType == kTypeInstancePinShape)
            return -(i + 1);
    }
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i) {
        CDrawObj* pChild = pLabels->GetChild(i);
        if (pChild != nullptr && pChild->HitTestHandle(point, nZoom) != 0 &&
            pChild->GetType() == kTypeLabelShape)
            return kLabelHandleBase + i;
    }
    CDrawGroup* pGraphics = GetGraphicsGroup();
    // Graphics that have children decide the hit themselves; the plain body rectangle counts only
    // when there are none.
    if (pGraphics != nullptr && pGraphics->GetChildCount() > 0)
        return pGraphics->HitTestHandle(point, nZoom);
    return RectContains(GetBody(), point) ? kBodyHandle : kHitNone;
}

CDrawObj* CBoxGroupShape::FindPart(int nSelect) {
    if (nSelect >= kLabelHandleBase) {
        CDrawGroup* pLabels = GetLabelsGroup();
        return pLabels != nullptr ? pLabels->GetChild(nSelect - kLabelHandleBase) : nullptr;
    }
    // Undoes the encoding of HitTestHandle: -3 names pin 2.
    if (nSelect < 0) {
        CDrawGroup* pPins = GetPinsGroup();
        return pPins != nullptr ? pPins->GetChild(-nSelect - 1) : nullptr;
    }
    return nullptr;
}

// The walk covers pins and then labels; graphics and fills are not visited.
POSITION CBoxGroupShape::GetFirstChild() const {
    if (GetPinCount() > 0)
        return MakePosition(kPinsGroup, 0);
    CDrawGroup* pLabels = GetLabelsGroup();
    if (pLabels != nullptr && pLabels->GetChildCount() > 0)
        return MakePosition(kLabelGroup, 0);
    return nullptr;
}

// Returns the child at the position and moves the position on. Positions are indexes, so removing
// a child during the walk shifts those behind it and one would be skipped.
CDrawObj* CBoxGroupShape::GetNextChild(POSITION& rPosition) const {
    if (rPosition == nullptr)
        return nullptr;
    int nGroup = 0, nIndex = 0;
    SplitPosition(rPosition, &nGroup, &nIndex);
    CDrawGroup* pGroup = GetGroup(nGroup);
    CDrawObj* pChild = pGroup != nullptr ? pGroup->GetChild(nIndex) : nullptr;
    const int nCount = pGroup != nullptr ? pGroup->GetChildCount() : 0;
    if (nIndex + 1 < nCount) {
        rPosition = MakePosition(nGroup, nIndex + 1);
    } else if (nGroup == kPinsGroup) {
        // After the last pin the walk goes on with the first label, or ends if there is none.
        CDrawGroup* pLabels = GetLabelsGroup();
        rPosition =
            pLabels != nullptr && pLabels->GetChildCount() > 0 ? MakePosition(kLabelGroup, 0) : nullptr;
    } else {
        rPosition = nullptr;
    }
    return pChild;
}

int CBoxGroupShape::SetSelection(int nSelect, CDrawObjDocument* pDoc) {
    // A picked label is selected in addition to the box, and before the guard below takes effect.
    if (nSelect >= kLabelHandleBase)
        if (CDrawObj* pLabel = FindPart(nSelect))
            pLabel->SetSelection(1, pDoc);
    // No child posts an inter-instance message while the whole box is selected.
    const CInterInstanceQuiet quiet;
    // The box is selected as a whole with 1, whichever part nSelect named.
    return CDrawGroup::SetSelection(1, pDoc);
}

int CBoxGroupShape::DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    // From 21 pins on, dragging shows just the graphics and pins through DrawMoveFeedback.
    if (GetPinCount() > 20)
        return DrawMoveFeedback(pDC, pCache, nZoom, pOffset);
    return CDrawGroup::DrawXor(pDC, pCache, nZoom, pOffset);
}

int CBoxGroupShape::DrawMoveFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    CDrawGroup* pGraphics = GetGraphicsGroup();
    int nResult = pGraphics != nullptr ? pGraphics->DrawMoveFeedback(pDC, pCache, nZoom, pOffset) : 0;
    // Drawing stops at the first part that returns 0; without a graphics group the result starts
    // at 0 and no pin is drawn.
    for (int i = 0; nResult != 0 && i < GetPinCount(); ++i)
        if (CDrawObj* pPin = GetPinsGroup()->GetChild(i))
            nResult = pPin->DrawMoveFeedback(pDC, pCache, nZoom, pOffset);
    return nResult;
}

int CBoxGroupShape::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    if (m_nSelect == 0)
        return 1;
    // A selected pin shows its own handles instead of the box's. If the selector no longer names a
    // pin, the handles of the whole box are drawn.
    if (m_nSelect < 0) {
        if (CDrawObj* pPin = FindPart(m_nSelect)) {
            pPin->DrawHandles(pDC, pCache, nZoom);
            return 1;
        }
    }
    CDrawGroup::DrawHandles(pDC, pCache, nZoom);
    return 1;
}
