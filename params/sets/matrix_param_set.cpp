/*
 * Keeps a square table of state characters as one text item per row. RowItem is the common gate:
 * it turns a row number into the item of that id, or null outside 0 to 15, and the accessors give
 * a harmless answer for null. Texts pass through ReadCheckRuleRow after loading, when a whole row
 * is read and around a change. SetCell writes one cell only, so a caller who wants symmetry must
 * set the mirrored cell as well.
 */
#include "params/sets/matrix_param_set.h"

#include "converters/common/converter_host.h"
#include "params/items/text_prop_item.h"
#include "params/sets/param_set.h"

IMPLEMENT_DYNAMIC(CMatrixParamSet, CNamedCollection)

const char CMatrixParamSet::s_szName[] = "Design Check Matrix";

namespace {

CPropItem* RowItem(const CRegistryItem& set, int nRow) {
    if (nRow < 0 || nRow >= CMatrixParamSet::kCount)
        return nullptr;
    return FindSetItem<CPropItem>(set, static_cast<DWORD>(nRow));
}

} // namespace

CMatrixParamSet::CMatrixParamSet() {
    RestoreName();
    Fill();
    NotifyAllDetach();
    // A row edited by hand in the profile is brought to 16 state characters.
    for (int nRow = 0; nRow < kCount; ++nRow)
        if (CPropItem* pItem = RowItem(*this, nRow))
            pItem->SetValueText(ReadCheckRuleRow(pItem->GetValueText()));
}

CMatrixParamSet::~CMatrixParamSet() {
    NotifyAllAttach(FALSE);
}

void CMatrixParamSet::RestoreName() {
    SetName(s_szName);
}

void CMatrixParamSet::Fill() {
    for (int nRow = 0; nRow < kCount; ++nRow) {
        // One place more than the row needs, all zero, so the text ends after the 16 cells.
        char row[kCount + 1] = {};
        for (int nColumn = 0; nColumn < kCount; ++nColumn)
            row[nColumn] = GetDefaultCell(nRow, nColumn);
        // The row number becomes the item's id, which RowItem searches by.
        AddItem(new CTextPropItem(GetDefaultCheckRuleName(nRow), row, nRow), TRUE);
    }
}

// Reads the row of the larger index at the column of the smaller: (2, 5) and (5, 2) both give row
// 5, column 2.
char CMatrixParamSet::GetDefaultCell(int nRow, int nColumn) {
    if (nRow < 0 || nRow >= kCount || nColumn < 0 || nColumn >= kCount)
        return '-';
    // The check's default table; only its lower triangle and diagonal count.
    return nColumn < nRow ? GetDefaultCheckRuleRow(nRow)[nColumn] : GetDefaultCheckRuleRow(nColumn)[nRow];
}

char CMatrixParamSet::GetCell(int nRow, int nColumn) const {
    const CPropItem* pItem = RowItem(*this, nRow);
    // The text is read here as stored, so the column is held against its real length rather than
    // kCount.
    if (pItem == nullptr || nColumn < 0 || nColumn >= pItem->GetValueText().GetLength())
        return '-';
    return pItem->GetValueText()[nColumn];
}

void CMatrixParamSet::SetCell(int nRow, int nColumn, char ch) {
    CPropItem* pItem = RowItem(*this, nRow);
    if (pItem == nullptr || nColumn < 0 || nColumn >= kCount)
        return;
    // The first reading gives a row of 16 characters, so SetAt stays in range; the second keeps a
    // ch that is no state character from being stored as it came.
    CString row = ReadCheckRuleRow(pItem->GetValueText());
    row.SetAt(nColumn, ch);
    pItem->SetValueText(ReadCheckRuleRow(row));
}

CString CMatrixParamSet::GetRow(int nRow) const {
    const CPropItem* pItem = RowItem(*this, nRow);
    // A missing row is answered with the reader's result for an empty text, so callers need no
    // separate case.
    return pItem != nullptr ? ReadCheckRuleRow(pItem->GetValueText()) : ReadCheckRuleRow(CString());
}

CString CMatrixParamSet::GetRowName(int nRow) const {
    const CPropItem* pItem = RowItem(*this, nRow);
    return pItem != nullptr ? pItem->GetName() : CString();
}
