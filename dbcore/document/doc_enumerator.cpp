/*
 * Walks a design tree and hands out the database objects behind its nodes. The base constructor
 * fetches a map position for the two map modes, and each enumerator then advances its own cursor
 * (map position, array index or sibling pointer) per call until it sets m_bFinished.
 * CTypedEnumerator stacks on CTypedEnumeratorB, opening a stored-item iterator for each container
 * it receives, and CTypedObjectWalk stacks on CTypedEnumerator in the same way with an inner
 * iterator per object. Optional details travel back through out-pointers that may be null. Cursors
 * run forward only, so a second pass needs a new enumerator.
 */
#include "dbcore/document/doc_enumerator.h"

#include "dbcore/drawings/page_list_iter.h"
#include "dbcore/objects/model_object.h"
#include "foundation/app_exception.h"

namespace {

constexpr int kInstanceKind = 66;

// The object a bound node gives: a container itself, an instance what it shows.
CModelObject* ObjectByKind(CModelObject* pObject) {
    if (pObject == nullptr)
        return nullptr;
    CStatus status;
    switch (pObject->Kind()) {
    case WD_KIND_ITEM_CONTAINER:
        return pObject;
    case kInstanceKind:
        // The status stays local, so a caller learns the outcome from the pointer alone.
        return pObject->GetInstanceTarget(status);
    default:
        return nullptr;
    }
}

CDesignTreeNode* NodeAt(const CDesignTreeDoc* pDocument, int nIndex) {
    CDesignTreeNode* pNode = pDocument->GetNodeAt(nIndex);
    if (pNode == nullptr)
        ThrowAppError(); // the node array has no empty slots
    return pNode;
}

template <class T>
void Put(T* p, T value) {
    if (p != nullptr)
        *p = value;
}

} // namespace

// Dereferences the object unchecked, so callers must rule out null first, as
// CTypedEnumerator::Next does.
CString CDesignTreeDoc::GetObjectName(CModelObject* pObject) const {
    CStatus status;
    return pObject->GetName(status);
}

CDocEnumerator::CDocEnumerator(CDesignTreeDoc* pDocument, int nMode)
    : m_pDocument(pDocument), m_nMode(nMode) {
    // In every other mode the position stays null, so a loop over the map ends before its first
    // step. CTypedEnumerator relies on this: with type 3 its collected-node stage yields nothing.
    if (nMode == MODE_MAP || nMode == MODE_MAP_COLLECTED)
        m_mapPosition = pDocument->GetFirstNodePosition();
}

// --- CObjectEnumerator ---

CObjectEnumerator::CObjectEnumerator(CDesignTreeDoc* pDocument)
    : CDocEnumerator(pDocument, 0), m_nCount(pDocument->GetSheetDocumentCount()) {}

CObject* CObjectEnumerator::NextDocument() {
    if (m_nIndex >= m_nCount) {
        m_bFinished = TRUE;
        return nullptr;
    }
    return m_pDocument->GetSheetDocument(m_nIndex++);
}

// --- CTypedEnumeratorB ---

CTypedEnumeratorB::CTypedEnumeratorB(CDesignTreeDoc* pDocument, int nMode)
    : CDocEnumerator(pDocument, nMode) {
    // Either model document is enough; the constructor throws only when both are absent.
    if (nMode == MODE_CHAIN && pDocument->GetSecondFormatDocument() == nullptr &&
        pDocument->GetModelDocument() == nullptr)
        ThrowAppError();
}

// Fills the out-parameters before the kind is looked at, so they describe the node even when the
// result is null. The flag is the node's own object, so for an instance it is the instance and not
// the target that is returned.
CModelObject* CTypedEnumeratorB::FromBoundNode(CDesignTreeNode* pNode, int nIndex, CModelObject** ppFlag,
                                               CDesignTreeNode** ppNode, int* pIndex) {
    Put(ppNode, pNode);
    Put(pIndex, nIndex);
    if (m_pDocument->GetFormatValue() == 2)
        Put(ppFlag, pNode->GetModelObject());
    CModelObject* pObject = ObjectByKind(pNode->GetModelObject());
    // Recorded without testing for a repeat: two bound nodes showing one object both give it. The
    // entry matters in mode 2, where it stops the same object from being given again as an owner.
    if (pObject != nullptr)
        m_visited.insert(pObject);
    return pObject;
}

CModelObject* CTypedEnumeratorB::NextEx(CModelObject** ppFlag, CDesignTreeNode** ppNode, int* pIndex) {
    // The template argument is spelled out because a bare nullptr would make deduction of T
    // conflict.
    Put<CModelObject*>(ppFlag, nullptr);
    if (m_nMode == MODE_CHAIN) {
        // The index starts at -1 and is raised before use, so the first call looks at node 0 and a
        // later call resumes just after the node last given.
        for (++m_nIndex; m_nIndex < m_pDocument->GetNodeCount(); ++m_nIndex) {
            CDesignTreeNode* pNode = NodeAt(m_pDocument, m_nIndex);
            if (!pNode->IsBound())
                continue;
            return FromBoundNode(pNode, m_nIndex, ppFlag, ppNode, pIndex);
        }
        // Puts the index back to the count, so repeated calls after the end do not push it ever
        // further.
        m_nIndex = m_pDocument->GetNodeCount();
        m_bFinished = TRUE;
        return nullptr;
    }
    while (m_mapPosition != nullptr) {
        const int nIndex = m_pDocument->GetNextNodeIndex(m_mapPosition);
        CDesignTreeNode* pNode = NodeAt(m_pDocument, nIndex);
        if (pNode->IsBound()) {
            return FromBoundNode(pNode, nIndex, ppFlag, ppNode, pIndex);
        }
        if (m_nMode == MODE_MAP_COLLECTED && pNode->IsCollected() && pNode->GetModelObject() != nullptr) {
            CStatus status;
            CModelObject* pOwner = pNode->GetModelObject()->GetOwnerObject(status);
            // The insert fails if this owner was already given, either by an earlier bound node or
            // for another collected node. Three collected nodes with one owner thus yield it once.
            if (pOwner == nullptr || !m_visited.insert(pOwner).second)
                continue;
            // An owner has no node of its own here, so the collected node's parent stands for it,
            // and index -1 marks the case.
            Put(ppNode, pNode->m_pParent);
            Put(pIndex, -1);
            if (m_pDocument->GetFormatValue() == 2 && pNode->m_pParent != nullptr)
                Put(ppFlag, pNode->m_pParent->GetModelObject());
            return pOwner;
        }
    }
    m_bFinished = TRUE;
    return nullptr;
}

// --- CUniqueItemEnumerator, CDesignItemEnumerator ---

CUniqueItemEnumerator::CUniqueItemEnumerator(CDesignTreeDoc* pDocument, int nMode)
    : CUniqueItemEnumerator(pDocument, nMode, false) {}

CUniqueItemEnumerator::CUniqueItemEnumerator(CDesignTreeDoc* pDocument, int nMode, bool bCategoryB)
    : CDocEnumerator(pDocument, nMode), m_bCategoryB(bCategoryB) {
    if (nMode == MODE_CHAIN) {
        if (pDocument->GetNodeCount() == 0)
            ThrowAppError();
        CDesignTreeNode* pFirst = NodeAt(pDocument, 0);
        // A group node in slot 0 leaves the chain empty, and the first Next then ends the walk.
        m_pChain = pFirst->IsGroupNode() ? nullptr : pFirst;
    }
}

bool CUniqueItemEnumerator::Passes(const CDesignTreeNode* pNode) const {
    return m_bCategoryB ? pNode->IsCategoryB() : pNode->IsCategoryA();
}

CModelObject* CUniqueItemEnumerator::Next(CDesignTreeNode** ppNode, int* pIndex) {
    if (m_nMode == MODE_CHAIN) {
        while (m_pChain != nullptr) {
            CDesignTreeNode* pNode = m_pChain;
            // Steps on before any test, since each continue below would otherwise return to the
            // same node.
            m_pChain = pNode->m_pNextSibling;
            if (!Passes(pNode))
                continue;
            CModelObject* pObject = pNode->GetModelObject();
            // Category B short-circuits past the set, so repeats go through. For category A a null
            // object counts as a value too: the first one is returned as null with m_bFinished
            // still unset, later ones are skipped.
            if (!m_bCategoryB && !m_visited.insert(pObject).second)
                continue;
            Put(ppNode, pNode);
            Put(pIndex, -1);
            return pObject;
        }
    } else {
        while (m_mapPosition != nullptr) {
            const int nIndex = m_pDocument->GetNextNodeIndex(m_mapPosition);
            CDesignTreeNode* pNode = NodeAt(m_pDocument, nIndex);
            if (!Passes(pNode) || (pNode->m_pParent != nullptr && pNode->m_pParent->IsGroupNode()))
                continue;
            CModelObject* pObject = pNode->GetModelObject();
            if (!m_bCategoryB && !m_visited.insert(pObject).second)
                continue;
            Put(ppNode, pNode);
            Put(pIndex, nIndex);
            return pObject;
        }
    }
    m_bFinished = TRUE;
    return nullptr;
}

// Counts nodes without consulting m_visited: two passing nodes that share an object add 2, where
// Next in category A gives that object once. A Next after this call finds the map exhausted.
int CUniqueItemEnumerator::Count() {
    if (m_nMode != MODE_MAP)
        return -1;
    int n = 0;
    while (m_mapPosition != nullptr) {
        const CDesignTreeNode* pNode = NodeAt(m_pDocument, m_pDocument->GetNextNodeIndex(m_mapPosition));
        if (Passes(pNode) && (pNode->m_pParent == nullptr || !pNode->m_pParent->IsGroupNode()))
            ++n;
    }
    return n;
}

// --- CObjectCursor ---

CObjectCursor::CObjectCursor(CDesignTreeDoc* pDocument, int nMode, int nFilter)
    : CDocEnumerator(pDocument, nMode), m_nFilter(nFilter) {
    // The first group node in array order becomes the root. Without one both pointers stay null,
    // so Next ends at once and Count gives 0 for a supported mode and filter.
    for (int i = 0; i < pDocument->GetNodeCount(); ++i) {
        CDesignTreeNode* pNode = NodeAt(pDocument, i);
        if (pNode->IsGroupNode()) {
            m_pRoot = pNode;
            break;
        }
    }
    m_pChain = m_pRoot != nullptr ? m_pRoot->m_pFirstChild : nullptr;
}

bool CObjectCursor::Passes(const CDesignTreeNode* pNode) const {
    return m_nFilter == 1 ? pNode->IsCategoryA() : m_nFilter == 2 ? pNode->IsCategoryB() : m_nFilter == 3;
}

CModelObject* CObjectCursor::Next(CDesignTreeNode** ppNode, int* pIndex) {
    // Filter 3 is accepted by Count alone; here it ends the walk straight away, as does mode 2.
    if (m_pRoot != nullptr && (m_nFilter == 1 || m_nFilter == 2)) {
        if (m_nMode == MODE_CHAIN) {
            while (m_pChain != nullptr) {
                CDesignTreeNode* pNode = m_pChain;
                m_pChain = pNode->m_pNextSibling;
                if (Passes(pNode)) {
                    Put(ppNode, pNode);
                    Put(pIndex, -1);
                    return pNode->GetModelObject();
                }
            }
        } else if (m_nMode == MODE_MAP) {
            while (m_mapPosition != nullptr) {
                const int nIndex = m_pDocument->GetNextNodeIndex(m_mapPosition);
                CDesignTreeNode* pNode = NodeAt(m_pDocument, nIndex);
                // The parent must be the root itself, so deeper descendants are left out, matching
                // what the child chain gives in mode 3.
                if (Passes(pNode) && pNode->m_pParent == m_pRoot) {
                    Put(ppNode, pNode);
                    Put(pIndex, nIndex);
                    return pNode->GetModelObject();
                }
            }
        }
    }
    m_bFinished = TRUE;
    return nullptr;
}

int CObjectCursor::Count() {
    // Tested before the root, so an unsupported mode or filter gives -1 even in a tree with no
    // group node.
    if (m_nFilter < 1 || m_nFilter > 3 || (m_nMode != MODE_CHAIN && m_nMode != MODE_MAP))
        return -1;
    if (m_pRoot == nullptr)
        return 0;
    int n = 0;
    if (m_nMode == MODE_CHAIN) {
        for (const CDesignTreeNode* p = m_pRoot->m_pFirstChild; p != nullptr; p = p->m_pNextSibling)
            n += Passes(p) ? 1 : 0;
        return n;
    }
    // Uses a local position, leaving the cursor of a Next walk in progress untouched.
    for (POSITION pos = m_pDocument->GetFirstNodePosition(); pos != nullptr;) {
        const CDesignTreeNode* pNode = NodeAt(m_pDocument, m_pDocument->GetNextNodeIndex(pos));
        n += pNode->m_pParent == m_pRoot && Passes(pNode) ? 1 : 0;
    }
    return n;
}

// --- CTypedEnumerator ---

CTypedEnumerator::CTypedEnumerator(CDesignTreeDoc* pDocument, int nType)
    : CDocEnumerator(pDocument, nType), m_pContainers(std::make_unique<CTypedEnumeratorB>(pDocument, nType)) {
}

// Defined here because the header only forward-declares CDbIterator, and unique_ptr needs the
// complete type to delete it.
CTypedEnumerator::~CTypedEnumerator() = default;

// Works in stages: drain the open item iterator, else fetch the next container, and once the
// containers are used up walk this object's own map position for collected nodes. That position is
// separate from the one inside m_pContainers, so the second stage starts at the head of the map.
CModelObject* CTypedEnumerator::NextCandidate(CModelObject** ppFlag) {
    while (m_pItems != nullptr || m_pContainers != nullptr) {
        if (m_pItems != nullptr) {
            CStatus status;
            if (CModelObject* pItem = m_pItems->Next(status)) {
                *ppFlag = m_pFlag;
                return pItem;
            }
            m_pItems.reset();
            continue;
        }
        CModelObject* pFlag = nullptr;
        CModelObject* pObject = m_pContainers->NextEx(&pFlag, nullptr, nullptr);
        if (pObject == nullptr) {
            // A null container may just be a bound node whose kind gives nothing; only IsFinished
            // tells that from the end.
            if (m_pContainers->IsFinished())
                m_pContainers.reset();
            continue;
        }
        CStatus status;
        if (pObject->GetStoredItemCount(status) <= 0)
            continue; // nothing to walk
        // Kept in a member because the container's items are handed out over many calls, each with
        // this same flag.
        m_pFlag = pFlag;
        m_pItems = std::make_unique<CStoredItemIter>(pObject);
    }
    while (m_mapPosition != nullptr) {
        CDesignTreeNode* pNode = NodeAt(m_pDocument, m_pDocument->GetNextNodeIndex(m_mapPosition));
        if (!pNode->IsCollected() || pNode->GetModelObject() == nullptr)
            continue;
        *ppFlag = pNode->m_pParent != nullptr ? pNode->m_pParent->GetModelObject() : nullptr;
        return pNode->GetModelObject();
    }
    return nullptr;
}

CModelObject* CTypedEnumerator::Next(CModelObject** ppFlag) {
    Put<CModelObject*>(ppFlag, nullptr);
    const bool bSecondFormat = m_pDocument->GetFormatValue() == 2;
    for (;;) {
        CModelObject* pFlag = nullptr;
        CModelObject* pObject = NextCandidate(&pFlag);
        if (pObject == nullptr) {
            m_bFinished = TRUE;
            return nullptr;
        }
        // The insert comes first, so names are recorded in either format, but only outside the
        // second format does a repeat cause a skip. With objects named A, B, A, format 1 gives two
        // and format 2 gives three.
        if (!m_yielded.insert(m_pDocument->GetObjectName(pObject)).second && !bSecondFormat)
            continue;
        if (bSecondFormat)
            Put(ppFlag, pFlag);
        return pObject;
    }
}

// --- CTypedElementEnumerator, CNamedEnumerator ---

CTypedObjectWalk::CTypedObjectWalk(CDesignTreeDoc* pDocument, int nType)
    : CDocEnumerator(pDocument, 0), m_objects(pDocument, nType) {}

CTypedObjectWalk::~CTypedObjectWalk() = default;

// Drains the inner iterator before fetching another object, so m_pCurrent is always the object
// whose contents are being walked; CNamedEnumerator::Accepts depends on that.
CModelObject* CTypedObjectWalk::Next() {
    for (;;) {
        CStatus status;
        if (m_pInner != nullptr) {
            if (CModelObject* pItem = m_pInner->Next(status)) {
                if (Accepts(pItem))
                    return pItem;
                continue;
            }
            m_pInner.reset();
        }
        CModelObject* pFlag = nullptr;
        m_pCurrent = m_objects.Next(&pFlag);
        if (m_pCurrent == nullptr) {
            m_bFinished = TRUE;
            return nullptr;
        }
        // A null from CreateInner simply sends the loop on to the next object.
        m_pInner.reset(CreateInner(m_pCurrent, pFlag));
    }
}

CDbIterator* CTypedElementEnumerator::CreateInner(CModelObject* pObject, CModelObject*) {
    CStatus status;
    return pObject->CreatePageListIterator(29, 0, status);
}

CDbIterator* CNamedEnumerator::CreateInner(CModelObject*, CModelObject* pFlag) {
    CStatus status;
    // CTypedEnumerator::Next hands out a flag only in the second format, so in format 1 this is
    // null for every object and the walk yields nothing.
    return pFlag != nullptr ? pFlag->CreateTypedIterator(19, status) : nullptr;
}

bool CNamedEnumerator::Accepts(CModelObject* pItem) const {
    CStatus status;
    // The flag object's items may belong to several owners; comparing pointers keeps those of the
    // current object.
    return pItem->GetOwnerObject(status) == m_pCurrent;
}
