// Sheets shown through an instance of a generated hierarchical design (DEF0 places U1 of DEF1,
// which places leaves of DEF2): the instance item is the sheet's context, the sheet is read-only,
// Open Selected on a block goes one level down through the block's instance, the context's
// lookups find that instance's mirrors, and the sheet frame's item views show which instance of
// the hierarchy a sheet stands for.
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "connect/word_index.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/objects/mirrored_child.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/instance_shape.h"
#include "params/items/design_prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/view_ids.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/hierarchy_generator.h"
#include "tests/generator/project_generator.h"
#include "views/sheet_frame.h"
#include "views/sheet_item_view.h"

#include <string>

namespace wd::test {
namespace {

class InstanceContextTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        wd_gen::CHierarchyShape shape; // three levels
        shape.nInstances = 7;
        ASSERT_FALSE(wd_gen::CGeneratedHierarchy::Save(shape, TempPath("hier.dsn").c_str()).IsFailure());
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("hier.dsn").c_str()));
        ASSERT_NE(m_project, nullptr);
        m_project->SetTreeMode(2);
        m_project->RebuildTree(FALSE);
        CStatus status;
        CAltFormatDocument* pAlt = m_project->GetAltDocument();
        ASSERT_NE(pAlt, nullptr);
        if (!pAlt->IsHierarchyBuilt())
            pAlt->BuildHierarchy(status);
        m_pTop = dynamic_cast<CInstanceItem*>(pAlt->GetTopInstance());
        ASSERT_NE(m_pTop, nullptr);
        ASSERT_GT(m_pTop->GetChildCount(), 0);
    }
    void TearDown() override {
        WdResetMessageBoxScript();
        EditorTest::TearDown();
    }
    // The first instance of the level, down the first children.
    CInstanceItem* FirstInstance(int nLevel) const {
        CInstanceItem* pInstance = m_pTop;
        for (int i = 0; i < nLevel && pInstance != nullptr; ++i)
            pInstance = pInstance->GetChildCount() > 0 ? pInstance->GetChild(0) : nullptr;
        return pInstance;
    }
    CDrawingPage* FirstPage(int nLevel) const {
        CStatus status;
        CInstanceItem* pInstance = FirstInstance(nLevel);
        auto* pDefinition = pInstance != nullptr
                                ? dynamic_cast<CStoredItemContainer*>(pInstance->GetDefinition(status))
                                : nullptr;
        return pDefinition != nullptr ? pDefinition->LoadItem(0, status) : nullptr;
    }
    // The sheet of the level's first page, through the instance (none: as itself).
    CSheetDoc* Open(int nLevel, CInstanceItem* pInstance) {
        return dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(FirstPage(nLevel), pInstance));
    }
    static CKind13Element* FirstBlock(CSheetDoc* pSheet) {
        const CShortPtrArray& instances = pSheet->GetPage()->GetList(CDrawingPage::kInstances);
        return instances.GetSize() > 0
                   ? dynamic_cast<CKind13Element*>(static_cast<CModelObject*>(instances[0]))
                   : nullptr;
    }
    static CSheetFrame* FrameOf(CDocument* pDoc) {
        POSITION position = pDoc->GetFirstViewPosition();
        CView* pView = position != nullptr ? pDoc->GetNextView(position) : nullptr;
        return pView != nullptr ? dynamic_cast<CSheetFrame*>(pView->GetParentFrame()) : nullptr;
    }
    CSheetDoc* ActiveSheet() {
        auto* pFrame = dynamic_cast<CMDIFrameWnd*>(MainFrame());
        CFrameWnd* pActive = pFrame != nullptr ? pFrame->GetActiveFrame() : nullptr;
        return pActive != nullptr ? dynamic_cast<CSheetDoc*>(pActive->GetActiveDocument()) : nullptr;
    }
    // Open Selected on the block in the sheet's view.
    static void OpenBlock(CSheetDoc* pSheet, CKind13Element* pBlock) {
        CInstanceShape* pShape = pSheet->FindInstanceShape(pBlock);
        ASSERT_NE(pShape, nullptr);
        POSITION position = pSheet->GetFirstViewPosition();
        pShape->Open(pSheet->GetNextView(position));
    }
    // View > Instance View, through the frame's command routing, as the menu sends it.
    static void ToggleItemViews(CSheetFrame* pFrame) {
        pFrame->SendMessage(WM_COMMAND, ID_SHEET_ITEM_VIEWS, 0);
    }
    static std::string Title(CDocument* pDoc) { return std::string(pDoc->GetTitle()); }

    CDesignDoc* m_project = nullptr;
    CInstanceItem* m_pTop = nullptr;
};

TEST_F(InstanceContextTest, OpenSelectedOnABlockShowsItsSheetThroughTheBlocksInstanceReadOnly) {
    CSheetDoc* pTopSheet = Open(0, m_pTop);
    ASSERT_NE(pTopSheet, nullptr);
    EXPECT_EQ(pTopSheet->GetInstanceContext(), static_cast<CHierarchyContext*>(m_pTop));
    EXPECT_TRUE(pTopSheet->IsReadOnly());
    CKind13Element* pBlock = FirstBlock(pTopSheet);
    ASSERT_NE(pBlock, nullptr);
    CStatus status;
    CInstanceItem* pBlockInstance = m_pTop->FindInMapByMaster(pBlock, status);
    ASSERT_NE(pBlockInstance, nullptr);

    OpenBlock(pTopSheet, pBlock);
    CSheetDoc* pOpened = ActiveSheet();
    ASSERT_NE(pOpened, nullptr);
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << "6517 was the answer for every instance";
    EXPECT_EQ(pOpened->GetPage(), FirstPage(1));
    EXPECT_EQ(pOpened->GetInstanceContext(), static_cast<CHierarchyContext*>(pBlockInstance));
    EXPECT_TRUE(pOpened->IsReadOnly());
    EXPECT_EQ(pOpened->GetCurrentItem(), pBlockInstance);
    EXPECT_NE(Title(pOpened).find(" - U1 : "), std::string::npos) << Title(pOpened);
    ASSERT_NE(FrameOf(pOpened), nullptr);
    EXPECT_EQ(FrameOf(pOpened)->GetMode(), 1) << "shown in the item views";

    // The same block again brings the same sheet back; the sheet itself is another document.
    const int nSheets = m_project->GetSheetDocumentCount();
    OpenBlock(pTopSheet, pBlock);
    EXPECT_EQ(ActiveSheet(), pOpened);
    EXPECT_EQ(m_project->GetSheetDocumentCount(), nSheets);
    CSheetDoc* pDirect = Open(1, nullptr);
    ASSERT_NE(pDirect, nullptr);
    EXPECT_NE(pDirect, pOpened);
    EXPECT_FALSE(pDirect->IsReadOnly());
}

// The instance tree is built anew each time the tree comes back to it: a sheet shown through an
// instance of the old tree shows through the same instance of the new one and is found by it; the
// page's own sheet stays the one found by the page.
TEST_F(InstanceContextTest, ASheetShownThroughAnInstanceFollowsTheTreeAcrossAModeRoundTrip) {
    CDrawingPage* pPage = FirstPage(1);
    CSheetDoc* pThrough = Open(1, FirstInstance(1));
    CSheetDoc* pDirect = Open(1, nullptr);
    ASSERT_NE(pThrough, nullptr);
    ASSERT_NE(pDirect, nullptr);
    ASSERT_NE(pThrough, pDirect);
    ASSERT_TRUE(m_project->SwitchTreeMode(0));
    ASSERT_TRUE(m_project->SwitchTreeMode(2));
    m_pTop = dynamic_cast<CInstanceItem*>(m_project->GetAltDocument()->GetTopInstance());
    CInstanceItem* pInstance = FirstInstance(1);
    ASSERT_NE(pInstance, nullptr);
    EXPECT_EQ(pThrough->GetInstanceContext(), static_cast<CHierarchyContext*>(pInstance));
    EXPECT_EQ(pThrough->GetCurrentItem(), pInstance);
    EXPECT_EQ(m_project->FindSheetFor(pInstance), pThrough);
    EXPECT_EQ(m_project->FindObjectOf(pThrough), pInstance);
    EXPECT_EQ(m_project->FindSheetFor(pPage), pDirect);
    EXPECT_EQ(pDirect->GetInstanceContext(), nullptr);
}

// A definition that cannot be found, asked for from a sheet seen through an instance, opens the
// sheet that places the instance, through the instance above.
TEST_F(InstanceContextTest, AnUnresolvedDefinitionThroughAnInstanceOpensTheSheetAbove) {
    CSheetDoc* pThrough = Open(1, FirstInstance(1));
    ASSERT_NE(pThrough, nullptr);
    pThrough->SetUnresolvedDefinition("parts.wdd", "parts", "PART10");
    pThrough->OpenUnresolvedDefinition();
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;
    auto* pAbove = dynamic_cast<CSheetDoc*>(m_project->FindSheetFor(m_pTop));
    ASSERT_NE(pAbove, nullptr);
    EXPECT_EQ(pAbove->GetPage(), FirstPage(0));
    EXPECT_EQ(pAbove->GetInstanceContext(), static_cast<CHierarchyContext*>(m_pTop));
}

TEST_F(InstanceContextTest, TheContextFindsTheMirrorsOfTheInstanceItShowsTheSheetAs) {
    CStatus status;
    CInstanceItem* pU1 = m_pTop->GetChild(0);
    CSheetDoc* pSheet = Open(1, pU1);
    ASSERT_NE(pSheet, nullptr);
    CHierarchyContext* pContext = pSheet->GetInstanceContext();
    ASSERT_EQ(pContext, static_cast<CHierarchyContext*>(pU1));
    CDrawingPage* pPage = pSheet->GetPage();

    CKind13Element* pBlock = FirstBlock(pSheet);
    ASSERT_NE(pBlock, nullptr);
    CInstanceItem* pBlockInstance = pU1->FindInMapByMaster(pBlock, status);
    ASSERT_NE(pBlockInstance, nullptr);
    EXPECT_EQ(pContext->FindInMapByMaster(pBlock, status), pBlockInstance);

    // A pin of a block of the sheet: its mirror is in the block's instance, not in U1's own.
    ASSERT_GT(pBlock->GetPinCount(), 0);
    CPin* pPin = pBlock->GetPin(0);
    CModelObject* pPinMirror = pContext->FindOwnedByMaster(pPin, status);
    ASSERT_NE(pPinMirror, nullptr);
    EXPECT_EQ(pPinMirror, pBlockInstance->FindOwnedByMaster(pPin, status));

    const CShortPtrArray& objects = pPage->GetList(CDrawingPage::kKind65List);
    ASSERT_GT(objects.GetSize(), 0);
    auto* pObject = static_cast<CModelObject*>(objects[0]);
    ASSERT_NE(pU1->FindInListByMaster(pObject, status), nullptr);
    EXPECT_EQ(pContext->FindInListByMaster(pObject, status), pU1->FindInListByMaster(pObject, status));

    // A wire: the mirror of the net that holds it in the definition's index.
    const CShortPtrArray& wires = pPage->GetList(CDrawingPage::kPolylines);
    ASSERT_GT(wires.GetSize(), 0);
    auto* pWire = dynamic_cast<CPolylineElement*>(static_cast<CModelObject*>(wires[0]));
    ASSERT_NE(pWire, nullptr);
    auto* pDefinition = dynamic_cast<CStoredItemContainer*>(pPage->GetOwner());
    ASSERT_NE(pDefinition, nullptr);
    CNameValueItem* pNet = pDefinition->GetWordIndex().FindNetOfElement(pWire, status);
    ASSERT_NE(pNet, nullptr);
    CModelObject* pNetMirror = pContext->FindPointListMirror(pWire, status);
    ASSERT_NE(pNetMirror, nullptr);
    EXPECT_EQ(pNetMirror, pU1->FindInArrayByMaster(pNet, status));

    // Something the instance does not mirror: none, and no mirror of another instance.
    EXPECT_EQ(pContext->FindInMapByMaster(pWire, status), nullptr);
    EXPECT_EQ(pContext->FindPointListMirror(pBlock, status), nullptr);
    EXPECT_EQ(pContext->FindOwnedByMaster(pWire, status), nullptr);
}

TEST_F(InstanceContextTest, APropertyEditedThroughAnInstanceGoesToTheInstanceNotToTheBlock) {
    CStatus status;
    CInstanceItem* pU1 = m_pTop->GetChild(0);
    CSheetDoc* pSheet = Open(1, pU1);
    ASSERT_NE(pSheet, nullptr);
    CKind13Element* pBlock = FirstBlock(pSheet);
    ASSERT_NE(pBlock, nullptr);
    CInstanceItem* pBlockInstance = pU1->FindInMapByMaster(pBlock, status);
    ASSERT_NE(pBlockInstance, nullptr);

    // The sheet's own context: nothing is passed.
    CDesignPropItem item(pBlock, pSheet, pSheet->GetModelDocument(), nullptr, 0);
    EXPECT_EQ(item.GetContext(), static_cast<CHierarchyContext*>(pU1));
    ASSERT_NE(item.CreateItem(), nullptr);
    // A property added in the item editor.
    item.GetBuffer()->AddItem(new CTextPropItem("Note", "seen through U1", -1), FALSE);
    item.Release(TRUE);

    EXPECT_EQ(std::string(pBlockInstance->GetPropertyText("Note", status)), "seen through U1");
    EXPECT_TRUE(pBlock->GetPropertyText("Note", status).IsEmpty()) << "the block on its sheet has none";
}

TEST_F(InstanceContextTest, ADesignChangeThatReplacesTheHierarchyFindsTheContextAgainByItsNumber) {
    CInstanceItem* pU1 = m_pTop->GetChild(0);
    const int32_t nNumber = pU1->GetNumber();
    CSheetDoc* pSheet = Open(1, pU1);
    ASSERT_NE(pSheet, nullptr);
    CAltFormatDocument* pAlt = m_project->GetAltDocument();

    const uint32_t nGeneration = pAlt->GetHierarchyGeneration();

    pSheet->OnBeforeDesignChange(1, nullptr);
    CStatus status;
    pAlt->MarkHierarchyChanged(status);
    pAlt->BuildHierarchy(status);
    ASSERT_FALSE(status.IsFailure());
    ASSERT_NE(pAlt->GetHierarchyGeneration(), nGeneration) << "the tree was replaced";
    pSheet->OnAfterDesignChange(1, nullptr);

    auto* pContext = dynamic_cast<CInstanceItem*>(pSheet->GetInstanceContext());
    ASSERT_NE(pContext, nullptr);
    EXPECT_EQ(pContext, pAlt->GetItem(nNumber, status));
    EXPECT_EQ(pSheet->GetCurrentItem(), pContext);
    EXPECT_TRUE(pSheet->IsReadOnly());
}

// View > Instance View on sheets opened as themselves: the top sheet stands for the top instance,
// a definition's sheet for its first instance, depth first.
TEST_F(InstanceContextTest, TheItemViewsShowTheInstanceASheetStandsFor) {
    CStatus status;
    struct Case {
        int nLevel;
        CChildItem* pExpected;
        const char* pszTitle; // the instance's path from the top
    } cases[] = {
        {0, FirstInstance(0), " - DEF0 : "},
        {1, FirstInstance(1), " - U1 : "},
        {2, FirstInstance(2), " - U1/U1 : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLevel);
        ASSERT_NE(c.pExpected, nullptr);
        CSheetDoc* pSheet = Open(c.nLevel, nullptr);
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(pSheet->GetCurrentItem(), nullptr);
        CSheetFrame* pFrame = FrameOf(pSheet);
        ASSERT_NE(pFrame, nullptr);
        ASSERT_EQ(pFrame->GetMode(), 0);

        ToggleItemViews(pFrame);
        EXPECT_EQ(pFrame->GetMode(), 1);
        EXPECT_EQ(pSheet->GetCurrentItem(), c.pExpected);
        auto* pItemView = dynamic_cast<CSheetItemView*>(pFrame->GetActiveView());
        ASSERT_NE(pItemView, nullptr);
        EXPECT_EQ(pItemView->GetItemIndex(), c.pExpected->GetNumber());
        EXPECT_NE(Title(pSheet).find(c.pszTitle), std::string::npos) << Title(pSheet);
        EXPECT_FALSE(pSheet->IsReadOnly()) << "the item views show; they take no edit away";

        ToggleItemViews(pFrame);
        EXPECT_EQ(pFrame->GetMode(), 0);
        // The frame's notices are also the pin mark and symbol tool commands.
        EXPECT_EQ(pSheet->GetActiveTool(), nullptr) << "switching views starts no tool";
        EXPECT_EQ(pSheet->GetCurrentItem(), c.pExpected) << "kept for the next time";
    }
}

TEST_F(InstanceContextTest, TheItemViewsOfAChangedDesignShowAnInstanceOfItsNewHierarchy) {
    CSheetDoc* pSheet = Open(1, nullptr);
    ASSERT_NE(pSheet, nullptr);
    CAltFormatDocument* pAlt = m_project->GetAltDocument();
    const uint32_t nGeneration = pAlt->GetHierarchyGeneration();
    CStatus status;
    pAlt->MarkHierarchyChanged(status);

    ToggleItemViews(FrameOf(pSheet));
    EXPECT_NE(pAlt->GetHierarchyGeneration(), nGeneration) << "built anew";
    CChildItem* pItem = pSheet->GetCurrentItem();
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem, pAlt->GetItem(pItem->GetNumber(), status));
}

// A design without a hierarchy has no instance to show: the command is not offered, and the
// frame stays with its main views.
class ItemViewsWithoutHierarchy : public EditorTest {};

TEST_F(ItemViewsWithoutHierarchy, TheCommandIsOffNoItemIsFoundAndTheMainViewsStay) {
    const std::string path = TempPath("plain.wdp");
    {
        CModelEngine engine;
        wd_gen::CProjectShape shape;
        shape.bSecondFormat = false;
        ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
    }
    ASSERT_TRUE(Start());
    auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(pProject, nullptr);
    CStatus status;
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(
        pProject->GetModelDocument()->LoadItemContainer(wd_gen::ProjectContainerName(0).c_str(), status));
    ASSERT_NE(pContainer, nullptr);
    auto* pSheet = dynamic_cast<CSheetDoc*>(pProject->OpenSheetDocument(
        pContainer->FindItem(wd_gen::ProjectSheetName(0, 0).c_str(), status), nullptr));
    ASSERT_NE(pSheet, nullptr);
    ASSERT_EQ(pSheet->GetAltDocument(), nullptr);
    POSITION position = pSheet->GetFirstViewPosition();
    auto* pFrame = dynamic_cast<CSheetFrame*>(pSheet->GetNextView(position)->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);

    struct CEnableState : CCmdUI {
        void Enable(BOOL bOn) override { bEnabled = bOn; }
        void SetCheck(int) override {}
        BOOL bEnabled = TRUE;
    } state;
    state.m_nID = ID_SHEET_ITEM_VIEWS;
    pFrame->OnUpdateItemViews(&state);
    EXPECT_FALSE(state.bEnabled);

    pFrame->SendMessage(WM_COMMAND, ID_SHEET_ITEM_VIEWS, 0);
    EXPECT_EQ(pFrame->GetMode(), 0);
    EXPECT_EQ(pSheet->GetCurrentItem(), nullptr);
    auto* pItemView = dynamic_cast<CSheetItemView*>(pFrame->GetItemSplitter().GetPane(0, 0));
    ASSERT_NE(pItemView, nullptr);
    EXPECT_EQ(pItemView->GetItemIndex(), -1);
}

} // namespace
} // namespace wd::test
