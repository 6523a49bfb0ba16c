#include "dbcore/drawings/drawing.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/objects/base_load_undo.h"
#include "dbcore/objects/owned_array.h"
#include "dbcore/objects/range_name.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "foundation/app_exception.h"

#include <algorithm>
#include <initializer_list>

using namespace wd_record;

namespace {

constexpr int s_drawingKinds[] = {WD_KIND_DRAWING33, WD_KIND_DRAWING34, WD_KIND_DRAWING35,
                                  WD_KIND_DRAWING64, WD_KIND_DRAWING75, WD_KIND_DRAWING76};

// Placeholders for what a placed document-information element shows under the same numbers.
template <int nText>
CString FixedText(CModelObject*, CStatus& status) {
    static const char* const s_texts[] = {"<setting A>", "<setting B>", "<page text>", "<page created>",
                                          "<page modified>"};
    status.Clear();
    return s_texts[nText];
}

const CPropertyDesc s_containerTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 0, WdMemberEnum<&CGraphicContainer::GetColour>,
                   WdMemberSetEnum<&CGraphicContainer::SetColour>),
    WdEndOfProperties(),
};
const CPropertyDesc s_drawingTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 0, WdMemberEnum<&CGraphicContainer::GetColour>,
                   WdMemberSetEnum<&CGraphicContainer::SetColour>),
    WdTextProperty(3822, 1, FixedText<0>),
    WdTextProperty(3823, 1, FixedText<1>),
    WdTextProperty(3824, 1, FixedText<2>),
    WdTextProperty(3825, 1, FixedText<3>),
    WdTextProperty(3826, 1, FixedText<4>),
    WdEndOfProperties(),
};

CModelObject* CreateContainer(const CElementArgs& args) {
    return new CGraphicContainer(args.pDocument, args.strName);
}

const CKindTableRegistrar s_register2(WD_KIND_GRAPHIC_CONTAINER, 0, s_containerTable, CreateContainer);
const CKindTableRegistrar s_registerDrawings[] = {
    {WD_KIND_DRAWING33, 0, s_drawingTable, CDrawing::CreateElement},
    {WD_KIND_DRAWING34, 0, s_drawingTable, CDrawing::CreateElement},
    {WD_KIND_DRAWING35, 0, s_drawingTable, CDrawing::CreateElement},
    {WD_KIND_DRAWING64, 0, s_drawingTable, CDrawing::CreateElement},
    {WD_KIND_DRAWING75, 0, s_drawingTable, CDrawing::CreateElement},
    {WD_KIND_DRAWING76, 0, s_drawingTable, CDrawing::CreateElement},
};

// The rectangle's four values followed by the rest.
std::vector<int32_t> RectThen(const RECT& rect, std::initializer_list<int32_t> rest) {
    std::vector<int32_t> values{static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                                static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom)};
    values.insert(values.end(), rest);
    return values;
}

} // namespace

// --- CElementIter ---

CGraphicElement* CElementIter::Next(CStatus& status) {
    const bool bPasses = m_nFilter == 0 || (m_nFilter >= 10 && m_nFilter <= 18);
    if (!bPasses || m_pContainer == nullptr || m_nPosition >= m_pContainer->GetElementCount()) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    status.Clear();
    return m_pContainer->GetElement(m_nPosition++);
}

// --- CGraphicContainer ---

CGraphicContainer::CGraphicContainer(CModelDocument* pDocument, const CString& name, int32_t nColour,
                                     int nKind, BOOL bTakesUserProperties)
    : CModelObject(bTakesUserProperties), m_pDocument(pDocument), m_pOwner(pDocument), m_name(name),
      m_nColour(nColour), m_nKind(static_cast<BYTE>(nKind)) {}

CGraphicContainer::~CGraphicContainer() {
    DeleteAllOwned<CGraphicElement>(m_elements);
}

int CGraphicContainer::GetKind(CStatus& status) const {
    status.Clear();
    return m_nKind;
}

void CGraphicContainer::OnStoredKind(CStatus& result, int nKind) {
    SetKind(result, nKind);
}

void CGraphicContainer::SetKind(CStatus& status, int nKind) {
    status.Clear();
    m_nKind = static_cast<BYTE>(nKind & 0xFF);
}

void CGraphicContainer::SetColour(CStatus& status, int32_t nColour) {
    status.Clear();
    m_nColour = nColour;
}

CModelDocument* CGraphicContainer::GetDocument(CStatus& status) {
    status.Clear();
    return m_pDocument;
}

CString CGraphicContainer::GetName(CStatus& status) const {
    status.Clear();
    return m_name;
}

void CGraphicContainer::SetCollectionName(const CString& name) {
    m_name = name;
}

void CGraphicContainer::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pDocument == nullptr)
        return;
    // A container outside the collections (the body of a placed element) has no entry to flag.
    if (CNameRegistry* pRegistry = m_pDocument->GetCollection(Kind()))
        m_pDocument->FlagElement(pRegistry, m_name);
    else
        m_pDocument->NotifyChanged(status);
    status.Clear();
}

void CGraphicContainer::CopyFrom(CStatus& result, CModelObject* pSource) {
    auto* pFrom = CopyUserPropertiesFrom<CGraphicContainer>(result, pSource);
    if (pFrom == nullptr)
        return;
    m_nColour = pFrom->m_nColour;
    // The copies are made first, so that a failure adds no element.
    std::vector<std::unique_ptr<CGraphicElement>> copies;
    CElementIter iter(pFrom, 0);
    CStatus s;
    while (CGraphicElement* pElement = iter.Next(s)) {
        copies.push_back(pElement->CopyFor(this, result));
        if (result < 0)
            return;
    }
    for (auto& pCopy : copies)
        AppendElement(std::move(pCopy));
    NotifyChanged(s);
    result.Clear();
}

RECT CGraphicContainer::GetBounds(CStatus& status) const {
    status.Clear();
    return RECT{0, 0, 0, 0};
}

void CGraphicContainer::Clear(CStatus& result) {
    while (m_elements.GetSize() > 0) {
        const int nLast = m_elements.GetSize() - 1;
        delete GetElement(nLast);
        m_elements.RemoveAt(nLast);
    }
    DeleteAllUserProperties(result);
    if (result < 0)
        return;
    NotifyChanged(result);
}

CString CGraphicContainer::GetLibraryName(CStatus& status) const {
    status.Clear();
    if (!m_source.IsEmpty() || m_pDocument == nullptr)
        return m_source;
    return m_pDocument->GetPathName();
}

void CGraphicContainer::Rename(CStatus& result, const CString& newName) {
    if (m_pDocument == nullptr) {
        result = WD_E_GENERAL;
        return;
    }
    m_pDocument->RenameElement(result, this, newName);
}

BOOL CGraphicContainer::IsRegistered(CStatus& status) const {
    status.Clear();
    CStatus s;
    return m_pDocument != nullptr && m_pDocument->GetCollection(Kind()) != nullptr &&
           m_pDocument->FindLoaded(Kind(), m_name, s) == this;
}

std::unique_ptr<CElementIter> CGraphicContainer::CreateElementIterator(CStatus& status, int nFilter) {
    status.Clear();
    return std::make_unique<CElementIter>(this, nFilter);
}

CGraphicElement* CGraphicContainer::AppendElement(std::unique_ptr<CGraphicElement> pElement) {
    return AppendOwned(m_elements, std::move(pElement));
}

void CGraphicContainer::RemoveElement(CStatus& result, CGraphicElement* pElement) {
    if (!DeleteOwned(m_elements, pElement)) {
        result = WD_E_NOT_FOUND;
        return;
    }
    NotifyChanged(result);
    result.Clear();
}

CModelObject* CGraphicContainer::GetOwner(CStatus& status) const {
    status.Clear();
    return m_pOwner;
}

// --- Container records ---

void CGraphicContainer::Load(CStatus& result, CFile* pStream) {
    LoadRecord(result, pStream, false, TRUE);
}
void CGraphicContainer::Load2(CStatus& result, CFile* pStream) {
    LoadRecord(result, pStream, true, TRUE);
}
void CGraphicContainer::Save(CStatus& result, CFile* pStream) {
    SaveRecord(result, pStream, false);
}
void CGraphicContainer::Save2(CStatus& result, CFile* pStream) {
    SaveRecord(result, pStream, true);
}

// The whole record is read before anything is taken: a cut or damaged record leaves the
// container as it was (the base part's user properties and kind are put back).
void CGraphicContainer::LoadRecord(CStatus& result, CFile* pStream, bool bSecondLayout,
                                   BOOL bKeepStoredName) {
    const BYTE nOldKind = m_nKind;
    CBaseLoadUndo undo(this);
    LoadBaseAny(result, pStream, bSecondLayout);
    if (result >= 0 && !AcceptsStoredKind(m_nKind))
        result = WD_E_BAD_KIND_LOADED;
    if (result >= 0) {
        std::unique_ptr<CRecordParts> pParts = NewRecordParts();
        result = RunGuarded([&]() -> CStatus {
            ReadParts(pStream, bSecondLayout, *pParts);
            return CStatus();
        });
        if (result >= 0) {
            if (!bKeepStoredName)
                pParts->name = m_name;
            TakeParts(*pParts);
            return;
        }
    }
    undo.Undo();
    m_nKind = nOldKind;
}

void CGraphicContainer::SaveRecord(CStatus& result, CFile* pStream, bool bSecondLayout) {
    SaveBaseAny(result, pStream, bSecondLayout);
    if (result < 0)
        return;
    result = RunGuarded([&]() -> CStatus {
        WriteParts(pStream, bSecondLayout);
        return CStatus();
    });
}

// A plain container is stored as kind 2, or as 30 when a design's copy was read back; a record of
// any other kind is another class's.
bool CGraphicContainer::AcceptsStoredKind(int nKind) const {
    return nKind == WD_KIND_GRAPHIC_CONTAINER || nKind == 30;
}

std::unique_ptr<CGraphicContainer::CRecordParts> CGraphicContainer::NewRecordParts() const {
    return std::make_unique<CRecordParts>();
}

void CGraphicContainer::ReadParts(CFile* pStream, bool bSecondLayout, CRecordParts& parts) {
    ReadString(pStream, parts.name);
    ReadString(pStream, parts.source);
    parts.nColour = ReadI16(pStream); // the low 16 bits, sign-extended
    ReadU16(pStream);                 // reserved
    const int16_t nCount = ReadI16(pStream);
    if (nCount < 0)
        ThrowBadRecord();
    parts.elements.reserve(static_cast<size_t>(nCount));
    // The elements of one record share one allocation, sized for no more of them than the bytes
    // left can hold (each is at least its kind byte and two values).
    CGraphicElement::CBlockScope block(
        static_cast<size_t>(std::min<ULONGLONG>(static_cast<ULONGLONG>(nCount), BytesLeft(pStream) / 9)));
    for (int i = 0; i < nCount; ++i) {
        std::unique_ptr<CGraphicElement> pElement = CGraphicElement::CreateForLoad(this, ReadU8(pStream));
        if (pElement == nullptr)
            ThrowStatusException(CStatus(WD_E_BAD_KIND_TAG));
        CStatus status;
        pElement->LoadInLayout(status, pStream, bSecondLayout);
        if (status < 0)
            ThrowStatusException(status);
        parts.elements.push_back(std::move(pElement));
    }
}

void CGraphicContainer::TakeParts(CRecordParts& parts) {
    m_name = parts.name;
    m_source = parts.source;
    m_nColour = parts.nColour;
    // Room for every element read at once, rather than a few more at a time.
    const int nFirst = m_elements.GetSize();
    m_elements.SetSize(nFirst + static_cast<int>(parts.elements.size()));
    for (size_t i = 0; i < parts.elements.size(); ++i)
        m_elements.SetAt(nFirst + static_cast<int>(i), parts.elements[i].release());
}

void CGraphicContainer::WriteParts(CFile* pStream, bool bSecondLayout) {
    WriteString(pStream, m_name);
    WriteString(pStream, m_source);
    WriteI16(pStream, static_cast<int16_t>(m_nColour & 0xFFFF));
    WriteU16(pStream, 0); // reserved
    WriteI16(pStream, static_cast<int16_t>(m_elements.GetSize()));
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        CGraphicElement* pElement = GetElement(i);
        WriteU8(pStream, static_cast<uint8_t>(pElement->Kind()));
        CStatus status;
        pElement->SaveInLayout(status, pStream, bSecondLayout);
        if (status < 0)
            ThrowStatusException(status);
    }
}

// --- CDrawing ---

CDrawing::CDrawing(CModelDocument* pDocument, const CString& name, int nKind)
    : CGraphicContainer(pDocument, name, WD_CONTAINER_COLOUR, nKind, TRUE) {
    m_labels.SetSize(0, 1);
}

CDrawing::~CDrawing() {
    DeleteAllOwned<CSignalItem>(m_signals);
    DeleteAllOwned<CPropertyItem>(m_labels);
}

bool CDrawing::IsDrawingKind(int nKind) {
    for (int n : s_drawingKinds) {
        if (n == nKind)
            return true;
    }
    return false;
}

std::unique_ptr<CDrawing> CDrawing::CreateOfKind(CModelDocument* pDocument, const CString& name, int nKind) {
    switch (nKind) {
    case WD_KIND_DRAWING33:
        return std::make_unique<CDrawing33>(pDocument, name);
    case WD_KIND_DRAWING34:
        return std::make_unique<CDrawing34>(pDocument, name);
    case WD_KIND_DRAWING35:
        return std::make_unique<CDrawing35>(pDocument, name);
    case WD_KIND_DRAWING64:
        return std::make_unique<CDrawing64>(pDocument, name);
    case WD_KIND_DRAWING75:
        return std::make_unique<CDrawing75>(pDocument, name);
    case WD_KIND_DRAWING76:
        return std::make_unique<CDrawing76>(pDocument, name);
    default:
        return nullptr;
    }
}

CModelObject* CDrawing::CreateElement(const CElementArgs& args) {
    return CreateOfKind(args.pDocument, args.strName, args.nKind).release();
}

void CDrawing::CopyFrom(CStatus& result, CModelObject* pSource) {
    CopyDrawing(result, pSource);
}

// The signal and label copies are made before anything is taken, so that a failure leaves the
// drawing with the container part copied and its own signals and labels.
void CDrawing::CopyDrawing(CStatus& result, CModelObject* pSource) {
    auto* pFrom = dynamic_cast<CDrawing*>(pSource);
    if (pFrom == this) {
        result.Clear();
        return;
    }
    CGraphicContainer::CopyFrom(result, pSource);
    if (result < 0 || pFrom == nullptr)
        return;
    CStatus s;
    m_bounds = pFrom->GetBounds(s);
    std::vector<std::unique_ptr<CSignalItem>> signals;
    for (int i = 0; i < pFrom->GetSlotCount(); ++i) {
        CSignalItem* pSignal = pFrom->GetSignalAt(i, s);
        std::unique_ptr<CSignalItem> pCopy;
        if (pSignal != nullptr) {
            pCopy = CSignalItem::Create(this, CString(), pSignal->Kind());
            pCopy->CopyFrom(result, pSignal);
            if (result < 0)
                return;
        }
        signals.push_back(std::move(pCopy));
    }
    std::vector<std::unique_ptr<CPropertyItem>> labels;
    for (int i = 0; i < pFrom->GetLabelCount(); ++i)
        labels.push_back(std::make_unique<CPropertyItem>(this, *pFrom->GetLabel(i)));
    for (size_t i = 0; i < signals.size(); ++i) {
        m_signals.InsertAt(static_cast<int>(i), signals[i].get());
        signals[i].release();
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        m_labels.InsertAt(static_cast<int>(i), labels[i].get());
        labels[i].release();
    }
    NotifyChanged(s);
    result.Clear();
}

RECT CDrawing::GetBounds(CStatus& status) const {
    status.Clear();
    return m_bounds;
}

void CDrawing::SetBounds(CStatus& status, int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom) {
    m_bounds = RECT{nLeft, nTop, nRight, nBottom};
    NotifyChanged(status);
    status.Clear();
}

void CDrawing::Clear(CStatus& result) {
    CGraphicContainer::Clear(result);
    if (result < 0)
        return;
    DeleteAllOwned<CSignalItem>(m_signals);
    DeleteAllOwned<CPropertyItem>(m_labels);
}

CGraphicElement* CDrawing::Append(CStatus& status, std::unique_ptr<CGraphicElement> pElement) {
    CGraphicElement* p = AppendElement(std::move(pElement));
    CStatus s;
    NotifyChanged(s);
    status.Clear();
    return p;
}

CGraphicElement* CDrawing::AddElement40(CStatus& status, int32_t v1, int32_t v2, int32_t v3, int32_t v4,
                                        int32_t v5, int32_t v6, int32_t v7, int32_t v8) {
    return Append(status, std::make_unique<CGraphicElement>(
                              this, WD_KIND_GRAPHIC40, std::vector<int32_t>{v1, v2, v3, v4, v5, v6, v7, v8}));
}

CGraphicElement* CDrawing::AddElement41(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                        int32_t nStyle1, int32_t nStyle2) {
    return Append(status,
                  std::make_unique<CGraphicElement>(this, WD_KIND_GRAPHIC41,
                                                    std::vector<int32_t>{x1, y1, x2, y2, nStyle1, nStyle2}));
}

CGraphicElement* CDrawing::AddElement42(CStatus& status, const RECT& rect, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, int32_t nStyle1, int32_t nStyle2) {
    return Append(status, std::make_unique<CGraphicElement>(
                              this, WD_KIND_GRAPHIC42, RectThen(rect, {x1, y1, x2, y2, nStyle1, nStyle2})));
}

CGraphicElement* CDrawing::AddElement43(CStatus& status, const RECT& rect, int32_t nStyle1, int32_t nStyle2,
                                        int32_t nStyle3, int32_t nStyle4) {
    return Append(status, std::make_unique<CGraphicElement>(
                              this, WD_KIND_GRAPHIC43, RectThen(rect, {nStyle1, nStyle2, nStyle3, nStyle4})));
}

CGraphicElement* CDrawing::AddElement44(CStatus& status, int32_t nStyle1, int32_t nStyle2, int32_t nStyle3,
                                        int32_t nStyle4) {
    return Append(
        status, std::make_unique<CGraphicElement>(this, WD_KIND_POLYGON,
                                                  std::vector<int32_t>{nStyle1, nStyle2, nStyle3, nStyle4}));
}

CGraphicElement* CDrawing::AddElement45(CStatus& status, int32_t nStyle1, int32_t nStyle2) {
    return Append(status, std::make_unique<CGraphicElement>(this, WD_KIND_POLYLINE_GRAPHIC,
                                                            std::vector<int32_t>{nStyle1, nStyle2}));
}

CGraphicElement* CDrawing::AddElement46(CStatus& status, const RECT& rect, int32_t nAnchorX, int32_t nAnchorY,
                                        const LOGFONT& font, const CString& text) {
    int16_t nFont = 0;
    if (m_pDocument != nullptr) {
        nFont = m_pDocument->AddFont(font);
        if (nFont < 0) {
            status = WD_E_INVALID_ARG;
            return nullptr;
        }
    }
    return Append(status, std::make_unique<CGraphicElement>(this, rect, nAnchorX, nAnchorY, nFont, text));
}

CGraphicElement* CDrawing::AddElement47(CStatus& status, const RECT& geometry, std::vector<BYTE> picture) {
    return Append(status, std::make_unique<CGraphicElement>(this, geometry, std::move(picture)));
}

CGraphicElement* CDrawing::AddElement48(CStatus& status, int32_t v1, int32_t v2) {
    return Append(status,
                  std::make_unique<CGraphicElement>(this, WD_KIND_GRAPHIC48, std::vector<int32_t>{v1, v2}));
}

CGraphicElement* CDrawing::AddElement83(CStatus& status, int32_t v1, int32_t v2, int32_t v3, int32_t v4) {
    return Append(status, std::make_unique<CGraphicElement>(this, WD_KIND_GRAPHIC83,
                                                            std::vector<int32_t>{v1, v2, v3, v4}));
}

// --- Signals ---

CSignalItem* CDrawing::GetSignalAt(int nIndex, CStatus& status) const {
    if (static_cast<unsigned>(nIndex) >= static_cast<unsigned>(m_signals.GetSize())) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status.Clear();
    return static_cast<CSignalItem*>(m_signals.GetAt(nIndex));
}

int CDrawing::CountSignals(CStatus& status, int) const {
    status.Clear();
    int n = 0;
    for (int i = 0; i < m_signals.GetSize(); ++i)
        n += m_signals.GetAt(i) != nullptr ? 1 : 0;
    return n;
}

int CDrawing::IndexOfSignal(const CSignalItem* pSignal, CStatus& status) const {
    for (int i = 0; pSignal != nullptr && i < m_signals.GetSize(); ++i) {
        if (m_signals.GetAt(i) == pSignal) {
            status.Clear();
            return i;
        }
    }
    status = WD_E_NOT_FOUND;
    return -1;
}

CSignalItem* CDrawing::FindSignalByName(const CString& name, CStatus& status) const {
    CStatus s;
    for (int i = 0; i < m_signals.GetSize(); ++i) {
        auto* pSignal = static_cast<CSignalItem*>(m_signals.GetAt(i));
        if (pSignal != nullptr && pSignal->GetDisplayName(s).Compare(name) == 0) {
            status.Clear();
            return pSignal;
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CSignalItem* CDrawing::FindSignalAt(int32_t x, int32_t y, CStatus& status) const {
    for (int i = 0; i < m_signals.GetSize(); ++i) {
        auto* pSignal = static_cast<CSignalItem*>(m_signals.GetAt(i));
        if (pSignal != nullptr && pSignal->GetSecondPoint().x == x && pSignal->GetSecondPoint().y == y) {
            status.Clear();
            return pSignal;
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CSignalItem* CDrawing::AddSignal(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                 int32_t y1, int32_t x2, int32_t y2, int nVisible, int nSlot) {
    if (GetRangeNameWidth(name) >= 0) {
        status = WD_E_SIGNAL_RANGE_NAME;
        return nullptr;
    }
    return PlaceSignal(status, CSignalItem::Create(this, name, WD_KIND_SIGNAL), nSignalType, x1, y1, x2, y2,
                       nullptr, nVisible, nSlot);
}

CSignalItem* CDrawing::AddRangeSignal(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                      int32_t y1, int32_t x2, int32_t y2, int nVisible, int nSlot) {
    if (GetRangeNameWidth(name) < 0) {
        status = WD_E_SIGNAL_NO_RANGE;
        return nullptr;
    }
    return PlaceSignal(status, CSignalItem::Create(this, name, WD_KIND_RANGE_SIGNAL), nSignalType, x1, y1, x2,
                       y2, nullptr, nVisible, nSlot);
}

CSignalItem* CDrawing::AddSignalEx(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                   int32_t y1, int32_t x2, int32_t y2, const CSignalFlags& flags,
                                   int nVisible, int nSlot) {
    if (name.IsEmpty()) {
        status = WD_E_SIGNAL_EMPTY_NAME;
        return nullptr;
    }
    if (GetRangeNameWidth(name) >= 0) {
        status = WD_E_SIGNAL_RANGE_NAME;
        return nullptr;
    }
    return PlaceSignal(status, CSignalItem::Create(this, name, WD_KIND_SIGNAL), nSignalType, x1, y1, x2, y2,
                       &flags, nVisible, nSlot);
}

CSignalItem* CDrawing::AddRangeSignalEx(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                        int32_t y1, int32_t x2, int32_t y2, const CSignalFlags& flags,
                                        int nVisible, int nSlot) {
    return PlaceSignal(status, CSignalItem::Create(this, name, WD_KIND_RANGE_SIGNAL), nSignalType, x1, y1, x2,
                       y2, &flags, nVisible, nSlot);
}

CSignalItem* CDrawing::PlaceSignal(CStatus& status, std::unique_ptr<CSignalItem> pSignal, int32_t nSignalType,
                                   int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CSignalFlags* pFlags,
                                   int nVisible, int nSlot) {
    // The fields are set on the signal alone: it is in no slot yet, so nothing is notified.
    pSignal->InitFields(nSignalType, x1, y1, x2, y2, nVisible);
    if (pFlags != nullptr)
        pSignal->InitFlags(*pFlags);
    if (nSlot < 0) {
        nSlot = m_signals.GetSize();
        for (int i = 0; i < m_signals.GetSize(); ++i) {
            if (m_signals.GetAt(i) == nullptr) {
                nSlot = i;
                break;
            }
        }
    }
    if (nSlot < m_signals.GetSize() && m_signals.GetAt(nSlot) != nullptr) {
        status = WD_E_SIGNAL_SLOT_IN_USE;
        return nullptr;
    }
    if (nSlot >= WD_MAX_SIGNAL_SLOTS) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    m_signals.SetAtGrow(nSlot, pSignal.get());
    CSignalItem* p = pSignal.release();
    NotifyChanged(status);
    status.Clear();
    return p;
}

void CDrawing::RemoveSignal(CStatus& result, CSignalItem* pSignal) {
    const int nIndex = IndexOfSignal(pSignal, result);
    if (nIndex < 0)
        return;
    m_signals.RemoveAt(nIndex);
    delete pSignal;
    NotifyChanged(result);
    result.Clear();
}

void CDrawing::RemoveSignalAt(CStatus& result, int nIndex) {
    if (nIndex < 0 || nIndex >= m_signals.GetSize()) {
        result = WD_E_NOT_FOUND;
        return;
    }
    NotifyChanged(result);
    auto* pSignal = static_cast<CSignalItem*>(m_signals.GetAt(nIndex));
    m_signals.RemoveAt(nIndex);
    if (pSignal == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    delete pSignal;
    result.Clear();
}

void CDrawing::ClearSignalSlot(CStatus& result, int nIndex) {
    CSignalItem* pSignal = GetSignalAt(nIndex, result);
    if (pSignal == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    delete pSignal;
    m_signals.SetAt(nIndex, nullptr);
    NotifyChanged(result);
    result.Clear();
}

void CDrawing::MoveSignal(CStatus& result, CSignalItem* pSignal, int nNewIndex) {
    const int nOldIndex = IndexOfSignal(pSignal, result);
    if (nOldIndex < 0)
        return;
    if (nNewIndex < m_signals.GetSize() && nNewIndex >= 0 && m_signals.GetAt(nNewIndex) != nullptr) {
        if (m_signals.GetAt(nNewIndex) == pSignal)
            result.Clear();
        else
            result = WD_E_SIGNAL_SLOT_IN_USE;
        return;
    }
    if (nNewIndex < 0 || nNewIndex >= WD_MAX_SIGNAL_SLOTS) {
        result = WD_E_INVALID_ARG;
        return;
    }
    m_signals.SetAtGrow(nNewIndex, pSignal);
    m_signals.SetAt(nOldIndex, nullptr);
    NotifyChanged(result);
    result.Clear();
}

std::unique_ptr<CDbIterator> CDrawing::CreateSignalIterator(CStatus& status, int32_t nValue) {
    status.Clear();
    return std::make_unique<CDrawingIter>(this, nValue);
}

// --- Labels ---

CPropertyItem* CDrawing::AppendLabel(CStatus& status, std::unique_ptr<CPropertyItem> pLabel) {
    CPropertyItem* p = AppendOwned(m_labels, std::move(pLabel));
    NotifyChanged(status);
    status.Clear();
    return p;
}

CPropertyItem* CDrawing::AddLabel(CStatus& status, const CString& name, int16_t nValue1, int16_t nValue2,
                                  int nOrigin, const LOGFONT& font, uint8_t nExtra) {
    return AppendLabel(status,
                       std::make_unique<CPropertyItem>(name, this, nValue1, nValue2, font, nOrigin, nExtra));
}

CPropertyItem* CDrawing::AddLabelCopy(CStatus& status, CPropertyItem& source) {
    return AppendLabel(status, std::make_unique<CPropertyItem>(this, source));
}

void CDrawing::RemoveLabel(CStatus& result, CPropertyItem* pLabel) {
    RemoveOwnedLabel(*this, m_labels, pLabel, result);
}

std::unique_ptr<CDbIterator> CDrawing::CreateLabelIterator(CStatus& status) {
    status.Clear();
    return std::make_unique<CDrawingLabelIter>(this);
}

// --- Drawing records ---

bool CDrawing::AcceptsStoredKind(int nKind) const {
    return IsDrawingKind(nKind);
}

std::unique_ptr<CGraphicContainer::CRecordParts> CDrawing::NewRecordParts() const {
    return std::make_unique<CDrawingParts>();
}

void CDrawing::ReadParts(CFile* pStream, bool bSecondLayout, CRecordParts& parts) {
    CGraphicContainer::ReadParts(pStream, bSecondLayout, parts);
    auto& drawing = static_cast<CDrawingParts&>(parts);
    drawing.bounds.left = ReadI16(pStream);
    drawing.bounds.top = ReadI16(pStream);
    drawing.bounds.right = ReadI16(pStream);
    drawing.bounds.bottom = ReadI16(pStream);
    const int16_t nSlots = ReadI16(pStream);
    if (nSlots < 0)
        ThrowBadRecord();
    CStatus status;
    for (int i = 0; i < nSlots; ++i) {
        const uint8_t nTag = ReadU8(pStream);
        std::unique_ptr<CSignalItem> pSignal;
        if (nTag == WD_KIND_SIGNAL || nTag == WD_KIND_RANGE_SIGNAL) {
            pStream->Seek(-1, CFile::current); // the signal's base part begins with the tag
            pSignal = CSignalItem::Create(this, CString(), nTag);
            pSignal->LoadInLayout(status, pStream, bSecondLayout);
            if (status < 0)
                ThrowStatusException(status);
        } else if (nTag != 0 && nTag <= WD_MAX_KIND) {
            // Another object where a signal slot stands: the rest could not be read in step.
            ThrowStatusException(CStatus(WD_E_BAD_KIND_TAG));
        }
        drawing.signals.push_back(std::move(pSignal));
    }
    ReadPropertyItemList(pStream, this, bSecondLayout, drawing.labels);
}

void CDrawing::TakeParts(CRecordParts& parts) {
    CGraphicContainer::TakeParts(parts);
    auto& drawing = static_cast<CDrawingParts&>(parts);
    m_bounds = drawing.bounds;
    DeleteAllOwned<CSignalItem>(m_signals);
    m_signals.SetSize(static_cast<int>(drawing.signals.size()));
    for (size_t i = 0; i < drawing.signals.size(); ++i)
        m_signals.SetAt(static_cast<int>(i), drawing.signals[i].release());
    ReplacePropertyItems(m_labels, drawing.labels);
}

void CDrawing::WriteParts(CFile* pStream, bool bSecondLayout) {
    CGraphicContainer::WriteParts(pStream, bSecondLayout);
    for (LONG v : {m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom})
        WriteI16(pStream, static_cast<int16_t>(v & 0xFFFF));
    WriteI16(pStream, static_cast<int16_t>(m_signals.GetSize()));
    CStatus status;
    for (int i = 0; i < m_signals.GetSize(); ++i) {
        auto* pSignal = static_cast<CSignalItem*>(m_signals.GetAt(i));
        if (pSignal == nullptr) {
            WriteU8(pStream, 0);
            continue;
        }
        pSignal->SaveInLayout(status, pStream, bSecondLayout);
        if (status < 0)
            ThrowStatusException(status);
    }
    WritePropertyItemList(pStream, m_labels, bSecondLayout);
}

// --- Iterators ---

CModelObject* CDrawingIter::Next(CStatus& status) {
    const auto* pDrawing = static_cast<const CDrawing*>(m_pOwner);
    CStatus s;
    while (m_nPosition < pDrawing->GetSlotCount()) {
        CSignalItem* pSignal = pDrawing->GetSignalAt(m_nPosition++, s);
        if (pSignal != nullptr) {
            status.Clear();
            return pSignal;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}
