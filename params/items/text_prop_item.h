// The two most used items: a free text, and one byte chosen from a list of (text, byte) pairs,
// the base of every enumeration, the yes/no item and the fixed lists.
//
// Archive fields after the item part: the text item its value (archive string); the choice item
// its value byte, the texts (string array) and the value bytes (byte array), of equal length.
#pragma once

#include "params/items/prop_item.h"
#include "platform/afx/collections/array.h"

#include <memory>
#include <vector>

class CTextPropItem : public CPropItem {
    DECLARE_SERIAL(CTextPropItem)
public:
    CTextPropItem() = default;
    CTextPropItem(LPCSTR lpszName, LPCSTR lpszText, int nId);

    void Serialize(CArchive& ar) override;
    void Assign(const CRegistryItem& other) override;
    const CString& GetValueText() const override { return m_strValue; }
    void SetValueText(LPCSTR lpszText) override { m_strValue = lpszText; }
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_TEXT; }
    UINT GetEditControlId() const override { return WD_EDIT_BOX; }

private:
    CString m_strValue;
};

class CChoicePropItem : public CPropItem {
    DECLARE_SERIAL(CChoicePropItem)
public:
    CChoicePropItem() = default;
    CChoicePropItem(LPCSTR lpszName, BYTE nValue, int nId);

    void Serialize(CArchive& ar) override;
    // Appends the source's choices after this item's own.
    void CopyDefinition(const CPropItem& source) override;
    // The value byte only: the list stays this item's.
    void Assign(const CRegistryItem& other) override;
    // The text of the first choice with the value (choice 0 when none has it).
    const CString& GetValueText() const override;
    // The value of the first choice with exactly that text (choice 0's when none has it).
    void SetValueText(LPCSTR lpszText) override;
    int GetChoiceCount() const override {
        return m_pChoices ? static_cast<int>(m_pChoices->values.size()) : 0;
    }
    BOOL GetChoiceText(int nIndex, CString& rText) const override;
    BOOL AcceptsFreeText() const override { return FALSE; }
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_CHOICE; }
    UINT GetEditControlId() const override { return WD_EDIT_DROPDOWN_LIST; }

    BYTE GetValue() const { return m_nValue; }
    void SetValue(BYTE nValue) { m_nValue = nValue; }
    void AddChoice(LPCSTR lpszText, BYTE nValue);
    // A list of choices that items share (copies, the items of one enumerated type) until one of
    // them adds a choice: items of the long lists are made by the thousand.
    struct CChoiceList {
        std::vector<CString> texts;
        std::vector<BYTE> values;
        // For the long shared lists: the first choice of each value byte (-1 for none), so that
        // an item's value text is found without a walk; empty for a list that has none.
        std::vector<int> firstOfValue;
        void IndexValues();
    };
    // Appends the list's choices; an item without choices shares the list itself.
    void AppendChoices(const std::shared_ptr<CChoiceList>& pList);
    BOOL GetChoiceAt(int nIndex, CString& rText, BYTE& rValue) const;
    BOOL GetValueAt(int nIndex, BYTE& rValue) const;
    // The first choice with that value byte, or text; 0 when there is none.
    int IndexOfValue(BYTE nValue) const;
    int IndexOfText(LPCSTR lpszText) const;

protected:
    // Choice nIndex, which must exist.
    const CString& TextAt(int nIndex) const { return m_pChoices->texts[static_cast<size_t>(nIndex)]; }
    BYTE ValueAt(int nIndex) const { return m_pChoices->values[static_cast<size_t>(nIndex)]; }

    BYTE m_nValue = 0;
    std::shared_ptr<CChoiceList> m_pChoices; // null: no choices
    mutable CString m_strText;               // what GetValueText last returned
};
