// The items through which an instance mirrors its master's children: CMirroredChild (kind 82)
// stands for one child object of the master, CMirroredValue (kind 67) for one of the master's
// name/value entries. Each answers property questions from its own properties first and then from
// the object it mirrors, which it does not own; their enumerators list both, each name of the
// item's own once.
#pragma once

#include "dbcore/objects/child_item.h"
#include "dbcore/properties/property_enumerator.h"
#include "foundation/hash_map.h"

class CDbIterator;

enum : int {
    WD_KIND_MIRRORED_VALUE = 67,
    WD_KIND_MIRRORED_CHILD = 82,
};

// What both classes share: the mirrored object, the name and the enumerator factory.
class CMirroredItem : public CChildItem {
public:
    using CChildItem::GetName;
    // The mirrored object's name under the parent's.
    CString GetName(CStatus& status, char cSeparator) const override;
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override;

    // Stores without a change notice (readers set it after making the item).
    void SetMirrored(CStatus& result, CModelObject* pMirrored);
    CModelObject* GetMirrored() const { return m_pMirrored; }

protected:
    // bBuiltins: whether the item's own built-in properties come between its user properties and
    // the mirrored object's.
    CMirroredItem(CModelObject* pParent, CModelObject* pMirrored, int32_t nNumber, int nKind, bool bBuiltins);

    // The mirrored object's text; none (an item whose reader did not finish): empty, 0x80050c92.
    CString GetMirroredText(const CString& name, CStatus& status) const;

private:
    CModelObject* m_pMirrored;
    bool m_bBuiltins;
};

class CMirroredChild : public CMirroredItem {
public:
    CMirroredChild(CModelObject* pParent, CModelObject* pMirrored, int32_t nNumber);
    // For readers, which then set the number and the mirrored object.
    explicit CMirroredChild(CModelObject* pParent);

    int GetKind(CStatus& status) const override;
    // Own user property, then own built-in property, then the mirrored object's.
    CString GetPropertyText(const CString& name, CStatus& status) override;
    EPropertyRule GetPropertyRule() const override { return kOwnPropertyRule; }
};

class CMirroredValue : public CMirroredItem {
public:
    // The walk (iterator kind 58) over the members of a name/value entry; the caller deletes it.
    using MemberWalkFn = CDbIterator* (*)(CModelObject* pEntry, CStatus& status);

    CMirroredValue(CModelObject* pParent, CModelObject* pMirrored, int32_t nNumber);
    explicit CMirroredValue(CModelObject* pParent);

    int GetKind(CStatus& status) const override;
    // Own user property, then the mirrored item's (no built-in step).
    CString GetPropertyText(const CString& name, CStatus& status) override;
    EPropertyRule GetPropertyRule() const override { return kOwnPropertyRule; }
    // A property value (the base's match), else a name that the connection of one of the
    // mirrored entry's members carries (AnyConnectionNameMatches of each member in turn).
    BOOL AnyPropertyValueMatches(LPCSTR lpszPattern, BOOL bCaseSensitive) override;

    // Installed by the class that keeps the name/value entries; null (the default): entries have
    // no members to walk.
    static void InstallMemberWalk(MemberWalkFn pfnWalk);

    // The net of the whole design (kind 74) that this mirror belongs to; the design's net build
    // sets it and keeps it current while it joins nets. Null before a build. Not owned.
    CModelObject* GetDesignNet() const { return m_pDesignNet; }
    void SetDesignNet(CModelObject* pNet) { m_pDesignNet = pNet; }

private:
    CModelObject* m_pDesignNet = nullptr;
};

// The enumerator of both item classes: the item's user properties, then (for a mirrored child)
// its listed built-in properties not named yet, then the mirrored object's properties whose names
// were not given yet.
class CMirroredPropertyEnumerator : public CPropertyEnumerator {
public:
    enum {
        PHASE_OWN_USER = 0,
        PHASE_MIRRORED_VALUE = 1,
        PHASE_OWN_BUILTIN = 2,
        PHASE_MIRRORED_CHILD = 3,
        PHASE_END = 4
    };

    // bBuiltins: the mirrored child's order (0, 2, 3, 4); else the value's (0, 1, 4).
    CMirroredPropertyEnumerator(CModelObject* pItem, CModelObject* pMirrored, bool bBuiltins);
    ~CMirroredPropertyEnumerator() override;

    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override;
    using CPropertyEnumerator::Next;

private:
    void StartMirrored(int nPhase);
    void Record(const CString& name) { m_given.SetAt(name, nullptr); }
    bool WasGiven(const CString& name) const {
        void* pDummy = nullptr;
        return m_given.Lookup(name, pDummy) != FALSE;
    }

    CModelObject* m_pMirrored;
    bool m_bBuiltins;
    CPropertyEnumerator* m_pInner = nullptr;
    CNameMap m_given{10};
};
