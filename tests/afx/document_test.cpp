// A document without windows: saved through its archive and read back, and a save that cannot
// put its file in place. With views in frames: the frames' titles, and which frame asks to save.
#include "platform/afx/afx.h"
#include "tests/afx/window_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

// One WORD in its file; the failures it is told of are noted, not shown.
class CWordDoc : public CDocument {
public:
    WORD m_value = 0;
    std::vector<std::pair<BOOL, UINT>> m_reports; // saving?, the default message
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    void ReportSaveLoadException(LPCSTR, CException*, BOOL bSaving, UINT nIDPDefault) override {
        m_reports.emplace_back(bSaving, nIDPDefault);
    }
    int m_nAsked = 0; // SaveModified: the user is asked, and cancels
    BOOL SaveModified() override {
        ++m_nAsked;
        return FALSE;
    }
};

// A word document that asks the user and says what failed as any document does.
class CAskingDoc : public CWordDoc {
public:
    BOOL SaveModified() override { return CDocument::SaveModified(); }
    void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving,
                                 UINT nIDPDefault) override {
        CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
    }
};

// Notes the name a save proposes and the dialog it asks for, and cancels.
class CPromptApp : public CWinApp {
public:
    CString m_proposed;
    UINT m_nIDSTitle = 0;
    BOOL m_bOpenFileDialog = TRUE;
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD, BOOL bOpenFileDialog,
                          CDocTemplate*) override {
        m_proposed = fileName;
        m_nIDSTitle = nIDSTitle;
        m_bOpenFileDialog = bOpenFileDialog;
        return FALSE;
    }
};

class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// Counts the updates it hears.
class CUpdateCountingView : public CPlainView {
public:
    int m_nUpdates = 0;
    void OnUpdate(CView*, LPARAM, CObject*) override { ++m_nUpdates; }
};

// A frame that will not go while m_bRefuses says so.
class CStubbornFrame : public CFrameWnd {
public:
    bool m_bRefuses = true;
    BOOL DestroyWindow() override { return m_bRefuses ? FALSE : CFrameWnd::DestroyWindow(); }
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wd-afxdoc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string m_dir;
};

TEST_F(DocumentTest, ADocumentReadsBackWhatItSavedAndIsCleanAfterwards) {
    const std::string path = m_dir + "/note.doc";
    CWordDoc saved;
    saved.m_value = 0x1234;
    saved.SetModifiedFlag();
    ASSERT_TRUE(saved.DoSave(path.c_str()));
    EXPECT_FALSE(saved.IsModified());
    EXPECT_EQ(saved.GetPathName(), CString(path.c_str()));
    EXPECT_EQ(saved.GetTitle(), "note.doc");

    CWordDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    EXPECT_EQ(loaded.m_value, 0x1234);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_TRUE(loaded.m_reports.empty());
}

TEST_F(DocumentTest, ASaveThatCannotWriteOrPutItsFileInPlaceFailsAndSaysSo) {
    const std::string taken = m_dir + "/taken"; // a folder: the written file cannot replace it
    std::filesystem::create_directory(taken);
    // In a folder that is not there, the file cannot even be written.
    for (const std::string& path : {taken, m_dir + "/missing/design"}) {
        SCOPED_TRACE(path);
        CWordDoc doc;
        doc.SetModifiedFlag();
        EXPECT_FALSE(doc.DoSave(path.c_str()));
        EXPECT_EQ(doc.m_reports, (std::vector<std::pair<BOOL, UINT>>{{TRUE, AFX_IDP_FAILED_TO_SAVE_DOC}}));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.GetPathName().IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(path + ".~save"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(taken));
}

// A file system that reports a failure only when the file is closed (a full disk over the network).
class CFailingCloseFile : public CFile {
public:
    void Close() override {
        CFile::Close();
        AfxThrowFileException(CFileException::hardIO);
    }
};

class CFailingCloseDoc : public CWordDoc {
public:
    CFile* GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) override {
        auto* pFile = new CFailingCloseFile;
        if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
            delete pFile;
            return nullptr;
        }
        return pFile;
    }
};

TEST_F(DocumentTest, AFileThatFailsToCloseFailsItsSaveOrOpenAndLeavesTheOldFile) {
    const std::string path = m_dir + "/note.doc";
    CWordDoc old;
    old.m_value = 7;
    ASSERT_TRUE(old.OnSaveDocument(path.c_str()));

    CFailingCloseDoc doc;
    doc.m_value = 8;
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(std::filesystem::exists(path + ".~save"));
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.m_reports, (std::vector<std::pair<BOOL, UINT>>{{TRUE, AFX_IDP_FAILED_TO_SAVE_DOC},
                                                                 {FALSE, AFX_IDP_FAILED_TO_OPEN_DOC}}));

    CWordDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
    EXPECT_EQ(reread.m_value, 7) << "the old file stays";
    // A file that is not there fails its open as well, and is reported as an open.
    EXPECT_FALSE(reread.OnOpenDocument((m_dir + "/missing.doc").c_str()));
    EXPECT_EQ(reread.m_reports, (std::vector<std::pair<BOOL, UINT>>{{FALSE, AFX_IDP_FAILED_TO_OPEN_DOC}}));
}

TEST_F(DocumentTest, ASaveAsProposesTheTitleOfAnUntitledDocumentAndTheFileOfOneWithAFile) {
    CPromptApp app;
    CWordDoc doc;
    doc.SetTitle("Note*");
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ(app.m_proposed, "Note"); // without what a file name cannot hold
    EXPECT_EQ(app.m_nIDSTitle, static_cast<UINT>(AFX_IDS_SAVEFILE));
    EXPECT_FALSE(app.m_bOpenFileDialog) << "a save asks with the save dialog";
    EXPECT_FALSE(doc.DoSave(nullptr, FALSE));
    EXPECT_EQ(app.m_nIDSTitle, static_cast<UINT>(AFX_IDS_SAVEFILECOPY));
    const std::string path = m_dir + "/plan.doc";
    doc.SetPathName(path.c_str(), FALSE);
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ(app.m_proposed, CString(path.c_str())); // not its title, "plan.doc"
    // A name without a folder is the file of that name in the working folder.
    doc.SetPathName("plan.doc", FALSE);
    EXPECT_STREQ(doc.GetPathName(), (std::filesystem::current_path() / "plan.doc").c_str());
}

// Claims the extension ".wdn"; its strings are given, not loaded.
class CNoteTemplate : public CMultiDocTemplate {
public:
    CNoteTemplate() : CMultiDocTemplate(0, nullptr, nullptr, nullptr) {
        m_strDocStrings = "\nNote\nNote\nNotes (*.wdn)\n.wdn";
    }
};

TEST_F(DocumentTest, ASaveAsGivesAnUntitledDocumentItsTemplatesExtensionUnlessItsTitleHasADot) {
    struct Case {
        const char* title;
        const char* proposed;
    };
    for (const Case& c : {Case{"Note", "Note.wdn"}, Case{"v1.2", "v1.2"}, Case{".plan", ".plan"}}) {
        SCOPED_TRACE(c.title);
        CPromptApp app;
        CNoteTemplate docTemplate;
        CWordDoc doc;
        docTemplate.AddDocument(&doc);
        doc.SetTitle(c.title);
        EXPECT_FALSE(doc.DoSave(nullptr));
        EXPECT_STREQ(app.m_proposed, c.proposed);
        docTemplate.RemoveDocument(&doc);
    }
}

TEST_F(DocumentTest, AnUpdateReachesEveryViewButTheOneThatSentIt) {
    CWordDoc doc;
    doc.m_bAutoDelete = FALSE;
    CUpdateCountingView sender, other;
    doc.AddView(&sender);
    doc.AddView(&other);
    doc.UpdateAllViews(&sender);
    EXPECT_EQ(sender.m_nUpdates, 0);
    EXPECT_EQ(other.m_nUpdates, 1);
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(sender.m_nUpdates, 1);
    doc.RemoveView(&sender);
    doc.RemoveView(&other);
}

TEST_F(DocumentTest, ANewDocumentIsEmptyCleanAndHasNoFile) {
    const std::string path = m_dir + "/note.doc";
    CWordDoc doc;
    doc.SetPathName(path.c_str(), FALSE);
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
}

class DocumentWindowsTest : public wd::test::AfxWindowTest {
protected:
    // A frame showing the document in one view, the frame's active one.
    CFrameWnd* Show(CDocument& doc, CFrameWnd* frame = new CFrameWnd) {
        // frame and view delete themselves with their windows
        if (!frame->Create(nullptr, "App", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE | WS_VISIBLE,
                           CRect(0, 0, 300, 200)))
            return nullptr;
        auto* view = new CPlainView;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame,
                          AFX_IDW_PANE_FIRST))
            return nullptr;
        doc.AddView(view);
        frame->SetActiveView(view);
        return frame;
    }
};

TEST_F(DocumentWindowsTest, ANewTitleShowsInTheFramesOfItsViews) {
    CWordDoc doc;
    doc.m_bAutoDelete = FALSE;
    CFrameWnd* frame = Show(doc);
    ASSERT_NE(frame, nullptr);
    doc.SetTitle("Plan");
    CString text;
    frame->GetWindowText(text);
    EXPECT_EQ(text, "App - Plan");
}

TEST_F(DocumentWindowsTest, OnlyTheLastFrameShowingAChangedDocumentAsksToSaveIt) {
    CWordDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetModifiedFlag();
    CFrameWnd* first = Show(doc);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(doc.CanCloseFrame(first));
    EXPECT_EQ(doc.m_nAsked, 1);
    CFrameWnd* second = Show(doc);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(doc.CanCloseFrame(first));
    EXPECT_EQ(doc.m_nAsked, 1);
}

// Yes saves, No lets the document go unsaved, Cancel keeps it open; the question names the file.
TEST_F(DocumentWindowsTest, AChangedDocumentIsSavedOrLetGoAsTheUserAnswers) {
    std::string dir = OutputPath("ask-save");
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/plan.doc";
    const struct {
        int answer;
        BOOL canClose;
        bool saved;
    } cases[] = {{IDYES, TRUE, true}, {IDNO, TRUE, false}, {IDCANCEL, FALSE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        std::filesystem::remove(path);
        CAskingDoc doc;
        doc.SetPathName(path.c_str(), FALSE);
        doc.SetModifiedFlag();
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({c.answer});
        EXPECT_EQ(doc.SaveModified(), c.canClose);
        EXPECT_EQ(std::filesystem::exists(path), c.saved);
        EXPECT_EQ(doc.IsModified(), !c.saved);
        auto boxes = WdShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find("plan.doc"), std::string::npos) << boxes[0].text;
    }
    std::filesystem::remove_all(dir);
    WdResetMessageBoxScript();
}

TEST_F(DocumentWindowsTest, AFailedSaveSaysWhatFailedAndThenWhy) {
    const std::string path = OutputPath("save-over-folder");
    std::filesystem::create_directories(path); // the written file cannot replace a folder
    CAskingDoc doc;
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    std::filesystem::remove_all(path);
    auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    CString lead;
    lead.LoadString(AFX_IDP_FAILED_TO_SAVE_DOC);
    const std::string& text = boxes[0].text;
    EXPECT_EQ(text.rfind(std::string(static_cast<LPCSTR>(lead)) + "\n\n", 0), 0u) << text;
    EXPECT_NE(text.find("save-over-folder"), std::string::npos) << "the reason names the file: " << text;
    WdResetMessageBoxScript();
}

TEST_F(DocumentWindowsTest, AFailureWithNoReasonOrNoDefaultTextSaysWhatItHasOnce) {
    CAskingDoc doc;
    CFileException noDefault(CFileException::accessDenied, -1, "/designs/a.wdp");
    CString reason;
    ASSERT_TRUE(noDefault.GetErrorMessage(reason.GetBuffer(512), 512));
    reason.ReleaseBuffer();
    CString lead;
    lead.LoadString(AFX_IDP_FAILED_TO_SAVE_DOC);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    doc.ReportSaveLoadException("/designs/a.wdp", nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    doc.ReportSaveLoadException("/designs/a.wdp", &noDefault, TRUE, 0x7FF3); // no text of that number
    auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, static_cast<LPCSTR>(lead));
    EXPECT_EQ(boxes[1].text, static_cast<LPCSTR>(reason));
    WdResetMessageBoxScript();
}

// Closing a document shown in two frames closes both and leaves it with no views.
TEST_F(DocumentWindowsTest, ClosingADocumentClosesEveryFrameShowingIt) {
    CWordDoc doc;
    doc.m_bAutoDelete = FALSE;
    CFrameWnd* first = Show(doc);
    CFrameWnd* second = Show(doc);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    HWND hFirst = first->m_hWnd, hSecond = second->m_hWnd;
    doc.OnCloseDocument();
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_FALSE(::IsWindow(hSecond));
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
}

// A frame that refuses to close still lets go of its view, and the document closes.
TEST_F(DocumentWindowsTest, ClosingADocumentLetsGoOfTheViewOfAFrameThatStays) {
    CWordDoc doc;
    doc.m_bAutoDelete = FALSE;
    auto* frame = new CStubbornFrame;
    ASSERT_NE(Show(doc, frame), nullptr);
    doc.OnCloseDocument();
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    frame->m_bRefuses = false;
    frame->DestroyWindow();
}

// Two views in one frame are one window of the document: its title has no window number.
TEST_F(DocumentWindowsTest, ViewsSharingAFrameAreOneWindowOfTheDocument) {
    CWordDoc doc;
    doc.m_bAutoDelete = FALSE;
    CFrameWnd* frame = Show(doc);
    ASSERT_NE(frame, nullptr);
    frame->m_nWindow = 1;
    auto* second = new CPlainView; // deletes itself with its window
    ASSERT_TRUE(second->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame,
                               AFX_IDW_PANE_FIRST + 1));
    doc.AddView(second);
    EXPECT_EQ(frame->m_nWindow, -1);
    CPlainView windowless; // in no frame at all
    doc.AddView(&windowless);
    EXPECT_EQ(frame->m_nWindow, -1);
    doc.RemoveView(&windowless);
}

} // namespace
