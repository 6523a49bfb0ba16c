/*
 * Writes a design as a SPICE deck: header comments, simulator cards taken from notes, the nets, a
 * line for each part and hierarchical instance, then a .SUBCKT block for each definition below.
 * The constructors run the whole export; the top-level one resets the file-wide state, opens the
 * outputs and finishes them, while nested ones append to the same main file. Single-file mode
 * writes nodes by net name, two-file mode by number, with a second file that pairs numbers and
 * names. WriteBody must run before WriteNested, because it starts the walker whose hierarchy stack
 * WriteNested empties.
 */
#include "export/jobs/keyword_netlist_job.h"

#include "connect/definition_access.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "dbcore/document/alt_format_document.h"
#include "export/framework/design_header.h"
#include "export/framework/export_strings.h"
#include "export/framework/job_output.h"
#include "export/framework/model_walker.h"
#include "export/framework/pin_connections.h"
#include "export/framework/walk_strings.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>

namespace {

// The fixed texts of the keyword netlist (a SPICE deck).
constexpr UINT kHeaderKeyword = 3124;
constexpr char kDateText[] = " Date: ";
constexpr char kRevisionText[] = " Rev: ";
constexpr char kNetText[] = "NET";
constexpr char kInstanceText[] = "X";
constexpr char kFileEnd[] = ".END";
constexpr char kBlockHeader[] = ".SUBCKT ";
constexpr char kBlockEnd[] = ".ENDS";
// A pin of a unit that is not placed, and what the deck writes for it.
constexpr char kUnconnected[] = "?";
constexpr char kUnconnectedNode[] = "NC";
// Sub-instances of these names are no nets of the deck.
constexpr char kSkipText[] = "";
constexpr char kTableSkipText[] = "0";
constexpr char kNoteMarker[] = ".SPICE";
// A header field of 10 characters gets 36 blanks and one of 50 loses its last 4, so the date and
// the revision text both begin at the 47th character.
constexpr int kFieldWidth = 46;

// Module-wide: the generated-number counter, the lowest number it may give, and the modules
// written, for the run of one top-level job.
int32_t g_nGenerated = CExportJobE::kFirstGeneratedNumber;
// The counter runs down and must stay above this value. With a floor of 120, 121 is the last
// number given and the next request stops the job.
int32_t g_nGeneratedFloor = 0;
// Holds definition names. Nested jobs use the same set, so a definition placed at several levels
// is still written once.
std::unordered_set<std::string> g_writtenBlocks;
// Serves both the nets that WriteBody sorts and the lines of the name table.
struct CTableRecord {
    CString name;
    uint32_t nNumber;
};
std::vector<CTableRecord> g_nameTable;

// Takes 64 bits so that an unsigned 32-bit identity word and the -1 for no net both print as they
// are.
CString Number(int64_t nValue) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(nValue));
    return CString(text);
}

CString DefinitionName(CInstanceItem* pInstance) {
    CStatus status;
    CModelObject* pDefinition = pInstance != nullptr ? pInstance->GetDefinition(status) : nullptr;
    return pDefinition != nullptr ? pDefinition->GetName(status) : CString();
}

// The highest number the design's own items take: the item counter of the kind-4 document. In
// two-file mode the deck names nets by these numbers.
int32_t HighestItemNumber(CModelObject* pTarget) {
    CStatus status;
    auto* pDocument =
        pTarget != nullptr ? dynamic_cast<CAltFormatDocument*>(pTarget->GetDocument(status)) : nullptr;
    // The target may itself be the document. If neither cast succeeds the result is 0, which
    // leaves the counter its whole positive range.
    if (pDocument == nullptr)
        pDocument = dynamic_cast<CAltFormatDocument*>(pTarget);
    return pDocument != nullptr ? pDocument->GetItemCounter() : 0;
}

// The highest net name that is a number, over the definitions of the instance's tree: in
// single-file mode the deck names nets by their names.
void HighestNumberName(CInstanceItem* pInstance, std::unordered_set<const CModelObject*>& seen,
                       int32_t& nHighest) {
    CStatus status;
    CModelObject* pDefinition = pInstance != nullptr ? pInstance->GetDefinition(status) : nullptr;
    // Definitions are told apart by address. A second instance of one returns here, before its
    // children, so a shared subtree is scanned once.
    if (pDefinition == nullptr || !seen.insert(pDefinition).second)
        return;
    for (CModelObject* pNet : wd_definition::Nets(pDefinition)) {
        const CString name = wd_definition::NetName(pNet);
        const std::string text = name.GetString();
        // Nine digits are at most 999999999, which fits 32 bits, so the conversion can't overflow.
        // A name such as N12 doesn't count, while 0012 counts as 12.
        if (!text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos)
            nHighest = std::max(nHighest, static_cast<int32_t>(std::stol(text)));
    }
    for (int i = 0; i < pInstance->GetChildCount(); ++i)
        HighestNumberName(pInstance->GetChild(i), seen, nHighest);
}

// The identity word of the instance's mirror of the net that a pin mirror's port joins; -1 for a
// pin without a port, or a port on no net.
int64_t ChildNetNumber(CInstanceItem* pInstance, CMirrorChild* pMirror) {
    CStatus status;
    auto* pEntry =
        pMirror != nullptr ? dynamic_cast<CWordIndexEntry*>(pMirror->GetConnection(status)) : nullptr;
    if (pInstance == nullptr || pEntry == nullptr || pEntry->GetNet() == nullptr)
        return -1;
    CMirroredValue* pNetMirror = pInstance->FindInArrayByMaster(pEntry->GetNet(), status);
    // The identity word is widened as unsigned: a word with its top bit set stays positive, and -1
    // is left free to mean no net.
    return pNetMirror != nullptr ? static_cast<int64_t>(static_cast<uint32_t>(pNetMirror->GetNumber())) : -1;
}

} // namespace

// Cuts at the first blank only: "CLK main clock" gives "CLK" and "main clock". The parts must be
// other strings than the name, which is read again after the first part is set.
void CExportJobE::SplitName(const CString& name, CString& first, CString& second) {
    const int nBlank = name.Find(' ');
    if (nBlank < 0) {
        first = name;
        second.Empty();
        return;
    }
    first = name.Left(nBlank);
    second = name.Mid(nBlank + 1);
}

CString CExportJobE::FixedWidth(const CString& text, int n) {
    if (text.GetLength() >= n)
        return text.Left(n);
    CString padded = text;
    while (padded.GetLength() < n)
        padded += ' ';
    return padded;
}

CExportJobE::CExportJobE(CModelObject* pTarget, const CString& mainPath, const CString& tablePath,
                         const CString& firstName, const CString& secondName, int nNumbering, int nSingleFile,
                         int nFlag)
    : CJob(pTarget, firstName, secondName, nFlag != 0 ? kThroughMaster : kAlive), m_nNumbering(nNumbering),
      m_nSingleFile(nSingleFile) {
    // The file-wide state lasts for one run, so only this constructor resets it. A reset in a
    // nested job would give out used numbers again and write definitions twice.
    SharedInstanceStack().Clear();
    g_nGenerated = kFirstGeneratedNumber;
    if (nSingleFile) {
        std::unordered_set<const CModelObject*> seen;
        g_nGeneratedFloor = 0;
        HighestNumberName(dynamic_cast<CInstanceItem*>(GetTarget()), seen, g_nGeneratedFloor);
    } else {
        g_nGeneratedFloor = HighestItemNumber(GetTarget());
    }
    g_writtenBlocks.clear();
    g_nameTable.clear();
    m_pOwnMain = std::make_unique<CJobOutput>(mainPath);
    m_pMain = m_pOwnMain.get();
    if (!m_nSingleFile)
        m_pTable = std::make_unique<CJobOutput>(tablePath);
    if (IsAlive()) {
        try {
            WriteHeader();
            WriteNotes();
            WriteBody();
            WriteNested();
            if (IsAlive()) {
                m_pMain->Write(CString(kFileEnd));
                m_pMain->WriteStringId(IDS_EXPORT_LINE_END);
            }
            // Follows WriteNested because the nested jobs add their nets to the same table.
            if (!m_nSingleFile)
                WriteNameTable();
        } catch (CException* pException) {
            // An exception of the class library is caught by pointer, and the handler must delete
            // it. One raised in a nested job also arrives here, as the nested constructor catches
            // nothing.
            pException->Delete();
            Stop(IDS_EXPORT_NOT_STARTED);
        }
    }
    g_nameTable.clear();
    g_writtenBlocks.clear();
    if (m_pTable != nullptr)
        FinishOutputs({m_pMain, m_pTable.get()});
    else
        FinishOutputs({m_pMain});
}

CExportJobE::CExportJobE(CInstanceItem* pInstance, CJobOutput* pSharedMain, const CString& firstName,
                         const CString& secondName, int nNumbering, int nSingleFile, uint32_t nOptions)
    : CJob(pInstance, firstName, secondName, kAlive | (nOptions & kThroughMaster)), m_pMain(pSharedMain),
      m_nNumbering(nNumbering), m_nSingleFile(nSingleFile) {
    if (!IsAlive())
        return;
    WriteBlockHeader();
    WriteBody();
    if (IsAlive()) {
        m_pMain->Write(CString(kBlockEnd));
        m_pMain->WriteStringId(IDS_EXPORT_LINE_END);
    }
    // The deeper definitions follow the closing .ENDS, so the blocks stand one after another in
    // the file and not inside each other.
    WriteNested();
}

CExportJobE::~CExportJobE() {
    FreeBuffers();
}

// Puts the separator before the text, so the first item of a line goes out through Write and the
// rest through here.
void CExportJobE::Field(const CString& text) {
    m_pMain->WriteStringId(IDS_EXPORT_SEPARATOR);
    m_pMain->Write(text);
}

void CExportJobE::Line() {
    m_pMain->WriteStringId(IDS_EXPORT_LINE_END);
}

// --- The parts of the deck ---

void CExportJobE::WriteHeader() {
    // A design without a header gets no header lines at all; with one, all seven are written, even
    // for empty fields.
    if (!PollCancel() || GetHeader() == nullptr)
        return;
    CDesignHeader& header = *GetHeader();
    const CString lines[7] = {
        FixedWidth(header.GetField(3), kFieldWidth) + kDateText + header.GetDateText(),
        FixedWidth(header.GetField(1), kFieldWidth) + kRevisionText + header.GetField(2),
        header.GetField(4),
        header.GetField(5),
        header.GetField(6),
        header.GetField(7),
        header.GetField(8),
    };
    for (const CString& text : lines) {
        m_pMain->WriteStringId(kHeaderKeyword);
        Field(text);
        Line();
    }
}

// The lines of a note that starts with the marker, each after its "|": cards the design carries
// for the simulator.
void CExportJobE::WriteNotes() {
    const uint32_t nCount = GetLineCount();
    for (uint32_t i = 0; i < nCount && PollCancel(); ++i) {
        if (GetLineText(i) != kNoteMarker)
            continue;
        const int16_t nKey = GetLineFirstKey(i);
        // A note is a run of lines with one first key, and the scan ends at the first line with
        // another. "|.TRAN 1n 10n" goes out as ".TRAN 1n 10n"; a lone "|" or a line without the
        // bar is passed over.
        for (uint32_t j = i + 1; j < nCount && GetLineFirstKey(j) == nKey; ++j) {
            const CString text = GetLineText(j);
            if (text.GetLength() > 1 && text[0] == '|') {
                m_pMain->Write(text.Mid(1));
                Line();
            }
        }
    }
}

CString CExportJobE::TakeNumber() {
    // An empty text is also what a pin without a node gives, so callers must ask whether the job
    // is alive to notice that the numbers ran out.
    if (g_nGenerated <= g_nGeneratedFloor) {
        CString message;
        message.LoadString(IDS_EXPORT_NUMBERS_EXHAUSTED);
        ShowError(message, TRUE, nullptr);
        StopWithText(message);
        return CString();
    }
    return Number(g_nGenerated--);
}

// The node of the current part pin. Single-file mode gives the net's name, two-file mode its
// number, and both give NC for a pin of a unit that is not placed. A pin without a net takes a
// generated number when numbering is on.
CString CExportJobE::PartPinText() {
    const CPinConnection connection = WalkPinConnection(*GetWalker(), !m_nSingleFile);
    const CString n = connection.nState == CPinConnection::kNoPart ? CString(kUnconnected) : connection.name;
    if (m_nSingleFile) {
        if (n == kUnconnected)
            return kUnconnectedNode;
        if (m_nNumbering && n.IsEmpty())
            return TakeNumber();
        // Only names that WriteBody has listed are cut at the blank, to match the first field of
        // their comment line; other names go out whole. The nets must therefore be listed before
        // the parts are walked.
        if (m_names.count(std::string(n.GetString())) != 0) {
            CString first, second;
            SplitName(n, first, second);
            return first;
        }
        return n;
    }
    if (n == kUnconnected)
        return kUnconnectedNode;
    if (connection.nNumber >= 0)
        return Number(connection.nNumber);
    return m_nNumbering ? TakeNumber() : CString();
}

// Works like PartPinText for a pin of a hierarchical instance, but in single-file mode cuts each
// name at its first blank, whether or not the body listed it.
CString CExportJobE::ConnectionPinText() {
    const CPinConnection connection = ConnectionPinConnection(*GetWalker(), !m_nSingleFile);
    const CString& n = connection.name;
    if (m_nSingleFile) {
        if (m_nNumbering && n.IsEmpty())
            return TakeNumber();
        if (n == kUnconnected)
            return kUnconnectedNode;
        CString first, second;
        SplitName(n, first, second);
        return first;
    }
    if (connection.nNumber >= 0)
        return Number(connection.nNumber);
    return m_nNumbering ? TakeNumber() : CString();
}

void CExportJobE::WriteBody() {
    if (!PollCancel())
        return;
    // The nets come in the index's order, which is none of its own: they are written by name.
    std::vector<CTableRecord> subInstances;
    std::vector<bool> simple;
    while (NextSubInstance()) {
        auto* pMirror = dynamic_cast<CMirroredValue*>(GetCurrentSubInstance());
        CModelObject* pMaster = pMirror != nullptr ? pMirror->GetMirrored() : nullptr;
        CStatus status;
        subInstances.push_back({pMaster != nullptr ? pMaster->GetName(status) : CString(),
                                IdentityWord(GetCurrentSubInstance())});
        // Asked inside the loop because the answer concerns the current sub-instance, which the
        // next step replaces.
        simple.push_back(IsSimpleSubInstance() != FALSE);
    }
    std::vector<size_t> order(subInstances.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices and not the records, so that the names and the simple flags stay in step.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CompareByTrailingNumber(subInstances[a].name, subInstances[b].name) < 0;
    });
    for (size_t i : order) {
        const CString& name = subInstances[i].name;
        CString first, second;
        SplitName(name, first, second);
        if (simple[i] && name != kSkipText) {
            m_names.insert(std::string(name.GetString()));
            // A comment of the deck: a line that starts with a name would be an element.
            m_pMain->WriteStringId(kHeaderKeyword);
            Field(first);
            Field(m_nSingleFile ? first : Number(subInstances[i].nNumber));
            Field(kNetText);
            Field(second);
            Line();
        }
        // The table also takes the nets that get no comment line above. The net named 0, ground in
        // SPICE, is entered as number 0 in place of its identity word.
        if (!m_nSingleFile)
            g_nameTable.push_back({first, name == kTableSkipText ? 0u : subInstances[i].nNumber});
    }
    StartModelWalk();
    CModelWalkJob* pWalker = GetWalker();
    if (pWalker == nullptr)
        return;
    while (PollCancel() && pWalker->NextGroup()) {
        // The line is gathered in memory, so a part whose pin stops the job leaves no half-written
        // element behind.
        CString line = pWalker->GetCurrentReference();
        while (pWalker->Run(1)) {
            const CString node = PartPinText();
            if (!IsAlive())
                return;
            line += LoadText(IDS_EXPORT_SEPARATOR) + node;
        }
        m_pMain->Write(line);
        Field(pWalker->GetPropertyText(GetFirstName()));
        Line();
    }
    while (PollCancel() && pWalker->NextConnection()) {
        // SPICE tells an element's kind by its first letter, and X is a subcircuit call: a
        // connection text of U1 becomes XU1.
        m_pMain->Write(CString(kInstanceText) + pWalker->GetConnectionText());
        while (pWalker->NextConnectionPin()) {
            const CString node = ConnectionPinText();
            if (!PollCancel())
                return;
            Field(node);
        }
        // The subcircuit name ends the call, after the nodes. It comes from the same function as
        // the name on the .SUBCKT line, so the two agree.
        Field(DefinitionName(pWalker->GetConnection()));
        Line();
    }
}

// Each definition below once, after the deck that holds it.
void CExportJobE::WriteNested() {
    CModelWalkJob* pWalker = GetWalker();
    CInstanceStack* pStack = pWalker != nullptr ? pWalker->GetHierarchyStack() : nullptr;
    while (pStack != nullptr && IsAlive() && pWalker->Start(LoadText(IDS_EXPORT_STATUS_WRITE_HIERARCHY))) {
        CInstanceItem* pInstance = pStack->Pop();
        if (pInstance == nullptr)
            break;
        // The name goes in before the block is written, so the levels below skip it too. With U1
        // and U2 both placing DEF2, the second insert fails and the loop goes on to the next
        // instance.
        if (!g_writtenBlocks.insert(std::string(DefinitionName(pInstance).GetString())).second)
            continue;
        CExportJobE nested(pInstance, m_pMain, GetFirstName(), GetSecondName(), m_nNumbering, m_nSingleFile,
                           GetOptions() & kThroughMaster);
        // The nested constructor has already done its whole export, deeper levels included. If it
        // stopped, its message is handed up, level by level, until the top-level job stops with
        // it.
        if (!nested.PollCancel()) {
            StopWithText(nested.GetErrorText());
            break;
        }
    }
}

void CExportJobE::WriteBlockHeader() {
    if (!PollCancel())
        return;
    auto* pInstance = dynamic_cast<CInstanceItem*>(GetTarget());
    m_pMain->Write(CString(kBlockHeader) + DefinitionName(pInstance));
    // SPICE matches the nodes of a call to these pins by position, so a change to the order here
    // needs the same change where WriteBody lists the connection's pins.
    while (NextChild()) {
        CStatus status;
        auto* pMirror = dynamic_cast<CMirrorChild*>(GetCurrentChild());
        CString name = pMirror != nullptr ? pMirror->GetMirroredName(status) : GetChildName();
        name.MakeUpper();
        if (m_nSingleFile) {
            Field(name);
            continue;
        }
        // The number of the net inside that the pin's port joins, as the subcircuit's lines name it.
        const int64_t nNumber = ChildNetNumber(pInstance, pMirror);
        // A pin that joins no net still needs a field, or the later ones would shift: it gets a
        // generated number with numbering on, else a literal -1.
        Field(nNumber >= 0 ? Number(nNumber) : m_nNumbering ? TakeNumber() : Number(-1));
    }
    Line();
}

void CExportJobE::WriteNameTable() {
    // Each line is the number, the separator and the name's first word. The table file exists only
    // in the top-level job of two-file mode, so the caller checks the mode first.
    for (const CTableRecord& record : g_nameTable) {
        m_pTable->Write(Number(record.nNumber));
        m_pTable->WriteStringId(IDS_EXPORT_SEPARATOR);
        m_pTable->Write(record.name);
        m_pTable->WriteStringId(IDS_EXPORT_LINE_END);
    }
    g_nameTable.clear();
}
