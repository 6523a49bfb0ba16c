// The edit capture of a drawing page. While a capture is open, the page keeps for each element
// that is changed, created or removed a record with a private copy of the element as it was before
// its first change (taken into a scratch page that owns every copy). The records serve undo and
// redo (ProcessRecords reverts the page and records the way back in the same pass), rollback of
// operations over many pages, the shape update of the sheet documents (CChangeWalker) and the
// connectivity rebuild (the dirty connection items).
//
// Every element setter calls NoteChange before it changes anything; the page's creators call
// NoteCreated after making an element, its removers NoteRemoved.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CDrawingPage;
class CModelObject;

constexpr DWORD WD_E_CAPTURE_OPEN = 0x80050f06;

// A record map of the capture: element -> copy (null for a created element or one of a kind that
// is not copied). Entries are visited in the order they were made, so that a revert re-creates
// elements in a reproducible order.
class CRecordMap {
public:
    struct Entry {
        CModelObject* pElement;
        CModelObject* pCopy;
        // The element was created during the capture (the changed map only).
        bool bCreated;
    };

    bool Contains(const CModelObject* pElement) const { return m_index.count(pElement) != 0; }
    // Null when absent.
    const Entry* Find(const CModelObject* pElement) const;
    // Adds, or replaces the value of an entry in its place.
    void Set(CModelObject* pElement, CModelObject* pCopy, bool bCreated = false);
    void Erase(const CModelObject* pElement);
    void Clear();
    int GetCount() const { return static_cast<int>(m_index.size()); }
    bool IsEmpty() const { return m_index.empty(); }
    // Live entries in order; the position is advanced past the entry it answers.
    const Entry* Next(size_t& rPosition) const;
    std::vector<Entry> Entries() const;

private:
    std::vector<Entry> m_entries; // erased ones have a null element
    std::unordered_map<const CModelObject*, size_t> m_index;
};

// The capture state that every page holds.
struct CEditCapture {
    CEditCapture();
    ~CEditCapture();
    CEditCapture(const CEditCapture&) = delete;
    CEditCapture& operator=(const CEditCapture&) = delete;

    std::unique_ptr<CDrawingPage> pScratchPage;
    CRecordMap dirtyConnections; // connection item -> nothing
    CRecordMap changed;
    CRecordMap pins;      // pin -> copy of its instance
    CRecordMap instances; // instance whose pins changed -> copy
    CRecordMap removed;
    int32_t nOpen = 0;
    // Elements created and then removed during the capture: no record (also not of the changes
    // their removal makes to them), destroyed at End.
    CRecordMap discarded;
};

// What the capture asks of the connectivity when it marks connection items dirty. The
// connectivity installs it; until then nothing is marked.
struct CConnectionHooks {
    // The connection item (kind 52 or 53) a wire, bus, pin or net element belongs to; null: none.
    CModelObject* (*pfnResolveItem)(CDrawingPage* pPage, CModelObject* pElement) = nullptr;
    void (*pfnRemoveMember)(CModelObject* pItem, CModelObject* pElement) = nullptr;
    // The member items of a bus item.
    int (*pfnMemberItemCount)(CModelObject* pBusItem) = nullptr;
    CModelObject* (*pfnMemberItemAt)(CModelObject* pBusItem, int nIndex) = nullptr;
    // The object attached at a connector's start (0) or end (1); null: none. Left null, the
    // connector's own links answer.
    CModelObject* (*pfnConnectorEnd)(CModelObject* pConnector, int nEnd) = nullptr;
};

class CEditSession {
public:
    static void InstallConnectionHooks(const CConnectionHooks& hooks);

    // 0, or 0x80050f06 when a capture is open already (it is left as it is).
    static CStatus Begin(CDrawingPage* pPage, CStatus& status);
    // Makes the changes final and closes the capture; always 0.
    static CStatus End(CDrawingPage* pPage, CStatus& status);
    // Reverts the page to the state at the start of the capture (or at the last call) and records
    // the way back; the capture stays open; always 0.
    static CStatus ProcessRecords(CDrawingPage* pPage, CStatus& status);
    static bool IsOpen(const CDrawingPage* pPage);

    static void NoteChange(CDrawingPage* pPage, CModelObject* pElement, int nPropagate);
    static void NoteCreated(CDrawingPage* pPage, CModelObject* pElement);
    static void NoteRemoved(CDrawingPage* pPage, CModelObject* pElement, int nPropagate);
    static void MarkConnections(CDrawingPage* pPage, CModelObject* pElement, int nRemoving);
    // The rebuild's record of affected connection items, kept whether or not a capture is open:
    // the items it makes are entered, an item it deletes leaves.
    static void AddAffectedItem(CDrawingPage* pPage, CModelObject* pItem);
    static void RemoveAffectedItem(CDrawingPage* pPage, CModelObject* pItem);
    static void ClearAffectedItems(CDrawingPage* pPage);
    // Drops every record made for the address of a new object: a stale one left by an object
    // that lived there before must not be taken for the new object's.
    static void Forget(CDrawingPage* pPage, CModelObject* pObject);
    // Derives the page's connection items again through the page's connectivity: all of them
    // (bFull), or those of what the capture recorded, whose dirty connections are then done
    // with. 0, or an informational note of the connectivity; never a failure.
    static CStatus Rebuild(CDrawingPage* pPage, CStatus& status, BOOL bFull);

    // The records, for the connectivity rebuild and tests.
    static const CEditCapture& GetCapture(const CDrawingPage* pPage);

private:
    friend class CChangeWalker;

    static void EnsureScratchPage(CDrawingPage* pPage);
    // A copy of the element in the scratch page with the element's shape link; null for a kind
    // that is not copied.
    static CModelObject* TakeCopy(CDrawingPage* pPage, CModelObject* pElement);
    // The copy that the element's first record keeps: an instance whose pins were changed first
    // has its copy from before that change already (a second one would be taken after it, and
    // under another name, the first holding its own).
    static CModelObject* CopyBeforeFirstChange(CDrawingPage* pPage, CModelObject* pElement);
    static CModelObject* RecordKey(CModelObject* pElement);
};

// A capture opened by code that may find one open already (an edit command's): it ends only the
// capture it opened itself, so that a command's records survive.
class CEditScope {
public:
    explicit CEditScope(CDrawingPage* pPage);
    ~CEditScope();
    CEditScope(const CEditScope&) = delete;
    CEditScope& operator=(const CEditScope&) = delete;

    // Whether this scope opened the capture.
    bool Opened() const { return m_bOpened; }
    // Ends the capture when this scope opened it; always 0.
    CStatus End();

private:
    CDrawingPage* m_pPage;
    bool m_bOpened;
};

// Walks the records of a page's capture: changed elements (with the shape that showed the copy),
// changed pins, then removed elements (null, with their own shape).
class CChangeWalker {
public:
    explicit CChangeWalker(CDrawingPage* pPage) : m_pPage(pPage) {}
    // 0 for each record; 0x80050c93 after the last.
    CStatus Next(CStatus& status, CModelObject** ppElement, void** ppShape);

private:
    CDrawingPage* m_pPage;
    int m_nPhase = 0;
    size_t m_nPosition = 0;
};
