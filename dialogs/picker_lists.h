// What the drawing and symbol pickers and the library browser share: the library documents' list
// box filled from a list of paths (a path that no longer opens leaves the list), the title a
// document is listed by, the selected entries of a multiple-selection list, and the list of the
// names found in the selected documents.
#pragma once

#include "platform/afx/collections/list.h"
#include "platform/afx/core/string.h"
#include "platform/afx/windows/controls.h"

#include <vector>

class CModelDocument;
class CModelEngine;

// The running application's engine, or null.
CModelEngine* PickerEngine();
CString PickerText(UINT nID);
CString PickerDocumentTitle(CModelDocument* pDocument);
// One entry per path that opens, titled by its document and holding it as item data.
void FillPickerDocumentList(CListBox& list, CStringList& paths);
// The add button of a library documents' list: the open-file dialog of design files (texts 4708,
// 4709, 7048) in rLastDir, the program's library folder until a first add; a picked file whose
// title no entry carries is opened, its path handed to pfnAddPath and its entry made the only one
// selected. rLastDir becomes the file's folder, without a trailing separator unless it is the
// root. TRUE when an entry was added.
BOOL AddPickedDocument(CListBox& list, CString& rLastDir, void (*pfnAddPath)(LPCSTR), CWnd* pParent);
// The indexes of a multiple-selection list's selected entries, in list order.
std::vector<int> PickerSelectedIndexes(const CListBox& list);

// What a picker's name entry stands for: the element of that name in its document.
struct CPickerEntry {
    CString name;
    CModelDocument* pDocument;
};
// The text a name is listed by: with more than one document selected in the documents' list, the
// name and its document's title.
CString PickerEntryText(const CString& name, CModelDocument* pDocument, const CListBox& documents);
// Selects the documents of those titles that the list holds.
void SelectPickerTitles(CListBox& documents, const CStringList& titles);
// Deletes the entries' records (CPickerEntry) and empties the list; nothing without a window.
void FreePickerEntries(CListBox& list);
// Appends the names of a collection kind in the documents selected in the documents' list that
// match the filter, each entry holding a new CPickerEntry; with more than one document selected,
// each text ends with its document's title.
void AppendPickerNames(CListBox& list, const CListBox& documents, int nCollectionKind, const CString& filter);
// The selected entry when its name is the text without regard to case, else null.
const CPickerEntry* SelectedPickerEntry(const CListBox& list, const CString& name);
// How many entries have the text for their name without regard to case; rpLast the last of them.
int CountPickerEntries(const CListBox& list, const CString& name, const CPickerEntry*& rpLast);
// As the user types a name: the first entry that starts with it scrolls to the top unless it is
// that name; nothing without a window.
void ScrollToPickerName(CListBox& list, const CString& typed);
// The titles of the selected documents, in place of what the list of titles held.
void KeepPickerTitles(const CListBox& documents, CStringList& rTitles);
