/*
 * Implements page elements that carry pins, the instance built on them from a list entry and a
 * definition, and the unplaced preview of such an instance. An element makes its pins from the
 * definition's signals, computes their points from its placement and enters them in the page's
 * point index. Changes follow a fixed order: note the change for the edit capture, detach the
 * pins, store the new value, reposition the pins. Records exist in two layouts, one with name
 * table indexes and one with full texts. At the end, static tables register the operations and
 * property rows by kind.
 */
#include "elements/instances/instance_element.h"

#include "dbcore/document/external_copy.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/owned_array.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/record_io.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_access.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"

#include <cstring>
#include <memory>

using namespace wd_record;

namespace {

// A signal of this kind gets a CInstancePin and any other a CRangePin, both in AppendPinFor and in
// the preview.
constexpr int kKindSingleSignal = 26;
// What the list's caption is followed by in an instance's text.
const char s_szTextSeparator[] = ": ";
// The smallest pin record: base part (kind byte, property count) and the 16 bytes of fields.
constexpr ULONGLONG kMinPinRecord = 19;

bool SameText(const CString& a, const CString& b) {
    return std::strcmp(a, b) == 0;
}

// The text is interned before the lookup because it may not be in this document's table yet:
// InternText falls back to the engine's table when an element has no document.
int AtomIndexOf(CModelDocument* pDocument, const CString& text) {
    CStatus status;
    pDocument->InternName(text, status);
    return pDocument->FindNameAtom(text, status);
}

// The static object lives as long as the program, so the name pointers that InternText fills with
// its address stay valid.
const CString& EmptyText() {
    static const CString s_empty;
    return s_empty;
}

} // namespace

// --- CElementItem ---

void CElementItem::Construct() {
    // The array starts empty and grows by five. The three names share one interned empty text
    // until a setter or a record replaces them.
    m_pins.SetSize(0, 5);
    m_pAlternateName = InternText(CString());
    m_pDefinitionName = m_pAlternateName;
    m_pLibraryName = m_pAlternateName;
}

CElementItem::CElementItem(CDrawingPage* pPage, int nKind) : CTableElement(pPage, nKind) {
    Construct();
}

// The position starts at the left top corner of the frame and is stored without noting a change.
// The kind 13 constructor runs after this one and stores its own x and y over it.
CElementItem::CElementItem(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition,
                           int nKind)
    : CTableElement(pPage, nId, name, pDefinition, nKind) {
    Construct();
    CStatus ignored;
    RECT frame = GetFrame(ignored);
    StorePosition(frame.left, frame.top);
}

CElementItem::~CElementItem() {
    DeletePins();
}

// The element owns its pins, and this loop just frees them. Taking them out of the point index and
// off their wires is the work of DetachPin and RemovePin, so a placed element has to be detached
// before it is destroyed.
void CElementItem::DeletePins() {
    for (int i = 0; i < m_pins.GetSize(); ++i)
        delete GetPin(i);
    m_pins.RemoveAll();
}

// The document's table comes first, then the engine's. With neither, the text is dropped and the
// empty one is returned. The caller gets a pointer into a table and must not delete it.
const CString* CElementItem::InternText(const CString& text) {
    CStatus status;
    if (CModelDocument* pDocument = GetDocument(status))
        return pDocument->InternName(text, status);
    if (g_modelEngine != nullptr)
        return g_modelEngine->InternName(text, status);
    return &EmptyText();
}

// Has to run before the member is written, so that the capture can still see the old value. Text,
// name and state setters pass 0; changes to pins, placement, list entry or attributes pass 1. An
// element without a page, such as a preview, records nothing.
void CElementItem::NoteChangeFlag(int nPropagate) {
    if (GetPage() != nullptr)
        CEditSession::NoteChange(GetPage(), this, nPropagate);
}

void CElementItem::NoteAttributeChange(CStatus& status) {
    status = 0;
    NoteChangeFlag(1);
}

// --- Texts and names ---

void CElementItem::SetText(CStatus& result, const CString& text) {
    NoteChangeFlag(0);
    m_text = text;
    result = 0;
}

// The pointer comes in by reference, so one routine serves all three name members. The old text is
// not freed, as it belongs to the table.
void CElementItem::SetInternedName(CStatus& result, const CString*& rpName, const CString& name) {
    NoteChangeFlag(0);
    rpName = InternText(name);
    result = 0;
}

void CElementItem::SetAlternateName(CStatus& result, const CString& name) {
    SetInternedName(result, m_pAlternateName, name);
}

void CElementItem::SetDefinitionName(CStatus& result, const CString& name) {
    SetInternedName(result, m_pDefinitionName, name);
    // A library name has no meaning without a definition name, so clearing one clears both. Code
    // that copies the pair has to set the definition first and the library second.
    if (name.IsEmpty())
        m_pLibraryName = m_pDefinitionName;
}

void CElementItem::SetLibraryName(CStatus& result, const CString& name) {
    SetInternedName(result, m_pLibraryName, name);
}

// The scan covers the instances of the element's own page, so the same name may stand on two
// pages. Ids are treated more strictly, see SetIdChecked.
bool CElementItem::NameTakenOnPage(const CString& name) const {
    if (GetPage() == nullptr)
        return false;
    const CShortPtrArray& list = GetPage()->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < list.GetSize(); ++i) {
        auto* pOther = static_cast<CTableElement*>(list.GetAt(i));
        // The atoms, not GetName: an unnamed element answers its id as a name.
        if (pOther != this && pOther->GetNameAtom() != nullptr && SameText(*pOther->GetNameAtom(), name))
            return true;
    }
    return false;
}

void CElementItem::SetName(CStatus& result, const CString& name) {
    result = 0;
    if (GetNameAtom() != nullptr && SameText(*GetNameAtom(), name))
        return;
    // Several elements may be unnamed at once, so an empty name skips the check. The check comes
    // before NoteChangeFlag: a refused name leaves no recorded change.
    if (!name.IsEmpty() && NameTakenOnPage(name)) {
        result = WD_E_INSTANCE_NAME_TAKEN;
        return;
    }
    NoteChangeFlag(0);
    CTableElement::SetName(result, name);
}

// --- State ---

void CElementItem::SetState(CStatus& result, int nState) {
    NoteChangeFlag(0);
    // State and flag share one word. The element's present flag bit is merged in here, just as
    // SetStateFlag leaves the other bits alone.
    m_nState = static_cast<uint16_t>(nState | (m_nState & WD_STATE_FLAG));
    result = 0;
}

void CElementItem::SetStateFlag(CStatus& result, BOOL bFlag) {
    NoteChangeFlag(0);
    m_nState = static_cast<uint16_t>(bFlag ? m_nState | WD_STATE_FLAG : m_nState & ~WD_STATE_FLAG);
    result = 0;
}

// Reduces the state to 0 or 1. States 0 and 1 answer for themselves, while WD_STATE_DEFAULT asks
// the document: a kind 13 element with option A set to 5 gives 1, and with option A at 0 it gives
// 0. Where no answer can be found the result is 1 with a failure in status.
int CElementItem::CheckState(CStatus& status) {
    status = 0;
    switch (GetState()) {
    case 0:
        return 0;
    case 1:
        return 1;
    case WD_STATE_DEFAULT: {
        CModelDocument* pDocument = GetDocument(status);
        status = 0;
        if (pDocument == nullptr) {
            status = WD_E_NO_DOCUMENT_FOR_STATE;
            return 1;
        }
        // The document's two default switches: option A for kind 13, option B for the others.
        return (Kind() == 13 ? pDocument->GetOptionA() : pDocument->GetOptionB()) != 0 ? 1 : 0;
    }
    default:
        status = WD_E_GENERAL;
        return 1;
    }
}

// The failure from CheckState is dropped, but its answer of 1 is kept, so an element whose state
// cannot be settled counts as unbound. With state 0 it takes both names to be bound.
BOOL CElementItem::IsUnbound(CStatus& status) {
    int nState = CheckState(status);
    status = 0;
    return nState == 1 || GetLibraryName().IsEmpty() || GetDefinitionName().IsEmpty();
}

// --- Definition for the hierarchy ---

RECT CElementItem::GetFrameOfDefinition(CStatus& status) {
    // A definition that is neither a drawing nor a container gives a rectangle of zeros, and so
    // does a missing one, since the casts of a null pointer give null.
    status = 0;
    CModelObject* pDefinition = GetDefinition();
    if (auto* pDrawing = dynamic_cast<CDrawing*>(pDefinition))
        return pDrawing->GetBounds(status);
    if (auto* pContainer = dynamic_cast<CGraphicContainer*>(pDefinition))
        return pContainer->GetBounds(status);
    return RECT{0, 0, 0, 0};
}

namespace {

// The stored path resolved as the design's source documents are (its folder, then the library
// folders; regular files only), then opened or shared through the engine.
CModelDocument* OpenLibrary(CModelDocument* pDesign, const CString& storedPath) {
    // A missing document, a missing engine and an unresolved path all answer nullptr without a
    // reason; the callers supply their own error or give up.
    if (pDesign == nullptr)
        return nullptr;
    CString resolved;
    CModelEngine* pEngine = pDesign->GetModelEngine();
    if (pEngine == nullptr || ResolveSourceDocumentPath(*pDesign, storedPath, resolved) != 0)
        return nullptr;
    CStatus status;
    return pEngine->OpenDocument(resolved, status);
}

// Takes the pin out of its wire link's pins and forgets the link.
void UnlinkPinFromWire(CPageConnectivity& connectivity, CPolylineElement* pLink, CPin* pPin) {
    // The link is kept on two sides, in the wire's pin array and in the connectivity's record for
    // the pin. Both have to go, or one side would still lead to a pin that is detached or deleted.
    CShortPtrArray& pins = pLink->GetPins();
    for (int i = 0; i < pins.GetSize(); ++i)
        if (pins.GetAt(i) == pPin) {
            pins.RemoveAt(i);
            break;
        }
    connectivity.ClearPinWireLink(pPin);
}

} // namespace

// A library name, when set, is binding: the definition is looked for in that library and nowhere
// else. Without one, the element's own document is searched first and then the document named as
// the element's source.
CModelObject* CElementItem::ResolveDefinition(CStatus& status) {
    status = 0;
    if (GetDefinitionName().IsEmpty()) {
        status = WD_E_NO_DEFINITION_NAME;
        return nullptr;
    }
    CModelDocument* pDocument = GetDocument(status);
    status = 0;
    CModelDocument* pSource = nullptr;
    if (!GetLibraryName().IsEmpty()) {
        pSource = OpenLibrary(pDocument, GetLibraryName());
    } else if (pDocument != nullptr) {
        CStatus lookup;
        // Kept in its own status, so that the failure of this first search can be reported if
        // there is no second document to try.
        if (CModelObject* pFound = pDocument->LoadItemContainer(GetDefinitionName(), lookup))
            return pFound;
        CStatus ignored;
        CString sourcePath = GetSourceName(ignored);
        if (sourcePath.IsEmpty() || std::strcmp(sourcePath, pDocument->GetPathName()) == 0) {
            status = lookup; // its own document was searched already
            return nullptr;
        }
        pSource = OpenLibrary(pDocument, sourcePath);
    }
    if (pSource == nullptr) {
        status = WD_E_LIBRARY_NOT_OPENED;
        return nullptr;
    }
    return pSource->LoadItemContainer(GetDefinitionName(), status);
}

// --- Id ---

bool CElementItem::IdTakenOn(const CDrawingPage* pPage, int32_t nId) const {
    const CShortPtrArray& list = pPage->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < list.GetSize(); ++i) {
        auto* pOther = static_cast<CTableElement*>(list.GetAt(i));
        if (pOther != this && pOther->GetElementId() == nId)
            return true;
    }
    return false;
}

// An id has to be free on all pages of the owner that can be loaded, not just on this one. The own
// page is searched first; the loop then loads the others one by one and stops at the first hit. A
// page that fails to load is passed over, and without an owner the own page is all that is
// checked.
void CElementItem::SetIdChecked(CStatus& result, int32_t nId) {
    result = 0;
    CDrawingPage* pPage = GetPage();
    bool bTaken = pPage != nullptr && IdTakenOn(pPage, nId);
    if (pPage != nullptr && pPage->GetOwner() != nullptr) {
        CPageOwner* pOwner = pPage->GetOwner();
        for (int i = 0, n = pOwner->GetPageCount(); i < n && !bTaken; ++i) {
            CStatus status;
            CDrawingPage* pOther = pOwner->LoadPageAt(i, status);
            bTaken = pOther != nullptr && pOther != pPage && IdTakenOn(pOther, nId);
        }
    }
    if (bTaken) {
        result = WD_E_ELEMENT_ID_TAKEN;
        return;
    }
    SetElementId(nId);
}

// --- Pins ---

POINT CElementItem::PinPoint(const CPin* pPin) {
    // The point is worked out from the signal and the element's anchor on every call. The pin
    // keeps a stored copy, which goes stale when the placement changes until UpdatePin or
    // RepositionPins stores it again.
    CStatus status;
    CModelObject* pSignal = pPin->GetSignal(status);
    POINT anchor = wd_signal::SecondPoint(pSignal);
    return GetAnchor(anchor.x, anchor.y, status);
}

// Adds the pin to the array and no more: no change is noted, no point is computed and the page's
// index is not touched. It serves construction and loading, where positions follow later. The
// signal must not be null.
CPin* CElementItem::AppendPinFor(CModelObject* pSignal) {
    CPin* pPin;
    if (pSignal->Kind() == kKindSingleSignal)
        pPin = new CInstancePin(this, pSignal);
    else
        pPin = new CRangePin(this, pSignal);
    m_pins.Add(pPin);
    return pPin;
}

template <typename TPin>
TPin* CElementItem::AddPinOf(CStatus& status, CModelObject* pSignal) {
    // The form for an element already in use: the change is noted first, then UpdatePin gives the
    // new pin its point and enters it in the page's index.
    NoteChangeFlag(1);
    auto* pPin = new TPin(this, pSignal);
    m_pins.Add(pPin);
    UpdatePin(pPin);
    status = 0;
    return pPin;
}

CInstancePin* CElementItem::AddPin(CStatus& status, CModelObject* pSignal) {
    return AddPinOf<CInstancePin>(status, pSignal);
}

CRangePin* CElementItem::AddRangePin(CStatus& status, CModelObject* pSignal) {
    return AddPinOf<CRangePin>(status, pSignal);
}

// The pin is taken out of the point index and off its wire before DeleteOwned, because those steps
// still read its coordinates and its link. After the call pPin must not be used.
void CElementItem::RemovePin(CStatus& result, CPin* pPin) {
    NoteChangeFlag(1);
    CDrawingPage* pPage = GetPage();
    if (pPage != nullptr) {
        DetachAtPoint(wd_page::PointIndex(pPage), pPin->GetX(), pPin->GetY(), pPin);
        CPageConnectivity& connectivity = CPageConnectivity::Get();
        CPolylineElement* pLink = connectivity.GetPinWireLink(pPin);
        // A wire that still has points just loses the pin. Otherwise the connectivity is asked for
        // the pin's owner, and when there is one the connections at the pin are marked.
        if (pLink != nullptr && pLink->GetPointCount() > 0) {
            UnlinkPinFromWire(connectivity, pLink, pPin);
        } else {
            CStatus status;
            if (connectivity.ResolveOwner(pPage, pPin, status) != nullptr)
                CEditSession::MarkConnections(pPage, pPin, 1);
        }
    }
    DeleteOwned(result, m_pins, pPin, [] {});
}

// The first match in pin order wins, and case counts. The two other searches below also return the
// first match and WD_E_NOT_FOUND when there is none.
CPin* CElementItem::FindChildByName(const CString& name, CStatus& status) const {
    for (int i = 0; i < m_pins.GetSize(); ++i) {
        CStatus ignored;
        if (SameText(GetPin(i)->GetPinName(ignored), name)) {
            status = 0;
            return GetPin(i);
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CPin* CElementItem::FindChildAtPoint(int32_t x, int32_t y, CStatus& status) const {
    for (int i = 0; i < m_pins.GetSize(); ++i) {
        CStatus ignored;
        POINT point = GetPin(i)->GetConnectionPoint(ignored);
        if (point.x == x && point.y == y) {
            status = 0;
            return GetPin(i);
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

// Compares the pin's index, not its place in the array; the two differ once a definition has a
// slot without a signal or AddMissingPins has appended a pin. A null element gives WD_E_NOT_FOUND.
CPin* FindChildById(const CElementItem* pElement, int nIndex, CStatus& status) {
    for (int i = 0; pElement != nullptr && i < pElement->GetPinCount(); ++i) {
        CStatus ignored;
        if (pElement->GetPin(i)->GetIndex(ignored) == nIndex) {
            status = 0;
            return pElement->GetPin(i);
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

void CElementItem::DetachPin(CPin* pPin) {
    CDrawingPage* pPage = GetPage();
    if (pPage == nullptr)
        return;
    CQuadNode& index = wd_page::PointIndex(pPage);
    // Uses the point stored in the pin, so it has to run before RepositionPins replaces that
    // point. Otherwise the index would keep an entry at the old place.
    DetachAtPoint(index, pPin->GetX(), pPin->GetY(), pPin);
    CPageConnectivity& connectivity = CPageConnectivity::Get();
    CPolylineElement* pLink = connectivity.GetPinWireLink(pPin);
    if (pLink != nullptr)
        UnlinkPinFromWire(connectivity, pLink, pPin);
    // What else lies at the point loses a neighbour, so it is noted as changed. The pin itself and
    // the wire just unlinked are left out.
    if (CPointNode* pNode = index.FindPoint(pPin->GetX(), pPin->GetY()))
        for (int i = 0; i < pNode->GetCount(); ++i) {
            auto* pObject = static_cast<CModelObject*>(pNode->GetAt(i));
            if (pObject != pPin && pObject != static_cast<CModelObject*>(pLink))
                CEditSession::NoteChange(pPage, pObject, 1);
        }
}

// Excluded pins are passed over, since UpdatePin and RepositionPins keep them out of the point
// index.
void CElementItem::DetachAllPins() {
    CChildIter iter(this, FALSE);
    CStatus status;
    while (CPin* pPin = iter.NextPin(status))
        DetachPin(pPin);
}

// Stores the new point first, as the index calls below use it. Without a page the pin still gets
// its point but enters no index.
void CElementItem::UpdatePin(CPin* pPin) {
    pPin->StorePosition(PinPoint(pPin));
    CDrawingPage* pPage = GetPage();
    if (pPage == nullptr)
        return;
    CStatus status;
    CQuadNode& index = wd_page::PointIndex(pPage);
    if (pPin->IsExcluded(status))
        DetachAtPoint(index, pPin->GetX(), pPin->GetY(), pPin);
    else
        AttachAtPoint(index, pPin->GetX(), pPin->GetY(), pPin, false);
}

void CElementItem::RepositionPins() {
    CDrawingPage* pPage = GetPage();
    // Excluded pins are visited too: a pin may have become excluded since the last run, and it
    // then has to leave the index and its wire.
    CChildIter iter(this, TRUE);
    CStatus status;
    while (CPin* pPin = iter.NextPin(status)) {
        pPin->StorePosition(PinPoint(pPin));
        if (pPage == nullptr)
            continue;
        CQuadNode& index = wd_page::PointIndex(pPage);
        CStatus ignored;
        if (pPin->IsExcluded(ignored)) {
            DetachAtPoint(index, pPin->GetX(), pPin->GetY(), pPin);
            CPageConnectivity& connectivity = CPageConnectivity::Get();
            if (CPolylineElement* pLink = connectivity.GetPinWireLink(pPin)) {
                // Wire and pin are both noted before the link is cleared, while the connection is
                // still there to be captured.
                CEditSession::NoteChange(pPage, pLink, 1);
                CEditSession::NoteChange(pPage, pPin, 1);
                connectivity.ClearPinWireLink(pPin);
            }
        } else {
            AttachAtPoint(index, pPin->GetX(), pPin->GetY(), pPin, false);
        }
    }
}

void CElementItem::ConnectPin(CPin* pPin) {
    if (GetPage() != nullptr)
        CPageConnectivity::Get().ConnectPin(GetPage(), pPin);
}

// Works in two passes, so that the pins stand at their points in the index before the first of
// them is connected.
void CElementItem::AttachAllPins() {
    RepositionPins();
    CChildIter iter(this, FALSE);
    CStatus status;
    while (CPin* pPin = iter.NextPin(status))
        ConnectPin(pPin);
}

CPin* CChildIter::NextPin(CStatus& status) {
    CModelObject* pSignal = nullptr;
    return NextPin(status, pSignal);
}

// m_nPosition is a place in the live array and moves on before the pin is returned. Removing a
// returned pin during the loop therefore skips one: with pins A, B and C, the position is 1 after
// A; once A is gone B sits at 0, and C comes next.
CPin* CChildIter::NextPin(CStatus& status, CModelObject*& pSignal) {
    auto* pElement = static_cast<CElementItem*>(m_pOwner);
    while (m_nPosition < pElement->GetPinCount()) {
        CPin* pPin = pElement->GetPin(m_nPosition++);
        CStatus ignored;
        pSignal = pPin->GetSignal(ignored);
        if (m_bAllPins || !pPin->IsExcludedWithSignal(pSignal)) {
            status = 0;
            return pPin;
        }
    }
    pSignal = nullptr;
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// --- Geometry ---

void CElementItem::SetPosition(CStatus& result, int32_t x, int32_t y) {
    result = 0;
    // Compared after cutting to 16 bits: an x of 65541 becomes 5, so an element at 5 with the same
    // y is left where it is and no change is noted.
    if (static_cast<int16_t>(x) == GetX() && static_cast<int16_t>(y) == GetY())
        return;
    NoteChangeFlag(1);
    // Detaching comes before repositioning here and in the two setters below, because
    // RepositionPins overwrites the points under which the pins are found in the index.
    DetachAllPins();
    StorePosition(x, y);
    RepositionPins();
}

void CElementItem::MoveBy(CStatus& result, int32_t dx, int32_t dy) {
    SetPosition(result, GetX() + dx, GetY() + dy);
}

void CElementItem::SetOrientation(CStatus& result, int nQuarterTurns) {
    result = 0;
    // The quarter turns sit in the placement word from bit 8 on: 1 turn gives 0x0100 and 3 turns
    // give 0x0300. Bits outside the mask are dropped, so they cannot reach the other placement
    // fields.
    auto nBits = static_cast<uint16_t>((nQuarterTurns << 8) & WD_PLACEMENT_ORIENTATION_MASK);
    if ((GetPlacement() & WD_PLACEMENT_ORIENTATION_MASK) == nBits)
        return;
    NoteChangeFlag(1);
    DetachAllPins();
    StorePlacement(static_cast<uint16_t>((GetPlacement() & ~WD_PLACEMENT_ORIENTATION_MASK) | nBits));
    RepositionPins();
}

void CElementItem::SetMirrored(CStatus& result, int nFlag) {
    result = 0;
    if (IsMirrored() == nFlag)
        return;
    NoteChangeFlag(1);
    DetachAllPins();
    auto nPlacement = static_cast<uint16_t>(GetPlacement() & ~WD_PLACEMENT_MIRRORED);
    StorePlacement(nFlag != 0 ? static_cast<uint16_t>(nPlacement | WD_PLACEMENT_MIRRORED) : nPlacement);
    RepositionPins();
}

// --- Records ---

CStatus CElementItem::WritePins(CFile* pStream, bool bSecondLayout) {
    // ReadPins expects exactly this order: state word, 16-bit count, then the pins. The first pin
    // that fails ends the writing and its status is returned.
    WriteU16(pStream, m_nState);
    WriteI16(pStream, static_cast<int16_t>(m_pins.GetSize()));
    CStatus status;
    for (int i = 0; i < m_pins.GetSize() && !status.IsFailure(); ++i)
        GetPin(i)->SaveInLayout(status, pStream, bSecondLayout);
    return status;
}

// The state word, the count and the pins. In the first layout a pin that reports an unresolved
// reference stays (the load reports it at the end); any other failure ends the load.
CStatus CElementItem::ReadPins(CFile* pStream, bool bSecondLayout) {
    m_nState = ReadU16(pStream);
    int16_t nCount = ReadI16(pStream);
    // A pin record takes at least 19 bytes, 3 for the base part and 16 for the fields, so 100 pins
    // need 1900. The count is checked before the present pins are deleted.
    CheckCount(pStream, nCount, kMinPinRecord);
    DeletePins();
    CStatus tolerated;
    for (int i = 0; i < nCount; ++i) {
        CStatus status;
        int nKind = PeekKindTag(pStream, status);
        if (status.IsFailure())
            return status;
        // The kind is peeked at, not consumed, because the class has to be known before the pin
        // can read its own record.
        CPin* pPin = NewPinOfStoredKind(this, nKind);
        pPin->LoadInLayout(status, pStream, bSecondLayout);
        // The pin is not in m_pins yet, so it has to be deleted here. Pins read before it stay
        // with the element and are freed with it.
        if (status.IsFailure() && (bSecondLayout || (status.GetCode() & 0xFFFF) != 0x0f00)) {
            delete pPin;
            return status;
        }
        if (status.IsFailure())
            tolerated = status;
        m_pins.Add(pPin);
    }
    // Whatever the tolerated failure was, one fixed code is returned. CKind13Element::Load tests
    // for exactly this code to decide whether it may read on.
    return tolerated.IsFailure() ? CStatus(WD_E_UNRESOLVED_REFERENCE) : CStatus();
}

void CElementItem::Save(CStatus& result, CFile* pStream) {
    CTableElement::Save(result, pStream);
    if (result.IsFailure())
        return;
    result = RunWithDocument([&](CModelDocument* pDocument, CStatus&) {
        WriteString(pStream, m_text);
        // Names go out as 16-bit indexes into the document's name table, in the order alternate,
        // library, definition. Load fills apAtoms in the same order, so a change here needs the
        // same change there.
        WriteI16(pStream, static_cast<int16_t>(AtomIndexOf(pDocument, GetAlternateName())));
        WriteI16(pStream, static_cast<int16_t>(AtomIndexOf(pDocument, GetLibraryName())));
        WriteI16(pStream, static_cast<int16_t>(AtomIndexOf(pDocument, GetDefinitionName())));
        return WritePins(pStream, false);
    });
}

void CElementItem::Load(CStatus& result, CFile* pStream) {
    CTableElement::Load(result, pStream);
    if (result.IsFailure())
        return;
    result = RunWithDocument([&](CModelDocument* pDocument, CStatus& status) {
        ReadString(pStream, m_text);
        const CString* apAtoms[3];
        // All three indexes are read before a member is set, so a bad one leaves the element's
        // three names as they were.
        for (const CString*& pAtom : apAtoms) {
            pAtom = pDocument->GetAtomName(ReadI16(pStream), status);
            // The save never writes an index the table did not give out: the record is damaged.
            if (pAtom == nullptr)
                ThrowBadRecord();
        }
        m_pAlternateName = apAtoms[0];
        m_pLibraryName = apAtoms[1];
        m_pDefinitionName = apAtoms[2];
        return ReadPins(pStream, false);
    });
}

// This layout writes full texts instead of table indexes, so a document with another name table
// can read the record.
void CElementItem::Save2(CStatus& result, CFile* pStream) {
    CTableElement::Save2(result, pStream);
    if (result.IsFailure())
        return;
    result = RunGuarded([&] {
        CStatus status;
        WriteString(pStream, m_text);
        WriteString(pStream, GetAlternateName());
        CString library = GetLibraryName();
        // An empty library name means the element's own document, which would be lost in another
        // one, so the document's name is written instead. An element of document D1 with
        // definition "AMP" and no library writes "D1" and "AMP". Load2 turns "D1" back into an
        // empty name when read in D1 and keeps it when read elsewhere.
        if (library.IsEmpty() && !GetDefinitionName().IsEmpty())
            if (CModelDocument* pDocument = GetDocument(status))
                library = pDocument->GetName(status);
        WriteString(pStream, library);
        WriteString(pStream, GetDefinitionName());
        return WritePins(pStream, true);
    });
}

void CElementItem::Load2(CStatus& result, CFile* pStream, BOOL bIntern) {
    CTableElement::Load2(result, pStream, bIntern);
    if (result.IsFailure())
        return;
    result = RunGuarded([&] {
        CString alternate, library, definition;
        ReadString(pStream, m_text);
        ReadString(pStream, alternate);
        ReadString(pStream, library);
        ReadString(pStream, definition);
        CStatus status;
        if (CModelDocument* pDocument = GetDocument(status))
            if (SameText(library, pDocument->GetName(status)))
                library.Empty();
        m_pAlternateName = InternText(alternate);
        m_pLibraryName = InternText(library);
        m_pDefinitionName = InternText(definition);
        return ReadPins(pStream, true);
    });
}

// --- CKind13Element ---

namespace {

// The document's list for an instance: the entry's own list when it is the document's under that
// name, else a list of that name and source already in the document, else a copy: the cached
// copy of another document's list, or a copy of the document's own list under the new name.
CNamedList* ImportList(CModelDocument* pDocument, CNamedList* pList, const CString& listName) {
    CStatus status;
    if (pDocument == nullptr || pList == nullptr)
        return pList;
    CString name = listName.IsEmpty() ? pList->GetName(status) : listName;
    // A list without a recorded source is taken to come from its owner's path, and the found list
    // below gets the same treatment. Both sides then compare as paths. A list "RES" of document B
    // therefore does not match document A's own "RES", and B's is imported as a copy.
    CString source = pList->GetSourceDocument();
    if (source.IsEmpty() && pList->GetOwner() != nullptr)
        source = pList->GetOwner()->GetPathName();
    if (pList->GetOwner() == pDocument && SameText(pList->GetName(status), name))
        return pList;
    if (auto* pFound = static_cast<CNamedList*>(pDocument->LoadNamedList(name, status))) {
        CString foundSource = pFound->GetSourceDocument();
        if (foundSource.IsEmpty())
            foundSource = pDocument->GetPathName();
        if (SameText(foundSource, source))
            return pFound;
    }
    if (pList->GetOwner() != pDocument)
        return static_cast<CNamedList*>(pDocument->ImportNamedListCopy(pList, source, name));
    return static_cast<CNamedList*>(pDocument->CopyNamedList(status, pList, name));
}

} // namespace

// The reader's form: the record fills it in, so making it is no change to the page.
CKind13Element::CKind13Element(CDrawingPage* pPage) : CElementItem(pPage, 13) {
    SetStateWordSilently(WD_STATE_DEFAULT);
}

// Builds a complete element but leaves it unconnected: the pins are made without points or index
// entries, which AttachAllPins supplies once the element is on the page. No change is noted for
// anything done here.
CKind13Element::CKind13Element(CDrawingPage* pPage, int32_t nId, const CString& name, const CString& listName,
                               CModelObject* pDefinition, CListEntry* pEntry, int nOrientation, int nMirrored,
                               int nDisplay, int32_t x, int32_t y)
    : CElementItem(pPage, nId, name, pDefinition, 13) {
    StorePosition(x, y);
    // The three fields are cleared before they are set, because bits left from the base
    // constructor would otherwise mix with the new values.
    auto nPlacement =
        static_cast<uint16_t>(GetPlacement() & ~(WD_PLACEMENT_DISPLAY_MASK | WD_PLACEMENT_ORIENTATION_MASK |
                                                 WD_PLACEMENT_MIRRORED));
    nPlacement |= static_cast<uint16_t>((nOrientation << 8) & WD_PLACEMENT_ORIENTATION_MASK);
    if (nMirrored != 0)
        nPlacement |= WD_PLACEMENT_MIRRORED;
    nPlacement |= static_cast<uint16_t>(nDisplay & WD_PLACEMENT_DISPLAY_MASK);
    StorePlacement(nPlacement);
    // Made before the element is listed: nothing is recorded.
    SetStateWordSilently(WD_STATE_DEFAULT);

    CStatus status;
    if (pEntry != nullptr) {
        // The list may turn out to be a different object from the entry's own, so the entry is
        // fetched again from it by index. Keeping pEntry would tie the element to another
        // document's list. Without a matching entry m_pEntry is null, which the getters allow for.
        m_pList = ImportList(GetDocument(status), pEntry->GetList(), listName);
        m_nEntryIndex = static_cast<int16_t>(pEntry->GetIndex(status));
        m_pEntry = m_pList != nullptr ? m_pList->GetItem(m_nEntryIndex, status) : nullptr;
    }
    CModelObject* pOwnDefinition = GetDefinition();
    // A slot without a signal gets no pin, so the pin count can be lower than the slot count.
    for (int i = 0, n = wd_signal::SlotCount(pOwnDefinition); i < n; ++i)
        if (CModelObject* pSignal = wd_signal::SignalAt(pOwnDefinition, i, status))
            AppendPinFor(pSignal);
    CString text = m_pList != nullptr ? m_pList->GetSecondText() : CString();
    // The text ends in the separator because the display text puts the entry's name right behind
    // it: list text "R" and entry "10k" show as "R: 10k".
    SetTextSilently(text + s_szTextSeparator);
    SetNamesSilently(wd_signal::DefinitionText(pOwnDefinition, 4),
                     wd_signal::DefinitionText(pOwnDefinition, 1),
                     wd_signal::DefinitionText(pOwnDefinition, 2));
}

CKind13Element::~CKind13Element() = default;

CString CKind13Element::GetListName(CStatus& status) const {
    status = 0;
    return m_pList != nullptr ? m_pList->GetName(status) : CString();
}

CString CKind13Element::GetEntryName(CStatus& status) const {
    status = 0;
    return m_pEntry != nullptr ? m_pEntry->GetEntryName() : CString();
}

CString CKind13Element::GetAlternateOrListName(CStatus& status) const {
    status = 0;
    return !GetAlternateName().IsEmpty() ? GetAlternateName() : GetListName(status);
}

const CString& CKind13Element::GetDisplayText(CStatus& status) const {
    // The result is a reference to one static text shared by all instances, so the next call
    // replaces it. Copy it before asking again. AppendDisplayText builds the same text without the
    // shared buffer.
    static CString s_displayText;
    s_displayText = GetText() + GetEntryName(status);
    return s_displayText;
}

void CKind13Element::AppendDisplayText(std::string& text, CStatus& status) const {
    status = 0;
    text.append(GetText().View());
    if (m_pEntry != nullptr)
        text.append(m_pEntry->GetEntryName().View());
}

BOOL CKind13Element::GetDefinitionFlag(CStatus& status) const {
    status = 0;
    // An element without a definition answers TRUE; otherwise bit 0x0002 of the definition's flags
    // decides.
    return GetDefinition() == nullptr || (wd_signal::DefinitionFlags(GetDefinition()) & 0x0002) != 0;
}

// Looks up the list in the document the definition came from, not in the element's own. A nullptr
// may come back with no failure in status, so callers test the pointer.
CNamedList* CKind13Element::FindLibraryList(CStatus& status) {
    status = 0;
    CModelDocument* pDocument = GetDocument(status);
    CModelObject* pDefinition = GetDefinition();
    if (pDocument == nullptr || pDefinition == nullptr || m_pList == nullptr)
        return nullptr;
    CString sourcePath = pDocument->GetSourceDocumentName(pDefinition->GetName(status), pDefinition);
    CModelDocument* pSource = sourcePath.IsEmpty() ? nullptr : OpenLibrary(pDocument, sourcePath);
    if (pSource == nullptr)
        return nullptr;
    return static_cast<CNamedList*>(pSource->LoadNamedList(GetListName(status), status));
}

CListEntry* CKind13Element::FindLibraryEntry(CStatus& status) {
    CNamedList* pList = FindLibraryList(status);
    // The entry is taken by its index, not by its name, so the answer follows the order of the
    // library's list.
    return pList != nullptr ? pList->GetItem(m_nEntryIndex, status) : nullptr;
}

CModelObject* CKind13Element::FindLibraryDefinition(CStatus& status) {
    if (FindLibraryList(status) == nullptr)
        return nullptr;
    return LoadSourceDefinition(status);
}

void CKind13Element::SetEntry(CStatus& result, CListEntry* pEntry) {
    CStatus status;
    CStringListItem* pTarget = pEntry != nullptr ? pEntry->GetTarget(status) : nullptr;
    CModelObject* pDefinition = GetDefinition();
    // The list is compared as an object, so an entry of an equally named list in another document
    // is refused. The entry's target must also hold the element's present definition itself, not
    // just a drawing of the same name.
    if (pEntry == nullptr || pEntry->GetList() != m_pList || pTarget == nullptr || pDefinition == nullptr ||
        pTarget->FindDrawing(pDefinition->GetName(status), status) != pDefinition) {
        result = WD_E_ENTRY_NOT_IN_LIST;
        return;
    }
    NoteChangeFlag(1);
    m_nEntryIndex = static_cast<int16_t>(pEntry->GetIndex(status));
    m_pEntry = pEntry;
    // Runs after the new entry is stored, so that each pin's exclusion and point are worked out
    // again with it.
    RepositionPins();
    result = 0;
}

void CKind13Element::SetEntryByName(CStatus& result, const CString& name) {
    CStatus status;
    CListEntry* pEntry = m_pList != nullptr ? m_pList->FindByName(name, status) : nullptr;
    if (pEntry == nullptr) {
        result = WD_E_ENTRY_NOT_IN_LIST;
        return;
    }
    SetEntry(result, pEntry);
}

// A record may hold fewer pins than the definition has signals. Signals are matched by index, and
// the missing pins are appended behind those that were read, unplaced until RepositionPins runs.
void CKind13Element::AddMissingPins() {
    CModelObject* pDefinition = GetDefinition();
    for (int i = 0, n = wd_signal::SlotCount(pDefinition); i < n; ++i) {
        CStatus status;
        CModelObject* pSignal = wd_signal::SignalAt(pDefinition, i, status);
        if (pSignal != nullptr && FindChildById(this, wd_signal::IndexOf(pSignal), status) == nullptr)
            AppendPinFor(pSignal);
    }
}

// Relies on m_nEntryIndex having been read already. The own document is asked first, then the
// element's source document. List and entry are stored together, and only if both were found, so a
// failure does not leave a new list with an old entry.
CStatus CKind13Element::ResolveList(const CString& listName) {
    CStatus status;
    CModelDocument* pDocument = GetDocument(status);
    if (pDocument == nullptr)
        return CStatus(WD_E_GENERAL);
    auto* pList = static_cast<CNamedList*>(pDocument->LoadNamedList(listName, status));
    CString source = GetSourceName(status);
    if (pList == nullptr && !source.IsEmpty() && !SameText(source, pDocument->GetPathName()))
        pList = static_cast<CNamedList*>(pDocument->ResolveExternalNamedList(source, listName));
    CListEntry* pEntry = pList != nullptr ? pList->GetItem(m_nEntryIndex, status) : nullptr;
    if (pEntry == nullptr)
        return CStatus(WD_E_GENERAL);
    m_pList = pList;
    m_pEntry = pEntry;
    return CStatus();
}

void CKind13Element::Save(CStatus& result, CFile* pStream) {
    CElementItem::Save(result, pStream);
    if (result.IsFailure())
        return;
    result = RunGuarded([&] {
        CStatus status;
        WriteString(pStream, GetListName(status));
        WriteI16(pStream, m_nEntryIndex);
        return CStatus();
    });
}

void CKind13Element::Load(CStatus& result, CFile* pStream) {
    CElementItem::Load(result, pStream);
    // An unresolved reference in a pin does not stop the reading here, as the list name and entry
    // index still follow in the stream. That status is put aside and returned at the end if the
    // rest succeeds.
    if (result.IsFailure() && result.GetCode() != WD_E_UNRESOLVED_REFERENCE)
        return;
    CStatus remembered = result;
    result = RunGuarded([&] {
        CString listName;
        ReadString(pStream, listName);
        m_nEntryIndex = ReadI16(pStream);
        return ResolveList(listName);
    });
    if (result.IsFailure())
        return;
    // The order matters: pins added now get their points from the call that follows.
    AddMissingPins();
    RepositionPins();
    result = remembered;
}

void CKind13Element::Save2(CStatus& result, CFile* pStream) {
    CElementItem::Save2(result, pStream);
    if (result.IsFailure())
        return;
    if (m_pList == nullptr) {
        result = WD_E_GENERAL;
        return;
    }
    // The entry index comes before the list's own record, and Load2 reads them in that order. The
    // list is needed for the second part, so an element without one fails before this part is
    // written.
    result = RunGuarded([&] {
        WriteI16(pStream, m_nEntryIndex);
        return CStatus();
    });
    if (!result.IsFailure())
        m_pList->Save2(result, pStream);
}

void CKind13Element::Load2(CStatus& result, CFile* pStream, BOOL bIntern) {
    CElementItem::Load2(result, pStream, bIntern);
    if (result.IsFailure())
        return;
    CStatus status;
    CModelDocument* pDocument = GetDocument(status);
    result = RunGuarded([&] {
        m_nEntryIndex = ReadI16(pStream);
        return CStatus();
    });
    if (result.IsFailure())
        return;
    // The list's record comes after the records of the items and drawings its entries name; those
    // are read and passed over: the document has its own.
    std::unique_ptr<CModelObject> pRead;
    // Each record's kind is peeked at to find its creator, and the object made then reads itself.
    // Assigning to pRead frees the one before, so the loop ends holding just the list. An unknown
    // kind cannot be skipped, as its length is not known here, and fails the load.
    for (;;) {
        int nKind = PeekKindTag(pStream, status);
        CreateElementFn pfnCreate = CKindTable::Get(nKind).pfnCreate;
        if (status.IsFailure() || pfnCreate == nullptr || pDocument == nullptr) {
            result = WD_E_GENERAL;
            return;
        }
        CElementArgs args;
        args.pDocument = pDocument;
        args.nKind = nKind;
        pRead.reset(pfnCreate(args));
        if (pRead == nullptr) {
            result = WD_E_GENERAL;
            return;
        }
        pRead->Load2(status, pStream);
        if (status.IsFailure()) {
            result = status;
            return;
        }
        if (nKind == WD_KIND_NAMED_LIST)
            break;
    }
    CString listName = pRead->GetName(status);
    auto* pList = static_cast<CNamedList*>(pDocument->LoadNamedList(listName, status));
    // A part of another design (a library's circuit, another design's copy) takes the list of the
    // design it comes from, as a saved design's part does when it is read: a copy of the list
    // alone names items this document does not have.
    const CString source = GetSourceName(status);
    if (pList == nullptr && !source.IsEmpty() && !SameText(source, pDocument->GetPathName()))
        pList = static_cast<CNamedList*>(pDocument->ResolveExternalNamedList(source, listName));
    // The last resort, when neither the document nor the source has the list. A copy is needed
    // because pRead frees the object that was read when the method ends.
    if (pList == nullptr)
        pList = static_cast<CNamedList*>(pDocument->CopyNamedList(status, pRead.get(), listName));
    CListEntry* pEntry = pList != nullptr ? pList->GetItem(m_nEntryIndex, status) : nullptr;
    if (pEntry == nullptr) {
        result = WD_E_GENERAL;
        return;
    }
    // Set after everything was found, so a failed load keeps the previous list and entry.
    m_pList = pList;
    m_pEntry = pEntry;
    result = 0;
}

// --- The page operations of kind 13 and of the pins ---

namespace {

CElementItem* AsItem(CModelObject* p) {
    return static_cast<CElementItem*>(p);
}

CKind13Element* As13(CModelObject* p) {
    return static_cast<CKind13Element*>(p);
}

CModelObject* CreateKind13(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args, CStatus& status) {
    // An object that is not a list entry becomes null here, and the element is then made without a
    // list.
    auto* pEntry = dynamic_cast<CListEntry*>(args.pListEntry);
    status = 0;
    return new CKind13Element(pPage, nId, args.strName, args.strSecondName, args.pDefinition, pEntry,
                              args.nOrientation, args.nMirrored, args.nDisplay, args.x, args.y);
}

CModelObject* CopyKind13(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
    return pTarget->CopyElement13(pSource, status, 0, 0);
}

CPageElementOps Kind13Ops() {
    // Starts from the operations shared by elements with pins and adds making and copying, so a
    // change in ElementItemOps reaches kind 13 as well.
    CPageElementOps ops = wd_instance::ElementItemOps();
    ops.pfnCreate = &CreateKind13;
    ops.pfnCopy = &CopyKind13;
    return ops;
}

CPageElementOps PinOps() {
    CPageElementOps ops;
    ops.pfnGetOwnerElement = [](CModelObject* p) -> CModelObject* {
        return static_cast<CPin*>(p)->GetOwner();
    };
    return ops;
}

// The constructors of these static objects do the registering, before any code asks for the kinds.
const CPageElementOpsRegistrar s_kind13Ops(13, Kind13Ops());
const CPageElementOpsRegistrar s_kind16Ops(WD_KIND_INSTANCE_PIN, PinOps());
const CPageElementOpsRegistrar s_kind17Ops(WD_KIND_RANGE_PIN, PinOps());

// --- Property rows ---

// The flag of the element's own state word (the name is overloaded), set as 0 or 1.
int32_t StateFlag(CModelObject* p, CStatus& status) {
    status = 0;
    return AsItem(p)->GetStateFlag();
}
void SetStateFlag(CStatus& result, CModelObject* p, int32_t value) {
    AsItem(p)->SetStateFlag(result, value != 0);
}
CString DefinitionObjectName(CModelObject* p, CStatus& status) {
    status = 0;
    CModelObject* pDefinition = AsItem(p)->GetDefinition();
    return pDefinition != nullptr ? pDefinition->GetName(status) : CString();
}
CString ListThirdText(CModelObject* p, CStatus& status) {
    status = 0;
    return As13(p)->GetList() != nullptr ? As13(p)->GetList()->GetThirdText() : CString();
}
CString ListFourthText(CModelObject* p, CStatus& status) {
    status = 0;
    return As13(p)->GetList() != nullptr ? As13(p)->GetList()->GetFourthText() : CString();
}
// The list's texts belong to the list: a value set on the instance is kept as the instance's
// own user property of the row's name.
template <UINT nNameId>
void SetOwnTextProperty(CStatus& result, CModelObject* p, const CString& value) {
    CString name;
    name.LoadString(nNameId);
    CStatus status;
    // Tested first so that setting the row again changes the value and does not add a second
    // property of the same name.
    if (p->FindUserProperty(name, status) != nullptr)
        p->SetUserPropertyValue(result, name, value);
    else
        p->AddUserProperty(name, value, result);
}

using namespace wd_table_rows;

// The rows every element with pins lists: alternate name, pin count, state, definition and
// library.
#define WD_ITEM_ROWS                                                                                         \
    WdTextProperty(3448, 1, WdMemberText<&CElementItem::GetAlternateName>,                                   \
                   WdMemberSetText<&CElementItem::SetAlternateName>,                                         \
                   WdMemberAppendText<&CElementItem::GetAlternateName>),                                     \
        WdIntProperty(3449, WD_TYPE_INT_B, 0, WdMemberInt<&CElementItem::GetPinCount>),                      \
        WdEnumProperty(3450, WD_TYPE_ENUM13, 1, WdMemberEnum<&CElementItem::GetState>,                       \
                       WdMemberSetEnum<&CElementItem::SetState>),                                            \
        WdTextProperty(3451, 1, WdMemberText<&CElementItem::GetDefinitionName>,                              \
                       WdMemberSetText<&CElementItem::SetDefinitionName>),                                   \
        WdTextProperty(3452, 1, WdMemberText<&CElementItem::GetLibraryName>,                                 \
                       WdMemberSetText<&CElementItem::SetLibraryName>)

// The rows end with WdEndOfProperties, so new ones have to go in front of it. A null or absent
// setter makes a row read-only.
const CPropertyDesc s_kind13Table[] = {
    WdTextProperty(3402, 1, Name, wd_table_rows::SetName),
    WdTextProperty(3600, 1, WdMemberText<&CKind13Element::GetDisplayText>, nullptr,
                   WdMemberAppendText<&CKind13Element::AppendDisplayText>),
    WdTextProperty(3401, 0, WdMemberText<&CElementItem::GetText>, WdMemberSetText<&CElementItem::SetText>),
    WdTextProperty(3829, 0, WdMemberText<&CKind13Element::GetEntryName>,
                   WdMemberSetText<&CKind13Element::SetEntryByName>),
    WD_ITEM_ROWS,
    WD_TABLE_PLACEMENT_ROWS,
    WdTextProperty(3492, 1, WdMemberText<&CKind13Element::GetLibraryPath>),
    WdTextProperty(3458, 0, DefinitionObjectName),
    WdTextProperty(3459, 1, WdMemberText<&CKind13Element::GetListName>),
    WdTextProperty(3400, 0, WdMemberText<&CKind13Element::GetEntryName>),
    WdTextProperty(3493, 0, ListThirdText, SetOwnTextProperty<3493>),
    WdTextProperty(3494, 1, ListFourthText, SetOwnTextProperty<3494>),
    WdIntProperty(3453, WD_TYPE_BOOL, 1, StateFlag, SetStateFlag),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_kind13Registrar(13, 0, s_kind13Table);

// The elements with pins other than kind 13.
const CPropertyDesc s_elementItemTable[] = {
    WdTextProperty(3402, 1, Name, wd_table_rows::SetName),
    WdTextProperty(3401, 1, WdMemberText<&CElementItem::GetText>, WdMemberSetText<&CElementItem::SetText>),
    WD_ITEM_ROWS,
    WdIntProperty(3453, WD_TYPE_BOOL, 1, StateFlag, SetStateFlag),
    WD_TABLE_PLACEMENT_ROWS,
    WdEndOfProperties(),
};

CString PreviewDisplayText(CModelObject* p, CStatus& status) {
    // The cast holds because this row is used just in the table of kind 14, the kind that previews
    // give themselves.
    return static_cast<CInstancePreview*>(p)->GetPreviewDisplayText(status);
}

// Kind 14: no position.
const CPropertyDesc s_kind14Table[] = {
    WdTextProperty(3402, 1, Name, wd_table_rows::SetName),
    WdTextProperty(3401, 1, WdMemberText<&CElementItem::GetText>, WdMemberSetText<&CElementItem::SetText>),
    WdTextProperty(3829, 1, WdMemberText<&CKind13Element::GetEntryName>),
    WdTextProperty(3600, 1, PreviewDisplayText),
    WD_ITEM_ROWS,
    WD_TABLE_TURN_ROWS,
    WdTextProperty(3458, 1, DefinitionObjectName),
    WdTextProperty(3459, 1, WdMemberText<&CKind13Element::GetListName>),
    WdTextProperty(3400, 0, WdMemberText<&CKind13Element::GetEntryName>),
    WdIntProperty(3453, WD_TYPE_BOOL, 1, StateFlag, SetStateFlag),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_kind14Registrar(14, 0, s_kind14Table);

#undef WD_ITEM_ROWS

} // namespace

namespace wd_instance {

CPageElementOps ElementItemOps() {
    CPageElementOps ops;
    ops.pfnAttach = [](CDrawingPage*, CModelObject* p, CStatus& status) {
        AsItem(p)->AttachAllPins();
        status = 0;
    };
    ops.pfnDetach = [](CDrawingPage*, CModelObject* p, CStatus& status) {
        status = 0;
        AsItem(p)->DetachAllPins();
    };
    ops.pfnGetShapeLink = [](CModelObject* p) { return AsItem(p)->GetShapeLink(); };
    ops.pfnSetShapeLink = [](CModelObject* p, void* pShape) { AsItem(p)->SetShapeLink(pShape); };
    ops.pfnGetId = [](const CModelObject* p) { return static_cast<const CElementItem*>(p)->GetElementId(); };
    // Stores the id without the search that SetIdChecked makes, so the caller answers for it being
    // free.
    ops.pfnSetId = [](CModelObject* p, int32_t nId) { AsItem(p)->SetElementId(nId); };
    return ops;
}

const CPropertyDesc* ElementItemProperties() {
    return s_elementItemTable;
}

} // namespace wd_instance

// --- CInstancePreview ---

namespace {

const char s_szCaptionSeparator[] = ": ";
const char s_szListSeparator[] = " ";

} // namespace

// Both constructors pass no page, so nothing is noted for undo and no pin reaches a point index.
// This one takes the caption from the caller; the other uses the list's name.
CInstancePreview::CInstancePreview(const CString& name, const CString& caption, CModelObject* pDefinition,
                                   CListEntry* pEntry)
    : CKind13Element(nullptr), m_caption(caption) {
    Build(name, pDefinition, pEntry, true);
}

CInstancePreview::CInstancePreview(const CString& name, CModelObject* pDefinition, CListEntry* pEntry)
    : CKind13Element(nullptr) {
    Build(name, pDefinition, pEntry, false);
}

CInstancePreview::~CInstancePreview() = default;

void CInstancePreview::Build(const CString& name, CModelObject* pDefinition, CListEntry* pEntry,
                             bool bWithCaption) {
    CStatus status;
    // The base constructor has made the element kind 13, so the kind is changed before the rest is
    // filled in.
    SetKind(status, 14);
    StoreDefinition(pDefinition);
    CNamedList* pList = pEntry != nullptr ? pEntry->GetList() : nullptr;
    if (!bWithCaption && pList != nullptr)
        m_caption = pList->GetName(status);
    CTableElement::SetName(status, name);
    if (auto* pContainer = dynamic_cast<CGraphicContainer*>(pDefinition))
        if (CModelObject* pOwner = pContainer->GetOwner(status))
            m_libraryText = pOwner->GetName(status);
    // Moves bit 0x0002 down to 0 or 1: flags of 0x0006 give 1, and flags of 0x0005 give 0. It is
    // the bit that GetDefinitionFlag tests.
    if (bWithCaption)
        m_nDefinitionFlag = (wd_signal::DefinitionFlags(pDefinition) >> 1) & 1;
    int16_t nIndex = pEntry != nullptr ? static_cast<int16_t>(pEntry->GetIndex(status)) : 0;
    BindEntry(pList, pList != nullptr ? pList->GetItem(nIndex, status) : nullptr, nIndex);

    if (auto* pDrawing = dynamic_cast<CDrawing*>(pDefinition))
        for (int i = 0; i < pDrawing->GetLabelCount(); ++i)
            AddPropertyItemCopy(status, *pDrawing->GetLabel(i));
    for (int i = 0, n = wd_signal::SlotCount(pDefinition); i < n; ++i) {
        CModelObject* pSignal = wd_signal::SignalAt(pDefinition, i, status);
        if (pSignal == nullptr)
            continue;
        // These pins are made without their signal and keep just a number, one above the signal's
        // index, so index 0 becomes number 1. The cast gives both branches of the condition a
        // common type.
        CPin* pPin = pSignal->Kind() == kKindSingleSignal ? static_cast<CPin*>(new CInstancePin(this))
                                                          : new CRangePin(this);
        pPin->SetNumber(static_cast<int16_t>(wd_signal::IndexOf(pSignal) + 1));
        AppendPin(pPin);
        if (auto* pItem = dynamic_cast<CSignalItem*>(pSignal); pItem != nullptr && bWithCaption)
            for (int k = 0; k < pItem->GetLabelCount(); ++k)
                pPin->AddPropertyItem(status, *pItem->GetLabel(k));
    }

    CString text = pList != nullptr ? pList->GetSecondText() : CString();
    // With list text "R" and entry "10k", the caption form shows "R: 10k". The other form shows "R
    // 10k" when the list has more than one entry and "R10k" when it has one, as the entry's name
    // is put straight behind this text.
    if (bWithCaption)
        text += s_szCaptionSeparator;
    else if (pList != nullptr && pList->GetCount(status) > 1)
        text += s_szListSeparator;
    SetTextSilently(text);
    SetNamesSilently(bWithCaption ? wd_signal::DefinitionText(pDefinition, 4) : m_caption,
                     wd_signal::DefinitionText(pDefinition, 1), wd_signal::DefinitionText(pDefinition, 2));
}

int CInstancePreview::GetKind(CStatus& status) const {
    status = 0;
    return 14;
}

void CInstancePreview::SetText(CStatus& result, const CString& text) {
    SetTextSilently(text);
    result = 0;
}

void CInstancePreview::SetName(CStatus& result, const CString& name) {
    // Goes past CElementItem's version with its duplicate check, since a preview is on no page and
    // has no neighbours to clash with.
    CTableElement::SetName(result, name);
}

void CInstancePreview::SetLibraryName(CStatus& result, const CString& name) {
    // Clearing the library goes through SetDefinitionName, which empties both names. On a placed
    // element the definition name would stay.
    if (name.IsEmpty())
        SetDefinitionName(result, name);
    else
        CElementItem::SetLibraryName(result, name);
}

void CInstancePreview::SetPosition(CStatus& result, int32_t x, int32_t y) {
    // This and the other placement setters store the value and no more: there is no comparison
    // with the old one, and the pins keep the points they had.
    StorePosition(x, y);
    result = 0;
}

void CInstancePreview::SetOrientation(CStatus& result, int nQuarterTurns) {
    StorePlacement(static_cast<uint16_t>((GetPlacement() & ~WD_PLACEMENT_ORIENTATION_MASK) |
                                         ((nQuarterTurns << 8) & WD_PLACEMENT_ORIENTATION_MASK)));
    result = 0;
}

void CInstancePreview::SetMirrored(CStatus& result, int nFlag) {
    auto nPlacement = static_cast<uint16_t>(GetPlacement() & ~WD_PLACEMENT_MIRRORED);
    StorePlacement(nFlag != 0 ? static_cast<uint16_t>(nPlacement | WD_PLACEMENT_MIRRORED) : nPlacement);
    result = 0;
}

void CInstancePreview::SetState(CStatus& result, int nState) {
    // Passes nState alone, without merging in the present flag bit as CElementItem::SetState does.
    SetStateWordSilently(nState);
    result = 0;
}

const CString& CInstancePreview::GetPreviewDisplayText(CStatus& status) const {
    // A buffer apart from the one in GetDisplayText, so a result of each can be held at the same
    // time. The next call for any preview still replaces this one.
    static CString s_displayText;
    s_displayText = GetText() + GetEntryName(status);
    return s_displayText;
}
