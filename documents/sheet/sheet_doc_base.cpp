/*
 * Writes selection counts and object details into the main frame's status bar, and answers the
 * property notices with 0 for documents that don't override them. Both status methods look the
 * frame up on each call and return without output when it is missing or of another class. The
 * closing helper reports a caught exception and consumes it.
 */
#include "documents/sheet/sheet_doc_base.h"

#include "app/main_frame.h"
#include "documents/drawing/palette_bar.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/host.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/windows/wnd.h"
#include "views/page_view.h"

IMPLEMENT_DYNCREATE(CSheetDocBase, CDrawingDoc)

CSheetDocBase::CSheetDocBase() {
    SetGdiCache(GetAppGdiCache());
}

CSheetDocBase::~CSheetDocBase() = default;

void CSheetDocBase::OnSelectionCounts(int nSelected, int nObjects) {
    CPaletteBar* pBar = GetPaletteBar();
    if (pBar != nullptr && pBar->GetCurrentCommand() != static_cast<int>(kSelectToolCommand))
        return;
    auto* pFrame = dynamic_cast<CMainFrameBase*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->GetStatusBar().m_hWnd == nullptr)
        return;
    CString selected, objects, text;
    selected.Format("%d", nSelected);
    objects.Format("%d", nObjects);
    // Only a count of exactly 1 takes text 6308: 1 of 12 gives "1" and "12" in 6308, while 0 or 3
    // selected take 6301.
    AfxFormatString2(text, nSelected == 1 ? 6308 : 6301, selected, objects);
    pFrame->GetStatusBar().SetPaneText(1, text, TRUE);
}

void CSheetDocBase::ShowObjectStatus(CView* pView, const CDrawObj* pObject) {
    auto* pFrame = dynamic_cast<CMainFrameEx*>(AfxGetMainWnd());
    auto* pPageView = dynamic_cast<CPageView*>(pView);
    if (pFrame == nullptr || pPageView == nullptr || pFrame->GetStatusLayout() != 3)
        return;
    CString zoom, first, second, text;
    zoom.Format("%d", pPageView->GetZoom());
    // Without an object both strings stay empty, yet the format still gets its three parts, so the
    // zoom shows alone.
    if (pObject != nullptr)
        pObject->GetStatusTexts(first, second);
    LPCSTR parts[] = {zoom, first, second};
    AfxFormatStrings(text, 6224, parts, 3);
    pFrame->SetExtraPaneText(text);
}

int CSheetDocBase::OnPropertyChanged(CPropertyItem*, CModelObject*, BOOL) {
    return 0;
}

int CSheetDocBase::OnPropertyAdded(CPropertyItem*, CModelObject*, BOOL) {
    return 0;
}

int CSheetDocBase::OnPropertyRemoved(CPropertyItem*, CModelObject*) {
    return 0;
}

void ReportCommandException(CException* pException, UINT nIDMessage) {
    if (auto* pAppException = dynamic_cast<CAppException*>(pException))
        pAppException->ReportId(nIDMessage, TRUE, nullptr);
    else
        ShowErrorId(nIDMessage, TRUE, nullptr);
    // Both branches end here, so the caller must neither use nor delete the exception afterwards.
    pException->Delete();
}
