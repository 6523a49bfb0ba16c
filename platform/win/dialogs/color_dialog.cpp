// The colour dialog: 48 basic colours and 16 custom ones as swatches drawn by the dialog, and the
// part that mixes a colour from red, green and blue (closed unless opened, never with
// CC_PREVENTFULLOPEN).
#include "platform/win/dialogs/common_dialog_base.h"
#include "platform/win/user/draw.h"
#include "platform/win/user/user.h"

#include <cstdio>
#include <cstdlib>

namespace wd::dialogs {
namespace {

// The index counts along the 8-wide grid row by row and is what Hit, Paint and m_selected share,
// so moving an entry moves its swatch. RGB(64, 0, 64) stands in the table twice, at 38 and 46.
constexpr COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// Swatch areas in dialog units: the basic grid (8 by 6) and the custom one (8 by 2).
constexpr RECT kBasicArea{4, 14, 144, 86};
// Both areas give swatches of one height, 12 units (72 / 6 rows here above, 24 / 2 rows in this
// one), and of one width, so their columns line up.
constexpr RECT kCustomArea{4, 102, 144, 126};
constexpr RECT kPreviewArea{152, 14, 292, 76};
constexpr int kClosedWidth = 148; // dialog units of the closed dialog

// Works directly on the caller's CHOOSECOLORA, held by reference, so that structure has to outlive
// the modal run. The current choice is m_color; m_selected merely says which swatch it belongs to
// and is -1 for a colour typed into the fields.
class ColorDialog final : public CommonDialog {
public:
    explicit ColorDialog(CHOOSECOLORA& cc) : m_cc(cc) {}

    bool Init(HWND dialog) override {
        m_dialog = dialog;
        m_color = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0);
        // There is no break, so the last match wins: RGB(64, 0, 64) selects 46, not 38. The custom
        // colours are not searched. Without CC_RGBINIT the start is black, which is index 40.
        for (int i = 0; i < 48; ++i)
            if (kBasic[i] == m_color)
                m_selected = i;
        if (!(m_cc.Flags & CC_SHOWHELP))
            ShowWindow(GetDlgItem(dialog, pshHelp), SW_HIDE);
        if (m_cc.Flags & CC_PREVENTFULLOPEN)
            EnableWindow(GetDlgItem(dialog, COLOR_MIX), FALSE);
        ShowValues();
        // CC_PREVENTFULLOPEN wins over CC_FULLOPEN. SetOpen runs in either case, because its first
        // call is where the template's full width is learned.
        if (!(m_cc.Flags & CC_FULLOPEN) || (m_cc.Flags & CC_PREVENTFULLOPEN))
            SetOpen(false);
        else
            SetOpen(true);
        return m_open; // the mixing part took the focus
    }

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(dialog, &ps);
            Paint(dc);
            EndPaint(dialog, &ps);
            return TRUE;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int hit = Hit(p);
            if (hit >= 0) {
                m_selected = hit;
                m_color = hit < 48 ? kBasic[hit] : (m_cc.lpCustColors ? m_cc.lpCustColors[hit - 48] : 0);
                // A click on a custom swatch also makes it the slot that the next COLOR_ADD
                // overwrites.
                if (hit >= 48)
                    m_customSlot = hit - 48;
                ShowValues();
                InvalidateRect(dialog, nullptr, FALSE);
                // Posted rather than sent, so the dialog closes after this handler has returned,
                // and IDOK passes the hook and Accept in CommonProc just as the OK button does.
                if (message == WM_LBUTTONDBLCLK)
                    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            }
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
            case COLOR_MIX:
                if (!(m_cc.Flags & CC_PREVENTFULLOPEN))
                    SetOpen(true);
                return TRUE;
            case COLOR_ADD:
                // The colour goes straight into the caller's array, so it stays there even when
                // the dialog is then cancelled. The slot moves on by itself and wraps: after 15
                // comes 0.
                if (m_cc.lpCustColors) {
                    m_cc.lpCustColors[m_customSlot] = m_color;
                    m_selected = 48 + m_customSlot;
                    m_customSlot = (m_customSlot + 1) % 16;
                    InvalidateRect(dialog, nullptr, FALSE);
                }
                return TRUE;
            case COLOR_RED:
            case COLOR_GREEN:
            case COLOR_BLUE:
                // Changes that ShowValues makes itself are passed over. Another edit makes a mixed
                // colour, which belongs to no swatch.
                if (HIWORD(wParam) == EN_CHANGE && !m_updating) {
                    m_color = RGB(Channel(COLOR_RED), Channel(COLOR_GREEN), Channel(COLOR_BLUE));
                    m_selected = -1;
                    InvalidateRect(dialog, nullptr, FALSE);
                }
                return TRUE;
            // IDOK and IDCANCEL do not get this far, since CommonProc deals with them first.
            default:
                return FALSE;
            }
        default:
            return FALSE;
        }
    }

private:
    RECT Pixels(RECT r) const {
        MapDialogRect(m_dialog, &r);
        return r;
    }

    // The rectangle of swatch i (0..47 basic, 48..63 custom) in client pixels.
    RECT Swatch(int i) const {
        // With base units of 6 by 13 the basic area is 6..216 by 23..140 pixels, so a swatch is
        // 210 / 8 = 26 wide and 117 / 6 = 19 high. Swatch 10 is column 2, row 1, and starts at
        // (58, 42). The divisions round down, which leaves a few pixels at the right and bottom
        // that hit nothing.
        RECT area = Pixels(i < 48 ? kBasicArea : kCustomArea);
        int index = i < 48 ? i : i - 48;
        int rows = i < 48 ? 6 : 2;
        int w = (area.right - area.left) / 8, h = (area.bottom - area.top) / rows;
        int x = area.left + (index % 8) * w, y = area.top + (index / 8) * h;
        return RECT{x, y, x + w, y + h};
    }

    int Hit(POINT p) const {
        for (int i = 0; i < 64; ++i) {
            RECT r = Swatch(i);
            // PtInRect leaves out the right and bottom edges, so a point where two swatches meet
            // belongs to just one of them.
            if (PtInRect(&r, p))
                return i;
        }
        return -1;
    }

    void Paint(HDC dc) {
        for (int i = 0; i < 64; ++i) {
            RECT r = Swatch(i);
            if (i == m_selected) {
                RECT focus = r;
                DrawFocusRect(dc, &focus);
            }
            InflateRect(&r, -3, -3);
            RECT edge = r;
            // BF_ADJUST shrinks edge to the inside of the frame, which keeps the fill below from
            // covering it.
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            COLORREF c =
                i < 48 ? kBasic[i] : (m_cc.lpCustColors ? m_cc.lpCustColors[i - 48] : RGB(255, 255, 255));
            HBRUSH brush = CreateSolidBrush(c);
            FillRect(dc, &edge, brush);
            DeleteObject(brush);
        }
        if (m_open) {
            RECT preview = Pixels(kPreviewArea);
            RECT edge = preview;
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            HBRUSH brush = CreateSolidBrush(m_color);
            FillRect(dc, &edge, brush);
            DeleteObject(brush);
        }
    }

    int Channel(int id) {
        // Empty or non-numeric text counts as 0 and 300 becomes 255, so RGB gets values that fit a
        // byte. The text in the field itself is left as typed.
        int v = std::atoi(ItemText(m_dialog, id).c_str());
        return v < 0 ? 0 : v > 255 ? 255 : v;
    }

    void ShowValues() {
        // Setting a field raises EN_CHANGE. Without this flag the first one would rebuild m_color
        // from the new red and the old green and blue, and the two calls after it would then show
        // the wrong values.
        m_updating = true;
        SetDlgItemInt(m_dialog, COLOR_RED, GetRValue(m_color), FALSE);
        SetDlgItemInt(m_dialog, COLOR_GREEN, GetGValue(m_color), FALSE);
        SetDlgItemInt(m_dialog, COLOR_BLUE, GetBValue(m_color), FALSE);
        m_updating = false;
    }

    void SetOpen(bool open) {
        m_open = open;
        RECT closed{0, 0, kClosedWidth, 0};
        MapDialogRect(m_dialog, &closed);
        RECT window, client;
        GetWindowRect(m_dialog, &window);
        GetClientRect(m_dialog, &client);
        int frame = (window.right - window.left) - client.right;
        // The first call comes from Init, while the window still has the template's size. Later
        // calls may see the closed width, so the value is kept from then on.
        if (!m_fullWidth)
            m_fullWidth = client.right;
        // Both widths are client pixels, hence the frame added back. Closed, 148 units at a base
        // width of 6 are 148 * 6 / 4 = 222 pixels.
        int width = (open ? m_fullWidth : closed.right) + frame;
        SetWindowPos(m_dialog, nullptr, 0, 0, width, window.bottom - window.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (int id : {COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_ADD, stc3, stc4, stc5})
            EnableWindow(GetDlgItem(m_dialog, id), open);
        EnableWindow(GetDlgItem(m_dialog, COLOR_MIX), !open && !(m_cc.Flags & CC_PREVENTFULLOPEN));
        // TRUE says that wParam is a window handle. Going through the dialog manager instead of
        // SetFocus also selects the text of the red field.
        if (open)
            SendMessageA(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_dialog, COLOR_RED)),
                         TRUE);
    }

    bool Accept() override {
        // Runs for IDOK; Cancel skips it, and rgbResult then keeps what the caller put there.
        m_cc.rgbResult = m_color;
        return true;
    }

    CHOOSECOLORA& m_cc;
    HWND m_dialog = nullptr;
    COLORREF m_color = 0;
    int m_selected = -1;
    int m_customSlot = 0;
    int m_fullWidth = 0;
    bool m_open = false;
    bool m_updating = false;
};

} // namespace
} // namespace wd::dialogs

BOOL ChooseColorA(LPCHOOSECOLORA cc) {
    using namespace wd::dialogs;
    if (!cc) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    ColorDialog dialog(*cc);
    if (!Prepare(dialog, cc->lStructSize, sizeof *cc, (cc->Flags & CC_ENABLEHOOK) != 0, cc->lpfnHook, cc))
        return FALSE;
    // Cancel and a failed run (-1) both come back as FALSE. CommDlgExtendedError tells them apart,
    // being 0 after Cancel.
    return RunCommonDialog(26014, cc->hwndOwner, dialog) == IDOK;
}
