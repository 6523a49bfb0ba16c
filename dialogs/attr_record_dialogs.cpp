#include "dialogs/attr_record_dialogs.h"

#include "dbcore/drawings/signal_item.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/objects/range_name.h"
#include "dbcore/objects/typed_value.h"
#include "elements/instances/instance_pin.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/window_utils.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/shape_services.h"
#include "params/items/design_prop_item.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/controls.h"

#include <iterator>

namespace {

// The type code of an attribute text shape: the one owner for which the texts are edited.
constexpr int kAttrTextShapeType = 0xFFEF;
constexpr int kMaxTextChars = 254;
constexpr int kTypeNameShown = 7; // only a pin of this type may hide its name
constexpr int kStyleSize = kAttrLabelDistance;
constexpr int kShortStyleSize = 10;

struct CStyleEntry {
    int nValue;
    UINT nTextId;
};

// The line forms: plain, inner wedge, dot, both, short, none.
constexpr CStyleEntry s_styleEntries[] = {
    {0, 4740}, {1, 4741}, {2, 4742}, {6, 4743}, {4, 4744}, {8, 4745},
};

CAttrRecord* StyledRecord(CAttrRecordBase& record) {
    return dynamic_cast<CAttrRecord*>(&record);
}

// The pin the record is bound to, or null.
CModelObject* BoundObject(const CAttrRecordBase& record) {
    if (const auto* pPinRecord = dynamic_cast<const CAttrRecord*>(&record))
        return pPinRecord->m_pItem;
    if (const auto* pBlockRecord = dynamic_cast<const CBlockPinRecord*>(&record))
        return pBlockRecord->GetSource();
    return nullptr;
}

CString ItemText(HWND hDialog, UINT nId) {
    char text[kMaxTextChars + 1] = "";
    ::GetDlgItemTextA(hDialog, static_cast<int>(nId), text, sizeof text);
    return text;
}

// A range name that does not parse: message 6501, the focus back in the name field.
BOOL RefusesRangeName(const CAttrRecordBase& record, CDialog* pDialog) {
    CString base;
    int nFirst = 0, nLast = 0;
    if (record.m_nRanged != 1 || ParseRangeName(record.m_name, base, nFirst, nLast))
        return FALSE;
    ShowErrorId(6501, TRUE, pDialog);
    ::SetFocus(::GetDlgItem(pDialog->m_hWnd, WD_ATTR_NAME_FIELD));
    return TRUE;
}

void ReportFailure(CException* e, UINT nMessage, CWnd* pOwner) {
    if (auto* pApp = dynamic_cast<CAppException*>(e))
        pApp->ReportId(nMessage, TRUE, pOwner);
    else
        ShowErrorId(nMessage, TRUE, pOwner);
    e->Delete();
}

// Edits the record's property list in the item dialog: bound records through the pin's
// reference link, others through a plain one. TRUE after OK, the list then holding the edit.
BOOL EditRecordProperties(CAttrRecordBase& record) {
    auto* pList = dynamic_cast<CRegistryItem*>(record.m_pProperties.get());
    if (pList == nullptr)
        return FALSE;
    CNamedCollection items(pList->GetName());
    items.CopyFrom(*pList);
    BOOL bOk = FALSE;
    if (CModelObject* pObject = BoundObject(record)) {
        CStatus status;
        CDesignRefPropItem link(pObject, pObject->GetDocument(status), &items, 0, FALSE);
        bOk = link.Edit() != 0;
    } else {
        CItemRefLink link(&items);
        bOk = link.EditItemModal();
    }
    if (bOk) {
        pList->DeleteAllValues();
        pList->CopyFrom(items);
    }
    return bOk;
}

} // namespace

int StyleValueOf(const CAttrRecordBase& record) {
    const BOOL bA = record.GetInnerWedge() != 0;
    const BOOL bB = record.GetDot() != 0;
    if (bA && bB)
        return 6;
    if (bA)
        return 1;
    if (bB)
        return 2;
    if (record.m_nLabelDistance == kShortStyleSize)
        return 4;
    if (record.m_nLabelDistance == 0)
        return 8;
    return 0;
}

void ApplyStyleValue(CAttrRecordBase& record, int nValue) {
    CAttrRecord* pStyled = StyledRecord(record);
    if (pStyled != nullptr)
        pStyled->m_nInnerWedge = pStyled->m_nDot = 0;
    record.m_nLabelDistance = kStyleSize;
    switch (nValue) {
    case 1:
    case 2:
    case 6:
        if (pStyled != nullptr) {
            pStyled->m_nInnerWedge = nValue != 2 ? 1 : 0;
            pStyled->m_nDot = nValue != 1 ? 1 : 0;
        }
        break;
    case 4:
        record.m_nLabelDistance = kShortStyleSize;
        break;
    case 8:
        record.m_nLabelDistance = 0;
        break;
    default:
        break;
    }
}

void FillStyleList(HWND hList, const CAttrRecordBase& record) {
    ::SendMessageA(hList, CB_RESETCONTENT, 0, 0);
    const int nWanted = StyleValueOf(record);
    for (const CStyleEntry& entry : s_styleEntries) {
        CString text;
        text.LoadString(entry.nTextId);
        const auto nIndex = static_cast<int>(
            ::SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
        if (nIndex < 0)
            continue;
        ::SendMessageA(hList, CB_SETITEMDATA, nIndex, entry.nValue);
        if (entry.nValue == nWanted)
            ::SendMessageA(hList, CB_SETCURSEL, nIndex, 0);
    }
}

void FillTypeList(HWND hList, int nType, int nLast) {
    ::SendMessageA(hList, CB_RESETCONTENT, 0, 0);
    CEnumNameIter names(7);
    CStatus status;
    CString name;
    for (int nValue = names.Next(name, status); nValue != -1; nValue = names.Next(name, status)) {
        if (nValue > nLast)
            continue;
        const auto nIndex = static_cast<int>(
            ::SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString())));
        if (nIndex < 0)
            continue;
        ::SendMessageA(hList, CB_SETITEMDATA, nIndex, nValue);
        if (nValue == nType)
            ::SendMessageA(hList, CB_SETCURSEL, nIndex, 0);
    }
}

void ReadStyleAndType(HWND hDialog, CAttrRecordBase& record) {
    const int nStyle = SelectedListValue(::GetDlgItem(hDialog, WD_ATTR_STYLE_LIST));
    if (nStyle != -1)
        ApplyStyleValue(record, nStyle);
    const int nType = SelectedListValue(::GetDlgItem(hDialog, WD_ATTR_TYPE_LIST));
    if (nType != -1)
        record.SetTypeCode(nType);
}

int SelectedListValue(HWND hList) {
    const auto nIndex = static_cast<int>(::SendMessageA(hList, CB_GETCURSEL, 0, 0));
    if (nIndex < 0)
        return -1;
    return static_cast<int>(::SendMessageA(hList, CB_GETITEMDATA, nIndex, 0));
}

// ---- CObjectDlg4053 -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CObjectDlg4053, CDialog)

BEGIN_MESSAGE_MAP(CObjectDlg4053, CDialog)
ON_BN_CLICKED(WD_ATTR_PROPERTIES, OnProperties)
ON_CBN_SELCHANGE(WD_ATTR_TYPE_LIST, OnSelChangeType)
END_MESSAGE_MAP()

CObjectDlg4053::CObjectDlg4053(CAttrRecordBase* pRecord, CDrawObj* pOwnerShape, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_pRecord(pRecord),
      m_bEditable(pOwnerShape == nullptr || pOwnerShape->GetType() == kAttrTextShapeType) {}

BOOL CObjectDlg4053::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    CString caption;
    caption.LoadString(BoundObject(*m_pRecord) != nullptr ? 6430 : 6431);
    ::SetWindowTextA(m_hWnd, caption);
    ShowRecord();
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CObjectDlg4053::ShowRecord() {
    HWND hName = ::GetDlgItem(m_hWnd, WD_ATTR_NAME_FIELD);
    HWND hNumber = ::GetDlgItem(m_hWnd, WD_ATTR_NUMBER_FIELD);
    if (m_bEditable) {
        ::SetWindowTextA(hName, m_pRecord->GetNameText());
        ::SetWindowTextA(hNumber, m_pRecord->GetNumberText());
    } else {
        ::EnableWindow(hName, FALSE);
        ::EnableWindow(hNumber, FALSE);
    }
    ::CheckDlgButton(m_hWnd, WD_ATTR_NAME_SHOWN, m_pRecord->m_nNameVisible ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, WD_ATTR_PLAIN_NAME, m_pRecord->m_nRanged == 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, WD_ATTR_RANGE_NAME, m_pRecord->m_nRanged == 1 ? BST_CHECKED : BST_UNCHECKED);
    const BOOL bChoice = m_bEditable && BoundObject(*m_pRecord) == nullptr;
    ::EnableWindow(::GetDlgItem(m_hWnd, WD_ATTR_PLAIN_NAME), bChoice);
    ::EnableWindow(::GetDlgItem(m_hWnd, WD_ATTR_RANGE_NAME), bChoice);
    FillStyleList(::GetDlgItem(m_hWnd, WD_ATTR_STYLE_LIST), *m_pRecord);
    HWND hType = ::GetDlgItem(m_hWnd, WD_ATTR_TYPE_LIST);
    FillTypeList(hType, m_pRecord->m_nTypeCode, 7);
    ::EnableWindow(::GetDlgItem(m_hWnd, WD_ATTR_NAME_SHOWN), SelectedListValue(hType) == kTypeNameShown);
}

void CObjectDlg4053::OnSelChangeType() {
    const BOOL bNameType = SelectedListValue(::GetDlgItem(m_hWnd, WD_ATTR_TYPE_LIST)) == kTypeNameShown;
    if (!bNameType)
        ::CheckDlgButton(m_hWnd, WD_ATTR_NAME_SHOWN, BST_CHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, WD_ATTR_NAME_SHOWN), bNameType);
}

void CObjectDlg4053::ReadRecordControls() {
    if (m_bEditable) {
        m_pRecord->GetNameText() = ItemText(m_hWnd, WD_ATTR_NAME_FIELD);
        m_pRecord->GetNumberText() = ItemText(m_hWnd, WD_ATTR_NUMBER_FIELD);
    }
    ReadStyleAndType(m_hWnd, *m_pRecord);
    m_pRecord->m_nNameVisible = ::IsDlgButtonChecked(m_hWnd, WD_ATTR_NAME_SHOWN) == BST_CHECKED ? 1 : 0;
    m_pRecord->m_nRanged = ::IsDlgButtonChecked(m_hWnd, WD_ATTR_RANGE_NAME) == BST_CHECKED ? 1 : 0;
}

void CObjectDlg4053::OnOK() {
    ReadRecordControls();
    if (RefusesRangeName(*m_pRecord, this))
        return;
    EndDialog(IDOK);
}

void CObjectDlg4053::OnProperties() {
    ReadRecordControls();
    try {
        if (EditRecordProperties(*m_pRecord))
            ShowRecord();
    } catch (CException* e) {
        ReportFailure(e, 6507, this);
    }
}

// ---- CTextDlg4129 ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTextDlg4129, CDialog)

BEGIN_MESSAGE_MAP(CTextDlg4129, CDialog)
ON_BN_CLICKED(WD_ATTR_PROPERTIES, OnProperties)
END_MESSAGE_MAP()

CTextDlg4129::CTextDlg4129(CBlockPinRecord* pRecord, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_strName(pRecord->GetNameText()),
      m_nChoice(pRecord->m_nRanged != 0 ? 1 : 0), m_pRecord(pRecord) {
    m_strCaption.LoadString(6924);
}

CTextDlg4129::CTextDlg4129(CModelObject* pPin, CObjectGroupShape* pTarget, CShapeDocument* pDoc,
                           CWnd* pParent)
    : CDialog(kTemplate, pParent),
      m_pOwnedRecord(std::make_unique<CBlockPinRecord>(dynamic_cast<CPin*>(pPin), pDoc)),
      m_pRecord(m_pOwnedRecord.get()), m_pDoc(pDoc), m_pTarget(pTarget) {
    m_strName = m_pRecord->GetNameText();
    m_nChoice = m_pRecord->m_nRanged != 0 ? 1 : 0;
    m_strCaption.LoadString(6925);
}

CTextDlg4129::~CTextDlg4129() = default;

void CTextDlg4129::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, WD_ATTR_NAME_FIELD, m_strName);
    DDX_Radio(pDX, WD_ATTR_PLAIN_NAME, m_nChoice);
}

BOOL CTextDlg4129::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    FillTypeList(::GetDlgItem(m_hWnd, WD_ATTR_TYPE_LIST), m_pRecord->m_nTypeCode, 6);
    ::SetWindowTextA(m_hWnd, m_strCaption);
    if (m_pRecord->m_pPin != nullptr) {
        ::EnableWindow(::GetDlgItem(m_hWnd, WD_ATTR_PLAIN_NAME), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, WD_ATTR_RANGE_NAME), FALSE);
    }
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CTextDlg4129::ReadRecordControls() {
    UpdateData(TRUE);
    m_pRecord->GetNameText() = m_strName;
    const int nType = SelectedListValue(::GetDlgItem(m_hWnd, WD_ATTR_TYPE_LIST));
    if (nType != -1)
        m_pRecord->SetTypeCode(nType);
    m_pRecord->m_nRanged = m_nChoice != 0 ? 1 : 0;
}

void CTextDlg4129::OnOK() {
    ReadRecordControls();
    if (RefusesRangeName(*m_pRecord, this))
        return;
    try {
        if (m_pRecord->m_pPin != nullptr)
            m_pRecord->Apply(m_pTarget, InstanceContextOf(m_pDoc));
    } catch (CException* e) {
        ReportFailure(e, 6507, this);
    }
    EndDialog(IDOK);
}

void CTextDlg4129::OnProperties() {
    ReadRecordControls();
    BOOL bOk = FALSE;
    if (m_pRecord->m_pPin != nullptr) {
        try {
            CModelObject* pSource = m_pRecord->GetSource();
            CStatus status;
            CHierarchyContext* pContext = InstanceContextOf(m_pDoc);
            CDesignPropItem item(pSource, m_pDoc, pSource->GetDocument(status), pContext, 0);
            CEditBufferItem* pBuffer = item.CreateItem();
            CDesignRefPropItem link(pSource, pSource->GetDocument(status), pBuffer, 0, pContext != nullptr);
            bOk = link.Edit() != 0;
            item.Release(FALSE);
            if (bOk)
                m_pRecord->Load();
        } catch (CException* e) {
            ReportFailure(e, 6507, this);
        }
    } else {
        bOk = EditRecordProperties(*m_pRecord);
    }
    if (!bOk)
        return;
    m_strName = m_pRecord->GetNameText();
    m_nChoice = m_pRecord->m_nRanged != 0 ? 1 : 0;
    FillTypeList(::GetDlgItem(m_hWnd, WD_ATTR_TYPE_LIST), m_pRecord->m_nTypeCode, 6);
    UpdateData(FALSE);
}
