/*
 * Builds an MDI application whose strings, menus, dialogs and tool bar are static tables,
 * registered during static initialisation and looked up by resource number. InitInstance sets up
 * the profile, then the two document templates, then the main frame; the templates later create a
 * document, its frame and its views together. Every change to a note's text made by a command, a
 * key, a paste or a drop goes through CNoteDoc::Append, which marks the document modified and
 * updates both panes. Copy, paste and drag and drop exchange the text as bytes under one
 * registered clipboard format.
 */
#include "tests/afx/app/test_app.h"

#include "platform/afx/ole/shared_file.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/menus/menu.h"

#include <cstring>

namespace {

// Newlines separate the fields. A command's string holds the status bar prompt and then the tool
// tip. A document type's string holds seven fields: window title (empty for MDI), document name,
// name for new files, filter text, extension, registry type and its readable name. The extension
// must stay in fifth place for the file dialogs to find it.
const WdStringEntry s_strings[] = {
    {IDR_TESTMAIN, "Test Application"},
    {IDR_NOTETYPE, "\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote Document"},
    {IDR_SKETCHTYPE, "\nSketch\nSketch\nSketch Files (*.sketch)\n.sketch\nSketch.Document\nSketch Document"},
    {ID_NOTE_MARK, "Appends a mark to the note\nMark"},
    {ID_FILE_NEW, "Makes a new note\nNew"},
    {ID_FILE_SAVE, "Saves the active document\nSave"},
};

// The menu tree is stored flat: the items after an MF_POPUP entry belong to it until one with
// MF_END. Here MF_END on "E&xit" closes File, and MF_POPUP | MF_END makes Window the last entry of
// the bar itself.
const WdMenuTemplateItem s_mainMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&New"},
    {MF_STRING, ID_SKETCH_NEW, "New S&ketch"},
    {MF_STRING, ID_FILE_OPEN, "&Open..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP | MF_END, 0, "&Window"},
    {MF_STRING | MF_END, ID_WINDOW_CASCADE, "&Cascade"},
};

const WdMenuTemplateItem s_noteMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&New"},
    {MF_STRING, ID_FILE_OPEN, "&Open..."},
    {MF_STRING, ID_FILE_CLOSE, "&Close"},
    {MF_STRING, ID_FILE_SAVE, "&Save"},
    {MF_STRING, ID_FILE_SAVE_AS, "Save &As..."},
    {MF_STRING, ID_FILE_PRINT, "&Print..."},
    {MF_STRING, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, ID_EDIT_COPY, "&Copy"},
    {MF_STRING, ID_EDIT_PASTE, "&Paste"},
    {MF_STRING | MF_END, ID_NOTE_MARK, "&Mark"},
    {MF_POPUP | MF_END, 0, "&Window"},
    {MF_STRING, ID_WINDOW_NEW, "&New Window"},
    {MF_STRING | MF_END, ID_WINDOW_CASCADE, "&Cascade"},
};

// The separator takes no image, so these six entries need five images, the count passed to
// MakeToolImages. Images go to buttons in order, so a new button needs one more.
const UINT s_toolButtons[] = {ID_FILE_NEW,  ID_FILE_SAVE,  ID_SEPARATOR,
                              ID_EDIT_COPY, ID_EDIT_PASTE, ID_NOTE_MARK};
const WdToolBarTemplate s_toolBar = {16, 15, s_toolButtons, std::size(s_toolButtons)};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Positions and sizes are in dialog units. Table order is tab order, and a label's mnemonic moves
// the focus to the next control that can take it, so each label has to come directly before its
// edit field.
const WdDialogItemTemplate s_pagesItems[] = {
    {"Static", "&Heading:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"Edit", "", IDC_NOTE_TITLE, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 7, 100, 12},
    {"Static", "&Pages:", 0xFFFF, kChild | SS_LEFT, 7, 27, 40, 8},
    {"Edit", "", IDC_NOTE_PAGES, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 25, 40, 12},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 46, 46, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 100, 46, 50, 14},
};
const WdDialogTemplate s_pagesDialog = {
    DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    157,
    67,
    "Note Pages",
    s_pagesItems,
    std::size(s_pagesItems),
};

const WdDialogItemTemplate s_textPageItems[] = {
    {"Static", "&Heading:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"Edit", "", IDC_NOTE_TITLE, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 7, 120, 12},
};
// A property page is a child window without buttons of its own; its caption becomes the label of
// its tab in the sheet.
const WdDialogTemplate s_textPage = {
    DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 180, 60, "Text", s_textPageItems, std::size(s_textPageItems),
};
const WdDialogItemTemplate s_printPageItems[] = {
    {"Static", "&Pages:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"Edit", "", IDC_NOTE_PAGES, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 7, 40, 12},
};
const WdDialogTemplate s_printPage = {
    DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 180, 60, "Printing", s_printPageItems,
    std::size(s_printPageItems),
};

// One number may serve several types: IDR_TESTMAIN names a menu and a tool bar here and a string
// above. Sketches reuse the main menu, so their frames offer no Save or Print.
const WdResourceEntry s_resources[] = {
    {5 /* RT_DIALOG */, IDD_NOTE_TEXT_PAGE, &s_textPage, sizeof s_textPage},
    {5 /* RT_DIALOG */, IDD_NOTE_PRINT_PAGE, &s_printPage, sizeof s_printPage},
    {5 /* RT_DIALOG */, IDD_NOTE_PAGES, &s_pagesDialog, sizeof s_pagesDialog},
    {4 /* RT_MENU */, IDR_TESTMAIN, s_mainMenu, sizeof s_mainMenu},
    {4 /* RT_MENU */, IDR_NOTETYPE, s_noteMenu, sizeof s_noteMenu},
    {4 /* RT_MENU */, IDR_SKETCHTYPE, s_mainMenu, sizeof s_mainMenu},
    {241 /* RT_TOOLBAR */, IDR_TESTMAIN, &s_toolBar, sizeof s_toolBar},
};

// Both objects are constructed before main runs, so the tables are registered by the time the
// application loads its first resource.
const WdResourceRegistrar s_stringRegistrar(s_strings);
const WdResourceRegistrar s_resourceRegistrar(s_resources);

// The leading separator is the stretching pane that shows command prompts; the other two show the
// keyboard locks.
const UINT s_indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

// The tool bar's images, drawn: a dark square with the button's number of white bars.
HBITMAP MakeToolImages(int count) {
    HDC screen = ::GetDC(nullptr);
    // Made compatible with the screen, because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16 * count, 15);
    HDC memory = ::CreateCompatibleDC(screen);
    // The previous bitmap is kept so it can be selected again before the DC goes; the new one then
    // belongs to no DC and can be used elsewhere.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    RECT all{0, 0, 16 * count, 15};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
    for (int i = 0; i < count; ++i) {
        RECT square{i * 16 + 2, 2, i * 16 + 14, 13};
        ::FillRect(memory, &square, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        // Image i gets i + 1 bars, each one pixel high and two apart. For i = 4 the square spans x
        // 66..78 and the last bar y 12..13, just inside the square's lower edge at 13; a sixth bar
        // would fall outside it.
        for (int bar = 0; bar <= i; ++bar) {
            RECT line{i * 16 + 4, 4 + bar * 2, i * 16 + 12, 5 + bar * 2};
            ::FillRect(memory, &line, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        }
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

} // namespace

// Registers the format on the first call and returns the same number afterwards. Source and target
// must both use this number, or the data is not found.
UINT NoteClipboardFormat() {
    static UINT s_format = ::RegisterClipboardFormatA("Wiredraw Test Note");
    return s_format;
}

// --- Documents ---

IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

BEGIN_MESSAGE_MAP(CNoteDoc, CDocument)
ON_COMMAND(ID_NOTE_MARK, OnNoteMark)
ON_UPDATE_COMMAND_UI(ID_NOTE_MARK, OnUpdateNoteMark)
ON_COMMAND(ID_NOTE_PAGES, OnNotePages)
ON_COMMAND(ID_NOTE_OPTIONS, OnNoteOptions)
END_MESSAGE_MAP()

void CNotePagesDialog::DoDataExchange(CDataExchange* pDX) {
    // Each DDV check must directly follow the DDX call of its field, because a failed check puts
    // the focus back on the control exchanged last. A failure also ends the exchange and keeps the
    // dialog open: 0 or 10 pages is refused, 1 and 9 are accepted.
    DDX_Text(pDX, IDC_NOTE_TITLE, m_strHeading);
    DDV_MaxChars(pDX, m_strHeading, 20);
    DDX_Text(pDX, IDC_NOTE_PAGES, m_nPages);
    DDV_MinMaxInt(pDX, m_nPages, 1, 9);
}

CPropertySheet* g_pOptionsSheet = nullptr;

void CNoteTextPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_NOTE_TITLE, m_strHeading);
    DDV_MaxChars(pDX, m_strHeading, 20);
}

void CNotePrintPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_NOTE_PAGES, m_nPages);
    DDV_MinMaxInt(pDX, m_nPages, 1, 9);
}

// The pages work on copies of the note's values, and these are written back only on OK, so Cancel
// leaves the note as it was.
void CNoteDoc::OnNoteOptions() {
    CPropertySheet sheet("Note Options");
    CNoteTextPage text;
    CNotePrintPage print;
    text.m_strHeading = m_strHeading;
    print.m_nPages = static_cast<int>(m_nPages);
    sheet.AddPage(&text);
    sheet.AddPage(&print);
    // Set before DoModal, which does not return until the sheet closes, and cleared straight
    // after, because the sheet is a local object.
    g_pOptionsSheet = &sheet;
    INT_PTR result = sheet.DoModal();
    g_pOptionsSheet = nullptr;
    if (result == IDOK) {
        m_strHeading = text.m_strHeading;
        m_nPages = static_cast<UINT>(print.m_nPages);
    }
}

void CNoteDoc::OnNotePages() {
    CNotePagesDialog dialog;
    dialog.m_nPages = static_cast<int>(m_nPages);
    // On OK the count has passed the 1 to 9 check, so the cast back to unsigned cannot wrap.
    if (dialog.DoModal() == IDOK)
        m_nPages = static_cast<UINT>(dialog.m_nPages);
}

// Only the text is archived; the heading and the page count are not part of the file.
void CNoteDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

// The null sender means that no view is skipped, so the pane that caused the change is updated
// like the other. The text has to change first, since the views read it from the document when
// they redraw.
void CNoteDoc::Append(const CString& text) {
    m_text += text;
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void CNoteDoc::OnNoteMark() {
    Append("*");
}

void CNoteDoc::OnUpdateNoteMark(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_text.IsEmpty());
}

IMPLEMENT_DYNCREATE(CSketchDoc, CDocument)

void CSketchDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << static_cast<DWORD>(m_nMarks);
    else {
        // The count travels as a DWORD in both directions, so the archive holds the same 32-bit
        // field that is read back. Changing the type on one side alone would break saved sketches.
        DWORD marks = 0;
        ar >> marks;
        m_nMarks = static_cast<int>(marks);
    }
}

// --- Views ---

void (*CNoteView::s_onPrintPage)(CDC* pDC, UINT nPage) = nullptr;
int CNoteView::s_nLinesPerPage = 0;

IMPLEMENT_DYNCREATE(CNoteView, CView)

BEGIN_MESSAGE_MAP(CNoteView, CView)
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

void CNoteView::OnDraw(CDC* pDC) {
    CNoteDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    pDC->TextOut(4, 4, pDoc->m_text, pDoc->m_text.GetLength());
}

// The last page has to be set before DoPreparePrinting, which shows the print dialog with that
// range. If the user cancels there it returns FALSE and nothing is printed.
BOOL CNoteView::OnPreparePrinting(CPrintInfo* pInfo) {
    pInfo->SetMaxPage(GetDocument()->m_nPages);
    return DoPreparePrinting(pInfo);
}

// The hook runs before anything is drawn, so a test can act while the page is in progress. Page
// 1's marker covers x 200..500 and page 2's x 600..900, both y 400..700; the printing test samples
// these places, so they must change together.
void CNoteView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    if (s_onPrintPage)
        s_onPrintPage(pDC, pInfo->m_nCurPage);
    CString text;
    text.Format("Page %u: %s", pInfo->m_nCurPage, static_cast<LPCSTR>(GetDocument()->m_text));
    // Type a sixth of an inch high on the printer.
    HFONT font = ::CreateFontA(-pDC->GetDeviceCaps(LOGPIXELSY) / 6, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    // At 300 dpi the font height is -50, that is 50 pixels of character height. The old font is
    // selected again before the deletion, as a font still selected into a DC must not be deleted.
    HGDIOBJ oldFont = ::SelectObject(pDC->m_hDC, font);
    pDC->TextOut(100, 100, text, text.GetLength());
    // Successive lines start only one pixel apart (y 200, 201, 202), so they overlap. With the
    // default of zero the loop draws nothing.
    for (int line = 0; line < s_nLinesPerPage; ++line)
        pDC->TextOut(100, 200 + line, text, text.GetLength());
    ::SelectObject(pDC->m_hDC, oldFont);
    ::DeleteObject(font);
    // The page's marker: a black square, further right on each page.
    CRect marker(200 + 400 * static_cast<int>(pInfo->m_nCurPage - 1), 400,
                 500 + 400 * static_cast<int>(pInfo->m_nCurPage - 1), 700);
    ::FillRect(pDC->m_hDC, &marker, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

void CNoteView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    (void)nRepCnt;
    (void)nFlags;
    // Leaves out control characters, which also arrive as WM_CHAR: Backspace is 8 and Return 13,
    // both below the space at 32.
    if (nChar >= ' ' && GetDocument()) {
        char text[2] = {static_cast<char>(nChar), 0};
        GetDocument()->Append(text);
    }
}

void CNoteView::OnLButtonDown(UINT nFlags, CPoint point) {
    (void)nFlags;
    (void)point;
    CNoteDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->m_text.IsEmpty())
        return;
    // The source can live on the stack because DoDragDrop returns only when the drag has ended.
    COleDataSource source;
    CSharedFile file;
    file.Write(static_cast<LPCSTR>(pDoc->m_text), static_cast<UINT>(pDoc->m_text.GetLength()));
    // Detach gives up the memory handle, so the shared file's destructor does not free what the
    // data source now holds.
    source.CacheGlobalData(static_cast<CLIPFORMAT>(NoteClipboardFormat()), file.Detach());
    SetCapture();
    // Only copying is offered, which is also the only effect the scroll pane accepts, so a drag
    // never removes the text from the note.
    source.DoDragDrop(DROPEFFECT_COPY);
}

void CNoteView::OnEditCopy() {
    // Unlike the source of a drag, this one must outlive the function, so it is on the heap.
    // SetClipboard hands it to the clipboard, which releases it later; it must not be deleted
    // here.
    auto* pSource = new COleDataSource;
    CSharedFile file;
    CString text = GetDocument()->m_text;
    file.Write(static_cast<LPCSTR>(text), static_cast<UINT>(text.GetLength()));
    pSource->CacheGlobalData(static_cast<CLIPFORMAT>(NoteClipboardFormat()), file.Detach());
    pSource->SetClipboard();
}

void CNoteView::OnEditPaste() {
    COleDataObject data;
    data.AttachClipboard();
    CFile* pFile = data.GetFileData(static_cast<CLIPFORMAT>(NoteClipboardFormat()));
    // Null means the clipboard has no data in this format; the note then stays unmodified.
    if (!pFile)
        return;
    std::string bytes(static_cast<size_t>(pFile->GetLength()), '\0');
    pFile->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // The file object returned by GetFileData belongs to the caller.
    delete pFile;
    // Going through c_str ends the text at the first zero byte, so zero padding at the end of the
    // memory block is not appended.
    GetDocument()->Append(CString(bytes.c_str()));
}

void CNoteView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    COleDataObject data;
    data.AttachClipboard();
    pCmdUI->Enable(data.IsDataAvailable(static_cast<CLIPFORMAT>(NoteClipboardFormat())));
}

IMPLEMENT_DYNCREATE(CNoteScrollView, CScrollView)

BEGIN_MESSAGE_MAP(CNoteScrollView, CScrollView)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CNoteScrollView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CScrollView::OnCreate(lpcs) == -1)
        return -1;
    // Registration needs the window handle, so it happens here, after the base class has run, and
    // not in the constructor.
    m_dropTarget.Register(this);
    return 0;
}

void CNoteScrollView::OnInitialUpdate() {
    // The sizes are set before the base class does its first update, which relies on them. The
    // height of 2000 holds the twenty lines of OnDraw: the last starts at 4 + 19 * 100 = 1904.
    SetScrollSizes(MM_TEXT, CSize(400, 2000), CSize(100, 100), CSize(10, 10));
    CScrollView::OnInitialUpdate();
}

void CNoteScrollView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    CScrollView::OnUpdate(pSender, lHint, pHint);
}

void CNoteScrollView::OnDraw(CDC* pDC) {
    CNoteDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    for (int line = 0; line < 20; ++line) {
        CString text;
        text.Format("%d %s", line + 1, static_cast<LPCSTR>(pDoc->m_text));
        pDC->TextOut(4, 4 + line * 100, text, text.GetLength());
    }
}

// A copy of a note is welcome anywhere over the pane.
static DROPEFFECT NoteDropEffect(COleDataObject* pDataObject) {
    return pDataObject->IsDataAvailable(static_cast<CLIPFORMAT>(NoteClipboardFormat())) ? DROPEFFECT_COPY
                                                                                        : DROPEFFECT_NONE;
}

DROPEFFECT CNoteScrollView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    (void)dwKeyState;
    (void)point;
    // Counted whether or not the data is a note; the returned effect alone tells the source if a
    // drop would be accepted.
    ++m_nEnters;
    return NoteDropEffect(pDataObject);
}

DROPEFFECT CNoteScrollView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    (void)dwKeyState;
    (void)point;
    ++m_nOvers;
    return NoteDropEffect(pDataObject);
}

void CNoteScrollView::OnDragLeave() {
    ++m_nLeaves;
}

BOOL CNoteScrollView::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    (void)dropEffect;
    (void)point;
    CFile* pFile = pDataObject->GetFileData(static_cast<CLIPFORMAT>(NoteClipboardFormat()));
    // FALSE reports that nothing was dropped; m_nDrops counts only drops whose data could be read.
    if (!pFile)
        return FALSE;
    std::string bytes(static_cast<size_t>(pFile->GetLength()), '\0');
    pFile->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    delete pFile;
    ++m_nDrops;
    // The brackets set dropped text apart from typed text: dragging the note "ab" onto its own
    // right pane gives "ab[ab]".
    GetDocument()->Append(CString("[") + bytes.c_str() + "]");
    return TRUE;
}

IMPLEMENT_DYNCREATE(CSketchView, CScrollView)

void CSketchView::OnInitialUpdate() {
    // Larger than the 800 x 600 main window in both directions, so the view has something to
    // scroll each way.
    SetScrollSizes(MM_TEXT, CSize(3000, 3000), CSize(300, 300), CSize(20, 20));
    CScrollView::OnInitialUpdate();
}

void CSketchView::OnDraw(CDC* pDC) {
    auto* pDoc = static_cast<CSketchDoc*>(m_pDocument);
    CString text;
    text.Format("%d marks", pDoc ? pDoc->m_nMarks : 0);
    pDC->TextOut(4, 4, text, text.GetLength());
}

// --- Frames ---

IMPLEMENT_DYNCREATE(CNoteFrame, CMDIChildWnd)

BOOL CNoteFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    (void)lpcs;
    // A static splitter needs a view in every pane before this function returns. The context
    // carries the document, so both views attach to the same note; the view classes are named here
    // and not taken from the template.
    if (!m_wndSplitter.CreateStatic(this, 1, 2))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CNoteView), CSize(200, 100), pContext) ||
        !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CNoteScrollView), CSize(200, 100), pContext))
        return FALSE;
    return TRUE;
}

IMPLEMENT_DYNCREATE(CSketchFrame, CMDIChildWnd)

BOOL CSketchFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    (void)lpcs;
    // Starts with one pane and lets the user split it into up to two by two. New panes get their
    // view class from the context, so they are CSketchViews on the same document.
    return m_wndSplitter.Create(this, 2, 2, CSize(20, 20), pContext);
}

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // A failed LoadToolBar is tolerated as long as the bar's window exists; only a missing window
    // stops the frame's creation.
    if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadToolBar(IDR_TESTMAIN)) {
        // The images are drawn here, not loaded.
        if (!m_wndToolBar.m_hWnd)
            return -1;
    }
    // Comes after LoadToolBar, which sets up the buttons these images belong to.
    m_wndToolBar.SetBitmap(MakeToolImages(5));
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(s_indicators, std::size(s_indicators)))
        return -1;
    return 0;
}

// --- The application ---

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_SKETCH_NEW, OnSketchNew)
END_MESSAGE_MAP()

CTestApp::CTestApp(const std::string& profile) : CWinApp("Test Application"), m_profile(profile) {}

BOOL CTestApp::InitInstance() {
    // The pointer refers into m_profile, so that string must not change while the application
    // runs. It is set before LoadStdProfileSettings, which reads the list of up to four recent
    // files from this profile.
    m_pszProfileName = m_profile.c_str();
    LoadStdProfileSettings(4);
    m_pNoteTemplate = new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame),
                                            RUNTIME_CLASS(CNoteView));
    // AddDocTemplate passes ownership to the application; the members are kept only to reach a
    // template directly, as OnSketchNew does.
    AddDocTemplate(m_pNoteTemplate);
    m_pSketchTemplate = new CMultiDocTemplate(IDR_SKETCHTYPE, RUNTIME_CLASS(CSketchDoc),
                                              RUNTIME_CLASS(CSketchFrame), RUNTIME_CLASS(CSketchView));
    AddDocTemplate(m_pSketchTemplate);
    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_TESTMAIN)) {
        delete pMainFrame;
        return FALSE;
    }
    // Closing the window stored here is what ends the message loop.
    m_pMainWnd = pMainFrame;
    pMainFrame->MoveWindow(20, 20, 800, 600);
    pMainFrame->ShowWindow(SW_SHOW);
    pMainFrame->UpdateWindow();
    ::DragAcceptFiles(pMainFrame->m_hWnd, TRUE);
    // No document is opened at the start, so the frame comes up without a child window.
    return TRUE;
}

void CTestApp::OnSketchNew() {
    // A null path asks the template for a new, untitled document instead of loading one.
    m_pSketchTemplate->OpenDocumentFile(nullptr);
}
