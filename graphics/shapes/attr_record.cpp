/*
 * Holds editable copies of pin attributes and moves them between a dialog-like record and the
 * model objects. SetTarget binds a record to its object and property list, Load fills the fields
 * from it, and Apply writes them back. Each write is checked by CheckWriteBack, whose exception
 * leads to a catch block that puts old values back before passing the error on. Records can also
 * be copied and serialized without a target, in which case Load and Apply do nothing. The row
 * record adds a walk through numbered names for a run of pins.
 */
#include "graphics/shapes/attr_record.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/range_name.h"
#include "elements/instances/instance_pin.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"

#include "platform/afx/files/mem_file.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

IMPLEMENT_SERIAL(CAttrRecordBase, CObject, 1)
IMPLEMENT_SERIAL(CAttrRecord, CAttrRecordBase, 1)
IMPLEMENT_SERIAL(CBlockPinRecord, CAttrRecordBase, 1)
IMPLEMENT_SERIAL(CPinRowRecord, CAttrRecord, 1)

namespace {

// The first two are string ids, used by AttrPropertyName and AfxFormatString1; kSlotInUse is the
// message id by which Apply recognises that MoveSignal found the slot taken.
constexpr unsigned kNameProperty = 3495;
constexpr unsigned kNumberInUseMessage = 6538;
constexpr WORD kSlotInUse = 3851;

// Numbers travel as signed 16-bit values, so a field must lie between -32768 and 32767 to come
// back unchanged; negative values such as -1 survive.
void StoreSigned(CArchive& ar, int n) {
    ar << static_cast<int16_t>(n);
}

int LoadSigned(CArchive& ar) {
    int16_t n = 0;
    ar >> n;
    return n;
}

// The pin's place relative to the label beside it, by the side the shape stands on.
POINT LabelPositionFor(POINT pin, int nSide, int d) {
    // The result is a point at distance d from the pin, along one axis only. For a pin at (100,50)
    // and d = 20, side 0 gives (120,50) and side 2 gives (100,30); side 3 and every other value
    // share the last case.
    switch (nSide) {
    case 0:
        return {pin.x + d, pin.y};
    case 1:
        return {pin.x - d, pin.y};
    case 2:
        return {pin.x, pin.y - d};
    default:
        return {pin.x, pin.y + d};
    }
}

// A null object is accepted here to make a list that belongs to no object yet, as CopyDesignList
// does. The answer may be null, which is why callers test their list before use.
std::unique_ptr<CUserPropertyList> ListFor(CModelObject* pObject) {
    return ShapeServices().CreateDesignList(pObject);
}

} // namespace

// Copies a list by storing it to memory and loading the bytes into a new one, so the copy holds
// whatever Serialize carries and shares nothing through this code. Null when no new list could be
// made.
std::unique_ptr<CUserPropertyList> CopyDesignList(CUserPropertyList& other) {
    std::unique_ptr<CUserPropertyList> pCopy = ListFor(nullptr);
    if (pCopy == nullptr)
        return nullptr;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        other.Serialize(ar);
        // The archive buffers its output; closing it flushes the rest into the file before the
        // file is rewound and read.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    pCopy->Serialize(ar);
    return pCopy;
}

namespace {} // namespace

// Turns a failed status into an exception. The Apply methods call it after their writes so that
// the first failure jumps straight to their rollback.
void CheckWriteBack(const CStatus& status) {
    g_ignoredStatus = status;
    if (status.IsFailure())
        ThrowStatusException(status);
}

// Loads each text once and keeps it for the life of the program. The reference handed out stays
// valid because a std::map does not move its entries when others are added. An id whose text
// cannot be loaded is remembered as well and not tried again.
const CString& AttrPropertyName(unsigned nId) {
    static std::map<unsigned, CString> names;
    auto it = names.find(nId);
    if (it == names.end()) {
        CString text;
        text.LoadString(nId);
        it = names.emplace(nId, text).first;
    }
    return it->second;
}

// Adds n to the decimal number that ends the text (a negative sum becomes 0), keeping at least
// as many digits; answers n, or 0 for a text without trailing digits (left as it was).
int AddToTrailingNumber(CString& text, int n) {
    // The scan runs back from the end to the first character that is no digit. "D07" plus 5 has
    // two digits and becomes "D12"; "A9" plus 1 grows to "A10"; "A10" minus 1 stays two wide as
    // "A09"; "X3" minus 5 stops at "X0".
    int nStart = text.GetLength();
    while (nStart > 0 && text[nStart - 1] >= '0' && text[nStart - 1] <= '9')
        --nStart;
    const int nDigits = text.GetLength() - nStart;
    if (nDigits == 0)
        return 0;
    long long value = std::atoll(static_cast<LPCSTR>(text) + nStart) + n;
    if (value < 0)
        value = 0;
    CString number;
    number.Format("%0*lld", nDigits, value);
    text = text.Left(nStart) + number;
    return n;
}

// ---- CAttrRecordBase --------------------------------------------------------------------

CAttrRecordBase::CAttrRecordBase() = default;

CAttrRecordBase::CAttrRecordBase(const CString& name, const CString& number, int nNameVisible, int nRanged,
                                 int nTypeCode, int nLabelDistance)
    : m_name(name), m_number(number), m_nTypeCode(nTypeCode), m_nRanged(nRanged),
      m_nNameVisible(nNameVisible), m_nLabelDistance(nLabelDistance) {}

CAttrRecordBase::~CAttrRecordBase() = default;

void CAttrRecordBase::CopyFrom(const CAttrRecordBase& other) {
    m_name = other.m_name;
    m_number = other.m_number;
    m_nTypeCode = other.m_nTypeCode;
    m_nRanged = other.m_nRanged;
    m_nNameVisible = other.m_nNameVisible;
    m_nLabelDistance = other.m_nLabelDistance;
    // The old list goes first, so a source without one leaves this record without one too. The new
    // list is a copy of its own, since each record owns its list, and is not tied to the source's
    // object.
    m_pProperties.reset();
    if (other.m_pProperties != nullptr)
        m_pProperties = CopyDesignList(*other.m_pProperties);
}

// Codes outside 0 to 7 read as 0, so a stored 9 is applied as 0. The field itself keeps the raw
// value, which is also what Serialize writes.
int CAttrRecordBase::GetTypeCode() const {
    return m_nTypeCode >= 0 && m_nTypeCode <= 7 ? m_nTypeCode : 0;
}

// Both texts are stepped before the results are combined; calling inside the || would skip the
// number whenever the name had changed. The answer is 1 if either text ends in digits and n is not
// 0.
int CAttrRecordBase::StepNumbers(int n) {
    const int nName = AddToTrailingNumber(m_name, n);
    const int nNumber = AddToTrailingNumber(m_number, n);
    return nName != 0 || nNumber != 0;
}

void CAttrRecordBase::Load() {}

void CAttrRecordBase::Apply(CObjectGroupShape*, CHierarchyContext*) {}

// The record always contains a property list, even when the object has none. On loading, the empty
// list reads past those bytes, so that fields a derived record stores after them are found in the
// right place.
void CAttrRecordBase::SerializeProperties(CArchive& ar) {
    if (m_pProperties != nullptr) {
        m_pProperties->Serialize(ar);
        return;
    }
    // Without a list the empty list's form travels; what a load finds in it is not kept.
    CUserPropertyList empty;
    empty.Serialize(ar);
}

void CAttrRecordBase::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_name << m_number;
        StoreSigned(ar, m_nTypeCode);
        StoreSigned(ar, m_nRanged);
        StoreSigned(ar, m_nNameVisible);
        StoreSigned(ar, m_nLabelDistance);
    } else {
        // All values are read into locals first, so an archive error among them leaves the
        // record's fields as they were. The property list follows after that and is read straight
        // into place.
        CString name, number;
        ar >> name >> number;
        const int nTypeCode = LoadSigned(ar);
        const int nRanged = LoadSigned(ar);
        const int nNameVisible = LoadSigned(ar);
        const int nLabelDistance = LoadSigned(ar);
        m_name = name;
        m_number = number;
        m_nTypeCode = nTypeCode;
        m_nRanged = nRanged;
        m_nNameVisible = nNameVisible;
        m_nLabelDistance = nLabelDistance;
    }
    SerializeProperties(ar);
}

// ---- CAttrRecord ------------------------------------------------------------------------

CAttrRecord::CAttrRecord(const CString& name, const CString& number, int nInnerWedge, int nDot,
                         int nNameVisible, int nRanged, int nTypeCode, int nLabelDistance)
    : CAttrRecordBase(name, number, nNameVisible, nRanged, nTypeCode, nLabelDistance),
      m_nInnerWedge(nInnerWedge), m_nDot(nDot) {}

// The target has to be set first, because Load returns at once without an item.
CAttrRecord::CAttrRecord(CSignalItem* pItem, CListEntry* pEntry) {
    SetTarget(pItem, pEntry);
    Load();
}

// The record does not own the item or the entry, so both must outlive its use of them. An existing
// property list is kept and pointed at the new item; otherwise one is made.
void CAttrRecord::SetTarget(CSignalItem* pItem, CListEntry* pEntry) {
    m_pItem = pItem;
    m_pEntry = pEntry;
    if (m_pProperties != nullptr)
        m_pProperties->Reload(pItem);
    else
        m_pProperties = ListFor(pItem);
}

void CAttrRecord::CopyFrom(const CAttrRecord& other) {
    CAttrRecordBase::CopyFrom(other);
    m_nInnerWedge = other.m_nInnerWedge;
    m_nDot = other.m_nDot;
    // A copy is detached from the model: until SetTarget is called, its Load and Apply do nothing,
    // so it cannot write to the source's pin by accident.
    m_pItem = nullptr;
    m_pEntry = nullptr;
}

void CAttrRecord::Load() {
    if (m_pItem == nullptr)
        return;
    CStatus status;
    m_name = m_pItem->GetDisplayName(status);
    // The number is the entry's value at the pin's index. Without an entry the record keeps the
    // number it had.
    if (m_pEntry != nullptr)
        m_number = m_pEntry->GetValueAt(m_pItem->GetIndex(status), status);
    m_nInnerWedge = (m_pItem->GetFlags() & kPinFlagInnerWedge) != 0;
    m_nDot = (m_pItem->GetFlags() & kPinFlagDot) != 0;
    m_nNameVisible = (m_pItem->GetFlags() & kPinFlagNameVisible) != 0;
    m_nTypeCode = m_pItem->GetSignalType();
    m_nRanged = m_pItem->Kind() == WD_KIND_SIGNAL ? 0 : 1;
    const POINT pin = m_pItem->GetFirstPoint();
    const POINT label = m_pItem->GetSecondPoint();
    // Apply puts the label off the pin along one axis, so the larger of the two offsets is the
    // distance: pin (100,50) and label (120,50) give 20.
    m_nLabelDistance = std::max(std::abs(pin.x - label.x), std::abs(pin.y - label.y));
    if (m_pProperties != nullptr)
        m_pProperties->Reload(m_pItem);
}

// Predicts the slot that Apply will use, so that a clash can be found before writing. The item
// must be set. A number the entry already lists answers that slot; a blank or unknown number
// answers the pin's own index.
int CAttrRecord::TargetIndex() const {
    CStatus status;
    const int nOwn = m_pItem->GetIndex(status);
    if (m_pEntry == nullptr || m_number.IsEmpty())
        return nOwn;
    // A number among the entry's values names its slot; a new one goes in the pin's own.
    const int i = m_pEntry->FindValue(m_number, status);
    return i >= 0 ? i : nOwn;
}

namespace {

// What Apply may change of a symbol pin, to be put back when a later step fails.
class CSymbolPinState {
public:
    CSymbolPinState(CSignalItem* pItem, CListEntry* pEntry) : m_pItem(pItem), m_pEntry(pEntry) {
        CStatus status;
        m_name = pItem->GetName(status);
        m_nFlags = pItem->GetFlags();
        m_nType = pItem->GetSignalType();
        m_label = pItem->GetSecondPoint();
        m_nIndex = pItem->GetIndex(status);
        if (pEntry != nullptr) {
            m_nValues = pEntry->GetSlotCount();
            for (int i = 0; i < m_nValues; ++i) {
                // Each slot has its own status, so a slot without a value can be told from one
                // that holds a blank text.
                CStatus slot;
                const CString text = pEntry->GetValueAt(i, slot);
                // Items in braces are evaluated from left to right, so the presence flag is taken
                // from GetValueAt before GetValueCodeAt reuses the same status.
                m_values.push_back({!slot.IsFailure(), text, pEntry->GetValueCodeAt(i, slot)});
            }
        }
    }

    // Puts back everything the snapshot holds. Statuses are collected but not checked, because
    // this runs while an earlier exception is being handled, and the remaining steps should still
    // be tried.
    void Restore() const {
        CStatus status;
        m_pItem->SetName(status, m_name);
        m_pItem->SetFlag2(status, m_nFlags & kPinFlagInnerWedge);
        m_pItem->SetFlag4(status, m_nFlags & kPinFlagDot);
        m_pItem->SetVisibleFlag(status, m_nFlags & kPinFlagNameVisible);
        m_pItem->SetValueField(status, m_nType);
        m_pItem->SetSecondPoint(status, m_label.x, m_label.y);
        if (m_pEntry != nullptr) {
            // Slots added since the snapshot are removed from the highest down, so the indices
            // still to be removed are not disturbed.
            for (int i = m_pEntry->GetSlotCount() - 1; i >= m_nValues; --i)
                m_pEntry->RemoveValueAt(status, i);
            for (int i = 0; i < m_nValues; ++i) {
                const Value& v = m_values[static_cast<size_t>(i)];
                if (!v.bPresent) {
                    m_pEntry->ClearValueAt(status, i);
                    continue;
                }
                int nAt = i;
                CStatus slot;
                // Slots that still hold their old text are left alone; only a changed or
                // unreadable one is written again.
                if (m_pEntry->GetValueAt(i, slot) != v.text || slot.IsFailure())
                    m_pEntry->AddValue(status, v.text, nAt, v.nCode);
            }
        }
        // The pin's place comes last, once the slots are back, and the move is made only when the
        // index really changed and the old one was valid.
        if (m_pItem->GetIndex(status) != m_nIndex && m_nIndex >= 0)
            m_pItem->GetOwner()->MoveSignal(status, m_pItem, m_nIndex);
    }

private:
    struct Value {
        bool bPresent;
        CString text;
        int nCode;
    };
    CSignalItem* m_pItem;
    CListEntry* m_pEntry;
    CString m_name;
    uint16_t m_nFlags = 0;
    int32_t m_nType = 0;
    POINT m_label{};
    int m_nIndex = -1;
    int m_nValues = 0;
    std::vector<Value> m_values;
};

[[noreturn]] void ThrowNumberInUse(const CString& number) {
    CString text;
    AfxFormatString1(text, kNumberInUseMessage, number);
    ThrowAppErrorText(text);
}

} // namespace

// Writes the record to its pin in three stages: refuse a number held by another pin, take a
// snapshot, then write step by step. An error in the last stage restores the snapshot and reaches
// the caller as the same exception.
void CAttrRecord::Apply(CObjectGroupShape* pShape, CHierarchyContext* pContext) {
    if (m_pItem == nullptr)
        return;
    CStatus status;
    CDrawing* pDrawing = m_pItem->GetOwner();
    // A number whose slot another pin holds is refused before anything is written.
    if (m_pEntry != nullptr && pDrawing != nullptr) {
        const int nTarget = TargetIndex();
        CStatus lookup;
        CSignalItem* pHolder = nTarget >= 0 ? pDrawing->GetSignalAt(nTarget, lookup) : nullptr;
        // Finding this same pin in the slot is no clash; it merely keeps its number.
        if (pHolder != nullptr && pHolder != m_pItem)
            ThrowNumberInUse(m_number);
    }
    // Taken after the refusal, which has nothing to undo, and before the first write, so it holds
    // the untouched state.
    const CSymbolPinState before(m_pItem, m_pEntry);
    try {
        m_pItem->SetName(status, m_name);
        CheckWriteBack(status);
        m_pItem->SetFlag2(status, m_nInnerWedge);
        CheckWriteBack(status);
        m_pItem->SetFlag4(status, m_nDot);
        CheckWriteBack(status);
        m_pItem->SetVisibleFlag(status, m_nNameVisible);
        CheckWriteBack(status);
        m_pItem->SetValueField(status, GetTypeCode());
        CheckWriteBack(status);
        if (m_pEntry != nullptr) {
            const int nOwn = m_pItem->GetIndex(status);
            // A blank number is written to the pin's own slot. A listed number leads to its
            // existing slot, and an unlisted one is added at the pin's own index; the pin is then
            // moved to whichever slot resulted.
            int i = m_number.IsEmpty() ? nOwn : m_pEntry->FindValue(m_number, status);
            if (i >= 0 && i < m_pEntry->GetSlotCount()) {
                m_pEntry->SetValueAt(status, i, m_number);
                CheckWriteBack(status);
            } else {
                i = nOwn;
                m_pEntry->AddValue(status, m_number, i, 0);
                CheckWriteBack(status);
            }
            if (pDrawing != nullptr) {
                pDrawing->MoveSignal(status, m_pItem, i);
                if (status.IsFailure() && status.GetMessageId() == kSlotInUse)
                    ThrowNumberInUse(m_number);
            }
        }
        // Without a shape, side 0 applies and the label goes to a larger x. The distance is the
        // one Load measured, unless the record was edited in between.
        const int nSide = pShape != nullptr ? pShape->GetSide(nullptr, FALSE) : 0;
        const POINT label = LabelPositionFor(m_pItem->GetFirstPoint(), nSide, m_nLabelDistance);
        m_pItem->SetSecondPoint(status, label.x, label.y);
        CheckWriteBack(status);
        // The property list goes last, after the pin's own fields have all been accepted.
        if (m_pProperties != nullptr)
            CheckWriteBack(m_pProperties->ApplyToObject(m_pItem, pContext));
    } catch (...) {
        before.Restore();
        // A bare throw passes on the original exception, with its type and message intact.
        throw;
    }
}

void CAttrRecord::Serialize(CArchive& ar) {
    CAttrRecordBase::Serialize(ar);
    if (ar.IsStoring()) {
        StoreSigned(ar, m_nInnerWedge);
        StoreSigned(ar, m_nDot);
    } else {
        // The wedge waits in a local until the dot has been read too, so an archive error in
        // between changes neither field.
        const int nInnerWedge = LoadSigned(ar);
        m_nDot = LoadSigned(ar);
        m_nInnerWedge = nInnerWedge;
    }
}

// ---- CBlockPinRecord --------------------------------------------------------------------

CBlockPinRecord::CBlockPinRecord() : CAttrRecordBase(CString(), CString(), 1, 0, 4, kBlockPinLabelDistance) {}

// Block pins have no choice of name visibility or label distance: the name counts as visible and
// the distance is fixed.
CBlockPinRecord::CBlockPinRecord(const CString& name, const CString& number, int nRanged, int nTypeCode)
    : CAttrRecordBase(name, number, 1, nRanged, nTypeCode, kBlockPinLabelDistance) {}

CBlockPinRecord::CBlockPinRecord(CPin* pPin, CShapeDocument* pDoc) : CBlockPinRecord() {
    // Direction 0 means that none is given; Load then sets it from the pin's mirror flag.
    SetTarget(pPin, pDoc, 0);
    Load();
}

void CBlockPinRecord::SetTarget(CPin* pPin, CShapeDocument* pDoc, int nDirection) {
    m_pPin = pPin;
    m_pDoc = pDoc;
    // Zero leaves the current direction alone, so a caller can change the pin without losing it.
    if (nDirection != 0)
        m_nDirection = nDirection;
    if (m_pProperties != nullptr)
        m_pProperties->Reload(pPin);
    else
        m_pProperties = ListFor(pPin);
}

void CBlockPinRecord::CopyFrom(const CBlockPinRecord& other) {
    CAttrRecordBase::CopyFrom(other);
    m_nDirection = other.m_nDirection;
    // Without a pin GetSource answers null, so the copy's Load and Apply do nothing until a target
    // is set.
    m_pPin = nullptr;
}

// Finds the object whose name property counts: the one the instance context maps to this pin, else
// one it owns for the pin, else the pin itself. Without a document or context it is the pin
// directly. The answer is null only when no pin is set.
CModelObject* CBlockPinRecord::GetSource() const {
    if (m_pPin == nullptr || m_pDoc == nullptr)
        return m_pPin;
    CHierarchyContext* pContext = m_pDoc->GetInstanceContext();
    if (pContext == nullptr)
        return m_pPin;
    CStatus status;
    if (CModelObject* pMirror = pContext->FindInMapByMaster(m_pPin, status))
        return pMirror;
    if (CModelObject* pMirror = pContext->FindOwnedByMaster(m_pPin, status))
        return pMirror;
    return m_pPin;
}

// Without a target the record's own name is the answer, so a detached record can still be shown.
CString CBlockPinRecord::GetDisplayName() const {
    CModelObject* pSource = GetSource();
    if (pSource == nullptr)
        return m_name;
    CStatus status;
    return pSource->GetPropertyText(AttrPropertyName(kNameProperty), status);
}

void CBlockPinRecord::Load() {
    if (m_pPin == nullptr)
        return;
    CStatus status;
    // The name comes from the source object, which may be a mirror of the pin, while type, kind
    // and direction are read from the pin itself. Apply divides its writes in the same way.
    m_name = GetDisplayName();
    m_nTypeCode = wd_signal::SignalType(m_pPin->GetSignal(status));
    m_nRanged = m_pPin->Kind() == WD_KIND_INSTANCE_PIN ? 0 : 1;
    m_nDirection = m_pPin->IsMirrorFlagSet() ? 1 : 0;
    m_nLabelDistance = kBlockPinLabelDistance;
    if (m_pProperties != nullptr)
        m_pProperties->Reload(m_pPin);
}

void CBlockPinRecord::Apply(CObjectGroupShape*, CHierarchyContext* pContext) {
    CModelObject* pSource = GetSource();
    // A source exists only when the pin is set, so this one test also covers the uses of m_pPin
    // below.
    if (pSource == nullptr)
        return;
    CStatus status;
    // The old values are read before the first write, as the catch block needs them to undo a
    // partly finished change.
    const CString oldName = pSource->GetPropertyText(AttrPropertyName(kNameProperty), status);
    const int32_t nOldType = wd_signal::SignalType(m_pPin->GetSignal(status));
    const BOOL bOldMirrored = m_pPin->IsMirrorFlagSet();
    try {
        pSource->SetPropertyText(status, AttrPropertyName(kNameProperty), m_name);
        CheckWriteBack(status);
        m_pPin->ForwardSetValueField(status, GetTypeCode());
        CheckWriteBack(status);
        m_pPin->SetMirrorFlag(status, m_nDirection != 0);
        CheckWriteBack(status);
        if (m_pProperties != nullptr)
            CheckWriteBack(m_pProperties->ApplyToObject(m_pPin, pContext));
    } catch (...) {
        // Undoing uses a status of its own that nobody checks, so trouble there does not replace
        // the exception being passed on.
        CStatus ignored;
        pSource->SetPropertyText(ignored, AttrPropertyName(kNameProperty), oldName);
        m_pPin->ForwardSetValueField(ignored, nOldType);
        m_pPin->SetMirrorFlag(ignored, bOldMirrored);
        throw;
    }
}

// ---- CPinRowRecord ----------------------------------------------------------------------

CPinRowRecord::CPinRowRecord() : CAttrRecord(CString(), CString(), 0, 0, 1, 0, 4, kAttrLabelDistance) {}

CPinRowRecord::CPinRowRecord(const CString& name, const CString& number, int nCount, int nStep, int nPitch,
                             int nInnerWedge, int nDot, int nNameVisible, int nRanged, int nTypeCode,
                             int nLabelDistance)
    : CAttrRecord(name, number, nInnerWedge, nDot, nNameVisible, nRanged, nTypeCode, nLabelDistance),
      m_nCount(nCount), m_nStep(nStep), m_nPitch(nPitch) {}

// The running position is not copied, so a walk over the copy has to begin with FirstName or
// FirstNumber.
void CPinRowRecord::CopyFrom(const CPinRowRecord& other) {
    CAttrRecord::CopyFrom(other);
    m_nCount = other.m_nCount;
    m_nStep = other.m_nStep;
    m_nPitch = other.m_nPitch;
}

CString CPinRowRecord::EndText() {
    return CString();
}

// Works from the stored first text each time, so steps do not add up in it. With "10", a count of
// 4 and a step of 2, positions 1 to 3 give 12, 14 and 16, and position 4 gives EndText. A text
// that does not end in digits is repeated unchanged.
CString CPinRowRecord::Stepped(const CString& text) const {
    if (m_nRunning >= m_nCount)
        return EndText();
    CString stepped = text;
    AddToTrailingNumber(stepped, m_nRunning * m_nStep);
    return stepped;
}

// Names and numbers share m_nRunning, so one walk must finish before the other starts; taking
// NextName and NextNumber in turn would skip every second value. The first text is answered
// whatever the count is.
CString CPinRowRecord::FirstName() {
    m_nRunning = 0;
    return m_name;
}

CString CPinRowRecord::FirstNumber() {
    m_nRunning = 0;
    return m_number;
}

CString CPinRowRecord::NextName() {
    ++m_nRunning;
    return Stepped(m_name);
}

CString CPinRowRecord::NextNumber() {
    ++m_nRunning;
    return Stepped(m_number);
}

// Moves the first name and number past the whole row, so the next row goes on where this one
// ended: "10" with a count of 4 and a step of 2 becomes "18", following 16.
void CPinRowRecord::AdvanceRow() {
    StepNumbers(m_nCount * m_nStep);
}

// Steps back by one row, the counterpart of AdvanceRow. Digits gained on the way forward remain as
// leading zeros: "A8" advanced by 8 is "A16", and back again it reads "A08".
void CPinRowRecord::RewindRow() {
    StepNumbers(-(m_nCount * m_nStep));
}
