// What the parameter sets share. A set is a named collection of property items whose name is its
// profile section: it fills itself with its defaults, then takes what the profile holds
// (NotifyAllDetach); its owner saves it with NotifyAllAttach(FALSE).
#pragma once

#include "foundation/named_collection.h"

// Equal texts without regard to letter case (the key checks of the dialogs that keep a set).
BOOL IsSameNameNoCase(CString a, CString b);

// A kept text takes the place of the one the dialog offers only when it holds something.
void TakeKeptText(CString& rText, const CString& kept);

// The member of that id or name as the item class it was made as; null when the set has none (or
// it is of another class, which only a damaged set can hold).
template <class TItem>
TItem* FindSetItem(const CRegistryItem& set, DWORD nId) {
    return dynamic_cast<TItem*>(set.LookupById(nId));
}
template <class TItem>
TItem* FindSetItem(const CRegistryItem& set, LPCSTR lpszName) {
    return dynamic_cast<TItem*>(set.LookupByName(lpszName));
}
// The same for a set that may be missing (null then).
template <class TItem>
TItem* FindSetItem(const CRegistryItem* pSet, DWORD nId) {
    return pSet != nullptr ? FindSetItem<TItem>(*pSet, nId) : nullptr;
}

// The value of the member of that id or name, 0 when the set has no such member.
template <class TItem, class TKey>
int ReadSetValue(const CRegistryItem& set, TKey key) {
    const TItem* pItem = FindSetItem<TItem>(set, key);
    return pItem != nullptr ? pItem->GetValue() : 0;
}
// A new value for the member of that id or name; a set without it is left as it is.
template <class TItem, class TKey, class TValue>
void WriteSetValue(CRegistryItem& set, TKey key, TValue value) {
    if (TItem* pItem = FindSetItem<TItem>(set, key))
        pItem->SetValue(value);
}
