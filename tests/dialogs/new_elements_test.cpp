// New sheet pages of a container: the design settings' size, units and format text, a name the
// container refuses, and the title block that is left out when its library does not open.
#include "app/log_doc.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/new_elements.h"
#include "elements/blocks/table_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "graphics/text/text_item.h"
#include "params/sets/design_settings.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/module.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/design_tree_fixture.h"
#include "tests/support/dialog_input.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <string>

namespace wd::test {
namespace {

class NewElements : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(Start());
        m_document = std::make_unique<CModelDocument>(m_app->GetEngine(), TempPath("new.dsn").c_str());
        CString name("CONT");
        CStatus status;
        m_pContainer = dynamic_cast<CStoredItemContainer*>(m_document->CreateItemContainer(status, name));
        ASSERT_NE(m_pContainer, nullptr) << status.GetCode();
    }
    void TearDown() override {
        m_document.reset();
        EditorTest::TearDown();
    }
    static std::string LogText() {
        std::string text;
        if (CLogDoc* pLog = GetLogDocument())
            for (int i = 0; i < pLog->GetCount(); ++i)
                text += std::string(pLog->GetLine(i)->GetText()) + "\n";
        return text;
    }

    std::unique_ptr<CModelDocument> m_document;
    CStoredItemContainer* m_pContainer = nullptr;
};

TEST_F(NewElements, ANewPageTakesTheDefaultSheetSizeUnitsAndFormatText) {
    CDesignSettings* pSettings = m_app->GetDesignSettings();
    pSettings->SetNumberSetting(6751, 50);
    CDrawingPage* pPage = CreateChildWithDefaults(m_pContainer, "SHEET1");
    ASSERT_NE(pPage, nullptr);
    CStatus status;
    EXPECT_EQ(pPage->GetName(status), CString("SHEET1"));
    const PageRecord& record = pPage->GetRecord();
    EXPECT_EQ(record.width, static_cast<uint32_t>(pSettings->GetCurrentSheetWidth()));
    EXPECT_EQ(record.height, static_cast<uint32_t>(pSettings->GetCurrentSheetHeight()));
    EXPECT_GT(record.width, 0u);
    EXPECT_EQ(record.unitLength, 50u);
    EXPECT_EQ(pPage->GetSecondText(), pSettings->GetSheetSizeText());
    EXPECT_TRUE(pPage->GetList(CDrawingPage::kKind65List).IsEmpty()) << "no title block is set";

    CDrawingPage* pUnnamed = CreateChildWithDefaults(m_pContainer, nullptr);
    ASSERT_NE(pUnnamed, nullptr) << "the container makes up a name";
    EXPECT_NE(pUnnamed->GetName(status), CString("SHEET1"));
}

// Every conversion of a page divides by its unit length: a unit the settings hold wrong leaves the
// page its own.
TEST_F(NewElements, ANewPageKeepsItsOwnUnitLengthForAUnitThatIsNotPositive) {
    for (const int nUnit : {0, -5}) {
        SCOPED_TRACE(nUnit);
        m_app->GetDesignSettings()->SetNumberSetting(6751, nUnit);
        CDrawingPage* pPage = CreateChildWithDefaults(m_pContainer, nullptr);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->GetRecord().unitLength, PageRecord{}.unitLength);
    }
}

TEST_F(NewElements, ANameTheContainerRefusesThrowsItsStatus) {
    bool bThrown = false;
    try {
        CreateChildWithDefaults(m_pContainer, std::string(40, 'N').c_str());
    } catch (CException* pException) {
        bThrown = dynamic_cast<CStatusException*>(pException) != nullptr;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST_F(NewElements, ATitleBlockLibraryThatDoesNotOpenIsAWarningAndThePageStaysPlain) {
    CDesignSettings* pSettings = m_app->GetDesignSettings();
    const std::string library = TempPath("no-such-library.dsn");
    pSettings->SetTextSetting(5265, library.c_str());
    pSettings->SetTextSetting(5270, "FRAME_A4");
    CDrawingPage* pPage = CreateChildWithDefaults(m_pContainer, "SHEET2");
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(pPage->GetList(CDrawingPage::kKind65List).IsEmpty());
    EXPECT_NE(LogText().find(library), std::string::npos) << LogText();
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << "a warning in the log, not a box";
}

// Without a library named, the title block is looked for in the program's own folder.
TEST_F(NewElements, WithoutALibraryNamedTheTitleBlockIsLookedForBesideTheProgram) {
    char module[1024] = "";
    const std::string program(module, ::GetModuleFileNameA(nullptr, module, sizeof module));
    const std::string expected = program.substr(0, program.rfind('/') + 1) + DefaultTitleBlockLibraryName();
    CDesignSettings* pSettings = m_app->GetDesignSettings();
    pSettings->SetTextSetting(5265, "");
    pSettings->SetTextSetting(5270, "FRAME_A4");
    ASSERT_NE(CreateChildWithDefaults(m_pContainer, "SHEET4"), nullptr);
    EXPECT_NE(LogText().find(" " + expected + " "), std::string::npos) << LogText();
}

// A new container without a name asks for one: OK makes it under the name typed, Cancel makes none.
TEST_F(NewElements, AContainerWithoutANameIsNamedInItsDialogOrNotMade) {
    TreeProject project;
    project.AttachModel(m_document.get());
    for (const int nAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nAnswer);
        CString name;
        Steps({[nAnswer] {
            ::SetDlgItemTextA(ActiveDialog(), CNameEntryDlg::kTextField, "TYPED");
            ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(nAnswer), 0);
        }});
        CModelObject* pContainer = project.NewItemContainer(name, FALSE, FALSE, nullptr, FALSE);
        CStatus status;
        if (nAnswer == IDOK) {
            ASSERT_NE(pContainer, nullptr);
            EXPECT_EQ(name, CString("TYPED"));
            EXPECT_EQ(pContainer->GetName(status), CString("TYPED"));
        } else {
            EXPECT_EQ(pContainer, nullptr);
            EXPECT_TRUE(name.IsEmpty());
        }
    }
}

// A container made with its first sheet hands the sheet back, and a new item line hangs one level
// below its parent line (a line without a parent is a top line); in the tree of instances it is an
// instance's line.
TEST_F(NewElements, ANewContainerHandsBackItsFirstSheetAndANewLineHangsBelowItsParent) {
    TreeProject project;
    project.AttachModel(m_document.get());
    CString name("BOX");
    CModelObject* pChild = nullptr;
    ASSERT_NE(project.NewItemContainer(name, TRUE, FALSE, &pChild, FALSE), nullptr);
    ASSERT_NE(pChild, nullptr);
    CStatus status;
    std::unique_ptr<CTreeNode> pTop(project.NewDocItem("BOX", nullptr, nullptr));
    std::unique_ptr<CTreeNode> pLine(project.NewDocItem(pChild->GetName(status), pTop.get(), pChild));
    EXPECT_EQ(pTop->GetLevel(), 0);
    EXPECT_EQ(pLine->GetParent(), pTop.get());
    EXPECT_EQ(pLine->GetLevel(), 1);
    EXPECT_FALSE(pLine->IsGrey()) << "a new item is shown as any other";
    EXPECT_EQ(pLine->GetType(), kNodeItem);
    project.SetTreeMode(2);
    std::unique_ptr<CTreeNode> pInstance(project.NewDocItem(pChild->GetName(status), pTop.get(), pChild));
    EXPECT_EQ(pInstance->GetType(), kNodeInstanceItem);
}

// Showing the first sheet needs the container's line in the tree: without one it is an error of
// the program's own.
TEST_F(NewElements, ShowingTheFirstSheetOfAContainerWithoutALineIsAnError) {
    TreeProject project;
    project.AttachModel(m_document.get());
    project.Build();
    CString name("BOX");
    CModelObject* pChild = nullptr;
    bool bThrown = false;
    try {
        project.NewItemContainer(name, TRUE, TRUE, &pChild, TRUE);
    } catch (CException* pException) {
        bThrown = dynamic_cast<CAppException*>(pException) != nullptr;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_NE(pChild, nullptr);
}

// The title block of the settings stands in the page's lower right corner, inside its margins.
TEST_F(NewElements, TheTitleBlockStandsInTheLowerRightCornerInsideTheMargins) {
    CStatus status;
    const std::string library = TempPath("frames.wdd");
    CModelDocument* pLibrary = m_app->GetEngine()->CreateModelDocument(library.c_str(), status);
    ASSERT_NE(pLibrary, nullptr);
    auto* pFrame = dynamic_cast<CDrawing*>(pLibrary->CreateDrawing(status, 33, "FRAME"));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetBounds(status, 0, 0, 200, 80);
    ASSERT_FALSE(m_app->GetEngine()->SaveDocument(pLibrary).IsFailure());
    CDesignSettings* pSettings = m_app->GetDesignSettings();
    pSettings->SetTextSetting(5265, library.c_str());
    pSettings->SetTextSetting(5270, "");
    CDrawingPage* pPage = CreateChildWithDefaults(m_pContainer, "SHEET3");
    ASSERT_NE(pPage, nullptr);
    pPage->SetVerticalMargin(status, 100);
    pPage->SetHorizontalMargin(status, 150);
    pSettings->SetTextSetting(5270, "FRAME");
    AddDefaultTitleBlock(pPage);
    const CShortPtrArray& blocks = pPage->GetList(CDrawingPage::kKind65List);
    ASSERT_EQ(blocks.GetSize(), 1);
    auto* pBlock = static_cast<CTableElement*>(blocks.GetAt(0));
    const SIZE inside = pPage->GetPrintableArea(true);
    const SIZE whole = pPage->GetPrintableArea(false);
    ASSERT_LT(inside.cx, whole.cx) << "the margins take their share";
    const RECT bounds = pBlock->GetBounds(status);
    const double scale = pPage->GetRoundedScale();
    EXPECT_EQ(pBlock->GetX(), inside.cx - static_cast<int32_t>(scale * (bounds.right - bounds.left) + 10.0));
    EXPECT_EQ(pBlock->GetY(), inside.cy - static_cast<int32_t>(scale * (bounds.bottom - bounds.top) + 10.0));
    AddDefaultTitleBlock(nullptr); // no page, nothing to place
}

} // namespace
} // namespace wd::test
