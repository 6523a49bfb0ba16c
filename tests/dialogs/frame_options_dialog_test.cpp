// The zone frame's dialog (4052): the frame's values shown and taken back on OK (radio choices as
// 0 for letters and ascending), Cancel keeping them after a colour was picked, a column or row
// count outside 1 to 9 refused with the dialog kept on its field, and the font chooser.
#include "dialogs/frame_options_dialog.h"
#include "dialogs/ui_helpers.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/crt.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/when_idle.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Runs the zone frame's dialog through EditZoneFrameOptions and checks which edits reach the
// CZoneFrameDlgData passed in. A test starts from Values(), queues its steps with WhenIdle or
// Steps and then makes the call, which returns when the dialog has closed. The helpers act on the
// active window, so the same ones serve the frame's dialog and a colour or font chooser lying over
// it; a test that opens a chooser therefore needs a separate step for each change of window.
HWND Dialog() {
    return ::GetActiveWindow();
}

// Holds at most 63 characters, and stays empty if the window has no control with this id.
std::string Text(UINT nID) {
    char text[64] = "";
    ::GetDlgItemTextA(Dialog(), static_cast<int>(nID), text, sizeof text);
    return text;
}

// On the font chooser's combo boxes this fills the edit part without selecting a list entry.
void SetText(UINT nID, const char* lpszText) {
    ::SetDlgItemTextA(Dialog(), static_cast<int>(nID), lpszText);
}

// The click is sent, so its effect is complete on return and several clicks in one step keep their
// order.
void ClickButton(UINT nID) {
    ::SendMessageA(::GetDlgItem(Dialog(), static_cast<int>(nID)), BM_CLICK, 0, 0);
}

// A button that opens a dialog of its own: clicked from the queue, so the step ends first.
void PostClick(UINT nID) {
    // The message carries what a real click would: id and BN_CLICKED in wParam, the button's
    // handle in lParam.
    HWND hButton = ::GetDlgItem(Dialog(), static_cast<int>(nID));
    ::PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

// Posted, so that a step ending with OK or Cancel returns before its dialog closes.
void Post(UINT nID) {
    ::PostMessageA(Dialog(), WM_COMMAND, nID, 0);
}

// Serves radio buttons and check boxes; a box in the indeterminate state counts as not checked.
BOOL Checked(UINT nID) {
    return ::IsDlgButtonChecked(Dialog(), static_cast<int>(nID)) == BST_CHECKED;
}

// The starting values of the tests. Most numbers differ from their neighbours, so that swapped
// fields are noticed. The row lines, the outer frame's switch and the label font are not set here
// and keep what the type gives them.
CZoneFrameDlgData Values() {
    CZoneFrameDlgData d;
    d.nColumns = 5;
    d.nRows = 4;
    // 0 stands for letters or ascending and 1 for digits or descending. Columns get the first pair
    // and rows the second, so both states of the radio buttons are covered.
    d.nColumnLetters = 0;
    d.nColumnsAscending = 0;
    d.nRowLetters = 1;
    d.nRowsAscending = 1;
    d.bColumnLines = TRUE;
    // Width comes first, then style: the row pen {3, 2} shows as width 3.
    d.columnPen = {2, 1};
    d.rowPen = {3, 2};
    d.bInnerShown = TRUE;
    d.innerMargin = CPoint(50, 40);
    d.innerPen = {1, 0};
    d.outerMargin = CPoint(10, 20);
    d.outerPen = {4, 3};
    d.lineColor = RGB(0, 0, 255);
    d.labelColor = RGB(255, 0, 0);
    return d;
}

class FrameOptionsDialog : public FrameTest {
protected:
    void TearDown() override {
        // The scripted answers and the record of shown boxes outlive a test, so they are cleared
        // before the next one.
        WdResetMessageBoxScript();
        FrameTest::TearDown();
    }
};

// The dialog opens on the column count with its text selected, so that typing replaces it.
TEST_F(FrameOptionsDialog, ShowsTheFramesValuesAndOkTakesTheEditedOnesBack) {
    CZoneFrameDlgData data = Values();
    std::string columns, rows, innerLeft, outerTop, rowWidth;
    BOOL bLetters = FALSE, bRowDigits = FALSE, bRowsDescending = FALSE, bLines = FALSE, bRowLines = TRUE;
    UINT nFocus = 0;
    // Starts as the reverse of the expected selection, 0 to 1, so an unanswered query fails.
    DWORD dwStart = 1, dwEnd = 0;
    WhenIdle([&] {
        // Focus and selection are read first, before the edits below can move them.
        nFocus = static_cast<UINT>(::GetDlgCtrlID(::GetFocus()));
        ::SendDlgItemMessageA(Dialog(), CFrameOptionsDlg::kColumnCount, EM_GETSEL,
                              reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        columns = Text(CFrameOptionsDlg::kColumnCount);
        rows = Text(CFrameOptionsDlg::kRowCount);
        innerLeft = Text(CFrameOptionsDlg::kInnerLeft);
        outerTop = Text(CFrameOptionsDlg::kOuterTop);
        rowWidth = Text(CFrameOptionsDlg::kRowLineWidth);
        bLetters = Checked(CFrameOptionsDlg::kColumnLetters);
        bRowDigits = Checked(CFrameOptionsDlg::kRowLetters + 1);
        // The two kinds of pair are numbered in opposite directions: digits is the id after
        // letters, but descending is the id before ascending.
        bRowsDescending = Checked(CFrameOptionsDlg::kRowsAscending - 1);
        bLines = Checked(CFrameOptionsDlg::kColumnLines);
        bRowLines = Checked(CFrameOptionsDlg::kRowLines);
        SetText(CFrameOptionsDlg::kColumnCount, "9");
        SetText(CFrameOptionsDlg::kRowCount, "1");
        ClickButton(CFrameOptionsDlg::kColumnLetters + 1); // digits
        ClickButton(CFrameOptionsDlg::kRowsAscending);
        // Turns the outer frame on, as Values() does not set it.
        ClickButton(CFrameOptionsDlg::kOuterShown);
        SetText(CFrameOptionsDlg::kOuterLeft, "30");
        SetText(CFrameOptionsDlg::kRowLineStyle, "4");
        Post(IDOK);
    });
    ASSERT_TRUE(EditZoneFrameOptions(data));
    EXPECT_EQ(nFocus, CFrameOptionsDlg::kColumnCount);
    EXPECT_EQ(dwStart, 0u);
    EXPECT_EQ(dwEnd, 1u) << "the count's one digit selected";
    EXPECT_EQ(columns, "5");
    EXPECT_EQ(rows, "4");
    EXPECT_EQ(innerLeft, "50");
    EXPECT_EQ(outerTop, "20");
    EXPECT_EQ(rowWidth, "3");
    EXPECT_TRUE(bLetters);
    EXPECT_TRUE(bRowDigits);
    EXPECT_TRUE(bRowsDescending);
    EXPECT_TRUE(bLines);
    EXPECT_FALSE(bRowLines);

    EXPECT_EQ(data.nColumns, 9);
    EXPECT_EQ(data.nRows, 1);
    EXPECT_EQ(data.nColumnLetters, 1);
    EXPECT_EQ(data.nColumnsAscending, 0);
    EXPECT_EQ(data.nRowLetters, 1);
    EXPECT_EQ(data.nRowsAscending, 0);
    EXPECT_TRUE(data.bOuterShown);
    // Only the left margin was edited; the top one keeps its 20.
    EXPECT_EQ(data.outerMargin, CPoint(30, 20));
    // The style is the edited 4, while the width beside it stays 3.
    EXPECT_EQ(data.rowPen.nStyle, 4);
    EXPECT_EQ(data.rowPen.nWidth, 3);
    EXPECT_EQ(data.innerMargin, CPoint(50, 40));
    EXPECT_EQ(data.lineColor, RGB(0, 0, 255));
    EXPECT_EQ(data.labelColor, RGB(255, 0, 0));
}

TEST_F(FrameOptionsDialog, CancelKeepsEveryValueEvenAfterAColourWasPicked) {
    CZoneFrameDlgData data = Values();
    Steps({[] {
               SetText(CFrameOptionsDlg::kColumnCount, "7");
               PostClick(CFrameOptionsDlg::kLineColorButton);
           },
           [] {
               // The colour dialog over the frame's.
               ::SetDlgItemInt(Dialog(), COLOR_RED, 10, FALSE);
               ::SetDlgItemInt(Dialog(), COLOR_GREEN, 200, FALSE);
               ::SetDlgItemInt(Dialog(), COLOR_BLUE, 30, FALSE);
               // Closes only the colour dialog. The picked colour is now held by the frame's
               // dialog, which the next step cancels.
               Post(IDOK);
           },
           [] { Post(IDCANCEL); }});
    EXPECT_FALSE(EditZoneFrameOptions(data));
    // The typed 7 is dropped together with the colour.
    EXPECT_EQ(data.nColumns, 5);
    EXPECT_EQ(data.lineColor, RGB(0, 0, 255));

    // The same colour picked and OK: the frame takes it.
    Steps({[] { PostClick(CFrameOptionsDlg::kLineColorButton); },
           [] {
               ::SetDlgItemInt(Dialog(), COLOR_RED, 10, FALSE);
               ::SetDlgItemInt(Dialog(), COLOR_GREEN, 200, FALSE);
               ::SetDlgItemInt(Dialog(), COLOR_BLUE, 30, FALSE);
               Post(IDOK);
           },
           [] { Post(IDOK); }});
    // The cancelled run left data as it was, so this one starts from the same blue line colour.
    EXPECT_TRUE(EditZoneFrameOptions(data));
    EXPECT_EQ(data.lineColor, RGB(10, 200, 30));
}

TEST_F(FrameOptionsDialog, ACountOutsideOneToNineIsRefusedOnItsField) {
    struct Case {
        UINT nField;
        const char* lpszCount;
        BOOL bTaken;
    };
    // 0 and 10 lie just outside the range, 1 and 9 on its edges.
    for (const Case& c :
         {Case{CFrameOptionsDlg::kColumnCount, "0", FALSE}, Case{CFrameOptionsDlg::kColumnCount, "10", FALSE},
          Case{CFrameOptionsDlg::kRowCount, "0", FALSE}, Case{CFrameOptionsDlg::kRowCount, "10", FALSE},
          Case{CFrameOptionsDlg::kColumnCount, "1", TRUE}, Case{CFrameOptionsDlg::kRowCount, "9", TRUE}}) {
        SCOPED_TRACE(std::to_string(c.nField) + " " + c.lpszCount);
        CZoneFrameDlgData data = Values();
        // Clears the record for each case, so the number of boxes counted below belongs to this
        // case alone.
        WdResetMessageBoxScript();
        // The answer for the one message box that a refused count brings up.
        WdScriptMessageBoxAnswers({IDOK});
        BOOL bStayed = FALSE;
        UINT nFocus = 0;
        std::vector<std::function<void()>> steps = {[&] {
            SetText(c.nField, c.lpszCount);
            Post(IDOK);
        }};
        // An accepted count closes the dialog at once, so a second step would find no dialog to
        // act on.
        if (!c.bTaken)
            steps.emplace_back([&] {
                // The refused text must still stand in the field, neither corrected nor cleared.
                bStayed = ::IsWindow(Dialog()) && Text(c.nField) == c.lpszCount;
                nFocus = static_cast<UINT>(::GetDlgCtrlID(::GetFocus()));
                // The refusal left the dialog open; without this Cancel the call below would not
                // return.
                Post(IDCANCEL);
            });
        Steps(steps);
        const BOOL bOk = EditZoneFrameOptions(data);
        EXPECT_EQ(bOk, c.bTaken);
        EXPECT_EQ(WdShownMessageBoxes().size(), c.bTaken ? 0u : 1u);
        if (!c.bTaken) {
            EXPECT_TRUE(bStayed);
            EXPECT_EQ(nFocus, c.nField);
            EXPECT_EQ(data.nColumns, 5) << "nothing taken";
            EXPECT_EQ(data.nRows, 4);
        } else {
            // Compares only the field that was edited, for example "9" in the row field with
            // nRows.
            EXPECT_EQ(c.nField == CFrameOptionsDlg::kColumnCount ? data.nColumns : data.nRows,
                      std::atoi(c.lpszCount));
        }
    }
}

TEST_F(FrameOptionsDialog, TheFontChooserTakesANewFontAndAlwaysTheColour) {
    CZoneFrameDlgData data = Values();
    InitDefaultLogFont(&data.labelFont);
    // 16 pixels at 96 dots per inch are 12 points, so the 20 typed later is a real change.
    data.labelFont.lfHeight = -16;
    std::string shownFace;
    Steps({[] { PostClick(CFrameOptionsDlg::kFontButton); },
           [&] {
               shownFace = Text(cmb1);
               SetText(cmb3, "20");
               Post(IDOK);
           },
           [] { Post(IDOK); }});
    ASSERT_TRUE(EditZoneFrameOptions(data));
    EXPECT_EQ(shownFace, "DejaVu Sans") << "the chooser starts on the label font";
    // 20 * 96 / 72 is 26.67, which MulDiv rounds to 27, giving a height of -27.
    EXPECT_EQ(data.labelFont.lfHeight, -::MulDiv(20, 96, 72));
    EXPECT_EQ(data.labelColor, RGB(255, 0, 0)) << "the chooser started on the text colour";

    // Without a label font the chooser starts on none and its black reaches the text colour.
    CZoneFrameDlgData empty = Values();
    Steps({[] { PostClick(CFrameOptionsDlg::kFontButton); }, [] { Post(IDOK); }, [] { Post(IDOK); }});
    ASSERT_TRUE(EditZoneFrameOptions(empty));
    // Values() sets red, so black proves that the chooser's colour is taken although nothing was
    // chosen in it.
    EXPECT_EQ(empty.labelColor, RGB(0, 0, 0));
}

// A font that differs from the label font in its size or one effect alone is a new font.
TEST_F(FrameOptionsDialog, TheFontChooserTakesAFontThatDiffersInOneEffect) {
    // One run of the chooser: change makes a single edit in the open chooser, and taken tells
    // whether a font has that edit.
    struct Case {
        const char* lpszWhat;
        std::function<void()> change;
        std::function<bool(const LOGFONT&)> taken;
    };
    const Case cases[] = {
        {"italic", [] { SetText(cmb2, "Italic"); }, [](const LOGFONT& lf) { return lf.lfItalic != 0; }},
        {"bold", [] { SetText(cmb2, "Bold"); }, [](const LOGFONT& lf) { return lf.lfWeight == FW_BOLD; }},
        {"underline", [] { ::CheckDlgButton(Dialog(), chx2, BST_CHECKED); },
         [](const LOGFONT& lf) { return lf.lfUnderline != 0; }},
        {"strike-out", [] { ::CheckDlgButton(Dialog(), chx1, BST_CHECKED); },
         [](const LOGFONT& lf) { return lf.lfStrikeOut != 0; }},
        {"size", [] { SetText(cmb3, "24"); },
         [](const LOGFONT& lf) { return lf.lfHeight == -::MulDiv(24, 96, 72); }},
        {"face", [] { SetText(cmb1, "DejaVu Serif"); },
         [](const LOGFONT& lf) { return std::strcmp(lf.lfFaceName, "DejaVu Serif") == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        // Fresh data for each case, so that the effects do not add up and each has to count as a
        // change by itself.
        CZoneFrameDlgData data = Values();
        InitDefaultLogFont(&data.labelFont);
        // As the chooser gives it back unchanged: 12 points, no width of its own.
        data.labelFont.lfHeight = -::MulDiv(12, 96, 72);
        data.labelFont.lfWidth = 0;
        // The starting font must not have the effect already, or the check at the end would prove
        // nothing. For the size case that is -16 against -32.
        ASSERT_FALSE(c.taken(data.labelFont));
        Steps({[] { PostClick(CFrameOptionsDlg::kFontButton); },
               [&] {
                   c.change();
                   Post(IDOK);
               },
               [] { Post(IDOK); }});
        ASSERT_TRUE(EditZoneFrameOptions(data));
        EXPECT_TRUE(c.taken(data.labelFont));
    }
}

// The chooser offers no width: a label font narrowed by a width of its own is a new font when the
// chooser gives back the same face and size at their own width.
TEST_F(FrameOptionsDialog, TheFontChooserTakesItsOwnWidthOverTheLabelFonts) {
    CZoneFrameDlgData data = Values();
    InitDefaultLogFont(&data.labelFont);
    data.labelFont.lfHeight = -::MulDiv(12, 96, 72);
    // The only difference from what the chooser gives back: face and height are the same there,
    // but the width is 0.
    data.labelFont.lfWidth = 7;
    Steps({[] { PostClick(CFrameOptionsDlg::kFontButton); }, [] { Post(IDOK); }, [] { Post(IDOK); }});
    ASSERT_TRUE(EditZoneFrameOptions(data));
    // If widths were left out of the comparison, the fonts would count as equal and the 7 would
    // remain.
    EXPECT_EQ(data.labelFont.lfWidth, 0);
}

} // namespace
} // namespace wd::test
