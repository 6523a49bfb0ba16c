// The document properties sheet driven as a user drives it: a design's own document shows its
// fonts, options, texts and information, OK writes them and saves the document once, Cancel
// writes nothing, a failed save is told and leaves the values set, and another kind of document
// shows and writes its fonts only.
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/document_storage.h"
#include "dbcore/model_engine.h"
#include "params/pages/text_settings_page.h"
#include "params/sets/design_settings.h"
#include "params/sheets/doc_info_sheet.h"
#include "tests/params/sheet_fixture.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Counts the saves and answers each with the status given.
class CCountingStorage : public CDocumentStorage {
public:
    CStatus Open(CModelDocument&) override { return CStatus(0x80050c81); }
    CStatus Save(CModelDocument&) override {
        ++m_nSaves;
        if (m_bThrowFileError)
            AfxThrowFileException(CFileException::diskFull);
        return m_result;
    }
    CStatus SaveAs(CModelDocument&, LPCSTR) override { return m_result; }
    CModelObject* LoadElement(CModelDocument&, int, LPCSTR, CStatus& status) override {
        status = CStatus(0x80050c81);
        return nullptr;
    }
    int m_nSaves = 0;
    CStatus m_result;
    bool m_bThrowFileError = false;
};

class DocInfoSheet : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        m_engine.SetStorage(&m_storage);
        m_pDesign = std::make_unique<CAltFormatDocument>(&m_engine, "/tmp/wd-docinfo/design.dsn", "TOP",
                                                         WD_KIND_ITEM_CONTAINER);
        CStatus status;
        m_pDesign->SetTextSlot(status, 2, "Rev A");
        m_pDesign->SetTextSlot(status, 8, "Checked");
        m_pDesign->SetOptionA(status, TRUE);
        m_pDesign->SetModifiedFlag(FALSE);
    }
    static std::string Text(CPropertyPage& page, int nId) {
        CString text;
        page.GetDlgItemText(nId, text);
        return std::string(text);
    }
    // On the information page: the shown name and path, then the switch turned on; on the texts
    // page the shown last text, then texts 2 and 8 (the last) changed; on the options page the
    // first option's No; then the button given.
    void EditAndEnd(CDocInfoSheet& sheet, int nEnd, std::string& shown) {
        Steps(
            {[&] { sheet.SetActivePage(3); },
             [&] {
                 CDocInfoPage& page = *sheet.GetDocInfoPage();
                 shown = Text(page, 5328) + "|" + Text(page, 5329);
                 ::CheckDlgButton(page.m_hWnd, CDocInfoPage::kSwitch, BST_CHECKED);
                 ::SetDlgItemTextA(page.m_hWnd, 5328, "typed over");
                 sheet.SetActivePage(2);
             },
             [&] {
                 shown += "|" + Text(*sheet.GetActivePage(), CTextEntriesPage::kFirstEntry + 7);
                 ::SetDlgItemTextA(sheet.GetActivePage()->m_hWnd, CTextEntriesPage::kFirstEntry + 1, "Rev B");
                 ::SetDlgItemTextA(sheet.GetActivePage()->m_hWnd, CTextEntriesPage::kFirstEntry + 7, "Last");
                 sheet.SetActivePage(1);
             },
             [&] {
                 Press(::GetDlgItem(sheet.GetActivePage()->m_hWnd, 5598));
                 Press(::GetDlgItem(sheet.m_hWnd, nEnd));
             }});
        EXPECT_EQ(sheet.DoModal(), nEnd);
    }

    CCountingStorage m_storage;
    CModelEngine m_engine;
    std::unique_ptr<CAltFormatDocument> m_pDesign;
};

TEST_F(DocInfoSheet, CancelLeavesTheDocumentAsItWasAndSavesNothing) {
    CDocInfoSheet sheet(m_pDesign.get(), nullptr);
    EXPECT_EQ(sheet.GetPageCount(), 4);
    std::string shown;
    EditAndEnd(sheet, IDCANCEL, shown);
    EXPECT_EQ(shown, "/tmp/wd-docinfo/design.dsn|/tmp/wd-docinfo/design.dsn|Checked");
    CStatus status;
    EXPECT_EQ(GetDocumentOption(*m_pDesign), 0);
    EXPECT_EQ(m_pDesign->GetTextSlot(2, status), "Rev A");
    EXPECT_EQ(m_pDesign->GetTextSlot(8, status), "Checked");
    EXPECT_TRUE(m_pDesign->GetOptionA());
    EXPECT_FALSE(m_pDesign->IsModified());
    EXPECT_EQ(m_storage.m_nSaves, 0);
}

TEST_F(DocInfoSheet, OkWritesTheSwitchOptionsAndTextsAndSavesOnce) {
    CDocInfoSheet sheet(m_pDesign.get(), nullptr);
    std::string shown;
    EditAndEnd(sheet, IDOK, shown);
    CStatus status;
    EXPECT_EQ(GetDocumentOption(*m_pDesign), 1);
    EXPECT_EQ(m_pDesign->GetTextSlot(2, status), "Rev B");
    EXPECT_EQ(m_pDesign->GetTextSlot(8, status), "Last");
    EXPECT_FALSE(m_pDesign->GetOptionA());
    EXPECT_FALSE(m_pDesign->GetOptionB());
    // The information texts are for reading: what was typed over the name went nowhere.
    EXPECT_EQ(sheet.GetInfoRecord().strName, "/tmp/wd-docinfo/design.dsn");
    EXPECT_EQ(m_storage.m_nSaves, 1);
}

TEST_F(DocInfoSheet, AFailedSaveIsToldAndTheSheetClosesWithTheValuesSet) {
    m_storage.m_result = CStatus(0x80050c83);
    WdScriptMessageBoxAnswers({IDOK});
    CDocInfoSheet sheet(m_pDesign.get(), nullptr);
    std::string shown;
    EditAndEnd(sheet, IDOK, shown);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("could not be saved"), std::string::npos)
        << WdShownMessageBoxes()[0].text;
    CStatus status;
    EXPECT_EQ(m_pDesign->GetTextSlot(2, status), "Rev B");
    EXPECT_EQ(GetDocumentOption(*m_pDesign), 1);
}

// An exception of the file layer (no status of ours) is told in a box all the same.
TEST_F(DocInfoSheet, AFileErrorWhileSavingIsToldAndTheSheetCloses) {
    m_storage.m_bThrowFileError = true;
    WdScriptMessageBoxAnswers({IDOK});
    CDocInfoSheet sheet(m_pDesign.get(), nullptr);
    Steps({[&] { PressOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(m_storage.m_nSaves, 1);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("could not be saved"), std::string::npos)
        << WdShownMessageBoxes()[0].text;
}

// A font the full font table cannot take fails the write after the switch was set: the switch
// is put back with the rest, the design is not saved, and the failure is told.
TEST_F(DocInfoSheet, AWriteThatFailsPartWayLeavesTheDocumentAsItWas) {
    std::vector<LOGFONT> fonts(16382);
    for (size_t i = 0; i < fonts.size(); ++i) {
        fonts[i].lfHeight = static_cast<LONG>(1000 + i);
        std::strcpy(fonts[i].lfFaceName, "Filler");
    }
    m_pDesign->SetFontTable(fonts);
    WdScriptMessageBoxAnswers({IDOK});
    CDocInfoSheet sheet(m_pDesign.get(), nullptr);
    Steps({[&] {
               sheet.GetFontsPage().GetButton(5267)->m_font.lfHeight = -77;
               sheet.SetActivePage(2);
           },
           [&] {
               ::SetDlgItemTextA(sheet.GetActivePage()->m_hWnd, CTextEntriesPage::kFirstEntry + 7, "Last");
               sheet.SetActivePage(3);
           },
           [&] {
               ::CheckDlgButton(sheet.GetActivePage()->m_hWnd, CDocInfoPage::kSwitch, BST_CHECKED);
               PressOk(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(GetDocumentOption(*m_pDesign), 0);
    CStatus status;
    EXPECT_EQ(m_pDesign->GetTextSlot(1, status), "");
    EXPECT_EQ(m_pDesign->GetTextSlot(2, status), "Rev A") << "each text goes back to its own slot";
    EXPECT_EQ(m_pDesign->GetTextSlot(8, status), "Checked") << "the last one too";
    EXPECT_FALSE(m_pDesign->IsModified());
    EXPECT_EQ(m_storage.m_nSaves, 0);
}

TEST_F(DocInfoSheet, AnotherKindOfDocumentShowsAndWritesItsFontsOnly) {
    CModelDocument document(&m_engine, "/tmp/wd-docinfo/plain.wdb");
    CStatus status;
    document.SetTextSlot(status, 1, "kept");
    CDocInfoSheet sheet(&document, nullptr);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetDocInfoPage(), nullptr);
    const UINT nFont = 5267;
    Steps({[&] {
        CFontButton* pButton = sheet.GetFontsPage().GetButton(nFont);
        pButton->m_font.lfHeight = -40;
        PressOk(sheet);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(document.GetTextSlot(1, status), "kept");
    EXPECT_EQ(m_storage.m_nSaves, 1);
    int nSlot = -1;
    for (const CDesignFontRow* pRow = g_designFontTable; pRow->nId != 0; ++pRow)
        if (pRow->nId == static_cast<int>(nFont))
            nSlot = pRow->nFontSlot;
    ASSERT_GE(nSlot, 0);
    EXPECT_EQ(document.GetFont(document.GetFontSlot(nSlot))->lfHeight, -40);
}

// The created and modified times: a stored time reads as its date and time on one line, a time
// never stored as nothing.
TEST(StoredTime, ReadsAsItsDateOnOneLineAndAnUnsetTimeAsNothing) {
    const std::string text(FormatStoredTime(1000000000)); // 9 September 2001 in every time zone
    EXPECT_EQ(text.size(), 24u) << text;
    EXPECT_EQ(text.substr(20), "2001") << text;
    EXPECT_EQ(FormatStoredTime(0), "");
}

} // namespace
} // namespace wd::test
