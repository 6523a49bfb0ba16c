#include "app/log_doc.h"

#include "app/design_app.h"
#include "app/palette_doc_template.h"
#include "graphics/text/text_item.h"
#include "platform/afx/bars/status_bar.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/editor_ids.h"

IMPLEMENT_DYNCREATE(CLogDoc, CDocBase3)
IMPLEMENT_DYNCREATE(CChildFrame6, CSplitFrame6)
IMPLEMENT_DYNCREATE(CLogFrame, CChildFrame6)

// ---- The log's lines --------------------------------------------------------------------

CLogDoc* GetLogDocument() {
    return dynamic_cast<CLogDoc*>(GetFirstDocument(LookupTemplateById(IDR_LOGTYPE)));
}

void AppendLogItem(CStringTextItem* pItem) {
    CLogDoc* pLog = GetLogDocument();
    if (!pLog) {
        delete pItem;
        return;
    }
    pLog->AppendObject(pItem, TRUE, TRUE);
}

void AddLogText(const CString& text) {
    if (GetLogDocument())
        AppendLogItem(new CStringTextItem(text));
}

void CLogDoc::AddLogItem(const CString& text) {
    AddLogText(text);
}

void AddLogLines(const CString& text) {
    AddLogText(" ");
    AddLogText("*");
    AddLogText(CString('*', 72));
    AddLogText("*");
    AddLogText("* " + text);
    AddLogText("*");
    AddLogText(" ");
}

void ToggleLogWindow() {
    CLogDoc* pLog = GetLogDocument();
    auto* pTemplate = dynamic_cast<CPaletteDocTemplateEx*>(LookupTemplateById(IDR_LOGTYPE));
    if (!pLog || !pTemplate)
        return;
    POSITION pos = pLog->GetFirstViewPosition();
    if (CView* pView = pos ? pLog->GetNextView(pos) : nullptr) {
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->DestroyWindow();
        return;
    }
    pTemplate->ShowDocument();
    pos = pLog->GetFirstViewPosition();
    if (CView* pView = pos ? pLog->GetNextView(pos) : nullptr)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->ShowWindow(SW_MINIMIZE);
}

// ---- CLogDoc ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLogDoc, CDocBase3)
ON_COMMAND(ID_LOG_CLEAR, OnClearLog)
ON_UPDATE_COMMAND_UI(ID_LOG_CLEAR, OnUpdateClearLog)
END_MESSAGE_MAP()

void CLogDoc::GetFont(LOGFONT& rFont) const {
    if (!GetGeneralDefaultFont(rFont))
        CDocBase3::GetFont(rFont);
}

void CLogDoc::SetPathName(LPCSTR lpszPathName, BOOL) {
    CDocBase3::SetPathName(lpszPathName, FALSE);
}

void CLogDoc::OnClearLog() {
    ClearAll();
}

void CLogDoc::OnUpdateClearLog(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetCount() > 0);
}

// ---- CChildFrame6 -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CChildFrame6, CSplitFrame6)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BOOL CChildFrame6::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_MINIMIZE;
    return CSplitFrame6::PreCreateWindow(cs);
}

void CChildFrame6::GetDefaultRect(CRect& rRect) {
    CWnd* pMain = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    if (!pMain || !pMain->m_hWnd) {
        rRect.SetRectEmpty();
        return;
    }
    CRect client;
    pMain->GetClientRect(&client);
    rRect = client;
    rRect.bottom -= 60;
    rRect.right = client.Width() / 2 + 50;
}

BOOL CChildFrame6::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    return CSplitFrame6::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext) ? TRUE : FALSE;
}

void CChildFrame6::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == SC_CLOSE) {
        ShowWindow(SW_SHOWMINIMIZED);
        if (CMDIFrameWnd* pFrame = GetMDIFrame())
            ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDINEXT, 0, 0);
        return;
    }
    CSplitFrame6::OnSysCommand(nID, lParam);
}

// ---- CLogFrame --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLogFrame, CChildFrame6)
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

void CLogFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CChildFrame6::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (!bActivate)
        return;
    CLogDoc* pLog = GetLogDocument();
    CWnd* pMain = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    auto* pBar =
        pMain ? dynamic_cast<CStatusBar*>(pMain->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE)) : nullptr;
    if (pLog && pBar)
        pBar->SetPaneText(1, pLog->GetPathName().IsEmpty() ? pLog->GetTitle() : pLog->GetPathName());
}
