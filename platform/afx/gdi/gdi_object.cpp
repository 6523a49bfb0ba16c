/*
 * Ties GDI handles to C++ objects and back. The Create and Load methods hand what GDI returned to
 * Attach, which refuses a null handle, so a failed GDI call comes back as FALSE; the creating
 * constructors turn that FALSE into an exception. Attach enters the object in a process-wide map,
 * and DeleteObject and the destructor both leave it through Detach. FromHandle looks there first
 * and otherwise makes or reuses a wrapper that leaves its handle alone when destroyed.
 */
#include "platform/afx/gdi/gdi_object.h"

#include "platform/afx/gdi/dc.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/kernel/resource.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNCREATE(CPen, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)
IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)

CString CResourceException::GetErrorText() const {
    return "A drawing resource could not be made.";
}

void AfxThrowResourceException() {
    throw new CResourceException;
}

// The permanent map holds the objects that own a handle (Attach); the temporary map holds the
// wrappers FromHandle made for handles nobody here owns.
struct GdiHandleMaps {
    std::unordered_map<HGDIOBJ, CGdiObject*> permanent;
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;
    std::map<DWORD, CRuntimeClass*> classes = {{OBJ_PEN, RUNTIME_CLASS(CPen)},
                                               {OBJ_EXTPEN, RUNTIME_CLASS(CPen)},
                                               {OBJ_BRUSH, RUNTIME_CLASS(CBrush)},
                                               {OBJ_FONT, RUNTIME_CLASS(CFont)},
                                               {OBJ_BITMAP, RUNTIME_CLASS(CBitmap)}};

    // Built on first use, because SetTempClass is also called from a static initialiser in another
    // source file, whose order against this one is not fixed.
    static GdiHandleMaps& Get() {
        static GdiHandleMaps maps;
        return maps;
    }

    // An object type without an entry, or a handle GDI does not know (type 0), gets a plain
    // CGdiObject wrapper.
    CRuntimeClass* ClassFor(HGDIOBJ hObject) const {
        auto it = classes.find(::GetObjectType(hObject));
        return it == classes.end() ? RUNTIME_CLASS(CGdiObject) : it->second;
    }

    CGdiObject* Temporary(HGDIOBJ hObject) {
        CRuntimeClass* pClass = ClassFor(hObject);
        auto& slot = temporary[hObject];
        // A handle value can come back for an object of another kind once the first is deleted.
        if (slot == nullptr || slot->GetRuntimeClass() != pClass) {
            // Destroys the wrapper of the former kind, so a pointer to it dies here, before
            // DeleteTempMap.
            slot.reset(static_cast<CGdiObject*>(pClass->CreateObject()));
            slot->m_hObject = hObject;
            slot->m_bTemporary = true;
        }
        return slot.get();
    }
};

CGdiObject::~CGdiObject() {
    // A temporary wrapper never owns its handle; an object GDI refuses to delete (still selected)
    // leaves its handle behind but not its map entry.
    if (!m_bTemporary) {
        // On success this has detached already and the next call finds a null handle. After a
        // refusal the next call removes the map entry, which would otherwise let FromHandle return
        // a destroyed object.
        DeleteObject();
        Detach();
    }
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    if (hObject == nullptr)
        return nullptr;
    GdiHandleMaps& maps = GdiHandleMaps::Get();
    auto it = maps.permanent.find(hObject);
    return it != maps.permanent.end() ? it->second : maps.Temporary(hObject);
}

void CGdiObject::DeleteTempMap() {
    GdiHandleMaps::Get().temporary.clear();
}

// Takes effect on the next FromHandle, which also replaces a cached wrapper of the former class.
// pClass must be creatable and derive from CGdiObject, since Temporary casts the new object
// without a check.
void CGdiObject::SetTempClass(DWORD objectType, CRuntimeClass* pClass) {
    GdiHandleMaps::Get().classes[objectType] = pClass;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    // A second handle is refused rather than replacing the first, which would then never be
    // deleted.
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    // Overwrites the entry when another object already holds this handle, as with two objects on
    // one stock pen; the latest one then answers FromHandle.
    GdiHandleMaps::Get().permanent[hObject] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr && !m_bTemporary) {
        auto& permanent = GdiHandleMaps::Get().permanent;
        auto it = permanent.find(hObject);
        // Erases only its own entry: when a second object has attached the same handle since, the
        // entry belongs to that one and must outlive this Detach.
        if (it != permanent.end() && it->second == this)
            permanent.erase(it);
    }
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr)
        return FALSE;
    if (!::DeleteObject(m_hObject))
        return FALSE;
    Detach();
    return TRUE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    return Attach(::GetStockObject(nIndex));
}

// ---- CPen -------------------------------------------------------------------------------

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(const LOGPEN& logPen) {
    if (!CreatePenIndirect(&logPen))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) {
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const {
    return GetObject(sizeof(LOGPEN), pLogPen);
}

// ---- CBrush -----------------------------------------------------------------------------

CBrush::CBrush(COLORREF crColor) {
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap) {
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    return pBitmap != nullptr && Attach(::CreatePatternBrush(*pBitmap));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const {
    return GetObject(sizeof(LOGBRUSH), pLogBrush);
}

// ---- CFont ------------------------------------------------------------------------------

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
    return Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                       BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
    LOGFONT logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a long
    // name is cut but still ends in a null.
    if (lpszFaceName != nullptr)
        std::strncpy(logFont.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
    LOGFONT logFont = *lpLogFont;
    HDC hScreen = nullptr;
    // The attribute DC answers measuring questions, so in a print preview the font size follows
    // the printer, not the screen.
    HDC hDC = pDC != nullptr ? pDC->m_hAttribDC : nullptr;
    if (hDC == nullptr)
        hDC = hScreen = ::CreateDCA(nullptr, "DISPLAY", nullptr, nullptr);
    // Tenths of a point to device pixels, then to the DC's logical units.
    POINT pt{0, static_cast<LONG>(MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720))};
    // Converting device point 0 as well and subtracting it cancels the window and viewport
    // origins. At 96 dpi a height of 120 (12 points) gives 96 * 120 / 720 = 16 pixels; in MM_TEXT
    // with a window origin of 100, the points 16 and 0 become 116 and 100, and the difference is
    // 16 again.
    POINT origin{0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &origin, 1);
    // abs covers mapping modes whose y axis points up. The minus sign asks for a character height
    // instead of a cell height, so the example ends as -16.
    logFont.lfHeight = -std::abs(pt.y - origin.y);
    if (hScreen != nullptr)
        ::DeleteDC(hScreen);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
    return GetObject(sizeof(LOGFONT), pLogFont);
}

// ---- CBitmap ----------------------------------------------------------------------------

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
    return Attach(::LoadBitmapA(nullptr, lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) {
    // bmWidthBytes is not passed on, so the rows in bmBits must be padded to 16 bits, as
    // CreateBitmap expects.
    return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes, lpBitmap->bmBitsPixel,
                        lpBitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    // Takes the output DC, since the bitmap has to match the surface drawn on. A memory DC that
    // still holds its initial monochrome bitmap yields a monochrome one.
    return Attach(::CreateCompatibleBitmap(pDC != nullptr ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    return GetObject(sizeof(BITMAP), pBitMap);
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight) {
    CSize previous;
    ::SetBitmapDimensionEx(*this, nWidth, nHeight, &previous);
    return previous;
}

CSize CBitmap::GetBitmapDimension() const {
    CSize size;
    ::GetBitmapDimensionEx(*this, &size);
    return size;
}
