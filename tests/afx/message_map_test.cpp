// Message maps and command routing without windows: which entry answers a command, a range, an
// update, and how a target that passes commands on chains its order; the wait cursor's nesting.
#include "platform/afx/core/cmd_ui.h"
#include "platform/win/user/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

class CBaseTarget : public CCmdTarget {
public:
    void OnOpen() { g_calls.push_back("base open"); }
    void OnSave() { g_calls.push_back("base save"); }
    void OnZoom(UINT id) { g_calls.push_back("zoom " + std::to_string(id)); }
    BOOL OnMaybe(UINT id) {
        g_calls.push_back("maybe " + std::to_string(id));
        return m_takeMaybe;
    }
    void OnUpdateSave(CCmdUI* ui) { ui->Enable(m_canSave); }
    void OnUpdateCheck(CCmdUI* ui) { ui->SetCheck(1); }
    void OnUpdatePassOn(CCmdUI* ui) {
        g_calls.push_back("update pass on");
        ui->ContinueRouting();
    }
    BOOL m_takeMaybe = TRUE;
    BOOL m_canSave = FALSE;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_COMMAND(100, OnOpen)
ON_COMMAND(101, OnSave)
ON_COMMAND_RANGE(200, 209, OnZoom)
ON_COMMAND_EX(300, OnMaybe)
ON_UPDATE_COMMAND_UI(101, OnUpdateSave)
ON_UPDATE_COMMAND_UI(102, OnUpdatePassOn)
ON_COMMAND(103, OnOpen)
ON_UPDATE_COMMAND_UI(103, OnUpdateCheck)
ON_UPDATE_COMMAND_UI(104, OnUpdateCheck)
END_MESSAGE_MAP()

// A derived map comes first: its entry for 100 hides the base's, the base's others still answer.
class CDerivedTarget : public CBaseTarget {
public:
    void OnOpenHere() { g_calls.push_back("derived open"); }
    void OnZoomFive() { g_calls.push_back("zoom five"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_COMMAND(100, OnOpenHere)
ON_COMMAND(205, OnZoomFive)
END_MESSAGE_MAP()

// A target that offers every command to another one first, the way frames pass commands to views.
class CChainTarget : public CCmdTarget {
public:
    CCmdTarget* m_pFirst = nullptr;
    void OnOwn() { g_calls.push_back("chain own"); }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (m_pFirst && m_pFirst->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChainTarget, CCmdTarget)
ON_COMMAND(100, OnOwn)
ON_COMMAND(400, OnOwn)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(MessageMapTest, CommandsFindTheirEntryFromTheClassDownToItsBases) {
    CDerivedTarget target;
    struct Case {
        UINT id;
        BOOL handled;
        const char* call;
    };
    const Case cases[] = {
        {100, TRUE, "derived open"}, {101, TRUE, "base save"}, {200, TRUE, "zoom 200"},
        {209, TRUE, "zoom 209"},     {205, TRUE, "zoom five"}, {210, FALSE, nullptr},
        {199, FALSE, nullptr},       {0, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        EXPECT_EQ(target.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled) << c.id;
        if (c.call)
            EXPECT_EQ(g_calls, std::vector<std::string>{c.call}) << c.id;
        else
            EXPECT_TRUE(g_calls.empty()) << c.id;
    }
    // The same answers come from the cache the second time.
    g_calls.clear();
    EXPECT_TRUE(target.OnCmdMsg(205, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(210, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_calls, std::vector<std::string>{"zoom five"});
}

TEST_F(MessageMapTest, AnExtendedHandlerDecidesWhetherRoutingGoesOn) {
    CBaseTarget target;
    EXPECT_TRUE(target.OnCmdMsg(300, CN_COMMAND, nullptr, nullptr));
    target.m_takeMaybe = FALSE;
    EXPECT_FALSE(target.OnCmdMsg(300, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"maybe 300", "maybe 300"}));
}

TEST_F(MessageMapTest, HandlerInfoTellsWhoHandlesWithoutCalling) {
    CDerivedTarget target;
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(target.OnCmdMsg(101, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    ASSERT_NE(info.pEntry, nullptr);
    EXPECT_EQ(info.pEntry->nID, 101u);
    EXPECT_TRUE(g_calls.empty());
    // An update entry is not a command handler.
    EXPECT_FALSE(target.OnCmdMsg(102, CN_COMMAND, nullptr, &info));
}

TEST_F(MessageMapTest, UpdatesDecideEnablingOrFallBackToWhetherAHandlerExists) {
    CDerivedTarget target;
    struct Case {
        UINT id;
        BOOL disableIfNoHandler;
        BOOL canSave;
        BOOL handled;
        BOOL enabled; // what the update leaves, from the start state
        BOOL start = TRUE;
    };
    const Case cases[] = {
        {101, TRUE, FALSE, TRUE, FALSE},  // the update handler disables
        {101, TRUE, TRUE, TRUE, TRUE},    // and enables
        {100, TRUE, FALSE, FALSE, TRUE},  // no update handler, a command handler: enabled
        {999, TRUE, FALSE, FALSE, FALSE}, // nothing handles it: disabled
        {999, FALSE, FALSE, FALSE, TRUE}, // unless told to leave it
        {102, TRUE, FALSE, FALSE, FALSE}, // an update that continues routing decides nothing
        // An update that only checks leaves the enabling to whether a handler exists.
        {103, TRUE, FALSE, TRUE, TRUE, FALSE},
        {104, TRUE, FALSE, TRUE, FALSE},
        {103, FALSE, FALSE, TRUE, FALSE, FALSE}, // unless told to leave it
    };
    for (const Case& c : cases) {
        target.m_canSave = c.canSave;
        CTestCmdUI ui;
        ui.m_nID = c.id;
        ui.m_bEnabled = c.start;
        EXPECT_EQ(ui.DoUpdate(&target, c.disableIfNoHandler), c.handled) << c.id;
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id;
    }
    // Id 0 is never updated.
    CTestCmdUI none;
    EXPECT_FALSE(none.DoUpdate(&target, TRUE));
    EXPECT_TRUE(none.m_bEnabled);
}

TEST_F(MessageMapTest, AChainedTargetOffersCommandsAndUpdatesToItsFirstTarget) {
    CDerivedTarget view;
    CChainTarget frame;
    frame.m_pFirst = &view;
    EXPECT_TRUE(frame.OnCmdMsg(100, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(frame.OnCmdMsg(400, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived open", "chain own"}));

    // The update of 102 passes the view by (ContinueRouting) and nothing after it decides.
    g_calls.clear();
    CTestCmdUI ui;
    ui.m_nID = 102;
    EXPECT_FALSE(ui.DoUpdate(&frame, TRUE));
    EXPECT_EQ(g_calls, std::vector<std::string>{"update pass on"});
    EXPECT_FALSE(ui.m_bEnabled);
}

// Waits nest: the wait cursor stays until the outermost wait ends, which brings back the cursor
// shown before the first; an end without a wait changes nothing.
TEST(WaitCursorTest, NestedWaitsEndWithTheOutermost) {
    const HCURSOR hWait = LoadCursorA(nullptr, IDC_WAIT);
    const HCURSOR hCross = LoadCursorA(nullptr, IDC_CROSS);
    const HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    CCmdTarget target;
    SetCursor(hCross);
    target.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), hWait);
    target.BeginWaitCursor();
    SetCursor(hArrow);
    target.RestoreWaitCursor();
    EXPECT_EQ(GetCursor(), hWait) << "restored while waiting";
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), hWait) << "the outer wait goes on";
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), hCross) << "the cursor from before the first wait";
    SetCursor(hArrow);
    target.EndWaitCursor();
    target.RestoreWaitCursor();
    EXPECT_EQ(GetCursor(), hArrow) << "no wait to end or restore";
    target.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), hWait) << "a stray end left the count at zero";
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), hArrow);
}

} // namespace
