#include "params/sets/converter_option_sets.h"

#include "params/items/number_prop_item.h"
#include "params/sets/param_set.h"

#include <array>

namespace {

using C = ParamConvention;

const CParamItemDef s_itemsI[] = {
    {6939, "Text 1", C::Text, ""},         {6940, "Text 2", C::Text, ""},
    {6941, "Pages", C::Switch, "Yes"},     {6942, "Instances", C::Switch, "Yes"},
    {6943, "Nets", C::Switch, "Yes"},      {6944, "Pins", C::Switch, "No"},
    {6945, "Properties", C::Switch, "No"}, {6946, "Unconnected", C::Switch, "No"},
    {6948, "File", C::Text, ""},           {6947, "Open after", C::Switch, "No"},
    {7083, "Design", C::Text, ""},
};
const CParamItemDef s_itemsJ[] = {
    {6949, "Text 1", C::Text, ""},         {6955, "Second File", C::Text, ""},
    {6950, "Switch A", C::Switch, "Yes"},  {6951, "Switch B", C::Switch, "No"},
    {6952, "Open after", C::Switch, "No"}, {6954, "Second", C::Switch, "No"},
    {6953, "File", C::Text, ""},           {7084, "Design", C::Text, ""},
};
// Sets K, L and M hold the same four items: the text, the switch and the file numbered from the
// set's first id, then its design key.
using CFormatItems = std::array<CParamItemDef, 4>;
constexpr CFormatItems FormatItems(UINT nFirstId, UINT nKeyId) {
    return {{{nFirstId, "Text 1", C::Text, ""},
             {nFirstId + 1, "Open after", C::Switch, "No"},
             {nFirstId + 2, "File", C::Text, ""},
             {nKeyId, "Design", C::Text, ""}}};
}
constexpr CFormatItems s_itemsK = FormatItems(6956, 7085);
constexpr CFormatItems s_itemsL = FormatItems(6959, 7086);
constexpr CFormatItems s_itemsM = FormatItems(6962, 7087);
const CParamItemDef s_itemsN[] = {
    {6965, "Text 1", C::Text, ""}, {6967, "Open after", C::Switch, "No"}, {6968, "File", C::Text, ""},
    {6966, "Text 2", C::Text, ""}, {7088, "Design", C::Text, ""},
};
const CParamItemDef s_itemsO[] = {
    {6971, "Text 2", C::Text, ""},
    {6972, "File", C::Text, ""},
    {5689, "Switch", C::Switch, "No"},
    {7089, "Design", C::Text, ""},
};
const CParamItemDef s_itemsP[] = {
    {6973, "Text 1", C::Text, ""},       {6975, "Open after", C::Switch, "No"},
    {6977, "File", C::Text, ""},         {6976, "Second", C::Switch, "No"},
    {6978, "Second File", C::Text, ""},  {6979, "Program", C::Text, ""},
    {6974, "Text 2", C::Text, ""},       {6980, "Switch 1", C::Switch, "No"},
    {6981, "Switch 2", C::Switch, "No"}, {6982, "Switch 3", C::Switch, "No"},
    {6983, "Switch 4", C::Switch, "No"}, {6984, "Switch 5", C::Switch, "No"},
    {6985, "Switch 6", C::Switch, "No"}, {6986, "Switch 7", C::Switch, "No"},
    {7090, "Design", C::Text, ""},
};
const CParamItemDef s_itemsQ[] = {
    {6999, "Choice", C::TwoWay, "Second"}, {7002, "Open after", C::Switch, "No"},
    {7003, "File", C::Text, ""},           {7000, "Text Block", C::Text, ""},
    {7001, "Note", C::Text, ""},           {6998, "Text 1", C::Text, ""},
    {7091, "Design", C::Text, ""},
};

const char kLastPageSet[] = "Converter Options";

} // namespace

CParameterSetI::CParameterSetI(const CString& designKey)
    : CDialogParamSet("Check Options", designKey, s_itemsI) {}

void CParameterSetI::SetValues(CParamValuesI values) {
    Put({{6941, values.nFlag1},
         {6942, values.nFlag2},
         {6943, values.nFlag3},
         {6944, values.nFlag4},
         {6945, values.nFlag5},
         {6946, values.nFlag6},
         {6947, values.nFlag7},
         {6939, values.strText1},
         {6940, values.strText2},
         {6948, values.strFile},
         {7083, values.strKey}});
}

CParameterSetJ::CParameterSetJ(const CString& designKey)
    : CDialogParamSet("Two File Options", designKey, s_itemsJ) {}

void CParameterSetJ::SetValues(CParamValuesJ values) {
    Put({{6950, values.nFlag1},
         {6951, values.nFlag2},
         {6952, values.nFlag4},
         {6954, values.nFlag3},
         {6949, values.strText1},
         {6953, values.strFile},
         {6955, values.strText2},
         {7084, values.strKey}});
}

CFormatParamSet::CFormatParamSet(LPCSTR lpszFixedName, const CString& designKey, const CParamItemDef* pDefs)
    : CDialogParamSet(lpszFixedName, designKey, pDefs, 4), m_nFirstId(pDefs[0].nId), m_nKeyId(pDefs[3].nId) {}

void CFormatParamSet::SetValues(CParamValuesFormat values) {
    Put({{m_nFirstId + 1, values.nFlag1},
         {m_nFirstId, values.strText1},
         {m_nFirstId + 2, values.strFile},
         {m_nKeyId, values.strKey}});
}

CParameterSetK::CParameterSetK(const CString& designKey)
    : CFormatParamSet("Format Options 1", designKey, s_itemsK.data()) {}
CParameterSetL::CParameterSetL(const CString& designKey)
    : CFormatParamSet("Format Options 2", designKey, s_itemsL.data()) {}
CParameterSetM::CParameterSetM(const CString& designKey)
    : CFormatParamSet("Format Options 3", designKey, s_itemsM.data()) {}

CParameterSetN::CParameterSetN(const CString& designKey)
    : CDialogParamSet("Simple Options", designKey, s_itemsN) {}

void CParameterSetN::SetValues(CParamValuesN values) {
    Put({{6967, values.nFlag1},
         {6965, values.strText1},
         {6966, values.strText2},
         {6968, values.strFile},
         {7088, values.strKey}});
}

CParameterSetO::CParameterSetO(const CString& designKey)
    : CDialogParamSet("Flag Options", designKey, s_itemsO) {}

void CParameterSetO::SetValues(CParamValuesO values) {
    Put({{6971, values.strText1}, {5689, values.nFlag1}, {6972, values.strFile}, {7089, values.strKey}});
}

CParameterSetP::CParameterSetP(const CString& designKey)
    : CDialogParamSet("External Program", designKey, s_itemsP) {}

void CParameterSetP::SetValues(CParamValuesP values) {
    Put({{6975, values.nFlag1},
         {6973, values.strText2},
         {6974, values.strText3},
         {6976, values.nFlag2},
         {6979, values.strProgram},
         {6977, values.strFile},
         {6978, values.strText1},
         {7090, values.strKey}});
    for (int i = 0; i < 7; ++i)
        SetNumber(6980 + static_cast<UINT>(i), values.anSwitches[i]);
}

CParameterSetQ::CParameterSetQ(const CString& designKey)
    : CDialogParamSet("Text Block Options", designKey, s_itemsQ) {}

void CParameterSetQ::SetValues(CParamValuesQ values) {
    // Blanks of the same length, so that the page finds the line breaks' places again.
    values.strBlock.Replace("\r\n", "  ");
    Put({{6999, values.nChoice},
         {7002, values.nFlag1},
         {7003, values.strFile},
         {7000, values.strBlock},
         {7001, values.strNote},
         {6998, values.strText1},
         {7091, values.strKey}});
}

CParameterSetR::CParameterSetR() {
    RestoreName();
    CString name;
    name.LoadString(7012);
    AddItem(new CNumberPropItem(name, 0, nullptr, 7012), FALSE);
    NotifyAllDetach();
}

void CParameterSetR::RestoreName() {
    SetName(kLastPageSet);
}

void CParameterSetR::SetLastPage(int32_t nPage) {
    WriteSetValue<CNumberPropItem>(*this, DWORD{7012}, nPage);
}

int32_t CParameterSetR::GetLastPage() const {
    return ReadSetValue<CNumberPropItem>(*this, DWORD{7012});
}
