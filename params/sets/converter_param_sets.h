// The parameter sets of the converter and report dialogs, A to H. Each keeps one dialog's last
// confirmed values in the profile, one section per design: the set's fixed name, a colon and the
// design's key escaped (SectionFor), so that the values of one design never show for another and
// no design name can end the section or split a line. Text values are written
// escaped too. A set fills itself with its defaults and loads its section when constructed; the
// dialog hands it every value on OK (SetValues) and saves it with NotifyAllAttach(FALSE).
//
// Numbers are kept as texts by the item's convention: a switch holds its on text for 1 and its
// off text for anything else; a two-way choice its first text for 0, else its second; a
// three-way choice its first for 0, its second for 1, else its third. A text matching none reads
// as 0, 1 and 2 respectively.
#pragma once

#include "foundation/named_collection.h"

#include <initializer_list>

// Every '%', '[', ']', '=', ';', '/', '\\', '^' and control character as %XX (upper-case hex);
// UnescapeProfileText undoes it and leaves a '%' not followed by two hex digits as it is.
CString EscapeProfileText(const CString& text);
CString UnescapeProfileText(const CString& text);

enum class ParamConvention { Text, Switch, TwoWay, ThreeWay };

struct CParamItemDef {
    UINT nId;
    LPCSTR lpszName; // the profile entry
    ParamConvention convention;
    LPCSTR lpszDefault;
    CString (*pfnDefault)() = nullptr; // a default composed when the set fills, in place of the text
};

class CDialogParamSet : public CNamedCollection {
    DECLARE_DYNAMIC(CDialogParamSet)
public:
    // The section for a design key (empty: the fixed name alone): the key escaped as texts are,
    // and besides every byte past ASCII as %XX and each capital as '^' and its small letter.
    static CString SectionFor(LPCSTR lpszFixedName, const CString& designKey);

    const CString& GetDesignKey() const { return m_strDesignKey; }
    // The section's name again (after a copy renamed the collection).
    void RestoreName();

    CString GetText(UINT nId) const;
    // The item's number by its own convention, or read as a three-way choice.
    int GetNumber(UINT nId) const;
    int GetNumberAsThreeWay(UINT nId) const;
    void SetText(UINT nId, const CString& text);
    void SetNumber(UINT nId, int nValue);

protected:
    // One record field: a text, or a number stored by its item's convention.
    struct CParamField {
        CParamField(UINT id, const CString& value) : nId(id), text(value) {}
        CParamField(UINT id, int value) : nId(id), bNumber(true), nValue(value) {}
        UINT nId;
        CString text;
        bool bNumber = false;
        int nValue = 0;
    };
    void Put(std::initializer_list<CParamField> fields);

    CDialogParamSet(LPCSTR lpszFixedName, const CString& designKey, const CParamItemDef* pDefs, int nDefs);
    // The set of a whole table of definitions.
    template <int N>
    CDialogParamSet(LPCSTR lpszFixedName, const CString& designKey, const CParamItemDef (&defs)[N])
        : CDialogParamSet(lpszFixedName, designKey, defs, N) {}

private:
    const CParamItemDef* FindDef(UINT nId) const;

    LPCSTR m_lpszFixedName;
    CString m_strDesignKey;
    const CParamItemDef* m_pDefs;
    int m_nDefs;
};

// Set A: the second record export (dialog 4154).
struct CParamValuesA {
    CString strFile;
    int nFlag1, nFlag2, nFlag3, nFlag4;
    CString strKey;
    int nFlag5;
};
class CParameterSetA : public CDialogParamSet {
public:
    explicit CParameterSetA(const CString& designKey);
    void SetValues(CParamValuesA values);
    CString GetText0() const { return GetText(6882); }
    int GetFlag1() const { return GetNumber(6886); }
    int GetFlag2() const { return GetNumber(6883); }
    int GetFlag3() const { return GetNumber(6884); }
    int GetFlag4() const { return GetNumber(6885); }
    CString GetText1() const { return GetText(7075); }
    int GetFlag5() const { return GetNumber(5740); }
};

// Set B: the binary export (dialog 4155).
struct CParamValuesB {
    CString strFile;
    int nFlag1, nFlag2, nFlag3;
    CString strText1, strText2, strText3, strKey;
};
class CParameterSetB : public CDialogParamSet {
public:
    explicit CParameterSetB(const CString& designKey);
    void SetValues(CParamValuesB values);
    CString GetText0() const { return GetText(6895); }
    int GetFlag1() const { return GetNumber(6894); }
    int GetFlag2() const { return GetNumber(6891); }
    int GetFlag3() const { return GetNumber(6890); }
    CString GetText1() const { return GetText(6892); }
    CString GetText2() const { return GetText(6893); }
    CString GetText3() const { return GetText(6896); }
    CString GetText4() const { return GetText(7076); }
};

// Set C: the record export (dialog 4153). The record follows the dialog's order, not the items'.
struct CParamValuesC {
    CString strFile;  // 6902
    int nChoice;      // 6897
    CString strText3; // 6903
    CString strText4; // 6904
    int nFlag1;       // 6900
    CString strText1; // 6899
    CString strText2; // 6898
    int nFlag2;       // 6901
    CString strKey;   // 7077
    int nFlag4;       // 5738
};
class CParameterSetC : public CDialogParamSet {
public:
    explicit CParameterSetC(const CString& designKey);
    void SetValues(CParamValuesC values);
    CString GetText0() const { return GetText(6902); }
    int GetFlag1() const { return GetNumber(6900); }
    int GetFlag2() const { return GetNumber(6901); }
    int GetFlag3() const { return GetNumber(6897); }
    CString GetText1() const { return GetText(6899); }
    CString GetText2() const { return GetText(6898); }
    CString GetText3() const { return GetText(6903); }
    CString GetText4() const { return GetText(6904); }
    CString GetText5() const { return GetText(7077); }
    int GetFlag4() const { return GetNumber(5738); }
};

// Set D: the keyword import (dialog 4166).
struct CParamValuesD {
    CString strFile;
    int nFlag1;
    CString strKey;
};
class CParameterSetD : public CDialogParamSet {
public:
    explicit CParameterSetD(const CString& designKey);
    void SetValues(CParamValuesD values);
    CString GetText0() const { return GetText(6905); }
    int GetFlag1() const { return GetNumber(6906); }
    CString GetText1() const { return GetText(7079); }
};

// Set E: the property-table export (dialog 4081): the file, the scope, a row per pin or none.
struct CParamValuesE {
    CString strFile;
    int nScope; // 0 the whole design, 1 the current part
    int nPins;  // 0 no pin rows, 1 a row per pin
    CString strKey;
};
class CParameterSetE : public CDialogParamSet {
public:
    explicit CParameterSetE(const CString& designKey);
    void SetValues(CParamValuesE values);
    CString GetText0() const { return GetText(6909); }
    int GetFlag1() const { return GetNumber(6907); }
    int GetFlag2() const { return GetNumber(6908); }
    CString GetText1() const { return GetText(7078); }
};

// Set F: the reference numbering (dialog 4109). The default of 6912 is composed from strings 3448
// and 3459.
struct CParamValuesF {
    int nFlag3, nFlag4, nFlag1, nFlag2;
    CString strText1, strKey;
};
class CParameterSetF : public CDialogParamSet {
public:
    explicit CParameterSetF(const CString& designKey);
    void SetValues(CParamValuesF values);
    int GetFlag3() const { return GetNumber(6910); }
    int GetFlag4() const { return GetNumber(6911); }
    int GetFlag1() const { return GetNumber(6913); }
    int GetFlag2() const { return GetNumber(6914); }
    CString GetText1() const { return GetText(6912); }
    CString GetText2() const { return GetText(7080); }
};

// Set G: the format settings (dialog 4191).
struct CParamValuesG {
    int nFlag5, nFlag6, nFlag1, nFlag2, nFlag3, nFlag4;
    CString strText1, strText2, strKey;
};
class CParameterSetG : public CDialogParamSet {
public:
    explicit CParameterSetG(const CString& designKey);
    void SetValues(CParamValuesG values);
    int GetFlag5() const { return GetNumber(6915); }
    int GetFlag6() const { return GetNumber(6916); }
    int GetFlag1() const { return GetNumber(6917); }
    int GetFlag2() const { return GetNumber(6918); }
    int GetFlag3() const { return GetNumber(6919); }
    int GetFlag4() const { return GetNumber(6920); }
    CString GetText1() const { return GetText(6921); }
    CString GetText2() const { return GetText(6922); }
    CString GetText3() const { return GetText(7081); }
};

// Set H: the first page of the text export options (the design check). Item 6927 is stored as a
// two-way choice and read as a three-way one.
struct CParamValuesH {
    int anFlags[12]; // record fields 1 to 12: items 6926 to 6937
    CString strText1;
    CString strKey;
    int nFlag13;
};
class CParameterSetH : public CDialogParamSet {
public:
    explicit CParameterSetH(const CString& designKey);
    void SetValues(CParamValuesH values);
    int GetFlag11() const { return GetNumber(6926); }
    int GetFlag12() const { return GetNumberAsThreeWay(6927); }
    // Switches 6928 to 6937 as GetFlag1 to GetFlag10.
    int GetSwitch(int nIndex) const { return GetNumber(6928 + static_cast<UINT>(nIndex - 1)); }
    CString GetText1() const { return GetText(6938); }
    CString GetText2() const { return GetText(7082); }
    int GetFlag13() const { return GetNumber(5741); }
};
