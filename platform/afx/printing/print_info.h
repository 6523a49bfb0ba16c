// What a print job or a preview tells the view: the page range and the current page, whether to
// go on, the drawing rectangle of the page, and the dialog that chose the printer.
#pragma once

#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/geometry.h"
#include "platform/afx/core/string.h"

class CDC;
class CFrameWnd;
class CView;

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD; // owned; a caller may put its own in its place
    BOOL m_bDocObject = FALSE;
    BOOL m_bDirect = FALSE;  // print with the default printer, no dialog
    BOOL m_bPreview = FALSE; // the job is a preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0; // 1 or 2 pages side by side in preview (0: the application's)
    CString m_strPageDesc;       // "Page %u\nPages %u-%u\n"
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw; // the page, in logical units of the printer DC
    UINT m_nOffsetPage = 0;
};

// The PDF file of a job the user chose to print to file (PD_PRINTTOFILE), asked for with the save
// dialog: in the home folder, named after the document's title. A title that begins with the name
// of the document's file (lpszPathName) leaves that name's extension out: "SAMPLE.WDP" suggests
// SAMPLE.pdf, "sample.wdp - CORE_S1" suggests "sample - CORE_S1.pdf". TRUE with strOutput empty for
// a job that goes to the printer; FALSE when the user cancels, and nothing is to be printed.
BOOL AfxGetPrintFileName(const CPrintInfo& info, LPCSTR lpszTitle, LPCSTR lpszPathName, CString& strOutput);

// Starts the job on the printer DC under the document's title (its first 31 characters), into the
// file strOutput or, when that is empty, to the printer; FALSE when the printer refuses the job.
BOOL AfxStartPrintDoc(CDC& dcPrint, CString title, const CString& strOutput);

// What the frame keeps while it shows a preview: the view and the state to go back to.
struct CPrintPreviewState {
    CPrintPreviewState() = default;
    virtual ~CPrintPreviewState() = default;

    UINT nIDMainPane = AFX_IDW_PANE_FIRST; // the pane the preview replaces
    HMENU hMenu = nullptr;                 // the menu while previewing (taken away)
    DWORD dwStates = 0;                    // which bars were visible
    HWND hWndFocus = nullptr;
    HACCEL hAccelTable = nullptr;
    CView* pViewActiveOld = nullptr; // the frame's active view before
    // Called when the preview closes (the default restores the frame).
    void (*lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
};
