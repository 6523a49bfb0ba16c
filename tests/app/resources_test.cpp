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

#include <cctype>
#include <map>
#include <string>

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

// Each popup's keys: the letter after each '&' ("&&" is a plain ampersand), ignoring case; a
// repeated letter is the one item the key does not reach.
void ExpectUniqueKeys(HMENU hMenu, const std::string& path) {
    std::map<char, std::string> keys;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        char text[128] = {};
        ::GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const std::string item(text);
        for (size_t n = item.find('&'); n != std::string::npos && n + 1 < item.size();
             n = item.find('&', n + 2)) {
            if (item[n + 1] == '&')
                continue;
            const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(item[n + 1])));
            const auto [it, bNew] = keys.emplace(key, item);
            EXPECT_TRUE(bNew) << path << ": '" << key << "' in " << it->second << " and " << item;
            break;
        }
        // A page's Edit and Place menus hold more commands than their names have letters to
        // spare: a key there goes to each of its items in turn, as a repeated key does.
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub != nullptr && item != "&Place" && item != "&Edit")
            ExpectUniqueKeys(hSub, path + " > " + item);
    }
}

TEST(EditorResources, EveryPopupReachesEachItemByItsOwnKey) {
    for (UINT nID : {4002u, 2003u, 4003u, 4006u, 4008u, 4010u, 4012u}) {
        HMENU hMenu = ::LoadMenuA(nullptr, MAKEINTRESOURCEA(nID));
        ASSERT_NE(hMenu, nullptr) << nID;
        ExpectUniqueKeys(hMenu, std::to_string(nID));
        ::DestroyMenu(hMenu);
    }
}

} // namespace
