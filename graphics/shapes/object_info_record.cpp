/*
 * Copies three texts out of a kind-77 element; a null pointer or another type fails the cast and
 * leaves the record empty.
 */
#include "graphics/shapes/object_info_record.h"

#include "elements/blocks/net_element.h"

CObjectInfoRecord CObjectInfoRecord::FromElement(const CModelObject* pElement) {
    CObjectInfoRecord record;
    if (const auto* pTexts = dynamic_cast<const CKind77NetElement*>(pElement)) {
        record.m_strFirst = pTexts->GetText(0);
        record.m_strSecond = pTexts->GetText(1);
        record.m_strThird = pTexts->GetText(2);
    }
    return record;
}
