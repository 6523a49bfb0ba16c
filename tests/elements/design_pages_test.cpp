// What the copies of other documents' elements reach through the pages, and a table element's
// definition read back from the document it was copied from.
#include "instance_fixture.h"
#include "page_test_fixture.h"

#include "dbcore/document/external_copy.h"
#include "dbcore/document/item_directory.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/blocks/table_element.h"
#include "tests/support/stub_storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(DesignPagesTest, PagesOpenRevertAndCloseTheirCapture) {
    wd_test::CTestOwner owner;
    CDrawingPage page(&owner, "P");
    const CDesignPageServices& services = GetDesignPageServices();
    ASSERT_NE(services.pfnBeginCapture, nullptr);
    EXPECT_EQ(services.pfnBeginCapture(&page), 0);
    EXPECT_TRUE(CEditSession::IsOpen(&page));
    EXPECT_EQ(services.pfnBeginCapture(&page).GetCode(), 0x80050f06u);
    EXPECT_EQ(services.pfnProcessRecords(&page), 0);
    EXPECT_EQ(services.pfnRebuild(&page), 0);
    EXPECT_TRUE(CEditSession::IsOpen(&page));
    EXPECT_EQ(services.pfnEndCapture(&page), 0);
    EXPECT_FALSE(CEditSession::IsOpen(&page));
    // An item that is no page has no capture.
    CNamedList other(nullptr, "L");
    EXPECT_EQ(services.pfnBeginCapture(&other), 0);
    EXPECT_EQ(services.pfnProcessRecords(&other), 0);
}

// An instance bound to a list of the design without an entry of it.
class CBoundInstance : public CKind13Element {
public:
    CBoundInstance(CDrawingPage* pPage, CModelObject* pDefinition, CNamedList* pList)
        : CKind13Element(pPage, 1, "U1", "", pDefinition, nullptr, 0, 0, 0, 0, 0) {
        BindEntry(pList, nullptr, 0);
    }
};

class DesignPagesInstanceTest : public wd_test::InstanceTest {};

TEST_F(DesignPagesInstanceTest, InstancesOfAListAreFoundAndReplaced) {
    CKind13Element* pBound = Place(m_page, "U1");
    CStatus status;
    auto* pOtherList = static_cast<CNamedList*>(m_document.CreateNamedList(status, "Other"));
    pOtherList->InsertEntry("o1", -1, m_pParts, status);
    const CDesignPageServices& services = GetDesignPageServices();
    std::vector<CModelObject*> found;
    services.pfnCollectInstances(&m_page, m_pList, found);
    EXPECT_EQ(found, std::vector<CModelObject*>{pBound});
    found.clear();
    services.pfnCollectInstances(&m_page, pOtherList, found);
    EXPECT_TRUE(found.empty());

    CModelObject* pEntry = nullptr;
    CModelObject* pDrawing = nullptr;
    services.pfnGetInstanceBinding(pBound, pEntry, pDrawing);
    EXPECT_EQ(pEntry, m_pEntry);
    EXPECT_EQ(pDrawing, m_pDefinition);

    wd_test::CTestDefinition* pNext = NewDefinition("C");
    EXPECT_EQ(services.pfnReplaceInstance(&m_page, pBound, "L", pNext, m_pEntry, 0), 0);
    const CShortPtrArray& instances = m_page.GetList(CDrawingPage::kInstances);
    ASSERT_EQ(instances.GetSize(), 1);
    EXPECT_EQ(static_cast<CKind13Element*>(instances.GetAt(0))->GetDefinition(), pNext);
    // A drawing the entry does not offer is refused.
    wd_test::CTestDefinition* pStranger = NewDefinition("X", false);
    EXPECT_EQ(services
                  .pfnReplaceInstance(&m_page, static_cast<CModelObject*>(instances.GetAt(0)), "L", pStranger,
                                      m_pEntry, 0)
                  .GetCode(),
              0x80050caeu);
}

// Holding the list is enough to be bound to it, also without an entry: its rebinding must not
// pass such an instance over.
TEST_F(DesignPagesInstanceTest, AnInstanceHoldingTheListWithoutAnEntryIsFound) {
    CKind13Element* pBound = Place(m_page, "U1");
    auto* pEntryless = new CBoundInstance(&m_page, m_pDefinition, m_pList);
    ASSERT_EQ(m_page.AppendElement(pEntryless).GetCode(), 0u);
    ASSERT_EQ(pEntryless->GetEntry(), nullptr);
    std::vector<CModelObject*> found;
    GetDesignPageServices().pfnCollectInstances(&m_page, m_pList, found);
    EXPECT_EQ(found, (std::vector<CModelObject*>{pBound, pEntryless}));
}

// A library whose drawings D33 and D64, container Logo and list LIB (one entry, of the titled
// drawing GATE) the storage makes on open.
class CLibraryStorage : public CStubStorage {
public:
    CStatus Open(CModelDocument& document) override {
        if (document.GetPathName() != m_path)
            return CStatus(0x80050c8f);
        CStatus s;
        document.CreateDrawing(s, 33, "D33");
        document.CreateDrawing(s, 64, "D64");
        document.CreateGraphicContainer(s, "Logo");
        auto* pParts = static_cast<CStringListItem*>(document.CreateStringListItem(s, "parts"));
        pParts->AddDrawing(s, document.CreateTitledDrawing(s, "GATE"));
        static_cast<CNamedList*>(document.CreateNamedList(s, "LIB"))->InsertEntry("e1", -1, pParts, s);
        return CStatus();
    }
    CString m_path;
};

class SourceDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("elements_source_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_lib = (m_dir / "lib.dsn").string();
        std::ofstream(m_lib) << "x";
        m_storage.m_path = m_lib.c_str();
        m_engine.SetStorage(&m_storage);
        m_pDesign = std::make_unique<CModelDocument>(&m_engine, (m_dir / "main.dsn").c_str());
        m_pOwner = std::make_unique<wd_test::CDocumentRefOwner>(m_pDesign.get());
        m_pPage = std::make_unique<CDrawingPage>(m_pOwner.get(), "P");
    }
    void TearDown() override {
        m_pPage.reset();
        m_pDesign.reset();
        fs::remove_all(m_dir);
    }
    CModelDocument* Library() {
        CStatus s;
        return m_engine.OpenDocument(m_lib.c_str(), s);
    }

    fs::path m_dir;
    std::string m_lib;
    CLibraryStorage m_storage;
    CModelEngine m_engine;
    std::unique_ptr<CModelDocument> m_pDesign;
    std::unique_ptr<wd_test::CDocumentRefOwner> m_pOwner;
    std::unique_ptr<CDrawingPage> m_pPage;
};

TEST_F(SourceDefinitionTest, TheDefinitionIsLoadedFromItsSourceDocument) {
    for (const char* name : {"D33", "D64", "Logo"}) {
        const bool bContainer = name[0] == 'L';
        CModelObject* pCopy =
            bContainer ? m_pDesign->ResolveExternalGraphicContainer("lib.dsn", name, 30)
                       : m_pDesign->ResolveExternalDrawing("lib.dsn", name, name[1] == '3' ? 33 : 64);
        ASSERT_NE(pCopy, nullptr) << name;
        CTableElement element(m_pPage.get(), 1, "E", pCopy, 30);
        ASSERT_EQ(element.GetDefinition(), pCopy);
        CStatus status;
        CModelObject* pSource = element.LoadSourceDefinition(status);
        EXPECT_EQ(status, 0) << name;
        CStatus s;
        EXPECT_EQ(pSource,
                  bContainer ? Library()->LoadGraphicContainer(name, s) : Library()->LoadDrawing(name, s))
            << name;
        EXPECT_NE(pSource, pCopy);
    }
}

TEST_F(SourceDefinitionTest, NoSourceOrAKindWithoutStoredFormIsRefused) {
    CStatus status;
    // A definition that is no copy has no source document.
    CDrawing own(m_pDesign.get(), "Own", 33);
    CTableElement plain(m_pPage.get(), 1, "E", &own, 30);
    EXPECT_EQ(plain.LoadSourceDefinition(status), nullptr);
    EXPECT_EQ(status.GetCode(), 0x80050c83u);
    // A named list is no definition with a stored form.
    auto* pList = new CNamedList(m_pDesign.get(), "L");
    pList->SetSourceDocument(m_lib.c_str());
    m_pDesign->GetCopyCache(31)->Add(status, "L", m_lib.c_str(), pList);
    CTableElement listed(m_pPage.get(), 2, "F", pList, 30);
    EXPECT_EQ(listed.LoadSourceDefinition(status), nullptr);
    EXPECT_EQ(status.GetCode(), 0x80050c83u);
    // The source document is gone.
    CModelObject* pCopy = m_pDesign->ResolveExternalDrawing(m_lib.c_str(), "D33", 33);
    ASSERT_NE(pCopy, nullptr);
    // Nor has an element on a page of no document.
    wd_test::CTestOwner noDocument;
    CDrawingPage loose(&noDocument, "loose");
    CTableElement stray(&loose, 4, "H", pCopy, 30);
    EXPECT_EQ(stray.LoadSourceDefinition(status), nullptr);
    EXPECT_EQ(status.GetCode(), 0x80050c83u);
    CTableElement copied(m_pPage.get(), 3, "G", pCopy, 30);
    fs::remove(m_lib);
    EXPECT_EQ(copied.LoadSourceDefinition(status), nullptr);
    EXPECT_EQ(status.GetCode(), 0x80050c83u);
}

// The definition is reloaded from the library only through the instance's list there: an instance
// of a list the library does not hold has nothing to reload.
TEST_F(SourceDefinitionTest, AnInstanceReloadsItsDefinitionOnlyThroughTheLibrarysList) {
    CModelObject* pCopy = m_pDesign->ResolveExternalDrawing("lib.dsn", "D33", 33);
    ASSERT_NE(pCopy, nullptr);
    CStatus status;
    for (const char* listName : {"LIB", "OTHER"}) {
        auto* pList = static_cast<CNamedList*>(m_pDesign->CreateNamedList(status, listName));
        ASSERT_NE(pList, nullptr) << listName;
        CBoundInstance instance(m_pPage.get(), pCopy, pList);
        const bool bInLibrary = std::string(listName) == "LIB";
        EXPECT_EQ(instance.FindLibraryList(status) != nullptr, bInLibrary) << listName;
        CStatus s;
        EXPECT_EQ(instance.FindLibraryDefinition(status),
                  bInLibrary ? Library()->LoadDrawing("D33", s) : nullptr)
            << listName;
    }
}

// A part carried from a design whose definition comes from a library takes the library's list
// when it is read into a design without one, not a copy of the list the record carries.
TEST_F(SourceDefinitionTest, ACarriedPartOfALibraryTakesTheLibrarysList) {
    CModelObject* pCopy = m_pDesign->ResolveExternalTitledDrawing("lib.dsn", "GATE");
    auto* pList = static_cast<CNamedList*>(m_pDesign->ResolveExternalNamedList("lib.dsn", "LIB"));
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pList, nullptr);
    CStatus status;
    CKind13Element part(m_pPage.get(), 1, "U1", "LIB", pCopy, pList->GetItem(0, status), 0, 0, 0, 0, 0);
    ASSERT_NE(part.GetEntry(), nullptr);
    CMemFile file;
    part.Save2(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);

    CModelDocument other(&m_engine, (m_dir / "other.dsn").c_str());
    wd_test::CDocumentRefOwner owner(&other);
    CDrawingPage page(&owner, "P");
    CKind13Element read(&page);
    file.SeekToBegin();
    read.Load2(status, &file, FALSE);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    EXPECT_EQ(read.GetList(), other.ResolveExternalNamedList("lib.dsn", "LIB"));
    ASSERT_NE(read.GetEntry(), nullptr);
    EXPECT_EQ(read.GetEntry()->GetList(), read.GetList());
}

} // namespace
