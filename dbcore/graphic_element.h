// CGraphicElement (kinds 40 to 48 and 83): the graphic elements that graphic containers and
// drawings hold in drawing order. One class serves every kind; the kind decides how many 32-bit
// values the element keeps and what they mean:
//   40  four corner values, four style values          41  x1, y1, x2, y2, two style values
//   42  rectangle, x1, y1, x2, y2, two style values     43  rectangle, four style values
//   44  four style values and a point list              45  two style values and a point list
//   46  rectangle, anchor x, anchor y; font index and text
//   47  four geometry values and the picture data      48  two values       83  four values
#pragma once

#include "dbcore/model_object.h"

#include <cstdint>
#include <memory>
#include <vector>

enum : int {
    WD_KIND_GRAPHIC40 = 40,
    WD_KIND_GRAPHIC41 = 41,
    WD_KIND_GRAPHIC42 = 42,
    WD_KIND_GRAPHIC43 = 43,
    WD_KIND_POLYGON = 44,
    WD_KIND_POLYLINE_GRAPHIC = 45,
    WD_KIND_TEXT_GRAPHIC = 46,
    WD_KIND_PICTURE = 47,
    WD_KIND_GRAPHIC48 = 48,
    WD_KIND_GRAPHIC83 = 83,
};

class CGraphicElement : public CModelObject {
public:
    // The kinds made of 32-bit values alone (40 to 45, 48, 83; for 44 and 45 the style values,
    // the point list starting empty). The values must be as many as the kind keeps.
    CGraphicElement(CModelObject* pOwner, int nKind, std::vector<int32_t> values);
    // A text graphic (46); the font index is one of the owner document's font table.
    CGraphicElement(CModelObject* pOwner, const RECT& rect, int32_t nAnchorX, int32_t nAnchorY,
                    int16_t nFontIndex, const CString& text);
    // A picture (47).
    CGraphicElement(CModelObject* pOwner, const RECT& geometry, std::vector<BYTE> picture);

    // An element of a stored kind with no fields set, to read its record into (the polygon with
    // the style values 0, 0, 1, 0); null for a kind that is no graphic.
    static std::unique_ptr<CGraphicElement> CreateForLoad(CModelObject* pOwner, int nKind);

    // A copy for another owner; a text graphic's font is found or added in the owner's document
    // (null with 0x80050c82 when its font table has no index left).
    std::unique_ptr<CGraphicElement> CopyFor(CModelObject* pOwner, CStatus& status) const;

    // How many 32-bit values an element of the kind keeps; 0 for a kind that is no graphic.
    static int ValueCount(int nKind);
    static bool IsGraphicKind(int nKind) { return ValueCount(nKind) > 0; }

    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CModelObject* GetOwnerObject(CStatus& status) override;
    // A change of the element is a change of its owner.
    void NotifyChanged(CStatus& status) override;

    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    int32_t GetValue(int nIndex) const { return m_values.at(static_cast<size_t>(nIndex)); }
    // The rectangle of a text graphic (its first four values).
    void GetRect(RECT& result) const;
    int16_t GetFontIndex() const { return m_nFontIndex; }
    const CString& GetText() const { return m_text; }
    const std::vector<BYTE>& GetPicture() const { return m_picture; }

    // The value setters of the kinds that keep the values. They record nothing with the edit
    // capture (the block-bound elements that call them have done so); each stores, then raises
    // NotifyChanged and answers 0 whatever the notice reported. A kind that keeps no such value
    // answers 0x80050c82 and changes nothing.
    void SetPoint1(CStatus& result, int32_t x, int32_t y); // 40 c1x, c1y; 41 and 42 x1, y1
    void SetPoint2(CStatus& result, int32_t x, int32_t y); // 40 c2x, c2y; 41 and 42 x2, y2
    void SetRect(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom); // 42, 43
    // nField 1 to 4: the style values s1 to s4 (40, 43, 44 have four; 41, 42, 45 two).
    void SetField(CStatus& result, int nField, int32_t value);
    void SetText(CStatus& result, const CString& text);    // 46
    void SetAnchor(CStatus& result, int32_t x, int32_t y); // 46

private:
    CGraphicElement(const CGraphicElement& source, CModelObject* pOwner);
    // Index of the first value of a point, the rectangle or the style values; -1: the kind has none.
    int PointIndex(int nPoint) const;
    int RectIndex() const;
    int FieldIndex(int nField) const;
    // Stores the values from the index on and raises the change notice.
    void StoreValues(CStatus& result, int nIndex, std::initializer_list<int32_t> values);

    CModelObject* m_pOwner;
    int m_nKind;
    std::vector<int32_t> m_values;
    int16_t m_nFontIndex = 0;
    CString m_text;
    std::vector<BYTE> m_picture;
};
