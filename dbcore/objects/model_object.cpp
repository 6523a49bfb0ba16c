#include "dbcore/objects/model_object.h"

#include "dbcore/document/model_document.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/record_io.h"
#include "platform/win/kernel/resource.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace wd_record;

CAttribute* CUserPropertyIterator::Next(CStatus& status) {
    status.Clear();
    CAttribute* pAttribute = m_pNext;
    if (pAttribute != nullptr)
        m_pNext = pAttribute->GetNext();
    return pAttribute;
}

CModelObject::CModelObject(BOOL bTakesUserProperties) : m_bTakesUserProperties(bTakesUserProperties) {}

CModelObject::~CModelObject() {
    CStatus status;
    DeleteAllUserProperties(status);
}

void CModelObject::Load(CStatus& result, CFile* pStream) {
    LoadBase(result, pStream);
}
void CModelObject::Save(CStatus& result, CFile* pStream) {
    SaveBase(result, pStream);
}
void CModelObject::Load2(CStatus& result, CFile* pStream) {
    LoadBase2(result, pStream);
}
void CModelObject::Save2(CStatus& result, CFile* pStream) {
    SaveBase2(result, pStream);
}

void CModelObject::CopyFrom(CStatus& result, CModelObject* pSource) {
    CopyUserProperties(result, pSource);
}

void CModelObject::NotifyChanged(CStatus& status) {
    status.Clear();
}

void CModelObject::OnStoredKind(CStatus& result, int) {
    result.Clear();
}

BOOL CModelObject::HasUserProperties(CStatus& status) const {
    status.Clear();
    return m_pUserProperties != nullptr;
}

int CModelObject::CountUserProperties(CStatus& status) const {
    status.Clear();
    int n = 0;
    for (CAttribute* p = m_pUserProperties; p != nullptr; p = p->m_pNext)
        ++n;
    return n;
}

CAttribute* CModelObject::AddUserProperty(LPCSTR lpszName, LPCSTR lpszValue, CStatus& status) {
    NoteUserPropertyChange();
    status.Clear();
    if (!m_bTakesUserProperties) {
        status = WD_E_NO_USER_PROPERTIES;
        return nullptr;
    }
    CStatus findStatus;
    if (FindUserProperty(lpszName, findStatus) != nullptr) {
        status = WD_E_USER_PROPERTY_EXISTS;
        return nullptr;
    }
    // The stored count is a signed 16-bit number.
    if (CountUserProperties(findStatus) >= INT16_MAX) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    auto* pAttribute = new CAttribute(this, lpszName, lpszValue);
    LinkUserProperty(pAttribute);
    return pAttribute;
}

CAttribute* CModelObject::AddUserProperty(LPCSTR lpszName, CStatus& status) {
    return AddUserProperty(lpszName, "", status);
}

CUserPropertyIterator* CModelObject::CreateUserPropertyIterator(CStatus& status) {
    status.Clear();
    return new CUserPropertyIterator(m_pUserProperties);
}

CAttribute* CModelObject::FindUserProperty(LPCSTR lpszName, CStatus& status) const {
    status.Clear();
    if (!m_bTakesUserProperties) {
        status = WD_E_NO_USER_PROPERTIES_FIND;
        return nullptr;
    }
    for (CAttribute* p = m_pUserProperties; p != nullptr; p = p->m_pNext)
        if (p->GetNameText().Compare(lpszName) == 0)
            return p;
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CString CModelObject::GetUserPropertyText(const CString& name, CStatus& status) const {
    CAttribute* pAttribute = FindUserProperty(name, status);
    if (pAttribute == nullptr)
        return CString();
    CStatus valueStatus;
    return pAttribute->GetValue(valueStatus);
}

void CModelObject::DeleteUserProperty(CStatus& result, LPCSTR lpszName) {
    NoteUserPropertyChange();
    result.Clear();
    CStatus status;
    CAttribute* pAttribute = FindUserProperty(lpszName, status);
    if (pAttribute == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    UnlinkUserProperty(pAttribute);
    delete pAttribute;
    NotifyChanged(status);
}

void CModelObject::DeleteAllUserProperties(CStatus& result) {
    result.Clear();
    while (m_pUserProperties != nullptr) {
        CAttribute* pNext = m_pUserProperties->m_pNext;
        delete m_pUserProperties;
        m_pUserProperties = pNext;
    }
}

CAttribute* CModelObject::UserPropertyToChange(CStatus& result, LPCSTR lpszName) {
    NoteUserPropertyChange();
    CAttribute* pAttribute = FindUserProperty(lpszName, result);
    if (pAttribute == nullptr) {
        result = WD_E_NOT_FOUND;
        return nullptr;
    }
    NotifyChanged(result);
    return pAttribute;
}

void CModelObject::SetUserPropertyValue(CStatus& result, LPCSTR lpszName, LPCSTR lpszValue) {
    if (CAttribute* pAttribute = UserPropertyToChange(result, lpszName))
        pAttribute->SetValue(result, lpszValue);
}

void CModelObject::ClearUserPropertyValue(CStatus& result, LPCSTR lpszName) {
    if (CAttribute* pAttribute = UserPropertyToChange(result, lpszName))
        pAttribute->ClearValue(result);
}

CString CModelObject::GetPropertyText(const CString& name, CStatus& status) {
    status.Clear();
    CStatus findStatus;
    if (CAttribute* pAttribute = FindUserProperty(name, findStatus))
        return pAttribute->GetValue(status);
    if (const CPropertyDesc* pDesc = FindBuiltinProperty(name, findStatus))
        return pDesc->GetAsText(this, status);
    status = WD_E_NOT_FOUND;
    return CString();
}

void CModelObject::SetPropertyTextById(CStatus& result, UINT nNameId, const CString& text) {
    // Without the string the empty name would be taken as a new user property's.
    CString name;
    if (!name.LoadString(nNameId)) {
        result = WD_E_NOT_FOUND;
        return;
    }
    SetPropertyText(result, name, text);
}

// Each branch checks what would refuse the set before the change notice goes out, so that a set
// that fails leaves the object unnoticed as well as unchanged.
void CModelObject::SetPropertyText(CStatus& result, const CString& name, const CString& text) {
    result.Clear();
    CStatus status;
    const CString current = GetPropertyText(name, status);
    if (status >= 0 && current.Compare(text) == 0)
        return;

    if (CAttribute* pAttribute = FindUserProperty(name, status)) {
        NotifyChanged(status);
        pAttribute->SetValue(result, text);
        return;
    }
    if (const CPropertyDesc* pDesc = FindBuiltinProperty(name, status)) {
        pDesc->CheckText(result, text);
        if (result < 0)
            return;
        NotifyChanged(status);
        pDesc->SetFromText(result, this, text);
        return;
    }
    AddPropertyOnSet(result, name, text);
}

void CModelObject::AddPropertyOnSet(CStatus& result, const CString& name, const CString& text) {
    if (!m_bTakesUserProperties) {
        result = WD_E_NO_USER_PROPERTIES;
        return;
    }
    CStatus status;
    NotifyChanged(status);
    AddUserProperty(name, text, result);
}

void CModelObject::SetPropertyValue(CStatus& result, const CString& name, const CTypedValue& value) {
    result.Clear();
    CStatus status;
    if (CAttribute* pAttribute = FindUserProperty(name, status)) {
        const CString text = value.ToText(status);
        if (pAttribute->GetValue(status).Compare(text) == 0)
            return;
        NotifyChanged(status);
        pAttribute->SetValueTyped(result, value);
        return;
    }
    if (const CPropertyDesc* pDesc = FindBuiltinProperty(name, status)) {
        // The value a property already has is accepted even where the property takes no writes.
        const CTypedValue current = pDesc->GetAsValue(this, status);
        if (!current.Differs(value))
            return;
        pDesc->CheckValue(result, value);
        if (result < 0)
            return;
        NotifyChanged(status);
        pDesc->SetFromValue(result, this, value);
        return;
    }
    AddPropertyOnSet(result, name, value.ToText(status));
}

void CModelObject::SetBuiltinPropertyValue(CStatus& result, const CString& name, const CTypedValue& value) {
    result.Clear();
    CStatus status;
    const CPropertyDesc* pDesc = FindBuiltinProperty(name, status);
    if (pDesc == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    pDesc->SetFromValue(result, this, value);
}

CModelDocument* CModelObject::GetDocument(CStatus& status) {
    status.Clear();
    return nullptr;
}

CModelEngine* CModelObject::GetEngine(CStatus& status) {
    CModelDocument* pDocument = GetDocument(status);
    status.Clear();
    return pDocument != nullptr ? pDocument->GetModelEngine() : nullptr;
}

namespace {
// The child walk of an object without children: it ends at once.
class CNoChildIter : public CDbIterator {
public:
    explicit CNoChildIter(CModelObject* pOwner) : CDbIterator(81, pOwner) {}
    CModelObject* Next(CStatus& status) override {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
};
} // namespace

std::unique_ptr<CDbIterator> CModelObject::CreateChildIterator(CStatus& status) {
    status.Clear();
    return std::make_unique<CNoChildIter>(this);
}

void CModelObject::ApplyOperation(CStatus& result, int) {
    result = 0;
}

CString CModelObject::GetName(CStatus& status) const {
    status = WD_E_INVALID_ARG;
    return CString();
}

void CModelObject::SetCollectionName(const CString&) {}

void CModelObject::OnCollectionRename(CStatus& result, const CString&) {
    result.Clear();
}

BOOL CModelObject::HasPendingItems(CStatus& status) {
    status.Clear();
    return FALSE;
}

void CModelObject::MarkItemsChanged(CStatus& result) {
    result.Clear();
}

CString CModelObject::GetSecondText(CStatus& status) const {
    status.Clear();
    return CString();
}

void CModelObject::NoteAttributeChange(CStatus& status) {
    status.Clear();
}

void CModelObject::NotePropertyItemChange(CStatus& status) {
    NoteAttributeChange(status);
}

BOOL CModelObject::UsesListValue(int, CStatus& status) {
    status.Clear();
    return FALSE;
}

CModelObject* CModelObject::GetOwnerObject(CStatus& status) {
    status.Clear();
    return nullptr;
}

CModelObject* CModelObject::GetInstanceTarget(CStatus& status) {
    status.Clear();
    return nullptr;
}

const CString& CModelObject::GetKindName() const {
    static CString s_kindName;
    s_kindName.Empty();
    const UINT nId = CKindTable::Get(Kind()).nNameId;
    if (nId != 0)
        s_kindName.LoadString(nId);
    return s_kindName;
}

namespace {

// A kind's built-in rows by name, so that a property read costs one hash look-up rather than a
// string-table search per row. An index is rebuilt once a string is registered after it was built
// (a row without its string has the empty name until then); tables are keyed by address, so a kind
// given another table gets its own index.
struct CNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct CBuiltinIndex {
    uint64_t nGeneration = 0;
    std::unordered_map<std::string, const CPropertyDesc*, CNameHash, std::equal_to<>> byName;
};

const CPropertyDesc* LookUpBuiltinRow(const CPropertyDesc* pTable, std::string_view name) {
    // Every property read by name comes here: each thread keeps indexes of its own, so the path
    // takes no lock, and the last table used is found without a look-up (a map's elements keep
    // their place).
    thread_local std::unordered_map<const CPropertyDesc*, CBuiltinIndex> t_indexes;
    thread_local const CPropertyDesc* t_pLastTable = nullptr;
    thread_local CBuiltinIndex* t_pLastIndex = nullptr;
    const uint64_t nGeneration = WdStringGeneration();
    bool bNew = false;
    if (pTable != t_pLastTable) {
        auto [it, bInserted] = t_indexes.try_emplace(pTable);
        bNew = bInserted;
        t_pLastTable = pTable;
        t_pLastIndex = &it->second;
    }
    CBuiltinIndex& index = *t_pLastIndex;
    if (bNew || index.nGeneration != nGeneration) {
        index.nGeneration = nGeneration;
        index.byName.clear();
        // The first row of a name wins, as a search from the top finds it.
        for (const CPropertyDesc* pDesc = pTable; pDesc->nType != WD_TYPE_NONE; ++pDesc) {
            const char* pRowName = WdFindString(pDesc->nNameId);
            index.byName.try_emplace(pRowName != nullptr ? pRowName : "", pDesc);
        }
    }
    auto found = index.byName.find(name);
    return found == index.byName.end() ? nullptr : found->second;
}

// The answers of recent look-ups, found by the table, the name's length and its end characters
// without hashing the name, and taken only when the whole name and the string generation match.
// Tables and views of many rows ask for the same few names over and over.
struct CRecentRow {
    const CPropertyDesc* pTable = nullptr;
    uint64_t nGeneration = 0;
    std::string name;
    const CPropertyDesc* pDesc = nullptr;
};

const CPropertyDesc* FindBuiltinRow(const CPropertyDesc* pTable, std::string_view name) {
    thread_local std::array<CRecentRow, 64> t_recent;
    const size_t nKey =
        (reinterpret_cast<uintptr_t>(pTable) >> 4) ^ (name.size() * 31) ^
        (name.empty() ? 0
                      : static_cast<uint8_t>(name.front()) * 7u ^ static_cast<uint8_t>(name.back()) * 131u);
    CRecentRow& recent = t_recent[nKey % t_recent.size()];
    const uint64_t nGeneration = WdStringGeneration();
    if (recent.pTable == pTable && recent.nGeneration == nGeneration && recent.name == name)
        return recent.pDesc;
    const CPropertyDesc* pDesc = LookUpBuiltinRow(pTable, name);
    recent.pTable = pTable;
    recent.nGeneration = nGeneration;
    recent.name.assign(name);
    recent.pDesc = pDesc;
    return pDesc;
}

} // namespace

const CPropertyDesc* CModelObject::FindBuiltinProperty(const CString& name, CStatus& status) const {
    status.Clear();
    if (const CPropertyDesc* pDesc = FindBuiltinRow(CKindTable::Get(Kind()).pProperties,
                                                    std::string_view(name.GetString(), name.GetLength())))
        return pDesc;
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CTypedValue CModelObject::GetBuiltinPropertyValue(const CString& name, CStatus& status) {
    const CPropertyDesc* pDesc = FindBuiltinProperty(name, status);
    if (pDesc == nullptr)
        return CTypedValue();
    return pDesc->GetAsValue(this, status);
}

void CModelObject::CopyUserProperties(CStatus& result, CModelObject* pSource) {
    result.Clear();
    if (!m_bTakesUserProperties)
        return;
    CStatus status;
    std::unique_ptr<CUserPropertyIterator> pIter(pSource->CreateUserPropertyIterator(status));
    if (pIter == nullptr)
        return;
    // A cleared source value arrives as the empty text. A name the destination already has keeps
    // the destination's value (the add refuses it). Each add goes to the head of the chain, so
    // the source's are added last first: the copy lists them in the source's order.
    std::vector<CAttribute*> from;
    for (CAttribute* pFrom = pIter->Next(status); pFrom != nullptr; pFrom = pIter->Next(status))
        from.push_back(pFrom);
    for (auto it = from.rbegin(); it != from.rend(); ++it) {
        const CString* pValue = (*it)->GetValueAtom();
        CStatus addStatus;
        AddUserProperty((*it)->GetNameText(), pValue != nullptr ? pValue->GetString() : "", addStatus);
    }
}

void CModelObject::DropUserPropertiesBefore(const CAttribute* pOldHead) {
    while (m_pUserProperties != nullptr && m_pUserProperties != pOldHead) {
        CAttribute* pNext = m_pUserProperties->m_pNext;
        delete m_pUserProperties;
        m_pUserProperties = pNext;
    }
}

void CModelObject::LinkUserProperty(CAttribute* pAttribute) {
    pAttribute->m_pNext = m_pUserProperties;
    m_pUserProperties = pAttribute;
}

void CModelObject::UnlinkUserProperty(CAttribute* pAttribute) {
    for (CAttribute** pp = &m_pUserProperties; *pp != nullptr; pp = &(*pp)->m_pNext) {
        if (*pp == pAttribute) {
            *pp = pAttribute->m_pNext;
            pAttribute->m_pNext = nullptr;
            return;
        }
    }
}

int CModelObject::PeekKindTag(CFile* pStream, CStatus& status) {
    status.Clear();
    int nKind = 0;
    status = RunGuarded([&]() -> CStatus {
        uint8_t b;
        if (pStream->Read(&b, 1) != 1)
            return CStatus(WD_E_STREAM_END);
        if (b == 0 || b > WD_MAX_KIND)
            return CStatus(WD_E_BAD_KIND_TAG);
        pStream->Seek(-1, CFile::current);
        nKind = b;
        return CStatus();
    });
    return status < 0 ? 0 : nKind;
}

void CModelObject::LoadBase(CStatus& result, CFile* pStream) {
    LoadBaseAny(result, pStream, false);
}
void CModelObject::LoadBase2(CStatus& result, CFile* pStream) {
    LoadBaseAny(result, pStream, true);
}
void CModelObject::SaveBase(CStatus& result, CFile* pStream) {
    SaveBaseAny(result, pStream, false);
}
void CModelObject::SaveBase2(CStatus& result, CFile* pStream) {
    SaveBaseAny(result, pStream, true);
}

// A record that fails part-way leaves the chain as it was before the load: the attributes this
// load linked are taken off again. They are linked as they are read so that a second-layout
// record can see the names read before it.
void CModelObject::LoadBaseAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    CAttribute* const pOldHead = m_pUserProperties;
    result = RunGuarded([&]() -> CStatus {
        const int nKind = ReadU8(pStream);
        if (!bSecondLayout && (nKind == 0 || nKind > WD_MAX_KIND))
            return CStatus(WD_E_BAD_KIND_LOADED);
        CStatus status;
        OnStoredKind(status, nKind);
        const int16_t nCount = ReadI16(pStream);
        if (nCount < -1 || (nCount > 0 && !m_bTakesUserProperties))
            return CStatus(WD_E_BAD_RECORD);
        for (int i = 0; i < nCount; ++i) {
            auto pAttribute = std::make_unique<CAttribute>(this);
            if (bSecondLayout)
                pAttribute->Load2(status, pStream);
            else
                pAttribute->Load(status, pStream);
            if (status < 0)
                return status;
            LinkUserProperty(pAttribute.release());
        }
        return CStatus();
    });
    if (result < 0) {
        while (m_pUserProperties != pOldHead) {
            CAttribute* pNext = m_pUserProperties->m_pNext;
            delete m_pUserProperties;
            m_pUserProperties = pNext;
        }
        return;
    }
    // Linked at the head as they came, the record's properties now run backwards; the record
    // holds the chain head first (newest first), so put them back in its order, in front of
    // those the object had.
    CAttribute* pReversed = pOldHead;
    while (m_pUserProperties != pOldHead) {
        CAttribute* pNext = m_pUserProperties->m_pNext;
        m_pUserProperties->m_pNext = pReversed;
        pReversed = m_pUserProperties;
        m_pUserProperties = pNext;
    }
    m_pUserProperties = pReversed;
}

void CModelObject::SaveBaseAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    result = RunGuarded([&]() -> CStatus {
        CStatus status;
        WriteU8(pStream, static_cast<uint8_t>(GetKind(status)));
        WriteI16(pStream, m_bTakesUserProperties ? static_cast<int16_t>(CountUserProperties(status)) : -1);
        for (CAttribute* p = m_pUserProperties; p != nullptr; p = p->m_pNext) {
            if (bSecondLayout)
                p->Save2(status, pStream);
            else
                p->Save(status, pStream);
            if (status < 0)
                return status;
        }
        return CStatus();
    });
}

void CModelObject::WriteEndMarker(CStatus& result, CFile* pStream) {
    result = RunGuarded([&]() -> CStatus {
        WriteU8(pStream, 0);
        return CStatus();
    });
}
