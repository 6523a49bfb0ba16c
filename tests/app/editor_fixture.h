// What the tests of the editor's front end share: the application started as the program starts
// it (command line, profile choice, start-up), on the headless display, with a configuration
// folder of its own (XDG_CONFIG_HOME), steps run inside its message loop, and its profile read
// back after it ended.
#pragma once

#include "app/design_app.h"
#include "platform/display/headless/headless_display.h"
#include "tests/support/when_idle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDesignDoc;
class CDrawGroup;
class CGdiCache;
class CSheetDoc;

namespace wd_gen {
class CGeneratedDesign;
}

namespace wd::test {

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    display::HeadlessDisplay& Display();
    // Makes the application with that command line and runs its start (InitApplication and
    // InitInstance); the start's result.
    BOOL Start(const std::string& commandLine = "");
    // Starts, runs the steps one after the other in the message loop, then exits through the
    // Exit command; the exit code.
    int RunApp(std::vector<std::function<void()>> steps, const std::string& commandLine = "");
    // Ends a started application without running its loop.
    void Stop();

    // Opens the design file in the started application as a project that shows the instance
    // hierarchy (tree mode 2); null when it did not open.
    CDesignDoc* OpenInstanceTree(const std::string& path);
    // A new design of the second family, made as the main frame's command makes it; its project,
    // null when none opened.
    CDesignDoc* NewSecondTypeDesign();

    void Command(UINT nID);
    void Click(HWND hwnd, int x, int y);
    void Type(const std::string& text) { Display().TypeText(text); }
    void Key(unsigned vk) { Display().TypeKey(vk); }
    CFrameWnd* MainFrame() const;
    std::string TempPath(const std::string& name) const { return m_folder + "/" + name; }
    // The profile the program uses (under the configuration folder).
    std::string ProfilePath() const { return m_folder + "/wiredraw/wiredraw.ini"; }
    std::string ReadProfile(const std::string& section, const std::string& entry) const;
    std::string Screenshot(HWND hwnd, const std::string& name);

    std::string m_folder;
    std::unique_ptr<CDesignApp> m_app;
};

// The fill areas in the group and the groups inside it: the editors show outlines only.
int CountFillAreas(const CDrawGroup* pGroup);

// The generator's graphics sheet, shown by a sheet document of its own outside the program's
// windows; the design lives as long as the sheet that shows it.
class GraphicsSheetDoc {
public:
    GraphicsSheetDoc();
    ~GraphicsSheetDoc();
    GraphicsSheetDoc(const GraphicsSheetDoc&) = delete;
    GraphicsSheetDoc& operator=(const GraphicsSheetDoc&) = delete;
    // The sheet with the page opened in it; null when it did not open.
    CSheetDoc* Open();

private:
    std::unique_ptr<wd_gen::CGeneratedDesign> m_pDesign;
    std::unique_ptr<CGdiCache> m_pCache;
    std::unique_ptr<CSheetDoc> m_pSheet;
};

} // namespace wd::test
