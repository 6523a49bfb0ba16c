/*
 * Wraps a GDI device context behind two handles: drawing goes to m_hDC, while questions about
 * modes, coordinates and text sizes mainly go to m_hAttribDC. Attach gives both the same handle,
 * and SetAttribDC or SetOutputDC can then part them, so that layout follows one device while
 * output lands on another. The setters for modes, mapping and clipping therefore act on both
 * handles through shared helpers, once if they are equal. One map ties handles to CDC objects:
 * Attach enters them, Detach takes them out, and FromHandle answers the registered object or a
 * temporary one that lives until DeleteTempMap.
 */
#include "platform/afx/gdi/dc.h"

#include <cstdlib>
#include <memory>
#include <type_traits>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CDC, CObject)

// Permanent CDCs (Attach) and the temporary ones FromHandle made for handles nobody here owns.
struct DcHandleMap {
    // Not owned: the entry is a plain pointer to the CDC that called Attach, which takes it out
    // again in Detach.
    std::unordered_map<HDC, CDC*> permanent;
    // Owned by the map. Erasing an entry destroys the CDC but not the DC, because m_bTemporary
    // makes the destructor leave the handle alone.
    std::unordered_map<HDC, std::unique_ptr<CDC>> temporary;

    // A function-local static is built on first use, so a CDC attached during static
    // initialization already finds the map ready.
    static DcHandleMap& Get() {
        static DcHandleMap map;
        return map;
    }
};

// Deletes the DC still attached to a permanent object; call Detach first to keep the DC alive. A
// separate attribute DC is only forgotten, so it stays the property of whoever passed it to
// SetAttribDC.
CDC::~CDC() {
    // The handle of a temporary object belongs to someone else, so it is dropped without DeleteDC.
    if (m_bTemporary) {
        m_hDC = m_hAttribDC = nullptr;
        return;
    }
    if (m_hDC != nullptr)
        DeleteDC();
    else
        Detach();
}

// Looks for a permanent object first, so a handle attached here yields its own CDC with any
// separate attribute DC. Otherwise the same temporary object is answered on each call until
// DeleteTempMap, after which that pointer must not be used.
CDC* CDC::FromHandle(HDC hDC) {
    if (hDC == nullptr)
        return nullptr;
    DcHandleMap& map = DcHandleMap::Get();
    if (auto it = map.permanent.find(hDC); it != map.permanent.end())
        return it->second;
    // operator[] inserts an empty slot for a new handle, which the null test below then fills.
    auto& slot = map.temporary[hDC];
    if (slot == nullptr) {
        slot = std::make_unique<CDC>();
        slot->m_bTemporary = true;
        // The members are set directly, since Attach would register the object as permanent.
        slot->m_hDC = slot->m_hAttribDC = hDC;
    }
    return slot.get();
}

void CDC::DeleteTempMap() {
    DcHandleMap::Get().temporary.clear();
}

// Takes over a DC, which the destructor will then delete. Answers FALSE for a null handle, so the
// Create functions can pass a failed result straight in, and FALSE when the object already holds a
// DC.
BOOL CDC::Attach(HDC hDC) {
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hDC;
    DcHandleMap::Get().permanent[hDC] = this;
    SetAttribDC(hDC);
    return TRUE;
}

// Gives the DC back to the caller undeleted and clears both handles, so the object can be attached
// again.
HDC CDC::Detach() {
    HDC hDC = m_hDC;
    if (hDC != nullptr && !m_bTemporary) {
        auto& permanent = DcHandleMap::Get().permanent;
        // The entry goes only if it still names this object: had another CDC attached the same
        // handle later, its entry would be the one found here.
        if (auto it = permanent.find(hDC); it != permanent.end() && it->second == this)
            permanent.erase(it);
    }
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

// Parts the attribute DC from the output DC, or joins them again when given m_hDC. The handle is
// neither registered in the map nor owned.
void CDC::SetAttribDC(HDC hDC) {
    m_hAttribDC = hDC;
}

// Changes the stored handle alone; registration for FromHandle is done by Attach.
void CDC::SetOutputDC(HDC hDC) {
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC() {
    m_hAttribDC = nullptr;
}

void CDC::ReleaseOutputDC() {
    m_hDC = nullptr;
}

// Attach sets both handles to the new DC. Call this on an object that holds no DC yet.
BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
    return Attach(
        ::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
    return Attach(
        ::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData)));
}

// A null pDC asks GDI for a memory DC compatible with the screen. The output handle of pDC is the
// model, not its attribute handle.
BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr)
        return FALSE;
    // Detach runs before the handle is deleted, so the map holds no entry for a dead handle, whose
    // value GDI may give to a later DC.
    return ::DeleteDC(Detach());
}

int CDC::GetDeviceCaps(int nIndex) const {
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

// Both handles are saved. With one handle the answer is its level; with two it is -1, "the
// latest", the only level that restores both alike. 0 when nothing was saved.
int CDC::SaveDC() {
    int nSaved = 0;
    if (m_hAttribDC != nullptr)
        nSaved = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nSaved = -1;
    return nSaved;
}

// Counterpart of SaveDC. A separate output DC goes back to its latest saved state whatever
// nSavedDC says, because the levels of two DCs need not match; nSavedDC applies to the attribute
// DC. With one handle the first step is skipped, as a second restore would pop one level too many.
BOOL CDC::RestoreDC(int nSavedDC) {
    BOOL bRestored = TRUE;
    if (m_hDC != m_hAttribDC)
        bRestored = ::RestoreDC(m_hDC, -1);
    if (m_hAttribDC != nullptr)
        bRestored = ::RestoreDC(m_hAttribDC, nSavedDC);
    return bRestored;
}

// ---- Objects ----------------------------------------------------------------------------

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    HGDIOBJ hOld = nullptr;
    if (m_hDC != m_hAttribDC)
        hOld = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != nullptr)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}

// Passing m_hObject picks the HGDIOBJ overload, which reaches both DCs; the pen, brush and font
// overloads work the same way. A null object selects nothing.
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    if (pObject == nullptr)
        return nullptr;
    return CGdiObject::FromHandle(SelectObject(pObject->m_hObject));
}

CPen* CDC::SelectObject(CPen* pPen) {
    return pPen == nullptr ? nullptr : CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return pBrush == nullptr ? nullptr
                             : CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* pFont) {
    return pFont == nullptr ? nullptr : CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    if (pBitmap == nullptr)
        return nullptr;
    // Goes to the output DC alone, unlike the other overloads: GDI lets a bitmap be selected into
    // just one DC at a time.
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->m_hObject)));
}

// An index GDI does not know gives a null object, and then nothing is selected.
CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    return hObject == nullptr ? nullptr : CGdiObject::FromHandle(SelectObject(hObject));
}

// The current objects are read from the output DC, while the mode getters further down read the
// attribute DC.
CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// ---- Modes and colours ------------------------------------------------------------------

namespace {

// Sets a mode on the output DC and the attribute DC; answers the attribute DC's previous value
// (the output DC's when there is no attribute DC).
template <class Result, class... Args>
Result SetOnBoth(HDC hDC, HDC hAttribDC, Result (*set)(HDC, Args...), std::type_identity_t<Args>... args) {
    // Value-initialized, so two null handles give 0. The argument types are deduced from the
    // function pointer alone: type_identity_t keeps the passed values out of deduction, and they
    // convert as in a plain call.
    Result previous{};
    // Equal handles must run the setter once. OffsetClipRgn by 5 would otherwise move the region
    // by 10, and the second call would report the new value as the previous one.
    if (hDC != hAttribDC)
        previous = set(hDC, args...);
    if (hAttribDC != nullptr)
        previous = set(hAttribDC, args...);
    return previous;
}

} // namespace

// The leading :: is needed here and in the calls like it, because the member function hides the
// GDI function of the same name.
COLORREF CDC::SetBkColor(COLORREF crColor) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetBkColor, crColor);
}

COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hAttribDC);
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetTextColor, crColor);
}

COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hAttribDC);
}

int CDC::SetBkMode(int nBkMode) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetBkMode, nBkMode);
}

int CDC::GetBkMode() const {
    return ::GetBkMode(m_hAttribDC);
}

int CDC::SetROP2(int nDrawMode) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetROP2, nDrawMode);
}

int CDC::GetROP2() const {
    return ::GetROP2(m_hAttribDC);
}

int CDC::SetPolyFillMode(int nPolyFillMode) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetPolyFillMode, nPolyFillMode);
}

int CDC::GetPolyFillMode() const {
    return ::GetPolyFillMode(m_hAttribDC);
}

int CDC::SetStretchBltMode(int nStretchMode) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetStretchBltMode, nStretchMode);
}

int CDC::GetStretchBltMode() const {
    return ::GetStretchBltMode(m_hAttribDC);
}

UINT CDC::SetTextAlign(UINT nFlags) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetTextAlign, nFlags);
}

UINT CDC::GetTextAlign() const {
    return ::GetTextAlign(m_hAttribDC);
}

int CDC::SetTextCharacterExtra(int nCharExtra) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetTextCharacterExtra, nCharExtra);
}

// The brush origin is kept on the output DC alone, and GetBrushOrg reads it there, since it
// matters only where brushes paint.
CPoint CDC::SetBrushOrg(int x, int y) {
    CPoint previous;
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::SetBrushOrg(POINT point) {
    return SetBrushOrg(point.x, point.y);
}

CPoint CDC::GetBrushOrg() const {
    CPoint origin;
    ::GetBrushOrgEx(m_hDC, &origin);
    return origin;
}

COLORREF CDC::GetNearestColor(COLORREF crColor) const {
    return ::GetNearestColor(m_hAttribDC, crColor);
}

// ---- Coordinates ------------------------------------------------------------------------

namespace {

// The signature shared by the origin and extent functions of GDI; Value is POINT for origins and
// SIZE for extents.
template <class Value>
using OriginSetter = BOOL (*)(HDC, int, int, Value*);

// Runs an origin or extent setter on both DCs; answers the attribute DC's previous value.
template <class Result, class Value>
Result SetPairOnBoth(HDC hDC, HDC hAttribDC, OriginSetter<Value> set, int a, int b) {
    Result previous;
    // Skipped for equal handles, as the offset functions that also come through here are relative
    // and would move the origin twice.
    if (hDC != hAttribDC)
        set(hDC, a, b, &previous);
    if (hAttribDC != nullptr)
        set(hAttribDC, a, b, &previous);
    return previous;
}

// Multiplies the extents by xNum / xDenom and yNum / yDenom on both DCs. With one handle it must
// run once: 3 / 2 turns an extent of 100 into 150, and a second run would make it 225.
template <class Result>
Result ScaleOnBoth(HDC hDC, HDC hAttribDC, BOOL (*scale)(HDC, int, int, int, int, LPSIZE), int xNum,
                   int xDenom, int yNum, int yDenom) {
    Result previous;
    if (hDC != hAttribDC)
        scale(hDC, xNum, xDenom, yNum, yDenom, &previous);
    if (hAttribDC != nullptr)
        scale(hAttribDC, xNum, xDenom, yNum, yDenom, &previous);
    return previous;
}

} // namespace

// Both DCs get the mode so that coordinates converted on the attribute DC fit what is drawn on the
// output DC. GDI heeds the extent setters below only in MM_ISOTROPIC and MM_ANISOTROPIC.
int CDC::SetMapMode(int nMapMode) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::SetMapMode, nMapMode);
}

int CDC::GetMapMode() const {
    return ::GetMapMode(m_hAttribDC);
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return SetPairOnBoth<CPoint, POINT>(m_hDC, m_hAttribDC, &::SetViewportOrgEx, x, y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    return SetPairOnBoth<CPoint, POINT>(m_hDC, m_hAttribDC, &::OffsetViewportOrgEx, nWidth, nHeight);
}

CPoint CDC::GetViewportOrg() const {
    CPoint origin;
    ::GetViewportOrgEx(m_hAttribDC, &origin);
    return origin;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    return SetPairOnBoth<CSize, SIZE>(m_hDC, m_hAttribDC, &::SetViewportExtEx, cx, cy);
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleOnBoth<CSize>(m_hDC, m_hAttribDC, &::ScaleViewportExtEx, xNum, xDenom, yNum, yDenom);
}

CSize CDC::GetViewportExt() const {
    CSize extent;
    ::GetViewportExtEx(m_hAttribDC, &extent);
    return extent;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    return SetPairOnBoth<CPoint, POINT>(m_hDC, m_hAttribDC, &::SetWindowOrgEx, x, y);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    return SetPairOnBoth<CPoint, POINT>(m_hDC, m_hAttribDC, &::OffsetWindowOrgEx, nWidth, nHeight);
}

CPoint CDC::GetWindowOrg() const {
    CPoint origin;
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return origin;
}

CSize CDC::SetWindowExt(int cx, int cy) {
    return SetPairOnBoth<CSize, SIZE>(m_hDC, m_hAttribDC, &::SetWindowExtEx, cx, cy);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleOnBoth<CSize>(m_hDC, m_hAttribDC, &::ScaleWindowExtEx, xNum, xDenom, yNum, yDenom);
}

CSize CDC::GetWindowExt() const {
    CSize extent;
    ::GetWindowExtEx(m_hAttribDC, &extent);
    return extent;
}

// Conversions use the mapping of the attribute DC, the one that the origin and extent getters
// report.
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

// A RECT is four LONGs in the order left, top, right, bottom, so it can be converted as two
// points. The corners are not sorted afterwards: in a mapping whose y axis points up, top and
// bottom swap their order.
void CDC::LPtoDP(LPRECT lpRect) const {
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

void CDC::DPtoLP(LPRECT lpRect) const {
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

namespace {

// Converts a size as the distance between two converted points, so that the origins cancel out.
// With a viewport origin of (10, 20) and a scale of 2, the size 30 x 40 gives the points (10, 20)
// and (70, 100), hence 60 x 80.
void ConvertSize(HDC hDC, LPSIZE lpSize, BOOL (*convert)(HDC, LPPOINT, int)) {
    POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    convert(hDC, points, 2);
    // An axis that runs the other way gives a negative difference; the size stays positive.
    lpSize->cx = std::abs(points[1].x - points[0].x);
    lpSize->cy = std::abs(points[1].y - points[0].y);
}

} // namespace

void CDC::LPtoDP(LPSIZE lpSize) const {
    ConvertSize(m_hAttribDC, lpSize, &::LPtoDP);
}

void CDC::DPtoLP(LPSIZE lpSize) const {
    ConvertSize(m_hAttribDC, lpSize, &::DPtoLP);
}

// ---- Clipping ---------------------------------------------------------------------------

int CDC::GetClipBox(LPRECT lpRect) const {
    return ::GetClipBox(m_hDC, lpRect);
}

// Clips both DCs and answers the region type code of the attribute DC, whose region can differ
// from that of the output DC.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::IntersectClipRect, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(const RECT* lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::ExcludeClipRect, x1, y1, x2, y2);
}

int CDC::ExcludeClipRect(const RECT* lpRect) {
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// A relative move, so it depends on SetOnBoth running once when the handles are equal.
int CDC::OffsetClipRgn(int x, int y) {
    return SetOnBoth(m_hDC, m_hAttribDC, &::OffsetClipRgn, x, y);
}

BOOL CDC::PtVisible(int x, int y) const {
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::RectVisible(const RECT* lpRect) const {
    return ::RectVisible(m_hDC, lpRect);
}

// ---- Lines and shapes -------------------------------------------------------------------

// The current position is kept on both DCs, so that a line drawn on the output DC leaves the
// attribute DC where a measuring caller expects it.
CPoint CDC::MoveTo(int x, int y) {
    CPoint previous;
    if (m_hDC != m_hAttribDC)
        ::MoveToEx(m_hDC, x, y, &previous);
    if (m_hAttribDC != nullptr)
        ::MoveToEx(m_hAttribDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetCurrentPosition() const {
    CPoint position;
    ::GetCurrentPositionEx(m_hAttribDC, &position);
    return position;
}

// The attribute DC is moved to the end point without drawing. With one handle that move must be
// skipped: it would put the start of the line at (x, y) too and leave nothing to draw.
BOOL CDC::LineTo(int x, int y) {
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y);
}

// Polyline neither uses nor moves the current position, so the attribute DC needs no update,
// unlike in PolylineTo.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    return ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount) {
    // The last point becomes the current position. The test on nCount keeps the index nCount - 1
    // from falling below 0.
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC && nCount > 0)
        ::MoveToEx(m_hAttribDC, lpPoints[nCount - 1].x, lpPoints[nCount - 1].y, nullptr);
    // GDI takes an unsigned count, in which -1 would become 4294967295; a negative count is passed
    // as 0 instead.
    return ::PolylineTo(m_hDC, lpPoints, static_cast<DWORD>(nCount < 0 ? 0 : nCount));
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    return ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(const RECT* lpRect) {
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(const RECT* lpRect, POINT point) {
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(const RECT* lpRect) {
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(const RECT* lpRect, POINT ptStart, POINT ptEnd) {
    return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x,
               ptEnd.y);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(const RECT* lpRect, POINT ptStart, POINT ptEnd) {
    return Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x,
               ptEnd.y);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(const RECT* lpRect, POINT ptStart, POINT ptEnd) {
    return Chord(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x,
                 ptEnd.y);
}

void CDC::FillRect(const RECT* lpRect, CBrush* pBrush) {
    ::FillRect(m_hDC, lpRect, pBrush != nullptr ? static_cast<HBRUSH>(*pBrush) : nullptr);
}

void CDC::FrameRect(const RECT* lpRect, CBrush* pBrush) {
    ::FrameRect(m_hDC, lpRect, pBrush != nullptr ? static_cast<HBRUSH>(*pBrush) : nullptr);
}

void CDC::InvertRect(const RECT* lpRect) {
    ::InvertRect(m_hDC, lpRect);
}

void CDC::DrawFocusRect(const RECT* lpRect) {
    ::DrawFocusRect(m_hDC, lpRect);
}

// Fills without a brush: ExtTextOut with ETO_OPAQUE and no characters paints the rectangle in the
// background colour. The output DC keeps clr as its background colour afterwards, while a separate
// attribute DC, which GetBkColor reads, is not changed.
void CDC::FillSolidRect(const RECT* lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(const RECT* lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               clrTopLeft, clrBottomRight);
}

// Draws a frame one unit thick inside the rectangle, in four fills. The first two stop one unit
// short, which leaves the top right and bottom left corners to clrBottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // The width of -1 makes the fill reach back inside the rectangle. With x = 10 and cx = 20 it
    // spans 30 to 29, which is column 29, the last one; the bottom edge does the same with its
    // height.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    return ::SetPixel(m_hDC, x, y, crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) {
    return ::SetPixelV(m_hDC, x, y, crColor);
}

COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

BOOL CDC::FloodFill(int x, int y, COLORREF crColor) {
    return ::FloodFill(m_hDC, x, y, crColor);
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) {
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// The source is the output handle of pSrcDC. A null pSrcDC passes a null handle, which suits
// raster operations that use no source, such as PATCOPY.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                    dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

// ---- Text -------------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const RECT* lpRect, LPCSTR lpszString, UINT nCount,
                     const INT* lpDxWidths) {
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                         const INT* lpnTabStopPositions, int nTabOrigin) {
    const LONG extent =
        ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
    // GDI packs the width into the low word and the height into the high word, and CSize splits
    // them: 0x00100050 is 80 wide and 16 high.
    return CSize(static_cast<DWORD>(extent));
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

// Measures on the attribute DC, so line breaks and positions follow that device.
// GetOutputTextExtent measures on the DC that draws, and the two can differ when the handles do.
CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    CSize size;
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(LPCSTR lpszString, int nCount) const {
    CSize size;
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions,
                               const INT* lpnTabStopPositions) const {
    return CSize(::GetTabbedTextExtentA(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
    return ::GetTextMetricsA(m_hAttribDC, lpMetrics);
}

// The counterpart of GetTextMetrics for the font as the drawing DC realizes it.
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const {
    return ::GetTextMetricsA(m_hDC, lpMetrics);
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
    return ::GetCharWidthA(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}

int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const {
    return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const {
    // Zeroed first, so rString becomes empty if GDI writes nothing. LF_FACESIZE counts the
    // terminating null.
    char face[LF_FACESIZE] = {};
    const int nLength = ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, face);
    rString = face;
    return nLength;
}

DWORD CDC::GetGlyphOutline(UINT nChar, UINT nFormat, GLYPHMETRICS* lpgm, DWORD cbBuffer, LPVOID lpBuffer,
                           const MAT2* lpmat2) const {
    return ::GetGlyphOutlineA(m_hAttribDC, nChar, nFormat, lpgm, cbBuffer, lpBuffer, lpmat2);
}

// ---- Printing and metafiles -------------------------------------------------------------

int CDC::StartDoc(LPCSTR lpszDocName) {
    DOCINFO info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = lpszDocName;
    return StartDoc(&info);
}

// Printing calls go to the output DC alone. A job runs from StartDoc through a StartPage and
// EndPage pair per page to EndDoc, or ends early with AbortDoc.
int CDC::StartDoc(DOCINFO* lpDocInfo) {
    return ::StartDocA(m_hDC, lpDocInfo);
}

int CDC::StartPage() {
    return ::StartPage(m_hDC);
}

int CDC::EndPage() {
    return ::EndPage(m_hDC);
}

int CDC::EndDoc() {
    return ::EndDoc(m_hDC);
}

int CDC::AbortDoc() {
    return ::AbortDoc(m_hDC);
}

int CDC::SetAbortProc(ABORTPROC lpfn) {
    return ::SetAbortProc(m_hDC, lpfn);
}

// The records run on the output DC alone, so modes or objects they set there do not reach a
// separate attribute DC.
BOOL CDC::PlayMetaFile(HMETAFILE hMF) {
    return ::PlayMetaFile(m_hDC, hMF);
}
