#include "dbcore/properties/property_item.h"

#include "dbcore/document/model_document.h"
#include "dbcore/objects/base_load_undo.h"
#include "dbcore/objects/owned_array.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/record_io.h"
#include "foundation/app_exception.h"

#include <cstring>

using namespace wd_record;

namespace {

// Fallbacks of the value texts: the property's name between these.
const char s_szValuePrefix[] = "<";
const char s_szValueSuffix[] = ">";
const char s_szOtherValuePrefix[] = "[";
const char s_szOtherValueSuffix[] = "]";

bool IsZeroFont(const LOGFONT& font) {
    static const LOGFONT s_zero{};
    return std::memcmp(&font, &s_zero, sizeof font) == 0;
}

bool NameIs(const CString& name, UINT nId) {
    CString text;
    text.LoadString(nId);
    return !text.IsEmpty() && text.Compare(name) == 0;
}

// The fixed 8 bytes after the name, as read.
struct CFixedPart {
    int16_t nValue1;
    int16_t nValue2;
    uint16_t nFlags;
    uint8_t nColour;
};

CFixedPart ReadFixed(CFile* pStream) {
    CFixedPart part{};
    part.nValue1 = ReadI16(pStream);
    part.nValue2 = ReadI16(pStream);
    part.nFlags = ReadU16(pStream);
    part.nColour = ReadU8(pStream);
    ReadU8(pStream); // spare
    return part;
}

} // namespace

void WriteLogFontRecord(CFile* pStream, const LOGFONT& font) {
    for (LONG v : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
        WriteI32(pStream, static_cast<int32_t>(v));
    for (BYTE b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                   font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        WriteU8(pStream, b);
    pStream->Write(font.lfFaceName, LF_FACESIZE);
}

void ReadLogFontRecord(CFile* pStream, LOGFONT& font) {
    for (LONG* p : {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight})
        *p = ReadI32(pStream);
    for (BYTE* p : {&font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet,
                    &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily})
        *p = ReadU8(pStream);
    ReadExact(pStream, font.lfFaceName, LF_FACESIZE);
    font.lfFaceName[LF_FACESIZE - 1] = 0;
}

CPropertyItem::CPropertyItem(CModelObject* pOwner)
    : CModelObject(FALSE), m_pOwner(pOwner), m_pName(&m_ownName) {}

CPropertyItem::CPropertyItem(const CString& name, CModelObject* pOwner, int16_t nValue1, int16_t nValue2,
                             const LOGFONT& font, int nOrigin, uint8_t nColour)
    : CPropertyItem(pOwner) {
    m_nValue1 = nValue1;
    m_nValue2 = nValue2;
    m_nColour = nColour;
    const int nFont = FontIndexFor(font);
    m_nFlags = static_cast<uint16_t>(((nOrigin & 3) << 14) | (nFont > 0 ? nFont : 0));
    CStatus status;
    SetName(status, name);
}

CPropertyItem::CPropertyItem(CModelObject* pOwner, CPropertyItem& source) : CPropertyItem(pOwner) {
    CStatus status;
    CopyUserProperties(status, &source);
    m_nValue1 = source.m_nValue1;
    m_nValue2 = source.m_nValue2;
    m_nColour = source.m_nColour;
    m_nFlags = static_cast<uint16_t>(source.m_nFlags & ~WD_PROPERTY_ITEM_FONT_MASK);
    CModelDocument* pSourceDocument = source.OwnerDocument();
    if (source.GetFontIndex() != 0 && pSourceDocument != nullptr) {
        const int nFont = FontIndexFor(*pSourceDocument->GetFont(source.GetFontIndex()));
        if (nFont > 0)
            m_nFlags = static_cast<uint16_t>(m_nFlags | nFont);
    }
    SetName(status, *source.m_pName);
}

CModelDocument* CPropertyItem::OwnerDocument() const {
    CStatus status;
    return m_pOwner != nullptr ? m_pOwner->GetDocument(status) : nullptr;
}

int CPropertyItem::FontIndexFor(const LOGFONT& font) const {
    CModelDocument* pDocument = OwnerDocument();
    if (pDocument == nullptr || IsZeroFont(font))
        return 0;
    return pDocument->AddFont(font);
}

void CPropertyItem::SetName(CStatus& result, const CString& name) {
    result.Clear();
    if (CModelDocument* pDocument = OwnerDocument()) {
        const CString* pAtom = pDocument->InternName(name, result);
        if (pAtom != nullptr)
            m_pName = pAtom;
        return;
    }
    m_ownName = name;
    m_pName = &m_ownName;
}

CString CPropertyItem::GetName(CStatus& status) const {
    status.Clear();
    return *m_pName;
}

int CPropertyItem::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_PROPERTY_ITEM;
}

CModelDocument* CPropertyItem::GetDocument(CStatus& status) {
    status.Clear();
    return OwnerDocument();
}

// The owner's notice, then the owner records the change with its page's edit capture (itself, or
// the element that holds it).
void CPropertyItem::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pOwner == nullptr)
        return;
    m_pOwner->NotifyChanged(status);
    CStatus s;
    m_pOwner->NotePropertyItemChange(s);
    status.Clear();
}

const CString& CPropertyItem::GetValueText(CStatus& status) {
    return GetValueTextOf(m_pOwner, status);
}

const CString& CPropertyItem::GetValueTextOf(CModelObject* pObject, CStatus& status) {
    static CString s_text;
    s_text = GetPropertyTextOf(pObject, status);
    if (s_text.IsEmpty()) {
        const bool bOwn = pObject == m_pOwner;
        s_text = CString(bOwn ? s_szValuePrefix : s_szOtherValuePrefix) + *m_pName +
                 (bOwn ? s_szValueSuffix : s_szOtherValueSuffix);
    }
    return s_text;
}

CString CPropertyItem::GetPropertyTextOf(CModelObject* pObject, CStatus& status) {
    status.Clear();
    if (pObject == nullptr) {
        status = WD_E_NOT_FOUND;
        return CString();
    }
    return pObject->GetPropertyText(*m_pName, status);
}

const LOGFONT* CPropertyItem::GetFont(int nDefaultSlot, CStatus& status) {
    status.Clear();
    CModelDocument* pDocument = OwnerDocument();
    if (pDocument == nullptr) {
        status = WD_E_GENERAL;
        return &DefaultLogFont();
    }
    const int nIndex = GetFontIndex() != 0 ? GetFontIndex() : pDocument->GetFontSlot(nDefaultSlot);
    return pDocument->GetFont(nIndex);
}

void CPropertyItem::SetFont(CStatus& result, const LOGFONT& font) {
    result.Clear();
    if (IsZeroFont(font) || OwnerDocument() == nullptr)
        return;
    const int nFont = FontIndexFor(font);
    if (nFont < 0) {
        result = WD_E_INVALID_ARG;
        return;
    }
    CStatus status;
    NotifyChanged(status);
    m_nFlags = static_cast<uint16_t>((m_nFlags & ~WD_PROPERTY_ITEM_FONT_MASK) | nFont);
}

void CPropertyItem::SetOrigin(CStatus& result, int nOrigin) {
    NotifyChanged(result);
    m_nFlags = static_cast<uint16_t>((m_nFlags & WD_PROPERTY_ITEM_FONT_MASK) | ((nOrigin & 3) << 14));
    result.Clear();
}

void CPropertyItem::SetExtraValue(CStatus& result, uint8_t nColour) {
    NotifyChanged(result);
    m_nColour = nColour;
    result.Clear();
}

void CPropertyItem::SetPosition(CStatus& result, int16_t nValue1, int16_t nValue2) {
    NotifyChanged(result);
    m_nValue1 = nValue1;
    m_nValue2 = nValue2;
    result.Clear();
}

int CPropertyItem::DefaultFontSlot(CStatus& status) const {
    status.Clear();
    const int nKind = m_pOwner != nullptr ? m_pOwner->Kind() : 0;
    const CString& name = *m_pName;
    const bool bInstanceLike = nKind == 12 || nKind == 13 || nKind == 14 || nKind == 24;
    if (bInstanceLike && (NameIs(name, 3401) || NameIs(name, 3600)))
        return 2;
    if (bInstanceLike && NameIs(name, 3448))
        return 9;
    if (nKind == 12 && NameIs(name, 3402))
        return 11;
    if ((nKind == 19 || nKind == 20 || nKind == 21) && NameIs(name, 3816))
        return 12;
    switch (nKind) {
    case 23:
        return 8;
    case 37:
        return 6;
    case 38:
        return 7;
    case 64:
    case 65:
        return 14;
    default:
        return 10;
    }
}

void CPropertyItem::SaveFixed(CFile* pStream) const {
    WriteI16(pStream, m_nValue1);
    WriteI16(pStream, m_nValue2);
    WriteU16(pStream, m_nFlags);
    WriteU8(pStream, m_nColour);
    WriteU8(pStream, 0);
}

void CPropertyItem::Save(CStatus& result, CFile* pStream) {
    CModelDocument* pDocument = OwnerDocument();
    if (pDocument == nullptr) { // the first layout refers to the document's atoms
        result = WD_E_GENERAL;
        return;
    }
    CStatus status;
    pDocument->InternName(*m_pName, status);
    const int nAtom = pDocument->FindNameAtom(*m_pName, status);
    if (nAtom < 0 || nAtom > INT16_MAX) {
        result = WD_E_INVALID_ARG;
        return;
    }
    SaveBase(result, pStream);
    if (result < 0)
        return;
    result = RunGuarded([&]() -> CStatus {
        WriteI16(pStream, static_cast<int16_t>(nAtom));
        SaveFixed(pStream);
        return CStatus();
    });
}

void CPropertyItem::Load(CStatus& result, CFile* pStream) {
    CModelDocument* pDocument = OwnerDocument();
    if (pDocument == nullptr) {
        result = WD_E_GENERAL;
        return;
    }
    CBaseLoadUndo undo(this);
    LoadBase(result, pStream);
    if (result < 0)
        return;
    const CString* pName = nullptr;
    CFixedPart part{};
    result = RunGuarded([&]() -> CStatus {
        CStatus status;
        pName = pDocument->GetAtomName(ReadI16(pStream), status);
        if (pName == nullptr)
            ThrowBadRecord();
        part = ReadFixed(pStream);
        if ((part.nFlags & WD_PROPERTY_ITEM_FONT_MASK) >= pDocument->GetFontCount())
            ThrowBadRecord();
        return CStatus();
    });
    if (result < 0) {
        undo.Undo();
        return;
    }
    m_pName = pName;
    m_nValue1 = part.nValue1;
    m_nValue2 = part.nValue2;
    m_nFlags = part.nFlags;
    m_nColour = part.nColour;
}

void CPropertyItem::Save2(CStatus& result, CFile* pStream) {
    SaveBase2(result, pStream);
    if (result < 0)
        return;
    result = RunGuarded([&]() -> CStatus {
        WriteString(pStream, *m_pName);
        SaveFixed(pStream);
        if (GetFontIndex() != 0) {
            CStatus status;
            WriteLogFontRecord(pStream, *GetFont(DefaultFontSlot(status), status));
        }
        return CStatus();
    });
}

void CPropertyItem::Load2(CStatus& result, CFile* pStream) {
    CBaseLoadUndo undo(this);
    LoadBase2(result, pStream);
    if (result < 0)
        return;
    CString name;
    CFixedPart part{};
    LOGFONT font{};
    result = RunGuarded([&]() -> CStatus {
        ReadString(pStream, name);
        part = ReadFixed(pStream);
        if ((part.nFlags & WD_PROPERTY_ITEM_FONT_MASK) != 0)
            ReadLogFontRecord(pStream, font);
        return CStatus();
    });
    // The font's index is this document's; a full table refuses the record.
    const int nFont = result >= 0 && (part.nFlags & WD_PROPERTY_ITEM_FONT_MASK) != 0 ? FontIndexFor(font) : 0;
    if (result >= 0 && nFont < 0)
        result = WD_E_INVALID_ARG;
    if (result < 0) {
        undo.Undo();
        return;
    }
    m_nValue1 = part.nValue1;
    m_nValue2 = part.nValue2;
    m_nColour = part.nColour;
    m_nFlags = static_cast<uint16_t>((part.nFlags & ~WD_PROPERTY_ITEM_FONT_MASK) | nFont);
    CStatus status;
    SetName(status, name);
}

CPropertyItem* LoadPropertyItem(CModelObject* pOwner, CFile* pStream, bool bSecondLayout, CStatus& status) {
    auto pItem = std::make_unique<CPropertyItem>(pOwner);
    pItem->LoadInLayout(status, pStream, bSecondLayout);
    return status.IsFailure() ? nullptr : pItem.release();
}

void ReadPropertyItemList(CFile* pStream, CModelObject* pOwner, bool bSecondLayout, PropertyItemList& items) {
    const int16_t nItems = ReadI16(pStream);
    if (nItems < 0)
        ThrowBadRecord();
    CStatus status;
    for (int i = 0; i < nItems; ++i) {
        std::unique_ptr<CPropertyItem> pItem(LoadPropertyItem(pOwner, pStream, bSecondLayout, status));
        if (pItem == nullptr)
            ThrowStatusException(status);
        items.push_back(std::move(pItem));
    }
}

void WritePropertyItemList(CFile* pStream, const CShortPtrArray& items, bool bSecondLayout) {
    WriteI16(pStream, static_cast<int16_t>(items.GetSize()));
    CStatus status;
    for (int i = 0; i < items.GetSize(); ++i) {
        static_cast<CPropertyItem*>(items.GetAt(i))->SaveInLayout(status, pStream, bSecondLayout);
        if (status < 0)
            ThrowStatusException(status);
    }
}

void ReplacePropertyItems(CShortPtrArray& items, PropertyItemList& from) {
    DeleteAllOwned<CPropertyItem>(items);
    for (auto& pItem : from)
        AppendOwned(items, std::move(pItem));
}
