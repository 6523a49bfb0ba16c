// Owner-drawn lists of the dialogs. Entries are drawn by the control: text in tab-separated
// columns and, by the kind of property item behind the entry, a colour swatch, a pen sample, a
// hatch sample or a font sample. Selection shows as a dotted focus rectangle drawn in exclusive-or
// mode, so drawing it again removes it.
//
// List boxes: COwnerDrawCtrlBase, CColumnListBox (rows of columns, sorted by one of them) and
// CNamedItemListBox (four columns naming members of the owner's item collection, column 1 shows
// the member's sample). Combo boxes: COwnerDrawComboBase and COwnerDrawList, a drop-down list
// bound to one choice item whose entries are its choices. The dialog templates give the controls
// their owner-draw styles; the dialogs attach these objects to them (GetSubclassedDlgItem) and
// delete them with themselves.
#pragma once

#include "platform/afx/windows/controls.h"
#include "platform/win/gdi_types.h"

class CDC;
class CNamedCollection;
class CPropItem;

// What a row of CNamedItemListBox names: a member of the owner's collection.
class CNamedItemOwner {
public:
    virtual ~CNamedItemOwner() = default;
    virtual CNamedCollection* GetItemCollection() = 0;
};

class COwnerDrawCtrlBase : public CListBox {
    DECLARE_DYNAMIC(COwnerDrawCtrlBase)
public:
    static constexpr int kItemHeight = 16;

    COwnerDrawCtrlBase();
    ~COwnerDrawCtrlBase() override;
    COwnerDrawCtrlBase(const COwnerDrawCtrlBase&) = delete;
    COwnerDrawCtrlBase& operator=(const COwnerDrawCtrlBase&) = delete;

    // Attaches the dialog's control; FALSE when the dialog has none of that id.
    BOOL GetSubclassedDlgItem(UINT nID, CWnd* pParent);
    int SetTabStops(const int* pPositions, int nCount);
    int GetTabStopCount() const { return m_nTabStops; }
    const int* GetTabStops() const { return m_pTabStops; }

    virtual void GetItemText(int nIndex, CString& rText);
    virtual void PrepareItem(LPDRAWITEMSTRUCT lpDis);
    virtual void DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text);
    virtual void DrawItemExtra(LPDRAWITEMSTRUCT lpDis, const CString& text);

    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCis) override;

    // Cell painters between left and right, the item's height.
    void DrawColorCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight, COLORREF color);
    void DrawLineCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight, int nWidth, int nStyle);
    void DrawFontCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int x, int nIgnored, const LOGFONT* pFont);

protected:
    int* m_pTabStops = nullptr; // malloc'd
    int m_nTabStops = 0;
};

class CColumnListBox : public COwnerDrawCtrlBase {
    DECLARE_DYNAMIC(CColumnListBox)
public:
    CColumnListBox(int nColumns, int nSortColumn);

    void GetColumnText(int nRow, int nColumn, CString& rText);
    // The column of a row text: the last column keeps any further tabs.
    void ExtractColumn(int nColumn, CString& rText) const;
    // The line becomes the text, or (bNotFirst) the line, a tab and the text.
    static void AppendColumn(const CString& text, BOOL bNotFirst, CString& rLine);
    int GetColumnWidth(LPDRAWITEMSTRUCT lpDis, int nColumn) const;

    void DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCis) override;

    int GetColumnCount() const { return m_nColumns; }

protected:
    int m_nColumns;
    int m_nSortColumn;
};

class CNamedItemListBox : public CColumnListBox {
    DECLARE_DYNAMIC(CNamedItemListBox)
public:
    explicit CNamedItemListBox(CWnd* pOwner);

    // The member named by column 0 of the row, or null.
    CPropItem* GetRowItem(int nRow);
    BOOL GetRowColor(int nRow, COLORREF* pColor);
    BOOL GetRowLine(int nRow, int* pWidth, int* pStyle);
    BOOL GetRowFont(int nRow, LOGFONT* pFont);
    BOOL IsSampleRow(int nRow);

    void GetItemText(int nIndex, CString& rText) override;
    void PrepareItem(LPDRAWITEMSTRUCT lpDis) override;
    void DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text) override;
    void DrawItemExtra(LPDRAWITEMSTRUCT lpDis, const CString& text) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;

protected:
    // The width of column 1 for the item's rectangle.
    int SampleColumnWidth(LPDRAWITEMSTRUCT lpDis) const;

    CWnd* m_pOwner;
};

class COwnerDrawComboBase : public CComboBox {
    DECLARE_DYNAMIC(COwnerDrawComboBase)
public:
    COwnerDrawComboBase();

    BOOL GetSubclassedDlgItem(UINT nID, CWnd* pParent);

    virtual void GetItemText(int nIndex, CString& rText);
    virtual void PrepareItem(LPDRAWITEMSTRUCT lpDis);
    virtual void DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text);
    virtual void DrawItemExtra(LPDRAWITEMSTRUCT lpDis, const CString& text);

    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCis) override;

    void DrawColorCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight, COLORREF color);
    void DrawLineCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight, int nWidth, int nStyle);
    void DrawHatchCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nHatchStyle);
    void DrawFontCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, const LOGFONT* pFont);

    COLORREF m_background;
    COLORREF m_foreground;
};

class COwnerDrawList : public COwnerDrawComboBase {
    DECLARE_DYNAMIC(COwnerDrawList)
public:
    COwnerDrawList() = default;

    // The item's choices, its current one selected.
    virtual void FillFromItem();
    // The selected entry becomes the item's value.
    virtual void ApplySelection();

    BOOL IsLineList() const;
    BOOL IsHatchList() const;
    BOOL IsColorList() const;
    BOOL GetEntryColor(int nIndex, COLORREF* pColor);
    BOOL GetEntryLine(int nIndex, int* pWidth, int* pStyle);
    BOOL GetEntryHatch(int nIndex, int* pFillType, int* pHatchStyle);

    void GetItemText(int nIndex, CString& rText) override;
    void DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text) override;
    void DrawItemExtra(LPDRAWITEMSTRUCT lpDis, const CString& text) override;

    // Not owned; set by the dialog before filling.
    CPropItem* m_pItem = nullptr;

protected:
    CString EntryText(int nIndex) const;
};
