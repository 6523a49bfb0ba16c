// Typed values, property rows and the built-in properties of an object through its kind's table.
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/record_io.h"
#include "platform/win/kernel/resource.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kTestKind = 74;

// An object with one field per property type.
class CPropObject : public CTestObject {
public:
    CPropObject() : CTestObject(kTestKind) {}
    CString m_text = "abc";
    int32_t m_number = 5;
    int32_t m_flag = 0;
    int16_t m_orientation = 1;
    LOGFONT m_font = DefaultLogFont();
    CTime m_time = CTime(86400);
    int m_nSets = 0;
};

CPropObject* Obj(CModelObject* p) {
    return static_cast<CPropObject*>(p);
}

const CPropertyDesc s_table[] = {
    WdTextProperty(
        60001, 1,
        [](CModelObject* p, CStatus& s) -> CString {
            s.Clear();
            return Obj(p)->m_text;
        },
        [](CStatus& r, CModelObject* p, const CString& v) {
            r.Clear();
            Obj(p)->m_text = v;
            ++Obj(p)->m_nSets;
        }),
    WdIntProperty(
        60002, WD_TYPE_INT_A, 1,
        [](CModelObject* p, CStatus& s) -> int32_t {
            s.Clear();
            return Obj(p)->m_number;
        },
        [](CStatus& r, CModelObject* p, int32_t v) {
            r.Clear();
            Obj(p)->m_number = v;
            ++Obj(p)->m_nSets;
        }),
    WdIntProperty(
        60003, WD_TYPE_BOOL, 1,
        [](CModelObject* p, CStatus& s) -> int32_t {
            s.Clear();
            return Obj(p)->m_flag;
        },
        [](CStatus& r, CModelObject* p, int32_t v) {
            r.Clear();
            Obj(p)->m_flag = v;
            ++Obj(p)->m_nSets;
        }),
    WdEnumProperty(
        60004, WD_TYPE_ENUM12, 1,
        [](CModelObject* p, CStatus& s) -> int16_t {
            s.Clear();
            return Obj(p)->m_orientation;
        },
        [](CStatus& r, CModelObject* p, int16_t v) {
            r.Clear();
            Obj(p)->m_orientation = v;
            ++Obj(p)->m_nSets;
        }),
    WdFontProperty(
        60005, 1,
        [](CModelObject* p, CStatus& s) -> const LOGFONT* {
            s.Clear();
            return &Obj(p)->m_font;
        },
        [](CStatus& r, CModelObject* p, const LOGFONT* v) {
            r.Clear();
            Obj(p)->m_font = *v;
            ++Obj(p)->m_nSets;
        }),
    WdTimeProperty(60006, 1,
                   [](CModelObject* p, CStatus& s) -> CTime {
                       s.Clear();
                       return Obj(p)->m_time;
                   }),
    WdTextProperty(60001, 1,
                   [](CModelObject*, CStatus& s) -> CString {
                       s.Clear();
                       return "second";
                   }),
    WdEndOfProperties(),
};

const WdStringEntry s_names[] = {{60001, "Text"},        {60002, "Number"}, {60003, "Flag"},
                                 {60004, "Orientation"}, {60005, "Font"},   {60006, "Time"}};

class PropertyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool s_bDone = false;
        if (!s_bDone) {
            WdRegisterStrings(s_names);
            CKindTable::SetProperties(kTestKind, s_table);
            s_bDone = true;
        }
    }
    CModelEngine m_engine;
    CPropObject m_object;
    CStatus m_status;
};

TEST_F(PropertyTest, ReadByNameAsText) {
    struct Case {
        const char* name;
        const char* text;
        DWORD status;
    };
    const Case cases[] = {
        {"Text", "abc", 0}, // the first row of a name wins
        {"Number", "5", 0},
        {"Flag", "0", 0}, // a boolean reads as its number
        {"Orientation", "90", 0},
        {"Font", g_szDefaultFaceName, 0},
        {"text", "", WD_E_NOT_FOUND}, // names are case-sensitive
        {"Nothing", "", WD_E_NOT_FOUND},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_object.GetPropertyText(c.name, m_status), c.text) << c.name;
        EXPECT_EQ(m_status.GetCode(), c.status) << c.name;
    }
    EXPECT_EQ(m_object.GetBuiltinPropertyValue("Flag", m_status).GetType(), WD_TYPE_INT_B);
    EXPECT_EQ(m_object.GetBuiltinPropertyValue("None", m_status).GetType(), WD_TYPE_NONE);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(PropertyTest, SetFromTextByType) {
    struct Case {
        const char* name;
        const char* text;
        DWORD status;
        const char* after; // the property's text afterwards
    };
    const Case cases[] = {
        {"Number", "-17", 0, "-17"},
        {"Number", "12x", WD_E_INVALID_ARG, "-17"},
        {"Number", "99999999999", WD_E_INVALID_ARG, "-17"},
        {"Flag", "True story", 0, "1"}, // the first character decides
        {"Flag", "f", 0, "0"},
        {"Flag", "1", 0, "1"},
        {"Flag", "yes", WD_E_INVALID_ARG, "1"},
        {"Flag", "", WD_E_INVALID_ARG, "1"},
        {"Orientation", "270", 0, "270"},
        {"Orientation", "45", WD_E_INVALID_ARG, "270"},
        {"Font", "Liberation Mono", 0, "Liberation Mono"},
        {"Time", "2020", WD_E_NOT_AVAILABLE, nullptr}, // a time is never set from text
    };
    for (const Case& c : cases) {
        const int nNotices = m_object.m_nNotices;
        m_object.SetPropertyText(m_status, c.name, c.text);
        EXPECT_EQ(m_status.GetCode(), c.status) << c.name << " = " << c.text;
        // A refused set raises no change notice.
        EXPECT_EQ(m_object.m_nNotices, nNotices + (c.status == 0 ? 1 : 0)) << c.name << " = " << c.text;
        if (c.after != nullptr) {
            EXPECT_EQ(m_object.GetPropertyText(c.name, m_status), c.after) << c.name;
        }
    }
    // The same text again changes nothing and notices nothing.
    const int nSets = m_object.m_nSets, nNotices = m_object.m_nNotices;
    m_object.SetPropertyText(m_status, "Number", "-17");
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(m_object.m_nSets, nSets);
    EXPECT_EQ(m_object.m_nNotices, nNotices);
}

TEST_F(PropertyTest, EnumerationNamesIgnoreCaseInRows) {
    const CPropertyDesc* pRow = m_object.FindBuiltinProperty("Orientation", m_status);
    ASSERT_NE(pRow, nullptr);
    pRow->SetFromText(m_status, &m_object, "180");
    EXPECT_EQ(m_object.m_orientation, 2);
    const CPropertyDesc* pFlag = m_object.FindBuiltinProperty("Flag", m_status);
    EXPECT_EQ(pFlag->ValueOfName("yes", m_status), 1);
    EXPECT_EQ(CTypedValue::ValueOfName(WD_TYPE_BOOL, "yes", m_status), -1);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(pFlag->ValueOfName("maybe", m_status), -1);
    EXPECT_EQ(m_status.GetCode(), WD_E_GENERAL);
}

TEST_F(PropertyTest, UnknownNamesBecomeUserProperties) {
    m_object.SetPropertyText(m_status, "Tolerance", "5%");
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(m_object.GetUserPropertyText("Tolerance", m_status), "5%");
    m_object.SetPropertyText(m_status, "Tolerance", "1%");
    EXPECT_EQ(m_object.GetPropertyText("Tolerance", m_status), "1%");

    CTestObject none(39, FALSE);
    none.SetPropertyText(m_status, "Tolerance", "5%");
    EXPECT_EQ(m_status.GetCode(), WD_E_NO_USER_PROPERTIES);
    EXPECT_EQ(none.m_nNotices, 0);
}

TEST_F(PropertyTest, SetTypedValues) {
    m_object.SetPropertyValue(m_status, "Number", CTypedValue::MakeWord(WD_TYPE_INT_A, 42));
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(m_object.m_number, 42);
    const int nNotices = m_object.m_nNotices;
    m_object.SetPropertyValue(m_status, "Number", CTypedValue::MakeWord(WD_TYPE_INT_A, 42));
    EXPECT_EQ(m_object.m_nNotices, nNotices); // not different: no notice
    // A value of a form that the row's setter cannot take is refused, not passed on.
    m_object.SetPropertyValue(m_status, "Font", CTypedValue::MakeWord(WD_TYPE_INT_A, 42));
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    m_object.SetPropertyValue(m_status, "Text", CTypedValue::MakeWord(WD_TYPE_INT_B, 7));
    EXPECT_EQ(m_object.m_text, "7");
    m_object.SetPropertyValue(m_status, "Orientation", CTypedValue::MakeEnum(WD_TYPE_ENUM12, 3));
    EXPECT_EQ(m_object.m_orientation, 3);
    m_object.SetPropertyValue(m_status, "Time", CTypedValue::MakeWord(WD_TYPE_TIME, 5));
    EXPECT_EQ(m_status.GetCode(), WD_E_READ_ONLY_PROPERTY);
    // The value a read-only property already has is accepted.
    const CTypedValue time = m_object.FindBuiltinProperty("Time", m_status)->GetAsValue(&m_object, m_status);
    m_object.SetPropertyValue(m_status, "Time", time);
    EXPECT_EQ(m_status, 0);
    m_object.SetPropertyValue(m_status, "Extra", CTypedValue::MakeEnum(WD_TYPE_ENUM12, 1));
    EXPECT_EQ(m_object.GetUserPropertyText("Extra", m_status), "90");
}

TEST_F(PropertyTest, TypedAccessorsCheckTheRowType) {
    const CPropertyDesc* pNumber = m_object.FindBuiltinProperty("Number", m_status);
    EXPECT_EQ(pNumber->GetIntA(&m_object, m_status), 5);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pNumber->GetIntB(&m_object, m_status), 0);
    EXPECT_EQ(m_status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(pNumber->GetEnum(WD_TYPE_ENUM4, &m_object, m_status), 49);
    EXPECT_EQ(pNumber->GetEnum(WD_TYPE_ENUM12, &m_object, m_status), 4);
    pNumber->SetBool(m_status, &m_object, 1);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    const CPropertyDesc* pTime = m_object.FindBuiltinProperty("Time", m_status);
    pTime->SetTime(m_status, &m_object, CTime(0));
    EXPECT_EQ(m_status.GetCode(), WD_E_READ_ONLY_PROPERTY);
}

TEST(TypedValue, RecordsAndCuts) {
    struct Case {
        CTypedValue value;
        Bytes bytes;
    };
    const Case cases[] = {
        {CTypedValue::MakeText(""), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {CTypedValue::MakeText("ab"), {0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0}},
        {CTypedValue::MakeWord(WD_TYPE_INT_B, -2), {2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {CTypedValue::MakeWord(WD_TYPE_TIME, 0x01020304), {6, 0, 0, 0, 4, 3, 2, 1}},
        {CTypedValue::MakeEnum(WD_TYPE_ENUM7, 3), {7, 0, 0, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        CStatus status;
        EXPECT_EQ(WriteToBytes([&](CFile* f) { c.value.Write(status, f); }), c.bytes);
        EXPECT_EQ(status, 0);
        CTypedValue read;
        CBytesFile file(c.bytes);
        read.Read(status, &file);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(read.Equals(c.value));
        for (size_t n = 0; n < c.bytes.size(); ++n) {
            CTypedValue cut = CTypedValue::MakeWord(WD_TYPE_INT_A, 99);
            CBytesFile cutFile(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<long>(n)));
            cut.Read(status, &cutFile);
            EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT) << n;
            EXPECT_EQ(cut.GetType(), WD_TYPE_INT_A);
            EXPECT_EQ(cut.GetWord(), 99);
        }
    }
    // The upper half of a text's length field is ignored.
    CTypedValue read;
    CBytesFile file(Bytes{0, 0, 0, 0, 1, 0, 7, 7, 'x', 0});
    CStatus status;
    read.Read(status, &file);
    EXPECT_EQ(read.GetText(), CString("x"));
    // Fonts and unknown types are neither written nor read.
    EXPECT_TRUE(WriteToBytes([&](CFile* f) { CTypedValue::MakeFont(nullptr).Write(status, f); }).empty());
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    CBytesFile bad(Bytes{14, 0, 0, 0});
    read.Read(status, &bad);
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
}

struct AccessorCase {
    const char* name;
    CTypedValue value;
    int32_t integer, intA, boolean, enumValue;
    uint32_t integerStatus; // 0 when AsInteger serves the type
};

TEST(TypedValue, EachAccessorServesItsOwnTypes) {
    constexpr uint32_t kWrong = WD_E_WRONG_VALUE_TYPE;
    const AccessorCase cases[] = {
        {"second integer form", CTypedValue::MakeWord(WD_TYPE_INT_B, -70000), -70000, 0, 0, 0, 0},
        {"first integer form", CTypedValue::MakeWord(WD_TYPE_INT_A, 41), 0, 41, 0, 0, kWrong},
        {"boolean yes", CTypedValue::MakeWord(WD_TYPE_BOOL, 1), 1, 0, 1, 1, 0},
        {"boolean no", CTypedValue::MakeWord(WD_TYPE_BOOL, 0), 0, 0, 0, 0, 0},
        {"orientation 270", CTypedValue::MakeEnum(WD_TYPE_ENUM12, 3), 3, 0, 0, 3, 0},
        {"display byte", CTypedValue::MakeEnum(WD_TYPE_ENUM4, 48), 48, 0, 0, 48, 0},
        // A stored value past its table is answered as it stands.
        {"orientation past the table", CTypedValue::MakeEnum(WD_TYPE_ENUM12, 9), 9, 0, 0, 9, 0},
        {"time", CTypedValue::MakeWord(WD_TYPE_TIME, 86400), 0, 0, 0, 0, kWrong},
        {"text", CTypedValue::MakeText("12"), 0, 0, 0, 0, kWrong},
        {"empty", CTypedValue(), 0, 0, 0, 0, WD_E_GENERAL},
    };
    for (const AccessorCase& c : cases) {
        SCOPED_TRACE(c.name);
        CStatus status;
        EXPECT_EQ(c.value.AsInteger(status), c.integer);
        EXPECT_EQ(status.GetCode(), c.integerStatus);
        EXPECT_EQ(c.value.AsIntA(status), c.intA);
        EXPECT_EQ(status.GetCode(), c.value.GetType() == WD_TYPE_INT_A ? 0u : kWrong);
        EXPECT_EQ(c.value.AsBool(status), c.boolean);
        EXPECT_EQ(status.GetCode(), c.value.GetType() == WD_TYPE_BOOL ? 0u : kWrong);
        EXPECT_EQ(c.value.AsEnumValue(status), c.enumValue);
        bool enumLike = c.value.GetType() == WD_TYPE_BOOL || IsEnumType(c.value.GetType());
        EXPECT_EQ(status.GetCode(), enumLike ? 0u : kWrong);
        CTime time = c.value.AsTime(status);
        if (c.value.GetType() == WD_TYPE_TIME) {
            EXPECT_EQ(time.GetTime(), 86400);
            EXPECT_EQ(status.GetCode(), 0u);
        } else {
            EXPECT_NE(status.GetCode(), 0u);
        }
    }
}

TEST(TypedValue, TablesLettersAndRecordsReachTheLastType) {
    CStatus status;
    // Table 9 stands for none; a value equal to a table's count is past its end.
    EXPECT_EQ(GetValueNameTable(9), nullptr);
    EXPECT_NE(GetValueNameTable(8), nullptr);
    EXPECT_EQ(EnumValueName(9, 0, status), "0");
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    const CValueNameTable* orientation = GetValueNameTable(ValueTableOfType(WD_TYPE_ENUM12));
    ASSERT_NE(orientation, nullptr);
    EXPECT_EQ(EnumValueName(ValueTableOfType(WD_TYPE_ENUM12), orientation->nCount, status), "4");
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(EnumValueName(ValueTableOfType(WD_TYPE_ENUM12), orientation->nCount - 1, status), "270");
    EXPECT_EQ(status.GetCode(), 0u);

    for (int type = WD_TYPE_TEXT; type <= WD_TYPE_ENUM13; ++type) {
        EXPECT_EQ(CTypedValue::TypeLetter(type, status).GetLength(), 1) << type;
        EXPECT_EQ(status.GetCode(), 0u);
    }
    EXPECT_TRUE(CTypedValue::TypeLetter(WD_TYPE_NONE, status).IsEmpty());
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);

    // A value of the last enumeration type is written and read back.
    const CTypedValue state = CTypedValue::MakeEnum(WD_TYPE_ENUM13, 2);
    Bytes bytes = WriteToBytes([&](CFile* f) { state.Write(status, f); });
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(bytes, (Bytes{13, 0, 0, 0, 2, 0}));
    CBytesFile file(bytes);
    CTypedValue read;
    read.Read(status, &file);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_TRUE(read.Equals(state));
}

TEST(TypedValue, TextsComparisonsAndAccessors) {
    CStatus status;
    EXPECT_EQ(CTypedValue::MakeWord(WD_TYPE_BOOL, 1).ToText(status), "Yes");
    EXPECT_EQ(CTypedValue::MakeEnum(WD_TYPE_ENUM12, 2).ToText(status), "180");
    // A stored value outside its table does not index past it.
    EXPECT_EQ(CTypedValue::MakeEnum(WD_TYPE_ENUM12, 9).ToText(status), "9");
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(CTypedValue::MakeEnum(WD_TYPE_ENUM12, -1).ToText(status), "-1");

    EXPECT_TRUE(CTypedValue::MakeFont(nullptr).Equals(CTypedValue::MakeFont(&DefaultLogFont())));
    LOGFONT bold = DefaultLogFont();
    bold.lfWeight = 700;
    EXPECT_TRUE(CTypedValue::MakeFont(&bold).Differs(CTypedValue::MakeFont(nullptr)));
    EXPECT_FALSE(CTypedValue::MakeWord(WD_TYPE_INT_A, 1).Equals(CTypedValue::MakeWord(WD_TYPE_INT_B, 1)));

    const CTypedValue e = CTypedValue::MakeEnum(WD_TYPE_ENUM8, 3);
    EXPECT_EQ(e.AsInteger(status), 3);
    EXPECT_EQ(e.AsEnumValue(status), 3);
    EXPECT_EQ(e.AsIntA(status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_WRONG_VALUE_TYPE);
    EXPECT_EQ(CTypedValue::MakeText("x").AsInteger(status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_WRONG_VALUE_TYPE);
    EXPECT_EQ(CTypedValue().AsInteger(status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);

    CTypedValue target = CTypedValue::MakeWord(WD_TYPE_INT_A, 3);
    target.Assign(status, CTypedValue::MakeFont(nullptr));
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(target.GetType(), WD_TYPE_FONT);

    const int classes[] = {0, 1, 3, 4, 6, 5, 2, 6, 6, 6, 6, 6, 6, 6};
    for (int t = 0; t < 14; ++t)
        EXPECT_EQ(CTypedValue::ValueClass(t, status), classes[t]) << t;
    EXPECT_EQ(CTypedValue::ValueClass(14, status), 7);
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(CTypedValue::EnumCount(WD_TYPE_ENUM4), 49);
    EXPECT_EQ(CTypedValue::EnumCount(WD_TYPE_TEXT), 0);

    std::unique_ptr<CEnumNameIter> pIter(CTypedValue::CreateNameIterator(WD_TYPE_ENUM12));
    CString name;
    std::vector<CString> names;
    for (int v = pIter->Next(name, status); status >= 0; v = pIter->Next(name, status)) {
        EXPECT_EQ(v, static_cast<int>(names.size()));
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<CString>{"0", "90", "180", "270"}));
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    EXPECT_TRUE(name.IsEmpty());
}

// The look-up by name must follow strings registered and tables set after it was first used.
TEST(BuiltinPropertyLookup, FollowsLaterStringsAndTables) {
    constexpr int kLateKind = 75;
    static const auto read = [](CModelObject*, CStatus& s) -> CString {
        s.Clear();
        return "late";
    };
    static const CPropertyDesc s_late[] = {WdTextProperty(60201, 1, read), WdEndOfProperties()};
    static const CPropertyDesc s_other[] = {WdTextProperty(60202, 1, read), WdEndOfProperties()};
    static const WdStringEntry s_lateName[] = {{60201, "Late"}};
    static const WdStringEntry s_otherName[] = {{60202, "Other"}};
    const CPropertyDesc* pBefore = CKindTable::Get(kLateKind).pProperties;
    CKindTable::SetProperties(kLateKind, s_late);
    CTestObject object(kLateKind);
    CStatus status;
    // A row without its string answers to the empty name until the string arrives.
    EXPECT_NE(object.FindBuiltinProperty("", status), nullptr);
    EXPECT_EQ(object.FindBuiltinProperty("Late", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    WdRegisterStrings(s_lateName);
    EXPECT_EQ(object.FindBuiltinProperty("Late", status), &s_late[0]);
    EXPECT_EQ(object.FindBuiltinProperty("", status), nullptr);
    WdRegisterStrings(s_otherName);
    CKindTable::SetProperties(kLateKind, s_other);
    EXPECT_EQ(object.FindBuiltinProperty("Other", status), &s_other[0]);
    EXPECT_EQ(object.FindBuiltinProperty("Late", status), nullptr);
    CKindTable::SetProperties(kLateKind, s_late);
    EXPECT_EQ(object.GetPropertyText("Late", status), "late");
    EXPECT_EQ(status.GetCode(), 0u);
    CKindTable::SetProperties(kLateKind, pBefore);
}

} // namespace
