/*
 * Keeps net elements tied to their page in three ways: by name through the page connectivity, by
 * an attach point in the page's point index, and by a link to a polyline element. Kinds 23, 37 and
 * 38 are connectors and take part in this; kinds 77 and 78 only share the storage and property
 * code. Placement changes note the change, disconnect at the old point, place the element and
 * attach it again. Loading in the first layout rebuilds the point entry, the link and the names
 * from the record, while the second layout restores values only. The class kind, not the stored
 * kind, selects the code for each connector.
 */
#include "elements/blocks/net_element.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/range_name.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/record_io.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"

#include <cstring>
#include <vector>

using namespace wd_record;

namespace {

// One set serves all net elements. With no pfnGetConnectionSignal in it, ConnectionSignal falls
// back to DrawingConnectionSignal.
CNetDefinitionServices g_netDefinitions;

CPageConnectivity& Connectivity() {
    return CPageConnectivity::Get();
}

// Only whether the name parses matters here; the base and the two bounds are dropped.
bool IsRangeName(LPCSTR lpszName) {
    CString base;
    int nFirst = 0, nLast = 0;
    return ParseRangeName(lpszName, base, nFirst, nLast) != FALSE;
}

// A drawing's connection signal is the signal in its first slot.
bool DrawingConnectionSignal(CModelObject* pDefinition, POINT& anchor, int32_t& nSignalType) {
    // The cast gives null for a null definition and for one that is no drawing, so both end as "no
    // signal". The two outputs are written only when the answer is true.
    auto* pDrawing = dynamic_cast<CDrawing*>(pDefinition);
    CStatus status;
    CSignalItem* pSignal = pDrawing != nullptr ? pDrawing->GetSignalAt(0, status) : nullptr;
    if (pSignal == nullptr)
        return false;
    anchor = pSignal->GetSecondPoint();
    nSignalType = pSignal->GetSignalType();
    return true;
}

// The definition's connection signal; none: the origin and signal type 0.
void ConnectionSignal(CModelObject* pDefinition, POINT& anchor, int32_t& nSignalType) {
    // The defaults are set before the lookup because a lookup that finds nothing may leave the
    // outputs alone. That is also why its bool result is not needed below.
    anchor = POINT{0, 0};
    nSignalType = 0;
    if (pDefinition == nullptr)
        return;
    auto pfnGet = g_netDefinitions.pfnGetConnectionSignal != nullptr ? g_netDefinitions.pfnGetConnectionSignal
                                                                     : &DrawingConnectionSignal;
    pfnGet(pDefinition, anchor, nSignalType);
}

CString NameOf(const CTableElement* pElement) {
    const CString* pName = pElement->GetNameAtom();
    return pName != nullptr ? *pName : CString();
}

} // namespace

// The set is copied. Elements already attached keep their stored attach point until they are
// attached again, even if the new services would give another one.
void CNetElement::InstallDefinitionServices(const CNetDefinitionServices& services) {
    g_netDefinitions = services;
}

const CNetDefinitionServices& CNetElement::DefinitionServices() {
    return g_netDefinitions;
}

// --- Construction ---

CNetElement::CNetElement(CDrawingPage* pPage, int nKind) : CTableElement(pPage, nKind), m_nClassKind(nKind) {}

CNetElement::CNetElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition,
                         int nKind)
    : CTableElement(pPage, nId, name, pDefinition, nKind), m_nClassKind(nKind) {
    // Construction sets the range flag but attaches nothing; the page operations do that later,
    // once the element has been placed.
    m_nRange = IsRangeName(name) ? 1 : 0;
}

// Without this the point index would keep a pointer to a destroyed element. An element that is
// still attached needs its page alive here, since DetachHere goes through it.
CNetElement::~CNetElement() {
    DetachHere();
}

CKind23NetElement::CKind23NetElement(CDrawingPage* pPage, int32_t nId, const CString& name,
                                     CModelObject* pDefinition)
    : CNetElement(pPage, nId, name, pDefinition, 23) {
    POINT anchor;
    // The signal type is copied from the definition once, at creation. After that SetTypedValue or
    // a loaded record decides it. The anchor is not needed here.
    ConnectionSignal(GetDefinition(), anchor, m_nSignalType);
}

CKind77NetElement::CKind77NetElement(CDrawingPage* pPage, int32_t nId, const CString& name,
                                     CModelObject* pDefinition, const CString& text1, const CString& text2,
                                     const CString& text3)
    : CNetElement(pPage, nId, name, pDefinition, 77), m_texts{text1, text2, text3} {}

// --- The attach point and the point index ---

POINT CNetElement::ComputeAttachPoint() {
    // ConnectionSignal fills both variables on every path. A definition without a signal sends the
    // origin (0, 0) through GetAnchor, so such an element still has an attach point.
    POINT anchor;
    int32_t nSignalType;
    ConnectionSignal(GetDefinition(), anchor, nSignalType);
    CStatus ignored;
    return GetAnchor(anchor.x, anchor.y, ignored);
}

void CNetElement::AttachHere() {
    if (GetPage() == nullptr || !IsConnector())
        return;
    // Leaving the old entry first makes a repeated call harmless: the element never stands in the
    // index at two points.
    DetachHere();
    // The point is stored because detaching must name the point used for attaching. Computing it
    // again after a move would give the new place and leave the old entry behind.
    m_attach = ComputeAttachPoint();
    AttachAtPoint(GetPage()->GetPointIndex(), m_attach.x, m_attach.y, static_cast<CModelObject*>(this),
                  false);
    m_bAttached = true;
}

// Only where it was attached: an element taken off its page no longer touches the page.
void CNetElement::DetachHere() {
    if (!m_bAttached)
        return;
    // Only the flag is cleared; m_attach keeps its value, and Disconnect still uses it to find
    // what else stands at that point.
    m_bAttached = false;
    DetachAtPoint(GetPage()->GetPointIndex(), m_attach.x, m_attach.y, static_cast<CModelObject*>(this));
}

// Gives null for a class kind without a list. ReadConnectorRecord uses the result unchecked, but
// only after its IsConnector test.
CShortPtrArray* CNetElement::LinkList(CPolylineElement* pLink) const {
    switch (m_nClassKind) {
    case 23:
        return &pLink->GetKind23Elements();
    case 37:
        return &pLink->GetKind37Elements();
    case 38:
        return &pLink->GetKind38Elements();
    default:
        return nullptr;
    }
}

int CNetElement::Disconnect() {
    // Has to be read before DetachHere, which clears the flag.
    bool bWasAttached = m_bAttached;
    DetachHere();
    // Kept in a local because detaching from the link clears m_pLink, and the former link is
    // compared again below.
    CPolylineElement* pFormer = m_pLink;
    if (pFormer != nullptr) {
        // The link notes both changes and clears the link through the connectivity.
        switch (m_nClassKind) {
        case 23:
            pFormer->DetachElement23(this);
            break;
        case 37:
            pFormer->DetachElement37(this);
            break;
        case 38:
            pFormer->DetachElement38(this);
            break;
        default:
            break;
        }
        m_pLink = nullptr;
    }
    if (bWasAttached && GetPage() != nullptr) {
        // This element has already left the index, so there may be no node at the point any more;
        // then nobody is left to notify.
        if (CPointNode* pNode = GetPage()->GetPointIndex().FindPoint(m_attach.x, m_attach.y)) {
            // The members are copied out first, so the notices run over a fixed list whatever they
            // do to the node.
            std::vector<CModelObject*> others;
            for (int i = 0; i < pNode->GetCount(); ++i)
                others.push_back(static_cast<CModelObject*>(pNode->GetAt(i)));
            for (CModelObject* pOther : others)
                if (pOther != this && pOther != static_cast<CModelObject*>(pFormer))
                    CEditSession::NoteChange(GetPage(), pOther, 1);
        }
    }
    return 1;
}

// Changes this element's side only; the link's list of elements is not touched. The change is
// noted before the pointer is replaced, and setting the same link again notes nothing.
void CNetElement::SetLink(CStatus& result, CPolylineElement* pLink) {
    if (pLink != m_pLink) {
        NoteChange();
        m_pLink = pLink;
    }
    result = 0;
}

// --- Connectivity ---

CString CNetElement::GetConnectionName(CStatus& status) {
    CGraphicItem* pNet = nullptr;
    // A link decides alone: if it has no connection item the answer is WD_E_NO_NET, with no second
    // try by name. The lookup by name serves unlinked elements.
    if (m_pLink != nullptr) {
        pNet = m_pLink->GetConnectionItem();
    } else if (GetPage() != nullptr) {
        CStatus lookup;
        pNet = Connectivity().FindByName(GetPage(), NameOf(this), lookup);
    }
    if (pNet == nullptr) {
        status = WD_E_NO_NET;
        return CString();
    }
    return pNet->GetObjectNameRef(status);
}

CGraphicItem* CNetElement::ConnectByName(const CString& name) {
    CDrawingPage* pPage = GetPage();
    if (pPage == nullptr)
        return nullptr;
    CStatus lookup;
    CGraphicItem* pNet = Connectivity().FindByName(pPage, name, lookup);
    bool bRange = IsRangeName(name);
    // Brings the flag in line with the name given, which need not be the element's own stored
    // name.
    m_nRange = bRange ? 1 : 0;
    if (pNet == nullptr)
        pNet = Connectivity().NewConnectionItem(pPage, bRange);
    if (pNet != nullptr)
        pNet->AddMember(this);
    // Registration may answer a connection item other than the one passed in. Its answer, not
    // pNet, is bound to the range and returned.
    CGraphicItem* pResult = Connectivity().RegisterConnectionName(pPage, pNet, name, this);
    if (bRange)
        Connectivity().BindRangeName(pPage, this, pResult, name);
    return pResult;
}

void CNetElement::AttachTo(CPolylineElement* pTarget) {
    switch (m_nClassKind) {
    case 23:
        Connectivity().AttachElement23(GetPage(), pTarget, this);
        break;
    case 37:
        Connectivity().AttachElement37(GetPage(), pTarget, this);
        break;
    case 38:
        Connectivity().AttachElement38(GetPage(), pTarget, this);
        break;
    default: // kinds 77 and 78 attach to nothing
        break;
    }
}

// Needs m_attach, so AttachHere has to come first. The name is connected before the geometry; then
// a polyline hit at the point gets the element attached to it, and without a hit the connectivity
// looks at the point itself.
int CNetElement::ConnectAtAnchor() {
    if (GetPage() == nullptr)
        return 1;
    ConnectByName(NameOf(this));
    CStatus hit;
    if (CPolylineElement* pTarget = GetPage()->HitTest(m_attach.x, m_attach.y, hit))
        AttachTo(pTarget);
    else
        Connectivity().ConnectAtPoint(GetPage(), this, m_attach.x, m_attach.y);
    return 1;
}

// --- Placement ---

void CNetElement::SetPosition(CStatus& result, int32_t x, int32_t y) {
    result = 0;
    // Positions are compared in 16 bits: an x of 65546 becomes 10, so for an element at x = 10 it
    // counts as no move on that axis.
    if (static_cast<int16_t>(x) == GetX() && static_cast<int16_t>(y) == GetY())
        return;
    NoteChange();
    // Disconnecting comes before PlaceAt, so the neighbours at the old point are told. AttachHere
    // then enters the new point in the index, but connects no name or polyline; that is
    // ConnectAtAnchor's work.
    if (IsConnector())
        Disconnect();
    PlaceAt(x, y, GetOrientation(), GetPlacement() & WD_PLACEMENT_MIRRORED);
    AttachHere();
}

// Goes through SetPosition, so a shift of (0, 0) changes nothing and notes nothing.
void CNetElement::MoveBy(CStatus& result, int32_t dx, int32_t dy) {
    SetPosition(result, GetX() + dx, GetY() + dy);
}

void CNetElement::SetOrientation(CStatus& result, int nQuarterTurns) {
    result = 0;
    // Both sides are compared as packed placement bits: 1 quarter turn becomes 256 before masking.
    // Turns that differ only outside the mask count as equal, and the element stays connected.
    if (((nQuarterTurns << 8) & WD_PLACEMENT_ORIENTATION_MASK) ==
        (GetPlacement() & WD_PLACEMENT_ORIENTATION_MASK))
        return;
    NoteChange();
    if (IsConnector())
        Disconnect();
    PlaceAt(GetX(), GetY(), nQuarterTurns, GetPlacement() & WD_PLACEMENT_MIRRORED);
    AttachHere();
}

void CNetElement::SetMirrored(CStatus& result, int nFlag) {
    result = 0;
    // Both sides are reduced to true or false, so a flag of 5 on an element already mirrored is no
    // change.
    if ((nFlag != 0) == ((GetPlacement() & WD_PLACEMENT_MIRRORED) != 0))
        return;
    NoteChange();
    if (IsConnector())
        Disconnect();
    PlaceAt(GetX(), GetY(), GetOrientation(), nFlag);
    AttachHere();
}

void CNetElement::SetName(CStatus& result, const CString& name) {
    if (!IsConnector()) {
        CTableElement::SetName(result, name);
        return;
    }
    // A connector finds its net by name, so an empty name is refused before anything is noted or
    // changed.
    if (name.IsEmpty()) {
        result = WD_E_NET_NAME_EMPTY;
        return;
    }
    result = 0;
    // The comparison is exact, so a change of case alone is a rename.
    if (std::strcmp(NameOf(this), name) == 0)
        return;
    NoteChange();
    CDrawingPage* pPage = GetPage();
    CStatus lookup;
    // Does nothing without a page or without a net of that name, so callers need no test of their
    // own.
    auto markNet = [&](LPCSTR lpszName) {
        CGraphicItem* pNet = pPage != nullptr ? Connectivity().FindByName(pPage, lpszName, lookup) : nullptr;
        if (pNet != nullptr)
            CEditSession::MarkConnections(pPage, pNet, 0);
    };
    // Marks the net the element is about to join; the element still carries its old name here.
    markNet(name);
    bool bRange = IsRangeName(name);
    // Only a switch between a plain and a range name takes the element off its link and its point.
    // A rename within the same sort leaves both as they are.
    if (bRange != (m_nRange != 0)) {
        m_nRange = bRange ? 1 : 0;
        Disconnect();
        AttachHere();
    }
    // The members are marked one by one only when the range name as a whole has no net; if it has
    // one, the call above has marked it.
    if (bRange && pPage != nullptr && Connectivity().FindByName(pPage, name, lookup) == nullptr) {
        CRangeName members(name);
        CStatus step;
        // NextMember returns a reference even at the end, so the status, not the pointer, stops
        // the loop.
        for (const CString* pMember = &members.NextMember(step); step == 0;
             pMember = &members.NextMember(step))
            markNet(*pMember);
    }
    // The name is stored last, after the comparison and marking that need the old state, and the
    // base class gives the final result.
    CTableElement::SetName(result, name);
}

// --- Records ---

void CNetElement::WriteConnectorRecord(CStatus& result, CFile* pStream) {
    result = RunGuarded([&] {
        if (IsConnector()) {
            // The link is stored as an element id, with 0 for none; ReadConnectorRecord makes no
            // lookup for 0. For connectors, id and range byte come before the class's own fields,
            // and the reader depends on that order.
            WriteI32(pStream, m_pLink != nullptr ? m_pLink->GetElementId() : 0);
            WriteU8(pStream, m_nRange != 0 ? 1 : 0);
        }
        WriteOwnFields(pStream);
        return CStatus();
    });
}

void CNetElement::Save(CStatus& result, CFile* pStream) {
    CTableElement::Save(result, pStream);
    if (!result.IsFailure())
        WriteConnectorRecord(result, pStream);
}

void CNetElement::Save2(CStatus& result, CFile* pStream) {
    CTableElement::Save2(result, pStream);
    if (!result.IsFailure())
        WriteConnectorRecord(result, pStream);
}

// Everything is read before anything is taken over; the first layout then attaches the element,
// links it and registers its names.
void CNetElement::ReadConnectorRecord(CStatus& result, CFile* pStream, bool bSecondLayout) {
    // Compared with the class kind because the code above switches on it. Setting the kind back
    // keeps the object and its class in agreement after the failure.
    if (Kind() != m_nClassKind) {
        // A record of another kind in this class's place is damaged.
        CStatus ignored;
        SetKind(ignored, m_nClassKind);
        result = WD_E_BAD_RECORD;
        return;
    }
    int32_t nLinkId = 0;
    uint8_t nRange = 0;
    // ReadOwnFields reads into locals and returns a function that assigns them. Running it only
    // after the guarded block succeeded keeps a cut record from leaving half of the fields
    // changed.
    std::function<void()> takeOwnFields;
    result = RunGuarded([&] {
        if (IsConnector()) {
            nLinkId = ReadI32(pStream);
            nRange = ReadU8(pStream);
        }
        takeOwnFields = ReadOwnFields(pStream);
        return CStatus();
    });
    if (result.IsFailure())
        return;
    // A class may return an empty function, and calling an empty std::function throws.
    if (takeOwnFields)
        takeOwnFields();
    if (!IsConnector())
        return;
    m_nRange = nRange != 0 ? 1 : 0;
    // In the second layout the stored link id is read but not followed, and the element is neither
    // attached nor registered here.
    if (bSecondLayout)
        return;
    AttachHere();
    CDrawingPage* pPage = GetPage();
    if (pPage == nullptr)
        return;
    CGraphicItem* pNet = nullptr;
    if (nLinkId != 0) {
        CStatus lookup;
        CModelObject* pFound = pPage->FindElementById(nLinkId, lookup);
        // An id may belong to some other element, so the kind is tested before the cast. An id not
        // found on the page leaves the element unlinked, and it is registered by name with no net
        // given.
        if (pFound != nullptr && IsPointListKind(pFound->Kind())) {
            // Link and list are set directly instead of through SetLink, so loading notes no
            // change. Both sides have to be set together, because Disconnect later goes through
            // the link.
            m_pLink = static_cast<CPolylineElement*>(pFound);
            LinkList(m_pLink)->Add(static_cast<CModelObject*>(this));
            pNet = m_pLink->GetConnectionItem();
        }
    }
    RegisterLoaded(pNet);
}

// Expects the element to be on a page. pNet is the link's connection item, or null when there is
// no link or it has no item.
void CNetElement::RegisterLoaded(CGraphicItem* pNet) {
    CDrawingPage* pPage = GetPage();
    CString name = NameOf(this);
    if (CGraphicItem* pResult = Connectivity().RegisterConnectionName(pPage, pNet, name, this))
        pResult->AddMember(this);
    // Goes by the flag taken from the record, not by parsing the name again.
    if (m_nRange == 0)
        return;
    // Under every member name, also one without a net yet.
    CRangeName members(name);
    CStatus step;
    for (const CString* pMember = &members.NextMember(step); step == 0; pMember = &members.NextMember(step)) {
        // Copied out, so the calls below don't depend on the string the iterator refers to.
        CString member = *pMember;
        CStatus lookup;
        CGraphicItem* pMemberNet = Connectivity().FindByName(pPage, member, lookup);
        if (pMemberNet != nullptr)
            pMemberNet->AddMember(this);
        Connectivity().RegisterConnectionName(pPage, pMemberNet, member, this);
    }
}

void CNetElement::Load(CStatus& result, CFile* pStream) {
    CTableElement::Load(result, pStream);
    if (!result.IsFailure())
        ReadConnectorRecord(result, pStream, false);
}

void CNetElement::Load2(CStatus& result, CFile* pStream, BOOL bIntern) {
    CTableElement::Load2(result, pStream, bIntern);
    if (!result.IsFailure())
        ReadConnectorRecord(result, pStream, true);
}

// Notes a change even when the value stays the same.
void CKind23NetElement::SetTypedValue(CStatus& result, int32_t nValue) {
    NoteChange();
    m_nSignalType = nValue;
    result = 0;
}

void CKind23NetElement::WriteOwnFields(CFile* pStream) const {
    WriteI32(pStream, m_nSignalType);
}

std::function<void()> CKind23NetElement::ReadOwnFields(CFile* pStream) {
    int32_t nSignalType = ReadI32(pStream);
    // The value is captured by copy and the element by pointer, so the function has to run while
    // the element lives; ReadConnectorRecord runs it at once.
    return [this, nSignalType] { m_nSignalType = nSignalType; };
}

// Three strings without a count: ReadOwnFields expects exactly three, in this order.
void CKind77NetElement::WriteOwnFields(CFile* pStream) const {
    for (const CString& text : m_texts)
        WriteString(pStream, text);
}

std::function<void()> CKind77NetElement::ReadOwnFields(CFile* pStream) {
    // All three are read before one is taken over; if the third fails, the first two are dropped
    // with the vector.
    std::vector<CString> texts(3);
    for (CString& text : texts)
        ReadString(pStream, text);
    return [this, texts] {
        for (int i = 0; i < 3; ++i)
            m_texts[i] = texts[static_cast<size_t>(i)];
    };
}

// --- The page operations of kinds 23, 37, 38, 77 and 78 ---

namespace {

CNetElement* AsNet(CModelObject* p) {
    return static_cast<CNetElement*>(p);
}

CModelObject* CreateNetElement(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args,
                               CStatus& status) {
    CNetElement* pElement = nullptr;
    // Only kind 77 uses the text arguments. An unknown kind returns before anything is allocated;
    // otherwise the caller receives the raw pointer.
    switch (args.nKind) {
    case 23:
        pElement = new CKind23NetElement(pPage, nId, args.strName, args.pDefinition);
        break;
    case 37:
        pElement = new CKind37NetElement(pPage, nId, args.strName, args.pDefinition);
        break;
    case 38:
        pElement = new CKind38NetElement(pPage, nId, args.strName, args.pDefinition);
        break;
    case 77:
        pElement = new CKind77NetElement(pPage, nId, args.strName, args.pDefinition, args.astrTexts[0],
                                         args.astrTexts[1], args.astrTexts[2]);
        break;
    case 78:
        pElement = new CKind78NetElement(pPage, nId, args.strName, args.pDefinition);
        break;
    default:
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    // The placement has to be set before the page attaches the element, or the attach point would
    // be computed for the wrong position.
    pElement->PlaceAt(args.x, args.y, args.nOrientation, args.nMirrored);
    status = 0;
    return pElement;
}

CPageElementOps NetElementOps(bool bConnector) {
    CPageElementOps ops;
    ops.pfnCreate = &CreateNetElement;
    // Kinds 77 and 78 get no attach or detach function, so those two stay at the defaults of
    // CPageElementOps.
    if (bConnector) {
        ops.pfnAttach = [](CDrawingPage*, CModelObject* p, CStatus& status) {
            AsNet(p)->AttachHere();
            status = 0;
        };
        ops.pfnDetach = [](CDrawingPage*, CModelObject* p, CStatus& status) {
            // Taking an element off the page uses Disconnect rather than DetachHere, so its
            // polyline link is dropped and the neighbours are notified too.
            AsNet(p)->Disconnect();
            status = 0;
        };
    }
    ops.pfnGetShapeLink = [](CModelObject* p) { return AsNet(p)->GetShapeLink(); };
    ops.pfnSetShapeLink = [](CModelObject* p, void* pShape) { AsNet(p)->SetShapeLink(pShape); };
    ops.pfnGetId = [](const CModelObject* p) { return static_cast<const CNetElement*>(p)->GetElementId(); };
    ops.pfnSetId = [](CModelObject* p, int32_t nId) { AsNet(p)->SetElementId(nId); };
    return ops;
}

const CPageElementOpsRegistrar s_netOps[] = {
    {23, NetElementOps(true)},  {37, NetElementOps(true)},  {38, NetElementOps(true)},
    {77, NetElementOps(false)}, {78, NetElementOps(false)},
};

// --- Property tables ---

// The tables are found by kind: an object that answers one of these kinds without being a net
// element (a stand-in) answers 0x80050c81 and is neither read nor written as one.
template <class T, auto Get>
auto Checked(CModelObject* p, CStatus& status) -> decltype(Get(p, status)) {
    // The test also catches a null object. The empty braces give 0 or an empty text, depending on
    // the getter's return type.
    if (dynamic_cast<T*>(p) == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return {};
    }
    return Get(p, status);
}

// The setter is a template argument, so each use is a plain function of its own that can stand in
// a table row without carrying state.
template <class T, class V, void (*Set)(CStatus&, CModelObject*, V)>
void CheckedSet(CStatus& result, CModelObject* p, V value) {
    if (dynamic_cast<T*>(p) == nullptr) {
        result = WD_E_NOT_AVAILABLE;
        return;
    }
    Set(result, p, value);
}

int16_t SignalType(CModelObject* p, CStatus& status) {
    status = 0;
    // The stored int32 is narrowed for the enum row: 65537 would read as 1. The cast is covered by
    // the Checked wrapper in the table.
    return static_cast<int16_t>(static_cast<CKind23NetElement*>(p)->GetTypedValue());
}

void SetSignalType(CStatus& result, CModelObject* p, int16_t value) {
    static_cast<CKind23NetElement*>(p)->SetTypedValue(result, value);
}

using N = CNetElement;
using wd_table_rows::Name, wd_table_rows::PositionX, wd_table_rows::PositionY, wd_table_rows::Orientation,
    wd_table_rows::DisplayByte, wd_table_rows::Mirrored, wd_table_rows::DefinitionName;

// Must be the last entry of a table, since it ends with the closing row; rows put after it would
// come behind the end.
#define WD_NET_PLACEMENT_ROWS                                                                                \
    WdTextProperty(3492, 1, Checked<N, WdMemberText<&CNetElement::GetLibraryPath>>),                         \
        WdTextProperty(3834, 1, Checked<N, DefinitionName>),                                                 \
        WdIntProperty(3454, WD_TYPE_INT_B, 0, Checked<N, PositionX>,                                         \
                      CheckedSet<N, int32_t, wd_table_rows::SetPositionX>),                                  \
        WdIntProperty(3455, WD_TYPE_INT_B, 0, Checked<N, PositionY>,                                         \
                      CheckedSet<N, int32_t, wd_table_rows::SetPositionY>),                                  \
        WdIntProperty(3461, WD_TYPE_INT_B, 0, Checked<N, WdMemberPointX<&CNetElement::GetAttachPoint>>),     \
        WdIntProperty(3462, WD_TYPE_INT_B, 0, Checked<N, WdMemberPointY<&CNetElement::GetAttachPoint>>),     \
        WdEnumProperty(3456, WD_TYPE_ENUM12, 0, Checked<N, Orientation>,                                     \
                       CheckedSet<N, int16_t, wd_table_rows::SetOrientation>),                               \
        WdEnumProperty(3435, WD_TYPE_ENUM4, 1, Checked<N, DisplayByte>,                                      \
                       CheckedSet<N, int16_t, wd_table_rows::SetDisplayByte>),                               \
        WdIntProperty(3457, WD_TYPE_BOOL, 0, Checked<N, Mirrored>,                                           \
                      CheckedSet<N, int32_t, wd_table_rows::SetMirrored>),                                   \
        WdEndOfProperties()

#define WD_NET_NAME_ROW                                                                                      \
    WdTextProperty(3402, 1, Checked<N, Name>, CheckedSet<N, const CString&, wd_table_rows::SetName>)

// Row 3497 is tested against CKind23NetElement rather than the common base, because only that
// class has the signal type. Row 3460 differs from the one in s_netTable in its second argument,
// so it stands outside the shared macros.
const CPropertyDesc s_kind23Table[] = {
    WD_NET_NAME_ROW,
    WdTextProperty(3460, 1, Checked<N, WdMemberText<&CNetElement::GetConnectionName>>),
    WdEnumProperty(3497, WD_TYPE_ENUM7, 1, Checked<CKind23NetElement, SignalType>,
                   CheckedSet<CKind23NetElement, int16_t, SetSignalType>),
    WD_NET_PLACEMENT_ROWS,
};

// Kinds 37 and 38 rename through their own rename; kinds 77 and 78, whose rename is the table
// element's, share the rows.
const CPropertyDesc s_netTable[] = {
    WD_NET_NAME_ROW,
    WdTextProperty(3460, 0, Checked<N, WdMemberText<&CNetElement::GetConnectionName>>),
    WD_NET_PLACEMENT_ROWS,
};

#undef WD_NET_NAME_ROW
#undef WD_NET_PLACEMENT_ROWS

// Four kinds point to the same table, so a row changed in s_netTable changes for all of them.
const CKindTableRegistrar s_netTables[] = {
    {23, 0, s_kind23Table}, {37, 0, s_netTable}, {38, 0, s_netTable},
    {77, 0, s_netTable},    {78, 0, s_netTable},
};

} // namespace
