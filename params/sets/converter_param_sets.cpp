/*
 * Keeps the last values of the dialogs as text items and moves them to and from the profile.
 * Constructing a set names it after its section, adds one item with its default for each row of a
 * static definition table, then reads the section over those defaults. Getters and setters find
 * items by numeric id and translate numbers to stored words by the row's convention. A SetValues
 * call hands its record to the items, and writing them out is a separate step for the caller. The
 * ids tie the tables, SetValues and the header's getters together, so they have to change
 * together.
 */
#include "params/sets/converter_param_sets.h"

#include "params/items/text_prop_item.h"
#include "params/sets/param_set.h"

#include <cctype>
#include <cstring>

IMPLEMENT_DYNAMIC(CDialogParamSet, CNamedCollection)

namespace {

// With bSection, also every byte past ASCII as %XX and each capital as '^' and its small letter:
// the profile finds sections ignoring case, and two designs whose paths differ only in case are
// two designs here. Blanks that end a section name go as %XX too, since the reader trims names.
CString Escape(const CString& text, bool bSection) {
    // Upper case matters: UnescapeProfileText takes only 0-9 and A-F as hex digits.
    static const char kHex[] = "0123456789ABCDEF";
    // Ends up just past the last byte that is not a trailing blank. For a section key "ab  " it
    // stops at offset 2, so both blanks become %20 while a blank inside the key stays. Without
    // bSection it remains at the end of the text and the test against it never holds.
    const char* pTrailingBlanks = text.GetString() + text.GetLength();
    while (bSection && pTrailingBlanks > text.GetString() && pTrailingBlanks[-1] == ' ')
        --pTrailingBlanks;
    CString escaped;
    for (const char* p = text.GetString(); *p != '\0'; ++p) {
        // Unsigned, because a plain char may be negative for bytes past ASCII: it would then pass
        // as a control character and index kHex below its start.
        const auto c = static_cast<unsigned char>(*p);
        // '%' and '^' are escaped themselves so that the two marks stay unambiguous: in a section
        // "A" gives "^a", but a literal "^a" gives "%5Ea".
        if (c < 0x20 || c == 0x7F || std::strchr("%[]=;/\\^", c) != nullptr || (bSection && c >= 0x80) ||
            p >= pTrailingBlanks) {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        } else if (bSection && c >= 'A' && c <= 'Z') {
            escaped += '^';
            escaped += static_cast<char>(c - 'A' + 'a');
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

} // namespace

CString EscapeProfileText(const CString& text) {
    return Escape(text, false);
}

// Reverses the text form only; the '^' marks of a section name are not turned back into capitals.
CString UnescapeProfileText(const CString& text) {
    // Gives -1 for the terminating zero too, so at a '%' that ends the text the test below stops
    // before it reads p[2] past the end.
    auto hexValue = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
               : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                           : -1;
    };
    CString plain;
    for (const char* p = text.GetString(); *p != '\0'; ++p) {
        if (*p == '%' && hexValue(p[1]) >= 0 && hexValue(p[2]) >= 0) {
            plain += static_cast<char>(hexValue(p[1]) * 16 + hexValue(p[2]));
            // The decoded character is not looked at again, so an escaped percent sign survives:
            // "%253D" becomes "%3D", not "=".
            p += 2;
        } else {
            plain += *p;
        }
    }
    return plain;
}

namespace {

// These words are what the profile holds, and the default column of the tables spells them out
// again. Changing one here makes values already saved, and those defaults, fall to the getters'
// fallback.
const char kOn[] = "Yes";
const char kOff[] = "No";
// The position is the number: 0, 1 and 2. Two-way choices use just the first two.
const char* const kChoices[] = {"First", "Second", "Third"};

// Texts go to the profile escaped and come back plain.
class CEscapedTextItem : public CTextPropItem {
public:
    using CTextPropItem::CTextPropItem;
    void OnAttach(const CString& collectionName) override {
        WriteProfileText(collectionName, m_strName, EscapeProfileText(GetValueText()));
    }
    // The item's present value is the fallback for a missing entry. It goes in escaped because the
    // result is unescaped wherever it came from: a default "%3D" handed over plain would come back
    // as "=".
    void OnDetach(const CString& collectionName) override {
        SetValueText(UnescapeProfileText(
            ReadProfileText(collectionName, m_strName, EscapeProfileText(GetValueText()))));
    }
};

} // namespace

// The fixed name goes in as it is, so it must not contain characters that could end a section
// name. With "Text Export" and the key "C:\Work" the result is "Text Export:^c:%5C^work".
CString CDialogParamSet::SectionFor(LPCSTR lpszFixedName, const CString& designKey) {
    CString section(lpszFixedName);
    if (!designKey.IsEmpty())
        section += ":" + Escape(designKey, true);
    return section;
}

// The order counts: the name has to be set before the load, since it is the section to read, and
// the items must exist with their defaults by then. The table and the fixed name are kept as
// pointers, not copied, so both must outlive the set, as static tables and literals do.
CDialogParamSet::CDialogParamSet(LPCSTR lpszFixedName, const CString& designKey, const CParamItemDef* pDefs,
                                 int nDefs)
    : m_lpszFixedName(lpszFixedName), m_strDesignKey(designKey), m_pDefs(pDefs), m_nDefs(nDefs) {
    RestoreName();
    for (int i = 0; i < nDefs; ++i) {
        // A composed default is built anew for each set, since its text comes from the string
        // table at run time; it wins over lpszDefault when both are given.
        const CString def =
            pDefs[i].pfnDefault != nullptr ? pDefs[i].pfnDefault() : CString(pDefs[i].lpszDefault);
        AddItem(new CEscapedTextItem(pDefs[i].lpszName, def, static_cast<int>(pDefs[i].nId)), FALSE);
    }
    NotifyAllDetach();
}

// Builds the name from the two stored parts, so it does not matter what the collection is called
// at the moment.
void CDialogParamSet::RestoreName() {
    SetName(SectionFor(m_lpszFixedName, m_strDesignKey));
}

// The first match wins, so an id may appear once in a table. The result points into that table,
// and is null for an id the set does not have.
const CParamItemDef* CDialogParamSet::FindDef(UINT nId) const {
    for (int i = 0; i < m_nDefs; ++i)
        if (m_pDefs[i].nId == nId)
            return &m_pDefs[i];
    return nullptr;
}

// An id the set does not have gives an empty text, just as an item with an empty value does.
CString CDialogParamSet::GetText(UINT nId) const {
    const auto* pItem = FindSetItem<CTextPropItem>(*this, nId);
    return pItem != nullptr ? pItem->GetValueText() : CString();
}

// Gives 0 for an unknown id and for a text item, even if its text consists of digits.
int CDialogParamSet::GetNumber(UINT nId) const {
    const CParamItemDef* pDef = FindDef(nId);
    const CString value = GetText(nId);
    if (pDef == nullptr)
        return 0;
    switch (pDef->convention) {
    case ParamConvention::Switch:
        return value == kOn ? 1 : 0;
    case ParamConvention::TwoWay:
        return value == kChoices[0] ? 0 : 1;
    case ParamConvention::ThreeWay:
        return GetNumberAsThreeWay(nId);
    case ParamConvention::Text:
        break;
    }
    return 0;
}

// Ignores the item's convention. On a two-way item holding "Third" it gives 2 where GetNumber
// gives 1.
int CDialogParamSet::GetNumberAsThreeWay(UINT nId) const {
    const CString value = GetText(nId);
    return value == kChoices[0] ? 0 : value == kChoices[1] ? 1 : 2;
}

// Takes any text, even for a switch or a choice, where a word outside the stored ones is later
// read by the getter's fallback. An unknown id is ignored.
void CDialogParamSet::SetText(UINT nId, const CString& text) {
    if (auto* pItem = FindSetItem<CTextPropItem>(*this, nId))
        pItem->SetValueText(text);
}

// The type of the value given to CParamField decides the path: an int goes through the item's
// convention, a CString is stored as it is.
void CDialogParamSet::Put(std::initializer_list<CParamField> fields) {
    for (const CParamField& field : fields) {
        if (field.bNumber)
            SetNumber(field.nId, field.nValue);
        else
            SetText(field.nId, field.text);
    }
}

// Out-of-range numbers are normalised, not refused: 5 is stored as "No", "Second" or "Third" by
// convention and reads back as 0, 1 or 2.
void CDialogParamSet::SetNumber(UINT nId, int nValue) {
    const CParamItemDef* pDef = FindDef(nId);
    if (pDef == nullptr)
        return;
    switch (pDef->convention) {
    case ParamConvention::Switch:
        SetText(nId, nValue == 1 ? kOn : kOff);
        break;
    case ParamConvention::TwoWay:
        SetText(nId, kChoices[nValue == 0 ? 0 : 1]);
        break;
    case ParamConvention::ThreeWay:
        SetText(nId, kChoices[nValue == 0 ? 0 : nValue == 1 ? 1 : 2]);
        break;
    // A number meant for a text item is dropped and the text stays.
    case ParamConvention::Text:
        break;
    }
}

namespace {

using C = ParamConvention;

// Lookup goes by id, so the order of rows is free, but the second column is the profile entry:
// renaming one loses the value saved under the old name. The row count is taken from the array by
// the constructor template.
const CParamItemDef s_itemsA[] = {
    {6882, "File", C::Text, ""},           {6886, "Records", C::TwoWay, "First"},
    {6883, "Order", C::TwoWay, "First"},   {6884, "Header", C::Switch, "Yes"},
    {6885, "Pins", C::Switch, "No"},       {7075, "Design", C::Text, ""},
    {5740, "Open after", C::Switch, "No"},
};
const CParamItemDef s_itemsB[] = {
    {6895, "File", C::Text, ""},         {6894, "Overwrite", C::Switch, "No"},
    {6891, "Scope", C::TwoWay, "First"}, {6890, "Order", C::TwoWay, "First"},
    {6892, "Prefix", C::Text, ""},       {6893, "Suffix", C::Text, ""},
    {6896, "Program", C::Text, ""},      {7076, "Design", C::Text, ""},
};
const CParamItemDef s_itemsC[] = {
    {6902, "File", C::Text, ""},         {6901, "Pins", C::Switch, "No"},
    {6897, "Scope", C::TwoWay, "First"}, {6899, "Separator", C::Text, ""},
    {6898, "Quote", C::Text, ""},        {6900, "Header", C::Switch, "Yes"},
    {6903, "Properties", C::Text, ""},   {6904, "Objects", C::Text, ""},
    {7077, "Design", C::Text, ""},       {5738, "Open after", C::Switch, "No"},
};
const CParamItemDef s_itemsD[] = {
    {6905, "File", C::Text, ""},
    {6906, "Mode", C::TwoWay, "First"},
    {7079, "Design", C::Text, ""},
};
// Pins starts at "Second", so GetFlag2 gives 1 until the profile says otherwise.
const CParamItemDef s_itemsE[] = {
    {6909, "File", C::Text, ""},
    {6907, "Scope", C::TwoWay, "First"},
    {6908, "Pins", C::TwoWay, "Second"},
    {7078, "Design", C::Text, ""},
};
const CParamItemDef s_itemsG[] = {
    {6915, "Units", C::TwoWay, "First"}, {6916, "Precision", C::ThreeWay, "First"},
    {6917, "Pages", C::Switch, "Yes"},   {6918, "Instances", C::Switch, "Yes"},
    {6919, "Pins", C::Switch, "No"},     {6920, "Properties", C::Switch, "No"},
    {6921, "Prefix", C::Text, ""},       {6922, "Suffix", C::Text, ""},
    {7081, "Design", C::Text, ""},
};
// Ids 6928 to 6937 must stay contiguous and all be switches, because GetSwitch computes the id
// from its index.
const CParamItemDef s_itemsH[] = {
    {6926, "Output", C::TwoWay, "First"},  {6927, "Kind", C::TwoWay, "First"},
    {6928, "Pages", C::Switch, "Yes"},     {6929, "Instances", C::Switch, "Yes"},
    {6930, "Nets", C::Switch, "Yes"},      {6931, "Pins", C::Switch, "No"},
    {6932, "Properties", C::Switch, "No"}, {6933, "Buses", C::Switch, "No"},
    {6935, "Globals", C::Switch, "No"},    {6936, "Locals", C::Switch, "No"},
    {6934, "Ports", C::Switch, "No"},      {6937, "Unconnected", C::Switch, "No"},
    {6938, "File", C::Text, ""},           {7082, "Design", C::Text, ""},
    {5741, "Open after", C::Switch, "No"},
};

// Set F's key template default: the title and the list, each in the braces of a property
// template, so that parts of one title and list share packages.
CString NumberingDefault() {
    CString title, list;
    title.LoadString(3448);
    list.LoadString(3459);
    return "{" + title + "}{" + list + "}";
}

// Reference is the one row here with a composed default; its empty text column is not used.
const CParamItemDef s_itemsF[] = {
    {6910, "Order", C::TwoWay, "First"},
    {6911, "Start", C::ThreeWay, "First"},
    {6913, "Keep", C::Switch, "Yes"},
    {6914, "Pages", C::Switch, "No"},
    {6912, "Reference", C::Text, "", NumberingDefault},
    {7080, "Design", C::Text, ""},
};

} // namespace

// The fixed name is the start of the section name, so it must differ from that of every other set
// or the two would share entries.
CParameterSetA::CParameterSetA(const CString& designKey)
    : CDialogParamSet("Record Export 2", designKey, s_itemsA) {}

// Field numbers do not follow the item ids: nFlag1 belongs to 6886 and nFlag2 to 6883. Each pair
// has to match the getter of the same field in the header.
void CParameterSetA::SetValues(CParamValuesA values) {
    Put({{6882, values.strFile},
         {6886, values.nFlag1},
         {6883, values.nFlag2},
         {6884, values.nFlag3},
         {6885, values.nFlag4},
         {7075, values.strKey},
         {5740, values.nFlag5}});
}

CParameterSetB::CParameterSetB(const CString& designKey)
    : CDialogParamSet("Binary Export", designKey, s_itemsB) {}

// strKey is only stored as the value of item 7076; the section still follows the design key given
// to the constructor.
void CParameterSetB::SetValues(CParamValuesB values) {
    Put({{6895, values.strFile},
         {6894, values.nFlag1},
         {6891, values.nFlag2},
         {6890, values.nFlag3},
         {6892, values.strText1},
         {6893, values.strText2},
         {6896, values.strText3},
         {7076, values.strKey}});
}

CParameterSetC::CParameterSetC(const CString& designKey)
    : CDialogParamSet("Record Export", designKey, s_itemsC) {}

// nChoice comes back through GetFlag3, unlike the other numbers, whose getters carry the field's
// own number.
void CParameterSetC::SetValues(CParamValuesC values) {
    Put({{6902, values.strFile},
         {6897, values.nChoice},
         {6903, values.strText3},
         {6904, values.strText4},
         {6900, values.nFlag1},
         {6899, values.strText1},
         {6898, values.strText2},
         {6901, values.nFlag2},
         {7077, values.strKey},
         {5738, values.nFlag4}});
}

CParameterSetD::CParameterSetD(const CString& designKey)
    : CDialogParamSet("Keyword Import", designKey, s_itemsD) {}

void CParameterSetD::SetValues(CParamValuesD values) {
    Put({{6905, values.strFile}, {6906, values.nFlag1}, {7079, values.strKey}});
}

CParameterSetE::CParameterSetE(const CString& designKey)
    : CDialogParamSet("Property Table Export", designKey, s_itemsE) {}

void CParameterSetE::SetValues(CParamValuesE values) {
    Put({{6909, values.strFile}, {6907, values.nScope}, {6908, values.nPins}, {7078, values.strKey}});
}

CParameterSetF::CParameterSetF(const CString& designKey)
    : CDialogParamSet("Reference Numbering", designKey, s_itemsF) {}

// nFlag4 goes to a three-way item, so 0, 1 and 2 each survive the round trip.
void CParameterSetF::SetValues(CParamValuesF values) {
    Put({{6910, values.nFlag3},
         {6911, values.nFlag4},
         {6913, values.nFlag1},
         {6914, values.nFlag2},
         {6912, values.strText1},
         {7080, values.strKey}});
}

CParameterSetG::CParameterSetG(const CString& designKey)
    : CDialogParamSet("Format Settings", designKey, s_itemsG) {}

// nFlag6 is the three-way choice and nFlag5 a two-way one; nFlag1 to nFlag4 are switches, which
// keep nothing but 1 as on.
void CParameterSetG::SetValues(CParamValuesG values) {
    Put({{6915, values.nFlag5},
         {6916, values.nFlag6},
         {6917, values.nFlag1},
         {6918, values.nFlag2},
         {6919, values.nFlag3},
         {6920, values.nFlag4},
         {6921, values.strText1},
         {6922, values.strText2},
         {7081, values.strKey}});
}

CParameterSetH::CParameterSetH(const CString& designKey)
    : CDialogParamSet("Text Export", designKey, s_itemsH) {}

void CParameterSetH::SetValues(CParamValuesH values) {
    // Entry i receives anFlags[i], so this order is the record's order and both must keep twelve
    // entries.
    static const UINT kFlagItems[12] = {6926, 6927, 6928, 6929, 6930, 6931,
                                        6932, 6933, 6934, 6935, 6936, 6937};
    for (int i = 0; i < 12; ++i)
        SetNumber(kFlagItems[i], values.anFlags[i]);
    SetText(6938, values.strText1);
    SetText(7082, values.strKey);
    SetNumber(5741, values.nFlag13);
}
