// An export in reload mode reads the design's tree again from its file. The project's sheets shown
// through an instance follow it to the new tree; a design with unsaved changes is exported as it
// is open unless the flush option saved it first; a file that cannot be read stops the job with
// the design as it was.
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "export/framework/export_strings.h"
#include "export/framework/job.h"
#include "storage/stored_item_container.h"
#include "tests/documents/hierarchy_project_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace wd::test {
namespace {

class ExportReloadTest : public HierarchyProjectTest {
protected:
    void SetUp() override {
        HierarchyProjectTest::SetUp();
        wd_gen::CHierarchyShape shape; // DEF0 places U1 of DEF1, which places leaves of DEF2
        shape.nInstances = 7;
        Open(shape, "reload.dsn");
        m_project->SetTreeMode(2);
        m_project->RebuildTree(FALSE);
        m_pAlt = m_project->GetAltDocument();
        ASSERT_NE(m_pAlt, nullptr);
        CStatus status;
        if (!m_pAlt->IsHierarchyBuilt())
            m_pAlt->BuildHierarchy(status);
        ASSERT_NE(Instance(), nullptr);
        m_pSheet = dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(Page(), Instance()));
        ASSERT_NE(m_pSheet, nullptr);
        ASSERT_EQ(m_pSheet->GetInstanceContext(), static_cast<CHierarchyContext*>(Instance()));
    }
    // U1, the first instance below the top, in the tree the design holds now.
    CInstanceItem* Instance() const {
        auto* pTop = dynamic_cast<CInstanceItem*>(m_pAlt->GetTopInstance());
        return pTop != nullptr && pTop->GetChildCount() > 0 ? pTop->GetChild(0) : nullptr;
    }
    CDrawingPage* Page() const {
        CStatus status;
        auto* pDefinition = dynamic_cast<CStoredItemContainer*>(Instance()->GetDefinition(status));
        return pDefinition != nullptr ? pDefinition->LoadItem(0, status) : nullptr;
    }
    std::string Note() const {
        CStatus status;
        return Instance()->GetUserPropertyText("Note", status).GetString();
    }
    // The design written whole: the pages its read repaired as well (they are changed until
    // they go to the file).
    void SaveAll() {
        CStatus status;
        CTypedEnumerator pages(m_project, 3);
        while (CModelObject* pObject = pages.Next()) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            if (auto* pContainer =
                    pPage != nullptr ? dynamic_cast<CStoredItemContainer*>(pPage->GetOwner()) : nullptr)
                pContainer->CommitItem(status, pPage);
        }
        ASSERT_FALSE(m_pAlt->Save().IsFailure());
        ASSERT_FALSE(m_pAlt->HasUnsavedChanges(status));
    }
    // The job of a reloading export kind (format code 1).
    static BOOL Export(CAltFormatDocument* pDesign, uint32_t nOptions, CString* pError = nullptr) {
        CJob job(pDesign, "", "", CJob::kAlive | nOptions, 1);
        if (pError != nullptr)
            *pError = job.GetErrorText();
        return job.IsAlive() && job.GetTarget() == pDesign->GetTopInstance();
    }

    CAltFormatDocument* m_pAlt = nullptr;
    CSheetDoc* m_pSheet = nullptr;
};

TEST_F(ExportReloadTest, ASheetShownThroughAnInstanceFollowsTheReloadedTree) {
    CStatus status;
    Instance()->AddUserProperty("Note", "saved", status);
    SaveAll();
    const std::string path = Instance()->GetPathText(status, '/').GetString();
    // Twice: the second reload starts from the keys the first one filed.
    for (int nRun = 0; nRun < 2; ++nRun) {
        const uint32_t nGeneration = m_pAlt->GetHierarchyGeneration();
        ASSERT_TRUE(Export(m_pAlt, 0)) << nRun;
        EXPECT_NE(m_pAlt->GetHierarchyGeneration(), nGeneration) << "the tree was read again";
        CInstanceItem* pNew = Instance();
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(Note(), "saved") << "the file's user data";
        EXPECT_EQ(std::string(pNew->GetPathText(status, '/').GetString()), path);
        // Filed, counted and shown under the new instance.
        EXPECT_EQ(m_pSheet->GetInstanceContext(), static_cast<CHierarchyContext*>(pNew));
        EXPECT_EQ(m_pSheet->GetCurrentItem(), pNew);
        EXPECT_EQ(m_project->FindObjectOf(m_pSheet), pNew);
        EXPECT_EQ(m_project->FindSheetFor(pNew), m_pSheet);
        EXPECT_EQ(m_project->GetUseCount(pNew), 1);
        EXPECT_NE(std::string(m_pSheet->GetTitle()).find(path), std::string::npos) << m_pSheet->GetTitle();
        EXPECT_EQ(m_project->OpenSheetDocument(Page(), pNew), m_pSheet) << "the open sheet is found again";
    }
    EXPECT_FALSE(m_pAlt->HasUnsavedChanges(status));
    CInstanceItem* pShown = Instance();
    m_pSheet->OnCloseDocument();
    EXPECT_EQ(m_project->GetUseCount(pShown), 0);
}

TEST_F(ExportReloadTest, UnsavedChangesAreExportedAsOpenUnlessTheFlushSavedThem) {
    CStatus status;
    SaveAll();
    Instance()->AddUserProperty("Note", "typed", status);
    ASSERT_TRUE(m_pAlt->HasUnsavedChanges(status));
    CInstanceItem* pKept = Instance();
    const uint32_t nGeneration = m_pAlt->GetHierarchyGeneration();
    ASSERT_TRUE(Export(m_pAlt, 0));
    EXPECT_EQ(m_pAlt->GetHierarchyGeneration(), nGeneration);
    EXPECT_EQ(Instance(), pKept);
    EXPECT_EQ(Note(), "typed");
    EXPECT_TRUE(m_pAlt->HasUnsavedChanges(status));
    EXPECT_TRUE(WasLogged("The design has unsaved changes"));

    // The flush writes the changes first; the reload then reads them back.
    Logged().clear();
    ASSERT_TRUE(Export(m_pAlt, CJob::kFromDesign));
    EXPECT_NE(m_pAlt->GetHierarchyGeneration(), nGeneration);
    EXPECT_EQ(Note(), "typed");
    EXPECT_FALSE(m_pAlt->HasUnsavedChanges(status));
    EXPECT_FALSE(WasLogged("The design has unsaved changes"));
    EXPECT_EQ(m_pSheet->GetInstanceContext(), static_cast<CHierarchyContext*>(Instance()));
}

TEST_F(ExportReloadTest, AFileThatCannotBeReadStopsTheJobAndKeepsTheDesign) {
    CStatus status;
    Instance()->AddUserProperty("Note", "saved", status);
    SaveAll();
    const struct {
        const char* pszCase;
        bool bRemove;
    } cases[] = {{"not a design file", false}, {"no file", true}};
    for (const auto& c : cases) {
        if (c.bRemove) {
            std::filesystem::remove(m_path);
        } else {
            std::ofstream(m_path, std::ios::binary | std::ios::trunc) << "not a design file";
        }
        CInstanceItem* pKept = Instance();
        const uint32_t nGeneration = m_pAlt->GetHierarchyGeneration();
        CString error;
        EXPECT_FALSE(Export(m_pAlt, 0, &error)) << c.pszCase;
        EXPECT_EQ(error, CJob::LoadText(IDS_EXPORT_NOT_STARTED)) << c.pszCase;
        EXPECT_EQ(m_pAlt->GetHierarchyGeneration(), nGeneration) << c.pszCase;
        EXPECT_EQ(Instance(), pKept) << c.pszCase;
        EXPECT_EQ(Note(), "saved") << c.pszCase;
        EXPECT_FALSE(m_pAlt->HasUnsavedChanges(status)) << c.pszCase;
        EXPECT_EQ(m_pSheet->GetInstanceContext(), static_cast<CHierarchyContext*>(pKept)) << c.pszCase;
        EXPECT_EQ(m_project->FindObjectOf(m_pSheet), pKept) << c.pszCase;
    }
}

} // namespace
} // namespace wd::test
