/*
 * Shows records as rows of a grid whose columns are the properties that all of them share, and
 * moves values between the two. FillGrid derives the columns from the records, creates a grid
 * field for each and sends the values as packed byte rows; ApplyRows reads the rows back and
 * unpacks them into the members. Both directions need m_columns to match the grid's fields and
 * m_nRowSize to be the sum of the column widths, so adding or deleting a column updates all three.
 * Copy and Paste pack single cells in the same way, and the cell editors pass clipboard keys on to
 * the table.
 */
#include "dialogs/item_table.h"

#include "foundation/error_report.h"
#include "params/items/number_prop_item.h"
#include "params/items/prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/grid/grid.h"
#include "platform/win/user/input.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CTableException, CAppException)
IMPLEMENT_DYNAMIC(CItemColumn, CObject)
IMPLEMENT_DYNCREATE(CItemTable, CTableGridCtrl)

namespace {

// The texts the table gives the grid: its fields carry no format of their own but the byte
// column's value names (string 2348).
constexpr char kTextFormat[] = "";
constexpr char kNumberFormat[] = "";
constexpr UINT IDS_BYTE_FORMAT = 2348;
// Measured in the grid's font for the line height.
constexpr char kLineHeightSample[] = "M";
// Holds one packed cell; it must not be smaller than the widest column, which is a text of
// kTextDataWidth bytes.
constexpr int kCellBufferSize = 256;
constexpr int kTextDataWidth = 128;

// Stores the low byte first whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
// ReadWord is the exact reverse.
void WriteWord(BYTE* pDest, uint32_t nValue) {
    for (int i = 0; i < 4; ++i)
        pDest[i] = static_cast<BYTE>(nValue >> (8 * i));
}

uint32_t ReadWord(const BYTE* pSource) {
    return static_cast<uint32_t>(pSource[0]) | static_cast<uint32_t>(pSource[1]) << 8 |
           static_cast<uint32_t>(pSource[2]) << 16 | static_cast<uint32_t>(pSource[3]) << 24;
}

// Choices and colours travel through the grid as their value text, so they are packed like plain
// texts.
bool IsTextType(int nType) {
    return nType == WD_ITEM_TEXT || nType == WD_ITEM_CHOICE || nType == WD_ITEM_COLOR;
}

// Null when the record has no member of that name, and also when the member is not a property
// item.
CPropItem* MemberOf(const CNamedCollection* pRecord, const CString& name) {
    return dynamic_cast<CPropItem*>(pRecord->LookupByName(name));
}

} // namespace

// ---- CTableException ----

CTableException::CTableException(int nCode) : m_nCode(nCode) {}

UINT CTableException::MessageOf(int nCode) {
    // Codes count from 1: code 1 gives 2349 and code 7 gives 2361. Another code gives 0, and
    // Report then adds no message of its own.
    static constexpr UINT kMessages[] = {2349, 2352, 2353, 2355, 2358, 2359, 2361};
    return nCode >= 1 && nCode <= 7 ? kMessages[nCode - 1] : 0;
}

void CTableException::Report(LPCSTR lpszContext, BOOL bShowBox, CWnd* pOwner) {
    CAppException::Report(lpszContext, bShowBox, pOwner);
    if (const UINT nMessage = MessageOf(m_nCode))
        ShowErrorId(nMessage, FALSE, pOwner);
}

void CTableException::ReportId(UINT nIDContext, BOOL bShowBox, CWnd* pOwner) {
    CString context;
    context.LoadString(nIDContext);
    Report(context, bShowBox, pOwner);
}

// The exception is thrown as a pointer in the MFC manner, so whoever catches it and does not
// rethrow must release it with Delete.
void ThrowTableException(int nCode) {
    throw new CTableException(nCode);
}

// ---- CItemColumn ----

CItemColumn::CItemColumn(const CPropItem* pItem, CItemTable* pTable) : m_pItem(pItem->CreateCopy()) {
    // The column keeps its own copy of the item, which stays usable after a record drops its
    // member. The switch fixes how a value is laid out in the row and which editor the grid makes.
    // m_nDataWidth is what PackValue, UnpackValue and the row offsets rely on, so a change of
    // layout here has to be matched in both functions.
    switch (pItem->GetValueType()) {
    case WD_ITEM_TEXT:
    case WD_ITEM_CHOICE:
    case WD_ITEM_COLOR: {
        const bool bChoices = pItem->GetValueType() != WD_ITEM_TEXT;
        m_types[0] = m_types[1] = 's';
        m_cEditorKind = bChoices ? 'd' : 'e';
        m_nEditorParam = bChoices ? 2 : 128;
        m_nDataWidth = kTextDataWidth;
        m_nLimit = 160;
        m_strFormat = kTextFormat;
        break;
    }
    case WD_ITEM_BOOL:
        m_types[0] = 'b';
        m_types[1] = 'i';
        m_cEditorKind = 'k';
        m_nEditorParam = 2;
        // The item's value is a single byte, but it takes a whole word in the row because
        // PackValue widens it.
        m_nDataWidth = 4;
        m_strFormat.LoadString(IDS_BYTE_FORMAT);
        break;
    case WD_ITEM_NUMBER:
    case WD_ITEM_REAL:
    case WD_ITEM_HEX:
        m_types[0] = 'n';
        m_types[1] = pItem->GetValueType() == WD_ITEM_NUMBER ? 'l'
                     : pItem->GetValueType() == WD_ITEM_REAL ? 'd'
                                                             : 'W';
        m_cEditorKind = 'e';
        m_nEditorParam = 128;
        // A real is stored as a double in eight bytes; the integer kinds take one word.
        m_nDataWidth = pItem->GetValueType() == WD_ITEM_REAL ? 8 : 4;
        m_strFormat = kNumberFormat;
        break;
    default:
        break;
    }
    if (pItem->IsReadOnly())
        m_nFlags |= GRID_FIELD_READONLY;
    // Without a window there is no font to measure with, and the display width keeps its initial
    // value.
    HWND hGrid = pTable ? pTable->m_hWnd : nullptr;
    if (hGrid) {
        CClientDC dc(CWnd::FromHandle(hGrid));
        auto hFont = reinterpret_cast<HFONT>(::SendMessageA(hGrid, WM_GETFONT, 0, 0));
        HGDIOBJ hOld = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
        const CString name = pItem->GetName();
        const CSize extent = dc.GetTextExtent(name, name.GetLength());
        if (hOld)
            ::SelectObject(dc.m_hDC, hOld);
        // Wide enough for the heading, but at least 100: a name 60 pixels wide gives 100, one of
        // 150 gives 154.
        m_nDisplayWidth = std::max(100, static_cast<int>(extent.cx) + 4);
    }
}

CItemColumn::~CItemColumn() = default;

// Writes the value into the m_nDataWidth bytes at pDest. If the item's class does not fit its
// type, nothing is written, so callers pass a zeroed buffer.
void CItemColumn::PackValue(const CPropItem* pItem, BYTE* pDest) const {
    const int nType = pItem->GetValueType();
    if (IsTextType(nType)) {
        const CString& text = pItem->GetValueText();
        // At most the field less two characters, cut on a character boundary.
        int nLength = std::min(text.GetLength(), m_nDataWidth - 2);
        // A byte of the form 10xxxxxx continues a UTF-8 character. With a width of 128 the limit
        // is 126; if a two-byte character occupies bytes 125 and 126, byte 126 is a continuation,
        // the length drops to 125 and the whole character is left out. A text that fits skips the
        // loop.
        const char* psz = text;
        while (nLength > 0 && nLength < text.GetLength() && (static_cast<BYTE>(psz[nLength]) & 0xC0) == 0x80)
            --nLength;
        std::memcpy(pDest, psz, static_cast<size_t>(nLength));
        pDest[nLength] = 0;
    } else if (nType == WD_ITEM_BOOL) {
        // The byte is widened with its sign: 255 is stored as FF FF FF FF, 1 as 01 00 00 00.
        // UnpackValue needs only the first byte to get the value back.
        if (const auto* pChoice = dynamic_cast<const CChoicePropItem*>(pItem))
            WriteWord(pDest,
                      static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(pChoice->GetValue()))));
    } else if (nType == WD_ITEM_NUMBER || nType == WD_ITEM_HEX) {
        if (const auto* pInteger = dynamic_cast<const CIntegerPropItem*>(pItem))
            WriteWord(pDest, static_cast<uint32_t>(pInteger->GetValue()));
    } else if (nType == WD_ITEM_REAL) {
        if (const auto* pReal = dynamic_cast<const CRealPropItem*>(pItem)) {
            const double value = pReal->GetValue();
            uint32_t words[2];
            // The double is split into words by copying its memory, and UnpackValue joins them in
            // the same order, so its bits return unchanged.
            std::memcpy(words, &value, sizeof value);
            WriteWord(pDest, words[0]);
            WriteWord(pDest + 4, words[1]);
        }
    }
}

void CItemColumn::UnpackValue(CPropItem* pItem, const BYTE* pSource) const {
    const int nType = pItem->GetValueType();
    if (IsTextType(nType)) {
        const auto* psz = reinterpret_cast<const char*>(pSource);
        // The search for the terminator ends at the field's width, so a text that fills the field
        // does not run into the next column.
        pItem->SetValueText(CString(psz, static_cast<int>(strnlen(psz, static_cast<size_t>(m_nDataWidth)))));
    } else if (nType == WD_ITEM_BOOL) {
        if (auto* pChoice = dynamic_cast<CChoicePropItem*>(pItem))
            pChoice->SetValue(pSource[0]);
    } else if (nType == WD_ITEM_NUMBER || nType == WD_ITEM_HEX) {
        if (auto* pInteger = dynamic_cast<CIntegerPropItem*>(pItem))
            pInteger->SetValue(static_cast<int32_t>(ReadWord(pSource)));
    } else if (nType == WD_ITEM_REAL) {
        if (auto* pReal = dynamic_cast<CRealPropItem*>(pItem)) {
            const uint32_t words[2] = {ReadWord(pSource), ReadWord(pSource + 4)};
            double value = 0;
            std::memcpy(&value, words, sizeof value);
            pReal->SetValue(value);
        }
    }
}

// Changes only the flag kept here. CreateField passes the flags on when it makes the field, so the
// call has to come before that to have an effect on the grid.
void CItemColumn::SetReadOnly(BOOL bReadOnly) {
    if (bReadOnly)
        m_nFlags |= GRID_FIELD_READONLY;
    else
        m_nFlags &= static_cast<WORD>(~GRID_FIELD_READONLY);
}

CString CItemColumn::GetName() const {
    return m_pItem->GetName();
}

// ---- CItemTable ----

BEGIN_MESSAGE_MAP(CItemTable, CTableGridCtrl)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CItemTable::CItemTable() = default;

CItemTable::CItemTable(const CObList& records) {
    SetRecords(records);
}

CItemTable::CItemTable(const CObArray& records) {
    SetRecords(records, nullptr);
}

CItemTable::~CItemTable() {
    m_columns.clear();
    // The grid gets its former brush back before the table's own is deleted, or it would keep a
    // dead handle.
    if (m_hPreviousBrush && m_hWnd)
        GridMessage(GRM_SETBKBRUSH, reinterpret_cast<WPARAM>(m_hPreviousBrush), 1);
    m_pOwnBrush.reset();
}

// Appends to the records already held, whereas the list overload replaces them. The table keeps
// plain pointers, so the records must outlive its use of them.
void CItemTable::SetRecords(const CObArray& records, const CStringList* pColumnOrder) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        m_records.AddTail(records.GetAt(i));
    // The new names go ahead of those already set: B, A given to a table that holds C makes B, A,
    // C. The names are gathered in a temporary list because m_columnOrder is both read and
    // rebuilt.
    if (pColumnOrder) {
        CStringList order(10);
        for (POSITION pos = pColumnOrder->GetHeadPosition(); pos;)
            order.AddTail(pColumnOrder->GetNext(pos));
        for (POSITION pos = m_columnOrder.GetHeadPosition(); pos;)
            order.AddTail(m_columnOrder.GetNext(pos));
        m_columnOrder.RemoveAll();
        for (POSITION pos = order.GetHeadPosition(); pos;)
            m_columnOrder.AddTail(order.GetNext(pos));
    }
}

void CItemTable::SetRecords(const CObList& records) {
    m_records.RemoveAll();
    for (POSITION pos = records.GetHeadPosition(); pos;)
        m_records.AddTail(records.GetNext(pos));
}

LRESULT CItemTable::GridMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

// Moves pos on even when the element is not a named collection; the answer is then null, which the
// loops over the records test for.
CNamedCollection* CItemTable::RecordAt(POSITION& pos) const {
    return dynamic_cast<CNamedCollection*>(m_records.GetNext(pos));
}

CItemColumn* CItemTable::AddColumn(CPropItem* pItem, CItemColumnList& list) {
    auto pColumn = std::make_unique<CItemColumn>(pItem, this);
    CItemColumn* pResult = pColumn.get();
    auto where = list.end();
    // Fixed properties stay together at the front: adding a fixed F2 to F1, A, B gives F1, F2, A,
    // B. Others go to the end.
    if (pItem->IsFixed())
        where = std::find_if(list.begin(), list.end(), [](const auto& p) { return !p->m_pItem->IsFixed(); });
    list.insert(where, std::move(pColumn));
    // The pointer stays valid when the column later moves to another list or place, since only its
    // unique_ptr moves.
    return pResult;
}

CItemColumn* CItemTable::FindColumn(const CPropItem* pItem, const CItemColumnList& list) {
    // Name and type must both match. A property that has the same name but another type in some
    // record is not counted there and so gets no column.
    for (const auto& pColumn : list)
        if (pColumn->m_pItem->GetName() == pItem->GetName() && pItem->IsSameType(*pColumn->m_pItem))
            return pColumn.get();
    return nullptr;
}

// Takes the candidates from the first record, counts in how many records each occurs, drops those
// that are not common to all, and arranges the rest. It touches only the table's list; the grid's
// fields are made afterwards by CreateField.
void CItemTable::BuildColumns() {
    m_columns.clear();
    CItemColumnList found;
    const int nRecords = static_cast<int>(m_records.GetCount());
    POSITION pos = m_records.GetHeadPosition();
    const CNamedCollection* pFirst = pos ? RecordAt(pos) : nullptr;
    if (!pFirst) {
        m_nRowSize = 0;
        return;
    }
    CRegistryItem* pMember = nullptr;
    for (POSITION member = pFirst->GetStartPosition(); member;) {
        pFirst->GetNext(member, pMember);
        if (auto* pItem = dynamic_cast<CPropItem*>(pMember))
            AddColumn(pItem, found);
    }
    // This pass includes the first record again, so a property present in all of three records is
    // found three times.
    for (pos = m_records.GetHeadPosition(); pos;) {
        const CNamedCollection* pRecord = RecordAt(pos);
        if (!pRecord)
            continue;
        for (POSITION member = pRecord->GetStartPosition(); member;) {
            pRecord->GetNext(member, pMember);
            auto* pItem = dynamic_cast<CPropItem*>(pMember);
            if (!pItem)
                continue;
            if (CItemColumn* pColumn = FindColumn(pItem, found)) {
                ++pColumn->m_nCount;
                // One read-only member is enough to make the whole column read-only.
                if (pItem->IsReadOnly())
                    pColumn->m_nFlags |= GRID_FIELD_READONLY;
            }
        }
    }
    // Only what every record has, in a kind the columns take; values of types the grid does not
    // know stay out of the table.
    std::erase_if(found, [&](const auto& p) { return p->m_nCount < nRecords || p->m_nDataWidth == 0; });
    // Listed names come first, in the listed order, and the remaining columns keep theirs. With A,
    // B, C found and the order C, X, A, the result is C, A, B; the unknown X is skipped. Erasing
    // the moved entry keeps it from being added twice.
    for (POSITION order = m_columnOrder.GetHeadPosition(); order;) {
        const CString& name = m_columnOrder.GetNext(order);
        auto it = std::find_if(found.begin(), found.end(),
                               [&](const auto& p) { return p->m_pItem->GetName() == name; });
        if (it != found.end()) {
            m_columns.push_back(std::move(*it));
            found.erase(it);
        }
    }
    for (auto& pColumn : found)
        m_columns.push_back(std::move(pColumn));
    ComputeRowSize();
}

void CItemTable::ComputeRowSize() {
    m_nRowSize = 0;
    for (const auto& pColumn : m_columns)
        m_nRowSize += pColumn->m_nDataWidth;
}

// Appends one field to the grid and attaches an editor to it. nIndex must be the field's place in
// the grid, which is also the column's index in m_columns, because the editor window is fetched by
// it.
void CItemTable::CreateField(CItemColumn* pColumn, int nIndex) {
    const CString name = pColumn->GetName();
    HGRIDFIELD hField = GridCreateField(
        name, pColumn->m_nFlags, pColumn->m_nDisplayWidth, pColumn->m_nLimit, pColumn->m_types[0],
        pColumn->m_types[1], pColumn->m_types[2], pColumn->m_types[3], pColumn->m_nDataWidth,
        static_cast<BYTE>(pColumn->m_cEditorKind), pColumn->m_nEditorParam, pColumn->m_strFormat);
    if (!hField)
        ThrowTableException(WD_TABLE_NO_FIELD);
    GridMessage(GRM_ADDFIELD, 0, reinterpret_cast<LPARAM>(hField));
    auto hEditor = reinterpret_cast<HWND>(GridMessage(GRM_GETEDITOR, static_cast<WPARAM>(nIndex)));
    switch (pColumn->m_cEditorKind) {
    case 'd':
        if (hEditor) {
            const auto kind =
                static_cast<char>(GridMessage(GRM_GETEDITORKIND, static_cast<WPARAM>(nIndex)) & 0xFFFF);
            if (kind == 'c' || kind == 'd' || kind == 'e' || kind == 'k' || kind == 'l') {
                CString choice;
                // Choices the item has no text for are left out of the list.
                for (int i = 0; i < pColumn->m_pItem->GetChoiceCount(); ++i)
                    if (pColumn->m_pItem->GetChoiceText(i, choice))
                        ::SendMessageA(hEditor, GRM_ADDCHOICE, 0,
                                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(choice)));
            }
            // The wrapper subclasses the window the grid made, so that clipboard keys typed in the
            // cell reach the table. The column owns the wrapper, and it goes when the column does.
            pColumn->m_pCellEditor = std::make_unique<CItemCellDrop>(this, hEditor);
        }
        break;
    case 'e':
        if (hEditor)
            pColumn->m_pCellEditor = std::make_unique<CItemCellEdit>(this, hEditor);
        break;
    case 'k':
        if (hEditor)
            pColumn->m_pCellEditor = std::make_unique<CItemCellByte>(this, hEditor);
        break;
    default:
        break;
    }
}

// Needs a window and the records. It sends nothing that clears the grid, so a second call would
// add fields and rows to those already there.
void CItemTable::FillGrid() {
    BuildColumns();
    // The fields come before the rows, because a packed row only has a meaning through the fields
    // that divide it.
    for (size_t i = 0; i < m_columns.size(); ++i)
        CreateField(m_columns[i].get(), static_cast<int>(i));
    for (POSITION pos = m_records.GetHeadPosition(); pos;) {
        const CNamedCollection* pRecord = RecordAt(pos);
        if (!pRecord)
            continue;
        std::unique_ptr<BYTE[]> pRow = PackRow(pRecord);
        GridMessage(GRM_ADDROW, 0, reinterpret_cast<LPARAM>(pRow.get()));
    }
    // The brush is a member because the grid goes on using its handle after this function returns;
    // the previous handle is kept for the destructor.
    m_pOwnBrush = std::make_unique<CBrush>(RGB(255, 255, 255));
    m_hPreviousBrush = reinterpret_cast<HBRUSH>(
        GridMessage(GRM_SETBKBRUSH, reinterpret_cast<WPARAM>(m_pOwnBrush->m_hObject), 1));
    {
        CClientDC dc(this);
        auto hFont = reinterpret_cast<HFONT>(GridMessage(WM_GETFONT));
        HGDIOBJ hOld = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
        // Measured with the grid's own font, as a fresh device context has the system font
        // selected. A letter 16 pixels high gives lines of 20.
        const int nHeight = static_cast<int>(dc.GetTextExtent(kLineHeightSample, 1).cy) + 4;
        if (hOld)
            ::SelectObject(dc.m_hDC, hOld);
        GridMessage(GRM_SETLINEHEIGHT, static_cast<WPARAM>(nHeight), 0);
        GridMessage(GRM_SETHEADERHEIGHT, static_cast<WPARAM>(nHeight), 1);
    }
    GridMessage(GRM_REFRESH, 0, 0);
}

std::unique_ptr<BYTE[]> CItemTable::PackRow(const CNamedCollection* pRecord) const {
    // At least one byte, so the buffer exists even without columns; make_unique zeroes it.
    auto pRow = std::make_unique<BYTE[]>(static_cast<size_t>(std::max(m_nRowSize, 1)));
    int nOffset = 0;
    for (const auto& pColumn : m_columns) {
        if (const CPropItem* pMember = MemberOf(pRecord, pColumn->GetName()))
            pColumn->PackValue(pMember, pRow.get() + nOffset);
        // The offset advances even if the member is missing: its bytes stay zero and the following
        // columns keep their places.
        nOffset += pColumn->m_nDataWidth;
    }
    return pRow;
}

// Writes record by record, so if a row cannot be read or a member is missing, the records before
// it already hold their new values.
void CItemTable::ApplyRows() {
    auto pBuffer = std::make_unique<BYTE[]>(static_cast<size_t>(std::max(m_nRowSize, 1)));
    int nRow = 0;
    for (POSITION pos = m_records.GetHeadPosition(); pos; ++nRow) {
        CNamedCollection* pRecord = RecordAt(pos);
        if (!GridMessage(GRM_GETROW, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(pBuffer.get())))
            ThrowTableException(WD_TABLE_NO_ROW);
        if (!pRecord)
            continue;
        int nOffset = 0;
        for (const auto& pColumn : m_columns) {
            CPropItem* pMember = MemberOf(pRecord, pColumn->GetName());
            // BuildColumns kept only properties found in all records, so a member missing here was
            // removed after the columns were built.
            if (!pMember)
                ThrowTableException(WD_TABLE_NO_MEMBER);
            pColumn->UnpackValue(pMember, pBuffer.get() + nOffset);
            nOffset += pColumn->m_nDataWidth;
        }
    }
}

// Gives each record its own copy of the item and adds one column for them all. The caller keeps
// pItem. Without a record to take a copy, nothing changes.
void CItemTable::AddPropertyColumn(const CPropItem* pItem) {
    // Taken before the new width is added: it marks where the new column's bytes begin in a row.
    const int nOldRowSize = m_nRowSize;
    CPropItem* pLast = nullptr;
    for (POSITION pos = m_records.GetHeadPosition(); pos;) {
        CNamedCollection* pRecord = RecordAt(pos);
        if (!pRecord)
            continue;
        pLast = pItem->CreateCopy();
        pRecord->AddItem(pLast, FALSE);
    }
    if (!pLast)
        return;
    CItemColumn* pColumn = AddColumn(pLast);
    const auto it =
        std::find_if(m_columns.begin(), m_columns.end(), [&](const auto& p) { return p.get() == pColumn; });
    if (it != m_columns.end() - 1) {
        // The grid appends the field: the column goes last in the list as well.
        auto pOwned = std::move(*it);
        m_columns.erase(it);
        m_columns.push_back(std::move(pOwned));
    }
    CreateField(pColumn, static_cast<int>(m_columns.size()) - 1);
    m_nRowSize += pColumn->m_nDataWidth;

    POSITION first = m_records.GetHeadPosition();
    // The earlier columns are copied from the grid, which keeps cell edits that have not reached
    // the records yet. Only the new bytes come from the first record, and they suit every row
    // because all records received the same value. With an old size of 132 and a text column,
    // bytes 0 to 131 come from the grid and 132 to 259 from this row.
    std::unique_ptr<BYTE[]> pFirst = PackRow(RecordAt(first));
    auto pOld = std::make_unique<BYTE[]>(static_cast<size_t>(m_nRowSize));
    auto pNew = std::make_unique<BYTE[]>(static_cast<size_t>(m_nRowSize));
    const int nRows = static_cast<int>(m_records.GetCount());
    for (int i = 0; i < nRows; ++i) {
        if (!GridMessage(GRM_GETROW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(pOld.get())))
            ThrowTableException(WD_TABLE_NO_ROW);
        std::memcpy(pNew.get(), pOld.get(), static_cast<size_t>(nOldRowSize));
        std::memcpy(pNew.get() + nOldRowSize, pFirst.get() + nOldRowSize,
                    static_cast<size_t>(m_nRowSize - nOldRowSize));
        if (!GridMessage(GRM_SETROW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(pNew.get())))
            ThrowTableException(WD_TABLE_ROW_REFUSED);
    }
    GridMessage(GRM_SETBKBRUSH, reinterpret_cast<WPARAM>(m_pOwnBrush ? m_pOwnBrush->m_hObject : nullptr), 1);
    GridMessage(GRM_REFRESH, 0, 0);
}

CItemColumn* CItemTable::ColumnAtPosition(int nPosition, int* pIndex) const {
    // A cell position is not an index into m_columns, so the grid translates it. pIndex receives
    // the grid's answer even when it is out of range and the result is null.
    const auto nIndex =
        static_cast<int>(GridMessage(GRM_POSITIONTOINDEX, static_cast<WPARAM>(static_cast<WORD>(nPosition))));
    if (pIndex)
        *pIndex = nIndex;
    return nIndex >= 0 && nIndex < static_cast<int>(m_columns.size())
               ? m_columns[static_cast<size_t>(nIndex)].get()
               : nullptr;
}

BOOL CItemTable::IsSingleCell() const {
    const LRESULT start = GridMessage(GRM_GETSELSTART);
    // Position or row -1 does not denote a single cell: row -1 stands for a whole selected column,
    // as CanDeleteColumn and Paste treat it.
    return start == GridMessage(GRM_GETSELEND) && GridCellPosition(start) != -1 && GridCellRow(start) != -1;
}

// True for exactly one column selected as a whole, provided its property is not fixed. A selected
// cell does not qualify.
BOOL CItemTable::CanDeleteColumn() const {
    const LRESULT start = GridMessage(GRM_GETSELSTART);
    if (start != GridMessage(GRM_GETSELEND) || GridCellPosition(start) == -1 || GridCellRow(start) != -1)
        return FALSE;
    const CItemColumn* pColumn = ColumnAtPosition(GridCellPosition(start));
    return pColumn && !pColumn->m_pItem->IsFixed();
}

void CItemTable::DeleteColumn() {
    if (!CanDeleteColumn())
        return;
    int nIndex = -1;
    CItemColumn* pColumn = ColumnAtPosition(GridCellPosition(GridMessage(GRM_GETSELSTART)), &nIndex);
    GridMessage(GRM_DELETECOLUMN, static_cast<WPARAM>(nIndex));
    // The width and a copy of the name are taken before the erase, which destroys the column they
    // come from.
    m_nRowSize -= pColumn->m_nDataWidth;
    const CString name = pColumn->GetName();
    m_columns.erase(m_columns.begin() + nIndex);
    // The members go at once, because ApplyRows no longer looks at a property that has no column.
    for (POSITION pos = m_records.GetHeadPosition(); pos;)
        if (CNamedCollection* pRecord = RecordAt(pos))
            pRecord->DeleteByName(name);
    GridMessage(GRM_SETBKBRUSH, reinterpret_cast<WPARAM>(m_pOwnBrush ? m_pOwnBrush->m_hObject : nullptr), 1);
    GridMessage(GRM_REFRESH, 1, 0);
}

// The caller owns the returned item. Null means that the clipboard offers nothing in this format,
// while unreadable data makes the archive throw, so callers have to expect both.
CPropItem* CItemTable::GetClipboardItem() const {
    CWaitCursor wait;
    COleDataObject data;
    if (!data.AttachClipboard())
        return nullptr;
    const auto cfFormat = static_cast<CLIPFORMAT>(CPropItem::GetClipboardFormat());
    if (!data.IsDataAvailable(cfFormat))
        return nullptr;
    std::unique_ptr<CFile> pFile(data.GetFileData(cfFormat));
    if (!pFile)
        return nullptr;
    // Declared after the file, so the archive is closed before the file it reads from is deleted.
    // ReadObject checks the class, which is what allows the cast below.
    CArchive ar(pFile.get(), CArchive::load, 512);
    CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CPropItem));
    return static_cast<CPropItem*>(pObject);
}

BOOL CItemTable::CanPaste() const {
    std::unique_ptr<CPropItem> pItem;
    try {
        pItem.reset(GetClipboardItem());
    } catch (CException* pException) {
        // This is only a question about the clipboard, so unreadable data counts as nothing to
        // paste and is not reported.
        pException->Delete();
        return FALSE;
    }
    if (!pItem)
        return FALSE;
    // The selection may span several rows but must stay within one column.
    const LRESULT start = GridMessage(GRM_GETSELSTART);
    if (GridCellPosition(start) == -1 ||
        GridCellPosition(start) != GridCellPosition(GridMessage(GRM_GETSELEND)))
        return FALSE;
    const CItemColumn* pColumn = ColumnAtPosition(GridCellPosition(start));
    return pColumn && pColumn->m_pItem->IsSameType(*pItem) && !pColumn->m_pItem->IsReadOnly();
}

void CItemTable::Copy() {
    if (!IsSingleCell())
        return;
    GridMessage(GRM_REFRESH, 0, 0);
    const LRESULT current = GridMessage(GRM_GETCURRENTCELL);
    const int nPosition = GridCellPosition(current);
    const CItemColumn* pColumn = ColumnAtPosition(nPosition);
    BYTE buffer[kCellBufferSize] = {};
    if (!pColumn ||
        !GridGetCell(m_hWnd, static_cast<WORD>(nPosition), static_cast<WORD>(GridCellRow(current)), buffer))
        ThrowTableException(WD_TABLE_NO_CELL);
    // The column's item supplies name and type, the grid the value, so the clipboard receives what
    // the cell shows even if ApplyRows has not run yet.
    std::unique_ptr<CPropItem> pCopy(pColumn->m_pItem->CreateCopy());
    pColumn->UnpackValue(pCopy.get(), buffer);
    auto pSource = std::make_unique<COleDataSource>();
    pCopy->RenderToDataSource(pSource.get());
    // SetClipboard takes over the data source. Until then the unique_ptr frees it, should the
    // rendering throw.
    pSource.release()->SetClipboard();
}

void CItemTable::Paste() {
    std::unique_ptr<CPropItem> pItem(GetClipboardItem());
    if (!pItem)
        return;
    const LRESULT start = GridMessage(GRM_GETSELSTART);
    const LRESULT end = GridMessage(GRM_GETSELEND);
    const int nPosition = GridCellPosition(start);
    if (nPosition == -1 || nPosition != GridCellPosition(end))
        return;
    const CItemColumn* pColumn = ColumnAtPosition(nPosition);
    if (!pColumn || !pColumn->m_pItem->IsSameType(*pItem))
        return;
    // The texts of a choice belong to its property, so choices are exchanged only between columns
    // of the same name.
    if (pColumn->m_pItem->GetValueType() == WD_ITEM_CHOICE && pItem->GetName() != pColumn->m_pItem->GetName())
        return;
    BYTE buffer[kCellBufferSize] = {};
    // Packed once by the target column, which gives the bytes the layout its field expects. Only
    // the grid changes here; the records follow in ApplyRows.
    pColumn->PackValue(pItem.get(), buffer);
    int nFirst = GridCellRow(start);
    int nLast = GridCellRow(end);
    // Row -1 means that the whole column is selected: with five rows the loop covers 0 to 4, and
    // with none nLast is -1 and it does not run.
    if (nFirst == -1) {
        nFirst = 0;
        nLast = static_cast<int>(GridMessage(GRM_GETROWCOUNT) & 0xFFFF) - 1;
    }
    for (int nRow = nFirst; nRow <= nLast; ++nRow)
        if (!GridSetCell(m_hWnd, static_cast<WORD>(nPosition), static_cast<WORD>(nRow), buffer))
            ThrowTableException(WD_TABLE_CELL_REFUSED);
    GridMessage(GRM_REFRESH, 1, 0);
}

HWND CItemTable::GetColumnEditor(int nIndex) const {
    return reinterpret_cast<HWND>(GridMessage(GRM_GETEDITOR, static_cast<WPARAM>(nIndex)));
}

void CItemTable::OnEditCopy() {
    Copy();
}

void CItemTable::OnEditPaste() {
    Paste();
}

void CItemTable::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // A negative key state means that the key is down. This covers keys that reach the table
    // itself; those typed in a cell editor come through ForwardClipboardKey.
    if (::GetKeyState(VK_CONTROL) < 0 && (nChar == 'C' || nChar == 'V')) {
        if (nChar == 'C')
            Copy();
        else
            Paste();
        return;
    }
    CTableGridCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- The cell editors ----

namespace {

// The clipboard commands and their keys go to the table as commands.
void ForwardCommand(CItemTable* pTable, UINT nID) {
    ::SendMessageA(pTable->m_hWnd, WM_COMMAND, nID, 0);
}

// The answer true tells the editor that the key has been passed on and must not reach its base
// class.
bool ForwardClipboardKey(CItemTable* pTable, UINT nChar) {
    if (::GetKeyState(VK_CONTROL) >= 0)
        return false;
    switch (nChar) {
    case 'C':
        ForwardCommand(pTable, ID_EDIT_COPY);
        return true;
    case 'V':
        ForwardCommand(pTable, ID_EDIT_PASTE);
        return true;
    case 'X':
        ForwardCommand(pTable, ID_EDIT_CUT);
        return true;
    default:
        return false;
    }
}

// The character of a clipboard key the table took already: the editor's own copy or paste
// would replace the table's item on the clipboard, or the text under the cell.
bool IsClipboardChar(UINT nChar) {
    // These are the control characters of Ctrl+C, Ctrl+V and Ctrl+X, the letter's code less 0x40:
    // 'C' is 0x43 and gives 0x03.
    return nChar == 0x03 || nChar == 0x16 || nChar == 0x18;
}

} // namespace

BEGIN_TEMPLATE_MESSAGE_MAP(CItemCellEditor, TBase, TBase)
ON_COMMAND_EX(ID_EDIT_COPY, OnClipboardCommand)
ON_COMMAND_EX(ID_EDIT_CUT, OnClipboardCommand)
ON_COMMAND_EX(ID_EDIT_PASTE, OnClipboardCommand)
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

template <class TBase>
CItemCellEditor<TBase>::CItemCellEditor(CItemTable* pTable, HWND hEditor) : m_pTable(pTable) {
    // Attaches to the existing editor window. The table pointer is set before this, since the
    // handlers use it as soon as messages arrive.
    this->SubclassWindow(hEditor);
}

template <class TBase>
BOOL CItemCellEditor<TBase>::OnClipboardCommand(UINT nID) {
    ForwardCommand(m_pTable, nID);
    // TRUE ends the routing of the command, so the editor does not act on it as well.
    return TRUE;
}

template <class TBase>
void CItemCellEditor<TBase>::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!ForwardClipboardKey(m_pTable, nChar))
        TBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

template <class TBase>
void CItemCellEditor<TBase>::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Swallowing the key in OnKeyDown does not stop its character, which arrives as a separate
    // message and is held back here.
    if (!IsClipboardChar(nChar))
        TBase::OnChar(nChar, nRepCnt, nFlags);
}

// The member definitions are visible only in this source file, so each base class in use needs its
// instantiation here; a new kind of editor needs another line.
template class CItemCellEditor<CTableEditCtrl>;
template class CItemCellEditor<CTableDropCtrl>;
template class CItemCellEditor<CTableByteCtrl>;
