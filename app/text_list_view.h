// The view of text-line documents: the rows of the document's lines.
#pragma once

#include "platform/afx/views/view.h"

class CTextListView : public CView {
    DECLARE_DYNCREATE(CTextListView)
public:
    void OnDraw(CDC* pDC) override;
};
