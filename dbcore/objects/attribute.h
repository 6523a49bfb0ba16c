// CAttribute: one user property of a database object, a name and a text value held as atoms of
// the owner's document (or of the model engine when the owner belongs to no document). The owner
// keeps its attributes in a chain through their next field and deletes them.
//
// Records. First layout (design-file streams; the owner must belong to a document):
//     int16 atom number of the name, int16 atom number of the value or -1 for no value.
// Second layout (self-contained):
//     string name; string value, or the length -1 alone for no value
// (a string is an int16 length, the bytes and a terminating zero byte).
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/afx/files/file.h"

class CModelObject;
class CTypedValue;

constexpr DWORD WD_E_NO_VALUE = 0x80050ca4;

class CAttribute {
public:
    CAttribute(CModelObject* pOwner, LPCSTR lpszName, LPCSTR lpszValue);
    // The value is present and empty.
    CAttribute(CModelObject* pOwner, LPCSTR lpszName);
    // Name and value empty: the form the readers fill.
    explicit CAttribute(CModelObject* pOwner);
    virtual ~CAttribute() = default;
    CAttribute(const CAttribute&) = delete;
    CAttribute& operator=(const CAttribute&) = delete;

    virtual void Load(CStatus& result, CFile* pStream);
    virtual void Save(CStatus& result, CFile* pStream);
    virtual void Load2(CStatus& result, CFile* pStream);
    virtual void Save2(CStatus& result, CFile* pStream);
    // Reports the change to the owner (its NotifyChanged).
    virtual void Commit(CStatus& status);

    const CString& GetNameText() const { return *m_pName; }
    const CString* GetNameAtom() const { return m_pName; }
    // Null when the attribute has no value.
    const CString* GetValueAtom() const { return m_pValue; }
    // The value's text; no value: an empty text and 0x80050ca4.
    CString GetValue(CStatus& status) const;
    void SetValue(CStatus& status, LPCSTR lpszText);
    void SetValueTyped(CStatus& status, const CTypedValue& value);
    void ClearValue(CStatus& status);

    CModelObject* GetOwner() const { return m_pOwner; }
    CAttribute* GetNext() const { return m_pNext; }

private:
    friend class CModelObject; // links the chain
    const CString* Intern(LPCSTR lpszText) const;

    CAttribute* m_pNext = nullptr;
    CModelObject* m_pOwner;
    const CString* m_pName;
    const CString* m_pValue;
};

// The atom of a text for an object without a document: the model engine's table through
// g_modelEngine, or a table of the process while no engine exists.
const CString* InternDetachedName(LPCSTR lpszText);
