/*
 * Drives the GDI print calls from CreateDC through StartDoc, StartPage, EndPage and EndDoc, then
 * judges the job by the files it leaves and by what poppler's command line tools report about
 * them. The Printing fixture gives a test its own temporary folder, so a folder listing shows that
 * test's output and nothing else. A job's file can be examined once EndDoc has returned, which is
 * why the checks on finished PDFs come last. The DeviceCaps test at the end needs neither the
 * folder nor poppler and asks device contexts for their metrics.
 */
#include "platform/win/gdi/device_caps.h"
#include "platform/win/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// Returns what the command writes to standard output. Its exit status is dropped, so callers
// append 2>&1 where they want a tool's error text to show in a failed assertion. An empty string
// comes back when the pipe can't be opened.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[512];
    // fgets stops at a newline or after 511 characters; a longer line arrives in pieces that the
    // appending joins again.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    pclose(pipe);
    return out;
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of one run don't count each other's
        // files.
        m_folder = std::filesystem::temp_directory_path() /
                   ("wd_gdi_print_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is made before the check for pdfinfo because TearDown runs for a skipped test
        // too.
        std::filesystem::create_directories(m_folder);
        if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

// dmFields names the members that count, here paper and orientation. The rest stay zero and are
// not marked as set.
DEVMODEA Settings(SHORT paper, SHORT orientation) {
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    dm.dmPaperSize = paper;
    dm.dmOrientation = orientation;
    return dm;
}

// The hatch brush is handed to FillRect and never selected, so it can be deleted at once. The grey
// brush stays selected afterwards, which is harmless because it is a stock object.
void DrawPage(HDC dc) {
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Rectangle(dc, 100, 100, 800, 500);
    Ellipse(dc, 200, 200, 600, 400);
    TextOutA(dc, 120, 120, "Sheet 1", 7);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
    RECT r{900, 100, 1200, 400};
    FillRect(dc, &r, hatch);
    DeleteObject(hatch);
}

TEST_F(Printing, PagesSizesAndOrientationReachThePdf) {
    DEVMODEA dm = Settings(DMPAPER_A4, DMORIENT_PORTRAIT);
    HDC dc = CreateDCA(nullptr, "Colour Printer", nullptr, &dm);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    // A4 is 210 mm wide: 210 / 25.4 * 300 = 2480.3 dots, cut to 2480.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480);
    std::string path = (m_folder / "job.pdf").string();
    DOCINFOA info{sizeof info, "Design", path.c_str(), nullptr, 0};
    EXPECT_GT(StartDocA(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    DrawPage(dc);
    EXPECT_GT(EndPage(dc), 0);
    // The next page turns sideways and then onto A3.
    DEVMODEA landscape = Settings(DMPAPER_A4, DMORIENT_LANDSCAPE);
    // The settings change between EndPage and the next StartPage, so one job can hold pages of
    // different sizes. Success is reported by returning the same handle.
    EXPECT_EQ(ResetDCA(dc, &landscape), dc);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    EXPECT_GT(StartPage(dc), 0);
    DrawPage(dc);
    EXPECT_GT(EndPage(dc), 0);
    DEVMODEA a3 = Settings(DMPAPER_A3, DMORIENT_PORTRAIT);
    ResetDCA(dc, &a3);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));

    std::string out = Shell("pdfinfo -f 1 -l 3 '" + path + "' 2>&1");
    EXPECT_NE(out.find("Pages:           3"), std::string::npos) << out;
    // Points are dots * 72 / 300: 2480 dots give 595.2 and 3508 give 841.92. A3 on the third page
    // is 3508 by 4961 dots, hence 1190.64.
    EXPECT_NE(out.find("Page    1 size:  595.2 x 841.92 pts (A4)"), std::string::npos) << out;
    EXPECT_NE(out.find("Page    2 size:  841.92 x 595.2 pts (A4)"), std::string::npos) << out;
    EXPECT_NE(out.find("Page    3 size:  841.92 x 1190.64 pts (A3)"), std::string::npos) << out;

    // The first page as a 30 dpi grey image: the grey rectangle where it was drawn, paper around it.
    std::string image = (m_folder / "page").string();
    Shell("pdftoppm -r 30 -f 1 -l 1 -gray '" + path + "' '" + image + "'");
    FILE* f = nullptr;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        if (entry.path().extension() == ".pgm")
            f = std::fopen(entry.path().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    int width = 0, height = 0, maxval = 0;
    ASSERT_EQ(std::fscanf(f, "P5 %d %d %d", &width, &height, &maxval), 3);
    // A single whitespace byte ends the PGM header. It must be consumed here, or every pixel read
    // below would be shifted by one.
    std::fgetc(f);
    std::vector<unsigned char> grey(static_cast<size_t>(width) * height);
    ASSERT_EQ(std::fread(grey.data(), 1, grey.size(), f), grey.size());
    std::fclose(f);
    // Device (100..800, 100..500) plus the 50-dot margin at 300 dpi is (15..85, 15..55) here.
    auto at = [&](int x, int y) { return static_cast<int>(grey[static_cast<size_t>(y) * width + x]); };
    // Pixel 20 is device dot 200 less the margin, 150: inside the rectangle and short of the
    // ellipse, which starts at 200. The stock grey is 128, with some room for rendering. Pixel 5
    // falls on dot 0, before the rectangle, and pixel 90 on dot 850, between the rectangle's right
    // side at 800 and the hatch at 900.
    EXPECT_NEAR(at(20, 20), 128, 16);
    EXPECT_EQ(at(5, 5), 255);
    EXPECT_EQ(at(90, 20), 255);
}

TEST_F(Printing, AbortedJobsLeaveNoFileAndNamesStayInTheFolder) {
    WdSetPrintFolder(m_folder.string().c_str());
    HDC dc = CreateDCA(nullptr, "Mono Printer", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 2);
    // No output path is given, so the file's name has to come from elsewhere, and the document
    // name tries to climb out of the folder. Finding exactly one PDF in m_folder afterwards shows
    // that it did not get out.
    DOCINFOA info{sizeof info, "../../escape/Design", nullptr, nullptr, 0};
    EXPECT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    DrawPage(dc);
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".pdf");
        EXPECT_EQ(entry.path().filename().string().find('/'), std::string::npos);
    }
    EXPECT_EQ(files, 1);
    // An abort procedure that answers FALSE ends the job, and its file goes.
    static int s_calls;
    s_calls = 0; // again on every run of the test (--gtest_repeat)
    // A lambda has to be without captures to become a plain function pointer, so the counter is
    // static. The first call answers 1 < 2, TRUE, and the second 2 < 2, FALSE: the first page ends
    // well and the second aborts the job.
    SetAbortProc(dc, [](HDC, int) -> BOOL { return ++s_calls < 2; });
    EXPECT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    EXPECT_GT(EndPage(dc), 0);
    StartPage(dc);
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    // The abort has already ended the job, so there is no document left to end.
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
        ++files;
    EXPECT_EQ(files, 1);
    DeleteDC(dc);
    WdSetPrintFolder(nullptr);
}

// The names and contents of the files in a folder.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
    // The map sorts by name, so comparing two of them doesn't depend on the order in which the
    // directory is listed. Equality also rules out leftover temporary files, not just changed
    // contents.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST_F(Printing, AJobReplacesAnExistingFileOnlyWhenItEndsWell) {
    const std::filesystem::path path = m_folder / "sheet.pdf";
    const std::map<std::string, std::string> old{{"sheet.pdf", "the old bytes"}};
    // The stream is a temporary, closed at the end of this statement, so the old bytes are on disk
    // before a job starts.
    std::ofstream(path, std::ios::binary) << old.at("sheet.pdf");
    struct Ending {
        const char* name;
        void (*end)(HDC);
    };
    // Ways to leave a job without a successful EndDoc. The loop calls them with a page open and
    // drawn on.
    const Ending unfinished[] = {
        {"AbortDoc", [](HDC dc) { EXPECT_GT(AbortDoc(dc), 0); }},
        {"an abort procedure answering FALSE",
         [](HDC dc) {
             SetAbortProc(dc, [](HDC, int) -> BOOL { return FALSE; });
             EXPECT_EQ(EndPage(dc), SP_APPABORT);
         }},
        {"DeleteDC before EndDoc", [](HDC dc) { EXPECT_TRUE(DeleteDC(dc)); }},
    };
    for (const Ending& ending : unfinished) {
        HDC dc = CreateDCA(nullptr, "Colour Printer", nullptr, nullptr);
        ASSERT_NE(dc, nullptr);
        DOCINFOA info{sizeof info, "Design", path.c_str(), nullptr, 0};
        ASSERT_GT(StartDocA(dc, &info), 0);
        StartPage(dc);
        DrawPage(dc);
        ending.end(dc);
        EXPECT_EQ(FilesIn(m_folder), old) << ending.name;
        // The result is not checked, because the last ending has deleted the DC already.
        DeleteDC(dc);
    }

    HDC dc = CreateDCA(nullptr, "Colour Printer", nullptr, nullptr);
    DOCINFOA info{sizeof info, "Design", path.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    DrawPage(dc);
    EndPage(dc);
    // Only this one entry is compared, unlike in the loop above, so the running job may keep a
    // working file beside it. After EndDoc the folder must hold a single file again.
    EXPECT_EQ(FilesIn(m_folder)["sheet.pdf"], old.at("sheet.pdf")) << "the old file stays while the job runs";
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    const auto files = FilesIn(m_folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "sheet.pdf");
    const std::string out = Shell("pdfinfo '" + path.string() + "' 2>&1");
    EXPECT_NE(out.find("Pages:           1"), std::string::npos) << out;
}

TEST(DeviceCaps, FakeDevicesAnswerWhatTheDrawingCodeAsks) {
    struct Case {
        const char* device;
        int technology, numColors, dpi;
    };
    // GDI answers -1 for NUMCOLORS when a device has more than 8 bits per pixel.
    const Case cases[] = {{"DISPLAY", DT_RASDISPLAY, -1, 96},
                          {"Colour Printer", DT_RASPRINTER, -1, 300},
                          {"Mono Printer", DT_RASPRINTER, 2, 300},
                          {"Plotter", DT_PLOTTER, 8, 300}};
    for (const Case& c : cases) {
        HDC dc = CreateICA(nullptr, c.device, nullptr, nullptr);
        ASSERT_NE(dc, nullptr) << c.device;
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), c.technology) << c.device;
        EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), c.numColors) << c.device;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpi) << c.device;
        EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
        DeleteDC(dc);
    }
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1200);
    // 1920 pixels at 96 dpi are 20 inches, which is 508 mm.
    EXPECT_EQ(GetDeviceCaps(screen, HORZSIZE), 508);
    DeleteDC(screen);
    DeviceDescription tiny;
    tiny.name = "Tiny";
    tiny.technology = DT_RASPRINTER;
    tiny.dpiX = tiny.dpiY = 72;
    // The description has to be registered before CreateDCA can find it by name. Its width of 595
    // is A4 at 72 dpi: 210 / 25.4 * 72 = 595.3.
    WdSetDevice(tiny);
    HDC dc = CreateDCA(nullptr, "Tiny", nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 72);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 595);
    DeleteDC(dc);
    EXPECT_EQ(CreateDCA(nullptr, "No Such Printer", nullptr, nullptr), nullptr);
}

} // namespace
