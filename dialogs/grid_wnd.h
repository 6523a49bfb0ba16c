// The pieces of the object list: the record of one row (CGridColumns: its cell texts and the
// element it stands for), the bar of column titles laid over the list (CGridWnd, one push button
// per column, the pushed one marking the sort column), one button of that bar, and the list box
// that tells its view when it scrolls sideways so that the bar can follow.
#pragma once

#include "platform/afx/collections/array.h"
#include "platform/afx/windows/controls.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDrawingPage;
class CInstanceItem;

// What the bar and the list box need of the view they serve.
class CGridHost {
public:
    virtual void SetSortColumn(int nColumn) = 0;
    // Sorts the list again by the sort column.
    virtual void ResortRows() = 0;
    // The next drawn entry aligns the bar with the list's horizontal scroll position.
    virtual void SetHeaderSync(int nSync) = 0;

protected:
    ~CGridHost() = default;
};

// One row of the object list, owned by its list entry.
class CGridColumns : public CObject {
    DECLARE_DYNCREATE(CGridColumns)
public:
    CGridColumns() = default;
    // Copies the cell texts and the extra text.
    CGridColumns(const CStringArray& cells, int32_t nElementId, CDrawingPage* pPage, CInstanceItem* pInstance,
                 int nKind, const CString& extraText);

    CStringArray m_cells;
    int m_nCellCount = 0;
    // The element's id (for a named-connection row, its member's); the page that holds it; the
    // hierarchical instance through which the page was reached, or none.
    int32_t m_nElementId = 0;
    CDrawingPage* m_pPage = nullptr;
    CInstanceItem* m_pInstance = nullptr;
    int m_nKind = 0;
    // A pin row's pin name; empty for a row that stands for the element itself.
    CString m_extraText;
};

class CGridWnd;

// A column title: a press hands itself to its bar.
class CGridHeaderButton : public CButton {
    DECLARE_DYNCREATE(CGridHeaderButton)
public:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    // The bar keeps the pushed state; a release changes nothing.
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};

class CGridWnd : public CWnd {
    DECLARE_DYNCREATE(CGridWnd)
public:
    CGridWnd() = default;
    // The buttons' width and height, one title string per column (also the button's id), and
    // the column whose button starts pushed (-1 none).
    CGridWnd(int nButtonWidth, int nButtonHeight, const CWordArray& titleIds, int nPushed);
    ~CGridWnd() override;

    // Created as a visible child with control id 0 over the top of the parent's client area.
    BOOL CreateBar(CWnd* pParent, const RECT& rect);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // A press on one of the buttons: it becomes the pushed one and the view sorts by it.
    virtual void OnButtonPressed(UINT nFlags, int x, int y, CGridHeaderButton* pButton);
    // Scrolls the buttons so that the bar starts at the offset (the list's horizontal position).
    void ScrollTo(int nOffset, void* pSource);
    void SetButtonWidth(int nWidth);
    int Reset();

    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CGridHeaderButton* GetButton(int nIndex) const;
    int GetPushedIndex() const;
    int GetOffset() const { return m_nOffset; }
    int GetButtonWidth() const { return m_nButtonWidth; }

    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CGridHeaderButton>> m_buttons;
    CWordArray m_titleIds;
    int m_nOffset = 0;
    void* m_pScrollSource = nullptr;
    int m_nButtonWidth = 0;
    int m_nButtonHeight = 0;
    int m_nPushed = -1;
};

// The object list's list box: a sideways scroll asks the view to bring the bar along.
class CObjectListBox : public CListBox {
    DECLARE_DYNCREATE(CObjectListBox)
public:
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()
};
