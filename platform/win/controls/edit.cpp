// The edit control. Text is UTF-8; positions are byte offsets that always fall on character
// boundaries. A multi-line control keeps lines apart with CR LF and, without ES_AUTOHSCROLL,
// wraps them at the formatting rectangle.
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/controls/control_base.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"

#include <algorithm>
#include <cstring>

namespace wd::controls {

namespace {

// In bytes, not characters. Replace applies the limit where its caller asks for it; SetText does
// not, so the text can already be longer than this.
constexpr size_t kDefaultLimit = 30000;
// Stands in when EM_LIMITTEXT passes zero.
constexpr size_t kNoLimit = 0x7FFFFFFE;

class Edit final : public ControlBase {
public:
    using ControlBase::ControlBase;
    // The measuring DC is made on first use, so a control that never measured anything has none to
    // delete.
    ~Edit() override {
        if (m_measure)
            DeleteDC(m_measure);
    }
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // One line as laid out, in byte offsets into m_text. "ab\r\ncd" gives {0, 2, 4} and {4, 6, 6}:
    // the gap between end and next is the CR LF. At a wrap nothing is skipped, so end equals next.
    struct Line {
        size_t start;
        size_t end;  // the text of the line stops here
        size_t next; // the next line starts here (after CR LF or at a wrap)
    };

    bool Multi() const { return (Style() & ES_MULTILINE) != 0; }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    // The password character has no effect in a multi-line control, even if the style set one at
    // creation.
    bool Password() const { return !Multi() && m_passwordChar != 0; }
    // The anchor may lie on either side of the caret, so code that needs the selection in text
    // order goes through these two.
    size_t SelStart() const { return std::min(m_anchor, m_caret); }
    size_t SelEnd() const { return std::max(m_anchor, m_caret); }
    // Stepping by whole characters keeps positions on character boundaries; at the end of the text
    // it stays there, so loops must test for the end themselves.
    size_t Next(size_t pos) const {
        return pos >= m_text.size() ? m_text.size()
                                    : pos + WdCharSizeUtf8(m_text.data() + pos, m_text.size() - pos);
    }
    size_t Prev(size_t pos) const {
        return pos == 0
                   ? 0
                   : static_cast<size_t>(WdCharPrevUtf8(m_text.data(), m_text.data() + pos) - m_text.data());
    }
    size_t Snap(size_t pos) const;
    RECT FormatRect() const;
    int VisibleLines() const;
    int Width(size_t from, size_t to) const;
    void Layout();
    size_t LineOf(size_t pos) const;
    int LineWidth(const Line& line) const { return Width(line.start, line.end); }
    int LineShift(const Line& line) const;
    POINT PosOf(size_t pos) const; // client coordinates of the caret before pos
    size_t CharAt(POINT p) const;
    void ScrollToCaret();
    void UpdateScrollBars();
    void SetSel(size_t anchor, size_t caret, bool scroll);
    // Replaces the selection; answers false when nothing could be inserted.
    bool Replace(std::string text, bool canUndo, bool honourLimit, bool notify);
    void Changed(bool notify);
    void Undo();
    void TypeChar(unsigned char c);
    void KeyDown(WPARAM vk);
    size_t WordLeft(size_t pos) const;
    size_t WordRight(size_t pos) const;
    void Paint(HDC dc) override;
    LRESULT DialogCode(const MSG* msg) const;
    void Scroll(int lines, int pixels);
    void SetText(const char* text);
    bool Copy() const;
    void Paste();
    HDC MeasureDC();

    std::string m_text;
    // The end of the selection that stays put while Shift or a drag moves the caret. Equal to
    // m_caret when nothing is selected.
    size_t m_anchor = 0;
    size_t m_caret = 0;
    size_t m_limit = kDefaultLimit;
    // Set by Replace and Undo, cleared by SetText, and readable and writable through EM_GETMODIFY
    // and EM_SETMODIFY.
    bool m_modified = false;
    char m_passwordChar = 0;
    // Describes m_text as of the last Layout, so a change to the text, font, width or margins
    // needs a new Layout before positions are computed. It holds at least one line, which lets
    // LineOf and m_lines[0] go without a check for empty.
    std::vector<Line> m_lines{Line{0, 0, 0}};
    // Index into m_lines of the line drawn at the top of the formatting rectangle.
    int m_firstLine = 0;
    // Pixels by which the text is shifted to the left.
    int m_xOffset = 0;
    int m_leftMargin = 1;
    int m_rightMargin = 1;
    // True after EM_SETRECT or EM_SETRECTNP gave a rectangle; m_rect then replaces the one derived
    // from the client area and the margins.
    bool m_hasRect = false;
    RECT m_rect{};
    std::vector<int> m_tabStops; // dialog units
    // The parent is a combo box, found out at WM_NCCREATE; SetText then sends no notifications.
    bool m_inCombo = false;
    bool m_tracking = false;
    bool m_typingRun = false; // the undo state covers the characters typed since it was taken
    bool m_canUndo = false;
    // The whole text before the last undoable change, with its selection. Undo swaps it with the
    // current state, so the offsets stay with the text they belong to.
    std::string m_undoText;
    size_t m_undoAnchor = 0;
    size_t m_undoCaret = 0;
    std::string m_pendingChar; // lead bytes of a character still arriving through WM_CHAR
    HDC m_measure = nullptr;
    // The scroll bars asked for at creation: the style bits come and go as the bars show.
    bool m_vscroll = false;
    bool m_hscroll = false;
};

HDC Edit::MeasureDC() {
    if (!m_measure)
        m_measure = CreateCompatibleDC(nullptr);
    // Selected on each call, because WM_SETFONT may have changed the font since the DC was made.
    SelectObject(m_measure, Font());
    return m_measure;
}

// Limits a position to the text and moves it back to the start of its character. In "aé" (bytes 61
// C3 A9) position 2 falls on A9, a continuation byte, and becomes 1.
size_t Edit::Snap(size_t pos) const {
    pos = std::min(pos, m_text.size());
    while (pos > 0 && pos < m_text.size() && (static_cast<unsigned char>(m_text[pos]) & 0xC0) == 0x80)
        --pos;
    return pos;
}

RECT Edit::FormatRect() const {
    if (m_hasRect)
        return m_rect;
    RECT r;
    GetClientRect(m_hwnd, &r);
    r.left += m_leftMargin;
    // Margins wider than the control leave an empty rectangle, never an inverted one.
    r.right = std::max(r.left, r.right - m_rightMargin);
    if (!Multi()) {
        // A single line stands one pixel below the top; a control too low for that centres it.
        int height = LineHeight();
        int room = static_cast<int>(r.bottom) - height;
        int top = room >= 2 ? 1 : std::max(0, room / 2);
        r.top = top;
        r.bottom = top + height;
    }
    return r;
}

int Edit::VisibleLines() const {
    RECT r = FormatRect();
    // A line cut off at the bottom does not count: 100 pixels at a line height of 16 give 6. At
    // least one line is reported, so paging and scrolling have something to work with in a very
    // low control.
    return std::max(1, static_cast<int>(r.bottom - r.top) / std::max(1, LineHeight()));
}

// The width in pixels of the text between two offsets. Callers that place text measure from the
// start of the line, because the width of a tab depends on where it begins.
int Edit::Width(size_t from, size_t to) const {
    if (to <= from)
        return 0;
    HDC dc = const_cast<Edit*>(this)->MeasureDC();
    // One password character is measured per character, not per byte, to match what Paint draws.
    if (Password()) {
        size_t count = 0;
        for (size_t p = from; p < to; p = Next(p))
            ++count;
        std::string shown(count, m_passwordChar);
        return TextSize(dc, shown).cx;
    }
    const char* s = m_text.data() + from;
    int n = static_cast<int>(to - from);
    // Tabs are expanded in multi-line controls only, and the test spares the costlier call for
    // text without any. No stops set means the system's default spacing.
    if (Multi() && std::memchr(s, '\t', static_cast<size_t>(n))) {
        std::vector<int> stops = TabStopPixels(dc, m_tabStops);
        return LOWORD(GetTabbedTextExtentA(dc, s, n, static_cast<int>(stops.size()),
                                           stops.empty() ? nullptr : stops.data()));
    }
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, s, n, &size);
    return size.cx;
}

// Rebuilds m_lines from m_text. Each paragraph between CR LF pairs gives at least one line, so
// "ab\r\n" yields {0, 2, 4} and an empty {4, 4, 4} on which the caret can stand. References into
// m_lines do not survive this call.
void Edit::Layout() {
    m_lines.clear();
    if (!Multi()) {
        m_lines.push_back(Line{0, m_text.size(), m_text.size()});
        return;
    }
    bool wrap = !(Style() & ES_AUTOHSCROLL);
    RECT r = FormatRect();
    // Keeps the width positive when the rectangle is empty; each line then takes at least one
    // character and the loop still ends.
    int width = std::max<int>(1, r.right - r.left);
    size_t pos = 0;
    for (;;) {
        size_t brk = m_text.find("\r\n", pos);
        size_t paraEnd = brk == std::string::npos ? m_text.size() : brk;
        size_t start = pos;
        while (wrap && start < paraEnd) {
            // The longest part that fits (one character at least), measured only as far as the
            // width reaches, so that a long paragraph costs no more than its lines.
            size_t fit = Next(start);
            // True once everything up to the paragraph's end fits; that last piece is added after
            // the loop, where its CR LF is known.
            bool rest = fit >= paraEnd;
            for (size_t p = fit; p < paraEnd;) {
                size_t n = Next(p);
                if (Width(start, n) > width)
                    break;
                fit = p = n;
                rest = n >= paraEnd;
            }
            if (rest)
                break;
            // Broken after the last blank when the part has one.
            size_t cut = fit;
            // If "aaa bbb" fits as far as "aaa b", fit is 5; the search back finds the blank at 3
            // and cuts at 4, so "bbb" starts the next line. A word wider than the line has no
            // blank and is cut at fit.
            for (size_t p = fit; p > start; p = Prev(p))
                if (m_text[p - 1] == ' ' || m_text[p - 1] == '\t') {
                    cut = p;
                    break;
                }
            // Blanks after the break stay on the line they end.
            while (cut < paraEnd && m_text[cut] == ' ')
                ++cut;
            m_lines.push_back(Line{start, cut, cut});
            start = cut;
        }
        if (brk == std::string::npos) {
            m_lines.push_back(Line{start, paraEnd, paraEnd});
            break;
        }
        m_lines.push_back(Line{start, paraEnd, paraEnd + 2});
        pos = paraEnd + 2;
    }
}

// The line that holds a position. An offset at a wrap, which ends one line and starts the next,
// counts as the next. One inside a CR LF counts as the line the pair ends.
size_t Edit::LineOf(size_t pos) const {
    for (size_t i = 0; i + 1 < m_lines.size(); ++i)
        if (pos < m_lines[i + 1].start)
            return i;
    return m_lines.size() - 1;
}

int Edit::LineShift(const Line& line) const {
    DWORD align = Style() & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT)
        return 0;
    RECT r = FormatRect();
    // An aligned line too wide for the rectangle starts at its left edge, so its beginning can
    // still be reached by scrolling.
    int room = static_cast<int>(r.right - r.left) - LineWidth(line);
    if (room <= 0)
        return 0;
    return align == ES_RIGHT ? room : room / 2;
}

POINT Edit::PosOf(size_t pos) const {
    RECT r = FormatRect();
    size_t index = LineOf(pos);
    const Line& line = m_lines[index];
    // The position is limited to the line's end, so that CR and LF are never measured as visible
    // text.
    int x =
        static_cast<int>(r.left) + LineShift(line) + Width(line.start, std::min(pos, line.end)) - m_xOffset;
    int y = static_cast<int>(r.top) + (static_cast<int>(index) - m_firstLine) * LineHeight();
    return POINT{x, y};
}

// The inverse of PosOf: the position nearest to a point, which may lie outside the text or the
// window. Points above or below give the nearest line, points to the side its start or end.
size_t Edit::CharAt(POINT p) const {
    RECT r = FormatRect();
    int index = m_firstLine + (static_cast<int>(p.y) - static_cast<int>(r.top)) / std::max(1, LineHeight());
    // Integer division rounds towards zero, so a point just above the rectangle would otherwise
    // count as being on the first visible line.
    if (p.y < r.top)
        index = m_firstLine - 1;
    index = std::clamp(index, 0, static_cast<int>(m_lines.size()) - 1);
    const Line& line = m_lines[static_cast<size_t>(index)];
    int x = static_cast<int>(p.x) - static_cast<int>(r.left) - LineShift(line) + m_xOffset;
    size_t best = line.start;
    int previous = 0;
    for (size_t q = line.start; q < line.end;) {
        size_t n = Next(q);
        int w = Width(line.start, n);
        // The middle of a character decides which side the caret takes. For one reaching from 10
        // to 18 the split is (10 + 18 + 1) / 2 = 14: x = 13 goes before it, x = 14 after it.
        if (x < (previous + w + 1) / 2)
            break;
        best = n;
        previous = w;
        q = n;
    }
    return best;
}

// Shows the current line count and offsets in the bars. With 20 lines of which 6 are visible,
// range 0 to 19 and page 6 let the thumb reach 14, the same limit that Scroll uses.
// SIF_DISABLENOSCROLL greys a bar that is not needed instead of hiding it, so the client area
// keeps its size.
void Edit::UpdateScrollBars() {
    if (m_vscroll) {
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                      0,
                      static_cast<int>(m_lines.size()) - 1,
                      static_cast<UINT>(VisibleLines()),
                      m_firstLine,
                      0};
        SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    }
    if (m_hscroll) {
        RECT r = FormatRect();
        int widest = 0;
        for (const Line& line : m_lines)
            widest = std::max(widest, LineWidth(line));
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                      0,
                      std::max(widest, static_cast<int>(r.right - r.left)),
                      static_cast<UINT>(r.right - r.left),
                      m_xOffset,
                      0};
        SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
    }
}

// Moves the view just far enough to show the caret's line, then sideways if needed. It reads
// m_lines, so Layout must come first after a change.
void Edit::ScrollToCaret() {
    RECT r = FormatRect();
    int width = static_cast<int>(r.right - r.left);
    size_t index = LineOf(m_caret);
    if (Multi()) {
        int visible = VisibleLines();
        if (static_cast<int>(index) < m_firstLine)
            m_firstLine = static_cast<int>(index);
        else if (static_cast<int>(index) >= m_firstLine + visible)
            m_firstLine = static_cast<int>(index) - visible + 1;
    }
    const Line& line = m_lines[index];
    int x = LineShift(line) + Width(line.start, std::min(m_caret, line.end));
    // The view jumps by a quarter of its width, so that typing does not scroll at every key.
    if (x < m_xOffset)
        m_xOffset = std::max(0, x - width / 4);
    else if (x > m_xOffset + width - 1)
        m_xOffset = x - width + width / 4;
    // Without horizontal scrolling the text wraps or is refused when too wide, so the view stays
    // at the left edge.
    if (!(Style() & ES_AUTOHSCROLL))
        m_xOffset = 0;
    UpdateScrollBars();
}

void Edit::SetSel(size_t anchor, size_t caret, bool scroll) {
    // Moving the caret ends the run of typing, so the next character typed takes a new undo state.
    m_typingRun = false;
    m_anchor = Snap(anchor);
    m_caret = Snap(caret);
    if (scroll)
        ScrollToCaret();
    Redraw();
}

// Swaps the current state with the saved one, so a second undo brings the change back. The limit
// is not applied, and m_canUndo stays set.
void Edit::Undo() {
    if (!m_canUndo)
        return;
    std::swap(m_text, m_undoText);
    std::swap(m_anchor, m_undoAnchor);
    std::swap(m_caret, m_undoCaret);
    m_typingRun = false;
    m_modified = true;
    Changed(true);
}

// What follows each change of text, in this order: lines first, since scrolling reads them, then
// EN_UPDATE before the redraw is requested and EN_CHANGE after it. Both notifications run the
// owner's code before returning, and that code may send messages back to this control.
void Edit::Changed(bool notify) {
    Layout();
    ScrollToCaret();
    if (notify)
        Notify(EN_UPDATE);
    Redraw();
    if (notify)
        Notify(EN_CHANGE);
}

// The common path for typing, pasting and deleting; an empty text deletes the selection. Deletions
// pass honourLimit as false, so they succeed even when what remains is still over the limit or too
// large for the control.
bool Edit::Replace(std::string text, bool canUndo, bool honourLimit, bool notify) {
    if (!Multi()) {
        size_t end = text.find_first_of("\r\n");
        if (end != std::string::npos)
            text.resize(end);
    }
    if (Style() & ES_UPPERCASE)
        WdUpperCaseUtf8(text.data(), text.size());
    else if (Style() & ES_LOWERCASE)
        WdLowerCaseUtf8(text.data(), text.size());
    size_t start = SelStart(), end = SelEnd();
    // With a limit of 10, 8 bytes of text and 3 of them selected, 5 are kept, so 5 more fit and a
    // 7 byte insertion loses its last 2.
    size_t kept = m_text.size() - (end - start);
    bool truncated = false;
    if (honourLimit && kept + text.size() > m_limit) {
        size_t room = m_limit > kept ? m_limit - kept : 0;
        // Cut on a character boundary.
        while (room > 0 && room < text.size() && (static_cast<unsigned char>(text[room]) & 0xC0) == 0x80)
            --room;
        text.resize(std::min(room, text.size()));
        truncated = true;
    }
    // Nothing to insert and nothing to delete: text and undo state stay as they were.
    if (text.empty() && start == end) {
        if (truncated)
            Notify(EN_MAXTEXT);
        return false;
    }
    // Kept for two uses: to put everything back if the result does not fit, and otherwise as the
    // undo state. The fit can only be judged after the new text has been laid out.
    std::string before = m_text;
    size_t beforeAnchor = m_anchor, beforeCaret = m_caret;
    m_text.replace(start, end - start, text);
    m_anchor = m_caret = start + text.size();
    Layout();
    // Without automatic scrolling, text that does not fit is refused.
    RECT r = FormatRect();
    bool tooWide =
        !Multi() && !(Style() & ES_AUTOHSCROLL) && honourLimit && LineWidth(m_lines[0]) > r.right - r.left;
    bool tooTall = Multi() && !(Style() & (ES_AUTOVSCROLL | WS_VSCROLL)) && honourLimit &&
                   static_cast<int>(m_lines.size()) > VisibleLines();
    if (tooWide || tooTall) {
        m_text = std::move(before);
        m_anchor = beforeAnchor;
        m_caret = beforeCaret;
        // The lines describe the refused text at this point and must be rebuilt from the restored
        // one.
        Layout();
        Notify(EN_MAXTEXT);
        return false;
    }
    // Skipped while a run of typing goes on, so the state from before its first character remains
    // and one undo removes the whole run.
    if (canUndo) {
        m_undoText = std::move(before);
        m_undoAnchor = beforeAnchor;
        m_undoCaret = beforeCaret;
        m_canUndo = true;
    }
    m_modified = true;
    Changed(notify);
    if (truncated)
        Notify(EN_MAXTEXT);
    return true;
}

// Replaces everything, as WM_SETTEXT does. The caret and view go back to the start, the text
// counts as unmodified and the undo state is dropped. A null pointer empties the control.
void Edit::SetText(const char* text) {
    m_text.clear();
    m_anchor = m_caret = 0;
    m_firstLine = 0;
    m_xOffset = 0;
    std::string value = text ? text : "";
    if (!Multi()) {
        size_t end = value.find_first_of("\r\n");
        if (end != std::string::npos)
            value.resize(end);
    }
    m_text = value;
    m_modified = false;
    m_canUndo = false;
    m_typingRun = false;
    // Win32 tells the parent of a changed single line, but not of a multi-line or combo box edit.
    Changed(!Multi() && !m_inCombo);
}

// Passes the blanks before the position, then the word before them: in "one two " it goes from 8
// to 7 and on to 4. The casts to unsigned char are needed because isspace is undefined for the
// negative values that UTF-8 bytes can have as char.
size_t Edit::WordLeft(size_t pos) const {
    while (pos > 0 && std::isspace(static_cast<unsigned char>(m_text[pos - 1])))
        pos = Prev(pos);
    while (pos > 0 && !std::isspace(static_cast<unsigned char>(m_text[pos - 1])))
        pos = Prev(pos);
    return pos;
}

// The other way round, first the rest of the word and then the blanks behind it, so in "one two"
// it goes from 0 to 4.
size_t Edit::WordRight(size_t pos) const {
    size_t n = m_text.size();
    while (pos < n && !std::isspace(static_cast<unsigned char>(m_text[pos])))
        pos = Next(pos);
    while (pos < n && std::isspace(static_cast<unsigned char>(m_text[pos])) && m_text[pos] != '\r')
        pos = Next(pos);
    return pos;
}

void Edit::TypeChar(unsigned char c) {
    if (c >= 0x80) {
        // A character arrives a byte at a time; insert it once it is whole.
        if ((c & 0xC0) != 0x80)
            m_pendingChar.clear();
        m_pendingChar.push_back(static_cast<char>(c));
        if (WdCharSizeUtf8(m_pendingChar.data(), 4) > m_pendingChar.size() &&
            (static_cast<unsigned char>(m_pendingChar[0]) & 0xC0) == 0xC0)
            return;
    } else {
        // An ASCII byte is a whole character and replaces any unfinished sequence.
        m_pendingChar.assign(1, static_cast<char>(c));
    }
    std::string text = std::move(m_pendingChar);
    m_pendingChar.clear();
    // ES_NUMBER is checked here only, so it restricts typing and not pasted or replaced text.
    if ((Style() & ES_NUMBER) && !(text.size() == 1 && text[0] >= '0' && text[0] <= '9')) {
        MessageBeep(MB_OK);
        return;
    }
    // Typing over a selection starts a new run, because the removed text has to be saved for undo.
    bool continueRun = m_typingRun && SelStart() == SelEnd();
    if (!Replace(text, !continueRun, true, true)) {
        MessageBeep(MB_OK);
        return;
    }
    m_typingRun = true;
}

// The navigation keys work out a new position and leave through SetSel at the end; the editing
// keys return on their own.
void Edit::KeyDown(WPARAM vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    size_t pos = m_caret;
    size_t index = LineOf(m_caret);
    const Line& line = m_lines[index];
    auto lineAt = [this](int i, size_t from) {
        // Keeps the caret's x position across lines.
        POINT p = PosOf(from);
        RECT r = FormatRect();
        p.y = r.top + (i - m_firstLine) * LineHeight();
        return CharAt(p);
    };
    switch (vk) {
    case VK_LEFT:
        // Without Shift, an arrow key first collapses a selection to the side it points to instead
        // of moving on from the caret.
        pos = control ? WordLeft(pos) : (!shift && SelStart() != SelEnd()) ? SelStart() : Prev(pos);
        break;
    case VK_RIGHT:
        if (!shift && !control && SelStart() != SelEnd())
            pos = SelEnd();
        else if (control)
            pos = WordRight(pos);
        else if (m_text.compare(pos, 2, "\r\n") == 0)
            pos += 2;
        else
            pos = Next(pos);
        break;
    case VK_HOME:
        pos = control || !Multi() ? 0 : line.start;
        break;
    case VK_END:
        pos = control || !Multi() ? m_text.size() : line.end;
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!Multi())
            return;
        // A page is one line less than the view, so a line of the old page stays in sight.
        int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : std::max(1, VisibleLines() - 1);
        int target = static_cast<int>(index) + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step);
        target = std::clamp(target, 0, static_cast<int>(m_lines.size()) - 1);
        if (vk == VK_PRIOR || vk == VK_NEXT)
            m_firstLine = std::clamp(m_firstLine + target - static_cast<int>(index), 0,
                                     std::max(0, static_cast<int>(m_lines.size()) - VisibleLines()));
        pos = lineAt(target, m_caret);
        break;
    }
    case VK_DELETE:
        if (ReadOnly())
            return;
        if (shift) {
            SendMessageA(m_hwnd, WM_CUT, 0, 0);
            return;
        }
        if (SelStart() == SelEnd()) {
            if (m_caret >= m_text.size())
                return;
            // Selects what follows the caret so that Replace removes it, taking CR LF as one. Undo
            // restores this selection along with the text.
            m_anchor = m_text.compare(m_caret, 2, "\r\n") == 0 ? m_caret + 2 : Next(m_caret);
        }
        m_typingRun = false;
        Replace("", true, false, true);
        return;
    case VK_INSERT:
        if (control)
            SendMessageA(m_hwnd, WM_COPY, 0, 0);
        else if (shift)
            SendMessageA(m_hwnd, WM_PASTE, 0, 0);
        return;
    default:
        return;
    }
    // The caret never stops between CR and LF.
    if (pos > 0 && pos < m_text.size() && m_text[pos - 1] == '\r' && m_text[pos] == '\n')
        pos = vk == VK_LEFT ? pos - 1 : pos + 1;
    // With Shift the anchor stays and the selection grows or shrinks; otherwise both ends move
    // together.
    SetSel(shift ? m_anchor : pos, pos, true);
}

void Edit::Paint(HDC dc) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    // Read-only and disabled edits take the static colours, as in Win32.
    HBRUSH brush = ControlColor(dc, (ReadOnly() || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    FillRect(dc, &client, brush);
    HGDIOBJ oldFont = SelectObject(dc, Font());
    // Read after ControlColor, because the owner may have set the text colour in the DC while
    // answering.
    COLORREF text = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    RECT r = FormatRect();
    // Scrolled text must not run into the margins.
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    bool showSel = Focused() || (Style() & ES_NOHIDESEL);
    size_t selStart = SelStart(), selEnd = SelEnd();
    int height = LineHeight();
    // One more than fits, so that a line cut off at the bottom is drawn too.
    int visible = VisibleLines() + 1;
    SetBkMode(dc, TRANSPARENT);
    std::vector<int> stops = TabStopPixels(dc, m_tabStops);
    for (int i = m_firstLine; i < static_cast<int>(m_lines.size()) && i < m_firstLine + visible; ++i) {
        const Line& line = m_lines[static_cast<size_t>(i)];
        int y = static_cast<int>(r.top) + (i - m_firstLine) * height;
        int x0 = static_cast<int>(r.left) + LineShift(line) - m_xOffset;
        // Three runs: before, inside and after the selection.
        size_t cuts[4] = {line.start, std::clamp(selStart, line.start, line.end),
                          std::clamp(selEnd, line.start, line.end), line.end};
        for (int run = 0; run < 3; ++run) {
            size_t from = cuts[run], to = cuts[run + 1];
            if (to <= from)
                continue;
            // Measured from the line's start, not from the previous run, so tabs agree with PosOf
            // and the caret meets the drawn text.
            int x = x0 + Width(line.start, from);
            bool selected = run == 1 && showSel;
            if (selected) {
                RECT band{x, y, x0 + Width(line.start, to), y + height};
                FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                SetTextColor(dc, text);
            }
            std::string shown = Password() ? std::string() : m_text.substr(from, to - from);
            if (Password())
                for (size_t p = from; p < to; p = Next(p))
                    shown.push_back(m_passwordChar);
            if (Multi() && shown.find('\t') != std::string::npos)
                TabbedTextOutA(dc, x, y, shown.c_str(), static_cast<int>(shown.size()),
                               static_cast<int>(stops.size()), stops.empty() ? nullptr : stops.data(), x0);
            else
                TextOutA(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
        }
    }
    if (Focused() && enabled) {
        POINT p = PosOf(m_caret);
        RECT caret{p.x, p.y, p.x + 1, p.y + height};
        // The caret is a bar one pixel wide, drawn here rather than by the system. It may stand
        // just past the formatting rectangle, at the end of a full line, so clipping is widened to
        // the client area first.
        SelectClipRgn(dc, nullptr);
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
        FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    SelectObject(dc, oldFont);
}

// The answer to WM_GETDLGCODE. The message is null when the dialog asks in general and not about a
// certain key. A single line leaves Tab, Enter and Escape to the dialog.
LRESULT Edit::DialogCode(const MSG* msg) const {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!Multi())
        return code;
    // A multi-line edit takes every key, except that in a dialog Tab still moves on, Escape
    // still cancels and Enter presses the default button unless ES_WANTRETURN says otherwise.
    if (msg && msg->message == WM_KEYDOWN) {
        bool control = GetKeyState(VK_CONTROL) < 0;
        if (msg->wParam == VK_TAB && !control)
            return code;
        if (msg->wParam == VK_ESCAPE)
            return code;
        if (msg->wParam == VK_RETURN && !(Style() & ES_WANTRETURN) && !control)
            return code;
    }
    return code | DLGC_WANTALLKEYS;
}

// Moves the view by lines and pixels. With 20 lines and 6 visible the first line stops at 14. If
// nothing moves there is no redraw and no notification; if both directions move, only EN_VSCROLL
// is sent.
void Edit::Scroll(int lines, int pixels) {
    int maxFirst = std::max(0, static_cast<int>(m_lines.size()) - VisibleLines());
    int first = std::clamp(m_firstLine + lines, 0, maxFirst);
    int x = std::max(0, m_xOffset + pixels);
    if (first == m_firstLine && x == m_xOffset)
        return;
    bool vertical = first != m_firstLine;
    m_firstLine = first;
    m_xOffset = x;
    UpdateScrollBars();
    Redraw();
    Notify(vertical ? EN_VSCROLL : EN_HSCROLL);
}

// The selection as CF_TEXT; a password never leaves the control.
bool Edit::Copy() const {
    // OpenClipboard is tested last, so an early return never leaves the clipboard open.
    if (Password() || SelStart() == SelEnd() || !OpenClipboard(m_hwnd))
        return false;
    size_t n = SelEnd() - SelStart();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, n + 1);
    bool done = false;
    if (auto* p = data ? static_cast<char*>(GlobalLock(data)) : nullptr) {
        std::memcpy(p, m_text.data() + SelStart(), n);
        p[n] = '\0';
        GlobalUnlock(data);
        EmptyClipboard();
        done = SetClipboardData(CF_TEXT, data) != nullptr;
    }
    // Once SetClipboardData succeeds the system owns the block, so it is freed here only on
    // failure.
    if (!done && data)
        GlobalFree(data);
    CloseClipboard();
    return done;
}

void Edit::Paste() {
    if (!OpenClipboard(m_hwnd))
        return;
    std::string text;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (const auto* p = data ? static_cast<const char*>(GlobalLock(data)) : nullptr) {
        // The block may come from another program: stop at its end if no terminator comes first.
        size_t size = GlobalSize(data);
        text.assign(p, strnlen(p, size));
        GlobalUnlock(data);
    }
    // Closed before Replace, whose notifications run the owner's code.
    CloseClipboard();
    // Passing an empty text on would make Replace delete the selection.
    if (text.empty())
        return;
    m_typingRun = false;
    Replace(std::move(text), true, true, true);
}

LRESULT Edit::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A new font changes the widths, and with them the wrapping and the caret's place, so the
    // lines are rebuilt as well.
    if (message == WM_SETFONT) {
        HandleFont(message, wParam, lParam, result);
        Layout();
        ScrollToCaret();
        return 0;
    }
    if (HandleFont(message, wParam, lParam, result))
        return result;
    switch (message) {
    // Only stores the style and the initial text. Lines are laid out at WM_CREATE, and no
    // notification is sent for the text given at creation.
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        DWORD style = Style();
        // Scroll bars imply scrolling in their direction.
        if (style & ES_MULTILINE) {
            if (style & WS_VSCROLL)
                style |= ES_AUTOVSCROLL;
            if (style & WS_HSCROLL)
                style |= ES_AUTOHSCROLL;
        } else {
            style &= ~static_cast<DWORD>(ES_WANTRETURN);
        }
        // Written back because the rest of the class reads the style from the window each time
        // through Style.
        SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(style));
        m_vscroll = (style & WS_VSCROLL) != 0;
        m_hscroll = (style & WS_HSCROLL) != 0;
        if (style & ES_PASSWORD)
            m_passwordChar = '*';
        char parentClass[16] = "";
        if (HWND parent = GetParent(m_hwnd))
            GetClassNameA(parent, parentClass, sizeof parentClass);
        m_inCombo = lstrcmpiA(parentClass, "ComboBox") == 0;
        // The title can be a resource ordinal instead of a string, which must not be read as a
        // pointer.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            m_text = cs->lpszName;
        if (!Multi()) {
            size_t end = m_text.find_first_of("\r\n");
            if (end != std::string::npos)
                m_text.resize(end);
        }
        return Default(message, wParam, lParam);
    }
    case WM_CREATE:
        Layout();
        UpdateScrollBars();
        return 0;
    // The width decides where lines wrap, and the height how many are visible.
    case WM_SIZE:
        Layout();
        ScrollToCaret();
        Redraw();
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETTEXT:
        SetText(reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // The buffer size includes the terminator, and a character that would be cut in half is
        // left out: for "aé" and a size of 3, the 2 bytes that fit shrink to 1 and only "a" is
        // copied.
        size_t n = Snap(std::min(m_text.size(), static_cast<size_t>(wParam) - 1));
        std::memcpy(buffer, m_text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_SETFOCUS:
        Redraw();
        Notify(EN_SETFOCUS);
        return 0;
    // Losing the focus ends a drag; the redraw removes the caret and, without ES_NOHIDESEL, the
    // highlight.
    case WM_KILLFOCUS:
        m_tracking = false;
        Redraw();
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_CHAR: {
        auto c = static_cast<unsigned char>(wParam);
        bool control = GetKeyState(VK_CONTROL) < 0;
        switch (c) {
        // The Ctrl combinations arrive as control characters. They go through the clipboard
        // messages, so keyboard and program take the same path.
        case 0x03: // Ctrl+C
            SendMessageA(m_hwnd, WM_COPY, 0, 0);
            return 0;
        case 0x16: // Ctrl+V
            if (!ReadOnly())
                SendMessageA(m_hwnd, WM_PASTE, 0, 0);
            return 0;
        case 0x18: // Ctrl+X
            if (!ReadOnly())
                SendMessageA(m_hwnd, WM_CUT, 0, 0);
            return 0;
        case 0x1A: // Ctrl+Z
            if (!ReadOnly())
                Undo();
            return 0;
        case 0x08:
            if (ReadOnly())
                return 0;
            if (SelStart() == SelEnd()) {
                if (m_caret == 0)
                    return 0;
                // Prev from the start of a line lands on the LF, so the CR is taken too. In
                // "a\r\nb" with the caret at 3, from becomes 2 and then 1, and both go at once.
                size_t from = control ? WordLeft(m_caret) : Prev(m_caret);
                if (from > 0 && m_text.compare(from - 1, 2, "\r\n") == 0)
                    --from;
                m_anchor = from;
            }
            m_typingRun = false;
            Replace("", true, false, true);
            return 0;
        // CR and LF alike insert the pair that separates lines. A single line ignores them without
        // a beep.
        case '\r':
        case '\n':
            if (Multi() && !ReadOnly()) {
                m_typingRun = false;
                Replace("\r\n", true, true, true);
            }
            return 0;
        case '\t':
            if (Multi() && !ReadOnly())
                TypeChar(c);
            return 0;
        default:
            if (c < 0x20 || c == 0x7F || ReadOnly())
                return 0;
            TypeChar(c);
            return 0;
        }
    }
    case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!Focused())
            SetFocus(m_hwnd);
        size_t pos = CharAt(PointOf(lParam));
        // Selects the characters around the point up to the nearest blank or line break on each
        // side; no drag starts from a double click.
        if (message == WM_LBUTTONDBLCLK) {
            size_t start = pos, end = pos;
            while (start > 0 && !std::isspace(static_cast<unsigned char>(m_text[start - 1])))
                start = Prev(start);
            while (end < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[end])))
                end = Next(end);
            SetSel(start, end, true);
            return 0;
        }
        SetSel((wParam & MK_SHIFT) ? m_anchor : pos, pos, true);
        // Capture keeps the mouse messages coming when the pointer leaves the window, so the
        // selection can be dragged beyond its edge.
        m_tracking = true;
        SetCapture(m_hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        // The anchor stays where the button went down, and showing the caret scrolls the text as
        // the drag passes the edge.
        if (m_tracking && GetCapture() == m_hwnd)
            SetSel(m_anchor, CharAt(PointOf(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            // Cleared before the release, which itself sends WM_CAPTURECHANGED.
            m_tracking = false;
            if (GetCapture() == m_hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        return 0;
    // Each request becomes a distance from the current place, which Scroll then limits.
    case WM_VSCROLL:
    case WM_HSCROLL: {
        bool vertical = message == WM_VSCROLL;
        int page = vertical ? std::max(1, VisibleLines() - 1)
                            : std::max(1, static_cast<int>(FormatRect().right - FormatRect().left) - 8);
        int line = vertical ? 1 : AverageCharWidth(MeasureDC());
        int current = vertical ? m_firstLine : m_xOffset;
        int delta = 0;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            delta = -line;
            break;
        case SB_LINEDOWN:
            delta = line;
            break;
        case SB_PAGEUP:
            delta = -page;
            break;
        case SB_PAGEDOWN:
            delta = page;
            break;
        case SB_TOP:
            delta = -current;
            break;
        case SB_BOTTOM:
            delta = vertical ? static_cast<int>(m_lines.size()) : 1 << 20;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb reports an absolute position: at 12 with the view at 5, the distance is 7.
            delta = static_cast<int>(HIWORD(wParam)) - current;
            break;
        default:
            return 0;
        }
        if (vertical)
            Scroll(delta, 0);
        else
            Scroll(0, delta);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // One notch away from the user is 120, which gives -1 * 3, three lines up.
        if (Multi())
            Scroll(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3, 0);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        // The text is deleted only if the copy succeeded, so a busy clipboard loses nothing.
        if (!ReadOnly() && Copy()) {
            m_typingRun = false;
            Replace("", true, false, true);
        }
        return 0;
    case WM_PASTE:
        if (!ReadOnly())
            Paste();
        return 0;
    case WM_CLEAR:
        if (!ReadOnly() && SelStart() != SelEnd()) {
            m_typingRun = false;
            Replace("", true, false, true);
        }
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (!m_canUndo)
            return FALSE;
        Undo();
        return TRUE;
    case EM_CANUNDO:
        return m_canUndo;
    // Ending the run matters as well: the next character typed must save a new state, or it could
    // not be undone.
    case EM_EMPTYUNDOBUFFER:
        m_canUndo = false;
        m_typingRun = false;
        return 0;
    case EM_GETSEL: {
        auto start = static_cast<DWORD>(SelStart()), end = static_cast<DWORD>(SelEnd());
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The packed answer has 16 bits for each end, so larger offsets show as 0xFFFF; the
        // pointers receive the full values.
        return MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL: {
        auto start = static_cast<int>(wParam), end = static_cast<int>(lParam);
        // A start of -1 drops the selection and leaves the caret in place. An end of -1 means the
        // end of the text, so 0 and -1 select everything. The view does not scroll; EM_SCROLLCARET
        // is there for that.
        if (start == -1) {
            SetSel(m_caret, m_caret, false);
            return 0;
        }
        size_t size = m_text.size();
        size_t a = start < 0 ? size : std::min(static_cast<size_t>(start), size);
        size_t c = end < 0 ? size : std::min(static_cast<size_t>(end), size);
        SetSel(a, c, false);
        return 0;
    }
    case EM_REPLACESEL:
        m_typingRun = false;
        // A null text deletes the selection. wParam says whether the change can be undone.
        Replace(lParam ? reinterpret_cast<LPCSTR>(lParam) : "", wParam != 0, true, true);
        return 0;
    case EM_SCROLLCARET:
        ScrollToCaret();
        Redraw();
        return TRUE;
    case EM_GETMODIFY:
        return m_modified;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_GETLINECOUNT:
        return Multi() ? static_cast<LRESULT>(m_lines.size()) : 1;
    case EM_LINEINDEX: {
        auto line = static_cast<int>(wParam);
        if (line == -1)
            return static_cast<LRESULT>(m_lines[LineOf(m_caret)].start);
        if (line < 0 || line >= static_cast<int>(m_lines.size()))
            return -1;
        return static_cast<LRESULT>(m_lines[static_cast<size_t>(line)].start);
    }
    // Takes a character position, not a line number, and answers with the length of the line that
    // holds it.
    case EM_LINELENGTH: {
        auto index = static_cast<int>(wParam);
        if (index == -1) {
            // The characters of the selection's lines that are not selected.
            const Line& first = m_lines[LineOf(SelStart())];
            const Line& last = m_lines[LineOf(SelEnd())];
            // With "cd" selected in "abcdef" this is 2 before plus 2 after, 4.
            return static_cast<LRESULT>((SelStart() - first.start) +
                                        (last.end - std::min(last.end, SelEnd())));
        }
        const Line& line = m_lines[LineOf(std::min(static_cast<size_t>(index), m_text.size()))];
        return static_cast<LRESULT>(line.end - line.start);
    }
    case EM_LINEFROMCHAR: {
        auto index = static_cast<int>(wParam);
        // A negative index asks for the line where the selection starts.
        size_t pos = index < 0 ? SelStart() : std::min(static_cast<size_t>(index), m_text.size());
        return static_cast<LRESULT>(LineOf(pos));
    }
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer)
            return 0;
        WORD room;
        // The caller puts the buffer's size in its first two bytes, so it has to be read before
        // the text overwrites it. Copying it out avoids relying on the buffer's alignment.
        std::memcpy(&room, buffer, sizeof room);
        size_t index = Multi() ? static_cast<size_t>(wParam) : 0;
        if (index >= m_lines.size())
            return 0;
        const Line& line = m_lines[index];
        size_t n = std::min<size_t>(line.end - line.start, room);
        std::memcpy(buffer, m_text.data() + line.start, n);
        // As in Win32 the line is not terminated, unless there is room to spare.
        if (n < room)
            buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE:
        if (Multi())
            return m_firstLine;
        // A single line answers with the first visible character instead, found at the left edge
        // of the rectangle.
        return static_cast<LRESULT>(CharAt(POINT{FormatRect().left, FormatRect().top}));
    case EM_LINESCROLL:
        if (!Multi())
            return FALSE;
        // wParam counts characters, turned into pixels by the average width; lParam counts lines.
        Scroll(static_cast<int>(lParam), static_cast<int>(wParam) * AverageCharWidth(MeasureDC()));
        return TRUE;
    case EM_SCROLL: {
        if (!Multi())
            return FALSE;
        int before = m_firstLine;
        int page = std::max(1, VisibleLines() - 1);
        int delta = wParam == SB_LINEUP     ? -1
                    : wParam == SB_LINEDOWN ? 1
                    : wParam == SB_PAGEUP   ? -page
                    : wParam == SB_PAGEDOWN ? page
                                            : 0;
        Scroll(delta, 0);
        // Reports the lines really moved, which are fewer than asked near either end. The cast to
        // short keeps an upward move negative in its 16 bits.
        return MAKELONG(static_cast<unsigned>(static_cast<short>(m_firstLine - before)), TRUE);
    }
    case EM_LIMITTEXT:
        // Applies to later insertions; text already longer is not cut.
        m_limit = wParam == 0 ? kNoLimit : static_cast<size_t>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_limit);
    case EM_SETPASSWORDCHAR: {
        if (Multi())
            return 0;
        m_passwordChar = static_cast<char>(wParam);
        DWORD style = Style();
        // The style bit follows the character, so code that looks at the style sees whether the
        // text is hidden.
        style = m_passwordChar ? (style | ES_PASSWORD) : (style & ~static_cast<DWORD>(ES_PASSWORD));
        SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(style));
        Layout();
        Redraw();
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(m_passwordChar);
    case EM_SETREADONLY: {
        DWORD style = Style();
        style = wParam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
        SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(style));
        // Read-only changes which colours Paint asks the owner for.
        Redraw();
        return TRUE;
    }
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = FormatRect();
        return 0;
    // The rectangle is used as given, without margins; a null one goes back to the client area.
    // EM_SETRECTNP differs only in not asking for a redraw.
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (lParam) {
            m_rect = *reinterpret_cast<const RECT*>(lParam);
            m_hasRect = true;
        } else {
            m_hasRect = false;
        }
        Layout();
        if (message == EM_SETRECT)
            Redraw();
        return 0;
    // Each margin changes only if its flag is set. EC_USEFONTINFO gives the one pixel that is also
    // the initial value.
    case EM_SETMARGINS:
        if (wParam & EC_LEFTMARGIN)
            m_leftMargin = LOWORD(lParam) == EC_USEFONTINFO ? 1 : LOWORD(lParam);
        if (wParam & EC_RIGHTMARGIN)
            m_rightMargin = HIWORD(lParam) == EC_USEFONTINFO ? 1 : HIWORD(lParam);
        Layout();
        Redraw();
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(static_cast<unsigned>(m_leftMargin), static_cast<unsigned>(m_rightMargin));
    // No stops restores the default spacing, one is the distance between all stops, and more are
    // separate positions. They stay in dialog units and are converted at use, so a new font needs
    // no new stops.
    case EM_SETTABSTOPS: {
        m_tabStops.clear();
        const auto* stops = reinterpret_cast<const int*>(lParam);
        if (wParam == 1 && stops)
            m_tabStops.push_back(stops[0]);
        for (WPARAM i = 0; wParam > 1 && stops && i < wParam; ++i)
            m_tabStops.push_back(stops[i]);
        Layout();
        return TRUE;
    }
    case EM_POSFROMCHAR: {
        // As in Win32 there is no answer past the last character.
        if (wParam >= m_text.size())
            return -1;
        size_t pos = static_cast<size_t>(wParam);
        POINT p = PosOf(Snap(pos));
        // Text scrolled out of view has negative coordinates, which the casts to short preserve in
        // their 16 bits.
        return MAKELONG(static_cast<unsigned>(static_cast<short>(p.x)),
                        static_cast<unsigned>(static_cast<short>(p.y)));
    }
    // Position in the low word and line in the high word, both held at 0xFFFF when larger.
    case EM_CHARFROMPOS: {
        size_t pos = CharAt(PointOf(lParam));
        return MAKELONG(static_cast<unsigned>(std::min<size_t>(pos, 0xFFFF)),
                        static_cast<unsigned>(std::min<size_t>(LineOf(pos), 0xFFFF)));
    }
    default:
        return Default(message, wParam, lParam);
    }
}

} // namespace

// ControlProc creates the Edit at WM_NCCREATE and deletes it after WM_NCDESTROY. Paint and erase
// requests are dealt with there and do not reach Edit::Handle.
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<Edit>(hwnd, message, wParam, lParam);
}

} // namespace wd::controls
