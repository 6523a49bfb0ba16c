/*
 * Performs a complete export inside the constructor, so a constructed object has nothing left to
 * start. Parts come from the model walker, one record per group and one entry per pin, while nets
 * and notes come from the iterations that the base class offers. Lengths and counts that are
 * unknown when their place is reached are written as zero and patched afterwards, which ties the
 * parts file's start and its records to one layout. The three outputs are then handed over in a
 * single call and released.
 */
#include "export/jobs/parts_nets_job.h"

#include "connect/instance_item.h"
#include "connect/multi_object.h"
#include "elements/instances/instance_element.h"
#include "export/framework/design_header.h"
#include "export/framework/export_strings.h"
#include "export/framework/model_walker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The fixed texts of the parts file: around a pin's text, and the reference that marks a part
// without one.
constexpr char kPinTextOpen[] = "{";
constexpr char kPinTextClose[] = "}";
constexpr char kMissingReference[] = "NOREF";
constexpr char kNotesHeading[] = "NOTES";
// A header field takes 129 bytes, its length byte and these 128, whatever the length of its text.
constexpr size_t kFieldSize = 128;
// The date's bytes occupy 9 to 26 of the block; the fields start at 27, so a larger size here
// would run into them.
constexpr size_t kDateSize = 18;

// The part value: the first property for a part of a named list (kind 13), else the master's name.
CString PartValue(CModelWalkJob& walker, const CString& firstName) {
    CInstanceItem* pPart = walker.GetCurrentPart();
    CElementItem* pMaster = pPart != nullptr ? pPart->GetMaster() : nullptr;
    // Without a part or a master the value is an empty text; the record is still written, so the
    // following strings keep their places.
    if (pMaster == nullptr)
        return CString();
    CStatus status;
    if (pMaster->GetKind(status) == 13)
        return walker.GetPropertyText(firstName);
    return pMaster->GetName(status);
}

} // namespace

CExportJobA::CExportJobA(CModelObject* pTarget, const CString& firstName, const CString& secondName,
                         int nFlag, int nFormatCode)
    : CJob(pTarget, firstName, secondName, 0x32 | (nFlag != 0 ? kThroughMaster : 0u), nFormatCode) {
    m_pNets = MakeOutput(IDS_EXPORT_NETS_ENDING);
    m_pParts = MakeOutput(IDS_EXPORT_PARTS_ENDING);
    m_pNotes = MakeOutput(IDS_EXPORT_NOTES_ENDING);
    if (IsAlive()) {
        try {
            // An exception becomes a stopped job here, so that the outputs are still finished and
            // released below. The exception is caught by pointer and has to be freed with
            // Delete().
            Run();
        } catch (CException* pException) {
            pException->Delete();
            Stop(IDS_EXPORT_NOT_STARTED);
        }
    }
    // A job that did not start named no outputs: nothing to tell of them.
    if (!GetBaseName().IsEmpty())
        FinishOutputs(std::vector<CJobOutput*>{m_pNets.get(), m_pParts.get(), m_pNotes.get()});
    // FinishOutputs works on plain pointers to these objects, so they may be released only after
    // it.
    m_pNets.reset();
    m_pParts.reset();
    m_pNotes.reset();
}

CExportJobA::~CExportJobA() {
    FreeBuffers();
}

// The part records need the walker's lists, which are freed right after them; the nets and notes
// below do not use the walker.
void CExportJobA::Run() {
    if (!PollCancel())
        return;
    WritePartsStart();
    StartModelWalk();
    WritePartRecords();
    if (GetWalker() != nullptr)
        GetWalker()->FreeLists();
    CollectReferences();
    WriteNets();
    WriteNotes();
}

void CExportJobA::WritePartsStart() {
    if (!PollCancel())
        return;
    // Starts as zeros, so without a design header only byte 0 is set, and the space behind a short
    // date or field stays zero.
    uint8_t block[kHeaderBlockSize] = {};
    block[0] = 1;
    if (CDesignHeader* pHeader = GetHeader()) {
        const auto nRevision = static_cast<uint16_t>(pHeader->GetElementNumber(IDS_EXPORT_PROP_REVISION));
        const auto nSheets = static_cast<uint16_t>(pHeader->GetElementNumber(IDS_EXPORT_PROP_SHEETS));
        // Low byte first, whatever the machine's own order: 258 is stored as 2, 1. The cast above
        // keeps the low 16 bits only.
        block[2] = static_cast<uint8_t>(nRevision);
        block[3] = static_cast<uint8_t>(nRevision >> 8);
        block[4] = static_cast<uint8_t>(nSheets);
        block[5] = static_cast<uint8_t>(nSheets >> 8);
        CString date = pHeader->GetDateText();
        // Everything up to the first blank is dropped: "Mon 01/02/03" becomes "01/02/03". A date
        // without a blank stays whole.
        const int nBlank = date.Find(' ');
        if (nBlank >= 0)
            date = date.Mid(nBlank + 1);
        const size_t nDate = std::min<size_t>(static_cast<size_t>(date.GetLength()), kDateSize);
        block[8] = static_cast<uint8_t>(nDate);
        std::memcpy(block + 9, date.GetString(), nDate);
        for (int i = 1; i <= 8; ++i) {
            const CString& field = pHeader->GetField(i);
            const size_t nLength = std::min<size_t>(static_cast<size_t>(field.GetLength()), kFieldSize);
            // Field 1 starts at 27, field 2 at 156 and field 8 at 930. The last one ends at byte
            // 1058, inside the 1320 of the block.
            uint8_t* p = block + 27 + static_cast<size_t>(i - 1) * (kFieldSize + 1);
            p[0] = static_cast<uint8_t>(nLength);
            std::memcpy(p + 1, field.GetString(), nLength);
        }
    }
    const CString leader = LoadText(IDS_EXPORT_PARTS_LEADER);
    // The count includes the terminating zero, which the next line writes along with the text.
    m_pParts->WriteByte(static_cast<uint8_t>(leader.GetLength() + 1));
    m_pParts->Write(leader.GetString(), static_cast<size_t>(leader.GetLength()) + 1);
    // WritePartRecords patches the first two of these words and leaves the other two at zero. It
    // finds them by the leader's length, so nothing may be inserted before them without changing
    // its offset too.
    for (int i = 0; i < 4; ++i)
        m_pParts->WriteU32(0);
    m_pParts->Write(block, sizeof block);
}

void CExportJobA::WritePinEntry(CJobOutput& out) {
    CModelWalkJob& walker = *GetWalker();
    const CString quote = LoadText(IDS_EXPORT_QUOTE);
    const CString open = LoadText(IDS_EXPORT_ENTRY_OPEN);
    const CString close = LoadText(IDS_EXPORT_ENTRY_CLOSE);
    out.WriteByte(1);
    out.WriteByte(open.IsEmpty() ? 0 : static_cast<uint8_t>(open[0]));
    out.WriteShortString(quote + walker.GetPinName() + quote);
    out.WriteShortString(CString(kPinTextOpen) + walker.GetPinText() + kPinTextClose);
    out.WriteShortString(LoadText(PinTypeTextId(walker.GetPinType())));
    out.WriteByte(1);
    const int nClose = close.GetLength();
    // Takes the last character but one of a closing text with two or more characters, else its
    // only one: both ")," and ")" give ")".
    out.WriteByte(nClose == 0 ? 0 : static_cast<uint8_t>(close[nClose >= 2 ? nClose - 2 : 0]));
}

void CExportJobA::WritePartRecords() {
    if (!PollCancel() || GetWalker() == nullptr)
        return;
    CModelWalkJob& walker = *GetWalker();
    CJobOutput& out = *m_pParts;
    uint32_t nRecords = 0;
    uint64_t nNameArea = 0;
    while (walker.NextGroup()) {
        const size_t nStart = out.GetSize();
        // Holds the place of the record's length until its pins are written.
        out.WriteU32(0);
        const CString value = PartValue(walker, GetFirstName());
        const CString definition = walker.GetDefinitionName();
        const CString reference = walker.GetReferenceText();
        const CString group = walker.GetCurrentReference();
        out.WriteShortString(value);
        out.WriteShortString(definition);
        out.WriteShortString(reference);
        out.WriteShortString(group);
        CInstanceItem* pPart = walker.GetCurrentPart();
        uint32_t nIdentity = IdentityWord(pPart);
        // In reload mode 1 the master's id stands for the part's own identity word, provided that
        // the part has a master.
        if (GetReloadMode() == 1 && pPart != nullptr && pPart->GetMaster() != nullptr)
            nIdentity = static_cast<uint32_t>(pPart->GetMasterId());
        // The largest value, 4294967295, needs ten digits and a terminator. The whole array is
        // written, so the zeros of its initialisation pad each number to 12 bytes.
        char number[12] = {};
        std::snprintf(number, sizeof number, "%u", nIdentity);
        out.Write(number, sizeof number);
        for (int i = 1; i <= 8; ++i)
            out.WriteShortString(walker.GetPartField(i));
        out.WriteShortString(walker.GetNamedValue(GetSecondName()));
        if (reference == kMissingReference)
            StopWithText(LoadText(IDS_EXPORT_WALK_FAILED));
        ++nRecords;
        // Summed in 64 bits so that the clamp below can take effect instead of the sum wrapping.
        // Groups "R1" and "U10" add 3 and 4.
        nNameArea += static_cast<uint64_t>(group.GetLength()) + 1;
        while (walker.Run(1))
            WritePinEntry(out);
        // The length excludes its own four bytes: a record from offset 1400 to 1500 stores 96.
        out.PatchU32(nStart, static_cast<uint32_t>(out.GetSize() - nStart - 4));
        if (!PollCancel())
            break;
    }
    // The 2 covers the leader's length byte and its terminating zero. With a leader of 6
    // characters the record count lies at offset 8 and the name area size at 12.
    const size_t nCounts = static_cast<size_t>(LoadText(IDS_EXPORT_PARTS_LEADER).GetLength()) + 2;
    out.PatchU32(nCounts, nRecords);
    out.PatchU32(nCounts + 4, static_cast<uint32_t>(std::min<uint64_t>(nNameArea, UINT32_MAX)));
}

void CExportJobA::WriteNets() {
    CJobOutput& out = *m_pNets;
    while (NextNet()) {
        CStatus status;
        CMultiObject* pNet = GetCurrentNet();
        const CString name = pNet->GetDisplayName(status);
        if (NextNetMember()) {
            // The first member alone decides the head's class byte; the loop below only runs the
            // remaining members out before the pins are read.
            const int32_t nType = SignalTypeOf(GetCurrentMember());
            out.WriteStringId(IDS_EXPORT_KW_NET);
            // The file has its own numbering: signal types 0, 1 and 2 become 2, 3 and 1, and other
            // types become 0.
            out.WriteByte(nType == 0 ? 2 : nType == 1 ? 3 : nType == 2 ? 1 : 0);
            out.WriteShortString(name);
            while (NextNetMember()) {
            }
        } else if (pNet->GetStateFlag(status) & 1) {
            out.WriteByte(static_cast<uint8_t>(LoadText(IDS_EXPORT_NET_HEAD_GLOBAL)[0]));
            out.WriteShortString(name);
        } else {
            out.WriteByte(static_cast<uint8_t>(LoadText(IDS_EXPORT_NET_HEAD_PLAIN)[0]));
            out.WriteByte(3);
            out.WriteShortString(name);
            out.WriteU16(0);
        }
        while (NextNetPin()) {
            const CString instance = GetPinInstanceName();
            // A pin whose instance has no name gets no entry, so a net can consist of its head and
            // the closing zero.
            if (instance.IsEmpty())
                continue;
            out.WriteShortString(instance);
            out.WriteShortString(GetPinNumber());
            out.WriteShortString(GetPinName());
            out.WriteShortString(CString("00"));
            out.WriteShortString(GetPropertyText(GetCurrentPinInstance(), IDS_EXPORT_PROP_TITLE));
            out.WriteShortString(GetPropertyText(GetCurrentPinInstance(), IDS_EXPORT_PROP_THIRD_TEXT));
            const int32_t nType = SignalTypeOf(GetCurrentPin());
            out.WriteByte(static_cast<uint8_t>(nType >= 0 && nType <= 7 ? nType : 3));
        }
        // An entry begins with the length of a name that is not empty, so a zero in that place
        // marks the end of the net.
        out.WriteByte(0);
    }
}

// The notes' runs under a heading each (see CJob::ForEachNoteRun).
void CExportJobA::WriteNotes() {
    CJobOutput& out = *m_pNotes;
    ForEachNoteRun(
        [&] {
            out.Write(CString(kNotesHeading));
            out.WriteStringId(IDS_EXPORT_LINE_END);
        },
        [&](const CString& text) {
            out.Write(text);
            out.WriteStringId(IDS_EXPORT_LINE_END);
        });
}
