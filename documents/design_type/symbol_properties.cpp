/*
 * Runs the settings dialog of the open symbol and then refreshes whatever the result has made
 * stale. EditSymbolProperties notes the names, texts and part count before the dialog opens, and
 * after OK compares the symbol with those notes to decide what to redo. The steps build on each
 * other: the rename comes first, then the page's drawing and current part, then the grid, and last
 * the project's tree and the title. A CException thrown once the dialog is being set up ends in a
 * single report.
 */
#include "documents/design_type/symbol_properties.h"

#include "app/symbol_doc.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dialogs/named_list_dialog.h"
#include "dialogs/named_list_edit_record.h"
#include "documents/design/design_doc.h"
#include "documents/design_type/grid_view.h"
#include "documents/sheet/sheet_doc_base.h"
#include "foundation/app_exception.h"
#include "foundation/resource_text.h"
#include "foundation/status.h"
#include "platform/afx/core/exception.h"
#include "platform/win/kernel/crt.h"

#include <algorithm>

namespace {

BOOL SameBytes(const CString& a, const CString& b) {
    return _mbscmp(reinterpret_cast<const unsigned char*>(a.GetString()),
                   reinterpret_cast<const unsigned char*>(b.GetString())) == 0;
}

// An entry that comes back null with a successful status is still an error here, so it is thrown
// as WD_E_NOT_FOUND instead of being dereferenced.
CString SecondTextOfEntry0(CNamedList* pSymbol) {
    CStatus status;
    CListEntry* pEntry = pSymbol->GetItem(0, status);
    if (pEntry == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
    CStatus text;
    return pEntry->GetSecondText(text);
}

// The project document of the symbol: its own, else that of the sheet that opened it.
CDesignDoc* ProjectOf(CDesignTypeDoc* pDoc) {
    if (auto* pProject = dynamic_cast<CDesignDoc*>(pDoc->GetDesignDocument()))
        return pProject;
    if (auto* pSheet = dynamic_cast<CSheetDocBase*>(pDoc->GetOwningSheet()))
        return dynamic_cast<CDesignDoc*>(pSheet->GetDesignDocument());
    return nullptr;
}

// Whether the part is one of the first nCount entries (compared by address: a removed part is
// gone and is not looked at).
BOOL AmongFirst(CNamedList* pSymbol, const CListEntry* pPart, int nCount) {
    // The smaller of nCount and the array size bounds the loop, so a count larger than the array
    // cannot index past its end; a count of 0 answers FALSE.
    const CShortPtrArray& entries = pSymbol->GetEntries();
    for (int i = 0; i < std::min(nCount, entries.GetSize()); ++i)
        if (entries[i] == pPart)
            return TRUE;
    return FALSE;
}

} // namespace

std::vector<CString> ReferringNames(CNamedList* pSymbol) {
    std::vector<CString> names;
    if (pSymbol == nullptr)
        return names;
    CListRef ref(pSymbol);
    for (;;) {
        // Each pass asks the same CListRef for its next name with a fresh status; an empty name or
        // a failure ends the list, and the names gathered so far are returned.
        CStatus status;
        const CString& name = ref.GetName(status);
        if (name.IsEmpty() || status.IsFailure())
            break;
        names.push_back(name);
    }
    return names;
}

bool ReferringNamesChanged(const std::vector<CString>& before, const std::vector<CString>& after) {
    if (before.size() != after.size())
        return true;
    // With equal counts, looking up the new names among the old ones is enough as long as no name
    // repeats: {A, B} to {A, C} is found through C, while {B, A} counts as unchanged because order
    // is ignored.
    for (const CString& name : after)
        if (std::none_of(before.begin(), before.end(), [&](const CString& b) { return SameBytes(b, name); }))
            return true;
    return false;
}

void EditSymbolProperties(CDesignTypeDoc* pDoc, CGridView* pGrid) {
    CNamedList* pSymbol = pDoc ? pDoc->GetSymbol() : nullptr;
    auto* pDrawing = pDoc ? dynamic_cast<CTitledDrawing*>(pDoc->GetCurrentDrawing()) : nullptr;
    CListEntry* pPart = pDoc ? pDoc->GetCurrentPart() : nullptr;
    if (pSymbol == nullptr || pDrawing == nullptr || pPart == nullptr)
        return;
    const CString word1 = LoadText(kFirstViewWord);
    const CString word2 = LoadText(kSecondViewWord);
    // Names and part count must be read before the dialog runs, since they are the only record of
    // the earlier state.
    const std::vector<CString> before = ReferringNames(pSymbol);
    CStatus status;
    const int oldCount = pSymbol->GetCount(status);
    try {
        CNamedListEditRecord record(pDrawing, pPart);
        CNamedListDlg4058 dialog(&record, pSymbol->GetOwner());
        const CString viewWord = pDoc->GetCurrentViewWord();
        const BOOL bWasSecondView = viewWord.CompareNoCase(word2) == 0;
        const CString oldName = pSymbol->GetName(status);
        const CString oldSecondText = pSymbol->GetSecondText();
        CString oldEntryText = SecondTextOfEntry0(pSymbol);
        if (dialog.DoModal() != IDOK)
            return;

        // The comparison is by bytes, so a change of case alone, such as "Gate" to "GATE", is a
        // rename, whereas the view words are compared without regard to case.
        const BOOL bRenamed = !SameBytes(record.m_name, oldName);
        if (bRenamed) {
            CStatus renamed;
            pSymbol->GetOwner()->RenameNamedListTree(renamed, pSymbol, record.m_name);
            if (renamed.IsFailure())
                ThrowStatusException(renamed);
            // Read again so that a text altered by the rename itself does not count as a change in
            // the comparison further down.
            oldEntryText = SecondTextOfEntry0(pSymbol);
            pDoc->SetModifiedFlag(TRUE);
        }
        CStatus counted;
        const int newCount = pSymbol->GetCount(counted);
        // The apply has deleted the second view the page showed: the drawing is not read again,
        // and the part's first view stands in (a part that is gone itself is left to the count's
        // rule below, in the first view).
        CString shownWord = viewWord;
        if (bWasSecondView && record.m_hasAlternate == 0) {
            pDoc->ForgetCurrentDrawing();
            shownWord = word1;
            if (AmongFirst(pSymbol, pPart, newCount))
                pDoc->SwitchToView(word1, pPart);
        }
        if (newCount != oldCount) {
            // The current part is asked for again because the switch above may have changed it.
            // Going from 4 parts to 2 with the fourth one current, the page moves to entry 0 in
            // the view it was showing; going from 2 to 4 keeps the page and only lays out the
            // grid.
            if (newCount < oldCount && !AmongFirst(pSymbol, pDoc->GetCurrentPart(), newCount)) {
                const BOOL bFirst = shownWord.CompareNoCase(word1) == 0;
                pDoc->ForgetCurrentDrawing();
                CStatus first;
                pDoc->SwitchToView(bFirst ? word1 : word2, pSymbol->GetItem(0, first));
            }
            if (pGrid != nullptr)
                pGrid->LayoutCells();
        } else if (!SameBytes(pSymbol->GetSecondText(), oldSecondText) ||
                   !SameBytes(SecondTextOfEntry0(pSymbol), oldEntryText)) {
            // The shapes show these texts: make them anew.
            CModelObject* pCurrent = pDoc->GetCurrentDrawing();
            CListEntry* pCurrentPart = pDoc->GetCurrentPart();
            // The drawing and part are fetched before the document forgets them, so that the same
            // pair can be selected again.
            pDoc->ForgetCurrentDrawing();
            pDoc->SelectSheetObject(pCurrent, pCurrentPart);
            if (pGrid != nullptr)
                pGrid->LayoutCells();
        }
        if (bRenamed || ReferringNamesChanged(before, ReferringNames(pSymbol))) {
            if (CDesignDoc* pProject = ProjectOf(pDoc)) {
                // Rebuilding the tree is bracketed by remembering and restoring the line
                // selection; the remembering has to come before the rebuild.
                pProject->RememberLineSelection();
                pProject->RebuildTree(FALSE);
                pProject->RestoreLineSelection();
            }
            pDoc->UpdateTitle();
        }
    } catch (CException* pException) {
        ReportCommandException(pException, kSymbolPropertiesFailed);
    }
}
