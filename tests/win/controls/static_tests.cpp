/*
 * Checks static controls, and then how fonts and alignment act on list boxes, combo boxes and edit
 * controls. The static tests look at who gets a click, which colours are drawn and how an image is
 * kept; some hook the parent's messages to count clicks or to supply colours. Drawing is checked
 * by reading pixels after the queue is pumped. Brushes, bitmaps and fonts made by a test stay its
 * own and are deleted after the controls that use them are destroyed.
 */
#include "tests/win/controls/controls_fixture.h"

namespace wd::test {
namespace {

using StaticTest = ControlsTest;

TEST_F(StaticTest, ClicksPassThroughUnlessNotify) {
    int parentClicks = 0;
    s_hook = [&parentClicks](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_LBUTTONDOWN)
            ++parentClicks;
        // False lets the message go on to its usual handling; the hook only counts.
        return false;
    };
    HWND plain = Create("Static", "Plain", SS_LEFT, 10, 10, 100, 20, 1);
    HWND notify = Create("Static", "Notify", SS_LEFT | SS_NOTIFY, 10, 40, 100, 20, 2);
    // A static without SS_NOTIFY is transparent to the mouse, so the parent under it gets the
    // button message. The second static has the style and takes the click itself: the count stays
    // at 1 and the parent hears STN_CLICKED instead.
    Click(plain, 5, 5);
    EXPECT_EQ(parentClicks, 1);
    Click(notify, 5, 5);
    EXPECT_EQ(parentClicks, 1);
    EXPECT_EQ(CodesFrom(notify), std::vector<int>{STN_CLICKED});
    EXPECT_EQ(SendMessageA(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, DrawsTextAndShapesInTheirColours) {
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    s_hook = [yellow](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message != WM_CTLCOLORSTATIC)
            return false;
        // The parent colours a static by setting up the DC it is given and by answering a brush
        // for the background.
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
        result = reinterpret_cast<LRESULT>(yellow);
        return true;
    };
    HWND text = Create("Static", "WWWW", SS_LEFT, 10, 10, 100, 20, 1);
    HWND black = Create("Static", "", SS_BLACKRECT, 10, 40, 20, 20, 2);
    HWND frame = Create("Static", "", SS_GRAYFRAME, 40, 40, 20, 20, 3);
    Pump();
    // x = 95 is to the right of the four letters, where only the background brush shows.
    EXPECT_EQ(Pixel(text, 95, 15), RGB(255, 255, 0));
    bool blue = false;
    // Where the strokes fall depends on the font, so the corner that holds the text is searched
    // for a single pixel of pure blue.
    for (int x = 0; x < 30 && !blue; ++x)
        for (int y = 0; y < 15 && !blue; ++y)
            blue = Pixel(text, x, y) == RGB(0, 0, 255);
    EXPECT_TRUE(blue) << "text in the parent's colour";
    EXPECT_EQ(Pixel(black, 10, 10), GetSysColor(COLOR_3DDKSHADOW));
    // The gray frame is only an outline: its left edge has the shadow colour, while its middle
    // keeps the face colour and not the hook's yellow.
    EXPECT_EQ(Pixel(frame, 0, 10), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(Pixel(frame, 10, 10), GetSysColor(COLOR_3DFACE));
    // The hook hands out the brush and the control paints with it, so both go before the brush is
    // deleted.
    s_hook = nullptr;
    DestroyWindow(text);
    DeleteObject(yellow);
}

TEST_F(StaticTest, BitmapImageSizesTheControl) {
    HDC screen = GetDC(nullptr);
    // Width and height differ, so a control that mixed them up would fail the size checks below.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 8);
    ReleaseDC(nullptr, screen);
    HWND image = Create("Static", "", SS_BITMAP, 10, 10, 100, 100);
    // STM_SETIMAGE answers the image held before, which is 0 for a new control.
    EXPECT_EQ(SendMessageA(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    // Asking for a kind of image other than the one held answers 0, not the bitmap's handle.
    EXPECT_EQ(SendMessageA(image, STM_GETIMAGE, IMAGE_ICON, 0), 0);
    RECT r;
    GetClientRect(image, &r);
    EXPECT_EQ(r.right, 16);
    EXPECT_EQ(r.bottom, 8);
    // The control does not own the bitmap it was given; the test deletes it once nothing shows it.
    DestroyWindow(image);
    DeleteObject(bitmap);
}

TEST_F(StaticTest, IconImageIsKeptAndDrawn) {
    HICON info = LoadIconA(nullptr, IDI_INFORMATION);
    ASSERT_NE(info, nullptr);
    HWND icon = Create("Static", "", SS_ICON, 10, 10, 100, 100);
    EXPECT_EQ(SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(info), 0), 0);
    EXPECT_EQ(SendMessageA(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(info));
    RECT r;
    GetClientRect(icon, &r);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
    Pump();
    bool drawn = false;
    // Which pixels the icon covers is not assumed: one that differs from the face colour is
    // enough.
    for (int x = 0; x < r.right && !drawn; ++x)
        for (int y = 0; y < r.bottom && !drawn; ++y)
            drawn = Pixel(icon, x, y) != GetSysColor(COLOR_3DFACE);
    EXPECT_TRUE(drawn);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

using FontTest = ControlsTest;

TEST_F(FontTest, SetFontResizesWhatDependsOnIt) {
    // A negative height asks for 24 pixels of character height, without the internal leading that
    // a positive one would include.
    HFONT big = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    // LBS_NOINTEGRALHEIGHT keeps the list from rounding its window to whole items, so only the
    // item height answers to the font.
    HWND list = Create("ListBox", "", LBS_NOINTEGRALHEIGHT, 10, 10, 100, 100, 1);
    HWND combo = Create("ComboBox", "", CBS_DROPDOWNLIST, 10, 120, 100, 100, 2);
    HWND edit = Create("Edit", "x", ES_AUTOHSCROLL, 10, 200, 100, 40, 3);
    LRESULT itemBefore = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    RECT comboBefore;
    GetWindowRect(combo, &comboBefore);
    for (HWND h : {list, combo, edit})
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    EXPECT_GT(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), itemBefore + 5);
    RECT comboAfter;
    GetWindowRect(combo, &comboAfter);
    // The window rectangle of a closed combo box is its field alone, which has to grow to fit the
    // larger letters.
    EXPECT_GT(comboAfter.bottom - comboAfter.top, comboBefore.bottom - comboBefore.top + 5);
    EXPECT_EQ(SendMessageA(edit, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessageA(combo, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    LRESULT charWidth =
        LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 1, 0)) - LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 0, 0));
    EXPECT_GT(charWidth, 8);
    // The controls keep the font's handle and not a copy, as WM_GETFONT shows, so they are
    // destroyed before it is deleted.
    for (HWND h : {list, combo, edit})
        DestroyWindow(h);
    DeleteObject(big);
}

TEST_F(FontTest, EditAlignsItsLine) {
    HWND left = Create("Edit", "abc", 0, 10, 10, 200, 22, 1);
    HWND right = Create("Edit", "abc", ES_RIGHT, 10, 40, 200, 22, 2);
    HWND centre = Create("Edit", "abc", ES_CENTER, 10, 70, 200, 22, 3);
    // The low word is the x coordinate and goes through a signed short, so that a text starting
    // left of the client area would give a negative number and not one near 65535.
    auto x = [](HWND h) {
        return static_cast<int>(static_cast<short>(LOWORD(SendMessageA(h, EM_POSFROMCHAR, 0, 0))));
    };
    EXPECT_LE(x(left), 2);
    EXPECT_GT(x(right), 150);
    // In the same width, the centred text starts midway between the left-aligned and the
    // right-aligned one; two pixels are allowed for rounding.
    EXPECT_NEAR(x(centre), (x(right) + x(left)) / 2, 2);
    // The characters of "abc" have the indexes 0 to 2, so 3 is past the last one and answers -1.
    EXPECT_EQ(SendMessageA(left, EM_POSFROMCHAR, 3, 0), -1);
}

} // namespace
} // namespace wd::test
