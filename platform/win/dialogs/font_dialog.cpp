// The font dialog: the families GDI enumerates (screen, printer or both), a style, a size in points
// and, with CF_EFFECTS, strikeout, underline and colour; LOGFONT in and out.
#include "platform/win/dialogs/common_dialog_base.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/user/user.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace wd::dialogs {
namespace {

// The index doubles as a style code: bit 0 is italic and bit 1 is bold, so 3 is Bold Italic. Init,
// Current and Accept all build or test those bits, so the order can't change on its own.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

struct NamedColor {
    const char* name;
    COLORREF color;
};
// Entries are added to cmb4 in this order, and Accept uses the selected index directly on this
// array, so the combo box must not sort them.
constexpr NamedColor kColors[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// The set behind lParam drops a family reported by both the screen and the printer, and sorts the
// names. Returning nonzero keeps the enumeration going.
int CALLBACK CollectFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM lParam) {
    reinterpret_cast<std::set<std::string>*>(lParam)->insert(font->lfFaceName);
    return 1;
}

// The fallback of 96 also keeps Init from dividing by zero when it turns a height into points.
int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

class FontDialog final : public CommonDialog {
public:
    explicit FontDialog(CHOOSEFONTA& cf) : m_cf(cf) {}
    // The sample control only borrows the font, so the dialog object has to free the last one. In
    // ChooseFontA that happens after RunCommonDialog has returned.
    ~FontDialog() override {
        if (m_sampleFont)
            DeleteObject(m_sampleFont);
    }

    bool Init(HWND dialog) override {
        m_dialog = dialog;
        std::set<std::string> families;
        if (m_cf.Flags & CF_SCREENFONTS) {
            HDC dc = GetDC(nullptr);
            EnumFontFamiliesA(dc, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&families));
            ReleaseDC(nullptr, dc);
        }
        // With both flags and a printer DC the two lists are merged. The second branch is only for
        // printer fonts alone without a DC; with both flags and no DC the screen's families are
        // already in the set.
        if ((m_cf.Flags & CF_PRINTERFONTS) && m_cf.hDC)
            EnumFontFamiliesA(m_cf.hDC, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&families));
        else if ((m_cf.Flags & CF_PRINTERFONTS) && !(m_cf.Flags & CF_SCREENFONTS)) {
            HDC dc = GetDC(nullptr); // no printer given: its fonts are the screen's
            EnumFontFamiliesA(dc, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&families));
            ReleaseDC(nullptr, dc);
        }
        // Kept after the list is filled because Accept checks a typed name against it.
        m_families.assign(families.begin(), families.end());
        for (const std::string& face : m_families)
            SendDlgItemMessageA(dialog, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
        for (const char* style : kStyles)
            SendDlgItemMessageA(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
        for (int size : kSizes) {
            // This only trims the list. A size outside the limits can still be typed, so Accept
            // tests the range again.
            if ((m_cf.Flags & CF_LIMITSIZE) && (size < m_cf.nSizeMin || size > m_cf.nSizeMax))
                continue;
            SendDlgItemMessageA(dialog, cmb3, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
        }
        bool effects = (m_cf.Flags & CF_EFFECTS) != 0;
        for (int id : {chx1, chx2, cmb4, stc4, grp1})
            ShowWindow(GetDlgItem(dialog, id), effects ? SW_SHOW : SW_HIDE);
        for (const NamedColor& c : kColors)
            SendDlgItemMessageA(dialog, cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
        // A colour that isn't in the table leaves index 0, which is Black.
        int colorIndex = 0;
        for (size_t i = 0; i < std::size(kColors); ++i)
            if (kColors[i].color == m_cf.rgbColors)
                colorIndex = static_cast<int>(i);
        SendDlgItemMessageA(dialog, cmb4, CB_SETCURSEL, static_cast<WPARAM>(colorIndex), 0);
        if (!(m_cf.Flags & CF_SHOWHELP))
            ShowWindow(GetDlgItem(dialog, pshHelp), SW_HIDE);

        // The starting choice: the caller's font, else the first family, regular, 10 points.
        std::string face = m_families.empty() ? std::string() : m_families.front();
        int style = 0, size = 10;
        if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) && m_cf.lpLogFont) {
            const LOGFONTA& lf = *m_cf.lpLogFont;
            if (lf.lfFaceName[0])
                face = lf.lfFaceName;
            // For example, weight 700 with italic set gives 1 + 2 = 3, Bold Italic, while weight
            // 600 without italic gives 0, Regular.
            style = (lf.lfItalic ? 1 : 0) + (lf.lfWeight >= FW_BOLD ? 2 : 0);
            // The sign is dropped, so cell heights (positive) and character heights (negative) are
            // converted alike. At 96 dpi a height of -13 gives 13 * 72 / 96 = 9.75, rounded to 10
            // points. Height 0 keeps the default of 10.
            if (lf.lfHeight != 0)
                size = MulDiv(std::abs(static_cast<int>(lf.lfHeight)), 72, ScreenDpi());
            if (effects) {
                CheckDlgButton(dialog, chx1, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
                CheckDlgButton(dialog, chx2, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
            }
        }
        // The controls must be filled before UpdateSample, which reads the font back from them and
        // not from these variables.
        Choose(cmb1, face);
        SendDlgItemMessageA(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
        Choose(cmb3, std::to_string(size));
        UpdateSample();
        return false;
    }

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_COMMAND)
            return FALSE;
        int id = LOWORD(wParam), code = HIWORD(wParam);
        switch (id) {
        case cmb1:
        case cmb2:
        case cmb3:
        case cmb4:
            if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(0xFFF0, 0), 0); // after the edit shows the choice
            return TRUE;
        case chx1:
        case chx2:
            UpdateSample();
            return TRUE;
        // The combo boxes post this id to get back here once the current message is done, so no
        // control of the dialog may use it.
        case 0xFFF0:
            UpdateSample();
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // Puts a text into a simple combo box, selecting the list item of that text when there is one.
    void Choose(int id, const std::string& text) {
        HWND combo = GetDlgItem(m_dialog, id);
        // The -1 makes the search start at the top of the list. Without a match the text still
        // goes into the edit field, so a size such as 13 or a family that isn't listed can be
        // shown.
        LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(text.c_str()));
        if (index >= 0)
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SetWindowTextA(combo, text.c_str());
    }

    // Text in the edit field wins, compared without case; otherwise the list selection counts, and
    // failing that Regular. The result is always 0 to 3, which Accept needs to index kStyles.
    int Style() {
        std::string text = ItemText(m_dialog, cmb2);
        for (int i = 0; i < 4; ++i)
            if (strcasecmp(text.c_str(), kStyles[i]) == 0)
                return i;
        LRESULT sel = SendDlgItemMessageA(m_dialog, cmb2, CB_GETCURSEL, 0, 0);
        return sel >= 0 && sel < 4 ? static_cast<int>(sel) : 0;
    }

    // The size typed or chosen, in points; 0 when it is no number.
    int Size() {
        std::string text = ItemText(m_dialog, cmb3);
        char* end = nullptr;
        long value = std::strtol(text.c_str(), &end, 10);
        // The number must reach the end of the text, so "12pt" and "10.5" both give 0. An
        // overflowing number comes back from strtol as the largest or smallest long and fails the
        // range test.
        if (text.empty() || !end || *end || value <= 0 || value > 1638)
            return 0;
        return static_cast<int>(value);
    }

    // Starts from the caller's LOGFONT so that fields without a control here, such as the
    // character set, keep their values. Strikeout and underline are also kept when CF_EFFECTS is
    // off.
    LOGFONTA Current(int size) {
        LOGFONTA lf = m_cf.lpLogFont ? *m_cf.lpLogFont : LOGFONTA{};
        std::string face = ItemText(m_dialog, cmb1);
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.c_str());
        // A negative height asks for a character height without internal leading: 12 points at 96
        // dpi is 12 * 96 / 72 = 16, stored as -16. Width 0 lets GDI pick the matching width.
        lf.lfHeight = -MulDiv(size, ScreenDpi(), 72);
        lf.lfWidth = 0;
        int style = Style();
        lf.lfWeight = (style & 2) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style & 1) ? 1 : 0;
        if (m_cf.Flags & CF_EFFECTS) {
            lf.lfStrikeOut = IsDlgButtonChecked(m_dialog, chx1) == BST_CHECKED;
            lf.lfUnderline = IsDlgButtonChecked(m_dialog, chx2) == BST_CHECKED;
        }
        return lf;
    }

    // While the size is half typed or invalid, the previous sample stays.
    void UpdateSample() {
        int size = Size();
        if (!size)
            return;
        LOGFONTA lf = Current(size);
        HFONT font = CreateFontIndirectA(&lf);
        // The control gets the new font before the old one is deleted, so it isn't left drawing
        // with a deleted handle.
        SendDlgItemMessageA(m_dialog, stc5, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (m_sampleFont)
            DeleteObject(m_sampleFont);
        m_sampleFont = font;
    }

    // The caller's structure is written only after the name and size have passed, so a refused
    // choice leaves it as it was.
    bool Accept() override {
        std::string face = ItemText(m_dialog, cmb1);
        bool known = false;
        for (const std::string& f : m_families)
            known = known || strcasecmp(f.c_str(), face.c_str()) == 0;
        // Without CF_FORCEFONTEXIST a name that isn't in the list is accepted, but an empty one is
        // refused either way.
        if (face.empty() || ((m_cf.Flags & CF_FORCEFONTEXIST) && !known)) {
            Warn(m_dialog, "There is no font with that name.\nChoose a font from the list of fonts.");
            return false;
        }
        int size = Size();
        if (!size) {
            Warn(m_dialog, "Size must be a number.");
            return false;
        }
        if ((m_cf.Flags & CF_LIMITSIZE) && (size < m_cf.nSizeMin || size > m_cf.nSizeMax)) {
            char text[96];
            std::snprintf(text, sizeof text, "Size must be between %d and %d points.", m_cf.nSizeMin,
                          m_cf.nSizeMax);
            Warn(m_dialog, text);
            return false;
        }
        LOGFONTA lf = Current(size);
        if (m_cf.lpLogFont)
            *m_cf.lpLogFont = lf;
        // iPointSize counts tenths of a point, so 12 points is stored as 120.
        m_cf.iPointSize = size * 10;
        int style = Style();
        // Regular is set only when neither bit is. When both font sources were asked for, the
        // result is marked as a screen font.
        m_cf.nFontType =
            static_cast<WORD>(((style & 2) ? BOLD_FONTTYPE : 0) | ((style & 1) ? ITALIC_FONTTYPE : 0) |
                              (style == 0 ? REGULAR_FONTTYPE : 0) |
                              ((m_cf.Flags & CF_SCREENFONTS) ? SCREEN_FONTTYPE : PRINTER_FONTTYPE));
        if (m_cf.Flags & CF_EFFECTS) {
            LRESULT color = SendDlgItemMessageA(m_dialog, cmb4, CB_GETCURSEL, 0, 0);
            if (color >= 0 && static_cast<size_t>(color) < std::size(kColors))
                m_cf.rgbColors = kColors[color].color;
        }
        // The longest name, Bold Italic, takes 12 bytes with its null.
        if ((m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle)
            std::snprintf(m_cf.lpszStyle, 32, "%s", kStyles[style]);
        return true;
    }

    // Refers to the caller's own structure, which must outlive the dialog because both input and
    // result go through it.
    CHOOSEFONTA& m_cf;
    HWND m_dialog = nullptr;
    std::vector<std::string> m_families;
    HFONT m_sampleFont = nullptr;
};

} // namespace
} // namespace wd::dialogs

BOOL ChooseFontA(LPCHOOSEFONTA cf) {
    using namespace wd::dialogs;
    if (!cf || !cf->lpLogFont) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // Equal limits pass and allow exactly one size.
    if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin) {
        SetCommonDialogError(CFERR_MAXLESSTHANMIN);
        return FALSE;
    }
    if (!(cf->Flags & (CF_SCREENFONTS | CF_PRINTERFONTS))) {
        SetCommonDialogError(CFERR_NOFONTS);
        return FALSE;
    }
    FontDialog dialog(*cf);
    if (!Prepare(dialog, cf->lStructSize, sizeof *cf, (cf->Flags & CF_ENABLEHOOK) != 0, cf->lpfnHook, cf))
        return FALSE;
    // Cancelling and failing to run both come back as FALSE.
    return RunCommonDialog(26013, cf->hwndOwner, dialog) == IDOK;
}
