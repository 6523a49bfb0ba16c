/*
 * Checks the setters of CGraphicElement: which stored values each one writes, what status it
 * answers and how often the owner is notified. MakeGraphic builds a graphic with known starting
 * values and ties it to a CNoticeOwner, which counts the notices and can answer them with a
 * failure. A setter that the kind supports stores its values, sends one notice and answers 0; one
 * that the kind lacks answers WD_E_INVALID_ARG and leaves values and count alone. The last test
 * stands apart and sets a user property through the number of its name in the string table.
 */
#include "dbcore/drawings/graphic_element.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The graphic's owner: counts the change notices and can report a failure from them.
class CNoticeOwner : public CModelObject {
public:
    CNoticeOwner() : CModelObject(FALSE) {}
    int GetKind(CStatus& status) const override {
        status.Clear();
        return 2;
    }
    void NotifyChanged(CStatus& status) override {
        ++m_nNotices;
        // Zero, the default, reports success; another code makes each notice fail with it.
        status = m_failWith;
    }
    int m_nNotices = 0;
    DWORD m_failWith = 0;
};

// The text graphic has a constructor of its own; other kinds take a vector that must have exactly
// as many values as ValueCount gives for the kind.
std::unique_ptr<CGraphicElement> MakeGraphic(CModelObject* pOwner, int nKind) {
    if (nKind == WD_KIND_TEXT_GRAPHIC)
        return std::make_unique<CGraphicElement>(pOwner, RECT{101, 102, 103, 104}, 105, 106, 0,
                                                 CString("old"));
    std::vector<int32_t> values(static_cast<size_t>(CGraphicElement::ValueCount(nKind)));
    // Distinct starting values make a write to the wrong index visible: value 4 starts as 104.
    // None of them is 1, which the test of refused setters relies on.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int32_t>(100 + i);
    return std::make_unique<CGraphicElement>(pOwner, nKind, values);
}

// One setter call and the run of values it should write. For kind 42, SetPoint2 has nFirst 6 and
// written {7, 8}: values 6 and 7 change from 106 and 107 to 7 and 8, and the rest stay.
struct SetterCase {
    int nKind;
    const char* pszSetter;
    std::function<void(CGraphicElement&, CStatus&)> set;
    int nFirst;                   // index of the first value written
    std::vector<int32_t> written; // the values expected from there
};

// Fields are numbered from 1 and follow the kind's points or rectangle, so the same field has a
// different index in each layout. In kind 40 two points fill indexes 0 to 3 and field 4 is at 4 +
// 4 - 1 = 7; kind 44 starts with its fields, so field 4 is at 3.
const std::vector<SetterCase> kCases = {
    {40, "SetPoint1", [](CGraphicElement& g, CStatus& r) { g.SetPoint1(r, -7, 8); }, 0, {-7, 8}},
    {40, "SetPoint2", [](CGraphicElement& g, CStatus& r) { g.SetPoint2(r, 9, 10); }, 2, {9, 10}},
    {40, "SetField1", [](CGraphicElement& g, CStatus& r) { g.SetField(r, 1, 11); }, 4, {11}},
    {40, "SetField4", [](CGraphicElement& g, CStatus& r) { g.SetField(r, 4, 12); }, 7, {12}},
    {41, "SetPoint1", [](CGraphicElement& g, CStatus& r) { g.SetPoint1(r, 1, 2); }, 0, {1, 2}},
    {41, "SetPoint2", [](CGraphicElement& g, CStatus& r) { g.SetPoint2(r, 3, 4); }, 2, {3, 4}},
    {41, "SetField2", [](CGraphicElement& g, CStatus& r) { g.SetField(r, 2, 5); }, 5, {5}},
    {42, "SetRect", [](CGraphicElement& g, CStatus& r) { g.SetRect(r, 1, 2, 3, 4); }, 0, {1, 2, 3, 4}},
    {42, "SetPoint1", [](CGraphicElement& g, CStatus& r) { g.SetPoint1(r, 5, 6); }, 4, {5, 6}},
    {42, "SetPoint2", [](CGraphicElement& g, CStatus& r) { g.SetPoint2(r, 7, 8); }, 6, {7, 8}},
    {42, "SetField1", [](CGraphicElement& g, CStatus& r) { g.SetField(r, 1, 9); }, 8, {9}},
    {43, "SetRect", [](CGraphicElement& g, CStatus& r) { g.SetRect(r, -1, -2, 3, 4); }, 0, {-1, -2, 3, 4}},
    {43, "SetField3", [](CGraphicElement& g, CStatus& r) { g.SetField(r, 3, 13); }, 6, {13}},
    {44, "SetField1", [](CGraphicElement& g, CStatus& r) { g.SetField(r, 1, 14); }, 0, {14}},
    {44, "SetField4", [](CGraphicElement& g, CStatus& r) { g.SetField(r, 4, 15); }, 3, {15}},
    {45, "SetField2", [](CGraphicElement& g, CStatus& r) { g.SetField(r, 2, 16); }, 1, {16}},
    {46, "SetAnchor", [](CGraphicElement& g, CStatus& r) { g.SetAnchor(r, 17, 18); }, 4, {17, 18}},
};

TEST(GraphicSetters, StoreTheirValuesOnlyAndNotifyOnce) {
    for (const SetterCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " " << c.pszSetter);
        CNoticeOwner owner;
        auto pGraphic = MakeGraphic(&owner, c.nKind);
        std::vector<int32_t> expected;
        // The expectation starts from the graphic's own values and only the written run is laid
        // over it, so a setter that touches a neighbouring value fails too.
        for (int i = 0; i < pGraphic->GetValueCount(); ++i)
            expected.push_back(pGraphic->GetValue(i));
        for (size_t i = 0; i < c.written.size(); ++i)
            expected[static_cast<size_t>(c.nFirst) + i] = c.written[i];
        // Starts with an error code, so the 0 checked below must come from the setter.
        CStatus result(WD_E_GENERAL);
        c.set(*pGraphic, result);
        EXPECT_EQ(result.GetCode(), 0u);
        for (int i = 0; i < pGraphic->GetValueCount(); ++i)
            EXPECT_EQ(pGraphic->GetValue(i), expected[static_cast<size_t>(i)]) << "value " << i;
        // One notice for the whole call, even when SetRect stores four values.
        EXPECT_EQ(owner.m_nNotices, 1);
    }
}

TEST(GraphicSetters, AnswerZeroWhenTheNoticeFails) {
    CNoticeOwner owner;
    owner.m_failWith = WD_E_GENERAL;
    auto pGraphic = MakeGraphic(&owner, 40);
    CStatus result;
    pGraphic->SetPoint1(result, 1, 2);
    // The owner's error is not passed on: the caller gets 0, and the new value stays stored.
    EXPECT_EQ(result.GetCode(), 0u);
    EXPECT_EQ(pGraphic->GetValue(0), 1);
    EXPECT_EQ(owner.m_nNotices, 1);
}

TEST(GraphicSetters, TextIsCopied) {
    CNoticeOwner owner;
    auto pGraphic = MakeGraphic(&owner, WD_KIND_TEXT_GRAPHIC);
    CString text("new text");
    CStatus result(WD_E_GENERAL);
    pGraphic->SetText(result, text);
    // Changing the caller's string after the call must not reach the graphic, which has to hold
    // text of its own.
    text = "changed";
    EXPECT_EQ(result.GetCode(), 0u);
    EXPECT_STREQ(pGraphic->GetText(), "new text");
    EXPECT_EQ(owner.m_nNotices, 1);
}

// A value the kind does not keep is refused without a change or a notice (no write past the
// element's values).
TEST(GraphicSetters, RefuseValuesTheKindLacks) {
    // Each row asks for something its kind does not have. The field rows try both ends: field 0
    // lies below the first number, and field 5 of kind 40 lies just past its last, field 4.
    const std::vector<std::pair<int, std::function<void(CGraphicElement&, CStatus&)>>> refused = {
        {43, [](CGraphicElement& g, CStatus& r) { g.SetPoint1(r, 1, 1); }},
        {44, [](CGraphicElement& g, CStatus& r) { g.SetRect(r, 1, 1, 1, 1); }},
        {41, [](CGraphicElement& g, CStatus& r) { g.SetField(r, 3, 1); }},
        {45, [](CGraphicElement& g, CStatus& r) { g.SetField(r, 0, 1); }},
        {40, [](CGraphicElement& g, CStatus& r) { g.SetField(r, 5, 1); }},
        {40, [](CGraphicElement& g, CStatus& r) { g.SetText(r, CString("x")); }},
        {42, [](CGraphicElement& g, CStatus& r) { g.SetAnchor(r, 1, 1); }},
        {46, [](CGraphicElement& g, CStatus& r) { g.SetField(r, 1, 1); }},
    };
    for (const auto& [nKind, set] : refused) {
        SCOPED_TRACE(nKind);
        CNoticeOwner owner;
        auto pGraphic = MakeGraphic(&owner, nKind);
        CStatus result;
        set(*pGraphic, result);
        EXPECT_EQ(result.GetCode(), WD_E_INVALID_ARG);
        // The numeric setters above pass 1 for each value, and no starting value is 1, so finding
        // a 1 would mean that a refused call had written.
        for (int i = 0; i < pGraphic->GetValueCount(); ++i)
            EXPECT_NE(pGraphic->GetValue(i), 1);
        EXPECT_EQ(owner.m_nNotices, 0);
    }
}

// The property named by a string-table number: a user property of that name takes the text.
TEST(PropertyTextById, SetsThePropertyOfTheLoadedName) {
    struct CObject : CModelObject {
        CObject() : CModelObject(TRUE) {}
        int GetKind(CStatus& status) const override {
            status.Clear();
            return 2;
        }
    } object;
    CString name;
    // Loads the name from the same table the setter uses, so the test does not depend on the
    // wording of the string, only on there being one with this number.
    ASSERT_TRUE(name.LoadString(3479));
    CStatus status;
    object.AddUserProperty(name, "old", status);
    ASSERT_EQ(status.GetCode(), 0u);
    CStatus result(WD_E_GENERAL);
    object.SetPropertyTextById(result, 3479, CString("new"));
    EXPECT_EQ(result.GetCode(), 0u);
    EXPECT_STREQ(object.GetUserPropertyText(name, status), "new");
    // No string of the number: refused, and no property of an empty name is added.
    object.SetPropertyTextById(result, 0xfffe, CString("x"));
    EXPECT_EQ(result.GetCode(), WD_E_NOT_FOUND);
    // Still one property: the first call replaced the text of the existing one instead of adding a
    // second, and the refused call added none.
    EXPECT_EQ(object.CountUserProperties(status), 1);
}

} // namespace
