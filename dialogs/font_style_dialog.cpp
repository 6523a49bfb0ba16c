/*
 * Edits the text, font, colour and orientation of a text in one of two modes. Bound to a model
 * element, DoDataExchange loads the values from the element and writes them back on OK; unbound,
 * they come in through the constructor and stay in the members for the caller. Opening depends on
 * order: the colour is settled, the colour list built, the base class runs the first exchange, and
 * only then is the font described. Font changes go through RefreshFont, which also decides whether
 * the orientation can be chosen.
 */
#include "dialogs/font_style_dialog.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/graphic_element.h"
#include "dialogs/color_font_buttons.h"
#include "dialogs/owner_draw_lists.h"
#include "elements/blocks/block_element.h"
#include "foundation/window_utils.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "graphics/shapes/shape_services.h"
#include "params/items/enum_prop_item.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/user/paint.h"

IMPLEMENT_DYNAMIC(CFontStyleDlg, CDialog)

BEGIN_MESSAGE_MAP(CFontStyleDlg, CDialog)
ON_BN_CLICKED(kFontButton, OnFont)
ON_BN_CLICKED(kDefaultFontButton, OnDefaultFont)
ON_EN_CHANGE(kTextControl, OnTextChange)
END_MESSAGE_MAP()

namespace {

constexpr int kPlacedTextKind = 61;

} // namespace

// The element's kind selects which pointer is set, so at most one of them is assigned. A null
// element counts as kind 0 and, like any other kind, assigns neither.
CFontStyleDlg::CFontStyleDlg(CModelObject* pElement, CWnd* pParentWnd, UINT nIDTemplate)
    : CDialog(nIDTemplate, pParentWnd) {
    CStatus status;
    const int nKind = pElement != nullptr ? pElement->GetKind(status) : 0;
    if (nKind == kPlacedTextKind)
        m_pPlaced = dynamic_cast<CBlockElement*>(pElement);
    else if (nKind == WD_KIND_TEXT_GRAPHIC)
        m_pText = dynamic_cast<CGraphicElement*>(pElement);
}

CFontStyleDlg::CFontStyleDlg(LPCSTR lpszText, int nOrientation, const LOGFONT& logFont, int nColor,
                             int nOwnColor, int nCaptionId, const LOGFONT* pDefaultFont, BOOL bUseDefault,
                             CWnd* pParentWnd, UINT nIDTemplate)
    : CDialog(nIDTemplate, pParentWnd), m_strText(lpszText), m_nOrientation(nOrientation), m_logFont(logFont),
      m_nColor(nColor), m_nOwnColor(nOwnColor), m_nCaptionId(nCaptionId), m_bFontSet(TRUE),
      m_bUseDefault(bUseDefault) {
    if (pDefaultFont != nullptr)
        m_defaultFont = *pDefaultFont;
}

CFontStyleDlg::~CFontStyleDlg() = default;

// Meant to be called before the dialog runs: m_bFontSet then keeps LoadFromElement from replacing
// these fonts with the element's. Without bUseDefault only the default changes and the current
// font stays.
void CFontStyleDlg::SetFont(const LOGFONT& logFont, BOOL bUseDefault) {
    m_defaultFont = logFont;
    m_bFontSet = TRUE;
    m_bFontChanged = TRUE;
    if (bUseDefault) {
        m_bUseDefault = TRUE;
        m_logFont = logFont;
    }
}

// For a placed text the graphic is its block; the result is null when that block is not a
// CGraphicElement, so callers test it.
CGraphicElement* CFontStyleDlg::TextOfElement() const {
    if (m_pPlaced != nullptr)
        return dynamic_cast<CGraphicElement*>(m_pPlaced->GetBlock());
    return m_pText;
}

BOOL CFontStyleDlg::OnInitDialog() {
    const UINT nCaption = HasElement() ? kElementCaption : static_cast<UINT>(m_nCaptionId);
    if (nCaption != 0) {
        CString caption;
        if (caption.LoadString(nCaption))
            SetWindowText(caption);
    }
    if (m_pText != nullptr) {
        m_bColorFromOwner = TRUE;
        m_nColor = m_pText->GetOwnerColour();
    } else if (m_pPlaced != nullptr) {
        m_nColor = m_pPlaced->GetDisplayByte();
    } else if (m_nColor == 49) {
        m_nColor = 48;
    }
    // Needs the final m_nColor from above, and must come before the base call, whose exchange
    // fills the other controls.
    CreateColorList();
    CDialog::OnInitDialog();
    CenterOverMainWindow(GetSafeHwnd());
    // Follows the base call because for an element it is that exchange which loads m_logFont.
    RefreshFont();
    if (CWnd* pFont = GetDlgItem(kFontButton))
        pFont->EnableWindow(m_bFontSet);
    // Gives OK its first state, disabled when there is no text.
    OnTextChange();
    return TRUE;
}

void CFontStyleDlg::CreateColorList() {
    m_pColorItem = std::make_unique<CColorPropItem>("", static_cast<BYTE>(m_nColor), kColorItemName);
    // 0xffff stands for no colour of its own: the list then shows the cache's owner or text
    // colour, or 0 (black) when there is no host or cache.
    if (m_nOwnColor == 0xffff) {
        CGraphicsHost* pHost = GetGraphicsHost();
        CGdiCache* pCache = pHost != nullptr ? pHost->GetGdiCache() : nullptr;
        const int nIndex = m_bColorFromOwner ? kOwnerColorIndex : kTextColorIndex;
        m_pColorItem->SetColor(pCache != nullptr ? pCache->GetColor(nIndex) : 0);
    } else {
        m_pColorItem->SetColor(static_cast<COLORREF>(m_nOwnColor));
    }
    m_pColorList = std::make_unique<COwnerDrawList>();
    // A template without this control leaves the list null; DoDataExchange tests for that and
    // keeps m_nColor unchanged.
    if (!m_pColorList->GetSubclassedDlgItem(kColorList, this)) {
        m_pColorList.reset();
        return;
    }
    // A plain pointer: the item stays owned by m_pColorItem and must live as long as the list uses
    // it.
    m_pColorList->m_pItem = m_pColorItem.get();
    m_pColorList->FillFromItem();
    m_pColorList->EnableWindow(!m_bColorFromOwner);
}

void CFontStyleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        // Escapement is in tenths of a degree, so 2700 gives button 3, and 4500 wraps to 900 and
        // gives button 1. Saving reverses this with a multiplication by 900.
        if (HasElement())
            LoadFromElement();
        else
            m_nOrientation = m_logFont.lfEscapement % 3600 / 900;
    }
    DDX_Text(pDX, kTextControl, m_strText);
    DDX_Radio(pDX, kFirstOrientation, m_nOrientation);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_pColorList != nullptr) {
        // Moves the list's selection into the item first; GetValue would otherwise return the old
        // colour.
        m_pColorList->ApplySelection();
        m_nColor = m_pColorItem->GetValue();
    }
    if (!HasElement())
        m_logFont.lfEscapement = m_nOrientation * 900;
    // The default choice leaves the dialog as a font with an empty face name. This has to happen
    // before SaveToElement, which hands the same m_logFont to the element.
    if (m_bUseDefault)
        m_logFont.lfFaceName[0] = '\0';
    if (HasElement())
        SaveToElement();
}

void CFontStyleDlg::LoadFromElement() {
    CGraphicElement* pText = TextOfElement();
    m_nOrientation = m_pPlaced != nullptr ? m_pPlaced->GetOrientation() : 0;
    m_strText = pText != nullptr ? pText->GetText() : CString();
    // The font is loaded once, so a later exchange towards the controls does not undo the user's
    // choice; text and orientation are read from the element again each time.
    if (m_bFontSet)
        return;
    // A text without a font of its own shows the document's text font.
    m_bUseDefault = pText == nullptr || pText->GetFontIndex() == 0;
    CStatus status;
    const LOGFONT* pFont = pText != nullptr ? pText->GetFont(status) : nullptr;
    m_logFont = pFont != nullptr ? *pFont : LOGFONT{};
    // m_logFont must be filled by now, because DocumentTextFont falls back to it.
    m_defaultFont = m_bUseDefault ? m_logFont : DocumentTextFont();
    m_bFontSet = TRUE;
}

// Needs a bound element, as the pointer is used without a test. An owner of kind WD_KIND_DRAWING64
// selects slot 14; another owner or none selects 13.
LOGFONT CFontStyleDlg::DocumentTextFont() const {
    CModelObject* pElement = m_pPlaced != nullptr ? static_cast<CModelObject*>(m_pPlaced) : m_pText;
    CStatus status;
    CModelDocument* pDoc = pElement->GetDocument(status);
    CModelObject* pOwner = pElement->GetOwnerObject(status);
    const int nSlot = pOwner != nullptr && pOwner->GetKind(status) == WD_KIND_DRAWING64 ? 14 : 13;
    const LOGFONT* pFont = pDoc != nullptr ? pDoc->GetFont(pDoc->GetFontSlot(nSlot)) : nullptr;
    return pFont != nullptr ? *pFont : m_logFont;
}

// Each status is logged before the next write reuses it, and a failed write does not stop the
// later calls. A text graphic gets just its text and font, since its colour comes from the owner.
void CFontStyleDlg::SaveToElement() {
    CStatus status;
    if (m_pPlaced != nullptr) {
        m_pPlaced->SetText(status, m_strText);
        LogIgnoredStatus(status, "Writing the text of a text");
        m_pPlaced->SetDisplayByte(status, m_nColor);
        LogIgnoredStatus(status, "Writing the colour of a text");
        m_pPlaced->SetOrientation(status, m_nOrientation);
        LogIgnoredStatus(status, "Writing the orientation of a text");
        m_pPlaced->SetFont(status, m_logFont);
    } else {
        m_pText->SetText(status, m_strText);
        LogIgnoredStatus(status, "Writing the text of a text");
        m_pText->SetFont(status, m_logFont);
    }
    LogIgnoredStatus(status, "Writing the font of a text");
}

// Asks GDI about the font it really selects, which can differ from the one requested. The old font
// goes back into the DC before the new one is deleted; without a DC the answer is FALSE.
BOOL CFontStyleDlg::IsTrueTypeFont(const LOGFONT& logFont) {
    BOOL bTrueType = FALSE;
    if (HDC hDC = ::GetDC(nullptr)) {
        HFONT hFont = ::CreateFontIndirectA(&logFont);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        TEXTMETRIC metrics{};
        if (::GetTextMetricsA(hDC, &metrics))
            bTrueType = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hFont);
        ::ReleaseDC(nullptr, hDC);
    }
    return bTrueType;
}

void CFontStyleDlg::UpdateOrientationButtons() {
    const BOOL bTrueType = IsTrueTypeFont(m_logFont);
    for (UINT nId = kFirstOrientation; nId < kFirstOrientation + 4; ++nId) {
        if (CWnd* pButton = GetDlgItem(static_cast<int>(nId)))
            pButton->EnableWindow(bTrueType);
    }
    // Members and radio buttons are reset together, so the next save reads 0. Choosing a TrueType
    // font later does not bring the former orientation back.
    if (!bTrueType) {
        m_nOrientation = 0;
        m_logFont.lfEscapement = 0;
        CheckRadioButton(kFirstOrientation, kFirstOrientation + 3, kFirstOrientation);
    }
}

void CFontStyleDlg::RefreshFont() {
    CString text;
    if (HDC hDC = ::GetDC(nullptr)) {
        DescribeFont(hDC, m_logFont, text);
        ::ReleaseDC(nullptr, hDC);
    }
    if (m_bUseDefault) {
        CString note;
        if (note.LoadString(kDefaultFontNote))
            text += " " + note;
    }
    SetDlgItemText(kFontDescription, text);
    UpdateOrientationButtons();
}

void CFontStyleDlg::OnFont() {
    if (!ChooseScreenFont(m_logFont, this))
        return;
    // Without this, saving would clear the face name just chosen.
    m_bUseDefault = FALSE;
    m_bFontChanged = TRUE;
    RefreshFont();
    if (CWnd* pText = GetDlgItem(kTextControl))
        pText->SetFocus();
}

void CFontStyleDlg::OnDefaultFont() {
    m_bUseDefault = TRUE;
    m_bFontChanged = TRUE;
    m_logFont = m_defaultFont;
    RefreshFont();
}

// Keeps OK disabled while the field is empty; a blank counts as text.
void CFontStyleDlg::OnTextChange() {
    CString text;
    GetDlgItemText(kTextControl, text);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(!text.IsEmpty());
}
