// The settings sheets in the real program, as a user reaches them by the keys: the design
// settings changed and seen on a new sheet, a page set up as A3 landscape in millimetres, saved,
// and the same page setup shown again after the program started anew on the saved file; the
// drawing options' selection colour taken by the open sheet at once; and the project window's
// Design menu: a new container, renamed, the instance tree and back (saved at its question), the
// document information, and Save All Designs.
#include "tests/road/road_session.h"

#include "dbcore/model_engine.h"
#include "elements/pages/drawing_page.h"
#include "storage/stored_item_container.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace wd::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

bool ToolInstalled(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The record of the container's sheet as the design file holds it; none when it is missing.
std::optional<PageRecord> SavedRecord(const std::string& path, const char* container, const char* sheet,
                                      CString* pPaper = nullptr) {
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.OpenDocument(path.c_str(), status);
    if (pDocument == nullptr)
        return std::nullopt;
    std::optional<PageRecord> found;
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pDocument->LoadItemContainer(container, status));
    for (int i = 0; pContainer != nullptr && i < pContainer->GetPageCount(); ++i) {
        CDrawingPage* pPage = pContainer->LoadItem(i, status);
        if (pPage != nullptr && pPage->GetPageName() == sheet) {
            found = pPage->GetRecord();
            if (pPaper != nullptr)
                *pPaper = pPage->GetSecondText();
        }
    }
    engine.CloseDocument(pDocument);
    return found;
}

// Whether the design file holds a container of that name.
bool SavedContainer(const std::string& path, const char* container) {
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.OpenDocument(path.c_str(), status);
    if (pDocument == nullptr)
        return false;
    const bool bFound = pDocument->LoadItemContainer(container, status) != nullptr;
    engine.CloseDocument(pDocument);
    return bFound;
}

class SettingsRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.ServerRunning())
            GTEST_SKIP() << "Xvfb is not installed or did not start";
        if (!ToolInstalled("xdotool") || !ToolInstalled("import"))
            GTEST_SKIP() << "xdotool or ImageMagick's import is missing";
        m_design = m_session.Folder() + "/settings.wdp";
        std::filesystem::copy_file(WD_ROAD_SAMPLE, m_design);
    }

    // The main frame, enlarged, once the splash has gone.
    XWindowInfo StartOn(const std::string& file) {
        EXPECT_TRUE(m_session.Start(file));
        XWindowInfo main = m_session.WaitForWindow("Wiredraw", seconds(10));
        EXPECT_FALSE(main.id.empty()) << "no main window";
        m_session.Xdotool("windowmove " + main.id + " 0 0 windowsize " + main.id + " 1200 900");
        Pause(milliseconds(500));
        return main;
    }
    // CORE opened in the project tree, then its sheet CORE_S1 (the sample's first lines).
    void OpenFirstSheet() {
        m_session.DoubleClick(55, 105);
        Pause(milliseconds(800));
        m_session.DoubleClick(80, 123);
        Pause(milliseconds(1500)); // the sheet's window is the frame's child: no window of its own
    }
    // A menu item by its keys, and the box it opens.
    bool Menu(const char* popup, const char* item, const char* box) {
        m_session.Key(std::string("alt+") + popup);
        Pause(milliseconds(300));
        m_session.Key(item);
        return !m_session.WaitForWindow(box, seconds(5)).id.empty();
    }
    // Design > New Container under that name; whether its dialog came and went.
    bool NewContainer(const char* name) {
        m_session.Key("alt+d");
        Pause(milliseconds(300));
        m_session.Key("c");
        if (m_session.WaitForWindow("New Container", seconds(5)).id.empty())
            return false;
        m_session.Type(name);
        m_session.Key("Return");
        return m_session.WaitGone("New Container", seconds(10));
    }
    // The field reached by its label's key, emptied and given the text.
    void TypeInto(const char* key, const std::string& text) {
        m_session.Key(std::string("alt+") + key);
        m_session.Key("End");
        for (int i = 0; i < 12; ++i)
            m_session.Key("BackSpace");
        m_session.Type(text);
    }

    // Exit from the keys; a question about saving is answered No.
    void Exit() {
        m_session.Key("alt+F4");
        if (!m_session.WaitForExit(seconds(10))) {
            m_session.Shot("exit-question");
            m_session.Key("n");
            EXPECT_TRUE(m_session.WaitForExit(seconds(5))) << "the program did not end";
        }
    }

    RoadSession m_session;
    std::string m_design;
};

TEST_F(SettingsRoad, DesignSettingsReachANewSheetAndAPageSetupToA3InMillimetresIsSavedAndShownAgain) {
    StartOn(m_design);
    // The defaults: size B at a grid of 0.05 inch.
    ASSERT_TRUE(Menu("e", "e", "Design Settings"));
    m_session.Key("ctrl+Tab"); // past the fonts and the title block to the sheet size
    Pause(milliseconds(400));
    m_session.Key("ctrl+Tab");
    Pause(milliseconds(400));
    m_session.Key("alt+b");
    TypeInto("g", "0.05");
    m_session.Shot("settings-size-b");
    m_session.Key("Return");
    ASSERT_TRUE(m_session.WaitGone("Design Settings", seconds(10)));

    // A new sheet beside the first takes them.
    OpenFirstSheet();
    ASSERT_TRUE(Menu("f", "t", "New"));
    m_session.Type("CORE_S3");
    m_session.Key("Return");
    Pause(milliseconds(1500));

    // Its page setup: millimetres, A3 (420 by 297 mm, landscape).
    ASSERT_TRUE(Menu("f", "u", "Page Setup"));
    m_session.Shot("setup-inch");
    m_session.Key("alt+m");
    Pause(milliseconds(300));
    m_session.Key("alt+3");
    m_session.Shot("setup-a3");
    m_session.Key("Return");
    ASSERT_TRUE(m_session.WaitGone("Page Setup", seconds(10)));
    m_session.Key("ctrl+s");
    Pause(milliseconds(1500));
    m_session.Shot("setup-saved");
    Exit();

    CString paper;
    const std::optional<PageRecord> first = SavedRecord(m_design, "CORE", "CORE_S1");
    const std::optional<PageRecord> added = SavedRecord(m_design, "CORE", "CORE_S3", &paper);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(added.has_value()) << "the new sheet was not saved";
    EXPECT_EQ(added->width, 420000u);
    EXPECT_EQ(added->height, 297000u);
    EXPECT_EQ(added->metric, 1);
    EXPECT_EQ(added->unitLength, 1270u); // the 0.05 inch grid, in millimetres
    EXPECT_EQ(paper, "A3");
    EXPECT_EQ(first->metric, 0); // the sheet that was not set up stays as it was

    // Started anew, the page setup of the saved sheet shows it in millimetres on A3.
    StartOn(m_design);
    m_session.DoubleClick(55, 105);
    Pause(milliseconds(800));
    m_session.DoubleClick(80, 157); // CORE_S3, below CORE_S1 and CORE_S2
    Pause(milliseconds(1500));
    ASSERT_TRUE(Menu("f", "u", "Page Setup"));
    m_session.Shot("setup-reopened");
    m_session.Key("Escape");
    ASSERT_TRUE(m_session.WaitGone("Page Setup", seconds(10)));
    Exit();
    // Cancel wrote nothing: the file reads as it was saved.
    const std::optional<PageRecord> again = SavedRecord(m_design, "CORE", "CORE_S3");
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(*again == *added);
}

TEST_F(SettingsRoad, TheSelectionColourOfTheDrawingOptionsShowsOnTheOpenSheet) {
    StartOn(m_design);
    OpenFirstSheet();
    const ScreenRect sheet{40, 140, 900, 680};
    m_session.Click(500, 500);
    m_session.Key("ctrl+a");
    Pause(milliseconds(800));
    constexpr uint32_t kRed = 0xFF0000; // the selection's colour on a fresh profile
    EXPECT_GT(m_session.Shot("options-before").Count(sheet, kRed), 200) << "the selection shows in red";

    ASSERT_TRUE(Menu("e", "s", "Drawing Options"));
    m_session.Key("alt+s"); // the selection's swatch
    m_session.Key("space");
    const XWindowInfo colours = m_session.WaitForWindow("Colour: Selection", seconds(5));
    ASSERT_FALSE(colours.id.empty()) << "the colour dialog did not open";
    // The basic colours' second row, fourth column: a bright green.
    m_session.Click(colours.rect.left + 86, colours.rect.top + 78);
    m_session.Key("Return");
    ASSERT_TRUE(m_session.WaitGone("Colour: Selection", seconds(10)));
    m_session.Shot("options-chosen");
    m_session.Key("Return");
    ASSERT_TRUE(m_session.WaitGone("Drawing Options", seconds(10)));
    Pause(milliseconds(800));

    // OK wrote the colour into the profile; the sheet draws its selection in it.
    std::ifstream profile(m_session.Folder() + "/config/wiredraw/wiredraw.ini");
    std::string line;
    int r = -1, g = -1, b = -1;
    while (std::getline(profile, line))
        if (line.rfind("Selection=", 0) == 0)
            std::sscanf(line.c_str() + 10, "%d,%d,%d", &r, &g, &b);
    ASSERT_GE(r, 0) << "no selection colour in the profile";
    const uint32_t chosen = static_cast<uint32_t>(r << 16 | g << 8 | b);
    EXPECT_NE(chosen, kRed);
    const Screen after = m_session.Shot("options-after");
    EXPECT_EQ(after.Count(sheet, kRed), 0) << "nothing is drawn in the old colour";
    EXPECT_GT(after.Count(sheet, chosen), 200) << "the selection shows in the new colour";
    Exit();
}

TEST_F(SettingsRoad, TheDesignMenuMakesRenamesSwitchesTellsAndSavesEveryDesign) {
    StartOn(m_design);
    // Design > New Container, named; it stands third, after CORE and IO.
    ASSERT_TRUE(NewContainer("NEWC"));
    Pause(milliseconds(500));
    m_session.Click(57, 141);
    m_session.Key("F2");
    ASSERT_FALSE(m_session.WaitForWindow("Rename Container", seconds(5)).id.empty());
    m_session.Type("RENAMED");
    m_session.Key("Return");
    ASSERT_TRUE(m_session.WaitGone("Rename Container", seconds(10)));
    m_session.Shot("project-renamed");

    // The instance tree, then back to the containers: the way back asks to save, and Yes saves.
    m_session.Key("alt+d");
    Pause(milliseconds(400));
    m_session.Click(132, 327); // Instance Tree
    Pause(milliseconds(1200));
    m_session.Shot("project-instances");
    m_session.Key("alt+d");
    Pause(milliseconds(400));
    m_session.Click(136, 309); // Container Tree
    Pause(milliseconds(1200));
    m_session.Shot("project-save-question");
    m_session.Key("y");
    Pause(milliseconds(1500));
    EXPECT_TRUE(SavedContainer(m_design, "RENAMED")) << "the rename was not saved";
    EXPECT_FALSE(SavedContainer(m_design, "NEWC"));

    // Design > Document Information shows the design's properties.
    m_session.Key("alt+d");
    Pause(milliseconds(400));
    m_session.Click(162, 177);
    ASSERT_FALSE(m_session.WaitForWindow("Document Properties", seconds(5)).id.empty());
    m_session.Key("Escape");
    ASSERT_TRUE(m_session.WaitGone("Document Properties", seconds(10)));

    // One more container, then File > Save All Designs, answered Save.
    ASSERT_TRUE(NewContainer("SECOND"));
    m_session.Key("alt+f");
    Pause(milliseconds(400));
    m_session.Click(77, 214); // Save All Designs
    ASSERT_FALSE(m_session.WaitForWindow("Save All Designs", seconds(5)).id.empty());
    m_session.Shot("project-save-all");
    m_session.Key("alt+s");
    ASSERT_TRUE(m_session.WaitGone("Save All Designs", seconds(10)));
    Pause(milliseconds(1500));
    Exit();
    EXPECT_TRUE(SavedContainer(m_design, "SECOND")) << "Save All did not save the design";
    EXPECT_TRUE(SavedContainer(m_design, "RENAMED"));
}

} // namespace
} // namespace wd::test
