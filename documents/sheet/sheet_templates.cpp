#include "documents/sheet/sheet_templates.h"

#include "app/palette_bars.h"
#include "documents/design/design_create_record.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "foundation/named_collection.h"
#include "foundation/resource_text.h"
#include "params/items/enum_prop_item.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"

IMPLEMENT_DYNAMIC(CExtDocTemplate, CDocTemplateBase)
IMPLEMENT_DYNAMIC(CSheetDocTemplate, CExtDocTemplate)
IMPLEMENT_DYNAMIC(CAuxDocTemplate, CDocTemplateBase)

namespace {

// Brings the frame of the open document's first view forward, where it has one.
void ActivateFirstFrame(CDocument* pDoc) {
    POSITION position = pDoc->GetFirstViewPosition();
    CView* pView = position != nullptr ? pDoc->GetNextView(position) : nullptr;
    if (CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr)
        pFrame->ActivateFrame(-1);
}

} // namespace

// ---- CExtDocTemplate --------------------------------------------------------------------

CExtDocTemplate::CExtDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                 CRuntimeClass* pViewClass, CRuntimeClass* pExtraViewClass)
    : CDocTemplateBase(nIDResource, pDocClass, pFrameClass, pViewClass, TRUE),
      m_pExtraViewClass(pExtraViewClass) {}

CFrameWnd* CExtDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    CExtCreateContext context;
    context.m_pExtraViewClass = m_pExtraViewClass;
    return LoadNewFrame(context, pDoc, pOther);
}

CDocTemplate::Confidence CExtDocTemplate::MatchDocType(LPCSTR, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    return noAttempt;
}

// ---- CSheetDocTemplate ------------------------------------------------------------------

CSheetDocTemplate::CSheetDocTemplate(CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass,
                                     CRuntimeClass* pExtraViewClass)
    : CExtDocTemplate(4003, RUNTIME_CLASS(CSheetDoc), pFrameClass, pViewClass, pExtraViewClass) {}

CSheetDoc* CSheetDocTemplate::FindSheetDocument(CDrawingPage* pPage, CHierarchyContext* pContext) const {
    POSITION position = GetFirstDocPosition();
    while (position != nullptr) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(GetNextDoc(position));
        if (pSheet != nullptr && pSheet->GetPage() == pPage && pSheet->GetInstanceContext() == pContext)
            return pSheet;
    }
    return nullptr;
}

CDocument* CSheetDocTemplate::OpenDocument(const CDocOpenRequest& request, BOOL bMakeVisible) {
    const auto* pRef = dynamic_cast<const CShapeRef*>(request.GetRecord());
    if (pRef == nullptr)
        return nullptr;
    if (pRef->m_pDesignObject != nullptr) {
        if (CSheetDoc* pOpen = FindSheetDocument(pRef->m_pDesignObject, pRef->m_pInstanceContext)) {
            ActivateFirstFrame(pOpen);
            return pOpen;
        }
    }
    return CExtDocTemplate::OpenDocument(request, bMakeVisible);
}

CDocument* CSheetDocTemplate::OpenDocumentFile(LPCSTR, BOOL) {
    return nullptr;
}

void CSheetDocTemplate::FillSettings() {
    CNamedCollection* pSettings = GetSettingsCollection();
    if (pSettings == nullptr)
        return;
    const auto add = [pSettings](CRegistryItem* pItem) { pSettings->AddItem(pItem, FALSE); };
    auto* pColor = new CColorPropItem(LoadText(6312), 48, 6219);
    pColor->SetPaletteIndex(213);
    add(pColor);
    add(new CListPropItemA(LoadText(6311), 0, 6221));
    add(new CListPropItemB(LoadText(6328), 0, 6222));
    add(new CNumberPropItem(LoadText(6730), 0, nullptr, 6730));
    add(new CNumberPropItem(LoadText(6731), 0, nullptr, 6731));
    CDocTemplateBase::FillSettings();
}

CWnd* CSheetDocTemplate::CreatePaletteBar() {
    return CreatePaletteOverMainFrame(new CSheetPaletteBar);
}

void CSheetDocTemplate::SetExtraObject(CDocument* pDoc) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc);
    if (auto* pBar = dynamic_cast<CSheetPaletteBar*>(m_pPaletteBar.get());
        pBar != nullptr && pSheet != nullptr)
        pBar->SyncToolButtons(pSheet->GetActiveLayer() == kLayerMain);
    CExtDocTemplate::SetExtraObject(pDoc);
}

// ---- CAuxDocTemplate --------------------------------------------------------------------

CAuxDocTemplate::CAuxDocTemplate(CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                 CRuntimeClass* pViewClass)
    : CDocTemplateBase(4012, pDocClass, pFrameClass, pViewClass, TRUE) {}

CWnd* CAuxDocTemplate::CreatePaletteBar() {
    return CreatePaletteOverMainFrame(new CAuxPaletteBar);
}

CDesignTypeDocBase* CAuxDocTemplate::FindDrawingDocument(const CModelObject* pDrawing) const {
    POSITION position = GetFirstDocPosition();
    while (position != nullptr) {
        auto* pDoc = dynamic_cast<CDesignTypeDocBase*>(GetNextDoc(position));
        if (pDoc != nullptr && pDoc->GetDesignObject() == pDrawing)
            return pDoc;
    }
    return nullptr;
}

CDocument* CAuxDocTemplate::OpenDocument(const CDocOpenRequest& request, BOOL bMakeVisible) {
    const auto* pRecord = dynamic_cast<const CDesignCreateRecord*>(request.GetRecord());
    if (pRecord == nullptr)
        return nullptr;
    if (pRecord->m_pObject != nullptr) {
        if (CDesignTypeDocBase* pOpen = FindDrawingDocument(pRecord->m_pObject)) {
            ActivateFirstFrame(pOpen);
            pOpen->OnOpenRequest(request);
            return pOpen;
        }
    }
    return CDocTemplateBase::OpenDocument(request, bMakeVisible);
}

CDocument* CAuxDocTemplate::OpenDocumentFile(LPCSTR, BOOL) {
    return nullptr;
}

CDocTemplate::Confidence CAuxDocTemplate::MatchDocType(LPCSTR, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    return noAttempt;
}

CNamedCollection* CAuxDocTemplate::GetSettingsCollection() const {
    CPaletteDocTemplate* pSymbols = LookupTemplateById(4006);
    return pSymbols != nullptr ? pSymbols->GetSettingsCollection()
                               : CDocTemplateBase::GetSettingsCollection();
}
