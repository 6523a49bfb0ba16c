// Choice items over the value names of the database's enumerated property types: one entry per
// value name in the type's order, the entry's byte its value. The yes/no item is type 3; the
// colour item (type 4) adds a colour of its own and a palette index; the value-choice items look
// a value up by its entry's text.
//
// The colour item's archive fields after the choice fields: the colour (32 bits) and the palette
// index (16 bits, 0xFFFF for none).
#pragma once

#include "dbcore/objects/typed_value.h"
#include "params/items/text_prop_item.h"

class CEnumPropItem : public CChoicePropItem {
    DECLARE_SERIAL(CEnumPropItem)
public:
    CEnumPropItem() = default;
    // The value is kept even when no entry has it.
    CEnumPropItem(int nType, LPCSTR lpszName, BYTE nValue, int nId);
    // The value of the first entry named by the text, 0 when none is.
    CEnumPropItem(int nType, LPCSTR lpszName, LPCSTR lpszValueText, int nId);

    LPCSTR GetTypeName() const override;

protected:
    void FillFromType(int nType);
};

// The enumeration of one fixed type: both constructors take their entries from that type.
template <int nType>
class CFixedEnumPropItem : public CEnumPropItem {
public:
    CFixedEnumPropItem() = default;
    CFixedEnumPropItem(LPCSTR lpszName, BYTE nValue, int nId) : CEnumPropItem(nType, lpszName, nValue, nId) {}
    CFixedEnumPropItem(LPCSTR lpszName, LPCSTR lpszValueText, int nId)
        : CEnumPropItem(nType, lpszName, lpszValueText, nId) {}
};

class CBoolPropItem : public CEnumPropItem {
    DECLARE_SERIAL(CBoolPropItem)
public:
    CBoolPropItem() = default;
    CBoolPropItem(LPCSTR lpszName, BYTE nValue, int nId);
    // A yes/no name stands for itself; "0" means no, any other text yes.
    CBoolPropItem(LPCSTR lpszName, LPCSTR lpszValueText, int nId);

    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_BOOL; }
};

class CEnum7PropItem : public CFixedEnumPropItem<WD_TYPE_ENUM7> {
    DECLARE_SERIAL(CEnum7PropItem)
public:
    using CFixedEnumPropItem::CFixedEnumPropItem;
    LPCSTR GetTypeName() const override;
};

// The origins of a property's text on the sheet.
class CEnum12PropItem : public CFixedEnumPropItem<WD_TYPE_ENUM12> {
    DECLARE_SERIAL(CEnum12PropItem)
public:
    using CFixedEnumPropItem::CFixedEnumPropItem;
    LPCSTR GetTypeName() const override;
};

class CEnum13PropItem : public CFixedEnumPropItem<WD_TYPE_ENUM13> {
    DECLARE_SERIAL(CEnum13PropItem)
public:
    using CFixedEnumPropItem::CFixedEnumPropItem;
    LPCSTR GetTypeName() const override;
};

// A palette colour by entry; entry 48 is the custom colour, whose colour the item keeps. With a
// palette index the colour is the application palette's, and follows its changes.
class CColorPropItem : public CFixedEnumPropItem<WD_TYPE_ENUM4> {
    DECLARE_SERIAL(CColorPropItem)
public:
    static constexpr BYTE kCustomColor = 48;

    using CFixedEnumPropItem::CFixedEnumPropItem;

    void Serialize(CArchive& ar) override;
    void Assign(const CRegistryItem& other) override;
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_COLOR; }

    // The name of the custom-colour entry (entry 0's when the list has none).
    virtual CString GetCustomEntryText() const;

    COLORREF GetColor() const;
    // An own colour: the palette index goes.
    void SetColor(COLORREF color);
    void SetPaletteIndex(int nIndex) { m_nPaletteIndex = nIndex; }
    int GetPaletteIndex() const { return m_nPaletteIndex; }
    BOOL IsCustom() const { return m_nValue == kCustomColor; }
    // The custom entry's name gives the stored colour, an RGB text its colour, another entry's
    // name the application palette's colour of its value, anything else black; no text means
    // the item's own value text.
    COLORREF ColorFromText(LPCSTR lpszText = nullptr) const;
    // As ColorFromText: 1 for a text that names a colour, else 0.
    BOOL ParseColor(LPCSTR lpszText, COLORREF& rColor) const;

private:
    COLORREF m_color = 0;
    int m_nPaletteIndex = -1;
};

// A choice whose value is looked up by its entry's text.
class CValueChoicePropItem : public CChoicePropItem {
    DECLARE_SERIAL(CValueChoicePropItem)
public:
    CValueChoicePropItem() = default;
    CValueChoicePropItem(LPCSTR lpszName, BYTE nValue, int nId) : CChoicePropItem(lpszName, nValue, nId) {}

    LPCSTR GetTypeName() const override;
    // No text: the selected value; else the value of the first entry of that name (entry 0's when
    // none has it); 0 for an empty list.
    virtual int GetValueForText(LPCSTR lpszText) const;
};

class CEnum9ChoicePropItem : public CValueChoicePropItem {
    DECLARE_SERIAL(CEnum9ChoicePropItem)
public:
    CEnum9ChoicePropItem() = default;
    CEnum9ChoicePropItem(LPCSTR lpszName, BYTE nValue, int nId);
    LPCSTR GetTypeName() const override;
};

class CEnum8ChoicePropItem : public CValueChoicePropItem {
    DECLARE_SERIAL(CEnum8ChoicePropItem)
public:
    CEnum8ChoicePropItem() = default;
    CEnum8ChoicePropItem(LPCSTR lpszName, BYTE nValue, int nId);
    LPCSTR GetTypeName() const override;
};
