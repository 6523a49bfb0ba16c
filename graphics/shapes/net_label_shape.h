// CNetLabelShape: a net label (CLabel, kind 49) of a wire or bus shown as a text anchored at the
// label's position (the text's baseline start before any turn), turned by the label's orientation
// and drawn in its font and colour. Moves, turns, mirrors and the font and style dialog write back
// into the label.
#pragma once

#include "graphics/text/draw_text.h"

class CLabel;
class CPolylineElement;

constexpr int kTypeNetLabelShape = 65516; // 0xffec
constexpr int kNetLabelDefaultColor = 231;

class CNetLabelShape : public CDrawText {
    DECLARE_SERIAL(CNetLabelShape)
public:
    CNetLabelShape() = default;
    // With a font reference the text follows the document's default label font (font number
    // 12); without one it takes the label's own LOGFONT.
    CNetLabelShape(CLabel* pLabel, CPolylineElement* pOwner, CModelDocument* pFontRef, int nColor);

    CLabel* GetLabel() const { return m_pLabel; }
    CPolylineElement* GetOwnerElement() const { return m_pOwner; }

    void Init(LPCSTR lpszText, CLabel* pLabel, CPolylineElement* pOwner, CModelDocument* pFontRef, int nFont);
    // Writes font, orientation and anchor back into the label; 0 when a setter fails.
    int WriteBack();

    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    // Not inside a hierarchy view: the label there is the master's.
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    int GetType() const override { return kTypeNetLabelShape; }
    int GetDefaultColor() const override { return kNetLabelDefaultColor; }

private:
    CLabel* m_pLabel = nullptr;
    CPolylineElement* m_pOwner = nullptr;
};

// The text angle in whole degrees 0..359 (tenths / 10).
int NetLabelDegrees(int nAngleTenths);
