/*
 * Walks a design's instance tree, sorts its parts into groups by reference with one slot per unit,
 * and then hands out groups, pins, file names and connections one at a time. Collect fills the
 * tables; NextGroup must then select a group before Run or the part texts give anything, and
 * NextConnection must do the same for NextConnectionPin. The sweeps keep their position in members
 * and rewind at their end, so they can be repeated. A failure while collecting clears the alive
 * flag, after which the Next calls answer FALSE and the part texts are empty. The flags given at
 * construction decide which optional tables exist and whether property texts are read from a part
 * or from its master.
 */
#include "export/framework/model_walker.h"

#include "connect/instance_item.h"
#include "converters/common/converter_host.h"
#include "converters/common/converter_utils.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/range_name.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "export/framework/export_strings.h"
#include "export/framework/walk_strings.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"

#include <algorithm>

namespace {

// What GetDefinitionName puts after a kind-13 master's file title, and gives for other masters.
constexpr const char* kKind13DefinitionText = ".part";
constexpr const char* kOtherDefinitionText = "element";

CString Text(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

CString PropertyName(UINT nID) {
    return Text(nID);
}

// A null master gives null too, as dynamic_cast passes null through, so callers need no test of
// their own.
CKind13Element* AsKind13(CElementItem* pMaster) {
    return dynamic_cast<CKind13Element*>(pMaster);
}

// The unit list of a kind-13 master; null for other masters.
CNamedList* UnitList(CElementItem* pMaster) {
    CKind13Element* p = AsKind13(pMaster);
    return p != nullptr ? p->GetList() : nullptr;
}

// A pin without a signal, or with an object of another class in its place, counts as type 0.
int32_t PinType(const CPin* pPin) {
    CStatus status;
    auto* pSignal = dynamic_cast<CSignalItem*>(pPin->GetSignal(status));
    return pSignal != nullptr ? pSignal->GetSignalType() : 0;
}

// Case-blind comparison keys (ASCII and Latin-1 folded, as the platform folds).
std::string FoldedKey(const CString& text) {
    CString folded = text;
    folded.MakeUpper();
    return std::string(folded.GetString());
}

} // namespace

// --- The instance stack ---

CInstanceItem* CInstanceStack::Pop() {
    if (m_items.empty())
        return nullptr;
    CInstanceItem* pLast = m_items.back();
    m_items.pop_back();
    return pLast;
}

// Instances of one definition are one block of the netlists: the definition decides.
bool CInstanceStack::ContainsSameMaster(const CInstanceItem* pInstance) const {
    // Definitions are compared by address, so two different definitions that share a name do not
    // match.
    CStatus status;
    const CModelObject* pDefinition = pInstance->GetDefinition(status);
    return std::any_of(m_items.begin(), m_items.end(), [&](const CInstanceItem* p) {
        CStatus itemStatus;
        return p->GetDefinition(itemStatus) == pDefinition;
    });
}

// One stack for all walk jobs of the process, created at the first call. The repeat test in
// CollectLevel therefore also sees what earlier jobs pushed and nobody has popped.
CInstanceStack& SharedInstanceStack() {
    static CInstanceStack s_stack;
    return s_stack;
}

// --- The walker ---

CModelWalkJob::CModelWalkJob(CModelDocument* pDesign, uint32_t nFlags)
    : m_pDesign(pDesign), m_nFlags(nFlags), m_pGroups(std::make_unique<COrderedTextMap<CUnitSlots>>()) {
    // A table whose flag is not set stays null, and the other methods read null as "not wanted":
    // without kKeepNames, for instance, NextConnection answers FALSE at its first call.
    if (nFlags & kKeepNames)
        m_pNames = std::make_unique<COrderedTextMap<CInstanceItem*>>();
    if (nFlags & kKeepFileNames)
        m_pFileNames = std::make_unique<COrderedTextMap<CUnitSlots*>>();
    if (nFlags & kKeepStack)
        m_pStack = std::make_unique<CInstanceStack>();
    // The document counts its text slots from 1 and the array from 0, so slot 1 lands in
    // m_fieldNames[0]. With a null design the names are not read, and GetPartField returns an
    // empty text for a field without a name.
    for (int i = 0; pDesign != nullptr && i < 8; ++i) {
        CStatus status;
        m_fieldNames[i] = pDesign->GetTextSlot(i + 1, status);
    }
}

CModelWalkJob::~CModelWalkJob() = default;

uint32_t CModelWalkJob::IdentityWord(const CInstanceItem* pInstance) {
    return pInstance != nullptr ? static_cast<uint32_t>(pInstance->GetNumber()) : 0;
}

BOOL CModelWalkJob::Start(const CString& statusText) {
    m_statusText = statusText;
    return PollCancel();
}

// A cancel is the job's to act on: the walker leaves the window open, so that the job's next poll
// sees the same answer and stops.
BOOL CModelWalkJob::PollCancel() {
    if (++m_nPollCounter >= 10)
        m_nPollCounter = 0;
    return m_bAlive;
}

// The specific message first; each enclosing level of the pass then adds the walk's own.
void CModelWalkJob::Fail(const CString& text) {
    // The flag goes down before the throw, so the job stays stopped even if a handler further up
    // swallows the exception. Callers rely on the throw to leave them: AddPart has no return after
    // its calls and would otherwise go on to use a null list entry.
    m_bAlive = FALSE;
    ShowError(text, TRUE, nullptr);
    ThrowAppErrorText(text);
}

// Falls back to the part when its master is missing, so a non-null part always yields an object to
// read from.
CModelObject* CModelWalkJob::TextSource(CInstanceItem* pPart) const {
    if ((m_nFlags & kFromMaster) && pPart->GetMaster() != nullptr)
        return pPart->GetMaster();
    return pPart;
}

// A failed read and an empty property look the same to the caller, which lets PartReference and
// AddPart choose their fallbacks with a single IsEmpty test.
CString CModelWalkJob::ReadText(CModelObject* pObject, UINT nNameId) const {
    CStatus status;
    CString text = pObject->GetPropertyText(PropertyName(nNameId), status);
    return status.IsFailure() ? CString() : text;
}

CString CModelWalkJob::PartReference(CInstanceItem* pPart) const {
    CModelObject* pSource = TextSource(pPart);
    CString reference = ReadText(pSource, IDS_EXPORT_PROP_OWN_NAME);
    if (reference.IsEmpty())
        reference = ReadText(pSource, IDS_EXPORT_PROP_NAME);
    return reference;
}

void CModelWalkJob::Collect(CInstanceItem* pInstance) {
    if (pInstance == nullptr) {
        m_bAlive = FALSE;
        ThrowAppErrorId(IDS_EXPORT_WALK_FAILED);
    }
    try {
        CollectLevel(pInstance);
    } catch (CException*) {
        // Marks the job dead and keeps a text for it, then passes the same exception object on. It
        // is not deleted here because the handler that finally ends it still needs it.
        m_bAlive = FALSE;
        m_errorText = Text(IDS_EXPORT_WALK_FAILED);
        throw;
    }
}

// Depth first, in child order. A resolved child is a block: it is recorded in the optional tables
// and, with kDescend, entered. An unresolved child is a part and goes to AddPart. Children without
// a master are passed over.
void CModelWalkJob::CollectLevel(CInstanceItem* pInstance) {
    for (int i = 0; i < pInstance->GetChildCount(); ++i) {
        CInstanceItem* pChild = pInstance->GetChild(i);
        CElementItem* pMaster = pChild->GetMaster();
        if (pMaster == nullptr)
            continue;
        CStatus status;
        if (!pChild->IsUnresolved(status)) {
            if (m_pNames != nullptr) {
                CStatus nameStatus;
                m_pNames->Set(pMaster->GetName(nameStatus), pChild);
            }
            if (m_pStack != nullptr) {
                // With kFromMaster a definition already on the shared stack is not entered again,
                // so two instances of one block contribute its parts once. The name table was
                // updated before this test and therefore sees the second instance as well.
                if ((m_nFlags & kFromMaster) && SharedInstanceStack().ContainsSameMaster(pChild))
                    continue;
                // Pushed before the descent, so that with kFromMaster a definition met again
                // inside itself is recognised and the recursion ends. The shared stack answers the
                // repeat test; the job's own stack records what this job added.
                SharedInstanceStack().Push(pChild);
                m_pStack->Push(pChild);
            }
            if (m_nFlags & kDescend) {
                try {
                    CollectLevel(pChild);
                } catch (CException*) {
                    // The inner level reported its own message; this one adds the walk's.
                    ShowError(Text(IDS_EXPORT_WALK_FAILED), TRUE, nullptr);
                    throw;
                }
            }
            continue;
        }
        AddPart(pChild, pMaster);
    }
}

// Files one part under its reference, in the slot of its unit. A master without pins or a part
// without a reference is skipped in silence; an unnumbered reference, an unknown unit, a different
// unit list or an occupied slot ends the walk through Fail.
void CModelWalkJob::AddPart(CInstanceItem* pPart, CElementItem* pMaster) {
    if (pMaster->GetPinCount() == 0)
        return;
    const CString reference = PartReference(pPart);
    if (reference.IsEmpty())
        return;
    // One question mark anywhere in the reference is enough, as in "R?". Grouping such parts would
    // put unrelated ones under the same key.
    if (reference.Find('?') >= 0)
        Fail(Text(IDS_EXPORT_UNNUMBERED_REFERENCE));
    CNamedList* pList = UnitList(pMaster);
    CStatus status;
    // At least 1 even for an empty list or a master without one, so a group always has a slot 0
    // for a part that names no unit.
    const int nUnits = pList != nullptr ? std::max(1, pList->GetCount(status)) : 1;
    int nUnit = 0;
    CString unitName;
    if (nUnits > 1) {
        unitName = ReadText(TextSource(pPart), IDS_EXPORT_PROP_UNIT);
        // An empty unit name is not looked up but refused like an unknown one: with several units
        // there is no default slot to put the part in.
        CListEntry* pEntry = unitName.IsEmpty() ? nullptr : pList->FindByName(unitName, status);
        if (pEntry == nullptr)
            Fail(Text(IDS_EXPORT_NO_UNIT_NAME));
        // Keeps the index inside the slots made below: with 4 units, an entry index of 4 becomes 3
        // and -1 becomes 0.
        nUnit = std::clamp(pEntry->GetIndex(status), 0, nUnits - 1);
    }
    CStatus nameStatus;
    const CString listName = pList != nullptr ? pList->GetName(nameStatus) : CString();
    if (CUnitSlots* pSlots = m_pGroups->Find(reference)) {
        // Units of another list are refused before the slot is read: that list may have more
        // units than the slots the reference's first part made.
        const auto first =
            std::find_if(pSlots->begin(), pSlots->end(), [](CInstanceItem* p) { return p != nullptr; });
        // The first filled slot can speak for the whole group, because each later part had to pass
        // this test before it was stored. Two masters without a list compare equal as null; the
        // second part is then refused by the occupied-slot test below.
        if ((first != pSlots->end() && UnitList((*first)->GetMaster()) != pList) ||
            static_cast<size_t>(nUnit) >= pSlots->size()) {
            CString message = Text(IDS_EXPORT_UNIT_LISTS_DIFFER);
            // Replaced by hand because the message takes three texts, one more than
            // AfxFormatString2 fills in.
            message.Replace("%1", reference + unitName);
            message.Replace("%2", listName);
            message.Replace("%3", reference);
            Fail(message);
        }
        // Two parts claim the same unit: if both have reference U1 and unit A, the second one is
        // refused with a message that names U1A. The part stored first is never overwritten.
        if ((*pSlots)[static_cast<size_t>(nUnit)] != nullptr) {
            CString message;
            AfxFormatString2(message, IDS_EXPORT_UNIT_TAKEN, reference + unitName, listName);
            Fail(message);
        }
        (*pSlots)[static_cast<size_t>(nUnit)] = pPart;
        return;
    }
    CUnitSlots slots(static_cast<size_t>(nUnits), nullptr);
    slots[static_cast<size_t>(nUnit)] = pPart;
    // The file name table keeps the address of the slots stored here, not a copy, so both tables
    // have to be cleared together, as FreeLists does.
    CUnitSlots& stored = m_pGroups->Set(reference, std::move(slots));
    if (m_pFileNames != nullptr) {
        // The file is looked for in three places, in this order: the master's own property, the
        // library path of a kind-13 master, and the name of the unit list. Only the file name part
        // of the result becomes the key.
        CString file = ReadText(pMaster, IDS_EXPORT_PROP_PART_FILE);
        if (file.IsEmpty())
            if (CKind13Element* p = AsKind13(pMaster))
                file = p->GetLibraryPath(status);
        if (file.IsEmpty())
            file = listName;
        m_pFileNames->Set(CPathName(file).GetFileName(), &stored);
    }
}

// The current group pointer leads into the table cleared here, so it is reset along with the
// current part and the position. The names gathered for NextConnection are kept.
void CModelWalkJob::FreeLists() {
    if (m_pGroups != nullptr)
        m_pGroups->Clear();
    if (m_pFileNames != nullptr)
        m_pFileNames->Clear();
    m_pCurrentGroup = nullptr;
    m_pCurrentPart = nullptr;
    m_nGroupPosition = 0;
}

// Takes over the caught exception: it is deleted here, so the caller must not touch it afterwards.
// A CAppException reports itself together with the message; for others the message alone is shown.
void CModelWalkJob::ReportCaught(CException* pException, UINT nMessage) {
    if (auto* pApp = dynamic_cast<CAppException*>(pException))
        pApp->ReportId(nMessage, TRUE, nullptr);
    else
        ShowErrorId(nMessage, TRUE, nullptr);
    pException->Delete();
}

// --- Groups ---

bool CModelWalkJob::StepGroup() {
    // Past the last group the position returns to 0 and the current group is dropped, so the next
    // call starts a new sweep from the first group.
    if (m_nGroupPosition >= m_pGroups->GetCount()) {
        m_nGroupPosition = 0;
        m_pCurrentGroup = nullptr;
        m_pCurrentPart = nullptr;
        return false;
    }
    auto& [reference, slots] = m_pGroups->At(m_nGroupPosition++);
    if (reference.IsEmpty() || slots.empty())
        ThrowAppErrorId(IDS_EXPORT_NO_GROUP);
    m_currentReference = reference;
    m_pCurrentGroup = &slots;
    // The representative: the filled slot of the lowest identity word.
    m_pCurrentPart = nullptr;
    // Slots with the words 40, 12 and 27 make the second one the representative. The comparison is
    // strict, so on a tie the earlier slot wins; with kFromMaster that decides between units that
    // share one master.
    uint32_t nLowest = 0;
    for (CInstanceItem* p : slots) {
        if (p == nullptr)
            continue;
        const uint32_t nWord = (m_nFlags & kFromMaster) && p->GetMaster() != nullptr
                                   ? static_cast<uint32_t>(p->GetMaster()->GetElementId())
                                   : IdentityWord(p);
        if (m_pCurrentPart == nullptr || nWord < nLowest) {
            m_pCurrentPart = p;
            nLowest = nWord;
        }
    }
    if (m_pCurrentPart == nullptr)
        ThrowAppErrorId(IDS_EXPORT_NO_GROUP);
    return true;
}

// No CException leaves this method: it is reported and the sweep is rewound, so a caller's loop
// ends just as it does after the last group.
BOOL CModelWalkJob::NextGroup() {
    PollCancel();
    if (!m_bAlive || m_pGroups == nullptr)
        return FALSE;
    try {
        return StepGroup() ? TRUE : FALSE;
    } catch (CException* pException) {
        ReportCaught(pException, IDS_EXPORT_NO_GROUP);
        m_nGroupPosition = 0;
        return FALSE;
    }
}

// Steps on until a group's reference text is new to this sweep: texts X, X, Y return the first and
// the third group. The set of seen texts lives between calls and is dropped only when NextGroup
// answers FALSE, so a loop left early is continued, not restarted, by the next call.
BOOL CModelWalkJob::NextDistinctGroup() {
    if (m_pDistinctGroups == nullptr)
        m_pDistinctGroups = std::make_unique<std::unordered_set<std::string>>();
    while (NextGroup())
        if (m_pDistinctGroups->insert(std::string(GetReferenceText().GetString())).second)
            return TRUE;
    m_pDistinctGroups.reset();
    return FALSE;
}

BOOL CModelWalkJob::NextFileName() {
    PollCancel();
    if (!m_bAlive || m_pFileNames == nullptr || m_nFilePosition >= m_pFileNames->GetCount()) {
        m_nFilePosition = 0;
        return FALSE;
    }
    m_currentFileName = m_pFileNames->At(m_nFilePosition++).first;
    return TRUE;
}

// One bit per unit, the first slot highest: 4 slots with the first and third filled give binary
// 1010, which is 10. A group of one slot gives 0 although its slot is filled. With 20 slots the
// loop starts at index 4, which gets bit 15.
uint16_t CModelWalkJob::GetUnitSlotMask() {
    PollCancel();
    if (!m_bAlive || m_pCurrentGroup == nullptr || m_pCurrentGroup->size() < 2)
        return 0;
    const size_t n = m_pCurrentGroup->size();
    uint16_t nMask = 0;
    // Only the last 16 slots have a bit.
    for (size_t i = n > 16 ? n - 16 : 0; i < n; ++i)
        if ((*m_pCurrentGroup)[i] != nullptr)
            nMask = static_cast<uint16_t>(nMask | (1u << (n - 1 - i)));
    return nMask;
}

// --- Pins of the current group ---

bool CModelWalkJob::HasPinText(const CString& text) const {
    const std::string key = FoldedKey(text);
    return std::any_of(m_pins.begin(), m_pins.end(),
                       [&](const CPinRecord& r) { return FoldedKey(r.text) == key; });
}

void CModelWalkJob::AddRecord(CPinRecord record) {
    // The first record of a pin text wins. A repeat, even in other letter case, is dropped before
    // it reaches m_unitPins, so the sets there count only texts that were kept.
    if (HasPinText(record.text))
        return;
    m_unitPins[std::string(record.secondName.GetString())].insert(FoldedKey(record.text));
    m_pins.push_back(std::move(record));
}

// The slot must hold a part, which BuildPins checks before calling. pEntry may be null; then no
// unit suffix is added and the pin texts come from the pins themselves.
void CModelWalkJob::AddUnitPins(int nSlot, int nSlots, CListEntry* pEntry) {
    CInstanceItem* pPart = (*m_pCurrentGroup)[static_cast<size_t>(nSlot)];
    CElementItem* pMaster = pPart->GetMaster();
    const bool bKind13 = AsKind13(pMaster) != nullptr;
    CStatus status;
    CString unitName = pEntry != nullptr ? pEntry->GetName(status) : CString();
    CChildIter pins(pMaster, FALSE);
    while (CPin* pPin = pins.NextPin(status)) {
        const int nNumber = pPin->GetIndex(status);
        // A nonzero value code at the pin's index leaves that pin out for this unit.
        if (bKind13 && pEntry != nullptr && pEntry->GetValueCodeAt(nNumber, status) != 0)
            continue;
        const CString pinName = pPin->GetPinName(status);
        std::vector<CString> members;
        CString base;
        int nFirst = 0, nLast = 0;
        if (ParseRangeName(pinName, base, nFirst, nLast)) {
            // The range may run either way: 7 down to 0 gives |0 - 7| + 1 = 8 members, and each
            // becomes a record of its own.
            const int nCount = std::abs(nLast - nFirst) + 1;
            for (int k = 0; k < nCount; ++k)
                members.push_back(RangeMemberAt(pinName, k));
        } else {
            members.push_back(pinName);
        }
        for (const CString& member : members) {
            CPinRecord record;
            record.nNumber = nNumber;
            record.secondName = member;
            record.name = member;
            // In a group of several slots, pin CLK of unit A is named CLK_A. The second name stays
            // plain CLK, which is how BuildPins later finds the same pin in other units.
            if (nSlots > 1 && pEntry != nullptr)
                record.name += "_" + unitName;
            if (bKind13 && pEntry != nullptr) {
                CStatus valueStatus;
                record.text = pEntry->GetValueAt(nNumber, valueStatus);
                if (valueStatus.IsFailure())
                    record.text.Empty();
            } else {
                record.text = pPin->GetDefinitionText(status);
            }
            // Must come before the member is added below, so that a range without a pin text still
            // has something to build on. With text 5 and member D3 the result is "5:D3"; if the
            // members kept the bare 5, AddRecord would drop all but the first.
            if (record.text.IsEmpty())
                record.text = record.name;
            // A range's members share their pin's number text: the member tells them apart.
            if (members.size() > 1)
                record.text += ":" + member;
            record.nType = PinType(pPin);
            // Only kind-13 masters have a unit list, so a part of another master sits alone in
            // slot 0.
            record.nSlot = bKind13 ? nSlot : 0;
            record.nUnits = nSlots;
            AddRecord(std::move(record));
        }
    }
}

// Supplies the pins of a unit that has no part in the group. With no instance to ask, they come
// from the signals of the first drawing behind the unit's list entry; an entry without a target,
// or whose first item is not a drawing, adds nothing.
void CModelWalkJob::MergeUnitPins(CListEntry* pEntry, int nSlot, int nSlots) {
    CStatus status;
    CStringListItem* pItem = pEntry->GetTarget(status);
    if (pItem == nullptr)
        return;
    CStringListIter drawings(pItem);
    auto* pDrawing = dynamic_cast<CDrawing*>(drawings.Next(status));
    if (pDrawing == nullptr)
        return;
    const CString unitName = pEntry->GetName(status);
    CStatus listStatus;
    const int nListCount = pEntry->GetList() != nullptr ? pEntry->GetList()->GetCount(listStatus) : 1;
    for (int i = 0; i < pEntry->GetSlotCount(); ++i) {
        CStatus signalStatus;
        CSignalItem* pSignal = pDrawing->GetSignalAt(i, signalStatus);
        // A signal missing from the drawing costs only its own pin: the user is warned and the
        // remaining ones are still merged.
        if (pSignal == nullptr) {
            CString message;
            CStatus textStatus;
            AfxFormatString1(message, IDS_EXPORT_UNIT_SIGNAL_MISSING, pDrawing->GetName(textStatus));
            ShowWarning(message, FALSE, nullptr);
            continue;
        }
        PollCancel();
        if (pEntry->GetValueCodeAt(i, status) != 0)
            continue;
        CPinRecord record;
        record.secondName = pSignal->GetDisplayName(status);
        record.name = record.secondName;
        if (nSlots > 1)
            record.name += "_" + unitName;
        record.nNumber = i;
        CStatus valueStatus;
        record.text = pEntry->GetValueAt(i, valueStatus);
        if (valueStatus.IsFailure() || record.text.IsEmpty())
            record.text = record.secondName;
        record.nType = pSignal->GetSignalType();
        record.nSlot = nSlot;
        record.nUnits = nListCount;
        AddRecord(std::move(record));
    }
}

// Rebuilds the pin list of the current group. The lists are cleared before the guard, so a dead
// job or a missing group leaves an empty list, which Run takes as "no pins". A nonzero nMode also
// brings in the units nobody has placed.
void CModelWalkJob::BuildPins(int nMode) {
    m_pins.clear();
    m_unitPins.clear();
    m_nPinPosition = 0;
    PollCancel();
    if (!m_bAlive || m_pCurrentGroup == nullptr || m_pCurrentPart == nullptr)
        return;
    const int nSlots = static_cast<int>(m_pCurrentGroup->size());
    // The representative's list serves every slot, since AddPart refused parts whose list differed
    // from the group's.
    CNamedList* pList = UnitList(m_pCurrentPart->GetMaster());
    for (int i = 0; i < nSlots; ++i) {
        CStatus status;
        CListEntry* pEntry = pList != nullptr ? pList->GetItem(i, status) : nullptr;
        if ((*m_pCurrentGroup)[static_cast<size_t>(i)] != nullptr)
            AddUnitPins(i, nSlots, pEntry);
        else if (nMode != 0 && pEntry != nullptr)
            MergeUnitPins(pEntry, i, nSlots);
    }
    // A pin all units share under one pin text loses its unit suffix.
    for (CPinRecord& record : m_pins) {
        if (record.nUnits <= 1)
            continue;
        // Has to wait until the loop above has seen all slots. If units A and B both have VCC
        // under text 14, one record VCC_A was kept, the set for VCC holds one text, and the name
        // becomes VCC. If IN has text 1 in A and 4 in B, the set holds two, and IN_A and IN_B stay
        // apart.
        const auto it = m_unitPins.find(std::string(record.secondName.GetString()));
        if (it != m_unitPins.end() && it->second.size() > 1)
            continue;
        // Cut at the last underscore, so that earlier ones in the pin's own name survive:
        // DATA_IN_B becomes DATA_IN.
        const int nCut = record.name.ReverseFind('_');
        if (nCut >= 0)
            record.name = record.name.Left(nCut);
    }
}

// Hands out one pin per call through the current-pin members. The first call of a sweep builds the
// list, and only there does nMode count; FALSE marks the end and readies the next sweep. Finish a
// sweep before stepping to another group, because a call in mid-sweep does not rebuild the list.
BOOL CModelWalkJob::Run(int nMode) {
    if (!m_bPinSweep) {
        BuildPins(nMode);
        if (m_pins.empty())
            return FALSE;
        m_bPinSweep = true;
    }
    if (m_nPinPosition >= m_pins.size()) {
        m_pins.clear();
        m_nPinPosition = 0;
        m_bPinSweep = false;
        return FALSE;
    }
    const CPinRecord& record = m_pins[m_nPinPosition++];
    m_pinName = record.name;
    m_pinText = record.text;
    m_nPinType = record.nType;
    m_nPinNumber = record.nNumber;
    // Null for a pin that MergeUnitPins added, because its slot holds no part; a user of
    // m_pPinPart has to expect that.
    m_pPinPart = record.nSlot >= 0 && static_cast<size_t>(record.nSlot) < m_pCurrentGroup->size()
                     ? (*m_pCurrentGroup)[static_cast<size_t>(record.nSlot)]
                     : nullptr;
    return TRUE;
}

// --- Texts of the current group ---

CString CModelWalkJob::GetNamedValue(const CString& templ) {
    if (!m_bAlive || m_pCurrentPart == nullptr)
        return CString();
    CString output;
    ReadNamedValue(TextSource(m_pCurrentPart), templ, output);
    return output;
}

CString CModelWalkJob::GetPropertyText(const CString& templ) {
    if (!m_bAlive || m_pCurrentPart == nullptr)
        return CString();
    CString output;
    // A result of 0 is taken as unreadable: the user gets a warning that names the part, and the
    // output is returned as it stands. GetNamedValue makes the same read without the warning.
    if (ReadNamedValue(TextSource(m_pCurrentPart), templ, output) == 0) {
        CString message;
        AfxFormatString1(message, IDS_EXPORT_PART_TEXT_UNREADABLE, PartReference(m_pCurrentPart));
        ShowWarning(message, FALSE, nullptr);
    }
    return output;
}

// Fields count from 1 to 8, as in the document. A number outside that range, a field the design
// does not name and a failed read all give an empty text.
CString CModelWalkJob::GetPartField(int i) {
    if (!m_bAlive || m_pCurrentPart == nullptr || i < 1 || i > 8 || m_fieldNames[i - 1].IsEmpty())
        return CString();
    CStatus status;
    CString text = TextSource(m_pCurrentPart)->GetPropertyText(m_fieldNames[i - 1], status);
    return status.IsFailure() ? CString() : text;
}

CString CModelWalkJob::GetDefinitionName() {
    if (!m_bAlive || m_pCurrentPart == nullptr)
        return CString();
    CStatus status;
    if (CKind13Element* p = AsKind13(m_pCurrentPart->GetMaster())) {
        const CString path = p->GetLibraryPath(status);
        // Without a library path the list name takes its place, so a definition can still be
        // named.
        return CPathName(path.IsEmpty() ? p->GetListName(status) : path).m_strTitle + kKind13DefinitionText;
    }
    return kOtherDefinitionText;
}

CString CModelWalkJob::GetReferenceText() {
    if (!m_bAlive || m_pCurrentPart == nullptr)
        return CString();
    // The entry of a unit names the unit alone ("A", or nothing for a part of one unit): the list
    // is what the units of every group of that part share.
    CStatus status;
    CElementItem* pMaster = m_pCurrentPart->GetMaster();
    CString text;
    if (CKind13Element* p = AsKind13(pMaster))
        text = p->GetListName(status);
    else if (pMaster != nullptr)
        text = pMaster->GetName(status);
    // The warning identifies the part by its reference, as the text that would normally name it is
    // the one that could not be read.
    if (pMaster == nullptr || status.IsFailure()) {
        CString message;
        AfxFormatString1(message, IDS_EXPORT_PART_TEXT_UNREADABLE, PartReference(m_pCurrentPart));
        ShowWarning(message, FALSE, nullptr);
        return CString();
    }
    return text;
}

// --- Hierarchy ---

BOOL CModelWalkJob::NextConnection() {
    PollCancel();
    if (!m_bAlive || m_pNames == nullptr || m_nConnectionPosition >= m_pNames->GetCount()) {
        m_nConnectionPosition = 0;
        m_pConnection = nullptr;
        return FALSE;
    }
    auto& [name, pInstance] = m_pNames->At(m_nConnectionPosition);
    // An unusable entry also answers FALSE, but the position stays on it and m_errorText is set,
    // which tells this case from the end of the table.
    if (name.IsEmpty() || pInstance == nullptr) {
        m_errorText = Text(IDS_EXPORT_NO_CONNECTION);
        return FALSE;
    }
    ++m_nConnectionPosition;
    m_connectionName = name;
    m_pConnection = pInstance;
    // Forgets the previous block's pins: -1 makes NextConnectionPin gather those of the new
    // master. Without the reset, a pin sweep left halfway would go on with the old block.
    m_pConnectionObject = nullptr;
    m_nMemberNumber = -1;
    m_nConnectionPin = -1;
    return TRUE;
}

// Works like NextDistinctGroup, with the connection's file title as the key, so blocks that share
// a title are returned once per sweep.
BOOL CModelWalkJob::NextDistinctConnection() {
    if (m_pDistinctConnections == nullptr)
        m_pDistinctConnections = std::make_unique<std::unordered_set<std::string>>();
    while (NextConnection())
        if (m_pDistinctConnections->insert(std::string(GetConnectionFileTitle().GetString())).second)
            return TRUE;
    m_pDistinctConnections.reset();
    return FALSE;
}

// Two sweeps in one: the pins of the current block's master and, inside a pin whose name is a
// range, its members. Each call moves on by one member, or by one pin when no range is open.
BOOL CModelWalkJob::NextConnectionPin() {
    PollCancel();
    if (!m_bAlive || m_pConnection == nullptr || m_pConnection->GetMaster() == nullptr)
        return FALSE;
    if (m_nConnectionPin < 0) {
        m_connectionPins.clear();
        CChildIter pins(m_pConnection->GetMaster(), FALSE);
        CStatus status;
        while (CPin* pPin = pins.NextPin(status))
            m_connectionPins.push_back(pPin);
        m_nConnectionPin = 0;
        m_pConnectionObject = nullptr;
        m_nMemberNumber = -1;
    }
    // The next member of the current range, toward its last number.
    if (m_nMemberNumber >= 0 && m_nMemberNumber != m_nMemberLast) {
        // For a range from 3 to 1 the call that opened the pin set 3; the next two give 2 and 1.
        // Once the number equals the last one, the following call goes on to the next pin.
        m_nMemberNumber += m_nMemberLast > m_nMemberNumber ? 1 : -1;
        return TRUE;
    }
    if (static_cast<size_t>(m_nConnectionPin) >= m_connectionPins.size()) {
        m_connectionPins.clear();
        m_nConnectionPin = -1;
        m_pConnectionObject = nullptr;
        m_nMemberNumber = -1;
        return FALSE;
    }
    // The index already points at the next pin after this line; the current one is held in
    // m_pConnectionObject.
    m_pConnectionObject = m_connectionPins[static_cast<size_t>(m_nConnectionPin++)];
    CStatus status;
    CString base;
    int nFirst = 0, nLast = 0;
    if (ParseRangeName(m_pConnectionObject->GetPinName(status), base, nFirst, nLast)) {
        m_nMemberNumber = nFirst;
        m_nMemberLast = nLast;
    } else {
        // -1 marks a plain pin, so neither the step above nor GetConnectionName treats it as a
        // range.
        m_nMemberNumber = -1;
    }
    return TRUE;
}

CString CModelWalkJob::GetConnectionName(BOOL bWithMember) {
    if (m_pConnectionObject == nullptr)
        return CString();
    CStatus status;
    const CString name = m_pConnectionObject->GetPinName(status);
    // Builds the name of the current member: base D and number 2 give "D2". Without bWithMember a
    // range keeps its full name, the same for each of its members.
    if (bWithMember && m_nMemberNumber >= 0) {
        const CString base = GetRangeBaseName(name);
        if (!base.IsEmpty()) {
            CString member;
            member.Format("%s%d", base.GetString(), m_nMemberNumber);
            return member;
        }
    }
    return name;
}

CString CModelWalkJob::GetConnectionText() {
    PollCancel();
    if (!m_bAlive || m_pConnection == nullptr)
        return CString();
    CModelObject* pSource = m_pConnection;
    if ((m_nFlags & kFromMaster) && m_pConnection->GetMaster() != nullptr)
        pSource = m_pConnection->GetMaster();
    CStatus status;
    CString text = pSource->GetPropertyText(PropertyName(IDS_EXPORT_PROP_OWN_NAME), status);
    // A failed read is reported and gives an empty text, whereas a property that is merely empty
    // falls back to the name the connection was filed under, its master's.
    if (status.IsFailure()) {
        ShowErrorId(IDS_EXPORT_CONNECTION_UNREADABLE, TRUE, nullptr);
        return CString();
    }
    return text.IsEmpty() ? m_connectionName : text;
}

// The definitions of a design share its file: a definition stands for the file a block's master
// came from, so that the blocks of one definition are one block of the netlists.
CString CModelWalkJob::GetConnectionFileTitle() {
    if (!(m_nFlags & kFromMaster))
        return GetConnectionText();
    if (!m_bAlive || m_pConnection == nullptr)
        return CString();
    CStatus status;
    // Two instances of one definition get the same title here, which lets NextDistinctConnection
    // return them as one block.
    CModelObject* pDefinition = m_pConnection->GetDefinition(status);
    return pDefinition != nullptr ? CPathName(pDefinition->GetName(status)).m_strTitle : CString();
}
