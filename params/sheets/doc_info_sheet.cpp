#include "params/sheets/doc_info_sheet.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "params/items/group_prop_item.h"
#include "params/sets/design_settings.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocInfoSheet, CAppPropertySheet)

namespace {

// What OK may change in a document, to put it back when a write fails part-way.
struct CDocumentState {
    int16_t fontSlots[WD_FONT_SLOTS] = {};
    std::vector<CString> texts;
    BOOL bOptionA = FALSE;
    BOOL bOptionB = FALSE;
    int32_t nSetting = 0;
    BOOL bModified = FALSE;
};

CDocumentState TakeState(const CModelDocument& document) {
    CDocumentState state;
    CStatus ignored;
    for (int i = 0; i < WD_FONT_SLOTS; ++i)
        state.fontSlots[i] = document.GetFontSlot(i);
    for (int i = 1; i <= WD_TEXT_SLOTS; ++i)
        state.texts.push_back(document.GetTextSlot(i, ignored));
    state.bOptionA = document.GetOptionA();
    state.bOptionB = document.GetOptionB();
    state.nSetting = GetDocumentOption(document);
    state.bModified = document.IsModified();
    return state;
}

void PutBack(CModelDocument& document, const CDocumentState& state) {
    CStatus ignored;
    for (int i = 0; i < WD_FONT_SLOTS; ++i)
        document.SetFontSlotIndex(i, state.fontSlots[i]);
    for (int i = 1; i <= WD_TEXT_SLOTS; ++i)
        document.SetTextSlot(ignored, i, state.texts[static_cast<size_t>(i - 1)]);
    document.SetOptionA(ignored, state.bOptionA);
    document.SetOptionB(ignored, state.bOptionB);
    if (auto* pDesign = dynamic_cast<CAltFormatDocument*>(&document))
        pDesign->SetSettingValue(ignored, state.nSetting);
    document.SetModifiedFlag(state.bModified);
}

CString TimeText(const CTime& time) {
    return FormatStoredTime(static_cast<uint32_t>(time.GetTime32()));
}

} // namespace

int32_t GetDocumentOption(const CModelDocument& document) {
    const auto* pDesign = dynamic_cast<const CAltFormatDocument*>(&document);
    return pDesign != nullptr ? pDesign->GetSettingValue() : 0;
}

BEGIN_MESSAGE_MAP(CDocInfoSheet, CAppPropertySheet)
ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CDocInfoSheet::CDocInfoSheet(CModelDocument* pDocument, CWnd* pParentWnd)
    : CAppPropertySheet(kCaption, pParentWnd, 0), m_pDocument(pDocument), m_fonts("") {
    CStatus ignored;
    if (IsDesignDocument()) {
        m_info.strCreated = TimeText(m_pDocument->GetCreatedTime());
        m_info.strModified = TimeText(m_pDocument->GetModifiedTime());
        m_info.strName = m_pDocument->GetName(ignored);
        m_info.strPath = m_pDocument->GetPathName();
        m_info.nSwitch = GetDocumentOption(*m_pDocument);
    }
    for (const CDesignFontRow* pRow = g_designFontTable; pRow->nId != 0; ++pRow) {
        const LOGFONT* pFont = m_pDocument != nullptr
                                   ? m_pDocument->GetFont(m_pDocument->GetFontSlot(pRow->nFontSlot))
                                   : nullptr;
        m_fonts.AddItem(new CComposedPropItem(pRow->lpszName, pFont, pRow->nId), FALSE);
    }
    for (int i = 1; i <= WD_TEXT_SLOTS; ++i)
        m_textEntries.Add(m_pDocument != nullptr ? m_pDocument->GetTextSlot(i, ignored) : CString());
    m_pFontsPage = std::make_unique<CFontsPage>(&m_fonts);
    AddPage(m_pFontsPage.get());
    if (IsDesignDocument()) {
        m_pDocOptionsPage = std::make_unique<CDocOptionsPage>();
        m_pDocOptionsPage->m_nSecondChoice = m_pDocument->GetOptionB() ? 0 : 1;
        m_pDocOptionsPage->m_nFirstChoice = m_pDocument->GetOptionA() ? 0 : 1;
        m_pTextEntriesPage = std::make_unique<CTextEntriesPage>(&m_textEntries);
        m_pDocInfoPage = std::make_unique<CDocInfoPage>(&m_info);
        AddPage(m_pDocOptionsPage.get());
        AddPage(m_pTextEntriesPage.get());
        AddPage(m_pDocInfoPage.get());
    }
}

CDocInfoSheet::~CDocInfoSheet() = default;

bool CDocInfoSheet::IsDesignDocument() const {
    CStatus ignored;
    return m_pDocument != nullptr && m_pDocument->GetKind(ignored) == WD_KIND_ALT_DOCUMENT;
}

// All or nothing: a write that fails puts every value written before it back.
void CDocInfoSheet::ApplyToDocument() {
    CModelDocument& document = *m_pDocument;
    const CDocumentState before = TakeState(document);
    CStatus status;
    auto check = [&] {
        if (status.IsFailure()) {
            PutBack(document, before);
            ThrowStatusException(status);
        }
    };
    if (auto* pDesign = dynamic_cast<CAltFormatDocument*>(&document)) {
        pDesign->SetSettingValue(status, m_info.nSwitch);
        check();
    }
    for (const CDesignFontRow* pRow = g_designFontTable; pRow->nId != 0; ++pRow) {
        const auto* pItem = dynamic_cast<const CComposedPropItem*>(m_fonts.LookupById(pRow->nId));
        if (pItem == nullptr)
            continue;
        LOGFONT font{};
        pItem->GetParts(font);
        document.SetFontSlot(status, pRow->nFontSlot, font);
        check();
    }
    if (IsDesignDocument()) {
        document.SetOptionB(status, m_pDocOptionsPage->m_nSecondChoice == 0);
        check();
        document.SetOptionA(status, m_pDocOptionsPage->m_nFirstChoice == 0);
        check();
        for (int i = 1; i <= WD_TEXT_SLOTS; ++i) {
            document.SetTextSlot(status, i, m_textEntries[i - 1]);
            check();
        }
    }
}

void CDocInfoSheet::OnOK() {
    if (!ActivePageAccepts())
        return;
    if (m_pDocument != nullptr) {
        try {
            ApplyToDocument();
            CModelEngine* pEngine = m_pDocument->GetModelEngine();
            ThrowIfFailed(pEngine != nullptr ? pEngine->SaveDocument(m_pDocument) : m_pDocument->Save());
        } catch (CException* pException) {
            if (auto* pApp = dynamic_cast<CAppException*>(pException))
                pApp->ReportId(kSaveFailed, TRUE, nullptr);
            else
                ShowErrorId(kSaveFailed, TRUE, nullptr);
            pException->Delete();
        }
    }
    CPropertySheet::OnOK();
}
