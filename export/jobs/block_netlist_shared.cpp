#include "export/jobs/block_netlist_shared.h"

#include "connect/definition_access.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "export/framework/export_strings.h"
#include "export/framework/job.h"
#include "export/framework/model_walker.h"
#include "foundation/path_name.h"

#include <algorithm>
#include <memory>

namespace wd_block_netlist {

std::unordered_set<std::string>& WrittenBlocks() {
    static std::unordered_set<std::string> s_blocks;
    return s_blocks;
}

CString DefinitionName(CInstanceItem* pInstance) {
    CStatus status;
    CModelObject* pDefinition = pInstance != nullptr ? pInstance->GetDefinition(status) : nullptr;
    return pDefinition != nullptr ? pDefinition->GetName(status) : CString();
}

CString BlockName(CJob& job) {
    auto* pInstance = dynamic_cast<CInstanceItem*>(job.GetTarget());
    return pInstance != nullptr && pInstance->GetMaster() != nullptr ? DefinitionName(pInstance)
                                                                     : job.GetBaseName();
}

void WriteNestedBlocks(CJob& job, const std::function<bool(CInstanceItem*)>& writeNested) {
    CModelWalkJob& walker = *job.GetWalker();
    CInstanceStack* pStack = walker.GetHierarchyStack();
    while (pStack != nullptr && job.IsAlive() &&
           walker.Start(CJob::LoadText(IDS_EXPORT_STATUS_WRITE_HIERARCHY))) {
        CInstanceItem* pInstance = pStack->Pop();
        if (pInstance == nullptr)
            break;
        if (WrittenBlocks().count(std::string(DefinitionName(pInstance).GetString())) != 0)
            continue;
        if (!writeNested(pInstance))
            break;
    }
}

std::vector<CBlockPort> BlockPorts(CInstanceItem* pInstance) {
    std::vector<CBlockPort> ports;
    CStatus status;
    std::unique_ptr<CDbIterator> pChildren(pInstance != nullptr ? pInstance->CreateTypedIterator(8, status)
                                                                : nullptr);
    while (CModelObject* pChild = pChildren != nullptr ? pChildren->Next(status) : nullptr) {
        auto* pMirror = dynamic_cast<CMirrorChild*>(pChild);
        CBlockPort port;
        port.name = pMirror != nullptr
                        ? pMirror->GetMirroredName(status)
                        : pChild->GetPropertyText(CJob::LoadText(IDS_EXPORT_PROP_SIGNAL_NAME), status);
        port.nType = CJob::SignalTypeOf(pChild);
        port.bPort = pMirror != nullptr && pMirror->IsPortMirror();
        auto* pEntry =
            pMirror != nullptr ? dynamic_cast<CWordIndexEntry*>(pMirror->GetConnection(status)) : nullptr;
        if (pEntry != nullptr && pEntry->GetNet() != nullptr) {
            const CString net = wd_definition::NetName(pEntry->GetNet());
            if (!net.IsEmpty() && net != port.name)
                port.net = net;
        }
        ports.push_back(port);
    }
    std::stable_sort(ports.begin(), ports.end(), [](const CBlockPort& a, const CBlockPort& b) {
        if (a.bPort != b.bPort)
            return b.bPort;
        return a.bPort && CompareByTrailingNumber(a.name, b.name) < 0;
    });
    return ports;
}

std::vector<CString> DeclaredNets(CJob& job) {
    std::vector<CString> nets;
    while (job.NextSubInstance())
        if (job.SubInstanceHasPins() && !job.SubInstanceHasMembers()) {
            CStatus status;
            auto* pMirror = dynamic_cast<CMirroredValue*>(job.GetCurrentSubInstance());
            CModelObject* pMaster = pMirror != nullptr ? pMirror->GetMirrored() : nullptr;
            nets.push_back(pMaster != nullptr ? pMaster->GetName(status) : CString());
        }
    std::stable_sort(nets.begin(), nets.end(),
                     [](const CString& a, const CString& b) { return CompareByTrailingNumber(a, b) < 0; });
    return nets;
}

} // namespace wd_block_netlist
