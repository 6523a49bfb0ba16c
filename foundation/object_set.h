// Sets of objects: the abstract interface, the list-backed set (members in insertion order, the
// same object possibly more than once), the set that owns its members and the set that tells its
// observers of every change.
#pragma once

#include "platform/afx/collections/array.h"
#include "platform/afx/collections/list.h"
#include "platform/afx/collections/position.h"
#include "platform/afx/core/cmd_target.h"

class CObjectSet : public CObject {
    DECLARE_DYNAMIC(CObjectSet)
public:
    virtual void Add(CObject* pObject) = 0;
    // Removes the first occurrence; FALSE when the object is not a member.
    virtual BOOL Remove(CObject* pObject) = 0;
    virtual void RemoveAll() = 0;
    virtual POSITION GetStartPosition() const = 0;
    virtual void GetNext(POSITION& rPosition, CObject*& rpObject) const = 0;
    // Deletes every member, then empties the set.
    virtual void DeleteAll();
    // Remove, and delete the object when it was a member.
    virtual BOOL DeleteMember(CObject* pObject);
    virtual int GetCount() const = 0;
    virtual BOOL IsEmpty() const { return GetCount() == 0; }

protected:
    CObjectSet() = default;
};

class CListObjectSet : public CObjectSet {
    DECLARE_DYNAMIC(CListObjectSet)
public:
    CListObjectSet() = default;

    void Add(CObject* pObject) override;
    BOOL Remove(CObject* pObject) override;
    void RemoveAll() override;
    POSITION GetStartPosition() const override;
    void GetNext(POSITION& rPosition, CObject*& rpObject) const override;
    int GetCount() const override;

protected:
    CPtrList m_members{10};
};

class COwningObjectSet : public CListObjectSet {
    DECLARE_DYNAMIC(COwningObjectSet)
public:
    COwningObjectSet() = default;
    ~COwningObjectSet() override;
};

// Command numbers sent to the observers of a CObservedSet, before the change is made.
constexpr UINT kSetAboutToClear = 2319;  // the object passed is the set itself
constexpr UINT kSetAboutToAdd = 2320;    // the object to be added
constexpr UINT kSetAboutToRemove = 2321; // the object to be removed, member or not

// Observers are command targets, told through OnCmdMsg while the set still has its old contents.
// A notifying form skips its sender; the plain forms tell every observer.
class CObservedSet : public CListObjectSet {
    DECLARE_DYNAMIC(CObservedSet)
public:
    CObservedSet() = default;

    void AddObserver(CCmdTarget* pObserver);
    void RemoveObserver(CCmdTarget* pObserver);

    virtual void AddEx(CObject* pObject, CCmdTarget* pSender);
    virtual BOOL RemoveEx(CObject* pObject, CCmdTarget* pSender);
    virtual void RemoveAllEx(CCmdTarget* pSender);
    virtual void DeleteAllEx(CCmdTarget* pSender);

    void Add(CObject* pObject) override { AddEx(pObject, nullptr); }
    BOOL Remove(CObject* pObject) override { return RemoveEx(pObject, nullptr); }
    void RemoveAll() override { RemoveAllEx(nullptr); }
    void DeleteAll() override { DeleteAllEx(nullptr); }

    void NotifyObservers(CCmdTarget* pSender, UINT nCode, CObject* pObject);

private:
    CPtrArray m_observers;
};
