/*
 * Paints the start-up splash window and the About box, both over a bitmap drawn by the shared
 * DrawPicture. Each OnInitDialog loads the bitmap first and sizes its window from m_sizeBitmap, so
 * the paint handlers can rely on fixed pixel positions. The texts come from string resources, the
 * application name and three lines stored in shifted form, which GetStoredLine turns back into
 * plain text. The About box also reads the free memory and disk space anew at each paint.
 */
#include "dialogs/splash_dialog.h"

#include "app/app_base.h"
#include "foundation/window_utils.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/global_memory.h"

#include <array>
#include <cstdio>

namespace {

constexpr UINT kFallbackBitmap = 2000;
constexpr char kFaceName[] = "DejaVu Sans";
// What string 2201 of the splash says about itself.
constexpr char kSplashArgument[] = "design editor";
// The About box's second line.
constexpr char kAboutSecondLine[] = "Schematic design editor for Linux";
constexpr char kMemoryFormat[] = "%lu KB";
constexpr char kDiskFormat[] = "%lu KB";

// The stored lines are kept shifted down by kShift, so that they do not read as plain text in the
// program file.
constexpr int kShift = 3;
template <size_t N>
struct Scrambled {
    // The characters of the line without its terminator.
    std::array<char, N - 1> text{};
    // N is deduced from the literal and counts its terminator, which the loop leaves out. Each
    // character is lowered by 3 at compile time: 'W' (87) is stored as 'T' (84).
    constexpr explicit Scrambled(const char (&plain)[N]) {
        for (size_t i = 0; i + 1 < N; ++i)
            text[i] = static_cast<char>(plain[i] - kShift);
    }
};
constexpr Scrambled s_line1("Wiredraw schematic editor         ");
constexpr Scrambled s_line2("Copyright (C) the Wiredraw developers   ");
constexpr Scrambled s_line3("Licence: free for any use ");
static_assert(s_line1.text.size() <= 80 && s_line2.text.size() <= 80 && s_line3.text.size() <= 40);

template <size_t N>
CString Unscramble(const Scrambled<N>& line) {
    CString text;
    for (const char c : line.text)
        text += static_cast<char>(c + kShift);
    // Trimming has to wait until the shift is undone, since a stored blank is character 29 and not
    // 32.
    text.TrimRight(' ');
    return text;
}

CString AppTitle() {
    LPCSTR name = AfxGetAppName();
    return name ? name : "";
}

void MakeFont(CFont& font, int nHeight, int nWeight) {
    LOGFONTA logFont{};
    // A negative height asks for that character height, a positive one for the whole cell
    // including internal leading, so -17 gives a larger face than 17.
    logFont.lfHeight = nHeight;
    logFont.lfWeight = nWeight;
    // The copy is cut to LF_FACESIZE characters with the terminator, the size of lfFaceName.
    lstrcpynA(logFont.lfFaceName, kFaceName, LF_FACESIZE);
    font.CreateFontIndirect(&logFont);
}

} // namespace

CString GetStoredLine(int nLine) {
    switch (nLine) {
    case 1:
        return Unscramble(s_line1);
    case 2:
        return Unscramble(s_line2);
    case 3:
        return Unscramble(s_line3);
    default:
        // A number outside 1 to 3 gives an empty line.
        return CString();
    }
}

CString StoredLineValue(const CString& line) {
    int colon = line.Find(':');
    // Find gives -1 without a colon and 0 for a leading one. For "Licence: free for any use" the
    // colon is at 7, Mid(8) keeps the blank after it, and the trim leaves "free for any use".
    if (colon <= 0)
        return line;
    CString value = line.Mid(colon + 1);
    value.TrimLeft(' ');
    return value;
}

BOOL LoadPictureBitmap(CBitmap& rBitmap, UINT nBitmapID, CSize& rSize) {
    // A bitmap object holds one handle at a time, so an earlier picture is released before the
    // load.
    rBitmap.DeleteObject();
    // The fallback is tried only after the first load has failed. When both fail the size is 0 by
    // 0 and the bitmap has no handle, which DrawPicture tests for.
    if (!rBitmap.LoadBitmap(nBitmapID & 0xFFFF) && !rBitmap.LoadBitmap(kFallbackBitmap)) {
        rSize = CSize(0, 0);
        return FALSE;
    }
    BITMAP info{};
    rBitmap.GetObject(sizeof info, &info);
    rSize = CSize(info.bmWidth, info.bmHeight);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// CPictureDialog

CPictureDialog::CPictureDialog(LPCSTR lpszText) : m_strText(lpszText ? lpszText : "") {}

CPictureDialog::CPictureDialog(UINT nTemplate, LPCSTR lpszText)
    : CDialog(nTemplate, nullptr), m_strText(lpszText ? lpszText : "") {}

void CPictureDialog::DrawPicture(CDC& dc, int nWidth, int nHeight) {
    if (!m_bitmap.m_hObject)
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* pOld = memory.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, nWidth, nHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory context before that is destroyed; a bitmap still selected
    // into one context cannot be selected into another or deleted.
    memory.SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// CSplashDialog

IMPLEMENT_DYNAMIC(CSplashDialog, CDialog)

BEGIN_MESSAGE_MAP(CSplashDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CSplashDialog::CSplashDialog(LPCSTR lpszText, CWnd* pParentWnd) : CPictureDialog(lpszText) {
    // Called from the constructor's body, where the object already is a CSplashDialog, so the
    // OnInitDialog that runs during creation is this class's own.
    Create(kTemplate, pParentWnd);
}

CSplashDialog::~CSplashDialog() {
    // The window goes while this class's handlers still exist; the test covers a window that was
    // never created or is already gone.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CSplashDialog::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    CAppBase* pApp = GetAppBase();
    LoadPictureBitmap(m_bitmap, pApp ? pApp->GetSplashBitmapId() : kFallbackBitmap, m_sizeBitmap);
    // Sizes the window to the picture; this must come before the centring below, which measures
    // the window.
    SetWindowPos(&wndTop, 0, 0, m_sizeBitmap.cx, m_sizeBitmap.cy, SWP_NOMOVE);
    CString text;
    // kTextControl serves twice: as the number of the string resource with the placeholder and as
    // the control that receives the result.
    AfxFormatString1(text, kTextControl, kSplashArgument);
    ::SetDlgItemTextA(m_hWnd, kTextControl, text);
    CRect desktop, window;
    GetDesktopWindow()->GetWindowRect(&desktop);
    GetWindowRect(&window);
    // Half of the spare room goes on each side: a 600 pixel window on a desktop 1920 wide starts
    // 660 from its left edge.
    MoveWindow(desktop.left + (desktop.Width() - window.Width()) / 2,
               desktop.top + (desktop.Height() - window.Height()) / 2, window.Width(), window.Height());
    return bResult;
}

BOOL CSplashDialog::OnEraseBkgnd(CDC* pDC) {
    // The picture covers the whole window when it has loaded: the paint draws all of it.
    CRect client;
    GetClientRect(&client);
    // Skipping the erase avoids a flash of background before the picture. A client area larger
    // than the picture, or a missing picture, still needs the default erase.
    if (m_bitmap.m_hObject && client.Width() <= m_sizeBitmap.cx && client.Height() <= m_sizeBitmap.cy)
        return TRUE;
    return CDialog::OnEraseBkgnd(pDC);
}

void CSplashDialog::OnPaint() {
    // The paint context also validates the update region; without it the paint message would keep
    // coming back.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawPicture(dc, client.Width(), client.Height());
    int oldMode = dc.SetBkMode(TRANSPARENT);
    CFont titleFont, lineFont;
    MakeFont(titleFont, -18, FW_NORMAL);
    CFont* pOldFont = dc.SelectObject(&titleFont);
    dc.TextOut(330, 230, AppTitle());
    MakeFont(lineFont, 17, FW_NORMAL);
    dc.SelectObject(&lineFont);
    TEXTMETRICA metrics{};
    dc.GetTextMetrics(&metrics);
    for (int i = 0; i < 2; ++i) {
        CString line = GetStoredLine(i + 1);
        // The width leaves a margin of 15 pixels at the right of text that starts at 330: a client
        // area 600 wide gives 255, so a line ends at 585 at the latest.
        FitTextToWidth(dc.m_hDC, line, client.Width() - 345);
        dc.TextOut(330, 43 + i * metrics.tmHeight, line);
    }
    // The old font goes back before the local fonts are destroyed, because a font still selected
    // into a context must not be deleted.
    dc.SelectObject(pOldFont);
    dc.SetBkMode(oldMode);
}

// ---------------------------------------------------------------------------------------------
// CAboutDialog

IMPLEMENT_DYNAMIC(CAboutDialog, CDialog)

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(LPCSTR lpszText) : CPictureDialog(kTemplate, lpszText) {}

BOOL CAboutDialog::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    CAppBase* pApp = GetAppBase();
    LoadPictureBitmap(m_bitmap, pApp ? pApp->GetAboutBitmapId() : kFallbackBitmap, m_sizeBitmap);
    // The extra band makes room for the OK button, which is centred below with its top 10 pixels
    // under the picture.
    SetWindowPos(nullptr, 0, 0, m_sizeBitmap.cx, m_sizeBitmap.cy + kButtonBand, SWP_NOMOVE | SWP_NOZORDER);
    if (CWnd* pOK = GetDlgItem(IDOK)) {
        CRect button;
        pOK->GetWindowRect(&button);
        pOK->SetWindowPos(nullptr, (m_sizeBitmap.cx - button.Width()) / 2, m_sizeBitmap.cy + 10, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER);
    }
    CString caption;
    AfxFormatString1(caption, kTemplate, AppTitle());
    SetWindowText(caption);
    // Comes last because centring depends on the final window size.
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CAboutDialog::OnPaint() {
    CPaintDC dc(this);
    DrawPicture(dc, m_sizeBitmap.cx, m_sizeBitmap.cy);
    MEMORYSTATUS memory{};
    memory.dwLength = sizeof memory;
    ::GlobalMemoryStatus(&memory);
    char memoryText[64], diskText[64];
    std::snprintf(memoryText, sizeof memoryText, kMemoryFormat,
                  static_cast<unsigned long>(memory.dwAvailPhys / 1024));
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    ::GetDiskFreeSpaceA(nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters);
    // The first factor is widened so that the product is formed in 64 bits: 10,000,000 free
    // clusters of 8 sectors of 512 bytes are 40,960,000,000 bytes, far beyond 32 bits, and show as
    // 40000000 KB. If the query leaves the zeros in place, the text is 0 KB.
    unsigned long long freeBytes =
        static_cast<unsigned long long>(freeClusters) * bytesPerSector * sectorsPerCluster;
    std::snprintf(diskText, sizeof diskText, kDiskFormat, static_cast<unsigned long>(freeBytes / 1024));

    int oldMode = dc.SetBkMode(TRANSPARENT);
    CFont smallFont, boldFont, normalFont;
    MakeFont(smallFont, -9, 800);
    CFont* pOldFont = dc.SelectObject(&smallFont);
    dc.TextOut(136, 30, AppTitle());
    dc.TextOut(136, 45, kAboutSecondLine);

    MakeFont(boldFont, -17, 800);
    dc.SelectObject(&boldFont);
    TEXTMETRICA metrics{};
    dc.GetTextMetrics(&metrics);
    const int h = metrics.tmHeight;
    constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CString label2409, label2410, label2411;
    label2409.LoadString(2409);
    label2410.LoadString(2410);
    label2411.LoadString(2411);
    // The rows are built from the bold font's line height h. With h = 20 the three program lines
    // start at 125, 145 and 165, label 2409 being on the third; labels 2410 and 2411 start at 217
    // and 237.
    CRect rect2409(140, 2 * h + 125, 360, 3 * h + 125);
    CRect rect2411(140, h + 217, 360, 2 * h + 217);
    CRect rect2410(140, 217, 360, h + 217);
    dc.DrawText(label2409, &rect2409, kLine);
    dc.DrawText(label2410, &rect2410, kLine);
    dc.DrawText(label2411, &rect2411, kLine);
    // DT_CALCRECT draws nothing and shrinks the rectangle to the text, so its right edge then
    // tells where the value may begin. The bold font must still be selected for this measurement.
    dc.DrawText(label2409, &rect2409, kLine | DT_CALCRECT);
    dc.DrawText(label2411, &rect2411, kLine | DT_CALCRECT);

    MakeFont(normalFont, -17, FW_NORMAL);
    dc.SelectObject(&normalFont);
    // The text is taken by value, so fitting it to the width works on a copy; the font selected at
    // the time of the call is the one that counts.
    auto drawCut = [&](CString text, CRect rect, UINT format) {
        FitTextToWidth(dc.m_hDC, text, rect.Width());
        dc.DrawText(text, &rect, format);
    };
    drawCut(GetStoredLine(1), CRect(140, 125, 360, h + 125), kLine);
    drawCut(GetStoredLine(2), CRect(140, h + 125, 360, 2 * h + 125), kLine);
    drawCut(StoredLineValue(GetStoredLine(3)), CRect(rect2409.right + 10, 2 * h + 125, 360, 3 * h + 125),
            kLine);
    // Both values start from the measured end of label 2411 and are right-aligned to 360, so the
    // two numbers line up.
    CRect memoryRect(rect2411.right + 5, 217, 360, h + 217);
    CRect diskRect(rect2411.right + 5, h + 217, 360, 2 * h + 217);
    dc.DrawText(memoryText, -1, &memoryRect, kLine | DT_RIGHT);
    dc.DrawText(diskText, -1, &diskRect, kLine | DT_RIGHT);
    dc.SelectObject(pOldFont);
    dc.SetBkMode(oldMode);
}
