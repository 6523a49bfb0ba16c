// The project document's design tree: building it from the loaded design by the tree mode,
// expanding and collapsing its lines, sorting sibling chains, and the open action on a line.
#include "app/palette_doc_template.h"
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/document_walkers.h"
#include "dbcore/document/model_document.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "documents/design/design_file_open.h"
#include "documents/doc_utils.h"
#include "documents/sheet/sheet_doc_base.h"
#include "documents/tree/tree_node.h"
#include "foundation/app_exception.h"
#include "foundation/resource_text.h"
#include "platform/afx/collections/array.h"
#include "storage/stream_io.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

constexpr UINT kModelLibraryText = 6363;
constexpr UINT kAltLibraryText = 6364;
constexpr UINT kActivateFailed = 6611;
constexpr char kPathSeparator = '/';

CString NameOf(const CModelObject* pObject) {
    CStatus status;
    return pObject != nullptr ? pObject->GetName(status) : CString();
}

// The file a line's object is read from: its container's document's (a library's sheet is read
// from the library), else the design's.
CString FileOfLine(CTreeNode* pLine, CModelDocument* pDesign) {
    CModelDocument* pDocument = nullptr;
    try {
        CStatus status;
        if (pLine != nullptr && pLine->IsItemNode())
            if (CModelObject* pContainer = static_cast<CItemNode*>(pLine)->GetContainer())
                pDocument = pContainer->GetDocument(status);
    } catch (CException* pException) {
        pException->Delete(); // a container that does not load: the design's file is asked
    }
    if (pDocument == nullptr)
        pDocument = pDesign;
    return pDocument != nullptr ? pDocument->GetPathName() : CString();
}

BOOL HasItems(CModelObject* pContainer) {
    CStatus status;
    return pContainer != nullptr && pContainer->GetStoredItemCount(status) > 0;
}

// Links a line built at top level behind the one built before it.
void LinkAfter(CTreeNode*& rPrevious, CTreeNode* pNode) {
    if (pNode->GetParent() == nullptr && rPrevious != nullptr)
        rPrevious->SetNextSibling(pNode);
    rPrevious = pNode;
}

} // namespace

// ---- Small helpers ----------------------------------------------------------------------

CTreeNode* CDesignDoc::GetNode(int nIndex) const {
    return dynamic_cast<CTreeNode*>(GetLine(nIndex));
}

int CDesignDoc::IndexOfLine(const CTreeNode* pLine, int nStart) const {
    if (pLine == nullptr)
        return -1;
    const CObject* pObject = static_cast<const CTextItem*>(pLine);
    for (int i = std::max(nStart, 0); i < GetCount(); ++i)
        if (m_lines[i] == pObject)
            return i;
    return -1;
}

int CDesignDoc::LineMode(const CTreeNode* pLine) const {
    if (pLine->IsItemNode())
        return kCompareStored;
    if (pLine->IsContainerNode() && GetTreeMode() == 2)
        return kCompareClass;
    return kCompareName;
}

void CDesignDoc::InsertLines(int nIndex, const std::vector<CTreeNode*>& lines) {
    if (lines.empty())
        return;
    CObArray batch;
    batch.SetSize(static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        batch.SetAt(static_cast<int>(i), static_cast<CTextItem*>(lines[i]));
    m_lines.InsertAt(std::clamp(nIndex, 0, GetCount()), &batch);
    for (CTreeNode* pLine : lines)
        OnLineAdded(pLine);
}

void CDesignDoc::UpdateLineRange(int nFirst, int nLast) {
    CDWordArray range;
    range.Add(static_cast<DWORD>(nFirst));
    range.Add(static_cast<DWORD>(nLast));
    UpdateAllViews(nullptr, kHintRedrawLines, &range);
}

CString CDesignDoc::QualifiedName(CModelObject* pObject) const {
    static constexpr char kDocumentSeparator[] = "::";
    static constexpr char kItemSeparator[] = "/";
    if (pObject == nullptr)
        return CString();
    CStatus status;
    const int nKind = pObject->GetKind(status);
    if (nKind == WD_KIND_ITEM8 || nKind == WD_KIND_ITEM_CONTAINER) {
        CModelDocument* pOwner = pObject->GetDocument(status);
        return NameOf(pOwner) + kDocumentSeparator + NameOf(pObject);
    }
    if (nKind == WD_KIND_PAGE) {
        CModelObject* pContainer = ContainerOfItem(pObject);
        CModelDocument* pOwner = pContainer != nullptr ? pContainer->GetDocument(status) : nullptr;
        return NameOf(pOwner) + kDocumentSeparator + NameOf(pContainer) + kItemSeparator + NameOf(pObject);
    }
    return CString();
}

// ---- Building ---------------------------------------------------------------------------

CTreeNode* CDesignDoc::BuildAltTree(CAltFormatDocument* pDocument, CTreeNode* pParent) {
    if (pParent != nullptr && !pParent->IsAltDocumentNode())
        return nullptr;
    if (GetTreeMode() == 3)
        SetTreeMode(1);
    const int nFirst = pParent != nullptr ? IndexOfLine(pParent, 0) + 1 : 0;
    CTreeNode* pLast = nullptr;
    if (GetTreeMode() == 2) {
        CStatus status;
        pDocument->BuildHierarchy(status);
        if (status.IsFailure())
            ThrowStatusException(status);
        m_nTreeGeneration = pDocument->GetHierarchyGeneration();
        auto* pRoot = dynamic_cast<CInstanceItem*>(pDocument->GetTopInstance());
        if (pRoot != nullptr && !pRoot->IsUnresolved(status)) {
            CModelObject* pContainer = pRoot->GetInstanceTarget(status);
            const int nType = HasItems(pContainer) ? kNodeTopInstance : kNodeTopInstanceOpen;
            auto* pLine = new CContainerNode(NameOf(pContainer), pRoot->GetName(status, kPathSeparator),
                                             nType, pParent, 0, pRoot, FALSE);
            InsertObject(nFirst, pLine, FALSE, FALSE);
            int nNext = nFirst + 1;
            pLast = AddInstanceLines(nFirst + 1, &nNext, pRoot, pLine, 0);
            if (pLast == nullptr)
                pLast = pLine;
        }
    } else {
        pLast = AddContainerLines(pDocument, pParent, nFirst, 0);
    }
    SortTopLevel();
    return pLast;
}

CTreeNode* CDesignDoc::AddInstanceLines(int nFirst, int* pNext, CModelObject* pInstance, CTreeNode* pParent,
                                        int nLinkMode) {
    // Depth first with an explicit stack: hierarchies may nest deeply.
    struct Pending {
        CInstanceItem* pInstance;
        CTreeNode* pLine;
        int nChild;
    };
    auto* pTop = dynamic_cast<CInstanceItem*>(pInstance);
    std::vector<Pending> stack;
    if (pTop != nullptr)
        stack.push_back({pTop, pParent, 0});
    std::vector<CTreeNode*> lines;
    CTreeNode* pLast = nullptr;
    while (!stack.empty() && !OpenStopped()) {
        Pending& top = stack.back();
        if (top.nChild >= top.pInstance->GetChildCount()) {
            stack.pop_back();
            continue;
        }
        CInstanceItem* pChild = top.pInstance->GetChild(top.nChild++);
        CStatus status;
        if (pChild == nullptr || pChild->IsUnresolved(status))
            continue;
        CModelObject* pContainer = pChild->GetInstanceTarget(status);
        const int nType = HasItems(pContainer) ? kNodeInstance : kNodeInstanceOpen;
        auto* pLine = new CContainerNode(NameOf(pContainer), pChild->GetName(status, kPathSeparator), nType,
                                         top.pLine, nLinkMode, pChild, FALSE);
        lines.push_back(pLine);
        pLast = pLine;
        stack.push_back({pChild, pLine, 0});
    }
    InsertLines(nFirst, lines);
    if (pNext != nullptr)
        *pNext = nFirst + static_cast<int>(lines.size());
    return pLast;
}

CTreeNode* CDesignDoc::BuildModelTree(CModelDocument* pDocument, CTreeNode* pParent, int nFirst) {
    SetTreeMode(3);
    std::vector<CTreeNode*> lines;
    CTreeNode* pPrevious = nullptr;
    auto add = [&](CTreeNode* pLine) {
        LinkAfter(pPrevious, pLine);
        lines.push_back(pLine);
    };
    CStatus status;
    CNameCursor lists(pDocument, WD_KIND_NAMED_LIST);
    while (const CString* pName = lists.Next(status))
        add(new CNamedListNode(this, *pName, *pName, kNodeNamedList, pParent, 0, nullptr, FALSE));
    for (const auto& entry : pDocument->GetMemberNames()->Entries<void>()) {
        const CString& name = entry.key;
        auto* pLine = new CNamedListNode(this, name, name, kNodeNamedString, pParent, 0, nullptr, FALSE);
        pLine->SetConnector(FALSE);
        add(pLine);
    }
    CNameCursor drawings(pDocument, WD_KIND_DRAWING33);
    int nKind = 0;
    while (!OpenStopped()) {
        const CString* pName = drawings.Next(status, &nKind);
        if (pName == nullptr)
            break;
        const int nType = CDrawingNode::TypeOfKind(nKind);
        if (nType == 0 || nType == kNodeDrawing75 || nType == kNodeDrawing76)
            continue;
        add(new CDrawingNode(this, *pName, *pName, nType, pParent, 0, nullptr, FALSE));
    }
    InsertLines(nFirst, lines);
    const int nNext = nFirst + static_cast<int>(lines.size());
    CTreeNode* pContainers = AddContainerLines(pDocument, pParent, nNext, 0);
    if (pPrevious != nullptr && pParent == nullptr)
        pPrevious->SetNextSibling(GetNode(nNext));
    SortTopLevel();
    return pContainers != nullptr ? pContainers : pPrevious;
}

CTreeNode* CDesignDoc::AddContainerLines(CModelDocument* pDocument, CTreeNode* pParent, int nFirst,
                                         int nLinkMode) {
    if (GetTreeMode() == 2)
        return nullptr;
    auto* pAlt = dynamic_cast<CAltFormatDocument*>(pDocument);
    CModelObject* pOwn = pAlt != nullptr ? pAlt->GetMainItem() : nullptr;
    const CString documentName = NameOf(pDocument);
    std::vector<CTreeNode*> lines;
    CTreeNode* pPrevious = nullptr;
    CStatus status;
    // A container still in the file is not read for its line: the line reads it when it is
    // opened or otherwise asked for its object, and whether it has items the design answers from
    // what its storage knows of the file.
    CNameCursor containers(pDocument, WD_KIND_ITEM_CONTAINER);
    while (!OpenStopped()) {
        int nKind = 0;
        CModelObject* pContainer = nullptr;
        const CString* pName = containers.Next(status, &nKind, &pContainer);
        if (pName == nullptr)
            break;
        if (pContainer != nullptr)
            nKind = KindOrThrow(pContainer);
        else if (nKind == WD_KIND_ITEM8)
            pContainer = pDocument->LoadItemContainer(*pName, status);
        if (nKind == WD_KIND_ITEM8 && pContainer == nullptr)
            continue; // one that does not read leaves the others their lines
        const CString name = pContainer != nullptr ? NameOf(pContainer) : *pName;
        CTreeNode* pLine = nullptr;
        if (nKind == WD_KIND_ITEM8) {
            pLine = new CTreeNode(name, name, kNodePlainObject, pParent, nLinkMode, pContainer, TRUE);
        } else {
            // One whose storage cannot tell and that does not read shows as having items: opening
            // it reports why it does not read.
            const BOOL bItems = pContainer != nullptr
                                    ? HasItems(pContainer)
                                    : pDocument->ContainerHasItems(name, status) || status.IsFailure();
            const BOOL bOwn = pContainer != nullptr && pContainer == pOwn;
            const int nType = bOwn ? (bItems ? kNodeOwnContainer : kNodeOwnContainerOpen)
                                   : (bItems ? kNodeContainer : kNodeContainerOpen);
            const BOOL bForeign =
                pContainer != nullptr && NameOf(pContainer->GetDocument(status)) != documentName;
            auto* pContainerLine =
                new CContainerNode(name, name, nType, pParent, nLinkMode, pContainer, bForeign);
            if (pContainer == nullptr)
                pContainerLine->SetSourceDocument(pDocument);
            pLine = pContainerLine;
        }
        LinkAfter(pPrevious, pLine);
        lines.push_back(pLine);
    }
    InsertLines(nFirst, lines);
    return pPrevious;
}

BOOL CDesignDoc::HasLibraryContent(CModelDocument* pDocument) const {
    CStatus status;
    CMixedElementIter elements(pDocument, 0);
    while (CModelObject* pElement = elements.Next(status)) {
        const int nKind = KindOrThrow(pElement);
        if (nKind == WD_KIND_NAMED_LIST || (nKind != WD_KIND_DRAWING75 && nKind != WD_KIND_DRAWING76 &&
                                            CDrawingNode::TypeOfKind(nKind) != 0))
            return TRUE;
    }
    return FALSE;
}

CTreeNode* CDesignDoc::AddLibraryRoot(CModelDocument* pDocument, CTreeNode* pRoot, BOOL bFill) {
    if (pRoot == nullptr) {
        if (dynamic_cast<CAltFormatDocument*>(pDocument) != nullptr) {
            const CString text = LoadText(kAltLibraryText);
            pRoot = new CAltLibraryRootNode(text, text, kNodeLibraryOpen, nullptr, 0, pDocument, FALSE);
        } else {
            const CString text = LoadText(kModelLibraryText);
            pRoot = new CModelLibraryRootNode(text, text, kNodeLibraryOpen, nullptr, 0, pDocument, FALSE);
        }
        AppendObject(pRoot, FALSE, FALSE);
    }
    if (!bFill) {
        pRoot->SetType(kNodeLibraryClosed);
        return pRoot;
    }
    const int nRoot = IndexOfLine(pRoot, 0);
    std::vector<CTreeNode*> lines;
    CStatus status;
    CMixedElementIter elements(pDocument, 0);
    while (CModelObject* pElement = elements.Next(status)) {
        const int nKind = KindOrThrow(pElement);
        const CString name = NameOf(pElement);
        if (nKind == WD_KIND_NAMED_LIST) {
            lines.push_back(new CNamedListNode(this, name, name, kNodeNamedList, pRoot, 0, pElement, FALSE));
        } else if (const int nType = CDrawingNode::TypeOfKind(nKind);
                   nType != 0 && nType != kNodeDrawing75 && nType != kNodeDrawing76) {
            lines.push_back(new CDrawingNode(this, name, name, nType, pRoot, 0, pElement, FALSE));
        }
    }
    InsertLines(nRoot + 1, lines);
    if (!lines.empty())
        SortChains(nRoot);
    return lines.empty() ? pRoot : lines.back();
}

// ---- Expanding and collapsing -----------------------------------------------------------

BOOL CDesignDoc::ExpandLine(CTreeNode* pLine, int nIndex, const CStringArray* pNames) {
    CModelObject* pContainer = ContainerOfObject(pLine->GetObject());
    if (pContainer == nullptr)
        return FALSE;
    if (!HasItems(pContainer)) {
        // An empty container looks open; a line that showed items it does not have changes so.
        pLine->SetType(CContainerNode::ExpandedType(pLine->GetType()));
        return FALSE;
    }
    if (nIndex < 0)
        nIndex = IndexOfLine(pLine, 0);
    CTreeNode* pSetAside = pLine->GetFirstChild();
    pLine->SetFirstChild(nullptr);
    pLine->SetType(CContainerNode::ExpandedType(pLine->GetType()));
    std::unordered_set<std::string> resolve;
    if (pNames != nullptr)
        for (int i = 0; i < pNames->GetSize(); ++i)
            resolve.insert(static_cast<LPCSTR>(pNames->GetAt(i)));
    const int nItemType = GetTreeMode() == 2 ? kNodeInstanceItem : kNodeItem;
    std::vector<CTreeNode*> lines;
    CStatus status;
    const int nCount = pContainer->GetStoredItemCount(status);
    for (int i = 0; i < nCount; ++i) {
        const CString name = pContainer->GetStoredItemName(i, status);
        if (status.IsFailure())
            continue;
        auto* pItem = new CItemNode(name, name, nItemType, pLine, 0, nullptr, FALSE);
        pItem->SetConnector(FALSE);
        lines.push_back(pItem);
    }
    if (!lines.empty())
        lines.back()->SetNextSibling(pSetAside);
    else
        pLine->SetFirstChild(pSetAside);
    InsertLines(nIndex + 1, lines);
    // Made in the container's stored order, which is the order of the stored-position compare:
    // the chain needs no sort.
    for (CTreeNode* pItem : lines)
        if (resolve.count(static_cast<LPCSTR>(pItem->GetKey())) != 0)
            pItem->GetObject();
    return lines.empty() ? FALSE : TRUE;
}

BOOL CDesignDoc::CollapseLine(CTreeNode* pLine, int nIndex, CStringArray* pNames) {
    CTreeNode* pChild = pLine->GetFirstChild();
    if (pChild == nullptr || !pChild->IsItemNode())
        return FALSE;
    if (nIndex < 0)
        nIndex = IndexOfLine(pLine, 0);
    int nCount = 0;
    while (pChild != nullptr && pChild->IsItemNode()) {
        if (GetNode(nIndex + 1 + nCount) != pChild)
            ThrowAppError(); // item lines follow their container directly
        if (pNames != nullptr && pChild->GetCachedObject() != nullptr)
            pNames->Add(pChild->GetKey());
        pChild = pChild->GetNextSibling();
        ++nCount;
    }
    for (int i = 0; i < nCount; ++i)
        delete GetNode(nIndex + 1 + i);
    m_lines.RemoveAt(nIndex + 1, nCount);
    pLine->SetFirstChild(pChild);
    pLine->SetType(CContainerNode::CollapsedType(pLine->GetType()));
    return nCount > 0 ? TRUE : FALSE;
}

BOOL CDesignDoc::ShowsObjectInUse(CTreeNode* pLine) {
    CModelObject* pContainer = ContainerOfObject(pLine->GetObject());
    for (CTreeNode* pChild = pLine->GetFirstChild(); pChild != nullptr && pChild->IsItemNode();
         pChild = pChild->GetNextSibling()) {
        CModelObject* pItem = pChild->GetCachedObject();
        if (pItem == nullptr)
            continue;
        if ((pContainer != nullptr && IsObjectInUse(pContainer)) || IsObjectInUse(pItem))
            return TRUE;
    }
    return FALSE;
}

void CDesignDoc::ToggleContainers(CIndexedObArray& lines, BOOL bToggle) {
    RememberLineSelection();
    const int nOldLast = GetCount() - 1;
    int nLowest = GetCount();
    for (int i = lines.GetSize() - 1; i >= 0; --i) {
        uint32_t nKey = 0;
        auto* pLine = static_cast<CTreeNode*>(static_cast<CTextItem*>(lines.GetAt(i, &nKey)));
        const int nIndex = static_cast<int>(nKey);
        nLowest = std::min(nLowest, nIndex);
        CTreeNode* pChild = pLine->GetFirstChild();
        if (pChild != nullptr && pChild->IsItemNode()) {
            if (bToggle) {
                if (!ShowsObjectInUse(pLine))
                    CollapseLine(pLine, nIndex, nullptr);
            } else {
                CStringArray names;
                CollapseLine(pLine, nIndex, &names);
                ExpandLine(pLine, nIndex, &names);
            }
        } else {
            ExpandLine(pLine, nIndex, nullptr);
        }
    }
    const int nRestored = RestoreLineSelection();
    const int nStart = nRestored >= 0 ? std::min(nLowest, nRestored) : nLowest;
    UpdateLineRange(nStart, std::max(nOldLast, GetCount() - 1));
}

// ---- Library roots ----------------------------------------------------------------------

void CDesignDoc::ExpandLibraryRoot(CTreeNode* pLine, int nIndex) {
    pLine->SetType(kNodeLibraryOpen);
    auto* pDocument = dynamic_cast<CModelDocument*>(pLine->GetObject());
    if (pDocument != nullptr)
        AddLibraryRoot(pDocument, pLine, TRUE);
    UpdateLineRange(nIndex, GetCount() - 1);
}

void CDesignDoc::CollapseLibraryRoot(CTreeNode* pLine, int nIndex) {
    const int nOldLast = GetCount() - 1;
    pLine->SetType(kNodeLibraryClosed);
    RemoveChildLines(pLine, nIndex);
    UpdateLineRange(nIndex, nOldLast);
}

void CDesignDoc::RefreshLibraryRoot(CTreeNode* pLine, int nIndex, BOOL bReopen) {
    auto* pDocument = dynamic_cast<CModelDocument*>(pLine->GetObject());
    if (pDocument == nullptr)
        return;
    if (nIndex < 0)
        nIndex = IndexOfLine(pLine, 0);
    const BOOL bContent = HasLibraryContent(pDocument);
    const BOOL bChildren = pLine->GetFirstChild() != nullptr;
    const int nOldLast = GetCount() - 1;
    if (bChildren || pLine->GetType() == kNodeLibraryOpen) {
        if (bChildren)
            RemoveChildLines(pLine, nIndex);
        if (!bContent) {
            pLine->SetType(kNodeLibraryClosed);
        } else if (bReopen) {
            pLine->SetType(kNodeLibraryOpen);
            AddLibraryRoot(pDocument, pLine, TRUE);
        } else {
            pLine->SetType(kNodeLibraryClosed);
        }
        UpdateLineRange(nIndex, std::max(nOldLast, GetCount() - 1));
        return;
    }
    if (bContent) {
        if (bReopen) {
            pLine->SetType(kNodeLibraryOpen);
            AddLibraryRoot(pDocument, pLine, TRUE);
            UpdateLineRange(nIndex, GetCount() - 1);
        } else {
            pLine->SetType(kNodeLibraryOpen);
            UpdateLineRange(nIndex, nIndex);
        }
    }
}

// ---- Sorting ----------------------------------------------------------------------------

int CDesignDoc::SubtreeEnd(int nIndex) const {
    const CTreeNode* pLine = GetNode(nIndex);
    const int nLevel = pLine != nullptr ? pLine->GetLevel() : 0;
    int nEnd = nIndex + 1;
    while (nEnd < GetCount()) {
        const CTreeNode* pNext = GetNode(nEnd);
        if (pNext == nullptr || pNext->GetLevel() <= nLevel)
            break;
        ++nEnd;
    }
    return nEnd;
}

void CDesignDoc::SortChain(int nIndex, int nMode) {
    CSortedObjectList(this, nIndex, nMode).SortSiblings();
}

void CDesignDoc::SortChainOf(const CTreeNode* pLine) {
    CTreeNode* pParent = pLine->GetParent();
    CTreeNode* pFirst = pParent != nullptr ? pParent->GetFirstChild() : GetNode(0);
    const int nFirst = pFirst != nullptr ? IndexOfLine(pFirst, 0) : -1;
    if (nFirst >= 0)
        SortChain(nFirst, LineMode(pFirst));
}

void CDesignDoc::SortChains(int nIndex) {
    // The chain's nodes, then depth first each one's children; every chain is sorted after the
    // chains below it.
    std::vector<CTreeNode*> chains;
    std::vector<CTreeNode*> pending{GetNode(nIndex)};
    while (!pending.empty()) {
        CTreeNode* pFirst = pending.back();
        pending.pop_back();
        if (pFirst == nullptr)
            continue;
        chains.push_back(pFirst);
        for (CTreeNode* pNode = pFirst; pNode != nullptr; pNode = pNode->GetNextSibling())
            if (pNode->GetFirstChild() != nullptr)
                pending.push_back(pNode->GetFirstChild());
    }
    for (auto it = chains.rbegin(); it != chains.rend(); ++it) {
        const int nFirst = IndexOfLine(*it, 0);
        if (nFirst >= 0)
            SortChain(nFirst, LineMode(*it));
    }
}

void CDesignDoc::SortTopLevel() {
    for (int i = 0; i < GetCount(); ++i) {
        CTreeNode* pLine = GetNode(i);
        if (pLine != nullptr && pLine->GetParent() == nullptr && pLine->GetFirstChild() != nullptr) {
            const int nChild = IndexOfLine(pLine->GetFirstChild(), i + 1);
            if (nChild >= 0)
                SortChains(nChild);
        }
    }
    if (CTreeNode* pFirst = GetNode(0))
        SortChain(0, LineMode(pFirst));
}

// ---- The open action --------------------------------------------------------------------

void CDesignDoc::ActivateLine(int nUnused, int nLine, int nPosition) {
    (void)nUnused;
    BeginWaitCursor();
    BOOL bDone = TRUE;
    CTreeNode* pLine = GetNode(nLine);
    wd_storage::ForgetFailedStream();
    try {
        if (pLine != nullptr)
            ActivateNode(pLine, nLine);
    } catch (CException* pException) {
        // A sheet or container that does not read names its file and the damaged stream.
        const CString damaged = DescribeDamagedFile(FileOfLine(pLine, GetDesignDocument()));
        if (damaged.IsEmpty()) {
            ReportCommandException(pException, kActivateFailed);
        } else {
            ReportOpenFailure(damaged);
            pException->Delete();
        }
        bDone = FALSE;
    }
    if (bDone)
        CDocBase2::OnActivateCell(nLine, nPosition);
    EndWaitCursor();
}

void CDesignDoc::ActivateNode(CTreeNode* pLine, int nIndex) {
    if (pLine->IsLibraryRoot()) {
        if (pLine->GetType() == kNodeLibraryClosed)
            ExpandLibraryRoot(pLine, nIndex);
        else
            CollapseLibraryRoot(pLine, nIndex);
        return;
    }
    if (pLine->IsModelDocumentNode() || pLine->IsAltDocumentNode()) {
        const int nOldLast = GetCount() - 1;
        const BOOL bModel = pLine->IsModelDocumentNode();
        if (pLine->GetFirstChild() != nullptr) {
            pLine->SetType(bModel ? kNodeModelDocCollapsed : kNodeAltDocCollapsed);
            RemoveChildLines(pLine, nIndex);
        } else {
            pLine->SetType(bModel ? kNodeModelDocExpanded : kNodeAltDocExpanded);
            if (bModel) {
                if (auto* pModel = dynamic_cast<CModelDocument*>(pLine->GetObject()))
                    BuildModelTree(pModel, pLine, nIndex + 1);
            } else if (auto* pAlt = dynamic_cast<CAltFormatDocument*>(pLine->GetObject())) {
                BuildAltTree(pAlt, pLine);
            }
        }
        UpdateLineRange(nIndex, std::max(nOldLast, GetCount() - 1));
        return;
    }
    if (pLine->IsContainerNode()) {
        CIndexedObArray lines;
        lines.Append(pLine, static_cast<uint32_t>(nIndex));
        ToggleContainers(lines, TRUE);
        return;
    }
    if (pLine->IsItemNode()) {
        auto* pItemLine = static_cast<CItemNode*>(pLine);
        OpenSheetDocument(pItemLine->GetObject(),
                          GetTreeMode() == 2 ? pItemLine->GetInstanceObject() : nullptr);
        return;
    }
    CModelObject* pObject = pLine->GetObject();
    if (pObject == nullptr)
        return;
    const int nKind = KindOrThrow(pObject);
    if (nKind == WD_KIND_NAMED_LIST)
        OpenObjectDocument(pObject, 4006);
    else if (CDrawingNode::TypeOfKind(nKind) != 0)
        OpenObjectDocument(pObject, 4012);
}

void CDesignDoc::OpenObjectDocument(CModelObject* pObject, UINT nTemplate) {
    if (FindSheetFor(pObject) != nullptr)
        return; // the object has its document already
    CPaletteDocTemplate* pTemplate = LookupTemplateById(nTemplate);
    if (pTemplate == nullptr)
        return;
    CDesignCreateRecord record(GetDesignDocument(), this, nullptr, pObject);
    CDocument* pDocument = pTemplate->OpenDocument(CDocOpenRequest(&record), TRUE);
    if (pDocument != nullptr && AddSheetDocument(pDocument, pObject))
        if (auto* pSheet = dynamic_cast<CSheetDocBase*>(pDocument))
            pSheet->SetDesignDocument(this);
}
