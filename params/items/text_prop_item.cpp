#include "params/items/text_prop_item.h"

#include "platform/afx/archive/archive.h"

#include <algorithm>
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

void CChoicePropItem::CChoiceList::IndexValues() {
    firstOfValue.assign(256, -1);
    for (size_t i = values.size(); i-- > 0;)
        firstOfValue[values[i]] = static_cast<int>(i);
}

CChoicePropItem::CChoicePropItem(LPCSTR lpszName, BYTE nValue, int nId)
    : CPropItem(lpszName, nId), m_nValue(nValue) {}

void CChoicePropItem::Serialize(CArchive& ar) {
    CPropItem::Serialize(ar);
    CStringArray texts;
    CByteArray values;
    if (ar.IsStoring()) {
        for (int i = 0; i < GetChoiceCount(); ++i) {
            texts.Add(TextAt(i));
            values.Add(ValueAt(i));
        }
        ar << m_nValue;
        texts.Serialize(ar);
        values.Serialize(ar);
        return;
    }
    ar >> m_nValue;
    texts.Serialize(ar);
    values.Serialize(ar);
    m_pChoices.reset();
    // Every choice is a text with its value: lists of two lengths are a damaged item.
    if (texts.GetSize() != values.GetSize())
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < texts.GetSize(); ++i)
        AddChoice(texts[i], values[i]);
}

void CChoicePropItem::CopyDefinition(const CPropItem& source) {
    const auto* pSource = DYNAMIC_DOWNCAST(CChoicePropItem, &source);
    if (pSource == nullptr || pSource == this || pSource->m_pChoices == nullptr)
        return;
    AppendChoices(pSource->m_pChoices);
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
        m_strText = TextAt(IndexOfValue(m_nValue));
    return m_strText;
}

void CChoicePropItem::SetValueText(LPCSTR lpszText) {
    if (GetChoiceCount() == 0)
        return;
    m_nValue = ValueAt(IndexOfText(lpszText));
}

BOOL CChoicePropItem::GetChoiceText(int nIndex, CString& rText) const {
    if (nIndex < 0 || nIndex >= GetChoiceCount())
        return FALSE;
    rText = TextAt(nIndex);
    return TRUE;
}

LPCSTR CChoicePropItem::GetTypeName() const {
    return "Choice";
}

void CChoicePropItem::AddChoice(LPCSTR lpszText, BYTE nValue) {
    // A shared list is copied first: the others keep theirs.
    if (m_pChoices == nullptr)
        m_pChoices = std::make_shared<CChoiceList>();
    else if (m_pChoices.use_count() > 1)
        m_pChoices = std::make_shared<CChoiceList>(*m_pChoices);
    m_pChoices->texts.emplace_back(lpszText);
    m_pChoices->values.push_back(nValue);
    std::vector<int>& firstOfValue = m_pChoices->firstOfValue;
    if (!firstOfValue.empty() && firstOfValue[nValue] < 0)
        firstOfValue[nValue] = GetChoiceCount() - 1;
}

void CChoicePropItem::AppendChoices(const std::shared_ptr<CChoiceList>& pList) {
    if (pList == nullptr || pList == m_pChoices)
        return;
    if (GetChoiceCount() == 0) {
        m_pChoices = pList;
        return;
    }
    for (size_t i = 0; i < pList->values.size(); ++i)
        AddChoice(pList->texts[i], pList->values[i]);
}

BOOL CChoicePropItem::GetChoiceAt(int nIndex, CString& rText, BYTE& rValue) const {
    if (nIndex < 0 || nIndex >= GetChoiceCount())
        return FALSE;
    rText = TextAt(nIndex);
    rValue = ValueAt(nIndex);
    return TRUE;
}

BOOL CChoicePropItem::GetValueAt(int nIndex, BYTE& rValue) const {
    if (nIndex < 0 || nIndex >= GetChoiceCount())
        return FALSE;
    rValue = ValueAt(nIndex);
    return TRUE;
}

int CChoicePropItem::IndexOfValue(BYTE nValue) const {
    if (m_pChoices != nullptr && !m_pChoices->firstOfValue.empty())
        return std::max(m_pChoices->firstOfValue[nValue], 0);
    for (int i = 0; i < GetChoiceCount(); ++i)
        if (ValueAt(i) == nValue)
            return i;
    return 0;
}

int CChoicePropItem::IndexOfText(LPCSTR lpszText) const {
    for (int i = 0; i < GetChoiceCount(); ++i)
        if (std::strcmp(TextAt(i), lpszText != nullptr ? lpszText : "") == 0)
            return i;
    return 0;
}
