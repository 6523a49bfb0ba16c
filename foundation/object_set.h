// Sets of objects: the abstract interface, the list-backed set (members in insertion order, the
// same object possibly more than once) and the set that owns its members.
#pragma once

#include "platform/afx/collections/list.h"
#include "platform/afx/collections/position.h"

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
