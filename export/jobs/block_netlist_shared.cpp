/*
 * Drives the export of a block and the blocks below it into one file, and gathers the ports and
 * nets that a block declares. The top-level job empties the set of written names, exports its
 * block under a guard and finishes the file; a nested job only exports its block, into the file it
 * was handed. ExportBlock starts the walker before it calls the derived WriteBlock, since
 * WriteNestedBlocks and NextPartGroup draw on that walker. The jobs of a run share the set of
 * written names, which keeps a definition from being written twice.
 */
#include "export/jobs/block_netlist_shared.h"

#include "connect/definition_access.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "export/framework/export_strings.h"
#include "export/framework/job_output.h"
#include "export/framework/model_walker.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/path_name.h"

#include <algorithm>
#include <memory>

namespace wd_block_netlist {

std::unordered_set<std::string>& WrittenBlocks() {
    static std::unordered_set<std::string> s_blocks;
    return s_blocks;
}

// The owned output also marks a job as the top-level one: ExportBlock and WriteNestedBlocks test
// m_pOwnOut for null to tell the two kinds apart.
CBlockNetlistJob::CBlockNetlistJob(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                                   const CString& secondName, int nFlag)
    : CJob(pTarget, firstName, secondName, nFlag != 0 ? kThroughMaster : kAlive),
      m_pOwnOut(std::make_unique<CJobOutput>(outputPath)), m_pOut(m_pOwnOut.get()) {}

CBlockNetlistJob::CBlockNetlistJob(CInstanceItem* pInstance, CJobOutput* pSharedOut, const CString& firstName,
                                   const CString& secondName, uint32_t nOptions)
    : CJob(pInstance, firstName, secondName, kAlive | (nOptions & kThroughMaster)), m_pOut(pSharedOut) {}

CBlockNetlistJob::~CBlockNetlistJob() {
    FreeBuffers();
}

void CBlockNetlistJob::RunTopLevel() {
    SharedInstanceStack().Clear();
    WrittenBlocks().clear();
    RunGuarded([this] { ExportBlock(); });
    WrittenBlocks().clear();
    FinishOutputs({m_pOut});
}

// Neither clears the written names nor finishes the output, as both belong to the top-level job
// that is still running.
void CBlockNetlistJob::RunNested() {
    if (IsAlive())
        ExportBlock();
}

// False can mean a cancel, the end of the groups or a part without the property text. The missing
// text stops the job, so a caller that must tell it from the plain end has to ask IsAlive.
bool CBlockNetlistJob::NextPartGroup(CString& reference, CString& type) {
    CModelWalkJob& walker = *GetWalker();
    if (!PollCancel() || !walker.NextGroup())
        return false;
    reference = walker.GetCurrentReference();
    type = walker.GetPropertyText(GetFirstName());
    if (!type.IsEmpty())
        return true;
    Stop(IDS_EXPORT_PROPERTY_FAILED);
    return false;
}

void CBlockNetlistJob::Put(const CString& text) {
    m_pOut->Write(text);
}

void CBlockNetlistJob::ExportBlock() {
    PollCancel();
    StartModelWalk();
    if (GetWalker() == nullptr || !IsAlive())
        return;
    m_blockName = BlockName(*this);
    // A nested block is marked before its body is written, so an instance of the same definition
    // met further down is skipped. The top block is not marked yet, as WriteNestedBlocks may still
    // change its name.
    if (m_pOwnOut == nullptr)
        WrittenBlocks().insert(std::string(m_blockName.GetString()));
    WriteBlock();
    GetWalker()->FreeLists();
    GetWalker()->DeleteHierarchyNames();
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

void CBlockNetlistJob::WriteNestedBlocks(
    const std::function<std::unique_ptr<CJob>(CInstanceItem*)>& makeNested) {
    ForEachStackedInstance([&](CInstanceItem* pInstance) {
        if (WrittenBlocks().count(std::string(DefinitionName(pInstance).GetString())) != 0)
            return true;
        std::unique_ptr<CJob> pNested = makeNested(pInstance);
        if (pNested->PollCancel())
            return true;
        StopAs(*pNested);
        return false;
    });
    if (m_pOwnOut == nullptr)
        return;
    // A module of a part type takes the name as well.
    const auto isTaken = [](const CString& name) {
        const std::string key(name.GetString());
        return WrittenBlocks().count(key) != 0 || WrittenBlocks().count("part:" + key) != 0;
    };
    // The blocks below have marked their names by now. With a top block ALU above a written
    // definition ALU, the top block gives way and the definition keeps the name its instances
    // refer to. Code that reads GetBlockName before this point would get the old name.
    if (isTaken(m_blockName)) {
        const CString apart = NameApart(m_blockName, isTaken);
        CString line;
        AfxFormatString2(line, IDS_EXPORT_NAME_RENAMED, m_blockName, apart);
        AddLogItem(line);
        m_blockName = apart;
    }
    WrittenBlocks().insert(std::string(m_blockName.GetString()));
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
            // An empty net stands for no net, for a net without a name and for one named like the
            // port.
            if (!net.IsEmpty() && net != port.name)
                port.net = net;
        }
        ports.push_back(port);
    }
    // Two pins compare as equal, so the stable sort leaves them in the iterator's order: pins B, A
    // stay B, A. Only the ports behind them are sorted by name.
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
            // A sub-instance without a mirrored master still adds an entry, with an empty name.
            nets.push_back(pMaster != nullptr ? pMaster->GetName(status) : CString());
        }
    std::stable_sort(nets.begin(), nets.end(),
                     [](const CString& a, const CString& b) { return CompareByTrailingNumber(a, b) < 0; });
    return nets;
}

} // namespace wd_block_netlist
