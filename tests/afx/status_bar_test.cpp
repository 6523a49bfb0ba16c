// The status bar: its panes by index, the window text that is its first separator's, the edges it
// draws around the panes that have them, the indicators their handlers enable (and those without
// one disabled), the spare width its stretching panes share, and a bar with no parent.
#include "platform/afx/bars/status_bar.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/frames/frame_wnd.h"
#include "tests/afx/window_fixture.h"

#include <vector>

namespace wd::test {
namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

class StatusBarTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        ASSERT_TRUE(m_top.CreateEx(0, AFX_WNDFRAMEORVIEW, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                   400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_bar.Create(&m_top));
        ASSERT_TRUE(m_bar.SetIndicators(kIndicators, 3));
        m_bar.SetWindowPos(nullptr, 0, 0, 300, 20, SWP_NOZORDER);
    }
    CWnd m_top;
    CStatusBar m_bar;
};

// Enables the caps indicator and disables the others, noting each one it updates; no command has
// a handler.
class CIndicatorFrame : public CFrameWnd {
public:
    std::vector<UINT> m_updated;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*) override {
        if (nCode != CN_UPDATE_COMMAND_UI)
            return FALSE;
        m_updated.push_back(nID);
        static_cast<CCmdUI*>(pExtra)->Enable(nID == ID_INDICATOR_CAPS);
        return TRUE;
    }
};

TEST_F(StatusBarTest, PanesAnswerForTheirIndexAndNothingPastEitherEnd) {
    // Five panes made fewer: the two dropped ones must not answer any more.
    const UINT five[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_SEPARATOR};
    ASSERT_TRUE(m_bar.SetIndicators(five, 5));
    m_bar.SetPaneStyle(3, SBPS_POPOUT);
    ASSERT_TRUE(m_bar.SetIndicators(kIndicators, 3));
    CString caps;
    ASSERT_TRUE(caps.LoadString(ID_INDICATOR_CAPS));
    EXPECT_STREQ(m_bar.GetPaneText(1), caps);
    EXPECT_EQ(m_bar.GetItemID(2), static_cast<UINT>(ID_INDICATOR_NUM));
    EXPECT_EQ(m_bar.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_EQ(m_bar.CommandToIndex(ID_INDICATOR_SCRL), -1);
    CIndicatorFrame frame;
    m_bar.OnUpdateCmdUI(&frame, TRUE);
    EXPECT_EQ(frame.m_updated, (std::vector<UINT>{ID_INDICATOR_CAPS, ID_INDICATOR_NUM}));
    EXPECT_EQ(m_bar.GetPaneStyle(0), static_cast<UINT>(SBPS_NOBORDERS | SBPS_STRETCH));
    CRect rect;
    m_bar.GetItemRect(2, &rect);
    EXPECT_FALSE(rect.IsRectEmpty());
    for (int outside : {-1, 3, 4, 1 << 20}) {
        EXPECT_EQ(m_bar.GetItemID(outside), 0u) << outside;
        EXPECT_EQ(m_bar.GetPaneStyle(outside), 0u) << outside;
        EXPECT_STREQ(m_bar.GetPaneText(outside), "") << outside;
        EXPECT_FALSE(m_bar.SetPaneText(outside, "x")) << outside;
        m_bar.SetPaneInfo(outside, ID_INDICATOR_SCRL, SBPS_NORMAL, 10);
        m_bar.SetPaneStyle(outside, SBPS_POPOUT);
        m_bar.GetItemRect(outside, &rect);
        EXPECT_TRUE(rect.IsRectEmpty()) << outside;
    }
    // The first pane is the bar's window text; setting the same text again still succeeds.
    m_bar.SetWindowText("Ready");
    EXPECT_STREQ(m_bar.GetPaneText(0), "Ready");
    EXPECT_EQ(m_bar.GetWindowTextLength(), 5);
    CString shown;
    m_bar.GetWindowText(shown);
    EXPECT_STREQ(shown, "Ready");
    char kept[] = "xyz";
    EXPECT_EQ(m_bar.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(kept)), 0)
        << "no room, nothing copied";
    EXPECT_STREQ(kept, "xyz");
    EXPECT_TRUE(m_bar.SetPaneText(0, "Ready"));
    // The first pane takes new information like any other.
    m_bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_POPOUT | SBPS_STRETCH, 40);
    EXPECT_EQ(m_bar.GetPaneStyle(0), static_cast<UINT>(SBPS_POPOUT | SBPS_STRETCH));
    m_bar.SetPaneStyle(0, SBPS_NORMAL);
    EXPECT_EQ(m_bar.GetPaneStyle(0), static_cast<UINT>(SBPS_NORMAL));
    // An indicator without a text is reported.
    const UINT unknown[] = {ID_SEPARATOR, 0x7FF1};
    EXPECT_FALSE(m_bar.SetIndicators(unknown, 2));
    // Without a separator the bar has no window text to set.
    const UINT capsOnly[] = {ID_INDICATOR_CAPS};
    ASSERT_TRUE(m_bar.SetIndicators(capsOnly, 1));
    EXPECT_FALSE(m_bar.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ready")));
    EXPECT_EQ(m_bar.GetWindowTextLength(), 0);
}

// A new text or font is shown at once only when asked.
TEST_F(StatusBarTest, ANewTextOrFontRepaintsTheBarOnlyWhenAsked) {
    const auto repaints = [this](const auto& change) {
        m_bar.UpdateWindow();
        change();
        CRect update;
        return m_bar.GetUpdateRect(&update) != FALSE;
    };
    EXPECT_FALSE(repaints([&] { m_bar.SetPaneText(0, "quiet", FALSE); }));
    EXPECT_TRUE(repaints([&] { m_bar.SetPaneText(0, "shown"); }));
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_FALSE(repaints([&] { m_bar.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE); }));
    EXPECT_TRUE(repaints([&] { m_bar.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE); }));
}

TEST_F(StatusBarTest, AnIndicatorShowsWhileItsHandlerEnablesIt) {
    CIndicatorFrame frame;
    m_bar.OnUpdateCmdUI(&frame, TRUE);
    EXPECT_EQ(m_bar.GetPaneStyle(1), static_cast<UINT>(SBPS_NORMAL)) << "caps, enabled";
    EXPECT_EQ(m_bar.GetPaneStyle(2), static_cast<UINT>(SBPS_DISABLED)) << "num, disabled";
    m_bar.SetPaneStyle(2, SBPS_POPOUT);
    EXPECT_EQ(m_bar.GetPaneStyle(2), static_cast<UINT>(SBPS_POPOUT));
}

// Handles no command at all.
class CDeafFrame : public CFrameWnd {
public:
    BOOL OnCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*) override { return FALSE; }
};

TEST_F(StatusBarTest, AnIndicatorWithoutAHandlerIsDisabledOnlyByAnUpdateThatDisablesUnhandledCommands) {
    struct Case {
        BOOL bDisableIfNoHandler;
        UINT nIndicatorStyle;
    };
    // In this order: an update that disables leaves nothing for the other to show.
    for (const Case& c : {Case{FALSE, SBPS_NORMAL}, Case{TRUE, SBPS_DISABLED}}) {
        SCOPED_TRACE(c.bDisableIfNoHandler);
        CDeafFrame frame;
        m_bar.OnUpdateCmdUI(&frame, c.bDisableIfNoHandler);
        EXPECT_EQ(m_bar.GetPaneStyle(0), static_cast<UINT>(SBPS_NOBORDERS | SBPS_STRETCH))
            << "the message pane";
        EXPECT_EQ(m_bar.GetPaneStyle(1), c.nIndicatorStyle);
        EXPECT_EQ(m_bar.GetPaneStyle(2), c.nIndicatorStyle);
    }
}

TEST_F(StatusBarTest, StretchingPanesShareTheSpareWidthAndTheLastTakesWhatIsLeft) {
    const UINT panes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_SEPARATOR};
    ASSERT_TRUE(m_bar.SetIndicators(panes, 3));
    bool uneven = false;
    for (int width : {300, 301}) { // one of the two leaves an odd spare width
        SCOPED_TRACE(width);
        m_bar.SetWindowPos(nullptr, 0, 0, width, 20, SWP_NOZORDER);
        CRect first, last;
        m_bar.GetItemRect(0, &first);
        m_bar.GetItemRect(2, &last);
        EXPECT_GE(last.Width(), first.Width());
        EXPECT_LE(last.Width(), first.Width() + 1);
        uneven = uneven || last.Width() > first.Width();
    }
    EXPECT_TRUE(uneven);
}

TEST_F(StatusBarTest, ABarWithoutAParentIsNotMade) {
    CStatusBar orphan;
    EXPECT_FALSE(orphan.Create(nullptr));
}

TEST_F(StatusBarTest, OnlyPanesWithBordersHaveAnEdge) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HBITMAP bitmap = ::CreateCompatibleBitmap(nullptr, 300, 20);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
    const CRect all(0, 0, 300, 20);
    ::FillRect(dc.m_hDC, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    m_bar.DoPaint(&dc);
    CRect separator, caps;
    m_bar.GetItemRect(0, &separator);
    m_bar.GetItemRect(1, &caps);
    EXPECT_EQ(::GetPixel(dc.m_hDC, separator.left, separator.top), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(dc.m_hDC, caps.left, caps.top), ::GetSysColor(COLOR_BTNSHADOW));
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(bitmap);
}

} // namespace
} // namespace wd::test
