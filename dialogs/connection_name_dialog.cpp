/*
 * Offers connection names in a combo box and writes the chosen one back to the element. The
 * constructor reads the current name, OnInitDialog fills the list, and OnOK renames if the name
 * differs. An instance context blocks the rename at both ends: the combo is disabled, and OnOK
 * tests the context again.
 */
#include "dialogs/connection_name_dialog.h"

#include "dbcore/objects/model_object.h"
#include "dbcore/objects/range_name.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "foundation/window_utils.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/shape_services.h"
#include "params/items/design_prop_item.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

IMPLEMENT_DYNAMIC(CDialog4079, CDialog)

BEGIN_MESSAGE_MAP(CDialog4079, CDialog)
ON_BN_CLICKED(CDialog4079::kPropertiesButton, OnEditProperties)
END_MESSAGE_MAP()

CDialog4079::CDialog4079(CModelObject* pElement, CShapeDocument* pDoc, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pElement(dynamic_cast<CPolylineElement*>(pElement)), m_pDoc(pDoc) {
    // An element of another type gives null from the cast. The dialog can still open, and the
    // later methods test for it.
    if (m_pElement != nullptr) {
        CStatus status;
        m_strName = m_pElement->GetConnectionName(status);
    }
}

void CDialog4079::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameCombo, m_nameCombo);
}

BOOL CDialog4079::OnInitDialog() {
    // The base call runs the data exchange that attaches m_nameCombo, so it must precede any use
    // of the combo.
    CDialog::OnInitDialog();
    CHierarchyContext* pContext = InstanceContextOf(m_pDoc);
    if (!m_strName.IsEmpty())
        m_nameCombo.AddString(m_strName);
    if (pContext != nullptr) {
        // The name belongs to the master sheet: through an instance it is shown, not changed.
        m_nameCombo.EnableWindow(FALSE);
    } else if (m_pElement != nullptr && m_pElement->GetConnectionItem() != nullptr) {
        const BOOL bBus = m_pElement->GetKind(g_ignoredStatus) == WD_KIND_BUS;
        CObjectQuery query(m_pElement->GetConnectionItem());
        // The query hands out one name per call, and a failure status ends the list.
        for (;;) {
            CStatus status;
            CString name;
            query.Run(status, name);
            if (status.IsFailure())
                break;
            CString base;
            int nFirst = 0, nLast = 0;
            const BOOL bRange = ParseRangeName(name, base, nFirst, nLast);
            // A bus is offered names that parse as a range, other connections those that do not.
            // The current name is skipped because it was added above.
            if (name != m_strName && bRange == bBus)
                m_nameCombo.AddString(name);
        }
    }
    // Looked up once the list is full, so the index fits wherever the entry ended up.
    const int nShown = m_strName.IsEmpty() ? CB_ERR : m_nameCombo.FindStringExact(-1, m_strName);
    if (nShown != CB_ERR)
        m_nameCombo.SetCurSel(nShown);
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CDialog4079::OnEditProperties() {
    if (m_pElement == nullptr)
        return;
    CHierarchyContext* pContext = InstanceContextOf(m_pDoc);
    const BOOL bBus = m_pElement->GetKind(g_ignoredStatus) == WD_KIND_BUS;
    CDesignPropItem item(m_pElement, m_pDoc, m_pElement->GetDocument(g_ignoredStatus), pContext,
                         bBus && pContext != nullptr ? 0 : 1);
    if (item.IsValid())
        item.Edit();
    UpdateData(FALSE);
}

void CDialog4079::OnOK() {
    // A failed exchange leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    // The name typed or chosen; an empty field writes nothing.
    CString name;
    m_nameCombo.GetWindowText(name);
    // Trimming first makes a name of blanks count as empty, and a name differing in outer blanks
    // count as unchanged.
    name.TrimLeft();
    name.TrimRight();
    // The early return leaves just the lambda; the dialog is still closed below.
    const BOOL bRenamed = RunReported(6507, FALSE, [&] {
        if (m_pElement == nullptr || name.IsEmpty() || name == m_strName ||
            InstanceContextOf(m_pDoc) != nullptr)
            return;
        // SetConnectionName reports failure through the status, which is turned into an exception
        // to get out of the lambda.
        CStatus status;
        m_pElement->SetConnectionName(status, name);
        if (status.IsFailure())
            ThrowStatusException(status);
    });
    // A FALSE result closes the dialog as cancelled, so the caller does not take the rename as
    // done.
    if (bRenamed)
        CDialog::OnOK();
    else
        EndDialog(IDCANCEL);
}
