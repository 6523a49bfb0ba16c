// The item names that the named-list dialog's records share: loaded once at start-up from the
// string table, so that the dialog and the records it fills compare item names against one text.
#pragma once

#include "platform/afx/core/string.h"

// Name, first and second list text, shared symbol, alternate view, entry count, letters, and the
// two choice texts of the letters item (letters, numbers).
enum NamedListItemName : int {
    kNamedListName,
    kNamedListText1,
    kNamedListText2,
    kNamedListSharedSymbol,
    kNamedListHasAlternate,
    kNamedListEntryCount,
    kNamedListUseLetters,
    kNamedListLetters,
    kNamedListNumbers,
    kNamedListItemNameCount
};

// From strings 3402, 3401, 3494, 6285, 6286, 6287, 6288, 6289 and 6290, in that order.
void LoadNamedListItemNames();
const CString& GetNamedListItemName(NamedListItemName nName);
