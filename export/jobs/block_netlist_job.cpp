/*
 * Writes a structural Verilog netlist. WriteBlock drives the order: modules for the part types,
 * the modules of the hierarchical instances, then this level's own module with its ports, wires,
 * part instances and hierarchical instances. Names go out through Checked, which escapes or
 * refuses them, while the sets of net and instance names hold the texts as they were before that
 * check. Those sets have to be filled before the first instance is written, because InstanceName
 * uses them to keep instances apart from nets. One walker serves the passes in turn, so a sweep
 * has to reach its end before the next pass can start at the first item.
 */
#include "export/jobs/block_netlist_job.h"

#include "connect/definition_access.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "export/framework/export_strings.h"
#include "export/framework/job_output.h"
#include "export/framework/model_walker.h"
#include "export/framework/pin_connections.h"
#include "export/framework/walk_strings.h"
#include "export/jobs/block_netlist_shared.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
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
// The column is compared before a name is added, so a line may run past this by the length of its
// last name.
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

// Each in the slot of its hash, checked at build time.
constexpr wd_block_netlist::CReservedWords<CExportJobC::kReservedSlots, CExportJobC::kReservedWords>
    kReservedTable(kReserved, false);
static_assert(kReservedTable.IsValid(), "every reserved word needs a slot of its own");

// What may follow the first character. Digits and the dollar sign pass here but not in
// IsFirstCharacter, and bytes above 127 pass neither.
bool IsNameCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

bool IsFirstCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Used for the ports of this block and for the pins of the declared part modules alike. Types 0
// and 7 give input, 2 gives inout, and any other number, 1 or 5 for instance, falls through to
// output.
const char* Direction(int32_t nType) {
    return nType == 0 || nType == 7 ? kInput : nType == 2 ? kInout : kOutput;
}

} // namespace

// Hashes the bytes as given, so the caller has to lower the case first, as IsReservedWord does for
// its own lookup.
uint16_t CExportJobC::HashName(const CString& lowerName) {
    return wd_block_netlist::HashName(
        std::string_view(lowerName.GetString(), static_cast<size_t>(lowerName.GetLength())), kReservedSlots);
}

// Compares without regard to case: "Wire" is lowered to "wire" and found, although Verilog itself
// tells the two apart. The lowering works on a copy, so the caller's name keeps its spelling.
bool CExportJobC::IsReservedWord(const CString& name) {
    CString lower = name;
    lower.MakeLower();
    return kReservedTable.Contains(
        std::string_view(lower.GetString(), static_cast<size_t>(lower.GetLength())));
}

CExportJobC::CExportJobC(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                         const CString& secondName, int nFlag)
    : CBlockNetlistJob(pTarget, outputPath, firstName, secondName, nFlag) {
    // The job runs inside its own constructor. The call stands here and not in the base
    // constructor because virtual calls reach this class's overrides only once the base part is
    // built.
    RunTopLevel();
}

CExportJobC::CExportJobC(CInstanceItem* pInstance, CJobOutput* pSharedOut, const CString& firstName,
                         const CString& secondName, uint32_t nOptions)
    : CBlockNetlistJob(pInstance, pSharedOut, firstName, secondName, nOptions) {
    RunNested();
}

// --- Output ---

void CExportJobC::Put(const char* pszText) {
    // The explicit CString selects the other overload; passing the pointer on would call this
    // method again without end.
    Put(CString(pszText));
}

void CExportJobC::PutId(UINT nID) {
    GetOutput()->WriteStringId(nID);
}

// --- The name check ---

BOOL CExportJobC::CheckName(CString& name, const CString& owner) {
    // Returns 1 whenever it returns, so the result does not tell a refused name from a good one; a
    // refusal goes out through StopWithText.
    CString message;
    if (!CheckNameText(name, owner, message))
        StopWithText(message);
    return 1;
}

// Takes a raw name and must see it once only: a backslash is no first character, so a name already
// escaped would be escaped again. On false the name is unchanged and the message is filled in; on
// true the name is ready to write.
bool CExportJobC::CheckNameText(CString& name, const CString& owner, CString& message) {
    // An empty name has to leave here, since the test of the first byte below counts on there
    // being one. The message then quotes the owner, as there is no name to quote.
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
    // Each offending character draws its own warning, quoting the name still unescaped: "A-B+C"
    // gives two warnings and becomes "\A-B+C " with one escape. Index 0 is left to the stricter
    // test after the loop.
    for (int i = n - 1; i >= 1; --i) {
        // A UTF-8 sequence is one character: its continuation bytes draw no warning of their own.
        if (IsNameCharacter(p[i]) || (p[i] & 0xC0) == 0x80)
            continue;
        CString warning;
        AfxFormatString1(warning, IDS_EXPORT_NAME_ESCAPED, name);
        ShowWarning(warning, FALSE, nullptr);
        bEscape = true;
    }
    // Escapes without a warning: "2N3904" has only name characters after the first, so it silently
    // becomes "\2N3904 ".
    if (!IsFirstCharacter(p[0]))
        bEscape = true;
    // The closing blank is part of the syntax: an escaped Verilog identifier runs to the next
    // white space, so without it a following comma or parenthesis would join the name.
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

void CExportJobC::WriteBlock() {
    // Both steps write whole modules, and Verilog modules cannot stand inside one another, so they
    // finish before this block's header goes out. The part types come first, which enters them as
    // written before the nested jobs look for them.
    WriteDeclarations();
    WriteNested();
    if (!IsAlive())
        return;
    const CString& blockName = GetBlockName();
    WriteHeader(blockName);
    CollectReferences();
    PollCancel();
    // The raw name is stored, not the checked one, because InstanceName compares raw names.
    for (const CString& name : wd_block_netlist::DeclaredNets(*this)) {
        m_netNames.insert(std::string(name.GetString()));
        Put(kDeclaration);
        Put(name == kAsIs ? name : Checked(name, blockName));
        Put(kDeclarationEnd);
    }
    PollCancel();
    // Has to come before both writers: a part renamed in WriteGroups must also avoid the names of
    // hierarchical instances, which are written only afterwards.
    GatherInstanceNames();
    WriteGroups();
    WriteConnections();
    // A job that died on the way leaves its module without the closing keyword.
    if (IsAlive())
        Put(kBlockEnd);
}

// Each hierarchical instance's module (and those below it) before this one; a definition already
// written is not written again.
void CExportJobC::WriteNested() {
    // Making the nested job also runs it, as its constructor calls RunNested. It shares this job's
    // output, and of the options only kThroughMaster is handed down.
    WriteNestedBlocks([this](CInstanceItem* pInstance) {
        return std::make_unique<CExportJobC>(pInstance, GetOutput(), GetFirstName(), GetSecondName(),
                                             GetOptions() & kThroughMaster);
    });
}

// A module for each part type this level places that no earlier level declared, so that the file
// elaborates on its own.
void CExportJobC::WriteDeclarations() {
    CModelWalkJob& walker = *GetWalker();
    while (PollCancel() && walker.NextGroup()) {
        const CString type = walker.GetPropertyText(GetFirstName());
        // The insert is both test and record: of three parts of type "RES" the first enters
        // "part:RES" and is written, the other two find it and are skipped. The prefix keeps part
        // types apart from other entries of the set. An empty type is dropped first, so it never
        // reaches the name check, which would refuse it.
        if (type.IsEmpty() ||
            !wd_block_netlist::WrittenBlocks().insert("part:" + std::string(type.GetString())).second)
            continue;
        const CString owner = walker.GetCurrentReference();
        CString body;
        Put(CString(kBlockKeyword) + " " + Checked(type, owner) + " (");
        bool bFirst = true;
        // Mode 1 also lists pins of units that are not placed, so the module shows the whole part
        // whichever units this level uses. One sweep serves both texts: the port list is written
        // at once, while the directions gather in body until the list is closed.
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
    PollCancel();
    std::vector<wd_block_netlist::CBlockPort> children =
        wd_block_netlist::BlockPorts(dynamic_cast<CInstanceItem*>(GetTarget()));
    for (wd_block_netlist::CBlockPort& child : children) {
        // Both names are stored before Checked replaces them below; afterwards an escaped name
        // would no longer match the raw one InstanceName looks up.
        for (const CString* pNet : {&child.name, &child.net})
            if (!pNet->IsEmpty())
                m_netNames.insert(std::string(pNet->GetString()));
        // The net inside that the pin's port joins, where its name is another ("A" for a port "a":
        // nets take upper-case names): the module joins the two, assign a = A.
        if (!child.net.IsEmpty())
            child.net = Checked(child.net, blockName);
        child.name = Checked(child.name, blockName);
    }
    // Counts the name as written, escape characters included. With a name of 8 the count starts at
    // 18; ports of 10 characters add 12 each, giving 30, 42, 54 and 66, so the break comes before
    // the fifth port and the count restarts at 1.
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
    for (const wd_block_netlist::CBlockPort& child : children) {
        Put(Direction(child.nType));
        PutId(IDS_EXPORT_SEPARATOR);
        Put(child.name);
        Put(kStatementEnd);
        PutId(IDS_EXPORT_LINE_END);
    }
    for (const wd_block_netlist::CBlockPort& child : children)
        if (!child.net.IsEmpty())
            Put(CString(kAlias) + child.name + " = " + child.net + kStatementEnd + "\n");
    PutId(IDS_EXPORT_LINE_END);
    PutId(IDS_EXPORT_LINE_END);
}

// Runs both cursors to their end, so the writers that follow start again at the first group and
// the first connection.
void CExportJobC::GatherInstanceNames() {
    CModelWalkJob& walker = *GetWalker();
    while (walker.NextGroup())
        m_instanceNames.insert(std::string(walker.GetCurrentReference().GetString()));
    while (walker.NextConnection())
        m_instanceNames.insert(std::string(walker.GetConnectionText().GetString()));
}

// Nets and instances share one name space in a Verilog module, so an instance named like a net
// gets another name, which is also logged. The result is still raw and has to pass Checked.
CString CExportJobC::InstanceName(const CString& name) {
    const auto isTaken = [this](const CString& text) {
        const std::string key(text.GetString());
        return m_netNames.count(key) != 0 || m_instanceNames.count(key) != 0;
    };
    // Only the nets are asked here: the instance's own name is already among the gathered instance
    // names, so asking those too would rename every instance.
    if (m_netNames.count(std::string(name.GetString())) == 0)
        return name;
    const CString apart = NameApart(name, isTaken);
    // Entered so that a later rename cannot be given the same name.
    m_instanceNames.insert(std::string(apart.GetString()));
    CString line;
    AfxFormatString2(line, IDS_EXPORT_NAME_RENAMED, name, apart);
    AddLogItem(line);
    return apart;
}

// ".pin(net)" for a pin a net holds, after a separator unless it is the first; nothing for others.
void CExportJobC::PutPinEntry(const CString& pin, const CPinConnection& connection, const CString& owner,
                              bool& bFirst) {
    // Leaves bFirst alone, so if the first two pins have no net, the third still starts the list
    // without a separator.
    if (connection.nState != CPinConnection::kConnected)
        return;
    if (!bFirst)
        Put(kPinSeparator);
    bFirst = false;
    Put(kPinMark);
    Put(Checked(pin, owner));
    PutId(IDS_EXPORT_ENTRY_OPEN);
    // The high-impedance literal skips the check, which would escape it for its leading digit and
    // turn the constant into a net name.
    Put(connection.name == kAsIs ? connection.name : Checked(connection.name, owner + " " + pin));
    PutId(IDS_EXPORT_ENTRY_CLOSE);
}

void CExportJobC::WriteGroups() {
    CModelWalkJob& walker = *GetWalker();
    CString reference, type;
    while (NextPartGroup(reference, type)) {
        Put(Checked(type, reference));
        PutId(IDS_EXPORT_SEPARATOR);
        // InstanceName has to run inside Checked, not around it, as it looks up unescaped names.
        Put(Checked(InstanceName(reference), reference));
        // The list opens at the first pin listed, connected or not. A part whose pins all lack a
        // net gets an empty list, and one with no pins gets none at all.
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
        Put(Checked(wd_block_netlist::DefinitionName(walker.GetConnection()), instanceName));
        PutId(IDS_EXPORT_SEPARATOR);
        Put(Checked(InstanceName(instanceName), instanceName));
        PutId(IDS_EXPORT_SEPARATOR);
        // Opened with or without pins, so that the statement stays whole.
        PutId(IDS_EXPORT_ENTRY_OPEN);
        bool bFirst = true;
        while (walker.NextConnectionPin()) {
            const CPinConnection connection = ConnectionPinConnection(walker);
            // Pins are joined by name, so leaving one out does not shift the others.
            if (connection.nState != CPinConnection::kConnected)
                continue;
            if (!bFirst)
                Put(kPinSeparator);
            bFirst = false;
            // With the member asked for, each wire of a range pin is written as an entry of its
            // own, under the same name ConnectionPinConnection used to find its net.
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
