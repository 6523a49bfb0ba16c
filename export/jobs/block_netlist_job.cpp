#include "export/jobs/block_netlist_job.h"

#include "connect/definition_access.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "export/framework/export_strings.h"
#include "export/framework/job_output.h"
#include "export/framework/model_walker.h"
#include "export/framework/pin_connections.h"
#include "export/framework/walk_strings.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

// The fixed texts of the block netlist.
constexpr char kBlockKeyword[] = "module";
constexpr char kListSeparator[] = ", ";
constexpr char kListBreak[] = ",\n    ";
constexpr char kListClose[] = ");\n";
constexpr char kInput[] = "input";
constexpr char kInout[] = "inout";
constexpr char kOutput[] = "output";
constexpr char kStatementEnd[] = ";";
constexpr char kDeclaration[] = "wire ";
constexpr char kDeclarationEnd[] = ";\n";
constexpr char kPinSeparator[] = ", ";
constexpr char kPinMark[] = ".";
constexpr char kGroupClose[] = ")";
constexpr char kBlockEnd[] = "endmodule\n";
constexpr char kAlias[] = "assign ";
constexpr char kEscapeOpen[] = "\\";
constexpr char kEscapeClose[] = " ";
// A connection written as it stands: a pin tied to high impedance.
constexpr char kAsIs[] = "1'bz";
// What a group's first property gives when the part lacks it.
constexpr char kMissingValue[] = "";
constexpr int kListColumns = 60;

// Verilog's keywords that the names are checked against: 76 of them, each in a slot of its own,
// those a design is likeliest to use as a name first (the configuration words among them: tools
// reserve "design" and "cell"); the hash of each other keyword falls on a slot one of these takes.
constexpr std::array<std::string_view, CExportJobC::kReservedWords> kReserved = {
    "module",    "endmodule",  "input",     "output",       "inout",    "wire",     "reg",
    "assign",    "always",     "begin",     "end",          "if",       "else",     "case",
    "endcase",   "default",    "for",       "while",        "initial",  "function", "endfunction",
    "task",      "endtask",    "parameter", "localparam",   "integer",  "real",     "time",
    "supply0",   "supply1",    "tri",       "wand",         "wor",      "and",      "or",
    "not",       "nand",       "nor",       "xor",          "xnor",     "buf",      "posedge",
    "negedge",   "generate",   "genvar",    "signed",       "unsigned", "design",   "config",
    "endconfig", "cell",       "instance",  "library",      "use",      "liblist",  "include",
    "specify",   "endspecify", "primitive", "endprimitive", "table",    "endtable", "event",
    "fork",      "join",       "force",     "release",      "deassign", "defparam", "repeat",
    "forever",   "wait",       "disable",   "casex",        "casez",    "notif0",
};

// h = (h ^ c << (k + 8) ^ c << k) mod 535 over the bytes, c the byte as a signed 8-bit value
// widened to 16 bits, k the index mod 8, all in 16-bit unsigned arithmetic.
constexpr uint16_t Hash(std::string_view name) {
    uint16_t h = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(name[i])));
        const unsigned k = static_cast<unsigned>(i % 8);
        h = static_cast<uint16_t>((h ^ static_cast<uint16_t>(c << (k + 8)) ^ static_cast<uint16_t>(c << k)) %
                                  CExportJobC::kReservedSlots);
    }
    return h;
}

using CSlotTable = std::array<int16_t, CExportJobC::kReservedSlots>;

// Slot -> index of its word, -1 for an empty slot; all -2 when two words share a slot.
constexpr CSlotTable BuildTable() {
    CSlotTable table{};
    for (int16_t& slot : table)
        slot = -1;
    for (size_t i = 0; i < kReserved.size(); ++i) {
        int16_t& slot = table[Hash(kReserved[i])];
        if (slot != -1) {
            for (int16_t& any : table)
                any = -2;
            return table;
        }
        slot = static_cast<int16_t>(i);
    }
    return table;
}

constexpr CSlotTable kSlots = BuildTable();
static_assert(kSlots[0] != -2, "every reserved word needs a slot of its own");

bool IsNameCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

bool IsFirstCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Module-wide: the modules written so far, by name (so a definition placed again is written
// once), for the run of one top-level job.
std::unordered_set<std::string>& WrittenBlocks() {
    static std::unordered_set<std::string> s_blocks;
    return s_blocks;
}

// The module name of an instance's definition.
CString DefinitionName(CInstanceItem* pInstance) {
    CStatus status;
    CModelObject* pDefinition = pInstance != nullptr ? pInstance->GetDefinition(status) : nullptr;
    return pDefinition != nullptr ? pDefinition->GetName(status) : CString();
}

const char* Direction(int32_t nType) {
    return nType == 0 || nType == 7 ? kInput : nType == 2 ? kInout : kOutput;
}

} // namespace

uint16_t CExportJobC::HashName(const CString& lowerName) {
    return Hash(std::string_view(lowerName.GetString(), static_cast<size_t>(lowerName.GetLength())));
}

bool CExportJobC::IsReservedWord(const CString& name) {
    CString lower = name;
    lower.MakeLower();
    const int16_t nSlot = kSlots[HashName(lower)];
    return nSlot >= 0 && kReserved[static_cast<size_t>(nSlot)] == std::string_view(lower.GetString());
}

CExportJobC::CExportJobC(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                         const CString& secondName, int nFlag)
    : CJob(pTarget, firstName, secondName, nFlag != 0 ? kThroughMaster : kAlive) {
    SharedInstanceStack().Clear();
    WrittenBlocks().clear();
    m_pOwnOut = std::make_unique<CJobOutput>(outputPath);
    m_pOut = m_pOwnOut.get();
    if (IsAlive()) {
        try {
            ExportBlock();
        } catch (CException* pException) {
            pException->Delete();
            Stop(IDS_EXPORT_NOT_STARTED);
        }
    }
    WrittenBlocks().clear();
    FinishOutputs({m_pOut});
}

CExportJobC::CExportJobC(CInstanceItem* pInstance, CJobOutput* pSharedOut, const CString& firstName,
                         const CString& secondName, uint32_t nOptions)
    : CJob(pInstance, firstName, secondName, kAlive | (nOptions & kThroughMaster)), m_pOut(pSharedOut) {
    if (IsAlive())
        ExportBlock();
}

CExportJobC::~CExportJobC() {
    FreeBuffers();
}

// --- Output ---

void CExportJobC::Put(const CString& text) {
    m_pOut->Write(text);
}

void CExportJobC::Put(const char* pszText) {
    m_pOut->Write(CString(pszText));
}

void CExportJobC::PutId(UINT nID) {
    m_pOut->WriteStringId(nID);
}

// --- The name check ---

BOOL CExportJobC::CheckName(CString& name, const CString& owner) {
    CString message;
    if (!CheckNameText(name, owner, message))
        StopWithText(message);
    return 1;
}

bool CExportJobC::CheckNameText(CString& name, const CString& owner, CString& message) {
    if (name.IsEmpty() || IsReservedWord(name)) {
        AfxFormatString1(message, name.IsEmpty() ? IDS_EXPORT_EMPTY_NAME : IDS_EXPORT_RESERVED_NAME,
                         name.IsEmpty() ? owner : name);
        ShowError(message, TRUE, nullptr);
        return false;
    }
    // Bytes, never characters of the C runtime's class tables: a byte above 127 is no letter.
    const auto* p = reinterpret_cast<const unsigned char*>(name.GetString());
    const int n = name.GetLength();
    bool bEscape = false;
    for (int i = n - 1; i >= 1; --i) {
        // A UTF-8 sequence is one character: its continuation bytes draw no warning of their own.
        if (IsNameCharacter(p[i]) || (p[i] & 0xC0) == 0x80)
            continue;
        CString warning;
        AfxFormatString1(warning, IDS_EXPORT_NAME_ESCAPED, name);
        ShowWarning(warning, FALSE, nullptr);
        bEscape = true;
    }
    if (!IsFirstCharacter(p[0]))
        bEscape = true;
    if (bEscape)
        name = CString(kEscapeOpen) + name + kEscapeClose;
    return true;
}

CString CExportJobC::Checked(const CString& name, const CString& owner) {
    CString checked = name;
    CheckName(checked, owner);
    return checked;
}

// --- The block ---

void CExportJobC::ExportBlock() {
    PollCancel();
    StartModelWalk();
    CModelWalkJob* pWalker = GetWalker();
    if (pWalker == nullptr || !IsAlive())
        return;
    auto* pInstance = dynamic_cast<CInstanceItem*>(GetTarget());
    const CString blockName =
        pInstance != nullptr && pInstance->GetMaster() != nullptr ? DefinitionName(pInstance) : GetBaseName();
    WrittenBlocks().insert(std::string(blockName.GetString()));
    WriteDeclarations();
    WriteNested();
    pWalker->DeleteHierarchyStack();
    if (!IsAlive())
        return;
    WriteHeader(blockName);
    CollectReferences();
    PollCancel();
    // The nets come in the index's order, which is none of its own: they are declared by name.
    std::vector<CString> declared;
    while (NextSubInstance())
        if (SubInstanceHasPins() && !SubInstanceHasMembers()) {
            CStatus status;
            auto* pMirror = dynamic_cast<CMirroredValue*>(GetCurrentSubInstance());
            CModelObject* pMaster = pMirror != nullptr ? pMirror->GetMirrored() : nullptr;
            declared.push_back(pMaster != nullptr ? pMaster->GetName(status) : CString());
        }
    std::stable_sort(declared.begin(), declared.end(),
                     [](const CString& a, const CString& b) { return CompareByTrailingNumber(a, b) < 0; });
    for (const CString& name : declared) {
        Put(kDeclaration);
        Put(name == kAsIs ? name : Checked(name, blockName));
        Put(kDeclarationEnd);
    }
    PollCancel();
    WriteGroups();
    WriteConnections();
    pWalker->FreeLists();
    pWalker->DeleteHierarchyNames();
    if (IsAlive())
        Put(kBlockEnd);
}

// Each hierarchical instance's module (and those below it) before this one; a definition already
// written is not written again.
void CExportJobC::WriteNested() {
    CModelWalkJob& walker = *GetWalker();
    CInstanceStack* pStack = walker.GetHierarchyStack();
    while (pStack != nullptr && IsAlive() && walker.Start(LoadText(IDS_EXPORT_STATUS_WRITE_HIERARCHY))) {
        CInstanceItem* pInstance = pStack->Pop();
        if (pInstance == nullptr)
            break;
        if (WrittenBlocks().count(std::string(DefinitionName(pInstance).GetString())) != 0)
            continue;
        CExportJobC nested(pInstance, m_pOut, GetFirstName(), GetSecondName(), GetOptions() & kThroughMaster);
        if (!nested.PollCancel()) {
            StopWithText(nested.GetErrorText());
            break;
        }
    }
}

// A module for each part type this level places that no earlier level declared, so that the file
// elaborates on its own.
void CExportJobC::WriteDeclarations() {
    CModelWalkJob& walker = *GetWalker();
    while (PollCancel() && walker.NextGroup()) {
        const CString type = walker.GetPropertyText(GetFirstName());
        if (type.IsEmpty() || !WrittenBlocks().insert("part:" + std::string(type.GetString())).second)
            continue;
        const CString owner = walker.GetCurrentReference();
        CString body;
        Put(CString(kBlockKeyword) + " " + Checked(type, owner) + " (");
        bool bFirst = true;
        while (walker.Run(1)) {
            const CString pin = Checked(walker.GetPinName(), owner);
            if (!bFirst)
                Put(kListSeparator);
            bFirst = false;
            Put(pin);
            body += CString(Direction(walker.GetPinType())) + " " + pin + kStatementEnd + "\n";
        }
        Put(kListClose);
        Put(body);
        Put(kBlockEnd);
        PutId(IDS_EXPORT_LINE_END);
    }
}

void CExportJobC::WriteHeader(const CString& blockName) {
    PutId(IDS_EXPORT_LINE_END);
    Put(kBlockKeyword);
    PutId(IDS_EXPORT_SEPARATOR);
    const CString name = Checked(blockName, blockName);
    Put(name);
    PutId(IDS_EXPORT_ENTRY_OPEN);
    struct CChild {
        CString name;
        // The net inside that the pin's port joins, where its name is another ("A" for a port "a":
        // nets take upper-case names): the module joins the two, assign a = A.
        CString net;
        int32_t nType;
        bool bPort;
    };
    std::vector<CChild> children;
    while (NextChild()) {
        CStatus status;
        auto* pMirror = dynamic_cast<CMirrorChild*>(GetCurrentChild());
        CChild child{pMirror != nullptr ? pMirror->GetMirroredName(status) : GetChildName(), CString(),
                     SignalTypeOf(GetCurrentChild()), pMirror != nullptr && pMirror->IsPortMirror()};
        auto* pEntry =
            pMirror != nullptr ? dynamic_cast<CWordIndexEntry*>(pMirror->GetConnection(status)) : nullptr;
        if (pEntry != nullptr && pEntry->GetNet() != nullptr) {
            const CString net = wd_definition::NetName(pEntry->GetNet());
            if (!net.IsEmpty() && net != child.name)
                child.net = Checked(net, blockName);
        }
        child.name = Checked(child.name, blockName);
        children.push_back(child);
    }
    // The pins in their order, then the ports no pin stands for by name (the index keeps those in
    // no order of its own).
    std::stable_sort(children.begin(), children.end(), [](const CChild& a, const CChild& b) {
        if (a.bPort != b.bPort)
            return b.bPort;
        return a.bPort && CompareByTrailingNumber(a.name, b.name) < 0;
    });
    int nColumn = name.GetLength() + 10;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i > 0) {
            if (nColumn > kListColumns) {
                Put(kListBreak);
                nColumn = 1;
            } else {
                Put(kListSeparator);
            }
        }
        Put(children[i].name);
        nColumn += children[i].name.GetLength() + 2;
    }
    Put(kListClose);
    for (const CChild& child : children) {
        Put(Direction(child.nType));
        PutId(IDS_EXPORT_SEPARATOR);
        Put(child.name);
        Put(kStatementEnd);
        PutId(IDS_EXPORT_LINE_END);
    }
    for (const CChild& child : children)
        if (!child.net.IsEmpty())
            Put(CString(kAlias) + child.name + " = " + child.net + kStatementEnd + "\n");
    PutId(IDS_EXPORT_LINE_END);
    PutId(IDS_EXPORT_LINE_END);
}

// ".pin(net)" for a pin a net holds, after a separator unless it is the first; nothing for others.
void CExportJobC::PutPinEntry(const CString& pin, const CPinConnection& connection, const CString& owner,
                              bool& bFirst) {
    if (connection.nState != CPinConnection::kConnected)
        return;
    if (!bFirst)
        Put(kPinSeparator);
    bFirst = false;
    Put(kPinMark);
    Put(Checked(pin, owner));
    PutId(IDS_EXPORT_ENTRY_OPEN);
    Put(connection.name == kAsIs ? connection.name : Checked(connection.name, owner + " " + pin));
    PutId(IDS_EXPORT_ENTRY_CLOSE);
}

void CExportJobC::WriteGroups() {
    CModelWalkJob& walker = *GetWalker();
    while (PollCancel() && walker.NextGroup()) {
        const CString reference = walker.GetCurrentReference();
        const CString type = walker.GetPropertyText(GetFirstName());
        if (type == kMissingValue) {
            Stop(IDS_EXPORT_PROPERTY_FAILED);
            return;
        }
        Put(Checked(type, reference));
        PutId(IDS_EXPORT_SEPARATOR);
        Put(Checked(reference, reference));
        bool bOpen = false, bFirst = true;
        while (walker.Run(1)) {
            if (!bOpen) {
                PutId(IDS_EXPORT_ENTRY_OPEN);
                bOpen = true;
            }
            PutPinEntry(walker.GetPinName(), WalkPinConnection(walker), reference, bFirst);
        }
        if (bOpen) {
            PutId(IDS_EXPORT_LINE_END);
            PutId(IDS_EXPORT_ENTRY_CLOSE);
        }
        Put(kStatementEnd);
        PutId(IDS_EXPORT_LINE_END);
    }
}

void CExportJobC::WriteConnections() {
    CModelWalkJob& walker = *GetWalker();
    while (PollCancel() && walker.NextConnection()) {
        const CString instanceName = walker.GetConnectionText();
        Put(Checked(DefinitionName(walker.GetConnection()), instanceName));
        PutId(IDS_EXPORT_SEPARATOR);
        Put(Checked(instanceName, instanceName));
        PutId(IDS_EXPORT_SEPARATOR);
        // Opened with or without pins, so that the statement stays whole.
        PutId(IDS_EXPORT_ENTRY_OPEN);
        bool bFirst = true;
        while (walker.NextConnectionPin()) {
            const CPinConnection connection = ConnectionPinConnection(walker);
            if (connection.nState != CPinConnection::kConnected)
                continue;
            if (!bFirst)
                Put(kPinSeparator);
            bFirst = false;
            const CString pin = walker.GetConnectionName(TRUE);
            Put(kPinMark);
            Put(Checked(pin, instanceName));
            PutId(IDS_EXPORT_ENTRY_OPEN);
            Put(connection.name == kAsIs ? connection.name
                                         : Checked(connection.name, instanceName + " " + pin));
            PutId(IDS_EXPORT_ENTRY_CLOSE);
        }
        Put(kGroupClose);
        Put(kStatementEnd);
        PutId(IDS_EXPORT_LINE_END);
    }
}
