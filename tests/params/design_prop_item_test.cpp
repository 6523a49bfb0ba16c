// The design property item's removal of a member: a name the object holds no user property of
// (one removed already) is no error, and any other failure of the object reaches the caller.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "foundation/app_exception.h"
#include "params/items/design_prop_item.h"

#include <gtest/gtest.h>

namespace {

// A drawing whose store refuses to delete a user property.
class RefusingDrawing : public CTitledDrawing {
public:
    using CTitledDrawing::CTitledDrawing;
    void DeleteUserProperty(CStatus& result, LPCSTR) override { result = WD_E_GENERAL; }
};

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
