// Kind-8 items, kind-36 containers and the two-slot drawing.
#include "tests/storage/container_fixture.h"

#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/two_slot_drawing.h"
#include "dbcore/objects/kind8_item.h"
#include "elements/wires/polyline_element.h"
#include "platform/afx/files/mem_file.h"
#include "storage/container_layout.h"
#include "storage/design_file_layout.h"
#include "storage/kind36_container.h"
#include "storage/storage_refs.h"

#include <gtest/gtest.h>

using namespace wd_test;
using wd_storage::CRef;

namespace {

// Rewinds before reading, since Save leaves the position at the end, and again afterwards so that
// the same file can then be loaded from its start.
std::string Bytes(CMemFile& file) {
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    return bytes;
}

TEST_F(ContainerFileTest, AKind8ItemKeepsBothTextsThroughItsRecord) {
    CStatus status;
    CModelObject* pMade = m_pDocument->CreateKind8Item(status, "PART", "first", "second");
    auto* pItem = dynamic_cast<CKind8Item*>(pMade);
    ASSERT_NE(pItem, nullptr) << std::hex << status.GetCode();
    pItem->AddUserProperty("Value", "10k", status);
    CMemFile file;
    pItem->Save(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);
    const std::string record = Bytes(file);
    // Base part (kind, one property), then the three texts, each with its length and a zero.
    EXPECT_EQ(record[0], 8);
    // Each text takes two length bytes, its characters and a zero: 7 for "PART", 8 for "first" and
    // 9 for "second", 24 in all. The explicit length keeps the zeros inside the literal from
    // ending the string early.
    EXPECT_EQ(record.substr(record.size() - 24), std::string("\4\0PART\0\5\0first\0\6\0second\0", 24));

    // Property names are the document's atoms: the record is read back in its own document.
    CKind8Item read(m_pDocument.get());
    read.Load2(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(read.Name(), "PART");
    EXPECT_STREQ(read.GetFirstText(), "first");
    EXPECT_STREQ(read.GetSecond(), "second");
    EXPECT_STREQ(read.GetUserPropertyText("Value", status), "10k");

    // A record cut anywhere fails.
    for (size_t n = 0; n < record.size(); ++n) {
        // The memory file works on the record's own buffer, hence the cast, and shows just its
        // first n bytes. The loop runs from an empty record to one that lacks its last byte.
        CMemFile cut(reinterpret_cast<BYTE*>(const_cast<char*>(record.data())), static_cast<UINT>(n));
        CKind8Item partial(m_pDocument.get());
        partial.Load(status, &cut);
        EXPECT_TRUE(status.IsFailure()) << "cut at " << n;
    }
}

TEST_F(ContainerFileTest, Kind8ItemsAreNamedAndCopiedByTheDocument) {
    CStatus status;
    struct Case {
        const char* pszName;
        DWORD dwStatus;
    };
    m_pDocument->CreateKind8Item(status, "TAKEN", "", "");
    // "taken" collides with "TAKEN" because names are compared without regard to letter case. An
    // empty name is no error: the document gives the item a name of its own.
    for (const Case& c : {Case{"taken", 0x80050c98},
                          Case{"A name of more than thirty-one chars", WD_E_NAME_TOO_LONG}, Case{"", 0}}) {
        CModelObject* p = m_pDocument->CreateKind8Item(status, c.pszName, "", "");
        EXPECT_EQ(status.GetCode(), c.dwStatus) << c.pszName;
        EXPECT_EQ(p == nullptr, c.dwStatus != 0) << c.pszName;
        if (p != nullptr) {
            EXPECT_FALSE(p->GetName(status).IsEmpty());
        }
    }
    auto* pSource = static_cast<CKind8Item*>(m_pDocument->CreateKind8Item(status, "SRC", "a", "b"));
    // The copy takes both texts from its source but gets the new name.
    auto* pCopy = dynamic_cast<CKind8Item*>(m_pDocument->CopyItemContainer(status, pSource, "COPY"));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_STREQ(pCopy->Name(), "COPY");
    EXPECT_STREQ(pCopy->GetFirstText(), "a");
    EXPECT_STREQ(pCopy->GetSecond(), "b");
}

TEST_F(ContainerFileTest, CopiesIntoAKind36ContainerGoToItsOnePage) {
    CStatus status;
    auto* pTarget = dynamic_cast<CKind36Container*>(m_pDocument->CreateKind36Element(status, "STORE"));
    ASSERT_NE(pTarget, nullptr);
    CStoredItemContainer* pSource = NewContainer("BOARD");
    CDrawingPage* pPage = AddPage(pSource, "Main");
    auto* pWire = static_cast<CModelObject*>(pPage->GetList(CDrawingPage::kPolylines).GetAt(0));

    CModelObject* pFirst = pTarget->CopyIn20(pWire, status);
    ASSERT_NE(pFirst, nullptr) << std::hex << status.GetCode();
    ASSERT_EQ(pTarget->GetOrder().GetSize(), 1);
    // The first copy creates the page, which bears the container's own name.
    EXPECT_STREQ(pTarget->GetOrder()[0], "STORE");
    // Loaded and touched but not yet stored: the copy commits the page itself, so no separate
    // CommitItem is needed before a save.
    EXPECT_EQ(EntryState(*pTarget, "STORE"), "10100");
    // The second copy finds the page made by the first, so the order still has one name while the
    // page now holds two wires.
    ASSERT_NE(pTarget->CopyIn20(pWire, status), nullptr);
    EXPECT_EQ(pTarget->GetOrder().GetSize(), 1);
    CDrawingPage* pStore = pTarget->LoadItem(0, status);
    EXPECT_EQ(pStore->GetList(CDrawingPage::kPolylines).GetSize(), 2);
    EXPECT_EQ(m_pDocument->GetKind36Elements()->Lookup("STORE")->touched, 1);
    // A kind-36 container flags its own collection.
    EXPECT_EQ(m_pDocument->GetItemContainers()->Lookup("STORE"), nullptr);
}

TEST_F(ContainerFileTest, Kind36ContainersSaveAndReopen) {
    CStatus status;
    auto* pStore = dynamic_cast<CKind36Container*>(m_pDocument->CreateKind36Element(status, "STORE"));
    CStoredItemContainer* pSource = NewContainer("BOARD");
    CDrawingPage* pPage = AddPage(pSource, "Main");
    pStore->CopyIn20(static_cast<CModelObject*>(pPage->GetList(CDrawingPage::kPolylines).GetAt(0)), status);
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    CModelDocument& reopened = Reopen();
    CRef<IStorage> root, parent;
    ASSERT_EQ(wd_storage::OpenDesignFileForLoad(m_path, root), S_OK);
    ASSERT_EQ(wd_storage::OpenSubStorage(root.Get(), wd_design_file::kKind36Storage,
                                         STGM_READ | STGM_SHARE_EXCLUSIVE, parent),
              S_OK);
    // Read directly, because the fixture's Container looks a name up among the item containers,
    // where a kind-36 container is not registered.
    CKind36Container read(&reopened, "STORE");
    read.LoadFromStorage(status, parent.Get());
    ASSERT_EQ(status.GetCode(), 0u);
    // Loading the container read its order, not its pages. LoadItem goes to the file for the page,
    // so the references opened here with exclusive sharing are let go first.
    root.Reset();
    parent.Reset();
    CDrawingPage* pRead = read.LoadItem(0, status);
    ASSERT_NE(pRead, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pRead->GetList(CDrawingPage::kPolylines).GetSize(), 1);
}

TEST(TwoSlotDrawing, AThirdSlotIsRefused) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:slots");
    CTwoSlotDrawing drawing(&document, "D", WD_KIND_DRAWING33);
    CStatus status;
    // An empty drawing answers with null and a not-found status.
    EXPECT_EQ(drawing.GetFirstSignal(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    CSignalItem* pA = drawing.AddSignal(status, "A", 0, 0, 0, 10, 0, 1);
    ASSERT_NE(pA, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(drawing.GetFirstSignal(status), pA);
    // One slot: the next signal goes to the first free one.
    drawing.ClearSignalSlot(status, 0);
    // "B[0:3]" takes the slot that was cleared, so the slot count stays at 1 and there is still
    // room for "C".
    CSignalItem* pB = drawing.AddRangeSignal(status, "B[0:3]", 0, 0, 10, 10, 10, 1);
    ASSERT_NE(pB, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(drawing.GetSlotCount(), 1);
    ASSERT_NE(drawing.AddSignal(status, "C", 0, 0, 20, 10, 20, 1), nullptr);
    // Two slots, occupied or empty, refuse a third.
    EXPECT_EQ(drawing.AddSignal(status, "D", 0, 0, 30, 10, 30, 1), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_SLOTS_FULL);
    // Clearing a slot empties it without lowering the count. With two slots the refusal goes by
    // the count and not by what is in them, so "E[0:1]" is turned away although slot 1 is free.
    drawing.ClearSignalSlot(status, 1);
    EXPECT_EQ(drawing.AddRangeSignal(status, "E[0:1]", 0, 0, 30, 10, 30, 1), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_SLOTS_FULL);
    EXPECT_EQ(drawing.GetSlotCount(), 2);
}

} // namespace
