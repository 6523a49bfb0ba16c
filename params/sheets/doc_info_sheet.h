// The document properties sheet (6750): the fonts of one model document and, for a design's own
// document (kind 4), its two options, its eight texts and what is known of it with its one
// switch. The sheet edits copies; OK writes them into the document, all of them or, when a write
// fails, none, and saves the document. Cancel leaves the document as it was.
#pragma once

#include "dialogs/app_property_sheet.h"
#include "foundation/named_collection.h"
#include "params/pages/text_settings_page.h"
#include "platform/afx/collections/array.h"

#include <memory>

class CModelDocument;

class CDocInfoSheet : public CAppPropertySheet {
    DECLARE_DYNAMIC(CDocInfoSheet)
public:
    static constexpr UINT kCaption = 6750;
    // Shown when the document's save or one of its writes fails; the sheet still closes.
    static constexpr UINT kSaveFailed = 6506;
    CDocInfoSheet(CModelDocument* pDocument, CWnd* pParentWnd);
    ~CDocInfoSheet() override;

    void OnOK();

    CFontsPage& GetFontsPage() { return *m_pFontsPage; }
    // Null for a document of another kind than 4.
    CDocInfoPage* GetDocInfoPage() { return m_pDocInfoPage.get(); }
    CDocOptionsPage* GetDocOptionsPage() { return m_pDocOptionsPage.get(); }
    CTextEntriesPage* GetTextEntriesPage() { return m_pTextEntriesPage.get(); }
    const CDocInfoRecord& GetInfoRecord() const { return m_info; }

    DECLARE_MESSAGE_MAP()

private:
    bool IsDesignDocument() const;
    void ApplyToDocument();

    std::unique_ptr<CFontsPage> m_pFontsPage;
    std::unique_ptr<CDocInfoPage> m_pDocInfoPage;
    std::unique_ptr<CDocOptionsPage> m_pDocOptionsPage;
    std::unique_ptr<CTextEntriesPage> m_pTextEntriesPage;
    CModelDocument* m_pDocument;
    CDocInfoRecord m_info;
    CNamedObList m_fonts;
    CStringArray m_textEntries;
};

// The document's switch that the information page edits: the setting of a design's own document
// (kind 4), 0 for any other.
int32_t GetDocumentOption(const CModelDocument& document);
