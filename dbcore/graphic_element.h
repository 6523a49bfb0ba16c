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

private:
    CGraphicElement(const CGraphicElement& source, CModelObject* pOwner);

    CModelObject* m_pOwner;
    int m_nKind;
    std::vector<int32_t> m_values;
    int16_t m_nFontIndex = 0;
    CString m_text;
    std::vector<BYTE> m_picture;
};
