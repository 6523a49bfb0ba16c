// Single-line operations of the project document's design tree: finding lines, the line and
// selection tests of the tree view, inserting a line for a new object at its sorted place,
// removing lines, and the enumerators over the tree.
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/document/model_document.h"
#include "documents/design/design_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "platform/afx/collections/array.h"
#include "platform/win/kernel/crt.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// Keeps the design tree in two forms that must agree: a flat array of lines in display order, and
// the parent, first-child and next-sibling links between the nodes. Insertion finds its place by
// walking the links, turns it into an array index, and only then changes both forms; removal
// changes both as well. Adding or removing a line through the outer methods is bracketed by
// remembering and restoring the selection, because indices shift. The selection tests share one
// list of selected lines, built anew on each call.
constexpr int kNamedStringKind = 49;

// The comparison is exact and case-sensitive, so keys that differ only in case count as different
// lines.
BOOL SameText(const CString& a, const CString& b) {
    return _mbscmp(reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(a)),
                   reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(b))) == 0;
}

BOOL IsDrawingKind(int nKind) {
    return CDrawingNode::TypeOfKind(nKind) != 0;
}

// The class test of FindLineByName; kinds without a node class pass every line.
BOOL PassesKind(const CTreeNode* pLine, int nKind) {
    if (nKind == WD_KIND_ITEM_CONTAINER)
        return pLine->IsContainerNode();
    if (nKind == WD_KIND_PAGE)
        return pLine->IsItemNode();
    if (nKind == WD_KIND_NAMED_LIST || nKind == kNamedStringKind)
        return pLine->IsNamedListNode();
    if (IsDrawingKind(nKind))
        return pLine->IsDrawingNode();
    return TRUE;
}

// A failed read throws here, so no line is built with the name that came with a failure status.
CString NameOf(const CModelObject* pObject) {
    CStatus status;
    const CString name = pObject->GetName(status);
    if (status.IsFailure())
        ThrowStatusException(status);
    return name;
}

} // namespace

// ---- Finding lines ----------------------------------------------------------------------

int CDesignDoc::IndexOfObject(const CTreeNode* pLine, int nStart) const {
    return IndexOfLine(pLine, nStart);
}

// Only cached objects are compared and nothing is loaded, so a line whose object has not been read
// yet is not found by it.
int CDesignDoc::IndexOfItemOwner(const CModelObject* pObject) const {
    for (int i = 0; i < GetCount(); ++i)
        if (CTreeNode* pLine = GetNode(i); pLine != nullptr && pLine->GetCachedObject() == pObject)
            return i;
    return -1;
}

int CDesignDoc::FindLineByName(LPCSTR lpszName, int nKind, LPCSTR lpszContainer) const {
    return FindLineByName(lpszName, nKind, lpszContainer, 0);
}

// Returns the first match at or after nStart, or -1; a negative nStart counts as 0. To go on after
// a match at 5, pass 6.
int CDesignDoc::FindLineByName(LPCSTR lpszName, int nKind, LPCSTR lpszContainer, int nStart) const {
    const CString name(lpszName);
    for (int i = std::max(nStart, 0); i < GetCount(); ++i) {
        const CTreeNode* pLine = GetNode(i);
        if (pLine == nullptr || !PassesKind(pLine, nKind))
            continue;
        // A page is identified by its container's key and its own key together, since the same
        // page key may stand under several containers. Without a container name the search gives
        // up at the first page line.
        if (nKind == WD_KIND_PAGE) {
            if (lpszContainer == nullptr)
                return -1;
            const CTreeNode* pParent = pLine->GetParent();
            if (pParent == nullptr || !SameText(pParent->GetKey(), lpszContainer))
                continue;
        }
        if (SameText(pLine->GetKey(), name))
            return i;
    }
    return -1;
}

// Gives null for a line that has no parent, not the line itself, so callers test GetParent()
// before they use the result.
CTreeNode* CDesignDoc::RootOf(const CTreeNode* pLine) const {
    if (pLine == nullptr || pLine->GetParent() == nullptr)
        return nullptr;
    CTreeNode* pRoot = pLine->GetParent();
    while (pRoot->GetParent() != nullptr)
        pRoot = pRoot->GetParent();
    return pRoot;
}

CTreeNode* CDesignDoc::LibraryRootLine(int* pIndex) const {
    if (pIndex != nullptr)
        *pIndex = -1;
    // Only the last line and its direct parent are examined, which relies on the library root
    // being the last top-level line with a single level shown below it. With the root at 7 and
    // children at 8 and 9, the last line is 9 and its parent gives index 7. A last line two levels
    // below the root yields null.
    const int nLast = GetCount() - 1;
    CTreeNode* pLast = GetNode(nLast);
    if (pLast == nullptr)
        return nullptr;
    if (pLast->IsLibraryRoot()) {
        if (pIndex != nullptr)
            *pIndex = nLast;
        return pLast;
    }
    CTreeNode* pParent = pLast->GetParent();
    if (pParent == nullptr || !pParent->IsLibraryRoot())
        return nullptr;
    if (pIndex != nullptr)
        *pIndex = IndexOfLine(pParent, 0);
    return pParent;
}

// Follows the last child down to a line without children; null means pLine has none itself. For a
// line with children B and C, where C holds D and E, the result is E, the final array entry of
// that subtree.
CTreeNode* CDesignDoc::LastDescendant(const CTreeNode* pLine) const {
    CTreeNode* pLast = pLine != nullptr ? pLine->GetLastChild() : nullptr;
    while (pLast != nullptr && pLast->GetFirstChild() != nullptr)
        pLast = pLast->GetLastChild();
    return pLast;
}

CRect CDesignDoc::GetLineRect(int nIndex) const {
    const CTreeNode* pLine = GetNode(nIndex);
    return pLine != nullptr ? pLine->GetLineRect() : CRect(0, 0, 0, 0);
}

// ---- Line tests -------------------------------------------------------------------------

BOOL CDesignDoc::CanInsertInto(int nIndex, BOOL bAlt) const {
    const BOOL bHasDesign = bAlt ? GetAltDocument() != nullptr : GetModelDoc() != nullptr;
    if (!bHasDesign || nIndex < 0)
        return FALSE;
    // An index past the last line is accepted whatever the tree mode is, as long as the document
    // asked for exists.
    if (nIndex >= GetCount())
        return TRUE;
    const CTreeNode* pLine = GetNode(nIndex);
    if (pLine == nullptr)
        return FALSE;
    // Below the top level only item lines outside the matching library accept an insertion. RootOf
    // cannot return null here because the line has a parent.
    if (pLine->GetParent() != nullptr) {
        const CTreeNode* pRoot = RootOf(pLine);
        const BOOL bLibrary = bAlt ? pRoot->IsAltLibraryRoot() : pRoot->IsModelLibraryRoot();
        return !bLibrary && pLine->IsItemNode();
    }
    // For a top-level line the tree mode alone decides: 1 or 2 for the alt design, 3 for the model
    // design.
    return bAlt ? (GetTreeMode() == 1 || GetTreeMode() == 2) : GetTreeMode() == 3;
}

BOOL CDesignDoc::CanInsertIntoAltDesign(int nIndex) const {
    return CanInsertInto(nIndex, TRUE);
}

BOOL CDesignDoc::CanInsertIntoModelDesign(int nIndex) const {
    return CanInsertInto(nIndex, FALSE);
}

BOOL CDesignDoc::IsInLibrary(int nIndex) const {
    const CTreeNode* pLine = GetNode(nIndex);
    if (pLine == nullptr)
        return FALSE;
    if (pLine->GetParent() != nullptr)
        return RootOf(pLine)->IsLibraryRoot();
    // The library root itself counts as in the library unless it is the first line; lines below it
    // were already answered above, wherever the root stands.
    return pLine->IsLibraryRoot() && nIndex != 0;
}

// ---- Selection tests --------------------------------------------------------------------

std::vector<CTreeNode*> CDesignDoc::SelectedLines() const {
    // The lines come in the order the reference set yields them, which callers must not take for
    // tree order.
    std::vector<CTreeNode*> lines;
    const COwningObjectSet& references = GetReferences();
    POSITION pos = references.GetStartPosition();
    while (pos != nullptr) {
        CObject* pObject = nullptr;
        references.GetNext(pos, pObject);
        // References hold indices, not nodes, so they have to be remapped whenever lines move; an
        // index that gives no node is skipped.
        if (CTreeNode* pLine = GetNode(static_cast<CDocObjectRef*>(pObject)->GetIndex()))
            lines.push_back(pLine);
    }
    return lines;
}

BOOL CDesignDoc::SelectionHasLibraryRoot() const {
    for (const CTreeNode* pLine : SelectedLines())
        if (pLine->IsLibraryRoot())
            return TRUE;
    return FALSE;
}

BOOL CDesignDoc::SelectionHasLibraryChild() const {
    for (const CTreeNode* pLine : SelectedLines())
        if (pLine->GetParent() != nullptr && pLine->GetParent()->IsLibraryRoot())
            return TRUE;
    return FALSE;
}

// Stricter than PassesKind: a kind with no test here matches nothing, and a named string must also
// have its own node type, where PassesKind accepts any named-list line.
BOOL CDesignDoc::SelectionHasKind(int nKind) const {
    for (const CTreeNode* pLine : SelectedLines()) {
        BOOL bPasses = FALSE;
        if (nKind == WD_KIND_ALT_DOCUMENT)
            bPasses = pLine->IsAltDocumentNode();
        else if (nKind == WD_KIND_MODEL_DOCUMENT)
            bPasses = pLine->IsModelDocumentNode();
        else if (nKind == WD_KIND_ITEM_CONTAINER)
            bPasses = pLine->IsContainerNode();
        else if (nKind == WD_KIND_PAGE)
            bPasses = pLine->IsItemNode();
        else if (nKind == WD_KIND_NAMED_LIST)
            bPasses = pLine->IsNamedListNode();
        else if (nKind == kNamedStringKind)
            bPasses = pLine->IsNamedListNode() && pLine->GetType() == kNodeNamedString;
        else if (IsDrawingKind(nKind))
            bPasses = pLine->IsDrawingNode();
        if (bPasses)
            return TRUE;
    }
    return FALSE;
}

// ---- Inserting --------------------------------------------------------------------------

CTreeNode* CDesignDoc::MakeLineForObject(CModelObject* pObject, int nKind, const CString& name) {
    CStatus status;
    switch (nKind) {
    case WD_KIND_ITEM_CONTAINER: {
        const CString containerName = NameOf(pObject);
        const BOOL bItems = pObject->GetStoredItemCount(status) > 0;
        CAltFormatDocument* pAlt = GetAltDocument();
        const BOOL bOwn = pAlt != nullptr && pAlt->GetMainItem() == pObject;
        // An empty container gets the expanded type because there is nothing to unfold. The main
        // item with 3 stored items becomes kNodeOwnContainer, with 0 it becomes
        // kNodeOwnContainerOpen; other containers get the plain pair.
        const int nType = bOwn ? (bItems ? kNodeOwnContainer : kNodeOwnContainerOpen)
                               : (bItems ? kNodeContainer : kNodeContainerOpen);
        return new CContainerNode(containerName, containerName, nType, nullptr, 0, pObject, FALSE);
    }
    case WD_KIND_PAGE: {
        const CString itemName = NameOf(pObject);
        auto* pLine = new CItemNode(itemName, itemName, GetTreeMode() == 2 ? kNodeInstanceItem : kNodeItem,
                                    nullptr, 0, pObject, FALSE);
        pLine->SetConnector(FALSE);
        return pLine;
    }
    case WD_KIND_NAMED_LIST: {
        const CString listName = NameOf(pObject);
        return new CNamedListNode(this, listName, listName, kNodeNamedList, nullptr, 0, pObject, FALSE);
    }
    case kNamedStringKind: {
        // This is the one kind whose text comes from the caller's name argument; the others ask
        // the object for it.
        auto* pLine = new CNamedListNode(this, name, name, kNodeNamedString, nullptr, 0, pObject, FALSE);
        pLine->SetConnector(FALSE);
        return pLine;
    }
    default:
        if (IsDrawingKind(nKind)) {
            const CString drawingName = NameOf(pObject);
            return new CDrawingNode(this, drawingName, drawingName, CDrawingNode::TypeOfKind(nKind), nullptr,
                                    0, pObject, FALSE);
        }
        ThrowAppError();
    }
}

// Returns the array index of the new line, or -1 with the tree unchanged. Kind 0 means the object
// is asked for its kind. pFirstSibling is used only when pParent is null, as a parent supplies its
// own first child.
int CDesignDoc::InsertLineForObject(CModelObject* pObject, CTreeNode* pParent, CTreeNode* pFirstSibling,
                                    CTreeNode** ppLine, int nKind, const CString& name) {
    if (ppLine != nullptr)
        *ppLine = nullptr;
    if (nKind == 0) {
        CStatus status;
        nKind = pObject->GetKind(status);
        if (status.IsFailure())
            ThrowStatusException(status);
    }
    CTreeNode* pLine = MakeLineForObject(pObject, nKind, name);
    // The parent is set before LineMode and Compare see the line, but the parent's own links stay
    // untouched until an index has been found.
    pLine->SetParent(pParent);
    const int nMode = LineMode(pLine);

    CTreeNode* pPrevious = nullptr;
    CTreeNode* pSibling = pParent != nullptr ? pParent->GetFirstChild() : pFirstSibling;
    // Stops at the first sibling that does not sort before the new line, so a line comparing equal
    // to an existing one lands in front of it. This relies on the chain already being sorted in
    // the same mode.
    while (pSibling != nullptr && pSibling->Compare(pLine, nMode) < 0) {
        pPrevious = pSibling;
        pSibling = pSibling->GetNextSibling();
    }
    int nIndex = -1;
    if (pSibling != nullptr) {
        nIndex = IndexOfLine(pSibling, 0);
        if (nIndex >= 0) {
            pLine->SetLevel(pSibling->GetLevel());
            pLine->SetNextSibling(pSibling);
            // With neither a previous sibling nor a parent there is no link to change: the line
            // takes index 0 of its chain, and the top-level chain is found through GetNode(0).
            if (pPrevious != nullptr)
                pPrevious->SetNextSibling(pLine);
            else if (pParent != nullptr)
                pParent->SetFirstChild(pLine);
        }
    } else if (pPrevious != nullptr) {
        // The new line must follow the whole subtree of the previous sibling, not just that
        // sibling. If it stands at 4 with children at 5 and 6, the last descendant is 6 and the
        // new index is 7; using 4 would split the sibling from its children.
        const CTreeNode* pLast = LastDescendant(pPrevious);
        nIndex = IndexOfLine(pLast != nullptr ? pLast : pPrevious, 0);
        if (nIndex >= 0) {
            ++nIndex;
            pLine->SetLevel(pPrevious->GetLevel());
            pPrevious->SetNextSibling(pLine);
        }
    } else {
        // With no siblings the line goes directly below its parent, so a parent at 3 gives 4.
        // Without a parent, -1 is raised to 0 and the line goes to the front of the array.
        nIndex = pParent != nullptr ? IndexOfLine(pParent, 0) : -1;
        if (pParent == nullptr || nIndex >= 0) {
            ++nIndex;
            if (pParent != nullptr)
                pParent->SetFirstChild(pLine);
            // Only container and item lines get their level here; other kinds keep the level they
            // were constructed with.
            const BOOL bNested = pLine->IsContainerNode() || pLine->IsItemNode();
            if (bNested)
                pLine->SetLevel(pParent != nullptr ? pParent->GetLevel() + 1 : 0);
        }
    }
    // Every link change above happens only once the index is known to be valid, so nothing in the
    // tree points to the line deleted here.
    if (nIndex < 0) {
        delete pLine;
        return -1;
    }
    InsertObject(nIndex, pLine, TRUE, FALSE);
    // Views receive the new index in a local array, which is valid only during the UpdateAllViews
    // call.
    CDWordArray inserted;
    inserted.Add(static_cast<DWORD>(nIndex));
    UpdateAllViews(nullptr, kHintLineInserted, &inserted);
    if (ppLine != nullptr)
        *ppLine = pLine;
    return nIndex;
}

int CDesignDoc::AddTopLevelLine(CModelObject* pObject, int nKind, const CString& name) {
    RememberLineSelection();
    CTreeNode* pFirst = GetNode(0);
    if (pFirst == nullptr)
        ThrowAppError();
    // When the tree starts with a library root there is no chain to sort into; passing null puts
    // the new line at index 0, ahead of that root.
    const int nIndex = InsertLineForObject(pObject, nullptr, pFirst->IsLibraryRoot() ? nullptr : pFirst,
                                           nullptr, nKind, name);
    if (nIndex < 0)
        ThrowAppError();
    SetModifiedFlag(TRUE);
    const int nRestored = RestoreLineSelection();
    // All lines from the insertion on have moved, so the update runs to the end, starting earlier
    // if the restored selection lies above. Restored 2 and inserted 5 start at 2; a negative
    // restored index is ignored and the start is 5.
    const int nStart = nRestored >= 0 ? std::min(nRestored, nIndex) : nIndex;
    UpdateLineRange(nStart, GetCount() - 1);
    return nIndex;
}

void CDesignDoc::AddTopLevelObject(CModelObject* pObject) {
    AddTopLevelLine(pObject, 0, CString());
}

int CDesignDoc::AddTopLevelObjectAt(CModelObject* pObject) {
    return AddTopLevelLine(pObject, 0, CString());
}

void CDesignDoc::AddTopLevelLabel(CModelObject* pObject, const CString& name) {
    if (GetModelDoc() == nullptr)
        ThrowAppError();
    AddTopLevelLine(pObject, kNamedStringKind, name);
}

// ---- Removing ---------------------------------------------------------------------------

void CDesignDoc::RemoveLine(CTreeNode* pLine, int nIndex) {
    RememberLineSelection();
    if (UnlinkLine(pLine, nIndex))
        RestoreLineSelection();
}

BOOL CDesignDoc::UnlinkLine(CTreeNode* pLine, int nIndex) {
    // The index passed in is only a hint: if it does not lead to pLine, the line is looked up
    // again.
    if (nIndex < 0 || GetNode(nIndex) != pLine)
        nIndex = IndexOfLine(pLine, 0);
    CTreeNode* pParent = pLine->GetParent();
    // The node stores no link back to its previous sibling, so the chain is walked from its head,
    // which for top-level lines is the first array entry. Only this one line is taken out; lines
    // below it have to be removed with RemoveChildLines beforehand.
    CTreeNode* pFirst = pParent != nullptr ? pParent->GetFirstChild() : GetNode(0);
    if (pParent == nullptr && pFirst == nullptr)
        ThrowAppError();
    CTreeNode* pPrevious = nullptr;
    CTreeNode* pAt = pFirst;
    while (pAt != nullptr && pAt != pLine) {
        pPrevious = pAt;
        pAt = pAt->GetNextSibling();
    }
    if (pAt == nullptr || nIndex < 0)
        return FALSE; // not in its chain: nothing is removed
    if (pPrevious != nullptr)
        pPrevious->SetNextSibling(pLine->GetNextSibling());
    else if (pParent != nullptr)
        pParent->SetFirstChild(pLine->GetNextSibling());
    // The array entry goes before the node is deleted, and pLine is invalid for the caller once
    // TRUE is returned.
    RemoveObject(nIndex, FALSE, FALSE);
    delete pLine;
    return TRUE;
}

void CDesignDoc::RemoveChildLines(CTreeNode* pLine, int nIndex) {
    if (nIndex < 0 || GetNode(nIndex) != pLine)
        nIndex = IndexOfLine(pLine, 0);
    // Every descendant by the links; they must be the lines that follow the line.
    std::unordered_set<const CTreeNode*> descendants;
    // An explicit stack of child chains replaces recursion, so the depth of the tree does not
    // matter.
    std::vector<const CTreeNode*> pending;
    if (pLine->GetFirstChild() != nullptr)
        pending.push_back(pLine->GetFirstChild());
    while (!pending.empty()) {
        const CTreeNode* pChain = pending.back();
        pending.pop_back();
        for (const CTreeNode* p = pChain; p != nullptr; p = p->GetNextSibling()) {
            descendants.insert(p);
            if (p->GetFirstChild() != nullptr)
                pending.push_back(p->GetFirstChild());
        }
    }
    if (nIndex < 0 && !descendants.empty())
        ThrowAppError();
    int nEnd = nIndex + 1;
    while (nEnd < GetCount() && descendants.count(GetNode(nEnd)) != 0)
        ++nEnd;
    // Checked before anything is deleted, so a mismatch between links and array throws with both
    // intact. For a line at 3 with descendants at 4, 5 and 6, nEnd is 7 and 7 - 3 - 1 matches the
    // 3 collected.
    if (static_cast<size_t>(nEnd - nIndex - 1) != descendants.size())
        ThrowAppError(); // a child that is not in the array
    // Going backwards deletes each descendant before the line it hangs under.
    for (int i = nEnd - 1; i > nIndex; --i)
        delete GetNode(i);
    if (nEnd > nIndex + 1)
        m_lines.RemoveAt(nIndex + 1, nEnd - nIndex - 1);
    // The line itself stays; without this reset its first-child link would point to a deleted
    // node.
    pLine->SetFirstChild(nullptr);
}

// ---- Enumerators ------------------------------------------------------------------------

CTypedEnumerator* CDesignDoc::NewTypedEnumerator(int nMode) {
    return new CTypedEnumerator(this, nMode);
}

CUniqueItemEnumerator* CDesignDoc::NewUniqueItemEnumerator(int nMode) {
    return new CUniqueItemEnumerator(this, nMode);
}

CDesignItemEnumerator* CDesignDoc::NewItemEnumerator(int nMode) {
    return new CDesignItemEnumerator(this, nMode);
}

CTypedEnumeratorB* CDesignDoc::NewTypedEnumeratorB(int nMode) {
    return new CTypedEnumeratorB(this, nMode);
}

CObjectCursor* CDesignDoc::NewObjectCursor(int nMode, int nFilter) {
    return new CObjectCursor(this, nMode, nFilter);
}

CObjectEnumerator* CDesignDoc::NewSheetEnumerator() {
    return new CObjectEnumerator(this);
}

void CDesignDoc::VisitSelectedPages(const std::function<void(CDrawingPage*, CInstanceItem*)>& visit) {
    CTypedEnumerator pages(this, 1);
    for (;;) {
        // Cleared on each round so that a flag object from the previous page cannot be passed
        // along with the next one.
        CModelObject* pFlag = nullptr;
        CModelObject* pObject = pages.Next(&pFlag);
        // A null result alone may be a node that gives nothing.
        if (pObject == nullptr) {
            if (pages.IsFinished())
                break;
            continue;
        }
        // Objects that are not drawing pages are passed over silently. The visitor must accept a
        // null second argument, which it gets when the flag object is absent or is not an instance
        // item.
        if (auto* pPage = dynamic_cast<CDrawingPage*>(pObject))
            visit(pPage, dynamic_cast<CInstanceItem*>(pFlag));
    }
}
