/*
 * Shows the objects of a design as rows of an owner-drawn, multi-column list box that follows the
 * document's selection. Each list entry carries a CGridColumns pointer as its item data, and the
 * view deletes the row once the entry is gone. While m_pCollected exists, new rows gather there
 * and are sorted together when flushed; otherwise they go straight to the list, whose compare
 * messages end in CompareRows. Table commands, the filter and selection changes all lead to
 * RefillTable, which reads the shared table and filter state. From a row, the view can open the
 * element's sheet or edit the object it stands for.
 */
#include "documents/object_list/object_list_view.h"

#include "app/design_app.h"
#include "connect/definition_container.h"
#include "connect/instance_item.h"
#include "connect/word_index.h"
#include "dialogs/item_list_dialog.h"
#include "dialogs/value_dialog.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_doc_base.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/window_utils.h"
#include "params/items/design_prop_item.h"
#include "params/sets/general_settings.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/text.h"
#include "resources/list_ids.h"
#include "views/sheet_view_base.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

// The table number and the filter are shared by all views of this class: what is chosen in one
// takes effect in another at its next refill.
int g_currentTable = 0;
// This pattern also stands for "no filter": OnFilter compares the entered pattern with it to
// decide whether filtering is on.
const char g_szDefaultTablePattern[] = "*";
CString g_tableFilterPattern = g_szDefaultTablePattern;
int g_tableMatchCase = 0;
int g_tableFilterActive = 0;

namespace {

// The text that column widths are measured on (its first 13 characters).
constexpr UINT kWidthSample = 6360;
constexpr int kWidthSampleLength = 13;
// Every cell starts with this, so that texts stand clear of the column's edge.
constexpr char kCellLeadIn[] = " ";
// Shown when more rows are selected than the property table takes at once.
constexpr char kTooManyRowsText[] = "Too many rows are selected to edit their properties at once.";
constexpr char kListFace[] = "DejaVu Sans Mono";

// The prefix before the last run of digits of a text, and where that run starts: "R10" gives
// "R" and 1, "AB12CD" "AB" and 2. A text without digits, or whose last run of digits starts it,
// has no prefix (npos).
size_t PrefixBeforeNumber(const CString& text) {
    const char* s = text.GetString();
    size_t end = static_cast<size_t>(text.GetLength());
    // Anything after the last digit is skipped first, so for "AB12CD" end stops at 4, and the loop
    // below then walks back to 2.
    while (end > 0 && !(s[end - 1] >= '0' && s[end - 1] <= '9'))
        --end;
    if (end == 0)
        return std::string::npos;
    size_t start = end;
    while (start > 0 && s[start - 1] >= '0' && s[start - 1] <= '9')
        --start;
    return start == 0 ? std::string::npos : start;
}

// The decimal number at the start of the text, up to its first non-digit; big ones saturate.
int64_t LeadingNumber(const char* s) {
    int64_t value = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
        value = std::min<int64_t>(value * 10 + (*s - '0'), INT64_MAX / 10);
    return value;
}

} // namespace

IMPLEMENT_DYNCREATE(CObjectListView, CListHostView)

BEGIN_MESSAGE_MAP(CObjectListView, CListHostView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
ON_WM_MOUSEACTIVATE()
ON_COMMAND_RANGE(ID_TABLE_SHOW_FIRST, ID_TABLE_SHOW_LAST, OnShowTable)
ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_SHOW_FIRST, ID_TABLE_SHOW_LAST, OnUpdateShowTable)
ON_COMMAND(ID_TABLE_FILTER, OnFilter)
ON_COMMAND(ID_TABLE_GOTO, GoToRow)
ON_LBN_DBLCLK(CObjectListView::kListId, GoToRow)
END_MESSAGE_MAP()

CObjectListView::CObjectListView() {
    m_nChildId = kListId;
}

CObjectListView::CObjectListView(int nColumnCount, int nSortColumn) : CObjectListView() {
    m_nColumnCount = nColumnCount;
    m_nSortColumn = nSortColumn;
}

CObjectListView::~CObjectListView() {
    // Rows still being collected are in no list yet, so nothing else would delete them.
    if (m_pCollected)
        for (CGridColumns* pRow : *m_pCollected)
            delete pRow;
    if (m_pHeader && m_pHeader->m_hWnd)
        m_pHeader->DestroyWindow();
    m_pHeader.reset();
    // The rows can be reached only through the item data of the list window, so they must be
    // deleted while that window still exists.
    if (m_pList && m_pList->m_hWnd)
        DeleteAllRows();
}

CDesignDoc* CObjectListView::GetDesignDoc() const {
    // The result is null when the document is missing or of another class, which is why callers
    // test it.
    return dynamic_cast<CDesignDoc*>(GetDocument());
}

// ---------------------------------------------------------------------------------------------
// The list host

void CObjectListView::GetViewFont(LOGFONT* pLogFont) {
    const CDesignApp* pApp = GetDesignApp();
    if (pApp && pApp->GetEditSettings())
        pApp->GetEditSettings()->GetDefaultFont(*pLogFont);
    else
        CListHostView::GetViewFont(pLogFont);
}

void CObjectListView::GetListFont(LOGFONT* pLogFont) {
    *pLogFont = LOGFONT{};
    pLogFont->lfHeight = 16;
    pLogFont->lfWidth = 8;
    pLogFont->lfWeight = 400;
    pLogFont->lfUnderline = 1;
    pLogFont->lfQuality = PROOF_QUALITY;
    pLogFont->lfPitchAndFamily = FF_MODERN | DEFAULT_PITCH;
    // At most one character less than the array's size is copied, and the structure was zeroed
    // above, so the name stays terminated.
    std::strncpy(pLogFont->lfFaceName, kListFace, sizeof pLogFont->lfFaceName - 1);
}

BOOL CObjectListView::CreateList() {
    auto pList = std::make_unique<CObjectListBox>();
    // The box becomes a member only after its window exists; when creation fails, the local
    // pointer frees it and m_pList stays null.
    if (!pList->Create(kListStyle, ListFrameRect(), this, kListId))
        return FALSE;
    pList->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.m_hObject), TRUE);
    m_pList = std::move(pList);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Rows

int CObjectListView::AddRow(CGridColumns* pRow) {
    // While rows are being collected, the index returned is the place in the collection. It is not
    // a list index, and the later sort makes it meaningless.
    if (m_pCollected) {
        try {
            m_pCollected->push_back(pRow);
        } catch (const std::bad_alloc&) {
            // Running out of memory here is reported with the list box's own code, so callers
            // handle both ways of adding alike.
            return LB_ERRSPACE;
        }
        return static_cast<int>(m_pCollected->size()) - 1;
    }
    return AddEntry(reinterpret_cast<LPARAM>(pRow));
}

// This must order rows as CompareRows does: a change to one needs the same change in the other, or
// rows flushed together would stand differently from rows inserted one at a time.
void CObjectListView::SortRows(std::vector<CGridColumns*>& rows) const {
    // The order of CompareRows, with what it works out per row done once per row: the cells
    // folded for the case-blind compare, and the sort cell's prefix and number. Rows that compare
    // equal keep the order they came in, as the list's sorted insert keeps them.
    const size_t nRows = rows.size();
    // The shortest row sets how many columns are compared, and SIZE_MAX remains when there are no
    // rows. CompareRows takes the minimum for each pair instead, so the two agree as long as the
    // rows have equal cell counts.
    size_t nColumns = SIZE_MAX;
    for (const CGridColumns* pRow : rows)
        nColumns = std::min(nColumns, static_cast<size_t>(std::max(pRow->m_nCellCount, 0)));
    if (nRows < 2 || nColumns == 0 || nColumns == SIZE_MAX)
        return;
    // A sort column outside the cells falls back to column 0, as in CompareRows.
    const size_t nSort =
        m_nSortColumn >= 0 && static_cast<size_t>(m_nSortColumn) < nColumns ? m_nSortColumn : 0;
    const bool bNumbers = (m_nTableNumber == 0 || m_nTableNumber == 1) && nSort <= 1;
    // What the sort moves, kept small.
    struct Key {
        int64_t number;
        // The first eight bytes of the row's text, the first in the highest byte (zeros past its
        // end): most compares end on it.
        uint64_t head;
        // The same number for the same prefix before the sort cell's number, -1 for none.
        int prefix;
        // The index into rows and texts. Sorting moves only the small keys, while the strings and
        // row pointers stay where they are.
        uint32_t row;
    };
    // The text of each row: the cells from the sort column on, round to the one before it,
    // folded for the case-blind compare and joined by zero bytes (in one buffer for all rows). A
    // zero sorts below every character, so one compare of the joined texts is the compare column
    // by column.
    struct Text {
        // An offset into the buffer, turned into an address only when texts are compared.
        size_t start;
        size_t length;
    };
    std::vector<Key> keys(nRows);
    std::vector<Text> texts(nRows);
    // The total is counted first, one zero byte per cell included, so the buffer needs a single
    // allocation.
    size_t nLength = 0;
    for (const CGridColumns* pRow : rows)
        for (size_t c = 0; c < nColumns; ++c)
            nLength += static_cast<size_t>(pRow->m_cells.ElementAt(static_cast<int>(c)).GetLength()) + 1;
    std::string buffer;
    buffer.reserve(nLength);
    // The views point into the rows' own cells, which do not change here, and not into the buffer,
    // which is folded later. Prefixes therefore differ by case, as the memcmp in CompareRows has
    // them.
    std::unordered_map<std::string_view, int> prefixes;
    for (size_t i = 0; i < nRows; ++i) {
        Key& key = keys[i];
        key = Key{0, 0, -1, static_cast<uint32_t>(i)};
        const size_t nStart = buffer.size();
        // The walk wraps round: with four columns and sort column 2 the cells are joined in the
        // order 2, 3, 0, 1.
        size_t c = nSort;
        do {
            const CString& cell = rows[i]->m_cells[static_cast<int>(c)];
            buffer.append(cell.GetString(), static_cast<size_t>(cell.GetLength()));
            buffer.push_back('\0');
            c = (c + 1) % nColumns;
        } while (c != nSort);
        texts[i] = Text{nStart, buffer.size() - nStart};
        if (bNumbers) {
            const CString& cell = rows[i]->m_cells[static_cast<int>(nSort)];
            const size_t nPrefix = PrefixBeforeNumber(cell);
            if (nPrefix != std::string::npos) {
                // A new prefix gets the next free number and a known one keeps its own: R10, C3
                // and R9 get prefixes 0, 1 and 0 with the numbers 10, 3 and 9.
                key.prefix = prefixes
                                 .try_emplace(std::string_view(cell.GetString(), nPrefix),
                                              static_cast<int>(prefixes.size()))
                                 .first->second;
                key.number = LeadingNumber(cell.GetString() + nPrefix);
            }
        }
    }
    // One pass folds every cell: a zero byte stays a zero and folds nothing after it.
    WdLowerCaseUtf8(buffer.data(), buffer.size());
    // The first byte goes to bits 56 to 63, the next to bits 48 to 55 and so on, so comparing two
    // heads as integers equals comparing their bytes in order. This has to follow the folding, or
    // the heads would keep the case of the letters.
    for (size_t i = 0; i < nRows; ++i)
        for (size_t j = 0; j < 8 && j < texts[i].length; ++j)
            keys[i].head |= uint64_t{static_cast<unsigned char>(buffer[texts[i].start + j])} << (56 - 8 * j);
    auto less = [&](const Key& x, const Key& y) {
        // Numbers decide only between equal prefixes, so R9 comes before R10. Equal numbers
        // written differently, such as R07 and R7, go on to the text compare.
        if (bNumbers && x.prefix >= 0 && x.prefix == y.prefix && x.number != y.number)
            return x.number < y.number;
        if (x.head != y.head)
            return x.head < y.head;
        // Equal heads say nothing about what follows the eighth byte, so the whole texts are
        // compared.
        const Text& a = texts[x.row];
        const Text& b = texts[y.row];
        return std::string_view(buffer.data() + a.start, a.length) <
               std::string_view(buffer.data() + b.start, b.length);
    };
    std::stable_sort(keys.begin(), keys.end(), less);
    std::vector<CGridColumns*> sorted(nRows);
    for (size_t i = 0; i < nRows; ++i)
        sorted[i] = rows[keys[i].row];
    // The caller's vector changes only here, so an allocation that fails above leaves it as it
    // was.
    rows.swap(sorted);
}

BOOL CObjectListView::FlushCollectedRows() {
    if (!m_pCollected)
        return TRUE;
    // Taking the collection out of the member ends the collecting: AddRow goes to the list again,
    // and the destructor cannot meet these rows a second time.
    std::unique_ptr<std::vector<CGridColumns*>> pRows = std::move(m_pCollected);
    SortRows(*pRows);
    BOOL bAll = TRUE;
    if (m_pList)
        m_pList->SetRedraw(FALSE);
    for (CGridColumns* pRow : *pRows) {
        // The rows are already sorted, so each goes to the end of the list. After the first
        // refusal the remaining rows are not tried but deleted, because no list entry will own
        // them, and the result is FALSE.
        if (bAll && InsertEntry(-1, reinterpret_cast<LPARAM>(pRow)) >= 0)
            continue;
        bAll = FALSE;
        delete pRow;
    }
    if (m_pList) {
        m_pList->SetRedraw(TRUE);
        m_pList->Invalidate();
    }
    return bAll;
}

int CObjectListView::AddRowFromValues(const CStringArray& cells, int32_t nElementId, CDrawingPage* pPage,
                                      CInstanceItem* pInstance, int nKind, const CString& extraText) {
    auto pRow = std::make_unique<CGridColumns>(cells, nElementId, pPage, pInstance, nKind, extraText);
    const int nIndex = AddRow(pRow.get());
    // The local pointer owns the row until it is accepted. Lack of space throws, and unwinding
    // deletes the row; another negative result also deletes it but is returned to the caller. From
    // index 0 up, the list or the collection owns it.
    if (nIndex == LB_ERRSPACE)
        ThrowAppErrorId(6613);
    if (nIndex >= 0)
        pRow.release();
    return nIndex;
}

CGridColumns* CObjectListView::GetRow(int nIndex) const {
    if (!m_pList)
        return nullptr;
    // LB_GETITEMDATA answers LB_ERR for an index outside the list, which becomes null here; with
    // no row selected or an old index, callers get null and not a wild pointer.
    const LRESULT data = m_pList->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<CGridColumns*>(data);
}

int CObjectListView::GetRowCount() const {
    return m_pList ? m_pList->GetCount() : 0;
}

void CObjectListView::DeleteRow(int nIndex) {
    // The pointer has to be read before the entry goes, since the item data goes with it. The row
    // is deleted only if the list really gave the entry up.
    CGridColumns* pRow = GetRow(nIndex);
    if (DeleteEntry(nIndex) != LB_ERR)
        delete pRow;
}

void CObjectListView::DeleteAllRows() {
    const int nCount = GetRowCount();
    if (nCount <= 0)
        return;
    // The list's reset hands over each row as it lets it go: no message per row to ask for it.
    std::vector<CGridColumns*> dropped;
    dropped.reserve(static_cast<size_t>(nCount));
    // Setting m_pDropped makes OnDeleteItem gather the row pointers during the reset. The rows are
    // deleted only afterwards, so the list never holds a pointer to a deleted row, and the member
    // is cleared so that other deletions do not write to this local vector.
    m_pDropped = &dropped;
    ResetList();
    m_pDropped = nullptr;
    for (CGridColumns* pRow : dropped)
        delete pRow;
}

void CObjectListView::ResortRows() {
    if (!m_pList)
        return;
    BeginWaitCursor();
    std::vector<CGridColumns*> rows;
    const int nCount = GetRowCount();
    rows.reserve(static_cast<size_t>(std::max(nCount, 0)));
    // The pointers are read out before the list is emptied, because the item data is the only
    // place that holds them.
    for (int i = 0; i < nCount; ++i)
        rows.push_back(GetRow(i));
    m_pList->SetRedraw(FALSE);
    // m_pDropped is null during this reset, so the rows are not gathered for deletion and can be
    // inserted again below.
    ResetList();
    // The order the list box's sorted insert gives, in one sort.
    SortRows(rows);
    // A row the list refuses has no entry left to own it, so it is deleted at once.
    for (CGridColumns* pRow : rows)
        if (InsertEntry(-1, reinterpret_cast<LPARAM>(pRow)) < 0)
            delete pRow;
    m_pList->SetRedraw(TRUE);
    m_pList->Invalidate();
    EndWaitCursor();
}

void CObjectListView::RecalcColumnWidth() {
    int nExtent = 0;
    // Without a window there is nothing to measure on, and the text width counts as 0.
    if (m_hWnd) {
        CString sample;
        sample.LoadString(kWidthSample);
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(&m_viewFont);
        nExtent = dc.GetTextExtent(sample.Left(kWidthSampleLength)).cx;
        dc.SelectObject(pOld);
    }
    // The columns share the client width but never get narrower than the sample text: with 5
    // columns and 600 pixels each gets 120, yet a sample 130 wide makes the row 650 and the list
    // has to scroll. The test also prevents a division by zero.
    if (m_nColumnCount != 0) {
        CRect client;
        GetClientRect(&client);
        m_nColumnWidth = std::max(nExtent, client.Width() / m_nColumnCount);
    } else {
        m_nColumnWidth = nExtent;
    }
    if (m_pHeader && m_pHeader->m_hWnd)
        m_pHeader->SetButtonWidth(m_nColumnWidth);
}

BOOL CObjectListView::HasSelectedRows() const {
    return m_pList && m_pList->GetSelCount() > 0;
}

int CObjectListView::CompareRows(const CGridColumns& first, const CGridColumns& second) const {
    // Only cells that both rows have are compared; if either row has none, they count as equal.
    const int nColumns = std::min(first.m_nCellCount, second.m_nCellCount);
    if (nColumns <= 0)
        return 0;
    const int nSort = m_nSortColumn >= 0 && m_nSortColumn < nColumns ? m_nSortColumn : 0;
    // The first two columns of the instance and connection tables sort R9 before R10.
    if ((m_nTableNumber == 0 || m_nTableNumber == 1) && nSort <= 1) {
        const CString& a = first.m_cells[nSort];
        const CString& b = second.m_cells[nSort];
        const size_t na = PrefixBeforeNumber(a);
        const size_t nb = PrefixBeforeNumber(b);
        // The prefixes must match exactly, case included, before the numbers count: "R10" and "R9"
        // both have a prefix of length 1, and 10 against 9 gives 1. Equal numbers fall through to
        // the text compare.
        if (na != std::string::npos && na == nb && std::memcmp(a.GetString(), b.GetString(), na) == 0) {
            const int64_t x = LeadingNumber(a.GetString() + na);
            const int64_t y = LeadingNumber(b.GetString() + nb);
            if (x != y)
                return x < y ? -1 : 1;
        }
    }
    int nColumn = nSort;
    // The compare starts at the sort column and wraps round through the others, so a tie in the
    // sort column is settled by the columns to its right, then by those from column 0 on.
    do {
        const CString& a = first.m_cells[nColumn];
        const CString& b = second.m_cells[nColumn];
        if (const int result = WdCompareNoCase(a.GetString(), static_cast<size_t>(a.GetLength()),
                                               b.GetString(), static_cast<size_t>(b.GetLength()));
            result != 0)
            return result;
        nColumn = (nColumn + 1) % nColumns;
    } while (nColumn != nSort);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Commands

void CObjectListView::OnShowTable(UINT nID) {
    // The table commands have consecutive IDs, so the distance from the first one is the table
    // number.
    g_currentTable = static_cast<int>(nID - ID_TABLE_SHOW_FIRST);
    // Only the active flag is cleared. The pattern stays, so the filter dialog offers it again.
    g_tableFilterActive = 0;
    RefillTable();
}

BOOL CObjectListView::CanShowTable() {
    // The list is enabled even if the answer turns out to be no; FollowTreeSelection disables it
    // again in that case.
    if (m_pList)
        m_pList->EnableWindow(TRUE);
    CDesignDoc* pDoc = GetDesignDoc();
    return pDoc && pDoc->GetAltDocument() && (pDoc->SelectionHasKind(10) || pDoc->SelectionHasKind(9));
}

void CObjectListView::FollowTreeSelection() {
    CDesignDoc* pDoc = GetDesignDoc();
    if (pDoc == nullptr)
        return;
    const std::vector<CTreeNode*> lines = pDoc->SelectedLines();
    std::vector<const void*> selected(lines.begin(), lines.end());
    // Sorting the pointers makes the comparison depend on which lines are selected and not on the
    // order they came in.
    std::sort(selected.begin(), selected.end());
    // The same selection is not filled twice, which would lose the list's scroll position and
    // selected rows. With m_bFollowing off, the table is filled even for an unchanged selection.
    if (m_bFollowing && selected == m_followedLines)
        return;
    m_followedLines = std::move(selected);
    m_bFollowing = TRUE;
    if (CanShowTable()) {
        RefillTable();
        return;
    }
    // This selection has no table, so the old rows must not stay on show; the disabled list also
    // tells RefreshFollowedTable to leave it alone.
    DeleteAllRows();
    if (m_pList)
        m_pList->EnableWindow(FALSE);
}

void CObjectListView::RefreshFollowedTable() {
    // A disabled list means that no table is on show. Refilling it would bring one back, since
    // RefillTable enables the list.
    if (m_bFollowing && m_pList && m_pList->IsWindowEnabled())
        RefillTable();
}

void CObjectListView::CloseTable() {
    DeleteAllRows();
    m_followedLines.clear();
    // With this flag off, the next FollowTreeSelection fills the table even if the same lines are
    // selected again.
    m_bFollowing = FALSE;
    if (m_pList)
        m_pList->EnableWindow(FALSE);
}

void CObjectListView::OnUpdateShowTable(CCmdUI* pCmdUI) {
    // The same test as in CanShowTable, made without its side effect of enabling the list, since
    // updating a menu item should not change the view.
    CDesignDoc* pDoc = GetDesignDoc();
    pCmdUI->Enable(pDoc && pDoc->GetAltDocument() &&
                   (pDoc->SelectionHasKind(10) || pDoc->SelectionHasKind(9)));
}

void CObjectListView::OnFilter() {
    CValueDlg dialog(g_tableFilterPattern, g_tableMatchCase, g_currentTable, nullptr);
    // The dialog's choice is the table to fill.
    dialog.m_nChoice = g_currentTable;
    if (dialog.DoModal() != IDOK)
        return;
    g_tableFilterPattern = dialog.m_strText;
    // The pattern "*" turns the filter off, and another text turns it on.
    g_tableFilterActive = std::strcmp(g_tableFilterPattern.GetString(), g_szDefaultTablePattern) != 0 ? 1 : 0;
    g_tableMatchCase = dialog.m_nCheck;
    // No choice made keeps the table shown.
    if (dialog.m_nChoice >= 0 && dialog.m_nChoice < kTableCount)
        g_currentTable = dialog.m_nChoice;
    RefillTable();
}

void CObjectListView::RefillTable() {
    if (m_pList)
        m_pList->EnableWindow(TRUE);
    BeginWaitCursor();
    // A CException from filling is reported here and goes no further, so the wait cursor is always
    // ended after one and the callers need no handling of their own.
    try {
        FillTable(g_currentTable, g_tableFilterPattern, g_tableMatchCase, g_tableFilterActive);
    } catch (CException* pException) {
        ReportCommandException(pException, 6529);
    }
    EndWaitCursor();
}

// ---------------------------------------------------------------------------------------------
// The framework

int CObjectListView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The order matters: heights and widths are measured with the fonts, and CreateList gives the
    // box m_listFont and may be asked for the item height while the window is being created.
    CreateFonts();
    MeasureHeights();
    RecalcColumnWidth();
    CreateList();
    return CView::OnCreate(lpCreateStruct);
}

void CObjectListView::MeasureHeights() {
    CClientDC dc(this);
    CString sample;
    sample.LoadString(kWidthSample);
    CFont* pOld = dc.SelectObject(&m_listFont);
    // An empty sample is replaced by "M", and the height is at least 1, so the rows never get a
    // height of 0.
    m_nItemHeight = m_nTextHeight =
        std::max<int>(dc.GetTextExtent(sample.IsEmpty() ? CString("M") : sample).cy, 1);
    dc.SelectObject(pOld);
}

void CObjectListView::OnInitialUpdate() {
    CListHostView::OnInitialUpdate();
    // The list starts disabled and stays so until a selection or a command fills it.
    if (m_pList)
        m_pList->EnableWindow(FALSE);
}

void CObjectListView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    // Rows hold plain pointers to pages and instances, so on these hints they are dropped before
    // the base class handles the update.
    if (lHint & (0x10 | 0x80 | 0x100))
        DeleteAllRows();
    // Rows gone, or lines made anew: the next selection fills again.
    if (lHint & (0x10 | 0x80 | 0x100 | kHintTreeRebuilt))
        m_bFollowing = FALSE;
    if (lHint & 1) {
        CreateFonts();
        if (m_pList)
            m_pList->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.m_hObject), TRUE);
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(&m_listFont);
        m_nItemHeight = m_nTextHeight = std::max<int>(dc.GetTextExtent("M").cy, 1);
        dc.SelectObject(pOld);
        // The box does not ask for the item height again after a font change, so the new one is
        // sent to it. The index is 0 because one height serves all rows.
        if (m_pList)
            m_pList->SendMessage(LB_SETITEMHEIGHT, 0, m_nItemHeight);
    }
    CListHostView::OnUpdate(pSender, lHint, pHint);
}

// The list box child paints the rows through OnDrawItem, so the view itself has nothing to draw.
void CObjectListView::OnDraw(CDC*) {}

// Finds the element by its ID and kind on the row's page, then lets the kind decide whether the
// row stands for that element or for the connection it belongs to. A row without a page or of a
// kind not listed gives null; a lookup that fails throws, so callers need both a null test and a
// handler.
CModelObject* CObjectListView::FindRowObject(const CGridColumns& row) const {
    CDrawingPage* pPage = row.m_pPage;
    if (pPage == nullptr)
        return nullptr;
    CStatus status;
    auto require = [&status](auto* pObject) {
        // A failure recorded in the status is the better explanation, so it is thrown first; a
        // null result without one becomes "not found".
        if (pObject == nullptr)
            ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
        return pObject;
    };
    auto* pContainer = dynamic_cast<CDefinitionContainer*>(pPage->GetOwner());
    // The index is built on request, right before it is used. The container is checked here and
    // not earlier, so kinds that need no index also work on a page without such an owner.
    auto wordIndex = [&]() -> CWordIndex& {
        require(pContainer);
        pContainer->BuildWordIndex(status, FALSE);
        if (status.IsFailure())
            ThrowStatusException(status);
        return pContainer->GetWordIndex();
    };
    // A connector's connection, unless it names none.
    auto namesConnection = [&](CNetElement* pElement) {
        CStatus nameStatus;
        return !pElement->GetConnectionName(nameStatus).IsEmpty() && !nameStatus.IsFailure();
    };
    CModelObject* pElement = require(pPage->FindElementByIdAndKind(row.m_nElementId, row.m_nKind, status));
    switch (row.m_nKind) {
    case 12:
    case 13: {
        // The extra text names a pin of the instance. With it, the row stands for the net on that
        // pin; without it, for the instance itself.
        if (row.m_extraText.IsEmpty())
            return pElement;
        auto* pInstance = require(dynamic_cast<CElementItem*>(pElement));
        CPin* pPin = require(pInstance->FindChildByName(row.m_extraText, status));
        return require(wordIndex().FindNetOfPin(pPin, status));
    }
    case 20:
    case 21:
        // A row without an instance stands for the line itself, one with an instance for the net
        // the line belongs to.
        if (row.m_pInstance == nullptr)
            return pElement;
        return require(
            wordIndex().FindNetOfElement(require(dynamic_cast<CPolylineElement*>(pElement)), status));
    case 23:
    case 38: {
        auto* pConnector = require(dynamic_cast<CNetElement*>(pElement));
        // Kind 23 in table 3 and kind 38 in table 2 stand for the connector itself, as does a
        // connector that names no connection. In other tables a named one leads to the owner of
        // its connection.
        if ((row.m_nKind == 23 && m_nTableNumber == 3) || (row.m_nKind == 38 && m_nTableNumber == 2) ||
            !namesConnection(pConnector))
            return pElement;
        return require(CPageConnectivity::Get().ResolveOwner(pPage, pConnector, status));
    }
    case 37: {
        auto* pConnector = require(dynamic_cast<CNetElement*>(pElement));
        // The connection item of a linked line comes first; the search by name on the page is used
        // when there is no link or the link has no item.
        if (CPolylineElement* pLink = pConnector->GetLink())
            if (CGraphicItem* pItem = pLink->GetConnectionItem())
                return pItem;
        return require(CPageConnectivity::Get().FindByName(pPage, pConnector->GetName(status), status));
    }
    case 78:
        return pElement;
    default:
        return nullptr;
    }
}

void CObjectListView::EditSelectedRows() {
    CDesignDoc* pProject = GetDesignDoc();
    if (!m_pList || pProject == nullptr)
        return;
    constexpr int kMaxRows = 1024;
    std::vector<int> selected(kMaxRows);
    const int nSelected = m_pList->GetSelItems(kMaxRows, selected.data());
    // A full buffer cannot be told from a selection that was cut short, so 1024 rows already count
    // as too many and 1023 is the most that can be edited.
    if (nSelected < 0 || nSelected >= kMaxRows) {
        ShowWarning(kTooManyRowsText, TRUE, nullptr);
        return;
    }
    // The links must stay alive while the dialog shows the sets in records, because each set came
    // from its link.
    std::vector<std::unique_ptr<CDesignPropItem>> links;
    CObArray records;
    // Each link lets go of its set as the dialog's outcome says: kept and reported, or dropped.
    auto release = [&](BOOL bApply) {
        if (bApply) {
            for (auto& pLink : links)
                pLink->Release(TRUE);
        } else {
            // Dropping goes from the last link made to the first, so changes are let go in the
            // reverse of the order they were set up.
            for (auto it = links.rbegin(); it != links.rend(); ++it)
                (*it)->Release(FALSE);
        }
        // Emptying the vector makes a second call harmless: if something throws after the links
        // were released, the handler's release finds none left.
        links.clear();
    };
    try {
        for (int i = 0; i < nSelected; ++i) {
            const CGridColumns* pRow = GetRow(selected[static_cast<size_t>(i)]);
            if (pRow == nullptr)
                continue;
            CModelObject* pObject = FindRowObject(*pRow);
            if (pObject == nullptr)
                continue;
            // The sheet is looked up for the instance when the row has one, otherwise for the
            // page. If the document found is not a CShapeDocument, the link gets a null sheet.
            CModelObject* pOwner = pRow->m_pInstance ? static_cast<CModelObject*>(pRow->m_pInstance)
                                                     : static_cast<CModelObject*>(pRow->m_pPage);
            auto* pSheet = dynamic_cast<CShapeDocument*>(pProject->FindSheetFor(pOwner));
            auto pLink =
                std::make_unique<CDesignPropItem>(pObject, pSheet, pProject->GetModelDoc(), nullptr, 1);
            if (CEditBufferItem* pSet = pLink->CreateItem())
                records.Add(pSet);
            // The link is kept even when it made no set, so that it is released like the others.
            links.push_back(std::move(pLink));
        }
        // None of the selected rows gave anything to edit, so the links are dropped and no dialog
        // opens.
        if (records.GetSize() == 0) {
            release(FALSE);
            return;
        }
        CItemListDialog dialog(&records, nullptr, m_nTableNumber == 0, this);
        const BOOL bApply = dialog.DoModal() == IDOK;
        // The links are released before the table is refilled, so the new rows are read after the
        // edits have been applied.
        release(bApply);
        if (bApply) {
            RefillTable();
            pProject->SetModifiedFlag(TRUE);
        }
    } catch (CException* pException) {
        release(FALSE);
        ReportCommandException(pException, 6528);
    }
}

void CObjectListView::OnSize(UINT nType, int cx, int cy) {
    CListHostView::OnSize(nType, cx, cy);
    // Size messages can arrive before the header exists, and then there is nothing to lay out.
    if (!m_pHeader || !m_pHeader->m_hWnd)
        return;
    CRect rect = ListFrameRect();
    m_pHeader->MoveWindow(rect.left, rect.top, rect.Width(), GetListTop(), TRUE);
    RecalcColumnWidth();
    // This asks the next OnDrawItem to line the header up with the list once.
    m_nHeaderSync = 1;
    // The box scrolls sideways only over the width it is told, so it is set again after the column
    // width has changed.
    if (m_pList)
        m_pList->SetHorizontalExtent(m_nColumnCount * m_nColumnWidth);
}

void CObjectListView::DrawRow(CDC* pDC, const CGridColumns& row, const CRect& rect) {
    // Left alignment is needed because the text is placed by the left edge of its cell.
    pDC->SetTextAlign(pDC->GetTextAlign() & ~(TA_RIGHT | TA_CENTER));
    // Centres the text: a row from 20 to 40 with text 16 high starts it at (40 - 16 - 20) / 2 + 20
    // = 22.
    const int top = (rect.bottom - m_nTextHeight - rect.top) / 2 + rect.top;
    for (int i = 0; i < m_nColumnCount; ++i) {
        CRect cell(rect.left + i * m_nColumnWidth, rect.top, rect.left + (i + 1) * m_nColumnWidth,
                   rect.bottom);
        CString text = kCellLeadIn;
        // A row with fewer cells than the table has columns still draws the remaining ones blank,
        // so their background is painted too.
        if (i < row.m_nCellCount)
            text += row.m_cells[i];
        FitTextToWidth(pDC->m_hDC, text, m_nColumnWidth);
        // ETO_OPAQUE fills the whole cell with the background colour, which wipes what stood there
        // before, and ETO_CLIPPED keeps the text inside its column.
        pDC->ExtTextOut(cell.left, top, ETO_CLIPPED | ETO_OPAQUE, &cell, text, text.GetLength(), nullptr);
    }
}

void CObjectListView::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (nIDCtl != static_cast<int>(kListId)) {
        CListHostView::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    // An empty list that has the focus sends an item ID of -1, and there is no row to draw for it.
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    // Runs once after each resize. A viewport origin of -120 means the list is scrolled 120 to the
    // right, so the header is scrolled to 120.
    if (m_nHeaderSync == 1) {
        if (m_pHeader && m_pHeader->m_hWnd) {
            // The list's scroll position shows as its drawing origin.
            const CPoint origin = pDC->GetViewportOrg();
            m_pHeader->ScrollTo(-origin.x, m_pList.get());
        }
        RecalcColumnWidth();
        m_nHeaderSync = 0;
    }
    const auto* pRow = reinterpret_cast<const CGridColumns*>(lpDrawItemStruct->itemData);
    const CRect rect(lpDrawItemStruct->rcItem);
    const UINT action = lpDrawItemStruct->itemAction;
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    // An unselected row is drawn on a full redraw or when it has just lost the selection; a
    // selected one is left to the next block.
    if (pRow && ((action & ODA_DRAWENTIRE) || ((action & ODA_SELECT) && !bSelected)) && !bSelected)
        DrawRow(pDC, *pRow, rect);
    if (pRow && bSelected && (action & (ODA_DRAWENTIRE | ODA_SELECT))) {
        // DrawRow takes its colours from the device context, so the highlight colours are set
        // around the call and the old ones put back.
        const COLORREF oldBack = pDC->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        const COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawRow(pDC, *pRow, rect);
        pDC->SetBkColor(oldBack);
        pDC->SetTextColor(oldText);
    }
    // Inverting twice restores the pixels, so the same code shows the focus when it comes and
    // removes it when it goes.
    if (action & ODA_FOCUS) {
        CRect focus(rect.left, rect.top, rect.left + m_nColumnCount * m_nColumnWidth, rect.bottom);
        pDC->InvertRect(&focus);
    }
}

void CObjectListView::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (nIDCtl != static_cast<int>(kListId)) {
        CListHostView::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
        return;
    }
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(std::max(m_nItemHeight, 1));
}

void CObjectListView::OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
    if (m_pDropped != nullptr && nIDCtl == static_cast<int>(kListId) && lpDeleteItemStruct != nullptr) {
        m_pDropped->push_back(reinterpret_cast<CGridColumns*>(lpDeleteItemStruct->itemData));
        return;
    }
    CListHostView::OnDeleteItem(nIDCtl, lpDeleteItemStruct);
}

int CObjectListView::OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
    if (nIDCtl != static_cast<int>(kListId))
        return CListHostView::OnCompareItem(nIDCtl, lpCompareItemStruct);
    const auto* pFirst = reinterpret_cast<const CGridColumns*>(lpCompareItemStruct->itemData1);
    const auto* pSecond = reinterpret_cast<const CGridColumns*>(lpCompareItemStruct->itemData2);
    // A missing row compares as equal, so the compare never follows a null pointer.
    if (!pFirst || !pSecond)
        return 0;
    return CompareRows(*pFirst, *pSecond);
}

void CObjectListView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    if (bActivate && m_pList)
        m_pList->EnableWindow(GetRowCount() > 0);
    CListHostView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

CView* CObjectListView::FindTreeView() const {
    CDocument* pDoc = GetDocument();
    if (!pDoc)
        return nullptr;
    // The tree is found by exclusion: the first view of the document in the same frame that is not
    // an object list.
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        if (CView* pView = pDoc->GetNextView(pos); pView != this && !dynamic_cast<CObjectListView*>(pView) &&
                                                   pView->GetParentFrame() == GetParentFrame())
            return pView;
    return nullptr;
}

int CObjectListView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    const int result = CListHostView::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base class refuses activation, neither the focus nor the active view may change.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    CFrameWnd* pFrame = GetParentFrame();
    if (GetRowCount() == 0) {
        // An empty list takes no clicks: the tree keeps the focus.
        if (m_pList)
            m_pList->EnableWindow(FALSE);
        if (pFrame) {
            pFrame->ActivateFrame(-1);
            if (CView* pTree = FindTreeView()) {
                pFrame->SetActiveView(pTree);
                pTree->SetFocus();
            }
        }
    } else {
        if (m_pList)
            m_pList->EnableWindow(TRUE);
        if (pFrame)
            pFrame->SetActiveView(this);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Go to a row's element

void CObjectListView::GoToRow() {
    CDesignDoc* pProject = GetDesignDoc();
    if (!m_pList || pProject == nullptr)
        return;
    // The caret row is used because several rows can be selected at once, while the caret is on a
    // single one.
    CGridColumns* pRow = GetRow(m_pList->GetCaretIndex());
    if (pRow == nullptr || pRow->m_pPage == nullptr)
        return;
    try {
        CStatus status;
        CModelObject* pElement =
            pRow->m_pPage->FindElementByIdAndKind(pRow->m_nElementId, pRow->m_nKind, status);
        if (pElement == nullptr)
            ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
        // The sheet has to be open before the search below, since the shape is looked up in its
        // document.
        auto* pSheet =
            dynamic_cast<CSheetDoc*>(pProject->OpenSheetDocument(pRow->m_pPage, pRow->m_pInstance));
        if (pSheet == nullptr)
            return;
        // The old selection is cleared only after the element and its sheet were found, so a
        // failed lookup leaves it alone, and before Select, so that the target ends up selected
        // alone.
        pSheet->DeselectAll(TRUE, TRUE, FALSE);
        // The element stays the target if no pin is named or the named pin is not found, so the
        // part is shown instead.
        CModelObject* pTarget = pElement;
        // A pin row stands for the pin of its part.
        if ((pRow->m_nKind == 12 || pRow->m_nKind == 13) && !pRow->m_extraText.IsEmpty())
            if (auto* pItem = dynamic_cast<CElementItem*>(pElement))
                if (CModelObject* pPin = pItem->FindChildByName(pRow->m_extraText, status))
                    pTarget = pPin;
        CDrawObj* pShape = nullptr;
        // Only these kinds are looked up on a sheet. For others pShape stays null and the command
        // ends with a beep.
        switch (pRow->m_nKind) {
        case 12:
        case 13:
        case 20:
        case 21:
        case 23:
        case 37:
        case 38:
        case 61:
        case 77:
        case 78:
            pShape = pSheet->FindElementShape(pTarget);
            break;
        default:
            break;
        }
        if (pShape == nullptr) {
            ::MessageBeep(0);
            return;
        }
        pSheet->Select(pShape, 2, TRUE, TRUE, FALSE);
        // The sheet may have several views: each one of the sheet kind has its frame brought up
        // and is zoomed to the selection, and views of other kinds are passed over.
        for (POSITION pos = pSheet->GetFirstViewPosition(); pos != nullptr;) {
            auto* pView = dynamic_cast<CSheetViewBase*>(pSheet->GetNextView(pos));
            if (pView == nullptr)
                continue;
            if (CFrameWnd* pFrame = pView->GetParentFrame()) {
                // A minimised frame is restored first, because activating it alone does not give
                // the view an area to zoom in.
                if (pFrame->IsIconic())
                    pFrame->ShowWindow(SW_SHOWNORMAL);
                pFrame->ActivateFrame(-1);
            }
            pView->OnZoomToSelection();
        }
    } catch (CException* pException) {
        ReportCommandException(pException, 6528);
    }
}
