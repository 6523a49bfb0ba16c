// The page views' dialogs: the zoom dialog's presets and custom percent and the point it zooms
// around, and the go-to dialog's preset position and relative target.
#include "dialogs/goto_position_dialog.h"
#include "dialogs/zoom_dialog.h"
#include "graphics/objects/rect.h"
#include "resources/view_ids.h"
#include "tests/support/when_idle.h"
#include "tests/views/page_view_fixture.h"

#include <cstdlib>
#include <functional>

namespace wd::test {
namespace {

// Looked up anew at each call, so no handle is kept from one dialog to the next. It finds the
// dialog only while that is the thread's active window, so the helpers below are called from
// inside the steps.
HWND Dialog() {
    return ::GetActiveWindow();
}

// Reads at most 63 characters, and gives an empty string if the control has no text or does not
// exist.
CString Text(int nID) {
    char text[64] = "";
    ::GetDlgItemTextA(Dialog(), nID, text, sizeof text);
    return text;
}

// Sent, not posted: the dialog has handled the click when this returns, so a step can read or
// change the controls right after it.
void ClickButton(UINT nID) {
    ::SendMessageA(::GetDlgItem(Dialog(), static_cast<int>(nID)), BM_CLICK, 0, 0);
}

// Posted, so the step that calls it can return to the message loop before the dialog handles IDOK
// and closes.
void Ok() {
    ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
}

TEST_F(PageViewTest, TheZoomDialogMarksItsPresetOrTheCustomChoice) {
    struct Seen {
        UINT checked;
        CString text;
    } seen{};
    auto look = [&](UINT nID) {
        return ::IsDlgButtonChecked(Dialog(), static_cast<int>(nID)) == BST_CHECKED;
    };
    {
        CZoomDialog dialog(nullptr);
        dialog.m_nZoom = 150;
        Steps({[&] {
                   // 0 stands for a custom button that is not checked, which fails the comparison
                   // below. The text is read before preset 2207 is clicked, as the click may
                   // change it.
                   seen = {look(CZoomDialog::kCustomButton) ? CZoomDialog::kCustomButton : 0u, Text(2216)};
                   ClickButton(2207);
               },
               [&] { Ok(); }});
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(seen.checked, CZoomDialog::kCustomButton) << "150 is no preset";
        EXPECT_EQ(seen.text, CString("150"));
        EXPECT_EQ(dialog.m_nZoom, 400);
    }
    {
        CZoomDialog dialog(nullptr);
        dialog.m_nZoom = 100;
        BOOL bPreset = FALSE, bCustom = FALSE;
        Steps({[&] {
                   bPreset = look(2210);
                   // Custom is chosen before the text is set, so the 1000 is entered with that
                   // choice already in force.
                   ClickButton(CZoomDialog::kCustomButton);
                   ::SetDlgItemTextA(Dialog(), 2216, "1000");
               },
               [&] {
                   // Both buttons are looked at, since the check must have left preset 2210 as
                   // well as reached the custom button.
                   bCustom = look(CZoomDialog::kCustomButton) && !look(2210);
                   Ok();
               }});
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(bPreset);
        EXPECT_TRUE(bCustom);
        EXPECT_EQ(dialog.m_nZoom, 1000) << "no range check on a custom percent";
    }
}

// The zoom chosen in the dialog keeps the selection's centre in the middle of the view, or with
// nothing selected the place the view showed there.
TEST_F(PageViewTest, TheZoomDialogZoomsAroundTheSelectionOrTheViewsCentre) {
    SetPage(8000, 8000);
    auto* pRect = new CDrawRectObj(CPoint(3000, 3000), CPoint(3100, 3100), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
    // The selected round must come first: the DeselectAll at its end is what leaves nothing
    // selected for the second.
    for (const bool bSelected : {true, false}) {
        SCOPED_TRACE(bSelected ? "selected" : "nothing selected");
        m_view->SetZoom(100, FALSE);
        m_view->ScrollToPosition(CPoint(1500, 1200));
        // The middle of the rectangle from 3000 to 3100. With nothing selected it is overwritten
        // by the view's own centre, taken before the zoom changes.
        CPoint expected(3050, 3050);
        if (bSelected)
            m_doc->Select(pRect, 2, FALSE, FALSE, TRUE);
        else
            m_view->GetVisibleDocCenter(expected);
        // Handed over before the command is sent, because SendMessage returns only after the
        // handler, and with it the modal dialog, is done.
        Steps({[&] {
            ClickButton(2207);
            Ok();
        }});
        m_view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_DIALOG, 0);
        EXPECT_EQ(m_view->GetZoom(), 400);
        CPoint centre;
        m_view->GetVisibleDocCenter(centre);
        // Two units of slack on each axis: with the rectangle selected, 3048 to 3052 passes.
        EXPECT_LE(std::abs(centre.x - expected.x), 2);
        EXPECT_LE(std::abs(centre.y - expected.y), 2);
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
    }
}

// A zoom dialog cancelled, or closed with the zoom it showed, leaves the view where it was, even
// with a selection away from its centre.
TEST_F(PageViewTest, TheZoomDialogCancelledOrUnchangedMovesNothing) {
    SetPage(8000, 8000);
    auto* pRect = new CDrawRectObj(CPoint(3000, 3000), CPoint(3100, 3100), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
    m_doc->Select(pRect, 2, FALSE, FALSE, TRUE);
    m_view->SetZoom(100, FALSE);
    // Puts the view's corner well away from the selection's centre at 3050, 3050, so a needless
    // recentring would show in the visible rectangle.
    m_view->ScrollToPosition(CPoint(1500, 1200));
    CRect before;
    m_view->GetVisibleDocRect(before);
    // The first way picks the 400 % preset and then cancels, so the choice must be dropped; the
    // second confirms the 100 % the dialog opened with. Both run on the same view, so the first
    // must leave it untouched for the second.
    const std::function<void()> closes[] = {[] {
                                                ClickButton(2207);
                                                ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
                                            },
                                            [] { Ok(); }};
    for (const auto& close : closes) {
        Steps({close});
        m_view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_DIALOG, 0);
        EXPECT_EQ(m_view->GetZoom(), 100);
        CRect after;
        m_view->GetVisibleDocRect(after);
        EXPECT_EQ(after, before);
    }
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

TEST_F(PageViewTest, TheGoToDialogStartsAtTheWindowAndAddsItWhenNotAbsolute) {
    SetPage(3000, 3000);
    m_doc->SetSetting2304(TRUE);
    m_view->SetZoom(100, FALSE);
    m_view->ScrollToPosition(CPoint(14, 25));
    CRect visible;
    m_view->GetVisibleDocRect(visible);
    ASSERT_EQ(visible.TopLeft(), CPoint(14, 25));
    CString x, y;
    {
        // The fields open with the window's corner snapped to the grid, but a relative entry is
        // added to the exact corner: they show 10, 30 while 0, 0 leads to 14, 25.
        CGotoPositionDialog dialog(m_view, nullptr, IDD_GOTO_POSITION);
        Steps({[&] {
            // Kept before the fields are overwritten with 0, and compared after the dialog has
            // closed.
            x = Text(CGotoPositionDialog::kXField);
            y = Text(CGotoPositionDialog::kYField);
            ::SetDlgItemTextA(Dialog(), CGotoPositionDialog::kXField, "0");
            ::SetDlgItemTextA(Dialog(), CGotoPositionDialog::kYField, "0");
            ClickButton(CGotoPositionDialog::kAbsoluteCheck);
            Ok();
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        CPoint target;
        EXPECT_TRUE(dialog.GetTargetPoint(&target));
        EXPECT_EQ(target, CPoint(14, 25)) << "0, 0 from the window's top left";
    }
    CString expectX, expectY;
    // Formatted by the document itself, so the check does not depend on how it writes coordinates.
    // From the corner 14, 25 the snap goes down to 10 in x and up to 30 in y, so it does not
    // simply cut off.
    m_doc->FormatPoint(CPoint(10, 30), expectX, expectY);
    EXPECT_EQ(x, expectX) << "snapped to the grid";
    EXPECT_EQ(y, expectY);
}

} // namespace
} // namespace wd::test
