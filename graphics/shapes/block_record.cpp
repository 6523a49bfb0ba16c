/*
 * Carries a block's name, kind and three further texts between its database object and a plain
 * record, and lets the user edit such a record in a modal dialog. A record is either bound to an
 * object, which Load reads and Apply writes, or unbound, holding its values until SetObject gives
 * it a block. The dialog works on the record through m_pRecord; its controls reach the record in
 * OnOK, or in OnProperties for an unbound one. Writing stops at the first refused value with an
 * exception, which Apply answers by restoring what it read beforehand and the dialog by a message.
 */
#include "graphics/shapes/block_record.h"

#include "dbcore/objects/model_object.h"
#include "dbcore/objects/typed_value.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/window_utils.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

namespace {

constexpr UINT kToolTitle = 6922;
constexpr UINT kBlockTitle = 6923;
constexpr UINT kPropertiesFailed = 6507;
constexpr UINT kApplyFailed = 6511;

// The tool's dialog opens with this name and with kind 2, because ShowRecord takes values over
// from bound records only.
const char kDefaultToolName[] = "Block";

CString Property(CModelObject* pObject, unsigned nId) {
    CStatus status;
    return pObject->GetPropertyText(AttrPropertyName(nId), status);
}

// Throws when the object refuses the text, so a run of calls stops at the first refused value and
// Apply's handler can undo the ones before it.
void SetText(CModelObject* pObject, unsigned nId, const CString& text) {
    CStatus status;
    pObject->SetPropertyText(status, AttrPropertyName(nId), text);
    CheckWriteBack(status);
}

// The report of an exception in a dialog step: the application's exceptions say what went wrong
// themselves, anything else under the step's message.
void ReportException(CException* e, UINT nMessage, CWnd* pOwner) {
    if (auto* pApp = dynamic_cast<CAppException*>(e))
        pApp->ReportId(nMessage, TRUE, pOwner);
    else
        ShowErrorId(nMessage, TRUE, pOwner);
    // The exception was caught by pointer, so the handler has to free it; after this function
    // returns, e is gone and the caller must not touch it.
    e->Delete();
}

} // namespace

// ---- CNamedRecord -----------------------------------------------------------------------

CNamedRecord::CNamedRecord(const CString& name, int nKindValue)
    : m_pProperties(ShapeServices().CreateDesignList(nullptr)), m_name(name), m_nKindValue(nKindValue) {}

// No property list is made here, so Apply on a record built this way writes the five values only.
CNamedRecord::CNamedRecord(CModelObject* pObject) : m_pObject(pObject) {
    Load();
}

CNamedRecord::CNamedRecord(const CNamedRecord& other) : CObject() {
    CopyFrom(other);
}

CNamedRecord::~CNamedRecord() = default;

// Leaves this record unbound, whatever the source is bound to, so Apply does nothing until it is
// bound again. The source must be a different record, since the list and the binding held here are
// dropped before the source's list is read.
void CNamedRecord::CopyFrom(const CNamedRecord& other) {
    m_name = other.m_name;
    m_nKindValue = other.m_nKindValue;
    m_firstText = other.m_firstText;
    m_secondText = other.m_secondText;
    m_thirdText = other.m_thirdText;
    m_pProperties.reset();
    m_pObject = nullptr;
    if (other.m_pProperties != nullptr)
        m_pProperties = CopyDesignList(*other.m_pProperties);
}

void CNamedRecord::Load() {
    if (m_pObject == nullptr)
        return;
    CStatus status;
    // A failed read keeps the kind the record already has, which is 2 in a new one.
    const CTypedValue kind = m_pObject->GetBuiltinPropertyValue(AttrPropertyName(kBlockKindProperty), status);
    if (!status.IsFailure())
        m_nKindValue = kind.GetEnumValue();
    m_name = Property(m_pObject, kBlockNameProperty);
    m_firstText = Property(m_pObject, kBlockFirstTextProperty);
    m_secondText = Property(m_pObject, kBlockSecondTextProperty);
    m_thirdText = Property(m_pObject, kBlockThirdTextProperty);
}

void CNamedRecord::Apply(CHierarchyContext* pContext) {
    if (m_pObject == nullptr)
        return;
    // What the object holds now, put back when a later value is refused.
    CNamedRecord before(m_pObject);
    // One writer serves both directions: it stores this record's values and, after a failure, the
    // earlier ones. It throws at the first refusal, so when the kind is refused the name has
    // already changed and the texts have not.
    auto write = [&](const CNamedRecord& r) {
        SetText(m_pObject, kBlockNameProperty, r.m_name);
        CStatus status;
        m_pObject->SetPropertyValue(
            status, AttrPropertyName(kBlockKindProperty),
            CTypedValue::MakeEnum(WD_TYPE_ENUM13, static_cast<int16_t>(r.m_nKindValue)));
        CheckWriteBack(status);
        SetText(m_pObject, kBlockFirstTextProperty, r.m_firstText);
        SetText(m_pObject, kBlockSecondTextProperty, r.m_secondText);
        SetText(m_pObject, kBlockThirdTextProperty, r.m_thirdText);
    };
    try {
        write(*this);
        // The list goes last. When it is refused, the five values are already in the object and
        // the handler below has to write the old ones back.
        if (m_pProperties != nullptr)
            CheckWriteBack(m_pProperties->ApplyToObject(m_pObject, pContext));
    } catch (...) {
        // A second failure while restoring is swallowed and freed, so the exception that leaves
        // Apply is the one that started the restoring.
        try {
            write(before);
        } catch (CException* e) {
            e->Delete();
        }
        throw;
    }
}

// The record's values win over the object's: nothing is loaded before Apply. If Apply throws, the
// record stays bound and keeps its list; otherwise the list is gone, and a later call makes a
// fresh one for its object.
void CNamedRecord::SetObject(CModelObject* pObject) {
    m_pObject = pObject;
    if (m_pProperties != nullptr)
        m_pProperties->Reload(pObject);
    else
        m_pProperties = ShapeServices().CreateDesignList(pObject);
    Apply();
    m_pProperties.reset();
}

// ---- CBlockDlg --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBlockDlg, CDialog)
ON_BN_CLICKED(kBlockTextsButton, OnTexts)
ON_BN_CLICKED(kBlockNoteButton, OnNote)
ON_BN_CLICKED(kBlockPropertiesButton, OnProperties)
END_MESSAGE_MAP()

CBlockDlg::CBlockDlg(CNamedRecord* pRecord, CWnd* pParent)
    : CDialog(kBlockDialogTemplate, pParent), m_pRecord(pRecord), m_nameText(kDefaultToolName) {
    m_title.LoadString(kToolTitle);
}

CBlockDlg::CBlockDlg(CModelObject* pBlock, CDrawObjDocument* pDoc, CWnd* pParent)
    : CDialog(kBlockDialogTemplate, pParent), m_pExtra(pDoc) {
    CModelObject* pTarget = pBlock;
    if (CHierarchyContext* pContext = InstanceContextOf(pDoc)) {
        CStatus status;
        if (CModelObject* pMirror = pContext->FindInMapByMaster(pBlock, status))
            pTarget = pMirror;
    }
    m_pOwnedRecord = std::make_unique<CNamedRecord>(pTarget);
    m_pRecord = m_pOwnedRecord.get();
    m_title.LoadString(kBlockTitle);
}

CBlockDlg::~CBlockDlg() = default;

void CBlockDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kBlockNameEdit, m_nameText);
    // DDX_Radio counts the group's buttons from 0, and that index serves directly as the kind:
    // button 5132 gives 2.
    DDX_Radio(pDX, kBlockKindRadio, m_nKindIndex);
}

BOOL CBlockDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    ShowRecord();
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CBlockDlg::ShowRecord() {
    if (m_pRecord != nullptr && m_pRecord->IsBound()) {
        m_nameText = m_pRecord->m_name;
        m_nKindIndex = m_pRecord->m_nKindValue;
    }
    UpdateData(FALSE);
}

// The texts have no controls in this dialog. The editor gets the record's own strings, and for a
// bound record Apply in OnOK carries them to the object.
void CBlockDlg::OnTexts() {
    ShapeServices().EditTwoTexts(m_pRecord->m_firstText, m_pRecord->m_secondText, this);
}

void CBlockDlg::OnNote() {
    ShapeServices().EditOneText(m_pRecord->m_thirdText, this);
}

void CBlockDlg::OnProperties() {
    try {
        if (m_pRecord->IsBound()) {
            CShapeDocument* pDoc = AsShapeDocument(m_pExtra);
            CStatus status;
            std::unique_ptr<CDesignPropEditor> pItem = ShapeServices().CreateDesignPropItem(
                m_pRecord->m_pObject, pDoc, m_pRecord->m_pObject->GetDocument(status),
                InstanceContextOf(m_pExtra), 0);
            // The editor is given the object, not the record, so a nonzero answer calls for a
            // fresh read into the record.
            if (pItem != nullptr && pItem->Edit() != 0)
                m_pRecord->Load();
        } else {
            UpdateData(TRUE);
            m_pRecord->m_name = m_nameText;
            m_pRecord->m_nKindValue = m_nKindIndex;
        }
    } catch (CException* e) {
        ReportException(e, kPropertiesFailed, this);
    }
    if (m_pRecord->IsBound())
        ShowRecord();
}

void CBlockDlg::OnOK() {
    try {
        // UpdateData answers FALSE when a control's value cannot be taken; the dialog then stays
        // open.
        if (!UpdateData(TRUE))
            return;
        m_pRecord->m_name = m_nameText;
        m_pRecord->m_nKindValue = m_nKindIndex;
        if (m_nameText.IsEmpty()) {
            ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(kBlockNameEdit)));
            return;
        }
        // Has to come before EndDialog: a refused value throws past it, so the dialog stays open
        // after the message.
        if (m_pRecord->IsBound())
            m_pRecord->Apply(InstanceContextOf(m_pExtra));
        // Ends the dialog without CDialog::OnOK, which would read the controls a second time.
        EndDialog(IDOK);
    } catch (CException* e) {
        ReportException(e, kApplyFailed, this);
    }
}
