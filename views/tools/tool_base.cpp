/*
 * Gives a mouse gesture its neutral answers in CEditTool and, in CEditToolA, the stored state
 * behind them: the tracking flag, the moved bit, the cursor and what exclusive-or drawing has to
 * put back. In CEditTool a press while tracking, a release and a double click all go through the
 * virtual Track, so an override of Track sees those points too. BeginXorDraw and EndXorDraw share
 * one set of saved fields and must be called in pairs on the same device context.
 */
#include "views/tools/tool_base.h"

#include "graphics/cache/gdi_cache.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/gdi/dc.h"
#include "platform/win/user/input.h"

IMPLEMENT_DYNAMIC(CToolBase, CCmdTarget)
IMPLEMENT_DYNAMIC(CEditTool, CToolBase)
IMPLEMENT_DYNAMIC(CEditToolA, CEditTool)

// ---- CEditTool: the defaults -----------------------------------------------------------

void CEditTool::Begin(CPoint point) {
    // Sets both points, so the offset from the anchor starts at (0, 0).
    SetAnchor(point);
}

void CEditTool::Track(CPoint point) {
    SetPoint(point);
}

BOOL CEditTool::PressWhileTracking(CPoint point) {
    Track(point);
    return FALSE;
}

BOOL CEditTool::Release(CPoint point) {
    Track(point);
    // A plain drag ends with the button; a tool built from several clicks has to override this to
    // go on.
    return TRUE;
}

BOOL CEditTool::DoubleClick(CPoint point) {
    Track(point);
    return FALSE;
}

void CEditTool::Hover(CPoint, CView*) {}

void CEditTool::DrawExtra(CDC*, CGdiCache*, int) {}

void CEditTool::DrawFeedback(CDC*, CGdiCache*, int, const CPoint*) {}

void CEditTool::SetConstrained(BOOL) {}

BOOL CEditTool::SnapsToGrid() {
    return FALSE;
}

BOOL CEditTool::NeedsRedraw(int, int) {
    return FALSE;
}

BOOL CEditTool::HasResult() {
    return FALSE;
}

void CEditTool::Rotate() {}

void CEditTool::Mirror(BOOL, BOOL) {}

void CEditTool::ToolCommand(CView*) {}

BOOL CEditTool::ConstrainedByDefault() {
    return FALSE;
}

BOOL CEditTool::DrawsIncrementally() {
    return FALSE;
}

const ToolCommandEntry* CEditTool::GetCommandTable() {
    return nullptr;
}

// The CreateResult overloads are told apart by argument type alone: a literal 0 picks this one.
// Overriding one of them in a derived class hides the others for calls made through that class.
CDrawObj* CEditTool::CreateResult(int) {
    return nullptr;
}

const CPoint* CEditTool::CreateResult(CPoint) {
    return nullptr;
}

BOOL CEditTool::CreateResult(CDrawingDoc*) {
    return FALSE;
}

BOOL CEditTool::EndsAfterCreate() {
    return FALSE;
}

BOOL CEditTool::EndsAfterCreate(CDrawingDoc*) {
    return FALSE;
}

BOOL CEditTool::DetectDrag(CView*) {
    return FALSE;
}

BOOL CEditTool::IsTracking() const {
    return FALSE;
}

void CEditTool::SetTracking(BOOL) {}

int CEditTool::GetMovedFlags() const {
    return 0;
}

int CEditTool::GetHandle() const {
    return 0;
}

HCURSOR CEditTool::GetCursor() const {
    return nullptr;
}

int CEditTool::GetCallerValue() const {
    return 0;
}

void CEditTool::SetCallerValue(int) {}

// ---- CEditToolA ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditToolA, CEditTool)
// The commands the objects' tables carry (turn, mirror, text, group).
ON_UPDATE_COMMAND_UI(2129, OnUpdateTableCommand)
ON_UPDATE_COMMAND_UI(2130, OnUpdateTableCommand)
ON_UPDATE_COMMAND_UI(2137, OnUpdateTableCommand)
ON_UPDATE_COMMAND_UI(2140, OnUpdateTableCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateDisabledCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateDisabledCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateDisabledCommand)
END_MESSAGE_MAP()

void CEditToolA::Begin(CPoint point) {
    SetAnchor(point);
    m_bTracking = TRUE;
}

void CEditToolA::Track(CPoint point) {
    // The bit is set here but not cleared: with the anchor at (10, 10), a move to (12, 10) and
    // back to (10, 10) leaves it at 1.
    if (point != m_ptAnchor)
        m_nMoved |= 1;
    SetPoint(point);
}

void CEditToolA::Hover(CPoint point, CView*) {
    // Leaving the anchor starts tracking without a press. The anchor itself stays, so offsets are
    // still measured from it.
    if (point != m_ptAnchor) {
        Track(point);
        m_bTracking = TRUE;
    }
}

BOOL CEditToolA::SnapsToGrid() {
    return m_bSnap != 0 || ::GetKeyState(VK_SHIFT) < 0;
}

BOOL CEditToolA::NeedsRedraw(int x, int y) {
    return m_ptCurrent.x != x || m_ptCurrent.y != y;
}

BOOL CEditToolA::HasResult() {
    // Both conditions count: clearing the tracking flag drops the result just as cancelling does.
    return m_nState != kToolStateCancelled && m_bTracking;
}

BOOL CEditToolA::IsTracking() const {
    return m_bTracking;
}

void CEditToolA::SetTracking(BOOL bTracking) {
    m_bTracking = bTracking;
}

int CEditToolA::GetMovedFlags() const {
    return m_nMoved;
}

HCURSOR CEditToolA::GetCursor() const {
    return m_hCursor;
}

int CEditToolA::GetCallerValue() const {
    return m_nCallerValue;
}

void CEditToolA::SetCallerValue(int nValue) {
    m_nCallerValue = nValue;
}

void CEditToolA::BeginXorDraw(CDC* pDC, CPen* pPen, CBrush* pBrush) {
    // Exclusive-or with the same pen twice restores a pixel: 0x5A ^ 0x0F is 0x55, and 0x55 ^ 0x0F
    // is 0x5A again.
    m_nSavedRop2 = pDC->SetROP2(R2_XORPEN);
    if (pPen != nullptr)
        m_hSavedPen = pDC->SelectObject(pPen->m_hObject);
    if (pBrush != nullptr)
        m_hSavedBrush = pDC->SelectObject(pBrush->m_hObject);
    else
        m_hSavedBrush = pDC->SelectObject(::GetStockObject(HOLLOW_BRUSH));
}

void CEditToolA::EndXorDraw(CDC* pDC) {
    if (m_hSavedPen != nullptr)
        pDC->SelectObject(m_hSavedPen);
    if (m_hSavedBrush != nullptr)
        pDC->SelectObject(m_hSavedBrush);
    pDC->SetROP2(m_nSavedRop2);
    // BeginXorDraw leaves m_hSavedPen untouched when it gets no pen, so a handle left here would
    // be selected by the next EndXorDraw.
    m_hSavedPen = nullptr;
    m_hSavedBrush = nullptr;
    m_nSavedRop2 = 0;
}

BOOL CEditToolA::IsCommandInTable(UINT nID) {
    const ToolCommandEntry* pEntry = GetCommandTable();
    // A tool without a table has all its mapped table commands disabled.
    if (pEntry == nullptr)
        return FALSE;
    for (; pEntry->nCommand != 0; ++pEntry) {
        if (static_cast<UINT>(pEntry->nCommand) == nID)
            return TRUE;
    }
    return FALSE;
}

CPen* CEditToolA::GetRubberBandPen(CGdiCache* pCache, int nWidth, int nPenStyle) {
    return pCache->GetPen(kRubberBandColor, nWidth, nPenStyle, FALSE);
}

// Reached only for the ids in the message map above; a new id in a tool's table needs an entry
// there as well.
void CEditToolA::OnUpdateTableCommand(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsCommandInTable(pCmdUI->m_nID));
}

void CEditToolA::OnUpdateDisabledCommand(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
