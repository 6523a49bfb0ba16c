// The front end's services to the placed shapes, with the application started: the sheets' grid
// factor follows the sheet template's snap setting, the item name dialog (4101) renames in place
// on OK, keeps the name on Cancel and refuses a name over its length, and the net name dialog
// (4201) hands back the name and the value it was given, edited on OK only.
#include "app/palette_doc_template.h"
#include "connect/instance_item.h"
#include "dbcore/model_engine.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/instance_dialog.h"
#include "dialogs/object_text_dialogs.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/blocks/table_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/named_collection.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/placed_services.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/generator/hierarchy_generator.h"
#include "tests/generator/project_generator.h"
#include "tests/support/when_idle.h"
#include "views/sheet_frame.h"

#include <functional>
#include <iterator>
#include <string>

namespace wd::test {
namespace {

class EditorPlacedServices : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(Start());
    }
    // Runs the rename with the text typed into the name field and the button pressed.
    BOOL Rename(CString& name, const std::string& typed, UINT nButton) {
        HWND hDialog = nullptr;
        m_bStayed = false;
        Steps({[&hDialog, typed, nButton] {
                   hDialog = ::GetActiveWindow();
                   ::SetDlgItemTextA(hDialog, CItemNameDlg::kNameField, typed.c_str());
                   ::PostMessageA(hDialog, WM_COMMAND, nButton, 0);
               },
               [this, &hDialog] {
                   // A refused name leaves the dialog open on it: then Cancel.
                   m_bStayed = ::IsWindow(hDialog) && ::GetActiveWindow() == hDialog;
                   if (m_bStayed)
                       ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
               }});
        return PlacedShapeServices().EditItemName(name, nullptr, 0);
    }

    // A design file of the first format with the generator's containers and sheets.
    static bool WriteProject(const std::string& path) {
        CModelEngine engine;
        wd_gen::CProjectShape shape;
        shape.bSecondFormat = false;
        return !wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure();
    }

    bool m_bStayed = false;
};

TEST_F(EditorPlacedServices, TheGridFactorFollowsTheSheetTemplatesSnapSetting) {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4003);
    ASSERT_NE(pTemplate, nullptr);
    auto* pSnap = dynamic_cast<CChoicePropItem*>(pTemplate->GetSettingsCollection()->LookupById(2304));
    ASSERT_NE(pSnap, nullptr);
    const BYTE nWas = pSnap->GetValue();
    pSnap->SetValue(1);
    EXPECT_EQ(PlacedShapeServices().GetSheetGridFactor(), 10);
    pSnap->SetValue(0);
    EXPECT_EQ(PlacedShapeServices().GetSheetGridFactor(), 1);
    pSnap->SetValue(nWas);
}

TEST_F(EditorPlacedServices, TheItemNameDialogRenamesOnOkOnlyToANameItTakes) {
    CString name = "NET1";
    EXPECT_TRUE(Rename(name, "CLOCK", IDOK));
    EXPECT_EQ(name, CString("CLOCK"));
    EXPECT_FALSE(Rename(name, "OTHER", IDCANCEL));
    EXPECT_EQ(name, CString("CLOCK"));
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(Rename(name, std::string(CItemNameDlg::kMaxChars + 1, 'X'), IDOK)) << "too long: refused";
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_TRUE(m_bStayed) << "the dialog stays open on the refused name";
    EXPECT_EQ(name, CString("CLOCK"));
    WdResetMessageBoxScript();
}

TEST_F(EditorPlacedServices, TheNetNameDialogChangesTheNameAndKeepsTheValueOnlyOnOk) {
    for (UINT nButton : {IDCANCEL, IDOK}) {
        CString name = "VCC";
        int32_t nValue = 3;
        WhenIdle([nButton] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, CSymbolTextDlg::kTextField, "VDD");
            ::PostMessageA(hDialog, WM_COMMAND, nButton, 0);
        });
        EXPECT_EQ(PlacedShapeServices().EditNetName(name, nValue), nButton == IDOK);
        EXPECT_EQ(name, CString(nButton == IDOK ? "VDD" : "VCC"));
        EXPECT_EQ(nValue, 3) << "the value shown and not changed";
    }
}

// The pin record's dialog, a placed part's pin properties, a block pin's dialog and the wire's
// connection name dialog all answer TRUE for OK only.
TEST_F(EditorPlacedServices, ThePinAndWireDialogsSayWhetherTheyWereLeftWithOk) {
    wd_gen::CGeneratedDesign design(wd_gen::CDesignShape{});
    ASSERT_FALSE(design.m_parts.empty());
    ASSERT_GT(design.m_parts.front()->GetPinCount(), 0);
    CModelObject* pPartPin = design.m_parts.front()->GetPin(0);
    const std::function<BOOL()> edits[] = {
        [] {
            CAttrRecord record("D1", "1", 0, 0, 1, 0, 4, kAttrLabelDistance);
            return PlacedShapeServices().EditPinRecord(&record, nullptr);
        },
        [pPartPin] { return PlacedShapeServices().EditInstancePin(pPartPin, nullptr); },
        [pPartPin] { return PlacedShapeServices().EditBlockPin(pPartPin, nullptr); },
        [] { return PlacedShapeServices().EditWire(nullptr, nullptr); }};
    for (size_t i = 0; i < std::size(edits); ++i) {
        for (UINT nButton : {IDCANCEL, IDOK}) {
            WhenIdle([nButton] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, nButton, 0); });
            EXPECT_EQ(edits[i](), nButton == IDOK) << i << " " << nButton;
        }
    }
}

// A block whose container the design does not hold opens nothing, nor does one without the main
// window or one in a document that is no sheet.
TEST_F(EditorPlacedServices, AReferenceToAMissingContainerOpensNothing) {
    GraphicsSheetDoc doc;
    CSheetDoc* pSheet = doc.Open();
    ASSERT_TRUE(pSheet != nullptr && pSheet->GetModelDocument() != nullptr);
    EXPECT_FALSE(
        PlacedShapeServices().OpenReferencedSheet(pSheet, nullptr, nullptr, "", "NO_SUCH_CONTAINER"));
    EXPECT_FALSE(PlacedShapeServices().OpenReferencedSheet(pSheet, nullptr, nullptr, "", ""));
    EXPECT_FALSE(PlacedShapeServices().OpenReferencedSheet(nullptr, nullptr, nullptr, "", "TOP"));
    // Without the main window there is no frame to open a sheet in.
    CWnd* pMain = m_app->m_pMainWnd;
    m_app->m_pMainWnd = nullptr;
    EXPECT_FALSE(PlacedShapeServices().OpenReferencedSheet(pSheet, nullptr, nullptr, "", "TOP"));
    m_app->m_pMainWnd = pMain;
}

// The instance dialog without an element closes at once: it says so and leaves the result as it
// was.
TEST_F(EditorPlacedServices, TheInstanceDialogWithoutAnElementChangesNothing) {
    CInstanceItem kept(nullptr);
    CInstanceDialogResult result;
    result.pDefinition = &kept;
    EXPECT_FALSE(PlacedShapeServices().EditInstance(nullptr, nullptr, result));
    EXPECT_EQ(result.pDefinition, &kept);
    EXPECT_EQ(result.pEntry, nullptr);
}

// Through a mirror that is no instance, or an instance without a definition, a sheet of its
// project opens nothing.
TEST_F(EditorPlacedServices, AMirrorThatIsNoInstanceOrHasNoDefinitionOpensNothing) {
    const std::string path = TempPath("blocks.wdp");
    ASSERT_TRUE(WriteProject(path));
    auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(pProject, nullptr);
    CStatus status;
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(
        pProject->GetModelDocument()->LoadItemContainer(wd_gen::ProjectContainerName(0).c_str(), status));
    ASSERT_NE(pContainer, nullptr);
    CDrawingPage* pPage = pContainer->FindItem(wd_gen::ProjectSheetName(0, 0).c_str(), status);
    ASSERT_NE(pPage, nullptr);
    auto* pSheet = dynamic_cast<CSheetDoc*>(pProject->OpenSheetDocument(pPage, nullptr));
    ASSERT_NE(pSheet, nullptr);
    const int nSheets = pProject->GetSheetDocumentCount();
    EXPECT_FALSE(PlacedShapeServices().OpenReferencedSheet(pSheet, nullptr, pPage, "",
                                                           wd_gen::ProjectContainerName(1).c_str()));
    CInstanceItem orphan(nullptr);
    EXPECT_FALSE(PlacedShapeServices().OpenReferencedSheet(pSheet, nullptr, &orphan, "",
                                                           wd_gen::ProjectContainerName(1).c_str()));
    EXPECT_EQ(pProject->GetSheetDocumentCount(), nSheets);
}

// A design of three levels, opened as a project in its instance tree, with the top's sheet open.
class PlacedServicesInAHierarchy : public EditorPlacedServices {
protected:
    void SetUp() override {
        EditorPlacedServices::SetUp();
        const std::string path = TempPath("levels.dsn");
        {
            CModelEngine engine;
            wd_gen::CHierarchyShape shape;
            shape.nLevels = 3;
            wd_gen::CGeneratedHierarchy hierarchy(engine, shape, path.c_str());
            ASSERT_EQ(engine.SaveAltFormatDocument(hierarchy.Document()), 0);
        }
        m_pProject = OpenInstanceTree(path);
        ASSERT_NE(m_pProject, nullptr);
        CStatus status;
        CAltFormatDocument* pAlt = m_pProject->GetAltDocument();
        ASSERT_NE(pAlt, nullptr);
        pAlt->BuildHierarchy(status);
        m_pTop = dynamic_cast<CInstanceItem*>(pAlt->GetTopInstance());
        ASSERT_TRUE(m_pTop != nullptr && m_pTop->GetChildCount() > 0);
        m_pSheet = dynamic_cast<CSheetDoc*>(m_pProject->OpenSheetDocument(DrawingOf(m_pTop), m_pTop));
        ASSERT_NE(m_pSheet, nullptr);
    }
    static CDrawingPage* DrawingOf(CInstanceItem* pInstance) {
        CStatus status;
        auto* pDefinition = dynamic_cast<CStoredItemContainer*>(pInstance->GetDefinition(status));
        return pDefinition != nullptr ? pDefinition->LoadItem(0, status) : nullptr;
    }

    CDesignDoc* m_pProject = nullptr;
    CInstanceItem* m_pTop = nullptr;
    CSheetDoc* m_pSheet = nullptr;
};

// Through an instance's mirror its definition's sheet opens, its frame showing the item views.
TEST_F(PlacedServicesInAHierarchy, AnInstancesMirrorOpensItsSheetInTheItemViews) {
    CInstanceItem* pChild = m_pTop->GetChild(0);
    ASSERT_TRUE(PlacedShapeServices().OpenReferencedSheet(m_pSheet, nullptr, pChild, "", "unused"));
    CDocument* pOpened = nullptr;
    for (int i = 0; i < m_pProject->GetSheetDocumentCount(); ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(m_pProject->GetSheetDocument(i));
        if (pSheet != nullptr && pSheet != m_pSheet)
            pOpened = pSheet;
    }
    ASSERT_NE(pOpened, nullptr);
    POSITION position = pOpened->GetFirstViewPosition();
    ASSERT_NE(position, nullptr);
    auto* pFrame = dynamic_cast<CSheetFrame*>(pOpened->GetNextView(position)->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->GetItemSplitter().IsWindowVisible());
    EXPECT_FALSE(pFrame->GetMainSplitter().IsWindowVisible());
}

// A block naming a container of its design opens that container's first sheet.
TEST_F(PlacedServicesInAHierarchy, ABlockNamingAContainerOfItsDesignOpensItsSheet) {
    CStatus status;
    CModelObject* pDefinition = m_pTop->GetChild(0)->GetDefinition(status);
    ASSERT_NE(pDefinition, nullptr);
    const CString container = pDefinition->GetName(status);
    const int nSheets = m_pProject->GetSheetDocumentCount();
    EXPECT_TRUE(PlacedShapeServices().OpenReferencedSheet(m_pSheet, nullptr, nullptr, "", container));
    EXPECT_EQ(m_pProject->GetSheetDocumentCount(), nSheets + 1);
}

// A block naming another design file opens a container that file holds; one it lacks opens
// nothing, and nothing is asked or made in that file.
TEST_F(PlacedServicesInAHierarchy, ABlockNamingAnotherDesignFileOpensOnlyAContainerItHolds) {
    const std::string library = TempPath("library.wdp");
    ASSERT_TRUE(WriteProject(library));
    bool bAsked = false;
    WhenIdle([&bAsked] {
        bAsked = true;
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(PlacedShapeServices().OpenReferencedSheet(m_pSheet, nullptr, nullptr, library.c_str(),
                                                           "NO_SUCH_CONTAINER"));
    EXPECT_FALSE(bAsked) << "no name is asked for a container to make";
    ResetIdleWork();
    EXPECT_TRUE(PlacedShapeServices().OpenReferencedSheet(m_pSheet, nullptr, nullptr, library.c_str(),
                                                          wd_gen::ProjectContainerName(0).c_str()));
}

// The instance dialog left with OK says so; left with Cancel, it does not.
TEST_F(PlacedServicesInAHierarchy, TheInstanceDialogSaysWhetherItWasLeftWithOk) {
    CObList& blocks = m_pSheet->GetTypeList(kListInstance);
    ASSERT_FALSE(blocks.IsEmpty());
    auto* pBlock = dynamic_cast<CInstanceShape*>(blocks.GetHead());
    ASSERT_TRUE(pBlock != nullptr && pBlock->GetElement() != nullptr);
    for (UINT nButton : {IDCANCEL, IDOK}) {
        CInstanceDialogResult result;
        WhenIdle([nButton] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, CDialog4107::kNameEdit, "U9");
            ::SetDlgItemTextA(hDialog, CDialog4107::kReferenceEdit, "AMP");
            ::PostMessageA(hDialog, WM_COMMAND, nButton, 0);
        });
        EXPECT_EQ(PlacedShapeServices().EditInstance(pBlock->GetElement(), nullptr, result), nButton == IDOK)
            << nButton;
    }
}

} // namespace
} // namespace wd::test
