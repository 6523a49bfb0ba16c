// Attribute records: their archive form with hand-computed bytes (a block pin's label distance of
// -10 kept), truncated records, loading from and applying to symbol pins and block pins, refused
// numbers, restoring a pin when a later step fails, and the pin-row numbering.
#include "archive_bytes.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"
#include "shape_stand_ins.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Serializes the record into a memory file and returns exactly the bytes written, so tests can
// compare them with hand-computed ones or feed them to Load. The archive lives in its own block
// and is closed there, because it buffers: the file's length and content are complete only after
// that.
Bytes Store(CObject& record) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the file position at the end, so without this the read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The archive exception's cause, or 0 when the bytes loaded.
int Load(CObject& record, Bytes bytes) {
    // The file works on the parameter's own buffer. Taking the bytes by value keeps that buffer
    // alive for the whole load and leaves the caller's bytes alone.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        record.Serialize(ar);
    } catch (CArchiveException* e) {
        // The cause is copied out first, since Delete frees the exception it is read from.
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return 0;
}

// A symbol drawing with pins and the list entry that holds their numbers.
class SymbolPins : public ::testing::Test {
protected:
    // Both calls need the document, the target and the status, so they stand in the body, where
    // every member has been constructed.
    SymbolPins() {
        m_pDrawing = CDrawing::CreateOfKind(&m_document, "SYM", 33);
        m_pEntry = m_list.InsertEntry("SYM", -1, &m_target, m_status);
    }
    // Adds a pin of signal type 2, the type later tests expect to load or get back. Any kind but
    // WD_KIND_SIGNAL makes a range signal. Without a slot, pins number themselves in the order
    // they are added: the third one gets index 2. A failed add is reported but still returns null.
    CSignalItem* Pin(const char* name, int nKind, POINT pin, POINT label, int nSlot = -1) {
        CSignalItem* p =
            nKind == WD_KIND_SIGNAL
                ? m_pDrawing->AddSignal(m_status, name, 2, pin.x, pin.y, label.x, label.y, 1, nSlot)
                : m_pDrawing->AddRangeSignal(m_status, name, 2, pin.x, pin.y, label.x, label.y, 1, nSlot);
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    // Puts a pin number in the entry at a given slot. The slot may lie past the end: after slots 0
    // and 3 are set, the entry counts 4 slots.
    void Number(int nSlot, const char* text) {
        int n = nSlot;
        m_pEntry->AddValue(m_status, text, n, 0);
    }

    // The order of these members matters: the document takes the engine, and the drawing, target
    // and list take the document. Destruction runs backwards, so whatever uses the document goes
    // before it.
    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:records"};
    std::unique_ptr<CDrawing> m_pDrawing;
    CStringListItem m_target{&m_document, "SYM"};
    CNamedList m_list{&m_document, "PARTS"};
    CListEntry* m_pEntry = nullptr;
    CStatus m_status;
};

// Services whose property lists fail to write themselves back.
class CFailingList : public CUserPropertyList {
public:
    // The error is only a returned status. The record's Apply turns it into the CStatusException
    // that the roll-back test catches.
    CStatus ApplyToObject(CModelObject*, CHierarchyContext*) override { return CStatus(WD_E_GENERAL); }
};
class CFailingServices : public CShapeServices {
public:
    std::unique_ptr<CUserPropertyList> CreateDesignList(CModelObject*) override {
        return std::make_unique<CFailingList>();
    }
};

} // namespace

TEST(AttrRecordArchive, TheFieldsGoAsStringsAndSignedWordsAndComeBack) {
    CBlockPinRecord pin("A1", "7", 0, 4);
    const Bytes pinBytes = Store(pin);
    // "A1", "7", type 4, ranged 0, name visible 1, label distance -10 (0xFFF6); the empty list
    // writes nothing.
    EXPECT_EQ(pinBytes, (Bytes{2, 'A', '1', 1, '7', 4, 0, 0, 0, 1, 0, 0xF6, 0xFF}));
    CBlockPinRecord back;
    // Cleared first, so that the -10 checked below can only come from the bytes and not from a
    // constructor.
    back.m_nLabelDistance = 0;
    ASSERT_EQ(Load(back, pinBytes), 0);
    EXPECT_EQ(back.m_name, CString("A1"));
    EXPECT_EQ(back.m_number, CString("7"));
    EXPECT_EQ(back.m_nLabelDistance, -10);
    EXPECT_EQ(back.m_nNameVisible, 1);

    CAttrRecord symbol("CLK", "", 1, 0, 0, 1, 7, 30);
    const Bytes symbolBytes = Store(symbol);
    // Strings are a length byte and their characters, so the empty number is the single 0 after
    // "CLK". Then come 16-bit words, low byte first: type 7, ranged 1, name visible 0 and distance
    // 30 as in the block pin's form, followed by two more flags, 1 and 0.
    EXPECT_EQ(symbolBytes, (Bytes{3, 'C', 'L', 'K', 0, 7, 0, 1, 0, 0, 0, 30, 0, 1, 0, 0, 0}));
    CPinRowRecord row("D0", "1", 8, 1, 2, 0, 1, 1, 0, 3, -40);
    CPinRowRecord rowBack;
    ASSERT_EQ(Load(rowBack, Store(row)), 0);
    EXPECT_EQ(rowBack.m_nDot, 1);
    EXPECT_EQ(rowBack.m_nLabelDistance, -40);
    EXPECT_EQ(rowBack.m_nTypeCode, 3);
    EXPECT_EQ(rowBack.m_nCount, 1) << "the row values are not archived";
}

TEST(AttrRecordArchive, ACutRecordIsAnArchiveErrorAndLeavesTheRecordAsItWas) {
    CAttrRecord symbol("CLK", "12", 1, 1, 0, 1, 7, 30);
    const Bytes bytes = Store(symbol);
    // Tries every cut, from an empty file to one byte short of the full record.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // Its values differ from the stored ones, so a field overwritten by a failed load would
        // show.
        CAttrRecord target("keep", "9", 0, 0, 1, 0, 4, 30);
        Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Load(target, cut), CArchiveException::endOfFile) << n;
        // The strings take 7 bytes ("CLK" 4, "12" 3) and each word 2, so byte 13 is where the
        // label distance starts. A cut before it falls in the strings or the first three words,
        // and the target must keep its own name and type.
        if (n < 13) {
            EXPECT_EQ(target.m_name, CString("keep")) << n;
            EXPECT_EQ(target.m_nTypeCode, 4) << n;
        }
    }
}

TEST(AttrRecordValues, TypeCodesNumbersAndRows) {
    CAttrRecord r("A", "", 0, 0, 1, 0, 9, 30);
    EXPECT_EQ(r.GetTypeCode(), 0) << "outside 0..7";
    r.SetTypeCode(-1);
    EXPECT_EQ(r.GetTypeCode(), 0);
    r.SetTypeCode(7);
    EXPECT_EQ(r.GetTypeCode(), 7);
    EXPECT_EQ(r.GetDiamondA() + r.GetDiamondB(), 0);
    CBlockPinRecord b("B", "", 0, 4);
    EXPECT_EQ(b.GetDiamondA() + b.GetDiamondB(), 2);
    EXPECT_EQ(b.GetInnerWedge() + b.GetDot(), 0);

    CAttrRecord numbered("D09", "A7", 0, 0, 1, 0, 4, 30);
    // The step is added to the digits at the end of both texts, and the result is nonzero if
    // either had some. Width is kept and grows when needed: D09 + 3 is D12, A7 + 3 is A10.
    EXPECT_NE(numbered.StepNumbers(3), 0);
    EXPECT_EQ(numbered.m_name, CString("D12"));
    EXPECT_EQ(numbered.m_number, CString("A10"));
    // 12 - 20 is -8, which is raised to 0 and written in the two digits the name had.
    EXPECT_NE(numbered.StepNumbers(-20), 0);
    EXPECT_EQ(numbered.m_name, CString("D00")) << "a negative sum becomes 0";
    CAttrRecord nameOnly("D7", "", 0, 0, 1, 0, 4, 30);
    EXPECT_NE(nameOnly.StepNumbers(1), 0) << "a numbered name alone steps";
    EXPECT_EQ(nameOnly.m_name, CString("D8"));
    CAttrRecord plain("CLK", "", 0, 0, 1, 0, 4, 30);
    EXPECT_EQ(plain.StepNumbers(1), 0);
    EXPECT_EQ(plain.m_name, CString("CLK"));

    // A row of 3 pins with step 2. The names run D1, D3, D5 and then the end text, and the numbers
    // advance by the same step.
    CPinRowRecord row("D1", "10", 3, 2, 1, 0, 0, 1, 0, 4, 30);
    EXPECT_EQ(row.FirstName(), CString("D1"));
    EXPECT_EQ(row.NextName(), CString("D3"));
    EXPECT_EQ(row.NextName(), CString("D5"));
    EXPECT_EQ(row.NextName(), CPinRowRecord::EndText());
    EXPECT_EQ(row.FirstNumber(), CString("10"));
    EXPECT_EQ(row.NextNumber(), CString("12"));
    // The next row starts count times step further on: 1 + 3 * 2 gives D7.
    row.AdvanceRow();
    EXPECT_EQ(row.m_name, CString("D7"));
    row.RewindRow();
    EXPECT_EQ(row.m_name, CString("D1"));
    CPinRowRecord copy;
    copy.CopyFrom(row);
    // Unlike the archive, a copy does carry the row values.
    EXPECT_EQ(copy.m_nCount, 3);
    EXPECT_EQ(copy.m_nStep, 2);
}

TEST_F(SymbolPins, LoadingTakesNameNumberFlagsTypeAndTheLabelDistance) {
    CSignalItem* pScalar = Pin("CLK", WD_KIND_SIGNAL, {10, 0}, {40, 5});
    // Flag 4 is bit 2, which the record loads as its dot.
    pScalar->SetFlag4(m_status, 1);
    CSignalItem* pBus = Pin("D[0:7]", WD_KIND_RANGE_SIGNAL, {0, 20}, {0, 45});
    pBus->SetVisibleFlag(m_status, 0);
    Number(0, "3");
    CAttrRecord scalar(pScalar, m_pEntry);
    EXPECT_EQ(scalar.m_name, CString("CLK"));
    EXPECT_EQ(scalar.m_number, CString("3"));
    EXPECT_EQ(scalar.m_nRanged, 0);
    EXPECT_EQ(scalar.m_nDot, 1);
    EXPECT_EQ(scalar.m_nInnerWedge, 0);
    EXPECT_EQ(scalar.m_nTypeCode, 2);
    // The label is 30 away from the pin in x (40 - 10) and 5 in y. For the bus below, only y
    // differs: 45 - 20 = 25.
    EXPECT_EQ(scalar.m_nLabelDistance, 30);
    EXPECT_EQ(scalar.m_nNameVisible, 1);
    CAttrRecord bus(pBus, m_pEntry);
    EXPECT_EQ(bus.m_nNameVisible, 0);
    EXPECT_EQ(bus.m_nRanged, 1);
    EXPECT_EQ(bus.m_nLabelDistance, 25);
    CAttrRecord copy;
    copy.CopyFrom(scalar);
    // A copy takes the values but not the pin, so applying it can't write to the original's pin.
    EXPECT_FALSE(copy.HasTarget());
    EXPECT_EQ(copy.m_nDot, 1);
}

// A copy of a pin's record carries a copy of its property list, not the list itself; a record
// without a list copies none.
TEST_F(SymbolPins, ACopyOfARecordHasItsOwnPropertyList) {
    class ListServices : public CShapeServices {
    public:
        std::unique_ptr<CUserPropertyList> CreateDesignList(CModelObject*) override {
            return std::make_unique<CUserPropertyList>();
        }
    } services;
    // Must be in force before the record is built, because loading the pin is what asks the
    // services for a property list.
    ShapeServicesScope scope(&services);
    CAttrRecord record(Pin("CLK", WD_KIND_SIGNAL, {10, 0}, {40, 5}), m_pEntry);
    ASSERT_NE(record.m_pProperties, nullptr);
    CAttrRecord copy;
    copy.CopyFrom(record);
    ASSERT_NE(copy.m_pProperties, nullptr);
    EXPECT_NE(copy.m_pProperties.get(), record.m_pProperties.get());
    // Copying from a record without a list must also drop the list the copy already had.
    copy.CopyFrom(CAttrRecord());
    EXPECT_EQ(copy.m_pProperties, nullptr);
}

TEST_F(SymbolPins, ApplyingWritesTheValuesAndPutsANewNumberAtThePinsIndex) {
    Pin("A", WD_KIND_SIGNAL, {0, 0}, {0, 0});
    Pin("B", WD_KIND_SIGNAL, {0, 10}, {0, 10});
    CSignalItem* pC = Pin("C", WD_KIND_SIGNAL, {0, 20}, {0, 20});
    Number(0, "1");
    CAttrRecord record(pC, m_pEntry);
    record.m_name = "CLR";
    record.m_number = "";
    record.m_nInnerWedge = 1;
    record.m_nNameVisible = 0;
    record.m_nTypeCode = 5;
    record.m_nLabelDistance = 30;
    record.Apply(nullptr, nullptr);
    EXPECT_EQ(pC->GetName(m_status), CString("CLR"));
    EXPECT_TRUE(pC->GetFlagBit(1));
    EXPECT_FALSE(pC->GetFlagBit(5));
    EXPECT_EQ(pC->GetSignalType(), 5);
    // No shape: the right side, 30 beyond the pin.
    EXPECT_EQ(pC->GetSecondPoint().x, 30);
    EXPECT_EQ(pC->GetSecondPoint().y, 20);
    // The index (2) is beyond the entry's one value: the (empty) number goes there.
    EXPECT_EQ(m_pEntry->GetSlotCount(), 3);
    EXPECT_EQ(m_pEntry->GetValueAt(2, m_status), CString(""));
    EXPECT_EQ(m_status.GetCode(), 0u);
    EXPECT_EQ(pC->GetIndex(m_status), 2);

    // A number found among the values moves the pin to its slot.
    CSignalItem* pD = Pin("D", WD_KIND_SIGNAL, {0, 30}, {0, 30}, 5);
    Number(4, "9");
    // The pin sits at slot 5 while "9" is at slot 4. The pin takes over the slot, and the value
    // stays where it is.
    CAttrRecord moving(pD, m_pEntry);
    moving.m_number = "9";
    moving.Apply(nullptr, nullptr);
    EXPECT_EQ(pD->GetIndex(m_status), 4);
}

TEST_F(SymbolPins, ANumberHeldByAnotherPinIsRefusedBeforeAnythingChanges) {
    CSignalItem* pA = Pin("A", WD_KIND_SIGNAL, {0, 0}, {0, 0});
    CSignalItem* pB = Pin("B", WD_KIND_SIGNAL, {0, 10}, {0, 10});
    Number(0, "1");
    Number(1, "2");
    CAttrRecord record(pB, m_pEntry);
    record.m_name = "RENAMED";
    record.m_nDot = 1;
    record.m_number = "1"; // pin A's
    // Building the fixture may have set the flag. Clearing it here means that a set flag at the
    // end could only come from the refused Apply.
    m_document.SetModifiedFlag(FALSE);
    try {
        record.Apply(nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (CAppException* e) {
        // The message has to tell the user which number was refused.
        EXPECT_NE(e->GetMessageText().Find("1"), -1) << e->GetMessageText();
        e->Delete();
    }
    EXPECT_EQ(pB->GetName(m_status), CString("B"));
    EXPECT_FALSE(pB->GetFlagBit(2));
    EXPECT_EQ(pB->GetIndex(m_status), 1);
    EXPECT_EQ(pA->GetIndex(m_status), 0);
    EXPECT_EQ(m_pEntry->GetValueAt(1, m_status), CString("2"));
    EXPECT_FALSE(m_document.IsModified());
}

// A step that fails half-way puts the pin back as it was, in its own slot too when the step had
// already moved it to its number's slot.
TEST_F(SymbolPins, AStepThatFailsHalfWayPutsThePinBackAsItWas) {
    CSignalItem* pA = Pin("A", WD_KIND_SIGNAL, {0, 0}, {5, 0}, 0);
    CSignalItem* pB = Pin("B", WD_KIND_SIGNAL, {0, 10}, {5, 10}, 1);
    CSignalItem* pC = Pin("C", WD_KIND_SIGNAL, {0, 20}, {5, 20}, 4);
    Number(0, "1");
    Number(3, "9");
    CFailingServices services;
    // Each record gets its failing list when it is built, and keeps it. The old services can
    // therefore return before Apply runs, and must, since these are local to the test.
    CShapeServices* pOld = SetShapeServices(&services);
    CAttrRecord record(pA, m_pEntry);
    CAttrRecord moving(pB, m_pEntry);
    CAttrRecord growing(pC, m_pEntry);   // its new number goes in a slot past the values
    CAttrRecord fromFirst(pA, m_pEntry); // moved out of the first slot
    SetShapeServices(pOld);
    record.m_name = "NEW";
    record.m_nInnerWedge = 1;
    record.m_nTypeCode = 6;
    record.m_number = "77";
    record.m_nLabelDistance = 50;
    moving.m_number = "9";
    growing.m_number = "55";
    fromFirst.m_number = "9";
    // The first and last record share pin A, so the last one also relies on the first having been
    // rolled back completely.
    for (CAttrRecord* pRecord : {&record, &moving, &growing, &fromFirst}) {
        try {
            pRecord->Apply(nullptr, nullptr);
            ADD_FAILURE() << "no exception";
        } catch (CStatusException* e) {
            e->Delete();
        }
    }
    EXPECT_EQ(pA->GetName(m_status), CString("A"));
    EXPECT_FALSE(pA->GetFlagBit(1));
    EXPECT_EQ(pA->GetSignalType(), 2);
    EXPECT_EQ(pA->GetSecondPoint().x, 5);
    EXPECT_EQ(m_pEntry->GetValueAt(0, m_status), CString("1"));
    EXPECT_EQ(pA->GetIndex(m_status), 0);
    EXPECT_EQ(pB->GetIndex(m_status), 1);
    EXPECT_EQ(m_pEntry->GetValueAt(3, m_status), CString("9"));
    EXPECT_EQ(pC->GetIndex(m_status), 4);
    // Slots 0 to 3 remain. The "55" written at slot 4 would have made it 5, so the roll-back has
    // to remove the added slot, not just empty it.
    EXPECT_EQ(m_pEntry->GetSlotCount(), 4);
}

TEST_F(SymbolPins, ARefusedNameLeavesThePin) {
    CSignalItem* pA = Pin("A", WD_KIND_SIGNAL, {0, 0}, {5, 0});
    // Without a list entry the record has no place for a number, so only the pin's own values are
    // in play.
    CAttrRecord record(pA, nullptr);
    record.m_name = "D[0:3]"; // a range name on a single signal
    record.m_nDot = 1;
    // The inner handler checks the status and frees the exception, then throws an int for the
    // macro to see. If Apply didn't throw, no int would arrive and the test would fail.
    EXPECT_THROW(
        {
            try {
                record.Apply(nullptr, nullptr);
            } catch (CStatusException* e) {
                EXPECT_EQ(e->GetStatus().GetCode(), WD_E_SIGNAL_RANGE_NAME);
                e->Delete();
                throw 1;
            }
        },
        int);
    EXPECT_EQ(pA->GetName(m_status), CString("A"));
    EXPECT_FALSE(pA->GetFlagBit(2));
    // Unbound records load and apply nothing.
    CAttrRecord unbound("X", "1", 0, 0, 1, 0, 4, 30);
    unbound.Load();
    unbound.Apply(nullptr, nullptr);
    EXPECT_EQ(unbound.m_name, CString("X"));
}

// A pin whose slot is just past the entry's values gets a new value there.
TEST_F(SymbolPins, AnEmptyNumberAtTheSlotPastTheLastValueIsAdded) {
    CSignalItem* pB = Pin("B", WD_KIND_SIGNAL, {0, 10}, {0, 10}, 1);
    Number(0, "1");
    CAttrRecord record(pB, m_pEntry);
    record.m_number = "";
    record.Apply(nullptr, nullptr);
    EXPECT_EQ(m_status.GetCode(), 0u);
    // The pin's slot 1 equals the old count of 1, so the value is appended even though it is
    // empty.
    EXPECT_EQ(m_pEntry->GetSlotCount(), 2);
    EXPECT_EQ(pB->GetIndex(m_status), 1);
    EXPECT_EQ(m_pEntry->GetValueAt(0, m_status), CString("1"));
}

TEST_F(SymbolPins, ANumberFoundAtTheFirstValueMovesThePinToTheFirstSlot) {
    CSignalItem* pB = Pin("B", WD_KIND_SIGNAL, {0, 10}, {0, 10}, 1);
    Number(0, "1");
    Number(1, "2");
    CAttrRecord record(pB, m_pEntry);
    record.m_number = "1";
    record.Apply(nullptr, nullptr);
    // Slot 0 is a valid place to find a number and must not be taken for "not found". Only the pin
    // moves, so both values keep their slots.
    EXPECT_EQ(pB->GetIndex(m_status), 0);
    EXPECT_EQ(m_pEntry->GetValueAt(0, m_status), CString("1"));
    EXPECT_EQ(m_pEntry->GetValueAt(1, m_status), CString("2"));
}

// A pin of no drawing has no other pins to hold its number: it takes its name and number.
TEST_F(SymbolPins, APinOfNoDrawingTakesItsNameAndNumber) {
    Number(0, "1");
    CSignalItem26 loose(nullptr, "L");
    CAttrRecord record(&loose, m_pEntry);
    record.m_name = "M";
    // The number already stands in slot 0. In a drawing, a pin holding that slot would have it
    // refused.
    record.m_number = "1";
    record.Apply(nullptr, nullptr);
    EXPECT_EQ(loose.GetName(m_status), CString("M"));
    EXPECT_EQ(m_pEntry->GetValueAt(0, m_status), CString("1"));
}

TEST(BlockPinRecordValues, ABoundDirectionIsReplacedOnlyByANonzeroOne) {
    CBlockPinRecord record("A", "", 0, 4);
    record.SetTarget(nullptr, nullptr, 1);
    EXPECT_EQ(record.m_nDirection, 1);
    // A direction of 0 means "leave it as it is", so the 1 set before survives and also goes into
    // the copy.
    record.SetTarget(nullptr, nullptr, 0);
    EXPECT_EQ(record.m_nDirection, 1);
    CBlockPinRecord copy;
    copy.CopyFrom(record);
    EXPECT_EQ(copy.m_nDirection, 1);
    EXPECT_EQ(copy.m_nLabelDistance, -10);
    EXPECT_EQ(copy.m_pPin, nullptr);
    EXPECT_EQ(record.GetDisplayName(), CString("A")) << "unbound: the record's own name";
    record.Load();
    record.Apply(nullptr, nullptr);
    EXPECT_EQ(record.m_name, CString("A")) << "unbound: nothing loaded or applied";
}
