// The symbol editor: template 4006, its document and its frame.
//
// A symbol is a named list (kind 31) whose entries are its parts. Each entry refers to a part
// list (kind 6) naming the part's view drawings (kind 24, "<part>.<word>"): the view of word 6275
// always, the view of word 4732 when the symbol has second views. One view of one part is on the
// page at a time, shown by a CSymbolEntryShape; the grid view (the frame's extra view) shows every
// part side by side.
//
// CDesignTypeDoc is opened from a CDesignCreateRecord: the model document, the project document,
// the sheet document that edits a placed symbol in place (or none) and the symbol (or none, for a
// new one made through dialog 4058). It writes its edits back through the project document and
// saves the design file of its model document, never a file of its own.
#pragma once

#include "documents/design_type/design_type_doc.h"
#include "documents/design_type/design_type_frame.h"
#include "documents/sheet/sheet_templates.h"
#include "views/commands/design_type_commands.h"

#include <memory>
#include <vector>

class CAttrRecordBase;
class CDesignDoc;
class CDrawGroup;
class CListEntry;
class CNamedList;
class CNamedListEditRecord;
class CSymbolEntryShape;
class CTitledDrawing;

// The view words of a symbol's drawings: the text after the last full stop of a drawing's name.
constexpr UINT kFirstViewWord = 6275;
constexpr UINT kSecondViewWord = 4732;
// The pin tools of the symbol palette.
constexpr UINT kPlacePinCommand = 6218;
constexpr UINT kPlacePinRowCommand = 6230;

// What a new symbol is made of: the answers of the creation dialog.
struct CNewSymbolLayout {
    CString name;
    CString viewText;
    BOOL bLetters = TRUE;
    BOOL bSharedViews = TRUE;
    BOOL bSecondView = FALSE;
    int nParts = 1;
};

// The suffix of part i (from 0) of a symbol of nParts: none for one part, else A, B, C ... with
// letters (up to 26 parts), else 1, 2, 3 ...
CString SymbolPartSuffix(int nIndex, int nParts, BOOL bLetters);

// Makes the named list of the layout in the document, with its part lists and view drawings and
// each view's default texts; pMade gets everything made, the list first. On failure nothing of
// it stays and the failure is thrown.
CNamedList* BuildSymbol(CModelDocument* pModelDoc, const CNewSymbolLayout& layout,
                        std::vector<CModelObject*>* pMade = nullptr);

// What the symbol document asks of its grid view: the size that all its cells take.
class CSymbolGridExtent {
public:
    virtual CSize GetTotalGridSize() const = 0;

protected:
    ~CSymbolGridExtent() = default;
};

// The text after the last full stop of a drawing's name.
CString ViewWordOf(CModelObject* pDrawing);

class CDesignTypeDocTemplate : public CExtDocTemplate {
    DECLARE_DYNAMIC(CDesignTypeDocTemplate)
public:
    CDesignTypeDocTemplate(CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass,
                           CRuntimeClass* pExtraViewClass);

    // A record whose symbol is open already brings that document back (its first part's first
    // view shown again, unmodified); anything else opens a new document.
    CDocument* OpenDocument(const CDocOpenRequest& request, BOOL bMakeVisible = TRUE) override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // The open document of the symbol, or null.
    class CDesignTypeDoc* FindSymbolDocument(const CModelObject* pSymbol) const;
    void FillSettings() override;
    CWnd* CreatePaletteBar() override;
};

class CDesignTypeDoc : public CDesignTypeDocBase, public CSymbolBoxOwner {
    DECLARE_DYNCREATE(CDesignTypeDoc)
public:
    CDesignTypeDoc();
    ~CDesignTypeDoc() override;

    // ---- What the document edits ----------------------------------------------------------

    CNamedList* GetSymbol() const { return m_pSymbol; }
    CModelObject* GetEditedObject() const override;
    CListEntry* GetCurrentPart() const { return m_pCurrentPart; }
    CModelObject* GetCurrentDrawing() const { return m_pCurrentDrawing; }
    CSymbolEntryShape* GetCurrentSymbolShape() const;
    CDocument* GetOwningSheet() const { return m_pOwningSheet; }
    const CString& GetNextPinTextA() const { return m_nextPinTextA; }
    const CString& GetNextPinTextB() const { return m_nextPinTextB; }
    // The view word of the current drawing (empty without one).
    CString GetCurrentViewWord() const;

    // ---- Opening, title, commit, save, close ------------------------------------------------

    BOOL OnOpenRequest(const CDocOpenRequest& request) override;
    // With a title, or while no symbol is open, the title as given; a null title composes
    // "<design file> - <symbol>".
    void SetTitle(LPCSTR lpszTitle) override;
    void UpdateTitle() { SetTitle(nullptr); }
    BOOL OnAfterDesignChange(int nKind, CModelObject* pObject) override;
    // Hands a modified symbol back to the project document; always TRUE.
    BOOL CommitCurrentEdit() override;
    // Commit, check, touch the symbol's tree and write the design file (asking the project for a
    // name when it was never written). FALSE when refused, cancelled or failed (reported).
    BOOL SaveSymbol();
    // Every part's further views count as many values as its entry holds.
    static BOOL CheckSymbol(CNamedList* pSymbol);
    BOOL SaveModified() override;
    // The in-place edit asks for the check first; Cancel of its failure keeps the document.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    void OnCloseDocument() override;

    void OnFileSave();
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnNewSymbol();
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);

    // ---- Parts and views ------------------------------------------------------------------

    // Dialog 4058, then the list, its part lists, views and default texts. TRUE on success.
    BOOL CreateNewSymbol(CModelDocument* pModelDoc);
    // Makes the pair current: TRUE when it is current afterwards.
    BOOL SelectSheetObject(CModelObject* pDrawing, CListEntry* pEntry);
    // Part 0 and its view of word 6275; FALSE for an empty symbol.
    static BOOL FindFirstView(CNamedList* pSymbol, CTitledDrawing*& rpDrawing, CListEntry*& rpEntry);
    // The entry's first view of the word (ignoring case) made current; nothing without one.
    BOOL SwitchToView(const CString& word, CListEntry* pEntry);
    // The current drawing forgotten, so that making it current again rebuilds everything.
    void ForgetCurrentDrawing() { m_pCurrentDrawing = nullptr; }
    void RebuildCurrentView();
    // One part on (nStep 1) or back (-1), keeping the view word; the shape's write-back failure
    // is logged and the step goes on.
    void StepPart(int nStep);
    // The current shape writes itself into its drawing; a failure is logged, not shown.
    void WriteBackLogged(CSymbolBoxShape* pShape);
    void OnNextPart() { StepPart(1); }
    void OnPreviousPart() { StepPart(-1); }
    void OnUpdateStepPart(CCmdUI* pCmdUI);
    // The current part's view of word 6275 (4732) unless it is shown.
    void OnShowFirstView();
    void OnShowSecondView();
    void OnUpdateShowFirstView(CCmdUI* pCmdUI);
    void OnUpdateShowSecondView(CCmdUI* pCmdUI);
    // Whether the current part has a view of word 4732.
    BOOL HasSecondViews() const;
    // The two texts every new view gets, placed for the default page.
    static void PlaceDefaultTexts(CTitledDrawing* pView);
    // Deletes the objects, the last made first (what a failed attempt leaves).
    static void RemoveMadeObjects(CModelDocument* pModelDoc, const std::vector<CModelObject*>& made);

    // ---- Pins ----------------------------------------------------------------------------

    int ApplyToolResult(int nZoom, int nFlags) override;
    void RebuildPinShapes();
    // Existing pins under the placed ones: none passes; else message 4723, OK removes each once.
    BOOL CheckPinClash(CDrawObj* pPlaced);
    CSymbolBoxShape* GetCurrentSymbolBox() override;
    void UpdateBounds() override { CDesignTypeDocBase::UpdateBounds(); }
    BOOL ResolvePinOverlaps(CDrawGroup* pPins) override;

    // ---- Edits ---------------------------------------------------------------------------

    // Whether the selection may be removed (labels and mixed pins only with everything).
    BOOL CanRemoveSelection() const override;
    static BOOL CanAcceptData(const COleDataObject* pDataObject);
    void OnCopyIntoDesign();
    // The copy into a design once its target is known: TRUE when the document edits the copy in the
    // target afterwards; a failure is reported and leaves the target as it was.
    BOOL CopySymbolInto(CDesignDoc* pTargetProject, CNamedList* pExisting, const CString& name);
    // The extent printing uses, in tenths: the grid's size when the grid is the first view, else
    // the current shape's right and bottom.
    CPoint GetPrintExtent();

    CEditCommand* NewAddCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) override;

    DECLARE_MESSAGE_MAP()

protected:
    // Sets the pin texts from the shape's children (the greatest second text wins), each advanced
    // by one in its trailing number.
    void InitPinTexts();
    void TakePinTextsFromTool(CAttrRecordBase* pOption);
    // The creation dialog (4058) on the layout; FALSE unless OK.
    BOOL AskNewSymbol(CModelDocument* pModelDoc, CNewSymbolLayout& layout);
    // The dialog's settings written into the new symbol (bound to its first view and entry).
    void ApplyNewSymbolSettings(CTitledDrawing* pView, CListEntry* pEntry);

    CNamedList* m_pSymbol = nullptr;
    CListEntry* m_pCurrentPart = nullptr;
    CString m_nextPinTextA;
    CString m_nextPinTextB;
    CDocument* m_pOwningSheet = nullptr;
    // The settings of a symbol being made, from the dialog until they are applied to it.
    std::unique_ptr<CNamedListEditRecord> m_pNewSymbolRecord;
};

class CDesignTypeFrame : public CDesignTypeFrameBase {
    DECLARE_DYNCREATE(CDesignTypeFrame)
public:
    CDesignTypeDoc* GetSymbolDocument();
    // The grid: the active document commits with message boxes off first.
    void OnShowGrid();
    void OnShowPages() { ShowPagesFromGrid(); }
    // Back to the page views when the grid is shown; nothing otherwise.
    void ShowPagesFromGrid();
    void OnUpdateShowPages(CCmdUI* pCmdUI);
    void OnUpdateShowGrid(CCmdUI* pCmdUI);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
