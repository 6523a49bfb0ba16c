/*
 * Gives the lines of the design tree their behaviour: how a line finds its design object, renames
 * it, hands it to a drag and takes its place among its siblings. A node keeps a key and a cached
 * object pointer, and the resolving subclasses load by the key on first use. A rename changes the
 * document first and only then the text and key that later look-ups rely on. The array classes at
 * the end order nodes by text, by the nodes' own Compare or by a number, and two of them also
 * write the project's line array.
 */
#include "documents/tree/tree_node.h"

#include "app/wait_cursor_guard.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "documents/design/design_doc.h"
#include "documents/tree/tree_transfer.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/path_name.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/ole/shared_file.h"
#include "platform/win/kernel/crt.h"
#include "storage/stored_item_container.h"

#include <algorithm>

// CompareClass and IsUnderLibraryRoot test the run-time class data set up here. The serial classes
// can also be created while an archive is read, which is why each has a default constructor; the
// dynamic ones cannot be created that way.
IMPLEMENT_SERIAL(CTreeNode, CTextItem, 1)
IMPLEMENT_SERIAL(CContainerNode, CTreeNode, 1)
IMPLEMENT_SERIAL(CItemNode, CTreeNode, 1)
IMPLEMENT_DYNAMIC(CProjectEntryNode, CTreeNode)
IMPLEMENT_SERIAL(CNamedListNode, CProjectEntryNode, 1)
IMPLEMENT_SERIAL(CDrawingNode, CProjectEntryNode, 1)
IMPLEMENT_SERIAL(CAltDocumentNode, CTreeNode, 1)
IMPLEMENT_SERIAL(CModelDocumentNode, CTreeNode, 1)
IMPLEMENT_DYNAMIC(CLibraryRootNode, CTreeNode)
IMPLEMENT_SERIAL(CAltLibraryRootNode, CLibraryRootNode, 1)
IMPLEMENT_SERIAL(CModelLibraryRootNode, CLibraryRootNode, 1)
IMPLEMENT_DYNAMIC(CSortedNodeArray, CSortedObArray)
IMPLEMENT_DYNAMIC(CIndexedObArray, CSortedObArray)
IMPLEMENT_DYNAMIC(CSortedObjectList, CSortedObArray)

namespace {

// This is code order, not dictionary order: an upper-case B sorts before a lower-case a.
int CompareTexts(const CString& a, const CString& b) {
    return _mbscmp(reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(a)),
                   reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(b)));
}

// The alternate-format document's own container when the container belongs to one, else null.
CModelObject* OwnContainerOf(CModelObject* pContainer) {
    if (pContainer == nullptr)
        return nullptr;
    CStatus status;
    // A document of another class makes the cast null, and CContainerNode::Compare then gives no
    // container the first place.
    auto* pAlt = dynamic_cast<CAltFormatDocument*>(pContainer->GetDocument(status));
    return pAlt != nullptr ? pAlt->GetMainItem() : nullptr;
}

CString NameOf(const CModelObject* pObject) {
    CStatus status;
    return pObject != nullptr ? pObject->GetName(status) : CString();
}

// The project's model document (the CModelDocument, else the CAltFormatDocument), or null.
CModelDocument* ProjectModel(const CDesignDoc* pProject) {
    if (pProject == nullptr)
        return nullptr;
    if (CModelDocument* pModel = pProject->GetModelDoc())
        return pModel;
    return pProject->GetAltDocument();
}

// The element of the key in the document's collection of the kind, loaded when it is not in
// memory; a failure is thrown as a status exception.
CModelObject* LoadFromDocument(CModelDocument* pDocument, int nKind, const CString& key) {
    CStatus status;
    CModelObject* pObject = pDocument->LoadElement(nKind, key, status);
    // When there is no object and yet no failure recorded, WD_E_NOT_FOUND stands in, so the
    // exception does not carry a success code.
    if (pObject == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
    return pObject;
}

// The named list or drawing of the key in the project's model document.
CModelObject* LoadFromProject(CDesignDoc* pProject, int nKind, const CString& key) {
    if (pProject == nullptr)
        ThrowAppError();
    return LoadFromDocument(pProject->GetDesignDocument(), nKind, key);
}

// The loaded object of a live registry entry under the key, without loading anything.
CModelObject* LoadedEntryObject(CNameRegistry* pRegistry, const CString& key) {
    // A failed look-up counts as not loaded: the status is dropped and the caller gets null, which
    // leaves the loading and its errors to a later GetObject.
    if (pRegistry == nullptr || key.IsEmpty())
        return nullptr;
    CStatus status;
    CNameRegistryEntry* pEntry = pRegistry->Find(key, status);
    return pEntry != nullptr ? pEntry->object : nullptr;
}

} // namespace

CModelObject* ContainerOfObject(CModelObject* pObject) {
    if (pObject == nullptr)
        return nullptr;
    CStatus status;
    // Callers may pass a line's object without knowing which of the two kinds it is. Null for
    // another kind is then handled further on: RenderSingleObject answers it with FALSE,
    // RenameObject with an application error.
    switch (pObject->GetKind(status)) {
    case WD_KIND_ITEM_CONTAINER:
        return pObject;
    case 66: // an instance item: its master's container, or its document's own
        return pObject->GetInstanceTarget(status);
    default:
        return nullptr;
    }
}

CModelObject* ContainerOfItem(CModelObject* pItem) {
    auto* pPage = dynamic_cast<CDrawingPage*>(pItem);
    return pPage != nullptr ? dynamic_cast<CModelObject*>(pPage->GetOwner()) : nullptr;
}

// ---- CTreeNode --------------------------------------------------------------------------

CTreeNode::CTreeNode() = default;

// Each new node goes to the end of its parent's child chain, so siblings must be built in the
// order they are to appear. The level is taken from the parent at this moment, and a later
// SetParent does not update it. Only the links are made here; putting the node into the project's
// line array is a separate step.
CTreeNode::CTreeNode(LPCSTR lpszText, LPCSTR lpszKey, int nType, CTreeNode* pParent, int nLinkMode,
                     CModelObject* pObject, BOOL bGrey)
    : m_strText(lpszText), m_strKey(lpszKey), m_nType(nType), m_pObject(pObject), m_bGrey(bGrey) {
    (void)nLinkMode; // every builder links the same way
    if (pParent == nullptr)
        return;
    m_pParent = pParent;
    m_nLevel = pParent->GetLevel() + 1;
    if (CTreeNode* pLast = pParent->GetLastChild())
        pLast->SetNextSibling(this);
    else
        pParent->SetFirstChild(this);
}

CTreeNode::~CTreeNode() = default;

CTreeNode* CTreeNode::GetLastChild() const {
    CTreeNode* pLast = GetFirstChild();
    while (pLast != nullptr && pLast->GetNextSibling() != nullptr)
        pLast = pLast->GetNextSibling();
    return pLast;
}

CModelObject* CTreeNode::SetObject(CModelObject* pObject) {
    m_pObject = pObject;
    return pObject;
}

CString CTreeNode::GetLabel() const {
    return m_strText;
}

CString CTreeNode::GetText() const {
    return m_strText;
}

void CTreeNode::SetText(const CString& text) {
    m_strText = text;
}

CModelObject* CTreeNode::GetObject() {
    return m_pObject;
}

BOOL CTreeNode::RenderData(COleDataSource* pSource) {
    (void)pSource;
    return FALSE;
}

BOOL CTreeNode::RenderSingleObject(CModelObject* pObject, COleDataSource* pSource) {
    if (pObject == nullptr || pSource == nullptr)
        return FALSE;
    CStatus status;
    // The kind picks the clipboard format, and a kind without one is turned away before a block is
    // allocated.
    const int nFormat = GetTreeFormatOfKind(pObject->GetKind(status));
    if (nFormat < 0)
        return FALSE;
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
    pObject->Save2(status, &file);
    const BYTE end = 0;
    file.Write(&end, 1);
    // Detach takes the block out of the shared file, whose destructor would otherwise free it.
    // CacheGlobalData then hands it to the data source, so it must not be freed here.
    HGLOBAL hBlock = file.Detach();
    if (hBlock == nullptr)
        return FALSE;
    pSource->CacheGlobalData(GetTreeClipboardFormat(nFormat), hBlock);
    return TRUE;
}

// An instance line gives the container it stands for, not the instance object. GetObject may have
// to load that container first, so rendering can throw.
BOOL CContainerNode::RenderData(COleDataSource* pSource) {
    return RenderSingleObject(ContainerOfObject(GetObject()), pSource);
}

BOOL CItemNode::RenderData(COleDataSource* pSource) {
    return RenderSingleObject(GetObject(), pSource);
}

BOOL CProjectEntryNode::RenderData(COleDataSource* pSource) {
    return RenderSingleObject(GetObject(), pSource);
}

void CTreeNode::Rename(const CString& newName) {
    // GetObject is reached only when renaming is allowed, so a refused rename loads nothing and
    // raises no error.
    if (CanRename())
        RenameObject(GetObject(), newName);
}

void CTreeNode::RenameObject(CModelObject* pObject, const CString& newName) {
    if (pObject == nullptr)
        ThrowAppError();
    CStatus status;
    CModelDocument* pDocument = pObject->GetDocument(status);
    if (pDocument == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
    // The document must accept the name before the node takes it. A later GetObject may look the
    // object up by the key again, so a key changed ahead of a failed rename would no longer lead
    // to it.
    pDocument->RenameElement(status, pObject, newName);
    ThrowIfFailed(status);
    SetText(newName);
    m_strKey = newName;
}

// Containers come before the other classes and library roots after them. The container tests stand
// first, so a container beside a library root is placed by them. Lines of two other classes, such
// as a named list and a drawing, rank equal here and are left to their texts.
int CTreeNode::CompareClass(CTreeNode* pOther) const {
    if (GetRuntimeClass() == pOther->GetRuntimeClass())
        return 0;
    if (IsContainerNode())
        return -1;
    if (pOther->IsContainerNode())
        return 1;
    if (IsLibraryRoot())
        return 1;
    if (pOther->IsLibraryRoot())
        return -1;
    return 0;
}

int CTreeNode::Compare(CTreeNode* pOther, int nMode) {
    if (const int nClass = CompareClass(pOther); nClass != 0)
        return nClass;
    // In this mode lines of one class count as equal, and CSortedObjectList then keeps them in the
    // order they had.
    if (nMode == kCompareClass)
        return 0;
    return CompareTexts(GetText(), pOther->GetText());
}

BOOL CTreeNode::IsUnderLibraryRoot() const {
    return GetParent() != nullptr && GetParent()->IsKindOf(RUNTIME_CLASS(CLibraryRootNode));
}

int CTreeNode::GetClassCode() const {
    return kSelectLine;
}

void CTreeNode::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strText << m_strKey << static_cast<WORD>(m_nType);
        return;
    }
    // The type goes through a WORD because the archive reads as many bytes as its operand has;
    // reading straight into the int would take four bytes where two were written.
    WORD wType = 0;
    ar >> m_strText >> m_strKey >> wType;
    m_nType = wType;
}

CModelObject* CTreeNode::GetModelObject() const {
    // The interface is const, but GetObject may load the object and cache it, hence the cast. An
    // enumerator that asks a node for its object can therefore trigger a load and meet its
    // exception.
    return const_cast<CTreeNode*>(this)->GetObject();
}

// ---- CContainerNode ---------------------------------------------------------------------

int CContainerNode::ExpandedType(int nType) {
    // The open container types lie four above the closed ones, in the same order: 6
    // (kNodeInstance) becomes 10 (kNodeInstanceOpen). A type outside 5 to 8, an already open one
    // included, comes back unchanged.
    return nType >= kNodeContainer && nType <= kNodeTopInstance ? nType + 4 : nType;
}

int CContainerNode::CollapsedType(int nType) {
    return nType >= kNodeContainerOpen && nType <= kNodeTopInstanceOpen ? nType - 4 : nType;
}

CModelObject* CContainerNode::GetObject() {
    // The assignment happens only if the load returns, so after an exception the pointer is still
    // null and the next call tries again. A line with neither object nor source document answers
    // null.
    if (IsUnresolved())
        m_pObject = LoadFromDocument(m_pSourceDocument, WD_KIND_ITEM_CONTAINER, m_strKey);
    return m_pObject;
}

void CContainerNode::Rename(const CString& newName) {
    // On an instance line the new name goes to the container it shows, and the line's text and key
    // follow.
    RenameObject(ContainerOfObject(GetObject()), newName);
}

int CContainerNode::Compare(CTreeNode* pOther, int nMode) {
    // Against an item this is the mirror of CItemNode::Compare, which answers -1 to a container;
    // the two must agree or the sort would depend on which line is asked. Other classes go through
    // CompareClass, which puts the container first.
    if (!pOther->IsContainerNode())
        return pOther->IsItemNode() ? 1 : CTreeNode::Compare(pOther, nMode);
    if (nMode == kCompareClass)
        return 0;
    // The design's own container is in memory from the open on, so its line is never unresolved.
    CModelObject* pMine = ContainerOfObject(m_pObject);
    CModelObject* pTheirs = ContainerOfObject(pOther->GetCachedObject());
    // Either line's object can lead to the document, so the test still works when one line is
    // unresolved. The own container goes first only against a different one; two lines that both
    // show it go on to the names.
    CModelObject* pOwn = OwnContainerOf(pMine != nullptr ? pMine : pTheirs);
    if (pOwn != nullptr && pMine == pOwn && pTheirs != pOwn)
        return -1;
    if (pOwn != nullptr && pTheirs == pOwn && pMine != pOwn)
        return 1;
    const CString mine = pMine != nullptr ? NameOf(pMine) : GetText();
    const CString theirs = pTheirs != nullptr ? NameOf(pTheirs) : pOther->GetText();
    return CompareByTrailingNumber(mine, theirs);
}

// ---- CItemNode --------------------------------------------------------------------------

CModelObject* CItemNode::GetContainer() const {
    // This asks the parent for its object, which can load the container and throw.
    // GetInstanceObject below reads only the parent's cached pointer and so never loads.
    CTreeNode* pParent = GetParent();
    return pParent != nullptr ? ContainerOfObject(pParent->GetObject()) : nullptr;
}

CModelObject* CItemNode::GetInstanceObject() const {
    CTreeNode* pParent = GetParent();
    CModelObject* pObject = pParent != nullptr ? pParent->GetCachedObject() : nullptr;
    CStatus status;
    return pObject != nullptr && pObject->GetKind(status) == 66 ? pObject : nullptr;
}

CModelObject* CItemNode::GetObject() {
    if (m_pObject != nullptr)
        return m_pObject;
    // An item is found through its parent line, so the node must be linked under a container line
    // before its object is asked for. The pointer is cached only after a successful look-up, so a
    // failed call can be repeated.
    CModelObject* pContainer = GetContainer();
    if (pContainer == nullptr)
        ThrowStatusException(CStatus(WD_E_NOT_FOUND));
    CStatus status;
    CModelObject* pItem = pContainer->FindStoredItem(m_strKey, status);
    if (pItem == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
    m_pObject = pItem;
    return pItem;
}

void CItemNode::Rename(const CString& newName) {
    // An item's name is changed through its stored container, not through the document as in
    // RenameObject. Both casts are checked before anything changes.
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(GetContainer());
    auto* pPage = dynamic_cast<CDrawingPage*>(GetObject());
    if (pContainer == nullptr || pPage == nullptr)
        ThrowAppError();
    CStatus status;
    pContainer->RenameItem(status, pPage, newName);
    ThrowIfFailed(status);
    SetText(newName);
    m_strKey = newName;
}

int CItemNode::Compare(CTreeNode* pOther, int nMode) {
    if (pOther->IsContainerNode())
        return -1;
    if (nMode == kCompareClass)
        return 0;
    // Siblings share a parent, so this node's container can place both names. Positions 3 and 7
    // give -4, and this line comes first; equal positions fall through to the names.
    if (nMode == kCompareStored) {
        if (auto* pContainer = dynamic_cast<CStoredItemContainer*>(GetContainer())) {
            CStatus status;
            const int nMine = pContainer->IndexOfItemName(GetText(), status);
            const int nTheirs = pContainer->IndexOfItemName(pOther->GetText(), status);
            if (nMine != nTheirs)
                return nMine - nTheirs;
        }
    }
    return CompareByTrailingNumber(GetText(), pOther->GetText());
}

// ---- CProjectEntryNode ------------------------------------------------------------------

CProjectEntryNode::CProjectEntryNode(CDesignDoc* pProject, LPCSTR lpszText, LPCSTR lpszKey, int nType,
                                     CTreeNode* pParent, int nLinkMode, CModelObject* pObject, BOOL bGrey,
                                     RegistryOf registry)
    : CTreeNode(lpszText, lpszKey, nType, pParent, nLinkMode, pObject, bGrey), m_pProject(pProject) {
    // The registry argument is a member function pointer that lets lists and drawings share this
    // look-up. An entry that is not in memory leaves the pointer null, so building many lines
    // loads nothing; ResolveObject loads later, on demand.
    if (m_pObject == nullptr)
        if (CModelDocument* pModel = ProjectModel(pProject))
            m_pObject = LoadedEntryObject((pModel->*registry)(), m_strKey);
}

CModelObject* CProjectEntryNode::ResolveObject(int nKind) {
    if (m_pObject == nullptr)
        m_pObject = LoadFromProject(m_pProject, nKind, m_strKey);
    return m_pObject;
}

// ---- CNamedListNode ---------------------------------------------------------------------

CNamedListNode::CNamedListNode(CDesignDoc* pProject, LPCSTR lpszText, LPCSTR lpszKey, int nType,
                               CTreeNode* pParent, int nLinkMode, CModelObject* pObject, BOOL bGrey)
    : CProjectEntryNode(pProject, lpszText, lpszKey, nType, pParent, nLinkMode, pObject, bGrey,
                        &CModelDocument::GetNamedLists) {}

CModelObject* CNamedListNode::GetObject() {
    return ResolveObject(WD_KIND_NAMED_LIST);
}

void CNamedListNode::Rename(const CString& newName) {
    if (!CanRename())
        return;
    CModelObject* pList = GetObject();
    CModelDocument* pModel = m_pProject->GetDesignDocument();
    CStatus status;
    // A named string is renamed by removing the old key and adding the new name through the same
    // object, while a list is renamed in one call. A failed removal throws before the add is
    // tried, and the text and key change only once the last status has passed.
    if (m_nType == kNodeNamedString) {
        pModel->RemoveNamedString(status, pList, m_strKey);
        ThrowIfFailed(status);
        pModel->AddNamedString(status, pList, newName);
    } else {
        pModel->RenameNamedListTree(status, pList, newName);
    }
    ThrowIfFailed(status);
    SetText(newName);
    m_strKey = newName;
}

// ---- CDrawingNode -----------------------------------------------------------------------

CDrawingNode::CDrawingNode(CDesignDoc* pProject, LPCSTR lpszText, LPCSTR lpszKey, int nType,
                           CTreeNode* pParent, int nLinkMode, CModelObject* pObject, BOOL bGrey)
    : CProjectEntryNode(pProject, lpszText, lpszKey, nType, pParent, nLinkMode, pObject, bGrey,
                        &CModelDocument::GetDrawings) {}

// kNodeDrawing is not among the results, so a caller that wants that type has to set it itself.
int CDrawingNode::TypeOfKind(int nKind) {
    switch (nKind) {
    case WD_KIND_DRAWING33:
        return kNodeDrawing33;
    case WD_KIND_DRAWING34:
        return kNodeDrawing34;
    case WD_KIND_DRAWING35:
        return kNodeDrawing35;
    case WD_KIND_DRAWING64:
        return kNodeDrawing64;
    case WD_KIND_DRAWING75:
        return kNodeDrawing75;
    case WD_KIND_DRAWING76:
        return kNodeDrawing76;
    default:
        return 0;
    }
}

CModelObject* CDrawingNode::GetObject() {
    // The same kind is passed whatever the node's own drawing type; the key tells the drawings
    // apart.
    return ResolveObject(WD_KIND_DRAWING33);
}

// ---- CSortedNodeArray -------------------------------------------------------------------

int CSortedNodeArray::Compare(CObject* a, CObject* b) {
    return CompareTexts(static_cast<CTreeNode*>(static_cast<CTextItem*>(a))->GetText(),
                        static_cast<CTreeNode*>(static_cast<CTextItem*>(b))->GetText());
}

int CSortedNodeArray::InsertRows(CDesignDoc* pProject, int nFirstLine, CTreeNode** ppFirst,
                                 CTreeNode** ppLast, BOOL bRelink) {
    *ppFirst = nullptr;
    *ppLast = nullptr;
    if (IsEmpty())
        return -1;
    // The ends are read after the sort, since sorting decides which nodes they are.
    Sort();
    auto node = [this](int i) { return static_cast<CTreeNode*>(static_cast<CTextItem*>(GetAt(i))); };
    *ppFirst = node(0);
    *ppLast = node(GetSize() - 1);
    int nLine = nFirstLine;
    for (int i = 0; i < GetSize(); ++i, ++nLine) {
        if (bRelink)
            node(i)->SetNextSibling(i + 1 < GetSize() ? node(i + 1) : nullptr);
        pProject->InsertObject(nLine, node(i), FALSE, FALSE);
    }
    return nLine - 1;
}

// ---- CSortedObjectList ------------------------------------------------------------------

CSortedObjectList::CSortedObjectList(CDesignDoc* pProject, int nStart, int nSortKey)
    : m_pProject(pProject), m_nStart(nStart), m_nSortKey(nSortKey) {}

// Compare decides first, and the place before the sort settles a tie: equal lines from places 2
// and 5 give -3, so the earlier one stays ahead. m_runOrder must therefore hold each line before
// Sort runs.
int CSortedObjectList::Compare(CObject* a, CObject* b) {
    auto* pA = static_cast<CTreeNode*>(static_cast<CTextItem*>(a));
    auto* pB = static_cast<CTreeNode*>(static_cast<CTextItem*>(b));
    if (const int nOrder = pA->Compare(pB, m_nSortKey); nOrder != 0)
        return nOrder;
    // The shell sort alone would swap equal lines.
    return m_runOrder[a] - m_runOrder[b];
}

void CSortedObjectList::SortSiblings() {
    CWaitCursorScope wait(m_pProject);
    RemoveAll();
    m_runOrder.clear();
    if (m_pProject->GetCount() == 0)
        return;
    CTreeNode* pFirst = m_pProject->GetNode(m_nStart);
    if (pFirst == nullptr)
        ThrowAppError();
    CObArray& lines = m_pProject->m_lines;
    // Each line of the run with the end of its sub-tree's block.
    std::unordered_map<const CObject*, std::pair<int, int>> blocks;
    int nAt = m_nStart;
    for (CTreeNode* pNode = pFirst; pNode != nullptr; pNode = pNode->GetNextSibling()) {
        // The next sibling must stand exactly where the previous sub-tree ended. If not, the
        // method leaves before it has touched the project's lines or links.
        if (m_pProject->GetNode(nAt) != pNode)
            return;
        const int nEnd = m_pProject->SubtreeEnd(nAt);
        // The size before Add is the line's place in the run, so the order is recorded ahead of
        // adding.
        m_runOrder.emplace(lines[nAt], static_cast<int>(GetSize()));
        blocks.emplace(lines[nAt], std::make_pair(nAt, nEnd));
        Add(lines[nAt]);
        nAt = nEnd;
    }
    Sort();
    std::vector<CObject*> reordered;
    reordered.reserve(static_cast<size_t>(nAt - m_nStart));
    for (int i = 0; i < GetSize(); ++i) {
        const auto [nBlockStart, nBlockEnd] = blocks[GetAt(i)];
        for (int j = nBlockStart; j < nBlockEnd; ++j)
            reordered.push_back(lines[j]);
    }
    for (size_t i = 0; i < reordered.size(); ++i)
        lines[m_nStart + static_cast<int>(i)] = reordered[i];
    auto node = [this](int i) { return static_cast<CTreeNode*>(static_cast<CTextItem*>(GetAt(i))); };
    // Only the links between the run's own lines change; each sub-tree moved as a whole, so the
    // links inside it still hold.
    for (int i = 0; i < GetSize(); ++i)
        node(i)->SetNextSibling(i + 1 < GetSize() ? node(i + 1) : nullptr);
    // What pointed at the run's old first line: its parent, or a sibling before the run.
    CTreeNode* pParent = pFirst->GetParent();
    if (pParent != nullptr && pParent->GetFirstChild() == pFirst)
        pParent->SetFirstChild(node(0));
    // The run may begin in the middle of a sibling chain. The sibling before it need not be the
    // line just above, since its sub-tree can lie between, so the search goes back until that
    // sibling or the parent is met.
    for (int i = m_nStart - 1; i >= 0; --i) {
        CTreeNode* pBefore = m_pProject->GetNode(i);
        if (pBefore == nullptr || pBefore == pParent)
            break;
        if (pBefore->GetNextSibling() == pFirst) {
            pBefore->SetNextSibling(node(0));
            break;
        }
    }
}

// ---- CIndexedObArray --------------------------------------------------------------------

int CIndexedObArray::Append(CObject* pElement, uint32_t nKey) {
    // The key belongs to the element, not to its position, so it stays right when later insertions
    // shift the element. Nothing is sorted here: Find works afterwards only if the keys were
    // appended in ascending order.
    m_keys[pElement] = nKey;
    return static_cast<int>(CObArray::Add(pElement));
}

void CIndexedObArray::InsertAt(int nIndex, CObject* pElement, uint32_t nKey) {
    m_keys[pElement] = nKey;
    CObArray::InsertAt(nIndex, pElement);
}

CObject* CIndexedObArray::GetAt(int nIndex, uint32_t* pKey) const {
    CObject* pElement = CObArray::GetAt(nIndex);
    if (pKey != nullptr)
        *pKey = KeyOf(pElement);
    return pElement;
}

// An element without a recorded key answers 0, the same as one recorded with 0.
uint32_t CIndexedObArray::KeyOf(CObject* pElement) const {
    auto it = m_keys.find(pElement);
    return it != m_keys.end() ? it->second : 0;
}

// A binary search over the half-open range from nLow to nHigh, which needs ascending keys. With
// keys 10, 20 and 30, a search for 25 probes 20, then 30, and ends with rIndex 2, the place where
// 25 belongs. An empty array gives 0.
BOOL CIndexedObArray::Search(uint32_t nKey, int& rIndex) const {
    int nLow = 0;
    int nHigh = GetSize();
    while (nLow < nHigh) {
        const int nMid = nLow + (nHigh - nLow) / 2;
        const uint32_t nProbe = KeyOf(CObArray::GetAt(nMid));
        if (nProbe == nKey) {
            rIndex = nMid;
            return TRUE;
        }
        if (nProbe < nKey)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    rIndex = nLow;
    return FALSE;
}

int CIndexedObArray::Add(CObject* pElement, uint32_t nKey) {
    int nIndex = 0;
    if (Search(nKey, nIndex))
        return -1;
    // The index comes from the failed search, so inserting there keeps the ascending order the
    // next search needs.
    InsertAt(nIndex, pElement, nKey);
    return nIndex;
}

int CIndexedObArray::Find(uint32_t nKey) const {
    int nIndex = 0;
    return Search(nKey, nIndex) ? nIndex : -1;
}

int CIndexedObArray::Compare(CObject* a, CObject* b) {
    const uint32_t nA = KeyOf(a);
    const uint32_t nB = KeyOf(b);
    // The keys are compared rather than subtracted because an unsigned difference wraps: 1 minus
    // 4000000000 would give 294967297, which is positive and would put the smaller key last.
    return nA < nB ? -1 : (nA > nB ? 1 : 0);
}
