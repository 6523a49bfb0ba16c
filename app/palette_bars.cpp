#include "app/palette_bars.h"

#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/objects/model_object.h"
#include "dialogs/attr_record_dialogs.h"
#include "dialogs/drawing_picker_dialog.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/font_style_dialog.h"
#include "dialogs/numbered_record_dialog.h"
#include "dialogs/placement_ref.h"
#include "dialogs/symbol_picker_dialog.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "graphics/library/graphic_library.h"
#include "graphics/library/library_dialog.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/graphic_shapes.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/view_ids.h"

#include <iterator>
#include <memory>

IMPLEMENT_DYNAMIC(CSheetPaletteBar, CPaletteBar)
IMPLEMENT_DYNAMIC(CDesignTypePaletteBar, CPaletteBar)
IMPLEMENT_DYNAMIC(CAuxPaletteBar, CPaletteBar)

// Buttons 1 to 11 of the sheet palette are the design tools; 12 on draw on either layer.
const UINT kSheetPaletteCommands[kSheetPaletteButtons] = {
    ID_TOOL_POINTER,  ID_TOOL_WIRE,     ID_TOOL_BUS,      ID_TOOL_CONNECTOR, ID_TOOL_MARKER,
    ID_TOOL_LABEL,    ID_TOOL_PIN,      ID_TOOL_BLOCK,    ID_TOOL_INSTANCE,  ID_TOOL_SYMBOL,
    ID_TOOL_SYMBOL_5, ID_TOOL_SYMBOL_6, ID_TOOL_TEXT,     ID_TOOL_LINE,      ID_TOOL_RECT,
    ID_TOOL_ELLIPSE,  ID_TOOL_ARC,      ID_TOOL_POLYLINE, ID_TOOL_POLYGON,   ID_TOOL_BITMAP,
};
const UINT kSymbolPaletteCommands[kSymbolPaletteButtons] = {
    ID_TOOL_POINTER, ID_TOOL_SYMBOL_PIN, ID_TOOL_PIN_ROW, ID_TOOL_STAMP,    ID_TOOL_TEXT,    ID_TOOL_LINE,
    ID_TOOL_RECT,    ID_TOOL_ELLIPSE,    ID_TOOL_ARC,     ID_TOOL_POLYLINE, ID_TOOL_POLYGON, ID_TOOL_BITMAP,
};
const UINT kDrawingPaletteCommands[kDrawingPaletteButtons] = {
    ID_TOOL_POINTER, ID_TOOL_STAMP, ID_TOOL_TEXT,     ID_TOOL_LINE,    ID_TOOL_RECT,
    ID_TOOL_ELLIPSE, ID_TOOL_ARC,   ID_TOOL_POLYLINE, ID_TOOL_POLYGON, ID_TOOL_BITMAP,
};
const UINT kSheetPaletteTexts[kSheetPaletteButtons] = {
    30200, 30201, 30202, 30203, 30204, 30205, 30206, 30207, 30208, 30209,
    30210, 30211, 30212, 30213, 30214, 30215, 30216, 30217, 30218, 30219,
};
const UINT kSymbolPaletteTexts[kSymbolPaletteButtons] = {
    30200, 30220, 30221, 30222, 30212, 30213, 30214, 30215, 30216, 30217, 30218, 30219,
};
const UINT kDrawingPaletteTexts[kDrawingPaletteButtons] = {
    30200, 30223, 30212, 30213, 30214, 30215, 30216, 30217, 30218, 30219,
};

namespace {

// Palette buttons wrap after two.
constexpr int kPaletteWrap = 2;
// The graphic style the sheet's name tool takes.
constexpr int kLabelToolStyle = 231;
// The default fonts of a model document, by slot.
constexpr int kLabelFontSlot = 12;
constexpr int kTextFontSlot = 13;
constexpr int kFrameTextFontSlot = 14;
constexpr UINT kTextToolDialog = 2045;
constexpr UINT kLabelToolDialog = 4106;
// The drawing kind whose texts use the frame font.
constexpr int kFrameDrawingKind = 64;
// The modes of the drawing picker by command.
constexpr int kNetSymbolMode = 1;
constexpr int kPinSymbolMode = 2;
constexpr int kSymbolMode6 = 4;
constexpr int kSymbolMode5 = 8;
constexpr int kSymbolMode = 16;
// The shape type of a placed block.
constexpr int kBlockShapeType = 0xffea;
// A new block record's kind.
constexpr int kNewBlockKind = 2;
// Buttons that the second layer of a sheet switches off.
constexpr int kFirstDesignButton = 1;
constexpr int kLastDesignButton = 11;

void ShowStatusPaneText(UINT nTextId) {
    auto* pFrame = dynamic_cast<CMainFrameBase*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->GetStatusBar().GetSafeHwnd() == nullptr)
        return;
    CString text;
    text.LoadString(nTextId);
    pFrame->GetStatusBar().SetPaneText(1, text, TRUE);
    pFrame->GetStatusBar().UpdateWindow();
}

// The status text of the chosen button, the selection, then the text of the button the
// selection ended on when it fell back to another one.
template <int N>
void SelectWithStatusText(CPaletteBar& bar, const UINT (&texts)[N], int nIndex, CDocument* pDoc) {
    if (nIndex > 0 && nIndex < N)
        ShowStatusPaneText(texts[nIndex]);
    bar.CPaletteBar::SelectButton(nIndex, pDoc);
    const int nChecked = bar.GetCheckedButton();
    if (nChecked != nIndex && bar.GetCurrentCommand() != kPalettePointerCommand && nChecked >= 0 &&
        nChecked < N)
        ShowStatusPaneText(texts[nChecked]);
}

template <int N>
BOOL CreateWithButtons(CPaletteBar& bar, UINT nBitmapID, const UINT (&commands)[N], CWnd* pParentWnd, int x,
                       int y, BOOL bToggle, BOOL bDrag) {
    if (!bar.CreateBar(pParentWnd, x, y, bToggle, bDrag))
        return FALSE;
    return bar.SetButtons(nBitmapID, commands, N, kPaletteWrap);
}

// The close box: the current document's template hides the palette and records it; without one
// only the window hides.
void HideFromCurrentDocument(CPaletteBar& bar) {
    CPaletteDocTemplate* pTemplate = bar.GetTemplate();
    CDocument* pDoc = pTemplate != nullptr ? pTemplate->GetExtraObject() : nullptr;
    auto* pDocTemplate =
        pDoc != nullptr ? dynamic_cast<CPaletteDocTemplate*>(pDoc->GetDocTemplate()) : nullptr;
    if (pDocTemplate != nullptr)
        pDocTemplate->HidePaletteBar(TRUE);
    else
        bar.ShowWindow(SW_HIDE);
}

CDocument* DocumentOrCurrent(const CPaletteBar& bar, CDocument* pDoc) {
    if (pDoc == nullptr && bar.GetTemplate() != nullptr)
        pDoc = bar.GetTemplate()->GetExtraObject();
    return pDoc;
}

// What the text tool's font dialog starts from and how its answer is kept.
struct TextToolSetup {
    UINT nTemplate = kTextToolDialog;
    CModelDocument* pModel = nullptr; // the document whose default font the dialog offers
    int nFontSlot = kTextFontSlot;
    int nStyle = 0;
    BOOL bFontFromDocument = TRUE; // the offered font is marked as the document's
    BOOL bPreloadFont = TRUE;      // an existing option gives its font too, not only its text
};

// The font dialog of a text tool; TRUE on OK, the option made when missing and filled.
BOOL EditTextToolOptions(CPaletteBar& bar, int nCommand, const TextToolSetup& setup) {
    auto* pOption = dynamic_cast<CFontToolOptions*>(bar.FindTool(nCommand));
    CFontStyleDlg dialog(0, nullptr, setup.nTemplate);
    if (setup.pModel != nullptr) {
        if (const LOGFONT* pFont = setup.pModel->GetFont(setup.pModel->GetFontSlot(setup.nFontSlot)))
            dialog.SetFont(*pFont, setup.bFontFromDocument);
        dialog.m_nColor = setup.nStyle;
    }
    if (pOption != nullptr) {
        dialog.m_strText = pOption->m_strText;
        if (setup.bPreloadFont && !dialog.m_bUseDefault)
            dialog.m_logFont = pOption->m_logFont;
    }
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (pOption == nullptr) {
        auto pNew = std::make_unique<CFontToolOptions>();
        if (!bar.SetTool(nCommand, pNew.get()))
            return FALSE;
        pOption = pNew.release();
    }
    pOption->m_strText = dialog.m_strText;
    pOption->m_logFont = dialog.m_logFont;
    pOption->m_nStyle = dialog.m_nColor;
    const BOOL bDocumentFont = setup.pModel != nullptr && dialog.m_bUseDefault;
    pOption->m_pModelDoc = bDocumentFont ? setup.pModel : nullptr;
    pOption->m_nFontKind = bDocumentFont ? setup.nFontSlot : 0;
    return TRUE;
}

// OK returns to selecting after a placement; Cancel falls back to the first button and keeps an
// earlier option.
void ChooseTextToolOptions(CPaletteBar& bar, int nCommand, const TextToolSetup& setup) {
    if (EditTextToolOptions(bar, nCommand, setup))
        bar.SetReturnFlag(TRUE);
    else
        bar.SelectButton(0, nullptr);
}

// The stamp tool's graphic from the program's library: TRUE on OK, with an option that holds a
// copy of the chosen graphic (none when the library has no graphic of that name).
BOOL EditLibraryGraphic(CPaletteBar& bar, int nCommand) {
    auto* pOption = dynamic_cast<CObjectToolOptions*>(bar.FindTool(nCommand));
    auto* pShown = pOption != nullptr ? dynamic_cast<CGroupShape*>(pOption->m_pObject.get()) : nullptr;
    CGraphicLibraryDlg dialog(pShown != nullptr ? pShown->m_name : CString(), nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    auto pNew = std::make_unique<CObjectToolOptions>();
    if (const CGroupShape* pFound = GetGraphicLibrary().Find(dialog.m_chosenName))
        pNew->m_pObject.reset(const_cast<CGroupShape*>(pFound)->CloneOffset(CPoint(0, 0), 0));
    if (bar.SetTool(nCommand, pNew.get()))
        pNew.release();
    return TRUE;
}

// Cancel drops the option and falls back to the first button.
void ChooseLibraryGraphic(CPaletteBar& bar, int nCommand) {
    if (EditLibraryGraphic(bar, nCommand)) {
        bar.SetReturnFlag(TRUE);
        return;
    }
    bar.ClearToolFor(nCommand);
    bar.SelectButton(0, nullptr);
}

// A record for the command's dialog: a copy of the option when it is of the record's class, else
// a new one (an option of another class goes first).
template <class TRecord>
std::unique_ptr<TRecord> RecordFromOption(CPaletteBar& bar, int nCommand) {
    auto pRecord = std::make_unique<TRecord>();
    CObject* pOption = bar.FindTool(nCommand);
    if (auto* pExisting = dynamic_cast<TRecord*>(pOption))
        pRecord->CopyFrom(*pExisting);
    else if (pOption != nullptr)
        bar.ClearToolFor(nCommand);
    return pRecord;
}

// OK keeps the edited record as the command's option and returns to selecting after a placement;
// anything else drops the record and the option and falls back to the first button.
template <class TRecord>
void KeepRecordOnOk(CPaletteBar& bar, int nCommand, std::unique_ptr<TRecord> pRecord, INT_PTR nResult) {
    if (nResult != IDOK) {
        bar.ClearToolFor(nCommand);
        bar.SelectButton(0, nullptr);
        return;
    }
    if (bar.SetTool(nCommand, pRecord.get()))
        pRecord.release();
    bar.SetReturnFlag(TRUE);
}

// The font slot of a symbol or drawing document's texts: the frame font in a frame drawing.
int TextFontSlotOf(CDesignTypeDocBase* pDoc) {
    CModelObject* pObject = pDoc != nullptr ? pDoc->GetDesignObject() : nullptr;
    if (pObject == nullptr)
        return kTextFontSlot;
    CStatus status;
    return pObject->GetKind(status) == kFrameDrawingKind ? kFrameTextFontSlot : kTextFontSlot;
}

} // namespace

CWnd* CreatePaletteOverMainFrame(CPaletteBar* pBar) {
    std::unique_ptr<CPaletteBar> pOwned(pBar);
    CWnd* pMain = AfxGetMainWnd();
    CRect rect(0, 0, 0, 0);
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->GetWindowRect(&rect);
    const int x = rect.right - (rect.right - rect.left) / 3;
    const int y = rect.top + (rect.bottom - rect.top) / 3;
    if (!pOwned->CreatePalette(pMain, x, y, TRUE, FALSE))
        return nullptr;
    return pOwned.release();
}

// ---- CSheetPaletteBar -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSheetPaletteBar, CPaletteBar)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CSheetPaletteBar::CSheetPaletteBar() : CPaletteBar(LookupTemplateById(4003)) {}

BOOL CSheetPaletteBar::CreatePalette(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag) {
    if (!CreateWithButtons(*this, IDB_SHEET_PALETTE, kSheetPaletteCommands, pParentWnd, x, y, bToggle, bDrag))
        return FALSE;
    AddEntry(ID_TOOL_NET_SYMBOL);
    AddEntry(ID_TOOL_BITMAP);
    AddEntry(ID_TOOL_NOTE_SYMBOL);
    SelectButton(0, nullptr);
    return TRUE;
}

void CSheetPaletteBar::SelectButton(int nIndex, CDocument* pDoc) {
    SelectWithStatusText(*this, kSheetPaletteTexts, nIndex, pDoc);
}

void CSheetPaletteBar::SyncToolButtons(BOOL bEnable) {
    for (int nIndex = kFirstDesignButton; nIndex <= kLastDesignButton && nIndex < m_nCount; ++nIndex) {
        EnableButton(nIndex, bEnable);
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect);
    }
    const int nChecked = GetCheckedButton();
    if (!bEnable && nChecked >= kFirstDesignButton && nChecked <= kLastDesignButton)
        SelectButton(0, nullptr);
}

void CSheetPaletteBar::OnClose() {
    HideFromCurrentDocument(*this);
}

void CSheetPaletteBar::OnSelectCommand(int nCommand, CDocument* pDocument) {
    CPaletteBar::OnSelectCommand(nCommand, pDocument);
    auto* pSheet = dynamic_cast<CSheetDoc*>(DocumentOrCurrent(*this, pDocument));
    const int nCurrent = GetCurrentCommand();
    if (nCurrent != static_cast<int>(ID_TOOL_PIN) && nCurrent != kPalettePointerCommand &&
        pSheet != nullptr && pSheet->HasHighlight())
        pSheet->SetHighlight(nullptr);
    switch (nCurrent) {
    case ID_TOOL_TEXT:
    case ID_TOOL_LABEL: {
        const BOOL bText = nCurrent == static_cast<int>(ID_TOOL_TEXT);
        const auto* pOption = dynamic_cast<CFontToolOptions*>(FindTool(nCurrent));
        TextToolSetup setup;
        setup.nTemplate = bText ? kTextToolDialog : kLabelToolDialog;
        setup.pModel = pSheet != nullptr ? pSheet->GetModelDocument() : nullptr;
        setup.nFontSlot = bText ? kTextFontSlot : kLabelFontSlot;
        setup.nStyle = bText && pSheet != nullptr ? pSheet->GetToolColor(nCurrent) : kLabelToolStyle;
        setup.bFontFromDocument = pOption == nullptr || pOption->m_pModelDoc != nullptr;
        ChooseTextToolOptions(*this, nCurrent, setup);
        break;
    }
    case ID_TOOL_CONNECTOR:
    case ID_TOOL_PIN_MARK:
        SetTool(nCurrent, nullptr);
        m_bReturnToSelect = TRUE;
        break;
    case ID_TOOL_MARKER:
        m_bReturnToSelect = TRUE;
        break;
    case ID_TOOL_PIN:
        EditPinText(pSheet);
        break;
    case ID_TOOL_BLOCK:
        EditBlock();
        break;
    case ID_TOOL_INSTANCE:
        ChooseInstance();
        break;
    case ID_TOOL_NOTE_SYMBOL:
        EnterPlacedName();
        break;
    case ID_TOOL_NET_SYMBOL:
        ChooseDrawing(nCurrent, kNetSymbolMode);
        break;
    case ID_TOOL_SYMBOL_5:
        ChooseDrawing(nCurrent, kSymbolMode5);
        break;
    case ID_TOOL_SYMBOL_6:
        ChooseDrawing(nCurrent, kSymbolMode6);
        break;
    case ID_TOOL_SYMBOL:
        ChooseDrawing(nCurrent, kSymbolMode);
        break;
    default:
        break;
    }
}

void CSheetPaletteBar::EditPinText(CSheetDoc* pSheet) {
    // A block that is highlighted, or selected alone, takes a pin; without one the command places
    // a symbol.
    if (pSheet != nullptr && !pSheet->HasHighlight() && pSheet->GetSelectionCount() == 1) {
        auto* pBlock = dynamic_cast<CPlacedShape*>(pSheet->GetSingle(FALSE));
        if (pBlock != nullptr && pBlock->GetType() == kBlockShapeType) {
            // The views repaint where the block's selection handles were.
            pSheet->DeselectAll(TRUE, FALSE, FALSE);
            pSheet->SetHighlight(pBlock);
        }
    }
    if (pSheet == nullptr || !pSheet->HasHighlight()) {
        ChooseDrawing(ID_TOOL_PIN, kPinSymbolMode);
        return;
    }
    std::unique_ptr<CBlockPinRecord> pRecord = RecordFromOption<CBlockPinRecord>(*this, ID_TOOL_PIN);
    CTextDlg4129 dialog(pRecord.get(), nullptr);
    KeepRecordOnOk(*this, ID_TOOL_PIN, std::move(pRecord), dialog.DoModal());
}

void CSheetPaletteBar::EditBlock() {
    auto* pExisting = dynamic_cast<CNamedRecord*>(FindTool(ID_TOOL_BLOCK));
    auto pRecord = pExisting != nullptr ? std::make_unique<CNamedRecord>(*pExisting)
                                        : std::make_unique<CNamedRecord>(CString(), kNewBlockKind);
    CBlockDlg dialog(pRecord.get(), nullptr);
    if (dialog.DoModal() != IDOK) {
        ClearToolFor(ID_TOOL_BLOCK);
        SelectButton(0, nullptr);
        return;
    }
    if (SetTool(ID_TOOL_BLOCK, pRecord.get()))
        pRecord.release();
    // The palette stays on the block tool after a placement.
    m_bReturnToSelect = FALSE;
}

void CSheetPaletteBar::ChooseInstance() {
    // The picker starts on the part chosen last, opened again from its file.
    auto* pRef = dynamic_cast<CPlacementRef*>(FindTool(ID_TOOL_INSTANCE));
    CDrawing* pDrawing = pRef != nullptr ? OpenRefDrawing(*pRef) : nullptr;
    CListEntry* pEntry = pRef != nullptr ? OpenRefListItem(*pRef) : nullptr;
    auto pDialog = std::make_unique<CSymbolPickerDlg>(
        0, pDrawing, pEntry, pRef != nullptr ? pRef->m_strListName.GetString() : nullptr, nullptr, nullptr);
    if (pDialog->DoModal() != IDOK) {
        ClearToolFor(ID_TOOL_INSTANCE);
        SelectButton(0, nullptr);
        return;
    }
    auto pNew = std::make_unique<CPlacementRef>(pDialog->m_strName, pDialog->m_pDrawing, pDialog->m_pEntry);
    if (SetTool(ID_TOOL_INSTANCE, pNew.get()))
        pNew.release();
    m_bReturnToSelect = TRUE;
}

void CSheetPaletteBar::EnterPlacedName() {
    CSingleTextDlg dialog(nullptr);
    if (dialog.DoModal() == IDOK) {
        if (!dialog.m_strText.IsEmpty()) {
            auto pOption = std::make_unique<CTextToolOptions>(dialog.m_strText);
            if (SetTool(ID_TOOL_NOTE_SYMBOL, pOption.get()))
                pOption.release();
            m_bReturnToSelect = TRUE;
            return;
        }
        AfxMessageBox(IDS_PLACED_NAME_EMPTY, MB_OK | MB_ICONEXCLAMATION);
    }
    ClearToolFor(ID_TOOL_NOTE_SYMBOL);
    SelectButton(0, nullptr);
}

void CSheetPaletteBar::ChooseDrawing(int nCommand, int nMode) {
    CObject* pOption = FindTool(nCommand);
    auto* pRef = dynamic_cast<CDrawingReference*>(pOption);
    if (pOption != nullptr && pRef == nullptr) {
        ClearToolFor(nCommand);
    }
    auto* pSheet = dynamic_cast<CSheetDoc*>(DocumentOrCurrent(*this, nullptr));
    CModelDocument* pOwn = pSheet != nullptr ? pSheet->GetModelDocument() : nullptr;
    CDrawing* pDrawing =
        pRef != nullptr
            ? ResolveDrawingReference(*pRef, pOwn != nullptr ? pOwn->GetModelEngine() : nullptr, pOwn)
            : nullptr;
    auto pDialog = std::make_unique<CDrawingPickerDlg>(nMode, pDrawing, nullptr, nullptr);
    if (pDialog->DoModal() != IDOK || pDialog->m_pDrawing == nullptr) {
        ClearToolFor(nCommand);
        SelectButton(0, nullptr);
        return;
    }
    CStatus status;
    CModelDocument* pDocument = pDialog->m_pDrawing->GetDocument(status);
    auto pNew = std::make_unique<CDrawingReference>(
        pDialog->m_pDrawing->GetName(status),
        pDocument != nullptr ? pDocument->GetPathName().GetString() : "", pDialog->m_strText);
    if (SetTool(nCommand, pNew.get()))
        pNew.release();
    m_bReturnToSelect = TRUE;
}

// ---- CDesignTypePaletteBar ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDesignTypePaletteBar, CPaletteBar)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CDesignTypePaletteBar::CDesignTypePaletteBar() : CPaletteBar(LookupTemplateById(4006)) {}

BOOL CDesignTypePaletteBar::CreatePalette(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag) {
    if (!CreateWithButtons(*this, IDB_SYMBOL_PALETTE, kSymbolPaletteCommands, pParentWnd, x, y, bToggle,
                           bDrag))
        return FALSE;
    AddEntry(ID_TOOL_BITMAP);
    SelectButton(0, nullptr);
    return TRUE;
}

void CDesignTypePaletteBar::SelectButton(int nIndex, CDocument* pDoc) {
    SelectWithStatusText(*this, kSymbolPaletteTexts, nIndex, pDoc);
}

void CDesignTypePaletteBar::OnClose() {
    HideFromCurrentDocument(*this);
}

void CDesignTypePaletteBar::OnSelectCommand(int nCommand, CDocument* pDocument) {
    CPaletteBar::OnSelectCommand(nCommand, pDocument);
    auto* pDoc = dynamic_cast<CDesignTypeDocBase*>(DocumentOrCurrent(*this, pDocument));
    const int nCurrent = GetCurrentCommand();
    switch (nCurrent) {
    case ID_TOOL_TEXT: {
        TextToolSetup setup;
        setup.pModel = pDoc != nullptr ? pDoc->GetModelDocument() : nullptr;
        setup.nFontSlot = TextFontSlotOf(pDoc);
        setup.nStyle = pDoc != nullptr ? pDoc->GetToolColor(nCurrent) : 0;
        ChooseTextToolOptions(*this, nCurrent, setup);
        break;
    }
    case ID_TOOL_STAMP:
        ChooseLibraryGraphic(*this, nCurrent);
        break;
    case ID_TOOL_SYMBOL_PIN:
        EditPin();
        break;
    case ID_TOOL_PIN_ROW:
        EditPinRow();
        break;
    default:
        break;
    }
}

void CDesignTypePaletteBar::EditPin() {
    std::unique_ptr<CAttrRecord> pRecord = RecordFromOption<CAttrRecord>(*this, ID_TOOL_SYMBOL_PIN);
    CObjectDlg4053 dialog(pRecord.get(), nullptr, nullptr);
    KeepRecordOnOk(*this, ID_TOOL_SYMBOL_PIN, std::move(pRecord), dialog.DoModal());
}

void CDesignTypePaletteBar::EditPinRow() {
    std::unique_ptr<CPinRowRecord> pRecord = RecordFromOption<CPinRowRecord>(*this, ID_TOOL_PIN_ROW);
    CObjectDlg4056 dialog(pRecord.get(), nullptr);
    KeepRecordOnOk(*this, ID_TOOL_PIN_ROW, std::move(pRecord), dialog.DoModal());
}

// ---- CAuxPaletteBar -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAuxPaletteBar, CPaletteBar)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CAuxPaletteBar::CAuxPaletteBar() : CPaletteBar(LookupTemplateById(4012)) {}

BOOL CAuxPaletteBar::CreatePalette(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag) {
    if (!CreateWithButtons(*this, IDB_DRAWING_PALETTE, kDrawingPaletteCommands, pParentWnd, x, y, bToggle,
                           bDrag))
        return FALSE;
    AddEntry(ID_TOOL_BITMAP);
    SelectButton(0, nullptr);
    return TRUE;
}

void CAuxPaletteBar::SelectButton(int nIndex, CDocument* pDoc) {
    SelectWithStatusText(*this, kDrawingPaletteTexts, nIndex, pDoc);
}

void CAuxPaletteBar::OnClose() {
    HideFromCurrentDocument(*this);
}

void CAuxPaletteBar::OnSelectCommand(int nCommand, CDocument* pDocument) {
    CPaletteBar::OnSelectCommand(nCommand, pDocument);
    auto* pDoc = dynamic_cast<CDesignTypeDocBase*>(DocumentOrCurrent(*this, pDocument));
    switch (GetCurrentCommand()) {
    case ID_TOOL_TEXT: {
        // The drawing's text tool keeps the text of an earlier choice, not its font, and a
        // cancelled choice keeps the earlier option.
        TextToolSetup setup;
        setup.pModel = pDoc != nullptr ? pDoc->GetModelDocument() : nullptr;
        setup.nFontSlot = TextFontSlotOf(pDoc);
        setup.nStyle = pDoc != nullptr ? pDoc->GetToolColor(ID_TOOL_TEXT) : 0;
        setup.bPreloadFont = FALSE;
        ChooseTextToolOptions(*this, nCommand, setup);
        break;
    }
    case ID_TOOL_STAMP:
        ChooseLibraryGraphic(*this, ID_TOOL_STAMP);
        break;
    default:
        break;
    }
}
