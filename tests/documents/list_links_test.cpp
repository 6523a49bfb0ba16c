// The project window's list links on the sample design, whose sheets place parts of a library
// file: which selections reach the link commands, a reload that makes the design's copy again, a
// relink that binds the parts to another file's list, and every relink or reload whose file or
// list cannot be had keeping the old binding and saying so.
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/item_directory.h"
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dialogs/entry_dialogs.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/drawing_page.h"
#include "elements/table_element.h"
#include "foundation/error_report.h"
#include "graphics/shapes/shape_types.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/project_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/converter_files.h"
#include "tests/support/when_idle.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wd::test {
namespace {

namespace fs = std::filesystem;

// Each test writes its own project and library, opens the project in a started program and expands
// the library roots, so that the parts have lines to select. The tests find lines by text, run a
// link command and compare object addresses from the design's copy cache: the same address means
// the old binding was kept, another one that the copy was made again. Message boxes are switched
// on because a link that fails has to report itself through one.
class ListLinksTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_library = TempPath("parts.wdd");
        ASSERT_TRUE(WriteSampleProject(TempPath("links.wdp"), m_library));
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("links.wdp").c_str()));
        ASSERT_NE(m_project, nullptr);
        m_bBoxesWere = g_messageBoxesOn;
        g_messageBoxesOn = TRUE;
        WdResetMessageBoxScript();
        // The count is read again on each pass, so lines that an expansion adds are visited too.
        for (int i = 0; i < m_project->GetCount(); ++i)
            if (CTreeNode* pLine = m_project->GetNode(i); pLine->IsLibraryRoot())
                m_project->ExpandLibraryRoot(pLine, i);
    }
    void TearDown() override {
        g_messageBoxesOn = m_bBoxesWere;
        EditorTest::TearDown();
    }

    // Takes the first line whose whole text matches, or -1. The index holds only until lines are
    // added or removed, so the tests look it up again after each command.
    int LineOf(const char* pszText) const {
        for (int i = 0; i < m_project->GetCount(); ++i)
            if (m_project->GetNode(i)->GetText() == pszText)
                return i;
        return -1;
    }
    // Each line is anchored and then extended onto itself, which adds it to the lines chosen
    // before it. A text that has no line ends only this helper, and the calling test runs on.
    void Select(const std::vector<const char*>& texts) {
        m_project->ClearSelection();
        for (const char* pszText : texts) {
            const int nLine = LineOf(pszText);
            ASSERT_GE(nLine, 0) << pszText;
            m_project->SetAnchor(nLine, 0, 0, 1);
            m_project->ExtendSelection(nLine, 0);
        }
    }
    // Stands in for a menu item or button: the overrides only record the state, so no real menu or
    // window is needed. Enable sets m_bEnableChanged itself because it replaces the base version.
    struct CStateProbe : CCmdUI {
        BOOL bEnabled = FALSE;
        void Enable(BOOL bOn) override {
            bEnabled = bOn;
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int) override {}
    };
    // A command that no handler updates never reaches Enable and so counts as disabled.
    BOOL IsEnabled(UINT nID) {
        CStateProbe state;
        state.m_nID = nID;
        m_project->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_bEnableChanged && state.bEnabled;
    }
    // The design's copy of the part's list taken from that file; null when it holds none.
    CModelObject* CopyOf(const char* pszPart, const std::string& source) {
        CStatus status;
        // The source path is part of the key, so once a part is bound to another file, a lookup
        // under the old path gives null.
        return m_project->GetAltDocument()
            ->GetCopyCache(WD_KIND_NAMED_LIST)
            ->Lookup(pszPart, source.c_str(), WD_KIND_NAMED_LIST, status);
    }
    // Leaves the part's line selected, which OnEditListLink needs since it takes no argument.
    // Gives null unless the selection yields exactly one link.
    CModelObject* Link(const char* pszPart) {
        Select({pszPart});
        const std::vector<CModelObject*> links = m_project->SelectedListLinks();
        return links.size() == 1 ? links.front() : nullptr;
    }

    std::string m_library;
    CDesignDoc* m_project = nullptr;
    BOOL m_bBoxesWere = FALSE;
};

TEST_F(ListLinksTest, TheLibraryLinesAreTheLinksTheCommandsReach) {
    ASSERT_GE(LineOf("RES"), 0);
    CModelObject* pRes = CopyOf("RES", m_library);
    ASSERT_NE(pRes, nullptr);

    Select({"RES"});
    EXPECT_EQ(m_project->SelectedListLinks(), std::vector<CModelObject*>{pRes});
    EXPECT_TRUE(IsEnabled(ID_DESIGN_EDIT_LINK));
    EXPECT_TRUE(IsEnabled(ID_DESIGN_RELOAD_LINKS));
    Select({"RES", "LED"});
    EXPECT_FALSE(IsEnabled(ID_DESIGN_EDIT_LINK)) << "one link at a time";
    EXPECT_TRUE(IsEnabled(ID_DESIGN_RELOAD_LINKS));
    // CORE is a container's line and not a library part, so it gives no link and both commands go
    // off.
    Select({"CORE"});
    EXPECT_TRUE(m_project->SelectedListLinks().empty());
    EXPECT_FALSE(IsEnabled(ID_DESIGN_EDIT_LINK));
    EXPECT_FALSE(IsEnabled(ID_DESIGN_RELOAD_LINKS));
}

TEST_F(ListLinksTest, AReloadMakesTheCopyAgainAndTheLinesNameTheNewOne) {
    CModelObject* pOld = CopyOf("RES", m_library);
    ASSERT_NE(pOld, nullptr);
    Select({"RES", "LED"});
    WdScriptMessageBoxAnswers({});
    // The answer is set up before the command because the question is asked inside
    // OnReloadListLinks, which returns only after it is answered.
    Steps({[] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDYES, 0); }});
    m_project->OnReloadListLinks();
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;

    CModelObject* pNew = CopyOf("RES", m_library);
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pOld) << "made again from the file";
    const int nLine = LineOf("RES");
    ASSERT_GE(nLine, 0);
    // The cache and the tree hold the copy separately, so a new cache entry alone does not prove
    // that the line was moved to it.
    EXPECT_EQ(m_project->GetNode(nLine)->GetObject(), pNew);
}

TEST_F(ListLinksTest, ALinkWhoseFileOrListCannotBeHadKeepsItsListAndSaysSo) {
    fs::create_directory(TempPath("folder.wdd"));
    WriteConverterFile(TempPath("text.wdd"), "not a design\n");
    // The first three cases fail on the file; the last names the good library and fails only on
    // the list.
    const struct {
        std::string file;
        const char* pszList;
        const char* pszWhy;
    } cases[] = {
        {TempPath("missing.wdd"), "RES", "no such file"},
        {TempPath("folder.wdd"), "RES", "a folder"},
        {TempPath("text.wdd"), "RES", "no design"},
        {m_library, "NOSUCHPART", "no such list"},
    };
    CModelObject* pRes = CopyOf("RES", m_library);
    ASSERT_NE(pRes, nullptr);
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one box below belongs to this case alone.
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(m_project->RelinkListLink(pRes, c.file.c_str(), c.pszList)) << c.pszWhy;
        ASSERT_EQ(WdShownMessageBoxes().size(), 1u) << c.pszWhy;
        EXPECT_NE(WdShownMessageBoxes()[0].text.find("list link keeps its old list"), std::string::npos)
            << c.pszWhy << ": " << WdShownMessageBoxes()[0].text;
        EXPECT_EQ(CopyOf("RES", m_library), pRes) << c.pszWhy;
    }
    // A reload from a file gone since the design opened.
    fs::rename(m_library, TempPath("gone.wdd"));
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(m_project->ReloadListLink(pRes, m_library.c_str(), "RES"));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    // The copy is still found under the path of the file that was renamed away, as the lookup goes
    // by the recorded source.
    EXPECT_EQ(CopyOf("RES", m_library), pRes);
}

TEST_F(ListLinksTest, AnEditedFileBindsThePartsToThatFilesListAndAnUnchangedOneReloads) {
    // A plain copy of the library holds the same lists, so RES is found there and only the source
    // differs.
    const std::string other = TempPath("other.wdd");
    fs::copy_file(m_library, other);
    // With a sheet of the parts open, as a user has it.
    const int nCore = LineOf("CORE");
    ASSERT_GE(nCore, 0);
    // CORE_S1 has a line only after CORE is expanded, so this comes before the activation that
    // opens the sheet.
    m_project->ExpandLine(m_project->GetNode(nCore), nCore, nullptr);
    m_project->ActivateLine(0, LineOf("CORE_S1"), 0);
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    const int nInstances = dynamic_cast<CSheetDoc*>(m_project->GetSheetDocument(0))
                               ->GetPage()
                               ->GetList(CDrawingPage::kInstances)
                               .GetSize();
    CModelObject* pRes = Link("RES");
    ASSERT_NE(pRes, nullptr);

    // Both texts as they were: a reload.
    Steps({[] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); }});
    m_project->OnEditListLink();
    CModelObject* pReloaded = CopyOf("RES", m_library);
    ASSERT_NE(pReloaded, nullptr);
    EXPECT_NE(pReloaded, pRes);

    // Called again for its selection as much as for its result: the next edit works on the
    // selected line.
    ASSERT_NE(Link("RES"), nullptr);
    // Cleared after the reload, so the flag checked at the end can come only from the relink.
    m_project->SetModifiedFlag(FALSE);
    // Only the file field changes and the list name stays RES. The text is set before IDOK is
    // posted, so the dialog reads the new path when it closes.
    Steps({[&] {
        ::SetDlgItemTextA(::GetActiveWindow(), CFilePairDlg::kFirstField, other.c_str());
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    m_project->OnEditListLink();
    // Nothing resets the record between the two edits, so this covers the reload as well.
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;
    EXPECT_EQ(CopyOf("RES", m_library), nullptr) << "the parts no longer use the old copy";
    const int nLine = LineOf("RES");
    ASSERT_GE(nLine, 0);
    auto* pNow = dynamic_cast<CNamedList*>(m_project->GetNode(nLine)->GetObject());
    ASSERT_NE(pNow, nullptr);
    EXPECT_EQ(std::string(pNow->GetSourceDocument()), other) << "the line names the new source";
    EXPECT_TRUE(m_project->IsModified());

    // The open sheet shows every part, each instance with its shape.
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    const CShortPtrArray& instances = pSheet->GetPage()->GetList(CDrawingPage::kInstances);
    // The count was taken before either edit, so an instance lost or doubled while the parts were
    // bound again shows here.
    EXPECT_EQ(instances.GetSize(), nInstances);
    for (int i = 0; i < instances.GetSize(); ++i)
        EXPECT_NE(GetObjectShape(static_cast<CTableElement*>(instances.GetAt(i))), nullptr) << i;
}

} // namespace
} // namespace wd::test
