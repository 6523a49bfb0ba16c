#include "dialogs/design_list.h"

#include "dbcore/objects/attribute.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_item.h"
#include "dialogs/property_labels.h"
#include "foundation/app_exception.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/property_items.h"
#include "params/items/text_prop_item.h"

#include <memory>
#include <vector>

namespace {

// The colour of the items of user properties: an entry of the application's palette.
constexpr int kAttributeColorIndex = 224;

// The names of the object's user properties, in their order.
std::vector<CString> AttributeNames(CModelObject* pObject) {
    std::vector<CString> names;
    CStatus status;
    std::unique_ptr<CUserPropertyIterator> pIter(pObject->CreateUserPropertyIterator(status));
    if (pIter == nullptr)
        return names;
    while (CAttribute* pAttribute = pIter->Next(status))
        names.push_back(pAttribute->GetNameText());
    return names;
}

} // namespace

CDesignList::CDesignList(CModelObject* pObject) : m_pObject(pObject) {
    if (m_pObject != nullptr)
        Fill();
}

CDesignList::~CDesignList() = default;

void CDesignList::Fill() {
    DeleteAllValues();
    if (m_pObject == nullptr)
        return;
    CGdiCache* pCache = GetAppGdiCache();
    const COLORREF color = pCache != nullptr ? pCache->GetPaletteColor(kAttributeColorIndex) : 0;
    CStatus status;
    std::unique_ptr<CUserPropertyIterator> pIter(m_pObject->CreateUserPropertyIterator(status));
    if (pIter == nullptr)
        return;
    while (CAttribute* pAttribute = pIter->Next(status)) {
        CStatus valueStatus;
        auto* pItem = new CTextPropItem(pAttribute->GetNameText(), pAttribute->GetValue(valueStatus), -1);
        pItem->SetItemColor(color);
        AddLabelSettingItems(pItem, m_pObject);
        AddItem(pItem, TRUE);
    }
}

CPropertyItem* CDesignList::FindPropertyLabel(const CPropItem& item, CModelObject* pObject) {
    return ::FindPropertyLabel(&item, pObject);
}

void CDesignList::ApplyToObject(CShapeDocument* pNotify) {
    if (m_pObject == nullptr)
        return;
    CStatus status;
    for (const CString& name : AttributeNames(m_pObject)) {
        if (LookupByName(name) != nullptr)
            continue;
        m_pObject->DeleteUserProperty(status, name);
        CheckWriteBack(status);
        if (m_pObject->FindUserProperty(name, status) != nullptr)
            continue;
        // No value remains under the name: its label goes too (what the removal answers does
        // not stop the write-back).
        const CTextPropItem named(name, "", -1);
        if (CPropertyItem* pLabel = ::FindPropertyLabel(&named, m_pObject)) {
            if (pNotify != nullptr) {
                pNotify->OnLabelRemoved(pLabel, m_pObject);
            } else {
                CStatus ignored;
                RemovePropertyItemFrom(m_pObject, ignored, pLabel);
            }
        }
    }
    if (IsEmpty())
        return;
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pMember);
        auto* pItem = dynamic_cast<CPropItem*>(pMember);
        if (pItem == nullptr)
            continue;
        const CString& value = pItem->GetValueText();
        if (CAttribute* pAttribute = m_pObject->FindUserProperty(pItem->GetName(), status)) {
            pAttribute->SetValue(status, value);
            CheckWriteBack(status);
        } else {
            status.Clear();
            if (m_pObject->AddUserProperty(pItem->GetName(), value, status) == nullptr && !status.IsFailure())
                status = WD_E_GENERAL;
            CheckWriteBack(status);
        }
        ApplyLabelSettingItems(pItem, m_pObject, pNotify);
    }
}

void CDesignList::Reload(CModelObject* pObject) {
    m_pObject = pObject;
    Fill();
}

CStatus CDesignList::ApplyToObject(CModelObject* pObject, CHierarchyContext* pContext) {
    m_pObject = FindMirrorOf(pContext, pObject);
    try {
        ApplyToObject(static_cast<CShapeDocument*>(nullptr));
    } catch (CException* e) {
        CStatus status(WD_E_GENERAL);
        if (auto* pStatus = dynamic_cast<CStatusException*>(e))
            status = pStatus->GetStatus();
        e->Delete();
        return status;
    }
    return CStatus();
}

void CDesignList::Serialize(CArchive& ar) {
    CNamedCollection::Serialize(ar);
}
