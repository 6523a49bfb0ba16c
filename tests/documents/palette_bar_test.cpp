// The palette bar of the drawing templates: choosing a button drops the current document's tool,
// Escape releases it by the key's repeat count, and the bitmap tool asks for its file and refuses
// one that is no bitmap.
#include "tests/documents/documents_fixture.h"

#include "documents/drawing/doc_template_base.h"
#include "documents/drawing/palette_bar.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/user/input.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/when_idle.h"
#include "views/tools/tool_base.h"

#include <filesystem>
#include <fstream>

namespace wd::test {
namespace {

constexpr WORD kPaletteBitmap = 26190; // a strip of three 16 x 15 images
constexpr UINT kLineTool = 2131;

// A drawing template whose palette holds the selection, line and bitmap tools.
class PaletteTemplate : public CDocTemplateBase {
public:
    PaletteTemplate(CWnd* pParent)
        : CDocTemplateBase(4003, RUNTIME_CLASS(CDrawingDoc), nullptr, nullptr, FALSE), m_pParent(pParent) {}
    CWnd* CreatePaletteBar() override {
        auto* pBar = new CPaletteBar(this);
        const UINT ids[] = {kSelectToolCommand, kLineTool, kBitmapToolCommand};
        if (!pBar->CreateBar(m_pParent, 100, 80, FALSE, FALSE) ||
            !pBar->SetButtons(kPaletteBitmap, ids, 3, 0)) {
            delete pBar;
            return nullptr;
        }
        return pBar;
    }
    CWnd* m_pParent;
};

class PaletteBar : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        WdResetMessageBoxScript();
        RegisterTestBitmap(kPaletteBitmap, 48, 15,
                           [](int x, int) { return x % 16 < 8 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
        m_frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(
            m_frame->Create(nullptr, "Palette", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
        m_template = std::make_unique<PaletteTemplate>(m_frame.get());
        m_doc = std::make_unique<CDrawingDoc>();
        m_doc->m_bAutoDelete = FALSE;
        m_doc->SetDocTemplate(m_template.get());
        m_view = new HintView;
        m_doc->AddView(m_view);
        m_template->SetExtraObject(m_doc.get());
        m_bar = m_doc->GetPaletteBar();
        ASSERT_NE(m_bar, nullptr);
        m_bar->ShowWindow(SW_SHOWNA);
        m_dir = std::filesystem::temp_directory_path() / ("wd-palette-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        if (m_view != nullptr) {
            m_doc->RemoveView(m_view);
            delete m_view;
        }
        m_doc.reset();
        m_template.reset();
        m_frame.reset();
        std::filesystem::remove_all(m_dir);
        WdResetMessageBoxScript();
        FrameTest::TearDown();
    }
    // Chooses the bitmap button and answers its file prompt with the path.
    void ChooseBitmap(const std::string& path) {
        WhenIdle([this, path] {
            HWND hDialog = ::GetActiveWindow();
            char button[32] = "";
            ::GetDlgItemTextA(hDialog, IDOK, button, sizeof button);
            m_promptButton = button;
            ::SetDlgItemTextA(hDialog, edt1, path.c_str());
            ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
        });
        m_bar->SelectButton(2, nullptr);
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::unique_ptr<CFrameWnd> m_frame;
    std::unique_ptr<PaletteTemplate> m_template;
    std::unique_ptr<CDrawingDoc> m_doc;
    HintView* m_view = nullptr;
    CPaletteBar* m_bar = nullptr;
    std::filesystem::path m_dir;
    std::string m_promptButton; // the file prompt's OK button, as ChooseBitmap found it
};

TEST_F(PaletteBar, ANewButtonDropsTheActiveTool) {
    m_doc->SetActiveTool(new CEditToolA);
    m_bar->SelectButton(1, nullptr);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>{kHintDropTool});
    EXPECT_EQ(m_bar->GetCurrentCommand(), static_cast<int>(kLineTool));
    EXPECT_EQ(m_bar->GetCheckedButton(), 1);
    // A command without a button unchecks to the first one and is recorded all the same.
    m_bar->PressCommand(4321, nullptr);
    EXPECT_EQ(m_bar->GetCheckedButton(), 0);
    EXPECT_EQ(m_bar->GetCurrentCommand(), 4321);
    // The return command has the next tool go back to selection; the select tool ends that.
    m_bar->PressCommand(kReturnToSelectCommand, nullptr);
    EXPECT_TRUE(m_bar->GetReturnFlag());
    m_bar->PressCommand(kSelectToolCommand, nullptr);
    EXPECT_FALSE(m_bar->GetReturnFlag());
    // A document named in the call loses its tool, not the palette's current one.
    auto pOther = std::make_unique<CDrawingDoc>();
    pOther->m_bAutoDelete = FALSE;
    pOther->SetDocTemplate(m_template.get());
    pOther->SetActiveTool(new CEditToolA);
    m_doc->SetActiveTool(new CEditToolA);
    m_bar->SelectButton(1, pOther.get());
    EXPECT_EQ(pOther->GetActiveTool(), nullptr);
    EXPECT_NE(m_doc->GetActiveTool(), nullptr);
}

// Buttons carry 16-bit command ids: the highest is found like any other, and a number outside them
// is no button's, even where its low 16 bits would name one.
TEST_F(PaletteBar, EverySixteenBitCommandIsFoundAndAWiderNumberNamesNoButton) {
    const UINT ids[] = {kLineTool, 0xffff};
    ASSERT_TRUE(m_bar->SetButtons(kPaletteBitmap, ids, 2, 0));
    const struct {
        int nCommand;
        BOOL bOffered;
        int nChecked;
    } cases[] = {
        {0xffff, TRUE, 1},
        {static_cast<int>(kLineTool), TRUE, 0},
        {-1, FALSE, 0},
        {0x10000 + 0xffff, FALSE, 0},
        {0x10000 + static_cast<int>(kLineTool), FALSE, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_bar->OffersCommand(c.nCommand), c.bOffered) << c.nCommand;
        m_bar->SelectButton(1, nullptr);
        m_bar->PressCommand(c.nCommand, nullptr);
        EXPECT_EQ(m_bar->GetCheckedButton(), c.nChecked) << c.nCommand;
        EXPECT_EQ(m_bar->GetCurrentCommand(), c.nCommand);
    }
}

TEST_F(PaletteBar, ADocumentThatGoesIsNoLongerThePalettesAndLeavesItOnTheFirstButton) {
    auto pOther = std::make_unique<CDrawingDoc>();
    pOther->m_bAutoDelete = FALSE;
    pOther->SetDocTemplate(m_template.get());
    m_bar->SelectButton(1, nullptr);
    // Another document goes: the palette's own stays.
    pOther.reset();
    EXPECT_EQ(m_template->GetExtraObject(), m_doc.get());
    EXPECT_EQ(m_bar->GetCheckedButton(), 0);
    m_bar->SelectButton(1, nullptr);
    m_doc->RemoveView(m_view);
    delete m_view;
    m_view = nullptr;
    m_doc.reset();
    EXPECT_EQ(m_template->GetExtraObject(), nullptr);
    EXPECT_EQ(m_bar->GetCheckedButton(), 0);
    m_doc = std::make_unique<CDrawingDoc>();
    m_doc->m_bAutoDelete = FALSE;
}

// A creating tool that made nothing.
class EmptyCreateTool : public CEditToolA {
public:
    explicit EmptyCreateTool(BOOL bMoved) {
        m_nMode = kToolModeCreateObject;
        SetAnchor(CPoint(0, 0));
        m_bTracking = TRUE;
        m_nMoved = bMoved ? 1 : 0;
    }
};

TEST_F(PaletteBar, ACreationWithoutAnObjectReturnsToSelectionUnlessTheMouseMoved) {
    for (BOOL bMoved : {FALSE, TRUE}) {
        SCOPED_TRACE(bMoved);
        m_bar->SelectButton(1, nullptr);
        m_doc->SetActiveTool(new EmptyCreateTool(bMoved));
        m_doc->ApplyToolResult(100, 1);
        EXPECT_EQ(m_bar->GetCheckedButton(), bMoved ? 1 : 0);
        m_doc->DropActiveTool();
    }
}

TEST_F(PaletteBar, EscapeReleasesTheToolByItsRepeatCount) {
    for (int nRepeat : {1, 2}) {
        SCOPED_TRACE(nRepeat);
        m_bar->SelectButton(1, nullptr);
        m_doc->SetActiveTool(new CEditToolA);
        m_view->m_hints.clear();
        m_bar->SendMessage(WM_KEYDOWN, VK_ESCAPE, MAKELPARAM(nRepeat, 1));
        EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
        // Held down, the key returns the palette to the selection tool first, which drops the
        // tool without applying it.
        const std::vector<LPARAM> expected = nRepeat > 1 ? std::vector<LPARAM>{kHintDropTool}
                                                         : std::vector<LPARAM>{kHintApplyTool, kHintDropTool};
        EXPECT_EQ(m_view->Hints(), expected);
        EXPECT_EQ(m_bar->GetCheckedButton(), nRepeat > 1 ? 0 : 1);
    }
    // With no tool, Escape returns to the selection tool.
    m_bar->SelectButton(1, nullptr);
    m_bar->SendMessage(WM_KEYDOWN, VK_ESCAPE, MAKELPARAM(1, 1));
    EXPECT_EQ(m_bar->GetCurrentCommand(), static_cast<int>(kSelectToolCommand));
}

TEST_F(PaletteBar, TheBitmapToolRefusesAFileThatIsNoBitmap) {
    WdScriptMessageBoxAnswers({IDOK});
    ChooseBitmap(WriteFile("notes.txt", "no bitmap here"));
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("not a bitmap"), std::string::npos);
    EXPECT_EQ(m_bar->GetCheckedButton(), 0);
    EXPECT_EQ(m_bar->GetCurrentCommand(), static_cast<int>(kSelectToolCommand));
    EXPECT_EQ(m_bar->FindTool(kBitmapToolCommand), nullptr);
    EXPECT_FALSE(m_bar->GetReturnFlag());
}

TEST_F(PaletteBar, TheBitmapToolKeepsOneOptionObjectWithTheLastFile) {
    std::string bmp = "BM";
    bmp += std::string(60, '\0');
    const std::string first = WriteFile("first.bmp", bmp);
    const std::string second = WriteFile("second.bmp", bmp);
    ChooseBitmap(first);
    EXPECT_EQ(m_promptButton, "&Open") << "a box to open a file";
    auto* pOptions = dynamic_cast<CFontToolOptions*>(m_bar->FindTool(kBitmapToolCommand));
    ASSERT_NE(pOptions, nullptr);
    EXPECT_STREQ(pOptions->m_strText, first.c_str());
    EXPECT_TRUE(m_bar->GetReturnFlag());
    ChooseBitmap(second);
    EXPECT_EQ(m_bar->FindTool(kBitmapToolCommand), pOptions);
    EXPECT_STREQ(pOptions->m_strText, second.c_str());
    EXPECT_TRUE(WdShownMessageBoxes().empty());

    // SetTool without an entry keeps nothing: the caller keeps the object.
    CFontToolOptions stray;
    EXPECT_FALSE(m_bar->SetTool(9999, &stray));
    EXPECT_EQ(m_bar->FindTool(9999), nullptr);
    // A command without a button keeps a tool once it has an entry of its own.
    m_bar->AddEntry(9999);
    m_bar->AddEntry(9999);
    auto* pKept = new CFontToolOptions;
    ASSERT_TRUE(m_bar->SetTool(9999, pKept));
    EXPECT_EQ(m_bar->FindTool(9999), pKept);
}

// Buttons given a bitmap each are set up as those of one strip: each command keeps its tool.
TEST_F(PaletteBar, ButtonsWithABitmapEachKeepTheirTools) {
    const UINT bitmaps[] = {kPaletteBitmap, kPaletteBitmap};
    const UINT ids[] = {kSelectToolCommand, kLineTool};
    ASSERT_TRUE(m_bar->SetButtonsWithBitmaps(bitmaps, ids, 2, 0));
    auto* pOptions = new CFontToolOptions;
    ASSERT_TRUE(m_bar->SetTool(kLineTool, pOptions));
    EXPECT_EQ(m_bar->FindTool(kLineTool), pOptions);
    EXPECT_EQ(m_bar->FindTool(kBitmapToolCommand), nullptr) << "the old buttons' entries are gone";
    // Buttons whose bitmap cannot be loaded are refused.
    EXPECT_FALSE(m_bar->SetButtons(kPaletteBitmap + 1, ids, 2, 0));
}

// The close box hides the palette and records it hidden.
TEST_F(PaletteBar, TheCloseBoxHidesThePaletteAndRecordsIt) {
    m_template->CreateSettings();
    m_template->FillSettings();
    ASSERT_TRUE(m_template->IsPaletteEnabled());
    m_bar->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_bar->IsWindowVisible());
    EXPECT_FALSE(m_template->IsPaletteEnabled());
}

} // namespace
} // namespace wd::test
