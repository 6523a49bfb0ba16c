// CDesignDoc: the project document of templates 4008 and 4010. It holds one design database
// document while a design is loaded (a CAltFormatDocument for the first file family and a plain
// new design, a CModelDocument for the second), shows it as the design tree (its lines are the
// tree nodes, in display order) and the object lists, opens the sheet documents of the design's
// objects and counts their uses, saves the design, and reads and writes the transfer records of
// the tree's copy, drag and paste.
//
// Sources: design_doc.cpp (fields, new, open, rebuild, close), design_doc_save.cpp (saving),
// design_doc_sheets.cpp (sheet documents, use counts, element release), design_doc_transfer.cpp
// (transfer records, pasted objects, design-change notices); the tree's building, line edits and
// deletes live in the sources of the tree.
#pragma once

#include "app/doc_base.h"
#include "converters/common/converter_host.h"
#include "dbcore/document/design_tree.h"
#include "foundation/status.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/collections/map.h"
#include "platform/afx/core/string.h"

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

class CAltFormatDocument;
class CArchive;
class CCmdUI;
class CSheetDoc;
class CDocTemplate;
class CDrawingPage;
class CFileDialog;
class CDesignItemEnumerator;
class CDelayedProgress;
class CDialog;
class CIndexedObArray;
class CInstanceItem;
class CObjectCursor;
class CObjectEnumerator;
class CTypedEnumerator;
class CTypedEnumeratorB;
class CUniqueItemEnumerator;
class CModelDocument;
class CModelEngine;
class CModelObject;
class CNameValueItem;
class CNamedList;
class CMemFile;
class COleDataSource;
class CSaveAsDialog;
class CStoredItemContainer;
class CStringArray;
class CTreeNode;
class CView;

// The file type codes of design files (GetDesignFileType): 2 and 8 the native files of the two
// families, 0, 1, 6 and 7 their foreign variants, 3 to 5 refused, 9 unrecognised, 10 unreadable.
enum : int {
    kDesignTypeAltVariant0 = 0,
    kDesignTypeAltVariant1 = 1,
    kDesignTypeAlt = 2,
    kDesignTypeModelVariant6 = 6,
    kDesignTypeModelVariant7 = 7,
    kDesignTypeModel = 8,
    kDesignTypeUnknown = 9,
    kDesignTypeUnreadable = 10,
};

// View hints of the project document beyond those of line documents.
// 0x12 lines deleted, 0x20 a line inserted, 0x40 a line removed: each with a CDWordArray of
// line indexes (a range {first, last}, or {index}).
enum : LPARAM {
    kHintLinesDeleted = 0x12,
    kHintLineInserted = 0x20,
    kHintLineRemoved = 0x40,
    kHintElementReleased = 0x80,
    kHintTreeRebuilt = 0x200,
};

class CDesignDoc : public CDocBase2, public CDesignTreeDoc, public CConverterHost {
    DECLARE_DYNCREATE(CDesignDoc)
public:
    CDesignDoc();
    ~CDesignDoc() override;
    CDesignDoc(const CDesignDoc&) = delete;
    CDesignDoc& operator=(const CDesignDoc&) = delete;

    // ---- The document (design_doc.cpp) --------------------------------------------------

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    void DeleteContents() override;
    void OnCloseDocument() override;
    // A project asks to save through SaveDesign, never through the line document's text file.
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;
    // Asks about the design's unsaved changes and those of its open sheets (which never ask
    // themselves): Yes saves them all, No drops them, Cancel (or a failed save) answers FALSE.
    BOOL SaveModified() override;
    void CloseAllSheets();
    void ClearTree(BOOL bCloseSheets);
    BOOL RebuildTree(BOOL bCloseSheets);
    BOOL IsDesignModified() const;
    // The CModelDocument when one is loaded, else the CAltFormatDocument; an application error
    // when neither is.
    CModelDocument* GetDesignDocument() const;
    CAltFormatDocument* GetAltDocument() const { return m_pAltDocument; }
    CModelDocument* GetModelDoc() const { return m_pModelDocument; }
    int GetTreeMode() const { return m_nTreeMode; }
    void SetTreeMode(int nMode) { m_nTreeMode = nMode; }
    const CString& GetOpenedPath() const { return m_strOpenedPath; }
    // TRUE when a project of template 4010 holds the document.
    static BOOL IsModelDocumentInUse(const CModelDocument* pDocument);
    // A new first-family design: its document, own container and first sheet (all null after a
    // reported failure).
    struct CNewDesign {
        CAltFormatDocument* pDocument = nullptr;
        CStoredItemContainer* pContainer = nullptr;
        CDrawingPage* pSheet = nullptr;
    };
    static CNewDesign CreateNewDesign(CModelEngine* pEngine, LPCSTR lpszName, LPCSTR lpszSecondName,
                                      LPCSTR lpszSheetName);

    // ---- The project window's commands (design_doc_commands.cpp, design_doc_items.cpp) ------

    void OnNewDesignLikeThis();
    void OnNewItemContainer();
    // A new sheet in each container the selection touches, each name asked for (the last
    // container first).
    void OnNewChildItems();
    void OnUpdateNewChildItems(CCmdUI* pCmdUI);
    // Opens the sheets of the selected sheet lines; bActivate brings the first one up.
    void OpenOrCreateSheet(BOOL bActivate);
    void OnOpenSheet();
    void OnOpenSheet2();
    void OnUpdateOpenSheet(CCmdUI* pCmdUI);
    // The saving notice, from the Design menu and from the File menu.
    void OnShowNotice();
    void OnShowNotice2();
    // The object list shows no table until the tree's selection changes; the cached list is
    // forgotten.
    void OnListClose();
    void OnUpdateListClose(CCmdUI* pCmdUI);
    // Renames the selected lines one after another; a cancelled name ends the run.
    void OnRenameEntries();
    void OnUpdateRenameEntries(CCmdUI* pCmdUI);
    // Mode 2 shows the tree of instances, mode 1 the tree of containers (after the save question).
    // The open sheets are filed under what they show in the new mode and the design is sent to
    // the other running program; a failure, the send's included, leaves the old mode.
    void OnSwitchToMode1();
    void OnSwitchToMode2();
    void OnUpdateSwitchToMode1(CCmdUI* pCmdUI);
    void OnUpdateSwitchToMode2(CCmdUI* pCmdUI);
    BOOL SwitchTreeMode(int nMode);
    // An export's reload: the hierarchical design's tree read again from its file. The sheets
    // shown through an instance of the old tree are filed and shown through the instance of the
    // same path in the new one (their definition when it is gone) and the tree lines are made
    // again. A failed read changes nothing.
    void ReloadAltDesign(CStatus& status);
    // The open projects of both templates, in template order.
    static std::vector<CDesignDoc*> OpenProjects();
    // Set while the mode changes.
    BOOL IsModeBusy() const { return m_bModeBusy; }
    // Tells the other running program of the open sheets; FALSE when it could not be told.
    virtual BOOL SendDesignToOthers();
    void OnUpdateAlways(CCmdUI* pCmdUI);
    // The design's document properties; the open sheets are shown anew when its switch changed.
    void OnDocumentInfo();
    void OnUpdateDocumentInfo(CCmdUI* pCmdUI);
    // Marks the stored hierarchy data for removal: the next successful save leaves it out.
    void OnRemoveStoredElement();
    void OnUpdateRemoveStoredElement(CCmdUI* pCmdUI);
    void OnNamePairDialog();
    void OnUpdateNamePairDialog(CCmdUI* pCmdUI);
    // The one selected container becomes the design's own (its top definition).
    void OnSetCurrentItem();
    void OnUpdateSetCurrentItem(CCmdUI* pCmdUI);
    // ---- List links (design_doc_links.cpp) --------------------------------------------------

    // The design's copies of other files' named lists among the selected library lines.
    std::vector<CModelObject*> SelectedListLinks();
    // Edits the one selected link's source file and list name: unchanged, the link is reloaded;
    // changed, it is bound to that list.
    void OnEditListLink();
    void OnUpdateEditListLink(CCmdUI* pCmdUI);
    // Reloads every selected link from its source, stopping at the first that fails.
    void OnReloadListLinks();
    void OnUpdateReloadListLinks(CCmdUI* pCmdUI);
    // Binds the one selected link to a list chosen among the open designs (dialog 4059).
    void OnLinkToNamedList();
    // The link's copy made again from the list of that name in the source file; FALSE (told)
    // when the file does not open or the list cannot be had.
    BOOL ReloadListLink(CModelObject* pLink, const CString& sourcePath, const CString& listName);
    // The link's instances bound to that list of that file. A file or list that cannot be had
    // keeps the old binding and is told; FALSE then.
    BOOL RelinkListLink(CModelObject* pLink, const CString& sourcePath, const CString& listName);
    // The library lines made again after the copies they name changed.
    void RefreshLibraryLines();

    // The design's changes or the project's own.
    BOOL HasChangesToSave();
    // Asks about each modified design of both templates and saves it.
    void OnSaveAllDesigns();
    void OnUpdateSaveAllDesigns(CCmdUI* pCmdUI);

    // ---- The file prompt (design_doc_template.cpp) ------------------------------------------

    // Asks for a file name. With a type out-parameter a save dialog sets it from the chosen
    // filter (family flag set: 1 -> 2, 2 -> 1, 3 -> 0; clear: 1 -> 8, 2 -> 7, 3 -> 6).
    BOOL PromptFileName(CString& rFileName, UINT nIDTitle, DWORD dwFlags, BOOL bOpen, CDocTemplate* pTemplate,
                        BOOL bFirstFamily, int* pType);

    // ---- Saving (design_doc_save.cpp) ---------------------------------------------------

    // A null or empty path asks for a name and a type; bReplace makes the new name the path name.
    BOOL SaveDesign(LPCSTR lpszPathName, BOOL bReplace, int nReserved1, int nReserved2);
    virtual BOOL SaveToFile(LPCSTR lpszPathName, int nType);
    void UnloadUnusedElements();

    // ---- Sheet documents, use counts, element release (design_doc_sheets.cpp) ----------

    CDocument* OpenSheetDocument(CModelObject* pObject, CModelObject* pOwner);
    CDocument* OpenDesignTypeDocument(CModelObject* pObject);
    void CreateDesignTypeDocument(BOOL bTemplate4006);
    BOOL AddSheetDocument(CDocument* pDocument, CModelObject* pObject);
    void RemoveSheetDocument(CDocument* pDocument);
    void AddUse(CModelObject* pObject);
    void ReleaseUse(CModelObject* pObject);
    BOOL IsUnused(CModelObject* pObject) const;
    int GetUseCount(CModelObject* pObject) const;
    BOOL IsObjectInUse(CModelObject* pObject) const;
    BOOL IsLineInUse(int nLine) const;
    BOOL IsLineInUse(const CTreeNode* pLine) const;
    BOOL HasChildInUse(int nLine) const;
    BOOL HasChildInUse(const CTreeNode* pLine) const;
    BOOL IsSelectionInUse(BOOL bChildren) const;
    // The tree's marks: lines a change of the line order must find again (a line moved by a sort
    // keeps its mark).
    void ResetMarks();
    void MarkLine(const CTreeNode* pLine);
    // The lowest index of a marked line, or -1.
    int FirstMarkedIndex() const;
    // The selected lines marked; afterwards the marked lines selected again wherever they went (the
    // first one's index, or -1 with no mark, the selection then left alone).
    void RememberLineSelection();
    int RestoreLineSelection();
    CView* GetObjectListView();
    // What the application's dialogs report back (design_doc_dialogs.cpp). The one-text dialog's
    // text; cancelled, it clears the first dialog flag.
    void OnDialogText(LPCSTR lpszText, int, int, BOOL bCancelled);
    // The name-pair dialog's two texts become the project's name pair; the mode and the flags
    // choose nothing. bFinal: the dialog is closing, nothing is stored and it is forgotten.
    void SetNamePair(int nMode, const CString* pFirst, const CString* pSecond, int nFirstFlag,
                     int nSecondFlag, BOOL bFinal);
    const CString& GetDialogText1() const { return m_strDialogText1; }
    const CString& GetDialogText2() const { return m_strDialogText2; }
    // The open modeless name-pair dialog, or null. It deletes itself when it closes; a project that
    // closes first takes it down with it.
    CDialog* GetNamePairDialog() const { return m_pNamePairDlg; }
    void SetNamePairDialog(CDialog* pDialog) { m_pNamePairDlg = pDialog; }
    BOOL ReleaseElement(CModelObject* pElement);
    // The instances that place a view of the symbol take copies of the views as they are now
    // (the design keeps one copy per placed drawing); the open sheets follow at once, their
    // instances where they were and selected as they were. FALSE when a view had no copy to
    // refresh or a copy could not be made.
    BOOL RefreshPlacedViews(CNamedList* pSymbol);
    // Runs a change that replaces instances on the pages while every open sheet keeps them in an
    // edit capture; afterwards the sheets' shapes follow, selected as they were. The change's status.
    CStatus ReplaceInstancesOfOpenSheets(const std::function<CStatus()>& change);
    const CObArray& GetSheetDocuments() const { return m_sheetDocs; }
    // The document registered for the object (the latest one), or null.
    CDocument* FindSheetFor(CModelObject* pObject) const;
    // The object a sheet document is registered for (its instance when opened through one), or null.
    CModelObject* FindObjectOf(CDocument* pDocument) const;

    // ---- Notices between running programs (design_doc_notices.cpp) ------------------------
    // Another program points at an object: the sheets that show it open and it is selected
    // there, quietly, so that nothing is sent back. kind and key are the notice's two values.
    void OnInstanceNotice(int nKind, int nKey);
    // One name record of the channel's record block.
    void OnChannelRecord(int nCode, const CString& blockText, const CString& recordText, BOOL bNaming,
                         char cSeparator, BOOL bFirst);
    // Opens the sheet of every placement of a hierarchy object that a name denotes and selects
    // the placement there (with bFirst a sheet's selection is replaced the first time the walk
    // meets it). An instance is placed once, its master on its parent's sheet; a port of a
    // definition that no pin covers at each port element of that name. FALSE when a sheet could
    // not be opened or a placement has no shape.
    BOOL ShowElementPlacements(CModelObject* pElement, BOOL bFirst);
    // In every open sheet: the selection cleared, then the instances whose name cut after its
    // last digit is the reference selected.
    void SelectElementsByReference(const CString& reference);
    // The name cut after its last digit (a name without a digit after its first character keeps
    // that character only).
    static CString CutAfterLastDigit(const CString& name);
    // Tells the other running programs which sheets this project has open (the channel's
    // publication without force).
    void SendSelectionToOthers();
    // Set by commands that close or register many sheets: the sheets' closes send nothing, the
    // command sends once at its end.
    BOOL IsNoticeSuppressed() const { return m_bNoticeSuppressed; }
    void SetNoticeSuppressed(BOOL bSuppressed) { m_bNoticeSuppressed = bSuppressed; }

    // ---- Transfer records and design-change notices (design_doc_transfer.cpp) -----------

    void WriteObjectRecord(CModelObject* pObject, CMemFile& stream);
    static void WriteEndRecord(CMemFile& stream);
    // The kind of the next record (1 to 84), or 3214 at the end marker.
    int ReadRecordHeader(CString& rName, int& rKind, uint32_t& rSourceId, CMemFile& stream);
    static void WriteListEntries(CModelObject* pList, CMemFile& stream);
    static void ReadListEntries(CStringArray& rNames, CMemFile& stream);
    void InsertFromStream(CModelObject*& rpObject, int nKind, CModelObject* pTarget, CMemFile& stream);
    CString InsertWithUniqueName(CModelObject* pObject, CModelObject* pTarget, LPCSTR lpszBaseName,
                                 BOOL bNoRetry);
    void BeforeDesignChange(int nKind, CModelObject* pObject);
    void AfterDesignChange(int nKind, CModelObject* pObject);
    void NoteObjectChanged(CModelObject* pObject);

    // ---- The design tree (design_doc_tree.cpp, design_doc_lines.cpp, design_doc_delete.cpp) ----
    // Lines are CTreeNode objects in display order; children follow their parent.
    CTreeNode* GetNode(int nIndex) const;
    // The compare mode of a line's sibling chain: stored order for items, class order for
    // containers in tree mode 2, class and name otherwise.
    int LineMode(const CTreeNode* pLine) const;
    // The sort key of a container or an item; empty for other objects.
    CString QualifiedName(CModelObject* pObject) const;

    // True once the user stopped the open under way (never outside an open): the tree's builders
    // then make no more lines.
    bool OpenStopped();
    // Building. Each answers the last line it built (null for none).
    CTreeNode* BuildAltTree(CAltFormatDocument* pDocument, CTreeNode* pParent);
    CTreeNode* BuildModelTree(CModelDocument* pDocument, CTreeNode* pParent, int nFirst);
    CTreeNode* AddContainerLines(CModelDocument* pDocument, CTreeNode* pParent, int nFirst, int nLinkMode);
    CTreeNode* AddLibraryRoot(CModelDocument* pDocument, CTreeNode* pRoot, BOOL bFill);
    CTreeNode* AddInstanceLines(int nFirst, int* pNext, CModelObject* pInstance, CTreeNode* pParent,
                                int nLinkMode);
    // The item lines of a container line; pNames: keys whose items resolve at once (in), or the
    // keys of the resolved items taken out (out).
    BOOL ExpandLine(CTreeNode* pLine, int nIndex, const CStringArray* pNames);
    BOOL CollapseLine(CTreeNode* pLine, int nIndex, CStringArray* pNames);
    // Expands or collapses container lines (keys: their indexes); with bToggle a container whose
    // loaded items show an object in use stays open.
    void ToggleContainers(CIndexedObArray& lines, BOOL bToggle);
    void ExpandLibraryRoot(CTreeNode* pLine, int nIndex);
    void CollapseLibraryRoot(CTreeNode* pLine, int nIndex);
    void RefreshLibraryRoot(CTreeNode* pLine, int nIndex, BOOL bReopen);
    // The open action on a line (double click, Enter); failures are reported with 6611.
    void ActivateLine(int nUnused, int nLine, int nPosition);
    void OnActivateCell(int nLine, int nPosition) override { ActivateLine(0, nLine, nPosition); }
    // Sorts the chain that starts at the line and, first, every chain below it.
    void SortChains(int nIndex);

    // Finding lines (-1 or null when none).
    int IndexOfObject(const CTreeNode* pLine, int nStart) const;
    int IndexOfItemOwner(const CModelObject* pObject) const;
    // Kind 10 needs the container's name (null: -1 at the first item line).
    int FindLineByName(LPCSTR lpszName, int nKind, LPCSTR lpszContainer) const;
    int FindLineByName(LPCSTR lpszName, int nKind, LPCSTR lpszContainer, int nStart) const;
    CTreeNode* RootOf(const CTreeNode* pLine) const;
    CTreeNode* LibraryRootLine(int* pIndex) const;
    CTreeNode* LastDescendant(const CTreeNode* pLine) const;
    CRect GetLineRect(int nIndex) const;

    // Line and selection tests of the tree view.
    BOOL CanInsertIntoAltDesign(int nIndex) const;
    BOOL CanInsertIntoModelDesign(int nIndex) const;
    BOOL IsInLibrary(int nIndex) const;
    BOOL SelectionHasLibraryRoot() const;
    BOOL SelectionHasLibraryChild() const;
    BOOL SelectionHasKind(int nKind) const;
    std::vector<CTreeNode*> SelectedLines() const;

    // Editing lines. The index of the new line (hint 0x20 with it), or -1.
    int InsertLineForObject(CModelObject* pObject, CTreeNode* pParent, CTreeNode* pFirstSibling,
                            CTreeNode** ppLine, int nKind, const CString& name);
    void AddTopLevelObject(CModelObject* pObject);
    int AddTopLevelObjectAt(CModelObject* pObject);
    void AddTopLevelLabel(CModelObject* pObject, const CString& name);
    void RemoveLine(CTreeNode* pLine, int nIndex);
    void RemoveChildLines(CTreeNode* pLine, int nIndex);

    // Deleting design objects with their lines; failures of DeleteLines are thrown, those of
    // DeleteObjects reported with 6609.
    BOOL DeleteLines(CIndexedObArray& lines, BOOL bRemoveLines, CPtrArray* pObjects);
    BOOL DeleteObjects(CPtrArray& objects, BOOL bRemoveLines);

    // ---- New elements (dialogs/new_elements.cpp) -----------------------------------------
    // A new item container of the design. An empty name is proposed and asked for (rName gets
    // the one chosen); null when the user cancelled. With bWithChild it gets a first page (in
    // *ppChild when asked); with bRefresh and a page its tree line shows the new page (with
    // bAddChildName the page's name). Failures of the database are thrown.
    CModelObject* NewItemContainer(CString& rName, BOOL bWithChild, BOOL bAddChildName,
                                   CModelObject** ppChild, BOOL bRefresh);
    // A new item node for the object (or none) under the parent line, one level deeper, not yet
    // in its parent's child chain nor among the lines; the caller owns it.
    CTreeNode* NewDocItem(const CString& name, CTreeNode* pParent, CModelObject* pObject);

    // Enumerators over the tree; the caller deletes them.
    CTypedEnumerator* NewTypedEnumerator(int nMode);
    CUniqueItemEnumerator* NewUniqueItemEnumerator(int nMode);
    CDesignItemEnumerator* NewItemEnumerator(int nMode);
    CTypedEnumeratorB* NewTypedEnumeratorB(int nMode);
    CObjectCursor* NewObjectCursor(int nMode, int nFilter);
    CObjectEnumerator* NewSheetEnumerator();
    // Hands each page the selection reaches (the type-1 walk) to visit, with the instance it was
    // reached through (null for none), in walk order; a page reached twice is handed twice.
    void VisitSelectedPages(const std::function<void(CDrawingPage*, CInstanceItem*)>& visit);

    // ---- The converters (design_doc_converters.cpp) ---------------------------------------
    // The bracket around a converter's bulk change: every open sheet drops its tool before and
    // rebuilds its shapes after; the end marks the project modified when the design changed.
    virtual void BeginChange(int nCode, int nArgument) override;
    virtual void EndChange(int nCode, int nArgument) override;
    int GetConverterMode() const override { return m_nTreeMode; }
    CModelDocument* GetConverterDocument() const override;
    CDesignTreeDoc* GetConverterTree() override { return this; }
    void SetConverterModified() override { SetModifiedFlag(TRUE); }
    // Convert > Export Property Table... and Import Property Table...
    void OnExportTabText();
    void OnImportTabText();
    void OnUpdateTabText(CCmdUI* pCmdUI);
    // Convert > Parts List... and Parts List (Positions)...
    void OnRecordExport();
    void OnRecordExport2();
    void OnUpdateRecordExport(CCmdUI* pCmdUI);
    // Convert > Keyword Import... and Keyword Table Import... (the latter also without a design).
    void OnKeywordImport();
    void OnUpdateKeywordImport(CCmdUI* pCmdUI);
    void OnKeywordImportDirect();
    void OnUpdateKeywordImportDirect(CCmdUI* pCmdUI);
    // Convert > Design Check... and Convert > Remove Check Markers (the check's options preset to
    // removing the markers alone).
    void OnDesignCheckReport();
    void OnRemoveCheckMarkers();
    void OnUpdateDesignCheck(CCmdUI* pCmdUI);
    // Convert > Number References... (design_doc_numbering.cpp)
    void OnReferenceNumbering();
    void OnUpdateReferenceNumbering(CCmdUI* pCmdUI);
    // Convert > Export Sheet Texts... (design_doc_numbering.cpp), with the container tree only.
    void OnSheetTextExport();
    void OnUpdateSheetTextExport(CCmdUI* pCmdUI);
    // Convert > Export Design...: the converter options sheet and the export of its active page,
    // for a design of the second format only.
    void OnExportDesign();
    void OnUpdateExportDesign(CCmdUI* pCmdUI);

    // ---- What the enumerators of the tree walk (CDesignTreeDoc) ---------------------------

    int GetNodeCount() const override;
    CDesignTreeNode* GetNodeAt(int nIndex) const override;
    POSITION GetFirstNodePosition() const override;
    int GetNextNodeIndex(POSITION& rPosition) const override;
    int GetFormatValue() const override;
    CModelDocument* GetModelDocument() const override;
    CModelDocument* GetSecondFormatDocument() const override;
    int GetSheetDocumentCount() const override;
    CObject* GetSheetDocument(int nIndex) const override;

    // The line selection of a project covers whole lines only.
    static constexpr int kProjectSelectionMask = 1;

protected:
    // Opens the loaded design's file by its type code; FALSE after a reported failure.
    BOOL LoadDesign(LPCSTR lpszPathName, int nType);
    void CloseLoadedDesign();

    CView* m_pObjectListView = nullptr;
    int m_nTreeMode = 1;
    CAltFormatDocument* m_pAltDocument = nullptr;
    CModelDocument* m_pModelDocument = nullptr;
    CObArray m_sheetDocs;
    CMapPtrToPtr m_sheetToObject{10};
    CMapPtrToPtr m_objectToSheet{10};
    CMapPtrToWord m_useCounts{10};
    CMapPtrToWord m_marks{10};
    int m_nDialogFlag1 = 0;
    CDialog* m_pNamePairDlg = nullptr;
    CString m_strDialogText1;
    CString m_strDialogText2;
    CString m_strOpenedPath;
    BOOL m_bNoticeSuppressed = FALSE;
    BOOL m_bModeBusy = FALSE;
    // The hierarchy generation the tree's instance lines were taken from (tree mode 2).
    uint32_t m_nTreeGeneration = 0;
    // While the design opens: its progress, polled as the tree's lines are made, and whether the
    // user stopped the open.
    CDelayedProgress* m_pOpenProgress = nullptr;
    bool m_bOpenStopped = false;

private:
    // Takes down the open name-pair dialog.
    void CloseNamePairDialog();
    // ---- Commands (design_doc_commands.cpp, design_doc_items.cpp) ----
    // What a sheet is filed under in the mode: in mode 2 the instance it shows its page through.
    static CModelObject* ShownObjectOf(CDocument* pSheet, int nMode);
    // Files every registered sheet under what it shows in the mode and rebuilds its shapes.
    void RekeySheets(int nMode);
    // In the instance tree the sheets show their frames' item views, where they have them, and no
    // palette; in the container tree their own views.
    void ShowSheetFramesForMode(int nMode);
    // Closes each sheet whose page an earlier sheet shows already.
    void CloseDuplicateSheets();
    // The selected line when it is the one selected line and a container's, else null.
    CTreeNode* SelectedContainerLine() const;
    // ---- Notices (design_doc_notices.cpp) ----
    // Opens the page through the owner as the user would (registered, the channel told).
    CSheetDoc* ShowSheetThrough(CDrawingPage* pPage, CModelObject* pOwner);
    // The containers of the tree's container lines in line order (an instance line's: what the
    // instance shows); none, and a line in the log, while the tree is stale.
    std::vector<CModelObject*> TreeContainers();
    // Whether the tree shows the sheet through the owner: the walk over the items of the
    // container lines gives it with that line's object (in tree mode 2 the instance, else none).
    BOOL IsTreePair(CModelObject* pSheet, CModelObject* pOwner);
    // Whether the hierarchy was built again since the tree took its instance lines from it (the
    // lines then name freed instances and must not be followed).
    BOOL IsTreeStale() const;
    void ShowConnectionOfKey(CStoredItemContainer* pContainer, int nKey);
    void ShowChildOfKey(CStoredItemContainer* pContainer, int nKey);
    void ShowMirroredConnection(CAltFormatDocument* pDocument, int nKey);
    void ShowMirroredInstance(CAltFormatDocument* pDocument, int nKey);
    void ShowNetWires(CNameValueItem* pNet, CModelObject* pOwner);
    // The record handlers; the sheet shown last, or null when none was (or the handler ended
    // early).
    CSheetDoc* ShowConnectionRecord(CAltFormatDocument* pDocument, const CString& blockText,
                                    const CString& recordText, BOOL bNaming, char cSeparator, BOOL bFirst);
    CSheetDoc* ShowNamedRecord(CAltFormatDocument* pDocument, const CString& recordText, BOOL bNaming,
                               char cSeparator, BOOL bFirst);
    int IndexOfLine(const CTreeNode* pLine, int nStart) const;
    void InsertLines(int nIndex, const std::vector<CTreeNode*>& lines);
    void UpdateLineRange(int nFirst, int nLast);
    BOOL HasLibraryContent(CModelDocument* pDocument) const;
    BOOL ShowsObjectInUse(CTreeNode* pLine);
    void ActivateNode(CTreeNode* pLine, int nIndex);
    void OpenObjectDocument(CModelObject* pObject, UINT nTemplate);
    int SubtreeEnd(int nIndex) const;
    void SortChain(int nIndex, int nMode);
    // The sibling chain the line is in, sorted again.
    void SortChainOf(const CTreeNode* pLine);
    void SortTopLevel();
    BOOL CanInsertInto(int nIndex, BOOL bAlt) const;
    CTreeNode* MakeLineForObject(CModelObject* pObject, int nKind, const CString& name);
    int AddTopLevelLine(CModelObject* pObject, int nKind, const CString& name);
    BOOL UnlinkLine(CTreeNode* pLine, int nIndex);
    void DeselectLines(const std::unordered_set<const CTreeNode*>& lines);

    // It moves lines with their sub-trees inside the line array.
    friend class CSortedObjectList;

    DECLARE_MESSAGE_MAP()
};
