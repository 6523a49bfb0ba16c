// Property sheets: pages made when first shown, the order in which pages hear of activation, OK,
// Apply and Cancel, a page that refuses to be left, the buttons a sheet hides, and the keys it
// takes.
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/dialogs/property_sheet.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Drives CPropertySheet with small pages through mouse, keys and direct calls, and checks which
// page is active, which windows exist and what the pages' members hold. Each CValuePage writes its
// notifications into one shared list, so the tests can compare the order in which the sheet calls
// its pages. Values move between fields and members when a page is activated or left; OK and Apply
// then tell the pages to apply. Modal tests queue their steps before DoModal, while modeless ones
// call Create, act at once and close the window themselves.
enum : WORD { kValue = 200, kFlag = 201 };

// Both page templates use these items, so the same control ids exist on both pages and a field
// must be looked up through its own page's window. The static text stands first so that a template
// with a count of 1 has no field.
const WdDialogItemTemplate s_items[] = {
    {"Static", "Value:", 0xFFFF, WS_VISIBLE, 5, 7, 30, 8},
    {"Edit", "", kValue, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 40, 5, 50, 12},
    {"Button", "Flag", kFlag, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 40, 22, 60, 10},
};
const WdDialogTemplate s_first = {DS_CONTROL | WS_CHILD, 0, 0, 160, 60, "First", s_items, std::size(s_items)};
const WdDialogTemplate s_second = {DS_CONTROL | WS_CHILD, 0, 0, 140, 80, "Second", s_items,
                                   std::size(s_items)};

std::vector<std::string> g_calls;

class CValuePage : public CPropertyPage {
public:
    // The page keeps a pointer to the template, so the template must outlive it.
    CValuePage(const char* name, const WdDialogTemplate* t) : m_name(name) { m_lpDialogTemplate = t; }
    std::string m_name;
    int m_value = 1;
    int m_flag = 0;

    void Note(const char* what) { g_calls.push_back(std::string(what) + " " + m_name); }
    BOOL OnInitDialog() override {
        Note("init");
        return CPropertyPage::OnInitDialog();
    }
    // A value outside 1 to 9 fails the exchange at the check, so the flag after it is not read.
    // With 12 in the field the page refuses to be left.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kValue, m_value);
        DDV_MinMaxInt(pDX, m_value, 1, 9);
        DDX_Check(pDX, kFlag, m_flag);
    }
    BOOL OnSetActive() override {
        Note("set active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        Note("kill active");
        return CPropertyPage::OnKillActive();
    }
    // No exchange is needed here: OnKillActive has already brought the active page's fields into
    // the members by the time the sheet applies.
    void OnOK() override { Note("ok"); }
    void OnCancel() override { Note("cancel"); }
};

// A sheet that opens on its second page, chosen while its window is made.
class CSecondFirstSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    // The base must succeed first, since it makes what SetActivePage needs; -1 makes the creation
    // of the window fail.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CPropertySheet::OnCreate(cs) == -1)
            return -1;
        SetActivePage(1);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSecondFirstSheet, CPropertySheet)
ON_WM_CREATE()
END_MESSAGE_MAP()

class PropertySheetTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        g_calls.clear();
        WdResetMessageBoxScript();
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        AfxWindowTest::TearDown();
    }
    // Clicks the tab of a page.
    void ClickTab(CPropertySheet& sheet, int page) {
        CRect r;
        sheet.GetTabControl()->GetItemRect(page, &r);
        Click(sheet.GetTabControl()->m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    }
    void ClickButton(CPropertySheet& sheet, int id) { Click(::GetDlgItem(sheet.m_hWnd, id), 3, 3); }
    static bool Shown(HWND sheet, int id) {
        // False for a button that does not exist as well as for a hidden one.
        HWND h = ::GetDlgItem(sheet, id);
        return h && ::IsWindowVisible(h);
    }

    // Members are destroyed in reverse order, so the sheet goes before the pages it points to.
    CValuePage m_first{"first", &s_first};
    CValuePage m_second{"second", &s_second};
    CPropertySheet m_sheet{"Settings"};
};

// Results are kept in locals or checked inside the steps, because the pages' windows are gone once
// DoModal returns. The 4 typed on the first page must survive two tab changes: leaving stores it
// in m_value, and returning writes it back to the field.
TEST_F(PropertySheetTest, PagesAreMadeOnFirstShowAndOkAppliesThemAll) {
    bool secondMadeAtStart = true;
    Steps({
        [&] {
            secondMadeAtStart = m_second.m_hWnd != nullptr;
            ::SetDlgItemTextA(m_first.m_hWnd, kValue, "4");
            ClickTab(m_sheet, 1);
        },
        [&] {
            EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
            EXPECT_FALSE(m_first.IsWindowVisible());
            EXPECT_TRUE(m_second.IsWindowVisible());
            ::CheckDlgButton(m_second.m_hWnd, kFlag, BST_CHECKED);
            ClickTab(m_sheet, 0); // back: the first page shows its members again
        },
        [&] {
            EXPECT_EQ(CWnd::FromHandle(::GetDlgItem(m_first.m_hWnd, kValue))->GetDlgCtrlID(), kValue);
            CString text;
            m_first.GetDlgItemText(kValue, text);
            EXPECT_EQ(text, "4");
            ClickButton(m_sheet, IDOK);
        },
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_FALSE(secondMadeAtStart);
    EXPECT_EQ(m_first.m_value, 4);
    EXPECT_EQ(m_second.m_flag, 1);
    // A page is initialised once, so going back adds no second init. OK sends kill active to the
    // active page alone, then ok to both pages, since both have been made.
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "init first", "set active first",                        // shown at start
                           "kill active first", "init second", "set active second", // first tab click
                           "kill active second", "set active first",                // back
                           "kill active first", "ok first", "ok second",            // OK
                       }));
    EXPECT_EQ(m_sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, APageWithABadFieldIsNeitherLeftNorApplied) {
    // One answer for the refused tab click and one for the refused OK. Cancel validates nothing,
    // so exactly two boxes are expected below.
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    int activeAfterClick = -1;
    bool stillOpen = false;
    Steps({
        [&] {
            ::SetDlgItemTextA(m_first.m_hWnd, kValue, "12");
            ClickTab(m_sheet, 1);
        },
        [&] {
            activeAfterClick = m_sheet.GetActiveIndex();
            ClickButton(m_sheet, IDOK);
        },
        [&] {
            stillOpen = m_sheet.IsWindowVisible();
            // The failed check puts the focus back on the field at fault.
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), kValue);
            ClickButton(m_sheet, IDCANCEL);
        },
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(activeAfterClick, 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "ok first"), 0); // never applied
    ASSERT_EQ(WdShownMessageBoxes().size(), 2u);
    // Cancel resets only the pages that were made.
    EXPECT_EQ(g_calls.back(), "cancel first");
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "init second"), 0);
}

TEST_F(PropertySheetTest, TheSheetShowsTheButtonsItsFlagsAskFor) {
    struct Case {
        DWORD flags;
        bool apply, help;
    };
    // Help is absent unless asked for, Apply present unless refused. The rightmost button changes
    // with the case: Cancel for PSH_NOAPPLYNOW alone, Apply by default, Help wherever it is shown.
    for (const Case& c : {Case{PSH_DEFAULT, true, false}, Case{PSH_NOAPPLYNOW, false, false},
                          Case{PSH_HASHELP, true, true}, Case{PSH_NOAPPLYNOW | PSH_HASHELP, false, true}}) {
        SCOPED_TRACE(c.flags);
        m_sheet.m_psh.dwFlags = c.flags;
        bool ok = false, cancel = false, apply = false, help = false;
        int okRight = 0, sheetRight = 0;
        // Positions and visibility must be read while the sheet runs; the callback then ends it,
        // so the same sheet object can be run again for the next case.
        WhenIdle([&] {
            HWND h = m_sheet.m_hWnd;
            ok = Shown(h, IDOK);
            cancel = Shown(h, IDCANCEL);
            apply = Shown(h, ID_APPLY_NOW);
            help = Shown(h, IDHELP);
            // The last shown button ends where the tabs end.
            CRect button, tabs;
            ::GetWindowRect(::GetDlgItem(h, c.help ? IDHELP : c.apply ? ID_APPLY_NOW : IDCANCEL), &button);
            m_sheet.GetTabControl()->GetWindowRect(&tabs);
            okRight = button.right;
            sheetRight = tabs.right;
            m_sheet.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(apply, c.apply);
        EXPECT_EQ(help, c.help);
        EXPECT_EQ(okRight, sheetRight);
    }
}

TEST_F(PropertySheetTest, ApplyIsAvailableWhileAPageIsChanged) {
    bool before = true, changed = false, after = true;
    std::vector<std::string> applied;
    Steps({
        [&] {
            before = ::IsWindowEnabled(::GetDlgItem(m_sheet.m_hWnd, ID_APPLY_NOW));
            ::SetDlgItemTextA(m_first.m_hWnd, kValue, "7");
            m_first.SetModified();
            changed = ::IsWindowEnabled(::GetDlgItem(m_sheet.m_hWnd, ID_APPLY_NOW));
            // Drops the entries from opening the sheet, so that the list copied in the next step
            // holds what Apply caused.
            g_calls.clear();
            ClickButton(m_sheet, ID_APPLY_NOW);
        },
        [&] {
            applied = g_calls;
            after = ::IsWindowEnabled(::GetDlgItem(m_sheet.m_hWnd, ID_APPLY_NOW));
            m_sheet.PressButton(PSBTN_CANCEL);
        },
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(before);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(after);
    // The second page was not made, so Apply does not reach it, and the first stays active without
    // a new set active.
    EXPECT_EQ(applied, (std::vector<std::string>{"kill active first", "ok first"}));
    EXPECT_EQ(m_first.m_value, 7); // applied, and Cancel does not take it back
}

TEST_F(PropertySheetTest, ControlTabGoesToTheFirstFieldOfTheNextPageAndControlPageUpBack) {
    int after = -1, back = -1;
    bool focusOnFirstField = false;
    Steps({
        [&] {
            // Control has to be down when Tab is handled, and is let up in the same step so that
            // it does not affect later keys.
            Display().Key(VK_CONTROL, true);
            Key(VK_TAB);
            Display().Key(VK_CONTROL, false);
        },
        [&] {
            after = m_sheet.GetActiveIndex();
            focusOnFirstField = ::GetFocus() == ::GetDlgItem(m_second.m_hWnd, kValue);
            Display().Key(VK_CONTROL, true);
            Key(VK_PRIOR);
            Display().Key(VK_CONTROL, false);
        },
        [&] {
            back = m_sheet.GetActiveIndex();
            m_sheet.EndDialog(IDCANCEL);
        },
    });
    m_sheet.DoModal();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(focusOnFirstField);
    EXPECT_EQ(back, 0);
}

TEST_F(PropertySheetTest, ASheetMayChooseItsFirstPageWhileItIsMade) {
    CSecondFirstSheet sheet("Second first");
    sheet.AddPage(&m_first);
    sheet.AddPage(&m_second);
    int active = -1;
    bool firstMade = true;
    // Had the sheet opened its first page before turning to the second, the first would have a
    // window by now.
    WhenIdle([&] {
        active = sheet.GetActiveIndex();
        firstMade = m_first.m_hWnd != nullptr;
        Display().SavePng(Display().Windows().front(), OutputPath("property_sheet.png"));
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(firstMade);
}

// Pages and their sheet may go in either order, a shown sheet's pages too: whichever goes first
// leaves the other nothing to reach.
TEST_F(PropertySheetTest, AModelessSheetIsMadeShownAndKnowsItsPages) {
    // Built from the same template as the first page but not added, so the lookup must go by
    // object.
    CValuePage stranger("stranger", &s_first);
    EXPECT_EQ(m_sheet.GetPageIndex(&m_second), 1);
    EXPECT_EQ(m_sheet.GetPageIndex(&stranger), -1);
    ASSERT_TRUE(m_sheet.Create());
    EXPECT_TRUE(m_sheet.IsWindowVisible());
    EXPECT_EQ(m_sheet.GetActivePage(), &m_first);
    EXPECT_TRUE(m_sheet.SetActivePage(0)) << "the page already active may be chosen again";
    EXPECT_FALSE(m_sheet.SetActivePage(2));
    EXPECT_TRUE(m_sheet.SetActivePage(1));
    EXPECT_EQ(m_sheet.GetActivePage(), &m_second);
    // Buttons it does not have are not pressed; messages of other windows are not its own.
    EXPECT_FALSE(m_sheet.PressButton(PSBTN_OK - 1));
    EXPECT_FALSE(m_sheet.PressButton(PSBTN_HELP + 1));
    EXPECT_FALSE(m_sheet.PressButton(PSBTN_APPLYNOW)) << "disabled while no page has changed";
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AFX_WND, "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    // The message below is handed straight to PreTranslateMessage, so the key state must already
    // show Control as down; Pump lets the press be taken in first.
    Display().Key(VK_CONTROL, true);
    Pump();
    MSG key{other.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(m_sheet.PreTranslateMessage(&key));
    EXPECT_EQ(m_sheet.GetActivePage(), &m_second) << "Control+Tab in another window turns no page";
    Display().Key(VK_CONTROL, false);
    Pump();
    MSG notInput{m_sheet.m_hWnd, WM_NULL, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(m_sheet.PreTranslateMessage(&notInput)) << "not input: the loop dispatches it";
    // Ending it destroys it: there is no modal run to end.
    EXPECT_TRUE(m_sheet.IsModeless());
    HWND hSheet = m_sheet.m_hWnd;
    m_sheet.EndDialog(IDOK);
    EXPECT_FALSE(::IsWindow(hSheet));
}

TEST_F(PropertySheetTest, TheSheetTakesTheFontOfItsFirstPage) {
    // Same as s_first except for the caption and the named font of size 14, so the font is what
    // sets the two pages apart.
    const WdDialogTemplate large = {
        DS_CONTROL | WS_CHILD, 0, 0, 160, 60, "Large", s_items, std::size(s_items), "MS Sans Serif", 14};
    const auto fontHeight = [](CPropertyPage& first, CPropertyPage& second) {
        CPropertySheet sheet("Fonts");
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        EXPECT_TRUE(sheet.Create());
        LOGFONT font{};
        sheet.GetFont()->GetLogFont(&font);
        sheet.DestroyWindow();
        // lfHeight is negative when it gives the character height, so the sizes are compared
        // without their sign.
        return std::abs(font.lfHeight);
    };
    CValuePage small("small", &s_first), big("big", &large);
    // The same two pages in both orders: the sheet's font must follow the first, not the larger.
    EXPECT_LT(fontHeight(small, big), fontHeight(big, small));
}

TEST_F(PropertySheetTest, HelpIsShownOnlyForAPageThatHasSome) {
    m_sheet.m_psh.dwFlags = PSH_HASHELP;
    m_second.m_nIDHelp = 9999;
    ASSERT_TRUE(m_sheet.Create());
    m_sheet.SendMessage(WM_COMMAND, IDHELP);
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << "the first page has no help";
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    // The help window is a message box here, and its answer must be set before the button is
    // pressed.
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_TRUE(m_sheet.PressButton(PSBTN_HELP));
    Pump();
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "the help window of the second page's context";
    m_sheet.DestroyWindow();
}

// The first field of the first page has the focus; Tab moves between fields and Ctrl+Page Down to
// the next page, each as its key goes down.
TEST_F(PropertySheetTest, AModelessSheetTakesItsKeysAsTheyGoDown) {
    ASSERT_TRUE(m_sheet.Create());
    HWND value = ::GetDlgItem(m_first.m_hWnd, kValue);
    HWND flag = ::GetDlgItem(m_first.m_hWnd, kFlag);
    EXPECT_EQ(::GetFocus(), value);
    MSG tab{value, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(m_sheet.PreTranslateMessage(&tab));
    EXPECT_EQ(::GetFocus(), flag);
    Display().Key(VK_CONTROL, true);
    Pump();
    // Page Down's key-down turns to page 1. With two pages, a turn on the key-up as well would go
    // round to page 0, so the index must still be 1 after it.
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG next{flag, message, VK_NEXT, 0, 0, {0, 0}};
        m_sheet.PreTranslateMessage(&next);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1) << message;
    }
    Display().Key(VK_CONTROL, false);
    Pump();
    m_sheet.DestroyWindow();
}

// A page with no field to take the focus leaves it to the tabs.
TEST_F(PropertySheetTest, ASheetWhosePageHasNoFieldHasTheFocusOnItsTabs) {
    // A count of 1 takes just the static text from the shared items.
    const WdDialogTemplate fieldless = {DS_CONTROL | WS_CHILD, 0, 0, 160, 60, "Fieldless", s_items, 1};
    CPropertySheet sheet("Fieldless");
    CPropertyPage page;
    page.m_lpDialogTemplate = &fieldless;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(::GetFocus(), sheet.GetTabControl()->m_hWnd);
    sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, ControlShiftTabGoesToThePageBeforeAndControlTabToTheOneAfter) {
    CValuePage third("third", &s_first);
    m_sheet.AddPage(&third);
    ASSERT_TRUE(m_sheet.Create());
    Display().Key(VK_CONTROL, true);
    Display().Key(VK_SHIFT, true);
    Pump();
    // The message is used twice. It names no modifiers; the sheet reads Control and Shift from the
    // key state, which is changed between the calls.
    MSG tab{::GetDlgItem(m_first.m_hWnd, kValue), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    m_sheet.PreTranslateMessage(&tab);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2) << "from the first, round to the last";
    Display().Key(VK_SHIFT, false);
    Pump();
    m_sheet.PreTranslateMessage(&tab);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0) << "without Shift, from the last round to the first";
    Display().Key(VK_CONTROL, false);
    Pump();
    m_sheet.DestroyWindow();
}

// A page shown again shows what its members hold by then.
TEST_F(PropertySheetTest, APageShownAgainShowsItsMembers) {
    ASSERT_TRUE(m_sheet.Create());
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    // Set while the page is hidden: leaving it stored 1, and showing it again must write the
    // member to the field rather than keep the old text.
    m_first.m_value = 7;
    ASSERT_TRUE(m_sheet.SetActivePage(0));
    CString text;
    m_first.GetDlgItemText(kValue, text);
    EXPECT_EQ(text, "7");
    m_sheet.DestroyWindow();
}

// A shown sheet whose only page is removed (named by its object) has none active, and shows the
// next page added.
TEST_F(PropertySheetTest, AShownSheetEmptiedShowsThePageAddedNext) {
    CPropertySheet sheet("Emptied");
    CValuePage only("only", &s_first);
    CValuePage next("next", &s_second);
    sheet.AddPage(&only);
    ASSERT_TRUE(sheet.Create());
    // The page count falls to 0 while the window stays, so GetActivePage must answer null and
    // AddPage must activate the newcomer itself.
    sheet.RemovePage(&only);
    EXPECT_EQ(sheet.GetPageCount(), 0);
    EXPECT_EQ(sheet.GetActivePage(), nullptr);
    sheet.AddPage(&next);
    EXPECT_EQ(sheet.GetActivePage(), &next);
    EXPECT_TRUE(next.IsWindowVisible());
    sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, TheStartPageIsTheOneAskedForOrElseTheFirst) {
    // Start 2 is past the last of two pages, so the sheet falls back to page 0.
    for (auto [start, shown] : {std::pair{0u, 0}, std::pair{1u, 1}, std::pair{2u, 0}}) {
        m_sheet.m_psh.nStartPage = start;
        ASSERT_TRUE(m_sheet.Create());
        EXPECT_EQ(m_sheet.GetActiveIndex(), shown) << start;
        m_sheet.DestroyWindow();
    }
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftIsNotLeftForAnother) {
    ASSERT_TRUE(m_sheet.Create());
    ::SetDlgItemTextA(m_first.m_hWnd, kValue, "12");
    // The test calls SetActivePage directly, yet it goes through the same check as a tab click: 12
    // fails, the box is answered and the call returns false.
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    m_sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, ASheetWithNoPagesIsMadeAndShowsNoneUntilAPageIsAdded) {
    CPropertySheet empty("Empty");
    ASSERT_TRUE(empty.Create());
    EXPECT_EQ(empty.GetActivePage(), nullptr);
    EXPECT_EQ(empty.GetPageIndex(empty.GetActivePage()), -1) << "no page is active, so none has an index";
    // The first page added is shown; the next is only listed.
    CValuePage first("added first", &s_first);
    CValuePage second("added second", &s_second);
    empty.AddPage(&first);
    empty.AddPage(&second);
    EXPECT_EQ(empty.GetActivePage(), &first);
    EXPECT_EQ(empty.GetTabControl()->GetItemCount(), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "set active added first"), 1);
    empty.DestroyWindow();
}

TEST_F(PropertySheetTest, AModalSheetGivesTheActivationBackToItsOwner) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AFX_WND, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    owner.SetActiveWindow();
    CPropertySheet sheet("Owned", &owner);
    CValuePage page("page", &s_first);
    sheet.AddPage(&page);
    Steps({[&] { sheet.EndDialog(IDOK); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The owner is disabled during the modal run, so it must be enabled before the activation can
    // return to it.
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
}

// The active page's object going while the sheet shows: the page after it is the active one.
TEST_F(PropertySheetTest, AShownSheetWhoseActivePageGoesHasTheNextOneActive) {
    CPropertySheet sheet("Going");
    auto pFirst = std::make_unique<CValuePage>("first", &s_first);
    CValuePage second("second", &s_second);
    sheet.AddPage(pFirst.get());
    sheet.AddPage(&second);
    ASSERT_TRUE(sheet.Create());
    ASSERT_EQ(sheet.GetActivePage(), pFirst.get());
    // The page's destruction takes it out of the sheet; what was index 1 becomes index 0 and
    // active.
    pFirst.reset();
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetActivePage(), &second);
    sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, RemovingTheActivePageShowsTheOneAfterItOrElseTheOneBefore) {
    CValuePage third("third", &s_first);
    m_sheet.AddPage(&third);
    ASSERT_TRUE(m_sheet.Create());
    m_sheet.RemovePage(0);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_second);
    EXPECT_TRUE(m_second.IsWindowVisible());
    // After the first removal the second page is at 0 and the third at 1. Removing the third
    // leaves none after it, so the sheet turns back to 0.
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    m_sheet.RemovePage(1);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_second);
    m_sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, PagesAndTheirSheetGoInEitherOrder) {
    for (const bool bShown : {false, true}) {
        SCOPED_TRACE(bShown ? "shown" : "never shown");
        auto pSheet = std::make_unique<CPropertySheet>("Order");
        {
            // This inner scope ends the pages while the sheet lives on; a page must take itself
            // out of the sheet, or the count would stay 2.
            CValuePage first("first", &s_first);
            CValuePage second("second", &s_second);
            pSheet->AddPage(&first);
            pSheet->AddPage(&second);
            if (bShown) {
                // Ends the modal run at once; the run matters because the sheet has then shown a
                // page and made its window.
                WhenIdle([&] { pSheet->EndDialog(IDCANCEL); });
                pSheet->DoModal();
            }
        }
        EXPECT_EQ(pSheet->GetPageCount(), 0);
        pSheet.reset();

        // The other order: the sheet goes first and must clear the page's link to it, or kept
        // would hold a dangling pointer.
        auto pOther = std::make_unique<CPropertySheet>("Order");
        CValuePage kept("kept", &s_first);
        pOther->AddPage(&kept);
        pOther.reset();
        EXPECT_EQ(kept.GetSheet(), nullptr);
    }
}

} // namespace
} // namespace wd::test
