/*
 * Answers name and property questions for items that stand for another object: the item's own
 * properties come first and the mirrored object supplies the rest. Look-up by name
 * (GetPropertyText) and listing (CMirroredPropertyEnumerator) follow the same precedence, so a
 * change to one needs a matching change in the other. The mirrored object may be null, which is
 * checked before each use. It is held as a plain pointer and must stay alive while the item uses
 * it.
 */
#include "dbcore/objects/mirrored_child.h"

#include "dbcore/objects/attribute.h"
#include "dbcore/objects/db_iterator.h"
#include "dbcore/properties/property_desc.h"

#include <memory>

// --- CMirroredItem ---

CMirroredItem::CMirroredItem(CModelObject* pParent, CModelObject* pMirrored, int32_t nNumber, int nKind,
                             bool bBuiltins)
    : CChildItem(pParent, nNumber, nKind), m_pMirrored(pMirrored), m_bBuiltins(bBuiltins) {}

CString CMirroredItem::GetName(CStatus& status, char cSeparator) const {
    CString name;
    if (m_pMirrored != nullptr)
        name = m_pMirrored->GetName(status);
    // Drops the status of the mirrored object's look-up: without such an object, or after a failed
    // look-up, the path is still built and reported as a success.
    status.Clear();
    return JoinPath(name, cSeparator);
}

CPropertyEnumerator* CMirroredItem::CreatePropertyEnumerator(CStatus& status) {
    status.Clear();
    return new CMirroredPropertyEnumerator(this, m_pMirrored, m_bBuiltins);
}

void CMirroredItem::SetMirrored(CStatus& result, CModelObject* pMirrored) {
    result.Clear();
    m_pMirrored = pMirrored;
}

// The mirrored object is set by the instance reader after construction; a read that failed on the
// way can leave an item without one, which then answers from its own properties only.
CString CMirroredItem::GetMirroredText(const CString& name, CStatus& status) const {
    if (m_pMirrored == nullptr) {
        status = WD_E_NOT_FOUND;
        return CString();
    }
    return m_pMirrored->GetPropertyText(name, status);
}

// --- CMirroredChild ---

CMirroredChild::CMirroredChild(CModelObject* pParent, CModelObject* pMirrored, int32_t nNumber)
    : CMirroredItem(pParent, pMirrored, nNumber, WD_KIND_MIRRORED_CHILD, true) {}

CMirroredChild::CMirroredChild(CModelObject* pParent) : CMirroredChild(pParent, nullptr, 0) {}

int CMirroredChild::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_MIRRORED_CHILD;
}

CString CMirroredChild::GetPropertyText(const CString& name, CStatus& status) {
    CStatus findStatus;
    // This only tests that the name exists here; the base call finds it again and reads it. An own
    // property with an empty value therefore still hides the mirrored object's.
    if (FindUserProperty(name, findStatus) != nullptr || FindBuiltinProperty(name, findStatus) != nullptr)
        return CModelObject::GetPropertyText(name, status);
    status.Clear();
    return GetMirroredText(name, status);
}

// --- CMirroredValue ---

CMirroredValue::CMirroredValue(CModelObject* pParent, CModelObject* pMirrored, int32_t nNumber)
    : CMirroredItem(pParent, pMirrored, nNumber, WD_KIND_MIRRORED_VALUE, false) {}

CMirroredValue::CMirroredValue(CModelObject* pParent) : CMirroredValue(pParent, nullptr, 0) {}

int CMirroredValue::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_MIRRORED_VALUE;
}

CString CMirroredValue::GetPropertyText(const CString& name, CStatus& status) {
    status.Clear();
    CStatus findStatus;
    if (CAttribute* pAttribute = FindUserProperty(name, findStatus))
        return pAttribute->GetValue(status);
    return GetMirroredText(name, status);
}

namespace {

CMirroredValue::MemberWalkFn g_pfnMemberWalk = nullptr;

} // namespace

void CMirroredValue::InstallMemberWalk(MemberWalkFn pfnWalk) {
    g_pfnMemberWalk = pfnWalk;
}

BOOL CMirroredValue::AnyPropertyValueMatches(LPCSTR lpszPattern, BOOL bCaseSensitive) {
    if (CModelObject::AnyPropertyValueMatches(lpszPattern, bCaseSensitive))
        return TRUE;
    if (GetMirrored() == nullptr || g_pfnMemberWalk == nullptr)
        return FALSE;
    CStatus status;
    // The walk belongs to this call, and the unique_ptr deletes it on the early return too. A null
    // walk ends the loop at once.
    std::unique_ptr<CDbIterator> pWalk(g_pfnMemberWalk(GetMirrored(), status));
    while (CModelObject* pMember = pWalk != nullptr ? pWalk->Next(status) : nullptr)
        if (pMember->AnyConnectionNameMatches(lpszPattern, bCaseSensitive))
            return TRUE;
    return FALSE;
}

// --- CMirroredPropertyEnumerator ---

CMirroredPropertyEnumerator::CMirroredPropertyEnumerator(CModelObject* pItem, CModelObject* pMirrored,
                                                         bool bBuiltins)
    : CPropertyEnumerator(pItem), m_pMirrored(pMirrored), m_bBuiltins(bBuiltins) {
    // Always start with the item's own chain, even when it is empty.
    delete m_pBuiltinIter;
    // Next relies on the iterators matching the phase: the user iterator exists from the start,
    // the built-in one only once its phase is reached.
    m_pBuiltinIter = nullptr;
    delete m_pUserIter;
    CStatus status;
    m_pUserIter = pItem->CreateUserPropertyIterator(status);
    m_nPhase = PHASE_OWN_USER;
}

CMirroredPropertyEnumerator::~CMirroredPropertyEnumerator() {
    delete m_pInner;
    m_given.RemoveAll();
}

void CMirroredPropertyEnumerator::StartMirrored(int nPhase) {
    m_nPhase = nPhase;
    CStatus status;
    // With nothing to mirror, m_pInner is null and Next goes straight to the end phase. If the
    // mirrored object is itself a mirrored item, its enumerator is of this class too, so the
    // listings nest.
    m_pInner = m_pMirrored != nullptr ? m_pMirrored->CreatePropertyEnumerator(status) : nullptr;
}

// An exhausted phase falls through to the next within the same call. A mirrored child with user
// property A, built-ins A and B, and a mirrored object listing B and C gives A, B, C: the second A
// and the second B are skipped as already given.
CStatus CMirroredPropertyEnumerator::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable,
                                          BOOL& rUser) {
    CStatus status;
    if (m_nPhase == PHASE_OWN_USER) {
        if (CAttribute* pAttribute = m_pUserIter != nullptr ? m_pUserIter->Next(status) : nullptr) {
            FillUser(pAttribute, rName, rValue, rType, rSettable, rUser);
            Record(rName);
            return CStatus();
        }
        delete m_pUserIter;
        m_pUserIter = nullptr;
        if (m_bBuiltins) {
            m_nPhase = PHASE_OWN_BUILTIN;
            m_pBuiltinIter = new CBuiltinPropIter(m_pObject);
        } else {
            StartMirrored(PHASE_MIRRORED_VALUE);
        }
    }
    if (m_nPhase == PHASE_OWN_BUILTIN) {
        while (const CPropertyDesc* pDesc = m_pBuiltinIter->Next(status)) {
            CString name;
            name.LoadString(pDesc->nNameId);
            if (WasGiven(name))
                continue;
            FillBuiltin(pDesc, name, rName, rValue, rType, rSettable, rUser);
            Record(rName);
            return CStatus();
        }
        delete m_pBuiltinIter;
        m_pBuiltinIter = nullptr;
        StartMirrored(PHASE_MIRRORED_CHILD);
    }
    if (m_nPhase == PHASE_MIRRORED_CHILD || m_nPhase == PHASE_MIRRORED_VALUE) {
        // A mirrored child passes the object's own listing on as it comes, past the names already
        // given; a mirrored value gives each name once.
        const bool bValue = m_nPhase == PHASE_MIRRORED_VALUE;
        while (m_pInner != nullptr) {
            const CStatus inner = m_pInner->Next(rName, rValue, rType, rSettable, rUser);
            // The two kinds stop differently: a positive status ends the listing for a mirrored
            // child, while a mirrored value still takes the entry and stops only at a negative
            // one.
            if (bValue ? inner < 0 : inner != 0) {
                delete m_pInner;
                m_pInner = nullptr;
                break;
            }
            if (WasGiven(rName))
                continue;
            // Names passed on for a mirrored child are not recorded, so if the inner listing gives
            // C twice, C comes out twice; for a mirrored value the second C is skipped.
            if (bValue)
                Record(rName);
            return CStatus();
        }
        m_nPhase = PHASE_END;
    }
    return End(rName, rValue, rSettable, rUser);
}
