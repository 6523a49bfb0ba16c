#include "dbcore/document/alt_format_document.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "list_fixture.h"

#include <cstring>
#include <memory>

namespace {

LOGFONT Face(const char* face, LONG height = 10) {
    LOGFONT lf = DefaultLogFont();
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = height;
    return lf;
}

class PropertyItemTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        m_pOwner = std::make_unique<CTestObject>(40, TRUE, &Doc(), "owner");
    }
    void TearDown() override {
        m_pOwner.reset();
        ListFixture::TearDown();
    }
    std::unique_ptr<CTestObject> m_pOwner;
};

TEST_F(PropertyItemTest, FirstLayoutRefersToAtomsAndRoundTrips) {
    CPropertyItem item("Colour", m_pOwner.get(), -3, 7, Face("Mono"), 1, 5);
    EXPECT_EQ(item.GetFontIndex(), 1);
    EXPECT_EQ(item.GetOrigin(), 1);
    const int nAtom = Doc().FindNameAtom("Colour", m_status);
    const Bytes bytes = WriteToBytes([&](CFile* f) { item.Save(m_status, f); });
    const Bytes expected = {39, 0xFF, 0xFF, static_cast<BYTE>(nAtom), 0, 0xFD, 0xFF, 7, 0, 1, 0x40, 5, 0};
    EXPECT_EQ(bytes, expected);

    CPropertyItem back(m_pOwner.get());
    CBytesFile file(bytes);
    back.Load(m_status, &file);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(back.GetName(m_status), "Colour");
    EXPECT_EQ(back.GetValue1(), -3);
    EXPECT_EQ(back.GetFlags(), item.GetFlags());
    EXPECT_EQ(back.GetColour(), 5);

    ExpectEveryCutFails(
        bytes, [&](CStatus& s, CFile* f) { back.Load(s, f); }, [&] { EXPECT_EQ(back.GetValue1(), -3); });
}

TEST_F(PropertyItemTest, ANameWhoseAtomPassesSixteenBitsIsNotSaved) {
    CStatus status;
    for (int i = 0; Doc().FindNameAtom("filler32767", status) < 0; ++i) {
        CString name;
        name.Format("filler%d", i);
        Doc().InternName(name, status);
    }
    CPropertyItem item("one past", m_pOwner.get(), 0, 0, LOGFONT{}, 0, 0);
    const Bytes bytes = WriteToBytes([&](CFile* f) { item.Save(m_status, f); });
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(PropertyItemTest, StoredIndexesOutOfRangeAreDamaged) {
    CPropertyItem item(m_pOwner.get());
    const BYTE nFonts = static_cast<BYTE>(Doc().GetFontCount());
    const Bytes badAtom = {39, 0xFF, 0xFF, 0x00, 0x70, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes negativeAtom = {39, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes badFont = {39, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, nFonts, 0, 0, 0};
    const Bytes withProperties = {39, 1, 0}; // the kind takes no user properties
    for (const Bytes& record : {badAtom, negativeAtom, badFont, withProperties}) {
        CBytesFile file(record);
        item.Load(m_status, &file);
        EXPECT_EQ(m_status.GetCode(), WD_E_BAD_RECORD);
        EXPECT_EQ(item.GetName(m_status), "");
    }
}

TEST_F(PropertyItemTest, SecondLayoutCarriesTheFontOnlyWhenItHasOne) {
    CPropertyItem plain("P", m_pOwner.get(), 1, 2, LOGFONT{}, 0, 0);
    const Bytes plainBytes = WriteToBytes([&](CFile* f) { plain.Save2(m_status, f); });
    EXPECT_EQ(plainBytes, (Bytes{39, 0xFF, 0xFF, 1, 0, 'P', 0, 1, 0, 2, 0, 0, 0, 0, 0}));
    CPropertyItem back(m_pOwner.get());
    CBytesFile plainFile(plainBytes);
    back.Load2(m_status, &plainFile);
    EXPECT_EQ(back.GetFontIndex(), 0);
    CPropertyItem plainCopy(m_pOwner.get(), plain);
    EXPECT_EQ(plainCopy.GetFontIndex(), 0) << "a copy of an item without a font has none";

    // A font at index 3 of document A lands at this document's own index for it.
    CModelDocument other(&m_engine, "mem:other");
    CTestObject otherOwner(40, TRUE, &other);
    other.AddFont(Face("A"));
    other.AddFont(Face("B"));
    CPropertyItem withFont("Q", &otherOwner, 0, 0, Face("C"), 2, 0);
    EXPECT_EQ(withFont.GetFontIndex(), 3);
    for (const char* face : {"X", "Y", "Z", "C"})
        Doc().AddFont(Face(face));
    const Bytes bytes = WriteToBytes([&](CFile* f) { withFont.Save2(m_status, f); });
    EXPECT_EQ(bytes.size(), 15u + 60u);
    CBytesFile file(bytes);
    back.Load2(m_status, &file);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(back.GetFontIndex(), 4);
    EXPECT_EQ(back.GetOrigin(), 2);
    EXPECT_STREQ(back.GetFont(10, m_status)->lfFaceName, "C");

    CPropertyItem copy(m_pOwner.get(), withFont);
    EXPECT_EQ(copy.GetFontIndex(), 4);
    EXPECT_EQ(copy.GetName(m_status), "Q");

    CPropertyItem cut(m_pOwner.get());
    ExpectEveryCutFails(
        bytes, [&](CStatus& s, CFile* f) { cut.Load2(s, f); }, [&] { EXPECT_EQ(cut.GetFontIndex(), 0); });
}

TEST_F(PropertyItemTest, AFontRecordsFaceNameIsCutToItsLastCharacter) {
    LOGFONT font = Face("");
    std::memset(font.lfFaceName, 'F', sizeof font.lfFaceName); // no terminating zero in the record
    const Bytes bytes = WriteToBytes([&](CFile* f) { WriteLogFontRecord(f, font); });
    CBytesFile file(bytes);
    LOGFONT back{};
    ReadLogFontRecord(&file, back);
    EXPECT_EQ(::strnlen(back.lfFaceName, sizeof back.lfFaceName), size_t(LF_FACESIZE - 1));
    EXPECT_EQ(back.lfHeight, font.lfHeight);
}

TEST_F(PropertyItemTest, FullFontTableIsRefused) {
    // Font indexes have 14 bits: the document refuses a 16384th entry and the item keeps its font.
    CPropertyItem item("P", m_pOwner.get(), 0, 0, Face("first"), 0, 0);
    for (int i = Doc().GetFontCount(); i < 16384; ++i) {
        CString face;
        face.Format("f%d", i);
        Doc().AddFont(Face(face));
    }
    const int nBefore = item.GetFontIndex();
    item.SetFont(m_status, Face("one too many"));
    EXPECT_EQ(m_status.GetCode(), 0x80050c82u);
    EXPECT_EQ(item.GetFontIndex(), nBefore);
    EXPECT_EQ(Doc().GetFontCount(), 16384);
}

TEST_F(PropertyItemTest, DefaultFontSlots) {
    struct Case {
        int nOwnerKind;
        const char* name;
        int nSlot;
    };
    const Case cases[] = {{12, "Own name", 2}, {24, "Qualified name", 2},
                          {13, "Title", 9},    {12, "Name", 11},
                          {13, "Name", 10},    {20, "Connection", 12},
                          {23, "x", 8},        {37, "x", 6},
                          {38, "x", 7},        {64, "x", 14},
                          {65, "x", 14},       {40, "Title", 10}};
    for (const Case& c : cases) {
        CTestObject owner(c.nOwnerKind, TRUE, &Doc());
        CPropertyItem item(c.name, &owner, 0, 0, LOGFONT{}, 0, 0);
        EXPECT_EQ(item.DefaultFontSlot(m_status), c.nSlot) << c.nOwnerKind << " " << c.name;
    }
    CTestObject owner37(37, TRUE, &Doc());
    CPropertyItem item("x", &owner37, 0, 0, LOGFONT{}, 0, 0);
    Doc().SetFontSlot(m_status, 6, Face("Slot6"));
    EXPECT_STREQ(item.GetFont(item.DefaultFontSlot(m_status), m_status)->lfFaceName, "Slot6");

    CPropertyItem orphan("x", nullptr, 0, 0, Face("F"), 0, 0);
    EXPECT_EQ(orphan.GetFontIndex(), 0);
    orphan.GetFont(10, m_status);
    EXPECT_EQ(m_status.GetCode(), 0x80050c83u);
}

TEST_F(PropertyItemTest, ValueTextFallsBackToTheName) {
    CPropertyItem item("Missing", m_pOwner.get(), 0, 0, LOGFONT{}, 0, 0);
    EXPECT_EQ(item.GetValueText(m_status), "<Missing>");
    m_pOwner->AddUserProperty("Missing", "42", m_status);
    EXPECT_EQ(item.GetValueText(m_status), "42");
    CTestObject other(40, TRUE, &Doc());
    EXPECT_EQ(item.GetValueTextOf(&other, m_status), "[Missing]");
}

// --- Property tables ---

struct PropertyCase {
    const char* name;
    const char* write; // null: no write
    DWORD expected;    // status of the read (no write) or of the write
    const char* after; // the text read afterwards; null: not checked
};

void RunCases(CModelObject& object, std::initializer_list<PropertyCase> cases) {
    for (const PropertyCase& c : cases) {
        CStatus status;
        if (c.write == nullptr) {
            object.GetPropertyText(c.name, status);
        } else {
            object.SetPropertyText(status, c.name, c.write);
        }
        EXPECT_EQ(status.GetCode(), c.expected) << c.name;
        if (c.after != nullptr) {
            EXPECT_EQ(object.GetPropertyText(c.name, status), c.after) << c.name;
        }
    }
}

TEST_F(PropertyItemTest, PropertiesByNamePerKind) {
    CModelDocument& d = Doc();
    CAltFormatDocument alt(&m_engine, "mem:alt");
    RunCases(d, {{"Name", nullptr, 0, "mem:lists"},
                 {"Name", "other", 0x80050cdf, "mem:lists"},
                 {"Format text", nullptr, 0x80050c92, nullptr},
                 {"Font 3", nullptr, 0x80050c92, nullptr},
                 {"Option A", "1", 0, "1"},
                 {"Option B", "maybe", 0x80050c82, "0"}});
    EXPECT_TRUE(d.GetOptionA());
    RunCases(alt, {{"Format text", nullptr, 0, ""}, {"Font 3", nullptr, 0, nullptr}});

    CNamedList* pList = List("L");
    pList->SetTexts("two", "three", "");
    pList->InsertEntryNamed("e", -1, "t", m_status);
    RunCases(*pList, {{"Name", nullptr, 0, "L"},
                      {"Entries", nullptr, 0, "1"},
                      {"Second text", nullptr, 0, "two"},
                      {"Third text", "x", 0x80050cdf, "three"},
                      {"Name", "L", 0, "L"}}); // writing the value it has is no change
    CStringListItem* pItem = Item("S");
    RunCases(*pItem, {{"Name", nullptr, 0, "S"}, {"Name", "T", 0x80050cdf, "S"}});
    RunCases(*pList->GetItem(0, m_status), {{"Name", nullptr, 0, "e"}});

    CPropertyItem item("Colour", m_pOwner.get(), 0, 0, LOGFONT{}, 0, 0);
    RunCases(item, {{"Name", "Width", 0, "Width"},
                    {"Value", "x", 0x80050cdf, "<Width>"},
                    {"Position X", "-12", 0, "-12"},
                    {"Position Y", "70000", 0x80050c82, "0"},
                    {"Orientation", "180", 0, "180"},
                    {"Colour", "Colour 3", 0, "Colour 3"}});
    EXPECT_EQ(item.GetValue1(), -12);
    EXPECT_EQ(item.GetOrigin(), 2);

    // Names of elements are at most 31 characters.
    const CString name31('n', 31);
    EXPECT_NE(d.CreateStringListItem(m_status, name31), nullptr);
    EXPECT_EQ(d.CreateStringListItem(m_status, name31 + "n"), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050f02u);
    EXPECT_EQ(d.CreateNamedList(m_status, CString('m', 32)), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050f02u);
}

} // namespace

namespace {

TEST_F(PropertyItemTest, StoredColourOutsideTheNameTableReadsAsNumber) {
    const Bytes record = {39, 0xFF, 0xFF, 1, 0, 'P', 0, 0, 0, 0, 0, 0, 0, 200, 0};
    CPropertyItem item(m_pOwner.get());
    CBytesFile file(record);
    item.Load2(m_status, &file);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(item.GetPropertyText("Colour", m_status), "200");
    EXPECT_EQ(m_status.GetCode(), 0x80050c83u);
}

} // namespace

namespace {

// An owner that counts what its property items tell it.
class CNotedOwner : public CTestObject {
public:
    explicit CNotedOwner(CModelDocument* pDocument) : CTestObject(38, TRUE, pDocument) {}
    void NoteAttributeChange(CStatus& status) override {
        status.Clear();
        m_nNoticesAtNote = m_nNotices;
        ++m_nNotes;
    }
    int m_nNotes = 0;
    int m_nNoticesAtNote = -1;
};

TEST_F(PropertyItemTest, ChangesReachTheOwnerAndItsEditCapture) {
    CNotedOwner owner(&Doc());
    CPropertyItem item("P", &owner, 0, 0, LOGFONT{}, 0, 0);
    item.SetOrigin(m_status, 3);
    EXPECT_EQ(owner.m_nNotices, 1);
    EXPECT_EQ(owner.m_nNotes, 1);
    EXPECT_EQ(owner.m_nNoticesAtNote, 1); // the notice first, then the record
    EXPECT_EQ(item.GetOrigin(), 3);
    item.SetFont(m_status, LOGFONT{}); // nothing changes: no notice
    EXPECT_EQ(owner.m_nNotices, 1);
}

} // namespace
