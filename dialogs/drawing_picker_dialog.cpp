#include "dialogs/drawing_picker_dialog.h"

#include "app/app_base.h"
#include "app/design_app.h"
#include "dbcore/document/document_walkers.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dialogs/library_doc_lists.h"
#include "dialogs/picker_lists.h"
#include "documents/design/design_file_open.h"
#include "documents/sheet/sheet_doc_base.h"
#include "foundation/app_exception.h"
#include "foundation/path_name.h"
#include "foundation/window_utils.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/text.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDrawingPickerDlg, CDialog)

CString g_lastDrawingLibraryDir;

namespace {

constexpr UINT kLoadFailed = 6525;
constexpr char kDefaultText[] = "";
constexpr int kMaxNameChars = 255;

// What a drawing entry stands for: the drawing by its name in its document.
using DrawingEntry = CPickerEntry;

} // namespace

BEGIN_MESSAGE_MAP(CDrawingPickerDlg, CDialog)
ON_LBN_SELCHANGE(CDrawingPickerDlg::kDrawingList, OnDrawingSelected)
ON_LBN_DBLCLK(CDrawingPickerDlg::kDrawingList, OnDrawingDblClk)
ON_LBN_SELCHANGE(CDrawingPickerDlg::kDocumentList, OnDocumentsChanged)
ON_EN_CHANGE(CDrawingPickerDlg::kNameEdit, OnNameChanged)
ON_BN_CLICKED(CDrawingPickerDlg::kAddButton, OnAddDocument)
ON_BN_CLICKED(CDrawingPickerDlg::kRemoveButton, OnRemoveDocuments)
ON_WM_DESTROY()
END_MESSAGE_MAP()

int CDrawingPickerDlg::KindsForCommand(UINT nCommand) {
    switch (nCommand) {
    case 5177:
        return kKind64;
    case 6205:
        return kKind33Too;
    case 6206:
        return kKind33;
    case 6211:
        return kKind34;
    case 6232:
        return kKind35;
    default:
        return 0;
    }
}

BOOL CDrawingPickerDlg::KindFits(int nKindSelector, int nKind) {
    return ((nKindSelector & kKind64) != 0 && nKind == 64) ||
           ((nKindSelector & kKind34) != 0 && nKind == 34) ||
           ((nKindSelector & (kKind33 | kKind33Too)) != 0 && nKind == 33) ||
           ((nKindSelector & kKind35) != 0 && nKind == 35);
}

CDrawingPickerDlg::CDrawingPickerDlg(int nKindSelector, CDrawing* pDrawing, LPCSTR lpszFilter,
                                     CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pDrawing(pDrawing),
      m_strFilter(lpszFilter != nullptr && *lpszFilter != '\0' ? lpszFilter : "*"),
      m_nKindSelector(nKindSelector) {}

CDrawingPickerDlg::~CDrawingPickerDlg() = default;

void CDrawingPickerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDocumentList, m_documentList);
    DDX_Control(pDX, kDrawingList, m_drawingList);
}

BOOL CDrawingPickerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    UINT nCaption = 6419;
    switch (m_nKindSelector) {
    case kKind64:
        nCaption = 6415;
        break;
    case kKind34:
        nCaption = 6418;
        break;
    case kKind33:
        nCaption = 6416;
        break;
    case kKind33Too:
        nCaption = 6433;
        break;
    case kKind35:
        nCaption = 6417;
        break;
    default:
        break;
    }
    SetWindowText(PickerText(nCaption));

    CStatus status;
    const CString name = m_pDrawing != nullptr ? m_pDrawing->GetName(status) : CString();
    SetDlgItemText(kNameEdit, name.IsEmpty() ? m_strFilter : name);
    SetDlgItemText(kTextEdit, name.IsEmpty() ? CString(kDefaultText) : name);
    m_preview.CreateOver(kPreviewPlace, this);
    FillDocumentList();

    BOOL bPreselected = FALSE;
    CModelDocument* pOwnDocument = m_pDrawing != nullptr ? m_pDrawing->GetDocument(status) : nullptr;
    const int nOwn = pOwnDocument != nullptr
                         ? m_documentList.FindStringExact(-1, PickerDocumentTitle(pOwnDocument))
                         : LB_ERR;
    if (nOwn != LB_ERR) {
        m_documentList.SetSel(nOwn, TRUE);
        FillDrawingList();
        RefreshPreview();
        const int nEntry = m_drawingList.FindStringExact(-1, EntryText(name, pOwnDocument));
        if (nEntry != LB_ERR) {
            m_drawingList.SetCurSel(nEntry);
            OnDrawingSelected();
        }
        bPreselected = TRUE;
    } else if (g_selectedDrawingLibraryTitles.IsEmpty()) {
        m_documentList.SetSel(-1, TRUE);
        FillDrawingList();
        RefreshPreview();
    }
    // The documents of the last choice; a preselected drawing keeps its own document and entry.
    if (!bPreselected && !g_selectedDrawingLibraryTitles.IsEmpty()) {
        SelectPickerTitles(m_documentList, g_selectedDrawingLibraryTitles);
        FillDrawingList();
        RefreshPreview();
    }
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

CString CDrawingPickerDlg::EntryText(const CString& name, CModelDocument* pDocument) const {
    return PickerEntryText(name, pDocument, m_documentList);
}

void CDrawingPickerDlg::FillDocumentList() {
    FillPickerDocumentList(m_documentList, g_drawingLibraryPaths);
}

void CDrawingPickerDlg::FreeEntries() {
    FreePickerEntries(m_drawingList);
}

void CDrawingPickerDlg::FillDrawingList() {
    FreeEntries();
    for (const int nDocument : PickerSelectedIndexes(m_documentList)) {
        auto* pDocument = static_cast<CModelDocument*>(m_documentList.GetItemDataPtr(nDocument));
        CDrawingCollectionIter iter(pDocument, 0);
        CStatus status;
        while (CModelObject* pObject = iter.Next(status)) {
            CStatus kindStatus;
            if (!KindFits(m_nKindSelector, pObject->GetKind(kindStatus)))
                continue;
            const CString name = pObject->GetName(kindStatus);
            if (!MatchWildcard(m_strFilter, name, FALSE))
                continue;
            const int nIndex = m_drawingList.AddString(EntryText(name, pDocument));
            m_drawingList.SetItemDataPtr(nIndex, new DrawingEntry{name, pDocument});
        }
    }
}

int CDrawingPickerDlg::ResolveName(CDrawing*& rpDrawing) {
    CString typed;
    GetDlgItemText(kNameEdit, typed);
    if (typed.IsEmpty())
        return 2;
    if (SelectedPickerEntry(m_drawingList, typed) != nullptr) {
        rpDrawing = m_pDrawing;
        return 0;
    }
    const DrawingEntry* pFound = nullptr;
    const int nFound = CountPickerEntries(m_drawingList, typed, pFound);
    if (nFound == 0)
        return 2;
    if (nFound > 1)
        return 1;
    CStatus status;
    rpDrawing = dynamic_cast<CDrawing*>(pFound->pDocument->LoadDrawing(pFound->name, status));
    return rpDrawing != nullptr ? 0 : 2;
}

void CDrawingPickerDlg::ShowPreview() {
    m_preview.SetObject(nullptr);
    m_pPreviewObject.reset();
    CDrawing* pDrawing = nullptr;
    if (ResolveName(pDrawing) == 0 && pDrawing != nullptr)
        m_pPreviewObject = std::make_unique<CSymbolObjectShape>(pDrawing, TRUE);
    m_preview.SetObject(m_pPreviewObject.get());
    m_preview.Invalidate();
    m_preview.UpdateWindow();
}

void CDrawingPickerDlg::RefreshPreview() {
    if (m_drawingList.GetCurSel() == LB_ERR && m_pPreviewObject != nullptr)
        ShowPreview();
}

void CDrawingPickerDlg::OnDrawingSelected() {
    const int nSelected = m_drawingList.GetCurSel();
    if (nSelected == LB_ERR)
        return;
    const auto* pEntry = static_cast<DrawingEntry*>(m_drawingList.GetItemDataPtr(nSelected));
    const CString name = pEntry->name;
    SetDlgItemText(kNameEdit, name);
    SetDlgItemText(kTextEdit, name);
    try {
        CStatus status;
        auto* pDrawing = dynamic_cast<CDrawing*>(pEntry->pDocument->LoadDrawing(name, status));
        if (pDrawing == nullptr) {
            if (!status.IsFailure())
                status = CStatus(0x80050c92);
            ThrowStatusException(status);
        }
        m_pDrawing = pDrawing;
    } catch (CException* pException) {
        ReportCommandException(pException, kLoadFailed);
        EndDialog(IDCANCEL);
        return;
    }
    ShowPreview();
    RefreshPreview();
}

void CDrawingPickerDlg::OnDrawingDblClk() {
    SendMessage(WM_COMMAND, IDOK, 0);
}

void CDrawingPickerDlg::OnNameChanged() {
    CString typed;
    GetDlgItemText(kNameEdit, typed);
    ScrollToPickerName(m_drawingList, typed);
}

void CDrawingPickerDlg::OnDocumentsChanged() {
    FillDrawingList();
    RefreshPreview();
}

void CDrawingPickerDlg::OnOK() {
    CString typed;
    GetDlgItemText(kNameEdit, typed);
    if (typed.GetLength() > kMaxNameChars)
        typed = typed.Left(kMaxNameChars);
    BOOL bEnd = FALSE;
    CDrawing* pDrawing = m_pDrawing;
    const int nResolved = typed.FindOneOf("*?") >= 0 ? -1 : ResolveName(pDrawing);
    if (nResolved == 0) {
        m_pDrawing = pDrawing;
        KeepPickerTitles(m_documentList, g_selectedDrawingLibraryTitles);
        bEnd = TRUE;
    } else if (nResolved == 2) {
        m_drawingList.SetCurSel(-1);
        GetDlgItem(kNameEdit)->SetFocus();
    } else {
        // A pattern becomes the filter; a name in several documents shows every name again.
        const CString filter = nResolved == 1 ? CString("*") : typed;
        if (filter != m_strFilter || nResolved == 1) {
            m_strFilter = filter;
            FillDrawingList();
            if (m_drawingList.GetCurSel() == LB_ERR && m_pPreviewObject != nullptr)
                ShowPreview();
        }
    }
    GetDlgItemText(kTextEdit, m_strText);
    if (m_strText.IsEmpty())
        GetDlgItemText(kNameEdit, m_strText);
    if (bEnd)
        EndDialog(IDOK);
}

void CDrawingPickerDlg::OnAddDocument() {
    if (AddPickedDocument(m_documentList, g_lastDrawingLibraryDir, AddLibraryDocumentName, this)) {
        FillDrawingList();
        RefreshPreview();
    }
}

void CDrawingPickerDlg::OnRemoveDocuments() {
    for (const int nIndex : PickerSelectedIndexes(m_documentList)) {
        auto* pDocument = static_cast<CModelDocument*>(m_documentList.GetItemDataPtr(nIndex));
        RemoveLibraryDocumentName(pDocument->GetPathName());
    }
    FillDocumentList();
    FillDrawingList();
    RefreshPreview();
}

void CDrawingPickerDlg::OnDestroy() {
    FreeEntries();
    m_preview.SetObject(nullptr);
    CDialog::OnDestroy();
}
