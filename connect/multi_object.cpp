/*
 * Presents a group of net mirrors as one model object and walks what the group reaches. Names and
 * numbers come from the first member, while property reads fall back on the other members. The
 * instance walk goes from a member mirror to its definition net, iterates the ports or pins there,
 * and maps each one back into the instance that is the mirror's parent. The property enumerator
 * gathers names from members and their nets up front, then asks the net for each value, so listing
 * and direct reading give the same result.
 */
#include "connect/multi_object.h"

#include "connect/definition_container.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/mirrored_child.h"
#include "dbcore/properties/property_desc.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "foundation/resource_text.h"

namespace {

// One string for the whole program, so each use overwrites the text left by the one before.
CString& SharedText() {
    static CString s_text;
    return s_text;
}

const CPropertyDesc s_designNetTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CMultiObject::GetDisplayName>),
    WdIntProperty(3509, WD_TYPE_INT_B, 1, WdMemberInt<&CMultiObject::GetFirstMemberNumber>),
    WdIntProperty(3510, WD_TYPE_BOOL, 1, WdMemberInt<&CMultiObject::GetStateFlag>),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_registrar(WD_KIND_DESIGN_NET, 0, s_designNetTable);

int DepthOf(const CMirroredValue* pMirror) {
    CStatus status;
    return pMirror->GetDepth(status);
}

// Null when the mirror's parent is not an instance; both walks test for that before they look up a
// mirror.
CInstanceItem* InstanceOf(const CMirroredValue* pMirror) {
    return dynamic_cast<CInstanceItem*>(pMirror->GetParent());
}

} // namespace

// --- CMultiObject ---

CMultiObject::CMultiObject(CModelDocument* pDocument) : CModelObject(FALSE), m_pDocument(pDocument) {}

CMultiObject::CMultiObject(CModelDocument* pDocument, CMirroredValue* pFirst)
    : CModelObject(FALSE), m_pDocument(pDocument), m_pFirst(pFirst) {
    m_members.push_back(pFirst);
}

CMultiObject::~CMultiObject() = default;

int CMultiObject::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_DESIGN_NET;
}

CModelDocument* CMultiObject::GetDocument(CStatus& status) {
    status = 0;
    return m_pDocument;
}

CNameValueItem* CMultiObject::NetItemOf(const CMirroredValue* pMirror) {
    return pMirror != nullptr ? dynamic_cast<CNameValueItem*>(pMirror->GetMirrored()) : nullptr;
}

int32_t CMultiObject::GetFirstMemberNumber() const {
    return m_pFirst != nullptr ? m_pFirst->GetNumber() : 0;
}

// The returned reference points at the shared text and holds only until the next call on any
// design net; copy it to keep it, as GetName does by returning a value. With the name bit clear, a
// net called CLK whose first member has number 17 reads CLK_17. Without a first member the name
// part is empty and the number is 0.
const CString& CMultiObject::GetDisplayName(CStatus& status) const {
    status = 0;
    CString& text = SharedText();
    const CNameValueItem* pItem = NetItemOf(m_pFirst);
    text = pItem != nullptr ? pItem->GetNameRef() : CString();
    if ((m_nState & STATE_PLAIN_NAME) == 0) {
        CString number;
        number.Format("_%d", static_cast<int>(GetFirstMemberNumber()));
        text += number;
    }
    return text;
}

int32_t CMultiObject::GetStateFlag(CStatus& status) const {
    status = 0;
    return m_nState & STATE_GLOBAL;
}

// An empty value counts as absent throughout, so a member that holds the property with empty text
// does not stop the search. Built-in names are settled first and never reach the members.
CString CMultiObject::GetPropertyText(const CString& name, CStatus& status) {
    CStatus findStatus;
    if (FindBuiltinProperty(name, findStatus) != nullptr)
        return CModelObject::GetPropertyText(name, status);
    status = 0;
    if (m_pFirst != nullptr) {
        CStatus s;
        CString value = m_pFirst->GetPropertyText(name, s);
        if (!value.IsEmpty())
            return value;
    }
    // The member nearest the top, and between members at one depth the smaller value.
    CString best;
    int nBestDepth = 0;
    for (CMirroredValue* pMember : m_members) {
        CStatus s;
        CString value = pMember->GetPropertyText(name, s);
        if (value.IsEmpty())
            continue;
        const int nDepth = DepthOf(pMember);
        // Suppose the members give B at depth 2, C at depth 1 and A at depth 1. B is taken as the
        // first value found, C replaces it for its smaller depth, and A replaces C as the smaller
        // text at equal depth. The result does not depend on the order of the members.
        if (best.IsEmpty() || nDepth < nBestDepth || (nDepth == nBestDepth && value.Compare(best) < 0)) {
            best = value;
            nBestDepth = nDepth;
        }
    }
    if (best.IsEmpty())
        status = WD_E_NOT_FOUND;
    return best;
}

void CMultiObject::SetPropertyText(CStatus& result, const CString& name, const CString& text) {
    CStatus s;
    const CString current = GetPropertyText(name, s);
    // The comparison is with the combined value, which may come from a member other than the
    // first; in that case nothing is written to the first member. A failed read always goes on to
    // the write, even when the new text is empty.
    if (!s.IsFailure() && current.Compare(text) == 0) {
        result = 0;
        return;
    }
    if (m_pFirst == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    m_pFirst->SetPropertyText(result, name, text);
}

CPropertyEnumerator* CMultiObject::CreatePropertyEnumerator(CStatus& status) {
    status = 0;
    return new CMultiObjectPropEnum(this);
}

// --- CMultiObjectIter ---

CModelObject* CMultiObjectIter::Next(CStatus& status) {
    // The count is read again on each call and the place is kept as an index, so a member appended
    // during the walk is still reached.
    if (m_nPosition >= m_pNet->GetMemberCount()) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    status = 0;
    return m_pNet->GetMembers()[static_cast<size_t>(m_nPosition++)];
}

// --- CInstanceWalkIter ---

CInstanceWalkIter::CInstanceWalkIter(CMultiObject* pNet, int nMode)
    : CDbIterator(WD_ITER_INSTANCE_WALK, pNet), m_pNet(pNet), m_nMode(nMode) {
    CMirroredValue* pFirst = pNet->GetFirstMember();
    const int nDepth = pFirst != nullptr ? DepthOf(pFirst) : -1;
    // Mode 0 starts with ports only at depth exactly 1, mode 1 at any depth below 2, and other
    // modes never do. A missing first member gives depth -1, which would satisfy mode 1, hence the
    // extra null test. A mode 1 walk from depth 2 or more keeps STATE_END and ends on the first
    // call.
    const bool bPorts = nMode == 0 ? nDepth == 1 : nMode == 1 ? nDepth < 2 : false;
    if (bPorts && pFirst != nullptr) {
        m_pCurrent = pFirst;
        if (CNameValueItem* pItem = CMultiObject::NetItemOf(pFirst))
            m_pNested = std::make_unique<CArrayIterA>(pItem);
        m_nState = STATE_PORTS;
    } else if (nMode != 1) {
        StartPins();
    }
}

CInstanceWalkIter::~CInstanceWalkIter() = default;

// Replaces the port walk by the pin walk and begins again at the first member, whose ports may
// already have been returned. A net without members goes straight to STATE_END.
void CInstanceWalkIter::StartPins() {
    m_pMembers = std::make_unique<CMultiObjectIter>(m_pNet);
    m_pNested.reset();
    CStatus status;
    m_pCurrent = static_cast<CMirroredValue*>(m_pMembers->Next(status));
    m_nState = StartMemberPins() ? STATE_PINS : STATE_END;
}

// True means there is a current member, not that it has pins: a member without a definition net
// leaves m_pNested null, and Next then moves on to the following member.
bool CInstanceWalkIter::StartMemberPins() {
    m_pNested.reset();
    if (m_pCurrent == nullptr)
        return false;
    if (CNameValueItem* pItem = CMultiObject::NetItemOf(m_pCurrent))
        m_pNested = std::make_unique<CCompositeIter>(pItem, 2);
    return true;
}

CModelObject* CInstanceWalkIter::Next(CStatus& status) {
    while (m_nState == STATE_PORTS) {
        CStatus s;
        CModelObject* pPort = m_pNested != nullptr ? m_pNested->Next(s) : nullptr;
        if (pPort == nullptr) {
            if (m_nMode == 1) {
                m_nState = STATE_END;
                m_pNested.reset();
            } else {
                // StartPins sets the new state, so after the break the loop below carries on
                // within the same call and the caller notices no gap between ports and pins.
                StartPins();
            }
            break;
        }
        // The instance's mirror of that port (every port of an instance has one).
        if (CInstanceItem* pInstance = InstanceOf(m_pCurrent))
            if (CModelObject* pMirror = pInstance->FindMirrorOf(pPort, s)) {
                status = 0;
                return pMirror;
            }
    }
    while (m_nState == STATE_PINS) {
        CStatus s;
        CModelObject* pObject = m_pNested != nullptr ? m_pNested->Next(s) : nullptr;
        if (pObject == nullptr) {
            m_pCurrent = static_cast<CMirroredValue*>(m_pMembers->Next(s));
            if (!StartMemberPins()) {
                m_pMembers.reset();
                m_nState = STATE_END;
            }
            continue;
        }
        auto* pPin = dynamic_cast<CPin*>(pObject);
        CElementItem* pElement = pPin != nullptr ? pPin->GetOwner() : nullptr;
        CInstanceItem* pInstance = InstanceOf(m_pCurrent);
        if (pElement == nullptr || pInstance == nullptr)
            continue;
        if (m_nMode != 0) {
            // A placed block that is switched on is walked through its own level's members.
            CModelObject* pDefinition = pElement->ResolveDefinition(s);
            // A pin is dropped only if all three tests fail: the element's state is not 1, it has
            // a definition, and that definition is an item container. Mode 0 skips this test and
            // keeps such pins.
            const bool bCounts = pElement->CheckState(s) == 1 || pDefinition == nullptr ||
                                 pDefinition->Kind() != WD_KIND_ITEM_CONTAINER;
            if (!bCounts)
                continue;
        }
        // The lookup takes two steps because a pin's mirror belongs to the mirror of its element:
        // first the element's counterpart in this instance, then the pin's counterpart within
        // that. If either is missing, the loop goes on to the next pin.
        CInstanceItem* pChild = pInstance->FindInMapByMaster(pElement, s);
        if (CModelObject* pMirror = pChild != nullptr ? pChild->FindOwnedByMaster(pObject, s) : nullptr) {
            status = 0;
            return pMirror;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// --- CMultiObjectPropEnum ---

CMultiObjectPropEnum::CMultiObjectPropEnum(CMultiObject* pNet) : CPropertyEnumerator(pNet), m_pNet(pNet) {
    delete m_pUserIter;
    m_pUserIter = nullptr;
    // The names are gathered once, here, while their values are read later in Next. A property
    // added after construction is therefore not listed, but a changed value is seen.
    for (CMirroredValue* pMember : pNet->GetMembers()) {
        Collect(pMember);
        if (CNameValueItem* pItem = CMultiObject::NetItemOf(pMember)) {
            CNestedIter wires(pItem);
            CStatus status;
            while (CModelObject* pWire = wires.Next(status))
                Collect(pWire);
        }
    }
    m_pBuiltins = std::make_unique<CBuiltinPropIter>(pNet);
}

CMultiObjectPropEnum::~CMultiObjectPropEnum() = default;

void CMultiObjectPropEnum::Collect(CModelObject* pObject) {
    if (!pObject->TakesUserProperties())
        return;
    for (CAttribute* pAttribute = pObject->GetUserPropertyChain(); pAttribute != nullptr;
         pAttribute = pAttribute->GetNext())
        m_names.SetAt(pAttribute->GetNameText());
}

// The phases run in the order built-ins, names, end, which is not the order of their numbers. The
// tests are separate ifs so that a call that uses up one phase goes on into the next and still
// returns an entry, or the end, without an empty result in between.
CStatus CMultiObjectPropEnum::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable,
                                   BOOL& rUser) {
    CStatus status;
    if (m_nStep == PHASE_BUILTINS) {
        if (const CPropertyDesc* pDesc = m_pBuiltins->Next(status))
            return FillBuiltin(pDesc, LoadText(pDesc->nNameId), rName, rValue, rType, rSettable, rUser);
        m_pBuiltins.reset();
        m_nStep = PHASE_NAMES;
        m_position = m_names.GetStartPosition();
    }
    if (m_nStep == PHASE_NAMES) {
        if (m_position != nullptr) {
            CString name;
            void* pValue = nullptr;
            m_names.GetNextAssoc(m_position, name, pValue);
            rName = name;
            // The value comes from the net and not from the object that supplied the name. A name
            // found only on a connected object can thus be listed with an empty value, because
            // GetPropertyText asks the members alone; its failure status is not passed on.
            rValue = m_pNet->GetPropertyText(name, status);
            rType = WD_TYPE_TEXT;
            rSettable = FALSE;
            rUser = TRUE;
            return CStatus();
        }
        m_nStep = PHASE_END;
    }
    if (m_nStep == PHASE_END)
        return End(rName, rValue, rSettable, rUser);
    return CStatus(WD_E_GENERAL);
}
