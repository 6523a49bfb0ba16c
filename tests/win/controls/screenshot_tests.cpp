// One window with every control kind, saved as a PNG into the build tree to be looked at.
#include "tests/win/controls/controls_fixture.h"

#include <filesystem>

namespace wd::test {
namespace {

using ScreenshotTest = ControlsTest;

// Nothing here judges how the controls look: the test passes once a PNG of more than 1000 bytes is
// written, so wrong drawing shows only to someone who opens the picture. Several controls get a
// state other than their initial one, so that checks, selections and thumbs can be seen too.
TEST_F(ScreenshotTest, EveryControlKind) {
    SetWindowPos(m_parent, nullptr, 20, 20, 560, 380, SWP_NOZORDER);
    SetWindowTextA(m_parent, "Controls");
    Create("Button", "Options", BS_GROUPBOX, 10, 8, 170, 150, 1);
    Create("Button", "&Check box", BS_AUTOCHECKBOX | WS_TABSTOP, 22, 28, 140, 20, 2);
    HWND checked = Create("Button", "Checked", BS_AUTOCHECKBOX | WS_TABSTOP, 22, 50, 140, 20, 3);
    HWND third = Create("Button", "Three states", BS_AUTO3STATE | WS_TABSTOP, 22, 72, 140, 20, 4);
    // WS_GROUP starts a radio group; the second button lacks the style and so belongs to the same
    // group.
    HWND radio =
        Create("Button", "Radio one", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 22, 98, 140, 20, 5);
    Create("Button", "Radio two", BS_AUTORADIOBUTTON, 22, 120, 140, 20, 6);
    SendMessageA(checked, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(third, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);

    Create("Static", "&Name:", SS_LEFT, 195, 14, 60, 16, 7);
    HWND name = Create("Edit", "Sheet 1", ES_AUTOHSCROLL | WS_TABSTOP, 260, 10, 150, 22, 8, WS_EX_CLIENTEDGE);
    Create("Static", "Password:", SS_LEFT, 195, 42, 60, 16, 9);
    Create("Edit", "secret", ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP, 260, 38, 150, 22, 10,
           WS_EX_CLIENTEDGE);
    Create("Edit", "First line\r\nSecond line\r\nThird line",
           ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 195, 66, 215, 60, 11, WS_EX_CLIENTEDGE);
    Create("Edit", "Read-only", ES_READONLY | ES_AUTOHSCROLL, 195, 132, 215, 22, 12, WS_EX_CLIENTEDGE);

    HWND list = Create("ListBox", "", LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_TABSTOP, 10, 168, 170, 100, 13,
                       WS_EX_CLIENTEDGE);
    for (const char* item :
         {"Resistor", "Capacitor", "Diode", "Inductor", "Transistor", "Connector", "Fuse", "Relay"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // LBS_SORT places each string as it is added, so the index counts in sorted order: Capacitor,
    // Connector, Diode makes 2 the Diode.
    SendMessageA(list, LB_SETCURSEL, 2, 0);

    // The height given to a combo box with a drop-down list includes that list. The closed field
    // is much lower than 120 pixels, which is why the next box can start only 30 pixels further
    // down.
    HWND dropList =
        Create("ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 195, 168, 150, 120, 14);
    HWND dropDown = Create("ComboBox", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 195, 198,
                           150, 120, 15);
    for (HWND combo : {dropList, dropDown})
        for (const char* item : {"A4 portrait", "A4 landscape", "Letter"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // These boxes have no CBS_SORT and keep the order of the loop: 0 is A4 portrait and 2 is
    // Letter.
    SendMessageA(dropList, CB_SETCURSEL, 0, 0);
    SendMessageA(dropDown, CB_SETCURSEL, 2, 0);
    HWND simple = Create("ComboBox", "", CBS_SIMPLE | WS_TABSTOP, 420, 10, 120, 120, 16);
    for (const char* item : {"Top", "Middle", "Bottom"})
        SendMessageA(simple, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(simple, CB_SETCURSEL, 1, 0);

    HWND hbar = Create("ScrollBar", "", SBS_HORZ, 195, 232, 215, 17, 17);
    // The range is set without a redraw and the position with one, so the bar is drawn with both
    // values in place.
    SetScrollRange(hbar, SB_CTL, 0, 100, FALSE);
    SetScrollPos(hbar, SB_CTL, 30, TRUE);
    HWND vbar = Create("ScrollBar", "", SBS_VERT, 420, 140, 17, 130, 18);
    SetScrollRange(vbar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(vbar, SB_CTL, 7, TRUE);
    // No range is set, so the position of 60 counts in the default range of 0 to 100.
    HWND progress = Create(PROGRESS_CLASSA, "", 0, 195, 256, 215, 18, 19);
    SendMessageA(progress, PBM_SETPOS, 60, 0);

    HWND icon = Create("Static", "", SS_ICON, 450, 150, 32, 32, 22);
    // An icon loaded with a null instance is shared by the system and must not be destroyed here.
    SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_INFORMATION)), 0);
    Create("Static", "", SS_ETCHEDHORZ, 10, 290, 530, 2, 20);
    Create("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 300, 305, 75, 24, 1);
    Create("Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 385, 305, 75, 24, 2);
    HWND disabled = Create("Button", "Help", BS_PUSHBUTTON | WS_TABSTOP, 470, 305, 70, 24, 21);
    EnableWindow(disabled, FALSE);
    // An edit control without ES_NOHIDESEL shows its selection only while it has the focus, so the
    // focus comes first. Characters 0 to 5 are the word "Sheet".
    SetFocus(name);
    SendMessageA(name, EM_SETSEL, 0, 5);
    // Paint messages wait until the queue is pumped; saved earlier, the picture could miss
    // controls or their last state.
    Pump();

    std::string path = std::string(WD_BINARY_DIR) + "/tests/win/controls/controls.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    RECT frame;
    GetWindowRect(m_parent, &frame);
    // The display knows windows by its own ids, so the parent is looked up by a screen point five
    // pixels inside its top left corner.
    display::DisplayWindowId window = Display().WindowAt(POINT{frame.left + 5, frame.top + 5});
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Display().SavePng(window, path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

} // namespace
} // namespace wd::test
