// The enumerators of the project document's design tree (design_tree.h): each walks the node map,
// the node array or a sibling chain and yields the database objects behind the nodes; the end is
// the null result alone. The document must not change its tree while one is in use.
#pragma once

#include "dbcore/document/design_tree.h"
#include "platform/afx/core/object.h"

#include <memory>
#include <set>

class CDbIterator;
class CModelObject;

class CDocEnumerator : public CObject {
public:
    enum { MODE_MAP = 1, MODE_MAP_COLLECTED = 2, MODE_CHAIN = 3 };

    CDocEnumerator(CDesignTreeDoc* pDocument, int nMode);

    virtual CModelObject* Next() { return nullptr; }
    // The number of objects a walk would yield; -1 where the enumerator cannot tell.
    virtual int Count() { return -1; }
    // Set once the walk is over (a null result alone may be a node that gives nothing).
    BOOL IsFinished() const { return m_bFinished; }

protected:
    CDesignTreeDoc* m_pDocument;
    int m_nMode;
    POSITION m_mapPosition = nullptr;
    BOOL m_bFinished = FALSE;
};

// The sheet documents opened from the project document, in index order; those opened after the
// enumerator was made are not seen.
class CObjectEnumerator : public CDocEnumerator {
public:
    explicit CObjectEnumerator(CDesignTreeDoc* pDocument);
    CObject* NextDocument();

private:
    int m_nCount;
    int m_nIndex = 0;
};

// Bound nodes give their object by kind: a kind-9 container itself, an instance (kind 66) what it
// shows; another kind gives null without ending the walk. Mode 2 also gives, once each, the owner
// of a collected node's object. Mode 3 walks the node array and needs a model document.
class CTypedEnumeratorB : public CDocEnumerator {
public:
    CTypedEnumeratorB(CDesignTreeDoc* pDocument, int nMode);

    CModelObject* Next() override { return NextEx(nullptr, nullptr, nullptr); }
    // ppFlag: for format 2 the node's object (or the parent's for an owner); pIndex: the node's
    // index in the array, -1 for an owner.
    CModelObject* NextEx(CModelObject** ppFlag, CDesignTreeNode** ppNode, int* pIndex);

private:
    CModelObject* FromBoundNode(CDesignTreeNode* pNode, int nIndex, CModelObject** ppFlag,
                                CDesignTreeNode** ppNode, int* pIndex);

    int m_nIndex = -1;
    std::set<CModelObject*> m_visited;
};

// Nodes of category A whose parent is absent or not a group (mode 1, map order), or the sibling
// chain from the first node of the array (mode 3); each object once.
class CUniqueItemEnumerator : public CDocEnumerator {
public:
    CUniqueItemEnumerator(CDesignTreeDoc* pDocument, int nMode);

    CModelObject* Next() override { return Next(nullptr, nullptr); }
    CModelObject* Next(CDesignTreeNode** ppNode, int* pIndex);
    // Mode 1: the nodes from the current map position on that pass (consumes the position).
    int Count() override;

protected:
    CUniqueItemEnumerator(CDesignTreeDoc* pDocument, int nMode, bool bCategoryB);
    bool Passes(const CDesignTreeNode* pNode) const;

    bool m_bCategoryB;
    CDesignTreeNode* m_pChain = nullptr;
    std::set<CModelObject*> m_visited;
};

// As CUniqueItemEnumerator with category B, and an object reached twice is given twice.
class CDesignItemEnumerator : public CUniqueItemEnumerator {
public:
    CDesignItemEnumerator(CDesignTreeDoc* pDocument, int nMode)
        : CUniqueItemEnumerator(pDocument, nMode, true) {}
};

// The children of the first group node (the root): filter 1 those of category A, 2 those of
// category B; mode 3 follows the root's child chain, mode 1 the node map.
class CObjectCursor : public CDocEnumerator {
public:
    CObjectCursor(CDesignTreeDoc* pDocument, int nMode, int nFilter);

    CModelObject* Next() override { return Next(nullptr, nullptr); }
    CModelObject* Next(CDesignTreeNode** ppNode, int* pIndex);
    // Filter 3 counts every child. Mode 1 walks the map afresh.
    int Count() override;

private:
    bool Passes(const CDesignTreeNode* pNode) const;

    int m_nFilter;
    CDesignTreeNode* m_pRoot = nullptr;
    CDesignTreeNode* m_pChain = nullptr;
};

// The stored items of the containers that a CTypedEnumeratorB of the same mode gives (each
// container's items in the order of its name list), then, for types 1 and 2, the objects of the
// collected nodes in map order. Unless the document works in its second format, an object whose
// name in the project document was given already is passed over.
class CTypedEnumerator : public CDocEnumerator {
public:
    CTypedEnumerator(CDesignTreeDoc* pDocument, int nType);
    ~CTypedEnumerator() override;

    CModelObject* Next() override { return Next(nullptr); }
    // ppFlag (second format only): the flag object of the container walk, or the object of the
    // collected node's parent.
    CModelObject* Next(CModelObject** ppFlag);

private:
    CModelObject* NextCandidate(CModelObject** ppFlag);

    std::unique_ptr<CTypedEnumeratorB> m_pContainers;
    std::unique_ptr<CDbIterator> m_pItems; // kind 19 over the current container
    std::set<CString> m_yielded;
    CModelObject* m_pFlag = nullptr; // what the container walk gave with the current container
};

// A walk over what each object that a CTypedEnumerator of the type gives holds: an inner
// iterator made per object (with its flag object), of whose objects those accepted are given.
class CTypedObjectWalk : public CDocEnumerator {
public:
    ~CTypedObjectWalk() override;
    CModelObject* Next() override;

protected:
    CTypedObjectWalk(CDesignTreeDoc* pDocument, int nType);
    // Null when the object holds nothing to walk.
    virtual CDbIterator* CreateInner(CModelObject* pObject, CModelObject* pFlag) = 0;
    virtual bool Accepts(CModelObject*) const { return true; }

    CModelObject* m_pCurrent = nullptr;

private:
    CTypedEnumerator m_objects;
    std::unique_ptr<CDbIterator> m_pInner;
};

// The elements of the instances list of each object, in list order (kind-29 walks).
class CTypedElementEnumerator : public CTypedObjectWalk {
public:
    CTypedElementEnumerator(CDesignTreeDoc* pDocument, int nType) : CTypedObjectWalk(pDocument, nType) {}

protected:
    CDbIterator* CreateInner(CModelObject* pObject, CModelObject* pFlag) override;
};

// For each object that comes with a flag object: the flag object's nested instance items (kind-67
// walk, selector 19) whose owner is that object. An object without a flag object gives nothing.
class CNamedEnumerator : public CTypedObjectWalk {
public:
    CNamedEnumerator(CDesignTreeDoc* pDocument, int nType) : CTypedObjectWalk(pDocument, nType) {}

protected:
    CDbIterator* CreateInner(CModelObject* pObject, CModelObject* pFlag) override;
    bool Accepts(CModelObject* pItem) const override;
};
