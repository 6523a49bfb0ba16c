// Named objects that can hold further named objects: the common ground of the parameter sets and
// of the property items inside them.
//
// CRegistryItem declares the container interface that every named container answers (with
// defaults that work by iteration) and the operations a container calls on its members.
// CNamedCollection finds its members by name, CNamedObList by the low 16 bits of their id; both
// own their members: Remove operations hand them back, Delete operations and the destructor
// delete them.
#pragma once

#include "platform/afx/collections/map.h"
#include "platform/afx/collections/position.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

// The context handed to Clone; this layer always passes {0, 0}.
struct CCopyContext {
    DWORD m_dwFirst = 0;
    DWORD m_dwSecond = 0;
};

class CRegistryItem : public CObject {
    DECLARE_DYNAMIC(CRegistryItem)
public:
    CRegistryItem() = default;
    explicit CRegistryItem(LPCSTR lpszName) : m_strName(lpszName) {}

    void Serialize(CArchive& ar) override;

    const CString& GetName() const { return m_strName; }
    void SetName(LPCSTR lpszName) { m_strName = lpszName; }
    // The member's id (a property item's string-table number); 0 for items without one.
    virtual DWORD GetId() const { return 0; }

    // --- The container side. The defaults use GetStartPosition and GetNext. ---
    virtual int GetCount() const;
    virtual BOOL IsEmpty() const;
    // The last member in iteration order with that id or name.
    virtual BOOL FindById(DWORD nId, CRegistryItem*& rpMember) const;
    virtual BOOL FindByName(LPCSTR lpszName, CRegistryItem*& rpMember) const;
    virtual void AddItem(CRegistryItem* pMember, BOOL bMerge);
    virtual BOOL RemoveById(DWORD nId);
    virtual BOOL RemoveByName(LPCSTR lpszName);
    virtual BOOL DeleteById(DWORD nId);
    virtual BOOL DeleteByName(LPCSTR lpszName);
    virtual void RemoveAll();
    virtual POSITION GetStartPosition() const { return nullptr; }
    virtual void GetNext(POSITION& rPosition, CRegistryItem*& rpMember) const;

    // --- The member side, implemented by the property items. ---
    virtual CRegistryItem* Clone(const CCopyContext& context, BOOL bFlag) const;
    virtual void Assign(const CRegistryItem& other);
    virtual BOOL IsSameKind(const CRegistryItem& other) const;
    virtual void OnAttach(const CString& collectionName);
    virtual void OnDetach(const CString& collectionName);
    // A container's check of edits to its members before they are taken: 0 accepts them, any
    // other value is the number of the message that refuses them. pRemoved holds the members taken
    // out (null for none), changed the members as edited. The base accepts everything.
    virtual UINT CheckChanges(const CRegistryItem* pRemoved, const CRegistryItem& changed) const;
    // Called after the members changed; the base does nothing.
    virtual void Commit();

    CRegistryItem* LookupById(DWORD nId) const;
    CRegistryItem* LookupByName(LPCSTR lpszName) const;
    // Deletes every member, then empties the container.
    void DeleteAllValues();
    // Adds a clone of every member of the source, merging by name or id.
    void CopyFrom(const CRegistryItem& source);
    // Tells every member (and, with bNotifyApp, first the application) that this container was
    // attached; nothing for a container without a name.
    void NotifyAllAttach(BOOL bNotifyApp);
    void NotifyAllDetach();

protected:
    CString m_strName;
};

// The application's notification that a named collection was attached; installed by the
// application at start-up. Returns the handler it replaces.
using CollectionAttachedProc = void (*)(LPCSTR lpszName);
CollectionAttachedProc SetCollectionAttachedHandler(CollectionAttachedProc pfnHandler);

// The shared part of the two containers: members in a map made by the first AddItem, keyed by
// name or by id.
template <class TMap, class TKey>
class CMappedRegistryItem : public CRegistryItem {
public:
    using CRegistryItem::CRegistryItem;
    ~CMappedRegistryItem() override { DeleteMap(); }

    int GetCount() const override { return m_pMap != nullptr ? m_pMap->GetCount() : 0; }
    BOOL IsEmpty() const override { return m_pMap == nullptr || m_pMap->GetCount() == 0; }
    // Empties the map; the members are not deleted.
    void RemoveAll() override {
        if (m_pMap != nullptr)
            m_pMap->RemoveAll();
    }
    POSITION GetStartPosition() const override {
        return m_pMap != nullptr ? m_pMap->GetStartPosition() : nullptr;
    }
    void GetNext(POSITION& rPosition, CRegistryItem*& rpMember) const override {
        rpMember = static_cast<CRegistryItem*>(m_pMap->GetNextValue(rPosition));
    }

protected:
    // Deletes every member and the map.
    void DeleteMap() {
        if (m_pMap == nullptr)
            return;
        for (POSITION pos = m_pMap->GetStartPosition(); pos != nullptr;)
            delete m_pMap->GetNextValue(pos);
        m_pMap->RemoveAll();
        delete m_pMap;
        m_pMap = nullptr;
    }

    BOOL FindByKey(LPCSTR lpszName, CRegistryItem*& rpMember) const { return FindByName(lpszName, rpMember); }
    BOOL FindByKey(WORD nId, CRegistryItem*& rpMember) const { return FindById(nId, rpMember); }
    BOOL DeleteByKey(LPCSTR lpszName) { return DeleteByName(lpszName); }
    BOOL DeleteByKey(WORD nId) { return DeleteById(nId); }

    // With the merge flag, a present member of the same kind takes the new member's value (the
    // new one is deleted); one of another kind is deleted and replaced. Without it, the new
    // member replaces whatever the key held, which is deleted: the container owns its members.
    template <class TArgKey>
    void AddByKey(CRegistryItem* pMember, BOOL bMerge, TArgKey key) {
        if (m_pMap == nullptr)
            m_pMap = new TMap(m_nMapBlockSize);
        CRegistryItem* pExisting = nullptr;
        if (bMerge && FindByKey(key, pExisting)) {
            if (pExisting->IsSameKind(*pMember)) {
                pExisting->Assign(*pMember);
                delete pMember;
                return;
            }
            DeleteByKey(key);
        }
        // One look-up: the key's place (made when new) takes the member.
        CObject*& rSlot = (*m_pMap)[key];
        CObject* pReplaced = rSlot;
        rSlot = pMember;
        if (pReplaced != pMember)
            delete pReplaced;
    }

    TMap* m_pMap = nullptr;
    // The associations the map carves at a time, for a container that knows about how many
    // members it will hold.
    int m_nMapBlockSize = 10;
};

class CNamedCollection : public CMappedRegistryItem<CMapStringToOb, CString> {
    DECLARE_SERIAL(CNamedCollection)
public:
    CNamedCollection() = default;
    explicit CNamedCollection(LPCSTR lpszName) : CMappedRegistryItem(lpszName) {}

    // The name, then the map as an archived object (a null object when there is none).
    void Serialize(CArchive& ar) override;

    BOOL FindByName(LPCSTR lpszName, CRegistryItem*& rpMember) const override;
    void AddItem(CRegistryItem* pMember, BOOL bMerge) override;
    BOOL RemoveById(DWORD nId) override;
    BOOL RemoveByName(LPCSTR lpszName) override;
};

class CNamedObList : public CMappedRegistryItem<CMapWordToOb, WORD> {
    DECLARE_DYNAMIC(CNamedObList)
public:
    CNamedObList() = default;
    explicit CNamedObList(LPCSTR lpszName) : CMappedRegistryItem(lpszName) {}

    BOOL FindById(DWORD nId, CRegistryItem*& rpMember) const override;
    void AddItem(CRegistryItem* pMember, BOOL bMerge) override;
    BOOL RemoveById(DWORD nId) override;
    BOOL RemoveByName(LPCSTR lpszName) override;
};
