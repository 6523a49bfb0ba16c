// The name the save dialog suggests for a job printed to file: the document's title, without the
// extension of the file the title names; and the folder it opens in, the home folder.
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/printing/print_info.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <pwd.h>
#include <unistd.h>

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

} // namespace
} // namespace wd::test
