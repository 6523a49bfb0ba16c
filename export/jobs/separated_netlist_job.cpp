/*
 * Writes a design as lines of separated text fields and gives each exported hierarchical instance
 * a file of its own. Both constructors run the same RunSteps; its last step pops instances from
 * the walker's stack and constructs a nested job for each, which repeats the process one level
 * down. Nested jobs do not finish their files but append them to one shared list, which the
 * top-level constructor finishes together with the main file. Text goes through Field and EndLine,
 * which share m_bLineStart to decide where a separator belongs.
 */
#include "export/jobs/separated_netlist_job.h"

#include "connect/instance_item.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "export/framework/design_header.h"
#include "export/framework/export_strings.h"
#include "export/framework/model_walker.h"
#include "foundation/app_exception.h"
#include "foundation/path_name.h"

#include <cstdio>

namespace {

// The fixed texts of the separated netlist.
constexpr char kLibraryEnding[] = ".lib";
constexpr char kConnectionEnding[] = ".wdd";
constexpr char kConnectionOf[] = "OF";
constexpr char kMissingReference[] = "NOREF";
constexpr char kUnitSet[] = "1";
constexpr char kUnitClear[] = "0";
constexpr char kNotesHeading[] = "NOTES";
constexpr char kNoteOpen[] = "NOTE \"";
constexpr char kNoteClose[] = "\"";
constexpr int kEntriesPerLine = 5;
constexpr int kFieldColumns = 60;
// A reference value that holds all three of these is a based number ("8'h_FF"); its radix follows
// its last character.
constexpr const char* kNumberMarks[3] = {"'", "_", "#"};
constexpr char kNumberKind[] = "NUMBER";
constexpr char kTextKind[] = "TEXT";

// Tells whether a pin number may stand without quotes. A sign, a point or a letter makes it false,
// so "12" passes and "1A" does not; an empty text passes.
bool AllDigits(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

CString Decimal(uint32_t nValue) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", nValue);
    return CString(text);
}

} // namespace

CExportJobB::CExportJobB(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                         const CString& secondName, int nFlag, int nFormatCode)
    : CJob(pTarget, firstName, secondName, 8 | (nFlag != 0 ? kThroughMaster : 0u), nFormatCode) {
    // Cleared here and not in the nested constructor, because that one runs while its creator's
    // export is still under way.
    SharedInstanceStack().Clear();
    m_pOut = std::make_unique<CJobOutput>(outputPath);
    if (IsAlive()) {
        // The nested constructor has no handler of its own, so an exception from a nested export,
        // however deep, also ends up here and stops the whole job.
        try {
            RunSteps();
            // The notes go into the main file only; the nested constructor calls RunSteps without
            // this step.
            WriteNotes();
        } catch (CException* pException) {
            pException->Delete();
            Stop(IDS_EXPORT_NOT_STARTED);
        }
    }
    // The main file and the nested ones are finished in one call, so they share one outcome. The
    // vector holds plain pointers; the owners are released after the call.
    std::vector<CJobOutput*> outputs{m_pOut.get()};
    for (const auto& pNested : m_ownFinished)
        outputs.push_back(pNested.get());
    FinishOutputs(outputs);
    m_pOut.reset();
    m_ownFinished.clear();
}

// Only the through-master bit is taken over from the creator's options. The finished list belongs
// to the top-level job and has to outlive this object.
CExportJobB::CExportJobB(CInstanceItem* pInstance, const CString& firstName, const CString& secondName,
                         uint32_t nOptions, COutputs& finished)
    : CJob(pInstance, firstName, secondName, 8 | (nOptions & kThroughMaster)) {
    m_pFinished = &finished;
    // Without a base name there is nothing to name a file after: the instance is passed over and
    // the finished list stays as it was.
    if (GetBaseName().IsEmpty())
        return;
    m_pOut = MakeOutput(IDS_EXPORT_NETLIST_ENDING);
    if (IsAlive())
        RunSteps();
    // The top-level job writes or drops it with its own. Instances of different masters may
    // share a name: a file whose name another took carries its instance's number too, so that
    // neither replaces the other.
    if (IsAlive()) {
        for (const auto& pDone : finished) {
            if (pDone->GetPath() == m_pOut->GetPath()) {
                // If "AMP" is taken, the instance with identity 41 gets the name "AMP_41" before
                // the ending.
                m_pOut->SetPath(GetDirectory() + GetBaseName() + "_" + Decimal(IdentityWord(pInstance)) +
                                LoadText(IDS_EXPORT_NETLIST_ENDING));
                break;
            }
        }
        // Ownership moves to the list, so the reset below releases an output only when the job was
        // stopped.
        finished.push_back(std::move(m_pOut));
    }
    m_pOut.reset();
}

CExportJobB::~CExportJobB() {
    FreeBuffers();
}

// --- Line syntax ---

void CExportJobB::Field(const CString& text) {
    // The separator goes before a field and not after it, so a line neither starts nor ends with
    // one. Text written to m_pOut directly would bypass this bookkeeping.
    if (!m_bLineStart)
        m_pOut->WriteStringId(IDS_EXPORT_SEPARATOR);
    m_pOut->Write(text);
    m_bLineStart = false;
}

void CExportJobB::Quoted(const CString& text) {
    const CString quote = LoadText(IDS_EXPORT_QUOTE);
    Field(quote + text + quote);
}

void CExportJobB::Keyword(UINT nID) {
    Field(LoadText(nID));
}

void CExportJobB::EndLine() {
    m_pOut->WriteStringId(IDS_EXPORT_LINE_END);
    // The next field, also one on a continuation line, then starts without a separator.
    m_bLineStart = true;
}

// --- Steps ---

void CExportJobB::RunSteps() {
    // The file's sections appear in the order of these calls.
    CollectReferences();
    StartModelWalk();
    WriteHeader();
    WriteChildren();
    WriteSubInstances();
    WriteFileNames();
    WriteParts();
    // File names and parts are done with the walker's lists at this point. The walker itself
    // stays, since the connections and the nested exports still use it.
    if (GetWalker() != nullptr)
        GetWalker()->FreeLists();
    WriteConnections();
    WriteSubConnections();
    WriteReferences();
    // Comes last, when this target's own text is complete; each nested job writes to an output of
    // its own.
    WriteNested();
}

void CExportJobB::WriteHeader() {
    if (!PollCancel() || GetWalker() == nullptr)
        return;
    CModelWalkJob& walker = *GetWalker();
    // One connection is enough to make the design hierarchical. The loop then runs the iteration
    // to its end; stopping after the first would make WriteConnections, which uses the same
    // iteration, go on from the second.
    bool bHierarchical = walker.NextConnection() != FALSE;
    while (bHierarchical && walker.NextConnection()) {
    }
    Keyword(bHierarchical ? IDS_EXPORT_KW_HIERARCHICAL : IDS_EXPORT_KW_FLAT);
    Keyword(IDS_EXPORT_KW_DESIGN);
    Field(GetBaseName());
    EndLine();
    CDesignHeader* pHeader = GetHeader();
    // Without a design header the section consists of the design line alone.
    if (pHeader == nullptr)
        return;
    Keyword(IDS_EXPORT_KW_HEADER);
    Quoted(Decimal(static_cast<uint32_t>(pHeader->GetElementNumber(IDS_EXPORT_PROP_SHEETS))));
    Quoted(Decimal(static_cast<uint32_t>(pHeader->GetElementNumber(IDS_EXPORT_PROP_REVISION))));
    Quoted(pHeader->GetElementText(IDS_EXPORT_PROP_HEADER_TEXT));
    Quoted(pHeader->GetDateText());
    Quoted(pHeader->GetField(1));
    Quoted(pHeader->GetField(2));
    EndLine();
    Quoted(pHeader->GetField(3));
    Quoted(pHeader->GetField(4));
    EndLine();
    // Fields 3 and 4 share a line, while each of these four gets its own.
    for (int i = 5; i <= 8; ++i) {
        Quoted(pHeader->GetField(i));
        EndLine();
    }
}

void CExportJobB::WriteChildren() {
    if (!SetStatus(IDS_EXPORT_STATUS_WRITE_CHILDREN))
        return;
    while (NextChild()) {
        Keyword(IDS_EXPORT_KW_PORT);
        Keyword(PinTypeTextId(SignalTypeOf(GetCurrentChild())));
        Quoted(GetChildName());
        EndLine();
    }
    // These names carry no signal to ask for a type, so they are listed as ports with the fixed
    // type text 7.
    while (NextSeenName()) {
        Keyword(IDS_EXPORT_KW_PORT);
        Keyword(IDS_EXPORT_PIN_TYPE_7);
        Quoted(GetListedName());
        EndLine();
    }
}

// The nets of the target that reach neither a port nor a global label alone.
void CExportJobB::WriteSubInstances() {
    if (!SetStatus(IDS_EXPORT_STATUS_WRITE_SUB_INSTANCES))
        return;
    while (NextSubInstance()) {
        // Nets with members are left to WriteSubConnections, which lists the members in its
        // connect line.
        if (SubInstanceHasMembers() || IsSimpleSubInstance())
            continue;
        Keyword(IDS_EXPORT_KW_BLOCK);
        Quoted(GetSubInstanceName());
        Field(Decimal(IdentityWord(GetCurrentSubInstance())));
        EndLine();
    }
}

// One line per net of the target: its ports, its global labels and the pins it connects.
void CExportJobB::WriteSubConnections() {
    if (!SetStatus(IDS_EXPORT_STATUS_WRITE_SUB_CONNECTIONS))
        return;
    const CString open = LoadText(IDS_EXPORT_ENTRY_OPEN);
    const CString close = LoadText(IDS_EXPORT_ENTRY_CLOSE);
    const CString quote = LoadText(IDS_EXPORT_QUOTE);
    const CString separator = LoadText(IDS_EXPORT_SEPARATOR);
    while (NextSubInstance()) {
        // Labels are not asked for here: a net that has labels but neither members nor pins gets
        // no connect line.
        if (!SubInstanceHasMembers() && !SubInstanceHasPins())
            continue;
        Keyword(IDS_EXPORT_KW_CONNECT);
        int nEntries = 0;
        auto entry = [&](const CString& text) {
            // The line is broken before an entry that no longer fits, not after the fifth, so
            // exactly five entries leave no empty line behind. Twelve entries give lines of 5, 5
            // and 2.
            if (nEntries > 0 && nEntries % kEntriesPerLine == 0)
                EndLine();
            Field(open + text + close);
            ++nEntries;
        };
        bool bMember = false;
        while (NextSubInstanceMember()) {
            entry(LoadText(IDS_EXPORT_KW_NET) + separator +
                  LoadText(PinTypeTextId(SignalTypeOf(GetCurrentMember()))) + separator + quote +
                  GetMemberName() + quote);
            // Set by members only. A net with labels and pins but no member therefore still gets
            // the closing entry with its own name.
            bMember = true;
        }
        while (NextSubInstanceLabel()) {
            CStatus status;
            entry(LoadText(IDS_EXPORT_KW_NET) + separator + LoadText(IDS_EXPORT_PIN_TYPE_7) + separator +
                  quote + GetCurrentLabel()->GetName(status) + quote);
        }
        while (NextSubInstancePin()) {
            const CString type = LoadText(PinTypeTextId(SignalTypeOf(GetCurrentPin())));
            // The flag separates pins of parts, written with instance name and pin number, from
            // pins of hierarchical instances, written with quoted reference and pin name.
            if (GetPinFlag()) {
                const CString instance = GetPinInstanceName();
                if (instance.IsEmpty())
                    continue;
                const CString number = GetPinNumber();
                // A number goes unquoted only if it is all digits and not flagged as text: 12
                // stays bare, A1 gets quotes, and a flagged 12 gets them too.
                const bool bQuote = GetNumberTextFlag() == 1 || !AllDigits(number);
                entry(LoadText(IDS_EXPORT_KW_PART) + separator + instance + separator +
                      (bQuote ? quote + number + quote : number) + separator + type);
            } else {
                const CString reference = GetPinInstanceReference();
                entry(LoadText(IDS_EXPORT_KW_HIER) + separator + quote + reference + quote + separator +
                      quote + GetPinName() + quote + separator + type);
            }
        }
        if (!bMember) {
            // The number of sheets counts as 0 when the target has no design header.
            const int nSheets =
                GetHeader() != nullptr ? GetHeader()->GetElementNumber(IDS_EXPORT_PROP_SHEETS) : 0;
            entry(LoadText(IDS_EXPORT_KW_MASTER) + separator + quote + GetSubInstanceName() + quote +
                  separator + Decimal(static_cast<uint32_t>(nSheets)));
        }
        EndLine();
    }
}

void CExportJobB::WriteFileNames() {
    if (!SetStatus(IDS_EXPORT_STATUS_WRITE_FILE_NAMES) || GetWalker() == nullptr)
        return;
    while (GetWalker()->NextFileName()) {
        CPathName name(GetWalker()->GetCurrentFileName());
        Keyword(IDS_EXPORT_KW_LIBRARY);
        // Only the drive, directory and title are taken from the listed path; the fixed ending
        // completes the name.
        Field(name.m_strDrive + name.m_strDirectory + name.m_strTitle + kLibraryEnding);
        EndLine();
    }
}

void CExportJobB::WriteParts() {
    if (!SetStatus(IDS_EXPORT_STATUS_WRITE_PARTS) || GetWalker() == nullptr)
        return;
    CModelWalkJob& walker = *GetWalker();
    while (walker.NextGroup()) {
        CInstanceItem* pPart = walker.GetCurrentPart();
        CElementItem* pMaster = pPart != nullptr ? pPart->GetMaster() : nullptr;
        CStatus status;
        Keyword(IDS_EXPORT_KW_ITEM);
        Keyword(IDS_EXPORT_KW_PART);
        // A part of kind 13 shows its first property, another part its master's name. Without a
        // master an empty quoted text keeps the later fields in their places.
        Quoted(pMaster != nullptr && pMaster->GetKind(status) == 13 ? walker.GetPropertyText(GetFirstName())
               : pMaster != nullptr                                 ? pMaster->GetName(status)
                                                                    : CString());
        Field(walker.GetDefinitionName());
        const CString reference = walker.GetReferenceText();
        Quoted(reference);
        // Stops the job but does not leave the loop at once: the part's remaining lines are still
        // attempted, and the check at the loop's end breaks off.
        if (reference == kMissingReference)
            StopWithText(LoadText(IDS_EXPORT_WALK_FAILED));
        uint32_t nIdentity = IdentityWord(pPart);
        // A master that is not null implies a part that is not null, since it was obtained through
        // the part.
        if (GetReloadMode() == 1 && pMaster != nullptr)
            nIdentity = static_cast<uint32_t>(pPart->GetMasterId());
        Field(Decimal(nIdentity));
        Field(walker.GetCurrentReference());

        SetStatus(IDS_EXPORT_STATUS_WRITE_UNITS);
        const size_t nSlots = walker.GetCurrentGroup() != nullptr ? walker.GetCurrentGroup()->size() : 0;
        const uint16_t nMask = walker.GetUnitSlotMask();
        CString units = LoadText(IDS_EXPORT_UNITS_OPEN);
        // Runs from the highest slot down, so slot 0 is the rightmost character: three slots with
        // mask 1 give 001. A zero mask leaves nothing between the opening and closing texts.
        for (size_t i = nSlots; nMask != 0 && i-- > 0;)
            units += (nMask >> i) & 1 ? kUnitSet : kUnitClear;
        units += LoadText(IDS_EXPORT_UNITS_CLOSE);
        Field(units);
        EndLine();

        SetStatus(IDS_EXPORT_STATUS_WRITE_FIELDS);
        int nColumn = 0;
        for (int i = 1; i <= 8; ++i) {
            const CString field = walker.GetPartField(i);
            Quoted(field);
            // The 3 allows for the two quotes and a separator.
            nColumn += field.GetLength() + 3;
            // The line ends after the field that passes the limit, so it can be longer than 60.
            // Two fields of 30 characters count 33 and then 66, and the break follows the second.
            if (nColumn > kFieldColumns) {
                EndLine();
                nColumn = 0;
            }
        }
        Quoted(walker.GetNamedValue(GetSecondName()));
        EndLine();
        WritePins();
        // WritePins leaves its last line open, so this call ends it, also for a part without pins.
        EndLine();
        if (!IsAlive())
            break;
    }
}

void CExportJobB::WritePins() {
    if (!SetStatus(IDS_EXPORT_STATUS_WRITE_PINS))
        return;
    CModelWalkJob& walker = *GetWalker();
    const CString quote = LoadText(IDS_EXPORT_QUOTE);
    const CString separator = LoadText(IDS_EXPORT_SEPARATOR);
    int nPins = 0;
    while (walker.Run(1)) {
        // The same rule as in WriteSubConnections: the break waits for a sixth pin, and the caller
        // ends the last line.
        if (nPins > 0 && nPins % kEntriesPerLine == 0)
            EndLine();
        const CString& text = walker.GetPinText();
        // The pin's text is quoted unless it consists of digits, while its name is quoted in
        // either case.
        Field(LoadText(IDS_EXPORT_ENTRY_OPEN) + quote + walker.GetPinName() + quote + separator +
              (AllDigits(text) ? text : quote + text + quote) + separator +
              LoadText(PinTypeTextId(walker.GetPinType())) + LoadText(IDS_EXPORT_ENTRY_CLOSE));
        ++nPins;
    }
}

void CExportJobB::WriteConnections() {
    if (!SetStatus(IDS_EXPORT_STATUS_WRITE_CONNECTIONS) || GetWalker() == nullptr)
        return;
    CModelWalkJob& walker = *GetWalker();
    const CString quote = LoadText(IDS_EXPORT_QUOTE);
    const CString separator = LoadText(IDS_EXPORT_SEPARATOR);
    while (walker.NextConnection()) {
        CString file = walker.GetConnectionFileTitle();
        // The upper-case copy serves the search alone, so "Amp.Wdd" is recognised and written
        // unchanged, while "Amp" becomes "Amp.wdd".
        CString upper = file;
        upper.MakeUpper();
        if (upper.Find(".WDD") < 0)
            file += kConnectionEnding;
        Keyword(IDS_EXPORT_KW_ITEM);
        Keyword(IDS_EXPORT_KW_HIER);
        Quoted(file);
        Field(CString(kConnectionOf));
        Quoted(walker.GetConnectionText());
        EndLine();
        int nEntries = 0;
        while (walker.NextConnectionPin()) {
            if (nEntries > 0 && nEntries % kEntriesPerLine == 0)
                EndLine();
            Field(LoadText(IDS_EXPORT_ENTRY_OPEN) + quote + walker.GetConnectionName(TRUE) + quote +
                  separator + LoadText(PinTypeTextId(SignalTypeOf(walker.GetConnectionObject()))) +
                  LoadText(IDS_EXPORT_ENTRY_CLOSE));
            ++nEntries;
        }
        // Ends the last line of pins; a connection without pins gets an empty line here.
        EndLine();
    }
    walker.DeleteHierarchyNames();
}

void CExportJobB::WriteReferences() {
    while (NextReference()) {
        const CString& value = GetReferenceValue();
        // All three marks have to be present; a value that lacks one of them is listed as text.
        bool bNumber = true;
        for (const char* pMark : kNumberMarks)
            bNumber = bNumber && value.Find(pMark) >= 0;
        Field(GetReferenceLabel());
        Field(CString(bNumber ? kNumberKind : kTextKind));
        Quoted(GetReferenceName());
        Field(Decimal(GetReferenceId()));
        CString shown = value;
        const CString& label = GetReferenceLabel();
        // Only numbers whose label has T as its second character get the extra radix field; other
        // references are written with one field less and their value unchanged.
        if (label.GetLength() >= 2 && label[1] == 'T' && bNumber) {
            static const char* const s_radix[5][2] = {
                {"B", "BIN"}, {"D", "DEC"}, {"O", "OCT"}, {"H", "HEX"}, {nullptr, "RAW"}};
            const char cLast = value.IsEmpty() ? 0 : value[value.GetLength() - 1];
            // Stays RAW, with the value shown whole, when the last character is none of the four
            // letters. The comparison is case-sensitive, so a final "h" does not count as
            // hexadecimal.
            const char* pMarker = s_radix[4][1];
            for (int i = 0; i < 4; ++i) {
                if (cLast == s_radix[i][0][0]) {
                    pMarker = s_radix[i][1];
                    // Drops the radix letter and the character before it: "'_1F#H" gives HEX and
                    // "'_1F".
                    shown = value.Left(value.GetLength() >= 2 ? value.GetLength() - 2 : 0);
                }
            }
            Field(CString(pMarker));
        }
        Quoted(shown);
        EndLine();
    }
}

void CExportJobB::WriteNested() {
    if (!SetStatus(IDS_EXPORT_STATUS_WRITE_HIERARCHY) || GetWalker() == nullptr)
        return;
    CModelWalkJob& walker = *GetWalker();
    CInstanceStack* pStack = walker.GetHierarchyStack();
    while (pStack != nullptr && walker.Start(LoadText(IDS_EXPORT_STATUS_WRITE_HIERARCHY))) {
        CInstanceItem* pInstance = pStack->Pop();
        // An empty stack ends the loop.
        if (pInstance == nullptr)
            break;
        CStatus status;
        // An instance whose external property holds a text gets no file of its own.
        if (!pInstance->GetPropertyText(LoadText(IDS_EXPORT_PROP_EXTERNAL), status).IsEmpty())
            continue;
        // The constructor does the whole nested export, including the levels below it. Passing the
        // same list on collects the files of all levels in one place.
        CExportJobB nested(pInstance, GetFirstName(), GetSecondName(), GetOptions() & kThroughMaster,
                           *m_pFinished);
        // A refused status means that the nested job was stopped. StopAs carries that over to this
        // job, so the stop travels up through every level to the top.
        if (!nested.SetStatus(IDS_EXPORT_STATUS_WRITE_HIERARCHY)) {
            StopAs(nested);
            break;
        }
    }
    walker.DeleteHierarchyStack();
}

void CExportJobB::WriteNotes() {
    ForEachNoteRun(
        [&] {
            Field(CString(kNotesHeading));
            EndLine();
        },
        [&](const CString& text) {
            // Each line of a note becomes a line of its own, with the keyword and the quoted text
            // as a single field.
            Field(kNoteOpen + text + kNoteClose);
            EndLine();
        });
}
