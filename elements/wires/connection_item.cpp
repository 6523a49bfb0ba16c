/*
 * Implements the connection items of a page, which gather wires, pins and three further kinds of
 * objects and derive their names and user properties from them. Membership changes go through
 * AddMember and RemoveMember, which pick the list by the object's kind. Questions that reach
 * beyond the lists, such as the resolved name or whether a pin names the connection, go to
 * CPageConnectivity. The iterators read the lists in place, so members should not be removed
 * during a walk. Static objects register the property table and the edit session's hooks during
 * static initialisation.
 */
#include "elements/wires/connection_item.h"

#include "dbcore/objects/attribute.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/range_name.h"
#include "dbcore/properties/property_desc.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_access.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/polyline_element.h"
#include "foundation/path_name.h"

namespace {

CPageConnectivity& Connectivity() {
    return CPageConnectivity::Get();
}

CModelObject* ObjectAt(const CShortPtrArray& list, int i) {
    return static_cast<CModelObject*>(list.GetAt(i));
}

bool IsPinKind(int nKind) {
    return nKind == 16 || nKind == 17 || nKind == 18 || nKind == 84;
}

CString LabelName(const CShortPtrArray& labels, int i) {
    CStatus status;
    return ObjectAt(labels, i)->GetName(status);
}

// The user property of a member as a text; FALSE when the member has none of that name.
bool MemberValue(CModelObject* pMember, const CString& name, CString& rValue) {
    CStatus status;
    CAttribute* pAttribute = pMember->FindUserProperty(name, status);
    if (pAttribute == nullptr)
        return false;
    rValue = pAttribute->GetValue(status);
    return true;
}

// The built-in properties of kinds 52 and 53: the chosen name, the resolved name, the number.
CString GetItemText(CModelObject* pObject, CStatus& status) {
    return static_cast<CGraphicItem*>(pObject)->GetText(status);
}

CString GetItemName(CModelObject* pObject, CStatus& status) {
    return static_cast<CGraphicItem*>(pObject)->GetName(status);
}

int32_t GetItemNumber(CModelObject* pObject, CStatus& status) {
    status = 0;
    return static_cast<CGraphicItem*>(pObject)->GetNumber();
}

// The getters cast their object to CGraphicItem without a check, so this table may be registered
// only for kinds of that class. The end entry must stay last, because CNetPropertyEnumerator::Next
// reads on until it meets the end type.
const CPropertyDesc s_itemProperties[] = {
    WdTextProperty(3402, 0, GetItemText),
    WdTextProperty(3816, 1, GetItemName),
    WdIntProperty(3508, WD_TYPE_INT_B, 1, GetItemNumber),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_registerConnection(WD_KIND_CONNECTION, 0, s_itemProperties);
const CKindTableRegistrar s_registerBusConnection(WD_KIND_BUS_CONNECTION, 0, s_itemProperties);

} // namespace

CGraphicItem::CGraphicItem(CDrawingPage* pPage, int32_t nNumber)
    : CModelObject(FALSE), m_pPage(pPage), m_nNumber(nNumber) {}

CGraphicItem::~CGraphicItem() = default;

int CGraphicItemA::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_CONNECTION;
}

int CGraphicItemB::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_BUS_CONNECTION;
}

CModelDocument* CGraphicItem::GetDocument(CStatus& status) {
    return wd_page::Document(m_pPage, status);
}

// --- Names ---

CString CGraphicItem::GetName(CStatus& status) const {
    // The name is resolved anew on every call, and m_resolvedName just keeps the latest result.
    // The method is const but does write that member, and it hands a non-const item to the
    // connectivity.
    m_resolvedName = Connectivity().ResolveConnectionName(m_pPage, const_cast<CGraphicItem*>(this), status);
    return m_resolvedName;
}

// Reports only a name set through SetName; an item without one fails here, while GetName still
// asks the connectivity.
CString CGraphicItem::GetText(CStatus& status) const {
    if (m_pChosenName == nullptr) {
        status = WD_E_NO_CHOSEN_NAME;
        return CString();
    }
    status = 0;
    return *m_pChosenName;
}

// An empty name clears the choice. Any other name has to be carried by a member at this moment,
// and a refused name leaves the earlier choice in place.
void CGraphicItem::SetName(CStatus& status, const CString& name) {
    if (name.IsEmpty()) {
        m_pChosenName.reset();
    } else if (HasName(name)) {
        m_pChosenName = std::make_unique<CString>(name);
    } else {
        status = WD_E_NAME_NOT_CARRIED;
        return;
    }
    status = 0;
}

// Looks for an exact match in the wire labels, then in the names of the three member lists, then
// in the pins. A pin's name counts only if the connectivity says that the pin names the
// connection.
BOOL CGraphicItem::HasName(const CString& name) const {
    for (int i = 0; i < m_wires.GetSize(); ++i) {
        const CShortPtrArray& labels = static_cast<CPolylineElement*>(ObjectAt(m_wires, i))->GetLabels();
        for (int k = 0; k < labels.GetSize(); ++k)
            if (LabelName(labels, k) == name)
                return TRUE;
    }
    for (const CShortPtrArray* pList : {&m_kind23, &m_kind38, &m_kind37}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CStatus status;
            if (ObjectAt(*pList, i)->GetName(status) == name)
                return TRUE;
        }
    }
    CLinkIter pins(const_cast<CGraphicItem*>(this));
    CStatus status;
    while (CModelObject* pPin = pins.Next(status)) {
        // The pin questions get a status of their own, so they do not overwrite the one the
        // iterator reports.
        CStatus pinStatus;
        if (Connectivity().PinNamesConnection(pPin, pinStatus) &&
            Connectivity().GetPinConnectionName(pPin, pinStatus) == name)
            return TRUE;
    }
    return FALSE;
}

BOOL CGraphicItem::MatchesName(LPCSTR lpszPattern, BOOL bCaseSensitive) {
    return AnyPropertyValueMatches(lpszPattern, bCaseSensitive) ||
           AnyConnectionNameMatches(lpszPattern, bCaseSensitive);
}

BOOL CGraphicItem::AnyConnectionNameMatches(LPCSTR lpszPattern, BOOL bCaseSensitive) {
    CObjectQuery query(this);
    CStatus status;
    CString name;
    // Run reports a failure status once the names are used up, which ends the loop.
    for (query.Run(status, name); !status.IsFailure(); query.Run(status, name))
        if (MatchWildcard(lpszPattern, name, bCaseSensitive))
            return TRUE;
    return FALSE;
}

// --- Members ---

BOOL CGraphicItem::AddOnce(CShortPtrArray& list, CModelObject* pObject) {
    // An object already in the list keeps its place, and the call still reports success.
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i) == pObject)
            return TRUE;
    list.Add(pObject);
    return TRUE;
}

// Removing one entry is enough for lists filled through AddOnce, which hold an object once. The
// rest keep their order.
BOOL CGraphicItem::RemoveFirst(CShortPtrArray& list, CModelObject* pObject) {
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list.GetAt(i) == pObject) {
            list.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGraphicItem::AddWire(CModelObject* pWire) {
    return AddOnce(m_wires, pWire);
}

BOOL CGraphicItem::AddPin(CModelObject* pPin) {
    // A pin with a wire link is left out of m_pins, yet the call succeeds. CLinkIter reads the
    // pins of the wires separately, after the item's own.
    if (Connectivity().GetPinWireLink(pPin) != nullptr)
        return TRUE;
    return AddOnce(m_pins, pPin);
}

// Null means that objects of this kind cannot be members; AddMember and RemoveMember then return
// FALSE.
CShortPtrArray* CGraphicItem::ListForKind(int nKind) {
    if (IsPinKind(nKind))
        return &m_pins;
    if (IsPointListKind(nKind))
        return &m_wires;
    switch (nKind) {
    case 23:
        return &m_kind23;
    case 37:
        return &m_kind37;
    case 38:
        return &m_kind38;
    default:
        return nullptr;
    }
}

BOOL CGraphicItem::AddMember(CModelObject* pObject) {
    int nKind = pObject->Kind();
    // Pins take the way through AddPin for its wire link test. RemoveMember has no such test, so a
    // pin that gained a wire link after it was added can still be taken out.
    if (IsPinKind(nKind))
        return AddPin(pObject);
    CShortPtrArray* pList = ListForKind(nKind);
    return pList != nullptr ? AddOnce(*pList, pObject) : FALSE;
}

BOOL CGraphicItem::RemoveMember(CModelObject* pObject) {
    CShortPtrArray* pList = ListForKind(pObject->Kind());
    return pList != nullptr ? RemoveFirst(*pList, pObject) : FALSE;
}

// A single pin does not keep the item in use unless it names the connection; two pins do, whatever
// they are called. Any wire or other listed member is enough by itself.
BOOL CGraphicItem::IsUnused() const {
    if (!m_wires.IsEmpty() || !m_kind23.IsEmpty() || !m_kind37.IsEmpty() || !m_kind38.IsEmpty())
        return FALSE;
    if (m_pins.GetSize() > 1)
        return FALSE;
    if (m_pins.GetSize() == 1) {
        CStatus status;
        return Connectivity().PinNamesConnection(ObjectAt(m_pins, 0), status) ? FALSE : TRUE;
    }
    return TRUE;
}

BOOL CGraphicItemB::HasMember(const CGraphicItemA* pItem) const {
    if (m_pMemberItems == nullptr)
        return FALSE;
    for (int i = 0; i < m_pMemberItems->GetSize(); ++i)
        if (m_pMemberItems->GetAt(i) == pItem)
            return TRUE;
    return FALSE;
}

void CGraphicItemB::AddMemberItem(CGraphicItemA* pItem) {
    if (m_pMemberItems == nullptr)
        m_pMemberItems = std::make_unique<CShortPtrArray>();
    if (!HasMember(pItem))
        m_pMemberItems->Add(pItem);
}

// The members after the removed one move down by one index.
void CGraphicItemB::RemoveMemberItem(CGraphicItemA* pItem) {
    if (m_pMemberItems != nullptr)
        RemoveFirst(*m_pMemberItems, pItem);
}

CStatus CGraphicItemB::SetMember(CGraphicItem* pItem, int nIndex) {
    if (m_pMemberItems == nullptr)
        m_pMemberItems = std::make_unique<CShortPtrArray>();
    // Fills the gap with empty slots: setting index 4 in a list of 2 first adds three nulls,
    // making its size 5. GetMember can therefore return null for an index within the list too.
    while (m_pMemberItems->GetSize() <= nIndex)
        m_pMemberItems->Add(nullptr);
    m_pMemberItems->SetAt(nIndex, pItem);
    return CStatus(0);
}

CGraphicItem* CGraphicItemB::GetMember(int nIndex) const {
    if (m_pMemberItems == nullptr || nIndex < 0 || nIndex >= m_pMemberItems->GetSize())
        return nullptr;
    return static_cast<CGraphicItem*>(m_pMemberItems->GetAt(nIndex));
}

CDbIterator* CGraphicItem::CreateConnectorIterator(CStatus& status) {
    status = 0;
    return new CNetConnectorIter(this);
}

// --- User properties ---

CString CGraphicItem::GetUserPropertyText(const CString& name, CStatus& status) const {
    CString value;
    // When members carry different values, the lowest by Compare wins: R2 on a wire and R1 on
    // another member give R1. Pins are not asked.
    for (const CShortPtrArray* pList : {&m_wires, &m_kind23, &m_kind37, &m_kind38}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CString candidate;
            if (MemberValue(ObjectAt(*pList, i), name, candidate) &&
                (value.IsEmpty() || candidate.Compare(value) < 0))
                value = candidate;
        }
    }
    if (!value.IsEmpty()) {
        status = 0;
        return value;
    }
    // No member supplied a value, so the name is tried as one of the item's built-in properties.
    CStatus findStatus;
    if (const CPropertyDesc* pDesc = FindBuiltinProperty(name, findStatus))
        return pDesc->GetAsText(const_cast<CGraphicItem*>(this), status);
    status = WD_E_NOT_FOUND;
    return CString();
}

// Changes the first member that has the property, in the order wires, kind 23, 37, 38; other
// members keep their values. If none has it, a built-in property of that name is set, and failing
// that, the property is added to the first member of all.
void CGraphicItem::SetUserPropertyValue(CStatus& result, LPCSTR lpszName, LPCSTR lpszValue) {
    CModelObject* pFirst = nullptr;
    for (const CShortPtrArray* pList : {&m_wires, &m_kind23, &m_kind37, &m_kind38}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CModelObject* pMember = ObjectAt(*pList, i);
            if (pFirst == nullptr)
                pFirst = pMember;
            CString current;
            if (!MemberValue(pMember, lpszName, current))
                continue;
            // An equal value counts as success without touching the member.
            if (current == lpszValue)
                result = 0;
            else
                pMember->SetUserPropertyValue(result, lpszName, lpszValue);
            return;
        }
    }
    CStatus findStatus;
    if (const CPropertyDesc* pDesc = FindBuiltinProperty(lpszName, findStatus)) {
        pDesc->SetFromText(result, this, lpszValue);
        return;
    }
    if (pFirst == nullptr) {
        result = WD_E_NO_MEMBER_FOR_PROPERTY;
        return;
    }
    pFirst->AddUserProperty(lpszName, lpszValue, result);
}

CPropertyEnumerator* CGraphicItem::CreatePropertyEnumerator(CStatus& status) {
    status = 0;
    return new CNetPropertyEnumerator(this);
}

CNetPropertyEnumerator::CNetPropertyEnumerator(CGraphicItem* pItem)
    : CPropertyEnumerator(pItem), m_values(10) {
    // All values are gathered here, before the first Next, so later changes to the members do not
    // show up in a running enumeration. Unlike GetUserPropertyText, this includes the pins.
    for (const CShortPtrArray* pList : {&pItem->GetWires(), &pItem->GetKind23Members(),
                                        &pItem->GetKind37Members(), &pItem->GetKind38Members()})
        for (int i = 0; i < pList->GetSize(); ++i)
            Gather(ObjectAt(*pList, i));
    CLinkIter pins(pItem);
    CStatus status;
    while (CModelObject* pPin = pins.Next(status))
        Gather(pPin);
    // Taken only after the gathering, because the start position has to belong to the filled map.
    m_position = m_values.GetStartPosition();
}

void CNetPropertyEnumerator::Gather(CModelObject* pMember) {
    CStatus status;
    // The enumerator is created for this call and owned here, so it is deleted on each way out.
    std::unique_ptr<CPropertyEnumerator> pEnum(pMember->CreatePropertyEnumerator(status));
    if (pEnum == nullptr)
        return;
    CString name, value;
    int nType = 0;
    BOOL bSettable = FALSE, bUser = FALSE;
    while (!pEnum->Next(name, value, nType, bSettable, bUser).IsFailure()) {
        if (!bUser)
            continue;
        CString kept;
        // Keeps one value per name, the lowest by Compare: from 20k and then 10k, 10k remains.
        if (!m_values.Lookup(name, kept) || value.Compare(kept) < 0)
            m_values.SetAt(name, value);
    }
}

// Works in two phases: first the gathered user properties, settable and typed as text, then the
// built-in table of the object's kind. A built-in property whose name was already given is
// skipped, so a user property hides it.
CStatus CNetPropertyEnumerator::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable,
                                     BOOL& rUser) {
    if (m_bUserPhase) {
        if (m_position != nullptr) {
            m_values.GetNextAssoc(m_position, rName, rValue);
            rType = WD_TYPE_TEXT;
            rSettable = TRUE;
            rUser = TRUE;
            return CStatus(0);
        }
        // From here on m_values only serves to recognise names already given; the built-in phase
        // adds its own names to it.
        m_bUserPhase = false;
    }
    const CPropertyDesc* pTable = CKindTable::Get(m_pObject->Kind()).pProperties;
    while (pTable[m_nBuiltin].nType != WD_TYPE_NONE) {
        const CPropertyDesc& desc = pTable[m_nBuiltin++];
        CString name;
        name.LoadString(desc.nNameId);
        CString given;
        if (m_values.Lookup(name, given))
            continue;
        CStatus status;
        rName = name;
        rValue = desc.GetAsText(m_pObject, status);
        rType = desc.nType;
        rSettable = desc.IsReadOnly() ? FALSE : TRUE;
        rUser = FALSE;
        // Recording the name also hides a later table entry that loads the same name.
        m_values.SetAt(name, rValue);
        return CStatus(0);
    }
    return End(rName, rValue, rSettable, rUser);
}

// --- Iterators ---

CModelObject* CLinkIter::Next(CStatus& status) {
    // Gives the item's own pins first, then those of each wire. Only indexes are kept between
    // calls, so removing an entry that was already passed would make the walk skip one.
    const CShortPtrArray& own = m_pItem->GetPins();
    if (m_nOwnPin < own.GetSize()) {
        status = 0;
        return ObjectAt(own, m_nOwnPin++);
    }
    const CShortPtrArray& wires = m_pItem->GetWires();
    while (m_nWire < wires.GetSize()) {
        const CShortPtrArray& pins = static_cast<CPolylineElement*>(ObjectAt(wires, m_nWire))->GetPins();
        if (m_nWirePin < pins.GetSize()) {
            status = 0;
            return ObjectAt(pins, m_nWirePin++);
        }
        // The pin index belongs to one wire and restarts with the next; wires without pins are
        // passed over by the same loop.
        ++m_nWire;
        m_nWirePin = 0;
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

CNetConnectorIter::CNetConnectorIter(CGraphicItem* pItem) : CDbIterator(63, pItem), m_pItem(pItem) {}

// A walk abandoned midway still holds the iterator of its current wire.
CNetConnectorIter::~CNetConnectorIter() {
    delete m_pWireIter;
}

// Chains one CPointObjectIter per wire, opening the next when the current one is used up. Repeats
// are not filtered, so an object given for two wires comes out twice.
CModelObject* CNetConnectorIter::Next(CStatus& status) {
    const CShortPtrArray& wires = m_pItem->GetWires();
    for (;;) {
        if (m_pWireIter != nullptr) {
            if (CModelObject* p = m_pWireIter->Next(status))
                return p;
            delete m_pWireIter;
            m_pWireIter = nullptr;
        }
        if (m_nWire >= wires.GetSize())
            break;
        m_pWireIter = new CPointObjectIter(static_cast<CPolylineElement*>(ObjectAt(wires, m_nWire++)));
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

CObjectQuery::CObjectQuery(CGraphicItem* pItem)
    : m_pItem(pItem), m_bBus(pItem->Kind() == WD_KIND_BUS_CONNECTION), m_given(10) {}

// Each call gives the next distinct name, from the kind 23, 38 and 37 members and then from the
// wire labels. The position and the names already met live in the object, so a fresh search needs
// a new CObjectQuery.
void CObjectQuery::Run(CStatus& status, CString& rName) {
    const CShortPtrArray* lists[3] = {&m_pItem->GetKind23Members(), &m_pItem->GetKind38Members(),
                                      &m_pItem->GetKind37Members()};
    void* pSeen = nullptr;
    while (m_nList < 3) {
        const CShortPtrArray& list = *lists[m_nList];
        if (m_nIndex >= list.GetSize()) {
            ++m_nList;
            m_nIndex = 0;
            continue;
        }
        CModelObject* pMember = ObjectAt(list, m_nIndex++);
        CStatus nameStatus;
        CString name = pMember->GetName(nameStatus);
        if (m_given.Lookup(name, pSeen))
            continue;
        // The name is recorded before the range test, so a name skipped here is not given later
        // either, even when a wire label carries it too.
        m_given.SetAt(name, nullptr);
        // Only a bus connection gives the names of range-named members.
        if (!m_bBus && Connectivity().IsRangeNamed(pMember))
            continue;
        status = 0;
        rName = name;
        return;
    }
    const CShortPtrArray& wires = m_pItem->GetWires();
    while (m_nWire < wires.GetSize()) {
        auto* pWire = static_cast<CPolylineElement*>(ObjectAt(wires, m_nWire));
        const CShortPtrArray& labels = pWire->GetLabels();
        if (m_nLabel >= labels.GetSize()) {
            ++m_nWire;
            m_nLabel = 0;
            continue;
        }
        CString name = LabelName(labels, m_nLabel++);
        if (m_given.Lookup(name, pSeen))
            continue;
        m_given.SetAt(name, nullptr);
        // For an item that is not a bus connection, labels on a bus are passed over in the same
        // way.
        if (!m_bBus && pWire->Kind() == WD_KIND_BUS)
            continue;
        status = 0;
        rName = name;
        return;
    }
    status = WD_E_END_OF_ITERATION;
    rName.Empty();
}

// --- What the edit capture asks of connection items ---

namespace {

CModelObject* ResolveItem(CDrawingPage* pPage, CModelObject* pElement) {
    CStatus status;
    return CPageConnectivity::Get().ResolveOwner(pPage, pElement, status);
}

void RemoveMember(CModelObject* pItem, CModelObject* pElement) {
    static_cast<CGraphicItem*>(pItem)->RemoveMember(pElement);
}

// The kind is tested before the cast, as only a bus connection is a CGraphicItemB. Other items,
// and a bus connection whose member list was not yet created, count as 0.
int MemberItemCount(CModelObject* pBusItem) {
    if (pBusItem->Kind() != WD_KIND_BUS_CONNECTION)
        return 0;
    const CShortPtrArray* pMembers = static_cast<CGraphicItemB*>(pBusItem)->GetMemberItems();
    return pMembers != nullptr ? pMembers->GetSize() : 0;
}

// Makes no checks: the item must be a bus connection and nIndex below MemberItemCount. The result
// is null for a slot that SetMember left empty.
CModelObject* MemberItemAt(CModelObject* pBusItem, int nIndex) {
    return static_cast<CModelObject*>(static_cast<CGraphicItemB*>(pBusItem)->GetMemberItems()->GetAt(nIndex));
}

// The parts of the capture's connection questions that the items answer themselves; instances,
// pins and connectors are the connectivity's to add.
const struct CHooksInstaller {
    // Runs when s_hooks is constructed during static initialisation, so no explicit call is
    // needed.
    CHooksInstaller() {
        CConnectionHooks hooks;
        hooks.pfnResolveItem = ResolveItem;
        hooks.pfnRemoveMember = RemoveMember;
        hooks.pfnMemberItemCount = MemberItemCount;
        hooks.pfnMemberItemAt = MemberItemAt;
        CEditSession::InstallConnectionHooks(hooks);
    }
} s_hooks;

} // namespace
