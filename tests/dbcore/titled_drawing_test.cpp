#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "drawing_fixture.h"

#include <random>
#include <typeinfo>

namespace {

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class TitledDrawingTest : public DrawingFixture {
protected:
    // A titled drawing with something in every part of its record.
    void Fill(CTitledDrawing* p) {
        p->AddUserProperty("vendor", "acme", m_status);
        p->SetColour(m_status, 70000);
        p->AddElement41(m_status, 1, 2, 3, 4, 5, 6);
        p->AddElement46(m_status, RECT{0, 0, 40, 10}, 2, 3, TestFont("Serif", 12), "Label");
        p->SetBounds(m_status, -100, -50, 100, 50);
        CSignalItem* pA = p->AddSignal(m_status, "A", 4, 0, 0, -10, 0, 1, 0);
        pA->AddLabel(m_status, "Value", 1, 2, 3, TestFont("Sans", 8), 1);
        p->AddRangeSignal(m_status, "D[0:3]", 5, 0, 0, 10, 0, 0, 2);
        p->AddLabel(m_status, "Value", 5, 6, 0, TestFont("Sans", 9), 2);
        p->SetText1("first");
        p->SetText2("second");
        p->SetText3(m_status, "third");
        p->SetText4(m_status, "fourth");
        p->SetDrawingFlagBit1(m_status, 0);
    }
};

TEST_F(TitledDrawingTest, TheCollectionMakesTheRealClass) {
    CTitledDrawing* p = Titled("T1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(typeid(*p), typeid(CTitledDrawing));
    EXPECT_EQ(p->Kind(), WD_KIND_TITLED_DRAWING);
    EXPECT_EQ(p->GetFlags(), 3);
    EXPECT_EQ(p->GetColour(), 48);
    EXPECT_EQ(m_pDocument->FindTitledDrawing("T1", m_status), p);
    EXPECT_EQ(CDrawing::CreateOfKind(m_pDocument.get(), "X", WD_KIND_TITLED_DRAWING), nullptr);
}

TEST_F(TitledDrawingTest, TextsFlagsAndTheirProperties) {
    CTitledDrawing* p = Titled("T1");
    EXPECT_TRUE(MarksChanged(p, [&] { p->SetText3(m_status, "Gate"); }));
    EXPECT_TRUE(MarksChanged(p, [&] { p->SetText4(m_status, "Title"); }));
    EXPECT_TRUE(MarksChanged(p, [&] { p->SetDrawingFlagBit0(m_status, 0); }));
    EXPECT_EQ(p->GetFlags(), 2);
    EXPECT_EQ(p->GetText3Marked(m_status), "Gate?");
    p->AddSignal(m_status, "A", 4, 0, 0, 0, 0, 1, 4);
    p->SetText1("one");

    ExpectPropertyTexts(p, {{3402, "T1"},
                            {3600, "Gate?"},
                            {3401, "Gate"},
                            {3448, "Title"},
                            {3449, "1"},
                            {3451, "one"},
                            {3452, ""},
                            {3503, "0"},
                            {3601, "1"}});
    CString title, flag, text1;
    title.LoadString(3448);
    flag.LoadString(3503);
    text1.LoadString(3451);
    p->SetPropertyText(m_status, title, "New");
    EXPECT_EQ(p->GetText4(m_status), "New");
    p->SetPropertyText(m_status, flag, "1");
    EXPECT_EQ(p->GetFlags(), 3);
    p->SetPropertyText(m_status, text1, "x");
    EXPECT_EQ(m_status, WD_E_READ_ONLY_PROPERTY);
}

TEST_F(TitledDrawingTest, SignalLookupAndTheListValuesItUses) {
    CTitledDrawing* p = Titled("T1");
    p->AddSignal(m_status, "A", 4, 0, 0, 0, 0, 1, 0);
    p->AddSignal(m_status, "C", 4, 0, 0, 0, 0, 1, 2);
    EXPECT_NE(p->GetSignalItem(2, m_status), nullptr);
    for (int nPosition : {1, 3, -1}) {
        EXPECT_EQ(p->GetSignalItem(nPosition, m_status), nullptr);
        EXPECT_EQ(m_status, WD_E_NOT_FOUND);
    }
    EXPECT_TRUE(p->UsesListValue(0, m_status));
    EXPECT_FALSE(p->UsesListValue(1, m_status));
    EXPECT_TRUE(p->UsesListValue(2, m_status));
    EXPECT_FALSE(p->UsesListValue(3, m_status));

    // A list entry keeps the values at the positions of the drawing's signals.
    auto* pItem = static_cast<CStringListItem*>(m_pDocument->CreateStringListItem(m_status, "ITEM"));
    pItem->AddDrawing(m_status, p);
    auto* pList = static_cast<CNamedList*>(m_pDocument->CreateNamedList(m_status, "LIST"));
    CListEntry* pEntry = pList->InsertEntryNamed("E", -1, "ITEM", m_status);
    ASSERT_NE(pEntry, nullptr);
    for (int i = 0; i < 4; ++i) {
        int nPosition = i;
        pEntry->AddValue(m_status, "v", nPosition, 0);
    }
    pEntry->PruneUnusedValues(m_status);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pEntry->CountValues(m_status), 2);
}

TEST_F(TitledDrawingTest, RecordsRoundTripInBothLayouts) {
    CTitledDrawing* pSource = Titled("T1");
    Fill(pSource);
    for (bool bSecond : {false, true}) {
        SCOPED_TRACE(bSecond);
        const Bytes record = Record(*pSource, bSecond);
        CTitledDrawing back(m_pDocument.get());
        ASSERT_EQ(LoadBytes(back, record, bSecond), 0);
        EXPECT_EQ(Record(back, bSecond), record);
        EXPECT_EQ(back.GetName(m_status), "T1");
        EXPECT_EQ(back.GetColour(), 4464); // the low 16 bits of 70000
        EXPECT_TRUE(back.GetBounds(m_status) == (RECT{-100, -50, 100, 50}));
        ASSERT_EQ(back.GetElementCount(), 2);
        EXPECT_EQ(back.GetElement(1)->GetText(), "Label");
        ASSERT_EQ(back.GetSlotCount(), 3);
        EXPECT_EQ(back.GetSignalAt(1, m_status), nullptr); // the empty slot stays
        CSignalItem* pRange = back.GetSignalAt(2, m_status);
        ASSERT_NE(pRange, nullptr);
        EXPECT_EQ(pRange->Kind(), WD_KIND_RANGE_SIGNAL);
        EXPECT_EQ(pRange->GetFlags(), 0x81);
        EXPECT_EQ(pRange->GetOwner(), &back);
        ASSERT_EQ(back.GetSignalAt(0, m_status)->GetLabelCount(), 1);
        EXPECT_EQ(back.GetLabelCount(), 1);
        EXPECT_EQ(back.GetText1(), "first");
        EXPECT_EQ(back.GetText2(), "second");
        EXPECT_EQ(back.GetText3(m_status), "third");
        EXPECT_EQ(back.GetText4(m_status), "fourth");
        EXPECT_EQ(back.GetFlags(), 1);
        EXPECT_EQ(back.GetUserPropertyText("vendor", m_status), "acme");
    }
}

TEST_F(TitledDrawingTest, TheRecordLayout) {
    CDrawing* p = Drawing("D");
    p->SetBounds(m_status, 70000, -1, 2, 3); // 16 bits of each are kept
    p->AddSignal(m_status, "S", 4, 1, 2, 3, 4, 1, 1);
    const Bytes record = Record(*p, true);
    const Bytes head = {33,   0,    0,                      // base part: kind, no user properties
                        1,    0,    'D',  0,    0, 0, 0,    // name, library name
                        48,   0,    0,    0,    0, 0,       // colour, reserved, no elements
                        0x70, 0x11, 0xFF, 0xFF, 2, 0, 3, 0, // bounds
                        2,    0,    0,                      // two slots, the first empty
                        26};
    ASSERT_GT(record.size(), head.size());
    EXPECT_EQ(Bytes(record.begin(), record.begin() + static_cast<long>(head.size())), head);
    // The signal: its base part's rest, name, points, flags, reserved, type, kind, reserved, labels.
    const Bytes signal = {0, 0, 1, 0, 'S',  0, 1, 0, 0, 0, 2, 0, 0,  0, 3, 0, 0, 0,
                          4, 0, 0, 0, 0x21, 0, 0, 0, 4, 0, 0, 0, 26, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(record.begin() + static_cast<long>(head.size()),
                    record.begin() + static_cast<long>(head.size() + signal.size())),
              signal);
    EXPECT_EQ(record.size(), head.size() + signal.size() + 2); // and no labels

    // Reserved bytes are ignored whatever they hold.
    Bytes dirty = record;
    dirty[12] = 0x5A;
    dirty[head.size() + 24] = 0x77;
    dirty[head.size() + 33] = 0x66;
    std::unique_ptr<CDrawing> pBack = CDrawing::CreateOfKind(m_pDocument.get(), "", 33);
    ASSERT_EQ(LoadBytes(*pBack, dirty, true), 0);
    EXPECT_EQ(Record(*pBack, true), record);
    EXPECT_TRUE(pBack->GetBounds(m_status) == (RECT{4464, -1, 2, 3}));
}

TEST_F(TitledDrawingTest, ACutOrDamagedRecordFailsAndChangesNothing) {
    CTitledDrawing* pSource = Titled("T1");
    Fill(pSource);
    for (bool bSecond : {false, true}) {
        SCOPED_TRACE(bSecond);
        const Bytes record = Record(*pSource, bSecond);
        CTitledDrawing target(m_pDocument.get(), "KEEP");
        target.AddSignal(m_status, "OLD", 4, 0, 0, 0, 0, 1, -1);
        target.AddElement48(m_status, 1, 2);
        const Bytes before = Record(target, bSecond);
        for (size_t n = 0; n < record.size(); ++n) {
            const CStatus s =
                LoadBytes(target, Bytes(record.begin(), record.begin() + static_cast<long>(n)), bSecond);
            ASSERT_TRUE(s.IsFailure()) << "cut at " << n;
            ASSERT_EQ(Record(target, bSecond), before) << "cut at " << n;
            ASSERT_EQ(target.Kind(), WD_KIND_TITLED_DRAWING);
        }
    }
}

TEST_F(TitledDrawingTest, MalformedCountsAndKindBytesAreRefused) {
    CDrawing* p = Drawing("D");
    p->AddElement41(m_status, 1, 2, 3, 4, 5, 6);
    p->AddSignal(m_status, "S", 4, 1, 2, 3, 4, 1, -1);
    const Bytes record = Record(*p, true);
    const size_t nElementCount = 14, nElementKind = 16;
    const size_t nSlotCount = record.size() - 2 - 37 - 2; // before the signal and the label count
    struct Case {
        const char* what;
        size_t nOffset;
        BYTE value;
        DWORD status;
    };
    const Case cases[] = {
        {"stored as a titled drawing", 0, 24, WD_E_BAD_KIND_LOADED},
        {"negative element count", nElementCount + 1, 0x80, WD_E_BAD_RECORD},
        {"unknown element kind", nElementKind, 49, WD_E_BAD_KIND_TAG},
        {"negative slot count", nSlotCount + 1, 0xFF, WD_E_BAD_RECORD},
        {"another object in a slot", nSlotCount + 2, 33, WD_E_BAD_KIND_TAG},
        {"negative label count", record.size() - 1, 0xFF, WD_E_BAD_RECORD},
        {"negative label count of a signal", record.size() - 3, 0xFF, WD_E_BAD_RECORD},
    };
    ASSERT_EQ(record[nElementKind], 41);
    ASSERT_EQ(record[nSlotCount], 1);
    ASSERT_EQ(record[nSlotCount + 2], 26);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = record;
        bad[c.nOffset] = c.value;
        std::unique_ptr<CDrawing> pBack = CDrawing::CreateOfKind(m_pDocument.get(), "", 33);
        EXPECT_EQ(LoadBytes(*pBack, bad, true), static_cast<LONG>(c.status));
        EXPECT_EQ(pBack->GetElementCount(), 0);
        EXPECT_EQ(pBack->GetSlotCount(), 0);
    }
}

TEST_F(TitledDrawingTest, RandomDamageReadsWholeOrChangesNothing) {
    CTitledDrawing* pSource = Titled("T1");
    Fill(pSource);
    std::mt19937 random(2024);
    for (bool bSecond : {false, true}) {
        SCOPED_TRACE(bSecond);
        const Bytes record = Record(*pSource, bSecond);
        std::uniform_int_distribution<size_t> at(0, record.size() - 1);
        std::uniform_int_distribution<int> byte(0, 255);
        int nFailures = 0;
        for (int i = 0; i < 500; ++i) {
            Bytes bad = record;
            for (int n = 0; n < 2; ++n)
                bad[at(random)] = static_cast<BYTE>(byte(random));
            CTitledDrawing target(m_pDocument.get(), "KEEP");
            const Bytes before = Record(target, bSecond);
            if (LoadBytes(target, bad, bSecond).IsFailure()) {
                ++nFailures;
                ASSERT_EQ(Record(target, bSecond), before) << "round " << i;
            }
        }
        EXPECT_GT(nFailures, 0);
    }
}

TEST_F(TitledDrawingTest, TheTransferLoadCanKeepTheOwnName) {
    CTitledDrawing* pSource = Titled("STORED");
    const Bytes record = Record(*pSource, true);
    CTitledDrawing keep(m_pDocument.get(), "OWN");
    CBytesFile file(record);
    keep.LoadTransfer(m_status, &file, FALSE);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(keep.GetName(m_status), "OWN");
    CTitledDrawing take(m_pDocument.get(), "OWN");
    ASSERT_EQ(LoadBytes(take, record, true), 0);
    EXPECT_EQ(take.GetName(m_status), "STORED");
}

TEST_F(TitledDrawingTest, CopiesTakeTheTitledPartOrTheDrawingPartAlone) {
    CTitledDrawing* pSource = Titled("T1");
    Fill(pSource);
    pSource->SetSource("lib.dsn");

    auto* pCopy = dynamic_cast<CTitledDrawing*>(m_pDocument->CopyTitledDrawing(m_status, pSource, "T2"));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pCopy->GetName(m_status), "T2");
    EXPECT_EQ(pCopy->GetSource(), ""); // the library name is the copy's own
    EXPECT_EQ(pCopy->GetColour(), 70000);
    EXPECT_EQ(pCopy->GetText1(), "first");
    EXPECT_EQ(pCopy->GetText2(), "second");
    EXPECT_EQ(pCopy->GetText3(m_status), "third");
    EXPECT_EQ(pCopy->GetText4(m_status), "fourth");
    EXPECT_EQ(pCopy->GetFlags(), 1);
    EXPECT_TRUE(pCopy->GetBounds(m_status) == (RECT{-100, -50, 100, 50}));
    EXPECT_EQ(pCopy->GetElementCount(), 2);
    ASSERT_EQ(pCopy->GetSlotCount(), 3);
    EXPECT_EQ(pCopy->GetSignalAt(1, m_status), nullptr);
    CSignalItem* pRange = pCopy->GetSignalAt(2, m_status);
    ASSERT_NE(pRange, nullptr);
    EXPECT_NE(pRange, pSource->GetSignalAt(2, m_status));
    EXPECT_EQ(pRange->GetOwner(), pCopy);
    EXPECT_EQ(pRange->GetName(m_status), "D[0:3]");
    EXPECT_EQ(pCopy->GetSignalAt(0, m_status)->GetLabelCount(), 1);
    ASSERT_EQ(pCopy->GetLabelCount(), 1);
    EXPECT_EQ(pCopy->GetLabel(0)->GetOwner(), pCopy);
    EXPECT_EQ(pCopy->GetUserPropertyText("vendor", m_status), "acme");

    CTitledDrawing part(m_pDocument.get(), "P");
    part.CopyDrawingPart(m_status, pSource);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(part.GetSlotCount(), 3);
    EXPECT_EQ(part.GetText1(), "");
    EXPECT_EQ(part.GetText3(m_status), "");
    EXPECT_EQ(part.GetFlags(), 3);

    // Into another document: the fonts go into that document's table.
    CModelDocument other(&m_engine, "mem:other");
    CTitledDrawing foreign(&other, "F");
    foreign.CopyFrom(m_status, pSource);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(foreign.GetSignalAt(0, m_status)->GetDocument(m_status), &other);
    EXPECT_EQ(foreign.GetLibraryName(m_status), "mem:other");
}

TEST_F(TitledDrawingTest, ClearAndRemoval) {
    CTitledDrawing* p = Titled("T1");
    Fill(p);
    EXPECT_TRUE(p->IsRegistered(m_status));
    EXPECT_FALSE(CTitledDrawing(m_pDocument.get(), "T1").IsRegistered(m_status));
    CGraphicElement* pElement = p->GetElement(0);
    EXPECT_TRUE(MarksChanged(p, [&] { p->RemoveElement(m_status, pElement); }));
    EXPECT_EQ(p->GetElementCount(), 1);
    p->RemoveElement(m_status, pElement);
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);
    CPropertyItem* pLabel = p->GetLabel(0);
    p->RemoveLabel(m_status, pLabel);
    EXPECT_EQ(p->GetLabelCount(), 0);
    p->RemoveLabel(m_status, pLabel);
    EXPECT_EQ(m_status, WD_E_NOT_FOUND);

    EXPECT_TRUE(MarksChanged(p, [&] { p->Clear(m_status); }));
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(p->GetElementCount(), 0);
    EXPECT_EQ(p->GetSlotCount(), 0);
    EXPECT_EQ(p->CountUserProperties(m_status), 0);
    EXPECT_EQ(p->GetText3(m_status), "third"); // the texts are not the clear's
}

} // namespace
