#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/mirrored_child.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_enumerator.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<CString> ListedNames(CModelObject& object) {
    CStatus status;
    std::unique_ptr<CPropertyEnumerator> pEnum(object.CreatePropertyEnumerator(status));
    std::vector<CString> names;
    CString name;
    CString value;
    int nType = 0;
    BOOL bSettable = FALSE;
    while (!pEnum->Next(name, value, nType, bSettable).IsFailure())
        names.push_back(name);
    return names;
}

class BuiltinTables : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestElementKinds();
        m_pDocument = std::make_unique<CModelDocument>(&m_engine, "mem:tables");
    }
    CTestObject* Create(int nKind, const char* name) {
        CString n(name);
        return static_cast<CTestObject*>(m_pDocument->CreateElement(m_status, nKind, n, name));
    }

    CModelEngine m_engine;
    std::unique_ptr<CModelDocument> m_pDocument;
    CStatus m_status;
};

TEST_F(BuiltinTables, StateFlagOnlyOnTheSecondFormatDocument) {
    CAltFormatDocument alt(&m_engine, "mem:alt");
    CStatus status;
    EXPECT_EQ(alt.GetPropertyText("Fixed", status), "0");
    EXPECT_EQ(status, 0);
    alt.SetPropertyText(status, "Fixed", "0"); // the value it has: no change
    EXPECT_EQ(status, 0);
    alt.SetPropertyText(status, "Fixed", "1"); // the document keeps no such state
    EXPECT_EQ(status.GetCode(), WD_E_INVALID_ARG);
    m_pDocument->GetPropertyText("Fixed", status);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(BuiltinTables, StoredItemsReadTheStampsOfTheirCollectionEntry) {
    for (int nKind : {WD_KIND_ITEM8, WD_KIND_ITEM_CONTAINER, WD_KIND_KIND36}) {
        const CString name = CString("SHEETS") + static_cast<char>('A' + nKind); // 8 and 9 share names
        CTestObject* pItem = Create(nKind, name);
        ASSERT_NE(pItem, nullptr) << nKind;
        CNameRegistry* pRegistry = m_pDocument->GetCollection(nKind);
        CStatus status;
        pRegistry->Touch(status, name); // a later modification stamp
        const CTime created = FileTimeToCTime(pRegistry->GetCreatedStamp(name, status));
        const CTime modified = FileTimeToCTime(pRegistry->GetModifiedStamp(name, status));
        EXPECT_EQ(pItem->FindBuiltinProperty("Created", status)->GetTime(pItem, status), created) << nKind;
        EXPECT_EQ(pItem->FindBuiltinProperty("Modified", status)->GetTime(pItem, status), modified) << nKind;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(pItem->GetPropertyText("Name", status), name);
        pItem->SetPropertyText(status, "Name", "OTHER");
        EXPECT_EQ(status.GetCode(), WD_E_READ_ONLY_PROPERTY);
        EXPECT_EQ(ListedNames(*pItem), (std::vector<CString>{"Name", "Created", "Modified"}));
    }
    // Outside a document there is no entry to read.
    CTestObject loose(WD_KIND_ITEM_CONTAINER, TRUE, nullptr, "LOOSE");
    CStatus status;
    loose.GetBuiltinPropertyValue("Created", status);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    CTestObject unregistered(WD_KIND_KIND36, TRUE, m_pDocument.get(), "NOWHERE");
    unregistered.GetBuiltinPropertyValue("Modified", status);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(BuiltinTables, NameValueItemsListTheirNameOnce) {
    for (int nKind : {WD_KIND_NAME_VALUE, WD_KIND_BUS_NAME_VALUE}) {
        CTestObject item(nKind, FALSE, nullptr, "VCC");
        EXPECT_EQ(ListedNames(item), (std::vector<CString>{"Name"})) << nKind;
        CStatus status;
        EXPECT_EQ(item.GetPropertyText("Connection", status), "VCC"); // by name only
        EXPECT_EQ(status, 0);
    }
}

TEST_F(BuiltinTables, MirroredItemsShowTheirPathNumberAndMirroredName) {
    CTestObject parent(66, TRUE, nullptr, "U1");
    CTestObject pin(16, TRUE, nullptr, "A0");
    CMirroredChild child(&parent, &pin, 7);
    CMirroredValue value(&parent, &pin, 8);
    CMirroredChild unread(&parent);
    CStatus status;
    EXPECT_EQ(child.GetPropertyText("Path", status), "U1/A0");
    EXPECT_EQ(child.GetPropertyText("Number", status), "7");
    EXPECT_EQ(child.GetPropertyText("Connection", status), "A0");
    EXPECT_EQ(value.GetBuiltinPropertyValue("Number", status).GetWord(), 8);
    EXPECT_EQ(value.FindBuiltinProperty("Connection", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    CStatus readStatus;
    const CPropertyDesc* pDesc = unread.FindBuiltinProperty("Connection", status);
    ASSERT_NE(pDesc, nullptr);
    EXPECT_EQ(pDesc->GetAsText(&unread, readStatus), "");
    EXPECT_EQ(readStatus.GetCode(), WD_E_NOT_FOUND);
}

} // namespace
