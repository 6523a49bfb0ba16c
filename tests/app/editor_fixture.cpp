/*
 * Runs the editor application inside a test, on a headless display and with a temporary folder as
 * its configuration home. SetUp prepares the display and folder, then a test either calls Start
 * and works on the live application or hands RunApp a list of steps that its message loop
 * executes. Both paths share m_app, which is empty again after RunApp or Stop. TearDown stops
 * whatever still runs before it deletes the folder.
 */
#include "tests/app/editor_fixture.h"

#include "app/log_doc.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/graphic_shapes.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/gdi/device_caps.h"
#include "platform/win/profile/profile.h"
#include "tests/generator/design_generator.h"

#include <cstdlib>
#include <filesystem>

namespace wd::test {

display::HeadlessDisplay& EditorTest::Display() {
    return *display::CurrentHeadlessDisplay();
}

void EditorTest::SetUp() {
    // One headless display for the whole program, whichever fixture made it.
    if (!display::CurrentHeadlessDisplay())
        display::SetDisplay(std::make_unique<display::HeadlessDisplay>());
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/wd-editor-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    ::setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    // A print with no file named lands in the test's folder, not in the shared temporary one.
    WdSetPrintFolder(m_folder.c_str());
    WdResetMessageBoxScript();
}

void EditorTest::TearDown() {
    Stop();
    ResetIdleWork();
    WdSetPrintFolder("");
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

BOOL EditorTest::Start(const std::string& commandLine) {
    // m_lpCmdLine points into this string's buffer, so the string is static and outlives the call;
    // the next Start overwrites it.
    static std::string s_commandLine;
    s_commandLine = commandLine;
    m_app = std::make_unique<CDesignApp>();
    m_app->m_lpCmdLine = s_commandLine.data();
    m_app->m_pszExeName = "wiredraw";
    if (!m_app->InitApplication())
        return FALSE;
    return m_app->InitInstance();
}

int EditorTest::RunApp(std::vector<std::function<void()>> steps, const std::string& commandLine) {
    EXPECT_TRUE(Start(commandLine));
    // m_app stays set on this early return, and TearDown's Stop releases it.
    if (!m_app->m_pMainWnd)
        return -1;
    // Exit goes last, because the steps run in order and Run returns only once the loop ends.
    steps.push_back([this] {
        // Lines logged during the test leave the log modified: its save question is answered No.
        if (CLogDoc* pLog = GetLogDocument(); pLog && pLog->IsModified())
            WdScriptMessageBoxAnswers({IDNO});
        Command(ID_APP_EXIT);
    });
    Steps(std::move(steps));
    const int nExit = m_app->Run();
    m_app.reset();
    return nExit;
}

void EditorTest::Stop() {
    if (!m_app)
        return;
    if (m_app->m_pMainWnd && m_app->m_pMainWnd->m_hWnd)
        m_app->m_pMainWnd->DestroyWindow();
    // Messages still queued are dropped undispatched, a WM_QUIT among them, so that none reaches
    // the loop of an application started later.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    m_app.reset();
}

void EditorTest::Command(UINT nID) {
    // Posted, not sent: the command is handled after the current step has returned, so its effects
    // are checked in a later step.
    MainFrame()->PostMessage(WM_COMMAND, nID, 0);
}

void EditorTest::Click(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(hwnd, &p);
    Display().MoveMouse(p);
    Display().PressButton(p, display::MouseButton::Left);
    Display().ReleaseButton(p, display::MouseButton::Left);
}

CFrameWnd* EditorTest::MainFrame() const {
    return m_app ? static_cast<CFrameWnd*>(m_app->m_pMainWnd) : nullptr;
}

std::string EditorTest::ReadProfile(const std::string& section, const std::string& entry) const {
    char buffer[512] = {};
    ::GetPrivateProfileStringA(section.c_str(), entry.c_str(), "<none>", buffer, sizeof buffer,
                               ProfilePath().c_str());
    return buffer;
}

std::string EditorTest::Screenshot(HWND hwnd, const std::string& name) {
    RECT rect;
    ::GetWindowRect(hwnd, &rect);
    // The window is found by a point just inside its corner: a window at (60, 50) is looked up at
    // (65, 55).
    display::DisplayWindowId id = Display().WindowAt(POINT{rect.left + 5, rect.top + 5});
    std::string path = std::string(WD_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(Display().SavePng(id, path)) << name;
    return path;
}

CDesignDoc* EditorTest::OpenInstanceTree(const std::string& path) {
    auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    if (pProject != nullptr) {
        pProject->SetTreeMode(2);
        pProject->RebuildTree(FALSE);
    }
    return pProject;
}

CDesignDoc* EditorTest::NewSecondTypeDesign() {
    auto* pFrame = dynamic_cast<CMainFrameEx*>(MainFrame());
    if (pFrame == nullptr)
        return nullptr;
    pFrame->OnNewDesignSecondType();
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4010);
    POSITION position = pTemplate != nullptr ? pTemplate->GetFirstDocPosition() : nullptr;
    return position != nullptr ? dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position)) : nullptr;
}

int CountFillAreas(const CDrawGroup* pGroup) {
    int nFills = 0;
    for (int i = 0; i < pGroup->GetChildCount(); ++i) {
        CDrawObj* pChild = pGroup->GetChild(i);
        // A group holding one fill area and an inner group with two gives 3.
        if (dynamic_cast<CFillAreaShape*>(pChild) != nullptr)
            ++nFills;
        else if (auto* pInner = dynamic_cast<CDrawGroup*>(pChild))
            nFills += CountFillAreas(pInner);
    }
    return nFills;
}

GraphicsSheetDoc::GraphicsSheetDoc()
    : m_pDesign(std::make_unique<wd_gen::CGeneratedDesign>(wd_gen::GraphicsSheet())),
      m_pCache(std::make_unique<CGdiCache>(15)) {}

// Defined here, where the types the header only declares are complete. Members go in reverse
// order: the sheet first, then the cache and design it uses.
GraphicsSheetDoc::~GraphicsSheetDoc() = default;

CSheetDoc* GraphicsSheetDoc::Open() {
    m_pSheet = std::make_unique<CSheetDoc>();
    // The unique_ptr owns the sheet, so the document must not delete itself on closing.
    m_pSheet->m_bAutoDelete = FALSE;
    m_pSheet->SetGdiCache(m_pCache.get());
    CShapeRef ref(&m_pDesign->Page(), nullptr, nullptr);
    return m_pSheet->OnOpenRequest(CDocOpenRequest(&ref)) ? m_pSheet.get() : nullptr;
}

} // namespace wd::test
