// The export of the sample from the project window's Convert menu in the real program: the
// converter options sheet, its block netlist page, the file it writes, the old file kept as a
// backup by a second export, Cancel changing nothing, and the companion program's message while
// that program is not installed.
#include "tests/road/road_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace wd::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

bool ToolInstalled(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ExportRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.ServerRunning())
            GTEST_SKIP() << "Xvfb is not installed or did not start";
        if (!ToolInstalled("xdotool") || !ToolInstalled("import"))
            GTEST_SKIP() << "xdotool or ImageMagick's import is missing";
        m_design = m_session.Folder() + "/export.wdp";
        std::filesystem::copy_file(WD_ROAD_SAMPLE, m_design);
    }

    int CountNamed(const std::string& name) const {
        int n = 0;
        for (const XWindowInfo& window : m_session.Windows())
            n += window.name == name ? 1 : 0;
        return n;
    }
    // Answers OK to the boxes in front of the main frame (a page's converter program is not
    // installed) until the condition holds or the time is up; the shot of the first box is kept.
    // A loaded machine may show a box late, so nothing here counts on how soon it comes.
    bool AnswerBoxesUntil(const std::function<bool(bool bAnswered)>& done, const char* pszShot,
                          milliseconds time) {
        bool bAnswered = false;
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (!done(bAnswered) && std::chrono::steady_clock::now() < deadline) {
            if (CountNamed("Wiredraw") >= 2) {
                if (!bAnswered)
                    m_session.Shot(pszShot);
                m_session.Key("Return");
                bAnswered = true;
                // One Return a box: a second one would reach the window behind it.
                for (int i = 0; i < 20 && CountNamed("Wiredraw") >= 2; ++i)
                    Pause(milliseconds(100));
            }
            Pause(milliseconds(250));
        }
        return done(bAnswered);
    }
    // The box a page shows when it comes forward, answered.
    void AnswerPageBox(const char* pszShot) {
        AnswerBoxesUntil([&](bool bAnswered) { return bAnswered && CountNamed("Wiredraw") < 2; }, pszShot,
                         seconds(10));
    }
    // Convert > Export Design..., answered up to the sheet, which shows once its first page's box
    // is answered.
    XWindowInfo OpenSheet() {
        m_session.Key("alt+c");
        Pause(milliseconds(300));
        m_session.Key("x");
        AnswerBoxesUntil(
            [&](bool) {
                return CountNamed("Wiredraw") < 2 && !m_session.WaitForWindow("Export", {}).id.empty();
            },
            "export-program-missing", seconds(20));
        return m_session.WaitForWindow("Export", seconds(5));
    }

    RoadSession m_session;
    std::string m_design;
};

TEST_F(ExportRoad, TheSampleExportsFromTheProjectMenuAndASecondExportKeepsTheFirstAsABackup) {
    ASSERT_TRUE(m_session.Start(m_design));
    const XWindowInfo main = m_session.WaitForWindow("Wiredraw", seconds(10));
    ASSERT_FALSE(main.id.empty()) << "no main window";
    m_session.Xdotool("windowmove " + main.id + " 0 0 windowsize " + main.id + " 1200 900");
    Pause(milliseconds(800));

    // The sheet opens on its first page; the block netlist is the fourth tab.
    XWindowInfo sheet = OpenSheet();
    ASSERT_FALSE(sheet.id.empty()) << "the options sheet did not open";
    m_session.Shot("export-sheet");
    m_session.Click(sheet.rect.left + 228, sheet.rect.top + 44);
    AnswerPageBox("export-page-program-missing");
    m_session.Shot("export-sheet-block-netlist");
    m_session.Click(sheet.rect.left + 173, sheet.rect.top + 344); // OK
    ASSERT_TRUE(m_session.WaitGone("Export", seconds(5)));

    const std::string output = m_session.Folder() + "/export.v";
    for (int i = 0; i < 50 && !std::filesystem::exists(output); ++i)
        Pause(milliseconds(100));
    Pause(milliseconds(500));
    const std::string first = ReadWhole(output);
    EXPECT_EQ(first.rfind("module ", 0), 0u) << first.substr(0, 200);
    EXPECT_NE(first.find("endmodule"), std::string::npos);
    EXPECT_NE(first.find("module IO("), std::string::npos) << "the block of the second container";
    m_session.Shot("export-done");

    // Cancel changes nothing; the sheet reopens on the page it closed on.
    std::filesystem::last_write_time(output,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const auto written = std::filesystem::last_write_time(output);
    sheet = OpenSheet();
    ASSERT_FALSE(sheet.id.empty());
    m_session.Shot("export-sheet-again");
    m_session.Key("Escape");
    ASSERT_TRUE(m_session.WaitGone("Export", seconds(5)));
    Pause(milliseconds(500));
    EXPECT_EQ(std::filesystem::last_write_time(output), written);
    EXPECT_FALSE(std::filesystem::exists(output + ".bak"));

    // OK again: the first file becomes the backup, the new one takes its name.
    sheet = OpenSheet();
    ASSERT_FALSE(sheet.id.empty());
    m_session.Click(sheet.rect.left + 173, sheet.rect.top + 344);
    ASSERT_TRUE(m_session.WaitGone("Export", seconds(5)));
    for (int i = 0; i < 50 && !std::filesystem::exists(output + ".bak"); ++i)
        Pause(milliseconds(100));
    Pause(milliseconds(500));
    EXPECT_EQ(ReadWhole(output + ".bak"), first);
    EXPECT_EQ(ReadWhole(output), first) << "the same design gives the same bytes";

    // The companion program is not installed beside the program.
    m_session.Key("alt+c");
    Pause(milliseconds(300));
    m_session.Key("c");
    EXPECT_FALSE(m_session.WaitForWindow("Start", seconds(5)).id.empty()) << "no message 6291";
    m_session.Shot("companion-missing");
    m_session.Key("Return");
    ASSERT_TRUE(m_session.WaitGone("Start", seconds(10)));

    m_session.Key("alt+F4");
    if (!m_session.WaitForExit(seconds(10))) {
        m_session.Key("n");
        EXPECT_TRUE(m_session.WaitForExit(seconds(5))) << "the program did not end";
    }
}

} // namespace
} // namespace wd::test
