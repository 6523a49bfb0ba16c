#include "app/text_list_view.h"

#include "app/doc_base.h"
#include "graphics/text/text_item.h"
#include "platform/afx/gdi/dc.h"

IMPLEMENT_DYNCREATE(CTextListView, CView)

void CTextListView::OnDraw(CDC* pDC) {
    auto* pDocument = dynamic_cast<CDocBase2*>(GetDocument());
    if (!pDocument)
        return;
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    for (int i = 0; i < pDocument->GetCount(); ++i)
        pDocument->GetLine(i)->Draw(pDC, 0, i * tm.tmHeight);
}
