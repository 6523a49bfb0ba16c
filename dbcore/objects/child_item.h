// CChildItem: the base of the nodes of an instance hierarchy (instances and the items that mirror
// their master's children). It holds the item's number and its parent; the parent is not owned.
// Following the parents upwards ends at the design document of kind 4, the hierarchy's root,
// which hands out the item numbers and keeps the map from number to node.
#pragma once

#include "dbcore/objects/model_object.h"

#include <cstdint>

class CChildItem;

// What the nodes of a hierarchy ask of the kind-4 document at its root. The document implements
// it; a node reaches it through CChildItem::GetHierarchyRoot.
class CHierarchyRoot {
public:
    virtual ~CHierarchyRoot() = default;
    // The container that holds the top definition of the design; null when there is none.
    virtual CModelObject* GetTopDefinition(CStatus& status) = 0;
    // A fresh item number: the counter, incremented first.
    virtual int32_t TakeItemNumber() = 0;
    // Enters the node in the item map under its number (replacing a node of that number).
    virtual BOOL RegisterItem(CChildItem* pItem) = 0;
    // User data on a node changed: the instance-data flag and the document's modified flag.
    virtual void MarkInstanceDataChanged() = 0;
};

class CChildItem : public CModelObject {
public:
    // The kind is answered by each subclass's GetKind; the argument is not kept.
    CChildItem(CModelObject* pParent, int32_t nNumber, int nKind);
    ~CChildItem() override = default;
    CChildItem(const CChildItem&) = delete;
    CChildItem& operator=(const CChildItem&) = delete;

    using CModelObject::GetName;
    // The item's name below its parent's, joined by the separator; the base has none.
    virtual CString GetName(CStatus& status, char cSeparator) const;

    // Stores the number without a change notice (readers number their items after making them).
    void SetNumber(CStatus& result, int32_t nNumber);
    int32_t GetNumber() const { return m_nNumber; }
    CModelObject* GetParent() const { return m_pParent; }
    // The parent when it is a node too; null under the document.
    CChildItem* GetParentItem() const;

    // The first ancestor of kind 4, status 0; a chain that ends before one: null, 0x80050c92.
    CModelObject* FindKind4Ancestor(CStatus& status) const;
    // The kind-4 ancestor as the hierarchy's root; null with FindKind4Ancestor's status, or with
    // 0x80050c92 when that ancestor is no root.
    CHierarchyRoot* GetHierarchyRoot(CStatus& status) const;

    // The same walk as FindKind4Ancestor.
    virtual CModelObject* GetRoot(CStatus& status) const;
    // The numbers of the ancestors below the root, topmost first, then the item's own, joined by
    // the separator ("3/17/42"). One text shared by every node: the next call overwrites it.
    virtual const CString& GetPathText(CStatus& status, char cSeparator) const;
    // The parent steps from the parent to the root: 0 for an item right under the document; -1
    // with 0x80050c92 when the chain ends before a root.
    virtual int GetDepth(CStatus& status) const;
    // The root's MarkInstanceDataChanged (its instance-data flag and its modified flag); status 0.
    virtual void MarkDocumentChanged(CStatus& result);

    // --- Model object ---
    // The root document; null with FindKind4Ancestor's status.
    CModelDocument* GetDocument(CStatus& status) override;
    // A node's change is a change of the design's instance data.
    void NotifyChanged(CStatus& status) override;

protected:
    // The parent's name for a path: a child item's own separated form, else its plain name.
    CString GetParentName(char cSeparator) const;
    // The parent's name, the separator and the name; just the name under an unnamed parent.
    CString JoinPath(const CString& name, char cSeparator) const;
    // Every user-property edit is one of the instance data.
    void NoteUserPropertyChange() override;

private:
    int32_t m_nNumber;
    CModelObject* m_pParent;
};
