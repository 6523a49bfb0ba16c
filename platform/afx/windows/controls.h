// The wrappers of the standard controls: thin members over the controls' messages. Owner-drawn
// list boxes, combo boxes and buttons draw, measure, compare and delete their items themselves:
// the parent reflects those messages to them (OnChildNotify).
#pragma once

#include "platform/afx/windows/wnd.h"

// The object caches nothing about the button: reads and writes go to the control as synchronous
// messages, so m_hWnd must name a live window, made by Create or attached, before they are used.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BM_GETCHECK answers 0 for unchecked, 1 for checked and 2 for the grey state of a three-state
    // box.
    int GetCheck() const { return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)); }
    // Setting the check from code sends the parent no click notification; a caller that depends on
    // the click handler has to run it itself.
    void SetCheck(int nCheck) { ::SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0); }
    // Several facts share one value, so test bits rather than compare: the check state is in the
    // low two bits, pressed is 4 and focus is 8. A checked box held down answers 1 + 4 = 5.
    UINT GetState() const { return static_cast<UINT>(::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0)); }
    // Changes the pressed look alone; the check mark stays as it is.
    void SetState(BOOL bHighlight) {
        ::SendMessageA(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(bHighlight), 0);
    }
    // The low word of a window style belongs to the control and the high word to the WS_ bits. A
    // visible child auto check box has style 0x50000003, and the mask leaves 3.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) {
        ::SendMessageA(m_hWnd, BM_SETSTYLE, nStyle, static_cast<LPARAM>(bRedraw));
    }
    // Returns the bitmap shown before, or null if there was none. This member deletes neither
    // handle, so the caller must keep track of both.
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return reinterpret_cast<HBITMAP>(
            ::SendMessageA(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const {
        return reinterpret_cast<HBITMAP>(::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0));
    }

    // An owner-drawn button draws itself.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    // Reached while the parent handles WM_DRAWITEM: CWnd::OnDrawItem reflects the message to the
    // control it names. A TRUE answer ends the parent's handling, FALSE sends it on to default
    // processing.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    // The default 0xFFFF is -1 in 16 bits, the customary ID of a label that nobody looks up. Give
    // a real ID to a control that must be found again.
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

    // STM_SETICON carries the icon in wParam, whereas STM_SETIMAGE in SetBitmap has the image type
    // there and the handle in lParam. The result is the icon that was shown before.
    HICON SetIcon(HICON hIcon) {
        return reinterpret_cast<HICON>(
            ::SendMessageA(m_hWnd, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, STM_GETICON, 0, 0)); }
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return reinterpret_cast<HBITMAP>(
            ::SendMessageA(m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const {
        return reinterpret_cast<HBITMAP>(::SendMessageA(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
    }
};

// Character positions and line numbers are zero-based, and positions count from the start of the
// whole text, line breaks included.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL CanUndo() const { return static_cast<BOOL>(Send(EM_CANUNDO)); }
    int GetLineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
    BOOL GetModify() const { return static_cast<BOOL>(Send(EM_GETMODIFY)); }
    void SetModify(BOOL bModified = TRUE) { Send(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
    void GetRect(LPRECT lpRect) const { Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
    // Packs the selection into one value: the start in the low word, the position after the last
    // selected character in the high word. Characters 3 to 6 selected give 0x00070003. A position
    // above 65535 does not fit in its word.
    DWORD GetSel() const { return static_cast<DWORD>(Send(EM_GETSEL)); }
    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    // With nothing selected the text goes in at the caret. The default bCanUndo of FALSE means
    // that the user cannot undo the replacement.
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE) {
        Send(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
    }
    // Characters the user may type: 0 for the largest limit.
    void LimitText(int nChars = 0) { Send(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
    // The limit holds back typing and pasting; text set by the program may be longer.
    void SetLimitText(UINT nMax) { Send(EM_SETLIMITTEXT, nMax); }
    UINT GetLimitText() const { return static_cast<UINT>(Send(EM_GETLIMITTEXT)); }
    // The default of -1 asks for the line that holds the caret or, with a selection, the line
    // where the selection begins.
    int LineFromChar(int nIndex = -1) const {
        return static_cast<int>(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
    }
    // Gives the position of a line's first character, or -1 for a line past the end. The argument
    // -1 means the line with the caret.
    int LineIndex(int nLine = -1) const {
        return static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
    }
    int LineLength(int nLine = -1) const {
        return static_cast<int>(Send(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
    }
    // The message wants the horizontal amount in wParam and the vertical one in lParam, the
    // reverse of this parameter order.
    void LineScroll(int nLines, int nChars = 0) {
        Send(EM_LINESCROLL, static_cast<WPARAM>(nChars), static_cast<LPARAM>(nLines));
    }
    int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
    // For a single-line control the answer is the first visible character instead of a line.
    int GetFirstVisibleLine() const { return static_cast<int>(Send(EM_GETFIRSTVISIBLELINE)); }
    void EmptyUndoBuffer() { Send(EM_EMPTYUNDOBUFFER); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) {
        return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
    }
    // The BYTE cast stops sign extension where char is signed: '\xB7' is sent as 0xB7 and not as
    // 0xFFFFFFB7. A zero character shows the text as typed.
    void SetPasswordChar(char ch) { Send(EM_SETPASSWORDCHAR, static_cast<BYTE>(ch)); }
    BOOL Undo() { return static_cast<BOOL>(Send(EM_UNDO)); }
    // Deletes the selection without putting it on the clipboard, which is how it differs from Cut.
    void Clear() { Send(WM_CLEAR); }
    void Copy() { Send(WM_COPY); }
    void Cut() { Send(WM_CUT); }
    void Paste() { Send(WM_PASTE); }

private:
    // Const because no member of the object changes, though the message may well change the
    // control. That lets the queries be const while sharing this one path.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
};

// Failures come back in the result: LB_ERR (-1) for a bad index or no match, LB_ERRSPACE (-2) when
// an item cannot be stored. Check for negative values before using a result as an index.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const { return Int(LB_GETCOUNT); }
    // Meant for single-selection lists, where -1 says that nothing is selected. For a
    // multiple-selection list use GetSelCount and GetSelItems.
    int GetCurSel() const { return Int(LB_GETCURSEL); }
    // Passing -1 clears the selection, and the answer is then -1 although nothing failed.
    int SetCurSel(int nSelect) { return Int(LB_SETCURSEL, static_cast<WPARAM>(nSelect)); }
    int GetSel(int nIndex) const { return Int(LB_GETSEL, static_cast<WPARAM>(nIndex)); }
    // LB_SETSEL takes the flag in wParam and the index in lParam. Index -1 applies the flag to the
    // whole multiple-selection list.
    int SetSel(int nIndex, BOOL bSelect = TRUE) {
        return Int(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex);
    }
    int GetSelCount() const { return Int(LB_GETSELCOUNT); }
    // rgIndex must have room for nMaxItems integers; the result is how many were written.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const {
        return Int(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex));
    }
    int GetTopIndex() const { return Int(LB_GETTOPINDEX); }
    int SetTopIndex(int nIndex) { return Int(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)); }
    int GetCaretIndex() const { return Int(LB_GETCARETINDEX); }
    // With bScroll TRUE the list scrolls until the item is at least partly visible, with FALSE
    // until it is fully visible.
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) {
        return Int(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll);
    }
    // Does not go through Int, whose cast to int would cut a 64-bit value to 32 bits and spoil a
    // stored pointer.
    DWORD_PTR GetItemData(int nIndex) const {
        return static_cast<DWORD_PTR>(::SendMessageA(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return Int(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData));
    }
    // A bad index gives LB_ERR turned into a pointer, with all its bits set. A test against null
    // does not catch it.
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const {
        return Int(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
    }
    // Unless the list is owner-drawn with variable heights, the items share one height and the
    // index should be 0.
    int GetItemHeight(int nIndex) const { return Int(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)); }
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return Int(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight));
    }
    // No buffer size is passed, so the buffer must already hold GetTextLen(nIndex) + 1 characters,
    // the extra one for the terminator.
    int GetText(int nIndex, LPSTR lpszBuffer) const {
        return Int(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer));
    }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return Int(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)); }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
        return Int(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)) != 0;
    }
    // The list box does not measure its strings for this. The caller supplies the widest item's
    // width in pixels, and must update it when the items change.
    void SetHorizontalExtent(int cxExtent) { Int(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent)); }
    void SetColumnWidth(int cxWidth) { Int(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(cxWidth)); }
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

    // In a sorted list the item lands at its sorted place, so use the returned index and do not
    // assume it is the last.
    int AddString(LPCSTR lpszItem) { return Int(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)); }
    // Puts the item exactly at nIndex without sorting; -1 appends it.
    int InsertString(int nIndex, LPCSTR lpszItem) {
        return Int(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem));
    }
    // Returns the number of items left. Later items move down by one, so when removing several, go
    // from the highest index to the lowest.
    int DeleteString(UINT nIndex) { return Int(LB_DELETESTRING, nIndex); }
    void ResetContent() { Int(LB_RESETCONTENT); }
    // Matches a prefix, ignoring case. The search starts after nStartAfter and wraps round to the
    // top; -1 searches from the first item.
    int FindString(int nStartAfter, LPCSTR lpszItem) const {
        return Int(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem));
    }
    // Searches in the same circular way as FindString, but the whole string has to match.
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
        return Int(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind));
    }
    // Selects the first prefix match. Without a match it answers -1 and leaves the selection
    // alone.
    int SelectString(int nStartAfter, LPCSTR lpszItem) {
        return Int(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem));
    }

    // Owner-drawn list boxes.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // A fixed-height list asks for its item height while it is being created, so an object
    // attached to it later is too late for that message.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Negative, zero or positive for the first item sorting before, equal to or after the second.
    // Keep the order consistent, because a sorted list places its items by these answers.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    // Called for items that are removed and for those left when the list is destroyed, which makes
    // it the place to free what the item data points to.
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    int Int(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return static_cast<int>(::SendMessageA(m_hWnd, message, wParam, lParam));
    }
};

// Wraps the edit field and the drop-down list as one control. CB_ERR (-1) marks a failure, as
// LB_ERR does for a list box.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const { return Int(CB_GETCOUNT); }
    int GetCurSel() const { return Int(CB_GETCURSEL); }
    int SetCurSel(int nSelect) { return Int(CB_SETCURSEL, static_cast<WPARAM>(nSelect)); }
    // Packed like CEdit::GetSel: positions 3 to 7 read as 0x00070003.
    DWORD GetEditSel() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, CB_GETEDITSEL, 0, 0)); }
    // Both ends travel in one lParam, so each is cut to 16 bits. SetEditSel(0, -1) packs
    // 0xFFFF0000, which selects the whole text.
    BOOL SetEditSel(int nStartChar, int nEndChar) {
        return Int(CB_SETEDITSEL, 0, MAKELONG(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))) !=
               0;
    }
    BOOL LimitText(int nMaxChars) { return Int(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)) != 0; }
    // Sent directly for the same reason as in CListBox: the value may be a pointer and must keep
    // its full width.
    DWORD_PTR GetItemData(int nIndex) const {
        return static_cast<DWORD_PTR>(::SendMessageA(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return Int(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    // The buffer must hold GetLBTextLen(nIndex) + 1 characters; the message has no way to pass its
    // size.
    int GetLBText(int nIndex, LPSTR lpszText) const {
        return Int(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText));
    }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return Int(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)); }
    // Index -1 sets the height of the selection field, and 0 that of the list items when they
    // share one height.
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return Int(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight));
    }
    int GetItemHeight(int nIndex) const { return Int(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)); }
    void ShowDropDown(BOOL bShowIt = TRUE) { Int(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
    BOOL GetDroppedState() const { return Int(CB_GETDROPPEDSTATE) != 0; }
    // The rectangle is in screen coordinates and describes the list as it is when dropped, even
    // while it is closed.
    void GetDroppedControlRect(LPRECT lprect) const {
        ::SendMessageA(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
    }
    // A minimum width in pixels: the dropped list is not made narrower than the combo box itself.
    int SetDroppedWidth(UINT nWidth) { return Int(CB_SETDROPPEDWIDTH, nWidth); }
    int GetTopIndex() const { return Int(CB_GETTOPINDEX); }
    int SetTopIndex(int nIndex) { return Int(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex)); }

    int AddString(LPCSTR lpszString) { return Int(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)); }
    int InsertString(int nIndex, LPCSTR lpszString) {
        return Int(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString));
    }
    // Returns the count of remaining items, and the items after the deleted one move down by one.
    int DeleteString(UINT nIndex) { return Int(CB_DELETESTRING, nIndex); }
    void ResetContent() { Int(CB_RESETCONTENT); }
    int FindString(int nStartAfter, LPCSTR lpszString) const {
        return Int(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString));
    }
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
        return Int(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind));
    }
    // A match is selected in the list and also copied into the edit field; without one both stay
    // unchanged.
    int SelectString(int nStartAfter, LPCSTR lpszString) {
        return Int(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString));
    }
    // The clipboard members act on the edit field, so they do nothing useful for a combo box
    // without one.
    void Clear() { Int(WM_CLEAR); }
    void Copy() { Int(WM_COPY); }
    void Cut() { Int(WM_CUT); }
    void Paste() { Int(WM_PASTE); }

    // Owner-drawn combo boxes.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // An item ID of -1 asks for the height of the selection field instead of a list item.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    int Int(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return static_cast<int>(::SendMessageA(m_hWnd, message, wParam, lParam));
    }
};

// The window itself is the bar, hence SB_CTL throughout. The CWnd members of the same names take a
// bar argument because they serve the bars on a window's edges.
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
        ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
    }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
        ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
    }
    void ShowScrollBar(BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) {
        return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags);
    }
    // The structure goes through as the caller filled it, so cbSize and fMask must be set first.
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) {
        ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
        // The system call returns the thumb position, for which 0 is an ordinary value, so it is
        // not passed on as success or failure.
        return TRUE;
    }
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit();
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Both limits share one lParam of 16-bit halves. The WORD casts keep a negative lower limit
    // out of the upper half: -10 and 100 become 0x0064FFF6. Use SetRange32 for larger limits.
    void SetRange(short nLower, short nUpper) {
        ::SendMessageA(m_hWnd, PBM_SETRANGE, 0,
                       MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
    }
    void SetRange32(int nLower, int nUpper) {
        ::SendMessageA(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
    }
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const { return static_cast<int>(::SendMessageA(m_hWnd, PBM_GETPOS, 0, 0)); }
    // Answers the previous position. A value outside the range is moved to the nearest limit.
    int SetPos(int nPos) {
        return static_cast<int>(::SendMessageA(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(nPos), 0));
    }
    int OffsetPos(int nPos) {
        return static_cast<int>(::SendMessageA(m_hWnd, PBM_DELTAPOS, static_cast<WPARAM>(nPos), 0));
    }
    int SetStep(int nStep) {
        return static_cast<int>(::SendMessageA(m_hWnd, PBM_SETSTEP, static_cast<WPARAM>(nStep), 0));
    }
    // Advances by the amount given to SetStep, 10 if none was set. Going past the upper limit
    // starts the bar again from the beginning.
    int StepIt() { return static_cast<int>(::SendMessageA(m_hWnd, PBM_STEPIT, 0, 0)); }
};

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return Int(TCM_GETITEMCOUNT); }
    // The caller sets the mask in the structure to say which fields it wants; for the text it also
    // supplies the buffer and its size.
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const {
        return Int(TCM_GETITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem));
    }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) {
        return Int(TCM_SETITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem));
    }
    int InsertItem(int nItem, LPCSTR lpszItem);
    BOOL DeleteItem(int nItem) { return Int(TCM_DELETEITEM, static_cast<WPARAM>(nItem)); }
    BOOL DeleteAllItems() { return Int(TCM_DELETEALLITEMS); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const {
        return Int(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect));
    }
    int GetCurSel() const { return Int(TCM_GETCURSEL); }
    // Returns the tab selected before. The parent gets no TCN_SELCHANGE for a change made by code,
    // so the caller has to switch the page too.
    int SetCurSel(int nItem) { return Int(TCM_SETCURSEL, static_cast<WPARAM>(nItem)); }
    // Window rectangle to display area (bLarger FALSE) or back.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) {
        // The rectangle is rewritten in place.
        Int(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
    }
    // The point is in the control's client coordinates. The result is the tab index, or -1 when
    // the point misses the tabs.
    int HitTest(TCHITTESTINFO* pHitTestInfo) const {
        return Int(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo));
    }

private:
    int Int(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return static_cast<int>(::SendMessageA(m_hWnd, message, wParam, lParam));
    }
};
