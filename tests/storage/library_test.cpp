// Definitions that come from library design files: a kind-13 element whose list is a copy of a
// library's list reloads its definition from the library file, before and after the design is
// saved and opened again; kind-65 elements on pages of a kind-4 design show the design's name.
#include "storage_fixture.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/blocks/kind65_element.h"
#include "elements/instances/instance_element.h"
#include "storage/stored_item_container.h"

#include <gtest/gtest.h>

namespace {

class LibraryTest : public StorageTest {
protected:
    // The library lives in the test's own folder, which exists only from SetUp on.
    void SetUp() override {
        StorageTest::SetUp();
        m_library = Path("lib.dsn");
    }

    // A library design file with the list LIB of one entry GATE (a titled drawing of two pins).
    void MakeLibrary() {
        CStatus status;
        CModelDocument* pLibrary = m_engine.CreateModelDocument(m_library.c_str(), status);
        ASSERT_NE(pLibrary, nullptr);
        auto* pGate = static_cast<CDrawing*>(pLibrary->CreateTitledDrawing(status, "GATE"));
        pGate->SetBounds(status, 0, 0, 40, 20);
        pGate->AddSignal(status, "IN", 4, -10, 10, 0, 10, 0, -1);
        pGate->AddSignal(status, "OUT", 4, 50, 10, 40, 10, 0, -1);
        auto* pItem = static_cast<CStringListItem*>(pLibrary->CreateStringListItem(status, "gates"));
        pItem->AddDrawing(status, pGate);
        auto* pList = static_cast<CNamedList*>(pLibrary->CreateNamedList(status, "LIB"));
        CListEntry* pEntry = pList->InsertEntry("GATE", -1, pItem, status);
        for (int nSlot = 0; nSlot < 2; ++nSlot) {
            int nPosition = nSlot;
            pEntry->AddValue(status, "", nPosition, 0);
        }
        pLibrary->TouchNamedListTree(status, pList);
        SaveAndClose(pLibrary);
    }
    // The kind-4 design with one page in its main item placing GATE from the library's list.
    CKind13Element* PlaceFromLibrary(CAltFormatDocument* pDesign) {
        CStatus status;
        auto* pList = static_cast<CNamedList*>(pDesign->ResolveExternalNamedList(m_library.c_str(), "LIB"));
        EXPECT_NE(pList, nullptr);
        if (pList == nullptr)
            return nullptr;
        CListEntry* pEntry = pList->GetItem(0, status);
        CModelObject* pGate = pDesign->ResolveExternalTitledDrawing(m_library.c_str(), "GATE");
        EXPECT_NE(pGate, nullptr);
        auto* pTop = static_cast<CStoredItemContainer*>(pDesign->GetMainItem());
        CString name;
        CDrawingPage* pPage = pTop->InsertItem(status, name, -1);
        auto* pElement = static_cast<CKind13Element*>(
            pPage->AddInstanceElement(status, "U1", "LIB", pGate, pEntry, 100, 100, 0, 0, 48));
        EXPECT_NE(pElement, nullptr) << std::hex << status.GetCode();
        pPage->AddKind65Element(status, pGate, "INFO");
        pTop->CommitItem(status, pPage);
        return pElement;
    }
    CModelObject* LibraryGate() {
        CStatus status;
        CModelDocument* pLibrary = m_engine.OpenDocument(m_library.c_str(), status);
        EXPECT_NE(pLibrary, nullptr);
        if (pLibrary == nullptr || pLibrary->LoadNamedList("LIB", status) == nullptr)
            return nullptr;
        return pLibrary->FindTitledDrawing("GATE", status);
    }

    std::string m_library;
};

TEST_F(LibraryTest, AnInstanceOfALibraryListReloadsItsDefinitionFromTheLibraryFile) {
    MakeLibrary();
    CStatus status;
    CAltFormatDocument* pDesign = m_engine.CreateDocument(status, Path("board.dsn").c_str(), "TOP", 9);
    ASSERT_NE(pDesign, nullptr);
    CKind13Element* pElement = PlaceFromLibrary(pDesign);
    ASSERT_NE(pElement, nullptr);
    ASSERT_NE(pElement->FindLibraryList(status), nullptr);
    CModelObject* pReloaded = pElement->FindLibraryDefinition(status);
    ASSERT_NE(pReloaded, nullptr) << std::hex << status.GetCode();
    EXPECT_NE(pReloaded, pElement->GetDefinition()) << "the library's own drawing, not the design's copy";
    EXPECT_EQ(pReloaded, LibraryGate());

    // Saved and opened again, the copy comes from the design file and the library is read again.
    SaveOnly(pDesign);
    auto* pOpened = dynamic_cast<CAltFormatDocument*>(Reopen(pDesign));
    ASSERT_NE(pOpened, nullptr);
    auto* pTop = static_cast<CStoredItemContainer*>(pOpened->GetMainItem());
    ASSERT_NE(pTop, nullptr);
    CDrawingPage* pPage = pTop->LoadItem(0, status);
    ASSERT_NE(pPage, nullptr) << std::hex << status.GetCode();
    auto* pRead = static_cast<CKind13Element*>(pPage->GetList(CDrawingPage::kInstances).GetAt(0));
    ASSERT_NE(pRead, nullptr);
    pReloaded = pRead->FindLibraryDefinition(status);
    ASSERT_NE(pReloaded, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pReloaded, LibraryGate());

    // The page's kind-65 element names the design it stands in.
    auto* pInfo = static_cast<CKind65Element*>(pPage->GetList(CDrawingPage::kKind65List).GetAt(0));
    ASSERT_NE(pInfo, nullptr);
    EXPECT_STREQ(pInfo->GetDesignName(status), Path("board.dsn").c_str());
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(pInfo->GetPropertyText("Design name", status), Path("board.dsn").c_str());
}

// Without the library file the element has no library list and no definition to reload.
TEST_F(LibraryTest, AMissingLibraryFileGivesNoDefinition) {
    MakeLibrary();
    CStatus status;
    CAltFormatDocument* pDesign = m_engine.CreateDocument(status, Path("board.dsn").c_str(), "TOP", 9);
    ASSERT_NE(pDesign, nullptr);
    CKind13Element* pElement = PlaceFromLibrary(pDesign);
    ASSERT_NE(pElement, nullptr);
    CModelDocument* pLibrary = m_engine.OpenDocument(m_library.c_str(), status);
    m_engine.CloseDocument(pLibrary);
    m_engine.CloseDocument(pLibrary);
    std::remove(m_library.c_str());
    EXPECT_EQ(pElement->FindLibraryList(status), nullptr);
    EXPECT_EQ(pElement->FindLibraryDefinition(status), nullptr);
}

} // namespace
