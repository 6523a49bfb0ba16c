/*
 * Keeps the list of living handle maps, which enter and leave it in their base constructor and
 * destructor, and the nesting count that holds off the freeing of temporary objects.
 */
#include "platform/afx/core/handle_map.h"

#include <algorithm>

namespace {

// Built on first use, so a map that is itself a global can register whatever the initialisation
// order.
std::vector<wd::afx::HandleMapBase*>& Maps() {
    static std::vector<wd::afx::HandleMapBase*> maps;
    return maps;
}

int g_tempMapLock = 0;

} // namespace

namespace wd::afx {

HandleMapBase::HandleMapBase() {
    Maps().push_back(this);
}

HandleMapBase::~HandleMapBase() {
    auto& maps = Maps();
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

} // namespace wd::afx

BOOL AfxDeleteTempMaps() {
    if (g_tempMapLock > 0)
        return FALSE;
    for (wd::afx::HandleMapBase* map : Maps())
        map->DeleteTemp();
    return TRUE;
}

void AfxLockTempMaps() {
    ++g_tempMapLock;
}

void AfxUnlockTempMaps() {
    if (g_tempMapLock > 0)
        --g_tempMapLock;
}
