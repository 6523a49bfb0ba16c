// The print loop of the views: the print dialog, the file a job printed to file goes to, the
// printing-status dialog with its Cancel, one StartPage/OnPrint/EndPage per page of the range, and
// the abort test after each page.
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/views/view.h"

#include "platform/win/kernel/crt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

BOOL g_bUserAbort = FALSE;
HWND g_hWndPrintStatus = nullptr;

INT_PTR CALLBACK PrintStatusProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowTextA(hWnd, AfxGetAppName());
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            g_bUserAbort = TRUE;
            ::EnableWindow(::GetDlgItem(hWnd, IDCANCEL), FALSE);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Lets the status dialog run between pages; FALSE once the user cancelled.
BOOL CALLBACK AbortProc(HDC, int) {
    MSG msg;
    while (!g_bUserAbort && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!g_hWndPrintStatus || !::IsDialogMessageA(g_hWndPrintStatus, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return !g_bUserAbort;
}

CString HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return CString(home != nullptr ? home : "");
}

// The title without the extension of the file it names: where the title begins with the file's
// name (letters compared without case), up to its end or a space, that name loses its extension.
CString TitleWithoutExtension(const CString& title, LPCSTR lpszPathName) {
    CString name(lpszPathName);
    for (int i = name.GetLength() - 1; i >= 0; --i)
        if (name[i] == '/' || name[i] == '\\') {
            name = name.Mid(i + 1);
            break;
        }
    const int nDot = name.ReverseFind('.');
    const int nLength = name.GetLength();
    if (nDot <= 0 || title.GetLength() < nLength || title.Left(nLength).CompareNoCase(name) != 0 ||
        (title.GetLength() > nLength && title[nLength] != ' '))
        return title;
    return title.Left(nDot) + title.Mid(nLength);
}

} // namespace

BOOL AfxPrintUserAborted() {
    return g_bUserAbort;
}

BOOL AfxGetPrintFileName(const CPrintInfo& info, LPCSTR lpszTitle, LPCSTR lpszPathName, CString& strOutput) {
    strOutput.Empty();
    if (!(info.m_pPD->m_pd.Flags & PD_PRINTTOFILE) || info.m_bPreview || info.m_bDocObject)
        return TRUE;
    CString ext, filter, caption;
    ext.LoadString(AFX_IDS_PRINTDEFAULTEXT);
    filter.LoadString(AFX_IDS_PRINTFILTER);
    caption.LoadString(AFX_IDS_PRINTTOFILE);
    // A title is a name, not a path: its separators would send the dialog to another folder.
    CString name = TitleWithoutExtension(lpszTitle, lpszPathName);
    if (name.IsEmpty())
        name.LoadString(AFX_IDS_UNTITLED);
    name.Replace('/', '_');
    name.Replace('\\', '_');
    name += '.';
    name += ext;
    const CString home = HomeFolder();
    CFileDialog dialog(FALSE, ext, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter);
    dialog.m_ofn.lpstrTitle = caption;
    dialog.m_ofn.lpstrInitialDir = home.IsEmpty() ? nullptr : static_cast<LPCSTR>(home);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strOutput = dialog.GetPathName();
    return TRUE;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        // The default printer, asked for its DC without a dialog.
        if (!pPD->m_pd.hDC) {
            PRINTDLGA pd{};
            pd.lStructSize = sizeof pd;
            if (!pApp || !pApp->GetPrinterDeviceDefaults(&pd))
                return FALSE;
            pPD->m_pd.hDevMode = pd.hDevMode;
            pPD->m_pd.hDevNames = pd.hDevNames;
            CDC dc;
            if (!pApp->CreatePrinterDC(dc))
                return FALSE;
            pPD->m_pd.hDC = dc.Detach();
        }
    } else {
        pPD->m_pd.Flags |= PD_RETURNDC;
        pPD->m_pd.Flags &= ~PD_RETURNIC;
        if (!pApp || pApp->DoPrintDialog(pPD) != IDOK)
            return FALSE;
    }
    if (!pPD->m_pd.hDC)
        return FALSE;
    pInfo->m_nNumPreviewPages = pApp ? pApp->m_nNumPreviewPages : 0;
    pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    return TRUE;
}

BOOL AfxStartPrintDoc(CDC& dcPrint, CString title, const CString& strOutput) {
    title = title.Left(31); // the longest name a print job takes
    DOCINFOA docInfo{};
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = title;
    docInfo.lpszOutput = strOutput.IsEmpty() ? nullptr : static_cast<LPCSTR>(strOutput);
    return dcPrint.StartDoc(&docInfo) != SP_ERROR;
}

void CView::OnFilePrint() {
    CPrintInfo printInfo;
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;
    CDocument* pDocument = GetDocument();
    CString title = pDocument ? pDocument->GetTitle() : CString();
    CString output;
    if (!AfxGetPrintFileName(printInfo, title, pDocument ? pDocument->GetPathName() : CString(), output))
        return;

    CDC dcPrint;
    dcPrint.Attach(printInfo.m_pPD->m_pd.hDC);
    printInfo.m_pPD->m_pd.hDC = nullptr; // the DC is the loop's now
    dcPrint.m_bPrinting = TRUE;
    OnBeginPrinting(&dcPrint, &printInfo);
    dcPrint.SetAbortProc(AbortProc);

    CWnd* pMain = AfxGetMainWnd();
    if (pMain)
        pMain->EnableWindow(FALSE);
    g_bUserAbort = FALSE;
    HWND hStatus = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(AFX_IDD_PRINTDLG),
                                        pMain ? pMain->m_hWnd : m_hWnd, PrintStatusProc, 0);
    g_hWndPrintStatus = hStatus;
    CString port;
    if (hStatus) {
        ::SetDlgItemTextA(hStatus, 201, title);
        ::SetDlgItemTextA(hStatus, 202, printInfo.m_pPD->GetDeviceName());
        AfxFormatString1(port, AFX_IDS_PRINTONPORT,
                         output.IsEmpty() ? printInfo.m_pPD->GetPortName() : output);
        ::SetDlgItemTextA(hStatus, 203, port);
        ::ShowWindow(hStatus, SW_SHOW);
        ::UpdateWindow(hStatus);
    }
    auto endJob = [&] {
        if (pMain)
            pMain->EnableWindow(TRUE);
        OnEndPrinting(&dcPrint, &printInfo);
        if (hStatus)
            ::DestroyWindow(hStatus);
        g_hWndPrintStatus = nullptr;
    };

    if (!AfxStartPrintDoc(dcPrint, title, output)) {
        endJob();
        dcPrint.DeleteDC();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }

    // The range runs from the from-page to the to-page, kept within the document's pages.
    UINT nEndPage = std::clamp(printInfo.GetToPage(), printInfo.GetMinPage(), printInfo.GetMaxPage());
    UINT nStartPage = std::clamp(printInfo.GetFromPage(), printInfo.GetMinPage(), printInfo.GetMaxPage());
    int nStep = nEndPage >= nStartPage ? 1 : -1;
    nEndPage = nEndPage == 0xFFFF ? 0xFFFF : static_cast<UINT>(static_cast<int>(nEndPage) + nStep);
    CString pageFormat;
    pageFormat.LoadString(AFX_IDS_PRINTPAGENUM);
    BOOL bError = FALSE;
    // A page that fails with an exception ends the job as a failed one: the document is dropped,
    // the main window enabled and the status dialog gone before the exception goes on.
    try {
        PrintPages(printInfo, dcPrint, hStatus, nStartPage, nEndPage, nStep, pageFormat, bError);
    } catch (...) {
        dcPrint.AbortDoc();
        endJob();
        dcPrint.DeleteDC();
        throw;
    }
    if (bError)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    endJob();
    dcPrint.DeleteDC();
}

void CView::PrintPages(CPrintInfo& printInfo, CDC& dcPrint, HWND hStatus, UINT nStartPage, UINT nEndPage,
                       int nStep, const CString& pageFormat, BOOL& bError) {
    for (printInfo.m_nCurPage = nStartPage; printInfo.m_nCurPage != nEndPage;
         printInfo.m_nCurPage = static_cast<UINT>(static_cast<int>(printInfo.m_nCurPage) + nStep)) {
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        if (hStatus) {
            char text[64];
            std::snprintf(text, sizeof text, pageFormat, printInfo.m_nCurPage);
            ::SetDlgItemTextA(hStatus, 204, text);
        }
        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);
        if (dcPrint.StartPage() < 0) {
            bError = TRUE;
            break;
        }
        OnPrint(&dcPrint, &printInfo);
        if (dcPrint.EndPage() < 0 || !AbortProc(dcPrint.m_hDC, 0)) {
            bError = TRUE;
            break;
        }
    }
}
