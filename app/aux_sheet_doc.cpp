#include "app/aux_sheet_doc.h"

#include "app/palette_doc_template.h"
#include "dbcore/drawing.h"
#include "dbcore/model_document.h"
#include "documents/design_create_record.h"
#include "documents/design_doc.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/symbol_box_shape.h"

#include <memory>

IMPLEMENT_DYNCREATE(CAuxSheetDoc, CDesignTypeDocBase)

namespace {

constexpr UINT kSelectDrawingFailed = 6510;

} // namespace

CAuxSheetDoc::CAuxSheetDoc() = default;

CAuxSheetDoc::~CAuxSheetDoc() = default;

BOOL CAuxSheetDoc::OnOpenRequest(const CDocOpenRequest& request) {
    const auto* pRecord = dynamic_cast<const CDesignCreateRecord*>(request.GetRecord());
    if (pRecord == nullptr)
        return FALSE;
    m_pDesignDoc = pRecord->m_pDesignDoc;
    m_pModelDoc = pRecord->m_pModelDoc;
    SetModifiedFlag(FALSE);
    if (pRecord->m_pObject == nullptr)
        return FALSE;
    return SelectDrawing(pRecord->m_pObject);
}

BOOL CAuxSheetDoc::SelectDrawing(CModelObject* pDrawing) {
    auto* pShown = dynamic_cast<CDrawing*>(pDrawing);
    if (pShown == nullptr)
        return FALSE;
    try {
        CStatus status;
        m_pModelDoc = pDrawing->GetDocument(status);
        if (m_pModelDoc == nullptr)
            ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
        SetCurrentShape(new CSymbolObjectShape(pShown, FALSE), pDrawing);
        SetTitle(nullptr);
    } catch (CException* pException) {
        SetCurrentShape(nullptr, nullptr);
        ReportCommandException(pException, kSelectDrawingFailed);
        return FALSE;
    }
    Layout();
    UpdateAllViews(nullptr, kHintCurrentPart, nullptr);
    return TRUE;
}

BOOL CAuxSheetDoc::CommitCurrentEdit() {
    if (IsModified() && m_pCurrentDrawing != nullptr)
        if (auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc))
            pProject->ReleaseElement(m_pCurrentDrawing);
    return TRUE;
}
