/*
 * Records the edits made to a drawing page between Begin and End so that they can be undone and
 * redone. While nOpen is set, NoteChange, NoteCreated and NoteRemoved file the touched elements in
 * the page's m_capture maps, with prior-state copies on a scratch page where the kind offers one.
 * ProcessRecords puts those copies back while fresh maps collect the opposite direction.
 * MarkConnections gathers the items whose connections are affected, using the installed hooks.
 * CChangeWalker reads the maps, so it must run before End, which empties them and destroys the
 * copies.
 */
#include "elements/pages/edit_session.h"

#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/pages/page_element_ops.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"

namespace {

CModelObject* ConnectorLink(CModelObject* pConnector, int nEnd) {
    auto* p = dynamic_cast<CConnector*>(pConnector);
    return p != nullptr ? p->GetLink(nEnd) : nullptr;
}

int PinCount(CModelObject* pInstance) {
    auto* p = dynamic_cast<CElementItem*>(pInstance);
    return p != nullptr ? p->GetPinCount() : 0;
}

// The cast is unchecked, so pInstance must be a CElementItem. MarkConnections meets this by
// looping up to PinCount, which is 0 for other objects.
CModelObject* PinAt(CModelObject* pInstance, int nIndex) {
    return static_cast<CElementItem*>(pInstance)->GetPin(nIndex);
}

// Only the connector hook has a fallback. The other hooks may stay null, and MarkConnections tests
// them before use.
CConnectionHooks WithDefaults(CConnectionHooks hooks) {
    if (hooks.pfnConnectorEnd == nullptr)
        hooks.pfnConnectorEnd = &ConnectorLink;
    return hooks;
}

// Constant-initialised: hooks installed during start-up are never overwritten.
constinit CConnectionHooks g_connectionHooks{.pfnConnectorEnd = &ConnectorLink};

enum : int { kKindItem = 52, kKindBusItem = 53 };

} // namespace

// --- CRecordMap ---

const CRecordMap::Entry* CRecordMap::Find(const CModelObject* pElement) const {
    // The result points into m_entries, so it is a view of the slot and not a snapshot: Erase
    // blanks it and Clear ends its life.
    auto it = m_index.find(pElement);
    return it != m_index.end() ? &m_entries[it->second] : nullptr;
}

// An element already present keeps its slot, and with it its place in the iteration order; only
// the contents are replaced.
void CRecordMap::Set(CModelObject* pElement, CModelObject* pCopy, bool bCreated) {
    auto it = m_index.find(pElement);
    if (it != m_index.end()) {
        m_entries[it->second] = Entry{pElement, pCopy, bCreated};
        return;
    }
    m_index.emplace(pElement, m_entries.size());
    m_entries.push_back(Entry{pElement, pCopy, bCreated});
}

// The slot is blanked, not removed, because m_index stores slot numbers that would shift
// otherwise. With A, B, C in slots 0, 1, 2, erasing B leaves slot 1 empty and C still at 2;
// setting B again appends slot 3, so iteration gives A, C, B.
void CRecordMap::Erase(const CModelObject* pElement) {
    auto it = m_index.find(pElement);
    if (it == m_index.end())
        return;
    m_entries[it->second] = Entry{nullptr, nullptr, false};
    m_index.erase(it);
}

void CRecordMap::Clear() {
    m_entries.clear();
    m_index.clear();
}

// rPosition is the caller's cursor: start it at 0 and pass it back unchanged. It ends up one past
// the returned slot, and blanked slots are skipped.
const CRecordMap::Entry* CRecordMap::Next(size_t& rPosition) const {
    while (rPosition < m_entries.size()) {
        const Entry& entry = m_entries[rPosition++];
        if (entry.pElement != nullptr)
            return &entry;
    }
    return nullptr;
}

// Returns copies, so callers can loop over the result while the map itself is changed or cleared.
std::vector<CRecordMap::Entry> CRecordMap::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(m_index.size());
    size_t nPosition = 0;
    while (const Entry* pEntry = Next(nPosition))
        entries.push_back(*pEntry);
    return entries;
}

CEditCapture::CEditCapture() = default;
CEditCapture::~CEditCapture() = default;

// --- CEditSession ---

void CEditSession::InstallConnectionHooks(const CConnectionHooks& hooks) {
    g_connectionHooks = WithDefaults(hooks);
}

CStatus CEditSession::Rebuild(CDrawingPage* pPage, CStatus& status, BOOL bFull) {
    CStatus rebuildStatus;
    // The dirty set is cleared only after this call, so it is still filled while the rebuild runs.
    CPageConnectivity::Get().Rebuild(pPage, bFull, rebuildStatus);
    if (!bFull)
        pPage->m_capture.dirtyConnections.Clear();
    // Only a note (a bus label that bound nothing, say) reaches the caller; never a failure.
    return status = rebuildStatus.IsFailure() ? CStatus(0) : rebuildStatus;
}

bool CEditSession::IsOpen(const CDrawingPage* pPage) {
    return pPage->m_capture.nOpen != 0;
}

const CEditCapture& CEditSession::GetCapture(const CDrawingPage* pPage) {
    return pPage->m_capture;
}

void CEditSession::EnsureScratchPage(CDrawingPage* pPage) {
    if (!pPage->m_capture.pScratchPage)
        pPage->m_capture.pScratchPage = std::make_unique<CDrawingPage>(pPage->GetOwner(), CString());
}

// A pin is recorded under its owner element, since copies are taken of whole elements. Other
// kinds, and pins whose kind has no owner lookup, are their own key.
CModelObject* CEditSession::RecordKey(CModelObject* pElement) {
    if (!wd_elem::IsPinKind(wd_elem::KindOf(pElement)))
        return pElement;
    const CPageElementOps& ops = CPageElementTable::Get(wd_elem::KindOf(pElement));
    return ops.pfnGetOwnerElement != nullptr ? ops.pfnGetOwnerElement(pElement) : pElement;
}

// Returns null when the kind cannot be copied or the copy fails, so a null pCopy in a record does
// not by itself mean that the element was created; bCreated tells that.
CModelObject* CEditSession::TakeCopy(CDrawingPage* pPage, CModelObject* pElement) {
    int nKind = wd_elem::KindOf(pElement);
    if (!wd_elem::IsTrackableKind(nKind) || !wd_elem::HasCaptureCopy(nKind))
        return nullptr;
    EnsureScratchPage(pPage);
    CStatus status;
    CModelObject* pCopy = wd_elem::CaptureCopy(pPage->m_capture.pScratchPage.get(), pElement, status);
    // The copy takes over the shape link so that CChangeWalker can report the shape that belonged
    // to the earlier state.
    if (pCopy != nullptr)
        wd_elem::SetShapeLink(pCopy, wd_elem::GetShapeLink(pElement));
    return pCopy;
}

// If a pin of this element changed earlier, the copy made then is reused. A new copy would already
// contain the pin's change and lose the true starting state.
CModelObject* CEditSession::CopyBeforeFirstChange(CDrawingPage* pPage, CModelObject* pElement) {
    if (const CRecordMap::Entry* pEntry = pPage->m_capture.instances.Find(pElement))
        return pEntry->pCopy;
    return TakeCopy(pPage, pElement);
}

CStatus CEditSession::Begin(CDrawingPage* pPage, CStatus& status) {
    CEditCapture& capture = pPage->m_capture;
    // Captures do not nest. A second Begin reports WD_E_CAPTURE_OPEN and leaves the running
    // capture untouched.
    if (capture.nOpen != 0)
        return status = WD_E_CAPTURE_OPEN;
    capture.nOpen = 1;
    EnsureScratchPage(pPage);
    return status = 0;
}

CStatus CEditSession::End(CDrawingPage* pPage, CStatus& status) {
    CEditCapture& capture = pPage->m_capture;
    status = 0;
    if (capture.nOpen == 0)
        return status;
    capture.pScratchPage.reset();
    // The capture owns removed elements until this point. Untrackable kinds are not deleted here,
    // and ProcessRecords skips them likewise.
    for (const CRecordMap::Entry& entry : capture.removed.Entries())
        if (wd_elem::IsTrackableKind(wd_elem::KindOf(entry.pElement)))
            delete entry.pElement;
    for (const CRecordMap::Entry& entry : capture.discarded.Entries())
        delete entry.pElement;
    capture.discarded.Clear();
    capture.dirtyConnections.Clear();
    capture.changed.Clear();
    capture.pins.Clear();
    capture.instances.Clear();
    capture.removed.Clear();
    capture.nOpen = 0;
    return status;
}

CStatus CEditSession::ProcessRecords(CDrawingPage* pPage, CStatus& status) {
    CEditCapture& capture = pPage->m_capture;
    status = 0;
    if (capture.nOpen == 0)
        return status;

    // The old records describe the way back; the page operations below record the way forward
    // again into fresh maps.
    std::vector<CRecordMap::Entry> changed = capture.changed.Entries();
    std::vector<CRecordMap::Entry> removed = capture.removed.Entries();
    std::vector<CRecordMap::Entry> instances = capture.instances.Entries();
    CRecordMap oldChanged, oldRemoved;
    for (const auto& e : changed)
        oldChanged.Set(e.pElement, e.pCopy, e.bCreated);
    for (const auto& e : removed)
        oldRemoved.Set(e.pElement, e.pCopy);
    // The record copies live on the old scratch page. Moving the pointer keeps them at the same
    // addresses, and the page must survive until the last restore below.
    std::unique_ptr<CDrawingPage> pOldScratch = std::move(capture.pScratchPage);
    capture.changed.Clear();
    capture.removed.Clear();
    capture.instances.Clear();
    capture.dirtyConnections.Clear();
    capture.pins.Clear();
    EnsureScratchPage(pPage);

    std::vector<CModelObject*> restored;
    auto restore = [&](CModelObject* pCopy) {
        CStatus copyStatus;
        CModelObject* pNew = wd_elem::CaptureCopy(pPage, pCopy, copyStatus);
        if (pNew != nullptr)
            restored.push_back(pNew);
        return pNew != nullptr;
    };

    // A changed element without a copy (its kind offers none yet) cannot be put back as it was:
    // it stays on the page rather than being lost.
    for (const auto& e : changed)
        if (wd_elem::IsTrackableKind(wd_elem::KindOf(e.pElement)) && (e.bCreated || e.pCopy != nullptr))
            pPage->RemoveElementOfKind(e.pElement);
    // Instances recorded because of a pin change. One that is also in the changed or removed
    // records is handled by those loops; restoring it here too would put it on the page twice.
    for (const auto& e : instances) {
        if (oldRemoved.Contains(e.pElement) || oldChanged.Contains(e.pElement))
            continue;
        pPage->RemoveInstanceElement(e.pElement);
        if (e.pCopy != nullptr)
            restore(e.pCopy);
    }
    // Created elements have no copy, so for them the removal above is the whole way back.
    for (const auto& e : changed)
        if (e.pCopy != nullptr)
            restore(e.pCopy);
    for (const auto& e : removed) {
        if (!wd_elem::IsTrackableKind(wd_elem::KindOf(e.pElement)))
            continue;
        if (e.pCopy != nullptr && restore(e.pCopy)) {
            // The restored copy replaces the removed element, which is no longer in a record that
            // End would free, so it is destroyed here.
            delete e.pElement;
            continue;
        }
        // Without a copy the removed element itself comes back (recorded as created, so that a
        // redo takes it off again).
        if (pPage->AddCreatedElement(e.pElement) == 0) {
            const CPageElementOps& ops = CPageElementTable::Get(wd_elem::KindOf(e.pElement));
            CStatus attachStatus;
            if (ops.pfnAttach != nullptr)
                ops.pfnAttach(pPage, e.pElement, attachStatus);
            restored.push_back(e.pElement);
        } else {
            // The element could not rejoin the page, so it is handed to the discarded records, and
            // End destroys it.
            capture.discarded.Set(e.pElement, nullptr);
        }
    }
    // Restored elements start without a shape. An element that came back itself would otherwise
    // still carry the link from before its removal.
    for (CModelObject* pNew : restored)
        wd_elem::SetShapeLink(pNew, nullptr);
    pOldScratch.reset();
    return status;
}

// The copy is taken during this call, so call it before modifying the element. Only the first call
// per element counts; later ones return early and keep the oldest state.
void CEditSession::NoteChange(CDrawingPage* pPage, CModelObject* pElement, int nPropagate) {
    CStatus ignored;
    pPage->NotifyChanged(ignored);
    CEditCapture& capture = pPage->m_capture;
    if (capture.nOpen == 0)
        return;
    bool bPin = wd_elem::IsPinKind(wd_elem::KindOf(pElement));
    CModelObject* pKey = pElement;
    if (bPin) {
        if (capture.pins.Contains(pElement))
            return;
        pKey = RecordKey(pElement);
        if (capture.changed.Contains(pKey))
            return;
    }
    if (capture.changed.Contains(pKey) || capture.removed.Contains(pKey) || capture.discarded.Contains(pKey))
        return;
    // The pin's record shares the owner's copy. With two pins of one instance changed, pins gets
    // two entries, while instances gets one entry and a single copy is made.
    if (bPin) {
        CModelObject* pCopy;
        if (const CRecordMap::Entry* pEntry = capture.instances.Find(pKey)) {
            pCopy = pEntry->pCopy;
        } else {
            pCopy = TakeCopy(pPage, pKey);
            capture.instances.Set(pKey, pCopy);
        }
        capture.pins.Set(pElement, pCopy);
    } else {
        capture.changed.Set(pKey, CopyBeforeFirstChange(pPage, pKey));
    }
    if (nPropagate != 0)
        MarkConnections(pPage, pElement, 0);
    pPage->NotifyChanged(ignored);
}

void CEditSession::NoteCreated(CDrawingPage* pPage, CModelObject* pElement) {
    CEditCapture& capture = pPage->m_capture;
    if (capture.nOpen == 0)
        return;
    CStatus ignored;
    pPage->NotifyChanged(ignored);
    // A null copy with bCreated set means that undoing takes the element off the page. It also
    // makes later NoteChange calls return early.
    capture.changed.Set(RecordKey(pElement), nullptr, true);
}

void CEditSession::NoteRemoved(CDrawingPage* pPage, CModelObject* pElement, int nPropagate) {
    CStatus ignored;
    pPage->NotifyChanged(ignored);
    CEditCapture& capture = pPage->m_capture;
    if (capture.nOpen == 0)
        return;
    EnsureScratchPage(pPage);
    CModelObject* pKey = RecordKey(pElement);
    const CRecordMap::Entry* pChanged = capture.changed.Find(pKey);
    if (pChanged != nullptr && pChanged->bCreated) {
        // Made during this capture: the way back has nothing to restore. It leaves every record
        // and is destroyed when the capture ends.
        capture.changed.Erase(pKey);
        capture.discarded.Set(pKey, nullptr);
    } else {
        CModelObject* pCopy = nullptr;
        if (const CRecordMap::Entry* pRemoved = capture.removed.Find(pKey))
            pCopy = pRemoved->pCopy;
        // The copy from the changed record wins, as it holds the oldest state: an element moved
        // from 10 to 20 and then removed comes back at 10. It is read before Erase, which blanks
        // the entry pChanged points to.
        if (pChanged != nullptr) {
            pCopy = pChanged->pCopy;
            capture.changed.Erase(pKey);
        }
        if (pCopy == nullptr)
            pCopy = CopyBeforeFirstChange(pPage, pKey);
        capture.removed.Set(pKey, pCopy);
    }
    if (nPropagate != 0)
        MarkConnections(pPage, pElement, 1);
    pPage->NotifyChanged(ignored);
}

void CEditSession::AddAffectedItem(CDrawingPage* pPage, CModelObject* pItem) {
    pPage->m_capture.dirtyConnections.Set(pItem, nullptr);
}

void CEditSession::RemoveAffectedItem(CDrawingPage* pPage, CModelObject* pItem) {
    pPage->m_capture.dirtyConnections.Erase(pItem);
}

void CEditSession::ClearAffectedItems(CDrawingPage* pPage) {
    pPage->m_capture.dirtyConnections.Clear();
}

// Removes entries by address, without touching the object. A stale entry could match a new object
// allocated at the same address, and NoteChange would then take that object as already recorded.
void CEditSession::Forget(CDrawingPage* pPage, CModelObject* pObject) {
    if (pPage == nullptr)
        return;
    CEditCapture& capture = pPage->m_capture;
    // The removed and discarded records own live objects (the capture's end destroys them), so a
    // new object can never share their addresses; only the others can be stale.
    capture.changed.Erase(pObject);
    capture.pins.Erase(pObject);
    capture.instances.Erase(pObject);
    capture.dirtyConnections.Erase(pObject);
}

void CEditSession::MarkConnections(CDrawingPage* pPage, CModelObject* pElement, int nRemoving) {
    CEditCapture& capture = pPage->m_capture;
    const CConnectionHooks& hooks = g_connectionHooks;
    if (capture.nOpen == 0 || pElement == nullptr)
        return;
    CModelObject* pItem = nullptr;
    switch (int nKind = wd_elem::KindOf(pElement)) {
    case 12:
    case 13:
        for (int i = 0, n = PinCount(pElement); i < n; ++i)
            MarkConnections(pPage, PinAt(pElement, i), nRemoving);
        return;
    case 29:
        // The ends are marked with 0 even when the connector is being removed, because the objects
        // it links to stay and must keep their memberships.
        if (hooks.pfnConnectorEnd != nullptr)
            for (int nEnd = 0; nEnd < 2; ++nEnd)
                if (CModelObject* pObject = hooks.pfnConnectorEnd(pElement, nEnd))
                    MarkConnections(pPage, pObject, 0);
        return;
    case kKindItem:
    case kKindBusItem:
        pItem = pElement;
        break;
    default:
        if ((nKind >= 16 && nKind <= 18) || (nKind >= 20 && nKind <= 23) || nKind == 37 || nKind == 38) {
            if (hooks.pfnResolveItem != nullptr)
                pItem = hooks.pfnResolveItem(pPage, pElement);
            break;
        }
        return;
    }
    if (pItem == nullptr)
        return;
    auto removeMember = [&](CModelObject* pFrom) {
        if (nRemoving != 0 && hooks.pfnRemoveMember != nullptr)
            hooks.pfnRemoveMember(pFrom, pElement);
    };
    // Runs before the dirty check, so a removal is carried out even if the item was marked
    // earlier.
    removeMember(pItem);
    // An item passed in directly is its own pItem, so its second visit stops here. This ends the
    // cycle between buses and members: item N marks its bus B, B marks N again, which returns, and
    // then M, which finds B already marked.
    if (capture.dirtyConnections.Contains(pElement))
        return;
    capture.dirtyConnections.Set(pItem, nullptr);
    bool bMembers = hooks.pfnMemberItemCount != nullptr && hooks.pfnMemberItemAt != nullptr;
    if (wd_elem::KindOf(pItem) == kKindBusItem) {
        if (bMembers)
            for (int i = 0, n = hooks.pfnMemberItemCount(pItem); i < n; ++i) {
                CModelObject* pMember = hooks.pfnMemberItemAt(pItem, i);
                removeMember(pMember);
                // The removal was done just above. Passing nRemoving on would be wrong, since in
                // the nested call pElement is the member and no longer the removed element.
                MarkConnections(pPage, pMember, 0);
            }
        return;
    }
    if (!bMembers)
        return;
    // A plain item has no list of its buses here, so the page's buses are searched for it, and
    // those that hold it are marked as well.
    CShortPtrArray& busItems = pPage->GetBusItems();
    for (int b = busItems.GetSize() - 1; b >= 0; --b) {
        auto* pBus = static_cast<CModelObject*>(busItems.GetAt(b));
        int nCount = hooks.pfnMemberItemCount(pBus);
        bool bHolds = false;
        for (int i = 0; i < nCount && !bHolds; ++i)
            bHolds = hooks.pfnMemberItemAt(pBus, i) == pItem;
        if (!bHolds)
            continue;
        if (nRemoving != 0 && hooks.pfnRemoveMember != nullptr) {
            hooks.pfnRemoveMember(pBus, pElement);
            for (int i = 0; i < nCount; ++i)
                hooks.pfnRemoveMember(hooks.pfnMemberItemAt(pBus, i), pElement);
        }
        MarkConnections(pPage, pBus, 0);
    }
}

// --- CEditScope ---

CEditScope::CEditScope(CDrawingPage* pPage) : m_pPage(pPage) {
    // If a capture is already open, Begin fails and m_bOpened stays false, so an inner scope
    // leaves closing to whoever opened the capture.
    CStatus status;
    m_bOpened = CEditSession::Begin(pPage, status) == 0;
}

CEditScope::~CEditScope() {
    End();
}

CStatus CEditScope::End() {
    CStatus status;
    // The flag makes End run once: after an explicit call the destructor does nothing more.
    if (m_bOpened) {
        m_bOpened = false;
        CEditSession::End(m_pPage, status);
    }
    return status;
}

// --- CChangeWalker ---

CStatus CChangeWalker::Next(CStatus& status, CModelObject** ppElement, void** ppShape) {
    const CEditCapture& capture = m_pPage->m_capture;
    *ppElement = nullptr;
    *ppShape = nullptr;
    // Phases 0, 1 and 2 walk changed, pins and removed. The results differ by what is null: a
    // changed element comes with its old shape, a created one with a null shape, and a removed one
    // as a shape with a null element.
    while (m_nPhase < 3) {
        const CRecordMap& map = m_nPhase == 0   ? capture.changed
                                : m_nPhase == 1 ? capture.pins
                                                : capture.removed;
        const CRecordMap::Entry* pEntry = map.Next(m_nPosition);
        if (pEntry == nullptr) {
            ++m_nPhase;
            m_nPosition = 0;
            continue;
        }
        if (m_nPhase == 0) {
            *ppElement = pEntry->pElement;
            *ppShape = pEntry->pCopy != nullptr ? wd_elem::GetShapeLink(pEntry->pCopy) : nullptr;
        } else if (m_nPhase == 1) {
            // A pin is skipped when its owner is itself reported as changed or removed, since that
            // report already covers it.
            CModelObject* pOwner = CEditSession::RecordKey(pEntry->pElement);
            if (capture.removed.Contains(pOwner) || capture.changed.Contains(pOwner))
                continue;
            *ppElement = pEntry->pElement;
            *ppShape = pEntry->pCopy != nullptr ? wd_elem::GetShapeLink(pEntry->pCopy) : nullptr;
        } else {
            *ppShape = wd_elem::GetShapeLink(pEntry->pElement);
        }
        return status = 0;
    }
    return status = WD_E_END_OF_ITERATION;
}
