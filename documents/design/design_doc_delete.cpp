// Deleting design objects together with their tree lines: by a set of lines (the tree's delete
// commands, paste and drop replacing objects) or by a set of design objects.
#include "dbcore/document/document_walkers.h"
#include "dbcore/document/model_document.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc_base.h"
#include "documents/tree/tree_node.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

constexpr UINT kNamedStringLineMissing = 6604;
constexpr UINT kDeleteFailed = 6609;

// The member names filed under a list's name, collected before any of them is removed.
std::vector<CString> MembersOf(CModelDocument* pModel, const CString& listName) {
    // The names are copied out, so the result stays valid while the caller removes the same
    // members from the model.
    std::vector<CString> names;
    CStatus status;
    CMemberNameIter members(pModel, listName);
    while (const CString* pName = members.Next(status))
        names.push_back(*pName);
    return names;
}

void RemoveMembers(CModelDocument* pModel, const CString& listName) {
    for (const CString& name : MembersOf(pModel, listName)) {
        CStatus status;
        pModel->RemoveNamedStringByName(status, listName, name);
    }
}

// The item must be a drawing page inside a stored item container. Otherwise this throws, as it
// does when the container refuses the deletion, so a normal return means that the page is deleted.
void DeleteItem(CModelObject* pItem) {
    CStatus status;
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(ContainerOfItem(pItem));
    auto* pPage = dynamic_cast<CDrawingPage*>(pItem);
    if (pContainer == nullptr || pPage == nullptr)
        ThrowStatusException(CStatus(WD_E_NOT_FOUND));
    pContainer->DeleteItem(status, pPage);
    ThrowIfFailed(status);
}

// The casts are unchecked, so the array may hold nothing but tree nodes. The key is the number
// stored beside the line; callers that don't need it pass null.
CTreeNode* LineAt(const CIndexedObArray& lines, int i, uint32_t* pKey) {
    return static_cast<CTreeNode*>(static_cast<CTextItem*>(lines.GetAt(i, pKey)));
}

} // namespace

// Works in two phases: the design objects go first, while all tree lines are still in place to be
// searched by name, and the lines follow. A failure in the first phase throws before any line is
// removed. The array may grow, because the lines of a deleted list's members are appended to it.
BOOL CDesignDoc::DeleteLines(CIndexedObArray& lines, BOOL bRemoveLines, CPtrArray* pObjects) {
    CModelDocument* pModel = GetDesignDocument();
    // Holds the lines of lists and of their members alike, while objectsDone holds object
    // addresses that are only compared, never followed.
    std::unordered_set<const CTreeNode*> listsDone;
    std::unordered_set<const CModelObject*> objectsDone;
    std::vector<CTreeNode*> stringLines;
    // A container deleted in this call takes its items along, whichever of them comes first.
    std::unordered_set<const CTreeNode*> containerLines;
    for (int i = 0; i < lines.GetSize(); ++i)
        if (CTreeNode* pLine = LineAt(lines, i, nullptr); pLine->IsContainerNode())
            containerLines.insert(pLine);

    for (int i = lines.GetSize() - 1; i >= 0; --i) {
        CTreeNode* pLine = LineAt(lines, i, nullptr);
        CStatus status;
        // The list itself must be tested before the plain IsNamedListNode case, which stands for a
        // member and would also match the list.
        if (pLine->IsNamedListNode() && pLine->GetType() == kNodeNamedList) {
            const CString listName = pLine->GetKey();
            CModelObject* pList = nullptr;
            try {
                pList = pLine->GetObject();
            } catch (CException* pException) {
                // A list whose object cannot be fetched can still be emptied through its name.
                // Without a name there is nothing to go by, so the exception travels on; otherwise
                // it is deleted here, as the handler of an MFC exception must do.
                if (listName.IsEmpty())
                    throw;
                pException->Delete();
            }
            if (listsDone.count(pLine) != 0)
                continue;
            for (const CString& name : MembersOf(pModel, listName)) {
                const int nString = FindLineByName(name, WD_KIND_NAMED_LIST, nullptr, 0);
                // Thrown before this member is removed, so no name leaves the model without its
                // line being known.
                if (nString < 0)
                    ThrowAppErrorId(kNamedStringLineMissing);
                CTreeNode* pStringLine = GetNode(nString);
                if (listsDone.count(pStringLine) != 0)
                    continue;
                pModel->RemoveNamedStringByName(status, listName, name);
                listsDone.insert(pStringLine);
                stringLines.push_back(pStringLine);
            }
            if (pList != nullptr) {
                pModel->DeleteNamedListTree(status, pList);
                ThrowIfFailed(status);
                objectsDone.insert(pList);
            } else {
                RemoveMembers(pModel, listName);
            }
            listsDone.insert(pLine);
        } else if (pLine->IsNamedListNode()) {
            // If list L and its member A are both in the array and L comes first, A was already
            // removed with L and is skipped here. If A comes first, L no longer finds it among its
            // members.
            if (listsDone.count(pLine) != 0)
                continue;
            if (const CString* pOwner = pModel->FindMemberOwner(pLine->GetKey())) {
                // Copied because the pointer leads into the model's own data, which the removal is
                // about to change.
                const CString owner = *pOwner;
                pModel->RemoveNamedStringByName(status, owner, pLine->GetKey());
                ThrowIfFailed(status);
            }
            listsDone.insert(pLine);
        } else if (pLine->IsContainerNode()) {
            CModelObject* pContainer = ContainerOfObject(pLine->GetObject());
            if (pContainer == nullptr)
                continue;
            pModel->DeleteItemContainer(status, pContainer);
            ThrowIfFailed(status);
            objectsDone.insert(pContainer);
        } else if (pLine->IsItemNode()) {
            // The item goes with its container, so deleting it here as well would touch it twice.
            if (containerLines.count(pLine->GetParent()) != 0)
                continue;
            CModelObject* pItem = pLine->GetObject();
            DeleteItem(pItem);
            // The line stays in the tree until the second phase and must not keep pointing to the
            // deleted object.
            pLine->ForgetObject();
            objectsDone.insert(pItem);
        } else if (pLine->IsDrawingNode()) {
            CModelObject* pDrawing = pLine->GetObject();
            pModel->RemoveDrawingEntry(status, pDrawing);
            ThrowIfFailed(status);
            objectsDone.insert(pDrawing);
        }
    }

    const int nObjects = pObjects != nullptr ? pObjects->GetSize() : 0;
    for (int i = 0; i < nObjects; ++i) {
        auto* pObject = static_cast<CModelObject*>(pObjects->GetAt(i));
        // This test has to come before GetKind, because an object already deleted through its line
        // must not be called again.
        if (pObject == nullptr || objectsDone.count(pObject) != 0)
            continue;
        CStatus status;
        const int nKind = pObject->GetKind(status);
        ThrowIfFailed(status);
        if (nKind == WD_KIND_ITEM_CONTAINER) {
            pModel->DeleteItemContainer(status, pObject);
            ThrowIfFailed(status);
        } else if (nKind == WD_KIND_PAGE) {
            DeleteItem(pObject);
        } else if (nKind == WD_KIND_NAMED_LIST) {
            RemoveMembers(pModel, pObject->GetName(status));
        } else if (CDrawingNode::TypeOfKind(nKind) != 0) {
            pModel->RemoveDrawingEntry(status, pObject);
            ThrowIfFailed(status);
        }
        objectsDone.insert(pObject);
    }

    if (bRemoveLines && (lines.GetSize() > 0 || !stringLines.empty())) {
        std::unordered_set<const CTreeNode*> inArray;
        for (int i = 0; i < lines.GetSize(); ++i)
            inArray.insert(LineAt(lines, i, nullptr));
        for (CTreeNode* pLine : stringLines) {
            // insert reports true only for a line not yet in the set, so a member that was already
            // in the array is not added twice.
            if (inArray.insert(pLine).second) {
                const int nIndex = IndexOfLine(pLine, 0);
                // The key is unsigned, so a missing index of -1 is stored as 0 instead of
                // 4294967295; the comparison with GetNode below then leads to a fresh search.
                lines.Append(pLine, static_cast<uint32_t>(std::max(nIndex, 0)));
            }
        }
        // Must precede the unlinking: the selection refers to lines by index, and those indexes
        // shift as soon as a line goes.
        DeselectLines(inArray);
        const int nOldLast = GetCount() - 1;
        RememberLineSelection();
        int nLowest = GetCount();
        for (int i = lines.GetSize() - 1; i >= 0; --i) {
            uint32_t nKey = 0;
            CTreeNode* pLine = LineAt(lines, i, &nKey);
            // The key is the line's index when the call began; lines above it may have gone.
            int nIndex = static_cast<int>(nKey);
            if (GetNode(nIndex) != pLine)
                nIndex = IndexOfLine(pLine, 0);
            if (nIndex < 0)
                continue;
            nLowest = std::min(nLowest, nIndex);
            if (containerLines.count(pLine->GetParent()) != 0)
                continue; // goes with its container
            // The children go before their parent. nIndex is used again afterwards, so removing
            // them must not move the parent line.
            if (pLine->GetFirstChild() != nullptr)
                RemoveChildLines(pLine, nIndex);
            UnlinkLine(pLine, nIndex);
        }
        RestoreLineSelection();
        // If the whole selection was deleted, the first line is selected, and the range is widened
        // to include it.
        if (!HasSelection()) {
            SelectRange(0, 0, 0);
            nLowest = 0;
        }
        CDWordArray range;
        // The hint carries the lowest affected index and the last index before the deletion: with
        // ten lines, removing 4 and 6 gives 4 and 9. Both are kept at 0 or above, because the
        // values are unsigned.
        range.Add(static_cast<DWORD>(std::min(nLowest, std::max(nOldLast, 0))));
        range.Add(static_cast<DWORD>(std::max(nOldLast, 0)));
        UpdateAllViews(nullptr, kHintLinesDeleted, &range);
    } else if (!HasSelection()) {
        SelectRange(0, 0, 0);
    }
    return TRUE;
}

void CDesignDoc::DeselectLines(const std::unordered_set<const CTreeNode*>& lines) {
    // The references are gathered first and deleted afterwards, so the map does not change while
    // it is being walked.
    std::vector<CObject*> gone;
    POSITION pos = m_references.GetStartPosition();
    while (pos != nullptr) {
        CObject* pObject = nullptr;
        m_references.GetNext(pos, pObject);
        if (lines.count(GetNode(static_cast<CDocObjectRef*>(pObject)->GetIndex())) != 0)
            gone.push_back(pObject);
    }
    for (CObject* pObject : gone)
        m_references.DeleteMember(pObject);
}

// Finds the tree line of each object and passes lines and objects on together. Exceptions end
// here: they are reported and become FALSE, whereas DeleteLines lets them through to its caller.
BOOL CDesignDoc::DeleteObjects(CPtrArray& objects, BOOL bRemoveLines) {
    try {
        CIndexedObArray lines;
        for (int i = objects.GetSize() - 1; i >= 0; --i) {
            auto* pObject = static_cast<CModelObject*>(objects.GetAt(i));
            if (pObject == nullptr)
                continue;
            CStatus status;
            const int nKind = pObject->GetKind(status);
            if (status.IsFailure())
                ThrowStatusException(status);
            const CString name = pObject->GetName(status);
            int nIndex = -1;
            if (nKind == WD_KIND_ITEM_CONTAINER) {
                nIndex = FindLineByName(name, nKind, nullptr, 0);
            } else if (nKind == WD_KIND_PAGE) {
                // Pages in different containers can share a name, so the container's name narrows
                // the search to the right line.
                CModelObject* pContainer = ContainerOfItem(pObject);
                const CString containerName = pContainer != nullptr ? pContainer->GetName(status) : CString();
                nIndex = FindLineByName(name, nKind, containerName, 0);
            } else if (nKind == WD_KIND_NAMED_LIST || CDrawingNode::TypeOfKind(nKind) != 0) {
                // Objects shown under the library root keep their lines.
                for (nIndex = FindLineByName(name, nKind, nullptr, 0); nIndex >= 0;
                     nIndex = FindLineByName(name, nKind, nullptr, nIndex + 1))
                    if (!GetNode(nIndex)->IsUnderLibraryRoot())
                        break;
            }
            // With matches at 5 under the library root and at 12 elsewhere, 12 is taken. An object
            // without a suitable line adds none, but it is still deleted through the objects
            // array.
            if (nIndex >= 0)
                lines.Add(GetNode(nIndex), static_cast<uint32_t>(nIndex));
        }
        if (lines.GetSize() == 0 && objects.GetSize() == 0)
            return FALSE;
        return DeleteLines(lines, bRemoveLines, &objects);
    } catch (CException* pException) {
        ReportCommandException(pException, kDeleteFailed);
        return FALSE;
    }
}
