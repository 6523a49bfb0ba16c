#include "dialogs/library_browser_dialog.h"

#include "dbcore/document/document_walkers.h"
#include "dbcore/document/model_document.h"
#include "dialogs/library_doc_lists.h"
#include "dialogs/picker_lists.h"
#include "dialogs/symbol_picker_dialog.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/path_name.h"
#include "foundation/window_utils.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/shape_makers.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "storage/kind36_container.h"

#include <vector>

IMPLEMENT_DYNAMIC(CLibraryBrowserDlg, CDialog)

CStringList g_chosenLibraries{10};

namespace {

constexpr int kMaxNameChars = 255;
// The filter that lets every name through.
const CString s_everyName("*");

// What an items row stands for: the element of that name in its library.
using ItemRecord = CPickerEntry;

const ItemRecord* RecordOf(const CListBox& list, int nRow) {
    return static_cast<const ItemRecord*>(list.GetItemDataPtr(nRow));
}

} // namespace

BEGIN_MESSAGE_MAP(CLibraryBrowserDlg, CDialog)
ON_LBN_SELCHANGE(CLibraryBrowserDlg::kItemList, OnSelectItem)
ON_LBN_DBLCLK(CLibraryBrowserDlg::kItemList, OnDblClkItem)
ON_LBN_SELCHANGE(CLibraryBrowserDlg::kLibraryList, OnLibrarySelectionChange)
ON_EN_CHANGE(CLibraryBrowserDlg::kNameEdit, OnNameChange)
ON_BN_CLICKED(CLibraryBrowserDlg::kAddButton, OnAddLibrary)
ON_BN_CLICKED(CLibraryBrowserDlg::kRemoveButton, OnRemoveLibraries)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLibraryBrowserDlg::CLibraryBrowserDlg(CModelObject* pSelected, LPCSTR lpszPattern, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd),
      m_strFilter(lpszPattern != nullptr && *lpszPattern != '\0' ? CString(lpszPattern) : s_everyName),
      m_pSelected(pSelected) {}

CLibraryBrowserDlg::~CLibraryBrowserDlg() = default;

void CLibraryBrowserDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kItemList, m_itemList);
    DDX_Control(pDX, kLibraryList, m_libraryList);
}

BOOL CLibraryBrowserDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CStatus status;
    SetDlgItemText(kNameEdit, m_pSelected != nullptr ? m_pSelected->GetName(status) : m_strFilter);
    m_preview.CreateOver(kPreviewPlace, this);
    FillLibraryList();
    CModelDocument* pOwn = m_pSelected != nullptr ? m_pSelected->GetDocument(status) : nullptr;
    const int nOwn = pOwn != nullptr ? m_libraryList.FindStringExact(-1, PickerDocumentTitle(pOwn)) : LB_ERR;
    if (nOwn != LB_ERR) {
        m_libraryList.SetSel(nOwn, TRUE);
    } else if (g_chosenLibraries.IsEmpty()) {
        m_libraryList.SetSel(-1, TRUE);
    }
    SelectPickerTitles(m_libraryList, g_chosenLibraries);
    FillItemList();
    if (m_pSelected != nullptr)
        m_itemList.SetCurSel(m_itemList.FindStringExact(
            -1, PickerEntryText(m_pSelected->GetName(status), pOwn, m_libraryList)));
    BuildPreview();
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CLibraryBrowserDlg::FillLibraryList() {
    FillPickerDocumentList(m_libraryList, g_libraryPaths);
}

void CLibraryBrowserDlg::FreeItemRecords() {
    FreePickerEntries(m_itemList);
}

void CLibraryBrowserDlg::FillItemList() {
    FreeItemRecords();
    AppendPickerNames(m_itemList, m_libraryList, WD_KIND_KIND36, m_strFilter);
}

CModelObject* CLibraryBrowserDlg::LoadRow(int nRow) {
    const ItemRecord* pRecord = RecordOf(m_itemList, nRow);
    CStatus status;
    CModelObject* pElement = pRecord->pDocument->LoadKind36Element(pRecord->name, status);
    ThrowIfFailed(status);
    return pElement;
}

CString CLibraryBrowserDlg::ReadNameEdit() const {
    CString text;
    GetDlgItemText(kNameEdit, text);
    return text.Left(kMaxNameChars);
}

int CLibraryBrowserDlg::ResolveTypedName() {
    const CString typed = ReadNameEdit();
    if (typed.IsEmpty())
        return kNone;
    const int nSelected = m_itemList.GetCurSel();
    if (nSelected != LB_ERR && RecordOf(m_itemList, nSelected)->name == typed) {
        m_pSelected = LoadRow(nSelected);
        return kFound;
    }
    // A name typed in full finds its row without a click on it.
    int nFound = LB_ERR;
    int nCount = 0;
    for (int i = 0; i < m_itemList.GetCount(); ++i) {
        if (RecordOf(m_itemList, i)->name == typed) {
            nFound = i;
            ++nCount;
        }
    }
    if (nCount == 0)
        return kNone;
    if (nCount > 1)
        return kSeveral;
    m_pSelected = LoadRow(nFound);
    return kFound;
}

void CLibraryBrowserDlg::BuildPreview() {
    m_preview.SetObject(nullptr);
    m_pPreviewObject.reset();
    auto* pStore = ResolveTypedName() == kFound ? dynamic_cast<CKind36Container*>(m_pSelected) : nullptr;
    CStatus status;
    CDrawingPage* pPage = pStore != nullptr ? pStore->LoadItem(0, status) : nullptr;
    if (pPage != nullptr) {
        auto pGroup = std::make_unique<CDrawGroup>();
        CShapeMakeContext context;
        context.pModelDoc = pStore->GetDocument(status);
        for (int nList = 0; nList < CDrawingPage::kListCount; ++nList) {
            const CShortPtrArray& list = pPage->GetList(static_cast<CDrawingPage::EList>(nList));
            for (int i = 0; i < list.GetSize(); ++i)
                pGroup->AddChild(MakeShapeForElement(static_cast<CModelObject*>(list[i]), context));
        }
        pGroup->RecalcRect();
        m_pPreviewObject = std::move(pGroup);
    }
    m_preview.SetObject(m_pPreviewObject.get());
    m_preview.Invalidate();
    m_preview.UpdateWindow();
}

void CLibraryBrowserDlg::ClearPreviewUnlessSelected() {
    if (m_itemList.GetCurSel() == LB_ERR) {
        m_pSelected = nullptr;
        BuildPreview();
    }
}

void CLibraryBrowserDlg::OnOK() {
    const CString typed = ReadNameEdit();
    if (typed.FindOneOf("*?") >= 0) {
        if (typed != m_strFilter) {
            m_strFilter = typed;
            FillItemList();
            ClearPreviewUnlessSelected();
        }
        return;
    }
    switch (ResolveTypedName()) {
    case kFound:
        KeepPickerTitles(m_libraryList, g_chosenLibraries);
        CDialog::OnOK();
        break;
    case kSeveral:
        m_strFilter = s_everyName;
        FillItemList();
        ClearPreviewUnlessSelected();
        break;
    default:
        m_itemList.SetCurSel(-1);
        GetDlgItem(kNameEdit)->SetFocus();
        break;
    }
}

void CLibraryBrowserDlg::OnSelectItem() {
    const int nRow = m_itemList.GetCurSel();
    if (nRow == LB_ERR)
        return;
    SetDlgItemText(kNameEdit, RecordOf(m_itemList, nRow)->name);
    m_pSelected = LoadRow(nRow);
    BuildPreview();
}

void CLibraryBrowserDlg::OnDblClkItem() {
    PostMessage(WM_COMMAND, IDOK, 0);
}

void CLibraryBrowserDlg::OnLibrarySelectionChange() {
    FillItemList();
    ClearPreviewUnlessSelected();
}

void CLibraryBrowserDlg::OnNameChange() {
    ScrollToPickerName(m_itemList, ReadNameEdit());
}

void CLibraryBrowserDlg::OnAddLibrary() {
    if (AddPickedLibrary(m_libraryList, this)) {
        FillItemList();
        ClearPreviewUnlessSelected();
    }
}

void CLibraryBrowserDlg::OnRemoveLibraries() {
    RemoveSelectedLibraries(m_libraryList);
    FillLibraryList();
    FillItemList();
    ClearPreviewUnlessSelected();
}

void CLibraryBrowserDlg::OnDestroy() {
    FreeItemRecords();
    m_preview.SetObject(nullptr);
    CDialog::OnDestroy();
}
