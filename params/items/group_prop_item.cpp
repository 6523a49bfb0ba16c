#include "params/items/group_prop_item.h"

#include "graphics/host.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/archive/archive.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/user/paint.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

IMPLEMENT_SERIAL(CGroupPropItem, CPropItem, 1)
IMPLEMENT_SERIAL(CUniformGroupPropItem, CGroupPropItem, 1)
IMPLEMENT_SERIAL(CComposedPropItem, CGroupPropItem, 1)

namespace {

const char s_szSeparator[] = ", ";

bool IsBlank(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

std::string SkipBlanks(const std::string& text) {
    size_t n = 0;
    while (n < text.size() && IsBlank(text[n]))
        ++n;
    return text.substr(n);
}

// The end of the bracketed element at the start of the text (just past its closing bracket), or
// npos when it is not closed.
size_t BracketedEnd(const std::string& text) {
    int nDepth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[')
            ++nDepth;
        else if (text[i] == ']' && --nDepth == 0)
            return i + 1;
    }
    return std::string::npos;
}

bool IsList(LPCSTR lpszText, size_t nMinLength) {
    const size_t nLength = lpszText != nullptr ? std::strlen(lpszText) : 0;
    return nLength >= nMinLength && lpszText[0] == '[' && lpszText[nLength - 1] == ']';
}

// Cuts the elements of a bracketed list, one per part, from the left: the last part takes what
// is left; a bracketed element runs to its closing bracket, any other to the next comma. The
// visitor gets each element and answers whether the walk goes on; false when the list is
// malformed (a bracketed element not closed, or not followed by a comma).
template <class TVisit>
bool SplitElements(LPCSTR lpszText, int nParts, TVisit visit) {
    const std::string text = lpszText;
    std::string rest = SkipBlanks(text.substr(1, text.size() - 2));
    for (int i = 0; i < nParts && !rest.empty(); ++i) {
        std::string element;
        if (i == nParts - 1) {
            element = rest;
            rest.clear();
        } else if (rest[0] == '[') {
            const size_t nEnd = BracketedEnd(rest);
            if (nEnd == std::string::npos)
                return false;
            element = rest.substr(0, nEnd);
            rest = SkipBlanks(rest.substr(nEnd));
            if (!rest.empty() && rest[0] != ',') {
                visit(i, element);
                return false;
            }
            rest = rest.empty() ? rest : SkipBlanks(rest.substr(1));
        } else {
            const size_t nComma = rest.find(',');
            element = rest.substr(0, nComma);
            rest = nComma == std::string::npos ? std::string() : SkipBlanks(rest.substr(nComma + 1));
        }
        if (!visit(i, element))
            return true;
    }
    return true;
}

int ScreenLogPixelsY() {
    HDC hDC = GetDC(nullptr);
    const int nDpi = GetDeviceCaps(hDC, LOGPIXELSY);
    ReleaseDC(nullptr, hDC);
    return nDpi > 0 ? nDpi : 96;
}

// The names of the font item's parts, in LOGFONT order.
const char* const s_partNames[CComposedPropItem::kPartCount] = {
    "Height",         "Width",     "Escapement",       "Orientation",   "Weight",
    "Italic",         "Underline", "Strike-out",       "Character set", "Output precision",
    "Clip precision", "Quality",   "Pitch and family", "Face name",
};
const char s_szDefaultFaceName[] = "DejaVu Sans";
const char s_szFontDisplayFormat[] = "%s, %d pt";

// A face name that fills its field has no end of its own (as a damaged file may give it).
std::string FaceNameOf(const LOGFONT& font) {
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

// The flags of a group: with parts, asked of them and handed to them (see IsFixed, SetFixed).
BOOL OwnOrAnyPart(const CGroupPropItem& group, BOOL bOwn, BOOL (CPropItem::*pfnFlag)() const) {
    if (bOwn || group.GetPartCount() == 0)
        return bOwn;
    for (int i = 0; i < group.GetPartCount(); ++i)
        if ((group.GetPart(i)->*pfnFlag)())
            return TRUE;
    return FALSE;
}

// FALSE for a group without parts, which keeps the flag itself.
BOOL SetOnParts(const CGroupPropItem& group, void (CPropItem::*pfnSet)(BOOL), BOOL bValue) {
    if (group.GetPartCount() == 0)
        return FALSE;
    for (int i = 0; i < group.GetPartCount(); ++i)
        (group.GetPart(i)->*pfnSet)(bValue);
    return TRUE;
}

} // namespace

// --- CGroupPropItem ---

CGroupPropItem::~CGroupPropItem() {
    DeleteAllParts();
}

void CGroupPropItem::Serialize(CArchive& ar) {
    CPropItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_parts.GetSize()));
        for (int i = 0; i < m_parts.GetSize(); ++i)
            ar << m_parts[i];
        return;
    }
    DeleteAllParts();
    const DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        CObject* pPart = ar.ReadObject(RUNTIME_CLASS(CPropItem));
        // A part is this group's alone: a null one or one handed out twice is a damaged item.
        if (pPart == nullptr || ar.IsObjectShared(pPart)) {
            DeleteAllParts();
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        m_parts.Add(pPart);
    }
}

void CGroupPropItem::CopyDefinition(const CPropItem& source) {
    const auto* pSource = DYNAMIC_DOWNCAST(CGroupPropItem, &source);
    if (pSource == nullptr || pSource == this)
        return;
    for (int i = 0; i < pSource->GetPartCount(); ++i) {
        const CPropItem* pPart = pSource->GetPart(i);
        auto* pNew = static_cast<CPropItem*>(pPart->GetRuntimeClass()->CreateObject());
        if (pNew == nullptr)
            continue;
        pNew->CopyDefinition(*pPart);
        if (AppendPart(pNew) < 0)
            delete pNew;
    }
}

void CGroupPropItem::Assign(const CRegistryItem& other) {
    CPropItem::Assign(other);
    const auto* pSource = DYNAMIC_DOWNCAST(CGroupPropItem, &other);
    if (pSource == nullptr || pSource == this)
        return;
    const int nCount = std::min(GetPartCount(), pSource->GetPartCount());
    for (int i = 0; i < nCount; ++i)
        GetPart(i)->Assign(*pSource->GetPart(i));
}

int CGroupPropItem::CheckChar(int ch) const {
    int nResult = 0;
    for (int i = 0; i < GetPartCount(); ++i) {
        nResult = GetPart(i)->CheckChar(ch);
        if (nResult == 0)
            return 0;
    }
    return nResult;
}

int CGroupPropItem::CheckText(LPCSTR lpszText) const {
    if (!IsList(lpszText, 3))
        return 1;
    int nResult = 0;
    const bool bWellFormed = SplitElements(lpszText, GetPartCount(), [&](int i, const std::string& element) {
        nResult = GetPart(i)->CheckText(element.c_str());
        return nResult == 0;
    });
    if (nResult != 0)
        return nResult;
    return bWellFormed ? 0 : 1;
}

const CString& CGroupPropItem::GetValueText() const {
    std::string text = "[";
    for (int i = 0; i < GetPartCount(); ++i) {
        if (i > 0)
            text += s_szSeparator;
        text += static_cast<LPCSTR>(GetPart(i)->GetValueText());
    }
    text += ']';
    m_strText = text.c_str();
    return m_strText;
}

void CGroupPropItem::SetValueText(LPCSTR lpszText) {
    if (!IsList(lpszText, 3))
        return;
    SplitElements(lpszText, GetPartCount(), [&](int i, const std::string& element) {
        GetPart(i)->SetValueText(element.c_str());
        return true;
    });
}

LPCSTR CGroupPropItem::GetTypeName() const {
    return "List";
}

BOOL CGroupPropItem::IsSameType(const CPropItem& other) const {
    if (!CPropItem::IsSameType(other))
        return FALSE;
    const auto* pOther = DYNAMIC_DOWNCAST(CGroupPropItem, &other);
    if (pOther == nullptr || pOther->GetPartCount() != GetPartCount())
        return FALSE;
    for (int i = 0; i < GetPartCount(); ++i)
        if (!GetPart(i)->IsSameType(*pOther->GetPart(i)))
            return FALSE;
    return TRUE;
}

BOOL CGroupPropItem::IsFixed() const {
    return OwnOrAnyPart(*this, CPropItem::IsFixed(), &CPropItem::IsFixed);
}

void CGroupPropItem::SetFixed(BOOL bFixed) {
    if (!SetOnParts(*this, &CPropItem::SetFixed, bFixed))
        CPropItem::SetFixed(bFixed);
}

BOOL CGroupPropItem::IsReadOnly() const {
    return OwnOrAnyPart(*this, CPropItem::IsReadOnly(), &CPropItem::IsReadOnly);
}

void CGroupPropItem::SetReadOnly(BOOL bReadOnly) {
    if (!SetOnParts(*this, &CPropItem::SetReadOnly, bReadOnly))
        CPropItem::SetReadOnly(bReadOnly);
}

void CGroupPropItem::RemoveAllParts() {
    m_parts.RemoveAll();
}

void CGroupPropItem::DeleteAllParts() {
    for (int i = 0; i < m_parts.GetSize(); ++i)
        delete m_parts[i];
    m_parts.RemoveAll();
}

CPropItem* CGroupPropItem::GetPart(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_parts.GetSize())
        return nullptr;
    return static_cast<CPropItem*>(m_parts[nIndex]);
}

int CGroupPropItem::AppendPart(CPropItem* pPart) {
    if (!AcceptsPart(pPart))
        return -1;
    return m_parts.Add(pPart);
}

BOOL CGroupPropItem::InsertPart(int nIndex, CPropItem* pPart) {
    if (!AcceptsPart(pPart))
        return FALSE;
    m_parts.InsertAt(std::clamp(nIndex, 0, m_parts.GetSize()), pPart);
    return TRUE;
}

CPropItem* CGroupPropItem::RemovePart(int nIndex) {
    CPropItem* pPart = GetPart(nIndex);
    if (pPart != nullptr)
        m_parts.RemoveAt(nIndex);
    return pPart;
}

int CGroupPropItem::IndexOfPart(const CPropItem* pPart) const {
    for (int i = 0; i < m_parts.GetSize(); ++i)
        if (m_parts[i] == pPart)
            return i;
    return -1;
}

BOOL CGroupPropItem::AcceptsPart(const CPropItem* pPart) const {
    return pPart != nullptr;
}

// --- CUniformGroupPropItem ---

LPCSTR CUniformGroupPropItem::GetTypeName() const {
    return "Uniform list";
}

BOOL CUniformGroupPropItem::IsSameType(const CPropItem& other) const {
    if (!CPropItem::IsSameType(other))
        return FALSE;
    const auto* pOther = DYNAMIC_DOWNCAST(CGroupPropItem, &other);
    if (pOther == nullptr)
        return FALSE;
    if (GetPartCount() == 0 || pOther->GetPartCount() == 0)
        return GetPartCount() == pOther->GetPartCount();
    return GetPart(0)->IsSameType(*pOther->GetPart(0));
}

BOOL CUniformGroupPropItem::AcceptsPart(const CPropItem* pPart) const {
    if (pPart == nullptr)
        return FALSE;
    if (GetPartCount() == 0)
        return TRUE;
    const CPropItem* pFirst = GetPart(0);
    return std::strcmp(pPart->GetName(), pFirst->GetName()) == 0 && pFirst->IsSameType(*pPart);
}

// --- CComposedPropItem ---

CComposedPropItem::CComposedPropItem(LPCSTR lpszName, const LOGFONT* pLogFont, int nId)
    : CGroupPropItem(lpszName, nId) {
    const LOGFONT font = pLogFont != nullptr ? *pLogFont : GetDefaultFont();
    const int32_t values[kPartCount - 1] = {
        font.lfHeight,         font.lfWidth,        font.lfEscapement,    font.lfOrientation,
        font.lfWeight,         font.lfItalic,       font.lfUnderline,     font.lfStrikeOut,
        font.lfCharSet,        font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,
        font.lfPitchAndFamily,
    };
    for (int i = 0; i < kPartCount - 1; ++i)
        AppendPart(new CNumberPropItem(s_partNames[i], values[i], nullptr, -1));
    AppendPart(new CTextPropItem(s_partNames[kPartCount - 1], FaceNameOf(font).c_str(), -1));
    UpdateWidth();
}

void CComposedPropItem::Serialize(CArchive& ar) {
    CGroupPropItem::Serialize(ar);
    if (ar.IsStoring())
        return;
    // GetParts reads the parts by their place: anything but the fourteen parts of their kinds
    // is not a font.
    bool bFont = GetPartCount() == kPartCount;
    for (int i = 0; bFont && i < kPartCount; ++i)
        bFont = GetPart(i)->IsKindOf(i < kPartCount - 1 ? RUNTIME_CLASS(CNumberPropItem)
                                                        : RUNTIME_CLASS(CTextPropItem));
    if (!bFont) {
        DeleteAllParts();
        AfxThrowArchiveException(CArchiveException::badClass);
    }
}

void CComposedPropItem::Assign(const CRegistryItem& other) {
    CPropItem::Assign(other);
    if (const auto* pSource = DYNAMIC_DOWNCAST(CComposedPropItem, &other);
        pSource != nullptr && pSource != this) {
        LOGFONT font{};
        pSource->GetParts(font);
        SetParts(font);
    }
}

void CComposedPropItem::SetValueText(LPCSTR lpszText) {
    CGroupPropItem::SetValueText(lpszText);
    UpdateWidth();
}

const CString& CComposedPropItem::GetDisplayText() const {
    LOGFONT font{};
    GetParts(font);
    const int nPoints = -MulDiv(font.lfHeight, 72, ScreenLogPixelsY());
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, s_szFontDisplayFormat, font.lfFaceName, nPoints);
    m_strText = buffer;
    return m_strText;
}

LPCSTR CComposedPropItem::GetTypeName() const {
    return "Font";
}

void CComposedPropItem::GetParts(LOGFONT& rLogFont) const {
    auto number = [this](int i) {
        const auto* pPart = DYNAMIC_DOWNCAST(CNumberPropItem, GetPart(i));
        return pPart != nullptr ? pPart->GetValue() : 0;
    };
    rLogFont.lfHeight = number(0);
    rLogFont.lfWidth = number(1);
    rLogFont.lfEscapement = number(2);
    rLogFont.lfOrientation = number(3);
    rLogFont.lfWeight = number(4);
    rLogFont.lfItalic = static_cast<BYTE>(number(5));
    rLogFont.lfUnderline = static_cast<BYTE>(number(6));
    rLogFont.lfStrikeOut = static_cast<BYTE>(number(7));
    rLogFont.lfCharSet = static_cast<BYTE>(number(8));
    rLogFont.lfOutPrecision = static_cast<BYTE>(number(9));
    rLogFont.lfClipPrecision = static_cast<BYTE>(number(10));
    rLogFont.lfQuality = static_cast<BYTE>(number(11));
    rLogFont.lfPitchAndFamily = static_cast<BYTE>(number(12));
    std::memset(rLogFont.lfFaceName, 0, sizeof rLogFont.lfFaceName);
    if (const CPropItem* pFace = GetPart(kPartCount - 1))
        std::strncpy(rLogFont.lfFaceName, pFace->GetValueText(), LF_FACESIZE - 1);
}

void CComposedPropItem::SetParts(const LOGFONT& logFont) {
    const int32_t values[kPartCount - 1] = {
        logFont.lfHeight,         logFont.lfWidth,        logFont.lfEscapement,    logFont.lfOrientation,
        logFont.lfWeight,         logFont.lfItalic,       logFont.lfUnderline,     logFont.lfStrikeOut,
        logFont.lfCharSet,        logFont.lfOutPrecision, logFont.lfClipPrecision, logFont.lfQuality,
        logFont.lfPitchAndFamily,
    };
    for (int i = 0; i < kPartCount - 1; ++i)
        if (auto* pPart = DYNAMIC_DOWNCAST(CNumberPropItem, GetPart(i)))
            pPart->SetValue(values[i]);
    if (CPropItem* pFace = GetPart(kPartCount - 1))
        pFace->SetValueText(FaceNameOf(logFont).c_str());
    UpdateWidth();
}

void CComposedPropItem::UpdateWidth() {
    LOGFONT font{};
    GetParts(font);
    if (font.lfWidth != 0)
        return;
    // The numeric fields and the first character of the face name: all zero is no font.
    const auto* pBytes = reinterpret_cast<const BYTE*>(&font);
    if (std::all_of(pBytes, pBytes + 29, [](BYTE b) { return b == 0; }))
        return;
    TEXTMETRIC metrics{};
    if (!GetFontMetrics(font, &metrics))
        return;
    if (auto* pWidth = DYNAMIC_DOWNCAST(CNumberPropItem, GetPart(1)))
        pWidth->SetValue(metrics.tmAveCharWidth);
}

LOGFONT CComposedPropItem::GetDefaultFont() {
    LOGFONT font{};
    font.lfHeight = -MulDiv(10, ScreenLogPixelsY(), 72);
    font.lfWeight = 400;
    font.lfPitchAndFamily = 0;
    std::strncpy(font.lfFaceName, s_szDefaultFaceName, LF_FACESIZE - 1);
    return font;
}
