// The pages of the converter options sheet (converter_sheet.h), one per export conversion. Each
// keeps its values in its own set (converter_option_sets.h) and takes them back only for the
// design they were saved for (the sheet's design key); only the page active at OK saves, so
// Cancel and the other pages leave the profile as it was. A page shows the version its converter
// program carries (converter_program.h); the program is read, never run.
#pragma once

#include "params/sets/converter_option_sets.h"
#include "platform/afx/dialogs/property_sheet.h"

#include <memory>

class CConverterSheet;
class CListBox;

class CConverterPage : public CPropertyPage {
    DECLARE_DYNAMIC(CConverterPage)
public:
    static constexpr UINT kFileField = 5680;
    static constexpr UINT kFileBrowse = 5681;
    static constexpr UINT kVersionField = 5322;

    ~CConverterPage() override;

    virtual int GetKind() const = 0;
    virtual CString GetFileName() const { return m_strFileName; }
    virtual CString GetSecondFileName() const { return m_strSecondFile; }
    virtual CString GetProgramName() const { return m_strProgram; }
    virtual CString GetProgramFolder() const { return m_strProgramFolder; }
    virtual int GetSwitch1() const { return m_nSwitch1; }
    virtual int GetSwitch2() const { return m_nSwitch2 != 0 && m_nSwitch2State != 0 ? 1 : 0; }
    virtual CString GetExtraText() const { return m_strExtraText; }
    virtual CString GetText1() const { return m_strText1; }
    virtual CString GetText2() const { return m_strText2; }
    virtual int GetExtraNumber() const { return m_nExtraNumber; }
    virtual void Browse(CString& rPath);
    void OnBrowseFile() { Browse(m_strFileName); }

    // Exchanges the controls in and saves the page's set; the sheet calls it for its active page.
    virtual void StoreValues() = 0;
    void OnOK() override;

    CString m_strText1;
    CString m_strText2;
    CString m_strFileName;
    CString m_strSecondFile;
    int m_nSwitch1 = 0;
    int m_nSwitch2 = 0;
    int m_nSwitch2State = 0;
    CString m_strVersion;
    CString m_strExtraText;
    int m_nExtraNumber = 0;
    CString m_strProgramFolder;
    CString m_strProgram;

    DECLARE_MESSAGE_MAP()

protected:
    CConverterPage(UINT nTemplate, const CString& defaultFile, UINT nCaption, CConverterSheet* pSheet,
                   LPCSTR lpszProgram);
    // The design key of the sheet; whether a set saved under key is the sheet's design's.
    CString DesignKey() const;
    BOOL IsDesignKey(const CString& key) const;
    // The file name's folder and title with the extension.
    static CString WithExtension(const CString& file, LPCSTR lpszExtension);
    // The class library's initialisation, the program folder and the program's version.
    void InitCommon();

    CConverterSheet* m_pSheet;
};

class CCheckOptionsPage : public CConverterPage {
public:
    CCheckOptionsPage(const CString& defaultFile, CConverterSheet* pSheet);
    int GetKind() const override { return 0; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void StoreValues() override;
    void OnToggleLast();

    int m_anSwitches[6] = {}; // check boxes 5673, 5676, 5675, 5677, 5678, 5679
    int m_nLastEnabled = 0;
    DECLARE_MESSAGE_MAP()

private:
    CParameterSetI m_set;
};

class CTwoFileOptionsPage : public CConverterPage {
public:
    CTwoFileOptionsPage(const CString& defaultFile, CConverterSheet* pSheet);
    int GetKind() const override { return 1; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void StoreValues() override;
    void OnSwitchB();
    void OnBrowseSecond() { Browse(m_strSecondFile); }

    int m_nSwitchA = 0;
    int m_nSwitchB = 0;
    DECLARE_MESSAGE_MAP()

private:
    void EnableSecond();
    CParameterSetJ m_set;
};

class CTextBlockOptionsPage : public CConverterPage {
public:
    CTextBlockOptionsPage(const CString& defaultFile, CConverterSheet* pSheet);
    int GetKind() const override { return 2; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void StoreValues() override;
    void OnResetBlock();

    int m_nChoice = 1;
    CString m_strBlock;
    CString m_strNote;
    DECLARE_MESSAGE_MAP()

private:
    CParameterSetQ m_set;
};

class CFormatOptionsPage : public CConverterPage {
public:
    // nCaption 6856, 6855 or 6854 chooses set K, L or M.
    CFormatOptionsPage(const CString& defaultFile, CConverterSheet* pSheet, UINT nCaption);
    int GetKind() const override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void StoreValues() override;

private:
    CFormatParamSet& Set();
    LPCSTR Extension() const;

    UINT m_nCaption;
    CParameterSetK m_setK;
    CParameterSetL m_setL;
    CParameterSetM m_setM;
};

class CSimpleOptionsPage : public CConverterPage {
public:
    CSimpleOptionsPage(const CString& defaultFile, CConverterSheet* pSheet);
    int GetKind() const override { return 5; }
    CString GetExtraText() const override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void StoreValues() override;

private:
    CParameterSetN m_set;
};

class CFlagOptionsPage : public CConverterPage {
public:
    CFlagOptionsPage(const CString& defaultFile, CConverterSheet* pSheet);
    int GetKind() const override { return 6; }
    CString GetExtraText() const override { return m_strFixed; }
    int GetExtraNumber() const override { return m_nSwitch; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void StoreValues() override;

    int m_nSwitch = 0;

private:
    CString m_strFixed;
    CParameterSetO m_set;
};
