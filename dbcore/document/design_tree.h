// What the project document offers the enumerators of its design tree: the node array, the node
// map (entries that refer to nodes of the array by index), the format value, its model
// documents and the sheet documents opened from it. The project document of the documents layer
// implements CDesignTreeDoc; its tree nodes implement CDesignTreeNode.
#pragma once

#include "foundation/hash_map.h"
#include "platform/afx/core/string.h"

#include <cstdint>

class CModelDocument;
class CModelObject;
class CObject;

class CDesignTreeNode {
public:
    CDesignTreeNode() = default;
    virtual ~CDesignTreeNode() = default;
    CDesignTreeNode(const CDesignTreeNode&) = delete;
    CDesignTreeNode& operator=(const CDesignTreeNode&) = delete;

    virtual CModelObject* GetModelObject() const = 0;
    virtual BOOL IsGroupNode() const = 0;
    virtual BOOL IsBound() const = 0;
    virtual BOOL IsCollected() const = 0;
    virtual BOOL IsCategoryA() const = 0;
    virtual BOOL IsCategoryB() const = 0;

    CDesignTreeNode* m_pParent = nullptr;
    CDesignTreeNode* m_pFirstChild = nullptr;
    CDesignTreeNode* m_pNextSibling = nullptr;
    int32_t m_nLevel = 0;
};

class CDesignTreeDoc {
public:
    virtual ~CDesignTreeDoc() = default;

    virtual int GetNodeCount() const = 0;
    // Entries are never null in a sound tree; the enumerators refuse one that is.
    virtual CDesignTreeNode* GetNodeAt(int nIndex) const = 0;
    // The node map: null at its end; GetNextNodeIndex answers an index into the node array.
    virtual POSITION GetFirstNodePosition() const = 0;
    virtual int GetNextNodeIndex(POSITION& rPosition) const = 0;
    // 1, or 2 while it works on its second-format model document.
    virtual int GetFormatValue() const = 0;
    virtual CModelDocument* GetModelDocument() const = 0;
    virtual CModelDocument* GetSecondFormatDocument() const = 0;
    virtual int GetSheetDocumentCount() const = 0;
    virtual CObject* GetSheetDocument(int nIndex) const = 0;
    // The name under which the project document shows a database object; by default the
    // object's own name.
    virtual CString GetObjectName(CModelObject* pObject) const;
};
