// The page's storage and transfer records and its element reader, over memory streams, on a
// connectivity that derives nothing (the connection items are set up by hand), with a spy on
// what the loader asks of the connectivity.
#include "dbcore/document/name_registry.h"
#include "elements/blocks/kind65_element.h"
#include "elements/blocks/net_element.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connection_names.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "instance_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using wd_test::CInstanceOwner;
using wd_test::InstanceTest;

class CSpyConnectivity : public CPageConnectivity {
public:
    void Rebuild(CDrawingPage*, BOOL bFull, CStatus& status) override {
        status = 0;
        (bFull ? m_nFull : m_nIncremental) += 1;
    }
    void RebuildMembers(CDrawingPage*, CGraphicItem*, CStatus& status) override {
        status = 0;
        ++m_nMembers;
    }
    // With a net item set, every net element belongs to it.
    CGraphicItem* ResolveOwner(CDrawingPage* pPage, CModelObject* pObject, CStatus& status) override {
        if (m_pNetItem != nullptr && CNetElement::IsConnectorKind(pObject->Kind())) {
            status = 0;
            return m_pNetItem;
        }
        return CPageConnectivity::ResolveOwner(pPage, pObject, status);
    }
    CGraphicItem* m_pNetItem = nullptr;
    int m_nFull = 0;
    int m_nIncremental = 0;
    int m_nMembers = 0;
};

std::string ToBytes(CDrawingPage& page, bool bTransfer, CStatus& status) {
    CMemFile file;
    bTransfer ? page.SaveElementContainer(status, &file) : page.Save(status, &file);
    const auto nLength = static_cast<size_t>(file.GetLength());
    std::string bytes(nLength, '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(nLength));
    return bytes;
}

CMemFile* Stream(CMemFile& file, const std::string& bytes) {
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    return &file;
}

// Where the modification time sits in a storage record with the page's name and text.
size_t ModifiedAt(const CDrawingPage& page) {
    return 3 + 3 + static_cast<size_t>(page.GetPageName().GetLength()) + 3 +
           static_cast<size_t>(page.GetSecondText().GetLength()) + 4;
}

class PageRecordsTest : public InstanceTest {
protected:
    PageRecordsTest() { CPageConnectivity::Install(&m_spy); }
    ~PageRecordsTest() override { CPageConnectivity::Install(nullptr); }

    std::string Save(CDrawingPage& page, bool bTransfer = false) {
        CStatus status;
        std::string bytes = ToBytes(page, bTransfer, status);
        EXPECT_EQ(status.GetCode(), 0u);
        return bytes;
    }
    CStatus Load(CDrawingPage& page, const std::string& bytes, bool bTransfer = false,
                 BOOL bKeepName = TRUE) {
        CMemFile file;
        CStatus status;
        if (bTransfer)
            page.LoadElementContainer(status, Stream(file, bytes), bKeepName);
        else
            page.Load(status, Stream(file, bytes));
        return status;
    }

    // A wire of three segments, a named bus, a part, a net element, a connector and a document
    // information element; a single item with a chosen name, a bus item with that item
    // as its member, and a name of each.
    void Fill(CDrawingPage& page) {
        CStatus status;
        const POINT wire[] = {{100, 100}, {400, 100}, {400, 300}, {700, 300}};
        m_pWire = static_cast<CPolylineElement*>(page.AddWireFromPoints(status, wire, 4, 48));
        const POINT bus[] = {{100, 600}, {900, 600}};
        m_pBus = static_cast<CPolylineElement*>(page.AddBusFromPoints(status, bus, 2, 48));
        Place(page, "U1", 1000, 1000);
        ASSERT_NE(page.AddKind23Element(status, "N1", m_pDefinition, 400, 100, 0, 0), nullptr);
        ASSERT_NE(page.AddConnector(status, 700, 300, 800, 300, 48), nullptr);
        ASSERT_NE(page.AddKind65Element(status, m_pDefinition, "info"), nullptr);
        page.SetSecondText("second");
        page.GetRecord().width = 12000;
        page.GetRecord().height = 9000;

        auto* pItem = new CGraphicItemA(&page, 7);
        pItem->AddWire(m_pWire);
        m_pWire->SetConnectionItem(pItem);
        pItem->RestoreChosenName("N1");
        page.GetConnectionItems().Add(pItem);
        page.GetItemMap().Add(pItem);
        auto* pBusItem = new CGraphicItemB(&page, 9);
        pBusItem->AddWire(m_pBus);
        m_pBus->SetConnectionItem(pBusItem);
        pBusItem->AddMemberItem(pItem);
        page.GetBusItems().Add(pBusItem);
        page.GetItemMap().Add(pBusItem);
        page.GetConnectionNames().Add("N1", pItem);
        page.GetConnectionNames().Add("D", pBusItem);
    }

    // The same page once more, the modification time aside.
    void ExpectSameBytes(const std::string& a, const std::string& b, const CDrawingPage& page) {
        ASSERT_EQ(a.size(), b.size());
        std::string x = a, y = b;
        const size_t nAt = ModifiedAt(page);
        std::memset(&x[nAt], 0, 4);
        std::memset(&y[nAt], 0, 4);
        EXPECT_EQ(x, y);
    }

    CSpyConnectivity m_spy;
    CPolylineElement* m_pWire = nullptr;
    CPolylineElement* m_pBus = nullptr;
};

TEST_F(PageRecordsTest, StorageRecordLoadsAndSavesToTheSameBytes) {
    Fill(m_page);
    const std::string first = Save(m_page);
    ASSERT_EQ(static_cast<uint8_t>(first[0]), 10) << "the page's kind";

    CDrawingPage* pCopy = NewPage("other");
    ASSERT_EQ(Load(*pCopy, first).GetCode(), 0u);
    EXPECT_EQ(pCopy->GetPageName(), "sheet");
    EXPECT_EQ(pCopy->GetSecondText(), "second");
    EXPECT_EQ(pCopy->GetRecord().modified, m_page.GetRecord().modified) << "a load keeps the stored time";
    for (int i = 0; i < CDrawingPage::kListCount; ++i) {
        const auto list = static_cast<CDrawingPage::EList>(i);
        EXPECT_EQ(pCopy->GetList(list).GetSize(), m_page.GetList(list).GetSize()) << "list " << i;
    }
    ASSERT_EQ(pCopy->GetConnectionItems().GetSize(), 1);
    ASSERT_EQ(pCopy->GetBusItems().GetSize(), 1);
    auto* pItem = static_cast<CGraphicItem*>(pCopy->GetConnectionItems().GetAt(0));
    auto* pBusItem = static_cast<CGraphicItemB*>(pCopy->GetBusItems().GetAt(0));
    EXPECT_EQ(pItem->GetNumber(), 7);
    ASSERT_NE(pItem->GetChosenName(), nullptr);
    EXPECT_EQ(*pItem->GetChosenName(), "N1");
    EXPECT_EQ(pBusItem->GetNumber(), 9);
    EXPECT_EQ(pBusItem->GetChosenName(), nullptr);
    ASSERT_NE(pBusItem->GetMemberItems(), nullptr);
    EXPECT_EQ(pBusItem->GetMemberItems()->GetAt(0), pItem);
    EXPECT_EQ(pItem->GetWires().GetSize(), 2) << "its wire, and the bus of the bus item it is a member of";
    ASSERT_NE(pCopy->GetConnectionNames().Lookup("N1"), nullptr);
    EXPECT_EQ(pCopy->GetConnectionNames().Lookup("N1")->pItem, pItem);
    EXPECT_EQ(pCopy->GetConnectionNames().Lookup("D")->pItem, pBusItem);
    EXPECT_EQ(pCopy->GetItemMap().GetCount(), 2);
    const auto* pWire = static_cast<CPolylineElement*>(pCopy->GetList(CDrawingPage::kPolylines).GetAt(0));
    EXPECT_EQ(pWire->GetConnectionItem(), pItem);
    EXPECT_EQ(pWire->GetElementId(), m_pWire->GetElementId()) << "the storage record keeps ids";
    EXPECT_EQ(m_spy.m_nMembers, 1) << "each bus item's members are derived again";

    ExpectSameBytes(Save(*pCopy), first, m_page);
}

// Items made after a load (a new label's net) are numbered past the stored ones: under a stored
// number the new item would take the stored wire's net when the page is read again.
TEST_F(PageRecordsTest, ItemsMadeAfterALoadAreNumberedPastTheStoredOnes) {
    Fill(m_page); // items 7 and 9
    const std::string first = Save(m_page);
    CInstanceOwner owner(&m_document);
    CDrawingPage copy(&owner, "copy");
    copy.GetPointIndex().SetBounds({0, 0, 10000, 8000});
    ASSERT_EQ(Load(copy, first).GetCode(), 0u);
    EXPECT_EQ(owner.TakeItemNumber(), 10);

    // A counter already past them stays where it is.
    CInstanceOwner ahead(&m_document);
    ahead.SetItemNumberCounter(20);
    CDrawingPage second(&ahead, "second");
    second.GetPointIndex().SetBounds({0, 0, 10000, 8000});
    ASSERT_EQ(Load(second, first).GetCode(), 0u);
    EXPECT_EQ(ahead.TakeItemNumber(), 21);
}

// A bus binds its members by position and may leave a slot without an item; the slot is stored
// and read back empty.
TEST_F(PageRecordsTest, AnEmptyBusMemberSlotIsKeptEmpty) {
    Fill(m_page);
    auto* pBusItem = static_cast<CGraphicItemB*>(m_page.GetBusItems().GetAt(0));
    pBusItem->SetMember(nullptr, 1);
    const std::string first = Save(m_page);

    CDrawingPage* pCopy = NewPage("other");
    ASSERT_EQ(Load(*pCopy, first).GetCode(), 0u);
    const CShortPtrArray* pMembers =
        static_cast<CGraphicItemB*>(pCopy->GetBusItems().GetAt(0))->GetMemberItems();
    ASSERT_NE(pMembers, nullptr);
    ASSERT_EQ(pMembers->GetSize(), 2);
    EXPECT_EQ(pMembers->GetAt(0), pCopy->GetConnectionItems().GetAt(0));
    EXPECT_EQ(pMembers->GetAt(1), nullptr);
    ExpectSameBytes(Save(*pCopy), first, m_page);
}

TEST_F(PageRecordsTest, EmptyPageStoresEmptyFields) {
    m_page.SetPageName("");
    const std::string bytes = Save(m_page);
    // Base part, two empty string fields, the settings, then twelve empty counts and an empty name
    // list.
    ASSERT_EQ(bytes.size(), 3u + 3 + 3 + PageRecord::kSize + 13 * 2);
    EXPECT_EQ(bytes.substr(3, 6), std::string("\0\0\0\0\0\0", 6));
    CDrawingPage* pCopy = NewPage("keep");
    ASSERT_EQ(Load(*pCopy, bytes).GetCode(), 0u);
    EXPECT_EQ(pCopy->GetPageName(), "");
}

// A page has no user properties: both records store -1 for their count, and read a count of 0
// (as files written before held it) as none too; a page record with properties is damaged.
TEST_F(PageRecordsTest, APageStoresNoUserPropertiesAndReadsEitherForm) {
    for (const bool bTransfer : {false, true}) {
        SCOPED_TRACE(bTransfer ? "transfer" : "storage");
        const std::string bytes = Save(m_page, bTransfer);
        ASSERT_GT(bytes.size(), 3u);
        EXPECT_EQ(bytes.substr(1, 2), std::string("\xff\xff", 2));
        for (const int16_t nCount : {-1, 0, 1}) {
            std::string stored = bytes;
            stored[1] = static_cast<char>(nCount & 0xff);
            stored[2] = static_cast<char>((nCount >> 8) & 0xff);
            CDrawingPage* pCopy = NewPage("copy");
            EXPECT_EQ(Load(*pCopy, stored, bTransfer).GetCode(), nCount > 0 ? WD_E_BAD_RECORD : 0u) << nCount;
        }
    }
}

// Whether the loader derives the connections again: only when the record does not carry them
// whole.
TEST_F(PageRecordsTest, TheLoaderRebuildsOnlyWhatTheRecordLacks) {
    // Each damage answers an item it took off the page, deleted once the page is saved.
    struct Case {
        const char* what;
        CGraphicItem* (*damage)(CDrawingPage& page);
        int nFull;
    };
    const Case cases[] = {
        {"connections whole", [](CDrawingPage&) -> CGraphicItem* { return nullptr; }, 0},
        {"a wire saved without an item",
         [](CDrawingPage& page) -> CGraphicItem* {
             auto* pWire = static_cast<CPolylineElement*>(page.GetList(CDrawingPage::kPolylines).GetAt(0));
             pWire->GetConnectionItem()->RemoveWire(pWire);
             pWire->SetConnectionItem(nullptr);
             return nullptr;
         },
         1},
        {"a wire, a member and a name naming an item not stored",
         [](CDrawingPage& page) -> CGraphicItem* {
             auto* pItem = static_cast<CGraphicItem*>(page.GetConnectionItems().GetAt(0));
             page.GetConnectionItems().RemoveAt(0);
             page.GetItemMap().Remove(pItem);
             return pItem;
         },
         1},
        {"a bus member not stored",
         [](CDrawingPage& page) -> CGraphicItem* {
             auto* pStray = new CGraphicItemA(&page, 11);
             static_cast<CGraphicItemB*>(page.GetBusItems().GetAt(0))->AddMemberItem(pStray);
             return pStray;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawingPage* pSource = NewPage("source");
        Fill(*pSource);
        // The part's pins and the net element belong to no item on this connectivity: they are
        // taken off so that only the case's damage is left.
        std::unique_ptr<CModelObject> pPart(
            static_cast<CModelObject*>(pSource->GetList(CDrawingPage::kInstances).GetAt(0)));
        pSource->RemoveInstanceElement(pPart.get());
        std::unique_ptr<CModelObject> pNet(
            static_cast<CModelObject*>(pSource->GetList(CDrawingPage::kKind23List).GetAt(0)));
        pSource->RemoveElement23(pNet.get());
        std::unique_ptr<CGraphicItem> pStray(c.damage(*pSource));
        const std::string bytes = Save(*pSource);
        if (pStray != nullptr) {
            // The page's own references to the stray go before it does.
            static_cast<CPolylineElement*>(pSource->GetList(CDrawingPage::kPolylines).GetAt(0))
                ->SetConnectionItem(nullptr);
            static_cast<CGraphicItemB*>(pSource->GetBusItems().GetAt(0))
                ->RemoveMemberItem(static_cast<CGraphicItemA*>(pStray.get()));
            pSource->GetConnectionNames().Remove("N1");
        }
        m_spy.m_nFull = 0;
        CDrawingPage* pCopy = NewPage("copy");
        EXPECT_EQ(Load(*pCopy, bytes).GetCode(), 0u);
        EXPECT_EQ(m_spy.m_nFull, c.nFull);
        EXPECT_EQ(pCopy->GetList(CDrawingPage::kPolylines).GetSize(), 2) << "the wires are kept";
        if (c.nFull == 0) {
            EXPECT_EQ(static_cast<CGraphicItem*>(pCopy->GetConnectionItems().GetAt(0))
                          ->GetObjectNameRef(g_ignoredStatus),
                      "N1")
                << "names resolved";
        }
    }
}

// A net element its connectivity places in an item lacks nothing; one of no item has the
// connections derived again.
TEST_F(PageRecordsTest, ANetElementOfNoItemHasTheConnectionsRebuilt) {
    Fill(m_page);
    std::unique_ptr<CModelObject> pPart(
        static_cast<CModelObject*>(m_page.GetList(CDrawingPage::kInstances).GetAt(0)));
    m_page.RemoveInstanceElement(pPart.get());
    const std::string bytes = Save(m_page);
    CGraphicItemA net(&m_page, 1);
    for (const bool bOwned : {true, false}) {
        m_spy.m_pNetItem = bOwned ? &net : nullptr;
        m_spy.m_nFull = 0;
        EXPECT_EQ(Load(*NewPage(bOwned ? "owned" : "free"), bytes).GetCode(), 0u);
        EXPECT_EQ(m_spy.m_nFull, bOwned ? 0 : 1) << bOwned;
    }
    m_spy.m_pNetItem = nullptr;
}

// A free part whose pins name no connection lacks nothing: no rebuild. One whose pin names a wire
// the page does not hold is kept, and the connections are derived again.
TEST_F(PageRecordsTest, APartWhosePinNamesAMissingWireIsKeptAndTheConnectionsRebuilt) {
    CKind13Element* pPart = Place(m_page, "U1", 1000, 1000);
    std::string bytes = Save(m_page);
    m_spy.m_nFull = 0;
    EXPECT_EQ(Load(*NewPage("free"), bytes).GetCode(), 0u);
    EXPECT_EQ(m_spy.m_nFull, 0);
    const std::string pin = Bytes(pPart->GetPin(0), false);
    const size_t nAt = bytes.find(pin);
    ASSERT_NE(nAt, std::string::npos);
    const int32_t nMissing = 999; // the link id, after the base part, number, x and y
    std::memcpy(&bytes[nAt + 9], &nMissing, sizeof nMissing);
    m_spy.m_nFull = 0;
    CDrawingPage* pCopy = NewPage("copy");
    EXPECT_EQ(Load(*pCopy, bytes).GetCode(), 0u);
    EXPECT_EQ(pCopy->GetList(CDrawingPage::kInstances).GetSize(), 1);
    EXPECT_EQ(m_spy.m_nFull, 1);
}

// Every cut gives a clear status and a page that can be destroyed; damaged counts and kinds are
// format errors, never the unresolved-reference status that keeps an element.
TEST_F(PageRecordsTest, CutAndGarbledStorageRecordsFailClearly) {
    Fill(m_page);
    const std::string bytes = Save(m_page);
    for (size_t n = 0; n < bytes.size(); ++n) {
        CDrawingPage page(&m_owner, "cut");
        const CStatus status = Load(page, bytes.substr(0, n));
        ASSERT_TRUE(status.GetCode() == WD_E_RECORD_CUT || status.GetCode() == WD_E_BAD_RECORD)
            << "cut at " << n << ": " << std::hex << status.GetCode();
    }
    struct Case {
        const char* what;
        std::string bytes;
        DWORD expected;
    };
    const size_t nCounts = 3 + 3 + 3 + PageRecord::kSize; // the kind-65 count of an empty page
    std::string empty = Save(*NewPage(""));
    auto with = [&](size_t nAt, std::string part) {
        std::string b = empty;
        b.replace(nAt, part.size(), part);
        return b;
    };
    const Case cases[] = {
        {"another kind", with(0, "\x14"), WD_E_BAD_KIND_LOADED},
        {"negative list count", with(nCounts, "\xff\xff"), WD_E_BAD_RECORD},
        {"list count past the end", with(nCounts, "\x50\x00"), WD_E_BAD_RECORD},
        {"a wire in the kind-65 list",
         empty.substr(0, nCounts) + std::string("\x01\x00\x14\xff\xff", 5) + empty.substr(nCounts + 2),
         WD_E_KIND_NOT_HANDLED},
    };
    for (const Case& c : cases) {
        CDrawingPage page(&m_owner, "bad");
        EXPECT_EQ(Load(page, c.bytes).GetCode(), c.expected) << c.what;
    }
}

TEST_F(PageRecordsTest, TransferRecordGivesNewIdsWhereTheCopiesTakeThem) {
    Fill(m_page);
    CStatus status;
    ASSERT_NE(m_page.AddKind77Element(status, "S", "a", "b", "c", m_pDefinition, 10, 10, 0, 0), nullptr);
    const std::string bytes = Save(m_page, true);
    auto idsOf = [](CDrawingPage& page, CDrawingPage::EList list) {
        std::vector<int32_t> ids;
        for (int i = 0; i < page.GetList(list).GetSize(); ++i)
            ids.push_back(wd_elem::GetElementId(static_cast<CModelObject*>(page.GetList(list).GetAt(i))));
        return ids;
    };
    CDrawingPage* pOther = NewPage("other");
    m_spy.m_nFull = 0;
    ASSERT_EQ(Load(*pOther, bytes, true, FALSE).GetCode(), 0u);
    EXPECT_EQ(pOther->GetPageName(), "other") << "keep name 0";
    EXPECT_EQ(m_spy.m_nFull, 1) << "the connections are derived again";
    EXPECT_EQ(pOther->GetConnectionItems().GetSize(), 0) << "the record carries none";
    EXPECT_EQ(pOther->GetRecord().width, 12000u);
    using L = CDrawingPage;
    for (L::EList list : {L::kKind65List, L::kPolylines, L::kInstances, L::kKind23List}) {
        ASSERT_EQ(pOther->GetList(list).GetSize(), m_page.GetList(list).GetSize()) << list;
        for (int32_t nId : idsOf(*pOther, list))
            for (int32_t nOld : idsOf(m_page, list))
                EXPECT_NE(nId, nOld) << "a fresh id in list " << list;
    }
    for (L::EList list : {L::kKind77List, L::kConnectors})
        EXPECT_EQ(idsOf(*pOther, list), idsOf(m_page, list)) << "kept in list " << list;

    CDrawingPage* pNamed = NewPage("named");
    ASSERT_EQ(Load(*pNamed, bytes, true, TRUE).GetCode(), 0u);
    EXPECT_EQ(pNamed->GetPageName(), "sheet");
    for (size_t n = 0; n < bytes.size(); n += 7) {
        CDrawingPage page(&m_owner, "cut");
        EXPECT_TRUE(Load(page, bytes.substr(0, n), true).IsFailure()) << n;
    }
    // A record of no kind, or of another list's kind (a wire in the kind-65 list), is refused.
    const std::string empty = Save(*NewPage(""), true);
    const size_t nFirstList = empty.size() - 2 * 10; // the counts of the ten empty lists
    for (const char nKind : {'\x00', '\x14'}) {
        const std::string bad = empty.substr(0, nFirstList) + std::string("\x01\x00", 2) + nKind +
                                std::string("\xff\xff", 2) + empty.substr(nFirstList + 2);
        CDrawingPage page(&m_owner, "bad");
        EXPECT_EQ(Load(page, bad, true).GetCode(), WD_E_KIND_NOT_HANDLED) << int{nKind};
    }
}

TEST_F(PageRecordsTest, ReadElementReadsASequenceRecordByRecord) {
    Fill(m_page);
    CMemFile file;
    CStatus status;
    m_pWire->Save2(status, &file);
    static_cast<CModelObject*>(m_page.GetList(CDrawingPage::kKind23List).GetAt(0))->Save2(status, &file);
    static_cast<CModelObject*>(m_page.GetList(CDrawingPage::kConnectors).GetAt(0))->Save2(status, &file);
    static_cast<CModelObject*>(m_page.GetList(CDrawingPage::kInstances).GetAt(0))->Save2(status, &file);
    file.SeekToBegin();

    CDrawingPage* pOther = NewPage("other");
    CModelObject* pWire = pOther->ReadElement(&file, status, TRUE);
    ASSERT_NE(pWire, nullptr);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pWire->Kind(), WD_KIND_WIRE);
    EXPECT_EQ(static_cast<CPolylineElement*>(pWire)->GetPointCount(), 4);
    CModelObject* pNet = pOther->ReadElement(&file, status, TRUE);
    ASSERT_NE(pNet, nullptr);
    EXPECT_EQ(pNet->Kind(), 23);
    EXPECT_EQ(pOther->GetList(CDrawingPage::kKind23List).GetAt(0), pNet);
    CModelObject* pConnector = pOther->ReadElement(&file, status, TRUE);
    ASSERT_NE(pConnector, nullptr);
    EXPECT_EQ(pConnector->Kind(), 29);
    CModelObject* pPart = pOther->ReadElement(&file, status, TRUE);
    ASSERT_NE(pPart, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pPart->Kind(), 13);
    EXPECT_EQ(pOther->GetList(CDrawingPage::kInstances).GetAt(0), pPart);
    EXPECT_EQ(pOther->ReadElement(&file, status, TRUE), nullptr);
    EXPECT_EQ(status.GetCode(), 0u) << "the end of the stream ends the sequence quietly";

    for (uint8_t nKind : {uint8_t{0}, uint8_t{10}, uint8_t{49}, uint8_t{85}, uint8_t{255}}) {
        CMemFile bad;
        bad.Write(&nKind, 1);
        bad.SeekToBegin();
        EXPECT_EQ(pOther->ReadElement(&bad, status, TRUE), nullptr);
        EXPECT_EQ(status.GetCode(), WD_E_KIND_NOT_HANDLED) << int{nKind};
    }
    // A cut wire leaves nothing on the page.
    CMemFile wire;
    m_pWire->Save2(status, &wire);
    const int nBefore = pOther->GetList(CDrawingPage::kPolylines).GetSize();
    for (ULONGLONG n = 1; n < wire.GetLength(); ++n) {
        std::string bytes(static_cast<size_t>(n), '\0');
        wire.SeekToBegin();
        wire.Read(bytes.data(), static_cast<UINT>(n));
        CMemFile cut;
        EXPECT_EQ(pOther->ReadElement(Stream(cut, bytes), status, TRUE), nullptr);
        EXPECT_TRUE(status.IsFailure());
        EXPECT_EQ(pOther->GetList(CDrawingPage::kPolylines).GetSize(), nBefore);
    }
}

// Connectors and items name wires by id: a page with two wires under one id is damaged, since
// a link to either would be read as a link to the first.
TEST_F(PageRecordsTest, TwoWiresUnderOneIdAreDamaged) {
    CStatus status;
    const POINT wire[] = {{100, 100}, {400, 100}};
    auto* pWire = static_cast<CPolylineElement*>(m_page.AddWireFromPoints(status, wire, 2, 48));
    const std::string page = Save(m_page);
    CMemFile file;
    pWire->Save(status, &file);
    std::string record(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(record.data(), static_cast<UINT>(record.size()));
    const size_t nAt = page.find(record);
    ASSERT_NE(nAt, std::string::npos);
    ASSERT_EQ(page.substr(nAt - 2, 2), std::string("\x01\x00", 2)); // the list's count
    std::string twice = page.substr(0, nAt - 2) + std::string("\x02\x00", 2) + record + page.substr(nAt);
    CDrawingPage loaded(&m_owner, "twice");
    EXPECT_EQ(Load(loaded, twice).GetCode(), WD_E_BAD_RECORD);
}

TEST_F(PageRecordsTest, WirePointsOffTheSixteenBitSquareAreDamaged) {
    CStatus status;
    const POINT wire[] = {{100, 100}, {400, 100}};
    auto* p = static_cast<CPolylineElement*>(m_page.AddWireFromPoints(status, wire, 2, 48));
    CMemFile file;
    p->Save2(status, &file);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    const int32_t nFar = 40000;
    // Base part, id, number, colour, count, then the first point's x.
    std::memcpy(&bytes[3 + 12 + 2], &nFar, 4);
    CMemFile far;
    EXPECT_EQ(m_page.ReadElement(Stream(far, bytes), status, TRUE), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_BAD_RECORD);
}

class CRegistryOwner : public wd_test::CInstanceOwner {
public:
    using CInstanceOwner::CInstanceOwner;
    const CNameRegistry* GetNameRegistry() const override { return &m_registry; }
    CNameRegistry m_registry;
};

TEST_F(PageRecordsTest, IsStoredReadsTheRegistryEntryOfTheExactName) {
    CRegistryOwner owner(&m_document);
    CStatus status;
    owner.m_registry.AddFromStorage("Sheet1", FILETIME{}, FILETIME{}, status);
    owner.m_registry.Add("Sheet2", nullptr, status);
    CDrawingPage stored(&owner, "Sheet1"), fresh(&owner, "Sheet2"), other(&owner, "SHEET1");
    status = WD_E_GENERAL;
    EXPECT_EQ(stored.IsStored(status), 1);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(fresh.IsStored(status), 0);
    EXPECT_EQ(other.IsStored(status), 0) << "the name is looked up exactly";
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(m_page.IsStored(status), 0) << "an owner without a registry";
}

} // namespace
