// The name the save dialog suggests for a job printed to file: the document's title, without the
// extension of the file the title names.
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/printing/print_info.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <cstdlib>
#include <string>

namespace wd::test {
namespace {

using PrintFileNameTest = AfxWindowTest;

TEST_F(PrintFileNameTest, TheSuggestedNameLeavesOutTheExtensionOfTheDocumentsFile) {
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
        CPrintInfo info;
        info.m_pPD->m_pd.Flags |= PD_PRINTTOFILE;
        std::string suggested = "no dialog", button, folder;
        Steps({[&] {
            char text[256] = "";
            ::GetDlgItemTextA(::GetActiveWindow(), edt1, text, sizeof text);
            suggested = text;
            ::GetDlgItemTextA(::GetActiveWindow(), IDOK, text, sizeof text);
            button = text;
            ::GetDlgItemTextA(::GetActiveWindow(), stc1, text, sizeof text);
            folder = text;
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        }});
        CString output;
        EXPECT_FALSE(AfxGetPrintFileName(info, c.title, c.path, output)) << c.title;
        EXPECT_EQ(suggested, c.suggested) << c.title << " from " << (c.path ? c.path : "no file");
        EXPECT_EQ(button, "&Save") << c.title; // a dialog that saves, not one that opens
        EXPECT_EQ(folder, "/tmp") << c.title;
    }
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace
} // namespace wd::test
