// CFontStyleDlg: the text, font, orientation and colour of a text. The first form edits a text
// element: a text placed on a sheet (kind 61; its colour byte and orientation are its own) or a
// text of a symbol or drawing (kind 46, drawn in its owner's colour, which cannot be chosen here);
// it loads the element's values and OK writes them back through the element's setters. Without an
// element the dialog edits a text tool's settings or a new name: the caller presets the members,
// runs the dialog and, after OK, reads the text, the font, the colour value and whether the
// default font was chosen.
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/win/gdi_types.h"

#include <memory>

class CBlockElement;
class CColorPropItem;
class CGraphicElement;
class CModelObject;
class COwnerDrawList;

class CFontStyleDlg : public CDialog {
    DECLARE_DYNAMIC(CFontStyleDlg)
public:
    // Controls of the templates (4106, 2045).
    static constexpr UINT kTextControl = 2221;
    static constexpr UINT kFontDescription = 2241;
    static constexpr UINT kFontButton = 2274;
    static constexpr UINT kDefaultFontButton = 2275;
    static constexpr UINT kFirstOrientation = 2276; // 2276 .. 2279: 0, 90, 180, 270 degrees
    static constexpr UINT kColorList = 2280;
    static constexpr UINT kColorItemName = 6219;
    // The GDI cache's colours of a text whose colour follows its owner, and of any other.
    static constexpr int kOwnerColorIndex = 233;
    static constexpr int kTextColorIndex = 213;
    // The note after the description of the default font.
    static constexpr UINT kDefaultFontNote = 2389;
    // The caption on a text element.
    static constexpr UINT kElementCaption = 57611;

    // On the text element (kind 46 or 61), or on none: empty text, zeroed font, colour values 49
    // and 0xffff. An element of another kind is shown as none and nothing is written to it.
    CFontStyleDlg(CModelObject* pElement, CWnd* pParentWnd, UINT nIDTemplate);
    ~CFontStyleDlg() override;
    // Preset with the values; the font counts as set.
    CFontStyleDlg(LPCSTR lpszText, int nOrientation, const LOGFONT& logFont, int nColor, int nOwnColor,
                  int nCaptionId, const LOGFONT* pDefaultFont, BOOL bUseDefault, CWnd* pParentWnd,
                  UINT nIDTemplate);

    CString m_strText;
    int m_nOrientation = 0; // quarter turns
    LOGFONT m_logFont{};
    int m_nColor = 49;
    int m_nOwnColor = 0xffff;
    int m_nCaptionId = 0;
    BOOL m_bFontSet = FALSE;
    BOOL m_bFontChanged = FALSE;
    BOOL m_bUseDefault = FALSE; // the default-font choice
    BOOL m_bColorFromOwner = FALSE;
    LOGFONT m_defaultFont{};

    // The default font becomes the given one and the font counts as set; with bUseDefault the
    // font becomes it too.
    void SetFont(const LOGFONT& logFont, BOOL bUseDefault);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // Whether the font is a TrueType font, measured on the screen.
    virtual BOOL IsTrueTypeFont(const LOGFONT& logFont);
    // The element's values into the members, and back into the element.
    BOOL HasElement() const { return m_pPlaced != nullptr || m_pText != nullptr; }
    // The text element holding the text and font (a placed text's block); null without one.
    CGraphicElement* TextOfElement() const;
    void LoadFromElement();
    void SaveToElement();
    // The document's text font, of slot 14 under a kind-64 drawing, else of slot 13.
    LOGFONT DocumentTextFont() const;
    // The colour item and its list on 2280 (where the template has one).
    void CreateColorList();
    void OnFont();
    void OnDefaultFont();
    void OnTextChange();
    void RefreshFont();
    // The orientation buttons work with TrueType fonts only.
    void UpdateOrientationButtons();

    // At most one is set: a placed text, or a text drawn in its owner's colour.
    CBlockElement* m_pPlaced = nullptr;
    CGraphicElement* m_pText = nullptr;
    std::unique_ptr<CColorPropItem> m_pColorItem;
    std::unique_ptr<COwnerDrawList> m_pColorList;

    DECLARE_MESSAGE_MAP()
};
