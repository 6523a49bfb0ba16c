// The smaller pages of the design settings, document properties and page setup sheets: the
// document fonts (4113), the title-block texts of the design defaults (4114), the two document options
// (4158), the eight document texts (4159), what is known of a document (4122) and of a drawing page (4124).
// Each exchanges its values with its controls and writes them into what its sheet gave it, or, for the
// information pages, nowhere.
#pragma once

#include "dialogs/centered_dialog.h"
#include "dialogs/color_font_buttons.h"
#include "params/pages/button_rows_page.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/core/string.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/dialogs/property_sheet.h"

#include <cstdint>
#include <map>
#include <memory>

class CDesignSettings;
class CDrawingPage;
class CRegistryItem;

// The document fonts, one button per row of the font table (its control id the row's item id):
// a click chooses another font, which reaches the collection only when the page's values are taken.
class CFontsPage : public CButtonRowsPage<CFontButton> {
    DECLARE_DYNAMIC(CFontsPage)
public:
    static constexpr UINT kTemplate = 4113;
    explicit CFontsPage(CRegistryItem* pFonts);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The font dialog of the item's button, under the font's name.
    void EditFont(UINT nId);

protected:
    void OnRowButton(UINT nId) override { EditFont(nId); }

private:
    CRegistryItem* m_pFonts;
};

// The text items of the design defaults, each edited in the control of its number.
constexpr int g_textSettingIds[11] = {5326, 5265, 5247, 5251, 5255, 5389, 5244, 5270, 5238, 5241, 5392};

class CTextSettingsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTextSettingsPage)
public:
    static constexpr UINT kTemplate = 4114;
    explicit CTextSettingsPage(CDesignSettings* pSettings);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strTexts[11];

private:
    CDesignSettings* m_pSettings;
};

// Two two-way choices; -1 where no button of the group is chosen. The sheet sets and reads them.
class CDocOptionsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CDocOptionsPage)
public:
    static constexpr UINT kTemplate = 4158;
    static constexpr UINT kFirstChoice = 5597;
    static constexpr UINT kSecondChoice = 5593;
    CDocOptionsPage();
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nFirstChoice = -1;
    int m_nSecondChoice = -1;
};

// The eight document texts, in the sheet's array (elements 0..7 for texts 1..8).
class CTextEntriesPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTextEntriesPage)
public:
    static constexpr UINT kTemplate = 4159;
    static constexpr UINT kFirstEntry = 5617;
    explicit CTextEntriesPage(CStringArray* pEntries);
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CStringArray* m_pEntries;
};

// What the document information page shows of a document, and the one switch it edits.
struct CDocInfoRecord {
    CString strPath;
    CString strName;
    CString strCreated;
    CString strModified;
    int32_t nSwitch = 0;
};

class CDocInfoPage : public CPropertyPage {
    DECLARE_DYNAMIC(CDocInfoPage)
public:
    static constexpr UINT kTemplate = 4122;
    static constexpr UINT kSwitch = 5332;
    explicit CDocInfoPage(CDocInfoRecord* pRecord);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strPath;
    CString m_strName;
    CString m_strCreated;
    CString m_strModified;
    int m_nSwitch = 0;

private:
    CDocInfoRecord* m_pRecord;
};

// The creation and modification times and the paper of a drawing page; nothing is written back.
class CPageInfoPage : public CPropertyPage {
    DECLARE_DYNAMIC(CPageInfoPage)
public:
    static constexpr UINT kTemplate = 4124;
    static constexpr UINT kPaperText = 5383;
    explicit CPageInfoPage(const CDrawingPage* pPage);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strCreated;
    CString m_strModified;
    CString m_strPaper;

private:
    const CDrawingPage* m_pPage;
};

// The sheet's notice: a plain modal dialog that holds nothing.
class CSheetDlg4123 : public CCenteredDialog {
    DECLARE_DYNAMIC(CSheetDlg4123)
public:
    static constexpr UINT kTemplate = 4123;
    explicit CSheetDlg4123(CWnd* pParentWnd) : CCenteredDialog(kTemplate, pParentWnd) {}
};

// A stored time as the C library writes it (without its line end); empty for 0.
CString FormatStoredTime(uint32_t nTime);
