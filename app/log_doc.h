// The message log: one text-line document per program, made at start-up and never closed while
// the program runs, with every reported error and warning, the progress texts of jobs and the
// block headers they write. Its window starts minimised, minimises instead of closing from its
// system menu, and comes and goes with the toggle command; its lines stay.
#pragma once

#include "app/child_frame_base.h"
#include "app/text_line_doc.h"

class CStringTextItem;

class CLogDoc : public CDocBase3 {
    DECLARE_DYNCREATE(CLogDoc)
public:
    CLogDoc() = default;

    // Always the default font of the general settings.
    void GetFont(LOGFONT& rFont) const override;
    // The log's path never enters the recent-file list.
    void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE) override;

    void OnClearLog();
    void OnUpdateClearLog(CCmdUI* pCmdUI);

    // The log sink of the reporting path.
    static void AddLogItem(const CString& text);

    DECLARE_MESSAGE_MAP()
};

// The frame of the log window.
class CChildFrame6 : public CSplitFrame6 {
    DECLARE_DYNCREATE(CChildFrame6)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The main window's client area, 60 pixels less high, right edge at half its width plus 50.
    void GetDefaultRect(CRect& rRect) override;
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // Close from the system menu minimises the window and activates the next one.
    void OnSysCommand(UINT nID, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CLogFrame : public CChildFrame6 {
    DECLARE_DYNCREATE(CLogFrame)
public:
    // The active log window shows the log's path (or title) in the status bar's pane 1.
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()
};

// The log document (the first document of template 2003), or null.
CLogDoc* GetLogDocument();
// Append one line each; without a log document nothing happens.
void AddLogText(const CString& text);
// Appends an item made elsewhere; the log takes it (and deletes it when there is no log).
void AppendLogItem(CStringTextItem* pItem);
// A block of seven lines with the text on the fifth: the header of a job's messages.
void AddLogLines(const CString& text);
// The log window: closed when it shows, else opened minimised.
void ToggleLogWindow();
