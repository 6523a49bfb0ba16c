/*
 * Turns a button click or a command number into the palette's current command, and keeps the
 * option objects that belong to the tool commands. A click passes from OnButtonSelected through
 * SelectButton to OnSelectCommand; PressCommand starts from the command and joins the same path. A
 * cancelled or refused bitmap prompt re-enters that path with button 0. Options live in m_entries,
 * so a command needs an entry, made from the buttons or by AddEntry, before SetTool accepts an
 * object for it.
 */
#include "documents/drawing/palette_bar.h"

#include "app/palette_doc_template.h"
#include "documents/drawing/drawing_doc.h"
#include "foundation/error_report.h"
#include "graphics/objects/bitmap.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/handle.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFontToolOptions, CObject)
IMPLEMENT_DYNAMIC(CTextToolOptions, CObject)
IMPLEMENT_DYNAMIC(CObjectToolOptions, CObject)
IMPLEMENT_DYNAMIC(CPaletteBar, CButtonBar)

BEGIN_MESSAGE_MAP(CPaletteBar, CButtonBar)
ON_WM_KEYDOWN()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CObjectToolOptions::CObjectToolOptions(CDrawObj* pObject) : m_pObject(pObject) {}

// Defined here, where CDrawObj is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete the graphic.
CObjectToolOptions::~CObjectToolOptions() = default;

CPaletteBar::CPaletteBar(CPaletteDocTemplate* pTemplate) : m_pTemplate(pTemplate) {}

CPaletteBar::~CPaletteBar() = default;

void CPaletteBar::OnButtonSelected(int nIndex, int nFlag) {
    (void)nFlag;
    SelectButton(nIndex, nullptr);
}

void CPaletteBar::SelectButton(int nIndex, CDocument* pDoc) {
    // The check comes first because GetCheckedCommand reads the button that is checked now.
    SetCheckedButton(nIndex);
    OnSelectCommand(GetCheckedCommand(), pDoc);
}

CDrawingDoc* CPaletteBar::ResolveDocument(CDocument* pDoc) const {
    if (pDoc == nullptr && m_pTemplate != nullptr)
        pDoc = m_pTemplate->GetExtraObject();
    // Gives null for a null pointer as well as for a document of another class, so callers test
    // just the result.
    return DYNAMIC_DOWNCAST(CDrawingDoc, pDoc);
}

void CPaletteBar::OnSelectCommand(int nCommand, CDocument* pDocument) {
    CDrawingDoc* pDoc = ResolveDocument(pDocument);
    if (pDoc != nullptr)
        pDoc->DropActiveTool();
    m_nCurrentCommand = nCommand;
    switch (nCommand) {
    case kSelectToolCommand:
        m_bReturnToSelect = FALSE;
        if (pDoc != nullptr)
            pDoc->OnSelectionCounts(pDoc->GetSelectionCount(), pDoc->CountObjects());
        break;
    case kBitmapToolCommand:
        // A cancelled prompt calls SelectButton(0) and so runs this method again inside this call:
        // 2141 is recorded, then the first button's command replaces it. Code added after the
        // switch must not assume that m_nCurrentCommand still equals nCommand.
        PromptForBitmap();
        break;
    case kReturnToSelectCommand:
        m_bReturnToSelect = TRUE;
        break;
    default:
        m_bReturnToSelect = FALSE;
        break;
    }
}

void CPaletteBar::PromptForBitmap() {
    // The cast is unchecked: whatever is stored under this command must be a CFontToolOptions.
    auto* pOptions = static_cast<CFontToolOptions*>(FindTool(kBitmapToolCommand));
    CString defaultExt;
    CString filter;
    CString title;
    defaultExt.LoadString(2382);
    filter.LoadString(2383);
    title.LoadString(2123);
    CFileDialog dialog(TRUE, defaultExt,
                       pOptions != nullptr ? static_cast<LPCSTR>(pOptions->m_strText) : nullptr,
                       OFN_HIDEREADONLY, filter, nullptr);
    // The dialog structure holds only the pointer, so title has to outlive DoModal.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK) {
        SelectButton(0, nullptr);
        return;
    }
    const CString path = dialog.GetPathName();
    BITMAPFILEHEADER header{};
    // Opened just to test that the file is usable; the handle is closed again and only the path is
    // kept.
    HANDLE hFile = CDrawBitmap::OpenBitmapFile(path, &header);
    if (hFile == INVALID_HANDLE_VALUE) {
        ShowErrorId(2311, TRUE, nullptr);
        SelectButton(0, nullptr);
        return;
    }
    CloseHandle(hFile);
    if (pOptions == nullptr) {
        pOptions = new CFontToolOptions;
        // On TRUE the entry owns the new options. On FALSE the command has no entry and ownership
        // stays here, hence the delete.
        if (!SetTool(kBitmapToolCommand, pOptions)) {
            delete pOptions;
            return;
        }
    }
    pOptions->m_strText = path;
    m_bReturnToSelect = TRUE;
}

void CPaletteBar::PressCommand(int nCommand, CDocument* pDoc) {
    const auto it = std::find(m_commandIDs.begin(), m_commandIDs.end(), static_cast<WORD>(nCommand));
    // The range test guards against the cast to WORD: 67677 would be cut to 2141 and match the
    // bitmap button.
    if (it != m_commandIDs.end() && nCommand >= 0 && nCommand <= 0xffff) {
        SelectButton(static_cast<int>(it - m_commandIDs.begin()), pDoc);
        return;
    }
    // Runs the first button's whole selection, then records nCommand over it, so the checked
    // button and GetCurrentCommand differ afterwards.
    SelectButton(0, nullptr);
    OnSelectCommand(nCommand, pDoc);
}

BOOL CPaletteBar::OffersCommand(int nCommand) const {
    return nCommand >= 0 && nCommand <= 0xffff &&
           std::find(m_commandIDs.begin(), m_commandIDs.end(), static_cast<WORD>(nCommand)) !=
               m_commandIDs.end();
}

BOOL CPaletteBar::SetButtons(UINT nBitmapID, const UINT* lpIDArray, int nIDCount, int nWrap) {
    // Deletes the option objects of the previous buttons too; if loading then fails, the bar is
    // left without entries.
    DeleteAllEntries();
    if (!CButtonBar::SetButtons(nBitmapID, lpIDArray, nIDCount, nWrap))
        return FALSE;
    AddEntriesForButtons();
    return TRUE;
}

BOOL CPaletteBar::SetButtonsWithBitmaps(const UINT* lpBitmapIDs, const UINT* lpIDArray, int nIDCount,
                                        int nWrap) {
    DeleteAllEntries();
    if (!CButtonBar::SetButtonsWithBitmaps(lpBitmapIDs, lpIDArray, nIDCount, nWrap))
        return FALSE;
    AddEntriesForButtons();
    return TRUE;
}

void CPaletteBar::AddEntry(int nCommand) {
    if (FindEntry(nCommand) == nullptr)
        m_entries.push_back(Entry{nCommand, nullptr});
}

// Does not look for duplicates, so both callers clear the list first. For a repeated ID, FindEntry
// returns the first entry.
void CPaletteBar::AddEntriesForButtons() {
    for (WORD nId : m_commandIDs)
        m_entries.push_back(Entry{nId, nullptr});
}

CPaletteBar::Entry* CPaletteBar::FindEntry(int nCommand) {
    for (Entry& entry : m_entries) {
        if (entry.nCommand == nCommand)
            return &entry;
    }
    return nullptr;
}

const CPaletteBar::Entry* CPaletteBar::FindEntry(int nCommand) const {
    return const_cast<CPaletteBar*>(this)->FindEntry(nCommand);
}

// The entry keeps ownership; the pointer dies with the next SetTool of another object,
// ClearToolFor or DeleteAllEntries.
CObject* CPaletteBar::FindTool(int nCommand) const {
    const Entry* pEntry = FindEntry(nCommand);
    return pEntry != nullptr ? pEntry->pOptions.get() : nullptr;
}

BOOL CPaletteBar::SetTool(int nCommand, CObject* pObject) {
    Entry* pEntry = FindEntry(nCommand);
    if (pEntry == nullptr)
        return FALSE;
    // Resetting to the object already held would delete it and leave the entry pointing at freed
    // memory.
    if (pEntry->pOptions.get() != pObject)
        pEntry->pOptions.reset(pObject);
    return TRUE;
}

void CPaletteBar::ClearToolFor(int nCommand) {
    if (Entry* pEntry = FindEntry(nCommand))
        pEntry->pOptions.reset();
}

void CPaletteBar::DeleteAllEntries() {
    m_entries.clear();
}

void CPaletteBar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Other keys, and Escape without a current drawing document, go on to the base class.
    CDrawingDoc* pDoc = nChar == VK_ESCAPE ? ResolveDocument(nullptr) : nullptr;
    if (pDoc == nullptr) {
        CButtonBar::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    pDoc->ReleaseActiveTool(static_cast<int>(nRepCnt));
}

void CPaletteBar::OnClose() {
    if (m_pTemplate != nullptr)
        m_pTemplate->HidePaletteBar(TRUE);
}
