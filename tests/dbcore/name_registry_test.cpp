/*
 * Exercises CNameRegistry, a map from names to entries holding an object pointer, a kind, flags,
 * time stamps and version numbers. The tests fix how look-ups treat letter case, what the flags
 * change, how iteration ends and which bytes Save writes and Load takes back. Find and Add answer
 * twice, with a pointer that may be null and with a code in the CStatus passed in. Flagging an
 * entry deleted keeps it in the map with its name taken, while Remove frees the name.
 */
#include "dbcore/document/name_registry.h"
#include "dbcore/record_io.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(NameRegistry, FindAddAndDeletedEntries) {
    CNameRegistry registry(10);
    CTestObject object(31);
    CStatus status;
    CNameRegistryEntry* pEntry = registry.Add("ABC", &object, status);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pEntry->kind, 31);
    EXPECT_EQ(pEntry->object, &object);
    EXPECT_EQ(pEntry->versionMajor, g_wFormatVersionMajor);
    EXPECT_EQ(pEntry->changed + pEntry->touched + pEntry->stored + pEntry->deleted, 0);

    EXPECT_EQ(registry.Find("abc", status, TRUE), pEntry);
    EXPECT_EQ(registry.Find("abc", status, FALSE), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // A refused Add returns null with a code that IsFailure does not count as failure, so callers
    // must test the pointer or the code. Another letter case of a live name is refused too.
    EXPECT_EQ(registry.Add("ABC", &object, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_S_NAME_PRESENT);
    EXPECT_EQ(registry.Add("abc", &object, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_S_NAME_PRESENT);
    EXPECT_FALSE(status.IsFailure());

    // The deleted flag hides the entry from Find without freeing its name: "Abc" is still refused,
    // while the exact key "ABC" gets the same entry back with both flags cleared.
    pEntry->deleted = 1;
    pEntry->stored = 1;
    EXPECT_EQ(registry.Find("ABC", status, TRUE), nullptr);
    EXPECT_EQ(registry.Add("Abc", &object, status), nullptr); // other case of a deleted entry
    EXPECT_EQ(status.GetCode(), WD_S_NAME_PRESENT);
    EXPECT_EQ(registry.Add("ABC", nullptr, status), pEntry); // reused in place
    EXPECT_EQ(pEntry->deleted + pEntry->stored, 0);
    EXPECT_EQ(registry.GetCount(), 1);
}

// Case-ignoring look-ups stay right through renames, removals and a record that brings names
// folding alike: the first of those in map order answers, as a walk of the map finds it.
TEST(NameRegistry, CaseIgnoringLookUpsFollowRenamesRemovalsAndRecords) {
    CNameRegistry registry;
    CStatus status;
    for (int i = 0; i < 300; ++i)
        registry.Add(("Sheet" + std::to_string(i)).c_str(), nullptr, status);
    EXPECT_NE(registry.Find("SHEET150", status, TRUE), nullptr);
    EXPECT_EQ(registry.Add("sheet150", nullptr, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_S_NAME_PRESENT);

    // RekeyEntry has to carry the case-ignoring look-up along with the exact key. Remove must then
    // free the folded name, or adding "sheet7" would be refused.
    registry.RekeyEntry(registry.Lookup("Sheet7"), "SHEET7");
    EXPECT_EQ(registry.Find("sheet7", status, TRUE), registry.Lookup("SHEET7"));
    registry.Remove(status, "SHEET7");
    EXPECT_EQ(registry.Find("sheet7", status, TRUE), nullptr);
    EXPECT_NE(registry.Add("sheet7", nullptr, status), nullptr);

    registry.Lookup("Sheet9")->deleted = 1;
    EXPECT_EQ(registry.Find("SHEET9", status, TRUE), nullptr);
    // The flagged entry is matched by its folded name and ends up under the spelling asked for, so
    // the old key Sheet9 no longer resolves.
    CNameRegistryEntry* pMoved = registry.ReuseDeletedNoCase("SHEET9");
    EXPECT_EQ(pMoved, registry.Lookup("SHEET9"));
    EXPECT_EQ(registry.Lookup("Sheet9"), nullptr);

    // A record holding "ab" and "AB" beside the live "Ab": each is found exactly; ignoring case,
    // the first of the three in map order.
    CNameRegistry source;
    // Save skips entries without the stored flag, so it is set by hand. Add would refuse these
    // spellings side by side, which is why they reach the target through Load.
    source.Add("ab", nullptr, status)->stored = 1;
    CNameRegistry other;
    other.Add("AB", nullptr, status)->stored = 1;
    CNameRegistry target;
    target.Add("Ab", nullptr, status);
    for (CNameRegistry* pFrom : {&source, &other}) {
        Bytes bytes = WriteToBytes([&](CFile* f) { pFrom->Save(status, f); });
        CBytesFile file(bytes);
        target.Load(status, &file);
        ASSERT_EQ(status, 0);
    }
    EXPECT_EQ(target.GetCount(), 3);
    // Map order is not assumed: the iterator says which entry comes first and Find has to agree,
    // again after that entry is removed.
    POSITION pos = target.GetStartPosition();
    CNameRegistryEntry* pFirst = target.IterNext(pos, status);
    EXPECT_EQ(target.Find("aB", status, TRUE), pFirst);
    target.Remove(status, pFirst->name);
    pos = target.GetStartPosition();
    EXPECT_EQ(target.Find("aB", status, TRUE), target.IterNext(pos, status));
}

TEST(NameRegistry, FlagsStampsAndRemoval) {
    CNameRegistry registry;
    CStatus status;
    registry.Add("a", nullptr, status);
    EXPECT_FALSE(registry.AnyFlagged());
    registry.SetFlag(status, "a");
    EXPECT_TRUE(registry.AnyFlagged());
    registry.ClearFlag(status, "a");
    EXPECT_FALSE(registry.AnyFlagged());
    registry.Lookup("a")->deleted = 1;
    registry.Touch(status, "a");
    EXPECT_EQ(registry.Lookup("a")->touched, 1);
    EXPECT_EQ(registry.Lookup("a")->deleted, 0);
    for (auto op : {&CNameRegistry::SetFlag, &CNameRegistry::ClearFlag, &CNameRegistry::Touch,
                    &CNameRegistry::Remove}) {
        (registry.*op)(status, "b");
        EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    }
    // A planted code shows the difference: for an absent name GetCreatedStamp returns null and
    // leaves the status alone, while GetModifiedStamp reports WD_E_NOT_FOUND.
    status = 0x1234;
    EXPECT_EQ(registry.GetCreatedStamp("b", status), nullptr);
    EXPECT_EQ(status.GetCode(), 0x1234u); // left as it was
    EXPECT_EQ(registry.GetModifiedStamp("b", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_NE(registry.GetCreatedStamp("a", status), nullptr);
    registry.Remove(status, "a");
    EXPECT_EQ(registry.GetCount(), 0);
}

TEST(NameRegistry, IterationVisitsDeletedEntriesAndObjectsOnly) {
    CNameRegistry registry;
    CTestObject a(6), c(6);
    CStatus status;
    registry.Add("a", &a, status);
    registry.Add("b", nullptr, status);
    registry.Add("c", &c, status)->deleted = 1;
    // Plain iteration includes b, which has no object, and c, which is flagged deleted, hence 3.
    // NextObject skips only b, hence 2.
    POSITION pos = registry.GetStartPosition();
    int nEntries = 0;
    while (registry.IterNext(pos, status) != nullptr)
        ++nEntries;
    EXPECT_EQ(nEntries, 3);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    pos = registry.GetStartPosition();
    std::vector<CModelObject*> objects;
    while (CModelObject* p = registry.NextObject(pos, status))
        objects.push_back(p);
    EXPECT_EQ(objects.size(), 2u);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    CNameRegistry empty;
    pos = empty.GetStartPosition();
    EXPECT_EQ(empty.NextObject(pos, status), nullptr);
}

TEST(NameRegistry, RecordOfStoredEntries) {
    CNameRegistry registry;
    CStatus status;
    CNameRegistryEntry* pEntry = registry.Add("U1", nullptr, status);
    pEntry->kind = 24;
    pEntry->stored = 1;
    pEntry->created = {0x11223344, 0x55667788};
    pEntry->modified = {1, 2};
    pEntry->versionMajor = 3;
    pEntry->versionMinor = 4;
    registry.Add("unsaved", nullptr, status);
    Bytes bytes = WriteToBytes([&](CFile* f) { registry.Save(status, f); });
    EXPECT_EQ(status, 0);
    // These bytes follow the four-byte stamp: entry count 1, name length 2, the characters and a
    // zero, kind 24, two time stamps with the low half first, then versions 3 and 4. Numbers are
    // little-endian. The entry "unsaved" is not stored and leaves no bytes.
    const Bytes expected = {1,    0,    2, 0, 'U', '1', 0, 24, 0, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77,
                            0x66, 0x55, 1, 0, 0,   0,   2, 0,  0, 0,    3,    0,    4,    0};
    ASSERT_EQ(bytes.size(), 4 + expected.size());
    const int32_t stamp = registry.GetSaveStamp();
    EXPECT_EQ(std::memcmp(bytes.data(), &stamp, 4), 0);
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.end()), expected);

    CNameRegistry loaded;
    CBytesFile file(bytes);
    loaded.Load(status, &file);
    EXPECT_EQ(status, 0);
    CNameRegistryEntry* pLoaded = loaded.Lookup("U1");
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->stored, 1);
    EXPECT_EQ(pLoaded->kind, 24);
    EXPECT_EQ(pLoaded->created.dwHighDateTime, 0x55667788u);
    EXPECT_EQ(pLoaded->versionMinor, 4);
    EXPECT_EQ(loaded.GetSaveStamp(), stamp);

    // The record has 33 bytes, so lengths 0 to 32 are tried. At n = 4 the stamp is complete, yet
    // the target's own must stay 0: Load may change nothing until the whole record is read.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CNameRegistry target;
        target.Add("keep", nullptr, status);
        CBytesFile cut(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        target.Load(status, &cut);
        EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT) << n;
        EXPECT_EQ(target.GetCount(), 1) << n;
        EXPECT_EQ(target.GetSaveStamp(), 0) << n;
    }
    CNameRegistry negative;
    // A count of 0xFFFF reads as -1 in a signed 16-bit number and must be reported as a bad
    // record, not as a cut one.
    CBytesFile bad(Bytes{0, 0, 0, 0, 0xFF, 0xFF});
    negative.Load(status, &bad);
    EXPECT_EQ(status.GetCode(), WD_E_BAD_RECORD);
}

} // namespace
