#include "dbcore/drawings/signal_item.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/objects/base_load_undo.h"
#include "dbcore/objects/owned_array.h"
#include "dbcore/objects/range_name.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "foundation/app_exception.h"

#include <cstdlib>
#include <vector>

using namespace wd_record;

namespace {

// The display name of an unnamed signal: its slot number.
const char s_szNumberFormat[] = "%d";

CSignalItem* Signal(CModelObject* p) {
    return static_cast<CSignalItem*>(p);
}

template <int nField>
int32_t Coordinate(CModelObject* p, CStatus& status) {
    status.Clear();
    const POINT pt = nField < 2 ? Signal(p)->GetFirstPoint() : Signal(p)->GetSecondPoint();
    return static_cast<int32_t>(nField % 2 == 0 ? pt.x : pt.y);
}
template <int nBit>
int32_t FlagBit(CModelObject* p, CStatus& status) {
    status.Clear();
    return Signal(p)->GetFlagBit(nBit);
}
int32_t Shown(CModelObject* p, CStatus& status) {
    status.Clear();
    return !Signal(p)->GetFlagBit(9);
}

const CPropertyDesc s_signalTable[] = {
    WdTextProperty(3495, 1, WdMemberText<&CSignalItem::GetDisplayName>, nullptr,
                   WdMemberAppendText<&CSignalItem::GetDisplayName>),
    WdEnumProperty(3497, WD_TYPE_ENUM7, 1, WdMemberEnum<&CSignalItem::GetSignalType>),
    WdIntProperty(3828, WD_TYPE_INT_B, 1, WdMemberInt<&CSignalItem::GetIndex>),
    WdIntProperty(3471, WD_TYPE_INT_B, 0, Coordinate<0>),
    WdIntProperty(3472, WD_TYPE_INT_B, 0, Coordinate<1>),
    WdIntProperty(3461, WD_TYPE_INT_B, 0, Coordinate<2>),
    WdIntProperty(3462, WD_TYPE_INT_B, 0, Coordinate<3>),
    WdIntProperty(3498, WD_TYPE_BOOL, 1, FlagBit<0>),
    WdIntProperty(3499, WD_TYPE_BOOL, 1, FlagBit<1>),
    WdIntProperty(3500, WD_TYPE_BOOL, 1, FlagBit<2>),
    WdIntProperty(3501, WD_TYPE_BOOL, 0, FlagBit<3>),
    WdIntProperty(3502, WD_TYPE_BOOL, 0, FlagBit<4>),
    WdIntProperty(3835, WD_TYPE_BOOL, 0, FlagBit<5>),
    WdIntProperty(3850, WD_TYPE_BOOL, 1, Shown, WdMemberSetInt<&CSignalItem::SetShownFlag>),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_register26(WD_KIND_SIGNAL, 0, s_signalTable);
const CKindTableRegistrar s_register27(WD_KIND_RANGE_SIGNAL, 0, s_signalTable);

// What a signal record holds after the base part, read whole before any of it is taken.
struct CSignalRecord {
    CString name;
    int32_t x1, y1, x2, y2;
    uint16_t nFlags;
    int32_t nSignalType;
    uint8_t nKind;
    std::vector<std::unique_ptr<CPropertyItem>> labels;
};

} // namespace

CSignalItem::CSignalItem(CDrawing* pOwner, const CString& name, int nKind)
    : CModelObject(TRUE), m_pOwner(pOwner), m_name(name), m_nStoredKind(static_cast<uint8_t>(nKind)) {
    m_labels.SetSize(0, 1);
}

CSignalItem::~CSignalItem() {
    DeleteAllOwned<CPropertyItem>(m_labels);
}

std::unique_ptr<CSignalItem> CSignalItem::Create(CDrawing* pOwner, const CString& name, int nKind) {
    if (nKind == WD_KIND_SIGNAL)
        return std::make_unique<CSignalItem26>(pOwner, name);
    if (nKind == WD_KIND_RANGE_SIGNAL)
        return std::make_unique<CSignalItem27>(pOwner, name);
    return nullptr;
}

int CSignalItem26::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_SIGNAL;
}

int CSignalItem27::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_RANGE_SIGNAL;
}

void CSignalItem::NotifyChanged(CStatus& status) {
    if (m_pOwner != nullptr)
        m_pOwner->NotifyChanged(status);
    status.Clear();
}

CModelDocument* CSignalItem::GetDocument(CStatus& status) {
    return m_pOwner != nullptr ? m_pOwner->GetDocument(status) : nullptr;
}

CModelObject* CSignalItem::GetOwnerObject(CStatus& status) {
    status.Clear();
    return m_pOwner;
}

CString CSignalItem::GetName(CStatus& status) const {
    status.Clear();
    return m_name;
}

int CSignalItem::GetIndex(CStatus& status) const {
    if (m_pOwner == nullptr) {
        status = WD_E_NOT_FOUND;
        return -1;
    }
    return m_pOwner->IndexOfSignal(this, status);
}

const CString& CSignalItem::GetDisplayName(CStatus& status) const {
    status.Clear();
    if (!m_name.IsEmpty())
        return m_name;
    static CString s_number;
    CStatus s;
    s_number.Format(s_szNumberFormat, GetIndex(s));
    return s_number;
}

void CSignalItem::SetName(CStatus& result, const CString& name) {
    const bool bRange = GetRangeNameWidth(name) >= 0;
    if (Kind() == WD_KIND_SIGNAL && bRange) {
        result = WD_E_SIGNAL_RANGE_NAME;
        return;
    }
    if (Kind() == WD_KIND_RANGE_SIGNAL && !bRange) {
        result = WD_E_SIGNAL_NO_RANGE;
        return;
    }
    m_name = name;
    NotifyChanged(result);
    result.Clear();
}

int32_t CSignalItem::GetLength() const {
    const int64_t dx = std::llabs(static_cast<int64_t>(m_nX1) - m_nX2);
    const int64_t dy = std::llabs(static_cast<int64_t>(m_nY1) - m_nY2);
    const int64_t n = dx > dy ? dx : dy;
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// --- Setters ---

void CSignalItem::InitFields(int32_t nSignalType, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int nVisible) {
    m_nSignalType = nSignalType;
    m_nX1 = x1;
    m_nY1 = y1;
    m_nX2 = x2;
    m_nY2 = y2;
    if (nVisible != 0)
        m_nFlags = static_cast<uint16_t>((m_nFlags | WD_SIGNAL_VISIBLE) & ~WD_SIGNAL_HIDDEN);
    else
        m_nFlags = static_cast<uint16_t>((m_nFlags | WD_SIGNAL_HIDDEN) & ~WD_SIGNAL_VISIBLE);
}

void CSignalItem::InitFlags(const CSignalFlags& flags) {
    const int bits[][2] = {{0, flags.nBit0}, {1, flags.nBit1}, {2, flags.nBit2},
                           {3, flags.nBit3}, {4, flags.nBit4}, {6, flags.nBit6}};
    for (const auto& bit : bits) {
        const auto nMask = static_cast<uint16_t>(1u << bit[0]);
        m_nFlags = static_cast<uint16_t>(bit[1] != 0 ? (m_nFlags | nMask) : (m_nFlags & ~nMask));
    }
}

void CSignalItem::SetBit(CStatus& result, uint16_t nMask, int nValue) {
    m_nFlags = static_cast<uint16_t>(nValue != 0 ? (m_nFlags | nMask) : (m_nFlags & ~nMask));
    NotifyChanged(result);
    result.Clear();
}

void CSignalItem::SetFlagBit0(CStatus& result, int nValue) {
    SetBit(result, 0x0001, nValue);
}
void CSignalItem::SetFlag2(CStatus& result, int nValue) {
    SetBit(result, 0x0002, nValue);
}
void CSignalItem::SetFlag4(CStatus& result, int nValue) {
    SetBit(result, 0x0004, nValue);
}
void CSignalItem::SetFlag8(CStatus& result, int nValue) {
    SetBit(result, 0x0008, nValue);
}
void CSignalItem::SetFlag10(CStatus& result, int nValue) {
    SetBit(result, 0x0010, nValue);
}
void CSignalItem::SetFlagBit6(CStatus& result, int nValue) {
    SetBit(result, 0x0040, nValue);
}
void CSignalItem::SetFlagBit7(CStatus& result, int nValue) {
    SetBit(result, WD_SIGNAL_HIDDEN, nValue);
}
void CSignalItem::SetFlagBit8(CStatus& result, int nValue) {
    SetBit(result, 0x0100, nValue);
}

void CSignalItem::SetExcludedFlag(CStatus& result, int nValue) {
    SetBit(result, WD_SIGNAL_EXCLUDED, nValue);
}

void CSignalItem::SetVisibleFlag(CStatus& result, int nValue) {
    m_nFlags = static_cast<uint16_t>(m_nFlags & ~(WD_SIGNAL_VISIBLE | WD_SIGNAL_HIDDEN));
    SetBit(result, nValue != 0 ? WD_SIGNAL_VISIBLE : WD_SIGNAL_HIDDEN, 1);
}

void CSignalItem::SetShownFlag(CStatus& result, int nValue) {
    SetBit(result, WD_SIGNAL_NOT_SHOWN, nValue == 0);
}

void CSignalItem::SetValueField(CStatus& result, int32_t nSignalType) {
    m_nSignalType = nSignalType;
    NotifyChanged(result);
    result.Clear();
}

void CSignalItem::SetFirstPoint(CStatus& result, int32_t x, int32_t y) {
    m_nX1 = x;
    m_nY1 = y;
    NotifyChanged(result);
    result.Clear();
}

void CSignalItem::SetSecondPoint(CStatus& result, int32_t x, int32_t y) {
    m_nX2 = x;
    m_nY2 = y;
    NotifyChanged(result);
    result.Clear();
}

// --- Labels ---

CPropertyItem* CSignalItem::AddLabel(CStatus& status, const CString& name, int16_t nValue1, int16_t nValue2,
                                     int nOrigin, const LOGFONT& font, uint8_t nExtra) {
    CPropertyItem* p = AppendOwned(
        m_labels, std::make_unique<CPropertyItem>(name, this, nValue1, nValue2, font, nOrigin, nExtra));
    NotifyChanged(status);
    status.Clear();
    return p;
}

void CSignalItem::RemoveLabel(CStatus& result, CPropertyItem* pLabel) {
    RemoveOwnedLabel(*this, m_labels, pLabel, result);
}

void RemoveOwnedLabel(CModelObject& owner, CShortPtrArray& labels, CPropertyItem* pLabel, CStatus& result) {
    if (!DeleteOwned(labels, pLabel)) {
        result = WD_E_NOT_FOUND;
        return;
    }
    owner.NotifyChanged(result);
    result.Clear();
}

std::unique_ptr<CDbIterator> CSignalItem::CreateLabelIterator(CStatus& status) {
    status.Clear();
    return std::make_unique<CSignalLabelIter>(this);
}

// --- Copy ---

void CSignalItem::CopyFrom(CStatus& result, CModelObject* pSource) {
    auto* pFrom = CopyUserPropertiesFrom<CSignalItem>(result, pSource);
    if (pFrom == nullptr)
        return;
    CStatus s;
    // An unnamed source gives its number: the copy keeps the name the user saw.
    m_name = pFrom->GetDisplayName(s);
    m_nX1 = pFrom->m_nX1;
    m_nY1 = pFrom->m_nY1;
    m_nX2 = pFrom->m_nX2;
    m_nY2 = pFrom->m_nY2;
    m_nSignalType = pFrom->m_nSignalType;
    SetFlagBit0(s, pFrom->GetFlagBit(0));
    SetFlag2(s, pFrom->GetFlagBit(1));
    SetFlag4(s, pFrom->GetFlagBit(2));
    SetFlag8(s, pFrom->GetFlagBit(3));
    SetFlag10(s, pFrom->GetFlagBit(4));
    SetFlagBit6(s, pFrom->GetFlagBit(6));
    SetFlagBit8(s, pFrom->GetFlagBit(8));
    SetExcludedFlag(s, pFrom->GetFlagBit(10));
    SetVisibleFlag(s, pFrom->GetFlagBit(5));
    SetFlagBit7(s, pFrom->GetFlagBit(7));
    for (int i = 0; i < pFrom->GetLabelCount(); ++i) {
        auto pLabel = std::make_unique<CPropertyItem>(this, *pFrom->GetLabel(i));
        m_labels.InsertAt(i, pLabel.get());
        pLabel.release();
    }
    result.Clear();
}

// --- Records ---

void CSignalItem::Load(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, false);
}
void CSignalItem::Load2(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, true);
}
void CSignalItem::Save(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, false);
}
void CSignalItem::Save2(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, true);
}

void CSignalItem::LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    CBaseLoadUndo undo(this);
    LoadBaseAny(result, pStream, bSecondLayout);
    if (result < 0)
        return;
    CSignalRecord record{};
    result = RunGuarded([&]() -> CStatus {
        ReadString(pStream, record.name);
        record.x1 = ReadI32(pStream);
        record.y1 = ReadI32(pStream);
        record.x2 = ReadI32(pStream);
        record.y2 = ReadI32(pStream);
        record.nFlags = ReadU16(pStream);
        ReadU16(pStream); // reserved
        record.nSignalType = ReadI32(pStream);
        record.nKind = ReadU8(pStream);
        BYTE reserved[3];
        ReadExact(pStream, reserved, sizeof reserved);
        ReadPropertyItemList(pStream, this, bSecondLayout, record.labels);
        return CStatus();
    });
    if (result < 0) {
        undo.Undo();
        return;
    }
    m_name = record.name;
    m_nX1 = record.x1;
    m_nY1 = record.y1;
    m_nX2 = record.x2;
    m_nY2 = record.y2;
    m_nFlags = record.nFlags;
    m_nSignalType = record.nSignalType;
    m_nStoredKind = record.nKind;
    ReplacePropertyItems(m_labels, record.labels);
}

void CSignalItem::SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    SaveBaseAny(result, pStream, bSecondLayout);
    if (result < 0)
        return;
    result = RunGuarded([&]() -> CStatus {
        WriteString(pStream, m_name);
        WriteI32(pStream, m_nX1);
        WriteI32(pStream, m_nY1);
        WriteI32(pStream, m_nX2);
        WriteI32(pStream, m_nY2);
        WriteU16(pStream, m_nFlags);
        WriteU16(pStream, 0); // reserved
        WriteI32(pStream, m_nSignalType);
        WriteU8(pStream, m_nStoredKind);
        const BYTE reserved[3] = {0, 0, 0};
        pStream->Write(reserved, sizeof reserved);
        WritePropertyItemList(pStream, m_labels, bSecondLayout);
        return CStatus();
    });
}
