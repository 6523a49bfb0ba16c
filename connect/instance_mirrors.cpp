/*
 * Finds what pin and port mirrors stand for and answers property queries for mirrors and
 * instances. A mirror copies its master's name and pin index when the master is set. Connections
 * and full names are both worked out through the parent instance, from its definition and its
 * master path. Property lookups fall back from a node to its master, while the two enumerators
 * list their sources one after another and use a map of names already given, so that a nearer
 * property hides an inherited one.
 */
#include "connect/definition_access.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "dbcore/document/model_document.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/properties/property_desc.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"

namespace {

// Reads the kind without a null check, so callers test the pointer first. A true result is also
// what allows GetConnection to cast the master to CPin.
bool IsPinOrMember(const CModelObject* p) {
    const int nKind = p->Kind();
    return (nKind >= WD_KIND_INSTANCE_PIN && nKind <= 18) || nKind == WD_KIND_RANGE_MEMBER_PIN;
}

// The port of the name in the definition of the mirror's instance.
CModelObject* PortOfName(const CMirrorChild* pMirror, const CString& name, CStatus& status) {
    CInstanceItem* pInstance = pMirror->GetInstance();
    CModelObject* pDefinition = pInstance != nullptr ? pInstance->GetDefinition(status) : nullptr;
    // A definition that cannot be expanded is reported just like a missing port, so callers have
    // one not-found case to handle.
    if (!wd_definition::IsExpandable(pDefinition)) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return wd_definition::FindPort(pDefinition, name, status);
}

// The result refers to one static text that the next call for any mirror overwrites; a caller that
// needs two names at once must copy the first. Path "A/B" and name "1" give "A/B/1", while an
// empty path gives "1" without a leading separator.
const CString& BuildFullName(const CMirrorChild* pMirror, const CString& name, char cSeparator) {
    static CString s_name;
    CStatus status;
    CInstanceItem* pInstance = pMirror->GetInstance();
    // GetMasterPath returns a shared text too, so it is copied before the separator is appended.
    // Its status stays local and does not reach the caller.
    CString path = pInstance != nullptr ? pInstance->GetMasterPath(status, cSeparator) : CString();
    if (!path.IsEmpty())
        path += cSeparator;
    s_name = path + name;
    return s_name;
}

} // namespace

// --- CMirrorChild ---

CMirrorChild::CMirrorChild(CModelObject* pParent, CModelObject* pMaster, int32_t nNumber)
    : CChildItem(pParent, nNumber, WD_KIND_MIRROR_CHILD), m_pMaster(pMaster) {
    // During construction the virtual GetMirroredName resolves to this class's version, even for a
    // CNamedMirrorChild, whose m_name does not exist yet. That class therefore overrides
    // GetMasterName to return m_name.
    RememberMaster();
}

CMirrorChild::CMirrorChild(CModelObject* pParent) : CMirrorChild(pParent, nullptr, 0) {}

int CMirrorChild::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_MIRROR_CHILD;
}

// Setting the master also refreshes the remembered name and index. For a named mirror the name
// comes from m_name, which is why ReadBody calls SetMemberName before SetMaster.
void CMirrorChild::SetMaster(CStatus& result, CModelObject* pMaster) {
    result = 0;
    m_pMaster = pMaster;
    RememberMaster();
}

// Copies what must outlive the master. A null master leaves an empty name and index -1; a port has
// its name and -1.
void CMirrorChild::RememberMaster() {
    CStatus status;
    m_masterName = GetMirroredName(status);
    auto* pPin = dynamic_cast<CPin*>(m_pMaster);
    m_nMasterIndex = pPin != nullptr ? pPin->GetIndex(status) : -1;
}

BOOL CMirrorChild::IsPortMirror() const {
    return m_pMaster != nullptr && m_pMaster->Kind() == WD_KIND_PORT_WORD_ENTRY;
}

// The search uses a status of its own, so a miss does not show up in the caller's status. A user
// property on the mirror hides the master's property of the same name.
CString CMirrorChild::GetPropertyText(const CString& name, CStatus& status) {
    CStatus findStatus;
    if (FindUserProperty(name, findStatus) != nullptr || m_pMaster == nullptr)
        return CModelObject::GetPropertyText(name, status);
    return m_pMaster->GetPropertyText(name, status);
}

CPropertyEnumerator* CMirrorChild::CreatePropertyEnumerator(CStatus& status) {
    status = 0;
    return new CMirrorPropEnumerator(this);
}

CString CMirrorChild::GetName(CStatus& status, char cSeparator) const {
    return GetFullName(status, cSeparator);
}

CString CMirrorChild::GetMirroredName(CStatus& status) const {
    status = 0;
    if (m_pMaster == nullptr)
        return CString();
    if (IsPortMirror())
        return wd_definition::PortName(m_pMaster);
    return m_pMaster->GetName(status);
}

CModelObject* CMirrorChild::GetConnection(CStatus& status) const {
    status = 0;
    // Ports and a null master come back unchanged with status 0, so a null result is an error only
    // when the status says so.
    if (m_pMaster == nullptr || !IsPinOrMember(m_pMaster))
        return m_pMaster;
    return PortOfName(this, static_cast<CPin*>(m_pMaster)->GetPinName(status), status);
}

const CString& CMirrorChild::GetFullName(CStatus& status, char cSeparator) const {
    const CString name = GetMirroredName(status);
    status = 0;
    return BuildFullName(this, name, cSeparator);
}

CModelObject* CMirrorChild::GetPlacementContainer(CStatus& status) const {
    status = 0;
    if (m_pMaster == nullptr)
        return nullptr;
    // A port is asked for its container directly, while a pin is traced through its page. A master
    // that is neither gives null with status 0.
    if (IsPortMirror())
        return wd_definition::PortContainer(m_pMaster);
    auto* pPin = dynamic_cast<CPin*>(m_pMaster);
    return pPin != nullptr ? wd_definition::ContainerOfPage(pPin->GetPage()) : nullptr;
}

CModelObject* CMirrorChild::GetOwnerUnlessKind79(CStatus& status) const {
    status = 0;
    if (IsPortMirror()) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return m_pMaster;
}

// --- CNamedMirrorChild ---

CNamedMirrorChild::CNamedMirrorChild(const CString& name, CModelObject* pParent, CModelObject* pMaster,
                                     int32_t nNumber)
    : CMirrorChild(pParent, pMaster, nNumber), m_name(name) {}

CNamedMirrorChild::CNamedMirrorChild(CModelObject* pParent)
    : CNamedMirrorChild(CString(), pParent, nullptr, 0) {}

int CNamedMirrorChild::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_NAMED_MIRROR_CHILD;
}

// The member name is tested before the base lookup, so it wins over a user property of the same
// name. The name compared with is loaded from the string resources, and the comparison is
// case-sensitive.
CString CNamedMirrorChild::GetPropertyText(const CString& name, CStatus& status) {
    CString pinName;
    pinName.LoadString(3495);
    if (name.Compare(pinName) == 0) {
        status = 0;
        return m_name;
    }
    return CMirrorChild::GetPropertyText(name, status);
}

CModelObject* CNamedMirrorChild::GetConnection(CStatus& status) const {
    status = 0;
    if (GetMaster() == nullptr || !IsPinOrMember(GetMaster()))
        return GetMaster();
    // Looks up the member's own name instead of the range pin's: a member named "D2" connects to
    // the port "D2", so members of one range can reach different ports.
    return PortOfName(this, m_name, status);
}

const CString& CNamedMirrorChild::GetFullName(CStatus& status, char cSeparator) const {
    status = 0;
    return BuildFullName(this, m_name, cSeparator);
}

// --- Properties of an instance ---

CString CInstanceItem::GetPropertyText(const CString& name, CStatus& status) {
    CStatus findStatus;
    if (FindUserProperty(name, findStatus) != nullptr || FindBuiltinProperty(name, findStatus) != nullptr)
        return CModelObject::GetPropertyText(name, status);
    if (m_pMaster != nullptr)
        return m_pMaster->GetPropertyText(name, status);
    // Reached only without a master, as for the top instance, which takes its remaining properties
    // from the document.
    if (CModelDocument* pDocument = GetDocument(findStatus))
        return pDocument->GetPropertyText(name, status);
    status = WD_E_NOT_FOUND;
    return CString();
}

CPropertyEnumerator* CInstanceItem::CreatePropertyEnumerator(CStatus& status) {
    status = 0;
    return new CInstancePropEnumerator(this);
}

// --- CInstancePropEnumerator ---

namespace {

CModelObject* DrawingOf(CElementItem* pMaster) {
    return pMaster != nullptr ? pMaster->GetDefinition() : nullptr;
}

} // namespace

// The base class's iterators are dropped because Next steps through m_pUsers and m_pBuiltins
// instead. Nulling the pointers keeps the base from holding freed objects.
CInstancePropEnumerator::CInstancePropEnumerator(CInstanceItem* pInstance) : CPropertyEnumerator(pInstance) {
    delete m_pUserIter;
    m_pUserIter = nullptr;
    delete m_pBuiltinIter;
    m_pBuiltinIter = nullptr;
    CStatus status;
    m_pUsers = pInstance->CreateUserPropertyIterator(status);
}

CInstancePropEnumerator::~CInstancePropEnumerator() {
    delete m_pUsers;
    delete m_pBuiltins;
    m_given.RemoveAll();
}

bool CInstancePropEnumerator::Given(const CString& name) const {
    void* pDummy = nullptr;
    return m_given.Lookup(name, pDummy) != FALSE;
}

// A state machine whose position survives between calls: steps 0, 1, 2, 3, then 4 for the end, or
// 0, 1, 4 without a master. If the instance has user property A and its master has A and B, A
// comes once from step 0 and B from step 2.
CStatus CInstancePropEnumerator::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable,
                                      BOOL& rUser) {
    auto* pInstance = static_cast<CInstanceItem*>(m_pObject);
    CStatus status;
    for (;;) {
        switch (m_nStep) {
        case 0: // the instance's own user properties
        case 2: // the master's
        case 3: // the master's drawing's
            if (CAttribute* pAttribute = m_pUsers != nullptr ? m_pUsers->Next(status) : nullptr) {
                // Skips a name that a nearer source has given; the loop then takes the next
                // attribute of the same step. Step 0 needs no test, since nothing comes before it.
                if (m_nStep != 0 && Given(pAttribute->GetNameText()))
                    continue;
                FillUser(pAttribute, rName, rValue, rType, rSettable, rUser);
                // Only the instance's own properties are reported as user properties; those
                // inherited from the master or its drawing get FALSE.
                rUser = m_nStep == 0;
                if (m_nStep != 3)
                    Record(rName);
                return CStatus();
            }
            delete m_pUsers;
            m_pUsers = nullptr;
            if (m_nStep == 0) {
                m_pBuiltins = new CBuiltinPropIter(pInstance);
                m_nStep = 1;
            } else if (m_nStep == 2) {
                // Without a drawing m_pUsers stays null, and step 3 then counts as exhausted at
                // once and moves on to the end.
                if (CModelObject* pDrawing = DrawingOf(pInstance->GetMaster()))
                    m_pUsers = pDrawing->CreateUserPropertyIterator(status);
                m_nStep = 3;
            } else {
                m_nStep = 4;
            }
            continue;
        case 1: // its built-in properties
            while (const CPropertyDesc* pDesc = m_pBuiltins->Next(status)) {
                CString name;
                name.LoadString(pDesc->nNameId);
                if (Given(name))
                    continue;
                FillBuiltin(pDesc, name, rName, rValue, rType, rSettable, rUser);
                Record(rName);
                return CStatus();
            }
            delete m_pBuiltins;
            m_pBuiltins = nullptr;
            if (CElementItem* pMaster = pInstance->GetMaster()) {
                m_pUsers = pMaster->CreateUserPropertyIterator(status);
                m_nStep = 2;
            } else {
                m_nStep = 4;
            }
            continue;
        // No step leads out of 4, so every further call reports the end again.
        default:
            return End(rName, rValue, rSettable, rUser);
        }
    }
}

// --- CMirrorPropEnumerator ---

CMirrorPropEnumerator::CMirrorPropEnumerator(CMirrorChild* pMirror) : CPropertyEnumerator(pMirror) {
    // No iterator over the mirror's built-in properties is kept, so Next lists only its user
    // properties before turning to the master.
    delete m_pBuiltinIter;
    m_pBuiltinIter = nullptr;
    delete m_pUserIter;
    CStatus status;
    m_pUserIter = pMirror->CreateUserPropertyIterator(status);
}

CMirrorPropEnumerator::~CMirrorPropEnumerator() {
    delete m_pInner;
    m_given.RemoveAll();
}

CStatus CMirrorPropEnumerator::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable,
                                    BOOL& rUser) {
    CStatus status;
    if (!m_bInner) {
        if (CAttribute* pAttribute = m_pUserIter != nullptr ? m_pUserIter->Next(status) : nullptr) {
            FillUser(pAttribute, rName, rValue, rType, rSettable, rUser);
            m_given.SetAt(rName, nullptr);
            return CStatus();
        }
        delete m_pUserIter;
        m_pUserIter = nullptr;
        // Set before the inner enumerator is requested, so the switch happens once, even when
        // there is no master and m_pInner stays null.
        m_bInner = true;
        CModelObject* pMaster = static_cast<CMirrorChild*>(m_pObject)->GetMaster();
        m_pInner = pMaster != nullptr ? pMaster->CreatePropertyEnumerator(status) : nullptr;
    }
    while (m_pInner != nullptr) {
        // Any nonzero status finishes the inner list. With m_pInner null, later calls go straight
        // to End.
        if (m_pInner->Next(rName, rValue, rType, rSettable, rUser) != 0) {
            delete m_pInner;
            m_pInner = nullptr;
            break;
        }
        void* pDummy = nullptr;
        // The mirror's own property has been listed already, so the master's entry is passed over.
        // Entries that do get through keep the rUser value the inner enumerator gave them.
        if (m_given.Lookup(rName, pDummy))
            continue;
        m_given.SetAt(rName, nullptr);
        return CStatus();
    }
    return End(rName, rValue, rSettable, rUser);
}
