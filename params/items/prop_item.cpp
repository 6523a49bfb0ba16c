#include "params/items/prop_item.h"

#include "params/items/text_prop_item.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/ole/shared_file.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CPropItem, CNamedCollection)

const char g_szShownSubItemName[] = "Text shown";

CPropItem::CPropItem(LPCSTR lpszName, int nId) : CNamedCollection(lpszName), m_nId(nId) {
    if (m_strName.IsEmpty() && nId != -1 && !m_strName.LoadString(static_cast<UINT>(nId)))
        m_strName.Empty();
}

// The collection's own destructor deletes the sub-items with their map.
CPropItem::~CPropItem() = default;

void CPropItem::Serialize(CArchive& ar) {
    CNamedCollection::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nId) << static_cast<WORD>(m_bFixed) << static_cast<WORD>(m_bReadOnly)
           << static_cast<WORD>(m_bOwn) << static_cast<DWORD>(m_color);
        return;
    }
    WORD nId = 0, nFixed = 0, nReadOnly = 0, nOwn = 0;
    DWORD color = 0;
    ar >> nId >> nFixed >> nReadOnly >> nOwn >> color;
    m_nId = nId == 0xFFFF ? -1 : nId;
    m_bFixed = nFixed;
    m_bReadOnly = nReadOnly;
    m_bOwn = nOwn;
    m_color = color;
}

CRegistryItem* CPropItem::Clone(const CCopyContext&, BOOL) const {
    auto* pCopy = static_cast<CPropItem*>(GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return nullptr;
    pCopy->CopyDefinition(*this);
    pCopy->Assign(*this);
    return pCopy;
}

void CPropItem::Assign(const CRegistryItem& other) {
    const auto* pSource = DYNAMIC_DOWNCAST(CPropItem, &other);
    if (pSource == nullptr || pSource == this)
        return;
    m_nId = pSource->m_nId;
    if (pSource->IsEmpty()) {
        DeleteAllValues();
    } else {
        // A sub-item that the source lacks goes; the walk starts again after each deletion,
        // since the map's positions do not survive it.
        for (POSITION pos = GetStartPosition(); pos != nullptr;) {
            CRegistryItem* pMember = nullptr;
            GetNext(pos, pMember);
            if (pMember != nullptr && pSource->LookupByName(pMember->GetName()) == nullptr) {
                DeleteByName(CString(pMember->GetName()));
                pos = GetStartPosition();
            }
        }
        CopyFrom(*pSource);
    }
    m_strName = pSource->m_strName;
    m_nId = pSource->m_nId;
    SetFixed(pSource->IsFixed());
    SetReadOnly(pSource->IsReadOnly());
    m_bOwn = pSource->m_bOwn;
    m_color = pSource->m_color;
}

BOOL CPropItem::IsSameKind(const CRegistryItem& other) const {
    const auto* pOther = DYNAMIC_DOWNCAST(CPropItem, &other);
    return pOther != nullptr && IsSameType(*pOther);
}

void CPropItem::CopyDefinition(const CPropItem&) {}

void CPropItem::RenderToDataSource(COleDataSource* pDataSource) const {
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    {
        CArchive ar(&file, CArchive::store, 512);
        ar << static_cast<const CObject*>(this);
        ar.Close();
    }
    pDataSource->CacheGlobalData(static_cast<CLIPFORMAT>(GetClipboardFormat()), file.Detach());
}

int CPropItem::CheckChar(int) const {
    return 0;
}

int CPropItem::CheckText(LPCSTR) const {
    return 0;
}

BOOL CPropItem::GetChoiceText(int, CString&) const {
    return FALSE;
}

BOOL CPropItem::IsSameType(const CPropItem& other) const {
    return other.GetValueType() == GetValueType() && std::strcmp(other.GetTypeName(), GetTypeName()) == 0;
}

int CPropItem::GetSubValue() const {
    const auto* pShown = DYNAMIC_DOWNCAST(CChoicePropItem, LookupByName(g_szShownSubItemName));
    return pShown != nullptr ? static_cast<int8_t>(pShown->GetValue()) : 0;
}

void CPropItem::SaveToProfile(LPCSTR lpszSection) const {
    WriteProfileText(lpszSection, m_strName, GetValueText());
}

void CPropItem::LoadFromProfile(LPCSTR lpszSection) {
    const CString current = GetValueText();
    SetValueText(ReadProfileText(lpszSection, m_strName, current));
}

void CPropItem::ClearSubItems() {
    if (!IsEmpty())
        DeleteAllValues();
}

CString ReadProfileText(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    if (CWinApp* pApp = AfxGetApp())
        return pApp->GetProfileString(lpszSection, lpszEntry, lpszDefault);
    std::string buffer(256, '\0');
    for (;;) {
        const DWORD nLength = ::GetProfileStringA(lpszSection, lpszEntry, lpszDefault, buffer.data(),
                                                  static_cast<DWORD>(buffer.size()));
        if (nLength + 1 < buffer.size())
            return CString(buffer.c_str());
        buffer.assign(buffer.size() * 2, '\0'); // cut: a longer value
    }
}

void WriteProfileText(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(lpszSection, lpszEntry, lpszValue);
    else
        ::WriteProfileStringA(lpszSection, lpszEntry, lpszValue);
}
