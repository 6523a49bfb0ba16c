// Opening the sheet an instance refers to (the sheet view's Open Selected): a block instance names
// the container of its definition, whose first sheet opens in the project and becomes the active
// one; a design file named beside it that is no regular file opens nothing and says so.
#include "dbcore/document/model_document.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "graphics/shapes/instance_shape.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/project_generator.h"

#include <string>

namespace wd::test {
namespace {

// Generates a project file, opens it in the application with the first sheet of its first
// container showing, and points an instance on that sheet at the second container. Each test then
// opens that instance through its shape and judges the outcome by the name of the sheet in the
// active frame and by the message boxes recorded. The tests share the project, sheet and instance
// pointers that SetUp fills, so an assertion failing there keeps the test body from running with a
// null one.
class OpenReferencedSheet : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        const std::string path = TempPath("blocks.wdp");
        {
            // The inner scope destroys the generating engine before the application starts and
            // opens the file.
            CModelEngine engine;
            wd_gen::CProjectShape shape;
            shape.bSecondFormat = false;
            ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
        }
        ASSERT_TRUE(Start());
        m_pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(m_pProject, nullptr);
        CStatus status;
        auto* pContainer =
            dynamic_cast<CStoredItemContainer*>(m_pProject->GetModelDocument()->LoadItemContainer(
                wd_gen::ProjectContainerName(0).c_str(), status));
        ASSERT_NE(pContainer, nullptr);
        CDrawingPage* pPage = pContainer->FindItem(wd_gen::ProjectSheetName(0, 0).c_str(), status);
        ASSERT_NE(pPage, nullptr);
        m_pSheet = dynamic_cast<CSheetDoc*>(m_pProject->OpenSheetDocument(pPage, nullptr));
        ASSERT_NE(m_pSheet, nullptr);
        const CShortPtrArray& instances = pPage->GetList(CDrawingPage::kInstances);
        ASSERT_GT(instances.GetSize(), 0);
        // The sheet's part made a block of the second container.
        m_pBlock = dynamic_cast<CKind13Element*>(static_cast<CModelObject*>(instances.GetAt(0)));
        ASSERT_NE(m_pBlock, nullptr);
        // Indices count from zero: the sheet lies in container 0 and the block now names container
        // 1, so a successful open must change the active sheet.
        m_pBlock->SetDefinitionName(status, wd_gen::ProjectContainerName(1).c_str());
        m_pBlock->SetLibraryName(status, "");
    }
    // Runs after a failed assertion too, so scripted answers don't carry over into the next test.
    void TearDown() override {
        WdResetMessageBoxScript();
        EditorTest::TearDown();
    }
    // Open Selected on the block in the sheet's view.
    void OpenBlock() {
        CInstanceShape* pShape = m_pSheet->FindInstanceShape(m_pBlock);
        ASSERT_NE(pShape, nullptr);
        POSITION position = m_pSheet->GetFirstViewPosition();
        pShape->Open(m_pSheet->GetNextView(position));
    }
    // Gives an empty string when there is no active frame or its document is no sheet, so the
    // comparison fails instead of dereferencing null.
    std::string ActiveSheetName() {
        auto* pFrame = dynamic_cast<CMDIFrameWnd*>(MainFrame());
        CFrameWnd* pActive = pFrame != nullptr ? pFrame->GetActiveFrame() : nullptr;
        auto* pSheet = pActive != nullptr ? dynamic_cast<CSheetDoc*>(pActive->GetActiveDocument()) : nullptr;
        CStatus status;
        return pSheet != nullptr ? std::string(pSheet->GetPage()->GetName(status)) : std::string();
    }

    CDesignDoc* m_pProject = nullptr;
    CSheetDoc* m_pSheet = nullptr;
    CKind13Element* m_pBlock = nullptr;
};

TEST_F(OpenReferencedSheet, ABlockOpensTheFirstSheetOfItsContainer) {
    OpenBlock();
    EXPECT_EQ(ActiveSheetName(), wd_gen::ProjectSheetName(1, 0));
    EXPECT_TRUE(WdShownMessageBoxes().empty());
}

TEST_F(OpenReferencedSheet, ADesignFileThatIsNoRegularFileOpensNothing) {
    CStatus status;
    // A device, a directory and a missing file: the first two exist, so checking for existence
    // alone would not reject them.
    for (const char* library : {"/dev/null", "/tmp", "no-such-design.wdp"}) {
        SCOPED_TRACE(library);
        m_pBlock->SetLibraryName(status, library);
        // The answer has to be queued before the open that brings up the box.
        WdScriptMessageBoxAnswers({IDOK});
        OpenBlock();
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "nothing to open is said once";
        EXPECT_EQ(ActiveSheetName(), wd_gen::ProjectSheetName(0, 0));
        // Clears the record for each pass, as the count of one is expected per library, not over
        // all three.
        WdResetMessageBoxScript();
    }
}

} // namespace
} // namespace wd::test
