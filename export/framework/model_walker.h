// CModelWalkJob: the model walker every export job owns. One collecting pass over an instance
// tree gathers the placed parts (leaf instances) and the hierarchical instances; the parts are
// grouped by reference text into unit-slot arrays (one slot per unit of the part). The walker
// then serves the job as cursors: the groups, the distinct groups, the master file names, the
// pins of the current group, and the hierarchical instances (the connections) with their pins.
//
// Every order that reaches a file is a defined one: groups, file names and connections come in
// the order the pass first met them (the instance tree's child order), pins in the order of the
// units' slots and the masters' pins. Two walks of one design give the same sequences.
//
// Cursors return 1 while an item is current and 0 after the last; the call after 0 starts a new
// sweep. A dead walker's cursors return 0 and its text getters an empty text.
//
//     CModelWalkJob walker(pDesign, CModelWalkJob::kDescend | CModelWalkJob::kKeepNames);
//     walker.Collect(pTopInstance);           // throws CAppException* after reporting
//     while (walker.NextGroup())
//         while (walker.Run(1))
//             ... walker.GetPinName(), walker.GetPinNumber(), walker.GetPinPart() ...
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CElementItem;
class CException;
class CInstanceItem;
class CListEntry;
class CModelDocument;
class CModelObject;
class CPin;

// Instances in the order they were pushed.
class CInstanceStack {
public:
    void Push(CInstanceItem* pInstance) { m_items.push_back(pInstance); }
    // The last instance pushed, removed; null when empty.
    CInstanceItem* Pop();
    // A stored instance's master has the name of the given instance's master (exact).
    bool ContainsSameMaster(const CInstanceItem* pInstance) const;
    void Clear() { m_items.clear(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<CInstanceItem*> m_items;
};

// The stack every walker of the run shares: the masters already met, for walks that visit each
// master once. The top-level jobs empty it before they start.
CInstanceStack& SharedInstanceStack();

// Texts keyed by their bytes, in insertion order.
template <class Value>
class COrderedTextMap {
public:
    // The value of the key, null when absent.
    Value* Find(const CString& key) {
        auto it = m_index.find(std::string(key.GetString()));
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    // Adds the key at the end; an existing key keeps its place and takes the value.
    Value& Set(const CString& key, Value value) {
        auto [it, bNew] = m_index.try_emplace(std::string(key.GetString()), m_entries.size());
        if (bNew)
            m_entries.emplace_back(key, std::move(value));
        else
            m_entries[it->second].second = std::move(value);
        return m_entries[it->second].second;
    }
    size_t GetCount() const { return m_entries.size(); }
    std::pair<CString, Value>& At(size_t i) { return m_entries[i]; }
    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

private:
    std::vector<std::pair<CString, Value>> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

class CModelWalkJob {
public:
    // Walk flags (given by the job).
    enum : uint32_t {
        kDescend = 0x01,       // collect hierarchical instances recursively
        kKeepNames = 0x02,     // keep the hierarchy names (master name -> instance)
        kKeepStack = 0x04,     // keep the hierarchy stack
        kKeepFileNames = 0x08, // keep the masters' file names
        kFromMaster = 0x20,    // part texts from the part's master; each master once
    };

    // A pin of the current group, as Run lists it.
    struct CPinRecord {
        CString name;       // with the unit suffix where the units differ
        CString secondName; // the member name
        CString text;       // the pin text (its number text)
        int32_t nType = 0;
        int32_t nSlot = 0;
        int32_t nNumber = 0; // the pin's signal index
        int32_t nUnits = 1;
    };

    CModelWalkJob(CModelDocument* pDesign, uint32_t nFlags);
    virtual ~CModelWalkJob();
    CModelWalkJob(const CModelWalkJob&) = delete;
    CModelWalkJob& operator=(const CModelWalkJob&) = delete;

    // Stores the status text and polls; alive.
    BOOL Start(const CString& statusText);
    BOOL PollCancel();
    // The collecting pass over the instance's children. Any error is reported (its message, then
    // 2845 once for each enclosing level) and leaves as a CAppException*; the walker is dead.
    void Collect(CInstanceItem* pInstance);
    // Deletes the groups.
    void FreeLists();

    // --- Groups ---
    BOOL NextGroup();
    // The groups of part definitions not met before in the sweep (GetReferenceText).
    BOOL NextDistinctGroup();
    BOOL NextFileName();
    // The pins of the current group (mode 1 also lists the pins of units that are not placed).
    BOOL Run(int nMode);
    // Bit (n - 1 - i) for each filled slot i of a group of n > 1 slots; 0 for one slot.
    uint16_t GetUnitSlotMask();

    // --- Texts of the current group ---
    // The template read over the current part (its master with kFromMaster); warning 2893 when it
    // cannot be read.
    CString GetPropertyText(const CString& templ);
    CString GetDefinitionName();
    // The part definition the current group places, which the distinct groups tell apart: for a
    // kind-13 master the list of its units (a design holds one list of a name), for another master
    // its name. Warning 2893 when it cannot be read.
    CString GetReferenceText();
    // The part field i (1..8): the property named by the design's default text slot i.
    CString GetPartField(int i);
    CString GetNamedValue(const CString& templ);

    // --- Hierarchy ---
    BOOL NextConnection();
    BOOL NextDistinctConnection();
    BOOL NextConnectionPin();
    // The current connection object's name; with the member, a range's base and member number.
    CString GetConnectionName(BOOL bWithMember);
    CString GetConnectionText();
    CString GetConnectionFileTitle();

    // --- State ---
    BOOL IsAlive() const { return m_bAlive; }
    uint32_t GetFlags() const { return m_nFlags; }
    const CString& GetErrorText() const { return m_errorText; }
    void SetErrorText(const CString& text) { m_errorText = text; }
    const CString& GetCurrentFileName() const { return m_currentFileName; }
    const CString& GetCurrentReference() const { return m_currentReference; }
    const std::vector<CInstanceItem*>* GetCurrentGroup() const { return m_pCurrentGroup; }
    CInstanceItem* GetCurrentPart() const { return m_pCurrentPart; }
    // The part of the current pin's unit; null for a pin of a unit that is not placed.
    CInstanceItem* GetPinPart() const { return m_pPinPart; }
    const CString& GetPinName() const { return m_pinName; }
    const CString& GetPinText() const { return m_pinText; }
    int32_t GetPinType() const { return m_nPinType; }
    int32_t GetPinNumber() const { return m_nPinNumber; }
    const CString& GetConnectionKey() const { return m_connectionName; }
    CInstanceItem* GetConnection() const { return m_pConnection; }
    CPin* GetConnectionObject() const { return m_pConnectionObject; }
    int32_t GetMemberNumber() const { return m_nMemberNumber; }
    // Null without kKeepStack (or once the job deleted it).
    CInstanceStack* GetHierarchyStack() const { return m_pStack.get(); }
    void DeleteHierarchyStack() { m_pStack.reset(); }
    void DeleteHierarchyNames() { m_pNames.reset(); }
    size_t GetGroupCount() const { return m_pGroups ? m_pGroups->GetCount() : 0; }

    // The 32-bit word that identifies an instance (its item number).
    static uint32_t IdentityWord(const CInstanceItem* pInstance);

private:
    using CUnitSlots = std::vector<CInstanceItem*>;
    // Second name -> the pin texts met under it.
    using CUnitPinMaps = std::unordered_map<std::string, std::unordered_set<std::string>>;

    void CollectLevel(CInstanceItem* pInstance);
    void AddPart(CInstanceItem* pPart, CElementItem* pMaster);
    [[noreturn]] void Fail(const CString& text);
    // The object part texts are read from: the part, or its master with kFromMaster.
    CModelObject* TextSource(CInstanceItem* pPart) const;
    CString ReadText(CModelObject* pObject, UINT nNameId) const;
    CString PartReference(CInstanceItem* pPart) const;
    void ReportCaught(CException* pException, UINT nMessage);
    bool StepGroup();
    void BuildPins(int nMode);
    void AddUnitPins(int nSlot, int nSlots, CListEntry* pEntry);
    void MergeUnitPins(CListEntry* pEntry, int nSlot, int nSlots);
    void AddRecord(CPinRecord record);
    bool HasPinText(const CString& text) const;

    CModelDocument* m_pDesign;
    uint32_t m_nFlags;
    uint32_t m_nPollCounter = 0;
    BOOL m_bAlive = TRUE;
    CString m_fieldNames[8];
    std::unique_ptr<COrderedTextMap<CUnitSlots>> m_pGroups;
    std::unique_ptr<COrderedTextMap<CInstanceItem*>> m_pNames;
    std::unique_ptr<COrderedTextMap<CUnitSlots*>> m_pFileNames;
    std::unique_ptr<CInstanceStack> m_pStack;
    CString m_statusText;
    CString m_errorText;

    // Cursor positions: the next entry to take (0 at the start of a sweep).
    size_t m_nGroupPosition = 0;
    size_t m_nFilePosition = 0;
    size_t m_nConnectionPosition = 0;
    std::unique_ptr<std::unordered_set<std::string>> m_pDistinctGroups;
    std::unique_ptr<std::unordered_set<std::string>> m_pDistinctConnections;

    CString m_currentFileName;
    CString m_currentReference;
    CUnitSlots* m_pCurrentGroup = nullptr;
    CInstanceItem* m_pCurrentPart = nullptr;
    CInstanceItem* m_pPinPart = nullptr;
    CString m_pinName, m_pinText;
    int32_t m_nPinType = 0;
    int32_t m_nPinNumber = 0;
    std::vector<CPinRecord> m_pins;
    size_t m_nPinPosition = 0;
    bool m_bPinSweep = false;
    CUnitPinMaps m_unitPins;

    CString m_connectionName;
    CInstanceItem* m_pConnection = nullptr;
    CPin* m_pConnectionObject = nullptr;
    int32_t m_nMemberNumber = -1;
    // The connection's pins, and the next one to take; -1 outside a sweep.
    std::vector<CPin*> m_connectionPins;
    int m_nConnectionPin = -1;
    int m_nMemberLast = 0;
};
