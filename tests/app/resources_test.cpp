// The editor's own resources: every bitmap decodes at its size, the menus and accelerators of
// the two frames load, and the icons are there.
#include "platform/afx/core/win_app.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/menus/menu.h"
#include "platform/win/user/input.h"
#include "resources/editor_ids.h"

#include <gtest/gtest.h>

namespace {

SIZE BitmapSize(UINT nID) {
    HBITMAP hBitmap = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nID));
    if (!hBitmap)
        return SIZE{0, 0};
    BITMAP info{};
    ::GetObjectA(hBitmap, sizeof info, &info);
    ::DeleteObject(hBitmap);
    return SIZE{info.bmWidth, info.bmHeight};
}

TEST(EditorResources, EveryBitmapDecodesAtItsSize) {
    for (int i = 0; i < kMainToolButtonCount; ++i) {
        const SIZE size = BitmapSize(IDB_TOOL_FIRST + static_cast<UINT>(i));
        EXPECT_EQ(size.cx, 16) << "tool image " << i;
        EXPECT_EQ(size.cy, 15) << "tool image " << i;
    }
    EXPECT_EQ(BitmapSize(IDB_TOOL_FIRST + kMainToolButtonCount).cx, 0) << "28 images, no more";
    EXPECT_EQ(BitmapSize(IDB_BUTTONS).cx, 16);
    const SIZE arrow = BitmapSize(IDB_DRAG_ARROW);
    EXPECT_GE(arrow.cx, 12);
    EXPECT_GE(arrow.cy, 20);
    for (UINT nID : {IDB_FALLBACK, IDB_SPLASH, IDB_ABOUT})
        EXPECT_GT(BitmapSize(nID).cx, 0) << nID;
}

TEST(EditorResources, TheArrowsTipIsTheTopLeftPixel) {
    HBITMAP hBitmap = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(IDB_DRAG_ARROW));
    ASSERT_NE(hBitmap, nullptr);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    EXPECT_EQ(::GetPixel(hDC, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(hDC, 11, 0), RGB(255, 255, 255));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
}

TEST(EditorResources, MenusAcceleratorsAndIconsOfBothFrames) {
    for (UINT nID : {IDR_MAINFRAME, IDR_LOGTYPE}) {
        HMENU hMenu = ::LoadMenuA(nullptr, MAKEINTRESOURCEA(nID));
        ASSERT_NE(hMenu, nullptr) << nID;
        char text[64] = {};
        EXPECT_GT(::GetMenuStringA(hMenu, ID_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND), 0) << nID;
        EXPECT_GT(::GetMenuStringA(hMenu, ID_LOG_TOGGLE, text, sizeof text, MF_BYCOMMAND), 0) << nID;
        ::DestroyMenu(hMenu);
        EXPECT_NE(::LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(nID)), nullptr) << nID;
        EXPECT_NE(::LoadIconA(WdGetInstance(), MAKEINTRESOURCEA(nID)), nullptr) << nID;
    }
}

} // namespace
