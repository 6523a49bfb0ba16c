// Copies of elements of other documents. A design names its source documents by the paths stored
// in its records (a named list's or string-list item's sourceDocument); such a path is outside
// input and is resolved before anything is opened: a relative path (and the file name of a path
// with a drive prefix) against the design's own folder, then against each configured library
// folder; backslashes count as separators. Only a regular file is ever opened.
//
// The copies are the model document's (model_document.h, external_copies.cpp). What they need of
// the design's item containers (kind 9) beyond their items, and of those items, the drawing
// pages, goes through CDesignPageServices: the storage that keeps the containers fills the
// container parts, the elements module the page parts. A part left null answers as a design without pages
// would.
#pragma once

#include "foundation/status.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/core/string.h"

#include <vector>

class CModelDocument;
class CModelObject;

constexpr DWORD WD_E_SOURCE_NOT_FOUND = 0x80050c92;
constexpr DWORD WD_E_COPY_WITHOUT_SOURCE = 0x80050cd6;
constexpr DWORD WD_E_NO_SOURCE_DOCUMENT = 0x80050c9f;
constexpr DWORD WD_E_NO_MATCHING_DEFINITION = 0x80050cae;
constexpr DWORD WD_E_PAGE_CAPTURE_OPEN = 0x80050f06;

// The folders searched after the design's own, in order.
void SetSourceLibraryFolders(const CStringArray& folders);

// The resolved POSIX path of a source-document path stored in the design; 0x80050c92 when no
// candidate is a regular file.
CStatus ResolveSourceDocumentPath(const CModelDocument& design, const CString& storedPath,
                                  CString& rResolved);

struct CDesignPageServices {
    // --- Item containers of kind 9 (their items are reached through the container's own
    // stored-item operations, model_object.h) ---
    // Marks the item changed in its container. Null: nothing. The container is marked changed in
    // its document by the caller.
    void (*pfnTouchItem)(CStatus& result, CModelObject* pContainer, CModelObject* pItem) = nullptr;
    // Moves every reference of the container's items from the old copy to the new one. Null: 0.
    void (*pfnRebindReferences)(CStatus& result, CModelObject* pContainer, CModelObject* pOldCopy,
                                CModelObject* pNewCopy) = nullptr;

    // --- Pages ---
    // The page's edit capture: Begin answers 0x80050f06 when one is open already. Null: 0.
    CStatus (*pfnBeginCapture)(CModelObject* pPage) = nullptr;
    CStatus (*pfnEndCapture)(CModelObject* pPage) = nullptr;
    // The connectivity of what the capture recorded, derived again. Null: 0.
    CStatus (*pfnRebuild)(CModelObject* pPage) = nullptr;
    // Reverts the page's open change records. Null: 0.
    CStatus (*pfnProcessRecords)(CModelObject* pPage) = nullptr;
    // The page's instance elements bound to an entry of the list (kind 12 never is), in list
    // order. Null: none.
    void (*pfnCollectInstances)(CModelObject* pPage, CModelObject* pList,
                                std::vector<CModelObject*>& instances) = nullptr;
    // The list entry an instance is bound to and the titled drawing it shows.
    void (*pfnGetInstanceBinding)(CModelObject* pInstance, CModelObject*& rEntry,
                                  CModelObject*& rDrawing) = nullptr;
    // Replaces the instance by one bound to the drawing and the entry, keeping its place, id and
    // name. Null: 0x80050cae.
    CStatus (*pfnReplaceInstance)(CModelObject* pPage, CModelObject* pInstance, const CString& listName,
                                  CModelObject* pDrawing, CModelObject* pEntry, int nFlag) = nullptr;
};

// Sets the parts that are not null.
void InstallDesignPageServices(const CDesignPageServices& services);
// Replaces every part and answers what was there (tests put it back).
CDesignPageServices ReplaceDesignPageServices(const CDesignPageServices& services);
const CDesignPageServices& GetDesignPageServices();
