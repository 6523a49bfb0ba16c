// A project document's design tree for the enumerator tests: nodes with their tests given as
// letters, objects with an owner and a target, and the node array and map in order of adding.
#pragma once

#include "dbcore/document/design_tree.h"
#include "dbcore/document/doc_enumerator.h"
#include "foundation/app_exception.h"
#include "test_objects.h"

#include <memory>
#include <string>
#include <vector>

class CTestNode : public CDesignTreeNode {
public:
    explicit CTestNode(CModelObject* pObject, const char* flags = "") : m_pObject(pObject), m_flags(flags) {}
    CModelObject* GetModelObject() const override { return m_pObject; }
    BOOL IsGroupNode() const override { return Has('g'); }
    BOOL IsBound() const override { return Has('b'); }
    BOOL IsCollected() const override { return Has('c'); }
    BOOL IsCategoryA() const override { return Has('A'); }
    BOOL IsCategoryB() const override { return Has('B'); }

private:
    bool Has(char ch) const { return m_flags.find(ch) != std::string::npos; }
    CModelObject* m_pObject;
    std::string m_flags;
};

// An object with an owner and, for instances, what it shows.
class CTreeObject : public CTestObject {
public:
    explicit CTreeObject(int nKind, CModelObject* pOwner = nullptr, CModelObject* pTarget = nullptr)
        : CTestObject(nKind), m_pOwner(pOwner), m_pTarget(pTarget) {}
    CModelObject* GetOwnerObject(CStatus& status) override {
        status.Clear();
        return m_pOwner;
    }
    CModelObject* GetInstanceTarget(CStatus& status) override {
        status.Clear();
        return m_pTarget;
    }
    CModelObject* m_pOwner;
    CModelObject* m_pTarget;
};

class CTestDesign : public CDesignTreeDoc {
public:
    int GetNodeCount() const override { return static_cast<int>(m_nodes.size()); }
    CDesignTreeNode* GetNodeAt(int nIndex) const override { return m_nodes[static_cast<size_t>(nIndex)]; }
    POSITION GetFirstNodePosition() const override {
        return m_map.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
    }
    int GetNextNodeIndex(POSITION& rPosition) const override {
        const size_t n = reinterpret_cast<uintptr_t>(rPosition) - 1;
        rPosition =
            n + 1 < m_map.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(n + 2)) : nullptr;
        return m_map[n];
    }
    int GetFormatValue() const override { return m_nFormat; }
    CModelDocument* GetModelDocument() const override { return m_pModel; }
    CModelDocument* GetSecondFormatDocument() const override { return nullptr; }
    int GetSheetDocumentCount() const override { return static_cast<int>(m_sheets.size()); }
    CObject* GetSheetDocument(int nIndex) const override { return m_sheets[static_cast<size_t>(nIndex)]; }

    // Adds a node (in the array and the map), optionally under a parent.
    CTestNode* Add(CModelObject* pObject, const char* flags, CDesignTreeNode* pParent = nullptr) {
        m_owned.push_back(std::make_unique<CTestNode>(pObject, flags));
        CTestNode* pNode = m_owned.back().get();
        pNode->m_pParent = pParent;
        if (pParent != nullptr) {
            CDesignTreeNode** pp = &pParent->m_pFirstChild;
            while (*pp != nullptr)
                pp = &(*pp)->m_pNextSibling;
            *pp = pNode;
        }
        m_map.push_back(static_cast<int>(m_nodes.size()));
        m_nodes.push_back(pNode);
        return pNode;
    }

    std::vector<std::unique_ptr<CTestNode>> m_owned;
    std::vector<CDesignTreeNode*> m_nodes;
    std::vector<int> m_map;
    std::vector<CObject*> m_sheets;
    int m_nFormat = 1;
    CModelDocument* m_pModel = nullptr;
};

template <class F>
inline bool ThrowsAppException(F&& f) {
    try {
        f();
    } catch (CAppException* p) {
        p->Delete();
        return true;
    }
    return false;
}

inline std::vector<CModelObject*> All(CDocEnumerator& e) {
    std::vector<CModelObject*> v;
    while (CModelObject* p = e.Next())
        v.push_back(p);
    return v;
}
