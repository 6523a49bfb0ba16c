// Item links: the handles through which the item editor reaches the item it edits and hands the
// result back. A reference link lends an item that its caller keeps; an owning link builds an edit
// buffer from some other source (a design object) and takes the changes back member by member.
#pragma once

#include "foundation/named_collection.h"
#include "platform/afx/collections/list.h"

#include <memory>

class CItemEditDialog;
class CItemOwnerLink;
class CPropItem;

class CItemLink : public CObject {
public:
    // The item to edit; null when there is none to hand out.
    virtual CRegistryItem* GetItem() { return nullptr; }
    // Takes the item back.
    virtual void ReleaseItem(BOOL bApplied) { static_cast<void>(bApplied); }
    // The editor's scratch collection, named after the item; the base keeps nothing.
    virtual BOOL SetWorkCollection(CNamedCollection* pCollection) {
        static_cast<void>(pCollection);
        return FALSE;
    }
    // Opens the modeless item editor over this link (Cancel or OK closes it). With bReuse, an
    // editor open for this link gives its item up instead. Null when none was opened.
    virtual CItemEditDialog* EditModeless(BOOL bReuse);
    // Runs the item property dialog of the template over this link; OK applies its values.
    virtual BOOL EditInDialog(UINT nIDTemplate);
    // Edits the item in the modal item editor: TRUE after OK with the change applied; FALSE after
    // Cancel or when there is nothing to edit (message 2337, no dialog).
    BOOL EditItemModal();

protected:
    CItemLink() = default;
};

// Lends an item (or a collection) that the caller keeps: handed out once until it comes back.
class CItemRefLink : public CItemLink {
public:
    // bTakesName: the item takes the name the editor gives its set. Off for the settings
    // collections, whose name is where the profile keeps them.
    explicit CItemRefLink(CRegistryItem* pItem, DWORD dwTag = 0, BOOL bTakesName = FALSE)
        : m_pItem(pItem), m_dwTag(dwTag), m_bTakesName(bTakesName) {}

    CRegistryItem* GetItem() override;
    void ReleaseItem(BOOL bApplied) override;
    // With bTakesName, the item takes the name the collection carries (the editor's rename).
    BOOL SetWorkCollection(CNamedCollection* pCollection) override;
    virtual BOOL HasSubItems() const { return m_pItem != nullptr && !m_pItem->IsEmpty(); }
    DWORD GetTag() const { return m_dwTag; }

private:
    CRegistryItem* m_pItem; // not owned
    BOOL m_bAvailable = TRUE;
    DWORD m_dwTag;
    BOOL m_bTakesName;
};

// The edit buffer of an owning link: a collection of items made from the link's source. It
// remembers the names of the members deleted from it, each once, so that the link can take the
// removals back before the changes.
class CEditBufferItem : public CNamedCollection {
    DECLARE_DYNAMIC(CEditBufferItem)
public:
    explicit CEditBufferItem(CItemOwnerLink* pOwner);
    ~CEditBufferItem() override;

    // Each removed name to the link (in the order of removal), then each member.
    void Commit() override;
    BOOL DeleteByName(LPCSTR lpszName) override;
    const CStringList& GetRemovedNames() const { return m_removed; }

private:
    CItemOwnerLink* m_pOwner; // not owned
    CStringList m_removed{10};
};

// What a value handed to CItemOwnerLink::AddValueItem is: its value type code (0 text, 1 choice,
// 2 yes/no, 3 integer, 4 real number, 5 hexadecimal integer) and, for a choice, the names of its
// values in order. The plain descriptor lists no names.
class CValueTypeInfo {
public:
    explicit CValueTypeInfo(int nCode) : m_nCode(nCode) {}
    virtual ~CValueTypeInfo() = default;
    int GetCode() const { return m_nCode; }
    // FALSE when there is no (further) name.
    virtual BOOL GetFirstName(CString& rName) const {
        static_cast<void>(rName);
        return FALSE;
    }
    virtual BOOL GetNextName(CString& rName) const {
        static_cast<void>(rName);
        return FALSE;
    }

private:
    int m_nCode;
};

class CItemOwnerLink : public CItemLink {
public:
    ~CItemOwnerLink() override;
    CItemOwnerLink(const CItemOwnerLink&) = delete;
    CItemOwnerLink& operator=(const CItemOwnerLink&) = delete;

    CRegistryItem* GetItem() override { return m_pItem.get(); }
    // The new buffer, filled; null when one exists already.
    CEditBufferItem* CreateItem();
    // Drops the buffer, committing it first when bApply is set.
    void Release(BOOL bApply);
    CEditBufferItem* GetBuffer() const { return m_pItem.get(); }
    // Makes the item for a value (pData: the text for codes 0 to 2, an int32_t for 3 and 5, a
    // double for 4), marks it and puts it into the buffer, which must exist. Null for another code.
    CPropItem* AddValueItem(LPCSTR lpszName, const CValueTypeInfo& type, const void* pData, BOOL bReadOnly,
                            BOOL bFixed);

    virtual void GetItemName(CString& rName) = 0;
    virtual void FillItem() = 0;
    // Takes one member of the buffer back into the source.
    virtual void ApplyMember(CPropItem* pMember) = 0;
    // Takes the removal of a member back into the source.
    virtual void RemoveMember(LPCSTR lpszName) = 0;

protected:
    CItemOwnerLink() = default;

private:
    std::unique_ptr<CEditBufferItem> m_pItem;
};
