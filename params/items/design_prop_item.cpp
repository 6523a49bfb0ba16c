/*
 * Lists the properties of a model object as editable items and writes changes back. FillItem picks
 * the object to read through ListedObject, and AddPropertyItem turns each enumerated property it
 * supports into a fitting item and records its name, text and label flag in m_filled. ApplyMember
 * picks the object to write through TargetObject and consults that record, so FillItem has to run
 * first for unchanged values to be recognised. When m_pContext is set, both choices can lead to a
 * counterpart of m_pObject found through the context. A label item edits one label together with
 * its owner's property text.
 */
#include "params/items/design_prop_item.h"

#include "dbcore/objects/model_object.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_enumerator.h"
#include "dbcore/properties/property_item.h"
#include "dialogs/property_labels.h"
#include "foundation/app_exception.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "graphics/shapes/property_items.h"
#include "params/items/enum_prop_item.h"
#include "params/items/item_page_dlg.h"
#include "params/items/list_prop_item.h"
#include "params/items/text_settings.h"

#include <memory>

namespace {

CString PropertyName(UINT nId) {
    CString name;
    name.LoadString(nId);
    return name;
}

// The value of a type whose name is the text; -1 when no name matches.
int ValueOfName(int nType, const CString& text) {
    // Next uses -1 as its end mark, so the search stops at the first match or at the end of the
    // names.
    CEnumNameIter names(nType);
    CStatus status;
    CString name;
    for (int nValue = names.Next(name, status); nValue != -1; nValue = names.Next(name, status))
        if (name == text)
            return nValue;
    return -1;
}

int BuiltinEnumValue(CModelObject* pObject, UINT nNameId) {
    CStatus status;
    const CTypedValue value = pObject->GetBuiltinPropertyValue(PropertyName(nNameId), status);
    return value.GetEnumValue();
}

void SetBuiltinInteger(CModelObject* pObject, UINT nNameId, int nValue) {
    CStatus status;
    pObject->SetPropertyValue(status, PropertyName(nNameId), CTypedValue::MakeWord(2, nValue));
}

} // namespace

// The kind of the object selects a palette index, and for kinds 11, 12, 13 and 24 the property
// name does too: the name of string 3448 gives 238, that of 3401 gives 237, any other 233. A null
// object counts as kind 0 and keeps 228. Without a graphics host or its cache the answer is 0,
// which is black.
COLORREF DefaultPropertyColor(const CString& name, CModelObject* pObject) {
    int nIndex = 228;
    switch (pObject != nullptr ? pObject->Kind() : 0) {
    case 11:
    case 12:
    case 13:
    case 24: {
        // Asked once per listed property: the two names from the fixed string table are read once.
        static const CString s_name3448 = PropertyName(3448);
        static const CString s_name3401 = PropertyName(3401);
        nIndex = name == s_name3448 ? 238 : name == s_name3401 ? 237 : 233;
        break;
    }
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
        nIndex = 213;
        break;
    case 61:
        nIndex = 224;
        break;
    default:
        break;
    }
    CGraphicsHost* pHost = GetGraphicsHost();
    CGdiCache* pCache = pHost != nullptr ? pHost->GetGdiCache() : nullptr;
    return pCache != nullptr ? pCache->GetPaletteColor(nIndex) : 0;
}

// ---- CDesignPropItem ------------------------------------------------------------------------

CDesignPropItem::CDesignPropItem(CModelObject* pObject, CShapeDocument* pDoc, CModelDocument* pModelDoc,
                                 CHierarchyContext* pContext, int nFlags)
    : m_pObject(pObject), m_pDoc(pDoc), m_pModelDoc(pModelDoc),
      m_pContext(pContext != nullptr ? pContext : InstanceContextOf(pDoc)), m_nFlags(nFlags) {}

CDesignPropItem::~CDesignPropItem() = default;

// Valid means that the object has at least one built-in property to iterate over; user properties
// are not looked at.
BOOL CDesignPropItem::IsValid() {
    if (m_pObject == nullptr)
        return FALSE;
    CBuiltinPropIter iterator(m_pObject);
    CStatus status;
    return iterator.Next(status) != nullptr;
}

// bMade remembers whether this call got an item from CreateItem, so that only then is it released.
// The release has to wait until the dialog has run, because the dialog works on this item.
int CDesignPropItem::Edit() {
    const BOOL bMade = CreateItem() != nullptr;
    CItemPageDlg dialog(this, m_pModelDoc, m_pObject, nullptr, nullptr, m_nFlags != 0,
                        m_pContext == nullptr && m_pDoc != nullptr);
    const BOOL bOk = dialog.RunAndCommit();
    if (bMade)
        Release(FALSE);
    return bOk ? 1 : 0;
}

void CDesignPropItem::GetItemName(CString& rName) {
    if (m_pObject != nullptr)
        rName = m_pObject->GetKindName();
    else
        rName.LoadString(2334);
}

// Chooses whose properties are shown. Without a context that is the object itself, or its owner
// for kinds 20 and 21, and rbDirect is TRUE. With a context it is mostly a counterpart looked up
// from m_pObject, and rbDirect is FALSE even where the object itself is returned. The answer can
// be null, in which case FillItem lists nothing.
CModelObject* CDesignPropItem::ListedObject(BOOL& rbDirect) const {
    CStatus status;
    const int nKind = m_pObject->Kind();
    rbDirect = TRUE;
    if (m_pContext == nullptr) {
        if (nKind == 20 || nKind == 21)
            return m_pObject->GetOwnerObject(status);
        return m_pObject;
    }
    rbDirect = FALSE;
    CModelObject* pMirror = nullptr;
    switch (nKind) {
    case 12:
    case 13:
        return m_pContext->FindInMapByMaster(m_pObject, status);
    case 15:
    case 16:
    case 17:
    case 18:
        // Kinds 15 to 18, like 20 and 21 below, fall back to the object itself when the context
        // has no counterpart. Kinds 12, 13 and 65 hand on the lookup's answer as it is.
        pMirror = m_pContext->FindOwnedByMaster(m_pObject, status);
        return pMirror != nullptr ? pMirror : m_pObject;
    case 20:
    case 21:
        pMirror = m_pContext->FindPointListMirror(m_pObject, status);
        return pMirror != nullptr ? pMirror : m_pObject;
    case 65:
        return m_pContext->FindInListByMaster(m_pObject, status);
    case 66:
    case 67:
    case 68:
    case 69:
    case 72:
    case 73:
        return m_pObject;
    default:
        // A cast across to another base: it gives null when the context is not also a model
        // object.
        return dynamic_cast<CModelObject*>(m_pContext);
    }
}

void CDesignPropItem::FillItem() {
    if (m_pObject == nullptr)
        return;
    BOOL bDirect = TRUE;
    CModelObject* pListed = ListedObject(bDirect);
    if (pListed == nullptr)
        return;
    CStatus status;
    std::unique_ptr<CPropertyEnumerator> pEnumerator(pListed->CreatePropertyEnumerator(status));
    if (pEnumerator == nullptr)
        ThrowStatusException(status);
    // Under a context, a listed object of kind 21 has all its properties shown read-only, whatever
    // the enumerator says of each.
    const BOOL bReadOnlyKind = pListed->Kind() == 21 && m_pContext != nullptr;
    m_filled.clear();
    // Room for a part's dozen or so properties, rather than growing a step at a time.
    m_filled.reserve(256);
    // The object's labels, taken once for all its properties.
    const std::vector<CPropertyItem*> labels = PropertyLabelsOf(m_pObject);
    // These are refilled by each Next call. The loop ends at the first status that is a failure,
    // which is also how the end of the list shows itself.
    CString name, value;
    int nType = 0;
    BOOL bWritable = FALSE, bUser = FALSE;
    while (!pEnumerator->Next(name, value, nType, bWritable, bUser).IsFailure())
        AddPropertyItem(pListed, name, value, nType, bWritable && !bReadOnlyKind, bUser, bDirect, labels);
}

// Value types go through AddValueItem, which also puts them in the buffer; the other types get an
// item created here and added further down. A type without a case returns early, so it leaves
// neither an item nor a record in m_filled.
void CDesignPropItem::AddPropertyItem(CModelObject* pListed, const CString& name, const CString& value,
                                      int nType, BOOL bWritable, BOOL bRemovable, BOOL bDirect,
                                      const std::vector<CPropertyItem*>& labels) {
    CPropItem* pItem = nullptr;
    bool bValueItem = false;
    switch (nType) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
        pItem = AddValueItem(name, CValueTypeInfo(WD_ITEM_TEXT), value.GetString(), !bWritable, !bRemovable);
        bValueItem = true;
        break;
    case 3:
        pItem = AddValueItem(name, CValueTypeInfo(WD_ITEM_BOOL), value.GetString(), !bWritable, !bRemovable);
        bValueItem = true;
        break;
    case 4: {
        pItem = new CColorPropItem(name, value, -1);
        break;
    }
    case 7:
        pItem = new CEnum7PropItem(name, value, -1);
        break;
    case 8: {
        auto* pList = new CListPropItemA(name, 0, -1);
        // In list A the value of the type 8 property is the second entry and property 3469 the
        // first. ApplyMember reads them back in the same places, so both must change together.
        pList->SetSecond(ValueOfName(8, value));
        pList->SetFirst(BuiltinEnumValue(pListed, 3469));
        pItem = pList;
        break;
    }
    case 10: {
        auto* pList = new CListPropItemB(name, 0, -1);
        // List B is the other way round: the type 10 value comes first and property 3470 second.
        pList->SetFirst(ValueOfName(10, value));
        pList->SetSecond(BuiltinEnumValue(pListed, 3470));
        pItem = pList;
        break;
    }
    case 12:
        pItem = new CEnum12PropItem(name, value, -1);
        break;
    case 13:
        pItem = new CEnum13PropItem(name, value, -1);
        break;
    default: // 9 and 11 are edited through the lists of 8 and 10
        return;
    }
    // The value items are in the buffer already; the others go in under their name (the
    // enumerator gives each name once, and an add without merging keeps the new item).
    if (!bValueItem) {
        pItem->SetReadOnly(!bWritable);
        pItem->SetFixed(!bRemovable);
        GetBuffer()->AddItem(pItem, FALSE);
    }
    // The colour follows the kind of m_pObject, not that of pListed, which may be another object
    // when a context is set.
    const COLORREF color = DefaultPropertyColor(name, m_pObject);
    pItem->SetItemColor(color);
    // A new colour item's own colour is the property's default.
    if (nType == 4)
        static_cast<CColorPropItem*>(pItem)->SetColor(color);
    pItem->SetOwn(bDirect);
    // Only directly listed properties of types 0 to 3, 6 and 7 can have label settings. The flag
    // is recorded even when the object has no labels yet, so ApplyMember still looks at the label
    // settings of such an item.
    const bool bLabel = bDirect && (nType <= 3 || nType == 6 || nType == 7);
    // One record is the name, a zero byte, the text, a zero byte and one flag character. A name
    // "R" with the text "10k" and a label takes 2 + 4 + 1 = 7 bytes. The text is taken from the
    // item rather than from the enumerated value, because IsUnchanged later compares it with the
    // text of an item.
    m_filled.append(pItem->GetName().GetString()).push_back('\0');
    m_filled.append(pItem->GetValueText().GetString()).push_back('\0');
    m_filled.push_back(bLabel ? '1' : '0');
    if (bLabel && !labels.empty())
        AddLabelSettingItems(pItem, labels);
}

// Chooses who receives the changes, which is narrower than what ListedObject shows. Null means
// that nothing is written: with a context set, kind 12 is listed through the map but reaches the
// default case here.
CModelObject* CDesignPropItem::TargetObject() const {
    const int nKind = m_pObject->Kind();
    if (m_pContext == nullptr || (nKind >= 66 && nKind <= 69) || nKind == 82)
        return m_pObject;
    CStatus status;
    CModelObject* pMirror = nullptr;
    switch (nKind) {
    case 13:
        return m_pContext->FindInMapByMaster(m_pObject, status);
    case 20:
    case 21:
        pMirror = m_pContext->FindPointListMirror(m_pObject, status);
        return pMirror != nullptr ? pMirror : m_pObject;
    case 65:
        return m_pContext->FindInListByMaster(m_pObject, status);
    default:
        return nullptr;
    }
}

// Walks the records in the order AddPropertyItem wrote them, as they have no index. The zero bytes
// end the two views, and the flag must be stepped over even when the name does not match, or the
// next record would be read one byte off.
BOOL CDesignPropItem::FindFilled(const CString& name, CFilledProperty& rFilled) const {
    const std::string_view key = name.View();
    for (size_t nAt = 0; nAt < m_filled.size();) {
        const std::string_view filledName(m_filled.c_str() + nAt);
        nAt += filledName.size() + 1;
        const std::string_view text(m_filled.c_str() + nAt);
        nAt += text.size() + 1;
        const bool bLabel = m_filled[nAt++] == '1';
        if (filledName == key) {
            rFilled = {text, bLabel};
            return TRUE;
        }
    }
    return FALSE;
}

// A name that was not recorded counts as changed, so its value gets written.
BOOL CDesignPropItem::IsUnchanged(const CString& name, const CString& value) const {
    CFilledProperty filled;
    return FindFilled(name, filled) && filled.text == value.GetString();
}

// Writes one edited item back, first the property and then its label settings. A failed text write
// throws, so the label settings are not reached in that case.
void CDesignPropItem::ApplyMember(CPropItem* pMember) {
    if (m_pObject == nullptr)
        return;
    CModelObject* pTarget = TargetObject();
    if (pTarget == nullptr)
        return;
    const CString name = pMember->GetName();
    const CString value = pMember->GetValueText();
    CStatus status;
    // A read-only built-in property skips the write but still goes on to the label settings below.
    if (const CPropertyDesc* pDesc = pTarget->FindBuiltinProperty(name, status)) {
        if (!pDesc->IsReadOnly()) {
            if (pDesc->nType == 8) {
                if (auto* pList = dynamic_cast<CListPropItemA*>(pMember)) {
                    // Each of the two lists stands for two built-in properties, and both are
                    // written without comparing them with the recorded text.
                    SetBuiltinInteger(pTarget, 3467, pList->GetSecond());
                    SetBuiltinInteger(pTarget, 3469, pList->GetFirst());
                }
            } else if (pDesc->nType == 10) {
                if (auto* pList = dynamic_cast<CListPropItemB*>(pMember)) {
                    SetBuiltinInteger(pTarget, 3468, pList->GetFirst());
                    SetBuiltinInteger(pTarget, 3470, pList->GetSecond());
                }
            } else if (!IsUnchanged(name, value)) {
                // The database writes a yes/no value as its number.
                const auto* pBool = dynamic_cast<const CBoolPropItem*>(pMember);
                // The comparison above used the item's display text, because that is what m_filled
                // holds; the conversion to "1" or "0" comes only after it.
                const CString text = pBool != nullptr ? CString(pBool->GetValue() != 0 ? "1" : "0") : value;
                CStatus result;
                pTarget->SetPropertyText(result, PropertyName(pDesc->nNameId), text);
                if (result.IsFailure())
                    ThrowStatusException(result);
            }
        }
    } else {
        CStatus findStatus;
        const BOOL bHasUser = pTarget->FindUserProperty(name, findStatus) != nullptr;
        // Such an item was listed from elsewhere: the target has no user property of this name,
        // and the item can be neither edited nor removed. Returning here keeps its label settings
        // from being applied to the target as well.
        if (!bHasUser && !pMember->GetOwn() && pMember->IsReadOnly() && pMember->IsFixed())
            return;
        // Unlike the built-in case, a writable user property is written whether or not its text
        // changed.
        if (!pMember->IsReadOnly()) {
            CStatus result;
            pTarget->SetPropertyText(result, name, value);
            if (result.IsFailure())
                ThrowStatusException(result);
        }
    }
    // Only an item that was offered its label's settings (or carries some now) speaks for the
    // label: any other would read as "not shown" and take the label away.
    CFilledProperty filled;
    if (!pMember->IsEmpty() || (FindFilled(name, filled) && filled.bLabel))
        ApplyLabelSettingItems(pMember, pTarget, m_pDoc);
}

// Deletes the user property from m_pObject itself, then removes the label of that name if nothing
// is left for it to show.
void CDesignPropItem::RemoveMember(LPCSTR lpszName) {
    if (m_pObject == nullptr)
        return;
    CStatus result;
    m_pObject->DeleteUserProperty(result, lpszName);
    // A property that does not exist is no error here, since the label may still have to go.
    if (result.IsFailure() && result.GetCode() != WD_E_NOT_FOUND)
        ThrowStatusException(result);
    CStatus status;
    // If the name still yields a text after the deletion, the label has something to show and
    // stays.
    if (!m_pObject->GetPropertyText(lpszName, status).IsEmpty())
        return;
    for (CPropertyItem* pLabel : PropertyItemsOf(m_pObject)) {
        if (pLabel->GetName(status) != lpszName)
            continue;
        // With a document the removal is left to it; without one the label is taken off the object
        // directly. Either way the loop ends after the first label with this name.
        if (m_pDoc != nullptr) {
            m_pDoc->OnLabelRemoved(pLabel, m_pObject);
        } else {
            RemovePropertyItemFrom(m_pObject, status, pLabel);
            if (status.IsFailure())
                ThrowStatusException(status);
        }
        break;
    }
}

// ---- CDesignRefPropItem ---------------------------------------------------------------------

CDesignRefPropItem::CDesignRefPropItem(CModelObject* pObject, CModelDocument* pModelDoc, CRegistryItem* pItem,
                                       DWORD dwTag, BOOL bLocked)
    : CItemRefLink(pItem, dwTag), m_pObject(pObject), m_pModelDoc(pModelDoc), m_bLocked(bLocked) {}

// Unlike CDesignPropItem::Edit, this neither creates nor releases an item around the dialog.
// Answers 1 when the dialog was committed, else 0.
int CDesignRefPropItem::Edit() {
    CItemPageDlg dialog(this, m_pModelDoc, m_pObject, nullptr, nullptr, TRUE, !m_bLocked);
    return dialog.RunAndCommit() ? 1 : 0;
}

// ---- CPropLabelItem -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropLabelItem, CTextPropItem)

CPropLabelItem::CPropLabelItem(CPropertyItem* pLabel, CModelObject* pOwner, COLORREF color,
                               const LOGFONT* pOptionFont)
    : m_pLabel(pLabel), m_pOwner(pOwner) {
    CStatus status;
    const CString name = pLabel->GetName(status);
    SetName(name);
    // The label supplies only the name; the text is the owner's property of that name, and Apply
    // writes it back to the same place.
    SetValueText(pOwner->GetPropertyText(name, status));
    SetItemColor(color);
    AddTextPropItems(this, pLabel->GetValue1(), pLabel->GetValue2(), pLabel->GetOrigin(), pLabel->GetColour(),
                     pLabel->GetFont(10, status), nullptr, FALSE);
    if (pOptionFont != nullptr)
        AddOptionItems(this, *pOptionFont, pLabel->GetFontIndex() == 0);
    // A label of a read-only built-in property shows its text without letting it be edited. A name
    // with no built-in property is left as it is.
    if (const CPropertyDesc* pDesc = pOwner->FindBuiltinProperty(name, status);
        pDesc != nullptr && pDesc->IsReadOnly())
        SetReadOnly(TRUE);
}

// Writes the label's look and the property text. The look is written only when the document has no
// instance context, or when there is no document; the text is written in both cases.
void CPropLabelItem::Apply(CShapeDocument* pDoc) {
    CStatus status;
    if (pDoc == nullptr || InstanceContextOf(pDoc) == nullptr) {
        POINT position{0, 0};
        int nOrigin = 0, nExtra = kDefaultTextExtra;
        LOGFONT font{}, optionFont{};
        BOOL bNoOwnFont = FALSE;
        if (ReadTextPropItems(this, position, nOrigin, nExtra, font, optionFont, bNoOwnFont)) {
            if (bNoOwnFont)
                font.lfFaceName[0] = '\0';
            // An empty face name is how SetFont is told that the label has no font of its own.
            m_pLabel->SetFont(status, font);
            m_pLabel->SetOrigin(status, nOrigin);
            // The extra value has to lie between 0 and 255, because the cast keeps only the low
            // eight bits: 256 would arrive as 0.
            m_pLabel->SetExtraValue(status, static_cast<uint8_t>(nExtra));
        }
    }
    m_pOwner->SetPropertyText(status, m_pLabel->GetName(status), GetValueText());
}
