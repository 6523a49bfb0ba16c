// The design tree's copy, paste, cut and delete, and its drag and drop: the selected objects
// written into transfer blocks, blocks read back into a design (each parsed whole first), and
// what a moved drag does to its source objects.
#include "app/log_doc.h"
#include "dbcore/document/model_document.h"
#include "dialogs/entry_dialogs.h"
#include "documents/design/design_doc.h"
#include "documents/doc_utils.h"
#include "documents/sheet/sheet_doc_base.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_drop_source.h"
#include "documents/tree/tree_node.h"
#include "documents/tree/tree_transfer.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

// The line a drag was started on, set by StartDrag. It is static because OnDragOver may run in
// another tree view than the one that started the drag.
int CDesignTreeView::s_nDragOriginLine = 0;

namespace {

// Set by a drop into a tree view of this program while a drag runs: only then does a moved
// drag's source know which of its objects were taken.
bool s_bTreeDropTaken = false;

// Answers of the duplicate question.
constexpr int kReplace = 5652;
constexpr int kCancel = 5653;
constexpr int kSkip = 5654;
// The one answer that is remembered: after it, later duplicates are replaced without a question,
// while replace and skip hold for a single name.
constexpr int kReplaceAll = 5655;

constexpr UINT kQuestionCaption = 6439;
constexpr UINT kInUse = 6402;
constexpr UINT kDuplicateString = 4015;
constexpr UINT kBadBlock = 6614;
constexpr UINT kPasteFailed = 6615;
constexpr UINT kDeleteFailed = 6609;
constexpr UINT kDropFailed = 6608;
// The one failure of AddNamedString that PasteNamedStrings handles by asking; other failures are
// raised.
constexpr DWORD kDuplicateName = 0x80050c97;

// The duplicate question's text per format, and the drop confirmations (move, copy).
constexpr UINT kDuplicateText[WD_TREE_DATA_FORMATS] = {4005, 4004, 4013, 4007};
// Indexed by the format number, like the table above, so the entries must keep the order of the
// WD_TREE_ format constants.
constexpr UINT kConfirmMove[WD_TREE_DATA_FORMATS] = {6345, 6347, 6349, 6403};
constexpr UINT kConfirmCopy[WD_TREE_DATA_FORMATS] = {6346, 6348, 6350, 6404};

// Selected line indexes in ascending order.
std::vector<int> SelectedIndexes(const CDesignDoc* pProject) {
    std::vector<int> lines;
    const COwningObjectSet& references = pProject->GetReferences();
    POSITION pos = references.GetStartPosition();
    while (pos != nullptr) {
        CObject* pObject = nullptr;
        references.GetNext(pos, pObject);
        lines.push_back(static_cast<CDocObjectRef*>(pObject)->GetIndex());
    }
    // The set is walked in no promised order, and std::unique drops only neighbouring repeats, so
    // the sort must come first: 7, 3, 7 becomes 3, 7.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The duplicate question about the name; its answer (IDCANCEL counts as cancel).
int AskDuplicate(UINT nIDText, const CString& name) {
    CString text;
    AfxFormatString1(text, nIDText, name);
    CString caption;
    caption.LoadString(kQuestionCaption);
    CTwoTextDlg dialog(text, caption, TRUE, nullptr);
    const int nAnswer = static_cast<int>(dialog.DoModal());
    return nAnswer == IDCANCEL ? kCancel : nAnswer;
}

// The object of the name where a record would go; null when there is none. Any failure but a
// missing object is raised.
CModelObject* FindExisting(int nFormat, CModelDocument* pDocument, CModelObject* pTarget,
                           const CString& name) {
    CStatus status;
    CModelObject* pFound = nullptr;
    switch (nFormat) {
    case WD_TREE_ITEMS:
        // The cast relies on InsertTransferred, which has refused an item block for a target that
        // is not an item container.
        pFound = static_cast<CStoredItemContainer*>(pTarget)->FindItem(name, status);
        break;
    case WD_TREE_CONTAINERS:
        pFound = pDocument->LoadItemContainer(name, status);
        break;
    case WD_TREE_NAMED_LISTS:
        pFound = pDocument->LoadNamedList(name, status);
        break;
    default:
        pFound = pDocument->LoadDrawing(name, status);
        break;
    }
    // Not found is the ordinary case of a free name and gives null. Raising the rest keeps a
    // failed lookup from passing for a free name, which would insert beside an object that exists.
    if (pFound == nullptr && status.IsFailure() && status.GetCode() != WD_E_NOT_FOUND)
        ThrowStatusException(status);
    return pFound;
}

} // namespace

// ---- Copy ----------------------------------------------------------------------------------

BOOL CDesignTreeView::FillDataSource(COleDataSource* pSource) {
    // Writes one block per format and records the written objects in m_transferred, which
    // CutSelection then deletes. With no source given it makes one of its own for the clipboard;
    // during a drag the blocks are only cached on the source and the clipboard is left alone.
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        ThrowAppError();
    CWaitCursor wait;
    std::unique_ptr<COleDataSource> pOwned;
    if (pSource == nullptr) {
        pOwned = std::make_unique<COleDataSource>();
        pSource = pOwned.get();
    }
    CTreeTransferState& state = TransferState();
    m_transferred.RemoveAll();
    state.pTransferred = &m_transferred;
    state.pSourceDesign = pProject->GetDesignDocument();
    // Done before the first block is written, so that tokens from an earlier copy do not mix with
    // those of this one.
    wd_transfer::ResetTokens();

    // Shared by all the blocks: it keeps an object from being written twice when several lines
    // show it, and lets the item pass see which containers have gone already.
    std::unordered_set<CModelObject*> written;
    auto write = [&](CTreeBlockWriter& block, CModelObject* pObject) {
        block.Write(pObject);
        m_transferred.Add(pObject);
        written.insert(pObject);
    };
    const std::vector<int> selected = SelectedIndexes(pProject);
    auto forEachLine = [&](auto&& visit) {
        for (int nLine : selected)
            if (CTreeNode* pLine = pProject->GetNode(nLine))
                visit(pLine);
    };

    // Containers must come before items, whose pass checks whether their parent container has been
    // written.
    CTreeBlockWriter containers(WD_TREE_CONTAINERS);
    forEachLine([&](CTreeNode* pLine) {
        if (!pLine->IsContainerNode())
            return;
        CModelObject* pObject = pLine->GetObject();
        if (pObject != nullptr && KindOrThrow(pObject) == WD_KIND_ITEM_CONTAINER && !written.count(pObject))
            write(containers, pObject);
    });
    containers.CacheOn(pSource);

    CTreeBlockWriter items(WD_TREE_ITEMS);
    forEachLine([&](CTreeNode* pLine) {
        if (!pLine->IsItemNode())
            return;
        CModelObject* pObject = pLine->GetObject();
        // Null for a line without a parent. Null is not put into the written set, so such an item
        // is still copied.
        CModelObject* pContainer = pLine->GetParent() != nullptr ? pLine->GetParent()->GetObject() : nullptr;
        // A container written already carries its items.
        if (pObject != nullptr && !written.count(pContainer) && !written.count(pObject))
            write(items, pObject);
    });
    items.CacheOn(pSource);

    // Named lists and drawings of the design itself travel only from a design held as a model
    // document; those directly under the library root from every design.
    const BOOL bOwnObjects = pProject->GetTreeMode() == 3;
    for (const int nFormat : {WD_TREE_NAMED_LISTS, WD_TREE_DRAWINGS}) {
        CTreeBlockWriter block(nFormat);
        // The first pass takes the design's own objects, the second those directly under the
        // library root. An object lying deeper under that root is taken by neither.
        for (const bool bLibrary : {false, true}) {
            if (!bLibrary && !bOwnObjects)
                continue;
            forEachLine([&](CTreeNode* pLine) {
                const BOOL bOfFormat =
                    nFormat == WD_TREE_NAMED_LISTS ? pLine->IsNamedListNode() : pLine->IsDrawingNode();
                if (!bOfFormat)
                    return;
                const BOOL bDirect = pLine->GetParent() != nullptr && pLine->GetParent()->IsLibraryRoot();
                if (bLibrary ? !bDirect : pLine->IsUnderLibraryRoot() || bDirect)
                    return;
                CModelObject* pObject = pLine->GetObject();
                // Named-string lines share the class of the list lines.
                if (pObject == nullptr || GetTreeFormatOfKind(KindOrThrow(pObject)) != nFormat ||
                    written.count(pObject))
                    return;
                write(block, pObject);
            });
        }
        block.CacheOn(pSource);
    }

    // SetClipboard hands the data source over to the clipboard, which frees it later. The owning
    // pointer therefore has to let go of it, or it would be deleted twice.
    if (!m_bDragInProgress) {
        if (pOwned != nullptr)
            pOwned.release()->SetClipboard();
        else
            pSource->SetClipboard();
    }
    return TRUE;
}

// ---- Paste and drop ------------------------------------------------------------------------

BOOL CDesignTreeView::PasteData(COleDataObject* pDataObject, CTreeNode* pNode, CModelObject* pObject,
                                DROPEFFECT dropEffect, BOOL bRefresh) {
    // Reset before any return, so that a caller adding up m_nInserted counts only what this call
    // put in, even when the call gives FALSE.
    m_nInserted = 0;
    if (pNode == nullptr && pObject == nullptr)
        ThrowAppError();
    if (pObject == nullptr)
        pObject = pNode->GetObject();
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        ThrowAppError();
    CWaitCursor wait;
    COleDataObject clipboard;
    // No data object means a paste from the clipboard; a drop brings its own.
    if (pDataObject == nullptr) {
        if (!clipboard.AttachClipboard())
            return FALSE;
        pDataObject = &clipboard;
    }
    // One remembered answer for every format of this paste.
    int nChoice = kReplace;
    for (int nFormat = 0; nFormat < WD_TREE_DATA_FORMATS; ++nFormat) {
        if (!pDataObject->IsDataAvailable(GetTreeClipboardFormat(nFormat)))
            continue;
        CTreeNode* pTargetNode = nullptr;
        CModelObject* pTarget = nullptr;
        if (nFormat == WD_TREE_ITEMS) {
            pTargetNode = pNode;
            pTarget = pObject;
            // An item line stands for the container it lies in: items pasted on an item become its
            // siblings.
            if (pNode != nullptr && pNode->IsItemNode() && pNode->GetParent() != nullptr) {
                pTargetNode = pNode->GetParent();
                pTarget = pTargetNode->GetObject();
            }
            // Items can go only into an item container. The check comes before the question, so
            // the user is not asked about a paste that cannot be done.
            if (pTarget == nullptr || KindOrThrow(pTarget) != WD_KIND_ITEM_CONTAINER)
                return FALSE;
        } else {
            // Containers, named lists and drawings belong to the design itself, whichever line was
            // pointed at.
            pTarget = pProject->GetDesignDocument();
        }
        // Only drops are confirmed, once for each format they carry. PasteSelection passes
        // DROPEFFECT_NONE and so goes on without a question.
        if (dropEffect == DROPEFFECT_MOVE || dropEffect == DROPEFFECT_COPY) {
            const UINT nText = dropEffect == DROPEFFECT_MOVE ? kConfirmMove[nFormat] : kConfirmCopy[nFormat];
            if (AfxMessageBox(nText, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return FALSE;
        }
        InsertTransferred(pDataObject, pProject, nFormat, GetTreeFormatKind(nFormat), pTargetNode, pTarget,
                          nChoice, bRefresh);
    }
    return TRUE;
}

void CDesignTreeView::InsertTransferred(COleDataObject* pDataObject, CDesignDoc* pProject, int nFormat,
                                        int nExpectedKind, CTreeNode* pNode, CModelObject* pObject,
                                        int& rnChoice, BOOL bRefresh) {
    if (pNode == nullptr && pObject == nullptr)
        ThrowAppError();
    if (pObject == nullptr)
        pObject = pNode->GetObject();
    const int nTargetKind = KindOrThrow(pObject);
    // Format and kind are passed separately and must agree before anything is read.
    if (GetTreeFormatKind(nFormat) != nExpectedKind)
        ThrowAppError();
    if (nFormat == WD_TREE_ITEMS && nTargetKind != WD_KIND_ITEM_CONTAINER)
        ThrowAppError();
    CModelDocument* pDocument = pProject->GetDesignDocument();

    // The whole block is read before the design changes: a block that is not ours changes nothing.
    CTreeTransferBlock block;
    const CStatus parsed = block.ParseDataObject(nFormat, pDataObject, pDocument->GetModelEngine());
    // The data object holds no block of this format, which is no error: nothing is inserted and
    // nothing reported.
    if (parsed.GetCode() == WD_E_NOT_FOUND)
        return;
    // The exact status goes to the log, while the user gets the general message of the raised
    // error.
    if (parsed.IsFailure()) {
        CString line;
        line.Format("A transfer block was refused (status 0x%08X); nothing was pasted from it.",
                    static_cast<unsigned>(parsed.GetCode()));
        AddLogText(line);
        ThrowAppErrorId(kBadBlock);
    }

    // Identities resolve only for a drop of a drag of this running copy: a moved drag's source
    // deletes what they name.
    const BOOL bResolve = m_bResolveIdentities;
    for (int i = 0; i < block.GetCount(); ++i) {
        const CTransferRecord& record = block.GetRecord(i);
        // Looked up anew for each record, because the records before it have already changed the
        // design.
        CModelObject* pExisting = FindExisting(nFormat, pDocument, pObject, record.name);
        if (pExisting != nullptr) {
            // An object in use must not be replaced, so the rest of this block is given up;
            // records inserted before it stay.
            if (pProject->IsObjectInUse(pExisting)) {
                CString text;
                AfxFormatString1(text, kInUse, record.name);
                AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            // rnChoice belongs to the caller and lasts over all formats of one paste. After
            // replace for the first duplicate the second is asked about again; after replace all
            // it is not.
            if (rnChoice != kReplaceAll)
                rnChoice = AskDuplicate(kDuplicateText[nFormat], record.name);
            if (rnChoice == kCancel)
                return;
            if (rnChoice == kSkip)
                continue;
        }

        // Read in under a name of its own first, so that a record that does not read (or an
        // insertion that fails) leaves the object it would replace in place.
        std::unique_ptr<CMemFile> pFile(block.OpenRecord(i));
        CModelObject* pNew = nullptr;
        // Records of the named list block are read as a named list, whatever kind they carry; the
        // others are read by their own kind.
        const int nKind = nFormat == WD_TREE_NAMED_LISTS ? WD_KIND_NAMED_LIST : record.nKind;
        pProject->InsertFromStream(pNew, nKind, pObject, *pFile);
        if (pNew == nullptr)
            ThrowAppError();
        // The old object goes only now that the new one has been read, and before the naming step,
        // so that the new one can take over record.name.
        if (pExisting != nullptr) {
            CPtrArray old;
            old.Add(pExisting);
            pProject->DeleteObjects(old, bRefresh);
        }
        const CString name = pProject->InsertWithUniqueName(pNew, pObject, record.name, FALSE);
        // An empty name means that the object did not get into its place.
        if (name.IsEmpty())
            ThrowAppError();
        // Counted only after the naming has worked; the callers set the modified flag by this
        // count.
        ++m_nInserted;

        if (nFormat == WD_TREE_NAMED_LISTS) {
            if (bRefresh)
                pProject->AddTopLevelObject(pNew);
            // Starts afresh for each list, so replace all given for the strings of one list does
            // not reach the next list or the objects.
            int nStringChoice = 0;
            PasteNamedStrings(pDocument, pNew, record.members, nStringChoice, bRefresh);
        } else if (bRefresh && nFormat == WD_TREE_DRAWINGS) {
            pProject->AddTopLevelObject(pNew);
        } else if (bRefresh) {
            // The library root is refreshed before the line index is fetched, so that lines
            // changing there cannot make the index stale. A new container gets a line of its own;
            // for an item it is the target node's line that is toggled. With no line found, nLine
            // stays -1 and nothing is toggled.
            int nRoot = -1;
            if (CTreeNode* pRoot = pProject->LibraryRootLine(&nRoot))
                pProject->RefreshLibraryRoot(pRoot, nRoot, FALSE);
            int nLine = -1;
            if (nFormat == WD_TREE_CONTAINERS) {
                nLine = pProject->AddTopLevelObjectAt(pNew);
            } else if (pNode != nullptr) {
                nLine = pProject->FindObject(pNode);
            }
            if (CTreeNode* pLine = nLine >= 0 ? pProject->GetNode(nLine) : nullptr) {
                CIndexedObArray lines;
                lines.Add(pLine, static_cast<uint32_t>(nLine));
                pProject->ToggleContainers(lines, FALSE);
            }
        }
        // Reached only by records that were inserted. A skipped record does not put its source on
        // the list, so a moved drag leaves that object where it was: of three dragged objects with
        // one skipped, two are deleted at the source.
        if (bResolve)
            if (CModelObject* pSource = wd_transfer::ResolveToken(record.nIdentity))
                m_transferred.Add(pSource);
    }
}

// Adds the strings one by one and asks only when the document reports a duplicate. Cancel ends the
// list here, but the list and the strings added so far stay.
void CDesignTreeView::PasteNamedStrings(CModelDocument* pDocument, CModelObject* pList,
                                        const std::vector<CString>& names, int& rnChoice, BOOL bRefresh) {
    CDesignDoc* pProject = GetDesignDocument();
    for (const CString& name : names) {
        CStatus status;
        pDocument->AddNamedString(status, pList, name);
        if (status.GetCode() == kDuplicateName) {
            if (rnChoice != kReplaceAll)
                rnChoice = AskDuplicate(kDuplicateString, name);
            if (rnChoice == kCancel)
                return;
            if (rnChoice == kSkip)
                continue;
            // The existing string is deleted through its line in the tree, so without such a line
            // the replacement cannot be done and an error is raised.
            const int nLine = pProject->FindLineByName(name, 49, nullptr);
            if (nLine < 0)
                ThrowAppError();
            CIndexedObArray lines;
            lines.Add(pProject->GetNode(nLine), static_cast<uint32_t>(nLine));
            pProject->DeleteLines(lines, bRefresh, nullptr);
            pDocument->AddNamedString(status, pList, name);
        }
        // Reached both by a first try that failed for another reason and by the second try after a
        // replacement.
        if (status.IsFailure())
            ThrowStatusException(status);
        if (bRefresh)
            pProject->AddTopLevelLabel(pList, name);
    }
}

// ---- Edit commands -------------------------------------------------------------------------

BOOL CDesignTreeView::CanCopy() const {
    // The base of the cut and delete conditions too: a selection, a tree mode other than 2, no
    // library root among the lines, and no selected object in use.
    const CDesignDoc* pProject = GetDesignDocument();
    return pProject != nullptr && pProject->HasSelection() && pProject->GetTreeMode() != 2 &&
           !pProject->SelectionHasLibraryRoot() && !pProject->IsSelectionInUse(TRUE);
}

BOOL CDesignTreeView::CanCut() const {
    // The document can be used without a check because CanCopy is tested first and is false when
    // there is none. Objects shown under the library root may be copied but not cut.
    return CanCopy() && !GetDesignDocument()->SelectionHasLibraryChild();
}

BOOL CDesignTreeView::CanDelete() const {
    return CanCut();
}

BOOL CDesignTreeView::CanPaste() const {
    const CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr || pProject->GetTreeMode() == 2)
        return FALSE;
    COleDataObject data;
    if (!data.AttachClipboard())
        return FALSE;
    // The first format found decides. A clipboard with containers is accepted here, without the
    // selection checks that items alone would need.
    if (data.IsDataAvailable(GetTreeClipboardFormat(WD_TREE_CONTAINERS)))
        return TRUE;
    // Items need one definite target, so exactly one line may be selected, and it must not be in
    // use.
    if (data.IsDataAvailable(GetTreeClipboardFormat(WD_TREE_ITEMS)))
        return SelectedIndexes(pProject).size() == 1 && !pProject->IsSelectionInUse(FALSE) &&
               (pProject->SelectionHasKind(WD_KIND_ITEM_CONTAINER) ||
                pProject->SelectionHasKind(WD_KIND_PAGE));
    if (data.IsDataAvailable(GetTreeClipboardFormat(WD_TREE_NAMED_LISTS)) ||
        data.IsDataAvailable(GetTreeClipboardFormat(WD_TREE_DRAWINGS)))
        return pProject->GetAltDocument() == nullptr;
    return FALSE;
}

void CDesignTreeView::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanCopy());
}
void CDesignTreeView::OnUpdateEditCut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanCut());
}
void CDesignTreeView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanPaste());
}
void CDesignTreeView::OnUpdateEditClear(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanDelete());
}

void CDesignTreeView::CopySelection() {
    if (CanCopy())
        FillDataSource(nullptr);
}

void CDesignTreeView::CutSelection() {
    if (!CanCopy())
        return;
    m_transferred.RemoveAll();
    FillDataSource(nullptr);
    CDesignDoc* pProject = GetDesignDocument();
    // Deletes exactly what was written to the clipboard, so the copy has to come first. Items of a
    // written container are not listed separately; they go with the container.
    if (pProject->DeleteObjects(m_transferred, TRUE))
        pProject->SetModifiedFlag(TRUE);
    // The tokens of the copy named the objects just deleted.
    wd_transfer::ResetTokens();
}

void CDesignTreeView::PasteSelection() {
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        return;
    try {
        m_transferred.RemoveAll();
        // With nothing selected the paste is aimed at the first line.
        if (!pProject->HasSelection())
            pProject->SelectRange(0, 0, 0);
        int nInserted = 0;
        for (int nLine : SelectedIndexes(pProject)) {
            if (CTreeNode* pLine = pProject->GetNode(nLine)) {
                // The return value is not needed: a line that cannot take the data ends its own
                // paste, and m_nInserted tells what was put in.
                PasteData(nullptr, pLine, nullptr, DROPEFFECT_NONE, TRUE);
                nInserted += m_nInserted;
            }
            // In this mode one paste is enough, however many lines are selected.
            if (pProject->GetTreeMode() == 3)
                break;
        }
        // Only an inserted object changes the design.
        if (nInserted > 0)
            pProject->SetModifiedFlag(TRUE);
    } catch (CException* pException) {
        ReportCommandException(pException, kPasteFailed);
    }
}

void CDesignTreeView::DeleteSelection() {
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr || !pProject->HasSelection())
        return;
    const std::vector<int> selected = SelectedIndexes(pProject);
    CIndexedObArray lines;
    // The containers are gathered in a pass of their own, so that the second pass can tell for
    // each item whether its container is being deleted anyway. Lines of other sorts, such as the
    // library root, are not put on the list.
    std::unordered_set<const CTreeNode*> taken;
    for (int nLine : selected) {
        CTreeNode* pLine = pProject->GetNode(nLine);
        if (pLine != nullptr && pLine->IsContainerNode()) {
            lines.Add(pLine, static_cast<uint32_t>(nLine));
            taken.insert(pLine);
        }
    }
    for (int nLine : selected) {
        CTreeNode* pLine = pProject->GetNode(nLine);
        if (pLine == nullptr)
            continue;
        // Deleting the container takes its items along.
        if (pLine->IsItemNode() ? !taken.count(pLine->GetParent())
                                : pLine->IsNamedListNode() || pLine->IsDrawingNode())
            lines.Add(pLine, static_cast<uint32_t>(nLine));
    }
    try {
        // The flag is set only when DeleteLines reports success; a failure ends in the message
        // below.
        if (pProject->DeleteLines(lines, TRUE, nullptr))
            pProject->SetModifiedFlag(TRUE);
    } catch (CException* pException) {
        ReportCommandException(pException, kDeleteFailed);
    }
}

// ---- Drag and drop -------------------------------------------------------------------------

void CDesignTreeView::StartDrag(UINT nFlags, CPoint point, CPoint cell) {
    CDesignDoc* pProject = GetDesignDocument();
    const int r = cell.y;
    // On a refusal the press stays pending, and the later button release completes it through
    // OnLButtonUp.
    if (pProject->GetTreeMode() == 2 || pProject->IsLineInUse(r) || pProject->IsSelectionInUse(TRUE) ||
        pProject->HasChildInUse(r))
        return;
    // The drag begins once the pointer leaves this rectangle, which is compared with screen
    // positions; m_pressedRect is in client coordinates.
    CRect start = m_pressedRect;
    ClientToScreen(&start);
    // Has to be set before DoDragDrop: FillDataSource reads it to leave the clipboard alone, and
    // OnDragOver to know that the drag comes from this design.
    m_bDragInProgress = 1;
    auto pSource = std::make_unique<COleDataSource>();
    CTreeDropSource dropSource(this, pSource.get());
    // Objects shown under the library root are only ever copied.
    const DWORD dwEffects =
        pProject->SelectionHasLibraryChild() ? DROPEFFECT_COPY : DROPEFFECT_COPY | DROPEFFECT_MOVE;
    s_nDragOriginLine = r;
    s_bTreeDropTaken = false;
    DROPEFFECT effect = DROPEFFECT_NONE;
    try {
        effect = pSource->DoDragDrop(dwEffects, &start, &dropSource);
    } catch (...) {
        // Left set, the flag would keep later copies from reaching the clipboard.
        m_bDragInProgress = 0;
        throw;
    }
    m_bDragInProgress = 0;
    if (effect == DROPEFFECT_NONE && dropSource.m_nEndReason == CTreeDropSource::kLeftReleased) {
        // The wait for the drag took the release: it is completed here.
        m_focusCell = cell;
        ReleaseCell(nFlags, point);
    } else {
        // Also reached by a cancelled drag, for which EndDrag only clears the drop flag.
        EndDrag(effect);
    }
    ShowSelectionCount();
}

void CDesignTreeView::EndDrag(DROPEFFECT effect) {
    // Taken and cleared before the returns, so that the mark of this drag cannot be read by a
    // later one.
    const bool bTreeDrop = s_bTreeDropTaken;
    s_bTreeDropTaken = false;
    if (effect != DROPEFFECT_MOVE)
        return;
    CTreeTransferState& state = TransferState();
    // A move needs the list of taken objects; without it, it is unknown what to delete, so an
    // error is raised.
    if (state.pTransferred == nullptr)
        ThrowAppError();
    if (!bTreeDrop) {
        // No tree view of this program took the drop: what the receiver kept is not known, so
        // every object stays (the move is a copy).
        AddLogText("A moved drag ended outside the design trees; its objects were kept.");
    } else {
        CDesignDoc* pProject = GetDesignDocument();
        // The list is the one OnDrop filled in the receiving view, while the document is that of
        // the view the drag came from: what was inserted there is deleted here.
        if (pProject->DeleteObjects(*state.pTransferred, TRUE))
            pProject->SetModifiedFlag(TRUE);
    }
    // The entries point to objects that may just have been deleted, so the list is emptied and let
    // go at once.
    state.pTransferred->RemoveAll();
    state.pTransferred = nullptr;
}

DROPEFFECT CDesignTreeView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CDesignTreeView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr || pProject->GetTreeMode() == 2 || !IsPointInClient(point))
        return DROPEFFECT_NONE;
    CDC* pDC = GetClientDC();
    const int r = HitTestCell(pDC, point).y;
    ReleaseClientDC(pDC);
    CModelDocument* pDocument = pProject->GetDesignDocument();
    // The design counts as the same also when the drag was started in another view of it, which
    // the transfer state shows by its source design.
    const int nSource =
        m_bDragInProgress || TransferState().pSourceDesign == pDocument ? kDropSameDesign : kDropOtherDesign;
    const int nClass = DropLineClass(r);
    if (nClass < 0)
        return DROPEFFECT_NONE;
    // Each format present has to accept the line; a single refusal refuses the whole drop.
    for (int nFormat = 0; nFormat < WD_TREE_DATA_FORMATS; ++nFormat) {
        if (!pDataObject->IsDataAvailable(GetTreeClipboardFormat(nFormat)))
            continue;
        if (nFormat != WD_TREE_ITEMS) {
            if (!IsDropAllowed(nFormat, nClass, nSource))
                return DROPEFFECT_NONE;
            continue;
        }
        CTreeNode* pLine = pProject->GetNode(r);
        if (pLine == nullptr || !(pLine->IsItemNode() || pLine->IsContainerNode()))
            return DROPEFFECT_NONE;
        if (nClass != kDropLineLibrary && nSource == kDropSameDesign) {
            // Not onto itself, a sibling in its own container, or its own container.
            CTreeNode* pOrigin = pProject->GetNode(s_nDragOriginLine);
            CTreeNode* pOriginParent = pOrigin != nullptr ? pOrigin->GetParent() : nullptr;
            if (r == s_nDragOriginLine ||
                (pLine->GetParent() != nullptr && pLine->GetParent() == pOriginParent) ||
                (pOriginParent != nullptr && pLine == pOriginParent))
                return DROPEFFECT_NONE;
        }
    }
    // Moving is the default and Ctrl asks for a copy.
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CDesignTreeView::OnDragLeave() {}

BOOL CDesignTreeView::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        return FALSE;
    try {
        if (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE)
            return FALSE;
        CDC* pDC = GetClientDC();
        int r = HitTestCell(pDC, point).y;
        ReleaseClientDC(pDC);
        if (r < 0)
            return FALSE;
        m_transferred.RemoveAll();
        // Puts this view's list in place of the one the source filled. From here on the shared
        // state names only what this drop has taken, and EndDrag in the source view reads it
        // there.
        TransferState().pTransferred = &m_transferred;
        // A drop below the last line counts as one on the first line.
        if (r >= pProject->GetCount())
            r = 0;
        CTreeNode* pLine = pProject->GetNode(r);
        if (pLine == nullptr)
            ThrowAppError();
        if (pLine->IsGrey())
            return FALSE;
        // Set only after the refusals above, so that a drop refused there is not taken for one
        // whose objects are known.
        s_bTreeDropTaken = true;
        // Held only while PasteData runs, and cleared on the exception path as well, so that a
        // later clipboard paste does not collect source objects.
        m_bResolveIdentities = TRUE;
        const BOOL bPasted = PasteData(pDataObject, pLine, nullptr, dropEffect, TRUE);
        m_bResolveIdentities = FALSE;
        if (!bPasted)
            return FALSE;
        // Only an inserted object changes the design.
        if (m_nInserted > 0)
            pProject->SetModifiedFlag(TRUE);
        return TRUE;
    } catch (CException* pException) {
        m_bResolveIdentities = FALSE;
        // The exception ends here with a message, since it must not pass through the OLE call that
        // delivered the drop.
        ReportCommandException(pException, kDropFailed);
        return FALSE;
    }
}
