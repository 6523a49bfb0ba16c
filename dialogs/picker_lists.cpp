/*
 * Keeps two linked list boxes: one of documents, whose item data are CModelDocument pointers, and
 * one of names, whose item data are heap-allocated CPickerEntry records. The selection in the
 * first decides which names AppendPickerNames adds to the second and whether their texts carry a
 * title, so lookups by name compare the record, not the text. A refill has to call
 * FreePickerEntries first, because appending clears nothing.
 */
#include "dialogs/picker_lists.h"

#include "app/design_app.h"
#include "dbcore/document/document_walkers.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dialogs/symbol_picker_dialog.h"
#include "documents/design/design_file_open.h"
#include "foundation/path_name.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"

#include <algorithm>

namespace {

constexpr UINT kDesignFilter = 4708, kDesignExtension = 4709, kAddTitle = 7048;
constexpr char kLibraryFolder[] = "library";

} // namespace

CModelEngine* PickerEngine() {
    CDesignApp* pApp = GetDesignApp();
    return pApp != nullptr ? pApp->GetEngine() : nullptr;
}

CString PickerText(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

// The title comes from the path alone, so same-titled files from two folders are listed alike.
CString PickerDocumentTitle(CModelDocument* pDocument) {
    return CPathName(pDocument->GetPathName()).m_strTitle;
}

void FillPickerDocumentList(CListBox& list, CStringList& paths) {
    list.ResetContent();
    CModelEngine* pEngine = PickerEngine();
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the node at here can be removed, so the walk survives
        // RemoveAt. Without an engine every path counts as unopened and is dropped.
        const POSITION here = pos;
        const CString path = paths.GetNext(pos);
        CStatus status;
        CModelDocument* pDocument = pEngine != nullptr ? pEngine->OpenDocument(path, status) : nullptr;
        if (pDocument == nullptr) {
            paths.RemoveAt(here);
            continue;
        }
        // A sorted list box inserts where the text belongs, so the document is attached at the
        // returned index.
        const int nIndex = list.AddString(PickerDocumentTitle(pDocument));
        list.SetItemDataPtr(nIndex, pDocument);
    }
}

std::vector<int> PickerSelectedIndexes(const CListBox& list) {
    const int nCount = list.GetSelCount();
    // GetSelCount answers LB_ERR, which is -1, for a single-selection list; the clamp turns that
    // into an empty vector instead of a huge size.
    std::vector<int> indexes(static_cast<size_t>(std::max(nCount, 0)));
    if (!indexes.empty())
        list.GetSelItems(nCount, indexes.data());
    return indexes;
}

CString PickerEntryText(const CString& name, CModelDocument* pDocument, const CListBox& documents) {
    if (documents.GetSelCount() <= 1 || pDocument == nullptr)
        return name;
    return name + g_pickerSeparator + PickerDocumentTitle(pDocument);
}

void SelectPickerTitles(CListBox& documents, const CStringList& titles) {
    for (POSITION pos = titles.GetHeadPosition(); pos != nullptr;) {
        const int nIndex = documents.FindStringExact(-1, titles.GetNext(pos));
        if (nIndex != LB_ERR)
            documents.SetSel(nIndex, TRUE);
    }
}

void FreePickerEntries(CListBox& list) {
    if (list.m_hWnd == nullptr)
        return;
    // The records go before ResetContent discards the pointers to them. Entries obtained from
    // SelectedPickerEntry or CountPickerEntries are invalid afterwards.
    for (int i = 0; i < list.GetCount(); ++i)
        delete static_cast<CPickerEntry*>(list.GetItemDataPtr(i));
    list.ResetContent();
}

void AppendPickerNames(CListBox& list, const CListBox& documents, int nCollectionKind,
                       const CString& filter) {
    for (const int nDocument : PickerSelectedIndexes(documents)) {
        auto* pDocument = static_cast<CModelDocument*>(documents.GetItemDataPtr(nDocument));
        CNameCursor names(pDocument, nCollectionKind);
        CStatus status;
        while (const CString* pName = names.Next(status)) {
            if (!MatchWildcard(filter, *pName, FALSE))
                continue;
            const int nIndex = list.AddString(PickerEntryText(*pName, pDocument, documents));
            list.SetItemDataPtr(nIndex, new CPickerEntry{*pName, pDocument});
        }
    }
}

const CPickerEntry* SelectedPickerEntry(const CListBox& list, const CString& name) {
    const int nSelected = list.GetCurSel();
    if (nSelected == LB_ERR)
        return nullptr;
    const auto* pEntry = static_cast<const CPickerEntry*>(list.GetItemDataPtr(nSelected));
    return pEntry->name.CompareNoCase(name) == 0 ? pEntry : nullptr;
}

// rpLast is written only on a match, so a result of 0 leaves the caller's value. With "Bolt"
// listed from two documents the result is 2 and rpLast is the later entry.
int CountPickerEntries(const CListBox& list, const CString& name, const CPickerEntry*& rpLast) {
    int nFound = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const auto* pEntry = static_cast<const CPickerEntry*>(list.GetItemDataPtr(i));
        if (pEntry->name.CompareNoCase(name) == 0) {
            rpLast = pEntry;
            ++nFound;
        }
    }
    return nFound;
}

void ScrollToPickerName(CListBox& list, const CString& typed) {
    if (list.m_hWnd == nullptr)
        return;
    const int nFound = typed.IsEmpty() ? LB_ERR : list.FindString(-1, typed);
    if (nFound == LB_ERR)
        return;
    // FindString matches prefixes without regard to case, but this comparison is exact: typing
    // "bol" or "bolt" scrolls to "Bolt", typing "Bolt" leaves the list where it is.
    if (static_cast<const CPickerEntry*>(list.GetItemDataPtr(nFound))->name != typed)
        list.SetTopIndex(nFound);
}

void KeepPickerTitles(const CListBox& documents, CStringList& rTitles) {
    rTitles.RemoveAll();
    for (const int nIndex : PickerSelectedIndexes(documents)) {
        CString title;
        documents.GetText(nIndex, title);
        rTitles.AddTail(title);
    }
}

BOOL AddPickedDocument(CListBox& list, CString& rLastDir, void (*pfnAddPath)(LPCSTR), CWnd* pParent) {
    CFileDialog dialog(TRUE, PickerText(kDesignExtension), nullptr, 0, PickerText(kDesignFilter), pParent);
    const CString title = PickerText(kAddTitle);
    // The dialog structure holds bare pointers, so title and rLastDir must stay alive and
    // unchanged until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    if (rLastDir.IsEmpty()) {
        GetAppDirectory(rLastDir);
        rLastDir += "\\";
        rLastDir += kLibraryFolder;
    }
    dialog.m_ofn.lpstrInitialDir = rLastDir;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CWaitCursor wait;
    const CString path = dialog.GetPathName();
    const CPathName parts(path);
    BOOL bAdded = FALSE;
    // A title already listed opens nothing and leaves the selection alone, yet rLastDir still
    // moves to the picked folder.
    if (list.FindStringExact(-1, parts.m_strTitle) == LB_ERR) {
        if (CModelDocument* pDocument = OpenDesignFile(path, TRUE, pParent)) {
            pfnAddPath(pDocument->GetPathName());
            list.SetSel(-1, FALSE);
            const int nIndex = list.AddString(PickerDocumentTitle(pDocument));
            list.SetItemDataPtr(nIndex, pDocument);
            list.SetSel(nIndex, TRUE);
            bAdded = TRUE;
        }
    }
    CString directory = parts.m_strDirectory;
    // A directory of "\parts\" becomes "\parts"; a lone "\" has length 1 and is kept, since the
    // drive alone would not name its root.
    if (directory.GetLength() > 1 && (directory.Right(1) == "\\" || directory.Right(1) == "/"))
        directory = directory.Left(directory.GetLength() - 1);
    rLastDir = parts.m_strDrive + directory;
    return bAdded;
}
