// The sheet's side of a converter's bulk change of the design.
#include "documents/sheet_doc.h"

void CSheetDoc::OnBeginBulkChange(int, int) {
    DropActiveTool();
}

void CSheetDoc::OnEndBulkChange(int, int) {
    RefreshAll();
    UpdateAllViews(nullptr);
}
