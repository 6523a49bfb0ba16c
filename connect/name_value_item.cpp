/*
 * Keeps definition-wide nets and their name entries linked to each other, computes a net's display
 * name and walks what a net connects. Adding or removing an entry changes both sides together: the
 * net's list and the entry's net pointer. Member and name changes are passed on to the generation
 * the net belongs to, if it has one, so that its look-ups follow the net. UpdateName works from
 * the members and entries present at the call, so these have to be added first. CNestedIter and
 * CCompositeIter hold a plain pointer to the net and read its lists as they go, so the net must
 * outlive them.
 */
#include "connect/name_value_item.h"

#include "connect/definition_container.h"
#include "connect/net_objects.h"
#include "connect/word_index.h"
#include "dbcore/objects/mirrored_child.h"
#include "elements/instances/instance_pin.h"
#include "elements/wires/connection_item.h"

using wd_connect::AddOnce;
using wd_connect::RemoveFirst;

namespace {

// The suffix that sets apart a net whose name another net of the definition has already.
CString WithNumberSuffix(const CString& name, uint32_t nNumber) {
    CString text;
    text.Format("%s_%u", name.GetString(), nNumber);
    return text;
}

// The first text of the list, then any that sorts before the current one; an empty text met
// later empties it again and the walk goes on from there.
void KeepSmallest(CString& rName, const CString& text) {
    if (rName.IsEmpty() || text.Compare(rName) < 0)
        rName = text;
}

void KeepSmallestWord(CString& rName, const CShortPtrArray& entries) {
    for (int i = 0; i < entries.GetSize(); ++i)
        KeepSmallest(rName, static_cast<CWordIndexEntry*>(entries.GetAt(i))->GetNameRef());
}

// The entry's net pointer is set only when the entry is new to this list; one already listed is
// left as it is. The result is TRUE in both cases, so it does not tell whether something was
// added.
BOOL AddEntry(CShortPtrArray& list, CWordIndexEntry* pEntry, CNameValueItem* pNet) {
    if (AddOnce(list, pEntry)) {
        CStatus status;
        pEntry->SetNet(status, pNet);
    }
    return TRUE;
}

BOOL RemoveEntry(CShortPtrArray& list, CWordIndexEntry* pEntry) {
    if (!RemoveFirst(list, pEntry))
        return FALSE;
    CStatus status;
    pEntry->SetNet(status, nullptr);
    return TRUE;
}

// The walk over a net's members that its mirrors use to match the names their connections carry.
CDbIterator* MemberWalk(CModelObject* pEntry, CStatus& status) {
    // An object that is not a net gives null with status 0, so the null pointer is the only sign
    // of it. The walk yields the member connection items, although it carries the iterator kind
    // that CNestedIter uses for wires.
    status = 0;
    auto* pNet = dynamic_cast<CNameValueItem*>(pEntry);
    return pNet != nullptr ? new CArrayIterD(pNet, WD_ITER_NET_WIRES) : nullptr;
}

// The flag exists only so that its initialiser runs: it installs the walk during static
// initialisation, without any call from elsewhere.
const bool s_bMemberWalk = [] {
    CMirroredValue::InstallMemberWalk(MemberWalk);
    return true;
}();

} // namespace

// --- CWordIndexEntry ---

CWordIndexEntry::CWordIndexEntry(CDefinitionContainer* pContainer, const CString& word)
    : CModelObject(FALSE), m_word(word), m_pContainer(pContainer) {
    m_elements.SetSize(0, 1);
}

CWordIndexEntry::~CWordIndexEntry() = default;

int CWordIndexEntry::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_WORD_ENTRY;
}

CModelDocument* CWordIndexEntry::GetDocument(CStatus& status) {
    status = 0;
    return m_pContainer != nullptr ? m_pContainer->GetOwnerDocument(status) : nullptr;
}

CString CWordIndexEntry::GetName(CStatus& status) const {
    status = 0;
    return m_word;
}

void CWordIndexEntry::AddElement(CStatus& status, CModelObject* pElement) {
    status = 0;
    AddOnce(m_elements, pElement);
}

BOOL CWordIndexEntry::RemoveElement(CModelObject* pElement) {
    return RemoveFirst(m_elements, pElement);
}

void CWordIndexEntry::SetNet(CStatus& status, CNameValueItem* pNet) {
    status = 0;
    m_pNet = pNet;
}

int32_t CWordIndexEntry::GetNetNumber(CStatus& status) const {
    if (m_pNet == nullptr) {
        status = WD_E_NOT_FOUND;
        return 0;
    }
    status = 0;
    return m_pNet->GetNumber();
}

void CWordIndexEntry::SetState(CStatus& status, int32_t nState) {
    status = 0;
    m_nState = nState;
}

int CPortWordEntry::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_PORT_WORD_ENTRY;
}

// --- CNameValueItem ---

CNameValueItem::CNameValueItem(CDefinitionContainer* pContainer, int32_t nNumber)
    : CModelObject(TRUE), m_pContainer(pContainer), m_nNumber(nNumber) {}

// Runs while the name and the member list still exist, since fields are destroyed only after the
// destructor's body.
CNameValueItem::~CNameValueItem() {
    if (m_pGeneration != nullptr)
        m_pGeneration->Leave(this);
}

int CNameValueItem::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_NAME_VALUE;
}

int CBusNameValueItem::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_BUS_NAME_VALUE;
}

CModelDocument* CNameValueItem::GetDocument(CStatus& status) {
    status = 0;
    return m_pContainer != nullptr ? m_pContainer->GetOwnerDocument(status) : nullptr;
}

CString CNameValueItem::GetName(CStatus& status) const {
    status = 0;
    return m_name;
}

// The old name has to be forgotten while m_name still holds it; assigning first would lose the key
// under which the generation knows the net.
void CNameValueItem::StoreName(const CString& name) {
    if (m_pGeneration != nullptr) {
        m_pGeneration->ForgetName(this, m_name);
        m_pGeneration->NoteName(this, name);
    }
    m_name = name;
}

// Tries the name sources in turn and moves to the next only while the name is still empty. For
// example, members numbered 12 and 7 that yield "clk" give "CLK", or "CLK_7" when "CLK" is taken.
const CString& CNameValueItem::UpdateName(CStatus& status) {
    status = 0;
    CString name;
    // The chosen names of the member connections, the smallest.
    for (int i = 0; i < m_members.GetSize(); ++i) {
        CStatus s;
        KeepSmallest(name, static_cast<CGraphicItem*>(m_members.GetAt(i))->GetText(s));
    }
    // Else the names of the ports, then of the local names, then of the global ones.
    if (name.IsEmpty())
        KeepSmallestWord(name, m_kind23);
    if (name.IsEmpty())
        KeepSmallestWord(name, m_kind38);
    if (name.IsEmpty())
        KeepSmallestWord(name, m_kind37);
    // Else the greatest of the names the pages resolved for the members.
    if (name.IsEmpty()) {
        // The first member's text is taken whatever it is, even empty, and a later one replaces it
        // only when it sorts after it. This is the reverse of the choice made by KeepSmallest
        // above.
        for (int i = 0; i < m_members.GetSize(); ++i) {
            CStatus s;
            const CString& text = static_cast<CGraphicItem*>(m_members.GetAt(i))->GetObjectNameRef(s);
            if (i == 0 || text.Compare(name) > 0)
                name = text;
        }
    }
    // Upper-casing comes after the choice, so the texts are compared in the case they carry, but
    // before the look-up and the suffix.
    name.MakeUpper();
    // A name some net has already (this one too, as it is named now) takes the smallest item
    // number of the members.
    bool bTaken = false;
    if (m_pContainer != nullptr) {
        CWordIndex& index = m_pContainer->GetWordIndex();
        CStatus s;
        // A net of the index's current generation asks that generation, whose names StoreName
        // keeps up to date. Any other net goes through the index's own search. Without a container
        // nothing is looked up and the name counts as free.
        bTaken = m_pGeneration != nullptr && m_pGeneration == index.m_pCurrent.get()
                     ? m_pGeneration->HasName(name)
                     : index.FindNetByName(name, s) != nullptr;
    }
    if (bTaken) {
        uint32_t nSmallest = 0;
        for (int i = 0; i < m_members.GetSize(); ++i) {
            // Compared as unsigned, so a negative number ranks last: -1 becomes 4294967295 and
            // loses to 7. With no members the suffix number stays 0.
            const auto nNumber =
                static_cast<uint32_t>(static_cast<CGraphicItem*>(m_members.GetAt(i))->GetNumber());
            if (i == 0 || nNumber < nSmallest)
                nSmallest = nNumber;
        }
        name = WithNumberSuffix(name, nSmallest);
    }
    StoreName(name);
    return m_name;
}

// The item is added whether or not there is a generation, but the generation hears only of real
// additions, so a repeated call does not note the member twice.
BOOL CNameValueItem::AddUnique(CGraphicItem* pItem) {
    if (AddOnce(m_members, pItem) && m_pGeneration != nullptr)
        m_pGeneration->NoteMember(this, pItem);
    return TRUE;
}

BOOL CNameValueItem::RemoveMember(CGraphicItem* pItem) {
    if (!RemoveFirst(m_members, pItem))
        return FALSE;
    if (m_pGeneration != nullptr)
        m_pGeneration->ForgetMember(this, pItem);
    return TRUE;
}

BOOL CNameValueItem::AddKind23Entry(CWordIndexEntry* pEntry) {
    return AddEntry(m_kind23, pEntry, this);
}
BOOL CNameValueItem::AddKind37Entry(CWordIndexEntry* pEntry) {
    return AddEntry(m_kind37, pEntry, this);
}
BOOL CNameValueItem::AddKind38Entry(CWordIndexEntry* pEntry) {
    return AddEntry(m_kind38, pEntry, this);
}
BOOL CNameValueItem::RemoveKind23Entry(CWordIndexEntry* pEntry) {
    return RemoveEntry(m_kind23, pEntry);
}
BOOL CNameValueItem::RemoveKind37Entry(CWordIndexEntry* pEntry) {
    return RemoveEntry(m_kind37, pEntry);
}
BOOL CNameValueItem::RemoveKind38Entry(CWordIndexEntry* pEntry) {
    return RemoveEntry(m_kind38, pEntry);
}

// Unlike the member and entry lists, this one is not checked for duplicates: an object added twice
// is also returned twice by CCompositeIter.
void CNameValueItem::AddExtraObject(CModelObject* pObject) {
    if (m_pExtra == nullptr)
        m_pExtra = std::make_unique<CShortPtrArray>();
    m_pExtra->Add(pObject);
}

CDbIterator* CNameValueItem::CreateKind38EntryIter(CStatus& status) {
    status = 0;
    return new CArrayIterC(this);
}

// --- CNestedIter ---

CNestedIter::CNestedIter(CNameValueItem* pNet) : CDbIterator(WD_ITER_NET_WIRES, pNet), m_pNet(pNet) {
    if (pNet->GetMembers().GetSize() > 0)
        m_pInner = std::make_unique<CIndexedIter>(static_cast<CGraphicItem*>(pNet->GetMembers().GetAt(0)));
}

// Members whose walk yields nothing are passed over by the loop. Once the last one is used up
// m_pInner stays null, so further calls report the end again; a net without members starts in that
// state.
CModelObject* CNestedIter::Next(CStatus& status) {
    while (m_pInner != nullptr) {
        if (CModelObject* pObject = m_pInner->Next(status))
            return pObject;
        m_pInner.reset();
        if (++m_nMember < m_pNet->GetMembers().GetSize())
            m_pInner = std::make_unique<CIndexedIter>(
                static_cast<CGraphicItem*>(m_pNet->GetMembers().GetAt(m_nMember)));
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// --- CCompositeIter ---

CCompositeIter::CCompositeIter(CNameValueItem* pNet, int nMode)
    : CDbIterator(WD_ITER_NET_LINKS, pNet), m_pNet(pNet), m_nMode(nMode),
      m_bSkipRangePins(pNet->Kind() == WD_KIND_NAME_VALUE) {}

// Frees the link walk still open when the caller stops before the end.
CCompositeIter::~CCompositeIter() {
    delete m_pLinks;
}

// With extra object X and members A (pin p and a range pin r) and B (no pins), a single-signal net
// yields X, p and then the end; a bus net yields X, p, r. The extra objects are not filtered by
// kind.
CModelObject* CCompositeIter::Next(CStatus& status) {
    if (const CShortPtrArray* pExtra = m_pNet->GetExtraObjects();
        pExtra != nullptr && m_nExtra < pExtra->GetSize()) {
        status = 0;
        return static_cast<CModelObject*>(pExtra->GetAt(m_nExtra++));
    }
    const CShortPtrArray& members = m_pNet->GetMembers();
    for (;;) {
        if (m_pLinks == nullptr) {
            if (m_nMember >= members.GetSize())
                break;
            m_pLinks = new CLinkIter(static_cast<CGraphicItem*>(members.GetAt(m_nMember++)));
        }
        CModelObject* pObject = m_pLinks->Next(status);
        // Null ends only this member's links. The status it left is overwritten below, either by
        // the next object or by the end of the whole walk.
        if (pObject == nullptr) {
            delete m_pLinks;
            m_pLinks = nullptr;
            continue;
        }
        if (m_bSkipRangePins && pObject->Kind() == WD_KIND_RANGE_PIN)
            continue;
        status = 0;
        return pObject;
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}
