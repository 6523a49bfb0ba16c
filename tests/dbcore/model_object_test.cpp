/*
 * Checks the user properties of model objects and the two binary layouts that store them.
 * Properties form a chain with the newest at the head, and both layouts write it in that order.
 * SaveBase2 writes names and values as text, while SaveBase writes atom numbers of the object's
 * document, so its records can be read back only against the same atoms. Most stream tests compare
 * saved bytes with literal ones or feed damaged records to a load, which must report a status and
 * leave the chain as it was.
 */
#include "dbcore/model_engine.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/record_io.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Follows the chain from its head, so comparing two results checks the order as well as the names.
std::vector<CString> ChainNames(const CModelObject& object) {
    std::vector<CString> names;
    for (CAttribute* p = object.GetUserPropertyChain(); p != nullptr; p = p->GetNext())
        names.push_back(p->GetNameText());
    return names;
}

// Adding and finding are refused with different codes, whereas counting simply answers 0.
TEST(ModelObjectUserProperties, KindWithoutUserPropertiesRefusesAndSavesMinusOne) {
    CTestObject object(39, FALSE);
    CStatus status;
    EXPECT_EQ(object.AddUserProperty("a", "1", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NO_USER_PROPERTIES);
    EXPECT_EQ(object.FindUserProperty("a", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NO_USER_PROPERTIES_FIND);
    EXPECT_EQ(object.CountUserProperties(status), 0);
    const Bytes bytes = WriteToBytes([&](CFile* f) { object.SaveBase2(status, f); });
    EXPECT_EQ(status, 0);
    // The count is 16 bits, low byte first, so 0xFF 0xFF is -1: the kind takes no user properties.
    // A kind that takes them but has none saves 0 instead, as the next test shows.
    EXPECT_EQ(bytes, (Bytes{39, 0xFF, 0xFF}));
}

TEST(ModelObjectUserProperties, AddFindDeleteAndDuplicates) {
    CTestObject object(20);
    CStatus status;
    EXPECT_EQ(WriteToBytes([&](CFile* f) { object.SaveBase2(status, f); }), (Bytes{20, 0, 0}));
    CAttribute* pA = object.AddUserProperty("Part", "R1", status);
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(status, 0);
    object.AddUserProperty("part", status); // case-sensitive names: another property
    EXPECT_EQ(status, 0);
    EXPECT_EQ(object.AddUserProperty("Part", "R2", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_USER_PROPERTY_EXISTS);
    EXPECT_EQ(object.CountUserProperties(status), 2);
    EXPECT_EQ(ChainNames(object), (std::vector<CString>{"part", "Part"})); // newest at the head
    EXPECT_EQ(object.FindUserProperty("Part", status), pA);
    EXPECT_EQ(object.FindUserProperty("PART", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // Still "R1": the refused second add did not overwrite the value.
    EXPECT_EQ(object.GetUserPropertyText("Part", status), "R1");

    object.DeleteUserProperty(status, "Part");
    EXPECT_EQ(status, 0);
    // Two adds, one refused add and one delete came before this, so the single notice belongs to
    // the delete; adding sends none.
    EXPECT_EQ(object.m_nNotices, 1);
    object.DeleteUserProperty(status, "Part");
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    object.DeleteAllUserProperties(status);
    EXPECT_EQ(object.CountUserProperties(status), 0);
}

// A property added without a value and one whose value was cleared both read as "". Only the
// status tells them apart: 0 for the first, WD_E_NO_VALUE for the second.
TEST(ModelObjectUserProperties, AttributeValuesAndDetachedAtoms) {
    CModelEngine engine;
    CTestObject a(20), b(20);
    CStatus status;
    CAttribute* pA = a.AddUserProperty("Value", status);
    CAttribute* pB = b.AddUserProperty("Value", "10k", status);
    EXPECT_EQ(pA->GetNameAtom(), pB->GetNameAtom()); // one engine atom for both
    EXPECT_EQ(pA->GetValue(status), "");
    EXPECT_EQ(status, 0);
    pA->ClearValue(status);
    EXPECT_EQ(pA->GetValue(status), "");
    EXPECT_EQ(status.GetCode(), WD_E_NO_VALUE);
    EXPECT_EQ(a.m_nNotices, 1); // the attribute's commit
    a.SetUserPropertyValue(status, "Value", "4k7");
    EXPECT_EQ(a.GetUserPropertyText("Value", status), "4k7");
    // Setting a value never creates the property; an unknown name is an error.
    a.SetUserPropertyValue(status, "Missing", "x");
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

// Copying turns the missing value of B into a real empty text, so reading it in the copy gives
// status 0. A name the target already has keeps the target's value, and that clash is no error.
TEST(ModelObjectUserProperties, CopyGivesClearedValuesTheEmptyText) {
    CModelEngine engine;
    CTestObject source(20), copy(20);
    CStatus status;
    source.AddUserProperty("A", "1", status);
    source.AddUserProperty("B", "2", status)->ClearValue(status);
    copy.AddUserProperty("A", "mine", status);
    copy.CopyUserProperties(status, &source);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(copy.GetUserPropertyText("B", status), "");
    EXPECT_EQ(copy.FindUserProperty("B", status)->GetValue(status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(copy.GetUserPropertyText("A", status), "mine");
    CTestObject none(39, FALSE);
    // Unlike AddUserProperty on such a kind, copying onto it does nothing and reports success.
    none.CopyUserProperties(status, &source);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(none.CountUserProperties(status), 0);
}

// The second layout of the base part with two attributes, one without a value.
Bytes TwoAttributeRecord() {
    // Numbers are 16 bits, low byte first. A text is its length, its characters and a zero byte
    // that the length leaves out, so "10" is 2, 0, '1', '0', 0. Length -1 means no value and
    // nothing follows it. "b" comes first because it was added last. The record is 3 + 6 + 9 = 18
    // bytes.
    return Bytes{20, 2, 0,                                // kind, count
                 1,  0, 'b', 0, 0xFF, 0xFF,               // "b", no value
                 1,  0, 'a', 0, 2,    0,    '1', '0', 0}; // "a" = "10"
}

TEST(ModelObjectStream, SecondLayoutBytesAndTheirOrderKept) {
    CModelEngine engine;
    CTestObject object(20);
    CStatus status;
    object.AddUserProperty("a", "10", status);
    object.AddUserProperty("b", status)->ClearValue(status);
    const Bytes saved = WriteToBytes([&](CFile* f) { object.SaveBase2(status, f); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(saved, TwoAttributeRecord());

    CTestObject loaded(20);
    CBytesFile file(saved);
    // Loading has to keep the stored order. Putting each attribute read at the head would turn
    // "b", "a" into "a", "b", and the next save would give other bytes.
    loaded.LoadBase2(status, &file);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loaded.m_nStoredKind, 20);
    EXPECT_EQ(ChainNames(loaded), ChainNames(object)) << "newest first, as saved";
    EXPECT_EQ(loaded.FindUserProperty("b", status)->GetValueAtom(), nullptr);
    // Saving again gives the same bytes, in both layouts.
    EXPECT_EQ(WriteToBytes([&](CFile* f) { loaded.SaveBase2(status, f); }), saved);
    CModelDocument document(&engine, "mem:doc");
    CTestObject inDocument(20, TRUE, &document);
    inDocument.AddUserProperty("a", "10", status);
    inDocument.AddUserProperty("b", "20", status);
    inDocument.AddUserProperty("c", status);
    // The same round trip in the first layout, with a document because its records hold that
    // document's atom numbers.
    const Bytes first = WriteToBytes([&](CFile* f) { inDocument.SaveBase(status, f); });
    CTestObject back(20, TRUE, &document);
    CBytesFile firstFile(first);
    back.LoadBase(status, &firstFile);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(WriteToBytes([&](CFile* f) { back.SaveBase(status, f); }), first);
}

TEST(ModelObjectStream, RecordCutAtAnyByteFailsAndChangesNothing) {
    CModelEngine engine;
    const Bytes record = TwoAttributeRecord();
    // Tries every length from 0 to 17 of the 18 bytes. From 9 on, "b" has been read in full before
    // the cut, and it still must not reach the chain.
    for (size_t n = 0; n < record.size(); ++n) {
        CTestObject object(20);
        CStatus status;
        object.AddUserProperty("keep", "me", status);
        CBytesFile file(Bytes(record.begin(), record.begin() + static_cast<long>(n)));
        object.LoadBase2(status, &file);
        EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT) << "cut at " << n;
        EXPECT_EQ(ChainNames(object), (std::vector<CString>{"keep"})) << "cut at " << n;
    }
}

TEST(ModelObjectStream, DamagedCountsAndKinds) {
    CModelEngine engine;
    struct Case {
        const char* what;
        Bytes record;
        BOOL bTakes;
        DWORD expected;
    };
    // 0xFE 0xFF is -2, below the -1 that has a meaning for counts and lengths. In the last case -1
    // is accepted and simply loads as no attributes, even though the kind could have some.
    const Case cases[] = {
        {"attributes on a kind that takes none", {39, 1, 0, 1, 0, 'a', 0, 0, 0, 0}, FALSE, WD_E_BAD_RECORD},
        {"count below -1", {20, 0xFE, 0xFF}, TRUE, WD_E_BAD_RECORD},
        {"negative string length", {20, 1, 0, 0xFE, 0xFF}, TRUE, WD_E_BAD_RECORD},
        {"duplicate names",
         {20, 2, 0, 1, 0, 'a', 0, 0xFF, 0xFF, 1, 0, 'a', 0, 0xFF, 0xFF},
         TRUE,
         WD_E_USER_PROPERTY_EXISTS},
        {"count -1 on a kind that takes some", {20, 0xFF, 0xFF}, TRUE, 0},
    };
    for (const Case& c : cases) {
        CTestObject object(c.record[0], c.bTakes);
        CBytesFile file(c.record);
        CStatus status;
        object.LoadBase2(status, &file);
        EXPECT_EQ(status.GetCode(), c.expected) << c.what;
        // Must hold for the duplicate names too, where the first "a" was good before the second
        // one failed. The load's code is checked first because this call receives the same status.
        EXPECT_EQ(object.CountUserProperties(status), 0) << c.what;
    }
    // The first layout checks the kind byte; the second does not.
    for (BYTE kind : {BYTE(0), BYTE(85)}) {
        CTestObject object(20);
        CBytesFile file(Bytes{kind, 0, 0});
        CStatus status;
        object.LoadBase(status, &file);
        EXPECT_EQ(status.GetCode(), WD_E_BAD_KIND_LOADED);
        CBytesFile file2(Bytes{kind, 0, 0});
        object.LoadBase2(status, &file2);
        EXPECT_EQ(status, 0);
    }
}

// The return value is 0 for each failure, so the status has to tell them apart: a zero byte or 85
// gives WD_E_BAD_KIND_TAG, an empty stream WD_E_STREAM_END. The end marker thus reads as a bad
// tag.
TEST(ModelObjectStream, PeekKindTagAndEndMarker) {
    CStatus status;
    const Bytes marker = WriteToBytes([&](CFile* f) { CModelObject::WriteEndMarker(status, f); });
    EXPECT_EQ(marker, Bytes{0});
    CBytesFile end(marker);
    EXPECT_EQ(CModelObject::PeekKindTag(&end, status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_BAD_KIND_TAG);
    CBytesFile empty{Bytes{}};
    EXPECT_EQ(CModelObject::PeekKindTag(&empty, status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_STREAM_END);
    CBytesFile bad(Bytes{85});
    EXPECT_EQ(CModelObject::PeekKindTag(&bad, status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_BAD_KIND_TAG);
    CBytesFile good(Bytes{84, 7});
    EXPECT_EQ(CModelObject::PeekKindTag(&good, status), 84);
    EXPECT_EQ(status, 0);
    // The position is back at the start, so a load that follows still finds the kind byte.
    EXPECT_EQ(good.GetPosition(), 0u);
}

TEST(ModelObjectStream, FirstLayoutNamesAtomsOfTheDocument) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:doc");
    CTestObject object(20, TRUE, &document);
    CStatus status;
    object.AddUserProperty("Value", "10k", status);
    object.AddUserProperty("Tol", status)->ClearValue(status);
    // Adding the properties has already entered names and values in the document's atoms, so these
    // lookups find them.
    const int nValue = document.FindNameAtom("Value", status);
    const int n10k = document.FindNameAtom("10k", status);
    const int nTol = document.FindNameAtom("Tol", status);
    const Bytes saved = WriteToBytes([&](CFile* f) { object.SaveBase(status, f); });
    EXPECT_EQ(status, 0);
    // Each attribute is a pair of 16-bit atom numbers, name then value, with -1 for no value;
    // "Tol" leads as the newest. The fixed zero high bytes hold only while the atom numbers stay
    // below 256, as in this fresh document.
    EXPECT_EQ(saved, (Bytes{20, 2, 0, BYTE(nTol), 0, 0xFF, 0xFF, BYTE(nValue), 0, BYTE(n10k), 0}));

    CTestObject loaded(20, TRUE, &document);
    CBytesFile file(saved);
    loaded.LoadBase(status, &file);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loaded.GetUserPropertyText("Value", status), "10k");
    EXPECT_EQ(loaded.FindUserProperty("Tol", status)->GetValueAtom(), nullptr);

    // Atom numbers the document never gave out, and negative ones other than -1.
    const BYTE nAtoms = static_cast<BYTE>(document.GetAtomCount());
    // The atom count is the first number not given out, so it is the nearest bad one, tried as
    // name and as value. -1 is refused as a name though it is valid as a value, and -2 is refused
    // as a value.
    for (const Bytes& bad : {Bytes{20, 1, 0, nAtoms, 0, 0, 0}, Bytes{20, 1, 0, 0, 0, nAtoms, 0},
                             Bytes{20, 1, 0, 0xFF, 0xFF, 0, 0}, Bytes{20, 1, 0, 0, 0, 0xFE, 0xFF}}) {
        CTestObject target(20, TRUE, &document);
        CBytesFile badFile(bad);
        target.LoadBase(status, &badFile);
        EXPECT_EQ(status.GetCode(), WD_E_BAD_RECORD);
        EXPECT_EQ(target.CountUserProperties(status), 0);
    }
}

} // namespace

TEST(ModelObjectChildren, TheBaseChildWalkEndsAtOnce) {
    CTestObject object(31, TRUE);
    // Starts with an error so that the 0 checked below proves that creating the iterator resets
    // the status.
    CStatus status(WD_E_GENERAL);
    std::unique_ptr<CDbIterator> pIter = object.CreateChildIterator(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pIter->GetIteratorKind(), 81);
    EXPECT_EQ(pIter->GetOwner(), &object);
    // With no children, the first step already returns null, and the status marks it as the normal
    // end.
    EXPECT_EQ(pIter->Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}
