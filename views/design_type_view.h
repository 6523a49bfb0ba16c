// CDesignTypeViewBase: the view base of the documents that edit one design object (a symbol) on a
// sheet. It prints the object at the paper's origin, zooms when its document asks, makes the
// stamp and symbol pin tools, moves a selection of pins with the pin move tool, replaces the
// document's content with a pasted one of its own format, and finds objects by their text.
#pragma once

#include "foundation/hint.h"
#include "foundation/status.h"
#include "views/sheet_view_base.h"

// A document's zoom request to its views (hints -11 and -12): around a document point at a
// percent (0: the view's own).
class CZoomHint : public CHint {
    DECLARE_DYNAMIC(CZoomHint)
public:
    CZoomHint(CPoint point, int nPercent) : m_point(point), m_nPercent(nPercent) {}

    CPoint m_point;
    int m_nPercent;
};

class CDesignTypeViewBase : public CSheetViewBase {
    DECLARE_DYNCREATE(CDesignTypeViewBase)
public:
    CDesignTypeViewBase() = default;

    // The rectangle of the design being edited (the document's design rectangle).
    virtual CRect GetDesignRect();

    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void GetPageSize(CSize* pSize) override;
    void DrawLayer(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip) override;
    CEditTool* CreateToolForCommand(UINT nID, CPoint docPoint) override;
    CEditTool* CreateHandleTool(CDrawObj* pObj, int nHandle, const CPoint* pPoint) override;
    CEditTool* CreateMoveTool(CPoint logical, CPoint docPoint, int nHit) override;
    CEditTool* CreateDropTool(COleDataObject* pDataObject, CPoint docPoint) override;
    void PasteData(COleDataObject* pDataObject) override;
    // The view's default open action after a double click on nothing.
    virtual void OnOpenDefault() {}

    // Replaces the document's content with a block of its own format. A block of another kind is
    // refused, and a page's block is read whole into a scratch page first: a block that does not
    // read leaves the document (and its Undo) as it was. FALSE, with the status, when refused.
    virtual BOOL ReplaceContent(HGLOBAL hBlock, CStatus& status);

    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnDesignProperties();
    void OnUpdateOpen(CCmdUI* pCmdUI);
    void OnOpen();
    void OnStampTool();
    void OnFindText();
    void OnUpdateRotate(CCmdUI* pCmdUI);
    void OnUpdateMirror(CCmdUI* pCmdUI);

    // The search of the find command, kept for the next one.
    static CString s_strFindText;
    static int s_nFindMatchCase;
    static int s_nFindLayer;

    DECLARE_MESSAGE_MAP()

protected:
    // The selection is not the whole document and holds pins or rectangle markers.
    BOOL SelectionBlocksTurns();
};
