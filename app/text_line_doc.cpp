#include "app/text_line_doc.h"

#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "foundation/window_utils.h"
#include "graphics/text/text_item.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/global_memory.h"
#include "resources/editor_ids.h"
#include "views/item_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CDocBase3, CDocBase2)

// ---- The find dialog --------------------------------------------------------------------

CModelessDlg6::CModelessDlg6(CDocBase3* pDocument, LPCSTR lpszText, BOOL bMatchCase, int nDirection,
                             int nStartLine)
    : m_bMatchCase(bMatchCase), m_strText(lpszText), m_nDirection(nDirection), m_pDocument(pDocument),
      m_nStartLine(nStartLine) {}

BOOL CModelessDlg6::Create(CWnd* pParentWnd) {
    return CDialog::Create(IDD_FIND, pParentWnd);
}

BOOL CModelessDlg6::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CModelessDlg6::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    int nMatchCase = m_bMatchCase ? 1 : 0;
    DDX_Check(pDX, IDC_FIND_MATCH_CASE, nMatchCase);
    m_bMatchCase = nMatchCase != 0;
    DDX_Text(pDX, IDC_FIND_TEXT, m_strText);
    DDX_Radio(pDX, IDC_FIND_UP, m_nDirection);
}

void CModelessDlg6::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_pDocument)
        m_pDocument->FindNext(m_strText, m_bMatchCase, m_nDirection == 1);
}

void CModelessDlg6::OnCancel() {
    m_nStartLine = -1;
    CDocBase3* pDocument = m_pDocument;
    DestroyWindow();
    if (pDocument)
        pDocument->OnFindDialogClosed();
}

// ---- Patterns ---------------------------------------------------------------------------

namespace {

// After each copied line.
constexpr char kCopyLineEnd[] = "\r\n";

BOOL IsWildcard(char c) {
    return c == '*' || c == '?';
}

} // namespace

CLinePattern::CLinePattern(const CString& text) {
    int nFirst = 0;
    int nLast = text.GetLength();
    while (nFirst < nLast && IsWildcard(text[nFirst]))
        ++nFirst;
    while (nLast > nFirst && IsWildcard(text[nLast - 1]))
        --nLast;
    const CString rest = text.Mid(nFirst, nLast - nFirst);
    int nPrefix = 0;
    while (nPrefix < rest.GetLength() && !IsWildcard(rest[nPrefix]))
        ++nPrefix;
    m_strPrefix = rest.Left(nPrefix);
    if (nPrefix == rest.GetLength()) {
        m_nFixedLength = nPrefix;
        return;
    }
    m_strPattern = rest;
    m_nFixedLength = rest.Find('*') < 0 ? rest.GetLength() : -1;
}

BOOL CLinePattern::Matches(const CString& line) const {
    const int nLength = line.GetLength();
    for (int nAt = line.Find(m_strPrefix); nAt >= 0; nAt = line.Find(m_strPrefix, nAt + 1)) {
        if (m_strPattern.IsEmpty())
            return TRUE;
        if (m_nFixedLength >= 0) {
            if (nAt + m_nFixedLength <= nLength &&
                MatchWildcard(m_strPattern, line.Mid(nAt, m_nFixedLength), TRUE))
                return TRUE;
        } else {
            for (int n = m_strPrefix.GetLength() + 1; nAt + n <= nLength; ++n)
                if (MatchWildcard(m_strPattern, line.Mid(nAt, n), TRUE))
                    return TRUE;
        }
    }
    return FALSE;
}

// ---- CDocBase3 --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDocBase3, CDocBase2)
ON_COMMAND(ID_EDIT_FIND_LINE, OnFind)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_FIND_LINE, OnUpdateHasLines)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateModified)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ID_VIEW_FONT, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateHasSelection)
END_MESSAGE_MAP()

CDocBase3::CDocBase3() {
    m_nKindsAllowed = kSelectLine;
    m_nKindsPresent &= kSelectLine;
}

CDocBase3::~CDocBase3() {
    if (m_pFindDialog && m_pFindDialog->m_hWnd)
        m_pFindDialog->DestroyWindow();
}

BOOL CDocBase3::OnNewDocument() {
    if (!CDocBase2::OnNewDocument())
        return FALSE;
    CString title;
    title.LoadString(2344);
    SetTitle(title);
    m_nStartLine = -1;
    m_nHitLine = -1;
    m_bFirstSearch = TRUE;
    m_strSearchText.Empty();
    return TRUE;
}

void CDocBase3::OnFind() {
    int nFirst = -1;
    int nLast = -1;
    m_nStartLine = GetSelectedRange(nFirst, nLast) && m_references.GetCount() == 1 ? nFirst : 0;
    m_bFoundOnce = FALSE;
    m_nHitLine = -1;
    m_bFirstSearch = TRUE;
    if (m_pFindDialog && m_pFindDialog->m_hWnd)
        m_pFindDialog->DestroyWindow();
    m_pFindDialog = std::make_unique<CModelessDlg6>(this, m_strSearchText, FALSE, 1, m_nStartLine);
    CWinApp* pApp = AfxGetApp();
    m_pFindDialog->Create(pApp ? pApp->m_pMainWnd : nullptr);
}

void CDocBase3::OnFindDialogClosed() {
    if (m_pFindDialog)
        m_strSearchText = m_pFindDialog->m_strText;
}

void CDocBase3::FindNext(LPCSTR lpszText, BOOL bMatchCase, BOOL bDown) {
    m_strSearchText = lpszText;
    if (m_strSearchText.IsEmpty())
        return;
    const int nCount = GetCount();
    if (nCount == 0) {
        // No line to test at all.
        AfxMessageBox(2124, MB_OK | MB_ICONINFORMATION);
        return;
    }
    int nFirst = bDown ? (m_bFirstSearch ? m_nStartLine + 1 : m_nHitLine + 1)
                       : (m_bFirstSearch ? m_nStartLine - 1 : m_nHitLine - 1);
    m_bFirstSearch = FALSE;
    if (nFirst < 0)
        nFirst = nCount - 1;
    else if (nFirst >= nCount)
        nFirst = 0;
    const int nHit = SearchLines(m_strSearchText, bMatchCase, bDown, nFirst, m_nStartLine);
    if (nHit < 0) {
        AfxMessageBox(m_bFoundOnce ? 2125 : 2124, MB_OK | MB_ICONINFORMATION);
        m_nHitLine = -1;
        m_bFirstSearch = TRUE;
        return;
    }
    m_bFoundOnce = TRUE;
    m_nHitLine = nHit;
    EnsureLineVisible(nHit);
    ClearSelection();
    SetAnchor(nHit, kBeforeFirst, 1, 0);
    SelectRange(nHit, kBeforeFirst, GetLine(nHit)->GetLength());
    m_nAnchorLine = -1;
    UpdateAllViews(nullptr, kHintRedrawAll);
    if (nHit == m_nStartLine) {
        if (m_pFindDialog)
            m_pFindDialog->m_nStartLine = -1;
        AfxMessageBox(2125, MB_OK | MB_ICONINFORMATION);
    }
}

int CDocBase3::SearchLines(LPCSTR lpszPattern, BOOL bMatchCase, BOOL bDown, int nFirst, int nLimit) const {
    const int nCount = GetCount();
    int nEnd = nCount;
    const BOOL bWrap = nLimit < nFirst;
    if (!bWrap)
        nEnd = nLimit;
    if (nFirst > nEnd || nFirst < 0 || nFirst >= nCount)
        return -1;
    CString text(lpszPattern);
    if (!bMatchCase)
        text.MakeUpper();
    const CLinePattern pattern(text);
    auto matches = [&](int nLine) {
        CString line = GetLine(nLine)->GetText();
        if (!bMatchCase)
            line.MakeUpper();
        return pattern.Matches(line);
    };
    if (bDown) {
        for (int i = nFirst; i < std::max(nEnd, nFirst + 1); ++i)
            if (matches(i))
                return i;
        if (bWrap)
            for (int i = 0; i < nLimit; ++i)
                if (matches(i))
                    return i;
    } else {
        // The mirror of the way down: to just before the limit, or, with the limit below, to the
        // first line and on round from the last.
        const BOOL bWrapUp = nLimit > nFirst;
        const int nStop = bWrapUp ? 0 : std::min(nLimit + 1, nFirst);
        for (int i = nFirst; i >= nStop; --i)
            if (matches(i))
                return i;
        if (bWrapUp)
            for (int i = nCount - 1; i > nLimit; --i)
                if (matches(i))
                    return i;
    }
    return -1;
}

void CDocBase3::EnsureLineVisible(int nLine) {
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    CFrameWnd* pActive = pMain ? pMain->GetActiveFrame() : nullptr;
    auto* pView = pActive ? dynamic_cast<CItemView*>(pActive->GetActiveView()) : nullptr;
    if (!pView || pView->GetDocument() != this) {
        POSITION pos = GetFirstViewPosition();
        pView = pos ? dynamic_cast<CItemView*>(GetNextView(pos)) : nullptr;
    }
    if (!pView || !pView->m_hWnd)
        return;
    CClientDC dc(pView);
    pView->BeginDraw(&dc);
    const CRect visible = pView->GetVisibleCells(&dc);
    if (nLine < visible.top || nLine > visible.bottom)
        pView->ScrollToCell(&dc, CPoint(visible.left, nLine));
    pView->EndDraw(&dc);
}

void CDocBase3::OnEditCopy() {
    COleDataSource* pSource = nullptr;
    try {
        std::vector<CString> texts;
        SIZE_T nSize = 1;
        POSITION pos = m_references.GetStartPosition();
        while (pos) {
            CObject* pObject = nullptr;
            m_references.GetNext(pos, pObject);
            if (CTextItem* pLine = static_cast<CDocObjectRef*>(pObject)->GetTextItem()) {
                texts.push_back(pLine->GetText());
                nSize += static_cast<SIZE_T>(texts.back().GetLength()) + 2;
            }
        }
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, nSize);
        if (!hText)
            AfxThrowMemoryException();
        auto* pText = static_cast<char*>(::GlobalLock(hText));
        size_t nAt = 0;
        for (const CString& text : texts) {
            std::memcpy(pText + nAt, static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength()));
            nAt += static_cast<size_t>(text.GetLength());
            std::memcpy(pText + nAt, kCopyLineEnd, 2);
            nAt += 2;
        }
        ::GlobalUnlock(hText);
        pSource = new COleDataSource;
        pSource->CacheGlobalData(CF_TEXT, hText);
        COleDataSource* pOnClipboard = pSource;
        pSource = nullptr;
        pOnClipboard->SetClipboard();
    } catch (CMemoryException* e) {
        e->Delete();
        delete pSource;
        ShowErrorId(2392, TRUE, nullptr);
    } catch (CException* e) {
        e->Delete();
        delete pSource;
        ShowErrorId(2356, TRUE, nullptr);
    }
}

void CDocBase3::OnUpdateHasLines(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetCount() > 0);
}

void CDocBase3::OnUpdateModified(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsModified());
}

void CDocBase3::OnUpdateAlways(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

void CDocBase3::OnUpdateHasSelection(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection());
}
