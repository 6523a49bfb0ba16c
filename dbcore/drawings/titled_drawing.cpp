#include "dbcore/drawings/titled_drawing.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"

using namespace wd_record;

namespace {

CTitledDrawing* Titled(CModelObject* p) {
    return static_cast<CTitledDrawing*>(p);
}

template <int nBit>
int32_t FlagBit(CModelObject* p, CStatus& status) {
    status.Clear();
    return (Titled(p)->GetFlags() >> nBit) & 1;
}

int32_t SignalCount(CModelObject* p, CStatus& status) {
    return Titled(p)->CountSignals(status);
}

const CPropertyDesc s_titledTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 0, WdMemberEnum<&CTitledDrawing::GetColour>,
                   WdMemberSetEnum<&CTitledDrawing::SetColour>),
    WdTextProperty(3600, 1, WdMemberText<&CTitledDrawing::GetText3Marked>),
    WdTextProperty(3401, 1, WdMemberText<&CTitledDrawing::GetText3>),
    WdTextProperty(3448, 1, WdMemberText<&CTitledDrawing::GetText4>,
                   WdMemberSetText<&CTitledDrawing::SetText4>),
    WdIntProperty(3449, WD_TYPE_INT_B, 0, SignalCount),
    WdTextProperty(3452, 1, WdMemberText<&CTitledDrawing::GetText2>),
    WdTextProperty(3451, 1, WdMemberText<&CTitledDrawing::GetText1>),
    WdIntProperty(3503, WD_TYPE_BOOL, 1, FlagBit<0>, WdMemberSetInt<&CTitledDrawing::SetDrawingFlagBit0>),
    WdIntProperty(3601, WD_TYPE_BOOL, 1, FlagBit<1>, WdMemberSetInt<&CTitledDrawing::SetDrawingFlagBit1>),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_register(WD_KIND_TITLED_DRAWING, 0, s_titledTable, CTitledDrawing::CreateElement);

} // namespace

CTitledDrawing::CTitledDrawing(CModelDocument* pDocument, const CString& name)
    : CDrawing(pDocument, name, WD_KIND_TITLED_DRAWING) {}

CTitledDrawing::~CTitledDrawing() = default;

CModelObject* CTitledDrawing::CreateElement(const CElementArgs& args) {
    return new CTitledDrawing(args.pDocument, args.strName);
}

void CTitledDrawing::LoadTransfer(CStatus& result, CFile* pStream, BOOL bKeepStoredName) {
    LoadRecord(result, pStream, true, bKeepStoredName);
}

void CTitledDrawing::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pDocument != nullptr)
        m_pDocument->FlagTitledDrawing(this);
}

BOOL CTitledDrawing::UsesListValue(int nPosition, CStatus& status) {
    status.Clear();
    CStatus s;
    return GetSignalAt(nPosition, s) != nullptr;
}

CSignalItem* CTitledDrawing::GetSignalItem(int nPosition, CStatus& status) const {
    CSignalItem* pSignal = GetSignalAt(nPosition, status);
    if (pSignal == nullptr)
        status = WD_E_NOT_FOUND;
    return pSignal;
}

// --- Copies ---

void CTitledDrawing::CopyDrawingPart(CStatus& result, CModelObject* pSource) {
    CopyDrawing(result, pSource);
}

void CTitledDrawing::CopyFrom(CStatus& result, CModelObject* pSource) {
    CopyDrawing(result, pSource);
    auto* pFrom = dynamic_cast<CTitledDrawing*>(pSource);
    if (result < 0 || pFrom == nullptr || pFrom == this)
        return;
    CStatus s;
    SetDrawingFlagBit0(s, pFrom->m_nFlags & 1);
    SetDrawingFlagBit1(s, pFrom->m_nFlags & 2);
    m_text1 = pFrom->m_text1;
    m_text2 = pFrom->m_text2;
    m_text3 = pFrom->GetText3(s);
    m_text4 = pFrom->GetText4(s);
    result.Clear();
}

// --- Texts and flags ---

CString CTitledDrawing::GetText3(CStatus& status) const {
    status.Clear();
    return m_text3;
}

CString CTitledDrawing::GetText4(CStatus& status) const {
    status.Clear();
    return m_text4;
}

void CTitledDrawing::SetText3(CStatus& result, const CString& text) {
    m_text3 = text;
    NotifyChanged(result);
}

void CTitledDrawing::SetText4(CStatus& result, const CString& text) {
    m_text4 = text;
    NotifyChanged(result);
}

const CString& CTitledDrawing::GetText3Marked(CStatus& status) const {
    static CString s_marked;
    s_marked = GetText3(status) + "?";
    return s_marked;
}

void CTitledDrawing::SetFlagBit(CStatus& result, uint16_t nMask, int nValue) {
    m_nFlags = static_cast<uint16_t>(nValue != 0 ? (m_nFlags | nMask) : (m_nFlags & ~nMask));
    NotifyChanged(result);
}

void CTitledDrawing::SetDrawingFlagBit0(CStatus& result, int nValue) {
    SetFlagBit(result, 1, nValue);
}

void CTitledDrawing::SetDrawingFlagBit1(CStatus& result, int nValue) {
    SetFlagBit(result, 2, nValue);
}

// --- Records ---

bool CTitledDrawing::AcceptsStoredKind(int nKind) const {
    return nKind == WD_KIND_TITLED_DRAWING;
}

std::unique_ptr<CGraphicContainer::CRecordParts> CTitledDrawing::NewRecordParts() const {
    return std::make_unique<CTitledParts>();
}

void CTitledDrawing::ReadParts(CFile* pStream, bool bSecondLayout, CRecordParts& parts) {
    CDrawing::ReadParts(pStream, bSecondLayout, parts);
    auto& titled = static_cast<CTitledParts&>(parts);
    ReadString(pStream, titled.text2);
    ReadString(pStream, titled.text1);
    ReadString(pStream, titled.text3);
    ReadString(pStream, titled.text4);
    titled.nFlags = ReadU16(pStream);
}

void CTitledDrawing::TakeParts(CRecordParts& parts) {
    CDrawing::TakeParts(parts);
    auto& titled = static_cast<CTitledParts&>(parts);
    m_text1 = titled.text1;
    m_text2 = titled.text2;
    m_text3 = titled.text3;
    m_text4 = titled.text4;
    m_nFlags = titled.nFlags;
}

void CTitledDrawing::WriteParts(CFile* pStream, bool bSecondLayout) {
    CDrawing::WriteParts(pStream, bSecondLayout);
    WriteString(pStream, m_text2);
    WriteString(pStream, m_text1);
    WriteString(pStream, m_text3);
    WriteString(pStream, m_text4);
    WriteU16(pStream, m_nFlags);
}
