// The common dialogs as library objects: CFileDialog, CFontDialog, CColorDialog over the common
// dialogs of platform/win. The dialog's window is attached to the object while it runs, so its
// message map sees the dialog's messages; the object's hook hears WM_INITDIALOG (OnInitDialog)
// and, for the file dialog, the chosen name before the dialog takes it (OnFileNameOK).
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/win/dialogs/common_dialogs.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // OK and Cancel belong to the common dialog's own handling.
    void OnOK() override;
    void OnCancel() override;
    // Runs the platform's dialog with this object attached to its window; the owner is the safe
    // owner of the parent. run gets the owner and answers whether the user confirmed.
    INT_PTR RunCommonDialog(const std::function<BOOL(HWND hWndOwner)>& run);
    // RunCommonDialog over the platform's dialog show and its structure, with the library's hook on
    // again (the caller may have changed the flags since construction).
    template <class Structure>
    INT_PTR RunHooked(Structure& s, DWORD hookFlag, BOOL (*show)(Structure*));
};

// The hook of every library common dialog.
UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

template <class Structure>
INT_PTR CCommonDialog::RunHooked(Structure& s, DWORD hookFlag, BOOL (*show)(Structure*)) {
    s.Flags |= hookFlag;
    s.lpfnHook = AfxCommDlgProc;
    return RunCommonDialog([&s, show](HWND hWndOwner) {
        s.hwndOwner = hWndOwner;
        return show(&s);
    });
}

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: pairs "description|pattern;pattern|", ending in "|".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    OPENFILENAMEA m_ofn{};

    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // Told the chosen path (in m_ofn.lpstrFile) before the dialog closes: TRUE keeps it open.
    virtual BOOL OnFileNameOK();

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter; // with zero bytes in place of '|'
    CString m_strDefExt;
    char m_szFileName[4096] = "";
    char m_szFileTitle[260] = "";
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONTA lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    CHOOSEFONTA m_cf{};
    LOGFONTA m_lf{};

    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONTA lplf) const;
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    // Tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    CHOOSECOLORA m_cc{};

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    // The sixteen custom colours, kept for the program's run.
    static COLORREF* GetSavedCustomColors();
};
