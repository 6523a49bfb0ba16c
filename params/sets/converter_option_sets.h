// The parameter sets of the converter options sheet: I to Q keep one page's last confirmed values
// per design, as sets A to H do (converter_param_sets.h: the same section per design, escaped key
// and conventions); R keeps which page the sheet last closed on.
#pragma once

#include "params/sets/converter_param_sets.h"

// Set I: the check options page (template 4182).
struct CParamValuesI {
    int nFlag1, nFlag2, nFlag3, nFlag4, nFlag5, nFlag6, nFlag7;
    CString strText1, strText2, strFile, strKey;
};
class CParameterSetI : public CDialogParamSet {
public:
    explicit CParameterSetI(const CString& designKey);
    void SetValues(CParamValuesI values);
    CString GetText1() const { return GetText(6939); }
    CString GetText2() const { return GetText(6940); }
    // Switches 6941 to 6946 as GetFlag1 to GetFlag6.
    int GetFlag(int nIndex) const { return GetNumber(6940 + static_cast<UINT>(nIndex)); }
    CString GetText0() const { return GetText(6948); }
    int GetFlag7() const { return GetNumber(6947); }
    CString GetText3() const { return GetText(7083); }
};

// Set J: the two-file options page (template 4183).
struct CParamValuesJ {
    int nFlag1, nFlag2, nFlag4, nFlag3;
    CString strText1, strFile, strText2, strKey;
};
class CParameterSetJ : public CDialogParamSet {
public:
    explicit CParameterSetJ(const CString& designKey);
    void SetValues(CParamValuesJ values);
    CString GetText1() const { return GetText(6949); }
    CString GetText2() const { return GetText(6955); }
    int GetFlag1() const { return GetNumber(6950); }
    int GetFlag2() const { return GetNumber(6951); }
    int GetFlag4() const { return GetNumber(6952); }
    int GetFlag3() const { return GetNumber(6954); }
    CString GetText0() const { return GetText(6953); }
    CString GetText3() const { return GetText(7084); }
};

// Sets K, L and M: the format options page (template 4187), one per caption; alike but for their
// section and item ids.
struct CParamValuesFormat {
    int nFlag1;
    CString strText1, strFile, strKey;
};
class CFormatParamSet : public CDialogParamSet {
public:
    void SetValues(CParamValuesFormat values);
    CString GetText1() const { return GetText(m_nFirstId); }
    int GetFlag1() const { return GetNumber(m_nFirstId + 1); }
    CString GetText0() const { return GetText(m_nFirstId + 2); }
    CString GetText2() const { return GetText(m_nKeyId); }

protected:
    // The four items: the text, the switch, the file, the design key.
    CFormatParamSet(LPCSTR lpszFixedName, const CString& designKey, const CParamItemDef* pDefs);

private:
    UINT m_nFirstId;
    UINT m_nKeyId;
};
class CParameterSetK : public CFormatParamSet {
public:
    explicit CParameterSetK(const CString& designKey);
};
class CParameterSetL : public CFormatParamSet {
public:
    explicit CParameterSetL(const CString& designKey);
};
class CParameterSetM : public CFormatParamSet {
public:
    explicit CParameterSetM(const CString& designKey);
};

// Set N: the simple options page (template 4186).
struct CParamValuesN {
    int nFlag1;
    CString strText1, strText2, strFile, strKey;
};
class CParameterSetN : public CDialogParamSet {
public:
    explicit CParameterSetN(const CString& designKey);
    void SetValues(CParamValuesN values);
    CString GetText1() const { return GetText(6965); }
    int GetFlag1() const { return GetNumber(6967); }
    CString GetText0() const { return GetText(6968); }
    CString GetText2() const { return GetText(6966); }
    CString GetText3() const { return GetText(7088); }
};

// Set O: the flag options page (template 4188). Its record starts with a text.
struct CParamValuesO {
    CString strText1;
    int nFlag1;
    CString strFile, strKey;
};
class CParameterSetO : public CDialogParamSet {
public:
    explicit CParameterSetO(const CString& designKey);
    void SetValues(CParamValuesO values);
    CString GetText1() const { return GetText(6971); }
    CString GetText0() const { return GetText(6972); }
    int GetFlag1() const { return GetNumber(5689); }
    CString GetText2() const { return GetText(7089); }
};

// Set P: the external program page (template 4189); anSwitches are the page's seven check boxes.
struct CParamValuesP {
    int nFlag1;
    CString strText2, strText3;
    int nFlag2;
    CString strProgram, strFile, strText1;
    int anSwitches[7];
    CString strKey;
};
class CParameterSetP : public CDialogParamSet {
public:
    explicit CParameterSetP(const CString& designKey);
    void SetValues(CParamValuesP values);
    CString GetText2() const { return GetText(6973); }
    int GetFlag1() const { return GetNumber(6975); }
    CString GetText0() const { return GetText(6977); }
    int GetFlag2() const { return GetNumber(6976); }
    CString GetText1() const { return GetText(6978); }
    CString GetText4() const { return GetText(6979); }
    CString GetText3() const { return GetText(6974); }
    // The seven switches 6980 to 6986 (GetFlag3 to GetFlag9) by position 0 to 6.
    int GetSwitch(int nIndex) const { return GetNumber(6980 + static_cast<UINT>(nIndex)); }
    CString GetText5() const { return GetText(7090); }
};

// Set Q: the text block options page (template 4184). The text block is kept on one line: each
// CR LF becomes two blanks, which the page turns back into line breaks.
struct CParamValuesQ {
    int nChoice, nFlag1;
    CString strFile, strBlock, strNote, strText1, strKey;
};
class CParameterSetQ : public CDialogParamSet {
public:
    explicit CParameterSetQ(const CString& designKey);
    void SetValues(CParamValuesQ values);
    int GetFlag2() const { return GetNumber(6999); }
    int GetFlag1() const { return GetNumber(7002); }
    CString GetText0() const { return GetText(7003); }
    CString GetText1() const { return GetText(7000); }
    CString GetText2() const { return GetText(7001); }
    CString GetText3() const { return GetText(6998); }
    CString GetText4() const { return GetText(7091); }
};

// Set R: the index of the page the converter options sheet was last closed on (one section for
// every design).
class CParameterSetR : public CNamedCollection {
public:
    CParameterSetR();
    void RestoreName();
    void SetLastPage(int32_t nPage);
    int32_t GetLastPage() const;
};
