// CSheetDoc: one sheet of a design (a drawing page) shown for graphic editing. Its graphic objects
// are the shapes of the page's elements, made through the element-kind-to-shape-maker table of the
// shapes; every edit goes into the page through the element setters, which the page's edit
// capture records, and ends with SyncShapes, which brings the shapes in line with what the
// capture recorded. The document never reads or writes a file of its own: it is opened from a
// CShapeRef, and saving it saves the whole design.
//
// A sheet shown through an instance context (the hierarchy item through which it is seen inside
// an instance) is read-only: its selection edits do nothing, its copy carries only the picture,
// and closing it releases nothing.
#pragma once

#include "documents/sheet/sheet_doc_base.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/afx/core/string.h"

#include <cstdint>
#include <memory>

class CAltFormatDocument;
class CBlockElement;
class CChildItem;
class CConnectorShape;
class CDrawingPage;
class CGroupShapeEx;
class CHierarchyContext;
class CInstanceShape;
class CModelDocument;
class CNamedCollection;
class COleDataObject;
class CPageOwner;
class CPlacedShape;
class CPointListShape;
class CSheetRecordBlock;
class CShapeTool;
class CStatus;

// What a sheet document is opened from, in memory only: the sheet, the instance context through
// which it is shown (null when it is opened directly) and the project document that asks.
class CShapeRef : public CObject {
    DECLARE_DYNAMIC(CShapeRef)
public:
    CShapeRef(CDrawingPage* pDesignObject, CHierarchyContext* pInstanceContext, CDocument* pDesignDoc)
        : m_pDesignObject(pDesignObject), m_pInstanceContext(pInstanceContext), m_pDesignDoc(pDesignDoc) {}

    CDrawingPage* m_pDesignObject;
    CHierarchyContext* m_pInstanceContext;
    CDocument* m_pDesignDoc;
};

// Per-type list keys of the sheet shapes.
constexpr WORD kListPlaced = 0xffea;
constexpr WORD kListInstance = 0xfff5;
constexpr WORD kListPointList = 0xfffb;
constexpr WORD kListRangePointList = 0xfff8;
constexpr WORD kListSymbol23 = 0xfff9;
constexpr WORD kListSymbol37 = 0xffee;
constexpr WORD kListSymbol38 = 0xffed;
constexpr WORD kListSymbol77 = 0xffe6;
constexpr WORD kListSymbol78 = 0xffe7;
constexpr WORD kListConnector = 0xfff7;
constexpr WORD kListObject = 0xffe8;
constexpr WORD kListPropertyLabel = 0xfff3;
constexpr WORD kListPointListLabel = 0xffec;
constexpr WORD kListPiece = 0xffe9;
constexpr WORD kListNoObject = 0xfff4;
constexpr WORD kListPageFrame = 4675;

// The paper size a sheet without one is given.
constexpr int kDefaultPaperWidth = 1100;
constexpr int kDefaultPaperHeight = 850;

class CSheetDoc : public CSheetDocBase {
    DECLARE_DYNCREATE(CSheetDoc)
public:
    CSheetDoc();
    ~CSheetDoc() override;

    // ---- The document (sheet_doc.cpp) -------------------------------------------------------

    BOOL IsSheetDocument() const override { return TRUE; }
    CModelObject* GetDesignObject() override;
    CDrawingPage* GetPage() const { return m_pDesignObject; }
    CHierarchyContext* GetInstanceContext() override { return m_pInstanceContext; }
    BOOL IsReadOnly() const { return m_pInstanceContext != nullptr; }
    // The item of the design's hierarchy that the item views show the sheet as (the instance
    // context when there is one); null when there is none, or when the hierarchy it came from
    // was replaced since.
    CChildItem* GetCurrentItem() const;
    void SetCurrentItem(CChildItem* pItem);
    // The design's hierarchy document; null for a design without one.
    CAltFormatDocument* GetAltDocument();
    // The database document that holds the sheet, and the container that holds it.
    CModelDocument* GetModelDocument() override;
    CPageOwner* GetModelOwner() const;

    // Only a CShapeRef opens a sheet; a path never does.
    BOOL OnOpenRequest(const CDocOpenRequest& request) override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    BOOL OpenShapeRef(const CShapeRef& ref);
    void OnCloseDocument() override;
    // A sheet never asks to be saved.
    BOOL SaveModified() override { return TRUE; }
    // Saves the design with every open sheet's edits (through its project, as the project's own
    // Save does); FALSE after a reported failure or a cancelled prompt.
    virtual BOOL SaveSheet();
    // Hands an edited page to its container, so that the design's next save writes it (a page
    // only marked changed stays unwritten). Nothing for a read-only sheet or one left unchanged.
    void CommitEdits(CStatus& status);
    void OnFileSave();
    void UpdateTitle();
    void OnBeforeDesignChange(int nKind, CModelObject* pObject) override;
    BOOL OnAfterDesignChange(int nKind, CModelObject* pObject) override;
    void RefreshAll();
    // After a design change: the context again by its number in the design's hierarchy.
    void FindContextAgain();
    // The design's tree was built anew: the sheet is shown through the item (its definition when
    // null) and its shapes are made again. The old context is never read.
    void ShowThrough(CChildItem* pItem);
    // A converter changes the design in bulk (codes of CDesignDoc::BeginChange): the active tool
    // is dropped before, the shapes are made again from the page after (sheet_bulk_change.cpp).
    virtual void OnBeginBulkChange(int nCode, int nArgument);
    virtual void OnEndBulkChange(int nCode, int nArgument);
    void RefreshSettingsCollections();

    // ---- Settings ------------------------------------------------------------------------

    // The printable area without margins; 1100 x 850 without a sheet.
    CSize GetPaperSize() const;
    void SetPaperSize(CSize size);
    // The first object of list 4675 on layer -2.
    CDrawObj* GetPageFrameShape();
    // What the zone frame asks of the sheet it stands on.
    CZoneFrameSheet* GetZoneFrameSheet() { return &m_zoneFrameSheet; }
    double GetUnitsFactor() const;
    // Page units to printer pixels; 100 without a sheet.
    double GetUnitsPerPixelX() const;
    // The page record's switches: object shapes shown (offset 128), object shapes printed (140),
    // object shapes shown again after printing (144) and rulers shown (136); 0 without a sheet.
    int GetPageWord128() const;
    int GetPageWord140() const;
    int GetPageWord144() const;
    int GetPageWord136() const;
    void SetPageWord136(int nValue);
    // The views redraw on the unit divisor hint; the two values are not looked at.
    void RequestRedraw(int nFirst, int nSecond, BOOL bRedraw);
    int GetSetting2312() const;
    void SetSetting2312(int nValue, BOOL bRedraw);
    int GetSetting6223() const;
    void SetSetting6223(int nValue, BOOL bRedraw);
    int GetGridDefault() const { return 10; }
    // Items of the template's settings: 6219 and 6220 take a value byte; 6221 and 6222 answer
    // the first value of their chosen pair (pen width, fill type).
    void SetSetting6219(int nValue);
    void SetSetting6220(int nValue);
    int GetSetting6221() const;
    int GetSetting6222() const;
    // The palette index that a shape of the type takes while its own colour is '0'.
    int GetDefaultColor(int nShapeType) const;
    // Whether the instance shapes show their pins all (the sheet's display state).
    virtual BOOL GetDisplayState() const;

    // ---- Shapes from the database (sheet_shapes.cpp) -----------------------------------------

    // The full build of the sheet's shapes.
    void BuildShapes(CDrawingPage* pPage);
    // Brings the shapes in line with what the page's edit capture recorded; with bSelectNew
    // every shape it makes is selected.
    virtual void SyncShapes(BOOL bSelectNew);
    // Takes the database objects a deleted shape shows off the page: 1 when the shape may go, 0
    // when it stays (part of a point list was cut off instead).
    virtual int RemoveShapeElement(CDrawObj* pShape);
    void AddObjectShapes();
    void RemoveObjectShapes();
    void PlaceObjectShapes();
    void RefreshInstanceShapes();
    void RefreshSharedInstanceShapes();
    void RefreshLabelTexts();
    void OnInstanceShapesBuilt() override { RefreshInstanceShapes(); }
    int OnPropertyChanged(CPropertyItem* pProperty, CModelObject* pObject, BOOL bSelect) override;
    int OnPropertyAdded(CPropertyItem* pProperty, CModelObject* pObject, BOOL bSelect) override;
    int OnPropertyRemoved(CPropertyItem* pProperty, CModelObject* pObject) override;
    // Takes a property label out of its owner's labels and deletes it; the property stays.
    // 0 when the label is no child of its owner's labels.
    int RemoveLabelShape(CDrawObj* pLabel);
    virtual CPointListShape* FindPointListShape(const CModelObject* pElement);
    virtual CPointListShape* FindRangePointListShape(const CModelObject* pElement);
    virtual CGroupShapeEx* FindPinShape(const CModelObject* pPin);
    // The shape of an element in this document (its own link when the shape is one of ours).
    virtual CDrawObj* FindElementShape(CModelObject* pElement);
    virtual void RefreshContainerShapes();

    // ---- Edits (sheet_edits.cpp) -------------------------------------------------------------

    BOOL AddObject(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts, BOOL bMarkModified) override;
    void DeleteObject(CDrawObj* pObj) override;
    // Takes the shape's database objects off the page first; a point list cut in part stays (0).
    int RemoveObject(CDrawObj* pObj) override;
    // DeleteObject's answer: 1 when the shape was found and deleted (a group holding it is
    // exploded first).
    int DeleteShape(CDrawObj* pObj);
    void SetLastCommand(CEditCommand* pCommand) override;
    // The sheet's commands undo through the page's edit capture (sheet_command_factories.cpp).
    CEditCommand* NewAddCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) override;
    CEditCommand* NewDeleteCommand(CDrawObj* pFirst, BOOL bUndoable) override;
    CEditCommand* NewTranslateCommand(int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                                      BOOL bUndoable) override;
    CEditCommand* NewDuplicateCommand(int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                                      BOOL bUndoable) override;
    CEditCommand* NewResizeCommand(int nHandle, int dx, int dy, const CPoint* pSecondDelta, BOOL bConstrained,
                                   CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) override;
    CEditCommand* NewRotateCommand(int nAngle, int x, int y, int nFlag, CDrawObj* pFirst, BOOL bRepeatable,
                                   BOOL bUndoable) override;
    CEditCommand* NewMirrorCommand(BOOL bHorizontal, BOOL bVertical, int x, int y, CDrawObj* pFirst,
                                   BOOL bRepeatable, BOOL bUndoable) override;
    CEditCommand* NewObjectEditCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) override;
    // The base's, then the change notice after a creating tool; a block pin goes into the
    // highlighted block, asking first when a pin stands at its place.
    int ApplyToolResult(int nZoom, int nFlags) override;
    void DeleteSelection() override;
    void RotateSelection(int nAngle, CPoint center, int nFlag) override;
    void MirrorSelection(BOOL bHorizontal, BOOL bVertical, CPoint center, int nFlag) override;
    void MoveSelectionBy(CPoint offset) override;
    void DuplicateSelectionBy(CPoint offset) override;
    void ResizeSelection(int nHandle, CPoint offset, const CPoint* pSecondDelta, int nMode) override;
    void GroupSelection() override;
    void UngroupSelection() override;
    BOOL IsEditable() const override { return !IsReadOnly(); }
    void InvalidateDocRect(const CRect& rect);
    BOOL SelectionHasElements() const;
    // Grouping is refused for pieces mixed with other types and for groups that hold a piece.
    BOOL CanGroupSelection() const;

    CInstanceShape* FindInstanceShape(const CModelObject* pElement);
    // Brings the shape into view: every page view of the sheet that does not show all of it
    // centres on it.
    void ShowShape(CDrawObj* pShape);
    CDrawObj* FindSymbolShape(const CModelObject* pElement);
    CDrawObj* FindPropertyLabel(const CPropertyItem* pProperty);
    BOOL HasHighlight() const { return m_pHighlight != nullptr; }
    CPlacedShape* GetHighlight() const { return m_pHighlight; }
    void SetHighlight(CPlacedShape* pShape);

    // ---- Commands (sheet_commands.cpp) -------------------------------------------------------

    void OnLayerMain();
    void OnLayerSecond();
    void OnUpdateLayerMain(CCmdUI* pCmdUI);
    void OnUpdateLayerSecond(CCmdUI* pCmdUI);
    void OnMessage7132();
    // Edits the definition of the one selected instance in a symbol document of its own.
    void EditInPlace();
    void OnUpdateEditInPlace(CCmdUI* pCmdUI);
    // Called by the in-place document when it closes, with the answer of the three-way question
    // (5114 save as a new definition, 5115 discard, 5350 update the definition): 1 when a choice
    // was made and carried out.
    int AskEndInPlaceEdit(UINT nAnswer);
    void EndInPlaceEdit();
    void SaveAsNewDefinition();
    void UpdateDefinition();
    // The instance of the shape bound to another of its list's drawings, under its own name, as
    // one step that Undo takes back; the new shape is selected. Nothing when the drawing is the
    // instance's own or the sheet is read-only; a refusal of the page is thrown.
    void ReplaceInstanceDefinition(CInstanceShape* pShape, CModelObject* pDefinition, CModelObject* pEntry);
    void OpenUnresolvedDefinition();
    // A library path stored in the design, as a file: relative ones are taken from the design's
    // folder.
    CString ResolveLibraryPath(LPCSTR lpszPath);
    // A new sheet in this sheet's container, named in a dialog, opened through the same instance
    // context.
    void NewSheet();
    // The page setup sheet on the page; the views follow its new size, margins and switches.
    void PageSetup();
    void OnUpdatePageSetup(CCmdUI* pCmdUI);
    // The sheet's notice (dialog 4123); the views are told afterwards, whatever the answer.
    void OnSheetNotice();
    void OnUpdateOpenUnresolvedDefinition(CCmdUI* pCmdUI);
    // The texts an instance shape that could not resolve its definition leaves.
    void SetUnresolvedDefinition(LPCSTR lpszLibrary, LPCSTR lpszContainer, LPCSTR lpszItem);
    // The picture, and unless read-only the records of the selected elements.
    virtual void FillClipboard(COleDataSource* pDataSource);
    void RenderClipboard(COleDataSource* pDataSource) override { FillClipboard(pDataSource); }
    // Reads a block of the private format whole, then adds its elements to the sheet and selects
    // their shapes; a bad block is reported (6541) and changes nothing. TRUE when pasted.
    BOOL PasteSheetRecords(const BYTE* pBytes, size_t nBytes);
    BOOL PasteSheetRecords(const COleDataObject* pDataObject);

    void OnUpdateEditSelection(CCmdUI* pCmdUI);
    void OnUpdateEmptySelection(CCmdUI* pCmdUI);

    // In-place editing state (for the in-place document and tests).
    CInstanceShape* GetInPlaceShape() const { return m_pInPlaceShape; }
    CDocument* GetInPlaceDocument() const { return m_pInPlaceDoc; }
    CModelObject* GetInPlaceCopy() const { return m_pInPlaceCopy; }
    int GetInPlaceChoice() const { return m_nInPlaceChoice; }

protected:
    // The elements the selection presents (a group's children that present one), in order.
    std::vector<CModelObject*> SelectedElements() const;
    // A new shape for the element through the kind's maker, or null.
    CDrawObj* MakeShape(CModelObject* pElement, CHierarchyContext* pContext);
    // Tells the last command that the shapes it may list are going.
    void ForgetCommandShapes();
    // One step of SyncShapes for an element that is there.
    void SyncElement(CModelObject* pElement, CDrawObj* pShape, BOOL bSelectNew);
    void SyncRemoved(CDrawObj* pShape);
    // With bDeleteUnbound a shape without a database object is taken out and deleted here (1),
    // else it is left to the caller (1).
    int RemoveShapeElements(CDrawObj* pShape, BOOL bDeleteUnbound);
    int RemoveOneShapeElement(CDrawObj* pShape, int nResult, BOOL bDeleteUnbound);
    // The shape's repaint rectangle through InvalidateRect.
    void InvalidateShape(const CDrawObj* pShape, BOOL bRedraw, BOOL bUpdateCounts);
    void DiscardInPlaceEdit();
    // The pin tool's result into the highlighted block.
    int PlaceInHighlight(CShapeTool* pTool);
    // The pins of the highlighted block at the new pin's place: on OK they go (null answered),
    // else the first of them is answered, to be kept in place of the new pin.
    CDrawObj* ResolvePinCollision(CDrawObj* pPiece);

    CDrawingPage* m_pDesignObject = nullptr;
    CHierarchyContext* m_pInstanceContext = nullptr;
    int m_nInstanceContextIndex = -1;
    CChildItem* m_pCurrentItem = nullptr;
    uint32_t m_nCurrentItemGeneration = 0;
    std::unique_ptr<CNamedCollection> m_pSheetSettings;
    std::unique_ptr<CNamedCollection> m_pContainerSettings;
    std::unique_ptr<CNamedCollection> m_pDesignSettings;
    CInstanceShape* m_pInPlaceShape = nullptr;
    CDocument* m_pInPlaceDoc = nullptr;
    CModelObject* m_pInPlaceCopy = nullptr;
    int m_nInPlaceChoice = 0;
    CPlacedShape* m_pHighlight = nullptr;
    CString m_strUnresolvedLibrary;
    CString m_strUnresolvedContainer;
    CString m_strUnresolvedItem;

private:
    // The frame fits the paper and shows on the screen and on paper alike.
    class CFrameSheet final : public CZoneFrameSheet {
    public:
        explicit CFrameSheet(CSheetDoc* pDoc) : m_pDoc(pDoc) {}
        CSize GetPageSize() override { return m_pDoc->GetPaperSize(); }
        BOOL IsZoneFrameShown(BOOL) override { return TRUE; }

    private:
        CSheetDoc* m_pDoc;
    };
    CFrameSheet m_zoneFrameSheet{this};

    DECLARE_MESSAGE_MAP()
};

// The main frame's open of a design file's item without creating it, installed by the project
// document; null until then (the open of an unresolved definition then reports that it failed).
extern BOOL (*g_pfnOpenDesignItem)(LPCSTR lpszPath, LPCSTR lpszContainer, LPCSTR lpszItem);

// 10 while the snap setting 2304 of template 4003 is on, else 1.
int GetSheetSetting2304Factor();
