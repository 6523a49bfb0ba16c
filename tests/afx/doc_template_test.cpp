// A document template: what its document strings decide (the extension it claims, the untitled
// name, a string past the last), the documents it owns, and the window a document opens in (or the
// frame that cannot be made, which takes the document with it).
#include "platform/afx/afx.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/editor_ids.h"
#include "tests/afx/window_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Shared by the tests in this program, so a test either sets it to zero first or compares against
// the count it found.
int s_nDestroyed = 0;

// Made by a template through its runtime class, so a test reaches its own members by casting the
// CDocument it gets back.
class CCountedDoc : public CDocument {
    DECLARE_DYNCREATE(CCountedDoc)
public:
    ~CCountedDoc() override { ++s_nDestroyed; }
    BOOL m_bKeep = TRUE; // what the user answers when asked to save
    // Tells a test whether a walk over the documents got as far as this one.
    int m_nAsked = 0;
    // Answers from m_bKeep without showing a question; FALSE tells the caller that the document
    // must stay.
    BOOL SaveModified() override {
        ++m_nAsked;
        return m_bKeep;
    }
    // CDocument's own report would show a message box when a file fails to open.
    void ReportSaveLoadException(LPCSTR, CException*, BOOL, UINT) override {} // noted by the test
};

// OnDraw is pure virtual in CView, so even a view that draws nothing has to define it before it
// can be created.
class CPlainDocView : public CView {
    DECLARE_DYNCREATE(CPlainDocView)
public:
    void OnDraw(CDC*) override {}
};

// The document strings given, not loaded from a resource.
class CStringsTemplate : public CMultiDocTemplate {
public:
    // With no frame or view class, such a template can match names and create documents but has no
    // window to open them in. Resource 0 leaves the strings to be set in the body, once the base
    // is constructed.
    explicit CStringsTemplate(LPCSTR lpszStrings)
        : CMultiDocTemplate(0, RUNTIME_CLASS(CCountedDoc), nullptr, nullptr) {
        m_strDocStrings = lpszStrings;
    }
};

// A frame that fails once its view is made.
class CFailingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CFailingFrame)
public:
    // A result of -1 from WM_CREATE makes the creation of the window fail.
    int OnCreate(LPCREATESTRUCT lpcs) {
        // The base handler runs first because it makes the view from the create context; by the
        // time -1 is returned, the document already has a view attached.
        CFrameWnd::OnCreate(lpcs);
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};

// OnCreate is not virtual: without this entry the base class's handler would run instead and the
// frame would be created normally.
BEGIN_MESSAGE_MAP(CFailingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// A frame that counts how often it is brought forward.
class CActivatedFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CActivatedFrame)
public:
    int m_nActivated = 0;
    // Counts the call, then lets the base class really show the frame.
    void ActivateFrame(int nCmdShow = -1) override {
        ++m_nActivated;
        CFrameWnd::ActivateFrame(nCmdShow);
    }
};

} // namespace

// These define the runtime classes that RUNTIME_CLASS refers to and the functions that create the
// objects by class.
IMPLEMENT_DYNCREATE(CActivatedFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CCountedDoc, CDocument)
IMPLEMENT_DYNCREATE(CPlainDocView, CView)
IMPLEMENT_DYNCREATE(CFailingFrame, CFrameWnd)

namespace {

TEST(DocTemplate, OnlyATemplateWithAFilterExtensionClaimsAFileAsNative) {
    struct Case {
        LPCSTR lpszStrings;
        LPCSTR lpszPath;
        CDocTemplate::Confidence expected;
    };
    // Strings are split at each newline and counted from 0, so ".note" is string 4, the filter
    // extension. It matches "a.NOTE" whatever the case. In the fourth row string 4 is empty and in
    // the last there is none; both give only a foreign match.
    const Case cases[] = {
        {"\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote", "/d/a.NOTE",
         CDocTemplate::yesAttemptNative},
        {"\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote", "/d/a.txt",
         CDocTemplate::yesAttemptForeign},
        // A name that is the extension alone ends with it too.
        {"\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote", ".note",
         CDocTemplate::yesAttemptNative},
        {"\nPlain\nPlain\n\n\nPlain.Document\nPlain", "/d/a.txt", CDocTemplate::yesAttemptForeign},
        {"\nPlain", "/d/a.txt", CDocTemplate::yesAttemptForeign},
    };
    for (const Case& c : cases) {
        CStringsTemplate docTemplate(c.lpszStrings);
        CDocument* pMatch = nullptr;
        EXPECT_EQ(docTemplate.MatchDocType(c.lpszPath, pMatch), c.expected)
            << c.lpszStrings << " " << c.lpszPath;
        EXPECT_EQ(pMatch, nullptr);
    }
}

// An open document is found by its full path before the extension is considered.
TEST(DocTemplate, AFileAlreadyOpenIsItsDocumentAndNoOtherFileIs) {
    CStringsTemplate docTemplate("\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote");
    CDocument* pOpen = docTemplate.CreateNewDocument();
    ASSERT_NE(pOpen, nullptr);
    ASSERT_NE(docTemplate.CreateNewDocument(), nullptr); // untitled: no file to match
    // FALSE keeps the path out of the recent file list.
    pOpen->SetPathName("/d/a.note", FALSE);
    CDocument* pMatch = nullptr;
    // The "." folder drops out when the path is made full, leaving "/d/a.note".
    EXPECT_EQ(docTemplate.MatchDocType("/d/./a.note", pMatch), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(pMatch, pOpen);
    // pMatch still points to pOpen here, so the null below shows that a call without a match
    // clears it.
    EXPECT_EQ(docTemplate.MatchDocType("/d/b.note", pMatch), CDocTemplate::yesAttemptNative);
    EXPECT_EQ(pMatch, nullptr);
}

TEST(DocTemplate, ATemplateLoadsTheMenuAndAcceleratorsOfItsResource) {
    CMultiDocTemplate docTemplate(IDR_LOGTYPE, RUNTIME_CLASS(CCountedDoc), nullptr, nullptr);
    EXPECT_NE(docTemplate.m_hMenuShared, nullptr);
    EXPECT_NE(docTemplate.m_hAccelTable, nullptr);
    // Loaded again, it keeps the tables it has (its frames may hold them) rather than loading and
    // leaking new ones.
    const HMENU hMenu = docTemplate.m_hMenuShared;
    const HACCEL hAccel = docTemplate.m_hAccelTable;
    docTemplate.LoadTemplate();
    EXPECT_EQ(docTemplate.m_hMenuShared, hMenu);
    EXPECT_EQ(docTemplate.m_hAccelTable, hAccel);
}

TEST(DocTemplate, AnUntitledDocumentIsNamedAfterItsTypeOrUntitled) {
    struct Case {
        LPCSTR lpszStrings;
        LPCSTR lpszTitle;
    };
    // The name comes from string 1. In the second row that is empty, and the "Note" in string 2 is
    // not used in its place.
    const Case cases[] = {
        {"\nNote\nNote", "Note1"},
        {"\n\nNote", "Untitled1"},
        {"", "Untitled1"},
    };
    for (const Case& c : cases) {
        // The number is counted per template, so a fresh one for each row starts again at 1.
        CStringsTemplate docTemplate(c.lpszStrings);
        CDocument* pDocument = docTemplate.CreateNewDocument();
        ASSERT_NE(pDocument, nullptr);
        docTemplate.SetDefaultTitle(pDocument);
        EXPECT_EQ(pDocument->GetTitle(), CString(c.lpszTitle)) << c.lpszStrings;
    }
}

TEST(DocTemplate, DocumentsStillOpenGoWithTheirTemplate) {
    s_nDestroyed = 0;
    {
        CStringsTemplate docTemplate("\nNote\nNote");
        ASSERT_NE(docTemplate.CreateNewDocument(), nullptr);
        ASSERT_NE(docTemplate.CreateNewDocument(), nullptr);
        EXPECT_EQ(s_nDestroyed, 0);
    }
    // The template's destructor deleted both documents at the end of the block.
    EXPECT_EQ(s_nDestroyed, 2);
}

TEST(DocTemplate, SavingAllStopsAtTheFirstDocumentThatIsNotLetGo) {
    CStringsTemplate docTemplate("\nNote\nNote");
    auto* first = static_cast<CCountedDoc*>(docTemplate.CreateNewDocument());
    auto* second = static_cast<CCountedDoc*>(docTemplate.CreateNewDocument());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(docTemplate.SaveAllModified());
    EXPECT_EQ(second->m_nAsked, 1);
    // The first document now refuses, so the walk ends before the second, whose count stays at 1
    // from the round before.
    first->m_bKeep = FALSE;
    EXPECT_FALSE(docTemplate.SaveAllModified());
    EXPECT_EQ(second->m_nAsked, 1);
}

TEST(DocTemplate, ADocStringPastTheLastIsMissing) {
    // Two strings: 0 is empty and 1 is "Plain". The extension would be string 4, so asking for it
    // returns FALSE and empties the text left by the call before. String 0 exists, so it returns
    // TRUE although it is empty.
    CStringsTemplate docTemplate("\nPlain");
    CString text;
    EXPECT_TRUE(docTemplate.GetDocString(text, CDocTemplate::docName));
    EXPECT_EQ(text, "Plain");
    EXPECT_FALSE(docTemplate.GetDocString(text, CDocTemplate::filterExt));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(docTemplate.GetDocString(text, CDocTemplate::windowTitle));
    EXPECT_EQ(text, "") << "the first string is empty";
}

using DocTemplateWindows = wd::test::AfxWindowTest;

TEST_F(DocTemplateWindows, AFileOpenedAgainBringsItsFrameForwardAndThenTheMainFrame) {
    std::string dir = (std::filesystem::temp_directory_path() / "wd-afxtemplate-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so dir must be a writable buffer.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/again.note";
    std::ofstream(path).close();
    CWinApp app;
    app.AddDocTemplate(new CMultiDocTemplate(0, RUNTIME_CLASS(CCountedDoc), RUNTIME_CLASS(CActivatedFrame),
                                             RUNTIME_CLASS(CPlainDocView))); // the application's
    CDocument* pDocument = app.OpenDocumentFile(path.c_str());
    ASSERT_NE(pDocument, nullptr);
    POSITION pos = pDocument->GetFirstViewPosition();
    auto* pFrame = static_cast<CActivatedFrame*>(pDocument->GetNextView(pos)->GetParentFrame());
    auto* pMain = new CActivatedFrame; // deletes itself with its window
    ASSERT_TRUE(pMain->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    // With a separate main frame, both frames come forward once. When the document's frame is
    // itself the main window, it must come forward once, not twice.
    for (CActivatedFrame* pAppFrame : {pMain, pFrame}) {
        app.m_pMainWnd = pAppFrame;
        pFrame->m_nActivated = pMain->m_nActivated = 0;
        EXPECT_EQ(app.OpenDocumentFile(path.c_str()), pDocument);
        EXPECT_EQ(pFrame->m_nActivated, 1);
        EXPECT_EQ(pMain->m_nActivated, pAppFrame == pMain ? 1 : 0);
    }
    // The loop leaves pFrame as the main window; in MFC, destroying the main window can post a
    // quit message.
    app.m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    // Closes the frame and deletes the document, so neither pointer may be used afterwards.
    pDocument->OnCloseDocument();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(DocTemplateWindows, ADocumentWhoseFrameCannotBeMadeIsDeletedOnceAndSaysSo) {
    CMultiDocTemplate docTemplate(0, RUNTIME_CLASS(CCountedDoc), RUNTIME_CLASS(CFailingFrame),
                                  RUNTIME_CLASS(CPlainDocView));
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    // Other tests may have left a count behind, so only the difference is checked.
    const int nDestroyed = s_nDestroyed;
    EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr), nullptr);
    // The document had a view when the frame failed, so it could go with its last view as well as
    // by the template's hand; exactly one more shows it went once.
    EXPECT_EQ(s_nDestroyed, nDestroyed + 1);
    EXPECT_EQ(docTemplate.GetFirstDocPosition(), nullptr);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    // Leaves no scripted answers or recorded boxes for the next test.
    WdResetMessageBoxScript();
}

TEST_F(DocTemplateWindows, AFileThatOpensGetsItsWindowAndOneThatDoesNotIsDropped) {
    std::string dir = (std::filesystem::temp_directory_path() / "wd-afxtemplate-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/empty.note";
    std::ofstream(path).close();
    CMultiDocTemplate docTemplate(0, RUNTIME_CLASS(CCountedDoc), RUNTIME_CLASS(CFrameWnd),
                                  RUNTIME_CLASS(CPlainDocView));
    CDocument* pDocument = docTemplate.OpenDocumentFile(path.c_str());
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->GetPathName(), CString(path.c_str()));
    EXPECT_NE(pDocument->GetFirstViewPosition(), nullptr);
    EXPECT_EQ(docTemplate.OpenDocumentFile((dir + "/missing.note").c_str()), nullptr);
    POSITION pos = docTemplate.GetFirstDocPosition();
    ASSERT_NE(pos, nullptr);
    // GetNextDoc moves pos on, so a null pos afterwards means the list held this document alone.
    EXPECT_EQ(docTemplate.GetNextDoc(pos), pDocument);
    EXPECT_EQ(pos, nullptr); // the one that did not open is gone
    EXPECT_FALSE(pDocument->m_bEmbedded);
    pDocument->OnCloseDocument();
    // A new document made without being shown is embedded: it has no user of its own.
    CDocument* pHidden = docTemplate.OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(pHidden, nullptr);
    EXPECT_TRUE(pHidden->m_bEmbedded);
    pHidden->OnCloseDocument();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
