// The colour and font buttons of the settings pages and the property set editor: owner-drawn push
// buttons that show a colour (filled) or a font (described) and choose another through the common
// dialogs; and those common dialogs with a caption of the caller's.
#pragma once

#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/windows/controls.h"

class CTitledColorDialog : public CColorDialog {
    DECLARE_DYNAMIC(CTitledColorDialog)
public:
    // A null caption keeps the dialog's own; the caption must outlive the dialog.
    CTitledColorDialog(LPCSTR lpszCaption, COLORREF clrInit = 0, DWORD dwFlags = 0,
                       CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;

private:
    LPCSTR m_lpszCaption;
};

class CTitledFontDialog : public CFontDialog {
    DECLARE_DYNAMIC(CTitledFontDialog)
public:
    CTitledFontDialog(LPCSTR lpszCaption, LPLOGFONTA lplfInitial = nullptr,
                      DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS, CDC* pdcPrinter = nullptr,
                      CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;

private:
    LPCSTR m_lpszCaption;
};

// The screen-font dialog over pParent, opened on rFont: TRUE when the user confirmed a font, which
// rFont then holds.
BOOL ChooseScreenFont(LOGFONT& rFont, CWnd* pParent);

class CColorButton : public CButton {
    DECLARE_DYNAMIC(CColorButton)
public:
    CColorButton() = default;
    CColorButton(const CColorButton&) = delete;
    CColorButton& operator=(const CColorButton&) = delete;

    // Attaches the parent's control of that id; FALSE when it has none.
    BOOL SubclassDlgControl(UINT nID, CWnd* pParent);
    // Stores the colour and shows it at once.
    void SetColor(COLORREF color);
    // The colour dialog (its caption names lpszTitle, which may be null): TRUE when the user
    // confirmed a colour other than the button's, which the button then holds and shows.
    BOOL ChooseColor(LPCSTR lpszTitle);
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;

    COLORREF m_color = 0;
};

class CFontButton : public CButton {
    DECLARE_DYNAMIC(CFontButton)
public:
    CFontButton();
    CFontButton(const CFontButton&) = delete;
    CFontButton& operator=(const CFontButton&) = delete;

    BOOL SubclassDlgControl(UINT nID, CWnd* pParent);
    // The font dialog on m_font; a confirmed font replaces it. TRUE whether or not the user
    // confirmed: callers read m_font afterwards.
    BOOL ChooseFont(LPCSTR lpszTitle);
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;

    // An lfHeight of 0: no font chosen.
    LOGFONTA m_font;
};
