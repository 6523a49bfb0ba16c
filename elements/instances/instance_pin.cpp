/*
 * Implements the pins of placed elements: their link to a signal, their names, their connection to
 * the page's nets, their records and their property rows. A pin holds a signed number rather than
 * a signal pointer, so questions about its signal go from that number through the owner's
 * definition to a replaceable table of signal functions. Connections are not stored in the pin
 * either but asked of the shared page connectivity. Range pins build one member pin per name in
 * their range, and members pass most questions to their parent. The owner needs its definition
 * before signal look-ups can succeed.
 */
#include "elements/instances/instance_pin.h"

#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/owned_array.h"
#include "dbcore/objects/range_name.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_access.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"

#include <cstdlib>

using namespace wd_record;

namespace {

// The pin's signal for the questions that answer without one as well: the status is cleared.
CModelObject* SignalForAnswer(const CPin* pPin, CStatus& status) {
    CModelObject* pSignal = pPin->GetSignal(status);
    status = 0;
    return pSignal;
}

CDrawing* AsDrawing(CModelObject* p) {
    return p != nullptr ? p->AsDrawing() : nullptr;
}

CSignalItem* AsSignal(CModelObject* p) {
    return p != nullptr ? p->AsSignalItem() : nullptr;
}

// The drawings' own signal slots and signals.
CSignalServices DrawingSignals() {
    // The functions take a plain model object, so each one tests the class first. An object of
    // another class gets a neutral answer (0, -1, an empty text or the origin); the signal look-up
    // is the one that also reports a failure.
    CSignalServices s;
    s.pfnSlotCount = [](CModelObject* p) {
        CDrawing* pDrawing = AsDrawing(p);
        return pDrawing != nullptr ? pDrawing->GetSlotCount() : 0;
    };
    s.pfnSignalAt = [](CModelObject* p, int nIndex, CStatus& status) -> CModelObject* {
        CDrawing* pDrawing = AsDrawing(p);
        if (pDrawing == nullptr) {
            status = WD_E_NOT_FOUND;
            return nullptr;
        }
        return pDrawing->GetSignalAt(nIndex, status);
    };
    // A non-signal answers -1, which the pin constructor turns into the number 0. Slot 0 thus
    // stays distinct from no slot, since its pins have the number 1.
    s.pfnIndex = [](CModelObject* p) {
        CStatus status;
        CSignalItem* pSignal = AsSignal(p);
        return pSignal != nullptr ? pSignal->GetIndex(status) : -1;
    };
    s.pfnDisplayName = [](CModelObject* p, CStatus& status) {
        CSignalItem* pSignal = AsSignal(p);
        return pSignal != nullptr ? CString(pSignal->GetDisplayName(status)) : CString();
    };
    s.pfnAppendDisplayName = [](CModelObject* p, std::string& text) {
        CStatus ignored;
        if (CSignalItem* pSignal = AsSignal(p))
            text.append(pSignal->GetDisplayName(ignored).View());
    };
    s.pfnFirstPoint = [](CModelObject* p) {
        CSignalItem* pSignal = AsSignal(p);
        return pSignal != nullptr ? pSignal->GetFirstPoint() : POINT{0, 0};
    };
    s.pfnSecondPoint = [](CModelObject* p) {
        CSignalItem* pSignal = AsSignal(p);
        return pSignal != nullptr ? pSignal->GetSecondPoint() : POINT{0, 0};
    };
    s.pfnFlags = [](CModelObject* p) -> uint16_t {
        CSignalItem* pSignal = AsSignal(p);
        return pSignal != nullptr ? pSignal->GetFlags() : 0;
    };
    s.pfnSignalType = [](CModelObject* p) {
        CSignalItem* pSignal = AsSignal(p);
        return pSignal != nullptr ? pSignal->GetSignalType() : 0;
    };
    // The text number runs from 1 to 4. Any other number, like a drawing that is not a titled one,
    // gives an empty text and no error.
    s.pfnDefinitionText = [](CModelObject* p, int nText) {
        auto* pTitled = dynamic_cast<CTitledDrawing*>(p);
        CStatus status;
        if (pTitled == nullptr)
            return CString();
        switch (nText) {
        case 1:
            return pTitled->GetText1();
        case 2:
            return pTitled->GetText2();
        case 3:
            return pTitled->GetText3(status);
        case 4:
            return pTitled->GetText4(status);
        default:
            return CString();
        }
    };
    s.pfnDefinitionFlags = [](CModelObject* p) -> uint16_t {
        auto* pTitled = dynamic_cast<CTitledDrawing*>(p);
        return pTitled != nullptr ? pTitled->GetFlags() : 0;
    };
    return s;
}

// One table serves all pins of the process. It starts with the drawings' own functions, so pins
// work before anything is installed.
CSignalServices g_signals = DrawingSignals();

// The smallest property item record: a kind byte and a user-property count.
constexpr ULONGLONG kMinItemRecord = 3;

} // namespace

// --- Signal services ---

namespace wd_signal {

// The table is copied and replaced as a whole. A function left null in the new table does not fall
// back to the drawings' one; the wrappers below give their neutral answer for it.
void Install(const CSignalServices& services) {
    g_signals = services;
}

void InstallDrawingSignals() {
    g_signals = DrawingSignals();
}

const CSignalServices& Services() {
    return g_signals;
}

int SlotCount(CModelObject* pDefinition) {
    return pDefinition != nullptr && g_signals.pfnSlotCount != nullptr ? g_signals.pfnSlotCount(pDefinition)
                                                                       : 0;
}

CModelObject* SignalAt(CModelObject* pDefinition, int nIndex, CStatus& status) {
    if (pDefinition == nullptr || g_signals.pfnSignalAt == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    // The status is cleared before the call, so an installed function needs to write it only when
    // it fails.
    status = 0;
    return g_signals.pfnSignalAt(pDefinition, nIndex, status);
}

int IndexOf(CModelObject* pSignal) {
    return pSignal != nullptr && g_signals.pfnIndex != nullptr ? g_signals.pfnIndex(pSignal) : -1;
}

CString DisplayName(CModelObject* pSignal) {
    CStatus ignored;
    return pSignal != nullptr && g_signals.pfnDisplayName != nullptr
               ? g_signals.pfnDisplayName(pSignal, ignored)
               : CString();
}

void AppendDisplayName(CModelObject* pSignal, std::string& text) {
    // A table without an append function still works: the other branch builds the display name as
    // a text and appends that. A null signal takes the same branch and appends an empty text.
    if (pSignal != nullptr && g_signals.pfnAppendDisplayName != nullptr)
        g_signals.pfnAppendDisplayName(pSignal, text);
    else
        text.append(DisplayName(pSignal).View());
}

POINT FirstPoint(CModelObject* pSignal) {
    return pSignal != nullptr && g_signals.pfnFirstPoint != nullptr ? g_signals.pfnFirstPoint(pSignal)
                                                                    : POINT{0, 0};
}

POINT SecondPoint(CModelObject* pSignal) {
    return pSignal != nullptr && g_signals.pfnSecondPoint != nullptr ? g_signals.pfnSecondPoint(pSignal)
                                                                     : POINT{0, 0};
}

uint16_t Flags(CModelObject* pSignal) {
    return pSignal != nullptr && g_signals.pfnFlags != nullptr ? g_signals.pfnFlags(pSignal) : 0;
}

int32_t SignalType(CModelObject* pSignal) {
    return pSignal != nullptr && g_signals.pfnSignalType != nullptr ? g_signals.pfnSignalType(pSignal) : 0;
}

CString DefinitionText(CModelObject* pDefinition, int nText) {
    return pDefinition != nullptr && g_signals.pfnDefinitionText != nullptr
               ? g_signals.pfnDefinitionText(pDefinition, nText)
               : CString();
}

uint16_t DefinitionFlags(CModelObject* pDefinition) {
    return pDefinition != nullptr && g_signals.pfnDefinitionFlags != nullptr
               ? g_signals.pfnDefinitionFlags(pDefinition)
               : 0;
}

} // namespace wd_signal

// --- CPin ---

CPin::CPin(CElementItem* pOwner, CModelObject* pSignal) : CModelObject(TRUE), m_pOwner(pOwner) {
    m_propertyItems.SetSize(0, 1);
    // The number is the signal's slot index plus one, which leaves the sign free to carry the
    // mirror flag. Slot 0 gives 1 and slot 4 gives 5; a null signal has index -1 and gives 0.
    m_nNumber = static_cast<int16_t>(wd_signal::IndexOf(pSignal) + 1);
    if (pOwner != nullptr) {
        // The signal's second point is in the definition's coordinates, and the owner's anchor
        // function turns it into a point on the page. The point is only stored here; attaching the
        // pin to the page's point index is a separate step.
        POINT anchor = wd_signal::SecondPoint(pSignal);
        CStatus ignored;
        StorePosition(pOwner->GetAnchor(anchor.x, anchor.y, ignored));
    }
}

CPin::CPin(CElementItem* pOwner) : CModelObject(TRUE), m_pOwner(pOwner) {
    m_propertyItems.SetSize(0, 1);
}

CPin::~CPin() {
    // The pin is taken off the point index at its stored coordinates, so these must still be the
    // ones it was attached at. The page is reached through the owner, which therefore has to be
    // alive when a pin with this flag is deleted.
    if (m_bDetachOnDelete)
        if (CDrawingPage* pPage = GetPage())
            DetachAtPoint(wd_page::PointIndex(pPage), m_x, m_y, this);
    DeletePropertyItems();
}

CDrawingPage* CPin::GetPage() const {
    return m_pOwner != nullptr ? m_pOwner->GetPage() : nullptr;
}

int CPin::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_PIN;
}

CModelDocument* CPin::GetDocument(CStatus& status) {
    status = 0;
    return m_pOwner != nullptr ? m_pOwner->GetDocument(status) : nullptr;
}

// The change is recorded for the owning element, not for the pin, because the element is what the
// page lists. A pin without a page, such as one of a preview, records nothing.
void CPin::NoteOwnerChange() const {
    if (CDrawingPage* pPage = GetPage())
        CEditSession::NoteChange(pPage, m_pOwner, 1);
}

void CPin::NoteAttributeChange(CStatus& status) {
    status = 0;
    NoteOwnerChange();
}

void CPin::NoteUserPropertyChange() {
    NoteOwnerChange();
}

// The signal is looked up on each call and never cached, so a change of the owner's definition
// takes effect at once. Without an owner or a definition the answer is null with WD_E_NOT_FOUND.
CModelObject* CPin::GetSignal(CStatus& status) const {
    CModelObject* pDefinition = m_pOwner != nullptr ? m_pOwner->GetDefinition() : nullptr;
    CStatus ignored;
    return wd_signal::SignalAt(pDefinition, GetIndex(ignored), status);
}

CString CPin::GetPinName(CStatus& status) const {
    CModelObject* pSignal = SignalForAnswer(this, status);
    return wd_signal::DisplayName(pSignal);
}

void CPin::AppendPinName(std::string& text, CModelObject* pSignal) const {
    wd_signal::AppendDisplayName(pSignal, text);
}

CString CPin::GetPinNameWithSignal(CModelObject* pSignal) const {
    return wd_signal::DisplayName(pSignal);
}

int CPin::GetIndex(CStatus& status) const {
    status = 0;
    // The sign is the mirror flag and is dropped: 3 and -3 both give index 2. The number 0 gives
    // -1, no slot. Widening to int first keeps the absolute value of -32768 in range.
    return std::abs(static_cast<int>(m_nNumber)) - 1;
}

POINT CPin::GetConnectionPoint(CStatus& status) const {
    status = 0;
    return POINT{m_x, m_y};
}

BOOL CPin::HasGlobalName(CStatus& status) const {
    CModelObject* pSignal = SignalForAnswer(this, status);
    return (wd_signal::Flags(pSignal) & WD_SIGNAL_GLOBAL_NAME) != 0;
}

BOOL CPin::IsExcluded(CStatus& status) const {
    CStatus ignored;
    status = 0;
    // A failed look-up is not reported. A null signal has no flags, so the pin then counts as not
    // excluded.
    return IsExcludedWithSignal(GetSignal(ignored));
}

BOOL CPin::IsExcludedWithSignal(CModelObject* pSignal) const {
    // One look-up of the signal for both bits.
    return IsExcludedWithFlags(wd_signal::Flags(pSignal));
}

BOOL CPin::IsExcludedWithFlags(uint16_t nFlags) const {
    // The global name counts only on an owner with its state flag.
    if ((nFlags & WD_SIGNAL_GLOBAL_NAME) != 0 && m_pOwner != nullptr && m_pOwner->GetStateFlag())
        return TRUE;
    // This bit excludes the pin whatever the owner's state flag says.
    return (nFlags & WD_SIGNAL_EXCLUDED) != 0;
}

BOOL CPin::IsAttachable(CStatus& status) const {
    CModelObject* pSignal = SignalForAnswer(this, status);
    return (wd_signal::Flags(pSignal) & WD_SIGNAL_NO_ATTACH) == 0;
}

// Coordinates are kept in 16 bits, the width the records use, so the point must lie within -32768
// to 32767 on both axes.
void CPin::StorePosition(POINT point) {
    m_x = static_cast<int16_t>(point.x);
    m_y = static_cast<int16_t>(point.y);
}

void CPin::SetMirrorFlag(CStatus& result, BOOL bMirrored) {
    // The change is noted before the number is touched, the order the other edits in this class
    // follow too.
    NoteOwnerChange();
    // -32768 has no positive counterpart in 16 bits; it keeps its magnitude by staying as it is.
    if (m_nNumber != INT16_MIN) {
        // Starting from the magnitude makes the call set the flag rather than toggle it: 5 with
        // TRUE gives -5, and a second TRUE leaves -5. The slot index is the same before and after.
        auto nMagnitude = static_cast<int16_t>(std::abs(static_cast<int>(m_nNumber)));
        m_nNumber = bMirrored ? static_cast<int16_t>(-nMagnitude) : nMagnitude;
    }
    result = 0;
}

// --- Connection, number text and name ---

CGraphicItem* CPin::ResolveConnection(CStatus& status) const {
    auto* pThis = const_cast<CPin*>(this);
    // A linked wire decides alone. If the wire has no connection item the answer is not found, and
    // the pin's point is not tried instead.
    if (CPolylineElement* pLink = CPageConnectivity::Get().GetPinWireLink(pThis)) {
        CGraphicItem* pItem = pLink->GetConnectionItem();
        status = pItem != nullptr ? 0 : WD_E_NOT_FOUND;
        return pItem;
    }
    CDrawingPage* pPage = GetPage();
    if (pPage == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    // A pin without a wire is resolved by the page connectivity, which needs the page; that is why
    // a pin without one has already been turned away.
    return CPageConnectivity::Get().ResolveOwner(pPage, pThis, status);
}

CString CPin::GetNetName(CStatus& status) const {
    // The look-up has a status of its own, so whatever made it fail, the caller sees the one code
    // WD_E_NO_NET.
    CStatus lookup;
    CGraphicItem* pItem = ResolveConnection(lookup);
    if (pItem == nullptr) {
        status = WD_E_NO_NET;
        return CString();
    }
    return pItem->GetObjectNameRef(status);
}

CListEntry* CPin::GetOwnerEntry() const {
    // Kind 14, the preview, derives from CKind13Element, so the cast holds for both kinds. Other
    // owners have no list entry.
    const int nOwnerKind = m_pOwner != nullptr ? m_pOwner->Kind() : 0;
    return nOwnerKind == 13 || nOwnerKind == 14 ? static_cast<CKind13Element*>(m_pOwner)->GetEntry()
                                                : nullptr;
}

CString CPin::GetDefinitionText(CStatus& status) const {
    CListEntry* pEntry = GetOwnerEntry();
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return CString();
    }
    CStatus ignored;
    // The entry's values run parallel to the definition's signal slots, so the pin's index selects
    // its value: a pin numbered 3 or -3 reads position 2.
    return pEntry->GetValueAt(GetIndex(ignored), status);
}

void CPin::AppendDefinitionText(std::string& text, CStatus& status) const {
    CListEntry* pEntry = GetOwnerEntry();
    CStatus ignored;
    // GetValueAt's texts of an empty slot and of a bad position are empty.
    const CListValue* pValue = pEntry != nullptr ? pEntry->GetValue(GetIndex(ignored)) : nullptr;
    // The text is left as it was when there is no entry or no value, and AppendNumberText builds
    // on that not-found code.
    if (pValue == nullptr) {
        status = WD_E_NOT_FOUND;
        return;
    }
    status.Clear();
    text.append(pValue->text.View());
}

void CPin::AppendNumberText(std::string& text, CModelObject* pSignal) const {
    // CPin::GetPropertyText over the number row (the pin's own rows, kind 84's are its parent's).
    const size_t nStart = text.size();
    CStatus status;
    AppendDefinitionText(text, status);
    // Only a not-found answer leads on to the signal's own property. A value that exists but is
    // empty counts as the answer and stays empty.
    if (status.GetCode() != WD_E_NOT_FOUND || pSignal == nullptr)
        return;
    text.resize(nStart);
    CString name;
    name.LoadString(3496);
    text.append(pSignal->GetPropertyText(name, status).View());
}

int CPin::GetDefinitionCode(CStatus& status) const {
    const int nOwnerKind = m_pOwner != nullptr ? m_pOwner->Kind() : 0;
    status = 0;
    // Kind 12 elements have no list entry, and for them 0 is a valid answer with a good status.
    // For a missing owner, another kind or a missing entry the same 0 comes with WD_E_NOT_FOUND.
    if (nOwnerKind == 12)
        return 0;
    CListEntry* pEntry = nullptr;
    if (nOwnerKind == 13 || nOwnerKind == 14)
        pEntry = static_cast<CKind13Element*>(m_pOwner)->GetEntry();
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return 0;
    }
    CStatus ignored;
    return pEntry->GetValueCodeAt(GetIndex(ignored), status);
}

void CPin::SetNumberText(CStatus& result, const CString& text) {
    CString property;
    property.LoadString(3496);
    CStatus status;
    // The text is kept as a user property of the pin, changed when it is there and added when not,
    // so that repeated calls leave a single property. Its name comes from string 3496, which is
    // also the title of the number row in the property table.
    if (FindUserProperty(property, status) != nullptr)
        SetUserPropertyValue(result, property, text);
    else
        AddUserProperty(property, text, result);
}

namespace {
// One point is shared by all pins. GetLastSignalPoint hands out a reference to it, so its value
// changes with the next GetSignalPoint of any pin; copy it to keep it.
POINT g_lastSignalPoint{0, 0};
} // namespace

POINT CPin::GetSignalPoint(CStatus& status) const {
    CModelObject* pSignal = GetSignal(status);
    // This is the signal's first point, whereas the pin's own position comes from the second. Both
    // go through the owner's anchor function to become page coordinates.
    POINT first = wd_signal::FirstPoint(pSignal);
    // The failure of a missing signal is dropped here. Such a pin gets the page position of the
    // definition's origin, and the status then reports only the anchor calculation.
    status = 0;
    g_lastSignalPoint = m_pOwner != nullptr ? m_pOwner->GetAnchor(first.x, first.y, status) : first;
    return g_lastSignalPoint;
}

const POINT& CPin::GetLastSignalPoint() {
    return g_lastSignalPoint;
}

CString CPin::GetPropertyText(const CString& name, CStatus& status) {
    CString text = CModelObject::GetPropertyText(name, status);
    // Any answer other than not found is final, so the pin's own property hides one of the same
    // name on its signal.
    if (status.GetCode() != WD_E_NOT_FOUND)
        return text;
    // The signal look-up uses a separate status, so without a signal the caller still gets the
    // not-found code of the pin's own search.
    CStatus signalStatus;
    CModelObject* pSignal = GetSignal(signalStatus);
    if (pSignal == nullptr)
        return text;
    return pSignal->GetPropertyText(name, status);
}

CPropertyEnumerator* CPin::CreatePropertyEnumerator(CStatus& status) {
    status = 0;
    return new CPinPropertyEnumerator(this);
}

CPinPropertyEnumerator::CPinPropertyEnumerator(CPin* pPin) : CPropertyEnumerator(pPin), m_given(10) {}

CPinPropertyEnumerator::~CPinPropertyEnumerator() {
    // The signal's enumerator was created for this object in Next and belongs to it.
    delete m_pSignalEnum;
}

CStatus CPinPropertyEnumerator::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable,
                                     BOOL& rUser) {
    void* pSeen = nullptr;
    // The first phase gives the pin's own properties. Its end is any failure of the base
    // enumerator, after which the signal's enumerator is made once and the later calls go straight
    // to the second phase.
    while (!m_bSignalPhase) {
        CStatus status = CPropertyEnumerator::Next(rName, rValue, rType, rSettable, rUser);
        if (status.IsFailure()) {
            m_bSignalPhase = true;
            CStatus signalStatus;
            CModelObject* pSignal = static_cast<CPin*>(m_pObject)->GetSignal(signalStatus);
            m_pSignalEnum = pSignal != nullptr ? pSignal->CreatePropertyEnumerator(signalStatus) : nullptr;
            break;
        }
        // A built-in name already given is passed over, while a user property is returned even
        // when its name has occurred. Either way the name is remembered for the signal phase.
        if (!rUser && m_given.Lookup(rName, pSeen))
            continue;
        m_given.SetAt(rName, nullptr);
        return status;
    }
    while (m_pSignalEnum != nullptr) {
        CString name, value;
        int nType = 0;
        BOOL bSettable = FALSE, bUser = FALSE;
        if (m_pSignalEnum->Next(name, value, nType, bSettable, bUser).IsFailure())
            break;
        // Names the pin has given are skipped, in keeping with GetPropertyText, where the pin's
        // value comes before the signal's. If both have a property "A", the list shows it once,
        // with the pin's value.
        if (m_given.Lookup(name, pSeen))
            continue;
        m_given.SetAt(name, nullptr);
        rName = name;
        rValue = value;
        // Whatever the signal's enumerator says of type and origin, its properties are presented
        // as settable user properties of type 0.
        rType = 0;
        rSettable = TRUE;
        rUser = TRUE;
        return CStatus(0);
    }
    return End(rName, rValue, rSettable, rUser);
}

void CPin::SetName(CStatus& result, const CString& name) {
    // Pins of a kind 12 element do not keep a name of their own; the request is forwarded and none
    // of the checks below apply to it.
    if (m_pOwner != nullptr && m_pOwner->Kind() == 12) {
        ForwardSetName(result, name);
        return;
    }
    CStatus status;
    // A width of 0 or more marks the name as a range, and only a range pin has members to stand
    // for it. Other pins refuse such a name and remain unchanged.
    if (GetRangeNameWidth(name) >= 0 && GetKind(status) != WD_KIND_RANGE_PIN) {
        result = WD_E_RANGE_NAME;
        return;
    }
    CString property;
    property.LoadString(3495);
    if (FindUserProperty(property, status) != nullptr)
        SetUserPropertyValue(result, property, name);
    else
        AddUserProperty(property, name, result);
}

// --- Property items ---

CPropertyItem* CPin::AddPropertyItem(CStatus& status, CPropertyItem& source) {
    NoteOwnerChange();
    // The pin gets its own copy of the source item, with itself as parent, and owns it until the
    // item is removed or the pin is deleted.
    auto* pItem = new CPropertyItem(this, source);
    m_propertyItems.Add(pItem);
    status = 0;
    return pItem;
}

void CPin::RemovePropertyItem(CStatus& result, CPropertyItem* pItem) {
    DeleteOwned(result, m_propertyItems, pItem, [this] { NoteOwnerChange(); });
}

// No change is noted here, because the callers are the destructor and the record reader, neither
// of which is an edit.
void CPin::DeletePropertyItems() {
    for (int i = m_propertyItems.GetSize() - 1; i >= 0; --i)
        delete static_cast<CPropertyItem*>(m_propertyItems.GetAt(i));
    m_propertyItems.RemoveAll();
}

CModelObject* CPinItemIter::Next(CStatus& status) {
    return NextInArray(static_cast<CPin*>(m_pOwner)->GetPropertyItems(), status);
}

// --- Records ---

int32_t CPin::StoredLinkId(bool bSecondLayout) const {
    auto* pSelf = const_cast<CPin*>(this);
    // A wire link is stored in both layouts as the wire's element id.
    if (CPolylineElement* pLink = CPageConnectivity::Get().GetPinWireLink(pSelf))
        return pLink->GetElementId();
    CDrawingPage* pPage = GetPage();
    if (bSecondLayout || pPage == nullptr)
        return 0;
    CStatus status;
    // In the first layout -1 marks a pin without a wire that has a connection and shares its point
    // with other objects. LoadAny reads it as a sign not to register the pin under its global
    // name. The second layout writes 0 instead.
    if (CPageConnectivity::Get().ResolveOwner(pPage, pSelf, status) != nullptr &&
        pPage->CountObjectsAtPoint(m_x, m_y) >= 2)
        return -1;
    return 0;
}

// The fields after the base record are number, x, y, link id, connection number, item count and
// items. LoadAny reads the same order and widths in both layouts, so a change here needs the same
// change there.
void CPin::SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    SaveBaseAny(result, pStream, bSecondLayout);
    if (result.IsFailure())
        return;
    result = RunGuarded([&] {
        WriteI16(pStream, m_nNumber);
        WriteI16(pStream, m_x);
        WriteI16(pStream, m_y);
        CPageConnectivity& connectivity = CPageConnectivity::Get();
        CPolylineElement* pLink = connectivity.GetPinWireLink(this);
        WriteI32(pStream, StoredLinkId(bSecondLayout));
        CGraphicItem* pItem = nullptr;
        // The connection number is looked up only for a pin without a wire. A linked pin writes 0,
        // as its connection follows from the wire.
        if (pLink == nullptr && GetPage() != nullptr) {
            CStatus ignored;
            pItem = connectivity.ResolveOwner(GetPage(), this, ignored);
        }
        WriteI32(pStream, pItem != nullptr ? pItem->GetNumber() : 0);
        WriteI16(pStream, static_cast<int16_t>(m_propertyItems.GetSize()));
        CStatus status;
        for (int i = 0; i < m_propertyItems.GetSize() && !status.IsFailure(); ++i)
            static_cast<CPropertyItem*>(m_propertyItems.GetAt(i))
                ->SaveInLayout(status, pStream, bSecondLayout);
        return status;
    });
}

void CPin::LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    LoadBaseAny(result, pStream, bSecondLayout);
    if (result.IsFailure())
        return;
    result = RunGuarded([&] {
        m_nNumber = ReadI16(pStream);
        m_x = ReadI16(pStream);
        m_y = ReadI16(pStream);
        int32_t nLinkId = ReadI32(pStream);
        int32_t nItemNumber = ReadI32(pStream);
        int16_t nCount = ReadI16(pStream);
        // The count is checked before it is used for reading. With at least 3 bytes an item, a
        // count of 10 calls for 30 bytes or more.
        CheckCount(pStream, nCount, kMinItemRecord);

        bool bUnresolved = false;
        CDrawingPage* pPage = GetPage();
        // In the second layout the two references are read to keep the stream in step but are not
        // resolved here.
        if (!bSecondLayout && pPage != nullptr) {
            CStatus status;
            CPolylineElement* pWire = nullptr;
            if (nLinkId > 0) {
                // Wires and connections are found on the page by id, so they must have been loaded
                // before the elements whose pins refer to them. A reference that finds nothing is
                // remembered and reported at the end.
                pWire = static_cast<CPolylineElement*>(pPage->FindElementById(nLinkId, status));
                bUnresolved = pWire == nullptr;
            }
            CGraphicItem* pItem = nullptr;
            if (nItemNumber != 0) {
                pItem = wd_page::FindConnectionItemById(pPage, nItemNumber, status);
                bUnresolved = bUnresolved || pItem == nullptr;
            }
            if (pWire != nullptr)
                pItem = nullptr; // a linked pin belongs to its wire's connection
            // The pin is registered only when it has a connection without a wire, its link id is
            // not -1 and its signal has a global name. That last test goes through the owner's
            // definition, which must be set before the pins are read.
            BOOL bRegister = pWire == nullptr && pItem != nullptr && nLinkId != -1 && HasGlobalName(status);
            if (pWire != nullptr || pItem != nullptr)
                CPageConnectivity::Get().RestorePin(pPage, this, pWire, pItem, bRegister);
        }

        // Items from an earlier load are dropped first, so that loading again replaces them rather
        // than adding to them.
        DeletePropertyItems();
        for (int i = 0; i < nCount; ++i) {
            CStatus status;
            CPropertyItem* pItem = LoadPropertyItem(this, pStream, bSecondLayout, status);
            // Reading stops at the first bad item. The items read so far are already owned by the
            // pin and go with it.
            if (pItem == nullptr)
                return status;
            m_propertyItems.Add(pItem);
        }
        // An unresolved reference is reported only after the items are read, so the pin is
        // complete and the stream stands behind its record.
        return bUnresolved ? CStatus(WD_E_UNRESOLVED_REFERENCE) : CStatus();
    });
}

void CPin::Load(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, false);
}

void CPin::Save(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, false);
}

void CPin::Load2(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, true);
}

void CPin::Save2(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, true);
}

// --- CInstancePin ---

int CInstancePin::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_INSTANCE_PIN;
}

CString CInstancePin::GetPinName(CStatus& status) const {
    return GetSignalName(status);
}

BOOL CInstancePin::IsNumberNegative(CStatus& status) const {
    status = 0;
    return GetNumber() < 0;
}

CString CInstancePin::GetSignalName(CStatus& status) const {
    CModelObject* pSignal = SignalForAnswer(this, status);
    return wd_signal::DisplayName(pSignal);
}

int32_t CInstancePin::GetSignalValue(CStatus& status) const {
    CModelObject* pSignal = SignalForAnswer(this, status);
    return wd_signal::SignalType(pSignal);
}

// The point is in the definition's coordinates. For the place on the page use GetConnectionPoint,
// or GetSignalPoint for the first point.
POINT CInstancePin::GetSignalAnchor(CStatus& status) const {
    CModelObject* pSignal = SignalForAnswer(this, status);
    return wd_signal::SecondPoint(pSignal);
}

POINT CInstancePin::GetSignalFirstPoint(CStatus& status) const {
    CModelObject* pSignal = SignalForAnswer(this, status);
    return wd_signal::FirstPoint(pSignal);
}

BOOL CInstancePin::GetSignalFlag(int nBit, CStatus& status) const {
    CModelObject* pSignal = SignalForAnswer(this, status);
    // A bit outside 0 to 15 answers FALSE instead of shifting too far. With flags 0x0004, bit 2
    // gives 1 and bit 1 gives 0.
    return nBit >= 0 && nBit < 16 && (wd_signal::Flags(pSignal) >> nBit & 1) != 0;
}

CDbIterator* CInstancePin::CreateAttributeIterator(CStatus& status) {
    status = 0;
    return new CPinItemIter(this);
}

CPropertyItem* CInstancePin::AddAttribute(CStatus& status, const CString& name, int16_t nValue1,
                                          int16_t nValue2, const LOGFONT& font, int nOrigin, uint8_t nExtra) {
    NoteOwnerChange();
    auto* pItem = new CPropertyItem(name, this, nValue1, nValue2, font, nOrigin, nExtra);
    PropertyItems().Add(pItem);
    status = 0;
    return pItem;
}

// --- CRangePin ---

CRangePin::CRangePin(CElementItem* pOwner, CModelObject* pSignal) : CInstancePin(pOwner, pSignal) {
    // The members come from the pin's name, which is found through its number, so they can be
    // built only after the base constructor has set it.
    BuildMembers();
}

// The readers' form has no number yet and so no members; Load or Load2 builds them.
CRangePin::CRangePin(CElementItem* pOwner) : CInstancePin(pOwner) {}

CRangePin::~CRangePin() {
    // Members point back to this pin and are deleted while it still exists. They do not detach
    // themselves, so the point index is not touched.
    DeleteMembers();
}

int CRangePin::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_RANGE_PIN;
}

void CRangePin::DeleteMembers() {
    for (int i = m_members.GetSize() - 1; i >= 0; --i)
        delete static_cast<CRangeMemberPin*>(m_members.GetAt(i));
    m_members.RemoveAll();
}

void CRangePin::BuildMembers() {
    // The list is rebuilt from nothing, so pointers to earlier members are invalid after this
    // call.
    DeleteMembers();
    CStatus status;
    CRangeName range(GetPinName(status));
    for (;;) {
        // The range hands out its names one by one and ends with a failure status. The order of
        // the names fixes each member's position, which ResolveConnection relies on.
        const CString& member = range.NextMember(status);
        if (status.IsFailure())
            break;
        m_members.Add(new CRangeMemberPin(member, this));
    }
}

int CRangePin::IndexOfMember(const CRangeMemberPin* pMember) const {
    for (int i = 0; i < m_members.GetSize(); ++i)
        if (m_members.GetAt(i) == pMember)
            return i;
    return -1;
}

CRangeMemberPin* CRangePin::GetMember(int nIndex, CStatus& status) const {
    if (nIndex < 0 || nIndex >= m_members.GetSize()) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status = 0;
    return static_cast<CRangeMemberPin*>(m_members.GetAt(nIndex));
}

void CRangePin::Load(CStatus& result, CFile* pStream) {
    CPin::Load(result, pStream);
    // The record holds no members. They are derived from the signal's name once the base record
    // has supplied the pin's number.
    if (result == 0)
        BuildMembers();
}

void CRangePin::Load2(CStatus& result, CFile* pStream) {
    CPin::Load2(result, pStream);
    if (result == 0)
        BuildMembers();
}

// --- CRangeMemberPin ---

CRangeMemberPin::CRangeMemberPin(const CString& memberName, CRangePin* pParent)
    : CInstancePin(pParent->GetOwner()), m_pParent(pParent), m_memberName(memberName) {
    // A member is not placed at a point of its own; its parent is the pin on the page. Without
    // this line, deleting a member would try to detach it from the point index.
    m_bDetachOnDelete = false;
}

int CRangeMemberPin::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_RANGE_MEMBER_PIN;
}

CString CRangeMemberPin::GetPinName(CStatus& status) const {
    status = 0;
    return m_memberName;
}

void CRangeMemberPin::AppendPinName(std::string& text, CModelObject*) const {
    text.append(m_memberName.View());
}

CString CRangeMemberPin::GetPinNameWithSignal(CModelObject*) const {
    return m_memberName;
}

int CRangeMemberPin::GetIndex(CStatus& status) const {
    // All members share the parent's slot, and with it the parent's signal.
    return m_pParent->GetIndex(status);
}

BOOL CRangeMemberPin::IsExcluded(CStatus& status) const {
    return m_pParent->IsExcluded(status);
}

BOOL CRangeMemberPin::IsExcludedWithFlags(uint16_t) const {
    CStatus ignored;
    // The flags passed in are not used: the parent decides from its own signal, so a range is
    // excluded or kept as a whole.
    return m_pParent->IsExcluded(ignored);
}

BOOL CRangeMemberPin::IsAttachable(CStatus& status) const {
    return m_pParent->IsAttachable(status);
}

CString CRangeMemberPin::GetPropertyText(const CString& name, CStatus& status) {
    CString pinName;
    pinName.LoadString(3495);
    // Only the property named by string 3495, the pin name, differs between members. Everything
    // else, user properties included, is the parent's.
    if (name == pinName) {
        status = 0;
        return m_memberName;
    }
    return m_pParent->GetPropertyText(name, status);
}

BOOL CRangeMemberPin::HasGlobalName(CStatus& status) const {
    return m_pParent->HasGlobalName(status);
}

CGraphicItem* CRangeMemberPin::ResolveConnection(CStatus& status) const {
    CGraphicItem* pParentItem = m_pParent->ResolveConnection(status);
    if (pParentItem == nullptr)
        return nullptr;
    // Members and the items of the parent's connection are matched by position: the member at
    // position 2 takes the third item. A connection that is no CGraphicItemB, has too few items or
    // an empty place there gives not found.
    const int nPosition = m_pParent->IndexOfMember(this);
    auto* pBus = dynamic_cast<CGraphicItemB*>(pParentItem);
    const CShortPtrArray* pItems = pBus != nullptr ? pBus->GetMemberItems() : nullptr;
    if (pItems == nullptr || nPosition < 0 || nPosition >= pItems->GetSize() ||
        pItems->GetAt(nPosition) == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status = 0;
    return static_cast<CGraphicItem*>(pItems->GetAt(nPosition));
}

// --- The pins' property table ---

namespace {

// The table is found by kind: an object of a pin kind that is no pin (a stand-in) answers
// 0x80050c81 and is neither read nor written as one.
template <auto Get>
auto PinRow(CModelObject* p, CStatus& status) -> decltype(Get(static_cast<CPin*>(p), status)) {
    // The accessor is a template argument, so each table row becomes a plain function taking a
    // model object. AsPin makes the class test before the accessor sees the object.
    CPin* pPin = p != nullptr ? p->AsPin() : nullptr;
    if (pPin == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return {};
    }
    return Get(pPin, status);
}

template <void (*Append)(CPin*, std::string&, CStatus&)>
void PinRowAppend(CModelObject* p, std::string& text, CStatus& status) {
    CPin* pPin = p != nullptr ? p->AsPin() : nullptr;
    if (pPin == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return;
    }
    Append(pPin, text, status);
}

template <class V, void (*Set)(CStatus&, CPin*, V)>
void PinRowSet(CStatus& result, CModelObject* p, V value) {
    CPin* pPin = p != nullptr ? p->AsPin() : nullptr;
    if (pPin == nullptr) {
        result = WD_E_NOT_AVAILABLE;
        return;
    }
    Set(result, pPin, value);
}

// A range member answers its own name and connection; every other row is its parent's.
CPin* Subject(CPin* pPin) {
    CStatus status;
    if (pPin->GetKind(status) == WD_KIND_RANGE_MEMBER_PIN)
        return static_cast<CRangeMemberPin*>(pPin)->GetParent();
    return pPin;
}

CModelObject* SignalOf(CPin* pPin) {
    CStatus ignored;
    return Subject(pPin)->GetSignal(ignored);
}

CString PinName(CPin* p, CStatus& status) {
    return p->GetPinName(status);
}

void AppendPinName(CPin* p, std::string& text, CStatus& status) {
    // The pin itself is asked here, not its Subject, so that a range member gives its own name.
    CModelObject* pSignal = SignalForAnswer(p, status);
    p->AppendPinName(text, pSignal);
}

void SetPinName(CStatus& result, CPin* p, const CString& value) {
    // Reading a name and setting it differ for a range member: the new name goes to the parent
    // range pin.
    Subject(p)->SetName(result, value);
}

CString NumberText(CPin* p, CStatus& status) {
    return Subject(p)->GetDefinitionText(status);
}

void AppendNumberText(CPin* p, std::string& text, CStatus& status) {
    Subject(p)->AppendDefinitionText(text, status);
}

int16_t SignalType(CPin* p, CStatus& status) {
    status = 0;
    return static_cast<int16_t>(wd_signal::SignalType(SignalOf(p)));
}

CString NetName(CPin* p, CStatus& status) {
    return p->GetNetName(status);
}

int32_t SignalIndex(CPin* p, CStatus& status) {
    return p->GetIndex(status);
}

int32_t Mirrored(CPin* p, CStatus& status) {
    status = 0;
    return Subject(p)->IsMirrorFlagSet();
}

void SetMirrored(CStatus& result, CPin* p, int32_t value) {
    Subject(p)->SetMirrorFlag(result, value != 0);
}

int32_t FirstX(CPin* p, CStatus& status) {
    status = 0;
    // These two rows give the point as the definition has it, while PointX and PointY give the
    // pin's place on the page.
    return wd_signal::FirstPoint(SignalOf(p)).x;
}

int32_t FirstY(CPin* p, CStatus& status) {
    status = 0;
    return wd_signal::FirstPoint(SignalOf(p)).y;
}

int32_t PointX(CPin* p, CStatus& status) {
    return Subject(p)->GetConnectionPoint(status).x;
}

int32_t PointY(CPin* p, CStatus& status) {
    return Subject(p)->GetConnectionPoint(status).y;
}

template <int nBit>
int32_t SignalFlag(CPin* p, CStatus& status) {
    status = 0;
    return (wd_signal::Flags(SignalOf(p)) >> nBit) & 1;
}

int32_t Attachable(CPin* p, CStatus& status) {
    return p->IsAttachable(status);
}

// The name row must stay first, because GetPinRowText recognises it by its address, and the end
// row must stay last. The number row has no setter and can only be read.
const CPropertyDesc s_pinProperties[] = {
    WdTextProperty(3495, 1, PinRow<PinName>, PinRowSet<const CString&, SetPinName>,
                   PinRowAppend<AppendPinName>),
    WdTextProperty(3496, 1, PinRow<NumberText>, nullptr, PinRowAppend<AppendNumberText>),
    WdEnumProperty(3497, WD_TYPE_ENUM7, 1, PinRow<SignalType>),
    WdTextProperty(3816, 1, PinRow<NetName>),
    WdIntProperty(3828, WD_TYPE_INT_B, 1, PinRow<SignalIndex>),
    WdIntProperty(3827, WD_TYPE_BOOL, 1, PinRow<Mirrored>, PinRowSet<int32_t, SetMirrored>),
    WdIntProperty(3471, WD_TYPE_INT_B, 0, PinRow<FirstX>),
    WdIntProperty(3472, WD_TYPE_INT_B, 0, PinRow<FirstY>),
    WdIntProperty(3461, WD_TYPE_INT_B, 0, PinRow<PointX>),
    WdIntProperty(3462, WD_TYPE_INT_B, 0, PinRow<PointY>),
    WdIntProperty(3498, WD_TYPE_BOOL, 0, PinRow<SignalFlag<0>>),
    WdIntProperty(3499, WD_TYPE_BOOL, 0, PinRow<SignalFlag<1>>),
    WdIntProperty(3500, WD_TYPE_BOOL, 0, PinRow<SignalFlag<2>>),
    WdIntProperty(3501, WD_TYPE_BOOL, 0, PinRow<SignalFlag<3>>),
    WdIntProperty(3502, WD_TYPE_BOOL, 0, PinRow<SignalFlag<4>>),
    WdIntProperty(3835, WD_TYPE_BOOL, 0, PinRow<Attachable>),
    WdEndOfProperties(),
};

// Every pin kind reads the same rows.
const CKindTableRegistrar s_pinTable(WD_KIND_PIN, 0, s_pinProperties);
const CKindTableRegistrar s_instancePinTable(WD_KIND_INSTANCE_PIN, 0, s_pinProperties);
const CKindTableRegistrar s_rangePinTable(WD_KIND_RANGE_PIN, 0, s_pinProperties);
const CKindTableRegistrar s_rangeMemberPinTable(WD_KIND_RANGE_MEMBER_PIN, 0, s_pinProperties);

} // namespace

CString GetPinRowText(const CPropertyDesc& row, CPin* pPin, CModelObject* pSignal, CStatus& status) {
    // PinRow<PinName>: GetPinName answers with no failure.
    if (&row == &s_pinProperties[0]) {
        status.Clear();
        // The caller has already looked up the signal, and passing it in saves a second look-up
        // for each pin. The other rows go through the general text function and find the signal
        // themselves.
        return pPin->GetPinNameWithSignal(pSignal);
    }
    return row.GetAsText(pPin, status);
}

CPin* NewPinOfStoredKind(CElementItem* pOwner, int nKind) {
    switch (nKind) {
    case WD_KIND_INSTANCE_PIN:
    // A stored range member is read as an ordinary instance pin, since a member can exist only
    // with a parent range pin, which builds its members itself.
    case WD_KIND_RANGE_MEMBER_PIN:
        return new CInstancePin(pOwner);
    case WD_KIND_RANGE_PIN:
        return new CRangePin(pOwner);
    // Any other kind byte gives a plain pin rather than an error. The caller owns the new pin and
    // still has to load its record.
    default:
        return new CPin(pOwner);
    }
}
