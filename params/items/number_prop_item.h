// Items whose value is a number, each printed and read back through its number format (one
// printf-style numeric conversion): a 32-bit integer, a double, and a 32-bit integer whose text is
// tested character by character; over the last, a colour shown as an RGB text.
//
// A format that is not one numeric conversion of the item's kind (it may come from an archive)
// gives way to the class's default. Reading a text never fails: a text that does not scan, or
// gives a number the value cannot hold, leaves the value as it was.
//
// Archive fields after the item part: value (32 bits, or 64 for the double), format (string).
#pragma once

#include "params/items/prop_item.h"

// The common part of the two 32-bit integer items: value, format and the text last printed.
class CIntegerPropItem : public CPropItem {
    DECLARE_DYNAMIC(CIntegerPropItem)
public:
    void Serialize(CArchive& ar) override;
    void CopyDefinition(const CPropItem& source) override;
    void Assign(const CRegistryItem& other) override;
    // Digits, the letters of hexadecimal and of the prefixes, and backspace.
    int CheckChar(int ch) const override;
    const CString& GetValueText() const override;
    void SetValueText(LPCSTR lpszText) override;
    UINT GetEditControlId() const override { return WD_EDIT_BOX; }

    int32_t GetValue() const { return m_nValue; }
    void SetValue(int32_t nValue) { m_nValue = nValue; }
    const CString& GetFormat() const { return m_strFormat; }

protected:
    CIntegerPropItem() = default;
    CIntegerPropItem(LPCSTR lpszName, int32_t nValue, LPCSTR lpszFormat, int nId);
    // The format of a class, used for a missing or unusable one.
    virtual LPCSTR GetDefaultFormat() const = 0;

    int32_t m_nValue = 0;
    CString m_strFormat;
    mutable CString m_strText;
};

class CNumberPropItem : public CIntegerPropItem {
    DECLARE_SERIAL(CNumberPropItem)
public:
    CNumberPropItem() = default;
    // A null or empty format takes the default, "%d".
    CNumberPropItem(LPCSTR lpszName, int32_t nValue, LPCSTR lpszFormat, int nId);

    // Decimal digits, or after 0b/0d decimal, after 0o octal and after 0x hexadecimal digits;
    // blanks around them are ignored.
    int CheckText(LPCSTR lpszText) const override;
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_NUMBER; }

protected:
    LPCSTR GetDefaultFormat() const override;
};

class CRealPropItem : public CPropItem {
    DECLARE_SERIAL(CRealPropItem)
public:
    CRealPropItem() = default;
    // A null or empty format takes the default, "%g".
    CRealPropItem(LPCSTR lpszName, double value, LPCSTR lpszFormat, int nId);

    void Serialize(CArchive& ar) override;
    void CopyDefinition(const CPropItem& source) override;
    void Assign(const CRegistryItem& other) override;
    int CheckChar(int ch) const override;
    // Digits with at most one point before an exponent letter, a sign first or right after the
    // exponent letter.
    int CheckText(LPCSTR lpszText) const override;
    const CString& GetValueText() const override;
    void SetValueText(LPCSTR lpszText) override;
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_REAL; }
    UINT GetEditControlId() const override { return WD_EDIT_BOX; }

    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    const CString& GetFormat() const { return m_strFormat; }

private:
    double m_value = 0;
    CString m_strFormat;
    mutable CString m_strText;
};

class CHexPropItem : public CIntegerPropItem {
    DECLARE_SERIAL(CHexPropItem)
public:
    CHexPropItem() = default;
    // A null or empty format takes the default, "%i" (decimal, or hexadecimal after 0x).
    CHexPropItem(LPCSTR lpszName, int32_t nValue, LPCSTR lpszFormat, int nId);

    // Every character but the blanks around them passes CheckChar.
    int CheckText(LPCSTR lpszText) const override;
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_HEX; }

protected:
    LPCSTR GetDefaultFormat() const override;
};

// A colour (COLORREF) as "RGB(r,g,b)", edited with the colour button and the colour dialog.
class CRgbTextPropItem : public CHexPropItem {
    DECLARE_SERIAL(CRgbTextPropItem)
public:
    CRgbTextPropItem() = default;
    CRgbTextPropItem(LPCSTR lpszName, COLORREF color, int nId);

    int CheckChar(int ch) const override;
    int CheckText(LPCSTR lpszText) const override;
    const CString& GetValueText() const override;
    // A text that is no RGB text gives black.
    void SetValueText(LPCSTR lpszText) override;
    LPCSTR GetTypeName() const override;
    UINT GetEditControlId() const override { return WD_EDIT_COLOR_BUTTON; }
    UINT GetEditButtonId() const override { return WD_CHOOSE_COLOR; }

    COLORREF GetColor() const { return static_cast<COLORREF>(m_nValue); }
    void SetColor(COLORREF color) { m_nValue = static_cast<int32_t>(color); }
};

// "RGB(r,g,b)" of the red, green and blue bytes; always 1.
BOOL FormatRgbText(COLORREF color, CString& rText);
// Reads back what FormatRgbText writes: 1 and the colour, or 0 and black. Each component keeps
// its low byte.
BOOL ParseRgbText(LPCSTR lpszText, COLORREF& rColor);
