#include "graphics/shapes/net_label_shape.h"

#include "dbcore/document/model_document.h"
#include "dbcore/objects/range_name.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "foundation/error_report.h"
#include "graphics/host.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/shape_types.h"

namespace {

// The font the label shows with, upright.
LOGFONT LabelFont(CLabel* pLabel) {
    CStatus status;
    LOGFONT logFont{};
    if (const LOGFONT* pFont = pLabel->GetFont(status))
        logFont = *pFont;
    logFont.lfEscapement = 0;
    return logFont;
}

CModelDocument* LabelDocument(CLabel* pLabel) {
    CStatus status;
    return pLabel->GetDocument(status);
}

} // namespace

int NetLabelDegrees(int nAngleTenths) {
    int a = nAngleTenths / 10;
    if (a < 0)
        a = 359 - ((359 - a) % 360);
    return a % 360;
}

CNetLabelShape::CNetLabelShape(CLabel* pLabel, CPolylineElement* pOwner, CModelDocument* pFontRef, int nColor)
    : CDrawText() {
    (void)nColor; // the label's own colour value decides
    CStatus status;
    Init(pLabel->GetName(status), pLabel, pOwner, pFontRef, WD_LABEL_FONT_SLOT);
}

void CNetLabelShape::Init(LPCSTR lpszText, CLabel* pLabel, CPolylineElement* pOwner, CModelDocument* pFontRef,
                          int nFont) {
    m_pLabel = pLabel;
    m_pOwner = pOwner;
    const LOGFONT logFont = LabelFont(pLabel);
    TEXTMETRIC metrics{};
    if (!GetFontMetrics(logFont, &metrics))
        metrics.tmAscent = std::abs(logFont.lfHeight);
    const CPoint anchor(pLabel->GetX(), pLabel->GetY());
    const CPoint start(anchor.x, anchor.y - metrics.tmAscent);
    m_nColor = ShapeColor(pLabel->GetColor(), kNetLabelDefaultColor);
    m_nAngle = 0;
    if (pFontRef != nullptr)
        SetFromFontRef(lpszText, start, start, pFontRef, nFont, 0);
    else
        SetFromLogFont(lpszText, start, start, logFont, 0);
    static const int kQuarterTurns[] = {0, 90, 180, 270};
    const int nAngle = kQuarterTurns[pLabel->GetOrientation() & 3];
    if (nAngle != 0)
        CDrawText::Rotate(nAngle, anchor, TRUE, 1, TRUE);
    MeasureText(FALSE);
}

int CNetLabelShape::WriteBack() {
    if (m_pLabel == nullptr)
        return 1;
    CStatus& status = g_ignoredStatus;
    status = 0;
    LOGFONT logFont = GetLogFont();
    logFont.lfEscapement = 0;
    m_pLabel->SetFont(status, logFont);
    if (status.IsFailure())
        return 0;
    CPoint position;
    switch (NetLabelDegrees(m_nAngle)) {
    case 0:
        m_pLabel->SetOrientation(status, 0);
        position = CPoint(m_rect.left, m_rect.bottom);
        break;
    case 90:
        m_pLabel->SetOrientation(status, 1);
        position = CPoint(m_rect.right, m_rect.bottom);
        break;
    case 180:
        m_pLabel->SetOrientation(status, 2);
        position = CPoint(m_rect.right, m_rect.top);
        break;
    case 270:
        m_pLabel->SetOrientation(status, 3);
        position = CPoint(m_rect.left, m_rect.top);
        break;
    default:
        return 1;
    }
    if (status.IsFailure())
        return 0;
    m_pLabel->SetPosition(status, position.x, position.y);
    return status.IsFailure() ? 0 : 1;
}

int CNetLabelShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    if (bWriteBack && m_pLabel != nullptr) {
        g_ignoredStatus = 0;
        m_pLabel->SetPosition(g_ignoredStatus, m_pLabel->GetX() + offset.x, m_pLabel->GetY() + offset.y);
    }
    return CDrawText::MoveBy(offset, bWriteBack);
}

int CNetLabelShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    const BOOL bPointGiven = nReserved != 0;
    if (!bPointGiven && m_pLabel != nullptr)
        center = CPoint(m_pLabel->GetX(), m_pLabel->GetY());
    const int nResult = CDrawText::Rotate(nAngle, center, bNormalize, 1, bWriteBack);
    if (bWriteBack && m_pLabel != nullptr) {
        if (bPointGiven)
            return WriteBack();
        static const int kOrientationOfQuarter[] = {0, 1, 2, 3};
        const int nDegrees = NetLabelDegrees(m_nAngle);
        if (nDegrees % 90 == 0) {
            g_ignoredStatus = 0;
            m_pLabel->SetOrientation(g_ignoredStatus, kOrientationOfQuarter[nDegrees / 90]);
        }
    }
    return nResult;
}

int CNetLabelShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                           BOOL bWriteBack) {
    const int nResult = CDrawText::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    if (bWriteBack)
        return WriteBack() != 0 ? nResult : 0;
    return nResult;
}

BOOL CNetLabelShape::WantsSelectionNotice(int, CDrawObjDocument* pDoc) {
    return InstanceContextOf(pDoc) == nullptr;
}

BOOL CNetLabelShape::EditProperties(int nSelect, int, CDrawObjDocument* pDoc) {
    if (m_pLabel == nullptr || !WantsSelectionNotice(nSelect, pDoc))
        return FALSE;
    CStatus status;
    CFontStyleRequest request;
    request.nTemplate = 4106;
    request.strText = m_pLabel->GetName(status);
    request.nRotationCode = m_pLabel->GetOrientation() & 3;
    request.logFont = LabelFont(m_pLabel);
    request.nColor = m_pLabel->GetColor();
    request.bDefaultFont = m_pLabel->GetFontIndex() == 0;
    if (CModelDocument* pDoc = LabelDocument(m_pLabel)) {
        if (const LOGFONT* pDefault = pDoc->GetFont(pDoc->GetFontSlot(WD_LABEL_FONT_SLOT)))
            request.defaultFont = *pDefault;
    }
    const bool bBus = m_pOwner != nullptr && m_pOwner->GetKind(status) == WD_KIND_BUS;
    for (;;) {
        if (!ShapeServices().EditFontStyle(request))
            return FALSE;
        if (!bBus)
            break;
        // A range name always has a base name before its brackets.
        if (GetRangeNameWidth(request.strText) >= 0)
            break;
        ShowErrorId(6757, TRUE, nullptr);
    }
    CStatus& result = g_ignoredStatus;
    m_pLabel->SetName(result, request.strText);
    m_pLabel->SetOrientation(result, request.nRotationCode & 3);
    CModelDocument* pFontRef = nullptr;
    if (request.bDefaultFont) {
        LOGFONT plain = request.logFont;
        plain.lfFaceName[0] = '\0';
        m_pLabel->SetFont(result, plain);
        pFontRef = LabelDocument(m_pLabel);
    } else {
        m_pLabel->SetFont(result, request.logFont);
    }
    m_pLabel->SetColor(result, request.nColor);
    Init(m_pLabel->GetName(status), m_pLabel, m_pOwner, pFontRef, WD_LABEL_FONT_SLOT);
    return TRUE;
}
