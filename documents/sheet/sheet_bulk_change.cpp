// The sheet's side of a converter's bulk change of the design.
#include "documents/sheet/sheet_doc.h"

void CSheetDoc::OnBeginBulkChange(int nCode, int) {
    DropActiveTool();
    // The design check's markers (code 0) come and go as one edit of the sheet, which its undo
    // takes back.
    if (nCode == 0 && m_pDesignObject != nullptr && !IsReadOnly())
        SetLastCommand(NewObjectEditCommand(nullptr, FALSE, TRUE));
}

void CSheetDoc::OnEndBulkChange(int, int) {
    RefreshAll();
    UpdateAllViews(nullptr);
}
