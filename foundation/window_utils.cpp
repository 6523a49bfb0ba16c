/*
 * Independent helpers that place a window, describe a font, shorten a text and derive a colour
 * mask. FitTextToWidth only supplies the device context's measuring; the cutting is done in
 * FitTextToWidthBy, which works with any measure.
 */
#include "foundation/window_utils.h"

#include "foundation/main_window.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/kernel/text.h"
#include "platform/win/user/window.h"

#include <vector>

namespace {

constexpr const char* kEllipsis = "...";

// Width of a text as the single-line measuring mode of DrawText gives it.
int MeasureText(HDC hDC, LPCSTR lpsz, int nCount) {
    RECT rc{0, 0, 0, 0};
    DrawTextA(hDC, lpsz, nCount, &rc, DT_CALCRECT | DT_SINGLELINE);
    return rc.right - rc.left;
}

} // namespace

void CenterOverMainWindow(HWND hWnd) {
    HWND hReference = GetMainWindowHandle();
    if (hReference == nullptr)
        hReference = GetDesktopWindow();
    RECT ref{}, rc{};
    GetWindowRect(hReference, &ref);
    GetWindowRect(hWnd, &rc);
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    int x = ref.left + ((ref.right - ref.left) - cx) / 2;
    int y = ref.top + ((ref.bottom - ref.top) - cy) / 2;
    // A window larger than the reference in either direction goes to its top left corner: 600 wide
    // over a reference 400 wide at 100 gives x = 0, so x becomes 100.
    if (x < ref.left || y < ref.top) {
        x = ref.left;
        y = ref.top;
    }
    MoveWindow(hWnd, x, y, cx, cy, TRUE);
}

void DescribeFont(HDC hDC, const LOGFONTA& font, CString& rText) {
    HFONT hFont = CreateFontIndirectA(&font);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(hDC, &tm);
    // A font cannot be deleted properly while selected, so the old one goes back first.
    SelectObject(hDC, hOld);
    DeleteObject(hFont);
    // Height without internal leading is the character size: 16 pixels at 96 per inch make 12
    // points.
    int nPoints = MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, GetDeviceCaps(hDC, LOGPIXELSY));
    rText.Format("%s %d pt", font.lfFaceName, nPoints);
}

BOOL FitTextToWidthBy(const std::function<int(LPCSTR, int)>& measure, CString& rText, int nWidth) {
    if (measure(rText, rText.GetLength()) < nWidth)
        return FALSE;
    // May be negative for a very small width; then no start fits and the ellipsis alone remains.
    int nTarget = nWidth - measure(kEllipsis, 3);
    // Character starts of the text: a cut never splits a UTF-8 sequence.
    std::vector<int> ends;
    for (int i = 0; i < rText.GetLength();) {
        i += static_cast<int>(WdCharSizeUtf8(rText.GetString() + i, rText.GetLength() - i));
        ends.push_back(i);
    }
    // The longest start of at most the target width; none when even one character is too wide.
    // (Bisection over the number of characters, lo always fitting.)
    int lo = 0, hi = static_cast<int>(ends.size());
    while (lo < hi) {
        // Rounded up so that the range shrinks: with lo 3 and hi 4, rounding down would try 3
        // again without end.
        int c = (lo + hi + 1) / 2;
        if (measure(rText, ends[c - 1]) <= nTarget)
            lo = c;
        else
            hi = c - 1;
    }
    rText = rText.Left(lo == 0 ? 0 : ends[lo - 1]) + kEllipsis;
    return TRUE;
}

BOOL FitTextToWidth(HDC hDC, CString& rText, int nWidth) {
    return FitTextToWidthBy([hDC](LPCSTR lpsz, int nCount) { return MeasureText(hDC, lpsz, nCount); }, rText,
                            nWidth);
}

// Each channel below 0x80 becomes 0xFF and the others 0, so 0x2040C0 gives 0xFFFF00.
COLORREF ChannelMaskFromColor(COLORREF colour) {
    COLORREF mask = 0;
    if ((colour & 0x80u) == 0)
        mask |= 0x0000FFu;
    if ((colour & 0x8000u) == 0)
        mask |= 0x00FF00u;
    if ((colour & 0x800000u) == 0)
        mask |= 0xFF0000u;
    return mask;
}
