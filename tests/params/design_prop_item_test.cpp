// The design property item without its dialog: what an edit writes back to the object itself and
// what it writes when the object is seen through an instance, the label item's own-font option,
// and the removal of a member: a name the object holds no user property of (one removed already)
// is no error, and any other failure of the object reaches the caller.
#include "connect/hierarchy_context.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "foundation/app_exception.h"
#include "params/items/design_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/item_link.h"
#include "params/items/text_prop_item.h"
#include "params/items/text_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A drawing whose store refuses to delete a user property.
class RefusingDrawing : public CTitledDrawing {
public:
    using CTitledDrawing::CTitledDrawing;
    void DeleteUserProperty(CStatus& result, LPCSTR) override { result = WD_E_GENERAL; }
};

class DesignPropItemEdit : public ::testing::Test {
protected:
    void SetUp() override {
        CStatus status;
        m_pDrawing = static_cast<CTitledDrawing*>(m_document.CreateTitledDrawing(status, "D1"));
        ASSERT_NE(m_pDrawing, nullptr);
        m_pDrawing->AddUserProperty("VALUE", "10k", status);
    }
    CString Property(LPCSTR lpszName) {
        CStatus status;
        return m_pDrawing->GetPropertyText(lpszName, status);
    }

    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:design"};
    CTitledDrawing* m_pDrawing = nullptr;
};

class NoCopies : public CHierarchyContext {};

TEST_F(DesignPropItemEdit, AnEditWritesTheObjectItselfAndNothingToASheetAnInstanceHoldsNoCopyOf) {
    CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
    auto* pValue = dynamic_cast<CPropItem*>(link.CreateItem()->LookupByName("VALUE"));
    ASSERT_NE(pValue, nullptr);
    EXPECT_TRUE(pValue->GetOwn());
    EXPECT_FALSE(pValue->IsReadOnly());
    pValue->SetValueText("22k");
    link.Release(TRUE);
    EXPECT_EQ(Property("VALUE"), "22k");

    NoCopies context;
    CDesignPropItem seen(m_pDrawing, nullptr, &m_document, &context, 1);
    CEditBufferItem* pBuffer = seen.CreateItem();
    EXPECT_EQ(pBuffer->LookupByName("VALUE"), nullptr) << "nothing listed";
    pBuffer->AddItem(new CTextPropItem("VALUE", "47k", -1), FALSE);
    seen.Release(TRUE);
    EXPECT_EQ(Property("VALUE"), "22k");
}

TEST_F(DesignPropItemEdit, ALabelItemTakesTheOptionFontAsItsOwnOnlyWhenTheLabelHasNone) {
    LOGFONT own{};
    own.lfHeight = -12;
    std::strcpy(own.lfFaceName, "Arial");
    const LOGFONT option = CComposedPropItem::GetDefaultFont();
    for (const LOGFONT& labelFont : {LOGFONT{}, own}) {
        CStatus status;
        CPropertyItem* pLabel = m_pDrawing->AddLabel(status, "VALUE", 40, -20, 2, labelFont, 9);
        ASSERT_NE(pLabel, nullptr);
        const bool bHasFont = pLabel->GetFontIndex() != 0;
        EXPECT_EQ(bHasFont, labelFont.lfFaceName[0] != '\0');
        CPropLabelItem item(pLabel, m_pDrawing, RGB(9, 9, 9), &option);
        EXPECT_EQ(item.GetValueText(), "10k");
        LOGFONT font{};
        BOOL bNoOwnFont = -1;
        ASSERT_TRUE(ReadOptionItems(&item, font, bNoOwnFont));
        EXPECT_EQ(bNoOwnFont != FALSE, !bHasFont);
        m_pDrawing->RemoveLabel(status, pLabel);
    }
}

TEST(DesignPropItem, RemovingAMemberTakesAGonePropertyAsRemovedAndThrowsAnyOtherFailure) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:design");
    CStatus status;
    auto* pDrawing = static_cast<CTitledDrawing*>(document.CreateTitledDrawing(status, "D1"));
    ASSERT_NE(pDrawing, nullptr);
    pDrawing->AddUserProperty("VALUE", "10k", status);
    CDesignPropItem link(pDrawing, nullptr, &document, nullptr, 1);
    EXPECT_NO_THROW(link.RemoveMember("VALUE"));
    EXPECT_EQ(pDrawing->GetPropertyText("VALUE", status), "");
    EXPECT_NO_THROW(link.RemoveMember("VALUE")) << "removed already";

    RefusingDrawing refusing(&document, "R");
    CDesignPropItem refusingLink(&refusing, nullptr, &document, nullptr, 1);
    bool bThrown = false;
    try {
        refusingLink.RemoveMember("VALUE");
    } catch (CException* pException) {
        bThrown = dynamic_cast<CStatusException*>(pException) != nullptr;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace
