// CRectMarkShape: the frame marker of the sheets and placed shapes, a dashed hollow rectangle
// drawn in its own colour (on the screen, the selection colour and handles while selected).
#pragma once

#include "graphics/objects/rect.h"

constexpr int kTypeRectMarkShape = 65534; // 0xfffe
constexpr int kRectMarkDefaultColor = 214;

class CRectMarkShape : public CDrawRectObj {
    DECLARE_SERIAL(CRectMarkShape)
public:
    CRectMarkShape() = default;
    CRectMarkShape(CPoint corner, CPoint opposite);

    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int GetType() const override { return kTypeRectMarkShape; }
    int GetDefaultColor() const override { return kRectMarkDefaultColor; }
    // A marker is made with its frame, never copied by itself.
    BOOL CanDuplicate() const override { return FALSE; }
};
