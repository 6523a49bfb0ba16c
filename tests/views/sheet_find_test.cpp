// Edit > Find over the sheet's graphic texts: of the free graphics that match, only the text is
// selected.
#include "elements/pages/drawing_page.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/editor_ids.h"
#include "tests/support/when_idle.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/sheet_view.h"

#include <gtest/gtest.h>

namespace {

using wd::test::SheetViewTest;
using wd::test::WhenIdle;

TEST_F(SheetViewTest, FindingGraphicTextsSelectsTheTextAloneOfTheMatchingGraphics) {
    m_shape = wd_gen::GraphicsSheet();
    OpenSheet();
    ASSERT_GE(Design().m_graphics.size(), 2u) << "a text and other graphics";
    CModelObject* pText = Design().m_graphics[61 - 55];
    CSheetView::s_strFindText = "*";
    CSheetView::s_nFindMatchCase = 0;
    CSheetView::s_nFindClass = 6;
    // Queued before the command is sent: SendMessage returns only once the find command has been
    // handled, so the OK that answers its dialog has to be arranged beforehand.
    WhenIdle([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    m_view->SendMessage(WM_COMMAND, ID_EDIT_FIND_LINE, 0);
    Pump();
    CDrawObj* pShape = m_doc->FindElementShape(pText);
    ASSERT_NE(pShape, nullptr);
    EXPECT_NE(m_doc->GetSelectionSet().FindEntry(pShape), nullptr);
    // Finding the text's entry would also succeed if other graphics were selected with it; the
    // count of 1 rules that out.
    EXPECT_EQ(m_doc->GetSelectionCount(), 1);
    // The find settings are static members, so they outlive this view and would carry over into
    // later tests.
    CSheetView::s_strFindText.Empty();
    CSheetView::s_nFindClass = 0;
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

} // namespace
