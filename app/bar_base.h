// The program's button bars. CBarBase is a tool bar whose buttons wrap into rows of a fixed count
// and may each draw from a bitmap resource of their own (the main frame's tool bar is one);
// CBarBase2 is a floating palette window over it with a thin caption strip that moves the window
// and carries a close box; CButtonBar is a palette with one checked button whose buttons can be
// dragged out with a cursor that shows the button's picture (the templates' tool palettes).
#pragma once

#include "platform/afx/bars/tool_bar.h"

#include <map>
#include <vector>

// The window class the bars are created with unless they name another (copied from the class
// library's control bar class).
extern const char kBarWindowClass[];
// Registers kBarWindowClass once; FALSE when the class to copy cannot be read or registered.
BOOL RegisterBarWindowClass();

// The common bitmap of bars whose buttons draw from bitmaps of their own, and the arrow (its
// top-left 12 by 20 pixels) that the drag cursor of a palette is made of.
constexpr UINT kCommonButtonBitmap = 2006;
constexpr UINT kDragArrowBitmap = 2012;

class CBarBase : public CToolBar {
    DECLARE_DYNAMIC(CBarBase)
public:
    CBarBase();
    ~CBarBase() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCSTR lpszClassName = nullptr);

    // Command ids (ID_SEPARATOR for a gap) drawn from one bitmap; nWrap buttons a row (0: all).
    virtual BOOL SetButtons(UINT nBitmapID, const UINT* lpIDArray, int nIDCount, int nWrap);
    // As SetButtons, each button drawn from its own bitmap (the low 16 bits of its entry).
    virtual BOOL SetButtonsWithBitmaps(const UINT* lpBitmapIDs, const UINT* lpIDArray, int nIDCount,
                                       int nWrap);
    // One more or one less button; both refuse on a bar without per-button bitmaps.
    virtual BOOL AddButton(UINT nID, UINT nBitmapID);
    virtual BOOL RemoveLastButton();

    // nWrap 0: all buttons in one row.
    void SetSizes(int cxButton, int cyButton, int cxImage, int cyImage, int nWrap);
    // -1 keeps a value.
    virtual void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom);

    // Geometry by rows: a row of separators only is a quarter of the button height; neighbouring
    // items overlap by one pixel.
    void GetItemRect(int nIndex, LPRECT lpRect) const override;
    // The button under point; -1 for separators and points outside the buttons.
    using CToolBar::HitTest;
    int GetWrap() const { return m_nWrap; }
    BOOL HasButtonBitmaps() const { return !m_bitmapIDs.empty(); }
    UINT GetButtonBitmap(int nIndex) const;
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }
    // The size the buttons take, without borders.
    CSize GetContentSize() const;
    // Floating: aligned to no edge of its frame.
    BOOL IsFloating() const { return (m_dwStyle & CBRS_ALIGN_ANY) == 0; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;

    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

protected:
    // Resizes a floating bar to its borders and buttons, then repaints.
    void RecalcBarLayout();
    int ItemWidth(int nIndex) const;
    int RowHeight(int nRow) const;
    int RowCount() const;
    // The bitmap of one of the buttons' own resources (loaded once, kept by the bar).
    HBITMAP ButtonBitmap(UINT nBitmapID);
    BOOL SetButtonRecords(const UINT* lpIDArray, int nIDCount, int nWrap, BOOL bOwnBitmaps);

    std::vector<WORD> m_bitmapIDs; // the per-button bitmap list; empty with one common bitmap
    int m_nWrap = 0;
    std::map<UINT, HBITMAP> m_buttonBitmaps;
};

// A floating palette: a popup window with a 7-pixel caption strip at the top of its client area.
class CBarBase2 : public CBarBase {
    DECLARE_DYNAMIC(CBarBase2)
public:
    CBarBase2();

    static constexpr int kCaptionHeight = 7;
    static const RECT kCloseBox; // in client coordinates

    // A bordered popup at (x, y) owned by pParentWnd; the buttons give it its size.
    BOOL Create(CWnd* pParentWnd, int x, int y, LPCSTR lpszClassName = nullptr);
    // Adds the caption strip to the top border (unless cyTop is -1).
    void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) override;

    void DoPaint(CDC* pDC) override;
    void DrawCaption(CDC* pDC);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    BOOL OnNcActivate(BOOL bActive);

    DECLARE_MESSAGE_MAP()

protected:
    // Whether the button handling of the palette (not the caption's) owns the mouse.
    BOOL IsInButtonArea(CPoint point) const;
    void InvertDragFrame(CPoint topLeft);
    void RedrawCaption();

    BOOL m_bMoving = FALSE;
    CSize m_ptOffset{0, 0}; // the press within the window at the start of a move
    CPoint m_ptFrame{0, 0}; // the top-left of the drag frame drawn last (screen)
    BOOL m_bClosing = FALSE;
    BOOL m_bClosePressed = FALSE;
};

// A palette with one checked button (the current tool).
class CButtonBar : public CBarBase2 {
    DECLARE_DYNAMIC(CButtonBar)
public:
    CButtonBar();
    ~CButtonBar() override;

    // bToggle: clicking the checked button selects the first one; bDrag: pressing a button and
    // leaving its drag rectangle drags it out.
    BOOL CreateBar(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag);

    BOOL SetButtons(UINT nBitmapID, const UINT* lpIDArray, int nIDCount, int nWrap) override;
    BOOL SetButtonsWithBitmaps(const UINT* lpBitmapIDs, const UINT* lpIDArray, int nIDCount,
                               int nWrap) override;
    BOOL AddButton(UINT nID, UINT nBitmapID) override;
    BOOL RemoveLastButton() override;

    // -1 (or any index outside the buttons) leaves no button checked.
    void SetCheckedButton(int nIndex);
    int GetCheckedButton() const { return m_nChecked; }
    // The checked button's command id, or -1.
    int GetCheckedCommand() const;
    void SetButtonChecked(int nIndex, BOOL bOn);
    void EnableButton(int nIndex, BOOL bOn);
    // Selects the first button with the command id; nothing when there is none.
    void FindButton(UINT nID);
    // A click (or FindButton) selected button nIndex.
    virtual void OnButtonSelected(int nIndex, int nFlag);

    int GetPressedButton() const { return m_nPressed; }
    BOOL IsDragging() const { return m_bDragging; }
    HCURSOR GetDragCursor() const { return m_hDragCursor; }

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    UINT OnGetDlgCode();

    DECLARE_MESSAGE_MAP()

protected:
    void SetStyleBit(int nIndex, UINT nBit, BOOL bOn);
    void EndPress();
    HCURSOR MakeDragCursor();
    void ShowStatusText(UINT nID);

    std::vector<WORD> m_commandIDs;
    int m_nChecked = -1;
    BOOL m_bToggle = FALSE;
    BOOL m_bDrag = FALSE;
    int m_nPressed = -1;
    BOOL m_bDragging = FALSE;
    HCURSOR m_hDragCursor = nullptr;
    HCURSOR m_hOldCursor = nullptr;
    CRect m_rectDrag{0, 0, 0, 0};
};

// The masks of a palette's drag cursor (cx by cy, rows padded to 16 bits): the button's picture
// (its top-left cxImage by cyImage pixels) hangs from the arrow's lower end; black pixels of the
// picture and every pixel of the arrow that is not white become black, the rest is transparent.
struct DragCursorMasks {
    int cx = 0, cy = 0;
    std::vector<BYTE> andMask; // 1: transparent
    std::vector<BYTE> xorMask; // all 0
    bool IsBlack(int x, int y) const;
};
DragCursorMasks BuildDragCursorMasks(HBITMAP hButtonImage, int cxImage, int cyImage, HBITMAP hArrow);
