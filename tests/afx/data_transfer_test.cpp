// Drag and drop and the clipboard through the data classes: a drag begins only once the pointer
// leaves its start rectangle, tells its target the keys held and drops what both sides allow (with
// either button, keeping the mouse until it comes up), Escape or a lost mouse ends it with no drop,
// a data source keeps a block per format, and a data object reads only what it is attached to.
#include "platform/afx/ole/data_transfer.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

HGLOBAL TextBlock(const char* text) {
    SIZE_T size = std::strlen(text) + 1;
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(::GlobalLock(hBlock), text, size);
    ::GlobalUnlock(hBlock);
    return hBlock;
}

// The text of a block, which it frees.
std::string TakeText(HGLOBAL hBlock) {
    if (!hBlock)
        return "(none)";
    std::string text(static_cast<const char*>(::GlobalLock(hBlock)));
    ::GlobalUnlock(hBlock);
    ::GlobalFree(hBlock);
    return text;
}

// Logs what a drag tells it and offers copy or move wherever it is entered.
class CLogTarget : public COleDropTarget {
public:
    std::vector<std::string> m_calls;
    std::vector<DWORD> m_keys; // of each enter and over
    DROPEFFECT m_dropped = DROPEFFECT_NONE;
    std::string m_droppedText;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint) override {
        m_calls.push_back("enter");
        m_keys.push_back(dwKeyState);
        return DROPEFFECT_COPY | DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint) override {
        m_calls.push_back("over");
        m_keys.push_back(dwKeyState);
        return DROPEFFECT_COPY | DROPEFFECT_MOVE;
    }
    void OnDragLeave(CWnd*) override { m_calls.push_back("leave"); }
    BOOL OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint) override {
        m_calls.push_back("drop");
        m_dropped = dropEffect;
        m_droppedText = TakeText(pDataObject->GetGlobalData(CF_TEXT));
        return TRUE;
    }
};

// Counts the wheel turns it is given.
using CWheelCountWnd = CMessageCounter<CWnd, WM_MOUSEWHEEL>;

class DataTransferTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        ASSERT_TRUE(m_source.CreateEx(0, AFX_WNDFRAMEORVIEW, "source", WS_POPUP | WS_VISIBLE, 100, 100, 200,
                                      200, nullptr, nullptr));
        ASSERT_TRUE(m_targetWnd.CreateEx(0, AFX_WNDFRAMEORVIEW, "target", WS_POPUP | WS_VISIBLE, 400, 100,
                                         200, 200, nullptr, nullptr));
        ASSERT_TRUE(m_target.Register(&m_targetWnd));
    }
    void TearDown() override {
        m_target.Revoke();
        AfxWindowTest::TearDown();
    }

    // Presses the left button (or the one given) in the source, moves out of the start rectangle
    // and runs a drag of the text "abc" that allows copying only, with the given drop source or
    // the default one; `steps` run inside it, each once the one before has been handled.
    DROPEFFECT Drag(std::vector<std::function<void()>> steps,
                    display::MouseButton button = display::MouseButton::Left,
                    COleDropSource* pDropSource = nullptr) {
        POINT start{150, 150};
        Display().MoveMouse(start);
        Display().PressButton(start, button);
        Display().MoveMouse(POINT{start.x + 10, start.y});
        m_source.SetCapture();
        Steps(std::move(steps));
        COleDataSource source;
        source.CacheGlobalData(CF_TEXT, TextBlock("abc"));
        CRect startRect(start.x - 2, start.y - 2, start.x + 2, start.y + 2);
        return source.DoDragDrop(DROPEFFECT_COPY, &startRect, pDropSource);
    }

    CWheelCountWnd m_source;
    CWheelCountWnd m_targetWnd;
    CLogTarget m_target;
    static constexpr POINT kOverTarget{500, 200};
};

TEST_F(DataTransferTest, ADragTellsTheTargetTheKeysHeldAndDropsWhatBothSidesAllow) {
    DROPEFFECT result = Drag({
        [] { Display().MoveMouse(kOverTarget); },
        [] {
            Display().Key(VK_CONTROL, true);
            Display().MoveMouse(POINT{kOverTarget.x + 5, kOverTarget.y});
        },
        [] {
            Display().ReleaseButton(POINT{kOverTarget.x + 5, kOverTarget.y}, display::MouseButton::Left);
        },
    });
    Display().Key(VK_CONTROL, false);
    Pump();

    EXPECT_EQ(result, DROPEFFECT_COPY) << "the target offers move too, but the source allows only copy";
    ASSERT_GE(m_target.m_calls.size(), 3u);
    EXPECT_EQ(m_target.m_calls.front(), "enter");
    EXPECT_EQ(m_target.m_calls[1], "over");
    EXPECT_EQ(m_target.m_calls.back(), "drop");
    EXPECT_EQ(m_target.m_keys[0], static_cast<DWORD>(MK_LBUTTON));
    EXPECT_EQ(m_target.m_keys[1], static_cast<DWORD>(MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(m_target.m_dropped, DROPEFFECT_COPY);
    EXPECT_EQ(m_target.m_droppedText, "abc");
    EXPECT_EQ(::GetCapture(), nullptr) << "the drag gives the mouse back";
}

TEST_F(DataTransferTest, ADragWithTheRightButtonKeepsTheMouseUntilThatButtonComesUp) {
    COleDropSource rightButton;
    rightButton.m_dwButtonDrop = MK_RBUTTON;
    const POINT end{kOverTarget.x + 5, kOverTarget.y};
    DROPEFFECT result = Drag({[] { Display().MoveMouse(kOverTarget); },
                              [] { Display().Wheel(kOverTarget, -120); }, // the drag keeps the mouse
                              [&] { Display().MoveMouse(end); },
                              [&] { Display().ReleaseButton(end, display::MouseButton::Right); }},
                             display::MouseButton::Right, &rightButton);
    Pump();
    EXPECT_EQ(result, DROPEFFECT_COPY);
    EXPECT_EQ(m_source.m_nCounted + m_targetWnd.m_nCounted, 0) << "nothing scrolls during the drag";
    ASSERT_GE(m_target.m_calls.size(), 3u);
    EXPECT_EQ(m_target.m_calls[1], "over") << "moves go on to the target";
    EXPECT_EQ(m_target.m_calls.back(), "drop");
    EXPECT_EQ(m_target.m_keys[0], static_cast<DWORD>(MK_RBUTTON));
}

TEST_F(DataTransferTest, ADragThatTheOtherButtonWouldCancelDropsWhileThatButtonStaysUp) {
    COleDropSource cancelledByRight;
    cancelledByRight.m_dwButtonCancel = MK_RBUTTON;
    DROPEFFECT result = Drag({[] { Display().MoveMouse(kOverTarget); },
                              [] { Display().ReleaseButton(kOverTarget, display::MouseButton::Left); }},
                             display::MouseButton::Left, &cancelledByRight);
    Pump();
    EXPECT_EQ(result, DROPEFFECT_COPY);
    ASSERT_FALSE(m_target.m_calls.empty());
    EXPECT_EQ(m_target.m_calls.back(), "drop");
}

// Whatever ends a drag before the button comes up, the target hears it left and gets nothing.
TEST_F(DataTransferTest, EscapeCancelModeOrALostMouseEndTheDragWithNoDrop) {
    struct Case {
        const char* name;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"Escape", [] { Display().TypeKey(VK_ESCAPE); }},
        {"Escape still down", [] { Display().Key(VK_ESCAPE, true); }}, // its press alone cancels
        {"cancel mode", [this] { ::PostMessageA(m_source.m_hWnd, WM_CANCELMODE, 0, 0); }},
        {"mouse taken", [this] { m_targetWnd.SetCapture(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_target.m_calls.clear();
        DROPEFFECT result = Drag({
            [] { Display().MoveMouse(kOverTarget); },
            c.cancel,
            [] { Display().ReleaseButton(kOverTarget, display::MouseButton::Left); },
        });
        ResetIdleWork();
        ::ReleaseCapture();
        // The step that lets the button go may not have run: it goes up now, for the next drag.
        Display().ReleaseButton(kOverTarget, display::MouseButton::Left);
        Display().Key(VK_ESCAPE, false);
        Pump();
        EXPECT_EQ(result, DROPEFFECT_NONE);
        ASSERT_FALSE(m_target.m_calls.empty());
        EXPECT_EQ(m_target.m_calls.front(), "enter");
        EXPECT_EQ(m_target.m_calls.back(), "leave");
    }
}

TEST_F(DataTransferTest, ADragBeginsOnlyOnceThePointerLeavesTheStartRectangle) {
    static constexpr POINT kStart{150, 150};
    struct Case {
        const char* name;
        std::function<void()> input;
        BOOL begins;
    };
    const Case cases[] = {
        {"moved out",
         [] {
             Display().MoveMouse(POINT{kStart.x + 10, kStart.y});
         },
         TRUE},
        {"Escape held", [] { Display().Key(VK_ESCAPE, true); }, FALSE},
        // Another key cancels nothing: the drag begins once the wait for a move is over.
        {"another key held",
         [] {
             Display().Key('A', true);
             ::SetDoubleClickTime(1);
         },
         TRUE},
        {"released", [] { Display().ReleaseButton(kStart, display::MouseButton::Left); }, FALSE},
    };
    const UINT doubleClickTime = ::GetDoubleClickTime();
    m_source.SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Display().MoveMouse(kStart);
        Display().PressButton(kStart, display::MouseButton::Left);
        Pump();
        c.input();
        // A message the wait does not take, so that it never blocks for want of input.
        ::PostMessageA(m_source.m_hWnd, WM_NULL, 0, 0);
        COleDropSource dropSource;
        dropSource.m_rectStartDrag.SetRect(kStart.x - 2, kStart.y - 2, kStart.x + 2, kStart.y + 2);
        EXPECT_EQ(dropSource.OnBeginDrag(&m_source), c.begins);
        EXPECT_NE(::GetCapture(), m_source.m_hWnd);
        Display().Key(VK_ESCAPE, false);
        Display().Key('A', false);
        ::SetDoubleClickTime(doubleClickTime);
        Display().ReleaseButton(kStart, display::MouseButton::Left);
        Pump();
    }
    COleDropSource dropSource;
    CWnd unmade;
    EXPECT_FALSE(dropSource.OnBeginDrag(nullptr));
    EXPECT_FALSE(dropSource.OnBeginDrag(&unmade));
}

TEST_F(DataTransferTest, ADataObjectReadsOnlyWhatItIsAttachedTo) {
    auto* pSource = new COleDataSource; // SetClipboard deletes it
    pSource->CacheGlobalData(CF_TEXT, TextBlock("clip"));
    pSource->SetClipboard();

    COleDataObject unattached;
    EXPECT_FALSE(unattached.IsDataAvailable(CF_TEXT)) << "the clipboard is full, but not attached";
    EXPECT_EQ(unattached.GetGlobalData(CF_TEXT), nullptr);

    COleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachClipboard());
    EXPECT_TRUE(clipboard.IsDataAvailable(CF_TEXT));
    EXPECT_EQ(TakeText(clipboard.GetGlobalData(CF_TEXT)), "clip");
    std::vector<CLIPFORMAT> formats;
    clipboard.BeginEnumFormats();
    for (CLIPFORMAT format; clipboard.GetNextFormat(&format);)
        formats.push_back(format);
    EXPECT_EQ(formats, std::vector<CLIPFORMAT>{CF_TEXT}) << "the source's one format, and nothing else";
    clipboard.Release();
    EXPECT_FALSE(clipboard.IsDataAvailable(CF_TEXT)) << "released, it reads the clipboard no more";
    EXPECT_EQ(clipboard.GetGlobalData(CF_TEXT), nullptr);

    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST_F(DataTransferTest, EachFormatKeepsItsOwnBlockUntilThatFormatIsCachedAgain) {
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, TextBlock("text"));
    HGLOBAL hOem = TextBlock("oem");
    source.CacheGlobalData(CF_OEMTEXT, hOem);
    source.CacheGlobalData(CF_OEMTEXT, hOem); // the block it holds, given again, stays
    source.CacheGlobalData(CF_TEXT, TextBlock("new text"));
    COleDataObject data;
    data.Attach(&source);
    EXPECT_EQ(TakeText(data.GetGlobalData(CF_TEXT)), "new text");
    EXPECT_EQ(TakeText(data.GetGlobalData(CF_OEMTEXT)), "oem");
    // A format's block also reads as a file; a format not there gives none.
    std::unique_ptr<CFile> file(data.GetFileData(CF_OEMTEXT));
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    EXPECT_EQ(file->Read(text, sizeof text), 4u);
    EXPECT_STREQ(text, "oem");
    // The file is the caller's own copy, free to grow.
    file->SeekToEnd();
    file->Write("more", 4);
    EXPECT_EQ(file->GetLength(), 8u);
    EXPECT_EQ(data.GetFileData(CF_UNICODETEXT), nullptr);
    data.Release();
}

TEST_F(DataTransferTest, ARevokedOrDestroyedTargetIsNoLongerFoundAndOneWithoutAWindowIsRefused) {
    CWnd* pWnd = nullptr;
    EXPECT_EQ(COleDropTarget::FromPoint(kOverTarget, &pWnd), &m_target);
    EXPECT_EQ(pWnd, &m_targetWnd);
    m_target.Revoke();
    EXPECT_EQ(COleDropTarget::FromPoint(kOverTarget, &pWnd), nullptr);
    EXPECT_EQ(pWnd, nullptr);

    {
        CLogTarget passing;
        ASSERT_TRUE(passing.Register(&m_targetWnd));
        EXPECT_EQ(COleDropTarget::FromPoint(kOverTarget, &pWnd), &passing);
    }
    EXPECT_EQ(COleDropTarget::FromPoint(kOverTarget, &pWnd), nullptr);

    // A target whose window another has registered since takes only itself away.
    ASSERT_TRUE(m_target.Register(&m_targetWnd));
    CLogTarget later;
    ASSERT_TRUE(later.Register(&m_targetWnd));
    m_target.Revoke();
    EXPECT_EQ(COleDropTarget::FromPoint(kOverTarget, &pWnd), &later);

    // No window to register is refused, and the target keeps the window it had.
    CWnd unmade;
    EXPECT_FALSE(later.Register(nullptr));
    EXPECT_FALSE(later.Register(&unmade));
    EXPECT_EQ(COleDropTarget::FromPoint(kOverTarget, &pWnd), &later);
}

} // namespace
} // namespace wd::test
