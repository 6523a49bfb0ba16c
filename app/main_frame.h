// The main frame: the program's one top-level window, an MDI frame with the tool bar, the status
// bar (whose panes also show progress and document information) and the hidden command-entry
// bar. CMainFrameBase is the generic frame (bars, creation order, saving the window placement,
// the MDI client's subclass, status-pane operations); CMainFrameEx is this program's (private
// window class, status layouts, the Window menu's list of open windows).
#pragma once

#include "app/bar_base.h"
#include "app/main_tool_bar.h"
#include "app/pane_status_bar.h"
#include "platform/afx/frames/mdi_frame_wnd.h"

#include <memory>
#include <unordered_set>

class CDrawingPage;
class CModelObject;
class CStoredItemContainer;

// What the library browser posts with message 0x402: the drawing and the list item of a
// placement, both of an open design.
class CPlacementReference : public CObject {
public:
    CPlacementReference(CModelObject* pDrawing, CModelObject* pListItem)
        : m_pDrawing(pDrawing), m_pListItem(pListItem) {}
    CModelObject* OpenRefDrawing() const { return m_pDrawing; }
    CModelObject* OpenRefListItem() const { return m_pListItem; }

private:
    CModelObject* m_pDrawing;
    CModelObject* m_pListItem;
};

// The message of a placement reference.
constexpr UINT kPlacementRefMessage = WM_USER + 2;

// The private window class of the main frame.
extern const char kMainFrameClass[];

// The subclass of the MDI client: Enter restores the active child when it is iconic.
class CMdiClientWnd : public CWnd {
    DECLARE_DYNAMIC(CMdiClientWnd)
public:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()
};

class CMainFrameBase : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrameBase)
public:
    CMainFrameBase();
    ~CMainFrameBase() override;

    virtual BOOL CreateToolBar();
    virtual BOOL CreateStatusBar();
    virtual BOOL CreateEntryBar();

    BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;

    // Pane texts and progress of the status bar.
    void SetStatusPaneTextId(int nIndex, UINT nID);
    void ClearStatusPane(int nIndex);
    void ShowPaneProgress(int nIndex, int nPercent);
    void EndPaneProgress(int nIndex);

    CBarBase& GetToolBar() { return m_wndToolBar; }
    CPaneStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CMainToolBar& GetEntryBar() { return m_wndEntryBar; }

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnUpdateOverwriteIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

protected:
    CBarBase m_wndToolBar;
    CPaneStatusBar m_wndStatusBar;
    CMainToolBar m_wndEntryBar;
    std::unique_ptr<CMdiClientWnd> m_pMdiClient;
};

class CMainFrameEx : public CMainFrameBase {
    DECLARE_DYNCREATE(CMainFrameEx)
public:
    CMainFrameEx();

    // The two registered messages from other running programs, handed to the application: a
    // channel notice (its answer returned) and an instance notice (0).
    LRESULT OnChannelNotice(WPARAM wParam, LPARAM lParam);
    LRESULT OnInstanceNotice(WPARAM wParam, LPARAM lParam);
    // The window the platform verified as the sender of the message being handled; null when
    // the platform gives none, so that a channel notice is not taken.
    virtual HWND GetMessageSender() { return nullptr; }

    // Minimum tracking size.
    static constexpr int kMinWidth = 300;
    static constexpr int kMinHeight = 182;
    // The number of buttons of the tool bar.
    static constexpr int kToolButtons = 28;

    BOOL CreateToolBar() override;
    BOOL CreateStatusBar() override;
    BOOL CreateEntryBar() override;
    // Two panes when bDeactivated, else three (sheet and grid views while they are active).
    virtual void SetStatusLayout(BOOL bDeactivated);
    // Handles the Window list's commands: TRUE when it did.
    virtual BOOL ActivateWindowCommand(UINT message, WPARAM wParam, LPARAM lParam);

    // Pane 2, only while the three-pane layout shows.
    void SetExtraPaneText(LPCSTR lpszText);
    void ClearExtraPane();

    int GetStatusLayout() const { return m_nStatusLayout; }
    int GetAverageCharWidth() const { return m_nAvgCharWidth; }
    // Which database format a new design gets: 1 for the second project file type.
    int m_nNewDocFormat = 0;

    // The Window list entry text of entry nNumber: the number with & before its last digit.
    static CString WindowEntryText(int nNumber, LPCSTR lpszTitle);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A text field with the focus keeps the keys it edits with (typing, Delete, Ctrl+C ...):
    // they are not taken as accelerators of the frame.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // File dialogs for a design file, and (the program's own dialog) for a file of another kind.
    void OnOpenDesignFile();
    void OnOpenOtherFile();

    // ---- Projects ----
    // A new, untitled project of template 4008 (first type) or 4010 (second type).
    void OnNewDesign();
    void OnNewDesignSecondType();
    void OnNewDesignSecondType2() { OnNewDesignSecondType(); }
    void OnNewDesignSecondType3() { OnNewDesignSecondType(); }
    // The sheet of a design file's container and item, opened in its project; with bCreate a
    // design file, container or item that is not there is made (a file only where none exists).
    // Null after a reported failure.
    CDocument* OpenDesignItem(LPCSTR lpszPath, LPCSTR lpszContainer, LPCSTR lpszItem, BOOL bCreate,
                              CModelObject* pExtra);
    static CDocument* OpenContainerItem(CStoredItemContainer* pContainer, CDrawingPage* pItem);
    CDocument* OpenDesignTypeFromReference(CModelObject* pDrawing, CModelObject* pListItem);
    // A placement reference for message 0x402, recorded so that the frame takes only what this
    // process posted; the frame deletes it once handled, and this call when it cannot be posted.
    static void PostPlacementReference(CWnd* pFrame, CPlacementReference* pReference);
    static BOOL IsPostedReference(LPARAM lParam);
    LRESULT OnPlacementReference(WPARAM wParam, LPARAM lParam);

    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    DECLARE_MESSAGE_MAP()

protected:
    // Adds the Window list entry of pFrame (a separator first when asked); FALSE when the menu
    // refused an item, which ends the rebuild.
    BOOL AddWindowMenuItem(CMenu* pMenu, CWnd* pFrame, BOOL bSeparator, int& rCounter, CWnd* pActive);
    BOOL AddDocumentFrames(CMenu* pMenu, CDocument* pDocument, BOOL bSeparator, int& rCounter, CWnd* pActive);

    int m_nAvgCharWidth = 0;
    int m_nStatusLayout = 0;
    // The command ids placed in the Window menu by the rebuild under way.
    std::unordered_set<UINT> m_windowListIds;
};
