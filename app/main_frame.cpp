#include "app/main_frame.h"

#include "app/app_base.h"
#include "app/channel_names.h"
#include "app/design_app.h"
#include "app/palette_doc_template.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "foundation/resource_text.h"
#include "foundation/save_as_dialog.h"
#include "params/sets/settings_param_set.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/controls.h"
#include "resources/editor_ids.h"
#include "resources/frame_ids.h"

const char kMainFrameClass[] = "WiredrawMainFrame";

// ---------------------------------------------------------------------------------------------
// CMdiClientWnd

IMPLEMENT_DYNAMIC(CMdiClientWnd, CWnd)

BEGIN_MESSAGE_MAP(CMdiClientWnd, CWnd)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CMdiClientWnd::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_RETURN) {
        HWND hActive = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
        if (hActive && ::IsIconic(hActive))
            ::ShowWindow(hActive, SW_SHOWNORMAL);
        return;
    }
    Default();
}

// ---------------------------------------------------------------------------------------------
// CMainFrameBase

IMPLEMENT_DYNAMIC(CMainFrameBase, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrameBase, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_UPDATE_COMMAND_UI(ID_INDICATOR_OVR, OnUpdateOverwriteIndicator)
END_MESSAGE_MAP()

namespace {

// The base's own tool bar: the file and clipboard commands.
const UINT s_baseToolCommands[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE,
                                   ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE};
const UINT s_baseToolBitmaps[] = {IDB_TOOL_FIRST + kToolNew,  IDB_TOOL_FIRST + kToolOpen,
                                  IDB_TOOL_FIRST + kToolSave, IDB_TOOL_FIRST + kToolCut,
                                  IDB_TOOL_FIRST + kToolCopy, IDB_TOOL_FIRST + kToolPaste};

constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;   // 0x50002800
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP; // 0x50008200
constexpr DWORD kEntryBarStyle = WS_CHILD | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;               // 0x40008200

// What ClearStatusPane writes.
constexpr char kClearedPaneText[] = "";

} // namespace

CMainFrameBase::CMainFrameBase() = default;
CMainFrameBase::~CMainFrameBase() = default;

BOOL CMainFrameBase::CreateToolBar() {
    if (!m_wndToolBar.Create(this, kToolBarStyle, AFX_IDW_TOOLBAR))
        return FALSE;
    return m_wndToolBar.SetButtonsWithBitmaps(s_baseToolBitmaps, s_baseToolCommands,
                                              static_cast<int>(std::size(s_baseToolCommands)), 0);
}

BOOL CMainFrameBase::CreateStatusBar() {
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR))
        return FALSE;
    const UINT ids[] = {ID_SEPARATOR};
    const int widths[] = {kPaneStretch};
    return m_wndStatusBar.SetPanes(ids, widths, 1);
}

BOOL CMainFrameBase::CreateEntryBar() {
    return m_wndEntryBar.Create(this, kEntryBarStyle, IDW_ENTRY_BAR);
}

int CMainFrameBase::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateToolBar() || !CreateStatusBar())
        return -1;
    // The entry bar is made hidden now, for the dialogs and jobs that show it; the frame works
    // without it.
    CreateEntryBar();
    return 0;
}

void CMainFrameBase::OnClose() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(&placement)) {
        CSettingsParamSet set(CAppBase::s_placementSetName);
        set.SetPlacement(placement);
        set.NotifyAllAttach(FALSE);
    }
    CMDIFrameWnd::OnClose();
}

void CMainFrameBase::OnUpdateOverwriteIndicator(CCmdUI* pCmdUI) {
    pCmdUI->Enable((::GetKeyState(VK_INSERT) & 1) != 0);
}

BOOL CMainFrameBase::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) {
    if (!CMDIFrameWnd::CreateClient(lpCreateStruct, pWindowMenu))
        return FALSE;
    if (!m_pMdiClient)
        m_pMdiClient = std::make_unique<CMdiClientWnd>();
    else if (m_pMdiClient->m_hWnd)
        m_pMdiClient->UnsubclassWindow();
    return m_pMdiClient->SubclassWindow(m_hWndMDIClient);
}

void CMainFrameBase::SetStatusPaneTextId(int nIndex, UINT nID) {
    CString text;
    text.LoadString(nID);
    m_wndStatusBar.SetPaneText(nIndex, text);
}

void CMainFrameBase::ClearStatusPane(int nIndex) {
    m_wndStatusBar.SetPaneText(nIndex, kClearedPaneText);
}

void CMainFrameBase::ShowPaneProgress(int nIndex, int nPercent) {
    m_wndStatusBar.SetPaneProgress(nIndex, nPercent, 5);
}

void CMainFrameBase::EndPaneProgress(int nIndex) {
    m_wndStatusBar.SetPaneProgress(nIndex, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// CMainFrameEx

IMPLEMENT_DYNCREATE(CMainFrameEx, CMainFrameBase)

namespace {

// The two registered messages from other running programs: the channel's notices and the
// instance notices. Registered with the first frame, read when a message arrives.
UINT s_nChannelMessage = 0;
UINT s_nInstanceNoticeMessage = 0;

} // namespace

BEGIN_MESSAGE_MAP(CMainFrameEx, CMainFrameBase)
ON_REGISTERED_MESSAGE(s_nChannelMessage, OnChannelNotice)
ON_REGISTERED_MESSAGE(s_nInstanceNoticeMessage, OnInstanceNotice)
ON_WM_GETMINMAXINFO()
ON_WM_INITMENUPOPUP()
ON_COMMAND(ID_FILE_OPEN_DESIGN, OnOpenDesignFile)
ON_COMMAND(ID_FILE_OPEN_OTHER, OnOpenOtherFile)
ON_COMMAND(ID_FILE_NEW, OnNewDesign)
ON_COMMAND(ID_FILE_NEW_DESIGN, OnNewDesign)
ON_COMMAND(ID_FILE_NEW_LIBRARY, OnNewDesignSecondType)
ON_COMMAND(ID_FILE_NEW_LIBRARY_2, OnNewDesignSecondType2)
ON_COMMAND(ID_FILE_NEW_LIBRARY_3, OnNewDesignSecondType3)
END_MESSAGE_MAP()

namespace {

// The tool bar, in button order: each button draws from the image IDB_TOOL_FIRST + its index.
const UINT s_toolCommands[CMainFrameEx::kToolButtons] = {
    ID_FILE_NEW,   // kToolNew
    ID_FILE_OPEN,  // kToolOpen
    ID_FILE_SAVE,  // kToolSave
    ID_FILE_PRINT, // kToolPrint
    ID_FILE_PRINT_PREVIEW, ID_EDIT_CUT,      ID_EDIT_COPY,
    ID_EDIT_PASTE,         ID_EDIT_CLEAR,    ID_EDIT_UNDO,
    ID_EDIT_REDO,          ID_EDIT_REPEAT,   ID_EDIT_FIND_LINE,
    ID_LOG_TOGGLE,         ID_TOOL_POINTER,  ID_TOOL_WIRE,
    ID_TOOL_BUS,           ID_TOOL_LABEL,    ID_TOOL_INSTANCE,
    ID_TOOL_TEXT,          ID_VIEW_ZOOM_IN,  ID_VIEW_ZOOM_OUT,
    ID_VIEW_ZOOM_EXTENTS,  ID_VIEW_GRID,     ID_EDIT_ITEM_PROPERTIES,
    ID_WINDOW_CASCADE,     ID_HELP_CONTENTS, ID_PLACE_POLYGON,
};

struct ToolBitmaps {
    UINT ids[CMainFrameEx::kToolButtons];
    constexpr ToolBitmaps() : ids() {
        for (int i = 0; i < CMainFrameEx::kToolButtons; ++i)
            ids[i] = IDB_TOOL_FIRST + static_cast<UINT>(i);
    }
};
constexpr ToolBitmaps s_toolBitmaps;
static_assert(kMainToolButtonCount == CMainFrameEx::kToolButtons);

// The panes of the two layouts: indicator ids and widths in average characters (0: stretch).
const UINT s_paneIds[3] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
constexpr int kTwoPaneWidth1 = 56;
constexpr int kThreePaneWidth1 = 20;
constexpr int kThreePaneWidth2 = 35;

// The Window commands (ID_WINDOW_NEW .. 0xE13F) mark the popup that gets the list.
constexpr UINT kFirstWindowCommand = 0xE130;
constexpr UINT kLastWindowCommand = 0xE13F;
// The project templates, in the order the Window list shows their documents.
const UINT s_projectTemplates[] = {IDR_DESIGNTYPE, IDR_DESIGNTYPE2};
// Between an entry's number and its window's title.
constexpr char kEntrySeparator[] = " ";

// The texts of the two open dialogs: default extension, filter and title.
constexpr UINT kDesignExtension = 4709, kDesignFilter = 4708, kDesignTitle = 6305;
constexpr UINT kOtherExtension = 6280, kOtherFilter = 6279, kOtherTitle = 6281;
constexpr char kOpenFailedText[] = "The file could not be opened.";

} // namespace

CMainFrameEx::CMainFrameEx() {
    s_nChannelMessage = ::RegisterWindowMessageA(kChannelMessageName);
    s_nInstanceNoticeMessage = ::RegisterWindowMessageA(kInstanceNoticeMessageName);
}

LRESULT CMainFrameEx::OnChannelNotice(WPARAM wParam, LPARAM lParam) {
    CDesignApp* pApp = GetDesignApp();
    return pApp != nullptr ? pApp->OnChannelMessage(wParam, lParam, GetMessageSender()) : 0;
}

LRESULT CMainFrameEx::OnInstanceNotice(WPARAM wParam, LPARAM lParam) {
    if (CDesignApp* pApp = GetDesignApp())
        pApp->OnInstanceNotice(wParam, lParam);
    return 0;
}

BOOL CMainFrameEx::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSA wc{};
    if (!::GetClassInfoA(hInstance, kMainFrameClass, &wc)) {
        if (!::GetClassInfoA(hInstance, cs.lpszClass ? cs.lpszClass : AFX_WNDMDIFRAME, &wc))
            return FALSE;
        UINT nIcon = m_nIDHelp ? m_nIDHelp : IDR_MAINFRAME;
        wc.hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIcon));
        wc.lpszClassName = kMainFrameClass;
        if (!::RegisterClassA(&wc))
            return FALSE;
    }
    cs.lpszClass = kMainFrameClass;
    cs.style &= ~FWS_ADDTOTITLE; // the caption is the program's, never the active document's
    return TRUE;
}

BOOL CMainFrameEx::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    // The MDI client keeps no window list: the Window popup's list is built when it opens.
    CMenu noMenu;
    return CreateClient(lpcs, &noMenu);
}

BOOL CMainFrameEx::CreateToolBar() {
    if (!m_wndToolBar.Create(this, kToolBarStyle, AFX_IDW_TOOLBAR))
        return FALSE;
    return m_wndToolBar.SetButtonsWithBitmaps(s_toolBitmaps.ids, s_toolCommands, kToolButtons, 0);
}

BOOL CMainFrameEx::CreateStatusBar() {
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR))
        return FALSE;
    HFONT hFont = reinterpret_cast<HFONT>(m_wndStatusBar.SendMessage(WM_GETFONT));
    // A memory DC measures the font as the bar's own would, without the frame's pixels being
    // made at its first size, which the placement that follows replaces.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc.m_hDC, &metrics);
    if (hOld)
        ::SelectObject(dc.m_hDC, hOld);
    m_nAvgCharWidth = metrics.tmAveCharWidth;
    SetStatusLayout(TRUE);
    return TRUE;
}

BOOL CMainFrameEx::CreateEntryBar() {
    if (!CMainFrameBase::CreateEntryBar())
        return FALSE;
    m_wndEntryBar.ShowWindow(SW_HIDE);
    return TRUE;
}

void CMainFrameEx::SetStatusLayout(BOOL bDeactivated) {
    int layout = bDeactivated ? 2 : 3;
    if (layout == m_nStatusLayout)
        return;
    // The panes both layouts have keep their texts.
    CString texts[2] = {m_wndStatusBar.GetPaneText(0), m_wndStatusBar.GetPaneText(1)};
    if (layout == 2) {
        const int widths[] = {kPaneStretch, kTwoPaneWidth1 * m_nAvgCharWidth};
        m_wndStatusBar.SetPanes(s_paneIds, widths, 2);
    } else {
        const int widths[] = {kPaneStretch, kThreePaneWidth1 * m_nAvgCharWidth,
                              kThreePaneWidth2 * m_nAvgCharWidth};
        m_wndStatusBar.SetPanes(s_paneIds, widths, 3);
    }
    if (m_nStatusLayout != 0)
        for (int i = 0; i < 2; ++i)
            m_wndStatusBar.SetPaneText(i, texts[i]);
    m_nStatusLayout = layout;
}

void CMainFrameEx::SetExtraPaneText(LPCSTR lpszText) {
    if (m_nStatusLayout == 3)
        m_wndStatusBar.SetPaneText(2, lpszText);
}

void CMainFrameEx::ClearExtraPane() {
    if (m_nStatusLayout == 3)
        ClearStatusPane(2);
}

void CMainFrameEx::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMDIFrameWnd::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize.x = kMinWidth;
    lpMMI->ptMinTrackSize.y = kMinHeight;
}

CString CMainFrameEx::WindowEntryText(int nNumber, LPCSTR lpszTitle) {
    CString number;
    number.Format("%d", nNumber);
    CString text = number.Left(number.GetLength() - 1) + "&" + number.Right(1);
    return text + kEntrySeparator + lpszTitle;
}

BOOL CMainFrameEx::AddWindowMenuItem(CMenu* pMenu, CWnd* pFrame, BOOL bSeparator, int& rCounter,
                                     CWnd* pActive) {
    if (!pFrame || !pFrame->m_hWnd)
        return TRUE;
    UINT id = static_cast<UINT>(::GetWindowLongA(pFrame->m_hWnd, GWL_ID));
    CString title;
    pFrame->GetWindowText(title);
    if (id < AFX_IDM_FIRST_MDICHILD || m_windowListIds.count(id) || title.IsEmpty())
        return TRUE;
    m_windowListIds.insert(id);
    if (bSeparator && !pMenu->AppendMenu(MF_SEPARATOR))
        return FALSE;
    UINT flags = MF_STRING | (pFrame == pActive ? MF_CHECKED : MF_UNCHECKED);
    if (!pMenu->AppendMenu(flags, id, WindowEntryText(rCounter, title)))
        return FALSE;
    ++rCounter;
    return TRUE;
}

BOOL CMainFrameEx::AddDocumentFrames(CMenu* pMenu, CDocument* pDocument, BOOL bSeparator, int& rCounter,
                                     CWnd* pActive) {
    POSITION pos = pDocument->GetFirstViewPosition();
    while (pos) {
        CView* pView = pDocument->GetNextView(pos);
        if (!AddWindowMenuItem(pMenu, pView->GetParentFrame(), bSeparator, rCounter, pActive))
            return FALSE;
    }
    return TRUE;
}

void CMainFrameEx::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    int count = static_cast<int>(pPopupMenu->GetMenuItemCount());
    bool windowPopup = false;
    for (int i = 0; i < count && !windowPopup; ++i) {
        UINT id = pPopupMenu->GetMenuItemID(i);
        windowPopup = id >= kFirstWindowCommand && id <= kLastWindowCommand;
    }
    if (!windowPopup)
        return;
    m_windowListIds.clear();
    for (int i = count - 1; i >= 0 && pPopupMenu->GetMenuItemID(i) != ID_WINDOW_ARRANGE; --i)
        pPopupMenu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
    int counter = 1;
    CWnd* pActive = MDIGetActive();

    // The message log: the frame of the first view of its document.
    if (CPaletteDocTemplate* pLog = LookupTemplateById(IDR_LOGTYPE)) {
        if (CDocument* pDoc = GetFirstDocument(pLog)) {
            POSITION pos = pDoc->GetFirstViewPosition();
            CView* pView = pos ? pDoc->GetNextView(pos) : nullptr;
            CWnd* pFrame = pView ? pView->GetParent() : nullptr;
            if (pFrame && !pFrame->IsFrameWnd())
                pFrame = pFrame->GetParent(); // a view inside a splitter
            if (pFrame && !AddWindowMenuItem(pPopupMenu, pFrame, TRUE, counter, pActive))
                return;
        }
    }
    // The project documents, each with the documents opened from it and a sheet's in-place
    // document, under the project's separator.
    for (UINT nTemplate : s_projectTemplates) {
        CPaletteDocTemplate* pTemplate = LookupTemplateById(nTemplate);
        if (!pTemplate)
            continue;
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos) {
            CDocument* pProject = pTemplate->GetNextDoc(pos);
            if (!AddDocumentFrames(pPopupMenu, pProject, TRUE, counter, pActive))
                return;
            auto* pDesign = dynamic_cast<CDesignDoc*>(pProject);
            if (!pDesign)
                continue;
            const CObArray& opened = pDesign->GetSheetDocuments();
            for (INT_PTR i = 0; i < opened.GetSize(); ++i) {
                auto* pOpened = dynamic_cast<CDocument*>(opened.GetAt(i));
                if (!pOpened || !AddDocumentFrames(pPopupMenu, pOpened, FALSE, counter, pActive))
                    return;
                auto* pSheet = dynamic_cast<CSheetDoc*>(pOpened);
                CDocument* pInPlace = pSheet ? pSheet->GetInPlaceDocument() : nullptr;
                if (pInPlace && !AddDocumentFrames(pPopupMenu, pInPlace, FALSE, counter, pActive))
                    return;
            }
        }
    }
}

BOOL CMainFrameEx::ActivateWindowCommand(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND || wParam < AFX_IDM_FIRST_MDICHILD || !m_hWndMDIClient)
        return FALSE;
    UINT children = 0;
    for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (!::GetWindow(hChild, GW_OWNER))
            ++children;
    if (wParam >= AFX_IDM_FIRST_MDICHILD + children)
        return FALSE;
    for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (static_cast<WPARAM>(::GetDlgCtrlID(hChild)) == wParam) {
            ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChild), 0);
            if (::IsIconic(hChild))
                ::ShowWindow(hChild, SW_SHOWNORMAL);
            break;
        }
    return TRUE;
}

void CMainFrameEx::OnOpenDesignFile() {
    CString extension = LoadText(kDesignExtension), filter = LoadText(kDesignFilter),
            title = LoadText(kDesignTitle);
    CFileDialog dialog(TRUE, extension, nullptr, OFN_HIDEREADONLY, filter, this);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK)
        AfxGetApp()->OpenDocumentFile(dialog.GetPathName());
}

void CMainFrameEx::OnOpenOtherFile() {
    CString extension = LoadText(kOtherExtension), filter = LoadText(kOtherFilter),
            title = LoadText(kOtherTitle);
    CSaveAsDialog dialog(TRUE, extension, nullptr, OFN_HIDEREADONLY, filter, this);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    try {
        AfxGetApp()->OpenDocumentFile(dialog.GetPathName());
    } catch (CException* e) {
        e->Delete(); // thrown with new: the catcher frees it
        AfxMessageBox(kOpenFailedText, MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        AfxMessageBox(kOpenFailedText, MB_OK | MB_ICONEXCLAMATION);
    }
}

namespace {

// What a text field takes for itself: characters typed, keys without Ctrl (Delete and the
// arrows among them) and the clipboard's Ctrl keys; never a function key nor Alt with a key.
bool IsTextFieldKey(const MSG& msg) {
    if ((msg.message != WM_KEYDOWN && msg.message != WM_CHAR) || ::GetKeyState(VK_MENU) < 0)
        return false;
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    if (msg.message == WM_CHAR)
        return !bCtrl;
    const WPARAM vk = msg.wParam;
    if (vk >= VK_F1 && vk <= VK_F12)
        return false;
    return !bCtrl || vk == 'C' || vk == 'X' || vk == 'V' || vk == 'A';
}

bool IsTextField(HWND hWnd) {
    return hWnd != nullptr && (::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

} // namespace

BOOL CMainFrameEx::PreTranslateMessage(MSG* pMsg) {
    if (IsTextFieldKey(*pMsg) && IsTextField(pMsg->hwnd))
        return FALSE;
    return CMainFrameBase::PreTranslateMessage(pMsg);
}

LRESULT CMainFrameEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && ActivateWindowCommand(message, wParam, lParam))
        return 0;
    if (message == kPlacementRefMessage)
        return OnPlacementReference(wParam, lParam);
    return CMainFrameBase::WindowProc(message, wParam, lParam);
}
