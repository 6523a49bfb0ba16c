// CAuxSheetDoc: the drawing editor of template 4012. It edits one drawing of the design (kinds
// 33, 34, 35 or 64) as one CSymbolObjectShape on the page views of the design-type documents,
// opened from a CDesignCreateRecord (a drawing, or none for a new one made through dialog 4130);
// it writes its edits back through the project document and saves the design file of its model
// document, never a file of its own.
#pragma once

#include "documents/design_type_doc.h"

class CAuxSheetDoc : public CDesignTypeDocBase {
    DECLARE_DYNCREATE(CAuxSheetDoc)
public:
    CAuxSheetDoc();
    ~CAuxSheetDoc() override;

    // The edited drawing (the base's current drawing).
    CModelObject* GetCurrentDrawing() const { return m_pCurrentDrawing; }

    // The record's drawing made current, or a new one made.
    BOOL OnOpenRequest(const CDocOpenRequest& request) override;
    // Makes the drawing current with a CSymbolObjectShape; FALSE (reported) on failure.
    BOOL SelectDrawing(CModelObject* pDrawing);
    // Hands a modified drawing back to the project document; always TRUE.
    BOOL CommitCurrentEdit() override;
};
