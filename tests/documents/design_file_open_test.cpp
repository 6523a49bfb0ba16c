// Opening a design file by its path: the engine's open document of that very file, a clash of
// names from another file, and the messages for what is no design.
#include "documents/design/design_file_open.h"

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "exchange/file_type.h"
#include "foundation/app_exception.h"
#include "platform/afx/core/win_app.h"
#include "platform/ole/storage.h"
#include "platform/win/dialogs/message_box.h"
#include "storage/design_file_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder and model engine. OpenDesignFile is not handed the
// engine, yet the tests close what it returns through m_engine. The message box script is reset on
// both sides of a test so that neither answers nor recorded boxes carry over.
class DesignFileOpen : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/wd-open-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        WdResetMessageBoxScript();
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
        WdResetMessageBoxScript();
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    // A saved design, closed again.
    std::string MakeDesign(const std::string& name) {
        CStatus status;
        CModelDocument* pDocument = m_engine.CreateModelDocument(Path(name).c_str(), status);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_NE(pDocument, nullptr);
        EXPECT_EQ(m_engine.SaveDocument(pDocument), 0);
        // Closed so that a later open has to go to the file and does not simply find this document
        // still open.
        m_engine.CloseDocument(pDocument);
        return Path(name);
    }
    // What a box shows of a message for the file: its message part, the placeholders filled.
    static std::string MessageText(UINT nId, const std::string& path, const CString& part = CString()) {
        CString text;
        AfxFormatString2(text, nId, path.c_str(), part);
        std::string message(static_cast<LPCSTR>(text));
        // Keeps what follows the first blank line. For "Open\n\nNo such file", nStart is 4 and the
        // text from position 6 is kept; a text without a blank line is returned whole.
        if (const size_t nStart = message.find("\n\n"); nStart != std::string::npos)
            message = message.substr(nStart + 2);
        return message;
    }
    std::string LastBox() const {
        const auto boxes = WdShownMessageBoxes();
        // back() on an empty list is undefined, so no box reads as an empty string.
        return boxes.empty() ? std::string() : boxes.back().text;
    }

    std::string m_dir;
    CModelEngine m_engine;
};

TEST_F(DesignFileOpen, TheSameFileIsTheOpenDocumentWhateverThePathSaysOfIt) {
    const std::string path = MakeDesign("board.wdd");
    CModelDocument* pDocument = OpenDesignFile(path.c_str(), TRUE, nullptr);
    ASSERT_NE(pDocument, nullptr);
    // The folder must exist, since the system resolves "sub/.." by walking through it.
    fs::create_directories(Path("sub"));
    const std::string roundabout = m_dir + "/sub/../board.wdd";
    EXPECT_EQ(OpenDesignFile(roundabout.c_str(), TRUE, nullptr), pDocument);
    fs::create_symlink(path, Path("link.wdd"));
    // The link has another file name as well as another path, so a comparison of names could not
    // find the open document.
    EXPECT_EQ(OpenDesignFile(Path("link.wdd").c_str(), TRUE, nullptr), pDocument);
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    m_engine.CloseDocument(pDocument);
}

TEST_F(DesignFileOpen, AnotherFileOfTheSameNameIsAClashNotTheOpenDesign) {
    const std::string first = MakeDesign("board.wdd");
    fs::create_directories(Path("other"));
    // The two names match only when letter case is ignored, so the clash expected below does not
    // depend on case.
    const std::string second = MakeDesign("other/BOARD.wdd");
    CModelDocument* pDocument = OpenDesignFile(first.c_str(), FALSE, nullptr);
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(OpenDesignFile(second.c_str(), FALSE, nullptr), nullptr);
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_EQ(OpenDesignFile(second.c_str(), TRUE, nullptr), nullptr);
    // The box must name the file that was refused, not the one already open.
    EXPECT_NE(LastBox().find(second), std::string::npos) << LastBox();
    m_engine.CloseDocument(pDocument);
}

TEST_F(DesignFileOpen, WhatIsNoDesignGivesNoneAndTheReasonWhenAsked) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is opened below.
    std::ofstream(Path("notes.txt")) << "not a design";
    std::ofstream(Path("lib.bin")) << std::string(Library16Signature) + std::string(80, '\0');
    struct Case {
        std::string path;
        UINT nMessage;
    };
    // Every case is opened twice: first silently, which must give null and no box, then with
    // messages on, which must show exactly the listed text.
    const Case cases[] = {
        {Path("missing.wdd"), 6622},
        {Path("notes.txt"), 6625},
        {Path("lib.bin"), 4712}, // a 16-bit library: no reader yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Clears the boxes of the previous case, which would otherwise fail the check for an empty
        // list.
        WdResetMessageBoxScript();
        EXPECT_EQ(OpenDesignFile(c.path.c_str(), FALSE, nullptr), nullptr);
        EXPECT_TRUE(WdShownMessageBoxes().empty());
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_EQ(OpenDesignFile(c.path.c_str(), TRUE, nullptr), nullptr);
        EXPECT_EQ(LastBox(), MessageText(c.nMessage, c.path));
    }
}

TEST_F(DesignFileOpen, ADamagedDesignIsNamedWithTheStreamThatDoesNotRead) {
    // A compound file whose header stream holds the signature and nothing else.
    const std::string path = Path("damaged.wdd");
    IStorage* pRoot = nullptr;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pRoot),
              S_OK);
    const std::u16string name = u"Header";
    IStream* pStream = nullptr;
    ASSERT_EQ(
        pRoot->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pStream),
        S_OK);
    ULONG nWritten = 0;
    pStream->Write(wd_design_file::kSignature, sizeof wd_design_file::kSignature, &nWritten);
    // The stream and the root are both released before the file is opened by path, because they
    // hold it with exclusive sharing.
    pStream->Release();
    pRoot->Commit(0);
    pRoot->Release();
    // A precondition: the file must still be recognised as a design, so that the failure below
    // comes from reading its header and not from its type.
    ASSERT_EQ(OpenCompoundStream(path.c_str()), kExchangeDesignFile);
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_EQ(OpenDesignFile(path.c_str(), TRUE, nullptr), nullptr);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    CString stream;
    // One message nested in another: the text naming the stream fills the second placeholder of
    // the message naming the file.
    AfxFormatString1(stream, 6631, "Header");
    EXPECT_EQ(LastBox(), MessageText(6626, path, stream));
}

// An open of a sound file that failed for a reason of its own: one box names the file, whether
// the failure was the application's or the platform's.
TEST_F(DesignFileOpen, AFailedOpenOfASoundFileIsToldInOneBoxNamingIt) {
    const std::string path = MakeDesign("board.wdd");
    // Both are made by hand and passed straight to the reporting function, since the file itself
    // would open without error.
    CException* exceptions[] = {new CAppException(), new CMemoryException()};
    for (CException* pException : exceptions) {
        SCOPED_TRACE(pException->GetRuntimeClass()->m_lpszClassName);
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        ReportFailedOpen(path.c_str(), pException, nullptr);
        // Reporting leaves the exception with its caller. Framework exceptions are freed with
        // Delete(), not with the delete operator.
        pException->Delete();
        ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
        EXPECT_NE(LastBox().find(path), std::string::npos) << LastBox();
    }
}

} // namespace
