// Dialog template of the sheet's zone frame (4052): its columns and rows, its two borders, the
// label font and the two colours.
#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The columns' or the rows' group: the count, two radio pairs (each one group: letters or digits,
// ascending or descending, first = 0), the division lines and their pen.
struct AxisIds {
    const char* title;
    const char* countLabel;
    const char* lettersLabel;
    WORD count, letters, digits, ascending, descending, lines, width, style;
};
constexpr std::array<WdDialogItemTemplate, 12> AxisRows(short x, const AxisIds& ids) {
    return {{
        GroupBox(ids.title, x, 4, 136, 96),
        LText(ids.countLabel, x + 6, 18, 40, 8),
        EditText(ids.count, x + 50, 16, 24, 12, WS_GROUP | ES_NUMBER),
        AutoRadioButton(ids.lettersLabel, ids.letters, x + 6, 32, 56, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Digits", ids.digits, x + 66, 32, 56, 10),
        AutoRadioButton("Ascending", ids.ascending, x + 6, 44, 56, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Descending", ids.descending, x + 66, 44, 60, 10),
        AutoCheckBox("Division lines", ids.lines, x + 6, 58, 100, 10, WS_GROUP),
        LText("Width:", x + 6, 74, 24, 8),
        EditText(ids.width, x + 32, 72, 24, 12, WS_GROUP),
        LText("Style:", x + 66, 74, 24, 8),
        EditText(ids.style, x + 92, 72, 24, 12, WS_GROUP),
    }};
}

// A border's group: shown or not, its margins from the sheet's edge and its pen.
struct BorderIds {
    const char* title;
    const char* shownLabel;
    WORD shown, left, top, width, style;
};
constexpr std::array<WdDialogItemTemplate, 10> BorderRows(short x, const BorderIds& ids) {
    return {{
        GroupBox(ids.title, x, 104, 136, 60),
        AutoCheckBox(ids.shownLabel, ids.shown, x + 6, 116, 100, 10, WS_GROUP),
        LText("Left:", x + 6, 132, 24, 8),
        EditText(ids.left, x + 32, 130, 30, 12, WS_GROUP),
        LText("Top:", x + 70, 132, 20, 8),
        EditText(ids.top, x + 92, 130, 30, 12, WS_GROUP),
        LText("Width:", x + 6, 148, 24, 8),
        EditText(ids.width, x + 32, 146, 30, 12, WS_GROUP),
        LText("Style:", x + 70, 148, 20, 8),
        EditText(ids.style, x + 92, 146, 30, 12, WS_GROUP),
    }};
}

constexpr WdDialogItemTemplate s_colourAndButtonItems[] = {
    LText("Lines:", 8, 174, 24, 8),
    PushButton("", 5057, 34, 171, 30, 14, BS_OWNERDRAW | WS_GROUP),
    LText("Labels:", 74, 174, 26, 8),
    PushButton("", 5056, 102, 171, 30, 14, BS_OWNERDRAW | WS_GROUP),
    PushButton("&Font...", 5090, 148, 171, 50, 14, WS_GROUP),

    DefPushButton("OK", IDOK, 292, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 292, 24, 50, 14),
};

constexpr auto s_zoneFrameItems =
    JoinRows(AxisRows(6, {"Columns", "&Count:", "&Letters", 5082, 5040, 5041, 5071, 5072, 5089, 5084, 5083}),
             AxisRows(148, {"Rows", "C&ount:", "Letters", 5085, 5091, 5092, 5094, 5093, 5049, 5038, 5087}),
             BorderRows(6, {"Inner border", "&Inner border shown", 5095, 5079, 5053, 5081, 5080}),
             BorderRows(148, {"Outer border", "O&uter border shown", 5051, 5027, 5039, 5029, 5028}),
             s_colourAndButtonItems);
const WdDialogTemplate s_zoneFrame = DialogTemplate(kFrame, 348, 192, "Zone Frame", s_zoneFrameItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4052, s_zoneFrame),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
