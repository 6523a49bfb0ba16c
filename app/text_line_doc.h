// The text-line document: a line document of text items whose selection is whole lines, with a
// modeless find dialog (wildcard search over the lines, forwards or backwards, wrapping round to
// where it began) and copying of the selected lines to the clipboard as text. The message log is
// one. CTextListView is the item view its frames show.
#pragma once

#include "app/doc_base.h"
#include "platform/afx/dialogs/dialog.h"

#include <memory>

class CDocBase3;

// The find dialog of a text-line document.
class CModelessDlg6 : public CDialog {
public:
    CModelessDlg6(CDocBase3* pDocument, LPCSTR lpszText, BOOL bMatchCase, int nDirection, int nStartLine);

    BOOL Create(CWnd* pParentWnd);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Find next.
    void OnOK() override;
    void OnCancel() override;

    BOOL m_bMatchCase;
    CString m_strText;
    int m_nDirection; // 1: towards the end
    CDocBase3* m_pDocument;
    int m_nStartLine;
};

class CDocBase3 : public CDocBase2 {
    DECLARE_DYNAMIC(CDocBase3)
public:
    CDocBase3();
    ~CDocBase3() override;

    BOOL OnNewDocument() override;

    // Opens the find dialog at the selected line (line 0 without one).
    void OnFind();
    // Looks for the next line that matches the dialog's text; messages 2124 (not found) and 2125
    // (the search is back where it began).
    void FindNext(LPCSTR lpszText, BOOL bMatchCase, BOOL bDown);
    // The find dialog was cancelled.
    virtual void OnFindDialogClosed();
    // Puts the selected lines on the clipboard as text, each with a line end.
    void OnEditCopy();

    void OnUpdateHasLines(CCmdUI* pCmdUI);
    void OnUpdateModified(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnUpdateHasSelection(CCmdUI* pCmdUI);

    // The line that matches first, searching from nFirst towards the end or the beginning and
    // wrapping round when nLimit lies before nFirst; -1 for none.
    int SearchLines(LPCSTR lpszPattern, BOOL bMatchCase, BOOL bDown, int nFirst, int nLimit) const;
    CModelessDlg6* GetFindDialog() const { return m_pFindDialog.get(); }
    int GetHitLine() const { return m_nHitLine; }

    DECLARE_MESSAGE_MAP()

protected:
    // Scrolls the active view so that the line shows, when it does not.
    virtual void EnsureLineVisible(int nLine);

    std::unique_ptr<CModelessDlg6> m_pFindDialog;
    CString m_strSearchText;
    int m_nStartLine = -1;
    int m_nHitLine = -1;
    BOOL m_bFirstSearch = TRUE;
    BOOL m_bFoundOnce = FALSE;
};

// A compiled find pattern: what the wildcards leave to look for first, and the rest.
struct CLinePattern {
    explicit CLinePattern(const CString& text);
    // Whether the line holds a match (both already folded when the search ignores case).
    BOOL Matches(const CString& line) const;

    CString m_strPrefix;
    CString m_strPattern; // empty: the prefix alone is sought
    int m_nFixedLength;   // -1 when the pattern holds '*'
};
