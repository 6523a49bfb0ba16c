/*
 * Draws a segment with optional end decorations and sets a name and a number beside it. Build
 * turns two end points and a set of flags into the graphics group, then calls BuildTexts, which
 * makes the text group and normally goes on to PlaceTexts. Both groups sit in fixed child slots,
 * where the accessors find them again. A side code links the steps: it gives the decorations their
 * direction and decides from which end the texts are measured. The graphics must be in their slot
 * before the texts are placed, because the distances are taken from the graphics rectangle.
 */
#include "graphics/shapes/object_group_shape.h"

#include "dbcore/objects/model_object.h"
#include "graphics/objects/line.h"
#include "graphics/objects/poly.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/text/draw_text.h"
#include "platform/afx/archive/archive.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CObjectGroupShape, CDrawGroup, 1)
IMPLEMENT_SERIAL(CMarkerShape, CDrawEllipse, 1)

namespace {

constexpr int kTextGroupIndex = 0;
constexpr int kGraphicsGroupIndex = 1;

// The default font of the pin texts.
LOGFONT DefaultPinFont() {
    // Fields not set below stay zero. A negative lfHeight asks for a character height of 8 units,
    // where a positive one would mean the cell height.
    LOGFONT font{};
    font.lfHeight = -8;
    font.lfWeight = FW_NORMAL;
    font.lfOutPrecision = 7;
    font.lfClipPrecision = 0x10;
    font.lfQuality = 2;
    font.lfPitchAndFamily = 0x30;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    return font;
}

CDrawLine* NewSegment(int x1, int y1, int x2, int y2, int nWidth = 0) {
    return new CDrawLine(CPoint(x1, y1), CPoint(x2, y2), kColorObjectGroupGraphics, nWidth, 0);
}

CDrawEllipse* NewCircle(int left, int top, int right, int bottom) {
    return new CDrawEllipse(CPoint(left, top), CPoint(right, bottom), kColorObjectGroupGraphics, 0, 0,
                            BS_NULL, 4);
}

// Moves a text so that its rectangle's left (or right) and top (or bottom) edges are where given.
void PlaceText(CDrawText* pText, int x, int y) {
    // The offset is the wanted corner minus the present one, so the text must have been measured
    // first. FALSE keeps the move on screen only.
    pText->MoveBy(CPoint(x - pText->m_rect.left, y - pText->m_rect.top), FALSE);
}

} // namespace

CObjectGroupShape::CObjectGroupShape(CPoint corner, CPoint opposite) : CDrawGroup(corner, opposite) {}

CObjectGroupShape::CObjectGroupShape(const CRect& rect, int x1, int y1, int x2, int y2, LPCSTR lpszName,
                                     LPCSTR lpszNumber, BOOL bInnerWedge, BOOL bDot, BOOL bDiamondA,
                                     BOOL bDiamondB, BOOL bWide, CBoxGroupShape* pOwner)
    : CDrawGroup(rect.TopLeft(), rect.BottomRight()) {
    // Virtual calls made while this constructor runs reach this class's own BuildTexts, GetSide
    // and font methods. A derived class with overrides gets them only when Build runs from its own
    // constructor.
    Build(x1, y1, x2, y2, lpszName, lpszNumber, bInnerWedge, bDot, bDiamondA, bDiamondB, bWide, pOwner);
}

int CObjectGroupShape::GeometricSide(int x1, int y1, int x2, int y2) {
    // Any difference in x decides before y is looked at, so a slanted segment from (0, 0) to (5,
    // 40) is on side 0. A segment of no length falls through to 2.
    if (x2 > x1)
        return 0;
    if (x2 < x1)
        return 1;
    return y2 > y1 ? 3 : 2;
}

CDrawGroup* CObjectGroupShape::GetTextGroup() const {
    return DYNAMIC_DOWNCAST(CDrawGroup, GetChild(kTextGroupIndex));
}

CDrawGroup* CObjectGroupShape::GetGraphicsGroup() const {
    return DYNAMIC_DOWNCAST(CDrawGroup, GetChild(kGraphicsGroupIndex));
}

CDrawText* CObjectGroupShape::GetNameText() const {
    CDrawGroup* pTexts = GetTextGroup();
    return pTexts != nullptr ? DYNAMIC_DOWNCAST(CDrawText, pTexts->GetChild(0)) : nullptr;
}

CDrawText* CObjectGroupShape::GetNumberText() const {
    CDrawGroup* pTexts = GetTextGroup();
    return pTexts != nullptr ? DYNAMIC_DOWNCAST(CDrawText, pTexts->GetChild(1)) : nullptr;
}

CRect CObjectGroupShape::GetGraphicsRect() const {
    CDrawGroup* pGraphics = GetGraphicsGroup();
    // Before the first build there is no graphics group, and the shape's own rectangle stands in.
    // The result is normalized, so callers may rely on left <= right and top <= bottom.
    CRect rect = pGraphics != nullptr ? pGraphics->m_rect : m_rect;
    rect.NormalizeRect();
    return rect;
}

void CObjectGroupShape::Build(int x1, int y1, int x2, int y2, LPCSTR lpszName, LPCSTR lpszNumber,
                              BOOL bInnerWedge, BOOL bDot, BOOL bDiamondA, BOOL bDiamondB, BOOL bWide,
                              CBoxGroupShape* pOwner) {
    // Both flags are needed for the diamond; one alone changes nothing.
    const BOOL bDiamond = bDiamondA && bDiamondB;
    m_bInnerWedge = bInnerWedge;
    // Taken from the end points as passed in, before a dot shortens the stroke. From (100, 50) to
    // (130, 50) it is 30.
    m_nSegmentLength = x1 != x2 ? std::abs(x2 - x1) : std::abs(y2 - y1);
    auto pGraphics = std::make_unique<CDrawGroup>();
    // Must come before the side is worked out: on a first build GetSide reads this rectangle
    // through GetGraphicsRect and reads the length set above.
    m_rect.SetRect(x1, y1, x2, y2);
    m_nColor = kColorObjectGroupGraphics;
    const int nSide = pOwner != nullptr ? GetSide(pOwner, !m_bBuilt) : GeometricSide(x1, y1, x2, y2);

    if (m_nSegmentLength == 0 && !bDiamond) {
        // A point: a circle with a cross, whatever the decorations say.
        m_bInnerWedge = FALSE;
        CRect circle(x1, y1, x2, y2);
        // The circle is 8 by 6 on the left and right sides and 6 by 8 above and below, so its
        // longer axis follows the side's direction.
        if (nSide <= 1)
            circle.InflateRect(4, 3);
        else
            circle.InflateRect(3, 4);
        pGraphics->AddChild(NewCircle(circle.left, circle.top, circle.right, circle.bottom));
        pGraphics->AddChild(NewSegment(x1, y1 - 3, x1, y1 + 3));
        pGraphics->AddChild(NewSegment(x1 - 3, y1, x1 + 3, y1));
    } else if (bDiamond) {
        static const CPoint s_diamond[] = {{0, 0}, {5, -5}, {10, 0}, {5, 5}, {0, 0}};
        // One offset for each side code, chosen so that a tip of the diamond touches (x1, y1) and
        // the body lies away from the segment. On side 0 with a start of (100, 50) it spans x 90
        // to 100 and y 45 to 55. No stroke is drawn in this branch.
        static const CPoint s_offsets[] = {{-10, 0}, {0, 0}, {-5, 5}, {-5, -5}};
        const CPoint offset(x1 + s_offsets[nSide & 3].x, y1 + s_offsets[nSide & 3].y);
        auto* pPolygon = new CDrawPolygon(s_diamond[0] + offset, kColorObjectGroupDiamond, 0, 0, BS_SOLID, 4);
        for (size_t i = 1; i < std::size(s_diamond); ++i)
            pPolygon->AddPoint(s_diamond[i] + offset);
        pGraphics->AddChild(pPolygon);
    } else {
        // The wedge's tip lies 3 units behind the start, opposite to the stroke. It is drawn
        // before the dot because the dot moves x1 or y1, and the wedge belongs at the original
        // start.
        if (bInnerWedge) {
            switch (nSide) {
            case 0:
                pGraphics->AddChild(NewSegment(x1 - 3, y1, x1, y1 - 3));
                pGraphics->AddChild(NewSegment(x1 - 3, y1, x1, y1 + 3));
                break;
            case 1:
                pGraphics->AddChild(NewSegment(x1 + 3, y1, x1, y1 - 3));
                pGraphics->AddChild(NewSegment(x1 + 3, y1, x1, y1 + 3));
                break;
            case 2:
                pGraphics->AddChild(NewSegment(x1, y1 + 3, x1 - 3, y1));
                pGraphics->AddChild(NewSegment(x1, y1 + 3, x1 + 3, y1));
                break;
            default:
                pGraphics->AddChild(NewSegment(x1, y1 - 3, x1 - 3, y1));
                pGraphics->AddChild(NewSegment(x1, y1 - 3, x1 + 3, y1));
                break;
            }
        }
        // The circle is 6 across and begins at the start point. The start then moves by the same
        // 6, so that the stroke begins at the circle's far edge instead of running through it.
        if (bDot) {
            switch (nSide) {
            case 0:
                pGraphics->AddChild(NewCircle(x1, y1 - 3, x1 + 6, y1 + 3));
                x1 += 6;
                break;
            case 1:
                pGraphics->AddChild(NewCircle(x1 - 6, y1 - 3, x1, y1 + 3));
                x1 -= 6;
                break;
            case 2:
                pGraphics->AddChild(NewCircle(x1 - 3, y1 - 6, x1 + 3, y1));
                y1 -= 6;
                break;
            default:
                pGraphics->AddChild(NewCircle(x1 - 3, y1, x1 + 3, y1 + 6));
                y1 += 6;
                break;
            }
        }
        // A dot can use up the whole segment: from x 100 to 106 on side 0 the start reaches the
        // end and no line is added.
        if (x1 != x2 || y1 != y2)
            pGraphics->AddChild(NewSegment(x1, y1, x2, y2, bWide ? 1 : 0));
    }
    // Ownership passes to this group. The graphics go in first because PlaceTexts, reached through
    // BuildTexts, measures against them.
    AddChildAt(kGraphicsGroupIndex, pGraphics.release());
    BuildTexts(lpszName, lpszNumber, pOwner);
    // Set last, since both GetSide above and PlaceTexts inside BuildTexts are given !m_bBuilt to
    // tell a first build from a later one.
    m_bBuilt = TRUE;
}

void CObjectGroupShape::GetNameFont(LOGFONT* pFont) {
    *pFont = DefaultPinFont();
}

void CObjectGroupShape::GetNumberFont(LOGFONT* pFont) {
    *pFont = DefaultPinFont();
}

CModelDocument* CObjectGroupShape::GetFontDocument() {
    return nullptr;
}

BOOL CObjectGroupShape::TextsTurnVertical() const {
    return TRUE;
}

void CObjectGroupShape::BuildTexts(LPCSTR lpszName, LPCSTR lpszNumber, CBoxGroupShape* pOwner) {
    // Without an owner the text objects are still created, only empty, so that GetNameText and
    // GetNumberText keep finding both slots filled.
    const LPCSTR lpszShownName = pOwner != nullptr ? lpszName : "";
    const LPCSTR lpszShownNumber = pOwner != nullptr ? lpszNumber : "";
    auto pTexts = std::make_unique<CDrawGroup>();
    CDrawText* pName = nullptr;
    CDrawText* pNumber = nullptr;
    // Font numbers 0 and 1 refer to the document's table; without a document each text gets a
    // LOGFONT of its own from the virtual getters.
    if (CModelDocument* pDoc = GetFontDocument()) {
        pName = new CDrawTextBlock(lpszShownName, CPoint(0, 0), pDoc, 0, kColorObjectGroupName, 0);
        pNumber = new CDrawText(lpszShownNumber, CPoint(0, 0), pDoc, 1, kColorObjectGroupNumber, 0);
    } else {
        LOGFONT nameFont{}, numberFont{};
        GetNameFont(&nameFont);
        GetNumberFont(&numberFont);
        pName = new CDrawTextBlock(lpszShownName, CPoint(0, 0), nameFont, kColorObjectGroupName, 0);
        pNumber = new CDrawText(lpszShownNumber, CPoint(0, 0), numberFont, kColorObjectGroupNumber, 0);
    }
    pTexts->AddChildAt(0, pName);
    pTexts->AddChildAt(1, pNumber);
    // The slot's old text group is deleted as the new one takes its place.
    AddChildAt(kTextGroupIndex, pTexts.release());
    // An owner with m_bPinTextsPlacedLater set leaves the texts at (0, 0) for now; PlaceTexts has
    // to be called for them afterwards.
    if (pOwner == nullptr || !pOwner->m_bPinTextsPlacedLater)
        PlaceTexts(pOwner, !m_bBuilt);
}

int CObjectGroupShape::GetSide(CBoxGroupShape* pOwner, BOOL bFlag) {
    CRect body = pOwner->GetBody();
    CModelObject* pInstanceObject = nullptr;
    // For an instance shape that is not on a sheet, or on a first build, the body is shifted to
    // the origin, so that it is compared with a segment still given in the symbol's own
    // coordinates.
    if (pOwner->IsInstanceShape()) {
        pInstanceObject = pOwner->GetDesignObject();
        if (!pOwner->IsPlacedOnSheet() || bFlag)
            body.OffsetRect(-body.left, -body.top);
    }
    const CRect r = GetGraphicsRect();
    // A point has no direction, so its position against the body decides. If its rectangle lies
    // within the body's width, its top edge separates above from below. With a body from x 0 to
    // 100, a circle from -4 to 4 sticks out on the left and gives 1.
    if (m_nSegmentLength == 0) {
        if (r.left >= body.left && r.right <= body.right)
            return r.top < body.top ? 2 : 3;
        return r.left < body.left ? 1 : 0;
    }
    const int nCentreX = body.left + (body.right - body.left) / 2;
    // For an instance of kind 12 a segment with length is only ever left or right, whatever its
    // direction.
    if (pInstanceObject != nullptr && pInstanceObject->Kind() == 12)
        return nCentreX >= r.left ? 1 : 0;
    // Wider than high means a horizontal segment, judged by its middle. For a body from 0 to 100
    // and a segment from 100 to 130, 50 is less than 115, which gives 0. A tie goes to the left.
    if (std::abs(r.bottom - r.top) < std::abs(r.right - r.left))
        return nCentreX >= (r.right + r.left) / 2 ? 1 : 0;
    const int nCentreY = body.top + (body.bottom - body.top) / 2;
    // A vertical segment, or one as wide as it is high, ends here. A tie counts as below.
    return nCentreY > (r.bottom + r.top) / 2 ? 2 : 3;
}

void CObjectGroupShape::PlaceTexts(CBoxGroupShape* pOwner, BOOL bFlag) {
    CDrawText* pName = GetNameText();
    CDrawText* pNumber = GetNumberText();
    if (pName == nullptr || pNumber == nullptr)
        return;
    CRect g = GetGraphicsRect();
    int nSide = 0;
    // Without an owner only the direction is known, so a horizontal segment is treated as side 0
    // and everything else as side 2.
    if (pOwner != nullptr)
        nSide = GetSide(pOwner, bFlag);
    else
        nSide = std::abs(g.bottom - g.top) < std::abs(g.right - g.left) ? 0 : 2;

    for (CDrawText* pText : {pName, pNumber}) {
        // The angle is cleared and the text measured afresh, so that placing the texts again does
        // not add another quarter turn to the last one.
        pText->m_nAngle = 0;
        pText->MeasureText(FALSE);
    }
    if (TextsTurnVertical() && nSide >= 2)
        for (CDrawText* pText : {pName, pNumber})
            pText->Rotate(-90, pText->m_rect.TopLeft(), TRUE, 0, FALSE);
    // The measured rectangles: a turned text's width is its height.
    const int nNameWidth = pName->m_rect.Width(), nNameHeight = pName->m_rect.Height();
    const int nNumberWidth = pNumber->m_rect.Width(), nNumberHeight = pNumber->m_rect.Height();

    // The shift halves with rounding down, so a sum of -5 gives -3, where a division would give
    // -2.
    const int cx = (g.right + g.left) >> 1;
    const int cy = (g.bottom + g.top) >> 1;
    switch (nSide) {
    case 0:
        // The wedge reaches 3 units behind the start and widens the rectangle by as much. Taking
        // that off puts the distances back on the segment's start, and the other sides do the same
        // at their own edge.
        if (m_bInnerWedge)
            g.left += 3;
        // With g from x 100 to 130, cy 50 and a number 10 high, the number's corner is (107, 39)
        // and it ends 1 unit above the stroke. A name 40 wide starts at 55 and ends at 95, 5 units
        // short of the start.
        PlaceText(pNumber, g.left + 7, cy - 1 - nNumberHeight);
        PlaceText(pName, g.left - 5 - nNameWidth, cy - (nNameHeight >> 1));
        break;
    case 1:
        if (m_bInnerWedge)
            g.right -= 3;
        PlaceText(pNumber, g.right - 7 - nNumberWidth, cy - 1 - nNumberHeight);
        PlaceText(pName, g.right + 5, cy - (nNameHeight >> 1));
        break;
    case 2: {
        if (m_bInnerWedge)
            g.bottom -= 3;
        // The number stands 1 unit right of the middle line and its lower edge is 7 units above
        // the start; the name is centred 5 units beyond the start.
        const int nNumberLeft = g.left + ((g.right - g.left) >> 1) + 1;
        PlaceText(pNumber, nNumberLeft, g.bottom - 7 - nNumberHeight);
        PlaceText(pName, cx - (nNameWidth >> 1), g.bottom + 5);
        break;
    }
    default: {
        if (m_bInnerWedge)
            g.top += 3;
        const int nNumberLeft = g.left + ((g.right - g.left) >> 1) + 1;
        // Here the start is the top edge. With g.top at 80 the number begins at 94, and a name 40
        // high runs from 35 to 75.
        PlaceText(pNumber, nNumberLeft, g.top + 14);
        PlaceText(pName, cx + 1 - (nNameWidth >> 1), g.top - 5 - nNameHeight);
        break;
    }
    }
    // The inner rectangle comes first, because the outer one is formed from the children's
    // rectangles.
    if (CDrawGroup* pTexts = GetTextGroup())
        pTexts->RecalcRectFromChildren();
    RecalcRectFromChildren();
}

int CObjectGroupShape::GetType() const {
    return kTypeObjectGroupShape;
}

int CObjectGroupShape::GetDefaultColor() const {
    return kColorObjectGroupGraphics;
}

int CObjectGroupShape::HitTestHandle(CPoint& point, int) {
    // The whole graphics area, widened by 4 units, acts as one handle. The texts are left out and
    // the zoom is not used.
    CRect rect = GetGraphicsRect();
    rect.InflateRect(4, 4);
    return RectContains(rect, point) ? 3 : kHitNone;
}

BOOL CObjectGroupShape::HitTestRect(CPoint point, int) const {
    // The tolerance is fixed at 4; the caller's value is ignored.
    return CDrawGroup::HitTestRect(point, 4);
}

void CObjectGroupShape::CopyFrom(const CDrawObj* pSource) {
    CDrawGroup::CopyFrom(pSource);
    if (const auto* pShape = dynamic_cast<const CObjectGroupShape*>(pSource)) {
        m_nSegmentLength = pShape->m_nSegmentLength;
        m_bBuilt = pShape->m_bBuilt;
    }
}

CDrawObj* CObjectGroupShape::CloneOffset(CPoint offset, int nReserved) {
    CDrawObj* pClone = CDrawGroup::CloneOffset(offset, nReserved);
    // The copy needs the wedge flag because PlaceTexts corrects its distances by it.
    if (auto* pShape = dynamic_cast<CObjectGroupShape*>(pClone))
        pShape->m_bInnerWedge = m_bInnerWedge;
    return pClone;
}

void CObjectGroupShape::Serialize(CArchive& ar) {
    CDrawGroup::Serialize(ar);
    if (ar.IsStoring()) {
        // Both values are stored as 16 bits, length first, and loading must read them in the same
        // order. A length above 65535 would not survive.
        ar << static_cast<WORD>(m_nSegmentLength) << static_cast<WORD>(m_bInnerWedge);
    } else {
        WORD nLength = 0, nWedge = 0;
        ar >> nLength >> nWedge;
        m_nSegmentLength = nLength;
        m_bInnerWedge = nWedge;
    }
}

int CObjectGroupShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    // The result of the base is dropped, so callers always see success.
    CDrawGroup::Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
    return 1;
}

int CObjectGroupShape::DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    // Only the segment and its decorations are drawn in XOR mode; the texts do not follow a drag.
    CDrawGroup* pGraphics = GetGraphicsGroup();
    return pGraphics != nullptr ? pGraphics->DrawXor(pDC, pCache, nZoom, pOffset) : 0;
}

int CObjectGroupShape::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    CDrawGroup* pGraphics = GetGraphicsGroup();
    if (m_nSelect == 0 || pGraphics == nullptr)
        return 0;
    return pGraphics->DrawHandles(pDC, pCache, nZoom);
}

BOOL CObjectGroupShape::EditProperties(int, int, CDrawObjDocument*) {
    return EditUnboundProperties(GetFontDocument());
}

BOOL CObjectGroupShape::WantsSelectionNotice(int, CDrawObjDocument*) {
    return UnboundPropertiesValid();
}

// ---- CMarkerShape ----------------------------------------------------------------------

CMarkerShape::CMarkerShape(CPoint point)
    : CDrawEllipse(CPoint(point.x - 2, point.y - 2), CPoint(point.x + 2, point.y + 2), kColorMarkerShape, 0,
                   0, BS_NULL, 4) {}

int CMarkerShape::GetType() const {
    return kTypeMarkerShape;
}

int CMarkerShape::GetDefaultColor() const {
    return kColorMarkerShape;
}

BOOL CMarkerShape::EditProperties(int, int, CDrawObjDocument*) {
    return EditUnboundProperties(nullptr);
}

BOOL CMarkerShape::WantsSelectionNotice(int, CDrawObjDocument*) {
    return UnboundPropertiesValid();
}

BOOL EditUnboundProperties(CModelDocument* pFontDoc) {
    // The item is held only for this call. Any answer of Edit other than 1 counts as no change, as
    // does getting no item at all.
    auto pItem = ShapeServices().CreateDesignPropItem(nullptr, nullptr, pFontDoc, nullptr, 0);
    return pItem != nullptr && pItem->Edit() == 1;
}

BOOL UnboundPropertiesValid() {
    // Creates an item just to ask whether it is valid; no dialog is opened.
    auto pItem = ShapeServices().CreateDesignPropItem(nullptr, nullptr, nullptr, nullptr, 0);
    return pItem != nullptr && pItem->IsValid();
}
