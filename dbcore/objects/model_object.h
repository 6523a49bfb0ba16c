// CModelObject: the base of every object of the design database (documents, drawings, pages,
// elements, list entries, property items). It gives each object its kind (1..84, which selects its
// class, its property table and its collection), a chain of user properties (CAttribute, owned),
// the change notice, the generic property operations by name, and the base part of its stream
// record:
//
//     offset 0  uint8   object kind, 1..84 (0 ends a sequence of records)
//     offset 1  int16   number of user-property records; -1 when the kind takes none
//     offset 3  ...     that many attribute records (first or second layout)
//
// Status convention: every operation clears its status word first and sets a failure code;
// operations whose result is a status write it to their first argument.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/kind_table.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/afx/files/file.h"

#include <memory>

class CAttribute;
class CDrawing;
class CElementItem;
class CModelDocument;
class CModelEngine;
class CPin;
class CPropertyEnumerator;
class CSignalItem;
struct CMatchTest;
class CTypedValue;

// Object kinds that the database core names.
enum : int {
    WD_KIND_GRAPHIC_CONTAINER = 2,
    WD_KIND_ALT_DOCUMENT = 4,
    WD_KIND_MODEL_DOCUMENT = 5,
    WD_KIND_STRING_LIST_ITEM = 6,
    WD_KIND_ITEM8 = 8,
    WD_KIND_ITEM_CONTAINER = 9,
    WD_KIND_PAGE = 10,
    WD_KIND_TITLED_DRAWING = 24,
    WD_KIND_NAMED_LIST = 31,
    WD_KIND_LIST_ENTRY = 32,
    WD_KIND_DRAWING33 = 33,
    WD_KIND_DRAWING34 = 34,
    WD_KIND_DRAWING35 = 35,
    WD_KIND_KIND36 = 36,
    WD_KIND_PROPERTY_ITEM = 39,
    WD_KIND_DRAWING64 = 64,
    WD_KIND_NAME_VALUE = 72,
    WD_KIND_BUS_NAME_VALUE = 73,
    WD_KIND_DRAWING75 = 75,
    WD_KIND_DRAWING76 = 76,
};

// Status codes of the model objects.
constexpr DWORD WD_E_BAD_KIND_TAG = 0x80050c8e; // a stored kind byte of 0 or above 84
constexpr DWORD WD_E_STREAM_END = 0x8005000e;   // no kind byte left in the stream
constexpr DWORD WD_E_USER_PROPERTY_EXISTS = 0x80050c90;
constexpr DWORD WD_E_NO_USER_PROPERTIES = 0x80050c91;      // adding to a kind that takes none
constexpr DWORD WD_E_NO_USER_PROPERTIES_FIND = 0x80050ce0; // looking on a kind that takes none
constexpr DWORD WD_E_BAD_KIND_LOADED = 0x80050f01;

// The walk over an object's user-property chain, head first.
class CUserPropertyIterator {
public:
    explicit CUserPropertyIterator(CAttribute* pHead) : m_pNext(pHead) {}
    virtual ~CUserPropertyIterator() = default;
    CUserPropertyIterator(const CUserPropertyIterator&) = delete;
    CUserPropertyIterator& operator=(const CUserPropertyIterator&) = delete;

    // The next attribute, null at the end.
    virtual CAttribute* Next(CStatus& status);

private:
    CAttribute* m_pNext;
};

class CModelObject {
public:
    virtual ~CModelObject();
    CModelObject(const CModelObject&) = delete;
    CModelObject& operator=(const CModelObject&) = delete;

    // The object's record in the first layout (the design file's streams) and in the second,
    // self-contained layout. The base versions read and write the base part alone.
    virtual void Load(CStatus& result, CFile* pStream);
    virtual void Save(CStatus& result, CFile* pStream);
    virtual void Load2(CStatus& result, CFile* pStream);
    virtual void Save2(CStatus& result, CFile* pStream);
    // Makes this object a copy of the source's content; the base copies the user properties.
    virtual void CopyFrom(CStatus& result, CModelObject* pSource);
    // Marks the object modified; the base does nothing else.
    virtual void NotifyChanged(CStatus& status);
    virtual int GetKind(CStatus& status) const = 0;
    // Told the kind byte that LoadBase/LoadBase2 read.
    virtual void OnStoredKind(CStatus& result, int nKind);

    virtual BOOL HasUserProperties(CStatus& status) const;
    virtual int CountUserProperties(CStatus& status) const;
    virtual CAttribute* AddUserProperty(LPCSTR lpszName, LPCSTR lpszValue, CStatus& status);
    virtual CAttribute* AddUserProperty(LPCSTR lpszName, CStatus& status);
    // The caller deletes the iterator.
    virtual CUserPropertyIterator* CreateUserPropertyIterator(CStatus& status);
    virtual CAttribute* FindUserProperty(LPCSTR lpszName, CStatus& status) const;
    virtual CString GetUserPropertyText(const CString& name, CStatus& status) const;
    virtual void DeleteUserProperty(CStatus& result, LPCSTR lpszName);
    virtual void DeleteAllUserProperties(CStatus& result);
    virtual void SetUserPropertyValue(CStatus& result, LPCSTR lpszName, LPCSTR lpszValue);
    virtual void ClearUserPropertyValue(CStatus& result, LPCSTR lpszName);

    // Properties by name: a user property of the name first, a built-in one second.
    virtual void SetPropertyText(CStatus& result, const CString& name, const CString& text);
    // The property named by the string-table text of the id; SetPropertyText's status.
    void SetPropertyTextById(CStatus& result, UINT nNameId, const CString& text);
    virtual CString GetPropertyText(const CString& name, CStatus& status);
    // How GetPropertyText finds a name, for readers that look a name up once for many objects of
    // one kind: a user property, then the kind's built-in row; a pin then asks its signal. A class
    // whose GetPropertyText answers any other way overrides this with kOwnPropertyRule.
    enum EPropertyRule { kPlainPropertyRule, kSignalPropertyRule, kOwnPropertyRule };
    virtual EPropertyRule GetPropertyRule() const { return kPlainPropertyRule; }
    virtual void SetPropertyValue(CStatus& result, const CString& name, const CTypedValue& value);
    virtual void SetBuiltinPropertyValue(CStatus& result, const CString& name, const CTypedValue& value);
    // Lists the user properties (newest first), then the listed built-in ones in table order
    // (property_enumerator.h); the caller deletes it.
    virtual CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status);

    // The document that holds the object; null for the base.
    virtual CModelDocument* GetDocument(CStatus& status);
    virtual CModelEngine* GetEngine(CStatus& status);
    // A new iterator (kind 81) over the object's child objects; the base has none to give.
    virtual std::unique_ptr<CDbIterator> CreateChildIterator(CStatus& status);

    // The element's name; the base has none (empty text, 0x80050c82).
    virtual CString GetName(CStatus& status) const;
    // The object as a drawing, a signal, a pin or an element with pins, null when it is not one:
    // what a dynamic_cast answers, without its search of the class tree, for the pins' queries,
    // property rows and property tables, which ask it for every pin of every element.
    virtual CDrawing* AsDrawing() { return nullptr; }
    virtual CSignalItem* AsSignalItem() { return nullptr; }
    virtual CPin* AsPin() { return nullptr; }
    virtual CElementItem* AsElementItem() { return nullptr; }
    // A request that the shapes pass on unchanged; its effect is the object class's own. The
    // base has none and answers 0.
    virtual void ApplyOperation(CStatus& result, int nArgument);

    // --- What the model document's collections ask of their elements ---
    // Stores a new name in the element's own name field (no change notice): the collection has
    // already entered the element under it.
    virtual void SetCollectionName(const CString& name);
    // Follow-up of a rename in the collection (containers keep their first name, a kind-9
    // container marks its items); the base does nothing.
    virtual void OnCollectionRename(CStatus& result, const CString& oldName);
    // A stored item container answers whether any of its items is pending; others answer FALSE.
    virtual BOOL HasPendingItems(CStatus& status);
    // A stored item container loads each of its items in order and marks it changed, ending
    // quietly at the first that cannot be found; the base does nothing.
    virtual void MarkItemsChanged(CStatus& result);
    // The second text of a kind-8 item (passed on when the item is copied); empty for others.
    virtual CString GetSecondText(CStatus& status) const;
    // Records a change of one of the object's attributes with the edit capture, before the
    // attribute's value changes. Element classes whose attributes matter to the capture (an
    // instance element records itself, a pin its parent) override it; the base records nothing.
    virtual void NoteAttributeChange(CStatus& status);
    // Records a change of one of the object's property items (the texts it shows) with the edit
    // capture, before the item changes. The base records it as a change of an attribute; table
    // elements and connectors, whose attribute changes are not recorded, override it.
    virtual void NotePropertyItemChange(CStatus& status);
    // Whether the element shows the value at that position of a named-list entry (a list's unused
    // values are pruned by asking the drawings of its items); the base answers FALSE.
    virtual BOOL UsesListValue(int nPosition, CStatus& status);
    // The object that holds this one (a container of an element); the base has none.
    virtual CModelObject* GetOwnerObject(CStatus& status);
    // What the project tree shows for an instance item (kind 66): the object its master gives,
    // or without a master the object its definition holds; null for the base.
    virtual CModelObject* GetInstanceTarget(CStatus& status);

    // A boolean state of the object that some tables show (property 3453); the base reads 0 and
    // refuses a change (0x80050c82).
    virtual int32_t GetStateFlag(CStatus& status) const;
    virtual void SetStateFlag(CStatus& result, int32_t nValue);

    // --- What the iterators and enumerators ask (page_list_iter.cpp, doc_enumerator.cpp) ---
    // A stored item container: the names of its items in order, the item of a name and the item
    // at a 0-based index, each loaded when not in memory. The base holds no items (0; null with
    // 0x80050c92).
    virtual int GetStoredItemCount(CStatus& status) const;
    virtual CString GetStoredItemName(int nIndex, CStatus& status) const;
    virtual CModelObject* FindStoredItem(const CString& name, CStatus& status);
    virtual CModelObject* LoadStoredItem(int nIndex, CStatus& status);
    // A drawing page: a new page-list iterator of that kind (29..40) over its list, carrying the
    // value; the caller deletes it. The base has no lists (null with 0x80050c92).
    virtual CDbIterator* CreatePageListIterator(int nIteratorKind, int32_t nValue, CStatus& status);
    // An instance item: a new kind-67 iterator over its items of the selector (19: its nested
    // instance items); the base has none (null with 0x80050c92).
    virtual CDbIterator* CreateTypedIterator(int nSelector, CStatus& status);
    // The test of a filtering iterator, and the object this one refers to (what the filter yields
    // in its target mode); the base matches nothing and refers to nothing.
    virtual BOOL MatchesFilter(const CMatchTest& test, int32_t nValue, CStatus& status);
    virtual CModelObject* GetMatchTarget(CStatus& status);
    // Whether one of the property value texts matches the wildcard pattern; objects with
    // members also try the names their members carry.
    virtual BOOL AnyPropertyValueMatches(LPCSTR lpszPattern, BOOL bCaseSensitive);
    // A connection item: whether one of the names its connection carries matches the pattern;
    // the base carries none.
    virtual BOOL AnyConnectionNameMatches(LPCSTR lpszPattern, BOOL bCaseSensitive);

    // --- Non-virtual operations ---
    int Kind() const {
        CStatus status;
        return GetKind(status);
    }
    // The display name of the object's kind, in one shared text.
    const CString& GetKindName() const;
    const CPropertyDesc* FindBuiltinProperty(const CString& name, CStatus& status) const;
    // The typed read of the built-in property; none: 0x80050c92 and the empty value (type 14).
    CTypedValue GetBuiltinPropertyValue(const CString& name, CStatus& status);
    void CopyUserProperties(CStatus& result, CModelObject* pSource);
    // The first step of a CopyFrom of a class T: the user properties. The source as a T when the
    // rest is to be copied; null when the source is this object (the status cleared), when the
    // properties fail, or when the source is no T.
    template <class T>
    T* CopyUserPropertiesFrom(CStatus& result, CModelObject* pSource) {
        auto* pFrom = dynamic_cast<T*>(pSource);
        if (pFrom == this) {
            result.Clear();
            return nullptr;
        }
        CopyUserProperties(result, pSource);
        return result < 0 ? nullptr : pFrom;
    }
    // Deletes the attributes linked in front of pOldHead, without a change notice: a record whose
    // later fields fail takes back what its base part linked.
    void DropUserPropertiesBefore(const CAttribute* pOldHead);

    BOOL TakesUserProperties() const { return m_bTakesUserProperties; }
    CAttribute* GetUserPropertyChain() const { return m_pUserProperties; }

    // Stream functions of the base part.
    // The next record's kind, the stream left before it; 0 with 0x80050c8e at an end marker or a
    // bad kind byte, 0 with 0x8005000e at the end of the stream.
    static int PeekKindTag(CFile* pStream, CStatus& status);
    void LoadBase(CStatus& result, CFile* pStream);
    void SaveBase(CStatus& result, CFile* pStream);
    void LoadBase2(CStatus& result, CFile* pStream);
    void SaveBase2(CStatus& result, CFile* pStream);
    // The base part, or the whole record, in the first or the second layout.
    void LoadBaseAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveBaseAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void LoadInLayout(CStatus& result, CFile* pStream, bool bSecondLayout) {
        bSecondLayout ? Load2(result, pStream) : Load(result, pStream);
    }
    void SaveInLayout(CStatus& result, CFile* pStream, bool bSecondLayout) {
        bSecondLayout ? Save2(result, pStream) : Save(result, pStream);
    }
    static void WriteEndMarker(CStatus& result, CFile* pStream);

protected:
    // bTakesUserProperties: whether the kind takes user properties at all.
    explicit CModelObject(BOOL bTakesUserProperties);

    // Links an attribute at the head of the chain (it must be owned by this object).
    void LinkUserProperty(CAttribute* pAttribute);
    // Called first by every user-property edit (add, delete, set, clear), also by one that then
    // fails: elements record their change with the page's edit capture here. The base raises no
    // notice.
    virtual void NoteUserPropertyChange() {}

private:
    // A set of a property the object has neither built in nor as a user property: a new user
    // property after the change notice; an object that takes none refuses before the notice.
    void AddPropertyOnSet(CStatus& result, const CString& name, const CString& text);
    // The user property of the name about to change, after the capture's and the change notices;
    // null and 0x80050c92 when the object has none of the name.
    CAttribute* UserPropertyToChange(CStatus& result, LPCSTR lpszName);
    // Unlinks the attribute from the chain, without deleting it.
    void UnlinkUserProperty(CAttribute* pAttribute);

    CAttribute* m_pUserProperties = nullptr;
    BOOL m_bTakesUserProperties;
};
