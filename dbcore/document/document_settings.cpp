// The document-wide settings: text slots 1..8, font slots 0..16 and the two options.
#include "dbcore/document/model_document.h"

CString CModelDocument::GetTextSlot(int nSlot, CStatus& status) const {
    status.Clear();
    if (nSlot < 1 || nSlot > WD_TEXT_SLOTS) {
        status = WD_E_NOT_FOUND;
        return CString();
    }
    return m_textSlots[nSlot - 1];
}

// No change notice: the settings pages and the defaults of a new document set the slots.
void CModelDocument::SetTextSlot(CStatus& status, int nSlot, LPCSTR lpszText) {
    status.Clear();
    if (nSlot < 1 || nSlot > WD_TEXT_SLOTS) {
        status = WD_E_NOT_FOUND;
        return;
    }
    m_textSlots[nSlot - 1] = lpszText;
}

void CModelDocument::SetFontSlot(CStatus& status, int nSlot, const LOGFONT& font) {
    status.Clear();
    if (nSlot < 0 || nSlot >= WD_FONT_SLOTS) {
        status = WD_E_NOT_FOUND;
        return;
    }
    const int16_t nIndex = AddFont(font);
    if (nIndex < 0) {
        status = WD_E_INVALID_ARG; // the font table is full
        return;
    }
    m_fontSlots[nSlot] = nIndex;
    NotifyChanged(status);
}

int16_t CModelDocument::GetFontSlot(int nSlot) const {
    if (nSlot < 0 || nSlot >= WD_FONT_SLOTS)
        return 0;
    return m_fontSlots[nSlot];
}

void CModelDocument::SetOptionA(CStatus& status, BOOL bValue) {
    m_bOptionA = bValue;
    NotifyChanged(status);
}

void CModelDocument::SetOptionB(CStatus& status, BOOL bValue) {
    m_bOptionB = bValue;
    NotifyChanged(status);
}

void CModelDocument::SetFontTable(const std::vector<LOGFONT>& fonts) {
    for (int i = m_fonts.GetSize() - 1; i >= 1; --i)
        delete static_cast<LOGFONT*>(m_fonts[i]);
    m_fonts.SetSize(1);
    for (const LOGFONT& font : fonts)
        m_fonts.Add(new LOGFONT(font));
}

void CModelDocument::SetFontSlotIndex(int nSlot, int16_t nIndex) {
    if (nSlot >= 0 && nSlot < WD_FONT_SLOTS)
        m_fontSlots[nSlot] = nIndex;
}

void CModelDocument::SetNamedString(LPCSTR lpszName, LPCSTR lpszText) {
    void* pValue = nullptr;
    if (m_pMemberNames->Lookup(lpszName, pValue)) {
        *static_cast<CString*>(pValue) = lpszText;
        return;
    }
    auto pText = std::make_unique<CString>(lpszText);
    m_pMemberNames->SetAt(lpszName, pText.get());
    pText.release();
}
