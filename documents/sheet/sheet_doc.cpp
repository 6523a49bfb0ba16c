// The sheet document: opening from a shape reference, the title, closing, saving, the notices of
#include "documents/sheet/sheet_doc.h"

#include "documents/design/design_doc.h"
#include "foundation/resource_text.h"

#include "app/design_app.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/named_collection.h"
#include "foundation/path_name.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/zone_frame.h"
#include "params/items/enum_prop_item.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/sets/param_set.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/windows/wnd.h"
#include "resources/editor_ids.h"
#include "resources/frame_ids.h"
#include "storage/stored_item_container.h"

// Shows one page of a design as a sheet document, opened from a reference to the page object and
// not from a file. OpenShapeRef is the centre: open requests, ShowThrough and the refresh after a
// design change end there, and it rebuilds the shapes, then updates views, title and modified
// flag. The page data stays in the design object, so the accessors read it there and use fixed
// values when there is none. An optional instance context tells which placed instance the sheet is
// seen through; its number is noted before a design change and looked up after it. Saving goes to
// the owning project if there is one, else through the engine.
IMPLEMENT_DYNAMIC(CShapeRef, CObject)
IMPLEMENT_DYNCREATE(CSheetDoc, CSheetDocBase)

BEGIN_MESSAGE_MAP(CSheetDoc, CSheetDocBase)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_SHEET_NEW, NewSheet)
ON_COMMAND(ID_FILE_PAGE_SETUP, PageSetup)
ON_UPDATE_COMMAND_UI(ID_FILE_PAGE_SETUP, OnUpdatePageSetup)
ON_COMMAND(ID_SHEET_NOTICE, OnSheetNotice)
ON_COMMAND(ID_SHEET_MAIN_LAYER, OnLayerMain)
ON_COMMAND(ID_SHEET_SECOND_LAYER, OnLayerSecond)
ON_UPDATE_COMMAND_UI(ID_SHEET_MAIN_LAYER, OnUpdateLayerMain)
ON_UPDATE_COMMAND_UI(ID_SHEET_SECOND_LAYER, OnUpdateLayerSecond)
ON_COMMAND(ID_SHEET_EDIT_IN_PLACE, EditInPlace)
ON_UPDATE_COMMAND_UI(ID_SHEET_EDIT_IN_PLACE, OnUpdateEditInPlace)
ON_COMMAND(ID_SHEET_OPEN_DEFINITION, OpenUnresolvedDefinition)
ON_UPDATE_COMMAND_UI(ID_SHEET_OPEN_DEFINITION, OnUpdateOpenUnresolvedDefinition)
END_MESSAGE_MAP()

namespace {

// Keys for looking up items in the settings collections. RefreshSettingsCollections creates the
// items for 2312 and 6223; the other four are sought in the collection that GetSettingsCollection
// returns.
constexpr DWORD kSetting2312 = 2312;
constexpr DWORD kSetting6223 = 6223;
constexpr DWORD kColorSetting = 6219;
constexpr DWORD kSetting6220 = 6220;
constexpr DWORD kSetting6221 = 6221;
constexpr DWORD kSetting6222 = 6222;

// Null when there is no main window or it is of another class, so callers have to test the result.
CMainFrameEx* MainFrame() {
    return dynamic_cast<CMainFrameEx*>(AfxGetMainWnd());
}

} // namespace

CSheetDoc::CSheetDoc() = default;

CSheetDoc::~CSheetDoc() {
    // A document can be destroyed while the frame is being torn down, so both the frame and the
    // window handle of its status bar are checked before the panes are cleared.
    if (CMainFrameEx* pFrame = MainFrame(); pFrame != nullptr && pFrame->GetStatusBar().m_hWnd != nullptr) {
        pFrame->ClearStatusPane(1);
        pFrame->ClearExtraPane();
    }
}

CModelObject* CSheetDoc::GetDesignObject() {
    return m_pDesignObject;
}

// The lookup status is not passed on: callers can judge only by whether the pointer is null.
CModelDocument* CSheetDoc::GetModelDocument() {
    if (m_pDesignObject == nullptr)
        return nullptr;
    CStatus status;
    return m_pDesignObject->GetDocument(status);
}

CPageOwner* CSheetDoc::GetModelOwner() const {
    return m_pDesignObject != nullptr ? m_pDesignObject->GetOwner() : nullptr;
}

// Null also when a model exists but is of another class, so callers use the result as a test of
// the design's format.
CAltFormatDocument* CSheetDoc::GetAltDocument() {
    return dynamic_cast<CAltFormatDocument*>(GetModelDocument());
}

CChildItem* CSheetDoc::GetCurrentItem() const {
    auto* pAlt = const_cast<CSheetDoc*>(this)->GetAltDocument();
    // The stored pointer is compared by generation and never followed here. An item kept at
    // generation 4 is answered as null once the tree is at 5.
    return pAlt != nullptr && pAlt->GetHierarchyGeneration() == m_nCurrentItemGeneration ? m_pCurrentItem
                                                                                         : nullptr;
}

// The item is kept with the generation of the tree it belongs to: a replaced tree took it along.
void CSheetDoc::SetCurrentItem(CChildItem* pItem) {
    // Without such a document there is no generation to check the item against, so the item is
    // dropped too.
    CAltFormatDocument* pAlt = GetAltDocument();
    m_pCurrentItem = pAlt != nullptr ? pItem : nullptr;
    m_nCurrentItemGeneration = pAlt != nullptr ? pAlt->GetHierarchyGeneration() : 0;
}

// ---- Open and close ---------------------------------------------------------------------

BOOL CSheetDoc::OnOpenRequest(const CDocOpenRequest& request) {
    // A missing record and a record of another class both give null here, and the request is
    // refused.
    const auto* pRef = dynamic_cast<const CShapeRef*>(request.GetRecord());
    return pRef != nullptr ? OpenShapeRef(*pRef) : FALSE;
}

BOOL CSheetDoc::OnOpenDocument(LPCSTR) {
    // A sheet lives inside its design: no file is a sheet document of its own.
    return FALSE;
}

// Opens a page for the first time and also rebuilds the one already shown. A reference without a
// design object is refused before any member changes, so the sheet keeps what it had.
BOOL CSheetDoc::OpenShapeRef(const CShapeRef& ref) {
    if (ref.m_pDesignObject == nullptr)
        return FALSE;
    m_pInstanceContext = ref.m_pInstanceContext;
    m_pDesignDoc = ref.m_pDesignDoc;
    // A refresh of the same page keeps the settings the sheet holds.
    const BOOL bNewObject = ref.m_pDesignObject != m_pDesignObject || m_pSheetSettings == nullptr;
    // The comparison for bNewObject has to come before this point, while the members still
    // describe the page shown until now.
    DeleteAllObjects();
    BuildShapes(ref.m_pDesignObject);
    // Done before UpdateTitle, which may read the current item. With no context the current item
    // is left as it was.
    if (auto* pContextItem = dynamic_cast<CChildItem*>(m_pInstanceContext))
        SetCurrentItem(pContextItem);
    if (bNewObject)
        RefreshSettingsCollections();
    UpdateAllViews(nullptr, m_pInstanceContext != nullptr ? LPARAM(kHintInstanceSheet) : LPARAM(0), nullptr);
    UpdateTitle();
    // Building the shapes is not an edit, so the flag is cleared last. A caller that must keep
    // unsaved edits marked has to save the flag and put it back, as RefreshAll does.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Builds the title from design name, instance path and page name. With file name amp.dsn, path A/B
// and page P1 it reads "amp.dsn - A/B : P1"; with no instance it reads "amp.dsn - P1".
void CSheetDoc::UpdateTitle() {
    CString title;
    if (CModelDocument* pModel = GetModelDocument()) {
        const CString& path = pModel->GetPathName();
        const CPathName name(path);
        title = CanOpenFile(path, 0) ? name.GetFileName() : name.m_strTitle;
    }
    title += " - ";
    // The context wins over the current item, which is only the fallback and is null once its tree
    // has been replaced.
    auto* pShownAs = dynamic_cast<CChildItem*>(m_pInstanceContext);
    if (pShownAs == nullptr)
        pShownAs = GetCurrentItem();
    if (pShownAs != nullptr) {
        // The path from the top: the same block placed twice shows as two different instances.
        CStatus status;
        CString path = pShownAs->GetPathText(status, '/');
        if (path.IsEmpty())
            path = pShownAs->GetName(status);
        // Runs after the fallback to the plain name, so backslashes are turned round in either
        // text.
        path.Replace('\\', '/');
        title += path;
        title += " : ";
    }
    if (m_pDesignObject != nullptr)
        title += m_pDesignObject->GetPageName();
    SetTitle(title);
}

// Undoes the sheet's ties while its members can still be read, and only then lets the base class
// close the document. The project pointer is held in a local because it is needed after that.
void CSheetDoc::OnCloseDocument() {
    ClosePropertiesWindow();
    auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc);
    if (pProject != nullptr)
        pProject->RemoveSheetDocument(this);
    if (m_pInPlaceDoc != nullptr) {
        // The member is cleared before the other document closes, so code that reaches this sheet
        // during that close no longer finds the pointer.
        CDocument* pInPlace = m_pInPlaceDoc;
        m_pInPlaceDoc = nullptr;
        pInPlace->OnCloseDocument();
    }
    SetLastCommand(nullptr);
    // What a project would be handed back, chosen before the document goes: nothing for a sheet
    // shown through an instance context or one left unchanged.
    CModelObject* pRelease = m_pInstanceContext == nullptr && IsModified() ? m_pDesignObject : nullptr;
    if (pProject != nullptr && !pProject->IsNoticeSuppressed())
        pProject->SendSelectionToOthers();
    CSheetDocBase::OnCloseDocument();
    // This document is gone: only the values saved above are used.
    if (pProject != nullptr && pRelease != nullptr)
        pProject->ReleaseElement(pRelease);
}

// ---- Save -------------------------------------------------------------------------------

void CSheetDoc::CommitEdits(CStatus& status) {
    status.Clear();
    auto* pContainer = m_pDesignObject != nullptr
                           ? dynamic_cast<CStoredItemContainer*>(m_pDesignObject->GetOwner())
                           : nullptr;
    if (pContainer == nullptr || IsReadOnly() || !IsModified())
        return;
    // The page object is told first, and a failure there stops the commit, so the container does
    // not take the item.
    m_pDesignObject->NotifyChanged(status);
    if (!status.IsFailure())
        pContainer->CommitItem(status, m_pDesignObject);
}

BOOL CSheetDoc::SaveSheet() {
    // The project commits its open sheets when it saves: both windows' Save are one save.
    if (auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc))
        return pProject->DoFileSave();
    // Each failing step throws, so one handler reports them all and returns FALSE. The modified
    // flag is cleared only after this block, so after a failure CommitEdits still sees the sheet
    // as changed on the next try.
    try {
        CModelDocument* pModel = GetModelDocument();
        if (m_pDesignObject == nullptr || pModel == nullptr)
            ThrowStatusException(CStatus(WD_E_NOT_FOUND));
        CStatus status;
        // Has to precede the engine's save, since this is what hands the page's edits to the
        // container.
        CommitEdits(status);
        if (status.IsFailure())
            ThrowStatusException(status);
        CDesignApp* pApp = GetDesignApp();
        CModelEngine* pEngine = pApp != nullptr ? pApp->GetEngine() : nullptr;
        if (pEngine == nullptr)
            ThrowStatusException(CStatus(WD_E_NOT_FOUND));
        status = pEngine->SaveAltFormatDocument(pModel);
        if (status.IsFailure())
            ThrowStatusException(status);
    } catch (CException* pException) {
        ReportCommandException(pException, 6530);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CSheetDoc::OnFileSave() {
    // The question is asked only for a sheet shown through an instance, and any answer but OK
    // leaves without saving. SaveSheet itself does not ask, so a direct call skips this.
    if (m_pInstanceContext != nullptr && AfxMessageBox(7062, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    SaveSheet();
}

// ---- Design change notices --------------------------------------------------------------

void CSheetDoc::OnBeforeDesignChange(int nKind, CModelObject*) {
    // OnAfterDesignChange does not rebuild the sheet for this kind, so the running command and the
    // noted number can stay.
    if (nKind == 13)
        return;
    SetLastCommand(nullptr);
    // The change may replace the hierarchy the context belongs to: its number finds it again.
    auto* pContextItem = dynamic_cast<CChildItem*>(m_pInstanceContext);
    // -1 stands for no context, and OnAfterDesignChange then skips the search.
    m_nInstanceContextIndex = pContextItem != nullptr ? pContextItem->GetNumber() : -1;
}

BOOL CSheetDoc::OnAfterDesignChange(int nKind, CModelObject* pObject) {
    // Taken before the refresh. It is also the answer to the caller: whether the sheet has a page
    // object with an owner.
    const BOOL bHeld = m_pDesignObject != nullptr && m_pDesignObject->GetOwner() != nullptr;
    if (nKind == 13) {
        if (pObject == m_pDesignObject)
            UpdateTitle();
    } else if (nKind == 16) {
        // The design was saved: its name may be new, the sheet is as it was.
        UpdateTitle();
        return bHeld;
    } else {
        // The context must be found before RefreshAll, which passes the member on to OpenShapeRef
        // and would otherwise use the pointer from before the change.
        if (m_nInstanceContextIndex != -1)
            FindContextAgain();
        RefreshAll();
    }
    // Set after RefreshAll, because that puts the earlier flag back and would undo it.
    if (bHeld)
        SetModifiedFlag(TRUE);
    return bHeld;
}

void CSheetDoc::FindContextAgain() {
    CAltFormatDocument* pAlt = GetAltDocument();
    CStatus status;
    CChildItem* pItem = pAlt != nullptr ? pAlt->GetItem(m_nInstanceContextIndex, status) : nullptr;
    // An instance that is gone leaves the sheet showing its definition.
    m_pInstanceContext = dynamic_cast<CHierarchyContext*>(pItem);
    SetCurrentItem(m_pInstanceContext != nullptr ? pItem : nullptr);
}

// Null, or an item that is no hierarchy context, switches the sheet back to its plain definition.
void CSheetDoc::ShowThrough(CChildItem* pItem) {
    m_pInstanceContext = dynamic_cast<CHierarchyContext*>(pItem);
    SetCurrentItem(m_pInstanceContext != nullptr ? pItem : nullptr);
    RefreshAll();
}

void CSheetDoc::RefreshAll() {
    // Saved here because OpenShapeRef clears the flag, and a redraw must not make unsaved edits
    // look saved.
    const BOOL bModified = IsModified();
    // The tool and the highlight go before the shapes are deleted, so that neither is left working
    // on a deleted shape.
    if (m_pHighlight != nullptr) {
        DropActiveTool();
        SetHighlight(nullptr);
    }
    if (m_pDesignObject != nullptr)
        OpenShapeRef(CShapeRef(m_pDesignObject, m_pInstanceContext, m_pDesignDoc));
    // Runs on the rebuilt sheet and before the flag is restored, so whatever it does to the flag
    // does not last.
    RefreshLabelTexts();
    SetModifiedFlag(bModified);
}

// Replaces all three collections, which frees the old ones and puts 2312 back to 10 and 6223 back
// to 0. That is why OpenShapeRef calls it only for a new page object or when no settings exist
// yet.
void CSheetDoc::RefreshSettingsCollections() {
    if (m_pDesignObject == nullptr)
        return;
    m_pSheetSettings = std::make_unique<CNamedCollection>(m_pDesignObject->GetKindName());
    m_pSheetSettings->AddItem(new CNumberPropItem(LoadText(2362), 10, nullptr, kSetting2312), FALSE);
    CString containerName = "Container";
    m_pContainerSettings = std::make_unique<CNamedCollection>(containerName);
    CModelDocument* pModel = GetModelDocument();
    m_pDesignSettings =
        std::make_unique<CNamedCollection>(pModel != nullptr ? pModel->GetKindName() : CString("Design"));
    m_pDesignSettings->AddItem(new CNumberPropItem("Design option", 0, nullptr, kSetting6223), FALSE);
}

// ---- Settings ---------------------------------------------------------------------------

CSize CSheetDoc::GetPaperSize() const {
    if (m_pDesignObject == nullptr)
        return CSize(kDefaultPaperWidth, kDefaultPaperHeight);
    const SIZE area = m_pDesignObject->GetPrintableArea(false);
    return CSize(area.cx, area.cy);
}

void CSheetDoc::SetPaperSize(CSize size) {
    if (m_pDesignObject == nullptr)
        return;
    CStatus status;
    // The page takes the size first, since the frame is then fitted to the page and the views
    // redraw from both.
    m_pDesignObject->SetPaperSize(status, size.cx, size.cy);
    // The page frame stands on the paper's edges: it follows the new size.
    if (auto* pFrame = dynamic_cast<CZoneFrame*>(GetPageFrameShape()))
        pFrame->FitToPage();
    UpdateAllViews(nullptr, kHintPageSize, nullptr);
}

// The shape supplies its own rectangle, so the pointer must not be null.
void CSheetDoc::InvalidateShape(const CDrawObj* pShape, BOOL bRedraw, BOOL bUpdateCounts) {
    CRect rect;
    pShape->GetInvalidRect(&rect);
    InvalidateRect(&rect, bRedraw, bUpdateCounts);
}

double CSheetDoc::GetUnitsFactor() const {
    return m_pDesignObject != nullptr ? m_pDesignObject->GetUnitsFactor() : 1.0;
}

// The value is the page's units per inch, with 100.0 standing in when no page is open.
double CSheetDoc::GetUnitsPerPixelX() const {
    return m_pDesignObject != nullptr ? m_pDesignObject->GetUnitsPerInch() : 100.0;
}

// The number in these names is 128 plus four times the index into display: 0 gives 128, 2 gives
// 136, 3 gives 140 and 4 gives 144. Keep the pairs together when changing one.
int CSheetDoc::GetPageWord128() const {
    return m_pDesignObject != nullptr ? m_pDesignObject->GetRecord().display[0] : 0;
}

int CSheetDoc::GetPageWord140() const {
    return m_pDesignObject != nullptr ? m_pDesignObject->GetRecord().display[3] : 0;
}

int CSheetDoc::GetPageWord144() const {
    return m_pDesignObject != nullptr ? m_pDesignObject->GetRecord().display[4] : 0;
}

int CSheetDoc::GetPageWord136() const {
    return m_pDesignObject != nullptr ? m_pDesignObject->GetRecord().display[2] : 0;
}

void CSheetDoc::SetPageWord136(int nValue) {
    if (m_pDesignObject == nullptr)
        return;
    m_pDesignObject->SetAttr136(nValue);
    UpdateAllViews(nullptr, kHintCurrentPart, nullptr);
}

// The two numbers are ignored: a redraw goes to all views or does not happen.
void CSheetDoc::RequestRedraw(int, int, BOOL bRedraw) {
    if (bRedraw)
        UpdateAllViews(nullptr, kHintUnitDivisor, nullptr);
}

int CSheetDoc::GetSetting2312() const {
    const auto* pItem = FindSetItem<CIntegerPropItem>(m_pSheetSettings.get(), kSetting2312);
    // The same 10 that RefreshSettingsCollections starts the item with, so the answer does not
    // change when the collection is first made.
    return pItem != nullptr ? pItem->GetValue() : 10;
}

void CSheetDoc::SetSetting2312(int nValue, BOOL bRedraw) {
    // Without the item the value is dropped, yet the views are still told when a redraw was asked
    // for.
    if (auto* pItem = FindSetItem<CIntegerPropItem>(m_pSheetSettings.get(), kSetting2312))
        pItem->SetValue(nValue);
    if (bRedraw)
        UpdateAllViews(nullptr, kHintUnitDivisor, nullptr);
}

int CSheetDoc::GetSetting6223() const {
    // A design of the second format keeps the value itself (its information page shows it).
    CStatus status;
    if (const auto* pDesign = dynamic_cast<const CAltFormatDocument*>(
            m_pDesignObject != nullptr ? m_pDesignObject->GetDocument(status) : nullptr))
        return pDesign->GetSettingValue();
    const auto* pItem = FindSetItem<CIntegerPropItem>(m_pDesignSettings.get(), kSetting6223);
    return pItem != nullptr ? pItem->GetValue() : 0;
}

// Writes to two places: the design gets only 0 or 1, the collection item the number as given. For
// 5 the design stores 1 and the item 5, and GetSetting6223 asks the design first.
void CSheetDoc::SetSetting6223(int nValue, BOOL bRedraw) {
    if (auto* pDesign = dynamic_cast<CAltFormatDocument*>(GetModelDocument())) {
        CStatus status;
        pDesign->SetSettingValue(status, nValue != 0 ? 1 : 0);
    }
    if (auto* pItem = FindSetItem<CIntegerPropItem>(m_pDesignSettings.get(), kSetting6223))
        pItem->SetValue(nValue);
    if (bRedraw)
        UpdateAllViews(nullptr, kHintUnitDivisor, nullptr);
}

void CSheetDoc::SetSetting6219(int nValue) {
    // Only the low byte is kept: 300 would be stored as 44.
    if (auto* pItem = FindSetItem<CChoicePropItem>(GetSettingsCollection(), kColorSetting))
        pItem->SetValue(static_cast<BYTE>(nValue));
}

void CSheetDoc::SetSetting6220(int nValue) {
    if (auto* pItem = FindSetItem<CChoicePropItem>(GetSettingsCollection(), kSetting6220))
        pItem->SetValue(static_cast<BYTE>(nValue));
}

int CSheetDoc::GetSetting6221() const {
    const auto* pItem = FindSetItem<CListPropItemA>(GetSettingsCollection(), kSetting6221);
    return pItem != nullptr ? pItem->GetValueForText(nullptr) : 0;
}

int CSheetDoc::GetSetting6222() const {
    const auto* pItem = FindSetItem<CListPropItemB>(GetSettingsCollection(), kSetting6222);
    return pItem != nullptr ? pItem->GetFillType() : 0;
}

int CSheetDoc::GetDefaultColor(int nShapeType) const {
    const auto* pItem = FindSetItem<CChoicePropItem>(GetSettingsCollection(), kColorSetting);
    // The byte is read as signed, so a stored 255 compares as -1. A missing item counts as the
    // default value and leads to the table below.
    const int nSetting = pItem != nullptr ? static_cast<signed char>(pItem->GetValue()) : kColorDefaultValue;
    if (nSetting != kColorDefaultValue)
        return nSetting;
    // Reached only when no colour of its own is set. The 0xff.. cases are positive 16-bit numbers
    // held in an int: 0xfffe matches 65534, while a sign-extended -2 would fall to the default
    // 213.
    switch (nShapeType) {
    case 2137:
    case 2145:
        return 224;
    case 0xffef:
    case 0xfff1:
    case 0xfff5:
    case 0xfffd:
    case 0xfffe:
        return 233;
    case 0xfff0:
    case 0xfffb:
        return 225;
    case 0xfff2:
        return 237;
    case 0xfff3:
        return 228;
    case 0xfff4:
    case 0xfff6:
    case 0xfffc:
        return 234;
    case 0xfff7:
    case 0xfff8:
        return 227;
    case 0xfff9:
        return 239;
    case 0xfffa:
        return 229;
    default:
        return 213;
    }
}

BOOL CSheetDoc::GetDisplayState() const {
    return FALSE;
}

// Takes the setting from the template with id 4003 and not from an open sheet. A missing item or a
// stored 0 gives factor 1, any other value gives 10.
int GetSheetSetting2304Factor() {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4003);
    const auto* pItem = FindSetItem<CChoicePropItem>(
        pTemplate != nullptr ? pTemplate->GetSettingsCollection() : nullptr, 2304);
    return pItem != nullptr && pItem->GetValue() != 0 ? 10 : 1;
}
