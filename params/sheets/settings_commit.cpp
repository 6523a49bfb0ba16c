/*
 * Commits in three stages: clone the new members and the current ones, install the new, and on an
 * exception reinstall the clones of the old. The caller still sees that exception.
 */
#include "params/sheets/settings_commit.h"

#include <memory>

namespace {

using CClones = std::vector<std::unique_ptr<CRegistryItem>>;

// Null members and members whose Clone returns null are left out of the result.
CClones CloneMembers(const CRegistryItem& source) {
    CClones clones;
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = source.GetStartPosition(); pos != nullptr;) {
        source.GetNext(pos, pMember);
        if (pMember != nullptr)
            if (CRegistryItem* pClone = pMember->Clone(CCopyContext{}, TRUE))
                clones.emplace_back(pClone);
    }
    return clones;
}

void Install(CRegistryItem& target, CClones& clones) {
    // release() hands each clone to the target, leaving null pointers behind, so a clone list can
    // be installed only once.
    for (std::unique_ptr<CRegistryItem>& pClone : clones)
        target.AddItem(pClone.release(), TRUE);
}

} // namespace

void CommitWorkingCopies(const std::vector<std::pair<CRegistryItem*, const CRegistryItem*>>& writes) {
    std::vector<CClones> staged;
    std::vector<CClones> backups;
    for (const auto& [pTarget, pCopy] : writes) {
        staged.push_back(CloneMembers(*pCopy));
        backups.push_back(CloneMembers(*pTarget));
    }
    size_t nDone = 0;
    try {
        for (; nDone < writes.size(); ++nDone)
            Install(*writes[nDone].first, staged[nDone]);
    } catch (...) {
        // The bound includes nDone itself, the target whose write threw: a failure at index 1
        // reinstalls targets 0 and 1.
        for (size_t i = 0; i <= nDone && i < writes.size(); ++i)
            Install(*writes[i].first, backups[i]);
        throw;
    }
}
