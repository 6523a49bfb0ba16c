/*
 * Draws list boxes and combo boxes whose rows stand for property items, with samples of pens,
 * fills, colours and fonts. Both bases send a row through DrawOwnerEntry, which fixes the order of
 * the steps; derived classes change the steps themselves. CNamedItemListBox finds a row's item by
 * the name in its first column, while COwnerDrawList has one item and shows that item's choices.
 * The item's dynamic type decides which sample is drawn. GetItemText blanks texts that a sample
 * replaces, so code that needs the stored text reads it from the control directly.
 */
#include "dialogs/owner_draw_lists.h"

#include "foundation/named_collection.h"
#include "foundation/window_utils.h"
#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"
#include "platform/afx/gdi/dc.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/user/paint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(COwnerDrawCtrlBase, CListBox)
IMPLEMENT_DYNAMIC(CColumnListBox, COwnerDrawCtrlBase)
IMPLEMENT_DYNAMIC(CNamedItemListBox, CColumnListBox)
IMPLEMENT_DYNAMIC(COwnerDrawComboBase, CComboBox)
IMPLEMENT_DYNAMIC(COwnerDrawList, COwnerDrawComboBase)

namespace {

// What a negative row reads as, the end of a shortened column, column 1 of a sample row, the
// font sample (six characters) and the one-character measuring text.
const char kEmptyRowText[] = "";
const char kShortenSuffix[] = "...";
const char kSamplePlaceholder[] = " ";
const char kFontSample[] = "AaBbYy";
const char kMeasureText[] = "W";
// The fill type that draws a hatch.
constexpr int kHatchedFill = CListPropItemB::kHatchedFill;
// The gap after each column.
constexpr int kColumnGap = 3;
// The sample of column 1 stops this far before the column's end.
constexpr int kSampleMargin = 10;

// Inverts each channel: RGB(255, 0, 64) gives RGB(0, 255, 191).
COLORREF Complement(COLORREF color) {
    return RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
}

// Wider pens are drawn solid whatever style was asked.
HPEN MakeSamplePen(int nStyle, int nWidth, COLORREF color) {
    // CreatePen supports the dashed and dotted styles only up to a width of one device unit.
    return ::CreatePen(nWidth > 1 ? PS_SOLID : nStyle, nWidth, color);
}

// DrawFocusRect works by XOR, so a second call on the same rectangle removes it. A selected item
// gets it on a full draw or when it has just been selected. An unselected one gets the call only
// on ODA_SELECT, to take away the rectangle drawn earlier; on a plain full draw there is none to
// remove, and a call would make one appear.
void DrawFocus(LPDRAWITEMSTRUCT lpDis) {
    const BOOL bSelected = (lpDis->itemState & ODS_SELECTED) != 0;
    if (bSelected ? (lpDis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0
                  : (lpDis->itemAction & ODA_SELECT) != 0)
        ::DrawFocusRect(lpDis->hDC, &lpDis->rcItem);
}

// Compares bytes, so case counts and "Z" (90) comes before "a" (97). strcmp promises just a sign,
// while the answer to WM_COMPAREITEM is -1, 0 or 1.
int CompareTexts(const CString& a, const CString& b) {
    const int n = std::strcmp(a.GetString(), b.GetString());
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

// The colour cell between left and right, the item's height.
void DrawSwatch(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight, COLORREF color) {
    const RECT cell{nLeft, lpDis->rcItem.top, nRight, lpDis->rcItem.bottom};
    HDC hDC = pDC->GetSafeHdc();
    HBRUSH hFill = ::CreateSolidBrush(color);
    // The complement makes the cell's edge show up on a background of the same colour: a white
    // cell gets a black frame.
    HBRUSH hFrame = ::CreateSolidBrush(Complement(color));
    ::FillRect(hDC, &cell, hFill);
    ::FrameRect(hDC, &cell, hFrame);
    ::DeleteObject(hFill);
    ::DeleteObject(hFrame);
}

// Draws nothing without a font. The DC gets its old font back before the new one is deleted, since
// a GDI object must not be deleted while it is selected.
void DrawFontSample(HDC hDC, int x, int y, const LOGFONT* pFont) {
    if (pFont == nullptr)
        return;
    HFONT hFont = ::CreateFontIndirectA(pFont);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    ::TextOutA(hDC, x, y, kFontSample, 6);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
}

// The kinds of property item the lists recognise. A colour value is the RGB item, whose colour is
// its value.
CRgbTextPropItem* AsColorValue(CPropItem* pItem) {
    // dynamic_cast of a null pointer gives null, so a row without an item, or a list with none
    // set, simply fails each of these kind tests and callers need no check of their own.
    return dynamic_cast<CRgbTextPropItem*>(pItem);
}

CColorPropItem* AsColorChoice(CPropItem* pItem) {
    return dynamic_cast<CColorPropItem*>(pItem);
}

CListPropItemA* AsLineList(CPropItem* pItem) {
    return dynamic_cast<CListPropItemA*>(pItem);
}

CListPropItemB* AsFillList(CPropItem* pItem) {
    return dynamic_cast<CListPropItemB*>(pItem);
}

CComposedPropItem* AsFont(CPropItem* pItem) {
    return dynamic_cast<CComposedPropItem*>(pItem);
}

// An empty text reaches the pair lists as null, not as an empty string.
LPCSTR TextOrNull(const CString& text) {
    return text.IsEmpty() ? nullptr : text.GetString();
}

// The two values of a pair list's entry of that text (the pen's width and style, the fill and the
// hatch); FALSE without a list.
template <class TPairList>
BOOL GetPairOfEntry(const TPairList* pList, const CString& text, int* pFirst, int* pSecond) {
    if (pList == nullptr)
        return FALSE;
    *pFirst = pList->GetFirst(TextOrNull(text));
    *pSecond = pList->GetSecond(TextOrNull(text));
    // TRUE tells just that the item is a list of the wanted kind; whether the text names one of
    // its entries is not checked here.
    return TRUE;
}

// Both bases draw an entry the same way: its text, then the focus rectangle (the combo only in
// its drop-down list, whose entries start at 0), then the extra drawing.
template <class TControl>
void DrawOwnerEntry(TControl& control, LPDRAWITEMSTRUCT lpDis, BOOL bFocusAtLeftOnly) {
    // An empty control asks for item -1 to be drawn, which has neither text nor sample.
    if (static_cast<int>(lpDis->itemID) < 0)
        return;
    CString text;
    control.GetItemText(static_cast<int>(lpDis->itemID), text);
    // Has to come before the drawing, and even when the text is not redrawn: the named list works
    // out the place of its samples, in both later steps, from the tab stops set here.
    control.PrepareItem(lpDis);
    if (lpDis->itemAction & ODA_DRAWENTIRE)
        control.DrawItemText(lpDis, text);
    if (!bFocusAtLeftOnly || lpDis->rcItem.left == 0)
        DrawFocus(lpDis);
    // Runs for every action, a mere change of selection included, and after the focus rectangle,
    // so a colour swatch covers whatever part of that rectangle it overlaps.
    control.DrawItemExtra(lpDis, text);
}

// Attaches the dialog's control of that id to the list or combo; FALSE when there is none.
template <class TControl>
BOOL SubclassDlgControl(TControl& control, UINT nID, CWnd* pParent) {
    // A null parent and an unknown id both end as a null handle and FALSE.
    HWND hControl =
        pParent != nullptr ? ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID)) : nullptr;
    return hControl != nullptr && control.SubclassWindow(hControl);
}

template <class TControl>
int CompareEntries(TControl& control, LPCOMPAREITEMSTRUCT lpCis) {
    CString first, second;
    control.GetItemText(static_cast<int>(lpCis->itemID1), first);
    control.GetItemText(static_cast<int>(lpCis->itemID2), second);
    return CompareTexts(first, second);
}

} // namespace

// ---- COwnerDrawCtrlBase ---------------------------------------------------------------------

COwnerDrawCtrlBase::COwnerDrawCtrlBase() = default;

COwnerDrawCtrlBase::~COwnerDrawCtrlBase() {
    std::free(m_pTabStops);
}

BOOL COwnerDrawCtrlBase::GetSubclassedDlgItem(UINT nID, CWnd* pParent) {
    return SubclassDlgControl(*this, nID, pParent);
}

// Keeps a copy, so a caller may pass a local array, as CNamedItemListBox::PrepareItem does. The
// old stops are freed before the copy is made, so pPositions must not point into them. Returns the
// number of stops kept, 0 when they were cleared or memory ran out.
int COwnerDrawCtrlBase::SetTabStops(const int* pPositions, int nCount) {
    std::free(m_pTabStops);
    m_pTabStops = nullptr;
    m_nTabStops = 0;
    if (nCount <= 0)
        return 0;
    m_pTabStops = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(nCount)));
    if (m_pTabStops == nullptr)
        return 0;
    std::memcpy(m_pTabStops, pPositions, sizeof(int) * static_cast<size_t>(nCount));
    // Set last, so the count is above 0 only with an array behind it.
    m_nTabStops = nCount;
    return nCount;
}

void COwnerDrawCtrlBase::GetItemText(int nIndex, CString& rText) {
    if (nIndex < 0) {
        rText = kEmptyRowText;
        return;
    }
    GetText(nIndex, rText);
}

void COwnerDrawCtrlBase::PrepareItem(LPDRAWITEMSTRUCT) {}

// While no stops are set, the count is 0 and the pointer null, and TabbedTextOut expands tabs to
// its default positions.
void COwnerDrawCtrlBase::DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text) {
    ::TabbedTextOutA(lpDis->hDC, lpDis->rcItem.left, lpDis->rcItem.top, text, text.GetLength(), m_nTabStops,
                     m_pTabStops, 0);
}

void COwnerDrawCtrlBase::DrawItemExtra(LPDRAWITEMSTRUCT, const CString&) {}

void COwnerDrawCtrlBase::DrawItem(LPDRAWITEMSTRUCT lpDis) {
    DrawOwnerEntry(*this, lpDis, FALSE);
}

void COwnerDrawCtrlBase::MeasureItem(LPMEASUREITEMSTRUCT lpMis) {
    lpMis->itemHeight = kItemHeight;
}

int COwnerDrawCtrlBase::CompareItem(LPCOMPAREITEMSTRUCT lpCis) {
    return CompareEntries(*this, lpCis);
}

void COwnerDrawCtrlBase::DrawColorCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight,
                                       COLORREF color) {
    DrawSwatch(pDC, lpDis, nLeft, nRight, color);
}

// Draws at mid-height in the DC's text colour. The left inset is an eighth of the item's height,
// the right one a sixth of the cell's width: a cell from 100 to 190 in an item 16 high gives 17 /
// 8 = 2 and 91 / 6 = 15, so the line runs from 102 to 175.
void COwnerDrawCtrlBase::DrawLineCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight, int nWidth,
                                      int nStyle) {
    HDC hDC = pDC->GetSafeHdc();
    HPEN hPen = MakeSamplePen(nStyle, nWidth, ::GetTextColor(hDC));
    HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    const int y = (lpDis->rcItem.top + lpDis->rcItem.bottom) / 2;
    ::MoveToEx(hDC, nLeft + (lpDis->rcItem.bottom - lpDis->rcItem.top + 1) / 8, y, nullptr);
    ::LineTo(hDC, nRight - (nRight - nLeft + 1) / 6, y);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hPen);
}

// The unnamed argument is ignored: the sample starts at the item's top whatever y is passed.
void COwnerDrawCtrlBase::DrawFontCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int x, int, const LOGFONT* pFont) {
    DrawFontSample(pDC->GetSafeHdc(), x, lpDis->rcItem.top, pFont);
}

// ---- CColumnListBox -------------------------------------------------------------------------

CColumnListBox::CColumnListBox(int nColumns, int nSortColumn)
    : m_nColumns(nColumns), m_nSortColumn(nSortColumn) {}

// Works in place: rText comes in as a whole row and leaves as one column. Each pass drops the text
// up to and including the next tab. With three columns, column 1 of "A\tB\tC" first becomes "B\tC"
// and is then cut to "B". The last column is not cut and keeps any further tabs, so with two
// columns the same call gives "B\tC". A column the row does not have comes out empty.
void CColumnListBox::ExtractColumn(int nColumn, CString& rText) const {
    std::string text = rText.GetString();
    size_t tab = text.find('\t');
    for (int i = 0; i < nColumn; ++i) {
        text = tab == std::string::npos ? std::string() : text.substr(tab + 1);
        tab = text.find('\t');
    }
    if (nColumn < m_nColumns - 1 && tab != std::string::npos)
        text.resize(tab);
    rText = text.c_str();
}

// Reads the row with GetText, not GetItemText. CNamedItemListBox::GetItemText itself gets here
// through GetRowItem, so calling it from here would recurse without end.
void CColumnListBox::GetColumnText(int nRow, int nColumn, CString& rText) {
    if (nRow < 0) {
        rText = kEmptyRowText;
        return;
    }
    GetText(nRow, rText);
    ExtractColumn(nColumn, rText);
}

// With bNotFirst FALSE the line is replaced, not extended, so it need not be emptied first.
void CColumnListBox::AppendColumn(const CString& text, BOOL bNotFirst, CString& rLine) {
    if (!bNotFirst)
        rLine = text;
    else
        rLine += "\t" + text;
}

// Turns the stops, which are positions, into widths; the column after the last stop takes the rest
// of the item. Stops of 100, 200 and 213 in an item ending at 240 give 100, 100, 13 and 27. With
// no stops set, each column gets the item's right edge as its width.
int CColumnListBox::GetColumnWidth(LPDRAWITEMSTRUCT lpDis, int nColumn) const {
    if (m_nTabStops <= 0)
        return lpDis->rcItem.right;
    if (nColumn == 0)
        return m_pTabStops[0];
    if (nColumn >= m_nTabStops)
        return lpDis->rcItem.right - m_pTabStops[m_nTabStops - 1];
    return m_pTabStops[nColumn] - m_pTabStops[nColumn - 1];
}

// Gives each column a cell of its own, starting at x 0 and ending kColumnGap before the next stop:
// stops of 100 and 200 give cells from 0 to 97 and from 100 to 197.
void CColumnListBox::DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text) {
    HDC hDC = lpDis->hDC;
    int nRight = 0;
    for (int nColumn = 0; nColumn < m_nColumns; ++nColumn) {
        CString kept = text;
        ExtractColumn(nColumn, kept);
        RECT cell{nRight, lpDis->rcItem.top, nRight + GetColumnWidth(lpDis, nColumn) - kColumnGap,
                  lpDis->rcItem.bottom};
        CString shown = kept;
        RECT measured = cell;
        ::DrawTextA(hDC, shown, shown.GetLength(), &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        // Takes one character at a time off the bare text and adds the suffix anew, so the dots do
        // not pile up: "Resistor" is tried as "Resisto...", then as "Resist...". The loop ends at
        // three characters even if they are still too wide, and DrawText then clips them at the
        // cell's edge.
        while (measured.right > cell.right && kept.GetLength() > 3) {
            kept = kept.Left(kept.GetLength() - 1);
            shown = kept + kShortenSuffix;
            // DT_CALCRECT wrote the last extent into this rectangle, so it goes back to the cell
            // before the next measuring.
            measured = cell;
            ::DrawTextA(hDC, shown, shown.GetLength(), &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        }
        ::DrawTextA(hDC, shown, shown.GetLength(), &cell, DT_SINGLELINE | DT_VCENTER);
        nRight = cell.right + kColumnGap;
    }
}

// Sorts by the stored text of one column, so a placeholder on display has no influence on the
// order.
int CColumnListBox::CompareItem(LPCOMPAREITEMSTRUCT lpCis) {
    CString first, second;
    GetColumnText(static_cast<int>(lpCis->itemID1), m_nSortColumn, first);
    GetColumnText(static_cast<int>(lpCis->itemID2), m_nSortColumn, second);
    return CompareTexts(first, second);
}

// ---- CNamedItemListBox ----------------------------------------------------------------------

CNamedItemListBox::CNamedItemListBox(CWnd* pOwner) : CColumnListBox(4, 0), m_pOwner(pOwner) {}

// The owner window must also be a CNamedItemOwner. If it is not, or has no collection, no row has
// an item and the rows are drawn as plain columns. The link is the text in column 0, which must
// match the item's name in the collection. A row outside the list gives null, so an itemID can be
// passed unchecked.
CPropItem* CNamedItemListBox::GetRowItem(int nRow) {
    auto* pOwner = dynamic_cast<CNamedItemOwner*>(m_pOwner);
    CNamedCollection* pItems = pOwner != nullptr ? pOwner->GetItemCollection() : nullptr;
    if (pItems == nullptr || nRow < 0 || nRow >= GetCount())
        return nullptr;
    CString name;
    GetColumnText(nRow, 0, name);
    return dynamic_cast<CPropItem*>(pItems->LookupByName(name));
}

// Covers both colour kinds, the RGB value and the colour choice. *pColor is written only when the
// result is TRUE.
BOOL CNamedItemListBox::GetRowColor(int nRow, COLORREF* pColor) {
    CPropItem* pItem = GetRowItem(nRow);
    if (CRgbTextPropItem* pValue = AsColorValue(pItem)) {
        *pColor = pValue->GetColor();
        return TRUE;
    }
    CColorPropItem* pColorItem = AsColorChoice(pItem);
    if (pColorItem == nullptr)
        return FALSE;
    *pColor = pColorItem->ColorFromText(nullptr);
    return TRUE;
}

BOOL CNamedItemListBox::GetRowLine(int nRow, int* pWidth, int* pStyle) {
    CListPropItemA* pLine = AsLineList(GetRowItem(nRow));
    if (pLine == nullptr)
        return FALSE;
    *pWidth = pLine->GetPenWidth();
    *pStyle = pLine->GetPenStyle();
    return TRUE;
}

BOOL CNamedItemListBox::GetRowFont(int nRow, LOGFONT* pFont) {
    CComposedPropItem* pFontItem = AsFont(GetRowItem(nRow));
    if (pFontItem == nullptr)
        return FALSE;
    pFontItem->GetParts(*pFont);
    return TRUE;
}

// Tells which rows have column 1 replaced by a sample. A colour choice is not among them: its text
// is drawn with the other columns, and the swatch is painted over it afterwards.
BOOL CNamedItemListBox::IsSampleRow(int nRow) {
    CPropItem* pItem = GetRowItem(nRow);
    return AsColorValue(pItem) != nullptr || AsLineList(pItem) != nullptr || AsFont(pItem) != nullptr;
}

// Rebuilds a sample row with a space in column 1, so that the sample drawn there does not run over
// text. The other columns keep their stored text.
void CNamedItemListBox::GetItemText(int nIndex, CString& rText) {
    COwnerDrawCtrlBase::GetItemText(nIndex, rText);
    if (!IsSampleRow(nIndex))
        return;
    const CString stored = rText;
    CString line;
    for (int nColumn = 0; nColumn < m_nColumns; ++nColumn) {
        CString column = stored;
        ExtractColumn(nColumn, column);
        AppendColumn(nColumn == 1 ? CString(kSamplePlaceholder) : column, nColumn > 0, line);
    }
    rText = line;
}

void CNamedItemListBox::PrepareItem(LPDRAWITEMSTRUCT lpDis) {
    // Columns 0 and 1 each get half the item less 20, column 2 gets 13 and column 3 the rest: an
    // item 240 wide gives w = 100 and stops at 100, 200 and 213.
    const int w = (lpDis->rcItem.right - lpDis->rcItem.left) / 2 - 20;
    const int stops[] = {w, 2 * w, 2 * w + 13};
    SetTabStops(stops, 3);
}

// The drawing code uses this width also as the left edge of column 1. That holds because columns 0
// and 1 are equally wide: with stops at 100 and 200, both numbers are 100. Any change to the stops
// in PrepareItem must keep the two equal, or the samples leave their column.
int CNamedItemListBox::SampleColumnWidth(LPDRAWITEMSTRUCT lpDis) const {
    if (m_nTabStops <= 0)
        return 0;
    return m_nTabStops == 1 ? lpDis->rcItem.right - m_pTabStops[0] : m_pTabStops[1] - m_pTabStops[0];
}

void CNamedItemListBox::DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text) {
    CColumnListBox::DrawItemText(lpDis, text);
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    const int w = SampleColumnWidth(lpDis);
    CPropItem* pItem = GetRowItem(static_cast<int>(lpDis->itemID));
    // Line and font samples belong to the text step and so appear on a full draw only. Colours
    // wait for DrawItemExtra.
    if (CListPropItemA* pLine = AsLineList(pItem)) {
        DrawLineCell(pDC, lpDis, w, 2 * w - kSampleMargin, pLine->GetPenWidth(), pLine->GetPenStyle());
    } else if (CComposedPropItem* pFontItem = AsFont(pItem)) {
        LOGFONT font{};
        pFontItem->GetParts(font);
        DrawFontCell(pDC, lpDis, w, 0, &font);
    }
}

void CNamedItemListBox::DrawItemExtra(LPDRAWITEMSTRUCT lpDis, const CString&) {
    const int nRow = static_cast<int>(lpDis->itemID);
    COLORREF color = 0;
    if (!GetRowColor(nRow, &color))
        return;
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    const int w = SampleColumnWidth(lpDis);
    DrawColorCell(pDC, lpDis, w, 2 * w - kSampleMargin, color);
    // Only a colour choice whose value is a colour of its own shows that value over the swatch.
    CColorPropItem* pColorItem = AsColorChoice(GetRowItem(nRow));
    if (pColorItem == nullptr || !pColorItem->IsCustom())
        return;
    // The swatch has just covered the text of this column, so it is read again and written on top.
    CString stored;
    GetColumnText(nRow, 1, stored);
    HDC hDC = lpDis->hDC;
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(hDC, ChannelMaskFromColor(color));
    ::TextOutA(hDC, w + 3, lpDis->rcItem.top + 1, stored, stored.GetLength());
    ::SetTextColor(hDC, oldColor);
    ::SetBkMode(hDC, nOldMode);
}

void CNamedItemListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMis) {
    // Set first, so each early return leaves a valid height. Only rows with a font item are
    // measured, and a small font does not bring its row below kItemHeight.
    lpMis->itemHeight = kItemHeight;
    LOGFONT font{};
    if (!GetRowFont(static_cast<int>(lpMis->itemID), &font))
        return;
    // The measuring message carries no DC, so the screen's is borrowed and released at the end.
    HDC hDC = ::GetDC(nullptr);
    if (hDC == nullptr)
        return;
    HFONT hFont = ::CreateFontIndirectA(&font);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE size{};
    // The extent's height is the font's, whatever the character: a row grows to fit a taller font.
    ::GetTextExtentPointA(hDC, kMeasureText, 1, &size);
    lpMis->itemHeight = static_cast<UINT>(std::max<LONG>(kItemHeight, size.cy));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(nullptr, hDC);
}

// ---- COwnerDrawComboBase --------------------------------------------------------------------

COwnerDrawComboBase::COwnerDrawComboBase()
    : m_background(::GetSysColor(COLOR_WINDOW)), m_foreground(::GetSysColor(COLOR_WINDOWTEXT)) {}

BOOL COwnerDrawComboBase::GetSubclassedDlgItem(UINT nID, CWnd* pParent) {
    return SubclassDlgControl(*this, nID, pParent);
}

void COwnerDrawComboBase::GetItemText(int nIndex, CString& rText) {
    if (nIndex < 0) {
        rText = kEmptyRowText;
        return;
    }
    GetLBText(nIndex, rText);
}

void COwnerDrawComboBase::PrepareItem(LPDRAWITEMSTRUCT) {}

void COwnerDrawComboBase::DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text) {
    // Tabs in an entry's text go to the default stops.
    ::TabbedTextOutA(lpDis->hDC, lpDis->rcItem.left, lpDis->rcItem.top, text, text.GetLength(), 0, nullptr,
                     0);
}

void COwnerDrawComboBase::DrawItemExtra(LPDRAWITEMSTRUCT, const CString&) {}

void COwnerDrawComboBase::DrawItem(LPDRAWITEMSTRUCT lpDis) {
    DrawOwnerEntry(*this, lpDis, TRUE);
}

void COwnerDrawComboBase::MeasureItem(LPMEASUREITEMSTRUCT lpMis) {
    lpMis->itemHeight = COwnerDrawCtrlBase::kItemHeight;
}

int COwnerDrawComboBase::CompareItem(LPCOMPAREITEMSTRUCT lpCis) {
    return CompareEntries(*this, lpCis);
}

void COwnerDrawComboBase::DrawColorCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight,
                                        COLORREF color) {
    DrawSwatch(pDC, lpDis, nLeft, nRight, color);
}

// Unlike the list box version, this first paints the whole item in the background colour, which
// covers text drawn before, and takes the pen's colour from m_foreground, not from the DC. The
// line is inset by a sixth of the width at both ends: from 0 to 119 that is 120 / 6 = 20, so it
// runs from 20 to 99.
void COwnerDrawComboBase::DrawLineCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nLeft, int nRight, int nWidth,
                                       int nStyle) {
    HDC hDC = pDC->GetSafeHdc();
    const RECT& rc = lpDis->rcItem;
    HBRUSH hBack = ::CreateSolidBrush(m_background);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hBack);
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
    HPEN hPen = MakeSamplePen(nStyle, nWidth, m_foreground);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    // Lets the background just painted show through the gaps of a dashed pen; in opaque mode they
    // would take the DC's background colour.
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const int y = (rc.top + rc.bottom) / 2;
    ::MoveToEx(hDC, nLeft + (nRight - nLeft + 1) / 6, y, nullptr);
    ::LineTo(hDC, nRight - (nRight - nLeft + 1) / 6, y);
    ::SetBkMode(hDC, nOldMode);
    ::SelectObject(hDC, hOldPen);
    ::SelectObject(hDC, hOldBrush);
    ::DeleteObject(hPen);
    ::DeleteObject(hBack);
}

// Fills the item twice, first with the solid background and then with the hatch over it. The
// second fill needs transparent mode, or the space between the hatch lines would take the DC's
// background colour and hide the first.
void COwnerDrawComboBase::DrawHatchCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, int nHatchStyle) {
    HDC hDC = pDC->GetSafeHdc();
    const RECT& rc = lpDis->rcItem;
    HBRUSH hBack = ::CreateSolidBrush(m_background);
    HGDIOBJ hOld = ::SelectObject(hDC, hBack);
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
    // Selecting the hatch pushes out hBack, not the DC's own brush, so that return value is not
    // kept. Putting hOld back releases both brushes for deletion.
    HBRUSH hHatch = ::CreateHatchBrush(nHatchStyle, m_foreground);
    ::SelectObject(hDC, hHatch);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
    ::SetBkMode(hDC, nOldMode);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hHatch);
    ::DeleteObject(hBack);
}

void COwnerDrawComboBase::DrawFontCell(CDC* pDC, LPDRAWITEMSTRUCT lpDis, const LOGFONT* pFont) {
    DrawFontSample(pDC->GetSafeHdc(), lpDis->rcItem.left, lpDis->rcItem.top, pFont);
}

// ---- COwnerDrawList -------------------------------------------------------------------------

CString COwnerDrawList::EntryText(int nIndex) const {
    // The stored text, without the blanking done by GetItemText. An index outside the list gives
    // an empty text and does not reach GetLBText.
    CString text;
    if (nIndex >= 0 && nIndex < GetCount())
        GetLBText(nIndex, text);
    return text;
}

BOOL COwnerDrawList::IsLineList() const {
    return AsLineList(m_pItem) != nullptr;
}

BOOL COwnerDrawList::IsHatchList() const {
    return AsFillList(m_pItem) != nullptr;
}

BOOL COwnerDrawList::IsColorList() const {
    return AsColorChoice(m_pItem) != nullptr;
}

// m_pItem has to be set first; without it the list is just emptied. The control must keep its own
// strings (CBS_HASSTRINGS), since each text added here lives for one pass of the loop.
void COwnerDrawList::FillFromItem() {
    ResetContent();
    if (m_pItem == nullptr)
        return;
    for (int i = 0; i < m_pItem->GetChoiceCount(); ++i) {
        CString text;
        // A refused choice is skipped, so an entry's index can differ from its choice number. That
        // is why the other methods go by the entry's text.
        if (m_pItem->GetChoiceText(i, text))
            AddString(text);
    }
    // If no entry matches, nothing is selected after the reset, and ApplySelection then leaves the
    // item as it is.
    SelectString(-1, m_pItem->GetValueText());
}

void COwnerDrawList::ApplySelection() {
    const int nSel = GetCurSel();
    if (nSel == CB_ERR || m_pItem == nullptr)
        return;
    const CString text = EntryText(nSel);
    // An unchanged choice is not written back, so the item's setter runs for real changes only.
    if (text != m_pItem->GetValueText())
        m_pItem->SetValueText(text);
}

BOOL COwnerDrawList::GetEntryColor(int nIndex, COLORREF* pColor) {
    CColorPropItem* pColorItem = AsColorChoice(m_pItem);
    if (pColorItem == nullptr)
        return FALSE;
    // The entry that equals the item's current value takes the item's own colour; the others are
    // looked up by their text.
    const CString text = EntryText(nIndex);
    *pColor = text == pColorItem->GetValueText() ? pColorItem->GetColor() : pColorItem->ColorFromText(text);
    return TRUE;
}

BOOL COwnerDrawList::GetEntryLine(int nIndex, int* pWidth, int* pStyle) {
    return GetPairOfEntry(AsLineList(m_pItem), EntryText(nIndex), pWidth, pStyle);
}

BOOL COwnerDrawList::GetEntryHatch(int nIndex, int* pFillType, int* pHatchStyle) {
    return GetPairOfEntry(AsFillList(m_pItem), EntryText(nIndex), pFillType, pHatchStyle);
}

// Returns the text to show, not the stored one. Line entries and hatched fills come out empty
// because a sample replaces them, other fills keep their text, and of the colours only the current
// value keeps its own.
void COwnerDrawList::GetItemText(int nIndex, CString& rText) {
    COwnerDrawComboBase::GetItemText(nIndex, rText);
    if (AsLineList(m_pItem) != nullptr) {
        rText.Empty();
    } else if (CListPropItemB* pFill = AsFillList(m_pItem)) {
        if (pFill->GetFillType(TextOrNull(rText)) == kHatchedFill)
            rText.Empty();
    } else if (CColorPropItem* pColorItem = AsColorChoice(m_pItem)) {
        if (rText != pColorItem->GetValueText())
            rText.Empty();
    }
}

void COwnerDrawList::DrawItemText(LPDRAWITEMSTRUCT lpDis, const CString& text) {
    // The text goes first because both samples repaint the whole item. A fill that is not hatched
    // gets no sample, so its text stays visible.
    COwnerDrawComboBase::DrawItemText(lpDis, text);
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    const int nIndex = static_cast<int>(lpDis->itemID);
    int nWidth = 0, nStyle = 0, nFillType = 0, nHatch = 0;
    if (GetEntryLine(nIndex, &nWidth, &nStyle))
        DrawLineCell(pDC, lpDis, lpDis->rcItem.left, lpDis->rcItem.right, nWidth, nStyle);
    else if (GetEntryHatch(nIndex, &nFillType, &nHatch) && nFillType == kHatchedFill)
        DrawHatchCell(pDC, lpDis, nHatch);
}

// Fills the whole item with the entry's colour, which also covers the text from the earlier step.
// For the current value the text is then written again on top; the other entries stay plain
// swatches.
void COwnerDrawList::DrawItemExtra(LPDRAWITEMSTRUCT lpDis, const CString&) {
    CColorPropItem* pColorItem = AsColorChoice(m_pItem);
    const int nIndex = static_cast<int>(lpDis->itemID);
    COLORREF color = 0;
    if (pColorItem == nullptr || !GetEntryColor(nIndex, &color))
        return;
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    DrawColorCell(pDC, lpDis, lpDis->rcItem.left, lpDis->rcItem.right, color);
    const CString entry = EntryText(nIndex);
    if (entry != pColorItem->GetValueText())
        return;
    HDC hDC = lpDis->hDC;
    const COLORREF oldColor = ::SetTextColor(hDC, ChannelMaskFromColor(color));
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    // Changes the caller's rectangle in place to indent the text. This is harmless only as long as
    // it stays the last step of DrawOwnerEntry: a focus rectangle drawn later would be shifted by
    // 3 and 1.
    lpDis->rcItem.top += 1;
    lpDis->rcItem.left += 3;
    // Calls the base version by name, so that just the text is drawn, without another look for
    // line or hatch samples.
    COwnerDrawComboBase::DrawItemText(lpDis, entry);
    ::SetBkMode(hDC, nOldMode);
    ::SetTextColor(hDC, oldColor);
}
