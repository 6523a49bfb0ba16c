// Static controls: text, filled rectangles and frames, etched lines, icons and bitmaps.
#include "platform/win/controls/control_base.h"

namespace wd::controls {

namespace {

class Static final : public ControlBase {
public:
    using ControlBase::ControlBase;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT Type() const { return Style() & SS_TYPEMASK; }
    void Paint(HDC dc) override;
    void PaintImage(HDC dc, const RECT& client);
    HANDLE SetImage(UINT type, HANDLE image);
    void LoadImageFromText(LPCSTR name);

    HANDLE m_image = nullptr;
    bool m_ownsImage = false; // loaded from the window text, so ours to free
};

LRESULT Static::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFont(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        if (cs && (Type() == SS_ICON || Type() == SS_BITMAP))
            LoadImageFromText(cs->lpszName);
        return 0;
    }
    case WM_NCDESTROY:
        SetImage(Type() == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP, nullptr);
        return Default(message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // Statics are part of the background unless they want clicks.
        if (!(Style() & SS_NOTIFY))
            return HTTRANSPARENT;
        return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (Style() & SS_NOTIFY)
            Notify(STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Style() & SS_NOTIFY)
            Notify(STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (Style() & SS_NOTIFY)
            Notify(wParam ? STN_ENABLE : STN_DISABLE);
        Redraw();
        return 0;
    case WM_SETTEXT:
        if (Type() == SS_ICON || Type() == SS_BITMAP) {
            LoadImageFromText(reinterpret_cast<LPCSTR>(lParam));
            return TRUE;
        }
        result = Default(message, wParam, lParam);
        Redraw();
        return result;
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(SetImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        return Type() == SS_ICON ? reinterpret_cast<LRESULT>(m_image) : 0;
    case STM_SETIMAGE:
        return reinterpret_cast<LRESULT>(
            SetImage(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        if ((wParam == IMAGE_ICON && Type() == SS_ICON) || (wParam == IMAGE_BITMAP && Type() == SS_BITMAP))
            return reinterpret_cast<LRESULT>(m_image);
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

void Static::LoadImageFromText(LPCSTR name) {
    if (!name || (!IS_INTRESOURCE(name) && !*name)) {
        SetImage(Type() == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP, nullptr);
        return;
    }
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hwnd, GWLP_HINSTANCE));
    // A dialog template names the image by number as "#nnn" or as an integer resource.
    if (!IS_INTRESOURCE(name) && name[0] == '#')
        name = MAKEINTRESOURCE(std::atoi(name + 1));
    HANDLE image = Type() == SS_ICON ? static_cast<HANDLE>(LoadIconA(instance, name))
                                     : static_cast<HANDLE>(LoadBitmapA(instance, name));
    SetImage(Type() == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP, image);
    m_ownsImage = image != nullptr && Type() == SS_BITMAP;
}

HANDLE Static::SetImage(UINT type, HANDLE image) {
    if ((type == IMAGE_ICON && Type() != SS_ICON) || (type == IMAGE_BITMAP && Type() != SS_BITMAP))
        return nullptr;
    HANDLE old = m_image;
    if (m_ownsImage && old) {
        DeleteObject(static_cast<HGDIOBJ>(old));
        old = nullptr;
    }
    m_ownsImage = false;
    m_image = image;
    if (image && !(Style() & (SS_CENTERIMAGE | SS_REALSIZEIMAGE))) {
        // The control takes the image's size.
        SIZE size{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
        BITMAP bm{};
        if (type == IMAGE_BITMAP && GetObjectA(static_cast<HGDIOBJ>(image), sizeof bm, &bm))
            size = SIZE{bm.bmWidth, bm.bmHeight};
        SetWindowPos(m_hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Redraw();
    return old;
}

void Static::Paint(HDC dc) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    DWORD style = Style();
    UINT type = Type();
    switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        static const int colours[] = {COLOR_3DDKSHADOW, COLOR_3DSHADOW, COLOR_3DHILIGHT};
        int index = static_cast<int>(type <= SS_WHITERECT ? type - SS_BLACKRECT : type - SS_BLACKFRAME);
        HBRUSH brush = GetSysColorBrush(colours[index]);
        if (type <= SS_WHITERECT)
            FillRect(dc, &client, brush);
        else
            FrameRect(dc, &client, brush);
        return;
    }
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP);
        return;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT);
        return;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
        return;
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(Id());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = IsWindowEnabled(m_hwnd) ? 0 : ODS_DISABLED;
        dis.hwndItem = m_hwnd;
        dis.hDC = dc;
        dis.rcItem = client;
        if (HWND owner = Owner())
            SendMessageA(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    case SS_ICON:
    case SS_BITMAP:
        PaintImage(dc, client);
        return;
    default:
        break;
    }
    HBRUSH brush = ControlColor(dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    if (style & SS_SUNKEN)
        DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    UINT format = DT_EXPANDTABS;
    switch (type) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        format |= DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        break; // lines end at line breaks only; what is longer is cut off
    default:
        format |= DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    if (style & SS_CENTERIMAGE) {
        format |= DT_SINGLELINE | DT_VCENTER;
        format &= ~static_cast<UINT>(DT_WORDBREAK);
    }
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS:
        format |= DT_END_ELLIPSIS | DT_SINGLELINE;
        break;
    case SS_PATHELLIPSIS:
        format |= DT_PATH_ELLIPSIS | DT_SINGLELINE;
        break;
    case SS_WORDELLIPSIS:
        format |= DT_WORD_ELLIPSIS | DT_SINGLELINE;
        break;
    default:
        break;
    }
    std::string text = Text();
    HGDIOBJ old = SelectObject(dc, Font());
    if (!IsWindowEnabled(m_hwnd)) {
        DrawDisabledText(dc, text.c_str(), client, format);
    } else {
        int mode = SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, text.c_str(), -1, &client, format);
        SetBkMode(dc, mode);
    }
    SelectObject(dc, old);
}

void Static::PaintImage(HDC dc, const RECT& client) {
    HBRUSH brush = ControlColor(dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    if (!m_image)
        return;
    if (Type() == SS_ICON) {
        int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
        int x = (Style() & SS_CENTERIMAGE) ? (client.right - cx) / 2 : 0;
        int y = (Style() & SS_CENTERIMAGE) ? (client.bottom - cy) / 2 : 0;
        DrawIcon(dc, x, y, static_cast<HICON>(m_image));
        return;
    }
    BITMAP bm{};
    if (!GetObjectA(static_cast<HGDIOBJ>(m_image), sizeof bm, &bm))
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, static_cast<HGDIOBJ>(m_image));
    int x = (Style() & SS_CENTERIMAGE) ? (client.right - bm.bmWidth) / 2 : 0;
    int y = (Style() & SS_CENTERIMAGE) ? (client.bottom - bm.bmHeight) / 2 : 0;
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

} // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<Static>(hwnd, message, wParam, lParam);
}

} // namespace wd::controls
