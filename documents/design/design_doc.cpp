/*
 * Ties one loaded design to the framework's document: it creates or opens the design through the
 * engine, shows it as a tree of lines and closes it again. The design is held in m_pModelDocument
 * or m_pAltDocument according to its format, and RebuildTree turns whichever is set into lines.
 * Sheet documents opened from the tree are kept in m_sheetDocs and are closed before the design
 * goes back to the engine. The modified flag is worked out anew around each clearing of the lines,
 * so the order of those steps matters.
 */
#include "documents/design/design_doc.h"

#include "app/design_app.h"
#include "app/doc_object_ref.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "app/progress.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dialogs/design_names.h"
#include "dialogs/new_elements.h"
#include "documents/design/design_file_open.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_doc_base.h"
#include "documents/tree/tree_node.h"
#include "elements/pages/drawing_page.h"
#include "exchange/file_type.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "graphics/text/text_item.h"
#include "params/sets/design_settings.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/win_app.h"
#include "resources/editor_ids.h"
#include "resources/project_ids.h"
#include "storage/stored_item_container.h"
#include "storage/stream_io.h"

// A document template creates the object through its runtime class, which needs the constructor
// without arguments.
IMPLEMENT_DYNCREATE(CDesignDoc, CDocBase2)

BEGIN_MESSAGE_MAP(CDesignDoc, CDocBase2)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_CONVERT_EXPORT_TABLE, OnExportTabText)
ON_UPDATE_COMMAND_UI(ID_CONVERT_EXPORT_TABLE, OnUpdateTabText)
ON_COMMAND(ID_CONVERT_IMPORT_TABLE, OnImportTabText)
ON_UPDATE_COMMAND_UI(ID_CONVERT_IMPORT_TABLE, OnUpdateTabText)
ON_COMMAND(ID_CONVERT_PARTS_LIST, OnRecordExport)
ON_UPDATE_COMMAND_UI(ID_CONVERT_PARTS_LIST, OnUpdateRecordExport)
ON_COMMAND(ID_CONVERT_PARTS_POSITIONS, OnRecordExport2)
ON_UPDATE_COMMAND_UI(ID_CONVERT_PARTS_POSITIONS, OnUpdateRecordExport)
ON_COMMAND(ID_CONVERT_KEYWORD_IMPORT, OnKeywordImport)
ON_UPDATE_COMMAND_UI(ID_CONVERT_KEYWORD_IMPORT, OnUpdateKeywordImport)
ON_COMMAND(ID_CONVERT_KEYWORD_TABLE, OnKeywordImportDirect)
ON_UPDATE_COMMAND_UI(ID_CONVERT_KEYWORD_TABLE, OnUpdateKeywordImportDirect)
ON_COMMAND(ID_CONVERT_DESIGN_CHECK, OnDesignCheckReport)
ON_UPDATE_COMMAND_UI(ID_CONVERT_DESIGN_CHECK, OnUpdateDesignCheck)
ON_COMMAND(ID_CONVERT_REMOVE_MARKERS, OnRemoveCheckMarkers)
ON_UPDATE_COMMAND_UI(ID_CONVERT_REMOVE_MARKERS, OnUpdateDesignCheck)
ON_COMMAND(ID_CONVERT_NUMBER_REFERENCES, OnReferenceNumbering)
ON_UPDATE_COMMAND_UI(ID_CONVERT_NUMBER_REFERENCES, OnUpdateReferenceNumbering)
ON_COMMAND(ID_CONVERT_SHEET_TEXTS, OnSheetTextExport)
ON_UPDATE_COMMAND_UI(ID_CONVERT_SHEET_TEXTS, OnUpdateSheetTextExport)
ON_COMMAND(ID_CONVERT_EXPORT_DESIGN, OnExportDesign)
ON_UPDATE_COMMAND_UI(ID_CONVERT_EXPORT_DESIGN, OnUpdateExportDesign)
ON_COMMAND(ID_DESIGN_NEW_LIKE_THIS, OnNewDesignLikeThis)
ON_UPDATE_COMMAND_UI(ID_DESIGN_NEW_LIKE_THIS, OnUpdateAlways)
ON_COMMAND(ID_DESIGN_NEW_CONTAINER, OnNewItemContainer)
ON_UPDATE_COMMAND_UI(ID_DESIGN_NEW_CONTAINER, OnUpdateAlways)
ON_COMMAND(ID_DESIGN_NEW_CHILDREN, OnNewChildItems)
ON_UPDATE_COMMAND_UI(ID_DESIGN_NEW_CHILDREN, OnUpdateNewChildItems)
ON_COMMAND(ID_DESIGN_OPEN_SHEET, OnOpenSheet)
ON_UPDATE_COMMAND_UI(ID_DESIGN_OPEN_SHEET, OnUpdateOpenSheet)
ON_COMMAND(ID_DESIGN_OPEN_SHEET2, OnOpenSheet2)
ON_UPDATE_COMMAND_UI(ID_DESIGN_OPEN_SHEET2, OnUpdateOpenSheet)
ON_COMMAND(ID_DESIGN_NOTICE, OnShowNotice)
ON_UPDATE_COMMAND_UI(ID_DESIGN_NOTICE, OnUpdateAlways)
ON_COMMAND(ID_DESIGN_NOTICE2, OnShowNotice2)
ON_UPDATE_COMMAND_UI(ID_DESIGN_NOTICE2, OnUpdateAlways)
ON_COMMAND(ID_DESIGN_LIST_CLOSE, OnListClose)
ON_UPDATE_COMMAND_UI(ID_DESIGN_LIST_CLOSE, OnUpdateListClose)
ON_COMMAND(ID_DESIGN_RENAME, OnRenameEntries)
ON_UPDATE_COMMAND_UI(ID_DESIGN_RENAME, OnUpdateRenameEntries)
ON_COMMAND(ID_DESIGN_MODE1, OnSwitchToMode1)
ON_UPDATE_COMMAND_UI(ID_DESIGN_MODE1, OnUpdateSwitchToMode1)
ON_COMMAND(ID_DESIGN_MODE2, OnSwitchToMode2)
ON_UPDATE_COMMAND_UI(ID_DESIGN_MODE2, OnUpdateSwitchToMode2)
ON_COMMAND(ID_DESIGN_DOCUMENT_INFO, OnDocumentInfo)
ON_UPDATE_COMMAND_UI(ID_DESIGN_DOCUMENT_INFO, OnUpdateDocumentInfo)
ON_COMMAND(ID_DESIGN_REMOVE_STORED, OnRemoveStoredElement)
ON_UPDATE_COMMAND_UI(ID_DESIGN_REMOVE_STORED, OnUpdateRemoveStoredElement)
ON_COMMAND(ID_DESIGN_NAME_PAIR, OnNamePairDialog)
ON_UPDATE_COMMAND_UI(ID_DESIGN_NAME_PAIR, OnUpdateNamePairDialog)
ON_COMMAND(ID_DESIGN_SET_CURRENT, OnSetCurrentItem)
ON_UPDATE_COMMAND_UI(ID_DESIGN_SET_CURRENT, OnUpdateSetCurrentItem)
ON_COMMAND(ID_DESIGN_SAVE_ALL, OnSaveAllDesigns)
ON_UPDATE_COMMAND_UI(ID_DESIGN_SAVE_ALL, OnUpdateSaveAllDesigns)
ON_COMMAND(ID_DESIGN_EDIT_LINK, OnEditListLink)
ON_UPDATE_COMMAND_UI(ID_DESIGN_EDIT_LINK, OnUpdateEditListLink)
ON_COMMAND(ID_DESIGN_RELOAD_LINKS, OnReloadListLinks)
ON_UPDATE_COMMAND_UI(ID_DESIGN_RELOAD_LINKS, OnUpdateReloadListLinks)
ON_COMMAND(ID_DESIGN_LINK_TO_LIST, OnLinkToNamedList)
ON_UPDATE_COMMAND_UI(ID_DESIGN_LINK_TO_LIST, OnUpdateEditListLink)
END_MESSAGE_MAP()

namespace {

constexpr UINT kNewDesignFailed = 6602;
constexpr UINT kBadSignature = 3220;
constexpr UINT kOpenProgressTitle = 6616;
constexpr UINT kOpenProgressText = 6617;
// LoadDesign compares a failed status with this id: such a failure gets its own message, and other
// failed statuses are thrown.
constexpr WORD kBadSignatureId = 0x0c94;

// The names a new design takes when none are given.
constexpr char kDefaultContainerName[] = "SCHEMATIC1";
constexpr char kDefaultSheetName[] = "PAGE1";

// The application's engine comes first and the global one is the fallback. The result can still be
// null, so callers test it.
CModelEngine* Engine() {
    CDesignApp* pApp = GetDesignApp();
    CModelEngine* pEngine = pApp != nullptr ? pApp->GetEngine() : nullptr;
    return pEngine != nullptr ? pEngine : g_modelEngine;
}

// Null without an application, and also when its main window is missing or of another class.
CMainFrameEx* MainFrame() {
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? dynamic_cast<CMainFrameEx*>(pApp->GetMainWnd()) : nullptr;
}

// The file title of a path or name: no folder, no extension.
CString FileTitle(LPCSTR lpszPath) {
    return CPathName(lpszPath).m_strTitle;
}

} // namespace

CDesignDoc::CDesignDoc() {
    m_nKindsAllowed = kProjectSelectionMask;
    SetModifiedFlag(FALSE);
}

CDesignDoc::~CDesignDoc() {
    // The name pair dialog goes first, while the design is still loaded.
    CloseNamePairDialog();
    CloseLoadedDesign();
}

// Hands the design back to the engine, with a different call for each format. Both pointers end as
// null even without an engine, so calling this again does nothing.
void CDesignDoc::CloseLoadedDesign() {
    CModelEngine* pEngine = Engine();
    if (m_pAltDocument != nullptr) {
        if (pEngine != nullptr)
            pEngine->CloseAltDocument(m_pAltDocument);
        m_pAltDocument = nullptr;
    }
    if (m_pModelDocument != nullptr) {
        if (pEngine != nullptr)
            pEngine->CloseDocument(m_pModelDocument);
        m_pModelDocument = nullptr;
    }
}

// Does not return null: with no design loaded it throws. Code that wants to test for a design uses
// GetModelDocument and GetSecondFormatDocument instead.
CModelDocument* CDesignDoc::GetDesignDocument() const {
    if (m_pModelDocument != nullptr)
        return m_pModelDocument;
    if (m_pAltDocument != nullptr)
        return m_pAltDocument;
    ThrowAppError();
}

// ---- New design ---------------------------------------------------------------------------

CDesignDoc::CNewDesign CDesignDoc::CreateNewDesign(CModelEngine* pEngine, LPCSTR lpszName,
                                                   LPCSTR lpszSecondName, LPCSTR lpszSheetName) {
    // The three pointers are filled one after another. When the main item is not a container, the
    // document comes back with a null container and sheet, so callers have to test each pointer.
    CNewDesign result;
    // Null and an empty text both count as not given: a null second name becomes SCHEMATIC1. The
    // pointer is passed through without a copy, so the texts must last for the whole call.
    const auto orDefault = [](LPCSTR lpszText, LPCSTR lpszDefault) {
        return lpszText != nullptr && *lpszText != '\0' ? lpszText : lpszDefault;
    };
    try {
        if (pEngine == nullptr)
            ThrowAppError();
        CStatus status;
        CAltFormatDocument* pDocument = pEngine->CreateDocument(
            status, orDefault(lpszName, ""), orDefault(lpszSecondName, kDefaultContainerName), 9);
        if (status.IsFailure() || pDocument == nullptr)
            ThrowStatusException(status);
        // Stored before the steps that can still throw, so that the handler below knows which
        // document to close.
        result.pDocument = pDocument;
        if (CDesignApp* pApp = GetDesignApp(); pApp != nullptr && pApp->GetDesignSettings() != nullptr)
            pApp->GetDesignSettings()->ApplyDefaultDocSettings(pDocument);
        result.pContainer = dynamic_cast<CStoredItemContainer*>(pDocument->GetMainItem());
        if (result.pContainer != nullptr)
            result.pSheet =
                CreateChildWithDefaults(result.pContainer, orDefault(lpszSheetName, kDefaultSheetName));
    } catch (CException* pException) {
        ReportCommandException(pException, kNewDesignFailed);
        if (result.pDocument != nullptr)
            pEngine->CloseAltDocument(result.pDocument);
        // A fresh result, because the pointers in the old one belong to the document just closed.
        return CNewDesign();
    }
    return result;
}

// Makes one of two starting points: a model document alone when the frame's m_nNewDocFormat is not
// 0, otherwise a second-format document with one container and one sheet, which is opened at once.
// Failures come out as FALSE or as an exception, so a caller has to expect both.
BOOL CDesignDoc::OnNewDocument() {
    if (!CDocBase2::OnNewDocument())
        return FALSE;
    CModelEngine* pEngine = Engine();
    CString titleSource;
    CMainFrameEx* pFrame = MainFrame();
    if (pFrame != nullptr && pFrame->m_nNewDocFormat != 0) {
        CStatus status;
        m_pModelDocument = pEngine != nullptr ? pEngine->CreateModelDocument("", status) : nullptr;
        if (m_pModelDocument == nullptr)
            ThrowStatusException(status);
        if (CDesignApp* pApp = GetDesignApp(); pApp != nullptr && pApp->GetDesignSettings() != nullptr)
            pApp->GetDesignSettings()->ApplyRowTable(m_pModelDocument);
        titleSource = m_pModelDocument->GetPathName();
        RebuildTree(FALSE);
    } else {
        CNewDesign design = CreateNewDesign(pEngine, nullptr, nullptr, nullptr);
        if (design.pDocument == nullptr || design.pContainer == nullptr || design.pSheet == nullptr)
            return FALSE;
        // The member must be set before RebuildTree, which takes the design from it and would
        // otherwise leave the tree empty.
        m_pAltDocument = design.pDocument;
        RebuildTree(FALSE);
        // The container has a line only once the tree is built; a negative index means that none
        // was found.
        const int nLine = IndexOfItemOwner(design.pContainer);
        if (nLine < 0)
            ThrowAppError();
        CStringArray names;
        names.Add(design.pSheet->GetPageName());
        ExpandLine(GetNode(nLine), nLine, &names);
        if (OpenSheetDocument(design.pSheet, nullptr) == nullptr)
            ThrowAppError();
        titleSource = m_pAltDocument->GetPathName();
    }
    SetTitle(FileTitle(titleSource));
    // Comes after RebuildTree, which sets the flag from the design's own state; a new design is to
    // count as unsaved whatever that says.
    SetModifiedFlag(TRUE);
    return TRUE;
}

// ---- Open -----------------------------------------------------------------------------------

bool CDesignDoc::OpenStopped() {
    // The answer sticks: once Check has reported a stop, it is not asked again, and later calls
    // return true at once. Without a progress object the last answer stands.
    if (m_pOpenProgress != nullptr && !m_bOpenStopped)
        m_bOpenStopped = m_pOpenProgress->Check() != 0;
    return m_bOpenStopped;
}

BOOL CDesignDoc::OnOpenDocument(LPCSTR lpszPathName) {
    // The lines of a project are its tree, never the file's text: the base's open only empties it.
    DeleteContents();
    // The path is kept as it was passed in; SetPathName below uses the one the document reports.
    m_strOpenedPath = lpszPathName;
    m_pAltDocument = nullptr;
    m_pModelDocument = nullptr;
    const int nType = OpenCompoundStream(lpszPathName);
    wd_storage::ForgetFailedStream();
    // A large design shows its progress while its tree is made; Cancel there closes it again.
    CDelayedProgress progress(LoadText(kOpenProgressTitle), LoadText(kOpenProgressText));
    // The progress object is local, so the member pointing to it must be cleared on every way out,
    // exceptions included. Declared after the progress object, this scope is destroyed before it.
    struct COpenProgressScope {
        CDesignDoc& doc;
        ~COpenProgressScope() { doc.m_pOpenProgress = nullptr; }
    } scope{*this};
    m_pOpenProgress = &progress;
    // The flag keeps its value between calls, so a stop in an earlier open would otherwise end
    // this one too.
    m_bOpenStopped = false;
    try {
        if (!LoadDesign(lpszPathName, nType))
            return FALSE;
        CModelDocument* pDocument = GetDesignDocument();
        // TRUE also puts the path in the list of recent files.
        SetPathName(pDocument->GetPathName(), TRUE);
        const BOOL bBuilt = RebuildTree(FALSE);
        // A stop leaves the design loaded; the next DeleteContents or the destructor hands it back
        // to the engine.
        if (m_bOpenStopped)
            return FALSE;
        // Has to follow RebuildTree, which sets the flag itself, so that a design just opened
        // counts as unmodified.
        SetModifiedFlag(FALSE);
        if (bBuilt && m_nTreeMode == 3) {
            CStatus status;
            const CString name = pDocument->GetName(status);
            // A name that cannot be read only skips the remembering; the open still succeeds.
            if (!status.IsFailure())
                RememberDesignName(name);
        }
        return bBuilt;
    } catch (CException* pException) {
        ReportFailedOpen(lpszPathName, pException, nullptr);
        // Framework exceptions are thrown by pointer, and the handler that ends one releases it
        // with Delete.
        pException->Delete();
        return FALSE;
    }
}

// Fills one of the two design pointers according to the file type. FALSE ends the open without a
// further report from OnOpenDocument, while an exception is reported there.
BOOL CDesignDoc::LoadDesign(LPCSTR lpszPathName, int nType) {
    CModelEngine* pEngine = Engine();
    if (pEngine == nullptr)
        ThrowAppError();
    CStatus status;
    switch (nType) {
    case kDesignTypeAltVariant0:
    case kDesignTypeAltVariant1:
        // The exchange layer's reader of these variants is not there yet: it gives no design.
        return FALSE;
    case kDesignTypeAlt:
        m_pAltDocument = pEngine->OpenAltFormatDocument(lpszPathName, status);
        // This failure is shown here and returned as FALSE; thrown, it would be reported a second
        // time by OnOpenDocument.
        if (status.IsFailure() && status.GetMessageId() == kBadSignatureId) {
            ShowErrorId(kBadSignature, TRUE, nullptr);
            return FALSE;
        }
        if (status.IsFailure())
            ThrowStatusException(status);
        return m_pAltDocument != nullptr;
    case kDesignTypeModelVariant6:
    case kDesignTypeModelVariant7:
        m_pModelDocument = OpenDesignFile(lpszPathName, TRUE, nullptr);
        return m_pModelDocument != nullptr;
    case kDesignTypeModel:
        m_pModelDocument = pEngine->OpenDocument(lpszPathName, status);
        if (status.IsFailure() && status.GetMessageId() == kBadSignatureId) {
            ShowErrorId(kBadSignature, TRUE, nullptr);
            return FALSE;
        }
        if (status.IsFailure())
            ThrowStatusException(status);
        if (m_pModelDocument == nullptr)
            ThrowAppError();
        // The engine hands out a second-format document for a file of that format.
        if (auto* pAlt = dynamic_cast<CAltFormatDocument*>(m_pModelDocument)) {
            // The document moves to the other pointer instead of being held by both.
            // CloseLoadedDesign would otherwise close it twice, and the choice of tree in
            // RebuildTree depends on which pointer is set.
            m_pModelDocument = nullptr;
            m_pAltDocument = pAlt;
        }
        return TRUE;
    case kDesignTypeUnknown:
    case kDesignTypeUnreadable:
        ReportOpenFailure(DescribeUnopenedFile(lpszPathName));
        return FALSE;
    default:
        // 3 to 5: refused without a word.
        return FALSE;
    }
}

// ---- Close ----------------------------------------------------------------------------------

void CDesignDoc::CloseAllSheets() {
    // Each close takes the sheet out of the array; one that does not is taken out here.
    while (m_sheetDocs.GetSize() > 0) {
        // Working from the end keeps the other indexes valid. With three sheets nLast is 2; if the
        // close removes the sheet the size is 2 and the test below fails, otherwise the sheet is
        // removed there, without which the loop would not end.
        const INT_PTR nLast = m_sheetDocs.GetSize() - 1;
        auto* pSheet = static_cast<CDocument*>(m_sheetDocs.GetAt(nLast));
        pSheet->OnCloseDocument();
        if (m_sheetDocs.GetSize() > nLast && m_sheetDocs.GetAt(nLast) == pSheet)
            RemoveSheetDocument(pSheet);
    }
    m_sheetDocs.RemoveAll();
}

// Sheets and lines go before the design they were made from. The modified state is read while the
// design is still loaded, since with both pointers null it would be FALSE, but after the sheets
// have closed, so changes in a sheet do not count here.
void CDesignDoc::DeleteContents() {
    CloseAllSheets();
    const BOOL bModified = IsDesignModified();
    DeleteAllObjects();
    SetModifiedFlag(bModified);
    CloseLoadedDesign();
    DeleteAllObjects();
}

void CDesignDoc::OnCloseDocument() {
    // Done before the base's close, which can delete this object; nothing may use the document
    // after that call.
    DeleteContents();
    CDocBase2::OnCloseDocument();
}

// Empties the tree but keeps the design loaded. The state is read first because closing the sheets
// would lose the changes they report.
void CDesignDoc::ClearTree(BOOL bCloseSheets) {
    const BOOL bModified = IsDesignModified();
    DeleteAllObjects();
    if (bCloseSheets)
        CloseAllSheets();
    SetModifiedFlag(bModified);
}

// A second-format design answers for itself and its sheets are not asked. For a model document,
// one modified sheet is enough, even when the engine reports nothing unsaved.
BOOL CDesignDoc::IsDesignModified() const {
    CStatus status;
    if (m_pAltDocument != nullptr)
        return m_pAltDocument->HasUnsavedChanges(status);
    if (m_pModelDocument != nullptr && m_pModelDocument->HasUnsavedChanges(status))
        return TRUE;
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
        if (static_cast<CDocument*>(m_sheetDocs.GetAt(i))->IsModified())
            return TRUE;
    return FALSE;
}

// Goes through the open documents of template 4010 and compares model documents only, so a
// second-format design is not found. Null is refused at the start, as it would match any project
// that holds no model document.
BOOL CDesignDoc::IsModelDocumentInUse(const CModelDocument* pDocument) {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4010);
    if (pTemplate == nullptr || pDocument == nullptr)
        return FALSE;
    POSITION position = pTemplate->GetFirstDocPosition();
    while (position != nullptr) {
        auto* pProject = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position));
        if (pProject != nullptr && pProject->m_pModelDocument == pDocument)
            return TRUE;
    }
    return FALSE;
}

// ---- Rebuild --------------------------------------------------------------------------------

BOOL CDesignDoc::RebuildTree(BOOL bCloseSheets) {
    CWaitCursor wait;
    // Taken before the lines and sheets go, since a closed sheet can no longer report its changes.
    const BOOL bModified = IsDesignModified();
    DeleteAllObjects();
    if (bCloseSheets)
        CloseAllSheets();
    SetModifiedFlag(bModified);
    BOOL bResult = TRUE;
    if (m_pAltDocument != nullptr) {
        // Only this branch can make the result FALSE. A model document gives TRUE, and so does a
        // project with no design, whose tree stays empty.
        bResult = BuildAltTree(m_pAltDocument, nullptr) != nullptr;
        if (m_nTreeMode == 1)
            AddLibraryRoot(m_pAltDocument, nullptr, FALSE);
    } else if (m_pModelDocument != nullptr) {
        BuildModelTree(m_pModelDocument, nullptr, 0);
        AddLibraryRoot(m_pModelDocument, nullptr, FALSE);
    }
    // The selection names lines by index, and after the rebuild an old index could point to a
    // different line.
    ClearSelection();
    // The anchor goes to the first line; an empty tree has none, and SetAnchor ignores it.
    SetAnchor(0, 0, 0, 0);
    // The views are told last, when lines, selection and anchor agree again.
    UpdateAllViews(nullptr, kHintTreeRebuilt, nullptr);
    return bResult;
}

// ---- Saving through the framework -----------------------------------------------------------

BOOL CDesignDoc::OnSaveDocument(LPCSTR lpszPathName) {
    // The framework passes only a path here, so the type is handed on as unknown.
    return SaveToFile(lpszPathName, kDesignTypeUnknown);
}

BOOL CDesignDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    return SaveDesign(lpszPathName, bReplace, 0, 1);
}

// ---- What the enumerators walk --------------------------------------------------------------

int CDesignDoc::GetNodeCount() const {
    return GetCount();
}

// Null when the line is not a tree node, so a walk up to GetNodeCount has to test each result.
CDesignTreeNode* CDesignDoc::GetNodeAt(int nIndex) const {
    return dynamic_cast<CDesignTreeNode*>(GetLine(nIndex));
}

// The node map is the line selection: each reference names a line by its index.
POSITION CDesignDoc::GetFirstNodePosition() const {
    return m_references.GetStartPosition();
}

// Moves the position on, to null after the last entry. An entry that is not a line reference gives
// -1, which callers must skip before using it as an index.
int CDesignDoc::GetNextNodeIndex(POSITION& rPosition) const {
    CObject* pObject = nullptr;
    m_references.GetNext(rPosition, pObject);
    const auto* pRef = dynamic_cast<const CDocObjectRef*>(pObject);
    return pRef != nullptr ? pRef->GetIndex() : -1;
}

// Only tree mode 2 gives 2; modes 1 and 3, for example, both give 1.
int CDesignDoc::GetFormatValue() const {
    return m_nTreeMode == 2 ? 2 : 1;
}

// Null when the design is of the second format or none is loaded; unlike GetDesignDocument it does
// not throw.
CModelDocument* CDesignDoc::GetModelDocument() const {
    return m_pModelDocument;
}

CModelDocument* CDesignDoc::GetSecondFormatDocument() const {
    return m_pAltDocument;
}

int CDesignDoc::GetSheetDocumentCount() const {
    return static_cast<int>(m_sheetDocs.GetSize());
}

// With two sheets the indexes 0 and 1 are valid; -1 and 2 give null instead of reaching into the
// array.
CObject* CDesignDoc::GetSheetDocument(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSheetDocumentCount())
        return nullptr;
    return m_sheetDocs.GetAt(nIndex);
}
