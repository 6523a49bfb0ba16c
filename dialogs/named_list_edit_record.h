// CNamedListEditRecord: everything the named-list dialog edits about one named list (a symbol),
// held outside the database. A named list (kind 31) is a group of entries (kind 32, the parts);
// each entry carries a short suffix and refers to a string-list item (kind 6) that names the
// titled drawings (kind 24) of its views: the primary view "<item>.<6275>" and optionally the
// alternate view "<item>.<4732>". Either every entry refers to one shared item named like the
// list, or each entry has an item of its own named list name plus suffix.
//
// A record is unbound (no drawing) when it describes a list still to be made: the creation command
// fills it through the dialog, makes the list, its items and drawings, then binds it (SetTarget)
// and applies it. Bound, it is loaded from the database and written back in one step (Apply),
// which throws a status exception at the first failing call and leaves what it wrote.
//
// The view text (m_listText1) is what every drawing of the list carries as its third text
// (CTitledDrawing::SetText3, the drawing's property 3401); the drawing texts of a shared symbol
// are the drawings' first and second texts (properties 3451, 3452), and the property value the
// drawings' user property 3836.
#pragma once

#include "platform/afx/collections/list.h"
#include "platform/afx/core/string.h"

#include <memory>

class CDesignList;
class CListEntry;
class CModelObject;
class CNamedList;
class CStringListItem;
class CTitledDrawing;

// Entry suffixes: letters A..Z up to this many entries, numbers beyond.
constexpr int kNamedListMaxLetterEntries = 26;
constexpr int kNamedListMaxNameLength = 31;

class CNamedListEditRecord {
public:
    // Unbound. A null text gives an empty one. The creation command passes an empty name and
    // second text, its default view text, and 1, 1, 0, 1.
    CNamedListEditRecord(const char* lpszName, const char* lpszListText2, const char* lpszListText1,
                         int useLetters, int sharedSymbol, int hasAlternate, int entryCount);
    // Bound to the drawing and its entry, and loaded.
    CNamedListEditRecord(CTitledDrawing* pDrawing, CListEntry* pEntry);
    // The texts, the four numbers and a copy of the attributes; unbound, without aliases.
    CNamedListEditRecord(const CNamedListEditRecord& other);
    CNamedListEditRecord& operator=(const CNamedListEditRecord& other);
    virtual ~CNamedListEditRecord();

    // Binds the record; the attribute list follows the entry's list (made when there is none).
    void SetTarget(CTitledDrawing* pDrawing, CListEntry* pEntry);
    bool IsBound() const { return m_drawing != nullptr; }
    // Whether every entry of the list refers to the same item as the bound entry.
    bool SharesOneSymbol() const;
    // The list of the bound entry; null when unbound.
    CNamedList* GetList() const;

    // From the database; nothing while unbound.
    void Load();
    // Into the database; nothing while unbound. A failing call throws its status.
    void Apply();

    // The suffix of entry i of n: empty for one entry, else a letter or the number i + 1.
    static CString EntrySuffix(int nIndex, int nCount, bool bLetters);
    // Whether a suffix reads as a letter suffix: not empty and not a number.
    static bool IsLetterSuffix(const CString& suffix);

    CString m_name;
    CString m_listText1; // the list's second text and every drawing's view text
    CString m_listText2; // the list's fourth text
    CString m_drawingText1;
    CString m_drawingText2;
    CString m_propertyValue;
    int m_useLetters = 1;
    int m_sharedSymbol = 1;
    int m_hasAlternate = 0;
    int m_entryCount = 1;
    CTitledDrawing* m_drawing = nullptr;       // not owned
    CListEntry* m_entry = nullptr;             // not owned
    std::unique_ptr<CDesignList> m_attributes; // the list's user attributes
    CStringList m_aliases{10};                 // further names of the list in the document

private:
    void CopyValues(const CNamedListEditRecord& other);
    void ApplyAlternateDrawings(CNamedList* pList, CStringListItem* pSymbol);
    void AddAlternateDrawings(CNamedList* pList, CStringListItem* pSymbol);
    void RemoveAlternateDrawings(CNamedList* pList, CStringListItem* pSymbol);
    void ApplySharedSymbol(CNamedList* pList, CStringListItem* pSymbol);
    void ApplyAliases(CNamedList* pList);
};
