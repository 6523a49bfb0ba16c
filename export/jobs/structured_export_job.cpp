/*
 * Writes a schematic design as an EDIF 2 0 0 netlist. The top-level constructor runs the whole
 * export: ExportDesign writes the head, WriteDesignBlocks then sends part cells to the main stream
 * and block cells to the second, which is appended to the main one at the end, so that two
 * libraries can grow during one walk. Hierarchical instances get nested jobs that run the same
 * block steps on the shared streams, options and name tables of CStreams. Nested blocks come
 * before the head of the block that places them, and parts before nets, because the nets use the
 * pins gathered with the parts.
 */
#include "export/jobs/structured_export_job.h"

#include "connect/instance_item.h"
#include "connect/multi_object.h"
#include "connect/name_value_item.h"
#include "dbcore/properties/property_enumerator.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "export/framework/design_header.h"
#include "export/framework/export_strings.h"
#include "export/framework/job_output.h"
#include "export/framework/model_walker.h"
#include "export/framework/pin_connections.h"
#include "export/framework/walk_strings.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "platform/afx/core/time.h"
#include "platform/afx/core/win_app.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// The fixed texts of the EDIF netlist. Lines end with string 2934, quotes are string 2932.
constexpr char kFileHead[] = "(edif ";
// Leaves (status and (written open; the last row of kHeaderFields closes both.
constexpr const char* kHeadLines[] = {"  (edifVersion 2 0 0)", "  (edifLevel 0)",
                                      "  (keywordMap (keywordLevel 0))", "  (status", "    (written"};
constexpr char kTimeOpen[] = "      (timeStamp ";
constexpr char kTimeFormat[] = "%Y %m %d %H %M %S";
constexpr char kTimeClose[] = ")";
constexpr char kProgramOpen[] = "      (program \"";
constexpr char kProgramClose[] = "\")";
constexpr char kDefaultProgram[] = "Wiredraw";
constexpr char kOrigin[] = "      (dataOrigin \"schematic\")";
// The design header's fields in the order they are written, the last closing (written) and (status).
struct CHeaderField {
    // 1 is read through GetField1, any other number but 0 through GetField.
    int nField; // 0 the date text
    const char* pszOpen;
    const char* pszClose;
};
// ExportDesign writes the closing quote between the text and pszClose, so "))" ends the string and
// the property. The last row has two more brackets; a row added after it or moved behind it would
// unbalance the file.
constexpr CHeaderField kHeaderFields[] = {
    {3, "      (property Company (string \"", "))"},    {0, "      (property HeaderDate (string \"", "))"},
    {1, "      (property Title (string \"", "))"},      {2, "      (property DrawingNumber (string \"", "))"},
    {4, "      (property DrawnBy (string \"", "))"},    {5, "      (property CheckedBy (string \"", "))"},
    {6, "      (property Date (string \"", "))"},       {7, "      (property Sheet (string \"", "))"},
    {8, "      (property Document (string \"", "))))"},
};
constexpr const char* kPartsLibrary[] = {"  (library PARTS", "    (edifLevel 0)", "    (technology",
                                         "      (numberDefinition))"};
// Written without a line end, because each cell starts with its own; ExportDesign adds the missing
// one before the library's closing bracket.
constexpr char kPartsComment[] = "    (comment \"part definitions\")";
constexpr const char* kDesignsLibrary[] = {"  (library DESIGNS", "    (edifLevel 0)", "    (technology",
                                           "      (numberDefinition))"};
constexpr char kDesignsComment[] = "    (comment \"blocks, each before the blocks that place it\")";
constexpr char kLibraryEnd[] = "  )";
constexpr char kDesignOpen[] = "  (design ";
constexpr char kDesignCellRef[] = " (cellRef ";
// The four brackets close libraryRef, cellRef, design and the (edif of the first line.
constexpr char kDesignEnd[] = " (libraryRef DESIGNS))))";

// A part definition.
constexpr char kCellOpen[] = "    (cell ";
constexpr char kCellType[] = "      (cellType GENERIC)";
constexpr char kFileOpen[] = "      (property File (string \"";
constexpr char kFileClose[] = ")";
constexpr char kFileLineEnd[] = ")";
constexpr char kViewOpen[] = "      (view netlist (viewType NETLIST)";
constexpr char kInterfaceOpen[] = "        (interface";
constexpr char kPortOpen[] = "          (port ";
constexpr char kDirectionOpen[] = " (direction ";
constexpr char kPortClose[] = "))";
// Closes interface, view and cell; the ports before it have closed themselves.
constexpr char kDefinitionEnd[] = ")))";
// By pin type 0 to 6, then any other.
constexpr const char* kDirections[] = {"INOUT", "INPUT", "OUTPUT", "INOUT",
                                       "INOUT", "INPUT", "OUTPUT", "INOUT"};

// A block.
constexpr char kBlockCellType[] = " (cellType GENERIC)";
constexpr char kBlockView[] = "      (view netlist";
constexpr char kBlockViewType[] = "        (viewType NETLIST)";
constexpr char kInterfaceEnd[] = ")";
constexpr char kContentsOpen[] = "        (contents";
constexpr char kInstanceOpen[] = "          (instance ";
constexpr char kViewRefOpen[] = "            (viewRef netlist";
constexpr char kCellRefOpen[] = "              (cellRef ";
// Closes libraryRef, cellRef and viewRef but leaves the instance open for the part's properties.
// kDesignsLibraryRef has one bracket more and ends the instance as well, since a block's instance
// lists none.
constexpr char kPartsLibraryRef[] = "                (libraryRef PARTS)))";
constexpr char kPartMark[] = " (property Part (boolean (true)))";
constexpr char kPropertyOpen[] = "            (property ";
constexpr char kStringOpen[] = " (string \"";
constexpr char kPropertyClose[] = "))";
constexpr char kPortInstanceOpen[] = "            (portInstance ";
constexpr char kPortPropertyOpen[] = "              (property ";
constexpr char kPortInstanceEnd[] = ")";
constexpr char kInstanceEnd[] = ")";
constexpr char kDesignsLibraryRef[] = " (libraryRef DESIGNS))))";
constexpr char kNetOpen[] = "          (net ";
constexpr char kJoinedOpen[] = "            (joined";
constexpr char kPortRefOpen[] = "              (portRef ";
constexpr char kInstanceRefOpen[] = " (instanceRef ";
constexpr char kPortRefClose[] = "))";
// A port of the block itself has no instanceRef inside its portRef, hence one bracket less than
// kPortRefClose.
constexpr char kOwnPortRefClose[] = ")";
constexpr char kJoinedEnd[] = ")";
constexpr char kNetEnd[] = ")";
constexpr char kBlockEnd[] = ")))";

// Names.
constexpr char kRenameOpen[] = "(rename ";
constexpr char kRenamePrefixedOpen[] = "(rename &";
constexpr char kRenameClose[] = ")";
constexpr char kNamePrefix[] = "&";
// A name that is no object of the file.
constexpr char kSkipText[] = "";
constexpr const char* kReplaced[][2] = {{"+", "_PLUS_"}, {"-", "_MINUS_"}, {"\\", "_BSL_"}, {"/", "_SL_"}};
// What a group without a reference gives.
constexpr char kMissingReference[] = "";
// The pin properties never listed as a part's pin's own.
// The pin properties a part's pin never lists: what its port and the nets already say, and the
// pin's place in its drawing.
constexpr const char* kChildPropertySkips[] = {"Signal name", "Pin number",   "Signal number",
                                               "Connection",  "Mirrored pin", "Shown"};

// Part properties never written: strings 3450, 3435, 3453, 3492, 3459, 3452, 3829, 3401, 3600,
// 20210, 3508 and 3833.
constexpr UINT kExcludedProperties[] = {3450, 3435, 3453, 3492,  3459, 3452,
                                        3829, 3401, 3600, 20210, 3508, 3833};
// The property of a net never written as its own.
constexpr UINT kExcludedNetProperty = 3401;

// An EDIF name starts with a letter; any other first character ("_" too) needs the prefix.
bool NeedsPrefix(const CString& form) {
    // An empty form counts as a letter and gets no prefix. "74LS00" starts with a digit and is
    // written "&74LS00".
    const char c = form.IsEmpty() ? 'A' : form[0];
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

// Plain ASCII ranges rather than isalnum, so the result does not depend on the locale.
bool IsNameCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// EDIF compares names ignoring case.
std::string FoldedKey(const CString& name) {
    // The key is made on a copy, so the name keeps its case in the file: "Clk" and "CLK" share one
    // key but are written as they are.
    CString folded = name;
    folded.MakeUpper();
    return std::string(folded.GetString());
}

// Names the cell of a hierarchical instance. WriteNested names the block with it and
// WriteConnections refers to it, so both have to get the name here to match. A null instance or
// one without a definition gives an empty name.
CString DefinitionName(CInstanceItem* pInstance) {
    CStatus status;
    CModelObject* pDefinition = pInstance != nullptr ? pInstance->GetDefinition(status) : nullptr;
    return pDefinition != nullptr ? pDefinition->GetName(status) : CString();
}

// Types 0 to 6 index the table directly, so 1 is INPUT and 6 is OUTPUT; a negative type or one
// from 7 up takes the last entry, INOUT.
const char* Direction(int32_t nType) {
    return kDirections[nType >= 0 && nType < 7 ? nType : 7];
}

// "+", "-", "\" and "/" as their texts, any other character but a letter, digit or "_" as "_".
CString Rewritten(const CString& name) {
    // "A-B C" becomes "A_MINUS_B_C" and "10µF" becomes "10_F": the first byte of the two-byte
    // character gives "_", its continuation byte nothing. Different names can end up alike here,
    // which Written sorts out.
    CString rewritten;
    // Read as unsigned bytes, so that bytes from 0x80 up compare as positive values and pass the
    // range checks unambiguously.
    const auto* p = reinterpret_cast<const unsigned char*>(name.GetString());
    const int n = name.GetLength();
    for (int i = 0; i < n; ++i) {
        const char* pszReplacement = nullptr;
        for (const auto& replaced : kReplaced)
            if (p[i] == static_cast<unsigned char>(replaced[0][0]))
                pszReplacement = replaced[1];
        if (pszReplacement != nullptr) {
            rewritten += pszReplacement;
        } else if (IsNameCharacter(p[i])) {
            rewritten += static_cast<char>(p[i]);
        } else if ((p[i] & 0xC0) != 0x80) {
            // A UTF-8 sequence is one character: one "_" for it.
            rewritten += '_';
        }
    }
    return rewritten;
}

// Each property of the object, by its enumerator.
void ForEachProperty(CModelObject* pObject, const std::function<void(const CString&, const CString&)>& take) {
    // A null object or a failed creation leaves no enumerator and gives no calls. The walk ends at
    // the first failure or empty name. Both strings are reused for the next property, so a
    // callback that keeps them has to copy them.
    CStatus status;
    std::unique_ptr<CPropertyEnumerator> pEnum(pObject != nullptr ? pObject->CreatePropertyEnumerator(status)
                                                                  : nullptr);
    CString name, value;
    int nType = 0;
    BOOL bSettable = FALSE;
    while (pEnum != nullptr && !pEnum->Next(name, value, nType, bSettable).IsFailure() && !name.IsEmpty())
        take(name, value);
}

} // namespace

// What the jobs of one export share: the two streams, the options and the names met so far.
struct CExportJobF::CStreams {
    // Both point to locals of the top-level constructor and are not owned; they hold only while
    // that constructor runs, which includes the nested jobs.
    CJobOutput* pMain = nullptr;
    CJobOutput* pSecond = nullptr;
    COptions options;
    // The part definitions and the blocks written.
    std::unordered_set<std::string> definitions;
    // Keyed by the exact definition name, case included. Nested jobs enter their name here; the
    // top-level job does not, so that WriteBlockHead can notice a definition with the design's
    // name.
    std::unordered_set<std::string> blocks;
    // Each name as written, and the written forms taken (folded), with the name they stand for.
    std::unordered_map<std::string, CString> written;
    // The value is the original name that holds the form, needed for the warning when another name
    // wants it.
    std::unordered_map<std::string, CString> taken;
    // The name of the design's own cell where it is another than the design's.
    CString topCell;
};

CExportJobF::CExportJobF(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                         const CString& secondName, int nKeepNames, int nNoDefinitions, int nUsePinText,
                         int nSubInstanceProperties, int nShortPartHead, int nChildProperties, int nFlag)
    : CExportJobF(pTarget, outputPath, firstName, secondName,
                  COptions{nKeepNames, nNoDefinitions, nUsePinText, nSubInstanceProperties, nShortPartHead,
                           nChildProperties},
                  nFlag) {}

// The export is finished, or stopped, when this constructor returns; there is no separate run
// call.
CExportJobF::CExportJobF(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                         const CString& secondName, const COptions& options, int nFlag)
    : CJob(pTarget, firstName, secondName, nFlag != 0 ? kThroughMaster : kAlive) {
    // The stack is shared between jobs, so whatever an earlier export left on it has to go before
    // the walk.
    SharedInstanceStack().Clear();
    CJobOutput main(outputPath);
    // The second stream never reaches the disk of its own: it is appended to the main one.
    CJobOutput second(outputPath);
    m_pOwnStreams = std::make_unique<CStreams>();
    m_pStreams = m_pOwnStreams.get();
    m_pStreams->pMain = &main;
    m_pStreams->pSecond = &second;
    m_pStreams->options = options;
    // The design's own cell goes by the base name; nested jobs are given their definition's name
    // instead.
    m_blockName = GetBaseName();
    if (IsAlive()) {
        try {
            ExportDesign();
        } catch (CException* pException) {
            // MFC exceptions caught by pointer must be released with Delete. The export then
            // counts as stopped, and the steps below still run to bring both outputs to an end.
            pException->Delete();
            Stop(IDS_EXPORT_NOT_STARTED);
        }
    }
    // The parts library and head are complete in the main stream by now, so the blocks and the
    // design line can follow. The bytes have to be copied before Discard.
    main.Write(second.GetBytes().data(), second.GetSize());
    second.Discard();
    FinishOutputs({&main});
    // The streams hold pointers to main and second, which die at the end of this body, so nothing
    // may reach them through the job afterwards.
    m_pOwnStreams.reset();
    m_pStreams = nullptr;
}

// Writes one block, and those below it, into the caller's streams: no head, no library lines, no
// file of its own. m_pOwnStreams stays null, which is how the shared steps tell a nested job from
// the top-level one. Exceptions are not caught here.
CExportJobF::CExportJobF(CModelObject* pTarget, CStreams& streams, const CString& blockName,
                         const CString& firstName, const CString& secondName, uint32_t nOptions)
    : CJob(pTarget, firstName, secondName, kAlive | (nOptions & kThroughMaster)), m_pStreams(&streams),
      m_blockName(blockName) {
    if (IsAlive())
        WriteDesignBlocks();
}

CExportJobF::~CExportJobF() {
    FreeBuffers();
}

// --- Names ---

bool CExportJobF::IsTaken(const CString& form) const {
    return m_pStreams->taken.count(FoldedKey(form)) != 0;
}

// Gives the form a name has throughout the file, deciding it at the first request and repeating it
// from the table later, so declarations and references agree. If "A-B" came first and holds
// "A_MINUS_B", a later "a_minus_b" folds to the same key and gets a form of its own, with a
// warning. With nKeepNames set, names pass unchanged and nothing is recorded.
CString CExportJobF::Written(const CString& name, BOOL& bChanged) {
    bChanged = FALSE;
    if (m_pStreams->options.nKeepNames != 0)
        return name;
    const std::string key(name.GetString());
    auto found = m_pStreams->written.find(key);
    if (found == m_pStreams->written.end()) {
        const CString form = Rewritten(name);
        // A written form stands for one name only: a later name that would take it takes a number.
        const CString free =
            IsTaken(form) ? NameApart(form, [this](const CString& s) { return IsTaken(s); }) : form;
        if (free != form) {
            // The form differs from the free one only if it was taken, so this lookup finds an
            // existing entry and inserts none.
            const CString& other = m_pStreams->taken[FoldedKey(form)];
            LPCSTR names[3] = {name.GetString(), other.GetString(), free.GetString()};
            CString warning;
            AfxFormatStrings(warning, IDS_EXPORT_NAME_TAKEN, names, 3);
            ShowWarning(warning, FALSE, nullptr);
        }
        // Both tables are filled together: this one blocks the form for other names, the next
        // finds it again by the exact name.
        m_pStreams->taken.emplace(FoldedKey(free), name);
        found = m_pStreams->written.emplace(key, free).first;
    }
    // Compared with case, since the original spelling has to be kept in a rename whenever the form
    // differs at all.
    bChanged = found->second != name;
    return found->second;
}

// For the place where an object is introduced: a changed name is written as a rename that keeps
// the original. Uses elsewhere go through PutReferred, which writes the bare form.
void CExportJobF::PutDeclared(CJobOutput& out, const CString& name) {
    if (name == kSkipText)
        return;
    BOOL bChanged = FALSE;
    const CString form = Written(name, bChanged);
    PutDeclaredAs(out, name, form, bChanged);
}

// A changed name such as "+5V" becomes a rename of &_PLUS_5V with the quoted "+5V" after it, and
// is logged. An unchanged "_X" is just "&_X". The prefix belongs to the output only and is not
// part of the form in the name tables.
void CExportJobF::PutDeclaredAs(CJobOutput& out, const CString& name, const CString& form, BOOL bChanged) {
    const bool bPrefix = NeedsPrefix(form);
    if (!bChanged) {
        if (bPrefix)
            out.Write(CString(kNamePrefix));
        out.Write(form);
        return;
    }
    const CString quote = LoadText(IDS_EXPORT_QUOTE);
    out.Write(CString(bPrefix ? kRenamePrefixedOpen : kRenameOpen) + form + LoadText(IDS_EXPORT_SEPARATOR) +
              quote + Quoted(name) + quote + kRenameClose);
    CString line;
    AfxFormatString2(line, IDS_EXPORT_NAME_RENAMED, name, form);
    AddLogItem(line);
}

// Gives a second form to a name that may already have one. Calling Written first reserves the
// usual form, and the new one goes into the taken table alone, so PutReferred still leads to the
// definition of that name and not to this cell.
CString CExportJobF::WrittenApart(const CString& name) {
    BOOL bChanged = FALSE;
    const CString form = Written(name, bChanged);
    const CString free = NameApart(form, [this](const CString& s) { return IsTaken(s); });
    m_pStreams->taken.emplace(FoldedKey(free), name);
    return free;
}

// Applies the same prefix rule as PutDeclaredAs; if the two differed, a reference would no longer
// match its declaration.
void CExportJobF::PutReferred(CJobOutput& out, const CString& name) {
    if (name == kSkipText)
        return;
    BOOL bChanged = FALSE;
    const CString form = Written(name, bChanged);
    if (NeedsPrefix(form))
        out.Write(CString(kNamePrefix));
    out.Write(form);
}

CString CExportJobF::Quoted(const CString& text) {
    CString quoted = text;
    // The percent sign has to go first, as it also encloses the codes: a quote becomes %34%, and
    // replacing percent signs after that would turn it into %37%34%37%. The numbers are the ASCII
    // codes, so "5%" becomes "5%37%".
    quoted.Replace("%", "%37%");
    quoted.Replace("\"", "%34%");
    return quoted;
}

void CExportJobF::WriteProperty(CJobOutput& out, const char* pszOpen, const CString& name,
                                const CString& value) {
    // Starts with the line end rather than ending with one, so the caller can put its closing
    // bracket straight after the last property. The property name goes through the same name
    // tables as nets and instances, so it too can be renamed or numbered on a clash.
    out.WriteStringId(IDS_EXPORT_LINE_END);
    out.Write(CString(pszOpen));
    PutDeclared(out, name);
    out.Write(CString(kStringOpen) + Quoted(value) + LoadText(IDS_EXPORT_QUOTE) + kPropertyClose);
}

// --- The export ---

void CExportJobF::ExportDesign() {
    // Polled before the first write, so an export cancelled by now puts nothing in either stream.
    if (!PollCancel())
        return;
    CJobOutput& main = *m_pStreams->pMain;
    CJobOutput& second = *m_pStreams->pSecond;
    const CString lineEnd = LoadText(IDS_EXPORT_LINE_END);
    const CString quote = LoadText(IDS_EXPORT_QUOTE);
    const auto line = [&](CJobOutput& out, const char* pszText) { out.Write(CString(pszText) + lineEnd); };

    main.Write(CString(kFileHead));
    PutDeclared(main, GetBaseName());
    main.Write(lineEnd);
    for (const char* pszLine : kHeadLines)
        line(main, pszLine);
    // The time is written in UTC, as FormatGmt gives it.
    main.Write(kTimeOpen + CTime::GetCurrentTime().FormatGmt(kTimeFormat) + kTimeClose + lineEnd);
    const char* pszProgram = AfxGetAppName();
    main.Write(kProgramOpen +
               Quoted(pszProgram != nullptr && *pszProgram != 0 ? pszProgram : kDefaultProgram) +
               kProgramClose + lineEnd);
    line(main, kOrigin);
    // Without a header the property lines are still written, with empty texts, because the last of
    // them carries the brackets that close the status.
    CDesignHeader* pHeader = GetHeader();
    for (const CHeaderField& field : kHeaderFields) {
        CString text;
        if (pHeader != nullptr)
            text = field.nField == 0   ? pHeader->GetDateText()
                   : field.nField == 1 ? pHeader->GetField1()
                                       : pHeader->GetField(field.nField);
        main.Write(field.pszOpen + Quoted(text) + quote + field.pszClose + lineEnd);
    }
    // Without definitions the whole PARTS library is left out, though the part instances still
    // refer to it by name.
    const bool bDefinitions = m_pStreams->options.nNoDefinitions == 0;
    if (bDefinitions) {
        for (const char* pszLine : kPartsLibrary)
            line(main, pszLine);
        main.Write(CString(kPartsComment));
    }
    for (const char* pszLine : kDesignsLibrary)
        line(second, pszLine);
    second.Write(CString(kDesignsComment));

    // Fills both open libraries, part cells in main and block cells in second; what follows here
    // closes them.
    WriteDesignBlocks();

    second.Write(lineEnd);
    line(second, kLibraryEnd);
    if (bDefinitions) {
        main.Write(lineEnd);
        line(main, kLibraryEnd);
    }
    second.Write(CString(kDesignOpen));
    PutDeclared(second, GetBaseName());
    second.Write(CString(kDesignCellRef));
    // WriteBlockHead may set topCell while the blocks are written, so the choice can be made only
    // after WriteDesignBlocks.
    if (m_pStreams->topCell.IsEmpty())
        PutReferred(second, GetBaseName());
    else
        second.Write(m_pStreams->topCell);
    line(second, kDesignEnd);
}

// The steps for one block, run by the top-level job and by each nested one. Entering a nested
// block's name before WriteNested keeps the same definition from being started again further down.
void CExportJobF::WriteDesignBlocks() {
    StartModelWalk();
    if (GetWalker() == nullptr || !IsAlive())
        return;
    // The definitions written, so that each is written once (the design's own block is none).
    if (m_pOwnStreams == nullptr)
        m_pStreams->blocks.insert(std::string(m_blockName.GetString()));
    if (m_pStreams->options.nNoDefinitions == 0)
        WritePartDefinitions();
    // Has to finish before WriteBlockHead: nested jobs write to the same second stream, and their
    // cells would otherwise land inside this block's open cell.
    WriteNested();
    if (!IsAlive())
        return;
    WriteBlockHead();
    WriteChildren();
    // Also fills m_partPins, which WriteNets reads, so the parts have to come before the nets.
    WriteParts();
    WriteConnections();
    WriteNets();
    GetWalker()->FreeLists();
    GetWalker()->DeleteHierarchyNames();
    if (IsAlive())
        m_pStreams->pSecond->Write(CString(kBlockEnd));
}

// The block of each hierarchical instance's definition (and those below it) before this one, each
// definition once.
void CExportJobF::WriteNested() {
    // Returning true goes on to the next instance, false ends the walk.
    ForEachStackedInstance([this](CInstanceItem* pInstance) {
        const CString name = DefinitionName(pInstance);
        if (m_pStreams->blocks.count(std::string(name.GetString())) != 0)
            return true;
        // The constructor does all the work, including the blocks below this one. Only the
        // kThroughMaster bit is handed on from this job's options.
        CExportJobF nested(pInstance, *m_pStreams, name, GetFirstName(), GetSecondName(),
                           GetOptions() & kThroughMaster);
        if (nested.PollCancel())
            return true;
        // A nested job that was stopped stops this one too, and so on up to the top-level job.
        StopAs(nested);
        return false;
    });
}

void CExportJobF::WritePartDefinitions() {
    CModelWalkJob& walker = *GetWalker();
    CJobOutput& main = *m_pStreams->pMain;
    const CString lineEnd = LoadText(IDS_EXPORT_LINE_END);
    // The walker's groups are distinct within this job's walk; the shared definitions set below
    // also drops parts that another block has already defined.
    while (PollCancel() && walker.NextDistinctGroup()) {
        const CString reference = walker.GetReferenceText();
        if (reference == kMissingReference) {
            Stop(IDS_EXPORT_PROPERTY_FAILED);
            return;
        }
        if (!m_pStreams->definitions.insert(std::string(reference.GetString())).second)
            continue;
        main.Write(lineEnd + kCellOpen);
        PutDeclared(main, reference);
        main.Write(lineEnd + kCellType + lineEnd + kFileOpen + Quoted(walker.GetDefinitionName()) +
                   LoadText(IDS_EXPORT_QUOTE) + kFileClose);
        main.Write(kFileLineEnd + lineEnd + kViewOpen + lineEnd + kInterfaceOpen);
        // One port for each pin. GatherPartPins and WriteChildProperties pick between pin name and
        // pin text by the same option; changing it in one place would leave references to ports
        // that the cell lacks.
        while (walker.Run(1)) {
            main.Write(lineEnd + kPortOpen);
            PutDeclared(main,
                        m_pStreams->options.nUsePinText != 0 ? walker.GetPinName() : walker.GetPinText());
            main.Write(CString(kDirectionOpen) + Direction(walker.GetPinType()) + kPortClose);
        }
        main.Write(CString(kDefinitionEnd));
    }
}

void CExportJobF::WriteBlockHead() {
    CJobOutput& out = *m_pStreams->pSecond;
    const CString lineEnd = LoadText(IDS_EXPORT_LINE_END);
    out.Write(lineEnd + kCellOpen);
    // The design's own cell takes another name where a definition of the hierarchy has its name.
    if (m_pOwnStreams != nullptr && m_pStreams->blocks.count(std::string(m_blockName.GetString())) != 0) {
        // Happens when a definition below the design has its name. That definition keeps the usual
        // form, since instances refer to it, and this cell takes a free one, remembered for the
        // design line. Passing TRUE forces a rename, so the original name stays visible.
        m_pStreams->topCell = WrittenApart(m_blockName);
        PutDeclaredAs(out, m_blockName, m_pStreams->topCell, TRUE);
    } else {
        PutDeclared(out, m_blockName);
    }
    out.Write(kBlockCellType + lineEnd + kBlockView + lineEnd + kBlockViewType + lineEnd + kInterfaceOpen);
}

void CExportJobF::WriteChildren() {
    CJobOutput& out = *m_pStreams->pSecond;
    const CString lineEnd = LoadText(IDS_EXPORT_LINE_END);
    while (NextChild()) {
        out.Write(lineEnd + kPortOpen);
        PutDeclared(out, GetChildName());
        out.Write(CString(kDirectionOpen) + Direction(SignalTypeOf(GetCurrentChild())) + kPortClose);
    }
    // Written even if the block has no ports: it closes the interface and opens the contents,
    // which kBlockEnd closes.
    out.Write(kInterfaceEnd + lineEnd + kContentsOpen);
}

void CExportJobF::WriteParts() {
    CModelWalkJob& walker = *GetWalker();
    CJobOutput& out = *m_pStreams->pSecond;
    const CString lineEnd = LoadText(IDS_EXPORT_LINE_END);
    while (PollCancel() && walker.NextGroup()) {
        out.Write(lineEnd + kInstanceOpen);
        // The current reference names this instance, while GetReferenceText below names its cell
        // in the PARTS library, under the name WritePartDefinitions declared.
        PutDeclared(out, walker.GetCurrentReference());
        out.Write(lineEnd + kViewRefOpen + lineEnd + kCellRefOpen);
        const CString reference = walker.GetReferenceText();
        if (reference == kMissingReference)
            Stop(IDS_EXPORT_PROPERTY_FAILED);
        PutReferred(out, reference);
        out.Write(lineEnd + kPartsLibraryRef);
        if (m_pStreams->options.nShortPartHead == 0)
            out.Write(CString(kPartMark));
        // Collected for each group while the walker stands on it; by the time the nets are written
        // it has moved on.
        GatherPartPins(walker.GetCurrentReference());
        WritePartProperties();
        if (m_pStreams->options.nChildProperties == 1)
            WriteChildProperties();
        out.Write(CString(kInstanceEnd));
    }
}

// The nets the group's pins join, under the names its cell's ports have (a unit's pins carry the
// unit's name), for the nets of the block.
void CExportJobF::GatherPartPins(const CString& group) {
    // Adds pairs of pin and group to m_partPins under the pin's net. Pins in any state but
    // connected are left out and so appear in no net.
    CModelWalkJob& walker = *GetWalker();
    while (walker.Run(1)) {
        const CPinConnection connection = WalkPinConnection(walker);
        if (connection.nState == CPinConnection::kConnected)
            m_partPins[connection.pNet].push_back(
                {m_pStreams->options.nUsePinText != 0 ? walker.GetPinName() : walker.GetPinText(), group});
    }
}

// The properties of the group's parts, in slot order, each name once (its first value).
void CExportJobF::WritePartProperties() {
    CModelWalkJob& walker = *GetWalker();
    std::unordered_set<std::string> excluded;
    for (UINT nID : kExcludedProperties)
        excluded.insert(std::string(LoadText(nID).GetString()));
    // If the first part of the group says 10k for a property and the second 22k, 10k is written.
    // The order of first appearance is kept.
    COrderedTextMap<CString> gathered;
    for (CInstanceItem* pPart : *walker.GetCurrentGroup()) {
        if (pPart == nullptr)
            continue;
        ForEachProperty(pPart, [&](const CString& name, const CString& value) {
            if (excluded.count(std::string(name.GetString())) == 0 && gathered.Find(name) == nullptr)
                gathered.Set(name, value);
        });
    }
    for (size_t i = 0; i < gathered.GetCount(); ++i) {
        const auto& [name, value] = gathered.At(i);
        // The two special properties take their text from the walker instead of the gathered
        // value, but they are written only if some part of the group has them.
        const CString text = name == LoadText(IDS_EXPORT_PROP_TITLE) ? walker.GetPropertyText(GetFirstName())
                             : name == LoadText(IDS_EXPORT_PROP_THIRD_TEXT)
                                 ? walker.GetNamedValue(GetSecondName())
                                 : value;
        WriteProperty(*m_pStreams->pSecond, kPropertyOpen, name, text);
    }
}

// Each placed pin of the group with its properties, under the name of its port in the part's
// cell (an EDIF port instance names a port of the instance's cell).
void CExportJobF::WriteChildProperties() {
    CModelWalkJob& walker = *GetWalker();
    CJobOutput& out = *m_pStreams->pSecond;
    const CString lineEnd = LoadText(IDS_EXPORT_LINE_END);
    while (walker.Run(1)) {
        CInstanceItem* pPart = walker.GetPinPart();
        CStatus status;
        // The properties belong to the pin in the part's master, found by pin number. A pin
        // without part, master or matching child gets no portInstance.
        CPin* pPin = pPart != nullptr && pPart->GetMaster() != nullptr
                         ? FindChildById(pPart->GetMaster(), walker.GetPinNumber(), status)
                         : nullptr;
        if (pPin == nullptr)
            continue;
        out.Write(lineEnd + kPortInstanceOpen);
        PutReferred(out, m_pStreams->options.nUsePinText != 0 ? walker.GetPinName() : walker.GetPinText());
        ForEachProperty(pPin, [&](const CString& name, const CString& value) {
            bool bSkipped = false;
            for (const char* pszSkip : kChildPropertySkips)
                bSkipped = bSkipped || name == pszSkip;
            if (!bSkipped)
                WriteProperty(out, kPortPropertyOpen, name, value);
        });
        out.Write(CString(kPortInstanceEnd));
    }
}

void CExportJobF::WriteConnections() {
    CModelWalkJob& walker = *GetWalker();
    CJobOutput& out = *m_pStreams->pSecond;
    const CString lineEnd = LoadText(IDS_EXPORT_LINE_END);
    while (PollCancel() && walker.NextConnection()) {
        out.Write(lineEnd + kInstanceOpen);
        PutDeclared(out, walker.GetConnectionText());
        out.Write(lineEnd + kViewRefOpen + lineEnd + kCellRefOpen);
        // Refers to the block that WriteNested wrote from the same definition name, so the cell
        // stands earlier in the file.
        PutReferred(out, DefinitionName(walker.GetConnection()));
        out.Write(CString(kDesignsLibraryRef));
    }
}

void CExportJobF::WriteNets() {
    CJobOutput& out = *m_pStreams->pSecond;
    const CString lineEnd = LoadText(IDS_EXPORT_LINE_END);
    const bool bPinText = m_pStreams->options.nUsePinText != 0;
    while (NextSubInstance()) {
        // A net with neither would have an empty joined list, so it is left out altogether.
        if (!SubInstanceHasMembers() && !SubInstanceHasPins())
            continue;
        out.Write(lineEnd + kNetOpen);
        PutDeclared(out, GetSubInstanceName());
        out.Write(lineEnd + kJoinedOpen);
        // Pin 3 of U1 comes out as (portRef &3 (instanceRef U1)), the prefix being needed because
        // the name starts with a digit.
        const auto putPin = [&](const CString& pin, const CString& instance) {
            out.Write(lineEnd + kPortRefOpen);
            PutReferred(out, pin);
            out.Write(CString(kInstanceRefOpen));
            PutReferred(out, instance);
            out.Write(CString(kPortRefClose));
        };
        // The parts' pins as their groups listed them; the net's own pins for the blocks.
        auto found =
            m_partPins.find(CMultiObject::NetItemOf(dynamic_cast<CMirroredValue*>(GetCurrentSubInstance())));
        // The map is keyed by net item, so the current entry is first traced to its net. A net
        // without gathered part pins has no entry and goes straight on to its own pins.
        if (found != m_partPins.end())
            for (const auto& [pin, instance] : found->second)
                putPin(pin, instance);
        while (NextSubInstancePin()) {
            if (GetPinFlag())
                continue;
            // The getters share one text: each is copied before the next.
            const CString pin = bPinText ? GetPinName() : GetPinNumber();
            putPin(pin, GetPinInstanceReference());
        }
        // The members are the block's own ports on this net, under the names WriteChildren
        // declared, and so need no instance.
        while (NextSubInstanceMember()) {
            out.Write(lineEnd + kPortRefOpen);
            PutReferred(out, GetMemberName());
            out.Write(CString(kOwnPortRefClose));
        }
        out.Write(CString(kJoinedEnd));
        if (m_pStreams->options.nSubInstanceProperties == 1)
            ForEachProperty(GetCurrentSubInstance(), [&](const CString& name, const CString& value) {
                if (name != LoadText(kExcludedNetProperty))
                    WriteProperty(out, kPropertyOpen, name, value);
            });
        out.Write(CString(kNetEnd));
    }
}
