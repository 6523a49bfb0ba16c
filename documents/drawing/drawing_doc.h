// CDrawingDoc: the document base of every sheet-type document. It owns the graphic objects of a
// drawing in per-type lists on two layers (0 and -2), keeps one selection set per layer, owns the
// active mouse tool and the last edit command (one step of undo), and tells its views what to
// repaint through view hints. It never paints itself.
//
// Every operation works on the active layer: its type map and its selection set.
#pragma once

#include "app/doc_base.h"
#include "documents/drawing/selection_set.h"
#include "documents/drawing/type_map.h"
#include "foundation/named_collection.h"
#include "graphics/shapes/shape_services.h"
#include "platform/win/gdi/gdi.h"

#include <memory>

class CCmdUI;
class CDrawGroup;
class CDrawObj;
class CEditCommand;
class CGdiCache;
class COleDataSource;
class CPaletteBar;
class CSelectionPropertiesWindow;
class CToolBase;

// View hints of the drawing documents, sent to every view (no sender).
enum : LPARAM {
    kHintRepaintRect = -2,    // a CRectHint: repaint this rectangle (document coordinates)
    kHintPageSize = -3,       // the page size setting changed
    kHintDropTool = -6,       // the active tool is dropped: erase its feedback and forget it
    kHintApplyTool = -7,      // a tool's result is about to be applied: erase its feedback
    kHintLayer = -9,          // the active layer changed
    kHintUnitDivisor = -10,   // the unit divisor setting changed
    kHintCurrentPart = -11,   // a new current part or drawing, or a sheet was built anew
    kHintValueText = -12,     // a shape's value text changed
    kHintGridRect = -13,      // a rectangle of the grid view
    kHintInstanceSheet = 4402 // the sheet was opened through an instance context
};

// Layers.
constexpr int kLayerMain = 0;
constexpr int kLayerSecond = -2;

// The selection command of the palettes.
constexpr UINT kSelectToolCommand = 2126;

class CDrawingDoc : public CDocBase, public CShapeDocument {
    DECLARE_DYNCREATE(CDrawingDoc)
public:
    CDrawingDoc();
    ~CDrawingDoc() override;
    CDrawingDoc(const CDrawingDoc&) = delete;
    CDrawingDoc& operator=(const CDrawingDoc&) = delete;

    // ---- Layers and selection ----------------------------------------------------------

    int GetActiveLayer() const { return m_nActiveLayer; }
    // Leaving layer -2 drops its selection first; every view gets hint -9.
    void SetActiveLayer(int nLayer);
    // Switches the layer for one drawing pass of a view: no hint, both selections kept. Answers
    // the layer it replaces.
    int SetDrawingLayer(int nLayer) {
        const int nOld = m_nActiveLayer;
        m_nActiveLayer = nLayer;
        return nOld;
    }
    CTypeMap& GetTypeMap() { return m_nActiveLayer == kLayerMain ? m_typeMap : m_typeMapOther; }
    const CTypeMap& GetTypeMap() const { return m_nActiveLayer == kLayerMain ? m_typeMap : m_typeMapOther; }
    CSelectionSet& GetSelectionSet() { return m_nActiveLayer == kLayerMain ? m_selection : m_selectionOther; }
    const CSelectionSet& GetSelectionSet() const {
        return m_nActiveLayer == kLayerMain ? m_selection : m_selectionOther;
    }
    int GetMappingMode() const { return m_nMappingMode; }
    void SetMappingMode(int nMode) { m_nMappingMode = nMode; }

    // Nothing for an object that is not selectable. The object is told its code (quietly with
    // bQuiet), an entry is appended (also when one is there already), its area repainted when a
    // flag is set, and, unless bQuiet, the application told.
    void Select(CDrawObj* pObj, int nCode, BOOL bRedraw, BOOL bUpdateCounts, BOOL bQuiet) override;
    void SelectPart(CDrawObj* pOwner, CDrawObj* pPart, int nCode, BOOL bUpdateCounts, BOOL bRedraw);
    // Offers the object the area first; when it takes a partial selection itself it is added
    // untold, else selected whole.
    void AddToSelection(CDrawObj* pObj, const CRect& area, BOOL bRedraw, BOOL bUpdateCounts);
    int ApplyAreaSelection(CDrawObj* pObj, const CRect& area, BOOL bRedraw, BOOL bUpdateCounts);
    // 1 when the object's code changed.
    int SetSelectionCode(CDrawObj* pObj, int nCode, BOOL bRedraw, BOOL bUpdateCounts);
    // Drops the object's entry; the object is not told. The application is told in any case.
    void Deselect(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts) override;
    void DeselectAll(BOOL bRedraw, BOOL bUpdateCounts, BOOL bQuiet);
    void SelectAll();
    int GetSelectionCount() const { return GetSelectionSet().GetCount(); }
    CDrawObj* GetSingle(BOOL bAllowFirst) const { return GetSelectionSet().GetSingle(bAllowFirst); }
    void HandleSingleSelection();
    // The application's selection-changed notice; the properties window closes.
    void NotifySelectionChanged();
    // The selection's properties in a window that stays open (made on first use).
    CSelectionPropertiesWindow& GetPropertiesWindow();
    // Closes that window without writing (its objects may go).
    void ClosePropertiesWindow();

    // ---- Picking and rectangle selection ------------------------------------------------

    // A press of the selection tool: bExtend with Ctrl; nCycle 1 with Tab, 2 with Tab and Shift.
    // 1 when it selected a new object; rnCode the code hit (0: nothing).
    int PickAt(CPoint point, int nZoom, BOOL bExtend, int nCycle, int& rnCode);
    void DeselectAt(CPoint point, int nZoom);
    void SelectOnlyAt(CPoint point, int nZoom);
    // bKeep: the old selection stays (Ctrl).
    void SelectInRectangle(const CRect& rect, BOOL bKeep);
    // The hit tolerance at a zoom in document units: 4 at 100 %, at least 1.
    static int HitTolerance(int nZoom);

    // ---- View hints, active tool, last command --------------------------------------------

    // With bRedraw: hint 0 without a rectangle, hint -2 for a non-empty one. With bUpdateCounts:
    // OnSelectionCounts(selected, objects).
    void InvalidateRect(const CRect* pRect, BOOL bRedraw, BOOL bUpdateCounts) override;
    CToolBase* GetActiveTool() const { return m_pActiveTool.get(); }
    // The document takes the tool over (dropping one it had).
    void SetActiveTool(CToolBase* pTool);
    void DropActiveTool();
    void ReleaseActiveTool(int nCount);
    virtual int ApplyToolResult(int nZoom, int nFlags);
    CEditCommand* GetLastCommand() const { return m_pLastCommand.get(); }
    virtual void SetLastCommand(CEditCommand* pCommand);
    virtual BOOL UndoLast();
    virtual BOOL RedoLast();
    virtual BOOL RepeatLast();

    // Command factories: a new command of this document (the caller owns it until it hands it to
    // SetLastCommand). A command without a first object captures the selection when it is made.
    virtual CEditCommand* NewAddCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);
    virtual CEditCommand* NewDeleteCommand(CDrawObj* pFirst, BOOL bUndoable);
    virtual CEditCommand* NewTranslateCommand(int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                                              BOOL bUndoable);
    virtual CEditCommand* NewDuplicateCommand(int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                                              BOOL bUndoable);
    virtual CEditCommand* NewResizeCommand(int nHandle, int dx, int dy, const CPoint* pSecondDelta,
                                           BOOL bConstrained, CDrawObj* pFirst, BOOL bRepeatable,
                                           BOOL bUndoable);
    virtual CEditCommand* NewRotateCommand(int nAngle, int x, int y, int nFlag, CDrawObj* pFirst,
                                           BOOL bRepeatable, BOOL bUndoable);
    virtual CEditCommand* NewMirrorCommand(BOOL bHorizontal, BOOL bVertical, int x, int y, CDrawObj* pFirst,
                                           BOOL bRepeatable, BOOL bUndoable);
    virtual CEditCommand* NewObjectEditCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);

    void OnEditUndo();
    void OnEditRedo();
    void OnEditRepeat();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnUpdateEditRepeat(CCmdUI* pCmdUI);

    // ---- Per-type object lists ----------------------------------------------------------

    // Appends to the list of the object's type; a filled area redraws everything. Answers 1.
    BOOL AddObject(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts, BOOL bMarkModified) override;
    // Takes the object out of its list without deleting it; 1 when found.
    int UnindexObject(CDrawObj* pObj);
    // Takes it out and deletes it; 1 when found.
    virtual int RemoveObject(CDrawObj* pObj);
    // Drops its selection entry first (no repaint), then as RemoveObject.
    void DeleteObject(CDrawObj* pObj) override;
    void DeleteAllObjects();
    CObList& GetTypeList(WORD nType) { return GetTypeMap().GetList(nType); }
    int CountObjects() const { return GetTypeMap().CountObjects(); }
    // The union of the objects' rectangles (empty ones ignored).
    void GetObjectsBounds(CRect& rRect) const;

    // ---- Edits of the selection ----------------------------------------------------------

    virtual void DeleteSelection();
    virtual void MoveSelectionBy(CPoint offset);
    virtual void DuplicateSelectionBy(CPoint offset);
    virtual void ResizeSelection(int nHandle, CPoint offset, const CPoint* pSecondDelta, int nMode);
    virtual void RotateSelection(int nAngle, CPoint center, int nFlag);
    virtual void MirrorSelection(BOOL bHorizontal, BOOL bVertical, CPoint center, int nFlag);
    virtual void GroupSelection();
    virtual void UngroupSelection();
    virtual void ExplodeGroup(CDrawGroup* pGroup);
    virtual void EditObjectProperties(CDrawObj* pObj);
    // Moves or copies the given objects; the derived documents that move objects of their own
    // implement it (nothing here).
    virtual int MoveOrCopyObjects(CObList& objects, CPoint offset, int nValue, BOOL bCopy);
    // What the one selected object that asks for it gets (a double click, Enter, the edit and open
    // commands): the edit of its properties.
    virtual void SingleObjectAction(CDrawObj* pObj) { EditObjectProperties(pObj); }
    virtual BOOL IsEditable() const { return TRUE; }
    // Whether the selection may be removed (Cut and Delete consult it).
    virtual BOOL CanRemoveSelection() const { return TRUE; }
    // The counts shown while the selection tool is active; nothing here.
    virtual void OnSelectionCounts(int nSelected, int nObjects) {
        (void)nSelected;
        (void)nObjects;
    }

    void OnEditDelete();
    void OnEditGroup();
    void OnEditUngroup();
    void OnEditSelectAll();
    void OnUpdateGroup(CCmdUI* pCmdUI);
    void OnUpdateUngroup(CCmdUI* pCmdUI);
    void OnUpdateSingleAction(CCmdUI* pCmdUI);
    void OnUpdateEditableSelection(CCmdUI* pCmdUI);
    void OnUpdateEditable(CCmdUI* pCmdUI);
    void OnUpdateSelectionAccepts(CCmdUI* pCmdUI);
    void OnUpdateSelectAll(CCmdUI* pCmdUI);

    // ---- Clipboard ------------------------------------------------------------------------

    // A METAFILEPICT block (GMEM_MOVEABLE | GMEM_SHARE) of the selection drawn from (0, 0),
    // extents in 0.1 mm; the caller owns it.
    HGLOBAL CreateSelectionMetafile();
    // Caches the picture under CF_METAFILEPICT; derived documents add their formats.
    virtual void RenderClipboard(COleDataSource* pDataSource);
    void CopySelection();
    void CutSelection();
    void DeleteSelectionCommand();

    // ---- Settings and units --------------------------------------------------------------

    // The template's settings (shared by its documents); a template without them answers the
    // defaults and keeps nothing.
    BYTE GetByteSetting(DWORD nId, BYTE nDefault) const;
    void SetByteSetting(DWORD nId, BYTE nValue);
    int GetIntSetting(DWORD nId, int nDefault) const;
    void SetIntSetting(DWORD nId, int nValue);
    BOOL GetSetting2302() const { return GetByteSetting(2302, 1); }
    void SetSetting2302(BOOL bValue) { SetByteSetting(2302, static_cast<BYTE>(bValue)); }
    BOOL GetSetting2303() const { return GetByteSetting(2303, 1); }
    void SetSetting2303(BOOL bValue) { SetByteSetting(2303, static_cast<BYTE>(bValue)); }
    BOOL GetSetting2304() const { return GetByteSetting(2304, 1); } // snap to grid
    void SetSetting2304(BOOL bValue) { SetByteSetting(2304, static_cast<BYTE>(bValue)); }
    BOOL GetSetting2308() const { return GetByteSetting(2308, 0); } // rectangle selection by touch
    void SetSetting2308(BOOL bValue) { SetByteSetting(2308, static_cast<BYTE>(bValue)); }
    BOOL GetSetting2316() const { return GetByteSetting(2316, 0); } // grid printed
    void SetSetting2316(BOOL bValue) { SetByteSetting(2316, static_cast<BYTE>(bValue)); }
    BOOL GetSetting2317() const { return GetByteSetting(2317, 1); }
    void SetSetting2317(BOOL bValue) { SetByteSetting(2317, static_cast<BYTE>(bValue)); }
    int GetSetting2318() const { return GetByteSetting(2318, 0); } // grid style: 1 lines, 0 dots
    void SetSetting2318(int nValue) { SetByteSetting(2318, static_cast<BYTE>(nValue)); }
    BOOL GetSetting2391() const { return GetByteSetting(2391, 0); }
    void SetSetting2391(BOOL bValue) { SetByteSetting(2391, static_cast<BYTE>(bValue)); }
    int GetSetting2305() const { return GetIntSetting(2305, 2); } // zoom step factor
    void SetSetting2305(int nValue) { SetIntSetting(2305, nValue); }
    int GetSetting2310() const { return GetIntSetting(2310, 10); } // selection move option
    void SetSetting2310(int nValue) { SetIntSetting(2310, nValue); }
    int GetSetting2320() const { return GetIntSetting(2320, 5); } // autoscroll speed
    void SetSetting2320(int nValue) { SetIntSetting(2320, nValue); }
    int GetSetting2321() const; // autoscroll margin in percent; above 40 reads 10
    void SetSetting2321(int nValue) { SetIntSetting(2321, nValue); }
    int GetUnit() const; // setting 2306: 0, 1 or 2

    // The document's own settings (documents that made them with CreateDocSettings).
    void CreateDocSettings();
    CNamedObList* GetDocSettings() const { return m_pDocSettings.get(); }
    CSize GetPageSize() const;
    void SetPageSize(CSize size, BOOL bNotify);
    virtual int GetUnitDivisor() const;
    void SetUnitDivisor(int nValue, BOOL bNotify);
    virtual double GetScale() const;
    // 100 on layer -2.
    double GetEffectiveScale() const;

    int ToInternal(double value) const;
    void FormatPoint(CPoint point, CString& rX, CString& rY) const;
    void ParsePoint(LPCSTR lpszX, LPCSTR lpszY, CPoint& rPoint) const;

    // The drawing settings of a tool: fixed in this document.
    virtual int GetToolColor(int nTool) const;
    virtual void SetToolColor(int nTool, int nValue);
    virtual int GetToolWidth(int nTool) const;
    virtual void SetToolWidth(int nTool, int nValue);
    virtual int GetToolPenStyle(int nTool) const;
    virtual void SetToolPenStyle(int nTool, int nValue);
    virtual int GetToolBrushStyle(int nTool) const;
    virtual void SetToolBrushStyle(int nTool, int nValue);
    virtual int GetToolHatch(int nTool) const;
    virtual void SetToolHatch(int nTool, int nValue);

    // ---- Font, GDI cache, palette ----------------------------------------------------------

    // The document's font, or the program's default font while it has none.
    void GetLogFont(LOGFONT& rFont) const;
    void SetLogFont(const LOGFONT& font) { m_logFont = font; }
    CGdiCache* GetGdiCache() override { return m_pGdiCache; }
    void SetGdiCache(CGdiCache* pCache) { m_pGdiCache = pCache; }
    // The palette bar of the document's template (made when missing), or null.
    CPaletteBar* GetPaletteBar() const;

    // ---- The shapes' view of the document --------------------------------------------------

    // The selected objects in the set's order (a copy: an edit may change the set as it goes).
    std::vector<CDrawObj*> GetSelection() override;

protected:
    // An active selection-move tool that moved (or copied) the selection itself.
    BOOL ToolMovesSelection(BOOL bDuplicate);
    template <class Transform>
    void TransformSelection(Transform transform);
    template <class Test>
    BOOL AllSelected(Test test) const;
    BOOL SelectionAccepts() const;
    void InvalidateSelection(BOOL bUpdateCounts);
    // Removes the object's entry and clears its code.
    void DropFromSelection(CDrawObj* pObj);
    // The object's repaint rectangle.
    static CRect InvalidRectOf(const CDrawObj* pObj);
    CNamedCollection* GetTemplateSettings() const { return GetSettingsCollection(); }

    CTypeMap m_typeMap;
    CTypeMap m_typeMapOther;
    CSelectionSet m_selection;
    CSelectionSet m_selectionOther;
    LOGFONT m_logFont{};
    CGdiCache* m_pGdiCache = nullptr;
    std::unique_ptr<CNamedObList> m_pDocSettings;
    int m_nActiveLayer = kLayerMain;
    int m_nMappingMode = MM_TEXT;
    std::unique_ptr<CEditCommand> m_pLastCommand;
    std::unique_ptr<CToolBase> m_pActiveTool;
    std::unique_ptr<CSelectionPropertiesWindow> m_pPropertiesWindow;

    DECLARE_MESSAGE_MAP()
};
