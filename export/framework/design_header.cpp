/*
 * Looks up the title-block element once, in the constructor, and answers later requests from it.
 * The search goes from the target to its design, the top container, the first page and that page's
 * first element; where it breaks off, the remaining pointers stay null and the getters give empty
 * texts or their fallbacks.
 */
#include "export/framework/design_header.h"

#include "converters/common/converter_utils.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/objects/child_item.h"
#include "elements/pages/drawing_page.h"
#include "export/framework/export_strings.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "platform/afx/core/time.h"
#include "storage/stored_item_container.h"

#include <cstdlib>

namespace {

CString& SharedText() {
    // One text for all CDesignHeader objects, so a caller must copy a result before calling a
    // getter on this or another header.
    static CString s_text;
    return s_text;
}

} // namespace

CDesignHeader::CDesignHeader(CModelObject* pTarget) {
    CStatus status;
    if (auto* pItem = dynamic_cast<CChildItem*>(pTarget))
        m_pDesign = pItem->FindKind4Ancestor(status);
    else
        m_pDesign = pTarget;
    auto* pDesign = dynamic_cast<CAltFormatDocument*>(m_pDesign);
    auto* pTop = pDesign != nullptr ? dynamic_cast<CStoredItemContainer*>(pDesign->GetMainItem()) : nullptr;
    if (pTop == nullptr || pTop->GetStoredItemCount(status) < 1)
        return;
    status.Clear();
    m_pContainer = pTop->LoadItem(0, status);
    if (m_pContainer == nullptr)
        return;
    CItemArrayIter elements(m_pContainer);
    CStatus s;
    m_pElement = elements.Next(s);
}

CString CDesignHeader::GetElementText(UINT nNameId) const {
    if (m_pElement == nullptr)
        return CString();
    CStatus status;
    return m_pElement->GetPropertyText(LoadText(nNameId), status);
}

int CDesignHeader::GetElementNumber(UINT nNameId) const {
    return atoi(GetElementText(nNameId));
}

const CString& CDesignHeader::GetDateText() {
    CString& text = SharedText();
    text = GetElementText(IDS_EXPORT_PROP_DATE);
    if (text.IsEmpty() && m_pContainer != nullptr && m_pContainer->GetOwner() != nullptr) {
        CStatus status;
        text = m_pContainer->GetOwner()->GetContainerModified(status).FormatGmt("%d-%b-%Y %H:%M");
    }
    return text;
}

const CString& CDesignHeader::GetField1() {
    CString& text = SharedText();
    text = GetElementText(IDS_EXPORT_PROP_FIELD_1);
    if (text.IsEmpty())
        text = GetElementText(IDS_EXPORT_PROP_DOC_TITLE);
    // The file title is used just when there is no element. An element whose two properties are
    // both empty leaves the field empty.
    if (text.IsEmpty() && m_pElement == nullptr) {
        if (auto* pDesign = dynamic_cast<CModelDocument*>(m_pDesign))
            text = CPathName(pDesign->GetPathName()).m_strTitle;
    }
    return text;
}

const CString& CDesignHeader::GetField(int i) {
    if (i == 1)
        return GetField1();
    CString& text = SharedText();
    // The field name ids must stay consecutive: i = 2 reads IDS_EXPORT_PROP_FIELD_1 + 1 and i = 8
    // reads + 7.
    text = i >= 2 && i <= 8 ? GetElementText(IDS_EXPORT_PROP_FIELD_1 + static_cast<UINT>(i) - 1) : CString();
    return text;
}
