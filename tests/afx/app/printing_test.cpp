// Printing in the test application: two pages to a PDF through the print dialog and the print
// loop, printing to a file the user names, Cancel in the printing-status dialog leaving no PDF,
// and the print preview.
#include "platform/win/dialogs/common_dialogs.h"
#include "tests/afx/app/app_fixture.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

namespace wd::test {
namespace {

using Printing = AppTest;

// Directory order is unspecified, so the tests check how many files came back before they use one
// by index. A folder that does not exist makes the iterator throw.
std::vector<std::string> PdfFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path().string());
    return files;
}

// Reads the command's standard output to its end and then waits for it in pclose, so files the
// command writes are there on return. If the pipe cannot be opened the result is empty, and the
// page-count patterns then find no match.
std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// Whether the pixel of a PNG is dark.
bool DarkAt(const std::string& png, int x, int y) {
    // Cairo returns an error surface, not null, for a file it cannot read; the status check
    // catches it and it can still be destroyed. Such a file, or a point right of or below the
    // image, counts as not dark.
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    bool dark = false;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(image) &&
        y < cairo_image_surface_get_height(image)) {
        const unsigned char* data = cairo_image_surface_get_data(image);
        uint32_t pixel =
            *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image) + x * 4);
        // Dark means that the three channels add up to less than 192, an average below 64: black
        // gives 0, white 765.
        dark = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 64;
    }
    cairo_surface_destroy(image);
    return dark;
}

TEST_F(Printing, TwoPagesGoToOnePdfWithTheMarkerOfEachPage) {
    // The typed text leaves the note modified, so closing asks whether to save it; the scripted No
    // lets the application end without saving.
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("printed"); },
        [&] { Command(ID_FILE_PRINT); }, // the print dialog
        [&] { Key(VK_RETURN); },
        [&] { WdScriptMessageBoxAnswers({IDNO}); },
    });
    std::vector<std::string> pdfs = PdfFiles(m_folder);
    ASSERT_EQ(pdfs.size(), 1u);
    std::string info = RunCommand("pdfinfo '" + pdfs[0] + "'");
    // Two is the page count a new note starts with; OnPreparePrinting passes it on as the last
    // page.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\\n"))) << info;
    // At 30 dpi a printer pixel (300 dpi) is a tenth: page 2's marker spans 60..90 x 40..70.
    std::string prefix = TempPath("page");
    RunCommand("pdftoppm -r 30 -png '" + pdfs[0] + "' '" + prefix + "'");
    std::string page1, page2;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        std::string name = entry.path().filename().string();
        // A match of rfind at position 0 means "starts with". pdftoppm adds the page number to the
        // prefix, giving page-1.png and page-2.png here.
        if (name.rfind("page-", 0) == 0 && name.find("1.png") != std::string::npos)
            page1 = entry.path().string();
        if (name.rfind("page-", 0) == 0 && name.find("2.png") != std::string::npos)
            page2 = entry.path().string();
    }
    ASSERT_FALSE(page2.empty());
    EXPECT_TRUE(DarkAt(page2, 75, 55)) << "page 2 shows its marker";
    // DarkAt is also false for an image it cannot read, so it is the next check, at the centre of
    // page 1's own marker (20..50 x 40..70), that shows page 1 was really rendered.
    EXPECT_FALSE(DarkAt(page1, 75, 55)) << "page 1's marker is elsewhere";
    EXPECT_TRUE(DarkAt(page1, 35, 55));
    std::filesystem::copy_file(page2, std::string(WD_TEST_OUTPUT_DIR) + "/afx_app_printed_page2.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(Printing, CancelInThePrintingStatusDialogLeavesNoPdf) {
    // The print hook is a plain function pointer, so its lambda can capture nothing and reaches
    // the test through statics. The flags start out as the opposite of what is expected below: if
    // the hook never runs, or finds no Cancel button, the checks fail instead of passing by
    // default.
    static AppTest* s_test = nullptr;
    static int s_pages = 0;
    static bool s_printing = false, s_cancelEnabled = true, s_mainEnabled = true;
    s_test = this;
    s_pages = 0;
    CNoteView::s_onPrintPage = [](CDC* pDC, UINT nPage) {
        ++s_pages;
        s_printing = pDC->IsPrinting();
        s_mainEnabled = AfxGetMainWnd()->IsWindowEnabled();
        if (nPage != 1)
            return;
        // Page 1 is being printed: the user clicks Cancel in the status dialog.
        HWND hStatus = ::FindWindowA(nullptr, "Test Application");
        HWND hCancel = hStatus ? ::GetDlgItem(hStatus, IDCANCEL) : nullptr;
        if (!hCancel)
            return;
        s_test->Click(hCancel, 5, 5);
        MSG msg;
        // Dispatches the injected click before the hook returns, so the dialog has handled Cancel
        // by the time the button's state is read.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        s_cancelEnabled = ::IsWindowEnabled(hCancel);
    };
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("cancelled"); },
        [&] { Command(ID_FILE_PRINT); },
        [&] { Key(VK_RETURN); },
        [&] { WdScriptMessageBoxAnswers({IDNO}); },
    });
    // The hook outlives the test as a static of the view; left in place, it would run in later
    // print jobs with s_test pointing to a destroyed fixture.
    CNoteView::s_onPrintPage = nullptr;
    EXPECT_EQ(s_pages, 1) << "the loop stops after the page during which Cancel came";
    EXPECT_TRUE(s_printing) << "the page is drawn on a printing DC";
    EXPECT_FALSE(s_mainEnabled) << "the main window takes no input while the job prints";
    EXPECT_FALSE(s_cancelEnabled) << "a cancelled job cannot be cancelled again";
    EXPECT_TRUE(PdfFiles(m_folder).empty());
}

TEST_F(Printing, PrintToFileAsksForThePdfInTheHomeFolderAndCancelPrintsNothing) {
    const std::string home = TempPath("home");
    std::filesystem::create_directories(home);
    const char* savedHome = std::getenv("HOME");
    const bool hadHome = savedHome != nullptr;
    // The value is copied because setenv may invalidate the pointer from getenv. hadHome keeps an
    // unset variable apart from an empty one, so that the environment, shared by the whole
    // process, is put back as it was.
    const std::string saved = hadHome ? savedHome : "";
    ::setenv("HOME", home.c_str(), 1);
    auto tickToFile = [&] {
        ::CheckDlgButton(Current(), chx1, BST_CHECKED);
        Key(VK_RETURN);
    };
    std::string title, name, folder;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("to file"); },
        [&] { Command(ID_FILE_PRINT); },
        tickToFile,
        [&] {
            // Read now, while the note is open; the checks run after the application has ended.
            title = ActiveNote()->GetTitle().GetString();
            char text[512] = "";
            ::GetDlgItemTextA(Current(), edt1, text, sizeof text);
            name = text;
            ::GetDlgItemTextA(Current(), stc1, text, sizeof text);
            folder = text;
            ::SetDlgItemTextA(Current(), edt1, "notes.pdf");
            Key(VK_RETURN);
        },
        [&] { Command(ID_FILE_PRINT); },
        tickToFile,
        [&] { Key(VK_ESCAPE); }, // the file dialog
        [&] { WdScriptMessageBoxAnswers({IDNO}); },
    });
    if (hadHome)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");
    EXPECT_EQ(name, title + ".pdf");
    // The folder shown is compared in resolved form, whereas the file found below is compared with
    // the path as given, since the directory iterator only appends names to it.
    EXPECT_EQ(folder, std::filesystem::canonical(home).string());
    EXPECT_TRUE(PdfFiles(m_folder).empty()) << "nothing in the printer's folder";
    const std::vector<std::string> files = PdfFiles(home);
    ASSERT_EQ(files.size(), 1u) << "the cancelled job wrote nothing";
    EXPECT_EQ(files[0], home + "/notes.pdf");
    EXPECT_TRUE(std::regex_search(RunCommand("pdfinfo '" + files[0] + "'"), std::regex("Pages:\\s+2\\n")));
}

TEST_F(Printing, ThePreviewShowsThePagesInTheFrameAndGivesItBack) {
    BOOL previewShown = FALSE, barsHidden = FALSE, restored = FALSE;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("preview"); },
        [&] { Command(ID_FILE_PRINT_PREVIEW); },
        [&] {
            // The state is recorded inside the steps, because the main frame no longer exists when
            // RunApp returns and the expectations are checked.
            previewShown = MainFrame()->IsInPreviewMode() &&
                           dynamic_cast<CPreviewView*>(MainFrame()->GetActiveView()) != nullptr;
            barsHidden =
                !MainFrame()->m_wndToolBar.IsWindowVisible() && ::GetMenu(MainFrame()->m_hWnd) == nullptr;
            Screenshot(MainFrame()->m_hWnd, "afx_app_preview.png");
            Command(AFX_ID_PREVIEW_CLOSE);
        },
        [&] {
            restored = !MainFrame()->IsInPreviewMode() && MainFrame()->m_wndToolBar.IsWindowVisible() &&
                       ::IsWindowVisible(MainFrame()->m_hWndMDIClient) && ActiveNote() != nullptr;
            WdScriptMessageBoxAnswers({IDNO});
        },
    });
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(barsHidden);
    EXPECT_TRUE(restored);
}

} // namespace
} // namespace wd::test
