// The drawing settings of the template and of the document, and the conversions between internal
// units and the texts the user reads and types.
#include "tests/documents/documents_fixture.h"

#include "documents/drawing/unit_choice_item.h"
#include "foundation/named_collection.h"
#include "params/items/number_prop_item.h"

namespace wd::test {
namespace {

class DrawingSettings : public TemplateDocTest {
protected:
    void SetUp() override {
        // The base class makes m_doc, so it has to run before the document's settings can be
        // created.
        TemplateDocTest::SetUp();
        m_doc->CreateDocSettings();
    }
    // Stores the byte as given, without a range check here, which lets a test set a unit that has
    // no conversion, such as 7.
    void SetUnit(BYTE nUnit) { m_doc->SetByteSetting(2306, nUnit); }
};

TEST_F(DrawingSettings, TheTemplateItemsInTheirOrderWithTheirDefaults) {
    std::vector<DWORD> ids;
    CNamedCollection* pSettings = m_template->GetSettingsCollection();
    for (DWORD nId : {2318, 2303, 2317, 2302, 2316, 2304, 2391, 2305, 2320, 2321, 2306, 2308, 2310, 2307})
        EXPECT_NE(pSettings->LookupById(nId), nullptr) << nId;
    // The fourteen ids looked up above are distinct, so a count of 14 means the collection holds
    // no other item.
    EXPECT_EQ(pSettings->GetCount(), 14);
    EXPECT_EQ(m_doc->GetSetting2318(), 0);
    EXPECT_TRUE(m_doc->GetSetting2304());
    EXPECT_FALSE(m_doc->GetSetting2316());
    EXPECT_EQ(m_doc->GetSetting2305(), 2);
    EXPECT_EQ(m_doc->GetSetting2320(), 5);
    EXPECT_EQ(m_doc->GetSetting2321(), 10);
    EXPECT_EQ(m_doc->GetSetting2310(), 10);
    EXPECT_EQ(m_doc->GetUnit(), 2);
}

TEST_F(DrawingSettings, TheAutoscrollMarginAboveFortyReadsTen) {
    // The limit itself is allowed: 40 reads 40, while 41 falls back to 10 rather than being cut to
    // 40. Zero stays zero.
    for (auto [nStored, nRead] : {std::pair{41, 10}, {40, 40}, {1000, 10}, {0, 0}}) {
        m_doc->SetSetting2321(nStored);
        EXPECT_EQ(m_doc->GetSetting2321(), nRead) << nStored;
    }
}

TEST_F(DrawingSettings, PageSizeAndDivisorNotifyOnlyWhenAsked) {
    EXPECT_EQ(m_doc->GetPageSize(), CSize(1100, 850));
    m_doc->SetPageSize(CSize(2000, 1000), FALSE);
    EXPECT_EQ(m_doc->GetPageSize(), CSize(2000, 1000));
    EXPECT_TRUE(m_view->m_hints.empty());
    // The size is the one already set, and the hint still goes out: the flag decides, not whether
    // the value changed.
    m_doc->SetPageSize(CSize(2000, 1000), TRUE);
    m_doc->SetUnitDivisor(5, TRUE);
    EXPECT_EQ(m_doc->GetUnitDivisor(), 5);
    EXPECT_EQ(m_view->Hints(), (std::vector<LPARAM>{kHintPageSize, kHintUnitDivisor}));
}

TEST_F(DrawingSettings, UnitConversions) {
    // Scale 100 internal units per user unit, divisor 10.
    struct Case {
        BYTE nUnit;
        int nInternal;
        const char* x;
        const char* y;
    };
    // 1.5 is cut to 1 in unit 0, becomes 1.5 * 100 / 10 = 15 in unit 1 and 1.5 * 100 = 150 in unit
    // 2. The other way, 250 reads 250, 250 / 10 = 25.0 and 250 / 100 = 2.500.
    const Case cases[] = {{0, 1, "250", "100"}, {1, 15, "25.0", "10.0"}, {2, 150, "2.500", "1.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nUnit);
        SetUnit(c.nUnit);
        EXPECT_EQ(m_doc->ToInternal(1.5), c.nInternal);
        CString x;
        CString y;
        m_doc->FormatPoint(CPoint(250, 100), x, y);
        EXPECT_STREQ(x, c.x);
        EXPECT_STREQ(y, c.y);
        CPoint point;
        m_doc->ParsePoint(x, y, point);
        EXPECT_EQ(point, CPoint(250, 100));
    }
    // A unit without a conversion gives 0 internal units and leaves the caller's text as it was.
    SetUnit(7);
    EXPECT_EQ(m_doc->ToInternal(1.5), 0);
    CString x = "kept";
    CString y;
    m_doc->FormatPoint(CPoint(1, 1), x, y);
    EXPECT_STREQ(x, "kept");
}

TEST_F(DrawingSettings, TextsThatDoNotReadOrOverflowKeepOrClampTheValue) {
    SetUnit(2);
    CPoint point(7, 8);
    m_doc->ParsePoint("abc", "1e30", point);
    // Each coordinate is read by itself: "abc" is no number and keeps the 7, while 1e30 is too
    // large for an int and is held at INT_MAX.
    EXPECT_EQ(point, CPoint(7, INT_MAX));
    m_doc->SetUnitDivisor(0, FALSE);
    SetUnit(1);
    // 2.0 * 100 / 0 is infinite in floating point, and converting that to int is undefined in C++,
    // so the value has to be limited first.
    EXPECT_EQ(m_doc->ToInternal(2.0), INT_MAX); // a divisor of 0 gives no undefined conversion
    EXPECT_EQ(m_doc->GetEffectiveScale(), 100.0);
}

TEST_F(DrawingSettings, TheLayerTwoScaleAndTheToolSettingsAreFixed) {
    CRealPropItem* pScale = dynamic_cast<CRealPropItem*>(m_doc->GetDocSettings()->LookupById(2313));
    ASSERT_NE(pScale, nullptr);
    // The scale is changed in the settings item itself, and GetEffectiveScale reads it from there
    // on the main layer. The second layer ignores the item and stays at 100.
    pScale->SetValue(50.0);
    EXPECT_EQ(m_doc->GetEffectiveScale(), 50.0);
    m_doc->SetActiveLayer(kLayerSecond);
    EXPECT_EQ(m_doc->GetEffectiveScale(), 100.0);
    m_doc->SetActiveLayer(kLayerMain);
    m_doc->SetToolColor(2131, 7);
    // The 7 just set is not kept: this document answers fixed tool values.
    EXPECT_EQ(m_doc->GetToolColor(2131), 40);
    EXPECT_EQ(m_doc->GetToolHatch(2131), 128);
    EXPECT_EQ(m_doc->GetToolPenStyle(2131), 0);
}

} // namespace
} // namespace wd::test
