// CDialog and data exchange: modal and modeless dialogs, the owner a null parent gets, what DDX_ and
// DDV_ move and refuse, and a failing field that keeps the dialog open on itself.
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// The radio ids run on from kRadio1 so that a button's id minus kRadio1 is its place in the group:
// kRadio3 is 106 - 104 = 2, the value m_radio takes when the third button is checked.
enum : WORD {
    kName = 100,
    kCount = 101,
    kScale = 102,
    kCheck = 103,
    kRadio1 = 104,
    kRadio2 = 105,
    kRadio3 = 106,
    kCombo = 107,
    kList = 108,
    kOther = 109,
};

// The order here is the tab order, and the modeless test relies on kCount coming right after
// kName. WS_GROUP on kRadio1 starts the radio group and WS_GROUP on the combo ends it, so an
// exchange started at kRadio1 covers three buttons. Neither the combo nor the list has a sort
// style, so their items keep the order they are added in.
const WdDialogItemTemplate s_items[] = {
    {"Edit", "", kName, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 80, 12},
    {"Edit", "", kCount, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 26, 40, 12},
    {"Edit", "", kScale, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 60, 26, 40, 12},
    {"Button", "Check", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE, 10, 42, 60, 10},
    {"Button", "One", kRadio1, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 56, 40, 10},
    {"Button", "Two", kRadio2, WS_VISIBLE | BS_AUTORADIOBUTTON, 50, 56, 40, 10},
    {"Button", "Three", kRadio3, WS_VISIBLE | BS_AUTORADIOBUTTON, 90, 56, 40, 10},
    {"ComboBox", "", kCombo, WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 10, 70, 80, 60},
    {"ListBox", "", kList, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 100, 70, 60, 40},
    {"Edit", "", kOther, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 90, 40, 12},
    {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 10, 40, 14},
    {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 130, 28, 40, 14},
};
const WdDialogTemplate s_template = {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     0,
                                     0,
                                     180,
                                     120,
                                     "Exchange",
                                     s_items,
                                     std::size(s_items)};

// Shared by all the dialogs of these tests and not cleared by them: SetUp empties it, and a test
// that runs several dialogs and checks the log empties it between rounds.
std::vector<std::string> g_calls;

// A dialog with one field for each kind of exchange. Its default values lie inside the limits
// DoDataExchange sets, so a test that changes one field sees a refusal of that field alone.
class CExchangeDialog : public CDialog {
public:
    // The cast makes the zero an unsigned id, where a bare 0 could also be read as a null pointer.
    // The template itself is given by InitModalIndirect and is static, so it outlives the dialog.
    explicit CExchangeDialog(CWnd* pParent = nullptr) : CDialog(static_cast<UINT>(0), pParent) {
        InitModalIndirect(&s_template, pParent);
    }
    CString m_name = "abc";
    int m_count = 3;
    double m_scale = 1.5;
    int m_check = 2;
    // Counts from zero within the group; -1 means that no button is checked, which is how the
    // dialog first shows.
    int m_radio = -1;
    int m_combo = 1;
    CString m_list = "beta";
    // Bound to its edit by DDX_Control during the first load, and holding a window just as long as
    // the dialog has one.
    CEdit m_other;

    // Fills the combo and the list before calling the base, because the base call runs the loading
    // exchange. That exchange selects index 1 and the string "beta", and with the lists still
    // empty it would find neither.
    BOOL OnInitDialog() override {
        auto* combo = AfxWndFromHandleAs<CComboBox>(GetDlgItem(kCombo)->m_hWnd);
        for (const char* item : {"red", "green", "blue"})
            combo->AddString(item);
        auto* list = AfxWndFromHandleAs<CListBox>(GetDlgItem(kList)->m_hWnd);
        for (const char* item : {"alpha", "beta", "gamma"})
            list->AddString(item);
        g_calls.push_back("init");
        return CDialog::OnInitDialog();
    }
    // One sequence serves both directions, and m_bSaveAndValidate tells which. Each DDV_ call
    // stands right after the DDX_ call of its field, since a failed save goes back to the field
    // last exchanged. A failure throws, so the fields after it are not saved while those before it
    // already are: with "12" in kCount, m_name is taken, m_count already holds the refused 12, and
    // m_scale is untouched.
    void DoDataExchange(CDataExchange* pDX) override {
        g_calls.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
        DDX_Text(pDX, kName, m_name);
        DDV_MaxChars(pDX, m_name, 5);
        DDX_Text(pDX, kCount, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 10);
        DDX_Text(pDX, kScale, m_scale);
        DDV_MinMaxDouble(pDX, m_scale, -10, 10);
        DDX_Check(pDX, kCheck, m_check);
        DDX_Radio(pDX, kRadio1, m_radio);
        DDX_CBIndex(pDX, kCombo, m_combo);
        DDX_LBString(pDX, kList, m_list);
        DDX_Control(pDX, kOther, m_other);
    }
    // Logs before the base call, which runs the saving exchange and closes the dialog if that
    // succeeds. The log therefore reads "ok" and then "save", even when the save is refused.
    void OnOK() override {
        g_calls.push_back("ok");
        CDialog::OnOK();
    }
};

class DialogTest : public AfxWindowTest {
protected:
    // The call log and the message box script are global, so what an earlier test left in them is
    // dropped here.
    void SetUp() override {
        AfxWindowTest::SetUp();
        g_calls.clear();
        WdResetMessageBoxScript();
    }
    void TearDown() override {
        // Has to come before the reset, which forgets the boxes that were shown.
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        // The slot may point at m_mainSlot, a member of this fixture, and must be let go before
        // the fixture is destroyed.
        AfxSetMainWndSlot(nullptr);
        AfxWindowTest::TearDown();
    }
    static CString Text(HWND dialog, int id) {
        CString text;
        CWnd::FromHandle(::GetDlgItem(dialog, id))->GetWindowText(text);
        return text;
    }
    static void SetText(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }
    // A top-level window that AfxGetMainWnd answers until the test ends.
    bool CreateMain(CWnd& main) {
        // Registers the address of the member, not the window, so the assignment on the next line
        // is seen through it. Both are done before the window is created.
        AfxSetMainWndSlot(&m_mainSlot);
        m_mainSlot = &main;
        return main.CreateEx(0, AFX_WNDFRAMEORVIEW, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                             nullptr, nullptr);
    }
    // What the registered slot points to. By TearDown it can still hold the address of a test's
    // local window that is gone, so nothing should read it after the test body.
    CWnd* m_mainSlot = nullptr;
    // A top-level window for controls exchanged without a dialog.
    static bool CreateTop(CWnd& top) {
        return top.CreateEx(0, AFX_WNDFRAMEORVIEW, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                            nullptr, nullptr);
    }
};

TEST_F(DialogTest, TheControlsShowTheMembersAndOkTakesThemBack) {
    CExchangeDialog dialog;
    std::vector<std::string> shown;
    // DoModal does not return until the dialog ends, so everything that looks at or works the open
    // dialog is queued here first and runs inside its message loop.
    Steps({
        [&] {
            // Read inside the step, because the dialog has a window only while DoModal runs.
            HWND h = dialog.m_hWnd;
            shown = {std::string(Text(h, kName)), std::string(Text(h, kCount)), std::string(Text(h, kScale))};
            EXPECT_EQ(::SendDlgItemMessageA(h, kCheck, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
            for (int id : {kRadio1, kRadio2, kRadio3})
                EXPECT_EQ(::IsDlgButtonChecked(h, id), 0u) << id;
            EXPECT_EQ(::SendDlgItemMessageA(h, kCombo, CB_GETCURSEL, 0, 0), 1);
            EXPECT_EQ(::SendDlgItemMessageA(h, kList, LB_GETCURSEL, 0, 0), 1);
            // The permanent lookup answers the member itself, which shows that DDX_Control
            // attached m_other and not a temporary wrapper.
            EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(h, kOther)), &dialog.m_other);
            // DDV_MaxChars limits what can be typed, not only what is accepted.
            EXPECT_EQ(::SendDlgItemMessageA(h, kName, EM_GETLIMITTEXT, 0, 0), 5);

            SetText(h, kName, "vwxyz"); // as long as the field takes
            // Blanks around a number are accepted: this one is saved as 7.
            SetText(h, kCount, " 7 ");
            SetText(h, kScale, "-0.25");
            ::CheckDlgButton(h, kCheck, BST_CHECKED);
            ::CheckDlgButton(h, kRadio3, BST_CHECKED);
            ::SendDlgItemMessageA(h, kCombo, CB_SETCURSEL, 2, 0);
            ::SendDlgItemMessageA(h, kList, LB_SETCURSEL, 2, 0);
            ::SetFocus(::GetDlgItem(h, kName));
            // The focus is in an edit field, so Return works the default button, OK, through the
            // dialog keyboard and leads to OnOK.
            Key(VK_RETURN);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"abc", "3", "1.5"}));
    // One load and one save: nothing else in the run triggers an exchange.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "load", "ok", "save"}));
    EXPECT_EQ(dialog.m_name, "vwxyz");
    EXPECT_EQ(dialog.m_count, 7);
    EXPECT_DOUBLE_EQ(dialog.m_scale, -0.25);
    EXPECT_EQ(dialog.m_check, 1);
    EXPECT_EQ(dialog.m_radio, 2);
    EXPECT_EQ(dialog.m_combo, 2);
    EXPECT_EQ(dialog.m_list, "gamma");
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_other.m_hWnd, nullptr); // the subclassed control went with the dialog
}

// Combo boxes with an edit field: a prefix and an exact string exchange, and a length limit on the
// field. The first item that merely starts with the exact value must not be the one selected.
TEST_F(DialogTest, ComboBoxesWithAFieldSelectByPrefixOrExactlyAndLimitTheField) {
    enum : WORD { kPrefix = 110, kExact = 111 };
    static const WdDialogItemTemplate items[] = {
        {"ComboBox", "", kPrefix, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 10, 10, 80, 60},
        {"ComboBox", "", kExact, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 10, 30, 80, 60},
        {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 10, 40, 14},
    };
    // Static like its items, because the local class below refers to it and a local class cannot
    // use the automatic variables of the function around it.
    static const WdDialogTemplate combos = {
        DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 150, 60, "Combos", items, std::size(items)};
    class CComboDialog : public CDialog {
    public:
        CComboDialog() : CDialog(static_cast<UINT>(0), nullptr) { InitModalIndirect(&combos, nullptr); }
        CString m_prefix = "gre";
        CString m_exact = "green";
        BOOL OnInitDialog() override {
            // The order of the items is what the test turns on. "gre" matches "greenish" at index
            // 1 first, while the exact "green" has to pass over that item and stop at index 2.
            for (WORD id : {kPrefix, kExact})
                for (const char* item : {"red", "greenish", "green"})
                    ::SendDlgItemMessageA(m_hWnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            return CDialog::OnInitDialog();
        }
        void DoDataExchange(CDataExchange* pDX) override {
            DDX_CBString(pDX, kPrefix, m_prefix);
            DDV_MaxChars(pDX, m_prefix, 8);
            DDX_CBStringExact(pDX, kExact, m_exact);
        }
    };
    CComboDialog dialog;
    // -2 is neither an index nor CB_ERR, which is -1, so a step that did not run cannot pass for a
    // result.
    LRESULT prefixSel = -2, exactSel = -2, limit = 0;
    Steps({
        [&] {
            HWND h = dialog.m_hWnd;
            prefixSel = ::SendDlgItemMessageA(h, kPrefix, CB_GETCURSEL, 0, 0);
            exactSel = ::SendDlgItemMessageA(h, kExact, CB_GETCURSEL, 0, 0);
            // The limit belongs to the edit field, which is a child window of the combo and not
            // the combo itself.
            limit = ::SendMessageA(::GetWindow(::GetDlgItem(h, kPrefix), GW_CHILD), EM_GETLIMITTEXT, 0, 0);
            SetText(h, kExact, "teal"); // typed, in no item
            // Sends what a click on OK would: the button's id in the low word and a notification
            // code of zero.
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(prefixSel, 1);
    EXPECT_EQ(exactSel, 2);
    EXPECT_EQ(limit, 8) << "the combo's field takes no more than the exchange accepts";
    // The member began as "gre". Loading selected "greenish", which put the whole item in the
    // field, and saving reads the field. Its 8 characters are exactly the limit, so the save
    // passes.
    EXPECT_EQ(dialog.m_prefix, "greenish");
    // Saving takes the field's text as it stands, whether or not an item matches it.
    EXPECT_EQ(dialog.m_exact, "teal");
}

// A check box shows the three states as they are and any other value as cleared.
TEST_F(DialogTest, ACheckBoxShowsAValueOutsideItsThreeStatesAsCleared) {
    struct Case {
        int value;
        LRESULT shown;
    };
    for (const Case& c : {Case{0, BST_UNCHECKED}, Case{1, BST_CHECKED}, Case{2, BST_INDETERMINATE},
                          Case{3, BST_UNCHECKED}, Case{-1, BST_UNCHECKED}}) {
        SCOPED_TRACE(c.value);
        CExchangeDialog dialog;
        dialog.m_check = c.value;
        LRESULT shown = -2;
        Steps({
            [&] {
                shown = ::SendDlgItemMessageA(dialog.m_hWnd, kCheck, BM_GETCHECK, 0, 0);
                // Cancel ends the dialog without a save, so the value under test is only ever
                // loaded.
                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, c.shown);
        g_calls.clear();
    }
}

// The exchange needs no dialog: a plain window whose child has the right id will do. The longer
// string is added first, so the exact search for "Al" must go past "Alpha" to index 1, while the
// prefix search stops at index 0.
TEST_F(DialogTest, AListStringIsFoundExactlyOrByPrefixAndATextOfTheLeastLengthPasses) {
    CWnd top;
    ASSERT_TRUE(CreateTop(top));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, CRect(10, 10, 200, 150), &top, 30));
    list.AddString("Alpha");
    list.AddString("Al");
    CDataExchange show(&top, FALSE);
    CString value = "Al";
    DDX_LBStringExact(&show, 30, value);
    EXPECT_EQ(list.GetCurSel(), 1);
    DDX_LBString(&show, 30, value);
    EXPECT_EQ(list.GetCurSel(), 0);
    CDataExchange save(&top, TRUE);
    // Three characters against a least length of three, the edge that still passes. A refusal
    // would throw and show a box that no answer was scripted for.
    DDV_MinLength(&save, CString("abc"), 3, AFX_IDP_PARSE_STRING_SIZE); // no prompt
}

// Saves an edit field's text into a number of type T: the number, or nothing when the field is
// refused (its message box answered).
template <class T>
std::optional<T> SavedNumber(CWnd& top, const char* text) {
    ::SetDlgItemTextA(top.m_hWnd, 40, text);
    // Lets the box of a refused field close at once. The script is not reset here, so the boxes of
    // successive calls add up and the caller can count them at the end.
    WdScriptMessageBoxAnswers({IDOK});
    CDataExchange save(&top, TRUE);
    T value{};
    try {
        DDX_Text(&save, 40, value);
    } catch (CUserException* e) {
        // The exception is caught by pointer, and the one who catches it has to free it, through
        // Delete and not the delete operator.
        e->Delete();
        return std::nullopt;
    }
    return value;
}

TEST_F(DialogTest, ANumberFieldTakesBothEndsOfItsTypeAndNothingPastOrBlank) {
    CWnd top;
    ASSERT_TRUE(CreateTop(top));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 30), &top, 40));
    EXPECT_EQ(SavedNumber<int>(top, "-2147483648"), INT_MIN);
    EXPECT_EQ(SavedNumber<int>(top, "2147483647"), INT_MAX);
    // One below INT_MIN: refused, neither wrapped round nor held at the limit.
    EXPECT_EQ(SavedNumber<int>(top, "-2147483649"), std::nullopt);
    EXPECT_EQ(SavedNumber<short>(top, "-32768"), SHRT_MIN);
    EXPECT_EQ(SavedNumber<short>(top, "32768"), std::nullopt);
    EXPECT_EQ(SavedNumber<UINT>(top, "0"), 0u);
    // A minus sign on an unsigned type is refused and does not wrap to a large number.
    EXPECT_EQ(SavedNumber<UINT>(top, "-1"), std::nullopt);
    // Blanks on both sides and a plus sign are all allowed.
    EXPECT_EQ(SavedNumber<BYTE>(top, " +0 "), 0);
    EXPECT_EQ(SavedNumber<BYTE>(top, "255"), 255);
    EXPECT_EQ(SavedNumber<BYTE>(top, "256"), std::nullopt);
    // A field left blank holds no number, not zero.
    EXPECT_EQ(SavedNumber<int>(top, ""), std::nullopt);
    EXPECT_EQ(SavedNumber<double>(top, "  "), std::nullopt);
    // One box for each refusal above: one past the end for int, short, UINT and BYTE, and the two
    // blank fields.
    EXPECT_EQ(WdShownMessageBoxes().size(), 6u);
    // Takes the child edit's window with it while both C++ objects are still alive; left to the
    // end of the scope, edit would be destructed first, being declared later.
    top.DestroyWindow();
}

// Whether a range check of a saved value refuses it (its message box answered).
bool Refused(CWnd& top, const std::function<void(CDataExchange*)>& check) {
    // Starts afresh on each call, unlike SavedNumber, so that the caller sees the boxes of this
    // one check.
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    CDataExchange save(&top, TRUE);
    try {
        check(&save);
    } catch (CUserException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// The bounds are tried with the value given directly, so no control is filled or read. Each width
// has its own DDV_ function and is tried at an end of its range, because a comparison that left
// the end out would show only there.
TEST_F(DialogTest, ARangeTakesBothItsEndsAndNothingPast) {
    CWnd top;
    ASSERT_TRUE(CreateTop(top));
    struct Case {
        const char* what;
        std::function<void(CDataExchange*)> check;
        bool refused;
    } cases[] = {
        {"int low", [](CDataExchange* pDX) { DDV_MinMaxInt(pDX, 1, 1, 9); }, false},
        {"int high", [](CDataExchange* pDX) { DDV_MinMaxInt(pDX, 9, 1, 9); }, false},
        {"int past", [](CDataExchange* pDX) { DDV_MinMaxInt(pDX, 10, 1, 9); }, true},
        {"long high", [](CDataExchange* pDX) { DDV_MinMaxLong(pDX, 9, 1, 9); }, false},
        {"uint high", [](CDataExchange* pDX) { DDV_MinMaxUInt(pDX, 9, 1, 9); }, false},
        {"uint below", [](CDataExchange* pDX) { DDV_MinMaxUInt(pDX, 0, 1, 9); }, true},
        {"short high", [](CDataExchange* pDX) { DDV_MinMaxShort(pDX, 9, 1, 9); }, false},
        {"byte high", [](CDataExchange* pDX) { DDV_MinMaxByte(pDX, 255, 0, 255); }, false},
        {"double high", [](CDataExchange* pDX) { DDV_MinMaxDouble(pDX, 10.0, -10, 10); }, false},
        {"double past", [](CDataExchange* pDX) { DDV_MinMaxDouble(pDX, 10.5, -10, 10); }, true},
        {"float low", [](CDataExchange* pDX) { DDV_MinMaxFloat(pDX, -10.0f, -10, 10); }, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Refused(top, c.check), c.refused) << c.what;
        // A refusal tells the user exactly once, and a value that passes says nothing.
        EXPECT_EQ(WdShownMessageBoxes().size(), c.refused ? 1u : 0u) << c.what;
    }
    // The last check passes and leaves its scripted answer unused.
    WdResetMessageBoxScript();
    top.DestroyWindow();
}

// Only a failed save goes back to the field last exchanged: a failure while the fields are being
// filled leaves the focus where it is.
TEST_F(DialogTest, AFailureWhileFillingTheFieldsLeavesTheFocusAlone) {
    CWnd top;
    ASSERT_TRUE(CreateTop(top));
    CEdit focused, last;
    ASSERT_TRUE(focused.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 30), &top, 40));
    ASSERT_TRUE(last.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 40, 200, 60), &top, 41));
    focused.SetFocus();
    ASSERT_EQ(::GetFocus(), focused.m_hWnd);
    CDataExchange load(&top, FALSE);
    // Makes field 41 the one last exchanged, the field a failed save would move the focus to.
    load.PrepareEditCtrl(41);
    bool failed = false;
    try {
        // Throws when loading too; what differs from a save is what happens to the focus.
        load.Fail();
    } catch (CUserException* e) {
        e->Delete();
        failed = true;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(::GetFocus(), focused.m_hWnd);
    top.DestroyWindow();
}

TEST_F(DialogTest, AFieldThatFailsKeepsTheDialogOpenOnIt) {
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // "12" reads as a number and fails the range check, so its message names the bounds.
    // "99999999999" does not fit an int, so it fails earlier, as text that is no whole number.
    // "1.5x" is refused whole and not cut to 1.5.
    const Case cases[] = {
        {kCount, "12", "Please enter a whole number between 1 and 10."},
        {kCount, "seven", "Please enter a whole number."},
        {kCount, "99999999999", "Please enter a whole number."},
        {kScale, "1.5x", "Please enter a number."},
        {kScale, "10.5", "Please enter a number between -10 and 10."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        CExchangeDialog dialog;
        bool open = false;
        int focusId = 0;
        DWORD selection = 0;
        // The first step's SendMessage returns after the box has been answered and the save given
        // up. The second step then finds the dialog as the failure left it and cancels it.
        Steps({
            [&] {
                SetText(dialog.m_hWnd, c.id, c.text);
                dialog.SendMessage(WM_COMMAND, IDOK, 0);
            },
            [&] {
                open = ::IsWindowVisible(dialog.m_hWnd);
                focusId = ::GetDlgCtrlID(::GetFocus());
                // EM_GETSEL packs the start of the selection in the low word and its end in the
                // high word. For "seven" that is 0 and 5: the whole text is selected, ready to be
                // typed over.
                selection = static_cast<DWORD>(::SendDlgItemMessageA(dialog.m_hWnd, c.id, EM_GETSEL, 0, 0));
                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            },
        });
        g_calls.clear();
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_EQ(focusId, c.id);
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), std::string(c.text).size());
        auto boxes = WdShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        // A single "save": the cancel that closes the dialog runs no exchange.
        EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "load", "ok", "save"}));
    }
}

TEST_F(DialogTest, ATooLongTextIsRefusedWithTheLimitInTheMessage) {
    WdScriptMessageBoxAnswers({IDOK});
    CExchangeDialog dialog;
    // The limit on the field holds back typing, not text set by the program, so loading these 8
    // characters raises no complaint. The save then refuses them against the limit of 5.
    dialog.m_name = "abcdefgh"; // longer than the field takes: the program set it so
    HWND shownOn = nullptr;
    Steps({
        [&] {
            // Kept for the check of the box's owner, since dialog.m_hWnd is null once DoModal has
            // returned.
            shownOn = dialog.m_hWnd;
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&] { dialog.EndDialog(IDCANCEL); },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please enter no more than 5 characters.");
    EXPECT_EQ(boxes[0].owner, shownOn);
}

TEST_F(DialogTest, ANullParentMeansTheMainWindowsLastActivePopup) {
    CWnd main;
    ASSERT_TRUE(CreateMain(main));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AFX_WND, "popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 200, 100,
                               main.m_hWnd, nullptr));
    // Being active is what makes the popup the main window's last active popup. The check below
    // makes sure of that before the dialog depends on it.
    popup.SetActiveWindow();
    ASSERT_EQ(::GetLastActivePopup(main.m_hWnd), popup.m_hWnd);

    CExchangeDialog dialog;
    HWND owner = nullptr;
    // Both flags start as the opposite of what is expected, so the test fails if the idle work
    // does not run.
    BOOL ownerEnabled = TRUE;
    BOOL mainEnabled = TRUE;
    WhenIdle([&] {
        owner = ::GetWindow(dialog.m_hWnd, GW_OWNER);
        ownerEnabled = ::IsWindowEnabled(owner);
        mainEnabled = main.IsWindowEnabled();
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(owner, popup.m_hWnd);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(mainEnabled) << "a click on the main window would reach it while the dialog runs";
    // Both windows were disabled for the dialog, the owner and the main window behind it, and both
    // must take input again afterwards.
    EXPECT_TRUE(popup.IsWindowEnabled());
    EXPECT_TRUE(main.IsWindowEnabled());
}

// Activation goes back to the owner only when the dialog still had it at its end.
TEST_F(DialogTest, TheOwnerIsActiveAgainUnlessAnotherWindowTookActivation) {
    CWnd main;
    ASSERT_TRUE(CreateMain(main));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AFX_WNDFRAMEORVIEW, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 0, 200,
                               100, nullptr, nullptr));
    // In the first round the dialog is still active when it ends, so main gets activation back. In
    // the second, other has taken it and must keep it. Other is not the dialog's owner and is free
    // to be activated while the dialog runs.
    for (BOOL bOtherTakesIt : {FALSE, TRUE}) {
        SCOPED_TRACE(bOtherTakesIt);
        main.SetActiveWindow();
        CExchangeDialog dialog(&main);
        WhenIdle([&] {
            if (bOtherTakesIt)
                other.SetActiveWindow();
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(::GetActiveWindow(), bOtherTakesIt ? other.m_hWnd : main.m_hWnd);
    }
    other.DestroyWindow();
}

TEST_F(DialogTest, EndingInInitDialogNeverShowsTheDialog) {
    class CQuickDialog : public CExchangeDialog {
    public:
        bool m_everShown = false;
        BOOL OnInitDialog() override {
            // The base runs the whole load first, so the dialog is ended with its fields already
            // filled.
            CExchangeDialog::OnInitDialog();
            EndDialog(42);
            return TRUE;
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            // A nonzero wParam means the window is being shown; zero would mean it is being
            // hidden.
            if (message == WM_SHOWWINDOW && wParam)
                m_everShown = true;
            return CExchangeDialog::WindowProc(message, wParam, lParam);
        }
    };
    CQuickDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_FALSE(dialog.m_everShown);
}

TEST_F(DialogTest, AModelessDialogLivesUntilItIsDestroyed) {
    CWnd main;
    ASSERT_TRUE(CreateMain(main));
    // Given no parent, so the main window becomes its owner, as the check after its creation
    // shows.
    CExchangeDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&s_template));
    EXPECT_EQ(::GetWindow(dialog.m_hWnd, GW_OWNER), main.m_hWnd);
    EXPECT_EQ(Text(dialog.m_hWnd, kName), "abc");
    dialog.ShowWindow(SW_SHOW);
    ::SetFocus(::GetDlgItem(dialog.m_hWnd, kName));
    // The dialog keyboard reaches it through PreTranslateMessage: Tab moves to the next field.
    MSG msg{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // TRUE means the message was used up as dialog navigation and must not be dispatched as well.
    // The focus goes from kName to kCount, the next tab stop in s_items.
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), kCount);
    // With no modal loop to leave, ending the dialog just hides it. The window lives on until
    // DestroyWindow, which also clears m_hWnd.
    dialog.EndDialog(IDCANCEL);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, HelpShowsTheContextsTextOrSaysThereIsNone) {
    WdScriptMessageBoxAnswers({IDOK});
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AFX_WND, "help", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // A context with no text still brings up a box, owned by the window that asked, so the request
    // does not pass in silence. The answer scripted above closes it.
    wnd.WinHelp(HID_BASE_RESOURCE + 9999);
    auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No help is available for this item.");
    EXPECT_EQ(boxes[0].caption, "Help");
    EXPECT_EQ(boxes[0].owner, wnd.m_hWnd);
}

} // namespace
} // namespace wd::test
