/*
 * Moves values between a dialog's controls and the program's variables, in the direction given by
 * m_bSaveAndValidate. UpdateData makes a CDataExchange and calls DoDataExchange, where DDX_
 * functions transfer a value and DDV_ functions check it. PrepareCtrl and PrepareEditCtrl record
 * the control last used, and Fail and DDV_MaxChars act on that record, so a check has to come
 * directly after the transfer of its own field. A refused value is explained in a message box,
 * then Fail throws, and UpdateData turns the exception into FALSE. Variables exchanged before the
 * refused field already hold their new values by then.
 */
#include "platform/afx/dialogs/data_exchange.h"

#include "platform/afx/core/exception.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Tells the user why a field is refused, in a box owned by the dialog.
void Prompt(CDataExchange* pDX, const CString& text) {
    ::MessageBoxA(pDX->m_pDlgWnd->m_hWnd, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void Prompt(CDataExchange* pDX, UINT nIDPrompt) {
    CString text;
    text.LoadString(nIDPrompt);
    Prompt(pDX, text);
}

// The bounds come as finished text, because integer and real fields format them differently.
void PromptRange(CDataExchange* pDX, UINT nIDPrompt, const std::string& low, const std::string& high) {
    CString text;
    AfxFormatString2(text, nIDPrompt, low.c_str(), high.c_str());
    Prompt(pDX, text);
}

CString WindowText(HWND hWnd) {
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

// Sets a control's text only when it differs, so that an unchanged field neither flickers nor
// loses its selection.
void SetWindowTextIfChanged(HWND hWnd, LPCSTR text) {
    if (WindowText(hWnd) != text)
        ::SetWindowTextA(hWnd, text);
}

// The text of a number field without the blanks around it.
std::string Trimmed(const CString& text) {
    std::string s(static_cast<LPCSTR>(text));
    // Only spaces and tabs count as blanks. For "  12 " first is 2 and last is 3, so two
    // characters are kept; a text of blanks alone gives an empty string, which ParseNumber
    // refuses.
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// A number filling the whole text (blanks around it and a leading '+' aside); false when the text is
// not one.
template <typename T>
bool ParseNumber(const CString& text, T& out) {
    std::string s = Trimmed(text);
    if (s.empty())
        return false;
    const char* begin = s.c_str();
    // std::from_chars does not accept a leading '+', so one is stepped over here.
    if (*begin == '+')
        ++begin;
    T value = 0;
    auto [end, ec] = std::from_chars(begin, s.c_str() + s.size(), value);
    // Both tests are needed: ec reports a text that is no number or does not fit T, while end
    // shows whether something was left over. "12abc" parses as 12 without an error but stops
    // before the "a", so it is refused.
    if (ec != std::errc() || end != s.c_str() + s.size())
        return false;
    out = value;
    return true;
}

// A whole number in [low, high]; false when the text is not one.
bool ParseInteger(const CString& text, long long low, long long high, long long& out) {
    long long value = 0;
    // Parsing in long long before the range test keeps a large number from wrapping in a small
    // type: "300" for a BYTE is read as 300 and refused against 255, not stored as 44.
    if (!ParseNumber(text, value) || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Fail does not return, so the assignment is reached only with a number inside [low, high], and
// the cast cannot change it. After a refusal the variable keeps its old value. The prompt has to
// come before Fail for the same reason.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long low, long long high, UINT nIDPrompt) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseInteger(WindowText(hWndCtrl), low, high, parsed)) {
            Prompt(pDX, nIDPrompt);
            pDX->Fail();
        }
        value = static_cast<T>(parsed);
    } else {
        SetWindowTextIfChanged(hWndCtrl, std::to_string(value).c_str());
    }
}

template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseNumber(WindowText(hWndCtrl), parsed)) {
            Prompt(pDX, AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        value = static_cast<T>(parsed);
    } else {
        char text[64];
        // The digits follow the precision of the variable's type. A float holding 0.1 appears as
        // "0.1" with 6 digits, but would appear as "0.100000001490116" with the 15 of a double.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

// Both bounds are allowed values. Nothing is checked while the controls are being filled, so a
// variable that starts out of range can still be shown.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, UINT nIDPrompt) {
    if (!pDX->m_bSaveAndValidate || (minVal <= value && value <= maxVal))
        return;
    PromptRange(pDX, nIDPrompt, std::to_string(minVal), std::to_string(maxVal));
    pDX->Fail();
}

void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int digits) {
    // The condition is written as "inside the range" so that a NaN, for which both comparisons are
    // false, is refused too.
    if (!pDX->m_bSaveAndValidate || (minVal <= value && value <= maxVal))
        return;
    char low[64], high[64];
    std::snprintf(low, sizeof low, "%.*g", digits, minVal);
    std::snprintf(high, sizeof high, "%.*g", digits, maxVal);
    PromptRange(pDX, AFX_IDP_PARSE_REAL_RANGE, low, high);
    pDX->Fail();
}

// List and combo boxes differ only in their messages.
struct ListMessages {
    UINT getCurSel, setCurSel, getTextLen, getText, findExact, selectString;
    int error;
};
// The entries are matched to the fields of ListMessages by position, so their order must follow
// the declaration. ExchangeString recognises a combo box by the address of kComboBox, so the
// tables have to be passed by reference and not copied.
constexpr ListMessages kListBox{LB_GETCURSEL,       LB_SETCURSEL,    LB_GETTEXTLEN, LB_GETTEXT,
                                LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_ERR};
constexpr ListMessages kComboBox{CB_GETCURSEL,       CB_SETCURSEL,    CB_GETLBTEXTLEN, CB_GETLBTEXT,
                                 CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_ERR};

// No selection is -1 in both directions: the control reports it on saving, and setting it clears
// the selection.
void ExchangeIndex(CDataExchange* pDX, int nIDC, int& index, const ListMessages& m) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(hWndCtrl, m.getCurSel, 0, 0));
    else
        ::SendMessageA(hWndCtrl, m.setCurSel, static_cast<WPARAM>(index), 0);
}

// The length is asked for first so that the buffer can be sized, with one more character for the
// terminating zero. With no selection, or when the control reports an error for the length, the
// result is empty.
CString SelectedText(HWND hWndCtrl, const ListMessages& m) {
    CString text;
    auto index = static_cast<int>(::SendMessageA(hWndCtrl, m.getCurSel, 0, 0));
    if (index == m.error)
        return text;
    auto length = static_cast<int>(::SendMessageA(hWndCtrl, m.getTextLen, static_cast<WPARAM>(index), 0));
    if (length < 0)
        return text;
    ::SendMessageA(hWndCtrl, m.getText, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
    text.ReleaseBuffer(length);
    return text;
}

// The combo box styles are values in the low two bits, not separate flags: simple is 1, drop-down
// is 2 and drop-down list is 3. Testing the bits one at a time would confuse the third with the
// other two, so the masked value is compared as a whole.
bool HasEdit(HWND hWndCombo) {
    return (::GetWindowLongA(hWndCombo, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST;
}

// The selected item's text, or the item that starts with (exact: equals) the value selected. A
// combo box with an edit field exchanges the field's text; with no item matching, the field
// takes the text, and a list is left without a selection.
void ExchangeString(CDataExchange* pDX, int nIDC, CString& value, const ListMessages& m, bool exact) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    bool edit = &m == &kComboBox && HasEdit(hWndCtrl);
    if (pDX->m_bSaveAndValidate) {
        value = edit ? WindowText(hWndCtrl) : SelectedText(hWndCtrl, m);
        return;
    }
    auto text = reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value));
    // Starting after item -1 searches the list from its top. With the value "Ari", selectString
    // picks an item "Arial", while findExact does not.
    LRESULT index =
        ::SendMessageA(hWndCtrl, exact ? m.findExact : m.selectString, static_cast<WPARAM>(-1), text);
    if (index != m.error) {
        // selectString has already selected the item it found; findExact only reports the index,
        // so the selection is made here.
        if (exact)
            ::SendMessageA(hWndCtrl, m.setCurSel, static_cast<WPARAM>(index), 0);
    } else if (edit) {
        SetWindowTextIfChanged(hWndCtrl, value);
    } else {
        ::SendMessageA(hWndCtrl, m.setCurSel, static_cast<WPARAM>(-1), 0);
    }
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!hWndCtrl) {
        // A program error: the template has no such control.
        std::fprintf(stderr, "data exchange: no control %d in the dialog\n", nIDC);
        // This is not the exception that UpdateData turns into FALSE, so a missing control is not
        // mistaken for bad input.
        AfxThrowNotSupportedException();
    }
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag for controls of other kinds.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Ends the exchange by throwing, so code after a call to it does not run. The focus moves only
// when saving and only if some control has been recorded.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        // Back to the offending field, its text selected so that typing replaces it.
        HWND hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<int>(m_idLastControl));
        if (hWndLastControl) {
            ::SetFocus(hWndLastControl);
            if (m_bEditLastControl)
                ::SendMessageA(hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    // The controls' notifications while their texts are set are not the user's edits.
    HWND previous = nullptr, ignored = nullptr;
    // The window that was locked out before is remembered, so an exchange that runs inside another
    // one can put the outer lockout back afterwards instead of clearing it.
    LockoutNotifications(m_hWnd, &previous);
    BOOL ok = FALSE;
    try {
        DoDataExchange(&dx);
        ok = TRUE;
    } catch (CUserException* e) {
        // The exception is thrown as a pointer, and whoever catches it has to release it.
        e->Delete(); // the field that failed told the user already
    }
    LockoutNotifications(previous, &ignored);
    return ok;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        SetWindowTextIfChanged(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

// The text is parsed as a signed 64-bit number, so "-1" is refused as below 0 instead of becoming
// 4294967295.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    // Stored numbers are 32-bit whatever long is here.
    ExchangeInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    ExchangeInteger(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}

// The byte is exchanged as a number, not as a character: 65 appears as "65", not "A".
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    ExchangeInteger(pDX, nIDC, value, 0, 255, AFX_IDP_PARSE_BYTE);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    ExchangeReal(pDX, nIDC, value, DBL_DIG);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    ExchangeReal(pDX, nIDC, value, FLT_DIG);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        // Anything but the three states is a program error; it shows as cleared.
        int state = value >= 0 && value <= 2 ? value : 0;
        ::SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    }
}

// The value is the position among the group's radio buttons, counted from 0, or -1 when none is
// checked. In a group of a radio button, a static text and another radio button, the second button
// is 1, because the text is not counted.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP; only its radio buttons count.
    int button = 0;
    // The test comes at the end because the first control normally carries WS_GROUP itself and
    // would end the loop at once. When filling the controls, each radio button of the group is
    // set, so an old check mark is cleared, and a value of -1 clears them all.
    do {
        if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = button;
            } else {
                ::SendMessageA(hWndCtrl, BM_SETCHECK, button == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++button;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl && !(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // An object is attached on the first exchange, whichever direction it has; later exchanges
    // find the window handle set and leave here, without recording this control as the last one
    // used.
    if (rControl.m_hWnd)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl)) {
        std::fprintf(stderr, "data exchange: control %d already has an object\n", nIDC);
        AfxThrowNotSupportedException();
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    ExchangeIndex(pDX, nIDC, index, kListBox);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    ExchangeIndex(pDX, nIDC, index, kComboBox);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    ExchangeString(pDX, nIDC, value, kListBox, false);
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    ExchangeString(pDX, nIDC, value, kListBox, true);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    ExchangeString(pDX, nIDC, value, kComboBox, false);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    ExchangeString(pDX, nIDC, value, kComboBox, true);
}

// Does two things: it refuses a text that is too long when saving, and limits what can be typed in
// either direction. The limit goes to the last recorded control, so this has to follow the DDX_
// call for the same field.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString text;
        AfxFormatString1(text, AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars).c_str());
        Prompt(pDX, text);
        pDX->Fail();
    }
    // The field takes no more than that from then on.
    if (pDX->m_idLastControl == 0)
        return;
    HWND hWndLastControl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, static_cast<int>(pDX->m_idLastControl));
    if (!hWndLastControl)
        return;
    // A combo box exchanged through DDX_CBString is not marked as an edit control, so it is
    // recognised by its class name and needs its own message. Other controls, such as list boxes,
    // get no limit.
    char className[32] = "";
    ::GetClassNameA(hWndLastControl, className, sizeof className);
    if (pDX->m_bEditLastControl)
        ::SendMessageA(hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    else if (CString(className).CompareNoCase("ComboBox") == 0)
        ::SendMessageA(hWndLastControl, CB_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

// The caller chooses the message, so a minimum of 1 can serve as a "must be filled in" check.
void DDV_MinLength(CDataExchange* pDX, const CString& value, int nMinimum, UINT nIDPrompt) {
    if (pDX->m_bSaveAndValidate && value.GetLength() < nMinimum) {
        Prompt(pDX, nIDPrompt);
        pDX->Fail();
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    CheckRange<int>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

// Compared as int, which holds each byte value unchanged. A value of 200 against 1 to 100 is
// refused, and the message names "1" and "100".
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    CheckRange<int>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

// Widening a float to double is exact, so the comparison gives the same result as it would in
// float. FLT_DIG matters only for the bounds in the message, which then read like the number in
// the field.
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}
