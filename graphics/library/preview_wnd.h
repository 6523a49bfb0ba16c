// CPreviewWnd: a child window that shows one graphic object fitted into its client area (85 % of
// it along the tighter axis) and centred. The graphic library's chooser shows its graphics in one;
// other dialogs use it for their previews.
#pragma once

#include "platform/afx/windows/wnd.h"

class CDrawObj;
class CGdiCache;

class CPreviewWnd : public CWnd {
    DECLARE_DYNAMIC(CPreviewWnd)
public:
    CPreviewWnd();

    int m_nZoom = 100;
    // Not owned.
    CDrawObj* m_pObject = nullptr;
    CGdiCache* m_pCache = nullptr;

    // Shows the object (null: none) and fits the zoom to it; an object without width or height
    // keeps the zoom it has.
    void SetObject(CDrawObj* pObject);
    // The zoom that fits the object into the client rectangle.
    static int FitZoom(const CRect& client, const CRect& object);
    // Takes over the dialog's control of that id as the preview; FALSE when there is none.
    BOOL AttachToDlgItem(UINT nID, CWnd* pDialog);
    // Creates the preview as a visible, bordered child over the place of a dialog's control.
    BOOL CreateOver(UINT nID, CWnd* pDialog);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
