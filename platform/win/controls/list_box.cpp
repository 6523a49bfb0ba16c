// The list box: single, multiple and extended selection, sorted, owner-drawn fixed and variable,
// and the drop-down list of combo boxes ("ComboLBox", style LBS_COMBOBOX).
#include "platform/win/controls/control_base.h"
#include "platform/win/kernel/file.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace wd::controls {

namespace {

// Keeps a vector of items with a selection, a caret and a scroll position, and turns window
// messages into changes of that state. Handle receives the messages: keys and the mouse change the
// selection and may then notify the owner, while the LB_ messages change it without a selection
// notification. Selection, caret, anchor and top are indices into the vector, so code that adds or
// removes items must shift them as well. Geometry is worked out afresh from the top item and the
// item heights. Owner-drawn lists hand drawing, measuring and, without strings, comparing to
// another window through synchronous messages.
class ListBox final : public ControlBase {
public:
    using ControlBase::ControlBase;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        // Stays empty in a list without strings, where the value passed by the caller goes into
        // data instead.
        std::string text;
        ULONG_PTR data = 0;
        // Used in the multiple and extended modes only; a single-selection list goes by m_cursel
        // and leaves this alone.
        bool selected = false;
        // Starts as m_itemHeight and is read only in variable lists, through HeightOf.
        int height = 0;
    };

    bool OwnerDraw() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool Variable() const { return (Style() & LBS_OWNERDRAWVARIABLE) != 0; }
    // An owner-drawn list holds text only when it asks for it with LBS_HASSTRINGS. This decides
    // how the lParam of an insert or a search is read: as a string pointer, or as a bare value
    // that must not be dereferenced.
    bool HasStrings() const { return !OwnerDraw() || (Style() & LBS_HASSTRINGS); }
    bool MultiSel() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool Extended() const { return (Style() & LBS_EXTENDEDSEL) != 0; }
    bool ComboMode() const { return (Style() & LBS_COMBOBOX) != 0; }
    // The drop-down list of a combo box, a popup that follows the mouse while it shows.
    bool DropList() const { return ComboMode() && !(Style() & WS_CHILD); }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    // Lists that are not variable, and indices out of range, get the common height, so callers may
    // ask about an item that does not exist.
    int HeightOf(int index) const {
        return Variable() && Valid(index) ? m_items[static_cast<size_t>(index)].height : m_itemHeight;
    }
    int ClientHeight() const;
    int FullyVisible(int from) const; // items that fit whole from item from
    int MaxTop() const;
    RECT ItemRect(int index) const;
    int ItemFromPoint(POINT p, bool* outside = nullptr) const;
    void UpdateScrollBars();
    void SetTop(int top);
    void MakeVisible(int index);
    // The window the owner-draw messages go to, and who the items belong to for them.
    HWND DrawTarget() const { return ComboMode() && m_owner ? GetParent(m_owner) : Owner(); }
    // For the list of a combo box the owner-draw structures carry the type, id and window of the
    // combo box, so its parent sees the items as belonging to the combo box and not to the popup.
    UINT DrawType() const { return ComboMode() ? ODT_COMBOBOX : ODT_LISTBOX; }
    UINT DrawId() const { return static_cast<UINT>(ComboMode() && m_owner ? GetDlgCtrlID(m_owner) : Id()); }
    HWND DrawItemWindow() const { return ComboMode() && m_owner ? m_owner : m_hwnd; }
    int Compare(const Item& a, const Item& b) const;
    LRESULT Insert(int index, LPARAM value, bool sorted);
    bool Delete(int index);
    void Reset();
    void Measure(int index);
    int Find(int start, const char* text, bool exact) const;
    LRESULT Dir(UINT attributes, const char* pattern);
    LRESULT SetCurSel(int index);
    LRESULT SetSel(bool on, int index);
    void SelectRange(int first, int last, bool on);
    void SetCaret(int index);
    void SelectByUser(int index, bool shift, bool control, bool fromKey);
    void KeyDown(WPARAM vk);
    void SelChange();
    void Paint(HDC dc) override;
    void DrawItem(HDC dc, int index, UINT action, bool focus);
    void InvalidateItem(int index);
    // An owner-drawn list tells its owner of each change as Win32 does, with ODA_SELECT for a
    // selection and ODA_FOCUS for the focus rectangle (which the owner may draw by inverting, so
    // every ODA_FOCUS that shows it is followed by one that takes it away); other lists repaint.
    void DrawNow(int index, UINT action, bool focus);
    void SelectionChanged(int index);
    void ShowFocus(bool on);
    void FitIntegralHeight();

    std::vector<Item> m_items;
    // Either -1 or a valid index; Insert and Delete shift it so that it stays on the same item.
    int m_cursel = -1; // single selection
    // Is 0 in an empty list too, so it has to be checked with Valid before it is used as an index.
    int m_caret = 0;   // the item with the focus rectangle
    // Is -1 until a selection sets it, and again once the anchor item is deleted; a Shift
    // selection then acts as one without Shift.
    int m_anchor = -1; // where an extended selection starts
    // The first item shown, drawn at y = 0; kept between 0 and MaxTop.
    int m_top = 0;
    int m_itemHeight = 16;
    int m_extent = 0; // horizontal extent in pixels
    // Pixels scrolled off to the left; ItemRect subtracts it from both sides of an item.
    int m_xOffset = 0;
    std::vector<int> m_tabStops;
    bool m_tracking = false;  // a button press is being followed
    bool m_redrawOff = false; // WM_SETREDRAW FALSE: scroll bars wait for it to come back on
    // Set once a press has landed in the drop-down list or been dragged into it; only then does a
    // release choose an item.
    bool m_comboPressed = false;
    // Set while FitIntegralHeight resizes the window, so that the WM_SIZE this causes does not
    // start another fit.
    bool m_fitting = false;
    unsigned m_selectionChanges = 0; // counts changes, so that keys notify only when they made one
    // The scroll bars asked for at creation: the style bits come and go as the bars show.
    bool m_vscroll = false;
    bool m_hscroll = false;
};

int ListBox::ClientHeight() const {
    RECT r;
    GetClientRect(m_hwnd, &r);
    return r.bottom - r.top;
}

// Takes item heights off the client height until one no longer fits. With 50 pixels and items of
// 16 it leaves 34, 18, 2 and then -14, so the answer is 3. It is 0 when the first item is taller
// than the window, which is why code that needs a page size raises it to at least 1.
int ListBox::FullyVisible(int from) const {
    int height = ClientHeight();
    int n = 0;
    for (int i = std::max(0, from); i < Count(); ++i) {
        height -= HeightOf(i);
        if (height < 0)
            break;
        ++n;
    }
    if (!Variable() && from >= Count())
        n = 0;
    return n;
}

int ListBox::MaxTop() const {
    // The top item when the last one shows at the bottom.
    int height = ClientHeight();
    // Walks back from the end while whole items still fit: 10 items of 16 in 50 pixels give 9, 8,
    // 7 and stop there, as only 2 pixels are left.
    int top = Count();
    while (top > 0 && height - HeightOf(top - 1) >= 0) {
        height -= HeightOf(top - 1);
        --top;
    }
    // When the last item alone is taller than the window the loop never moves, and top would be
    // one past the end; this brings it back to the last item. An empty list gives 0.
    return std::min(top, std::max(0, Count() - 1));
}

// Adds up heights between the top item and the wanted one, so the cost grows with that distance.
// Items above the top get a negative y. The result is in client coordinates and may lie wholly
// outside the client area.
RECT ListBox::ItemRect(int index) const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    int y = 0;
    if (index >= m_top)
        for (int i = m_top; i < index; ++i)
            y += HeightOf(i);
    else
        for (int i = index; i < m_top; ++i)
            y -= HeightOf(i);
    // At least as wide as the client area, so that a highlight fills the row, and as wide as the
    // extent when that is larger. A client width of 200, an extent of 300 and an offset of 30 give
    // left -30 and right 270.
    int width = std::max<int>(client.right, m_extent);
    return RECT{-m_xOffset, y, width - m_xOffset, y + HeightOf(index)};
}

// Returns the nearest item even for a point outside, and -1 only for an empty list; a caller that
// cares about a real hit has to ask for outside.
int ListBox::ItemFromPoint(POINT p, bool* outside) const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    bool out = !PtInRect(&client, p);
    int index = m_top;
    int y = 0;
    // Above the window the answer is the item just before the top one, so that dragging upwards
    // scrolls by one item at a time.
    if (p.y < 0) {
        index = std::max(0, m_top - 1);
    } else {
        // Stops at the last item at the latest, so a point in the blank space below the items
        // still yields the last one; the test after the loop then marks it as outside.
        while (index < Count() - 1 && y + HeightOf(index) <= p.y) {
            y += HeightOf(index);
            ++index;
        }
        if (Count() > 0 && y + HeightOf(index) <= p.y)
            out = true;
    }
    if (outside)
        *outside = out;
    return Count() == 0 ? -1 : index;
}

void ListBox::UpdateScrollBars() {
    // Many inserts with redrawing off set the scroll bars once, when it comes back on.
    if (m_redrawOff)
        return;
    DWORD style = Style();
    // Position and page are counted in items, not pixels. With 10 items of which 3 fit, the range
    // ends at 9 and the page is 3, so the thumb stops at 9 - 3 + 1 = 7, the same item MaxTop gives
    // for equal heights.
    if (m_vscroll) {
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(0, Count() - 1),
                      static_cast<UINT>(std::max(1, FullyVisible(m_top))),
                      m_top,
                      0};
        if (style & LBS_DISABLENOSCROLL)
            si.fMask |= SIF_DISABLENOSCROLL;
        SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    }
    if (m_hscroll && !ComboMode()) {
        RECT client;
        GetClientRect(m_hwnd, &client);
        // Counted in pixels here. The last position is the extent less the client width, the same
        // limit that WM_HSCROLL clamps to.
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(0, m_extent - 1),
                      static_cast<UINT>(client.right),
                      m_xOffset,
                      0};
        if (style & LBS_DISABLENOSCROLL)
            si.fMask |= SIF_DISABLENOSCROLL;
        SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
    }
}

// Clamps first, so callers may pass a position before the start or past the end, as SB_LINEUP at
// the top and SB_BOTTOM do. Nothing is repainted when the position stays the same.
void ListBox::SetTop(int top) {
    top = std::clamp(top, 0, MaxTop());
    if (top == m_top)
        return;
    m_top = top;
    UpdateScrollBars();
    Redraw();
}

void ListBox::MakeVisible(int index) {
    if (!Valid(index))
        return;
    if (index < m_top) {
        SetTop(index);
        return;
    }
    // Scroll down until the item shows whole.
    int top = m_top;
    // Moves the top down only as far as needed. With items of 16 in 50 pixels, top 0 and index 5,
    // the heights up to the item add up to 96, 80, 64 and then 48, so the top becomes 3. An item
    // taller than the window ends up as the top item itself, subject to the clamp in SetTop.
    while (top < index) {
        int height = 0;
        for (int i = top; i <= index; ++i)
            height += HeightOf(i);
        if (height <= ClientHeight())
            break;
        ++top;
    }
    SetTop(top);
}

void ListBox::InvalidateItem(int index) {
    if (!Valid(index))
        return;
    RECT r = ItemRect(index);
    InvalidateRect(m_hwnd, &r, TRUE);
}

// Gives the order used for sorting: by text without regard to case when there are strings,
// otherwise whatever the WM_COMPAREITEM target answers. With nobody to ask, all items count as
// equal, and sorted inserts keep the order they came in.
int ListBox::Compare(const Item& a, const Item& b) const {
    if (HasStrings())
        return WdCompareNoCase(a.text.c_str(), b.text.c_str());
    COMPAREITEMSTRUCT cis{};
    cis.CtlType = DrawType();
    cis.CtlID = DrawId();
    cis.hwndItem = DrawItemWindow();
    // Both indices are sent as -1, so the receiver has to compare by itemData1 and itemData2. The
    // first item is a new one or a search probe that has no place in the list.
    cis.itemID1 = static_cast<UINT>(-1);
    cis.itemData1 = a.data;
    cis.itemID2 = static_cast<UINT>(-1);
    cis.itemData2 = b.data;
    HWND target = DrawTarget();
    return target ? static_cast<int>(
                        SendMessageA(target, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)))
                  : 0;
}

// Asks the owner for a height and stores it in one of two places: in the item for a valid index of
// a variable list, otherwise in the common height. WM_CREATE passes -1 to get the latter for a
// fixed list.
void ListBox::Measure(int index) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = DrawType();
    mis.CtlID = DrawId();
    mis.itemID = static_cast<UINT>(std::max(0, index));
    RECT client;
    GetClientRect(m_hwnd, &client);
    mis.itemWidth = static_cast<UINT>(client.right);
    // Filled in beforehand, so that the current common height stands if nobody answers or the
    // receiver leaves the field alone.
    mis.itemHeight = static_cast<UINT>(m_itemHeight);
    if (Valid(index))
        mis.itemData = HasStrings()
                           ? reinterpret_cast<ULONG_PTR>(m_items[static_cast<size_t>(index)].text.c_str())
                           : m_items[static_cast<size_t>(index)].data;
    if (HWND target = DrawTarget())
        SendMessageA(target, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // A height of 0 would make the loops over item heights count items that take no space, and
    // FitIntegralHeight divides by the common height, so at least 1 is kept.
    int height = std::max(1, static_cast<int>(mis.itemHeight));
    if (Valid(index) && Variable())
        m_items[static_cast<size_t>(index)].height = height;
    else
        m_itemHeight = height;
}

// Accepts an index from 0 to Count(), or -1 for the end. The index counts only when no sorting
// takes place: with sorted set and LBS_SORT in the style, the search below replaces it. Returns
// the place the item really got.
LRESULT ListBox::Insert(int index, LPARAM value, bool sorted) {
    if (index < -1 || index > Count())
        return LB_ERR;
    Item item;
    if (HasStrings())
        item.text = value ? reinterpret_cast<LPCSTR>(value) : "";
    else
        item.data = static_cast<ULONG_PTR>(value);
    item.height = m_itemHeight;
    if (index == -1)
        index = Count();
    if (sorted && (Style() & LBS_SORT)) {
        // After the items that compare equal, so that equal items keep the order they came in.
        int low = 0, high = Count();
        // Binary search for the first item that is greater. Adding "b" to a, b, b, c: mid 2 is
        // equal, so low becomes 3; mid 3 is c, so high becomes 3, and the new item goes to 3,
        // behind both others.
        while (low < high) {
            int mid = (low + high) / 2;
            if (Compare(item, m_items[static_cast<size_t>(mid)]) < 0)
                high = mid;
            else
                low = mid + 1;
        }
        index = low;
    }
    try {
        m_items.insert(m_items.begin() + index, std::move(item));
    } catch (const std::bad_alloc&) {
        Notify(LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    // These indices must go on naming the same items, so those at or after the new place move up
    // by one. A value of -1 is below every index and stays as it is.
    if (m_cursel >= index)
        ++m_cursel;
    if (m_anchor >= index)
        ++m_anchor;
    // The caret is 0 in an empty list, and the first item must not push it to 1, where there is
    // nothing; hence the test on the new count.
    if (m_caret >= index && Count() > 1)
        ++m_caret;
    // Only now, because Measure reads the item's value from the vector and stores the height
    // there.
    if (Variable())
        Measure(index);
    UpdateScrollBars();
    Redraw();
    return index;
}

bool ListBox::Delete(int index) {
    if (!Valid(index))
        return false;
    Item& item = m_items[static_cast<size_t>(index)];
    // The owner hears of each item of an owner-drawn list, and in other lists of those that carry
    // data, so that it can free what the data refers to. The message goes out before the item is
    // erased, while the index still fits.
    if (OwnerDraw() || item.data) {
        DELETEITEMSTRUCT dis{DrawType(), DrawId(), static_cast<UINT>(index), DrawItemWindow(), item.data};
        if (HWND target = DrawTarget())
            SendMessageA(target, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
    m_items.erase(m_items.begin() + index);
    // The deleted item takes its selection along; a later one moves down by one with its item. In
    // the multiple modes the flag lives in the item and needs no shifting.
    if (m_cursel == index)
        m_cursel = -1;
    else if (m_cursel > index)
        --m_cursel;
    if (m_anchor == index)
        m_anchor = -1;
    else if (m_anchor > index)
        --m_anchor;
    // Deleting the caret item itself leaves the index alone, so the caret lands on the item that
    // follows. Only when it was the last one does it step back: with 5 items and the caret on 4,
    // deleting 4 gives 3.
    if (m_caret > index || m_caret >= Count())
        m_caret = std::max(0, m_caret - 1);
    // Fewer items may leave blank space at the bottom, so the top moves back. It is set directly,
    // as the scroll bars and the repaint follow anyway.
    if (m_top > MaxTop())
        m_top = MaxTop();
    UpdateScrollBars();
    Redraw();
    return true;
}

void ListBox::Reset() {
    // Who is told, and as what, is the same for every item: asked once, not once per item.
    const bool bOwnerDraw = OwnerDraw();
    const HWND target = DrawTarget();
    const UINT nType = DrawType(), nId = DrawId();
    const HWND itemWindow = DrawItemWindow();
    // Goes from last to first. The items stay in the vector until every message has been sent, so
    // each index told to the owner matches the item it had.
    for (int i = Count() - 1; i >= 0; --i) {
        Item& item = m_items[static_cast<size_t>(i)];
        if ((bOwnerDraw || item.data) && target) {
            DELETEITEMSTRUCT dis{nType, nId, static_cast<UINT>(i), itemWindow, item.data};
            SendMessageA(target, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        }
    }
    m_items.clear();
    m_cursel = m_anchor = -1;
    m_caret = m_top = m_xOffset = 0;
    UpdateScrollBars();
    Redraw();
}

// Items are searched after start, going round to the beginning; a prefix matches without case.
int ListBox::Find(int start, const char* text, bool exact) const {
    int n = Count();
    if (n == 0)
        return LB_ERR;
    // A start outside the list, such as -1, searches from item 0. Otherwise the start item itself
    // is looked at last: with 4 items and start 2 the order is 3, 0, 1, 2.
    int first = Valid(start) ? start + 1 : 0;
    if (!text && HasStrings())
        text = "";
    size_t length = HasStrings() ? std::strlen(text) : 0;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        const Item& item = m_items[static_cast<size_t>(i)];
        if (!HasStrings()) {
            // Without strings the text argument is really an item value. A sorted list lets the
            // owner judge equality through Compare; an unsorted one looks for the identical value.
            Item probe;
            probe.data = reinterpret_cast<ULONG_PTR>(text);
            bool same = (Style() & LBS_SORT) ? Compare(probe, item) == 0 : item.data == probe.data;
            if (same)
                return i;
            continue;
        }
        if (exact ? WdCompareNoCase(item.text.c_str(), text) == 0
                  : item.text.size() >= length && WdCompareNoCaseN(item.text.c_str(), text, length) == 0)
            return i;
    }
    return LB_ERR;
}

// Adds the directory entries that match the pattern, and returns the index the last added one got,
// an insertion error, or LB_ERR when nothing was added.
LRESULT ListBox::Dir(UINT attributes, const char* pattern) {
    if (!pattern)
        return LB_ERR;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return LB_ERR;
    // The DDL_ flags for these attributes have the same bit values as the file attributes, so the
    // two can be masked against each other directly.
    const DWORD special = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    LRESULT last = LB_ERR;
    do {
        DWORD a = data.dwFileAttributes;
        std::string name = data.cFileName;
        // Only the entry for the directory itself is dropped; the parent entry stays and, when
        // directories are asked for, shows as [..].
        if (name == ".")
            continue;
        bool directory = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
        bool wanted;
        // With DDL_EXCLUSIVE a file must have one of the attributes asked for. Without it,
        // ordinary files are listed too, and a read-only, hidden or system file is left out unless
        // that attribute was asked for: a hidden file with attributes 0 leaves a nonzero mask and
        // is skipped.
        if (attributes & DDL_EXCLUSIVE)
            wanted = directory ? (attributes & DDL_DIRECTORY) != 0
                               : (a & (special | FILE_ATTRIBUTE_ARCHIVE) & attributes) != 0;
        else
            wanted = directory ? (attributes & DDL_DIRECTORY) != 0 : (a & special & ~attributes) == 0;
        if (!wanted)
            continue;
        if (directory)
            name = "[" + name + "]";
        LRESULT index = Insert(-1, reinterpret_cast<LPARAM>(name.c_str()), true);
        // Stops at the first failed insertion but still leaves through FindClose, so that the
        // search handle is released.
        if (index < 0) {
            last = index;
            break;
        }
        last = index;
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return last;
}

// Any invalid index clears the selection and returns LB_ERR, even though clearing worked. No
// notification is sent from here; the code that handles user input does that, so a program's own
// LB_SETCURSEL stays silent.
LRESULT ListBox::SetCurSel(int index) {
    if (MultiSel())
        return LB_ERR;
    if (!Valid(index))
        index = -1;
    if (index != m_cursel) {
        int old = m_cursel;
        // Must be set before the two calls below: an owner-drawn item is drawn at once, and
        // DrawItem compares the index with m_cursel to tell whether it is selected.
        m_cursel = index;
        SelectionChanged(old);
        SelectionChanged(m_cursel);
    }
    if (index >= 0) {
        SetCaret(index);
        MakeVisible(index);
    }
    return index >= 0 ? index : LB_ERR;
}

// Index -1 means every item and leaves anchor and caret where they were. A single item that is
// switched on becomes both; one switched off changes neither.
LRESULT ListBox::SetSel(bool on, int index) {
    if (!MultiSel())
        return LB_ERR;
    if (index == -1) {
        SelectRange(0, Count() - 1, on);
        return LB_OKAY;
    }
    if (!Valid(index))
        return LB_ERR;
    SelectRange(index, index, on);
    if (on) {
        m_anchor = index;
        SetCaret(index);
    }
    return LB_OKAY;
}

void ListBox::SelectRange(int first, int last, bool on) {
    // Also covers the whole range of an empty list: 0 to -1 becomes -1 to 0, and the loop then
    // ends at once because Count() is 0.
    if (first > last)
        std::swap(first, last);
    for (int i = std::max(0, first); i <= last && i < Count(); ++i) {
        Item& item = m_items[static_cast<size_t>(i)];
        // Items already in the wanted state are skipped, so they are neither redrawn nor counted
        // as a change.
        if (item.selected != on) {
            item.selected = on;
            SelectionChanged(i);
        }
    }
}

void ListBox::SetCaret(int index) {
    if (!Valid(index) || index == m_caret)
        return;
    // Taken away while m_caret still names the old item, then drawn at the new one; ShowFocus goes
    // by m_caret, so the order matters.
    ShowFocus(false);
    m_caret = index;
    ShowFocus(true);
}

void ListBox::DrawNow(int index, UINT action, bool focus) {
    if (!Valid(index))
        return;
    // Only a visible owner-drawn list is drawn right here. Others are marked invalid and get their
    // new look from Paint.
    if (!OwnerDraw() || !IsWindowVisible(m_hwnd)) {
        InvalidateItem(index);
        return;
    }
    RECT r = ItemRect(index);
    RECT client, shown;
    GetClientRect(m_hwnd, &client);
    if (!IntersectRect(&shown, &r, &client))
        return;
    HDC dc = GetDC(m_hwnd);
    // DrawItem expects the list's font in the device context, as Paint also arranges; the old one
    // goes back before the context is released.
    HGDIOBJ old = SelectObject(dc, Font());
    DrawItem(dc, index, action, focus);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
}

// Call this after the state has changed. It takes -1 as well, as when SetCurSel had nothing
// selected before: the change is counted and nothing is drawn.
void ListBox::SelectionChanged(int index) {
    ++m_selectionChanges;
    bool focused = Focused() && index == m_caret;
    // The rectangle comes off before the item is redrawn and goes back on afterwards; if the owner
    // draws it by inverting, drawing the item over it would upset the next inversion.
    if (focused)
        DrawNow(index, ODA_FOCUS, false);
    DrawNow(index, ODA_SELECT, false);
    if (focused)
        DrawNow(index, ODA_FOCUS, true);
}

void ListBox::ShowFocus(bool on) {
    if (Focused() && !DropList())
        DrawNow(m_caret, ODA_FOCUS, on);
}

// Applies a click or a key to the selection by the mode of the list. fromKey marks a move by
// keyboard, which in some modes moves the caret without selecting. Notifying is left to the
// caller.
void ListBox::SelectByUser(int index, bool shift, bool control, bool fromKey) {
    if (!Valid(index) || (Style() & LBS_NOSEL))
        return;
    if (!MultiSel()) {
        SetCurSel(index);
    } else if (!Extended()) {
        // Multiple selection: a click toggles; keys move the focus, Space toggles.
        if (!fromKey) {
            Item& item = m_items[static_cast<size_t>(index)];
            SelectRange(index, index, !item.selected);
        }
        SetCaret(index);
        MakeVisible(index);
    } else {
        // Shift selects from the anchor to the item and leaves the anchor alone, so a further
        // Shift click pivots on the same item: anchor 3, then clicks on 6 and 1, give 3 to 6 and
        // then 1 to 3. With Ctrl held as well, the earlier selection is kept.
        if (shift && m_anchor >= 0) {
            if (!control)
                SelectRange(0, Count() - 1, false);
            SelectRange(m_anchor, index, true);
        } else if (control) {
            // A Ctrl click toggles this one item and keeps the others; it also becomes the anchor
            // for the next Shift.
            if (!fromKey) {
                Item& item = m_items[static_cast<size_t>(index)];
                SelectRange(index, index, !item.selected);
            }
            m_anchor = index;
        } else {
            SelectRange(0, Count() - 1, false);
            SelectRange(index, index, true);
            m_anchor = index;
        }
        SetCaret(index);
        MakeVisible(index);
    }
}

void ListBox::SelChange() {
    if (Style() & LBS_NOTIFY)
        Notify(LBN_SELCHANGE);
}

// Offers the key to the owner, works out a target item, and lets SelectByUser move there. The
// change counter is compared at the end, so a key that selects nothing new, such as End on the
// last item of a single-selection list, sends no LBN_SELCHANGE.
void ListBox::KeyDown(WPARAM vk) {
    unsigned before = m_selectionChanges;
    auto notify = [this, before] {
        if (m_selectionChanges != before)
            SelChange();
    };
    // The owner may take the key (-2), or name the item the key acts from (0 and up).
    LRESULT answer = -1;
    if (Style() & LBS_WANTKEYBOARDINPUT) {
        if (HWND owner = Owner())
            answer = SendMessageA(owner, WM_VKEYTOITEM,
                                  MAKEWPARAM(static_cast<unsigned>(vk), static_cast<unsigned>(m_caret)),
                                  reinterpret_cast<LPARAM>(m_hwnd));
        if (answer == -2)
            return;
    }
    // Checked after the owner was asked: the owner also gets keys for an empty list, and may have
    // changed the items while answering.
    if (Count() == 0)
        return;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    // In the multiple modes keys move from the caret; in a single-selection list from the selected
    // item, or from the caret if none is selected.
    int current = MultiSel() ? m_caret : (m_cursel >= 0 ? m_cursel : m_caret);
    if (answer >= 0 && answer < Count())
        current = static_cast<int>(answer);
    // One less than what fits, so that one item of the old page stays in view: with 3 whole items
    // a page moves by 2.
    int page = std::max(1, FullyVisible(m_top) - 1);
    int target;
    switch (vk) {
    case VK_UP:
        // With nothing selected in a single-selection list, either arrow selects the first item.
        target = m_cursel < 0 && !MultiSel() ? 0 : current - 1;
        break;
    case VK_DOWN:
        target = m_cursel < 0 && !MultiSel() ? 0 : current + 1;
        break;
    case VK_PRIOR:
        target = current - page;
        break;
    case VK_NEXT:
        target = current + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    case VK_SPACE:
        if (MultiSel() && !(Style() & LBS_NOSEL)) {
            Item& item = m_items[static_cast<size_t>(m_caret)];
            // Plain Space in an extended list works like a click on the caret item. With Ctrl, or
            // in a multiple-selection list, it toggles that item and leaves the rest as they are.
            if (Extended() && !control) {
                SelectByUser(m_caret, shift, false, true);
            } else {
                SelectRange(m_caret, m_caret, !item.selected);
                m_anchor = m_caret;
            }
            notify();
        }
        return;
    default:
        return;
    }
    // Up on the first item and Page Down near the end would run outside the list; they stop at its
    // ends.
    target = std::clamp(target, 0, Count() - 1);
    // In an extended list, Ctrl with an arrow only moves the focus.
    if (Extended() && control && !shift) {
        SetCaret(target);
        MakeVisible(target);
        return;
    }
    // Ctrl is passed as false: with Ctrl and Shift together an extended list selects as with Shift
    // alone, replacing the earlier selection.
    SelectByUser(target, shift, false, true);
    notify();
}

// Shrinks the window so that no item is cut off at the bottom. Lists with items of different
// heights and those of combo boxes keep their size.
void ListBox::FitIntegralHeight() {
    if ((Style() & LBS_NOINTEGRALHEIGHT) || Variable() || ComboMode() || m_fitting || m_itemHeight <= 0)
        return;
    // A client height of 100 with items of 16 leaves 4, and the whole window gets 4 pixels lower.
    // The borders keep their size, so the client height becomes 96.
    int extra = ClientHeight() % m_itemHeight;
    if (extra == 0)
        return;
    RECT window;
    GetWindowRect(m_hwnd, &window);
    m_fitting = true;
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_fitting = false;
}

// Draws one item, or asks the owner to. Items that are not owner-drawn come here only from Paint,
// which has already filled the background, so only a selected one needs a fill of its own.
void ListBox::DrawItem(HDC dc, int index, UINT action, bool focus) {
    const Item& item = m_items[static_cast<size_t>(index)];
    RECT r = ItemRect(index);
    bool selected = MultiSel() ? item.selected : index == m_cursel;
    if (OwnerDraw()) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = DrawType();
        dis.CtlID = DrawId();
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = action;
        dis.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                        (IsWindowEnabled(m_hwnd) ? 0 : ODS_DISABLED);
        dis.hwndItem = DrawItemWindow();
        dis.hDC = dc;
        dis.rcItem = r;
        dis.itemData = item.data;
        if (HWND target = DrawTarget())
            SendMessageA(target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // The device context is shared by all items of a paint, so the colour is put back at the end;
    // otherwise the highlight colour would carry over to the next item.
    COLORREF text = GetTextColor(dc);
    if (selected) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!IsWindowEnabled(m_hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (Style() & LBS_USETABSTOPS) {
        // Without stops of its own the list has one every 32 dialog units (eight characters).
        std::vector<int> stops = TabStopPixels(dc, m_tabStops.empty() ? std::vector<int>{32} : m_tabStops);
        // The tab origin is the start of the text, which moves with the horizontal offset, so
        // columns stay aligned while the list is scrolled sideways.
        TabbedTextOutA(dc, r.left + 2, r.top, item.text.c_str(), static_cast<int>(item.text.size()),
                       static_cast<int>(stops.size()), stops.data(), r.left + 2);
    } else {
        TextOutA(dc, r.left + 2, r.top, item.text.c_str(), static_cast<int>(item.text.size()));
    }
    SetTextColor(dc, text);
    if (focus) {
        RECT client;
        GetClientRect(m_hwnd, &client);
        // Spans the client area and not the item, so its left and right edges stay in view when
        // the list is scrolled sideways.
        RECT f{client.left, r.top, client.right, r.bottom};
        DrawFocusRect(dc, &f);
    }
}

void ListBox::Paint(HDC dc) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    HBRUSH brush = ControlColor(dc, WM_CTLCOLORLISTBOX);
    FillRect(dc, &client, brush);
    HGDIOBJ old = SelectObject(dc, Font());
    // Keeps the text from painting a background box over the highlight or the list's brush.
    SetBkMode(dc, TRANSPARENT);
    for (int i = m_top; i < Count(); ++i) {
        RECT r = ItemRect(i);
        // An item that shows only in part is still drawn; the loop ends at the first one that
        // starts below the window.
        if (r.top >= client.bottom)
            break;
        // Owner-drawn items get their focus rectangle on its own, after the item.
        bool focus = Focused() && i == m_caret && !DropList();
        DrawItem(dc, i, ODA_DRAWENTIRE, focus && !OwnerDraw());
        if (focus && OwnerDraw())
            DrawItem(dc, i, ODA_FOCUS, true);
    }
    // An empty list has no caret item to mark, so the focus shows as a rectangle one item high at
    // the top.
    if (Count() == 0 && Focused() && !OwnerDraw()) {
        RECT f{client.left, client.top, client.right, client.top + m_itemHeight};
        DrawFocusRect(dc, &f);
    }
    SelectObject(dc, old);
}

// Takes every message of the window. Font messages come first; messages without a case of their
// own go to Default.
LRESULT ListBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Handled apart from other font messages because a new font changes the item height, and with
    // it the fitted window height and the scroll page. HandleFont has to run before LineHeight is
    // asked. Owner-drawn lists keep the height their owner gave.
    if (message == WM_SETFONT) {
        HandleFont(message, wParam, lParam, result);
        if (!OwnerDraw())
            m_itemHeight = LineHeight();
        FitIntegralHeight();
        UpdateScrollBars();
        return 0;
    }
    if (HandleFont(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_SETREDRAW: {
        // The flag is set first, so that UpdateScrollBars does its work again once redrawing is
        // back on: a thousand inserts in between then cost one update of the bars.
        m_redrawOff = !wParam;
        const LRESULT answer = Default(message, wParam, lParam);
        if (!m_redrawOff) {
            UpdateScrollBars();
            Redraw();
        }
        return answer;
    }
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The list of a combo box gets the combo box's window as its creation parameter. It is
        // stored this early because measuring in WM_CREATE already needs it to find whom to ask.
        if ((Style() & LBS_COMBOBOX) && cs && cs->lpCreateParams)
            m_owner = static_cast<HWND>(cs->lpCreateParams);
        m_vscroll = (Style() & WS_VSCROLL) != 0;
        m_hscroll = (Style() & WS_HSCROLL) != 0;
        return Default(message, wParam, lParam);
    }
    case WM_CREATE:
        // Gives the owner a default height to change; Measure passes it on in the request that
        // follows. Variable lists measure each item when it is inserted instead.
        m_itemHeight = LineHeight();
        if (Style() & LBS_OWNERDRAWFIXED)
            Measure(-1);
        FitIntegralHeight();
        UpdateScrollBars();
        return 0;
    case WM_SIZE:
        FitIntegralHeight();
        // A taller window shows more items, so the old top could leave blank space below the last
        // one.
        if (m_top > MaxTop())
            m_top = MaxTop();
        UpdateScrollBars();
        Redraw();
        return 0;
    case WM_DESTROY:
        // Lets the owner free the data of the remaining items while this window still exists.
        Reset();
        return 0;
    case WM_GETDLGCODE:
        // Makes a dialog leave arrow and character keys to the list instead of using them to move
        // between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
        // The drop-down list never takes activation or focus from the dialog.
        if (DropList())
            return MA_NOACTIVATE;
        return Default(message, wParam, lParam);
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_SETFOCUS:
        ShowFocus(true);
        Notify(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // The focus has gone already: take the rectangle away as the owner drew it.
        if (OwnerDraw() && !DropList())
            DrawNow(m_caret, ODA_FOCUS, false);
        else
            InvalidateItem(m_caret);
        // There is no item to invalidate in an empty list, so the rectangle Paint drew for it goes
        // away with a full repaint.
        if (Count() == 0)
            Redraw();
        Notify(LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        bool outside = false;
        int index = ItemFromPoint(PointOf(lParam), &outside);
        if (DropList()) {
            RECT client;
            GetClientRect(m_hwnd, &client);
            POINT p = PointOf(lParam);
            // A press outside the open list closes it without a choice; FALSE tells the owner so,
            // while a release on an item sends TRUE.
            if (!PtInRect(&client, p)) {
                SendMessageA(Owner(), ComboListDoneMessage(), FALSE, 0);
                return 0;
            }
            m_comboPressed = true;
            SetCurSel(index);
            return 0;
        }
        if (!Focused())
            SetFocus(m_hwnd);
        // A press in the blank space below the last item selects nothing, although ItemFromPoint
        // names the last item for it.
        if (outside && index >= 0 && PointOf(lParam).y >= ItemRect(index).bottom)
            return 0;
        SelectByUser(index, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, false);
        // From here mouse moves extend or move the selection, even outside the window thanks to
        // the capture, until the button is released or the capture is lost.
        m_tracking = true;
        SetCapture(m_hwnd);
        return 0;
    }
    case WM_MOUSEMOVE: {
        POINT p = PointOf(lParam);
        if (DropList()) {
            RECT client;
            GetClientRect(m_hwnd, &client);
            if (PtInRect(&client, p)) {
                // The selection follows the mouse with no button held; the owner is told only on
                // release.
                SetCurSel(ItemFromPoint(p));
                // A press that opened the list and was dragged into it chooses on release.
                if (wParam & MK_LBUTTON)
                    m_comboPressed = true;
            }
            return 0;
        }
        if (!m_tracking || GetCapture() != m_hwnd || Count() == 0)
            return 0;
        RECT client;
        GetClientRect(m_hwnd, &client);
        int index = ItemFromPoint(p);
        // Below the window, the first item that does not show whole is taken, which scrolls down
        // by one: with top 2 and 3 whole items this is item 5, or the last item if there are
        // fewer.
        if (p.y >= client.bottom)
            index = std::min(Count() - 1, m_top + FullyVisible(m_top));
        if (!MultiSel())
            SetCurSel(index);
        else if (Extended() && m_anchor >= 0 && index != m_caret) {
            // The range is rebuilt from the anchor at each new item, so dragging back towards the
            // anchor also deselects. With Ctrl held, what was selected before is kept.
            if (!(wParam & MK_CONTROL))
                SelectRange(0, Count() - 1, false);
            SelectRange(m_anchor, index, true);
            SetCaret(index);
            MakeVisible(index);
        }
        return 0;
    }
    case WM_LBUTTONUP:
        if (DropList()) {
            RECT client;
            GetClientRect(m_hwnd, &client);
            // The release of the press that opened the list leaves it open.
            if (m_comboPressed && PtInRect(&client, PointOf(lParam))) {
                m_comboPressed = false;
                // The notification goes out before the owner is told that the list is done, so it
                // hears of the new choice first.
                SelChange();
                SendMessageA(Owner(), ComboListDoneMessage(), TRUE, 0);
            }
            return 0;
        }
        if (m_tracking) {
            // Cleared first, since ReleaseCapture sends WM_CAPTURECHANGED to this window before it
            // returns. The notification follows a tracked release whether or not the selection
            // changed.
            m_tracking = false;
            if (GetCapture() == m_hwnd)
                ReleaseCapture();
            if (Count() > 0)
                SelChange();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        if ((Style() & LBS_NOTIFY) && !DropList())
            Notify(LBN_DBLCLK);
        return 0;
    case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
    case WM_CHAR: {
        unsigned before = m_selectionChanges;
        if (Style() & LBS_WANTKEYBOARDINPUT) {
            HWND owner = Owner();
            LRESULT answer =
                owner
                    ? SendMessageA(owner, WM_CHARTOITEM,
                                   MAKEWPARAM(static_cast<unsigned>(wParam), static_cast<unsigned>(m_caret)),
                                   reinterpret_cast<LPARAM>(m_hwnd))
                    : -1;
            // The owner has dealt with the character itself. An answer of 0 or more names the item
            // to select, and any other negative answer goes on to the search below.
            if (answer == -2)
                return 0;
            if (answer >= 0) {
                SelectByUser(static_cast<int>(answer), false, false, true);
                if (m_selectionChanges != before)
                    SelChange();
                return 0;
            }
        }
        if (!HasStrings() || wParam < 0x20)
            return 0;
        char prefix[2] = {static_cast<char>(wParam), '\0'};
        // Searching starts after the current item, so typing the same letter again steps through
        // the matches: from "ab" in ab, ac, b, the letter a finds ac, and the next one comes round
        // to ab.
        int found = Find(MultiSel() ? m_caret : m_cursel, prefix, false);
        if (found >= 0) {
            SelectByUser(found, false, false, true);
            if (m_selectionChanges != before)
                SelChange();
        }
        return 0;
    }
    case WM_VSCROLL: {
        // One item of overlap between pages, as for the Page Up and Page Down keys.
        int page = std::max(1, FullyVisible(m_top) - 1);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            SetTop(m_top - 1);
            break;
        case SB_LINEDOWN:
            SetTop(m_top + 1);
            break;
        case SB_PAGEUP:
            SetTop(m_top - page);
            break;
        case SB_PAGEDOWN:
            SetTop(m_top + page);
            break;
        case SB_TOP:
            SetTop(0);
            break;
        case SB_BOTTOM:
            // One past the end on purpose; SetTop brings it down to MaxTop.
            SetTop(Count());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            SetTop(HIWORD(wParam));
            break;
        default:
            break;
        }
        return 0;
    }
    case WM_HSCROLL: {
        RECT client;
        GetClientRect(m_hwnd, &client);
        int line = std::max<int>(1, Metrics().tmAveCharWidth);
        int x = m_xOffset;
        switch (LOWORD(wParam)) {
        case SB_LINELEFT:
            x -= line;
            break;
        case SB_LINERIGHT:
            x += line;
            break;
        case SB_PAGELEFT:
            x -= client.right;
            break;
        case SB_PAGERIGHT:
            x += client.right;
            break;
        case SB_LEFT:
            x = 0;
            break;
        case SB_RIGHT:
            x = m_extent;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            x = HIWORD(wParam);
            break;
        default:
            break;
        }
        // Keeps the right edge of the extent from passing the right edge of the window. When the
        // extent is the narrower one, the only position is 0.
        x = std::clamp(x, 0, std::max(0, m_extent - static_cast<int>(client.right)));
        if (x != m_xOffset) {
            m_xOffset = x;
            UpdateScrollBars();
            Redraw();
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        // Three items for each notch, and a positive delta scrolls towards the start: a delta of
        // 240 moves the top up by 240 / 120 * 3 = 6.
        SetTop(m_top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
        return 0;
    case LB_ADDSTRING:
        return Insert(-1, lParam, true);
    case LB_INSERTSTRING:
        return Insert(static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING:
        return Delete(static_cast<int>(wParam)) ? Count() : LB_ERR;
    case LB_RESETCONTENT:
        Reset();
        return 0;
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXT: {
        int index = static_cast<int>(wParam);
        if (!Valid(index) || !lParam)
            return LB_ERR;
        const Item& item = m_items[static_cast<size_t>(index)];
        // Without strings there is no text to give, so the item's value is copied out, and its
        // size is the length returned here and by LB_GETTEXTLEN.
        if (!HasStrings()) {
            std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
            return sizeof item.data;
        }
        // The message carries no buffer size. The caller's buffer must hold the length from
        // LB_GETTEXTLEN plus one for the terminator, which the returned length leaves out.
        std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
        return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN: {
        int index = static_cast<int>(wParam);
        if (!Valid(index))
            return LB_ERR;
        return HasStrings() ? static_cast<LRESULT>(m_items[static_cast<size_t>(index)].text.size())
                            : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_GETITEMDATA: {
        int index = static_cast<int>(wParam);
        return Valid(index) ? static_cast<LRESULT>(m_items[static_cast<size_t>(index)].data) : LB_ERR;
    }
    case LB_SETITEMDATA: {
        int index = static_cast<int>(wParam);
        if (!Valid(index))
            return LB_ERR;
        m_items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    }
    case LB_SETCURSEL:
        return SetCurSel(static_cast<int>(wParam));
    case LB_GETCURSEL:
        // In the multiple modes this is the caret item, whether it is selected or not.
        if (MultiSel())
            return Count() ? m_caret : LB_ERR;
        return m_cursel;
    case LB_SETSEL:
        return SetSel(wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL: {
        int index = static_cast<int>(wParam);
        if (!Valid(index))
            return LB_ERR;
        return MultiSel() ? m_items[static_cast<size_t>(index)].selected : index == m_cursel;
    }
    case LB_GETSELCOUNT:
        if (!MultiSel())
            return LB_ERR;
        return std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; });
    case LB_GETSELITEMS: {
        if (!MultiSel())
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // Writes indices in ascending order and stops at the number of entries the caller has room
        // for, so the result can be lower than LB_GETSELCOUNT.
        for (int i = 0; i < Count() && n < static_cast<int>(wParam); ++i)
            if (m_items[static_cast<size_t>(i)].selected) {
                if (out)
                    out[n] = i;
                ++n;
            }
        return n;
    }
    case LB_SELITEMRANGE:
        if (!MultiSel())
            return LB_ERR;
        SelectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0);
        return 0;
    case LB_SELITEMRANGEEX: {
        if (!MultiSel())
            return LB_ERR;
        int first = static_cast<int>(wParam), last = static_cast<int>(lParam);
        // The order of the two indices carries the wish: 2 and 5 select items 2 to 5, while 5 and
        // 2 deselect the same items.
        SelectRange(first, last, first <= last);
        return 0;
    }
    case LB_SETANCHORINDEX:
        if (!Valid(static_cast<int>(wParam)))
            return LB_ERR;
        m_anchor = static_cast<int>(wParam);
        return 0;
    case LB_GETANCHORINDEX:
        return m_anchor;
    case LB_SETCARETINDEX: {
        int index = static_cast<int>(wParam);
        if (!Valid(index))
            return LB_ERR;
        SetCaret(index);
        MakeVisible(index);
        return 0;
    }
    case LB_GETCARETINDEX:
        return m_caret;
    case LB_SETTOPINDEX: {
        int index = static_cast<int>(wParam);
        // An empty list accepts any index that is not negative, and SetTop turns it into 0.
        if (index < 0 || (index >= Count() && Count() > 0))
            return LB_ERR;
        SetTop(index);
        return 0;
    }
    case LB_GETTOPINDEX:
        return m_top;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam),
                    message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int found = Find(static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam), false);
        if (found < 0)
            return LB_ERR;
        // In the multiple modes the found item is added to the selection and the others keep
        // theirs; otherwise it replaces the selected one and is scrolled into view.
        if (MultiSel())
            SetSel(true, found);
        else
            SetCurSel(found);
        return found;
    }
    case LB_DIR:
        return Dir(static_cast<UINT>(wParam), reinterpret_cast<LPCSTR>(lParam));
    case LB_SETHORIZONTALEXTENT:
        m_extent = std::max(0, static_cast<int>(wParam));
        UpdateScrollBars();
        Redraw();
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return m_extent;
    case LB_SETTABSTOPS: {
        m_tabStops.clear();
        const auto* stops = reinterpret_cast<const int*>(lParam);
        // A null pointer or a count of 0 leaves the vector empty, which brings back the default
        // stops in DrawItem.
        for (WPARAM i = 0; stops && i < wParam; ++i)
            m_tabStops.push_back(stops[i]);
        return TRUE;
    }
    case LB_GETITEMRECT: {
        int index = static_cast<int>(wParam);
        if (!Valid(index) || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        int index = ItemFromPoint(PointOf(lParam), &outside);
        // The low word holds the item and the high word is 1 for a point outside. An empty list
        // reports item 0, and it is the high word that says nothing was hit where the point is
        // outside the client area.
        return MAKELONG(static_cast<unsigned>(std::max(0, index)), outside ? 1u : 0u);
    }
    case LB_SETITEMHEIGHT: {
        int height = LOWORD(lParam);
        if (height <= 0 || height > 255)
            return LB_ERR;
        // Only a variable list looks at the index in wParam; in others the height applies to all
        // items, and the window is fitted to it again.
        if (Variable()) {
            int index = static_cast<int>(wParam);
            if (!Valid(index))
                return LB_ERR;
            m_items[static_cast<size_t>(index)].height = height;
        } else {
            m_itemHeight = height;
            FitIntegralHeight();
        }
        UpdateScrollBars();
        Redraw();
        return 0;
    }
    case LB_GETITEMHEIGHT:
        return Variable() ? (Valid(static_cast<int>(wParam)) ? HeightOf(static_cast<int>(wParam)) : LB_ERR)
                          : m_itemHeight;
    case LB_INITSTORAGE:
        // Only reserves room for wParam more items; the count does not change, and the answer is
        // the number of items that now fit without growing.
        m_items.reserve(m_items.size() + wParam);
        return static_cast<LRESULT>(m_items.capacity());
    default:
        return Default(message, wParam, lParam);
    }
}

} // namespace

// ListBox lives in the unnamed namespace, so code elsewhere reaches the control through this
// procedure alone.
LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ListBox>(hwnd, message, wParam, lParam);
}

} // namespace wd::controls
