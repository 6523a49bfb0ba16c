// CCellGridWnd: the control that edits the design check's symmetric 16 by 16 matrix of rule
// states ('-', 'W', 'E'). It shows the lower triangle only, one 20 by 15 bitmap per cell, with the
// class labels left of the rows and at 45 degrees above the diagonal. The host's dialog template
// holds an owner-drawn button that the host subclasses (SubclassDlgItem); the host keeps the
// 256-character buffer, hands key-downs to HandleKey from its message pre-translation and paints
// the control's background light grey.
#pragma once

#include "platform/afx/collections/array.h"
#include "platform/afx/core/geometry.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/windows/controls.h"

#include <array>
#include <memory>

class CCellGridWnd : public CButton {
    DECLARE_DYNAMIC(CCellGridWnd)
public:
    static constexpr int kCount = 16;
    static constexpr int kCellWidth = 20;
    static constexpr int kCellHeight = 15;
    // The grid's place from the client's bottom right: its left and top edge, and the margins.
    static constexpr int kGridLeftFromRight = 380;
    static constexpr int kGridTopFromBottom = 260;
    // Bitmaps 4169..4174: the normal and pressed image of '-', 'W' and 'E'.
    static constexpr UINT kFirstBitmap = 4169;
    // The labels' strings, one per class in row order.
    static constexpr UINT kFirstLabel = 7300;
    static constexpr char kLabelFace[] = "DejaVu Sans";

    CCellGridWnd();
    CCellGridWnd(const CCellGridWnd&) = delete;
    CCellGridWnd& operator=(const CCellGridWnd&) = delete;
    ~CCellGridWnd() override;

    // Attaches the parent's control and fixes the cells' places from its client size (a client
    // too small for the grid keeps the grid at its top left); FALSE when there is no such control.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The whole picture: background, every cell and the labels.
    virtual void DrawGrid(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Takes the host's buffer (row * 16 + column); the cells show its lower triangle.
    virtual void SetMatrix(char* pMatrix);
    // Writes each cell's state into both mirror places of the buffer; a cell shown pressed keeps
    // what the buffer held.
    virtual void UpdateMatrix();
    // Arrows move the focus cell, E, N and W set its state: TRUE when the key was taken.
    virtual BOOL HandleKey(UINT nKey);

    BOOL HitTest(CPoint point, int& rRow, int& rColumn) const;
    BOOL GetCellRect(int nRow, int nColumn, CRect& rRect) const;
    CPoint GetCellOrigin(int nRow, int nColumn) const { return m_aptOrigin[Index(nRow, nColumn)]; }
    int GetFocusRow() const { return m_nFocusRow; }
    int GetFocusColumn() const { return m_nFocusColumn; }

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // A cell's image: state * 2, plus 1 when pressed; -1 none.
    static constexpr int kNoImage = -1;
    static int Index(int nRow, int nColumn) { return nRow * kCount + nColumn; }
    static int StateOf(char ch);

    int GetNormalImage(int nRow, int nColumn) const;
    int GetPressedImage(int nRow, int nColumn) const;
    int GetNextImage(int nRow, int nColumn) const;
    void SetImage(int nRow, int nColumn, int nImage);
    void AddDirtyCell(int nRow, int nColumn);
    BOOL HasFocusCell() const { return m_nFocusRow >= 0 && m_nFocusColumn >= 0; }
    void InvalidateCells();

    char* m_pMatrix = nullptr;
    CRect m_rcGrid;
    int m_nCellHeight = kCellHeight;
    int m_nCellWidth = kCellWidth;
    std::array<CPoint, kCount * kCount> m_aptOrigin{};
    std::array<int, kCount * kCount> m_anImage{};
    std::array<std::unique_ptr<CBitmap>, 6> m_apBitmaps;
    int m_nFocusRow = 0;
    int m_nFocusColumn = 0;
    int m_nPreviousRow = 0;
    int m_nPreviousColumn = 0;
    BOOL m_bPressed = FALSE;
    std::array<CString, kCount> m_labels;
    CWordArray m_dirtyRows;
    CWordArray m_dirtyColumns;
    // The client's picture: the first paint draws it whole, later ones only the dirty cells.
    std::unique_ptr<CBitmap> m_pCache;
};
