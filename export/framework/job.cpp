/*
 * Prepares and carries an export job. Construction settles the design, the target instance, the
 * output names and, for a whole design, the sorted note records; the model walk, the references
 * and the outputs follow as separate steps that build on these. The option word doubles as the
 * running flag: a failure or a cancel sets it to zero, and later steps then return early. Failures
 * are thus kept as state and a text in the job, and the framework's exceptions are turned into the
 * same form.
 */
#include "export/framework/job.h"

#include "connect/instance_item.h"
#include "connect/multi_object.h"
#include "converters/common/converter_host.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/objects/child_item.h"
#include "dbcore/objects/mirrored_child.h"
#include "elements/blocks/block_element.h"
#include "elements/pages/drawing_page.h"
#include "export/framework/design_header.h"
#include "export/framework/export_strings.h"
#include "export/framework/model_walker.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <unordered_map>

namespace {

// Sizes in entries: the line index starts at 3125 and grows to 5625, 8125 and so on. The record
// area below is sized in bytes.
constexpr uint32_t kLineIndexStart = 3125;
constexpr uint32_t kLineIndexStep = 2500;
constexpr uint64_t kRecordAreaStart = 150000;
constexpr uint64_t kRecordAreaStep = 10000 * 144;
// The kind of the note blocks the text records come from (text blocks, kind 61).
constexpr int kNoteKind = 61;
// Shared by all jobs and applied to the line index and the record area separately.
uint64_t s_nBufferLimit = uint64_t(1) << 32;

void ReportText(UINT nMessage, const CString& argument) {
    CString text;
    AfxFormatString1(text, nMessage, argument);
    ShowError(text, TRUE, nullptr);
}

// A text the file system takes as one plain file name inside the job's directory: separators,
// drive colons and control characters become '_', and a name of dots alone gets a '_' prefix.
CString SafeFileTitle(const CString& name) {
    // "a/b:c" becomes "a_b_c" and ".." becomes "_..". An empty name holds nothing but dots in this
    // test too, so it becomes "_".
    std::string out;
    for (int i = 0; i < name.GetLength(); ++i) {
        // Taken as unsigned so that bytes from 0x80 up do not turn negative and fall under the
        // control character test.
        const auto c = static_cast<unsigned char>(name[i]);
        out.push_back(c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' ? '_'
                                                                                 : static_cast<char>(c));
    }
    if (out.find_first_not_of('.') == std::string::npos)
        out.insert(out.begin(), '_');
    return CString(out.c_str());
}

int16_t ClampKey(int nValue) {
    return static_cast<int16_t>(std::clamp(nValue, -32768, 32767));
}

// Copies two bytes because the offset carries no alignment promise to the compiler. AddTextRecords
// stores keys low byte first, so the copy relies on a little-endian machine.
int16_t ReadKey(const std::vector<uint8_t>& area, uint64_t nOffset) {
    int16_t n;
    std::memcpy(&n, area.data() + nOffset, sizeof n);
    return n;
}

} // namespace

CJob::CJob(CModelObject* pTarget, const CString& firstName, const CString& secondName, uint32_t nOptions,
           int nFormatCode)
    : m_nOptions(nOptions), m_firstName(firstName), m_secondName(secondName) {
    m_nReloadMode = nFormatCode == 1 ? 1 : 0;
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnBeginProgress != nullptr)
        hooks.pfnBeginProgress(IDS_EXPORT_PROGRESS_TITLE, IDS_EXPORT_PROGRESS_TEXT);
    // Polling returns whether options remain, so a job given no options ends here with nothing
    // constructed.
    if (!SetStatus(IDS_EXPORT_STATUS_PREPARE))
        return;
    try {
        Construct(pTarget);
    } catch (CException* pException) {
        // The exception stays inside the constructor, so the caller still receives an object. The
        // emptied names and the stored error text are what show that it did not start.
        pException->Delete();
        m_baseName.Empty();
        m_directory.Empty();
        ReleaseObjects();
        Stop(IDS_EXPORT_NOT_STARTED);
        if (hooks.pfnEndProgress != nullptr)
            hooks.pfnEndProgress();
    }
}

CJob::~CJob() {
    ReleaseObjects();
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnEndProgress != nullptr)
        hooks.pfnEndProgress();
}

// Runs on failure paths and again from the destructor, so it has to tolerate members that are
// already empty. The text records are not touched; FreeBuffers drops those.
void CJob::ReleaseObjects() {
    m_pWalker.reset();
    m_pHeader.reset();
    m_pSeenNames.reset();
    m_pSeenKeys.reset();
    m_references.clear();
    m_nReferencePosition = 0;
}

// The order matters: the names, the walker and the header all depend on the target and design
// found first. An early return leaves the later members unset, so their users have to check for
// them.
void CJob::Construct(CModelObject* pTarget) {
    CStatus status;
    if (pTarget == nullptr) {
        Stop(IDS_EXPORT_BAD_TARGET);
        return;
    }
    const int nKind = pTarget->GetKind(status);
    CString nameSource;
    if (nKind == 4) {
        m_pDesign = static_cast<CAltFormatDocument*>(pTarget);
        // Without a path there is no directory to write into. The message is shown at once and the
        // options are cleared directly, so no error text is stored.
        if (m_pDesign->GetPathName().IsEmpty()) {
            ShowErrorId(IDS_EXPORT_NO_FILE, TRUE, nullptr);
            m_nOptions = 0;
            return;
        }
        if (!SetStatus(IDS_EXPORT_STATUS_LOAD))
            return;
        // Option 0x04: the design's pending changes go to its file before anything is read (a
        // reload reads that file).
        if (m_nReloadMode == 1 && !FlushDesign())
            return;
        // FALSE from the reload does not stop the job: the design has unsaved changes, and the
        // tree in memory is used instead.
        if (m_nReloadMode == 1 && ReloadDesign()) {
            m_pTarget = m_pDesign->GetTopInstance();
            // The constructor catches this and reports the job as not started.
            if (m_pTarget == nullptr)
                ThrowStatusException(CStatus(WD_E_NO_MAIN_ITEM));
        } else {
            status.Clear();
            if (!m_pDesign->IsHierarchyBuilt() || m_pDesign->GetTopInstance() == nullptr)
                m_pDesign->BuildHierarchy(status);
            m_pTarget = m_pDesign->GetTopInstance();
            if (m_pTarget == nullptr) {
                Stop(IDS_EXPORT_NO_ROOT);
                return;
            }
        }
        nameSource = CPathName(m_pDesign->GetPathName()).m_strTitle;
        // In reload mode the design was already flushed above; in the other mode this is the flush
        // that saves it.
        if (!SetStatus(IDS_EXPORT_STATUS_NOTES) || !FlushDesign())
            return;
        // Needs m_pTarget as the root of its walk. Just the whole-design branch gathers records; a
        // job for an instance has none.
        GatherTextRecords();
    } else if (nKind == WD_KIND_INSTANCE) {
        auto* pInstance = static_cast<CInstanceItem*>(pTarget);
        m_pTarget = pInstance;
        m_pDesign = dynamic_cast<CAltFormatDocument*>(pInstance->FindKind4Ancestor(status));
        if (m_pDesign == nullptr) {
            Stop(IDS_EXPORT_BAD_TARGET);
            return;
        }
        // An instance names its outputs; its name comes from the design, so it is reduced below.
        nameSource = pInstance->GetMaster() != nullptr ? pInstance->GetName(status)
                                                       : CPathName(m_pDesign->GetPathName()).m_strTitle;
    } else {
        Stop(IDS_EXPORT_BAD_TARGET);
        return;
    }
    NameOutputs(nameSource);

    // Two options are negative and their walk flags positive: with kDescend alone, the walk gets
    // kDescend, kKeepNames and kKeepStack.
    uint32_t nWalkFlags = 0;
    if (m_nOptions & kDescend)
        nWalkFlags |= CModelWalkJob::kDescend;
    if (!(m_nOptions & kNoNames))
        nWalkFlags |= CModelWalkJob::kKeepNames;
    if (!(m_nOptions & kNoStack))
        nWalkFlags |= CModelWalkJob::kKeepStack;
    if (m_nOptions & kFileNames)
        nWalkFlags |= CModelWalkJob::kKeepFileNames;
    if (m_nOptions & kThroughMaster)
        nWalkFlags |= CModelWalkJob::kFromMaster;
    m_pWalker = std::make_unique<CModelWalkJob>(m_pDesign, nWalkFlags);
    // A failed start clears the options, so the two SetStatus tests below fail and neither the
    // header nor the name lists are created.
    if (!m_pWalker->Start(LoadText(IDS_EXPORT_STATUS_WALK_START)))
        Stop(IDS_EXPORT_NO_WALKER);

    if (SetStatus(IDS_EXPORT_STATUS_HEADER))
        m_pHeader = std::make_unique<CDesignHeader>(m_pTarget);
    if (SetStatus(IDS_EXPORT_STATUS_NAMES)) {
        m_pSeenNames = std::make_unique<std::vector<CString>>();
        m_pSeenKeys = std::make_unique<std::unordered_set<std::string>>();
    }
    // Catches a stop from any step above, such as a failed walker start or a cancel during a
    // status change, and leaves no half-prepared job behind.
    if (!PollCancel()) {
        m_baseName.Empty();
        m_directory.Empty();
        ReleaseObjects();
        Stop(IDS_EXPORT_NOT_STARTED);
        const CConverterHooks& hooks = GetConverterHooks();
        if (hooks.pfnEndProgress != nullptr)
            hooks.pfnEndProgress();
    }
}

// TRUE means that the job may go on, not that something was saved: without kFromDesign, unsaved
// changes stay in memory and the result is still TRUE.
BOOL CJob::FlushDesign() {
    CStatus status;
    if ((m_nOptions & kFromDesign) != 0 && m_pDesign->HasUnsavedChanges(status) &&
        m_pDesign->Save().IsFailure()) {
        Stop(IDS_EXPORT_FLUSH_FAILED);
        return FALSE;
    }
    return TRUE;
}

// Has three outcomes: TRUE after a reload, FALSE when unsaved changes forbid it, and an exception
// when the reload itself fails.
BOOL CJob::ReloadDesign() {
    CStatus status;
    // Reading the file again would drop what the user changed since it was saved.
    if (m_pDesign->HasUnsavedChanges(status)) {
        ShowWarningId(IDS_EXPORT_NOT_RELOADED, FALSE, nullptr);
        return FALSE;
    }
    // Whoever keeps the old tree's nodes (the project's sheets and tree) finds them again.
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnReloadDesign != nullptr)
        hooks.pfnReloadDesign(m_pDesign, status);
    else
        m_pDesign->ReloadStoredHierarchy(status);
    if (status.IsFailure())
        ThrowStatusException(status);
    return TRUE;
}

// The directory comes from the design's path, even when the name comes from an instance. The user
// is warned when the name had to be altered, since the files will not carry the name they expect.
void CJob::NameOutputs(const CString& nameSource) {
    CPathName designPath(m_pDesign->GetPathName());
    m_directory = designPath.m_strDrive + designPath.m_strDirectory;
    m_baseName = SafeFileTitle(nameSource);
    if (m_baseName != nameSource) {
        CString text;
        AfxFormatString2(text, IDS_EXPORT_NAME_REDUCED, nameSource, m_baseName);
        ShowWarning(text, FALSE, nullptr);
    }
}

// Asks the progress hook on every tenth call and otherwise just tells whether the job still runs.
// A cancel can therefore go unnoticed for up to nine calls, and long loops need to call this in
// each round.
BOOL CJob::PollCancel() {
    if (++m_nPollCounter % 10 == 0) {
        m_nPollCounter = 0;
        const CConverterHooks& hooks = GetConverterHooks();
        // A job that has already stopped does not ask again, so its first error is not turned into
        // a cancel.
        if (m_nOptions != 0 && hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress()) {
            if (hooks.pfnEndProgress != nullptr)
                hooks.pfnEndProgress();
            m_bCancelled = TRUE;
            m_errorText = LoadText(IDS_EXPORT_CANCELLED);
            m_nOptions = 0;
            ShowErrorId(IDS_EXPORT_CANCELLED, TRUE, nullptr);
        }
    }
    return m_nOptions != 0;
}

BOOL CJob::SetStatus(UINT nID) {
    return SetStatus(LoadText(nID));
}

// A status change also counts as a poll, so the result must be checked before going on.
BOOL CJob::SetStatus(const CString& text) {
    m_statusText = text;
    return PollCancel();
}

void CJob::Stop(UINT nID) {
    StopWithText(LoadText(nID));
}

void CJob::StopWithText(const CString& errorText) {
    // Once a cancelled job has stopped, its text is kept, so a later failure cannot hide that the
    // user cancelled. In the other cases the newest text replaces the old one.
    if (m_nOptions != 0 || m_errorText.IsEmpty() || !m_bCancelled)
        m_errorText = errorText;
    m_nOptions = 0;
}

void CJob::StopAs(const CJob& nested) {
    // The text is taken over before the cancel flag. With the flag set first, a job that had
    // already stopped with a text would keep its old one.
    StopWithText(nested.GetErrorText());
    m_bCancelled = m_bCancelled || nested.IsCancelled();
}

// The message shown names the buffer that could not grow; the job then stops under the general
// text.
void CJob::ShowResourceError(const CString& text) {
    ReportText(IDS_EXPORT_BUFFER_FULL, text);
    Stop(IDS_EXPORT_BUFFER_FULL);
}

// --- Model walk and references ---

void CJob::StartModelWalk() {
    if (!SetStatus(IDS_EXPORT_STATUS_WALK) || m_pWalker == nullptr)
        return;
    try {
        // The cast relies on Construct, which takes the target from the design's top instance or
        // from an instance it was given.
        m_pWalker->Collect(static_cast<CInstanceItem*>(m_pTarget));
        if (m_pWalker->Start(LoadText(IDS_EXPORT_STATUS_PARTS)))
            return;
    } catch (CException* pException) {
        pException->Delete();
    }
    // Reached after an exception and also when Start refuses. The references and text records
    // stay.
    m_pWalker.reset();
    m_pHeader.reset();
    m_pSeenNames.reset();
    m_pSeenKeys.reset();
    Stop(IDS_EXPORT_WALK_FAILED);
}

BOOL CJob::ContainsReference(const CString& name, const CString& value) const {
    for (const CReference& reference : m_references) {
        // Name and value must both match, and case is ignored in both.
        if (reference.name.CompareNoCase(name) == 0 && reference.value.CompareNoCase(value) == 0)
            return TRUE;
    }
    return FALSE;
}

// Reads three properties of the object and stores each new name and value pair once, with the
// label and id of its first appearance.
void CJob::AddReferences(CModelObject* pObject, const CString& name, uint32_t nId) {
    static const UINT s_pairs[3][2] = {{IDS_EXPORT_PROP_REF_VALUE, IDS_EXPORT_LABEL_VALUE},
                                       {IDS_EXPORT_PROP_REF_NUMBER, IDS_EXPORT_LABEL_NUMBER},
                                       {IDS_EXPORT_PROP_REF_TEXT, IDS_EXPORT_LABEL_TEXT}};
    bool bAny = false;
    for (const auto& pair : s_pairs) {
        CStatus status;
        CString value = pObject->GetPropertyText(LoadText(pair[0]), status);
        if (status.IsFailure() || value.IsEmpty())
            continue;
        // Set before the duplicate test, so a name whose values are all listed already still
        // counts as carrying a reference.
        bAny = true;
        if (!ContainsReference(name, value))
            m_references.push_back({name, value, LoadText(pair[1]), nId});
    }
    // Only names that carry a reference are listed.
    if (bAny && m_pSeenKeys != nullptr && m_pSeenKeys->insert(std::string(name.GetString())).second)
        m_pSeenNames->push_back(name);
}

void CJob::CollectReferences() {
    if (!SetStatus(IDS_EXPORT_STATUS_REFERENCES))
        return;
    try {
        // With option 0x04 the design's nets, else the target's own (its net mirrors), in order.
        CStatus status;
        std::unique_ptr<CDbIterator> pNets;
        if (m_nOptions & kFromDesign)
            pNets = std::make_unique<CAltDocItemIter>(m_pDesign, 2);
        else
            pNets.reset(static_cast<CInstanceItem*>(m_pTarget)->CreateTypedIterator(20, status));
        // A missing iterator simply gives no nets and is not an error.
        while (CModelObject* pNet = pNets != nullptr ? pNets->Next(status) : nullptr) {
            if (!PollCancel())
                return;
            CStatus s;
            AddReferences(pNet, pNet->GetName(s), IdentityWord(pNet));
        }
    } catch (CException* pException) {
        pException->Delete();
        Stop(IDS_EXPORT_REFERENCES_FAILED);
    }
}

// --- Text records ---

void CJob::SetBufferLimit(uint64_t nBytes) {
    s_nBufferLimit = nBytes;
}

BOOL CJob::GrowLineIndex() {
    // The first call asks for 3125 entries, which is 25000 bytes. The count must also fit 32 bits,
    // because lines are addressed by uint32_t.
    const uint64_t nNew =
        uint64_t(m_lineIndex.size()) + (m_lineIndex.empty() ? kLineIndexStart : kLineIndexStep);
    if (nNew > UINT32_MAX || nNew * sizeof(uint64_t) > s_nBufferLimit) {
        ShowResourceError(LoadText(IDS_EXPORT_LINE_INDEX));
        return FALSE;
    }
    try {
        m_lineIndex.resize(nNew);
    } catch (const std::bad_alloc&) {
        ShowResourceError(LoadText(IDS_EXPORT_LINE_INDEX));
        return FALSE;
    }
    return TRUE;
}

BOOL CJob::GrowRecordArea(uint64_t nNeeded) {
    uint64_t nNew = m_recordArea.empty() ? kRecordAreaStart : m_recordArea.size();
    // Whole steps are added until the need is met: with 150000 bytes in place, a need of 150001
    // gives 1590000.
    while (nNew < nNeeded)
        nNew += kRecordAreaStep;
    if (nNew > s_nBufferLimit) {
        ShowResourceError(LoadText(IDS_EXPORT_RECORD_AREA));
        return FALSE;
    }
    try {
        m_recordArea.resize(nNew);
    } catch (const std::bad_alloc&) {
        ShowResourceError(LoadText(IDS_EXPORT_RECORD_AREA));
        return FALSE;
    }
    return TRUE;
}

// Stores each line of the text as one record: an 8-byte head with the body size in bytes 4 to 7,
// then the two keys, a byte set to 1 at offset 13, the text length at 14 and the text from 15. The
// line number is added to the second key, which lets sorting keep the lines of a text in sequence.
BOOL CJob::AddTextRecords(int16_t nFirst, int16_t nSecond, const CString& text) {
    std::string all(text.GetString());
    size_t nStart = 0;
    // The test includes the end position, so an empty text gives one empty record, and "a\n" gives
    // two, the second one empty.
    for (int nLine = 0; nStart <= all.size() && IsAlive(); ++nLine) {
        size_t nEnd = all.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = all.size();
        std::string line = all.substr(nStart, nEnd - nStart);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The length has to fit one byte. If the cut would fall on a UTF-8 continuation byte, it
        // moves back to the start of that character, which is then dropped whole.
        if (line.size() > 255) {
            size_t nCut = 255;
            while (nCut > 0 && (static_cast<unsigned char>(line[nCut]) & 0xC0) == 0x80)
                --nCut;
            line.resize(nCut);
        }
        const uint64_t nLength = line.size();
        // Seven bytes of fields, the text and at least one zero byte, rounded up to a multiple of
        // four: a length of 5 gives 16, and 0 gives 8.
        const uint64_t nBody = (nLength + 11) / 4 * 4;
        // Both buffers are enlarged before a byte is written. When growth fails, the job has
        // already been stopped with a message.
        if (m_nLineCount >= m_lineIndex.size() && !GrowLineIndex())
            return FALSE;
        if (m_nRecordAreaUsed + nBody + 8 > m_recordArea.size() &&
            !GrowRecordArea(m_nRecordAreaUsed + nBody + 8))
            return FALSE;
        // Taken after the growth, because resizing can move the area.
        uint8_t* p = m_recordArea.data() + m_nRecordAreaUsed;
        std::memset(p, 0, nBody + 8);
        p[0] = 8;
        const auto nBody32 = static_cast<uint32_t>(nBody);
        const auto nKey2 = ClampKey(nSecond + nLine);
        for (int i = 0; i < 4; ++i)
            p[4 + i] = static_cast<uint8_t>(nBody32 >> (8 * i));
        p[8] = static_cast<uint8_t>(nFirst);
        p[9] = static_cast<uint8_t>(static_cast<uint16_t>(nFirst) >> 8);
        p[10] = static_cast<uint8_t>(nKey2);
        p[11] = static_cast<uint8_t>(static_cast<uint16_t>(nKey2) >> 8);
        p[13] = 1;
        p[14] = static_cast<uint8_t>(nLength);
        std::memcpy(p + 15, line.data(), nLength);
        // The index keeps offsets and not pointers, so earlier entries stay valid when the area
        // moves.
        m_lineIndex[m_nLineCount++] = m_nRecordAreaUsed;
        m_nRecordAreaUsed += nBody + 8;
        nStart = nEnd + 1;
        if (nEnd == all.size())
            break;
    }
    return IsAlive();
}

int16_t CJob::GetLineFirstKey(uint32_t i) const {
    return ReadKey(m_recordArea, m_lineIndex[i] + 8);
}

int16_t CJob::GetLineSecondKey(uint32_t i) const {
    return ReadKey(m_recordArea, m_lineIndex[i] + 10);
}

CString CJob::GetLineText(uint32_t i) const {
    const uint8_t* p = m_recordArea.data() + m_lineIndex[i];
    // The stored length sets the end of the text, not the zero byte behind it.
    return CString(reinterpret_cast<const char*>(p + 15), p[14]);
}

// Orders the lines by first key, then second key, by exchanging index entries; the records
// themselves stay in place. Lines with equal keys can change their relative order.
void CJob::SortTextRecords() {
    if (m_nLineCount < 2)
        return;
    // Equal keys must not count as greater, or the exchange loop would never finish.
    auto greater = [this](uint32_t a, uint32_t b) {
        const int16_t a1 = GetLineFirstKey(a), b1 = GetLineFirstKey(b);
        return a1 != b1 ? a1 > b1 : GetLineSecondKey(a) > GetLineSecondKey(b);
    };
    // The gap halves down to 1, and that last round gives the full order: ten lines use gaps 4, 2
    // and 1. Two lines need their own case, since (2 - 1) / 2 is 0 and the loop would not run.
    for (uint32_t nGap = m_nLineCount == 2 ? 1 : (m_nLineCount - 1) / 2; nGap >= 1; nGap /= 2) {
        bool bExchanged = true;
        while (bExchanged) {
            bExchanged = false;
            for (uint32_t i = 0; i + nGap < m_nLineCount; ++i) {
                if (greater(i, i + nGap)) {
                    std::swap(m_lineIndex[i], m_lineIndex[i + nGap]);
                    bExchanged = true;
                }
            }
        }
    }
}

// A run starts at a line with '|' followed by something other than a space, and takes in the
// following lines with the same first key. It relies on the sorted index to have these side by
// side. For "|A", "| b" and "c" under one key, heading is called once and line receives the first
// two.
void CJob::ForEachNoteRun(const std::function<void()>& heading,
                          const std::function<void(const CString&)>& line) {
    if (!PollCancel())
        return;
    for (uint32_t i = 0; i < m_nLineCount;) {
        const CString first = GetLineText(i);
        if (first.GetLength() < 2 || first[0] != '|' || first[1] == ' ') {
            ++i;
            continue;
        }
        heading();
        const int16_t nKey = GetLineFirstKey(i);
        // The line that opened the run matches its own key, so the index moves on at least once
        // per run.
        for (; i < m_nLineCount && GetLineFirstKey(i) == nKey; ++i) {
            const CString text = GetLineText(i);
            if (!text.IsEmpty() && text[0] == '|')
                line(text);
        }
    }
}

void CJob::FreeBuffers() {
    // Swapping with an empty vector gives the memory back, which clear need not do. The counters
    // go to zero with it, so that no line number points into freed data.
    std::vector<uint64_t>().swap(m_lineIndex);
    std::vector<uint8_t>().swap(m_recordArea);
    m_nLineCount = 0;
    m_nRecordAreaUsed = 0;
}

// The note blocks of every definition the design's tree uses, definitions in the order the tree
// first meets them, pages in their order, blocks in list order.
void CJob::GatherTextRecords() {
    std::vector<CModelObject*> definitions;
    std::set<CModelObject*> seen;
    std::vector<CInstanceItem*> stack{static_cast<CInstanceItem*>(m_pTarget)};
    CStatus status;
    // Walks the tree with its own stack instead of recursion. Each instance on it is visited, even
    // when its definition is known, while the set keeps a definition from being listed twice.
    while (!stack.empty()) {
        CInstanceItem* pInstance = stack.back();
        stack.pop_back();
        CModelObject* pDefinition = pInstance->GetInstanceTarget(status);
        if (pDefinition != nullptr && seen.insert(pDefinition).second)
            definitions.push_back(pDefinition);
        std::unique_ptr<CDbIterator> pChildren(pInstance->CreateTypedIterator(19, status));
        std::vector<CInstanceItem*> children;
        while (pChildren != nullptr) {
            CStatus s;
            auto* pChild = dynamic_cast<CInstanceItem*>(pChildren->Next(s));
            // The list ends at the first null or at the first child that is not an instance.
            if (pChild == nullptr)
                break;
            children.push_back(pChild);
        }
        // Pushed in reverse, so that the first child is popped next: children a, b are stored as
        // b, a.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    const CString textName = LoadText(wd_block_values::kText);
    const CString xName = LoadText(wd_block_values::kAnchorX);
    const CString yName = LoadText(wd_block_values::kAnchorY);
    for (CModelObject* pDefinition : definitions) {
        auto* pContainer = dynamic_cast<CStoredItemContainer*>(pDefinition);
        if (pContainer == nullptr)
            continue;
        const int nPages = pContainer->GetStoredItemCount(status);
        for (int nPage = 0; nPage < nPages && IsAlive(); ++nPage) {
            CStatus s;
            CDrawingPage* pPage = pContainer->LoadItem(nPage, s);
            if (pPage == nullptr)
                continue;
            const CShortPtrArray& blocks = pPage->GetList(CDrawingPage::kBlockElements);
            for (int i = 0; i < blocks.GetSize() && IsAlive(); ++i) {
                auto* pBlock = static_cast<CModelObject*>(blocks.GetAt(i));
                if (pBlock == nullptr || pBlock->GetKind(s) != kNoteKind)
                    continue;
                const CString text = pBlock->GetPropertyText(textName, s);
                // The x anchor becomes the first key and the y anchor the second, so notes at the
                // same x form one group. Text that is not a number gives 0. The result is not
                // checked here, because a failed growth stops the job and ends both loops through
                // IsAlive.
                AddTextRecords(ClampKey(atoi(pBlock->GetPropertyText(xName, s))),
                               ClampKey(atoi(pBlock->GetPropertyText(yName, s))), text);
            }
        }
    }
    // Sorting once at the end is enough, since nothing reads the index while it is being filled.
    SortTextRecords();
}

// --- Outputs ---

std::unique_ptr<CJobOutput> CJob::MakeOutput(UINT nIDEnding) const {
    return std::make_unique<CJobOutput>(m_directory, m_baseName, nIDEnding);
}

BOOL CJob::FinishOutputs(const std::vector<CJobOutput*>& outputs) {
    // All files are written beside their names first, and renamed only when every one was.
    BOOL bAll = IsAlive();
    // After the first failure no further temporary file is written, and none is published.
    for (CJobOutput* pOutput : outputs)
        bAll = bAll && pOutput->WriteTemporary();
    for (CJobOutput* pOutput : outputs)
        bAll = bAll && pOutput->Publish();
    if (!bAll) {
        // If publishing fails midway, the outputs already committed stay; the others are discarded
        // and reported one by one.
        for (CJobOutput* pOutput : outputs) {
            if (!pOutput->IsCommitted()) {
                pOutput->Discard();
                ReportText(IDS_EXPORT_NOT_WRITTEN, pOutput->GetPath());
            }
        }
        // A job that had already stopped keeps its own reason.
        if (IsAlive())
            Stop(IDS_EXPORT_CANNOT_WRITE);
    }
    return bAll;
}

// --- Shared texts ---

const CString& CJob::LoadText(UINT nID) {
    // Each text is loaded on first use and then kept for all jobs. References into an
    // unordered_map survive later insertions, so a returned text stays valid. The leading :: picks
    // the free function; without it this method would call itself.
    static std::unordered_map<UINT, CString> s_texts;
    auto it = s_texts.find(nID);
    if (it == s_texts.end())
        it = s_texts.emplace(nID, ::LoadText(nID)).first;
    return it->second;
}

UINT CJob::PinTypeTextId(int32_t nType) {
    static const UINT s_ids[8] = {IDS_EXPORT_PIN_TYPE_0, IDS_EXPORT_PIN_TYPE_1, IDS_EXPORT_PIN_TYPE_2,
                                  IDS_EXPORT_PIN_TYPE_3, IDS_EXPORT_PIN_TYPE_4, IDS_EXPORT_PIN_TYPE_5,
                                  IDS_EXPORT_PIN_TYPE_6, IDS_EXPORT_PIN_TYPE_7};
    // Negative numbers and those from 8 up share the text for other types.
    return nType >= 0 && nType < 8 ? s_ids[nType] : IDS_EXPORT_PIN_TYPE_OTHER;
}

// Gives the item's number, or for a net the number of its first member; 0 stands for an object
// that is neither.
uint32_t CJob::IdentityWord(const CModelObject* pObject) {
    if (const auto* pItem = dynamic_cast<const CChildItem*>(pObject))
        return static_cast<uint32_t>(pItem->GetNumber());
    if (const auto* pNet = dynamic_cast<const CMultiObject*>(pObject))
        return static_cast<uint32_t>(pNet->GetFirstMemberNumber());
    return 0;
}

const CString& CJob::Result(const CString& text) {
    // The reference handed out stays the same object, so the next call on this job changes a text
    // the caller still refers to.
    m_result = text;
    return m_result;
}

// Needs a walker to be present. Pops instances until the stack is empty, visit returns false, the
// job stops or the walker refuses to go on. The stack is deleted afterwards even if entries
// remain, so it serves one pass.
void CJob::ForEachStackedInstance(const std::function<bool(CInstanceItem*)>& visit) {
    CModelWalkJob& walker = *GetWalker();
    CInstanceStack* pStack = walker.GetHierarchyStack();
    while (pStack != nullptr && IsAlive() && walker.Start(LoadText(IDS_EXPORT_STATUS_WRITE_HIERARCHY))) {
        CInstanceItem* pInstance = pStack->Pop();
        if (pInstance == nullptr || !visit(pInstance))
            break;
    }
    walker.DeleteHierarchyStack();
}

CString CJob::NameApart(const CString& name, const std::function<bool(const CString&)>& isTaken) {
    CString apart;
    // The empty test comes first, so isTaken is not asked about an empty name. Numbering starts at
    // 2: for "A" with "A_2" taken, the result is "A_3". The loop ends when isTaken returns false.
    for (int i = 2; apart.IsEmpty() || isTaken(apart); ++i)
        apart = name + "_" + CString(std::to_string(i).c_str());
    return apart;
}

// Skips the step when the job has stopped and turns a CException into a stop. Exceptions of other
// types pass through to the caller.
void CJob::RunGuarded(const std::function<void()>& step) {
    if (!IsAlive())
        return;
    try {
        step();
    } catch (CException* pException) {
        pException->Delete();
        Stop(IDS_EXPORT_NOT_STARTED);
    }
}
