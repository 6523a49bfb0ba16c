// Jobs printed to file: the name the save dialog suggests (the document's title, without the
// extension of the file the title names), the folder it opens in (the home folder), and the file
// the job writes, with every page, or none when a page cannot start or end.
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

// Two pages, printed to a file on the first printer; the printer may refuse to start or to end
// the second (the view has started or ended one on it itself).
class CTwoPagesView : public CView {
public:
    enum Refused { nothing, start, end };
    int m_nPrinted = 0;
    Refused m_refused = nothing;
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
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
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
    const std::string path = OutputPath("two-pages.pdf");
    struct Case {
        CTwoPagesView::Refused refused;
        int printed;
        bool written;
    };
    for (const Case& c : {Case{CTwoPagesView::nothing, 2, true}, Case{CTwoPagesView::start, 1, false},
                          Case{CTwoPagesView::end, 2, false}}) {
        SCOPED_TRACE(c.refused);
        auto* view = new CTwoPagesView; // deletes itself with its window
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
        view->m_refused = c.refused;
        std::remove(path.c_str());
        Steps({[&] {
            ::SetDlgItemTextA(::GetActiveWindow(), edt1, path.c_str());
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        }});
        view->OnFilePrint();
        EXPECT_EQ(view->m_nPrinted, c.printed);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_EQ(file != nullptr, c.written) << path;
        if (file)
            std::fclose(file);
        std::remove(path.c_str());
        view->DestroyWindow();
    }
}

} // namespace
} // namespace wd::test
