// Container transfer records, pages read from transfer streams, copies between containers, the
// replacement of references on their pages, and the readers of top-level objects by kind tag.
#include "tests/storage/container_fixture.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/record_io.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/page_connectivity.h"
#include "platform/afx/files/mem_file.h"
#include "storage/design_file_storage.h"
#include "storage/kind36_container.h"

#include <gtest/gtest.h>

#include <string>

using namespace wd_test;

namespace {

using Names = std::vector<std::string>;

// Reads the page order, not the registry: a page that is registered but not yet placed in the
// order doesn't show up here.
Names Order(const CStoredItemContainer& container) {
    Names names;
    for (int i = 0; i < container.GetOrder().GetSize(); ++i)
        names.emplace_back(container.GetOrder()[i].GetString());
    return names;
}

// Stricter than the fixture's TransferRecord, as the status must be exactly 0. The bytes come as a
// string so that tests can search, patch and join records.
std::string Transfer(CModelObject* pObject) {
    CMemFile file;
    CStatus status;
    pObject->Save2(status, &file);
    EXPECT_EQ(status.GetCode(), 0u);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A memory file over the bytes (kept alive by the caller).
struct CBytes {
    explicit CBytes(const std::string& bytes) : m_bytes(bytes) {}
    // Each call makes a new memory file at position 0, so one record can be read several times.
    // The call destroys the file from the call before, so a test that reads several objects in
    // turn must keep the pointer from one call.
    CFile* File() {
        m_file = std::make_unique<CMemFile>(reinterpret_cast<BYTE*>(m_bytes.data()),
                                            static_cast<UINT>(m_bytes.size()));
        return m_file.get();
    }
    // Declared before m_file, so it is destroyed after the file that points into it. It is a copy,
    // and changing it while a file is open over it would pull the memory from under the reader.
    std::string m_bytes;
    std::unique_ptr<CMemFile> m_file;
};

class TransferTest : public ContainerFileTest {
protected:
    // The size of the order is taken before each page goes in, so the third argument is 100, 120
    // and 140 and the pages differ from each other.
    CStoredItemContainer* ThreePages() {
        CStoredItemContainer* pContainer = NewContainer("BOARD");
        for (const char* pszName : {"Main", "IO", "Power"})
            AddPage(pContainer, pszName, 100 + 20 * pContainer->GetOrder().GetSize());
        return pContainer;
    }
};

TEST_F(TransferTest, AContainerTransfersAsItsNameAndItsNamedPages) {
    CStoredItemContainer* pSource = ThreePages();
    CBytes record(Transfer(pSource));
    // The named item's record, then the count and the first name.
    const std::string head = std::string("\x09\0\0\x05\0BOARD\0\x03\0\x04\0Main\0", 18);
    // Each string is a 16-bit length, low byte first, then its bytes and a closing zero: BOARD is
    // 05 00, five letters, 00. The page count 03 00 has the same 16-bit form. The literal needs an
    // explicit length because it holds zero bytes.
    EXPECT_EQ(record.m_bytes.substr(0, head.size()), head);

    // A second document has no BOARD of its own, so the name in the record can be kept.
    CModelEngine engine;
    CModelDocument other(&engine, "mem:other");
    CStoredItemContainer kept(&other);
    CStatus status;
    kept.LoadTransfer(status, record.File(), TRUE);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    EXPECT_STREQ(kept.Name(), "BOARD");
    EXPECT_EQ(Order(kept), (Names{"Main", "IO", "Power"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PageContent(*kept.LoadItem(i, status)), PageContent(*pSource->LoadItem(i, status)));

    // Without keeping names the container takes a fresh one; its pages keep theirs.
    CStoredItemContainer renamed(m_pDocument.get());
    // File() starts again at the front, so this reads the same record a second time, now into the
    // document where BOARD is already live.
    renamed.LoadTransfer(status, record.File(), FALSE);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_STRNE(renamed.Name(), "BOARD");
    EXPECT_FALSE(renamed.Name().IsEmpty());
    EXPECT_EQ(Order(renamed), (Names{"Main", "IO", "Power"}));
}

TEST_F(TransferTest, APageNameClashStopsTheReadAfterTheFirstPage) {
    CStoredItemContainer* pSource = ThreePages();
    std::string bytes = Transfer(pSource);
    // The second name, "IO", becomes "MAIN"'s letter-case twin: "mAin" is 4 bytes, "IO" 2.
    const size_t nAt = bytes.find(std::string("\x02\0IO\0", 5));
    ASSERT_NE(nAt, std::string::npos);
    // The length goes from 2 to 4 together with the letters, so the rest of the record still
    // parses and the name is all that is wrong with it.
    bytes.replace(nAt, 5, std::string("\x04\0mAin\0", 7));
    CBytes record(bytes);
    CStoredItemContainer read(m_pDocument.get());
    CStatus status;
    read.LoadTransfer(status, record.File(), TRUE);
    // Page names are compared without regard to case, so "mAin" meets the "Main" just read. The
    // read stops there and never gets to "Power".
    EXPECT_EQ(status.GetCode(), WD_E_PAGE_NAME_TAKEN);
    // The failed read doesn't undo what came before it: the first page stays.
    EXPECT_EQ(Order(read), Names{"Main"});
}

// A page whose read fails is taken out under the name it went in by, whatever name its own record
// carries: the pages read before it stay.
TEST_F(TransferTest, AFailedPageLeavesUnderItsContainersNameNotItsRecords) {
    CStoredItemContainer* pSource = NewContainer("BOARD");
    for (const char* pszName : {"AA", "BB"})
        AddPage(pSource, pszName, 100);
    std::string bytes = Transfer(pSource);
    const std::string second("\x02\0BB\0", 5);
    // The name occurs twice: first where the container names the page, then inside the page's own
    // record. Only the second is patched, to the name of the page before it and with the same
    // length.
    const size_t nList = bytes.find(second);
    const size_t nRecord = bytes.find(second, nList + 1);
    ASSERT_NE(nRecord, std::string::npos) << "the second page's own record names it too";
    bytes.replace(nRecord, 5, std::string("\x02\0AA\0", 5));
    // Dropping the last byte makes the second page run out of data, after its misleading name has
    // been read.
    CBytes cut(bytes.substr(0, bytes.size() - 1));
    CStoredItemContainer read(m_pDocument.get());
    CStatus status;
    read.LoadTransfer(status, cut.File(), TRUE);
    EXPECT_TRUE(status.IsFailure());
    // Had the failed page been removed by the name in its record, AA would have gone and BB
    // stayed.
    ASSERT_EQ(Order(read), Names{"AA"});
    EXPECT_EQ(PageContent(*read.LoadItem(0, status)), PageContent(*pSource->LoadItem(0, status)));
}

// A container holds as many pages as its registry can name (a 16-bit count), and carries them
// all.
TEST_F(TransferTest, AContainerOfTheMostPagesTransfersWhole) {
    CStoredItemContainer* pSource = NewContainer("MANY");
    CStatus status;
    // INT16_MAX is 32767, so the names run from P00000 to P32766. Five digits with leading zeros
    // keep them unique and of equal length.
    for (int i = 0; i < INT16_MAX; ++i) {
        CString name;
        name.Format("P%05d", i);
        ASSERT_NE(pSource->InsertItem(status, name, -1), nullptr) << i;
    }
    CBytes record(Transfer(pSource));
    CStoredItemContainer read(m_pDocument.get());
    read.LoadTransfer(status, record.File(), TRUE);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    // The full count must come back as it was; a loss or a change of sign in the 16-bit count
    // would show here.
    ASSERT_EQ(read.GetOrder().GetSize(), INT16_MAX);
    EXPECT_STREQ(read.GetOrder()[INT16_MAX - 1], "P32766");
}

TEST_F(TransferTest, ACutRecordFailsAtEveryLength) {
    CStoredItemContainer* pSource = ThreePages();
    const std::string bytes = Transfer(pSource);
    // Samples cuts seven bytes apart, from an empty record up to one short of the whole; the
    // complete record is left out because it would succeed. Each cut gets a new container, so no
    // pages carry over from the round before.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        CBytes record(bytes.substr(0, n));
        CStoredItemContainer read(m_pDocument.get());
        CStatus status;
        read.LoadTransfer(status, record.File(), TRUE);
        EXPECT_TRUE(status.IsFailure()) << "cut at " << n;
    }
}

TEST_F(TransferTest, ReadingANewPage) {
    CStoredItemContainer* pContainer = ThreePages();
    CStatus status;
    CMemFile page;
    // Writes the record of this one page, without the container's name and page count.
    pContainer->FindItem("IO", status)->SaveElementContainer(status, &page);
    std::string bytes(static_cast<size_t>(page.GetLength()), '\0');
    page.SeekToBegin();
    page.Read(bytes.data(), static_cast<UINT>(bytes.size()));

    // A live page of that name: refused, nothing changes.
    CBytes clash(bytes);
    // TRUE keeps the name in the record, which is why a live page of that name is a clash and not
    // a reason to rename.
    EXPECT_EQ(pContainer->ReadNewItem(status, clash.File(), TRUE), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_PAGE_READ_NAME_TAKEN);
    EXPECT_EQ(Order(*pContainer), (Names{"Main", "IO", "Power"}));
    // The registry is checked as well as the order, because a new page is registered before it is
    // placed in the order and a leftover would show only here.
    EXPECT_EQ(pContainer->GetItemRegistry().GetCount(), 3);
    // Nor under the name in other letters.
    std::string lower = bytes;
    ASSERT_NE(lower.find("IO"), std::string::npos);
    // Both spellings are two bytes, so the length before the name stays right.
    lower.replace(lower.find("IO"), 2, "io");
    CBytes clashNoCase(lower);
    EXPECT_EQ(pContainer->ReadNewItem(status, clashNoCase.File(), TRUE), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_PAGE_READ_NAME_TAKEN);
    EXPECT_EQ(pContainer->GetItemRegistry().GetCount(), 3);

    CStoredItemContainer* pOther = NewContainer("OTHER");
    CBytes fresh(bytes);
    CDrawingPage* pRead = pOther->ReadNewItem(status, fresh.File(), TRUE);
    ASSERT_NE(pRead, nullptr) << std::hex << status.GetCode();
    // The same bytes are accepted here because OTHER has no page named IO.
    EXPECT_EQ(EntryState(*pOther, "IO"), "11000");
    // Registered, not in the order until moved there.
    EXPECT_EQ(Order(*pOther), Names{});
    pOther->MoveItemToEnd(status, pRead);
    EXPECT_EQ(Order(*pOther), Names{"IO"});

    // The tail makes the stream longer than the record, so the position shows that the skip
    // stopped exactly at the record's end and didn't run to the end of the stream.
    CBytes skipped(bytes + "tail");
    pOther->SkipTransferItem(skipped.File(), status);
    EXPECT_EQ(status.GetCode(), 0u);
    // m_file is still the file made by the File() call above; calling File() again would give a
    // new one at position 0.
    EXPECT_EQ(skipped.m_file->GetPosition(), bytes.size());
}

TEST_F(TransferTest, CopyingAContainerCopiesItsPages) {
    CStoredItemContainer* pSource = ThreePages();
    CStatus status;
    // A property of the container itself, to show that the copy takes more than the pages.
    pSource->AddUserProperty("Rev", "B", status);
    CStoredItemContainer* pEmpty = NewContainer("EMPTY");
    CStoredItemContainer* pCopy = NewContainer("COPY");
    pCopy->CopyFrom(status, pSource);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(Order(*pCopy), (Names{"Main", "IO", "Power"}));
    // Compares content and not just names, on the last page, so the copy must have gone through to
    // the end.
    EXPECT_EQ(PageContent(*pCopy->FindItem("Power", status)),
              PageContent(*pSource->FindItem("Power", status)));
    EXPECT_STREQ(pCopy->GetUserPropertyText("Rev", status), "B");
    // An empty source gives only its base part.
    CStoredItemContainer* pFromEmpty = NewContainer("FROM");
    pFromEmpty->CopyFrom(status, pEmpty);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(Order(*pFromEmpty), Names{});
}

TEST_F(TransferTest, ReplacingReferencesRebuildsAndCommitsEveryPage) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "One", 100, false);
    AddPage(pContainer, "Two", 200, false);
    CStatus status;
    CModelObject* pOld = m_pDocument->CreateTitledDrawing(status, "OLD");
    CModelObject* pNew = m_pDocument->CreateTitledDrawing(status, "NEW");
    CModelObject* pList = m_pDocument->CreateNamedList(status, "LIST");
    // A named list can't stand in for a titled drawing. The mismatch must be refused before a page
    // is touched, which the state check after the call confirms.
    pContainer->ReplaceReferences(status, pOld, pList);
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(EntryState(*pContainer, "One"), "11000");

    // No instance of OLD is placed on these pages by the test, yet both must come out committed:
    // the state moves from 11000 to 11100.
    pContainer->ReplaceReferences(status, pOld, pNew);
    EXPECT_EQ(status.GetCode(), 0u);
    for (const char* pszPage : {"One", "Two"}) {
        EXPECT_EQ(EntryState(*pContainer, pszPage), "11100") << pszPage;
        // An edit session left open on a page would mean that the rebuild didn't finish its work
        // there.
        EXPECT_FALSE(CEditSession::IsOpen(pContainer->FindItem(pszPage, status))) << pszPage;
    }
    // Changing the pages must also mark the container's own entry in the document.
    EXPECT_EQ(m_pDocument->GetItemContainers()->Lookup("BOARD")->touched, 1);
}

// Puts one instance of NAND-A on each of two pages, replaces the drawing by NAND-B through the
// container, and then walks all instances to see that none kept the old one.
TEST_F(TransferTest, ReplacingADefinitionMovesItsInstances) {
    CStatus status;
    auto* pOld = static_cast<CTitledDrawing*>(m_pDocument->CreateTitledDrawing(status, "NAND-A"));
    auto* pNew = static_cast<CTitledDrawing*>(m_pDocument->CreateTitledDrawing(status, "NAND-B"));
    auto* pItem = static_cast<CStringListItem*>(m_pDocument->CreateStringListItem(status, "NAND"));
    // Both drawings belong to the item that the list entry leads to, so the entry offers the new
    // drawing as well as the old.
    pItem->AddDrawing(status, pOld);
    pItem->AddDrawing(status, pNew);
    auto* pList = static_cast<CNamedList*>(m_pDocument->CreateNamedList(status, "Logic"));
    CListEntry* pEntry = pList->InsertEntry("U", 0, pItem, status);
    ASSERT_NE(pEntry, nullptr);
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CDrawingPage* pOne = AddPage(pContainer, "One", 100, false);
    CDrawingPage* pTwo = AddPage(pContainer, "Two", 100, false);
    auto* pU1 = static_cast<CKind13Element*>(
        pOne->AddInstanceElement(status, "U1", "Logic", pOld, pEntry, 100, 300, 0, 0, 48));
    ASSERT_NE(pU1, nullptr) << std::hex << status.GetCode();
    ASSERT_NE(pTwo->AddInstanceElement(status, "U2", "Logic", pOld, pEntry, 100, 300, 0, 0, 48), nullptr);
    // The instances hold the drawing their entry leads to (as the page keeps it).
    CModelObject* pUsed = pU1->GetDefinition();
    ASSERT_STREQ(pUsed->GetName(status), "NAND-A");
    // The object to replace is the one the instance really holds, so it is taken from the instance
    // and not from the pOld made above.
    pContainer->ReplaceReferences(status, pUsed, pNew);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    std::unique_ptr<CDbIterator> pWalk(pContainer->CreateElementIterator(status));
    int nInstances = 0;
    // The iterator crosses from page to page by itself and gives null at the end. The test owns it
    // through the unique_ptr.
    while (CModelObject* p = pWalk->Next(status)) {
        auto* pInstance = dynamic_cast<CKind13Element*>(p);
        ASSERT_NE(pInstance, nullptr);
        ASSERT_NE(pInstance->GetDefinition(), nullptr);
        EXPECT_STREQ(pInstance->GetDefinition()->GetName(status), "NAND-B");
        ++nInstances;
    }
    // One instance per page; a count of 1 would mean that the walk or the rebuild lost a page.
    EXPECT_EQ(nInstances, 2);
    for (const char* pszPage : {"One", "Two"})
        EXPECT_EQ(pContainer->GetItemRegistry().Lookup(pszPage)->touched, 1) << pszPage;
}

// A list is replaced by one whose entry at the instance's place leads to a drawing of its
// definition's name; a list without that entry has no replacement to give.
TEST_F(TransferTest, ReplacingAListNeedsAnEntryAtTheInstancesPlace) {
    CStatus status;
    CModelObject* pGate = m_pDocument->CreateTitledDrawing(status, "NAND-A");
    auto* pItem = static_cast<CStringListItem*>(m_pDocument->CreateStringListItem(status, "NAND"));
    pItem->AddDrawing(status, pGate);
    auto* pOld = static_cast<CNamedList*>(m_pDocument->CreateNamedList(status, "Logic"));
    CListEntry* pEntry = pOld->InsertEntry("U", 0, pItem, status);
    ASSERT_NE(pEntry, nullptr);
    auto* pEmpty = static_cast<CNamedList*>(m_pDocument->CreateNamedList(status, "Empty"));
    auto* pNew = static_cast<CNamedList*>(m_pDocument->CreateNamedList(status, "Logic2"));
    // The entry is named V where the old list has U, but both are inserted with the same position
    // and the same item. So it is the place that has to match, not the entry's name.
    CListEntry* pNewEntry = pNew->InsertEntry("V", 0, pItem, status);
    ASSERT_NE(pNewEntry, nullptr);
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CDrawingPage* pPage = AddPage(pContainer, "One", 100, false);
    auto* pU1 = static_cast<CKind13Element*>(
        pPage->AddInstanceElement(status, "U1", "Logic", pGate, pEntry, 100, 300, 0, 0, 48));
    ASSERT_NE(pU1, nullptr) << std::hex << status.GetCode();
    // The instance must start out on pOld, or the replacements below would have nothing to act on.
    ASSERT_EQ(pU1->GetList(), pOld);

    // This list has no entries at all, so nothing can be found at the instance's place.
    pContainer->ReplaceReferences(status, pOld, pEmpty);
    EXPECT_EQ(status.GetCode(), WD_E_NO_REPLACEMENT);
    // Run on the same page after the refusal, so it also shows that the failed attempt left the
    // instance usable.
    pContainer->ReplaceReferences(status, pOld, pNew);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    std::unique_ptr<CDbIterator> pWalk(pContainer->CreateElementIterator(status));
    // The container holds a single instance, so the first step of the walk gives it.
    auto* pInstance = dynamic_cast<CKind13Element*>(pWalk->Next(status));
    ASSERT_NE(pInstance, nullptr);
    ASSERT_NE(pInstance->GetDefinition(), nullptr);
    // The definition keeps its name; only the list through which it is reached has changed.
    EXPECT_STREQ(pInstance->GetDefinition()->GetName(status), "NAND-A");
}

TEST_F(TransferTest, TheElementIteratorWalksTheInstancesOfEveryPage) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CStatus status;
    for (const char* pszPage : {"One", "Two", "Three"}) {
        CDrawingPage* pPage = AddPage(pContainer, pszPage);
        // The middle page stays without an instance, so the walk must pass over an empty page and
        // not take it for the end.
        if (std::string(pszPage) != "Two")
            pPage->AddKind12Element(status, (std::string("U") + pszPage).c_str());
    }
    std::unique_ptr<CDbIterator> pWalk(pContainer->CreateElementIterator(status));
    Names names;
    while (CModelObject* p = pWalk->Next(status))
        names.emplace_back(p->GetName(status).GetString());
    EXPECT_EQ(names, (Names{"UOne", "UThree"}));
    // The end of the walk is reported as a status of its own beside the null, so the status isn't
    // 0 after a complete walk.
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);

    // This iterator counts pages, not instances, so the page without an instance is counted too.
    std::unique_ptr<CDbIterator> pLoaded(pContainer->CreateLoadedPageIterator(status));
    int nLoaded = 0;
    while (pLoaded->Next(status) != nullptr)
        ++nLoaded;
    EXPECT_EQ(nLoaded, 3);
}

// --- Readers of top-level objects ---

TEST_F(TransferTest, TopLevelObjectsAreReadInTurnOrSkipped) {
    CStatus status;
    auto* pFrame = static_cast<CGraphicContainer*>(m_pDocument->CreateGraphicContainer(status, "Frame"));
    auto* pTitled = static_cast<CTitledDrawing*>(m_pDocument->CreateTitledDrawing(status, "NAND"));
    // Two records back to back with nothing between them: a reader that takes a byte too many or
    // too few spoils the second one.
    const std::string bytes = Transfer(pFrame) + Transfer(pTitled);

    CModelEngine engine;
    CModelDocument other(&engine, "mem:other");
    CBytes stream(bytes);
    // The pointer is kept for both reads, because each call of File() would start again at the
    // first record.
    CFile* pFile = stream.File();
    CModelObject* pFirst = CDesignFileStorage::Instance().ReadTopLevelObject(other, pFile, status, TRUE);
    ASSERT_NE(pFirst, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pFirst->Kind(), WD_KIND_GRAPHIC_CONTAINER);
    CModelObject* pSecond = CDesignFileStorage::Instance().ReadTopLevelObject(other, pFile, status, TRUE);
    ASSERT_NE(pSecond, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pSecond->Kind(), WD_KIND_TITLED_DRAWING);
    // The object returned must be the one registered under its name, not a separate copy.
    EXPECT_EQ(other.GetTitledDrawings()->Find("NAND", status)->object, pSecond);
    EXPECT_TRUE(other.IsModified());

    CModelDocument third(&engine, "mem:third");
    CBytes skipping(bytes);
    pFile = skipping.File();
    // The skip has to get past the whole record without registering anything. The empty collection
    // shows the one, and the titled drawing read next shows the other.
    CDesignFileStorage::Instance().SkipStoredObject(third, pFile, status);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(third.GetGraphicContainers()->GetCount(), 0);
    CModelObject* pAfterSkip = CDesignFileStorage::Instance().ReadTopLevelObject(third, pFile, status, TRUE);
    ASSERT_NE(pAfterSkip, nullptr);
    EXPECT_EQ(pAfterSkip->Kind(), WD_KIND_TITLED_DRAWING);

    // A second read of the same names meets them registered.
    CBytes again(bytes);
    // Frame is still live in this document and TRUE forbids another name, so the first record is
    // refused.
    EXPECT_EQ(CDesignFileStorage::Instance().ReadTopLevelObject(other, again.File(), status, TRUE), nullptr);
    EXPECT_EQ(status.GetCode(), 0x80050c9bu);
    // The refusal must leave the object already registered in its place.
    EXPECT_EQ(other.GetGraphicContainers()->Find("Frame", status)->object, pFirst);
}

// A drawing is passed over by the kind its record starts with (tag 0) or by the one given, and
// the object after it is read.
TEST_F(TransferTest, ADrawingIsSkippedByItsPeekedOrItsGivenKind) {
    CStatus status;
    CModelObject* pDrawing = m_pDocument->CreateDrawing(status, WD_KIND_DRAWING34, "GATE");
    CModelObject* pTitled = m_pDocument->CreateTitledDrawing(status, "NAND");
    const std::string bytes = Transfer(pDrawing) + Transfer(pTitled);
    // The first round passes 0, so the kind is read from the record; the second names it outright.
    // Both must leave the file at the same place, ready for the titled drawing.
    for (int nTag : {0, static_cast<int>(WD_KIND_DRAWING34)}) {
        CModelEngine engine;
        CModelDocument other(&engine, "mem:other");
        CBytes stream(bytes);
        CFile* pFile = stream.File();
        CDesignFileStorage::Instance().SkipDrawing(other, pFile, status, nTag);
        EXPECT_EQ(status.GetCode(), 0u) << nTag;
        EXPECT_EQ(other.GetDrawings()->GetCount(), 0) << nTag;
        CModelObject* pNext = CDesignFileStorage::Instance().ReadTopLevelObject(other, pFile, status, TRUE);
        ASSERT_NE(pNext, nullptr) << nTag << " " << std::hex << status.GetCode();
        EXPECT_EQ(pNext->Kind(), WD_KIND_TITLED_DRAWING) << nTag;
    }
}

TEST_F(TransferTest, ADrawingOfALiveNameIsRefusedOrMadeUnique) {
    CStatus status;
    CModelObject* pDrawing = m_pDocument->CreateDrawing(status, WD_KIND_DRAWING34, "GATE");
    const std::string bytes = Transfer(pDrawing);
    CBytes kept(bytes);
    // The record goes back into the document it came from, where GATE is live, and TRUE asks for
    // that very name.
    EXPECT_EQ(CDesignFileStorage::Instance().ReadTopLevelObject(*m_pDocument, kept.File(), status, TRUE),
              nullptr);
    EXPECT_EQ(status.GetCode(), 0x80050c9au);
    CBytes unique(bytes);
    // With FALSE the same record is accepted under a new name, so the drawing already there isn't
    // disturbed.
    CModelObject* pRead =
        CDesignFileStorage::Instance().ReadTopLevelObject(*m_pDocument, unique.File(), status, FALSE);
    ASSERT_NE(pRead, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pRead->Kind(), WD_KIND_DRAWING34);
    EXPECT_STRNE(pRead->GetName(status), "GATE");
    // The lookup uses the new name, to show that the drawing was registered after it was renamed
    // and not under GATE.
    EXPECT_EQ(m_pDocument->GetDrawings()->Find(pRead->GetName(status), status)->object, pRead);
}

TEST_F(TransferTest, ADrawingReadPeeksItsTagWhenNotGiven) {
    CStatus status;
    CModelObject* pDrawing = m_pDocument->CreateDrawing(status, WD_KIND_DRAWING75, "GATE");
    CModelEngine engine;
    CModelDocument other(&engine, "mem:other");
    CBytes drawing(Transfer(pDrawing));
    // Tag 0 makes the reader find the kind in the record itself, here a drawing kind other than
    // the one the tests above use.
    CModelObject* pRead = CDesignFileStorage::Instance().ReadDrawing(other, drawing.File(), status, 0, FALSE);
    ASSERT_NE(pRead, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pRead->Kind(), WD_KIND_DRAWING75);
    // A record of no drawing kind is left alone, and so is the status.
    CBytes item(Transfer(m_pDocument->CreateKind8Item(status, "PART", "", "")));
    // The status is set to a value that a successful read wouldn't leave, so the check below can
    // tell "not touched" from "set to 0".
    status = 0x00050ca7;
    EXPECT_EQ(CDesignFileStorage::Instance().ReadDrawing(other, item.File(), status, 0, FALSE), nullptr);
    EXPECT_EQ(status.GetCode(), 0x00050ca7u);
}

TEST_F(TransferTest, ContainersAreReadByTheirTags) {
    CStoredItemContainer* pSource = ThreePages();
    CStatus status;
    auto* pStore = static_cast<CKind36Container*>(m_pDocument->CreateKind36Element(status, "STORE"));
    // Puts the first polyline of page Main into the store, so its record has content to carry and
    // not only a name.
    pStore->CopyIn20(
        static_cast<CModelObject*>(pSource->LoadItem(0, status)->GetList(CDrawingPage::kPolylines).GetAt(0)),
        status);
    CModelObject* pItem = m_pDocument->CreateKind8Item(status, "PART", "a", "b");
    const std::string bytes = Transfer(pSource) + Transfer(pStore) + Transfer(pItem);

    CModelEngine engine;
    CModelDocument other(&engine, "mem:other");
    CBytes stream(bytes);
    CFile* pFile = stream.File();
    // The kinds stand in the order in which the records were joined, as each read takes the next
    // record from the same file.
    for (int nKind : {WD_KIND_ITEM_CONTAINER, WD_KIND_KIND36, WD_KIND_ITEM8}) {
        CModelObject* pRead = CDesignFileStorage::Instance().ReadTopLevelObject(other, pFile, status, TRUE);
        ASSERT_NE(pRead, nullptr) << nKind << " " << std::hex << status.GetCode();
        EXPECT_EQ(pRead->Kind(), nKind);
        // Each object must be found in the collection of its own kind, whichever reader its tag
        // led to.
        EXPECT_EQ(other.GetCollection(nKind)->Find(pRead->GetName(status), status)->object, pRead);
    }
    auto* pBoard =
        dynamic_cast<CStoredItemContainer*>(other.GetItemContainers()->Find("BOARD", status)->object);
    ASSERT_NE(pBoard, nullptr);
    // The pages must have come along in their order, as they do when the container reads its
    // record directly.
    EXPECT_EQ(Order(*pBoard), (Names{"Main", "IO", "Power"}));

    // A tag no collection takes.
    CBytes page(std::string("\x0a\0\0", 3));
    EXPECT_EQ(CDesignFileStorage::Instance().ReadTopLevelObject(other, page.File(), status, TRUE), nullptr);
    // An unknown tag is reported with a status of its own, apart from the codes for a name that is
    // taken.
    EXPECT_EQ(status.GetCode(), WD_E_KIND_NOT_HANDLED);
}

TEST_F(TransferTest, ACarriedDefinitionIsReadOnce) {
    CStatus status;
    auto* pTitled = static_cast<CTitledDrawing*>(m_pDocument->CreateTitledDrawing(status, "NAND"));
    // The drawing names a source design, which goes into its record along with it.
    pTitled->SetSource("/lib/logic.dsn");
    const std::string bytes = Transfer(pTitled);
    CModelEngine engine;
    CModelDocument other(&engine, "mem:other");
    CBytes first(bytes), second(bytes);
    CModelObject* pFirst = other.ReadDocumentObject(first.File(), status);
    ASSERT_NE(pFirst, nullptr) << std::hex << status.GetCode();
    // The second read gives back the object from the first and status 0, where ReadTopLevelObject
    // would refuse the live name. Several records can therefore carry the same definition and
    // share one object.
    EXPECT_EQ(other.ReadDocumentObject(second.File(), status), pFirst);
    EXPECT_EQ(status.GetCode(), 0u);
    // Containers are not carried definitions.
    CBytes item(Transfer(m_pDocument->CreateKind8Item(status, "PART", "", "")));
    // ReadTopLevelObject takes this kind, but here it is turned away by its tag.
    EXPECT_EQ(other.ReadDocumentObject(item.File(), status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_KIND_NOT_HANDLED);
}

} // namespace
