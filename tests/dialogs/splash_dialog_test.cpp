// The splash window and the About box: the picture they fall back to, their size, and the stored
// lines they show.
#include "app/app_base.h"
#include "dialogs/splash_dialog.h"
#include "resources/editor_ids.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/when_idle.h"

#include <cstdlib>

namespace wd::test {
namespace {

using PictureDialogs = FrameTest;

// Measures the splash window, the About box and the stored lines against pictures loaded straight
// from the resources. FallbackSize loads IDB_FALLBACK into a bitmap of its own and reads its width
// and height, and the size, erase and About tests compare with that result instead of fixed
// numbers. The tests look at real windows: text and rectangles come from window calls, painting
// from pixels read back. The About box is modal, so a callback queued before DoModal takes its
// measurements and the checks follow once it has closed.
CSize FallbackSize() {
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(IDB_FALLBACK));
    BITMAP info{};
    bitmap.GetObject(sizeof info, &info);
    return CSize(info.bmWidth, info.bmHeight);
}

TEST_F(PictureDialogs, AMissingPictureIsReplacedByTheFallbackBitmap) {
    // One bitmap object serves both loads, so the second meets an object that already holds the
    // fallback.
    CBitmap bitmap;
    CSize size;
    // 0x10000 | 29999 is 0x1752F, whose low word 0x752F is 29999 again.
    ASSERT_TRUE(LoadPictureBitmap(bitmap, 0x10000 | 29999, size)) << "only the low word is a number";
    EXPECT_EQ(size, FallbackSize());
    // A picture that loads is itself, not the fallback.
    ASSERT_TRUE(LoadPictureBitmap(bitmap, IDB_SPLASH, size));
    CBitmap splash;
    ASSERT_TRUE(splash.LoadBitmap(IDB_SPLASH));
    BITMAP info{};
    splash.GetObject(sizeof info, &info);
    EXPECT_EQ(size, CSize(info.bmWidth, info.bmHeight));
    // The two pictures must differ in size, or the sizes could not tell which one was loaded.
    EXPECT_NE(size, FallbackSize());
}

TEST_F(PictureDialogs, TheSplashIsTheSizeOfItsPictureInTheMiddleOfTheDesktop) {
    // Without the editor's application the splash shows the fallback picture.
    CSplashDialog splash("Version 1", nullptr);
    ASSERT_TRUE(splash.IsWindow());
    CRect client, window, desktop;
    splash.GetClientRect(&client);
    splash.GetWindowRect(&window);
    CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
    EXPECT_EQ(window.Size(), FallbackSize());
    // A pixel of tolerance covers the halving: a window 101 wide on a desktop 800 wide starts at
    // 349, and its centre is 399 against 400.
    EXPECT_LE(std::abs(window.CenterPoint().x - desktop.CenterPoint().x), 1);
    EXPECT_LE(std::abs(window.CenterPoint().y - desktop.CenterPoint().y), 1);
    char text[128] = "";
    ::GetDlgItemTextA(splash.m_hWnd, CSplashDialog::kTextControl, text, sizeof text);
    EXPECT_STREQ(text, "Starting the design editor...");
    // The constructor's text is kept in the member, while the control shows the starting message.
    EXPECT_EQ(splash.m_strText, CString("Version 1"));
    splash.UpdateWindow();
    HWND hWnd = splash.m_hWnd;
    {
        CSplashDialog* pOther = new CSplashDialog("", nullptr);
        // The handle is copied out first, because the member goes with the object.
        HWND hOther = pOther->m_hWnd;
        delete pOther;
        EXPECT_FALSE(::IsWindow(hOther)) << "deleting the splash destroys its window";
    }
    EXPECT_TRUE(::IsWindow(hWnd));
}

// The splash paints its picture over its client.
TEST_F(PictureDialogs, TheSplashPaintsItsPicture) {
    CSplashDialog splash("", nullptr);
    ASSERT_TRUE(splash.IsWindow());
    // UpdateWindow paints before it returns, so the pixels can be read without a message loop.
    splash.InvalidateRect(nullptr, FALSE);
    splash.UpdateWindow();
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(IDB_FALLBACK));
    HDC hMemory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hMemory, picture.m_hObject);
    HDC hWindow = ::GetDC(splash.m_hWnd);
    CRect client;
    splash.GetClientRect(&client);
    // Samples one pixel in nine. A point outside the picture reads as CLR_INVALID from the memory
    // DC, so a client larger than the picture counts as differing too.
    int nDiffering = 0;
    for (int y = 0; y < client.Height(); y += 3)
        for (int x = 0; x < client.Width(); x += 3)
            nDiffering += ::GetPixel(hWindow, x, y) != ::GetPixel(hMemory, x, y);
    ::ReleaseDC(splash.m_hWnd, hWindow);
    ::SelectObject(hMemory, hOld);
    ::DeleteDC(hMemory);
    EXPECT_EQ(nDiffering, 0);
}

// The background under a picture that covers the whole client is left to the paint (no flicker),
// and the splash says it has been erased; a client larger than the picture is erased first.
TEST_F(PictureDialogs, TheSplashErasesNoBackgroundItsPictureCovers) {
    CSplashDialog splash("", nullptr);
    ASSERT_TRUE(splash.IsWindow());
    const CSize picture = FallbackSize();
    CRect client, window;
    splash.GetClientRect(&client);
    splash.GetWindowRect(&window);
    // What the window adds around its client; a window of picture + frame has a client exactly the
    // picture's size.
    const CSize frame = window.Size() - client.Size();
    // A marker for "not painted": the erasing brush must have another colour.
    constexpr COLORREF kMark = RGB(1, 2, 3);
    HDC hMemory = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = ::CreateBitmap(picture.cx + 2, picture.cy + 2, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    HBRUSH hMark = ::CreateSolidBrush(kMark);
    struct Case {
        CSize grow;
        bool bErased;
    };
    for (const Case c : {Case{CSize(0, 0), false}, Case{CSize(0, 1), true}, Case{CSize(1, 0), true}}) {
        const CSize size = picture + frame + c.grow;
        splash.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        // The mark is laid down again for each case, or the colour of an earlier erase would
        // remain.
        const RECT all{0, 0, picture.cx + 2, picture.cy + 2};
        ::FillRect(hMemory, &all, hMark);
        EXPECT_NE(::SendMessageA(splash.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hMemory), 0), 0);
        // (0, 0) lies under the picture in all three cases, so a change there shows that the erase
        // covers more than the uncovered strip.
        EXPECT_EQ(::GetPixel(hMemory, 0, 0) != kMark, c.bErased) << c.grow.cx << " " << c.grow.cy;
    }
    ::DeleteObject(hMark);
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
}

// An application whose splash picture is a white one wide enough for the stored lines.
class WideSplashApp : public CAppBase {
public:
    static constexpr WORD kPicture = 4291;
    WideSplashApp() : CAppBase(4002, "splash-test") {}
    void CreateGdiCache() override {}
    CFrameWnd* CreateMainFrame() override { return nullptr; }
    UINT GetSplashBitmapId() const override { return kPicture; }
};

// Over a picture wide enough, the first two stored lines are written one below the other from
// (330, 43), a line of the 17-pixel font each.
TEST_F(PictureDialogs, TheSplashWritesTheFirstTwoStoredLinesOverItsPicture) {
    // The picture is all white, so whatever is not white in the columns counted below is text.
    RegisterTestBitmap(WideSplashApp::kPicture, 640, 300, [](int, int) { return RGB(255, 255, 255); });
    // The application has to exist before the splash is made; nothing hands it over, yet its
    // picture is the one used.
    WideSplashApp app;
    CSplashDialog splash("", nullptr);
    ASSERT_TRUE(splash.IsWindow());
    splash.InvalidateRect(nullptr, FALSE);
    splash.UpdateWindow();
    CRect client;
    splash.GetClientRect(&client);
    auto inkInRows = [&](int y0, int y1) {
        int nInk = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 330; x < client.right; ++x)
                nInk += PixelAt(splash.m_hWnd, x, y) != RGB(255, 255, 255);
        return nInk;
    };
    // The bands follow from the line height: 43 + 17 = 60 and 60 + 17 = 77. The last check covers
    // the room of nine more lines, 77 + 9 * 17 = 230.
    EXPECT_EQ(inkInRows(0, 43), 0);
    EXPECT_GT(inkInRows(43, 60), 0) << "the first stored line";
    EXPECT_GT(inkInRows(60, 77), 0) << "the second stored line";
    EXPECT_EQ(inkInRows(77, 230), 0) << "the third is not written";
}

TEST_F(PictureDialogs, TheAboutBoxIsThePictureWithItsButtonCentredBelow) {
    CSize picture = FallbackSize();
    CRect window, button, client;
    CString caption;
    // Must be queued before DoModal, which returns after the dialog has closed. The callback fills
    // the locals by reference and then posts the OK that ends the dialog.
    WhenIdle([&] {
        HWND hDlg = ::GetActiveWindow();
        ::GetWindowRect(hDlg, &window);
        ::GetClientRect(hDlg, &client);
        // GetWindowRect answers in screen coordinates; mapping both corners from the null window
        // makes them relative to the dialog's client, where the picture starts at 0.
        HWND hOK = ::GetDlgItem(hDlg, IDOK);
        ::GetWindowRect(hOK, &button);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&button), 2);
        char text[128] = "";
        ::GetWindowTextA(hDlg, text, sizeof text);
        caption = text;
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    CAboutDialog about("Version 1");
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(window.Size(), CSize(picture.cx, picture.cy + CAboutDialog::kButtonBand));
    EXPECT_EQ(button.left, (picture.cx - button.Width()) / 2);
    EXPECT_EQ(button.top, picture.cy + 10);
    EXPECT_EQ(caption.Left(6), CString("About "));
}

TEST_F(PictureDialogs, StoredLinesAreUnscrambledAndTheThirdShowsItsValue) {
    EXPECT_EQ(GetStoredLine(1), CString("Wiredraw schematic editor")) << "trailing blanks go";
    EXPECT_FALSE(GetStoredLine(2).IsEmpty());
    // A number past the stored lines gives an empty string.
    EXPECT_EQ(GetStoredLine(4), CString(""));
    struct Case {
        const char* line;
        const char* value;
    };
    // The value is what follows the first colon, without the blank after it. With no colon, or
    // with one at the very start, the whole line is the value.
    for (Case c : {Case{"Licence: free", "free"}, Case{"no colon here", "no colon here"},
                   Case{":first", ":first"}, Case{"a:b:c", "b:c"}})
        EXPECT_EQ(StoredLineValue(c.line), CString(c.value)) << c.line;
    EXPECT_EQ(StoredLineValue(GetStoredLine(3)), CString("free for any use"));
}

} // namespace
} // namespace wd::test
