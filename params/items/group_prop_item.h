// Group items: an ordered list of owned part items, shown and read as a bracketed list of the
// parts' value texts ("[1, 2, [3, 4]]"). The uniform group holds parts of one name and type; the
// font item holds the fourteen fields of a LOGFONT.
//
// Archive fields after the item part: the parts as an object array (count, then each part with
// its run-time class). Parts that are not property items, or a font item without its fourteen
// parts of the right kinds, are a damaged item.
#pragma once

#include "params/items/prop_item.h"
#include "platform/afx/collections/array.h"

class CGroupPropItem : public CPropItem {
    DECLARE_SERIAL(CGroupPropItem)
public:
    CGroupPropItem() = default;
    CGroupPropItem(LPCSTR lpszName, int nId) : CPropItem(lpszName, nId) {}
    ~CGroupPropItem() override;

    void Serialize(CArchive& ar) override;
    // New parts of the source's part classes with the parts' definitions.
    void CopyDefinition(const CPropItem& source) override;
    // Each part takes the value of the source's part at its index, as far as both have parts.
    void Assign(const CRegistryItem& other) override;
    // Accepted when one part accepts it (every character for a group without parts).
    int CheckChar(int ch) const override;
    // The bracketed list, each element checked by its part; 1 for a text that is no list.
    int CheckText(LPCSTR lpszText) const override;
    const CString& GetValueText() const override;
    // Each element of the bracketed list goes to its part; a text that is no list changes nothing.
    void SetValueText(LPCSTR lpszText) override;
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_GROUP; }
    // Same type name, as many parts, each of the same type as the other's.
    BOOL IsSameType(const CPropItem& other) const override;
    UINT GetEditControlId() const override { return WD_EDIT_BOX; }
    // The group's own flag when set or without parts; else whether a part has it.
    BOOL IsFixed() const override;
    // With parts, every part takes the flag (the group's own stays).
    void SetFixed(BOOL bFixed) override;
    BOOL IsReadOnly() const override;
    void SetReadOnly(BOOL bReadOnly) override;

    // The parts, not deleted.
    virtual void RemoveAllParts();
    virtual void DeleteAllParts();
    // Null for an index outside the parts.
    virtual CPropItem* GetPart(int nIndex) const;
    // The group takes the part: its index, or -1 (the item is then the caller's still) when
    // AcceptsPart refuses it.
    virtual int AppendPart(CPropItem* pPart);
    virtual BOOL InsertPart(int nIndex, CPropItem* pPart);
    // The part taken out (the caller's now), or null.
    virtual CPropItem* RemovePart(int nIndex);
    virtual int IndexOfPart(const CPropItem* pPart) const;
    virtual BOOL AcceptsPart(const CPropItem* pPart) const;

    int GetPartCount() const { return m_parts.GetSize(); }

protected:
    CObArray m_parts;
    mutable CString m_strText; // the list text last built (the font item's display text too)
};

class CUniformGroupPropItem : public CGroupPropItem {
    DECLARE_SERIAL(CUniformGroupPropItem)
public:
    CUniformGroupPropItem() = default;
    CUniformGroupPropItem(LPCSTR lpszName, int nId) : CGroupPropItem(lpszName, nId) {}

    LPCSTR GetTypeName() const override;
    // Same type name; then either both are empty or their first parts are of one type.
    BOOL IsSameType(const CPropItem& other) const override;
    // Any item while empty; then only one of the first part's name and type.
    BOOL AcceptsPart(const CPropItem* pPart) const override;
};

// A LOGFONT as fourteen parts: lfHeight to lfPitchAndFamily as numbers, lfFaceName as a text. A
// zero width is filled from the font's average character width whenever the font changes (and
// the font is not all zero).
class CComposedPropItem : public CGroupPropItem {
    DECLARE_SERIAL(CComposedPropItem)
public:
    CComposedPropItem() = default;
    // Without a font, the default font: 10 points on the screen, weight 400.
    CComposedPropItem(LPCSTR lpszName, const LOGFONT* pLogFont, int nId);

    void Serialize(CArchive& ar) override;
    void Assign(const CRegistryItem& other) override;
    void SetValueText(LPCSTR lpszText) override;
    // The face name and the point size.
    const CString& GetDisplayText() const override;
    LPCSTR GetTypeName() const override;
    UINT GetEditButtonId() const override { return WD_CHOOSE_FONT; }

    // Byte fields take the low byte of their parts; the face name at most 31 characters.
    void GetParts(LOGFONT& rLogFont) const;
    void SetParts(const LOGFONT& logFont);
    void UpdateWidth();
    static LOGFONT GetDefaultFont();

    static constexpr int kPartCount = 14;
};
