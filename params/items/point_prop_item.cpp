#include "params/items/point_prop_item.h"

#include "platform/afx/archive/archive.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_SERIAL(CPointPropItem, CPropItem, 1)
IMPLEMENT_SERIAL(CRectPropItem, CPropItem, 1)

namespace {

// Reads up to nCount integers separated by commas (blanks around them allowed) into the fields,
// in order; the first field the text does not give, or gives out of the 32-bit range, ends it.
void ScanFields(LPCSTR lpszText, int32_t* pFields, int nCount) {
    const char* p = lpszText != nullptr ? lpszText : "";
    for (int i = 0; i < nCount; ++i) {
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (i > 0) {
            if (*p != ',')
                return;
            ++p;
        }
        char* pEnd = nullptr;
        errno = 0;
        const long long nValue = std::strtoll(p, &pEnd, 10);
        if (pEnd == p || errno == ERANGE || nValue < INT32_MIN || nValue > INT32_MAX)
            return;
        pFields[i] = static_cast<int32_t>(nValue);
        p = pEnd;
    }
}

void SerializeFields(CArchive& ar, int32_t* pFields, int nCount) {
    for (int i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pFields[i];
        else
            ar >> pFields[i];
    }
}

} // namespace

// --- CPointPropItem ---

void CPointPropItem::Serialize(CArchive& ar) {
    CPropItem::Serialize(ar);
    int32_t fields[2] = {m_x, m_y};
    SerializeFields(ar, fields, 2);
    m_x = fields[0];
    m_y = fields[1];
}

void CPointPropItem::Assign(const CRegistryItem& other) {
    CPropItem::Assign(other);
    if (const auto* pSource = DYNAMIC_DOWNCAST(CPointPropItem, &other)) {
        m_x = pSource->m_x;
        m_y = pSource->m_y;
    }
}

const CString& CPointPropItem::GetValueText() const {
    static CString s_text;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d, %d", m_x, m_y);
    s_text = buffer;
    return s_text;
}

void CPointPropItem::SetValueText(LPCSTR lpszText) {
    int32_t fields[2] = {m_x, m_y};
    ScanFields(lpszText, fields, 2);
    m_x = fields[0];
    m_y = fields[1];
}

LPCSTR CPointPropItem::GetTypeName() const {
    return "Point";
}

// --- CRectPropItem ---

void CRectPropItem::Serialize(CArchive& ar) {
    CPropItem::Serialize(ar);
    int32_t fields[4] = {m_rect.left, m_rect.top, m_rect.right, m_rect.bottom};
    SerializeFields(ar, fields, 4);
    m_rect = {fields[0], fields[1], fields[2], fields[3]};
}

void CRectPropItem::Assign(const CRegistryItem& other) {
    CPropItem::Assign(other);
    if (const auto* pSource = DYNAMIC_DOWNCAST(CRectPropItem, &other))
        m_rect = pSource->m_rect;
}

const CString& CRectPropItem::GetValueText() const {
    static CString s_text;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d, %d, %d, %d", m_rect.left, m_rect.top, m_rect.right,
                  m_rect.bottom);
    s_text = buffer;
    return s_text;
}

void CRectPropItem::SetValueText(LPCSTR lpszText) {
    int32_t fields[4] = {m_rect.left, m_rect.top, m_rect.right, m_rect.bottom};
    ScanFields(lpszText, fields, 4);
    m_rect = {fields[0], fields[1], fields[2], fields[3]};
}

LPCSTR CRectPropItem::GetTypeName() const {
    return "Rectangle";
}
