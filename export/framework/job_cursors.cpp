// The cursors and field getters of CJob: walks over the target's mirrors, the design's nets and
// their pins, the names and references gathered, and the texts the jobs write of them.
#include "connect/instance_item.h"
#include "connect/multi_object.h"
#include "connect/name_value_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/objects/child_item.h"
#include "dbcore/objects/mirrored_child.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "export/framework/export_strings.h"
#include "export/framework/job.h"
#include "export/framework/model_walker.h"
#include "export/framework/pin_connections.h"

#include <algorithm>

namespace {

// Separates the pin instance name from the pin number in the keys that keep a pin once a sweep.
constexpr char kPinKeySeparator[] = "\x1f";

} // namespace

// Steps a typed child array of the target (8 the pin mirrors, 20 the net mirrors).
static BOOL StepTyped(CJob& job, std::unique_ptr<CDbIterator>& pIter, int nSelector, CModelObject*& rCurrent,
                      UINT nFailure) {
    // A null iterator means that no sweep is under way. The first call creates it and leaves it in
    // the job's own field, passed in by reference, so the next call goes on from there.
    if (pIter == nullptr) {
        CStatus status;
        auto* pTarget = dynamic_cast<CInstanceItem*>(job.GetTarget());
        if (pTarget != nullptr)
            pIter.reset(pTarget->CreateTypedIterator(nSelector, status));
        // A target that is no CInstanceItem, or an iterator that could not be made, is a failure
        // and stops the job with nFailure. An empty array is not: its iterator exists, the first
        // Next gives null, and the caller sees 0 with the job still alive.
        if (pIter == nullptr) {
            job.Stop(nFailure);
            return FALSE;
        }
    }
    CStatus status;
    rCurrent = pIter->Next(status);
    if (rCurrent == nullptr) {
        // Dropping the iterator at the end is what resets the cursor: the call after this 0 starts
        // again at the first item.
        pIter.reset();
        return FALSE;
    }
    return TRUE;
}

BOOL CJob::NextChild() {
    // SetStatus also serves as the check that the job may go on. When it refuses, a half-finished
    // sweep is dropped rather than left to be resumed.
    if (!SetStatus(IDS_EXPORT_STATUS_CHILDREN)) {
        m_pChildIter.reset();
        return FALSE;
    }
    return StepTyped(*this, m_pChildIter, 8, m_pChild, IDS_EXPORT_NO_CHILDREN);
}

BOOL CJob::NextSubInstance() {
    if (!SetStatus(IDS_EXPORT_STATUS_SUB_INSTANCES)) {
        m_pSubIter.reset();
        return FALSE;
    }
    // StepTyped writes to a local, so m_pSubInstance changes only once the outcome is known: the
    // new item, or null after the last.
    CModelObject* pCurrent = nullptr;
    if (!StepTyped(*this, m_pSubIter, 20, pCurrent, IDS_EXPORT_NO_SUB_INSTANCES)) {
        m_pSubInstance = nullptr;
        return FALSE;
    }
    m_pSubInstance = pCurrent;
    // These three iterators run over the net of the former sub-instance. A caller may have left
    // one halfway, and without the reset its next call would go on listing the former net's items
    // under the new one. The pin keys need no clearing here, since NextSubInstancePin clears them
    // when it makes a new iterator.
    m_pSubMemberIter.reset();
    m_pSubLabelIter.reset();
    m_pSubPinIter.reset();
    CStatus status;
    AddReferences(pCurrent, pCurrent->GetName(status), IdentityWord(pCurrent));
    return TRUE;
}

// The sub-instances are the target's net mirrors: each stands for a net of the target's
// definition, whose ports (kind-23 entries), global labels (kind-37 entries) and pins the
// sub-instance cursors walk, as the target mirrors them.
CNameValueItem* CJob::SubInstanceNet() const {
    // Null when there is no current sub-instance, as a dynamic_cast of null gives null, and when
    // the object is no CMirroredValue. The callers test the result instead of m_pSubInstance.
    auto* pMirror = dynamic_cast<CMirroredValue*>(m_pSubInstance);
    return pMirror != nullptr ? CMultiObject::NetItemOf(pMirror) : nullptr;
}

// Walks the ports of the definition net but hands out their mirrors in the target. It shares
// m_pMember with NextNetMember, so GetMemberName speaks of whichever cursor stepped last.
BOOL CJob::NextSubInstanceMember() {
    CNameValueItem* pNet = SubInstanceNet();
    auto* pTarget = dynamic_cast<CInstanceItem*>(m_pTarget);
    if (!PollCancel() || pNet == nullptr || pTarget == nullptr) {
        m_pSubMemberIter.reset();
        return FALSE;
    }
    if (m_pSubMemberIter == nullptr)
        m_pSubMemberIter = std::make_unique<CArrayIterA>(pNet);
    for (;;) {
        CStatus status;
        CModelObject* pPort = m_pSubMemberIter->Next(status);
        if (pPort == nullptr) {
            m_pSubMemberIter.reset();
            return FALSE;
        }
        // A port without a mirror in the target is passed over, not reported as the end. With
        // ports A, B and C and no mirror for B, the calls give A, C and then 0.
        if ((m_pMember = pTarget->FindMirrorOf(pPort, status)) != nullptr)
            return TRUE;
    }
}

// Labels come straight from the definition net with no lookup of a mirror, so unlike the port and
// pin cursors this one does not need the target to be an instance.
BOOL CJob::NextSubInstanceLabel() {
    CNameValueItem* pNet = SubInstanceNet();
    if (!PollCancel() || pNet == nullptr) {
        m_pSubLabelIter.reset();
        return FALSE;
    }
    if (m_pSubLabelIter == nullptr)
        m_pSubLabelIter = std::make_unique<CArrayIterB>(pNet);
    CStatus status;
    m_pLabel = m_pSubLabelIter->Next(status);
    if (m_pLabel == nullptr) {
        m_pSubLabelIter.reset();
        return FALSE;
    }
    return TRUE;
}

// Takes each pin of the definition net to its mirror in the target, sets the pin, its instance and
// the pin flag for the getters, and gives pins with the same key once a sweep.
BOOL CJob::NextSubInstancePin() {
    CNameValueItem* pNet = SubInstanceNet();
    auto* pTarget = dynamic_cast<CInstanceItem*>(m_pTarget);
    if (!PollCancel() || pNet == nullptr || pTarget == nullptr) {
        m_pSubPinIter.reset();
        m_subPinKeys.clear();
        return FALSE;
    }
    if (m_pSubPinIter == nullptr) {
        m_pSubPinIter = std::make_unique<CCompositeIter>(pNet, 1);
        m_subPinKeys.clear();
    }
    for (;;) {
        CStatus status;
        auto* pPin = dynamic_cast<CPin*>(m_pSubPinIter->Next(status));
        if (pPin == nullptr) {
            m_pSubPinIter.reset();
            m_subPinKeys.clear();
            return FALSE;
        }
        CElementItem* pOwner = pPin->GetOwner();
        if (pOwner == nullptr)
            continue;
        // A placed block that is switched on has a level of its own: its pin is a connection.
        CModelObject* pDefinition = pOwner->ResolveDefinition(status);
        // 0 needs both conditions: a state other than 1 and a definition that is an item
        // container. A block in state 1, or one whose definition does not resolve, gets 1 like a
        // plain part. The flag is set before the key is built because it chooses the key's first
        // half.
        m_nPinFlag = pOwner->CheckState(status) != 1 && pDefinition != nullptr &&
                             pDefinition->Kind() == WD_KIND_ITEM_CONTAINER
                         ? 0
                         : 1;
        // Two steps lead from definition to target: the owner's instance first, then that
        // instance's mirror of the pin. If either is missing the pin is skipped, so pInstance is
        // not null once m_pPin has been found.
        CInstanceItem* pInstance = pTarget->FindInMapByMaster(pOwner, status);
        m_pPinInstance = pInstance;
        m_pPin = pInstance != nullptr ? pInstance->FindOwnedByMaster(pPin, status) : nullptr;
        if (m_pPin == nullptr)
            continue;
        // The key must be a copy, since GetPinNumber overwrites the shared text that
        // GetPinInstanceName returns. The separator keeps the halves apart: without it, instance
        // U1 with pin 12 and instance U11 with pin 2 would both read U112. Connection pins use the
        // instance's path instead of its name.
        std::string key =
            m_nPinFlag ? GetPinInstanceName().GetString() : pInstance->GetPathText(status, '/').GetString();
        key += kPinKeySeparator;
        key += GetPinNumber().GetString();
        // insert reports false for a key already met in this sweep; the loop then moves on to the
        // next pin.
        if (m_subPinKeys.insert(key).second)
            return TRUE;
    }
}

const CString& CJob::GetSubInstanceName() {
    CNameValueItem* pNet = SubInstanceNet();
    if (!PollCancel() || pNet == nullptr)
        return Result(CString());
    CStatus status;
    return Result(pNet->GetName(status));
}

BOOL CJob::SubInstanceHasMembers() {
    CNameValueItem* pNet = SubInstanceNet();
    return pNet != nullptr && pNet->GetKind23Entries().GetSize() > 0;
}

BOOL CJob::SubInstanceHasPins() {
    CNameValueItem* pNet = SubInstanceNet();
    if (pNet == nullptr)
        return FALSE;
    // A local iterator leaves a running NextSubInstancePin sweep where it is. The question is put
    // to the definition net, so the answer can be TRUE although that cursor finds no pin mirrored
    // in the target.
    CCompositeIter pins(pNet, 1);
    CStatus status;
    return pins.Next(status) != nullptr;
}

// A net that only reaches ports: ports and no global labels.
BOOL CJob::IsSimpleSubInstance() {
    // Two ports and no label give TRUE; two ports and one label, or no ports at all, give FALSE.
    // Pins do not enter into it.
    CNameValueItem* pNet = SubInstanceNet();
    return pNet != nullptr && pNet->GetKind23Entries().GetSize() > 0 &&
           pNet->GetKind37Entries().GetSize() == 0;
}

BOOL CJob::NextNet() {
    if (!SetStatus(IDS_EXPORT_STATUS_NETS) || m_pDesign == nullptr) {
        m_pNetIter.reset();
        m_pNet = nullptr;
        return FALSE;
    }
    if (m_pNetIter == nullptr)
        m_pNetIter = std::make_unique<CAltDocItemIter>(m_pDesign, 2);
    // An instance exported alone lists the nets that reach into it, not every net of the design.
    for (;;) {
        CStatus status;
        m_pNet = dynamic_cast<CMultiObject*>(m_pNetIter->Next(status));
        // The loop ends at once after the last net, and also when the target is the design's top
        // instance, where no net is filtered out.
        if (m_pNet == nullptr || m_pTarget == m_pDesign->GetTopInstance())
            break;
        const auto& members = m_pNet->GetMembers();
        // One member in the target's subtree is enough to keep the net; its other members may lie
        // elsewhere.
        if (std::any_of(members.begin(), members.end(),
                        [this](CMirroredValue* p) { return IsUnderTarget(p); }))
            break;
    }
    // All state that belongs to the former net goes, at the end of the sweep too. The sweep flags
    // must fall together with the iterators, and an empty label list at position 0 is what tells
    // NextNetLabel to gather anew.
    m_pNetMemberIter.reset();
    m_pNetPinIter.reset();
    m_bNetMemberSweep = m_bNetPinSweep = false;
    m_netLabels.clear();
    m_nNetLabelPosition = 0;
    if (m_pNet == nullptr) {
        m_pNetIter.reset();
        return FALSE;
    }
    return TRUE;
}

bool CJob::IsUnderTarget(const CModelObject* pObject) const {
    // Climbs the parents starting from the object itself, so the target counts as lying under
    // itself. The climb ends with false at a null parent or at one that is no CChildItem.
    for (auto* pItem = dynamic_cast<const CChildItem*>(pObject); pItem != nullptr;
         pItem = dynamic_cast<const CChildItem*>(pItem->GetParent())) {
        if (pItem == m_pTarget)
            return true;
    }
    return false;
}

// Members are not filtered by subtree: for an instance exported alone, those outside it are listed
// too, unlike the pins of NextNetPin.
BOOL CJob::NextNetMember() {
    if (!PollCancel() || m_pNet == nullptr) {
        m_pNetMemberIter.reset();
        return FALSE;
    }
    if (!m_bNetMemberSweep) {
        m_pNetMemberIter = std::make_unique<CInstanceWalkIter>(m_pNet, 1);
        m_bNetMemberSweep = true;
    }
    CStatus status;
    // The early exit above drops the iterator but leaves the sweep flag set. A missing iterator
    // therefore counts as the end of the sweep, which clears the flag.
    m_pMember = m_pNetMemberIter != nullptr ? m_pNetMemberIter->Next(status) : nullptr;
    if (m_pMember == nullptr) {
        m_pNetMemberIter.reset();
        m_bNetMemberSweep = false;
        return FALSE;
    }
    return TRUE;
}

// The pins of the net's parts (the pins of placed blocks that have a level of their own are
// passed over: their nets continue below), each pin once.
BOOL CJob::NextNetPin() {
    if (!PollCancel() || m_pNet == nullptr) {
        m_pNetPinIter.reset();
        m_bNetPinSweep = false;
        return FALSE;
    }
    if (!m_bNetPinSweep) {
        m_pNetPinIter = std::make_unique<CInstanceWalkIter>(m_pNet, CInstanceWalkIter::STATE_PINS);
        m_netPinKeys.clear();
        m_bNetPinSweep = true;
    }
    for (;;) {
        CStatus status;
        CModelObject* pPin = m_pNetPinIter->Next(status);
        if (pPin == nullptr) {
            m_pNetPinIter.reset();
            m_bNetPinSweep = false;
            m_netPinKeys.clear();
            return FALSE;
        }
        auto* pMirror = dynamic_cast<CMirrorChild*>(pPin);
        // A net kept for one member in the target may also have pins elsewhere in the design;
        // those are left out.
        if (!IsUnderTarget(pPin))
            continue;
        // The pin and its instance must be set before the key is built, because both getters read
        // these fields.
        m_pPin = pPin;
        m_pPinInstance = pMirror != nullptr ? pMirror->GetInstance() : nullptr;
        // This overwrites what a sub-instance sweep may have left; only NextSubInstancePin tells
        // two kinds of pin apart by the flag.
        m_nPinFlag = 0;
        std::string key = GetPinInstanceName().GetString();
        key += kPinKeySeparator;
        key += GetPinNumber().GetString();
        // Pins are compared by text, not by object: two pin objects with the same instance name
        // and number count as one.
        if (m_netPinKeys.insert(key).second)
            return TRUE;
    }
}

// The names of the global labels on the current net's members, each once a sweep.
BOOL CJob::NextNetLabel() {
    if (!PollCancel() || m_pNet == nullptr) {
        m_netLabels.clear();
        m_nNetLabelPosition = 0;
        return FALSE;
    }
    // The first call of a sweep gathers all names, and later calls hand them out one by one. If
    // two members carry CLK, and CLK and RST, the calls give CLK, RST and then 0. A net without
    // labels is searched again on each call.
    if (m_nNetLabelPosition == 0 && m_netLabels.empty()) {
        std::unordered_set<std::string> seen;
        for (CMirroredValue* pMember : m_pNet->GetMembers()) {
            CNameValueItem* pItem = CMultiObject::NetItemOf(pMember);
            if (pItem == nullptr)
                continue;
            CArrayIterB labels(pItem);
            CStatus status;
            while (CModelObject* pLabel = labels.Next(status)) {
                CStatus s;
                const CString name = pLabel->GetName(s);
                if (seen.insert(std::string(name.GetString())).second)
                    m_netLabels.push_back(name);
            }
        }
    }
    if (m_nNetLabelPosition >= m_netLabels.size()) {
        m_netLabels.clear();
        m_nNetLabelPosition = 0;
        return FALSE;
    }
    // NextSeenName writes the same field, so read GetListedName before stepping the other cursor.
    m_listedName = m_netLabels[m_nNetLabelPosition++];
    return TRUE;
}

BOOL CJob::NextSeenName() {
    if (!SetStatus(IDS_EXPORT_STATUS_SEEN_NAMES) || m_pSeenNames == nullptr ||
        m_nSeenPosition >= m_pSeenNames->size()) {
        // Only the position goes back; the names stay, so the list can be swept again.
        m_nSeenPosition = 0;
        return FALSE;
    }
    m_listedName = (*m_pSeenNames)[m_nSeenPosition++];
    return TRUE;
}

BOOL CJob::NextReference() {
    if (!PollCancel() || m_nReferencePosition >= m_references.size()) {
        // Here the end of the sweep empties the list: a second sweep finds nothing unless
        // references are gathered in between. The current reference's texts are copied into fields
        // of their own and outlast the clearing.
        m_references.clear();
        m_nReferencePosition = 0;
        return FALSE;
    }
    const CReference& reference = m_references[m_nReferencePosition++];
    m_referenceValue = reference.value;
    m_referenceName = reference.name;
    m_referenceLabel = reference.label;
    m_nReferenceId = reference.nId;
    return TRUE;
}

// --- Getters ---

const CString& CJob::GetPropertyTextByName(CModelObject* pObject, const CString& name) {
    if (!PollCancel() || pObject == nullptr)
        return Result(CString());
    // With this option the object's own property is not read; the text comes from the source that
    // ResolvePropertyText picks by kind.
    if (m_nOptions & kThroughMaster)
        return ResolvePropertyText(pObject, name);
    try {
        CStatus status;
        return Result(pObject->GetPropertyText(name, status));
    } catch (CException* pException) {
        // The exception is caught by pointer, so the handler has to release it with Delete. The
        // failure stops the whole job, not just this one text.
        pException->Delete();
        Stop(IDS_EXPORT_PROPERTY_FAILED);
        return Result(CString());
    }
}

const CString& CJob::GetPropertyText(CModelObject* pObject, UINT nNameId) {
    return GetPropertyTextByName(pObject, LoadText(nNameId));
}

const CString& CJob::ResolvePropertyText(CModelObject* pObject, const CString& name) {
    CStatus status;
    // The kind decides which cast applies, and pObject is used without a null test: a direct
    // caller must pass an object.
    const int nKind = pObject->GetKind(status);
    CModelObject* pSource = nullptr;
    if (nKind == WD_KIND_INSTANCE) {
        pSource = static_cast<CInstanceItem*>(pObject)->GetMaster();
    } else if (nKind == WD_KIND_MIRRORED_VALUE) {
        pSource = static_cast<CMirroredItem*>(pObject)->GetMirrored();
    } else if (nKind == WD_KIND_MIRROR_CHILD || nKind == WD_KIND_NAMED_MIRROR_CHILD) {
        auto* pMirror = static_cast<CMirrorChild*>(pObject);
        // The instance that holds the pin goes before the pin's master, so a mirror with an
        // instance gives that instance's property.
        pSource = pMirror->GetInstance() != nullptr ? static_cast<CModelObject*>(pMirror->GetInstance())
                                                    : pMirror->GetMaster();
    } else {
        // Any other kind gives a dash, which differs from the empty text returned when a known
        // kind has no source.
        return Result(CString("-"));
    }
    if (pSource == nullptr)
        return Result(CString());
    try {
        return Result(pSource->GetPropertyText(name, status));
    } catch (CException* pException) {
        pException->Delete();
        Stop(IDS_EXPORT_PROPERTY_FAILED);
        return Result(CString());
    }
}

// A mirror's name: its signal name, else the name of what it mirrors (a range pin's member
// carries its own).
static CString MirrorName(CModelObject* pObject) {
    CStatus status;
    auto* pMirror = dynamic_cast<CMirrorChild*>(pObject);
    if (pMirror != nullptr && pObject->GetKind(status) == WD_KIND_NAMED_MIRROR_CHILD)
        return pMirror->GetMasterName();
    // Read from the mirror itself, whether or not kThroughMaster is set.
    CString name = pObject->GetPropertyText(CJob::LoadText(IDS_EXPORT_PROP_SIGNAL_NAME), status);
    if (name.IsEmpty() && pMirror != nullptr)
        name = pMirror->GetMasterName();
    return name;
}

const CString& CJob::GetChildName() {
    if (!PollCancel() || m_pChild == nullptr)
        return Result(CString());
    return Result(MirrorName(m_pChild));
}

const CString& CJob::GetMemberName() {
    if (!PollCancel() || m_pMember == nullptr)
        return Result(CString());
    return Result(MirrorName(m_pMember));
}

const CString& CJob::GetPinName() {
    if (!PollCancel() || m_pPin == nullptr)
        return Result(CString());
    return Result(MirrorName(m_pPin));
}

const CString& CJob::GetPinInstanceName() {
    // The only difference from GetPinInstanceReference: this call counts as a poll for a cancel,
    // while that one merely checks that the job is alive.
    if (!PollCancel())
        return Result(CString());
    return GetPinInstanceReference();
}

const CString& CJob::GetPinInstanceReference() {
    if (m_pPinInstance == nullptr || !IsAlive())
        return Result(CString());
    CStatus status;
    // The own name wins; the general name is used only when the own one is empty.
    CString name = m_pPinInstance->GetPropertyText(LoadText(IDS_EXPORT_PROP_OWN_NAME), status);
    if (name.IsEmpty())
        name = m_pPinInstance->GetPropertyText(LoadText(IDS_EXPORT_PROP_NAME), status);
    return Result(name);
}

const CString& CJob::GetPinNumber() {
    if (!PollCancel() || m_pPin == nullptr)
        return Result(CString());
    CStatus status;
    CString number = m_pPin->GetPropertyText(LoadText(IDS_EXPORT_PROP_PIN_NUMBER), status);
    // The flag tells whether the text is a real number (0) or the signal name in its place (1). A
    // pin without a number and with signal A0 gives A0 and flag 1. Both pin cursors call this for
    // their key, so the flag already fits the pin they return.
    m_nNumberTextFlag = 0;
    if (number.IsEmpty()) {
        number = m_pPin->GetPropertyText(LoadText(IDS_EXPORT_PROP_SIGNAL_NAME), status);
        m_nNumberTextFlag = 1;
    }
    return Result(number);
}

const CString& CJob::GetNetName() {
    if (!PollCancel() || m_pNet == nullptr)
        return Result(CString());
    CStatus status;
    return Result(m_pNet->GetDisplayName(status));
}

int64_t CJob::GetChildNumber() {
    auto* pMirror = dynamic_cast<CMirrorChild*>(m_pChild);
    auto* pTarget = dynamic_cast<CInstanceItem*>(m_pTarget);
    if (!PollCancel() || pMirror == nullptr || pTarget == nullptr)
        return -1;
    CStatus status;
    // The path runs from the child's mirror to the index entry it connects to, on to that entry's
    // net, and then to the target's mirror of that net. A gap at any step gives -1.
    auto* pEntry = dynamic_cast<CWordIndexEntry*>(pMirror->GetConnection(status));
    CMirroredValue* pNet = pEntry != nullptr && pEntry->GetNet() != nullptr
                               ? pTarget->FindInArrayByMaster(pEntry->GetNet(), status)
                               : nullptr;
    // The 64-bit result keeps -1 apart from every 32-bit word: 0xFFFFFFFF comes back as
    // 4294967295.
    return pNet != nullptr ? static_cast<int64_t>(IdentityWord(pNet)) : -1;
}

static CPinConnection PinConnection(CModelWalkJob& walker, bool bConnectionPin, bool bNumber) {
    return bConnectionPin ? ConnectionPinConnection(walker, bNumber) : WalkPinConnection(walker, bNumber);
}

static int64_t PinNumber(CJob& job, bool bConnectionPin) {
    if (!job.PollCancel() || job.GetWalker() == nullptr)
        return -1;
    const CPinConnection connection = PinConnection(*job.GetWalker(), bConnectionPin, true);
    // The null test must come first, as Kind is called on the net.
    if (connection.pNet == nullptr || connection.pNet->Kind() == WD_KIND_BUS_NAME_VALUE)
        return -1;
    return connection.nNumber;
}

const CString& CJob::PinConnectionName(bool bConnectionPin) {
    if (!PollCancel() || m_pWalker == nullptr)
        return Result(CString());
    return Result(PinConnection(*m_pWalker, bConnectionPin, false).name);
}

const CString& CJob::GetWalkPinName() {
    return PinConnectionName(false);
}

int64_t CJob::GetWalkPinNumber() {
    return PinNumber(*this, false);
}

const CString& CJob::GetConnectionPinName() {
    return PinConnectionName(true);
}

int64_t CJob::GetConnectionPinNumber() {
    return PinNumber(*this, true);
}

int32_t CJob::SignalTypeOf(CModelObject* pObject) {
    // Each step reduces the object towards its signal: a mirror to its master, a pin to its
    // signal, while a signal passes through both unchanged. A null on the way fails the next cast
    // and ends as -1.
    if (auto* pMirror = dynamic_cast<CMirrorChild*>(pObject))
        pObject = pMirror->GetMaster();
    if (auto* pPin = dynamic_cast<CPin*>(pObject)) {
        CStatus status;
        pObject = pPin->GetSignal(status);
    }
    CSignalItem* pSignal = pObject != nullptr ? pObject->AsSignalItem() : nullptr;
    return pSignal != nullptr ? pSignal->GetSignalType() : -1;
}
