#include "dbcore/properties/property_tables.h"

#include "dbcore/document/model_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/mirrored_child.h"
#include "dbcore/properties/property_item.h"

#include <array>
#include <utility>

namespace {

// The second format's own text when the document carries none.
const char s_szNoSecondFormatText[] = "";

CModelDocument* Doc(CModelObject* p) {
    return static_cast<CModelDocument*>(p);
}
CNamedList* List(CModelObject* p) {
    return static_cast<CNamedList*>(p);
}
CPropertyItem* Item(CModelObject* p) {
    return static_cast<CPropertyItem*>(p);
}

// --- Documents ---

CString AltSecondText(CModelObject*, CStatus& status) {
    status.Clear();
    return s_szNoSecondFormatText;
}
template <int nSlot>
const LOGFONT* SlotFont(CModelObject* p, CStatus& status) {
    status.Clear();
    return Doc(p)->GetFont(Doc(p)->GetFontSlot(nSlot));
}
template <int nSlot>
void SetSlotFont(CStatus& result, CModelObject* p, const LOGFONT* pFont) {
    if (pFont == nullptr) {
        result = WD_E_INVALID_ARG;
        return;
    }
    Doc(p)->SetFontSlot(result, nSlot, *pFont);
}
void SetDocOptionA(CStatus& result, CModelObject* p, int32_t value) {
    Doc(p)->SetOptionA(result, value != 0);
}
void SetDocOptionB(CStatus& result, CModelObject* p, int32_t value) {
    Doc(p)->SetOptionB(result, value != 0);
}

template <int nSlot>
constexpr CPropertyDesc SlotRow(UINT nId) {
    return WdFontProperty(nId, 1, SlotFont<nSlot>, SetSlotFont<nSlot>);
}

// The rows both document formats list; the second format adds its own text, the state flag and
// font slot 3.
#define WD_DOC_STAMP_ROWS                                                                                    \
    WdTimeProperty(3404, 1, WdMemberTime<&CModelDocument::GetCreatedTime>),                                  \
        WdTimeProperty(3405, 1, WdMemberTime<&CModelDocument::GetModifiedTime>)
#define WD_DOC_FIRST_SLOT_ROWS SlotRow<0>(3417), SlotRow<1>(3418), SlotRow<2>(3800)
#define WD_DOC_LAST_ROWS                                                                                     \
    SlotRow<4>(3802), SlotRow<5>(3803), SlotRow<6>(3804), SlotRow<7>(3805), SlotRow<8>(3411),                \
        SlotRow<9>(3806), SlotRow<10>(3807), SlotRow<11>(3808), SlotRow<12>(3809), SlotRow<13>(3810),        \
        SlotRow<14>(3811), SlotRow<15>(3812), SlotRow<16>(3813),                                             \
        WdIntProperty(3814, WD_TYPE_BOOL, 1, WdMemberInt<&CModelDocument::GetOptionB>, SetDocOptionB),       \
        WdIntProperty(3815, WD_TYPE_BOOL, 1, WdMemberInt<&CModelDocument::GetOptionA>, SetDocOptionA),       \
        WdEndOfProperties()

const CPropertyDesc s_modelDocumentTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelDocument::GetPathName>),
    WD_DOC_STAMP_ROWS,
    WD_DOC_FIRST_SLOT_ROWS,
    WD_DOC_LAST_ROWS,
};

const CPropertyDesc s_altDocumentTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelDocument::GetPathName>),
    WdTextProperty(3403, 1, AltSecondText),
    WdIntProperty(3453, WD_TYPE_BOOL, 1, WdMemberInt<&CModelObject::GetStateFlag>,
                  WdMemberSetInt<&CModelObject::SetStateFlag>),
    WD_DOC_STAMP_ROWS,
    WD_DOC_FIRST_SLOT_ROWS,
    SlotRow<3>(3801),
    WD_DOC_LAST_ROWS,
};

#undef WD_DOC_STAMP_ROWS
#undef WD_DOC_FIRST_SLOT_ROWS
#undef WD_DOC_LAST_ROWS

// --- Named items ---

const CPropertyDesc s_nameOnlyTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>),
    WdEndOfProperties(),
};

// The stamps of a stored item (kinds 8, 9 and 36) are those of its entry in its document's
// collection; an item without a document or an entry reads as the zero time with 0x80050c92.
CNameRegistry* CollectionOf(CModelObject* p, CStatus& status) {
    CModelDocument* pDocument = p->GetDocument(status);
    if (pDocument == nullptr)
        return nullptr;
    return p->Kind() == WD_KIND_KIND36 ? pDocument->GetKind36Elements() : pDocument->GetItemContainers();
}
template <bool bCreated>
CTime StoredStamp(CModelObject* p, CStatus& status) {
    CNameRegistry* pRegistry = CollectionOf(p, status);
    const CString name = p->GetName(status);
    status.Clear();
    const FILETIME* pStamp = nullptr;
    if (pRegistry != nullptr)
        pStamp =
            bCreated ? pRegistry->GetCreatedStamp(name, status) : pRegistry->GetModifiedStamp(name, status);
    if (pStamp == nullptr) {
        status = WD_E_NOT_FOUND;
        return CTime();
    }
    return FileTimeToCTime(pStamp);
}

const CPropertyDesc s_storedItemTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>),
    WdTimeProperty(3404, 1, StoredStamp<true>),
    WdTimeProperty(3405, 1, StoredStamp<false>),
    WdEndOfProperties(),
};

// A name/value item shows its name twice, the second time by name only.
const CPropertyDesc s_nameValueTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>),
    WdTextProperty(3816, 0, WdMemberText<&CModelObject::GetName>),
    WdEndOfProperties(),
};

// The list's own second text (the name is overloaded).
CString ListSecondText(CModelObject* p, CStatus& status) {
    status.Clear();
    return List(p)->GetSecondText();
}

const CPropertyDesc s_namedListTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>),
    WdIntProperty(3422, WD_TYPE_INT_B, 1, WdMemberInt<&CNamedList::GetCount>),
    WdTextProperty(3829, 1, ListSecondText),
    WdTextProperty(3494, 1, WdMemberText<&CNamedList::GetThirdText>),
    WdEndOfProperties(),
};

// --- Property items ---

// Position values are 16-bit: a value outside that range is refused, not cut.
bool CheckPosition(CStatus& result, int32_t value) {
    result.Clear();
    if (value < INT16_MIN || value > INT16_MAX) {
        result = WD_E_INVALID_ARG;
        return false;
    }
    return true;
}
void SetItemValue1(CStatus& result, CModelObject* p, int32_t value) {
    if (CheckPosition(result, value))
        Item(p)->SetPosition(result, static_cast<int16_t>(value), Item(p)->GetValue2());
}
void SetItemValue2(CStatus& result, CModelObject* p, int32_t value) {
    if (CheckPosition(result, value))
        Item(p)->SetPosition(result, Item(p)->GetValue1(), static_cast<int16_t>(value));
}
const LOGFONT* ItemFont(CModelObject* p, CStatus& status) {
    return Item(p)->GetFont(10, status);
}
void SetItemColour(CStatus& result, CModelObject* p, int16_t value) {
    Item(p)->SetExtraValue(result, static_cast<uint8_t>(value));
}

const CPropertyDesc s_propertyItemTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>, WdMemberSetText<&CPropertyItem::SetName>),
    WdTextProperty(3830, 1, WdMemberText<&CPropertyItem::GetValueText>),
    WdIntProperty(3454, WD_TYPE_INT_B, 0, WdMemberInt<&CPropertyItem::GetValue1>, SetItemValue1),
    WdIntProperty(3455, WD_TYPE_INT_B, 0, WdMemberInt<&CPropertyItem::GetValue2>, SetItemValue2),
    WdEnumProperty(3456, WD_TYPE_ENUM12, 0, WdMemberEnum<&CPropertyItem::GetOrigin>,
                   WdMemberSetEnum<&CPropertyItem::SetOrigin>),
    WdFontProperty(3482, 1, ItemFont, WdMemberSetFont<&CPropertyItem::SetFont>),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 1, WdMemberEnum<&CPropertyItem::GetColour>, SetItemColour),
    WdEndOfProperties(),
};

// --- Mirrored items: their path below the instance, their number and what they mirror ---

CMirroredItem* Mirrored(CModelObject* p) {
    return static_cast<CMirroredItem*>(p);
}
CString MirroredPath(CModelObject* p, CStatus& status) {
    return Mirrored(p)->GetName(status, '/');
}
// The name of the mirrored object; an item whose reader did not finish has none (0x80050c92).
CString MirroredObjectName(CModelObject* p, CStatus& status) {
    if (CModelObject* pMirrored = Mirrored(p)->GetMirrored())
        return pMirrored->GetName(status);
    status = WD_E_NOT_FOUND;
    return CString();
}

const CPropertyDesc s_mirroredChildTable[] = {
    WdTextProperty(3833, 1, MirroredPath),
    WdIntProperty(3508, WD_TYPE_INT_B, 1, WdMemberInt<&CMirroredItem::GetNumber>),
    WdTextProperty(3816, 1, MirroredObjectName),
    WdEndOfProperties(),
};

const CPropertyDesc s_mirroredValueTable[] = {
    WdTextProperty(3833, 1, MirroredPath),
    WdIntProperty(3508, WD_TYPE_INT_B, 1, WdMemberInt<&CMirroredItem::GetNumber>),
    WdEndOfProperties(),
};

const CBuiltinTable s_tables[] = {
    {WD_KIND_MODEL_DOCUMENT, s_modelDocumentTable},
    {WD_KIND_ALT_DOCUMENT, s_altDocumentTable},
    {WD_KIND_STRING_LIST_ITEM, s_nameOnlyTable},
    {WD_KIND_NAMED_LIST, s_namedListTable},
    {WD_KIND_LIST_ENTRY, s_nameOnlyTable},
    {WD_KIND_PROPERTY_ITEM, s_propertyItemTable},
    {WD_KIND_ITEM8, s_storedItemTable},
    {WD_KIND_ITEM_CONTAINER, s_storedItemTable},
    {WD_KIND_KIND36, s_storedItemTable},
    {WD_KIND_NAME_VALUE, s_nameValueTable},
    {WD_KIND_BUS_NAME_VALUE, s_nameValueTable},
    {WD_KIND_MIRRORED_CHILD, s_mirroredChildTable},
    {WD_KIND_MIRRORED_VALUE, s_mirroredValueTable},
    {0, nullptr},
};

} // namespace

const CBuiltinTable* PropertyTableInit() {
    return s_tables;
}

int32_t CModelObject::GetStateFlag(CStatus& status) const {
    status.Clear();
    return 0;
}

void CModelObject::SetStateFlag(CStatus& result, int32_t) {
    result = WD_E_INVALID_ARG;
}
