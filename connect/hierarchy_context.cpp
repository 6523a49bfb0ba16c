/*
 * Gives each lookup of the interface a default that finds nothing: null with status 0, which by
 * the interface's rule means no such container, not a search that failed.
 */
#include "connect/hierarchy_context.h"

#include "foundation/status.h"

namespace {

CModelObject* NoMirror(CStatus& status) {
    status = 0;
    return nullptr;
}

} // namespace

CModelObject* CHierarchyContext::FindInMapByMaster(CModelObject*, CStatus& status) {
    return NoMirror(status);
}

CModelObject* CHierarchyContext::FindInListByMaster(CModelObject*, CStatus& status) {
    return NoMirror(status);
}

CModelObject* CHierarchyContext::FindPointListMirror(CModelObject*, CStatus& status) {
    return NoMirror(status);
}

CModelObject* CHierarchyContext::FindOwnedByMaster(CModelObject*, CStatus& status) {
    return NoMirror(status);
}
