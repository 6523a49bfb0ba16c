/*
 * Checks the table that holds one record per element kind, and the attributes an element owns.
 * Static registrars fill kind 81 before the tests run, and the first test reads that record back
 * beside kinds that are expected to stay empty. The attribute tests use an owner that logs its
 * callbacks, so the order of notes and changes can be compared as a list, and in-memory files that
 * show the exact bytes of a record.
 */
#include "dbcore/model_engine.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_desc.h"
#include "platform/win/kernel/resource.h"
#include "test_objects.h"

#include <gtest/gtest.h>

namespace {

const WdStringEntry s_kindNames[] = {{60100, "Junction"}};
const WdResourceRegistrar s_kindNameStrings(s_kindNames);
const CPropertyDesc s_junctionTable[] = {
    WdIntProperty(60101, WD_TYPE_INT_A, 1,
                  [](CModelObject*, CStatus& s) -> int32_t {
                      s.Clear();
                      return 3;
                  }),
    WdEndOfProperties(),
};
// The way a module fills its kind's record at static initialisation.
const CKindTableRegistrar s_junction(81, 60100, s_junctionTable);

TEST(KindTable, RegistrarFillsTheRecordAndOthersStayEmpty) {
    EXPECT_EQ(CKindTable::Get(81).nNameId, 60100u);
    EXPECT_EQ(CKindTable::Get(81).pProperties, s_junctionTable);
    CTestObject junction(81);
    EXPECT_EQ(junction.GetKindName(), "Junction");
    CStatus status;
    // The table's one row takes its name from id 60101, for which s_kindNames holds no text, so a
    // lookup by this name is expected to miss.
    EXPECT_EQ(junction.FindBuiltinProperty("Number", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);

    // Negative and large numbers must be answered as well: the record has no creator, but its
    // table pointer is never null and its first row is already the end marker, so a caller can
    // walk it unchecked.
    for (int nKind : {0, 80, 84, 85, -1, 1000}) {
        EXPECT_EQ(CKindTable::Get(nKind).pfnCreate, nullptr) << nKind;
        ASSERT_NE(CKindTable::Get(nKind).pProperties, nullptr) << nKind;
        EXPECT_EQ(CKindTable::Get(nKind).pProperties->nType, WD_TYPE_NONE) << nKind;
    }
    CTestObject plain(80);
    EXPECT_EQ(plain.GetKindName(), "Object 80"); // from the kind names block
    CKindTable::SetProperties(80, nullptr);      // stays the empty table
    EXPECT_EQ(CKindTable::Get(80).pProperties, CKindTable::EmptyTable());
}

// An element whose attribute changes the edit capture must see before they happen.
class CRecordingObject : public CTestObject {
public:
    CRecordingObject() : CTestObject(13) {}
    void NoteAttributeChange(CStatus& status) override {
        status.Clear();
        // Logs the value as it stands during the call. A note made after the change would show the
        // new text, which is how the order is proved; "-" stands for a missing atom.
        m_events.push_back(CString("note:") +
                           (m_pWatched->GetValueAtom() ? *m_pWatched->GetValueAtom() : "-"));
    }
    void NotifyChanged(CStatus& status) override {
        status.Clear();
        m_events.push_back("notify");
    }
    CAttribute* m_pWatched = nullptr;
    std::vector<CString> m_events;
};

TEST(Attribute, ChangesAreNotedBeforeTheyHappen) {
    CModelEngine engine;
    CRecordingObject object;
    CStatus status;
    object.m_pWatched = object.AddUserProperty("Value", "1", status);
    object.m_pWatched->SetValue(status, "2");
    object.m_pWatched->ClearValue(status);
    object.m_pWatched->SetValueTyped(status, CTypedValue::MakeWord(WD_TYPE_INT_A, 3)); // not noted
    // SetValue to "2" still sees "1", ClearValue still sees "2", and the typed change adds a lone
    // "notify".
    EXPECT_EQ(object.m_events, (std::vector<CString>{"note:1", "notify", "note:2", "notify", "notify"}));
    EXPECT_EQ(object.m_pWatched->GetValue(status), "3");
}

TEST(Attribute, EmptyValueRecordInTheSecondLayout) {
    CModelEngine engine;
    CTestObject owner(20);
    CAttribute attribute(&owner, "N", "");
    CStatus status;
    const Bytes bytes = WriteToBytes([&](CFile* f) { attribute.Save2(status, f); });
    EXPECT_EQ(bytes, (Bytes{1, 0, 'N', 0, 0, 0, 0}));
    CAttribute loaded(&owner);
    CBytesFile file(bytes);
    loaded.Load2(status, &file);
    EXPECT_EQ(status, 0);
    // An empty value must come back as an atom with empty text, distinct from having no atom at
    // all.
    ASSERT_NE(loaded.GetValueAtom(), nullptr);
    EXPECT_EQ(loaded.GetValue(status), "");
    EXPECT_EQ(status, 0);
    // The first layout needs the owner's document.
    EXPECT_TRUE(WriteToBytes([&](CFile* f) { attribute.Save(status, f); }).empty());
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
}

} // namespace
