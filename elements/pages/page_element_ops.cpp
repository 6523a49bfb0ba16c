/*
 * Keeps one set of function pointers per element kind, through which page code handles elements
 * without knowing their classes. Merge and Replace fill the table; the wd_elem helpers look up the
 * set for an element's kind and call the hook they need. A hook that is not set is a normal case,
 * and each helper has its own fallback for it. The two kind tests at the end use fixed numbers and
 * do not consult the table.
 */
#include "elements/pages/page_element_ops.h"

#include "dbcore/document/model_document.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/model_object.h"
#include "foundation/merge_hook.h"

namespace {

CPageElementOps* Table() {
    // One slot more than WD_MAX_KIND, so that the highest kind is itself a valid index. As a
    // function-local static, the table is ready for whichever caller comes first, even during
    // static initialisation.
    static CPageElementOps s_table[WD_MAX_KIND + 1];
    return s_table;
}

} // namespace

// A kind out of range gets an empty set, so callers test only the hook. The reference points into
// the table, so later merges show through it.
const CPageElementOps& CPageElementTable::Get(int nKind) {
    static const CPageElementOps s_empty;
    if (nKind < 0 || nKind > WD_MAX_KIND)
        return s_empty;
    return Table()[nKind];
}

void CPageElementTable::Merge(int nKind, const CPageElementOps& ops) {
    if (nKind < 0 || nKind > WD_MAX_KIND)
        return;
    CPageElementOps& r = Table()[nKind];
    // Each hook is merged by name: a member added to CPageElementOps needs its own line here, or
    // Merge drops it while Replace still carries it.
    MergeHook(r.pfnCreate, ops.pfnCreate);
    MergeHook(r.pfnAttach, ops.pfnAttach);
    MergeHook(r.pfnDetach, ops.pfnDetach);
    MergeHook(r.pfnCopy, ops.pfnCopy);
    MergeHook(r.pfnCaptureCopy, ops.pfnCaptureCopy);
    MergeHook(r.pfnRemove, ops.pfnRemove);
    MergeHook(r.pfnGetShapeLink, ops.pfnGetShapeLink);
    MergeHook(r.pfnSetShapeLink, ops.pfnSetShapeLink);
    MergeHook(r.pfnGetId, ops.pfnGetId);
    MergeHook(r.pfnSetId, ops.pfnSetId);
    MergeHook(r.pfnGetOwnerElement, ops.pfnGetOwnerElement);
}

// Unlike a merge, this overwrites the whole slot, null hooks included. Passing the returned set to
// a second call restores the former state.
CPageElementOps CPageElementTable::Replace(int nKind, const CPageElementOps& ops) {
    if (nKind < 0 || nKind > WD_MAX_KIND)
        return CPageElementOps();
    CPageElementOps old = Table()[nKind];
    Table()[nKind] = ops;
    return old;
}

namespace wd_elem {

// Null counts as kind 0, so the helpers accept a null element and use whatever slot 0 holds.
int KindOf(const CModelObject* pElement) {
    return pElement != nullptr ? pElement->Kind() : 0;
}

int32_t GetElementId(const CModelObject* pElement) {
    const CPageElementOps& ops = CPageElementTable::Get(KindOf(pElement));
    return ops.pfnGetId != nullptr ? ops.pfnGetId(pElement) : 0;
}

void* GetShapeLink(CModelObject* pElement) {
    const CPageElementOps& ops = CPageElementTable::Get(KindOf(pElement));
    return ops.pfnGetShapeLink != nullptr ? ops.pfnGetShapeLink(pElement) : nullptr;
}

void SetShapeLink(CModelObject* pElement, void* pShape) {
    const CPageElementOps& ops = CPageElementTable::Get(KindOf(pElement));
    if (ops.pfnSetShapeLink != nullptr)
        ops.pfnSetShapeLink(pElement, pShape);
}

void CopyElementId(const CModelObject* pSource, CModelObject* pTarget) {
    const CPageElementOps& ops = CPageElementTable::Get(KindOf(pTarget));
    // The target's hooks also read the source, which is valid only when both are of the same kind.
    if (ops.pfnGetId != nullptr && ops.pfnSetId != nullptr && KindOf(pSource) == KindOf(pTarget))
        ops.pfnSetId(pTarget, ops.pfnGetId(pSource));
}

CModelObject* CaptureCopy(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
    const CPageElementOps& ops = CPageElementTable::Get(KindOf(pSource));
    // A dedicated capture hook wins, and its result is returned as it is. Only the plain copy
    // below gets the source's id written over its own.
    if (ops.pfnCaptureCopy != nullptr)
        return ops.pfnCaptureCopy(pTarget, pSource, status);
    if (ops.pfnCopy == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    CModelObject* pCopy = ops.pfnCopy(pTarget, pSource, status);
    if (pCopy != nullptr)
        CopyElementId(pSource, pCopy);
    return pCopy;
}

// Tells whether CaptureCopy has a hook to call, not that the copy will succeed.
bool HasCaptureCopy(int nKind) {
    const CPageElementOps& ops = CPageElementTable::Get(nKind);
    return ops.pfnCaptureCopy != nullptr || ops.pfnCopy != nullptr;
}

bool IsPinKind(int nKind) {
    return nKind >= 16 && nKind <= 18;
}

bool IsTrackableKind(int nKind) {
    switch (nKind) {
    case 12:
    case 13:
    case 16:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 29:
    case 30:
    case 37:
    case 38:
    case 65:
    case 77:
    case 78:
        return true;
    default:
        // Both bounds count: 54 and 63 are trackable, while the connection item kinds 52 and 53
        // are not.
        return nKind >= 54 && nKind <= 63;
    }
}

} // namespace wd_elem
