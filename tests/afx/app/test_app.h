// A small application on the class library, for its tests: an MDI frame with a tool bar and a
// status bar, note documents (a text, shown in a child frame split into a plain view and a scroll
// view) and sketch documents (a count of marks), saved through CArchive. The tests drive it with
// injected input only.
#pragma once

#include "platform/afx/bars/status_bar.h"
#include "platform/afx/bars/tool_bar.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/dialogs/property_sheet.h"
#include "platform/afx/documents/doc_template.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/frames/splitter_wnd.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/scroll_view.h"

#include <string>

// Resource numbers of the application.
constexpr UINT IDR_TESTMAIN = 30100;
constexpr UINT IDR_NOTETYPE = 30101;
constexpr UINT IDR_SKETCHTYPE = 30102;
// Its own commands.
constexpr UINT ID_NOTE_MARK = 0x8001;    // appends a mark; only while the note has text
constexpr UINT ID_SKETCH_NEW = 0x8002;   // a new sketch document
constexpr UINT ID_NOTE_PAGES = 0x8003;   // the note's page dialog
constexpr UINT ID_NOTE_OPTIONS = 0x8004; // the note's two-page options sheet
constexpr UINT IDD_NOTE_PAGES = 30110;
constexpr UINT IDD_NOTE_TEXT_PAGE = 30111;
constexpr UINT IDD_NOTE_PRINT_PAGE = 30112;
constexpr UINT IDC_NOTE_PAGES = 1001;
constexpr UINT IDC_NOTE_TITLE = 1002;

class CNoteDoc : public CDocument {
    DECLARE_DYNCREATE(CNoteDoc)
public:
    void Serialize(CArchive& ar) override;
    void DeleteContents() override { m_text.Empty(); }
    void Append(const CString& text);

    CString m_text;
    UINT m_nPages = 2; // pages when printed

    void OnNoteMark();
    void OnNotePages();
    void OnNoteOptions();
    CString m_strHeading;
    void OnUpdateNoteMark(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
public:
};

// How many pages a note prints (1 to 9) and a heading, exchanged with the dialog's fields.
class CNotePagesDialog : public CDialog {
public:
    CNotePagesDialog() : CDialog(IDD_NOTE_PAGES) {}
    void DoDataExchange(CDataExchange* pDX) override;
    int m_nPages = 2;
    CString m_strHeading;
};

// The pages of the note's options sheet: its heading, and the pages it prints.
class CNoteTextPage : public CPropertyPage {
public:
    CNoteTextPage() : CPropertyPage(IDD_NOTE_TEXT_PAGE) {}
    void DoDataExchange(CDataExchange* pDX) override;
    CString m_strHeading;
};

class CNotePrintPage : public CPropertyPage {
public:
    CNotePrintPage() : CPropertyPage(IDD_NOTE_PRINT_PAGE) {}
    void DoDataExchange(CDataExchange* pDX) override;
    int m_nPages = 2;
};

// Set while the options sheet shows (tests look at it).
extern CPropertySheet* g_pOptionsSheet;

class CSketchDoc : public CDocument {
    DECLARE_DYNCREATE(CSketchDoc)
public:
    void Serialize(CArchive& ar) override;
    void DeleteContents() override { m_nMarks = 0; }
    int m_nMarks = 0;
};

// The left pane: shows the text, takes typed characters, copies and pastes it in the private
// format, starts a drag of it, and prints two pages with a marker on each.
class CNoteView : public CView {
    DECLARE_DYNCREATE(CNoteView)
public:
    CNoteDoc* GetDocument() const { return static_cast<CNoteDoc*>(m_pDocument); }
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnEditCopy();
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
public:
    // Called for each page the print loop prints, with its DC (tests cancel from here).
    static void (*s_onPrintPage)(CDC* pDC, UINT nPage);
    // Lines of text each printed page holds besides its marker (the benchmark prints many).
    static int s_nLinesPerPage;
};

// The right pane: the text again, line by line, in a scroll view; a drop target for the private
// format.
class CNoteScrollView : public CScrollView {
    DECLARE_DYNCREATE(CNoteScrollView)
public:
    CNoteDoc* GetDocument() const { return static_cast<CNoteDoc*>(m_pDocument); }
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
public:
    COleDropTarget m_dropTarget;
    // What a drag over this pane has told it.
    int m_nEnters = 0;
    int m_nOvers = 0;
    int m_nLeaves = 0;
    int m_nDrops = 0;
};

// A sketch is shown in a dynamic splitter of scroll views that share their scroll bars.
class CSketchView : public CScrollView {
    DECLARE_DYNCREATE(CSketchView)
public:
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
};

class CSketchFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CSketchFrame)
public:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    CSplitterWnd m_wndSplitter;
};

class CNoteFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CNoteFrame)
public:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    CSplitterWnd m_wndSplitter;
};

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};

class CTestApp : public CWinApp {
public:
    explicit CTestApp(const std::string& profile);
    BOOL InitInstance() override;
    void OnSketchNew();
    DECLARE_MESSAGE_MAP()
public:
    CMultiDocTemplate* m_pNoteTemplate = nullptr;
    CMultiDocTemplate* m_pSketchTemplate = nullptr;

private:
    std::string m_profile;
};

// The private clipboard format of notes.
UINT NoteClipboardFormat();
