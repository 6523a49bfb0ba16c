// Copy, Cut and Delete of the selection; the picture of the selection as a metafile.
#include "documents/drawing_doc.h"

HGLOBAL CDrawingDoc::CreateSelectionMetafile() {
    return nullptr;
}

void CDrawingDoc::RenderClipboard(COleDataSource* pDataSource) {
    (void)pDataSource;
}

void CDrawingDoc::CopySelection() {}

void CDrawingDoc::CutSelection() {
    CopySelection();
    SetLastCommand(NewDeleteCommand(nullptr, TRUE));
    DeleteSelection();
}

void CDrawingDoc::DeleteSelectionCommand() {
    SetLastCommand(NewDeleteCommand(nullptr, TRUE));
    DeleteSelection();
}
