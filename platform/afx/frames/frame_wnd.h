// CFrameWnd: a window with a menu, bars along its edges and a view (or a splitter, or the MDI
// client) filling the rest. Commands go first to the active view (and through it to the document
// and the template), then to the frame, then, for a top-level frame, to the application; the
// same road serves command updates of menus and bars.
#pragma once

#include "platform/afx/collections/list.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/windows/wnd.h"

class CView;
class CDocument;
class CControlBar;
struct CPrintPreviewState;

// Frame styles: the document's name goes into the caption (FWS_PREFIXTITLE: before the
// application's name).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
// A frame is asked to show a command's prompt (wParam the id) or a text (lParam) in its status bar.
#define WM_SETMESSAGESTRING 0x0362

// What WM_SIZEPARENT carries to the bars: each bar takes its band from rect.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // The frame of resource nIDResource: its title (first part of the string), menu, accelerators.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    // The view that gets the commands; bNotify tells the old and the new view.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: this one, or an MDI frame's active child.
    virtual CFrameWnd* GetActiveFrame();
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    BOOL IsFrameWnd() const override { return TRUE; }

    // Layout: the bars take their bands, the pane AFX_IDW_PANE_FIRST the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The layout is redone when the program is next idle (a bar came or went).
    void DelayRecalcLayout() { m_bLayoutPending = TRUE; }
    // Sends WM_SIZEPARENT to the children with ids nIDFirst..nIDLast, then puts the child
    // nIDLeftOver into what is left; with bQuery only measures (into lpRectParam).
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, BOOL bQuery = FALSE,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // The caption: "<application> - <document>" (or the document first with FWS_PREFIXTITLE).
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    // The menu bar for the active document (MDI frames switch between the templates' menus).
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

    // Status-bar texts: the prompt of a command (its string up to '\n') and the message pane.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    CWnd* GetMessageBar();

    // Print preview: the frame hides its bars and menu and shows the preview view in its place.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    BOOL IsInPreviewMode() const { return m_pPreviewState != nullptr; }

    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual HACCEL GetDefaultAccelerator();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    // Handlers.
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    BOOL OnQueryEndSession();
    // The idle update reaches a frame's bars through the frame (and its child frames through an
    // MDI frame).
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void SendIdleUpdateToBars(WPARAM wParam);
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    BOOL m_bAutoMenuEnable = TRUE; // menu commands without a handler are grayed
    UINT m_nIDHelp = 0;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CPtrList m_listControlBars;
    int m_nWindow = -1; // the number of this window among its document's, -1 when it has only one

    DECLARE_MESSAGE_MAP()

protected:
    // OnCreate's work, with the create context (MDI children find it in their MDICREATESTRUCT).
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // LoadFrame's title: the resource string up to its first line break.
    static CString TitleFromResource(UINT nIDResource);

    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;
    CPrintPreviewState* m_pPreviewState = nullptr;
    BOOL m_bLayoutPending = FALSE;
};
