#include "params/items/text_prop_item.h"

#include "platform/afx/archive/archive.h"

#include <cstring>

IMPLEMENT_SERIAL(CTextPropItem, CPropItem, 1)
IMPLEMENT_SERIAL(CChoicePropItem, CPropItem, 1)

// --- CTextPropItem ---

CTextPropItem::CTextPropItem(LPCSTR lpszName, LPCSTR lpszText, int nId)
    : CPropItem(lpszName, nId), m_strValue(lpszText) {}

void CTextPropItem::Serialize(CArchive& ar) {
    CPropItem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strValue;
    else
        ar >> m_strValue;
}

void CTextPropItem::Assign(const CRegistryItem& other) {
    CPropItem::Assign(other);
    if (const auto* pSource = DYNAMIC_DOWNCAST(CPropItem, &other); pSource != nullptr && pSource != this)
        SetValueText(pSource->GetValueText());
}

LPCSTR CTextPropItem::GetTypeName() const {
    return "Text";
}

// --- CChoicePropItem ---

CChoicePropItem::CChoicePropItem(LPCSTR lpszName, BYTE nValue, int nId)
    : CPropItem(lpszName, nId), m_nValue(nValue) {}

void CChoicePropItem::Serialize(CArchive& ar) {
    CPropItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nValue;
        m_texts.Serialize(ar);
        m_values.Serialize(ar);
        return;
    }
    ar >> m_nValue;
    m_texts.Serialize(ar);
    m_values.Serialize(ar);
    // Every choice is a text with its value: lists of two lengths are a damaged item.
    if (m_texts.GetSize() != m_values.GetSize()) {
        m_texts.RemoveAll();
        m_values.RemoveAll();
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
}

void CChoicePropItem::CopyDefinition(const CPropItem& source) {
    const auto* pSource = DYNAMIC_DOWNCAST(CChoicePropItem, &source);
    if (pSource == nullptr || pSource == this)
        return;
    for (int i = 0; i < pSource->GetChoiceCount(); ++i)
        AddChoice(pSource->m_texts[i], pSource->m_values[i]);
}

void CChoicePropItem::Assign(const CRegistryItem& other) {
    CPropItem::Assign(other);
    if (const auto* pSource = DYNAMIC_DOWNCAST(CChoicePropItem, &other))
        m_nValue = pSource->m_nValue;
    else if (const auto* pItem = DYNAMIC_DOWNCAST(CPropItem, &other))
        SetValueText(pItem->GetValueText());
}

const CString& CChoicePropItem::GetValueText() const {
    if (GetChoiceCount() == 0)
        m_strText.Empty();
    else
        m_strText = m_texts[IndexOfValue(m_nValue)];
    return m_strText;
}

void CChoicePropItem::SetValueText(LPCSTR lpszText) {
    if (GetChoiceCount() == 0)
        return;
    m_nValue = m_values[IndexOfText(lpszText)];
}

BOOL CChoicePropItem::GetChoiceText(int nIndex, CString& rText) const {
    if (nIndex < 0 || nIndex >= GetChoiceCount())
        return FALSE;
    rText = m_texts[nIndex];
    return TRUE;
}

LPCSTR CChoicePropItem::GetTypeName() const {
    return "Choice";
}

void CChoicePropItem::AddChoice(LPCSTR lpszText, BYTE nValue) {
    m_texts.Add(lpszText);
    m_values.Add(nValue);
}

BOOL CChoicePropItem::GetChoiceAt(int nIndex, CString& rText, BYTE& rValue) const {
    if (nIndex < 0 || nIndex >= GetChoiceCount())
        return FALSE;
    rText = m_texts[nIndex];
    rValue = m_values[nIndex];
    return TRUE;
}

BOOL CChoicePropItem::GetValueAt(int nIndex, BYTE& rValue) const {
    if (nIndex < 0 || nIndex >= GetChoiceCount())
        return FALSE;
    rValue = m_values[nIndex];
    return TRUE;
}

int CChoicePropItem::IndexOfValue(BYTE nValue) const {
    for (int i = 0; i < GetChoiceCount(); ++i)
        if (m_values[i] == nValue)
            return i;
    return 0;
}

int CChoicePropItem::IndexOfText(LPCSTR lpszText) const {
    for (int i = 0; i < GetChoiceCount(); ++i)
        if (std::strcmp(m_texts[i], lpszText != nullptr ? lpszText : "") == 0)
            return i;
    return 0;
}
