// CPropItem: a named, typed value (a text, a choice, a number, a colour, a font, a list of parts)
// that settings and object properties are held in while they are stored, shown or edited. An item
// is a named collection itself: its members are its sub-items (the on-sheet text settings of a
// property, for one). Every item reads and writes its value as text, and that text is what the
// profile keeps, under the section of the collection that holds the item and the item's name.
//
// Archive form after the collection part (name, sub-item map): id, fixed, readOnly and own as
// 16 bits each (an id of 0xFFFF reads back as -1), colour as 32 bits, then the class's fields.
#pragma once

#include "foundation/named_collection.h"
#include "platform/afx/collections/list.h"
#include "platform/win/gdi_types.h"

class COleDataSource;

// Value type codes (GetValueType).
enum : int {
    WD_ITEM_TEXT = 0,
    WD_ITEM_CHOICE = 1,
    WD_ITEM_BOOL = 2,
    WD_ITEM_NUMBER = 3,
    WD_ITEM_REAL = 4,
    WD_ITEM_HEX = 5,
    WD_ITEM_LINKED = 6,
    WD_ITEM_GROUP = 7,
    WD_ITEM_COLOR = 8,
    WD_ITEM_POINT = 10,
    WD_ITEM_RECT = 11,
};

// The controls of the item editor that edit a value (GetEditControlId), and its choosers
// (GetEditButtonId).
enum : UINT {
    WD_EDIT_DROPDOWN_LIST = 2227,
    WD_EDIT_BOX = 2228,
    WD_EDIT_COLOR_BUTTON = 2233,
    WD_EDIT_COMBO_BOX = 2236,
    WD_CHOOSE_FONT = 28678,
    WD_CHOOSE_COLOR = 28679,
};

class CPropItem : public CNamedCollection {
    DECLARE_DYNAMIC(CPropItem)
public:
    // An empty name with an id takes the string-table text of the id.
    CPropItem(LPCSTR lpszName, int nId);
    ~CPropItem() override;
    CPropItem(const CPropItem&) = delete;
    CPropItem& operator=(const CPropItem&) = delete;

    void Serialize(CArchive& ar) override;

    // The string-table number of the name; -1 for none (GetId gives it as a DWORD).
    DWORD GetId() const override { return static_cast<DWORD>(m_nId); }
    int GetItemId() const { return m_nId; }
    BOOL GetOwn() const { return m_bOwn; }
    void SetOwn(BOOL bOwn) { m_bOwn = bOwn; }
    COLORREF GetItemColor() const { return m_color; }
    void SetItemColor(COLORREF color) { m_color = color; }

    // --- The member side of the collection. ---
    // A new item of this item's class with its definition and its value (CreateCopy).
    CRegistryItem* Clone(const CCopyContext& context, BOOL bFlag) const override;
    CPropItem* CreateCopy() const { return static_cast<CPropItem*>(Clone(CCopyContext{}, TRUE)); }
    // The common part: id, sub-items (own ones the source lacks are deleted, the source's are
    // merged in), name, flags and colour. Each class then takes the source's value.
    void Assign(const CRegistryItem& other) override;
    BOOL IsSameKind(const CRegistryItem& other) const override;
    void OnAttach(const CString& collectionName) override { SaveToProfile(collectionName); }
    void OnDetach(const CString& collectionName) override { LoadFromProfile(collectionName); }

    // --- The item's own operations. ---
    // The fixed part of a source of the same class: choice lists, number format, group parts.
    virtual void CopyDefinition(const CPropItem& source);
    // Puts the archived item on the data source under the private clipboard format.
    virtual void RenderToDataSource(COleDataSource* pDataSource) const;
    // 0 accepts; 1 refuses with the message that names the type; any other value is the number
    // of the message that refuses.
    virtual int CheckChar(int ch) const;
    virtual int CheckText(LPCSTR lpszText) const;
    // The value as text; the reference stays valid until the item's next call.
    virtual const CString& GetValueText() const = 0;
    // Takes whatever the text gives: a text that does not parse reports nothing.
    virtual void SetValueText(LPCSTR lpszText) = 0;
    virtual const CString& GetDisplayText() const { return GetValueText(); }
    virtual int GetChoiceCount() const { return 0; }
    virtual BOOL GetChoiceText(int nIndex, CString& rText) const;
    virtual BOOL AcceptsFreeText() const { return TRUE; }
    virtual LPCSTR GetTypeName() const = 0;
    virtual LPCSTR GetDisplayTypeName() const { return GetTypeName(); }
    virtual int GetValueType() const = 0;
    virtual int GetEditValueType() const { return GetValueType(); }
    // Same value type and the same type name.
    virtual BOOL IsSameType(const CPropItem& other) const;
    virtual UINT GetEditControlId() const = 0;
    virtual UINT GetEditButtonId() const { return GetEditControlId(); }
    virtual BOOL IsFixed() const { return m_bFixed; }
    virtual void SetFixed(BOOL bFixed) { m_bFixed = bFixed; }
    virtual BOOL IsReadOnly() const { return m_bReadOnly; }
    virtual void SetReadOnly(BOOL bReadOnly) { m_bReadOnly = bReadOnly; }
    // The value byte of the sub-item that marks a shown property; 0 without it.
    virtual int GetSubValue() const;
    // Section = the collection's name, entry = the item's name, value = the value text.
    virtual void SaveToProfile(LPCSTR lpszSection) const;
    // The stored text (the current value text when there is none) goes to SetValueText.
    virtual void LoadFromProfile(LPCSTR lpszSection);

    // The private clipboard format of property items.
    static UINT GetClipboardFormat();
    void ClearSubItems();

protected:
    CPropItem() = default;

private:
    int32_t m_nId = -1;
    BOOL m_bFixed = FALSE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bOwn = TRUE;
    COLORREF m_color = 0;
};

// The name of the sub-item whose value byte GetSubValue gives: the shown switch of a property's
// text settings.
extern const char g_szShownSubItemName[];

// The application's profile (CWinApp's, so that a profile chosen on the command line holds);
// without an application object, the program's profile of platform/win.
CString ReadProfileText(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault);
void WriteProfileText(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
