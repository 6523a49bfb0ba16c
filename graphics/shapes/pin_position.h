// CPinPosition: the place of a pin on the body of its owner (a symbol box or a block) as one
// integer, the pin's index along the body's perimeter in grid steps, clockwise from the top-left
// corner. Each side has both its corners as places of its own:
//
//   top     0 .. W                       T + offset from the left edge
//   right   W + 1 .. W + H + 1           R + offset from the top edge
//   bottom  W + H + 2 .. 2W + H + 2      B, counted from the right
//   left    2W + H + 3 .. 2W + 2H + 3    L, counted from the bottom
//
// with W and H the body's width and height in grid steps. The text form (T3, L0, ...) is what the
// pin dialogs show; the pin-move tool steps positions around the body and re-places pin shapes.
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/afx/core/string.h"

class CAttrRecordBase;
class CBoxGroupShape;
class CObjectGroupShape;

// What a pin shape (a symbol pin, a block pin) answers about itself: its record and the box whose
// body it sits on.
class CPinShapeRecord {
public:
    virtual CAttrRecordBase* GetPinRecord() = 0;
    virtual CBoxGroupShape* GetPinOwner() = 0;

protected:
    ~CPinShapeRecord() = default;
};

class CPinPosition {
public:
    // The pin shape's place on the owner's body (null: the pin shape's owner).
    CPinPosition(CObjectGroupShape* pPinShape, CBoxGroupShape* pOwner);
    // A point, first moved onto the owner's body outline; no pin shape.
    CPinPosition(CPoint point, CBoxGroupShape* pOwner);
    // A point on a side of a body with a grid step, without shapes (comparison and text only).
    CPinPosition(const CRect& body, int nGridStep, int nSide, CPoint point);

    // The index of the point on the current side; then the text.
    void SetFromPoint(int x, int y);
    void UpdateText();
    // n places on, wrapping around the body either way.
    void Step(int n);
    int Compare(const CPinPosition& other) const { return m_nIndex - other.m_nIndex; }
    // The point on the body's edge the text names, and the point the label distance beyond it.
    void GetEdgePoint(CPoint& point) const;
    void GetOuterPoint(CPoint& point) const;
    // Rebuilds the pin shape at the place the text names (the database is not written).
    void Apply();

    int GetSide() const { return m_nSide; }
    int GetIndex() const { return m_nIndex; }
    int GetLastIndex() const { return m_nLastIndex; }
    const CString& GetText() const { return m_text; }
    // Sets the text (as a dialog would); the points and Apply follow it.
    void SetText(const CString& text) { m_text = text; }

private:
    int Width() const { return (m_body.right - m_body.left) / m_nGrid; }
    int Height() const { return (m_body.bottom - m_body.top) / m_nGrid; }
    // The letter and offset of the text; a letter other than T, L or B stands for R.
    void ParseText(char& cLetter, int& nOffset) const;
    void GetTextPoint(CPoint& point, int nDistance) const;
    void TakeOwner();
    // The label distance of the pin shape's record; 0 without a pin shape.
    int LabelDistance() const;

    CObjectGroupShape* m_pPinShape = nullptr;
    CBoxGroupShape* m_pOwner = nullptr;
    int m_nSide = 0;
    int m_nIndex = 0;
    int m_nLastIndex = 0;
    CString m_text;
    CRect m_body;
    int m_nGrid = 1;
};
