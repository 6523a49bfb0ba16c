// The listings of an object's properties: CPropertyEnumerator gives an object's user properties
// (newest first) and then its listed built-in properties in table order, each with name, value
// text, type and whether it can be set. An object that stands for several member objects (a
// name/value item) lists, reads and sets its properties across its members through the
// operations at the end.
#pragma once

#include "dbcore/objects/model_object.h"
#include "foundation/short_array.h"
#include "platform/afx/collections/map.h"

struct CPropertyDesc;

// Over the listed rows of an object's built-in table.
class CBuiltinPropIter {
public:
    explicit CBuiltinPropIter(CModelObject* pObject) : m_pObject(pObject) {}
    virtual ~CBuiltinPropIter() = default;
    CBuiltinPropIter(const CBuiltinPropIter&) = delete;
    CBuiltinPropIter& operator=(const CBuiltinPropIter&) = delete;

    // The next listed row; null and 0x80050c93 at the end marker.
    virtual const CPropertyDesc* Next(CStatus& status);

private:
    CModelObject* m_pObject;
    int m_nIndex = 0;
};

class CPropertyEnumerator {
public:
    enum { PHASE_USER = 1, PHASE_BUILTIN = 2, PHASE_DONE = 4 };

    explicit CPropertyEnumerator(CModelObject* pObject);
    virtual ~CPropertyEnumerator();
    CPropertyEnumerator(const CPropertyEnumerator&) = delete;
    CPropertyEnumerator& operator=(const CPropertyEnumerator&) = delete;

    // Fills the out values and returns 0 while there are properties; at the end empty texts,
    // settable and user 0, and 0x80050c93.
    virtual CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser);
    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable);

protected:
    static CStatus End(CString& rName, CString& rValue, BOOL& rSettable, BOOL& rUser);
    // The out values of a user property and of a built-in row of the object; status 0.
    static CStatus FillUser(const CAttribute* pAttribute, CString& rName, CString& rValue, int& rType,
                            BOOL& rSettable, BOOL& rUser);
    CStatus FillBuiltin(const CPropertyDesc* pDesc, const CString& name, CString& rName, CString& rValue,
                        int& rType, BOOL& rSettable, BOOL& rUser);

    CModelObject* m_pObject;
    int m_nPhase;
    CUserPropertyIterator* m_pUserIter = nullptr;
    CBuiltinPropIter* m_pBuiltinIter = nullptr;
};

// The enumerator of an object with members: its listed built-in properties first (those the
// members also hold as user properties come from the members instead), then the members' user
// properties, each name once with the smallest of the members' values (byte-wise).
class CPropertyEnum : public CPropertyEnumerator {
public:
    CPropertyEnum(CModelObject* pItem, const CShortPtrArray& members);

    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override;

private:
    POSITION m_listPosition = nullptr;
    CMapStringToString m_merged;
};

// Reads a property of an object with members: its own built-in one, else the members' texts
// merged (the first, then a smaller or the first non-empty one); none: empty, 0x80050c92. The
// result is in one shared text.
const CString& GetMergedPropertyText(CModelObject* pItem, const CShortPtrArray& members, const CString& name,
                                     CStatus& status);
// Sets its own built-in property, else the first member's (nothing to set without members:
// 0x80050c92).
void SetMergedPropertyText(CStatus& result, CModelObject* pItem, const CShortPtrArray& members,
                           const CString& name, const CString& text);
// The match of an object with members: its own property values first, then the names that each
// member's connection carries (AnyConnectionNameMatches), in member order.
BOOL AnyMergedPropertyValueMatches(CModelObject* pItem, const CShortPtrArray& members, LPCSTR lpszPattern,
                                   BOOL bCaseSensitive);
