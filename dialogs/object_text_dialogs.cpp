/*
 * Runs two dialogs that keep their strings in public members and move them to and from the
 * controls in DoDataExchange. CInstanceTextDlg reads its texts from an object in RefreshTexts, at
 * the start and again after an edit. CSymbolTextDlg works on values given to its constructor and
 * routes the colour through a property item and an owner-drawn list, which have to exist before
 * the first exchange.
 */
#include "dialogs/object_text_dialogs.h"

#include "dbcore/objects/model_object.h"
#include "dialogs/owner_draw_lists.h"
#include "foundation/status.h"
#include "foundation/window_utils.h"
#include "graphics/shapes/shape_services.h"
#include "params/items/design_prop_item.h"
#include "params/items/enum_prop_item.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/controls.h"

namespace {

constexpr char kColorItemName[] = "Colour";

// The property is found by a name kept in the string table, so nNameId is a string id, not a
// property id.
CString PropertyText(CModelObject* pObject, UINT nNameId) {
    CString name;
    name.LoadString(nNameId);
    CStatus status;
    return pObject->GetPropertyText(name, status);
}

} // namespace

IMPLEMENT_DYNAMIC(CInstanceTextDlg, CDialog)
IMPLEMENT_DYNAMIC(CSymbolTextDlg, CDialog)

BEGIN_MESSAGE_MAP(CInstanceTextDlg, CDialog)
ON_BN_CLICKED(CInstanceTextDlg::kPropertiesButton, OnEditProperties)
END_MESSAGE_MAP()

CInstanceTextDlg::CInstanceTextDlg(CModelObject* pObject, CHierarchyContext* pContext, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_pObject(pObject), m_pContext(pContext) {}

void CInstanceTextDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFirstText, m_strFirst);
    DDX_Text(pDX, kSecondText, m_strSecond);
    DDX_Text(pDX, kThirdText, m_strThird);
    DDX_Text(pDX, kKindLabel, m_strKind);
}

// Looks for the mirror first in the context's map, then among what the context owns, and falls
// back to the object itself. Before the window exists just the members are set.
void CInstanceTextDlg::RefreshTexts() {
    if (m_pObject == nullptr)
        return;
    CModelObject* pShown = m_pObject;
    if (m_pContext != nullptr) {
        CStatus status;
        CModelObject* pMirror = m_pContext->FindInMapByMaster(m_pObject, status);
        if (pMirror == nullptr)
            pMirror = m_pContext->FindOwnedByMaster(m_pObject, status);
        if (pMirror != nullptr)
            pShown = pMirror;
    }
    m_strFirst = PropertyText(pShown, 3495);
    m_strSecond = PropertyText(pShown, 3496);
    m_strThird = PropertyText(pShown, 3497);
    m_strKind.LoadString(pShown->Kind() == 16 ? 2172 : 2174);
    if (m_hWnd != nullptr)
        UpdateData(FALSE);
}

BOOL CInstanceTextDlg::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    RefreshTexts();
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

// The edit works on the object given to the dialog, not on its mirror, and takes the context
// along. The texts are read again only after a nonzero result.
void CInstanceTextDlg::OnEditProperties() {
    if (m_pObject == nullptr)
        return;
    CStatus status;
    CDesignPropItem link(m_pObject, nullptr, m_pObject->GetDocument(status), m_pContext, 0);
    if (link.IsValid() && link.Edit() != 0)
        RefreshTexts();
}

// CSymbolTextDlg

CSymbolTextDlg::CSymbolTextDlg(int32_t nValue, const CString& text, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_strText(text), m_nValue(nValue) {}

// Defined here, where the item and the list are complete types, as unique_ptr needs to delete
// them. The list is declared last and so is destroyed first, before the item it points to.
CSymbolTextDlg::~CSymbolTextDlg() = default;

BOOL CSymbolTextDlg::OnInitDialog() {
    // Item and list come before the base call, because CDialog::OnInitDialog runs the first
    // exchange, which fills the list from its item. The cast keeps the low byte: 261 becomes 5.
    m_pChoice = std::make_unique<CColorPropItem>(kColorItemName, static_cast<BYTE>(m_nValue), -1);
    m_pList = std::make_unique<COwnerDrawList>();
    // Without this control there is no list, and the value passes through the item alone.
    if (m_pList->GetSubclassedDlgItem(kColorList, this))
        m_pList->m_pItem = m_pChoice.get();
    else
        m_pList.reset();
    const BOOL bResult = CDialog::OnInitDialog();
    ::SendDlgItemMessageA(m_hWnd, kTextField, EM_SETSEL, 0, -1);
    ::SendDlgItemMessageA(m_hWnd, kTextField, EM_SCROLLCARET, 0, 0);
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CSymbolTextDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate && m_pChoice) {
        m_pChoice->SetValue(static_cast<BYTE>(m_nValue));
        if (m_pList)
            m_pList->FillFromItem();
    }
    DDX_Text(pDX, kTextField, m_strText);
    if (pDX->m_bSaveAndValidate && m_pChoice) {
        // The selection is applied first, since the value is read back from the item, not from the
        // list.
        if (m_pList)
            m_pList->ApplySelection();
        m_nValue = m_pChoice->GetValue();
    }
}
