// Items for a point (two integers) and a rectangle (four), as "x, y" and "left, top, right,
// bottom". The text of each class lives in one buffer that all its items share: it stays valid
// until the next GetValueText of any item of the class.
//
// Archive fields after the item part: the integers as little-endian 32-bit words, in order.
#pragma once

#include "params/items/prop_item.h"

class CPointPropItem : public CPropItem {
    DECLARE_SERIAL(CPointPropItem)
public:
    CPointPropItem() = default;
    CPointPropItem(LPCSTR lpszName, int32_t x, int32_t y, int nId)
        : CPropItem(lpszName, nId), m_x(x), m_y(y) {}

    void Serialize(CArchive& ar) override;
    void Assign(const CRegistryItem& other) override;
    const CString& GetValueText() const override;
    // Fields that the text does not give keep their values.
    void SetValueText(LPCSTR lpszText) override;
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_POINT; }
    UINT GetEditControlId() const override { return WD_EDIT_BOX; }

    POINT GetPoint() const { return {m_x, m_y}; }
    void SetPoint(POINT point) {
        m_x = point.x;
        m_y = point.y;
    }

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
};

class CRectPropItem : public CPropItem {
    DECLARE_SERIAL(CRectPropItem)
public:
    CRectPropItem() = default;
    CRectPropItem(LPCSTR lpszName, int32_t left, int32_t top, int32_t right, int32_t bottom, int nId)
        : CPropItem(lpszName, nId), m_rect{left, top, right, bottom} {}

    void Serialize(CArchive& ar) override;
    void Assign(const CRegistryItem& other) override;
    const CString& GetValueText() const override;
    void SetValueText(LPCSTR lpszText) override;
    LPCSTR GetTypeName() const override;
    int GetValueType() const override { return WD_ITEM_RECT; }
    UINT GetEditControlId() const override { return WD_EDIT_BOX; }

    RECT GetRect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }

private:
    RECT m_rect{};
};
