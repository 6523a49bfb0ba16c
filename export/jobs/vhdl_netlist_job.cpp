#include "export/jobs/vhdl_netlist_job.h"

#include "connect/instance_item.h"
#include "export/framework/export_strings.h"
#include "export/framework/job_output.h"
#include "export/framework/model_walker.h"
#include "export/framework/walk_strings.h"
#include "export/jobs/block_netlist_shared.h"
#include "foundation/error_report.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

// The fixed texts of the VHDL netlist.
constexpr char kEntity[] = "entity ";
constexpr char kIs[] = " is\n";
constexpr char kPortOpen[] = "  port (\n";
constexpr char kPortSeparator[] = ";\n";
constexpr char kPortIndent[] = "    ";
constexpr char kPortClose[] = "\n  );\n";
constexpr char kComponentPortOpen[] = "    port (\n";
constexpr char kComponentPortIndent[] = "      ";
constexpr char kComponentPortClose[] = "\n    );\n";
constexpr char kColon[] = " : ";
constexpr char kEndEntity[] = "end entity ";
constexpr char kEnd[] = ";\n";
constexpr char kArchitecture[] = "\narchitecture structure of ";
constexpr char kComponent[] = "  component ";
constexpr char kEndComponent[] = "  end component;\n";
constexpr char kSignal[] = "  signal ";
constexpr char kAlias[] = "  alias ";
constexpr char kAliasOf[] = " is ";
constexpr char kBegin[] = "begin\n";
constexpr char kInstanceIndent[] = "  ";
constexpr char kPortMap[] = " port map (";
constexpr char kMapSeparator[] = ", ";
constexpr char kMapArrow[] = " => ";
constexpr char kMapClose[] = ")";
constexpr char kBlockEnd[] = "end architecture structure;\n\n";
// What an unconnected pin is tied to: an input to high impedance (an input left open needs a
// default), any other left open.
constexpr char kUnconnectedInput[] = "'Z'";
constexpr char kUnconnectedOther[] = "open";
// The rewriting mode's words and joiners, and escape mode's marks.
constexpr char kPlusText[] = "plus";
constexpr char kMinusText[] = "minus";
constexpr char kBackslashText[] = "bslash";
constexpr char kJoiner = '_';
constexpr char kEscapeMark = '\\';

// VHDL-2008's reserved words, upper case, all of them: a word left out would be written as a name
// that no tool reads. Four pairs share a slot of their hashes, so the table probes.
constexpr std::array<std::string_view, CExportJobD::kReservedWords> kReserved = {
    "ABS",
    "ACCESS",
    "AFTER",
    "ALIAS",
    "ALL",
    "AND",
    "ARCHITECTURE",
    "ARRAY",
    "ASSERT",
    "ASSUME",
    "ASSUME_GUARANTEE",
    "ATTRIBUTE",
    "BEGIN",
    "BLOCK",
    "BODY",
    "BUFFER",
    "BUS",
    "CASE",
    "COMPONENT",
    "CONFIGURATION",
    "CONSTANT",
    "CONTEXT",
    "COVER",
    "DEFAULT",
    "DISCONNECT",
    "DOWNTO",
    "ELSE",
    "ELSIF",
    "END",
    "ENTITY",
    "EXIT",
    "FAIRNESS",
    "FILE",
    "FOR",
    "FORCE",
    "FUNCTION",
    "GENERATE",
    "GENERIC",
    "GROUP",
    "GUARDED",
    "IF",
    "IMPURE",
    "IN",
    "INERTIAL",
    "INOUT",
    "IS",
    "LABEL",
    "LIBRARY",
    "LINKAGE",
    "LITERAL",
    "LOOP",
    "MAP",
    "MOD",
    "NAND",
    "NEW",
    "NEXT",
    "NOR",
    "NOT",
    "NULL",
    "OF",
    "ON",
    "OPEN",
    "OR",
    "OTHERS",
    "OUT",
    "PACKAGE",
    "PARAMETER",
    "PORT",
    "POSTPONED",
    "PROCEDURE",
    "PROCESS",
    "PROPERTY",
    "PROTECTED",
    "PURE",
    "RANGE",
    "RECORD",
    "REGISTER",
    "REJECT",
    "RELEASE",
    "REM",
    "REPORT",
    "RESTRICT",
    "RESTRICT_GUARANTEE",
    "RETURN",
    "ROL",
    "ROR",
    "SELECT",
    "SEQUENCE",
    "SEVERITY",
    "SHARED",
    "SIGNAL",
    "SLA",
    "SLL",
    "SRA",
    "SRL",
    "STRONG",
    "SUBTYPE",
    "THEN",
    "TO",
    "TRANSPORT",
    "TYPE",
    "UNAFFECTED",
    "UNITS",
    "UNTIL",
    "USE",
    "VARIABLE",
    "VMODE",
    "VPROP",
    "VUNIT",
    "WAIT",
    "WHEN",
    "WHILE",
    "WITH",
    "XNOR",
    "XOR",
};

constexpr wd_block_netlist::CReservedWords<CExportJobD::kReservedSlots, CExportJobD::kReservedWords>
    kReservedTable(kReserved, true);
static_assert(kReservedTable.Contains("ENTITY") && kReservedTable.Contains("SLL") &&
                  kReservedTable.Contains("POSTPONED") && !kReservedTable.Contains("STD_LOGIC"),
              "every reserved word is found, those that share a slot too");

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLetterOrDigit(unsigned char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

// Replaces the character at i by the text, with a joiner before it unless it is first or follows
// a joiner, and after it unless it is last or a joiner follows.
void ReplaceJoined(std::string& s, size_t i, const std::string& text) {
    std::string replacement;
    if (i > 0 && s[i - 1] != kJoiner)
        replacement += kJoiner;
    replacement += text;
    if (i + 1 < s.size() && s[i + 1] != kJoiner)
        replacement += kJoiner;
    s.replace(i, 1, replacement);
}

void ReplaceAll(std::string& s, char c, const char* pszText) {
    for (size_t i = s.find(c); i != std::string::npos;
         i = s.find(c, i + std::char_traits<char>::length(pszText)))
        s.replace(i, 1, pszText);
}

CExportJobD::ERuleResult RewriteName(std::string& s) {
    ReplaceAll(s, '+', kPlusText);
    ReplaceAll(s, '-', kMinusText);
    for (size_t i = s.size(); i-- > 0;)
        if (s[i] == '\\')
            ReplaceJoined(s, i, kBackslashText);
    const auto result =
        IsLetter(static_cast<unsigned char>(s[0])) ? CExportJobD::kPlain : CExportJobD::kPrefix;
    // A character VHDL's names cannot hold becomes its code (a byte's, never negative: a minus sign
    // cannot stand in a name); so does a "_" that ends the name or follows another, which VHDL's
    // names cannot hold either.
    for (size_t i = s.size(); i-- > 0;) {
        const auto c = static_cast<unsigned char>(s[i]);
        const bool bBadJoiner = c == kJoiner && (i + 1 == s.size() || (i > 0 && s[i - 1] == kJoiner));
        if ((!IsLetterOrDigit(c) && c != kJoiner) || bBadJoiner)
            ReplaceJoined(s, i, std::to_string(c));
    }
    return result;
}

CExportJobD::ERuleResult EscapeName(std::string& s) {
    bool bMark = s.find_first_of("+-") != std::string::npos;
    for (size_t i = s.size(); i-- > 0;)
        if (s[i] == kEscapeMark) {
            s.insert(i, 1, kEscapeMark);
            bMark = true;
        }
    const auto result =
        IsLetter(static_cast<unsigned char>(s[0])) ? CExportJobD::kPlain : CExportJobD::kPrefix;
    bMark = bMark || result == CExportJobD::kPrefix;
    for (size_t i = s.size(); i-- > 0 && !bMark;) {
        const auto c = static_cast<unsigned char>(s[i]);
        const bool bInnerJoiner = c == kJoiner && i > 0 && i + 1 < s.size() &&
                                  IsLetterOrDigit(static_cast<unsigned char>(s[i - 1])) &&
                                  IsLetterOrDigit(static_cast<unsigned char>(s[i + 1]));
        bMark = !IsLetterOrDigit(c) && !bInnerJoiner;
    }
    if (bMark)
        s = kEscapeMark + s + kEscapeMark;
    return result;
}

// The form two names are compared in: an extended identifier as it is, a plain one in one case
// (VHDL reads it so).
std::string Folded(const CString& name) {
    CString folded = name;
    if (!folded.IsEmpty() && folded[0] != kEscapeMark)
        folded.MakeLower();
    return folded.GetString();
}

// The name with a number added, inside the marks of an extended identifier.
CString Numbered(const CString& name, int n) {
    const CString number = kJoiner + CString(std::to_string(n).c_str());
    if (name.GetLength() > 1 && name[0] == kEscapeMark)
        return name.Left(name.GetLength() - 1) + number + kEscapeMark;
    return name + number;
}

// The names of a component's ports keep apart among themselves, not from the block's names: a
// part type's pins, and a definition's ports as its own block names them.
CString PartScope(const CString& type) {
    return "part:" + type;
}

CString BlockScope(const CString& definition) {
    return "block:" + definition;
}

const char* PinDirection(int32_t nType) {
    return nType == 0 || nType == 7 ? "in" : nType == 2 ? "inout" : "out";
}

// A block's ports are never inputs: an input port cannot be handed on to a pin that drives.
const char* PortDirection(int32_t nType) {
    return nType == 0 || nType == 2 ? "inout" : "out";
}

} // namespace

bool CExportJobD::IsReservedWord(const CString& name) {
    CString upper = name;
    upper.MakeUpper();
    return kReservedTable.Contains(
        std::string_view(upper.GetString(), static_cast<size_t>(upper.GetLength())));
}

CExportJobD::ERuleResult CExportJobD::ApplyNameRule(CString& name, bool bEscape) {
    if (name.IsEmpty())
        return kEmpty;
    if (IsReservedWord(name)) {
        if (!bEscape)
            return kReserved;
        name = CString(kEscapeMark) + name + kEscapeMark;
        return kPlain;
    }
    std::string s = name.GetString();
    const ERuleResult result = bEscape ? EscapeName(s) : RewriteName(s);
    name = s.c_str();
    return result;
}

CExportJobD::CExportJobD(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                         const CString& secondName, int nEscapeMode, const CString& header,
                         const CString& suffix, int nFlag)
    : CBlockNetlistJob(pTarget, outputPath, firstName, secondName, nFlag), m_bEscape(nEscapeMode != 0),
      m_header(header), m_suffix(suffix) {
    m_header.Remove('\r');
    // The block's first line follows the header on a line of its own: a header that ends in a
    // comment would otherwise take it in.
    if (!m_header.IsEmpty() && m_header[m_header.GetLength() - 1] != '\n')
        m_header += '\n';
    RunTopLevel();
}

CExportJobD::CExportJobD(CInstanceItem* pInstance, CJobOutput* pSharedOut, const CString& firstName,
                         const CString& secondName, int nEscapeMode, const CString& header,
                         const CString& suffix, uint32_t nOptions)
    : CBlockNetlistJob(pInstance, pSharedOut, firstName, secondName, nOptions), m_bEscape(nEscapeMode != 0),
      m_header(header), m_suffix(suffix) {
    RunNested();
}

// --- Names ---

BOOL CExportJobD::CheckName(CString& name, const CString& owner) {
    const ERuleResult result = ApplyNameRule(name, m_bEscape);
    if (result == kEmpty || result == kReserved) {
        CString message;
        AfxFormatString1(message, result == kEmpty ? IDS_EXPORT_EMPTY_NAME : IDS_EXPORT_RESERVED_NAME,
                         result == kEmpty ? owner : name);
        ShowError(message, TRUE, nullptr);
        StopWithText(message);
    }
    return result != kPlain;
}

CString CExportJobD::Name(const CString& name, EPlace place, const CString& owner, const CString& scope) {
    CNameScope& names = m_scopes[std::string(scope.GetString())];
    const std::string key = static_cast<char>(place) + std::string(name.GetString());
    if (auto it = names.names.find(key); it != names.names.end())
        return it->second;
    CString text = name;
    if (CheckName(text, owner)) {
        PollCancel();
        if (!m_bEscape)
            text = CString(static_cast<char>(place)) + text;
    }
    // VHDL would take two names written alike for one: the later one is numbered.
    CString written = text;
    for (int n = 2;; ++n) {
        auto [it, bNew] = names.written.try_emplace(Folded(written), name);
        if (bNew)
            break;
        if (n == 2) {
            CString warning;
            AfxFormatString2(warning, IDS_EXPORT_NAMES_ALIKE, it->second, name);
            ShowWarning(warning, FALSE, nullptr);
        }
        written = Numbered(text, n);
    }
    names.names.emplace(key, written);
    return written;
}

// --- The block ---

void CExportJobD::WriteBlock() {
    WriteNestedBlocks([this](CInstanceItem* pInstance) {
        return std::make_unique<CExportJobD>(pInstance, GetOutput(), GetFirstName(), GetSecondName(),
                                             m_bEscape, m_header, m_suffix, GetOptions() & kThroughMaster);
    });
    if (!IsAlive())
        return;
    const CString& blockName = GetBlockName();
    Put(m_header);
    WriteEntity(blockName);
    Put(kArchitecture);
    Put(Name(blockName, kType, blockName));
    Put(kIs);
    WriteComponents();
    CollectReferences();
    WriteSignals(blockName);
    Put(kBegin);
    WriteInstances();
}

// "name : direction suffix", after a separator unless it is the first.
void CExportJobD::PutPortEntry(const CString& name, const char* pszDirection, bool& bFirst,
                               const char* pszIndent) {
    if (!bFirst)
        Put(kPortSeparator);
    bFirst = false;
    Put(CString(pszIndent) + name + kColon + pszDirection + " " + m_suffix);
}

void CExportJobD::WriteEntity(const CString& blockName) {
    PollCancel();
    const CString name = Name(blockName, kType, blockName);
    Put(CString(kEntity) + name + kIs);
    bool bFirst = true;
    for (const wd_block_netlist::CBlockPort& port :
         wd_block_netlist::BlockPorts(dynamic_cast<CInstanceItem*>(GetTarget()))) {
        if (!IsAlive())
            return;
        if (bFirst)
            Put(kPortOpen);
        const CString portName = Name(port.name, kNet, blockName);
        PutPortEntry(portName, PortDirection(port.nType), bFirst, kPortIndent);
        // The net inside that the port joins, where it is named otherwise: another name of the port.
        if (!port.net.IsEmpty()) {
            const CString net = Name(port.net, kNet, blockName);
            if (Folded(net) != Folded(portName))
                m_aliases.emplace_back(net, portName);
        }
    }
    if (!bFirst)
        Put(kPortClose);
    Put(CString(kEndEntity) + name + kEnd);
}

// A component for each part type and each definition the block places, once each.
void CExportJobD::WriteComponents() {
    CModelWalkJob& walker = *GetWalker();
    std::unordered_set<std::string> declared;
    CString reference, type;
    while (NextPartGroup(reference, type)) {
        const CString name = Name(type, kType, reference);
        if (!declared.insert(Folded(name)).second)
            continue;
        Put(CString(kComponent) + name + kIs);
        bool bFirst = true;
        while (walker.Run(1)) {
            if (bFirst)
                Put(kComponentPortOpen);
            PutPortEntry(Name(walker.GetPinName(), kPin, reference, PartScope(type)),
                         PinDirection(walker.GetPinType()), bFirst, kComponentPortIndent);
        }
        if (!bFirst)
            Put(kComponentPortClose);
        Put(kEndComponent);
    }
    while (PollCancel() && walker.NextConnection()) {
        const CString definition = wd_block_netlist::DefinitionName(walker.GetConnection());
        const CString name = Name(definition, kType, walker.GetConnectionText());
        if (!declared.insert(Folded(name)).second)
            continue;
        // The ports of the definition's entity, as its block names them: after the entity's name.
        Put(CString(kComponent) + name + kIs);
        Name(definition, kType, definition, BlockScope(definition));
        bool bFirst = true;
        for (const wd_block_netlist::CBlockPort& port :
             wd_block_netlist::BlockPorts(walker.GetConnection())) {
            if (bFirst)
                Put(kComponentPortOpen);
            PutPortEntry(Name(port.name, kNet, definition, BlockScope(definition)), PortDirection(port.nType),
                         bFirst, kComponentPortIndent);
        }
        if (!bFirst)
            Put(kComponentPortClose);
        Put(kEndComponent);
    }
}

void CExportJobD::WriteSignals(const CString& blockName) {
    PollCancel();
    for (const CString& net : wd_block_netlist::DeclaredNets(*this)) {
        if (!IsAlive())
            return;
        Put(CString(kSignal) + Name(net, kNet, blockName) + kColon + m_suffix + kEnd);
    }
    for (const auto& [net, port] : m_aliases)
        Put(CString(kAlias) + net + kAliasOf + port + kEnd);
}

// The instances, and the block's end.
void CExportJobD::WriteInstances() {
    PollCancel();
    WriteParts();
    WriteConnections();
    if (IsAlive())
        Put(kBlockEnd);
}

void CExportJobD::WriteParts() {
    CModelWalkJob& walker = *GetWalker();
    CString reference, type;
    while (NextPartGroup(reference, type)) {
        Put(CString(kInstanceIndent) + Name(reference, kLabel, reference) + kColon +
            Name(type, kType, reference));
        bool bFirst = true;
        while (IsAlive() && walker.Run(1)) {
            Put(bFirst ? kPortMap : kMapSeparator);
            bFirst = false;
            Put(Name(walker.GetPinName(), kPin, reference, PartScope(type)) + kMapArrow);
            const CString net = GetWalkPinName();
            const int32_t nType = walker.GetPinType();
            Put(!net.IsEmpty()             ? Name(net, kNet, reference)
                : nType == 0 || nType == 7 ? CString(kUnconnectedInput)
                                           : CString(kUnconnectedOther));
        }
        Put(bFirst ? CString(kEnd) : CString(kMapClose) + kEnd);
    }
}

void CExportJobD::WriteConnections() {
    CModelWalkJob& walker = *GetWalker();
    while (PollCancel() && walker.NextConnection()) {
        const CString instanceName = walker.GetConnectionText();
        const CString definition = wd_block_netlist::DefinitionName(walker.GetConnection());
        Put(CString(kInstanceIndent) + Name(instanceName, kLabel, instanceName) + kColon +
            Name(definition, kType, instanceName));
        bool bFirst = true;
        while (IsAlive() && walker.NextConnectionPin()) {
            Put(bFirst ? kPortMap : kMapSeparator);
            bFirst = false;
            Put(Name(walker.GetConnectionName(TRUE), kNet, instanceName, BlockScope(definition)) + kMapArrow);
            // A block's ports are never inputs: an unconnected one is left open.
            const CString net = GetConnectionPinName();
            Put(net.IsEmpty() ? CString(kUnconnectedOther) : Name(net, kNet, instanceName));
        }
        Put(bFirst ? CString(kEnd) : CString(kMapClose) + kEnd);
    }
}
