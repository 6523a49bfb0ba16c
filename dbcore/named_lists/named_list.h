// CNamedList (kind 31): an ordered sequence of list entries, a top-level element of the document's
// namedLists collection. CListEntry (kind 32): an entry with a name of its own, the name of the
// string-list item it refers to (of its document, or of the list's source document) and a sparse
// row of values, each a text with a small code. Other elements refer to an entry by its index in
// the list and to a value by its position, so positions are kept stable.
//
// Named-list record, first layout:
//     base part, name, sourceDocument, secondText, thirdText, fourthText (strings),
//     int16 N, N entry records
// Second layout: first every distinct target item's drawings and the item itself (their own
// second-layout records), then the second-layout base part and the same fields; the entries are
// always written in the first layout.
// Entry record: base part, entryName, targetName (strings), int16 N, N slots: an empty slot is the
// length -1 alone, a value its text followed by one byte, the low byte of its code.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "foundation/hash_map.h"
#include "foundation/short_array.h"

class CListEntry;
class CModelDocument;
class CStringListItem;
class CStringListIter;

constexpr int WD_ITER_LIST_ENTRY = 45;
constexpr UINT WD_IDS_UNNAMED_LIST_VALUE = 3848;

class CNamedList : public CModelObject {
public:
    CNamedList(CModelDocument* pOwner, const CString& name);
    explicit CNamedList(CModelDocument* pOwner); // the readers' form
    ~CNamedList() override;

    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    // The document's FlagNamedList: the document is modified and the list's entry changed.
    void NotifyChanged(CStatus& status) override;
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;
    void SetCollectionName(const CString& name) override { m_name = name; }
    // User properties, the three free texts and the entries with their values (name and source
    // document stay).
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    // The same from a list of the document at the source path: each entry's target item is
    // cached from there, and values keep their positions.
    void CopyFromExternal(CStatus& result, CNamedList* pSource, const CString& sourcePath);
    BOOL IsStored(CStatus& status);

    int GetCount(CStatus& status) const;
    CListEntry* GetItem(int nIndex, CStatus& status) const;
    // Exact comparison.
    CListEntry* FindByName(const CString& entryName, CStatus& status) const;
    BOOL HasUniformNames(CStatus& status) const;
    // An index below 0 or above the count appends.
    CListEntry* InsertEntry(const CString& entryName, int nIndex, CModelObject* pTargetItem, CStatus& status);
    CListEntry* InsertEntryNamed(const CString& entryName, int nIndex, const CString& targetName,
                                 CStatus& status);
    void RemoveAt(CStatus& result, int nIndex);
    void PruneUnusedValues(CStatus& result);
    // The document's verdict on the name is not passed on (status 0 in every case).
    void AddMember(CStatus& result, const CString& memberName);
    void RemoveMember(CStatus& result, const CString& memberName);
    void RenameTree(CStatus& result, const CString& newName);

    CModelDocument* GetOwner() const { return m_pOwner; }
    const CString& GetSourceDocument() const { return m_sourceDocument; }
    void SetSourceDocument(const CString& path) { m_sourceDocument = path; }
    using CModelObject::GetSecondText;
    const CString& GetSecondText() const { return m_secondText; }
    const CString& GetThirdText() const { return m_thirdText; }
    const CString& GetFourthText() const { return m_fourthText; }
    void SetTexts(const CString& second, const CString& third, const CString& fourth);
    const CShortPtrArray& GetEntries() const { return m_entries; }

private:
    void LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveFields(CFile* pStream);
    void SaveTargetItems(CStatus& result, CFile* pStream);
    void DeleteEntries();
    void CopyEntries(CStatus& result, CNamedList* pSource, const CString* pSourcePath);

    CModelDocument* m_pOwner;
    CString m_name;
    CString m_secondText;
    CString m_thirdText;
    CString m_fourthText;
    CString m_sourceDocument;
    CShortPtrArray m_entries; // owned CListEntry
};

// One value of an entry; only the low byte of the code is stored.
struct CListValue {
    CString text;
    int32_t code = 0;
};

class CListEntry : public CModelObject {
public:
    CListEntry(CNamedList* pList, CModelObject* pTargetItem, const CString& entryName);
    CListEntry(CNamedList* pList, const CString& targetName, const CString& entryName);
    explicit CListEntry(CNamedList* pList); // the readers' form
    ~CListEntry() override;

    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void NotifyChanged(CStatus& status) override; // the list's
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;

    // -1 and 0x80050c83 when the list does not hold the entry.
    int GetIndex(CStatus& status) const;
    // The string-list item named targetName: of the document, or the document's copy of the item
    // of the list's source document. Null and a status when there is none.
    CStringListItem* GetTarget(CStatus& status) const;
    // A negative position takes the first empty slot (or the end) and is handed back.
    void AddValue(CStatus& result, const CString& text, int& rPosition, int32_t nCode);
    // Empty slot or bad position: 0x80050c92 and a fixed text (one for each case).
    CString GetValueAt(int nPosition, CStatus& status) const;
    void SetValueAt(CStatus& result, int nPosition, const CString& text);
    // Later values move down one position.
    void RemoveValueAt(CStatus& result, int nPosition);
    // The slot stays, empty.
    void ClearValueAt(CStatus& result, int nPosition);
    int CountValues(CStatus& status) const;
    int FindValue(const CString& text, CStatus& status) const;
    // The stored low byte as a signed number.
    int GetValueCodeAt(int nPosition, CStatus& status) const;
    // No change notice.
    void SetValueCodeAt(CStatus& result, int nPosition, int32_t nCode);
    void PruneUnusedValues(CStatus& result);
    // In one text shared by every entry.
    const CString& MakeUniqueValueText(int nPosition, CStatus& status) const;

    CNamedList* GetList() const { return m_pList; }
    const CString& GetTargetName() const { return m_targetName; }
    void SetTargetName(const CString& name) { m_targetName = name; }
    const CString& GetEntryName() const { return m_entryName; }
    // The entry's suffix within its list, then the list's change notice.
    void SetEntryName(CStatus& result, const CString& entryName) {
        m_entryName = entryName;
        NotifyChanged(result);
    }
    int GetSlotCount() const { return m_values.GetSize(); }
    // The value of a slot; null for an empty slot or a bad position.
    CListValue* GetValue(int nPosition) const;

private:
    void DeleteValues();

    CNamedList* m_pList;
    CString m_targetName;
    CString m_entryName;
    CShortPtrArray m_values; // owned CListValue, null for an empty slot
};

// The walk over an entry's non-empty values.
class CListValueWalker {
public:
    explicit CListValueWalker(const CListEntry* pEntry) : m_pEntry(pEntry) {}
    // The next value's text, status 0; at the end a fixed text and 0x80050c93.
    CString Next(CStatus& status);

private:
    const CListEntry* m_pEntry;
    int m_nPosition = 0;
};

// Over the drawings that the entries' items name (kind 45). A list whose entries all name one item
// walks that item once. Entries whose item cannot be found, and names without a drawing, are
// passed over. At the end: null with status 0.
class CListEntryIter : public CDbIterator {
public:
    explicit CListEntryIter(CNamedList* pList);
    ~CListEntryIter() override;

    CModelObject* Next(CStatus& status) override;

private:
    void StartEntry(int nIndex);

    CStringListIter* m_pInner = nullptr;
};

// The member names of one list, in the order of the document's member-name index.
class CListRef {
public:
    explicit CListRef(CNamedList* pList);
    CListRef(const CListRef&) = delete;
    CListRef& operator=(const CListRef&) = delete;

    // The next member name of the list, in one text shared by every list reference; after the
    // last an empty text and 0x80050c93.
    const CString& GetName(CStatus& status);

private:
    CModelDocument* m_pDocument;
    CString m_listName;
    POSITION m_pos;
};
