// Jobs printed to file: the name the save dialog suggests (the document's title, without the
// extension of the file the title names), the folder it opens in (the home folder), and the file
// the job writes, with every page, or none when a page cannot start or end or the job is cancelled;
// the main window given back after any job, and Print Direct asking for its job without a dialog.
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace wd::test {
namespace {

using PrintFileNameTest = AfxWindowTest;

// What the save dialog for a job printed to file shows: the name it suggests, its button and its
// folder. It is cancelled.
struct Shown {
    std::string suggested = "no dialog", button, folder;
};

Shown AskForPrintFileName(const char* title, const char* path) {
    CPrintInfo info;
    info.m_pPD->m_pd.Flags |= PD_PRINTTOFILE;
    Shown shown;
    Steps({[&] {
        char text[256] = "";
        ::GetDlgItemTextA(::GetActiveWindow(), edt1, text, sizeof text);
        shown.suggested = text;
        ::GetDlgItemTextA(::GetActiveWindow(), IDOK, text, sizeof text);
        shown.button = text;
        ::GetDlgItemTextA(::GetActiveWindow(), stc1, text, sizeof text);
        shown.folder = text;
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    }});
    CString output;
    EXPECT_FALSE(AfxGetPrintFileName(info, title, path, output)) << title;
    return shown;
}

TEST_F(PrintFileNameTest, TheSuggestedNameLeavesOutTheFilesExtensionInTheHomeFolder) {
    struct Case {
        const char* title;
        const char* path;
        const char* suggested;
    } cases[] = {
        // A file name shown as the system writes it, letters upper-cased.
        {"SAMPLE.WDP", "/designs/sample.wdp", "SAMPLE.pdf"},
        // A sheet's title: its design's file, then the sheet.
        {"sample.wdp - CORE_S1", "/designs/sample.wdp", "sample - CORE_S1.pdf"},
        {"sample - CORE_S1", "/designs/sample.wdp", "sample - CORE_S1.pdf"},
        {"a.b.wdp", "C:\\designs\\a.b.wdp", "a.b.pdf"},
        // Titles that do not begin with the file's name stay whole.
        {"sample.wdpx", "/designs/sample.wdp", "sample.wdpx.pdf"},
        {"notes.txt", "", "notes.txt.pdf"},
        {"Untitled", nullptr, "Untitled.pdf"},
        // A hidden file's name is all name.
        {".sample", "/designs/.sample", ".sample.pdf"},
    };
    // The dialog opens in the home folder.
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/tmp", 1);
    for (const Case& c : cases) {
        const Shown shown = AskForPrintFileName(c.title, c.path);
        EXPECT_EQ(shown.suggested, c.suggested) << c.title << " from " << (c.path ? c.path : "no file");
        EXPECT_EQ(shown.button, "&Save") << c.title; // a dialog that saves, not one that opens
        EXPECT_EQ(shown.folder, "/tmp") << c.title;
    }
    // Without HOME, the home folder is the user's own.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    setenv("HOME", "", 1);
    EXPECT_EQ(AskForPrintFileName("a", nullptr).folder, user->pw_dir) << "empty";
    unsetenv("HOME");
    EXPECT_EQ(AskForPrintFileName("a", nullptr).folder, user->pw_dir) << "unset";
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(PrintFileNameTest, AJobNotPrintedToAFileOrOnlyPreviewedAsksForNoName) {
    struct Case {
        DWORD flags;
        BOOL preview;
    } cases[] = {{0, FALSE}, {0, TRUE}, {PD_PRINTTOFILE, TRUE}};
    for (const Case& c : cases) {
        CPrintInfo info;
        info.m_pPD->m_pd.Flags |= c.flags;
        info.m_bPreview = c.preview;
        CString output = "left over";
        EXPECT_TRUE(AfxGetPrintFileName(info, "sample", "/designs/sample.wdp", output))
            << c.flags << c.preview;
        EXPECT_TRUE(output.IsEmpty());
    }
}

// Two pages, printed to a file on the first printer, or a view that gives no page count (and so
// prints one); the printer may refuse to start or to end the second (the view has started or ended
// one on it itself), or the user cancel the job during the first, by its button or by Escape. It notes
// whether the job was asked for without a dialog.
class CTwoPagesView : public CView {
public:
    enum Refused { nothing, start, end, cancelled, escaped };
    int m_nPrinted = 0;
    Refused m_refused = nothing;
    bool m_bCounted = true;
    BOOL m_bPrepare = TRUE;
    BOOL m_bDirect = -1;
    void OnDraw(CDC*) override {}
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
        CView::OnPrepareDC(pDC, pInfo);
        if (m_refused == start && pInfo && pInfo->m_nCurPage == 2)
            pDC->StartPage();
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        ++m_nPrinted;
        if (m_refused == end && pInfo->m_nCurPage == 2)
            pDC->EndPage();
        if (m_refused == cancelled) // Cancel in the printing-status dialog, shown over the frame
            ::SendMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        if (m_refused == escaped) // Escape pressed in that dialog, a key the job's pause reads
            ::PostMessageA(::GetActiveWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        m_bDirect = pInfo->m_bDirect;
        if (!m_bPrepare)
            return FALSE;
        if (m_bCounted)
            pInfo->SetMaxPage(2);
        pInfo->m_pPD->m_pd.Flags |= PD_PRINTTOFILE;
        pInfo->m_pPD->m_pd.hDC = ::CreateDCA(nullptr, "Colour Printer", nullptr, nullptr);
        return pInfo->m_pPD->m_pd.hDC != nullptr;
    }
};

TEST_F(PrintFileNameTest, AJobPrintedToTheChosenFileHasEveryPageOrNoFileWhenAPageFails) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AFX_WNDFRAMEORVIEW, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
    // The main window is disabled while the job runs, and enabled again whatever its end.
    CWinApp app;
    app.m_pMainWnd = &top;
    const std::string path = OutputPath("two-pages.pdf");
    struct Case {
        CTwoPagesView::Refused refused;
        bool counted;
        int printed;
        bool written;
    };
    for (const Case& c :
         {Case{CTwoPagesView::nothing, true, 2, true}, Case{CTwoPagesView::nothing, false, 1, true},
          Case{CTwoPagesView::start, true, 1, false}, Case{CTwoPagesView::end, true, 2, false},
          Case{CTwoPagesView::cancelled, true, 1, false}, Case{CTwoPagesView::escaped, true, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.refused << (c.counted ? " counted" : " one page"));
        auto* view = new CTwoPagesView; // deletes itself with its window
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
        view->m_refused = c.refused;
        view->m_bCounted = c.counted;
        std::remove(path.c_str());
        Steps({[&] {
            ::SetDlgItemTextA(::GetActiveWindow(), edt1, path.c_str());
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        }});
        view->OnFilePrint();
        EXPECT_EQ(view->m_nPrinted, c.printed);
        EXPECT_TRUE(top.IsWindowEnabled());
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_EQ(file != nullptr, c.written) << path;
        if (file)
            std::fclose(file);
        std::remove(path.c_str());
        view->DestroyWindow();
    }
    app.m_pMainWnd = nullptr;
}

// Print Direct asks for the job without the print dialog; Print with it.
TEST_F(PrintFileNameTest, PrintDirectAsksForTheJobWithoutADialog) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AFX_WNDFRAMEORVIEW, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
    auto* view = new CTwoPagesView; // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
    view->m_bPrepare = FALSE;
    for (const auto& [command, direct] :
         {std::pair{ID_FILE_PRINT_DIRECT, TRUE}, std::pair{ID_FILE_PRINT, FALSE}}) {
        view->m_bDirect = -1;
        view->SendMessage(WM_COMMAND, command);
        EXPECT_EQ(view->m_bDirect, direct) << command;
    }
    view->DestroyWindow();
}

} // namespace
} // namespace wd::test
