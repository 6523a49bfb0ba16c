#include "dbcore/property_tables.h"

#include "dbcore/model_document.h"
#include "dbcore/named_list.h"
#include "dbcore/property_item.h"
#include "dbcore/string_list_item.h"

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

CString DocPath(CModelObject* p, CStatus& status) {
    status.Clear();
    return Doc(p)->GetPathName();
}
CString AltSecondText(CModelObject*, CStatus& status) {
    status.Clear();
    return s_szNoSecondFormatText;
}
CTime DocCreated(CModelObject* p, CStatus& status) {
    status.Clear();
    return Doc(p)->GetCreatedTime();
}
CTime DocModified(CModelObject* p, CStatus& status) {
    status.Clear();
    return Doc(p)->GetModifiedTime();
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
int32_t DocOptionA(CModelObject* p, CStatus& status) {
    status.Clear();
    return Doc(p)->GetOptionA();
}
int32_t DocOptionB(CModelObject* p, CStatus& status) {
    status.Clear();
    return Doc(p)->GetOptionB();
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

const CPropertyDesc s_modelDocumentTable[] = {
    WdTextProperty(3402, 1, DocPath),
    WdTimeProperty(3404, 1, DocCreated),
    WdTimeProperty(3405, 1, DocModified),
    SlotRow<0>(3417),
    SlotRow<1>(3418),
    SlotRow<2>(3800),
    SlotRow<4>(3802),
    SlotRow<5>(3803),
    SlotRow<6>(3804),
    SlotRow<7>(3805),
    SlotRow<8>(3411),
    SlotRow<9>(3806),
    SlotRow<10>(3807),
    SlotRow<11>(3808),
    SlotRow<12>(3809),
    SlotRow<13>(3810),
    SlotRow<14>(3811),
    SlotRow<15>(3812),
    SlotRow<16>(3813),
    WdIntProperty(3814, WD_TYPE_BOOL, 1, DocOptionB, SetDocOptionB),
    WdIntProperty(3815, WD_TYPE_BOOL, 1, DocOptionA, SetDocOptionA),
    WdEndOfProperties(),
};

const CPropertyDesc s_altDocumentTable[] = {
    WdTextProperty(3402, 1, DocPath),
    WdTextProperty(3403, 1, AltSecondText),
    WdTimeProperty(3404, 1, DocCreated),
    WdTimeProperty(3405, 1, DocModified),
    SlotRow<0>(3417),
    SlotRow<1>(3418),
    SlotRow<2>(3800),
    SlotRow<3>(3801),
    SlotRow<4>(3802),
    SlotRow<5>(3803),
    SlotRow<6>(3804),
    SlotRow<7>(3805),
    SlotRow<8>(3411),
    SlotRow<9>(3806),
    SlotRow<10>(3807),
    SlotRow<11>(3808),
    SlotRow<12>(3809),
    SlotRow<13>(3810),
    SlotRow<14>(3811),
    SlotRow<15>(3812),
    SlotRow<16>(3813),
    WdIntProperty(3814, WD_TYPE_BOOL, 1, DocOptionB, SetDocOptionB),
    WdIntProperty(3815, WD_TYPE_BOOL, 1, DocOptionA, SetDocOptionA),
    WdEndOfProperties(),
};

// --- Named items ---

CString ObjectName(CModelObject* p, CStatus& status) {
    return p->GetName(status);
}

const CPropertyDesc s_nameOnlyTable[] = {
    WdTextProperty(3402, 1, ObjectName),
    WdEndOfProperties(),
};

int32_t ListCount(CModelObject* p, CStatus& status) {
    return List(p)->GetCount(status);
}
CString ListSecondText(CModelObject* p, CStatus& status) {
    status.Clear();
    return List(p)->GetSecondText();
}
CString ListThirdText(CModelObject* p, CStatus& status) {
    status.Clear();
    return List(p)->GetThirdText();
}

const CPropertyDesc s_namedListTable[] = {
    WdTextProperty(3402, 1, ObjectName),
    WdIntProperty(3422, WD_TYPE_INT_B, 1, ListCount),
    WdTextProperty(3829, 1, ListSecondText),
    WdTextProperty(3494, 1, ListThirdText),
    WdEndOfProperties(),
};

// --- Property items ---

void SetItemName(CStatus& result, CModelObject* p, const CString& value) {
    Item(p)->SetName(result, value);
}
CString ItemValueText(CModelObject* p, CStatus& status) {
    return Item(p)->GetValueText(status);
}
int32_t ItemValue1(CModelObject* p, CStatus& status) {
    status.Clear();
    return Item(p)->GetValue1();
}
int32_t ItemValue2(CModelObject* p, CStatus& status) {
    status.Clear();
    return Item(p)->GetValue2();
}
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
int16_t ItemOrigin(CModelObject* p, CStatus& status) {
    status.Clear();
    return static_cast<int16_t>(Item(p)->GetOrigin());
}
void SetItemOrigin(CStatus& result, CModelObject* p, int16_t value) {
    Item(p)->SetOrigin(result, value);
}
const LOGFONT* ItemFont(CModelObject* p, CStatus& status) {
    return Item(p)->GetFont(10, status);
}
void SetItemFont(CStatus& result, CModelObject* p, const LOGFONT* pFont) {
    if (pFont == nullptr) {
        result = WD_E_INVALID_ARG;
        return;
    }
    Item(p)->SetFont(result, *pFont);
}
int16_t ItemColour(CModelObject* p, CStatus& status) {
    status.Clear();
    return Item(p)->GetColour();
}
void SetItemColour(CStatus& result, CModelObject* p, int16_t value) {
    Item(p)->SetExtraValue(result, static_cast<uint8_t>(value));
}

const CPropertyDesc s_propertyItemTable[] = {
    WdTextProperty(3402, 1, ObjectName, SetItemName),
    WdTextProperty(3830, 1, ItemValueText),
    WdIntProperty(3454, WD_TYPE_INT_B, 0, ItemValue1, SetItemValue1),
    WdIntProperty(3455, WD_TYPE_INT_B, 0, ItemValue2, SetItemValue2),
    WdEnumProperty(3456, WD_TYPE_ENUM12, 0, ItemOrigin, SetItemOrigin),
    WdFontProperty(3482, 1, ItemFont, SetItemFont),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 1, ItemColour, SetItemColour),
    WdEndOfProperties(),
};

const CBuiltinTable s_tables[] = {
    {WD_KIND_MODEL_DOCUMENT, s_modelDocumentTable},
    {WD_KIND_ALT_DOCUMENT, s_altDocumentTable},
    {WD_KIND_STRING_LIST_ITEM, s_nameOnlyTable},
    {WD_KIND_NAMED_LIST, s_namedListTable},
    {WD_KIND_LIST_ENTRY, s_nameOnlyTable},
    {WD_KIND_PROPERTY_ITEM, s_propertyItemTable},
    {0, nullptr},
};

} // namespace

const CBuiltinTable* PropertyTableInit() {
    return s_tables;
}
