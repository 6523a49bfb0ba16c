// The drawing document: construction, layers, selection, view hints, the active tool and the
// last edit command.
#include "documents/drawing/drawing_doc.h"

#include "app/app_base.h"
#include "app/palette_doc_template.h"
#include "dialogs/ui_helpers.h"
#include "documents/drawing/palette_bar.h"
#include "documents/drawing/selection_properties.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_ui.h"
#include "resources/frame_ids.h"
#include "views/commands/edit_command.h"
#include "views/tools/tool_base.h"

IMPLEMENT_DYNCREATE(CDrawingDoc, CDocBase)

BEGIN_MESSAGE_MAP(CDrawingDoc, CDocBase)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
ON_COMMAND(ID_EDIT_REPEAT, OnEditRepeat)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, OnUpdateEditRepeat)
ON_COMMAND(ID_EDIT_COPY, CopySelection)
ON_COMMAND(ID_EDIT_CUT, CutSelection)
ON_COMMAND(ID_EDIT_CLEAR, OnEditDelete)
ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateSelectionAccepts)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditableSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditableSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateSelectAll)
ON_COMMAND(ID_EDIT_GROUP, OnEditGroup)
ON_COMMAND(ID_EDIT_UNGROUP, OnEditUngroup)
ON_UPDATE_COMMAND_UI(ID_EDIT_GROUP, OnUpdateGroup)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNGROUP, OnUpdateUngroup)
ON_UPDATE_COMMAND_UI(ID_SHEET_OBJECT_COMMAND, OnUpdateSingleAction)
END_MESSAGE_MAP()

CDrawingDoc::CDrawingDoc() = default;

// Virtual calls made from here reach CDrawingDoc's own versions, since a derived document's part
// is already destroyed.
CDrawingDoc::~CDrawingDoc() {
    ClosePropertiesWindow();
    // The shapes of both layers go with the document (the border layer's page frame too).
    DeleteAllObjects();
    // DeleteAllObjects works on the active layer only, so the layer is flipped for a second pass:
    // with -2 active, the first call empties -2 and the next one empties 0. The field is written
    // directly because SetActiveLayer would also send a view hint.
    m_nActiveLayer = m_nActiveLayer == kLayerMain ? kLayerSecond : kLayerMain;
    DeleteAllObjects();
    DropActiveTool();
    if (CPaletteBar* pBar = GetPaletteBar()) {
        // A document that goes is no longer the one the palette acts on.
        CPaletteDocTemplate* pTemplate = pBar->GetTemplate();
        if (pTemplate != nullptr && pTemplate->GetExtraObject() == this)
            pTemplate->SetExtraObject(nullptr);
        pBar->SelectButton(0, nullptr);
    }
    m_pDocSettings.reset();
    m_pLastCommand.reset();
}

// ---- Layers and selection ------------------------------------------------------------------

void CDrawingDoc::SetActiveLayer(int nLayer) {
    if (nLayer == m_nActiveLayer)
        return;
    // This has to run before the layer changes, because DeselectAll clears the set of the active
    // layer; afterwards it would empty the wrong one. No repaint is asked for, as the layer hint
    // below reaches every view. Leaving layer 0 keeps its selection.
    if (m_nActiveLayer == kLayerSecond)
        DeselectAll(FALSE, FALSE, FALSE);
    m_nActiveLayer = nLayer;
    UpdateAllViews(nullptr, kHintLayer, nullptr);
}

CRect CDrawingDoc::InvalidRectOf(const CDrawObj* pObj) {
    CRect rect;
    pObj->GetInvalidRect(&rect);
    return rect;
}

CSelectionPropertiesWindow& CDrawingDoc::GetPropertiesWindow() {
    if (m_pPropertiesWindow == nullptr)
        m_pPropertiesWindow = std::make_unique<CSelectionPropertiesWindow>(this);
    return *m_pPropertiesWindow;
}

// Only closes the window; the object stays allocated, so GetPropertiesWindow hands out the same
// one next time.
void CDrawingDoc::ClosePropertiesWindow() {
    if (m_pPropertiesWindow != nullptr)
        m_pPropertiesWindow->Close();
}

void CDrawingDoc::NotifySelectionChanged() {
    ClosePropertiesWindow();
    if (CAppBase* pApp = GetAppBase())
        pApp->OnSelectionChanged(this);
}

void CDrawingDoc::Select(CDrawObj* pObj, int nCode, BOOL bRedraw, BOOL bUpdateCounts, BOOL bQuiet) {
    if (!pObj->m_bVisible)
        return;
    if (bQuiet)
        pObj->SetSelectionQuiet(nCode, this);
    else
        pObj->SetSelection(nCode, this);
    GetSelectionSet().Add(new CSelectionEntry(this, pObj));
    if (bRedraw || bUpdateCounts) {
        const CRect rect = InvalidRectOf(pObj);
        InvalidateRect(&rect, bRedraw, bUpdateCounts);
    }
    // A quiet selection also leaves the properties window open, since NotifySelectionChanged is
    // what closes it.
    if (!bQuiet)
        NotifySelectionChanged();
}

// The two flags stand in the opposite order from Select, bUpdateCounts first, and the compiler
// cannot catch a swap because both are BOOL. Unlike Select, this neither tests m_bVisible nor
// notifies the application.
void CDrawingDoc::SelectPart(CDrawObj* pOwner, CDrawObj* pPart, int nCode, BOOL bUpdateCounts, BOOL bRedraw) {
    pPart->SetSelection(nCode, this);
    GetSelectionSet().Add(new CPartSelectionEntry(this, pOwner, pPart));
    if (bRedraw || bUpdateCounts) {
        const CRect rect = InvalidRectOf(pPart);
        InvalidateRect(&rect, bRedraw, bUpdateCounts);
    }
}

void CDrawingDoc::AddToSelection(CDrawObj* pObj, const CRect& area, BOOL bRedraw, BOOL bUpdateCounts) {
    // When the object refuses the area, Select takes over with its visibility test and its notice
    // to the application. The path below does neither.
    if (!pObj->SelectInRect(area, this)) {
        Select(pObj, kHitFigure, bRedraw, bUpdateCounts, FALSE);
        return;
    }
    GetSelectionSet().Add(new CSelectionEntry(this, pObj));
    if (bRedraw || bUpdateCounts) {
        const CRect rect = InvalidRectOf(pObj);
        InvalidateRect(&rect, bRedraw, bUpdateCounts);
    }
}

// Adds no entry to the selection set and sends no notice; it only lets the object update its own
// partial selection. The answer is 1 whatever SelectInRect returned.
int CDrawingDoc::ApplyAreaSelection(CDrawObj* pObj, const CRect& area, BOOL bRedraw, BOOL bUpdateCounts) {
    pObj->SelectInRect(area, this);
    if (bRedraw || bUpdateCounts) {
        const CRect rect = InvalidRectOf(pObj);
        InvalidateRect(&rect, bRedraw, bUpdateCounts);
    }
    return 1;
}

int CDrawingDoc::SetSelectionCode(CDrawObj* pObj, int nCode, BOOL bRedraw, BOOL bUpdateCounts) {
    int nChanged = 0;
    if (pObj->m_nSelect != nCode) {
        pObj->SetSelection(nCode, this);
        if (bRedraw || bUpdateCounts) {
            const CRect rect = InvalidRectOf(pObj);
            InvalidateRect(&rect, bRedraw, bUpdateCounts);
        }
        nChanged = 1;
    }
    // Sent even when the code was already nCode, so the properties window closes although the
    // answer is 0 and nothing is repainted.
    NotifySelectionChanged();
    return nChanged;
}

void CDrawingDoc::Deselect(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts) {
    CSelectionSet& selection = GetSelectionSet();
    if (CSelectionEntry* pEntry = selection.FindEntry(pObj)) {
        // Measured while the object still has its entry, because pEntry must not be used once
        // RemoveEntry has run.
        const CRect rect = InvalidRectOf(pObj);
        selection.RemoveEntry(pEntry, TRUE);
        InvalidateRect(&rect, bRedraw, bUpdateCounts);
    }
    NotifySelectionChanged();
}

void CDrawingDoc::DeselectAll(BOOL bRedraw, BOOL bUpdateCounts, BOOL bQuiet) {
    CSelectionSet& selection = GetSelectionSet();
    if (!selection.IsEmpty()) {
        // Collects one rectangle for a single repaint: areas (10,10,20,20) and (50,50,60,80) give
        // (10,10,60,80). Each area is read before OnDeselect changes the object's state.
        CRect total(0, 0, 0, 0);
        POSITION position = selection.GetStartPosition();
        while (position != nullptr) {
            CSelectionEntry* pEntry = selection.GetNextEntry(position);
            CRect rect = InvalidRectOf(pEntry->GetSelectedObject());
            pEntry->OnDeselect();
            UnionRectNonEmpty(total, rect);
        }
        selection.DeleteAll();
        // Follows DeleteAll so that the counts passed on are those of the emptied set. If the
        // union stayed zero, InvalidateRect sends no repaint hint but still updates the counts.
        InvalidateRect(&total, bRedraw, bUpdateCounts);
    }
    if (!bQuiet)
        NotifySelectionChanged();
}

void CDrawingDoc::SelectAll() {
    // Clearing first avoids double entries, as Select appends without looking for an existing one.
    DeselectAll(TRUE, FALSE, FALSE);
    CDrawObjIterator objects(this);
    while (CDrawObj* pObj = objects.Next())
        Select(pObj, kHitFigure, FALSE, FALSE, FALSE);
    // One full repaint and one count update replace those of the single objects, which were
    // switched off in the loop. Objects that are not visible were passed over by Select.
    InvalidateRect(nullptr, TRUE, TRUE);
}

void CDrawingDoc::OnEditSelectAll() {
    SelectAll();
}

void CDrawingDoc::HandleSingleSelection() {
    CDrawObj* pObj = GetSingle(FALSE);
    // The object is asked with its current selection code and can decline; only then does the
    // virtual SingleObjectAction run, which by default edits the properties.
    if (pObj != nullptr && pObj->WantsSelectionNotice(pObj->m_nSelect, this))
        SingleObjectAction(pObj);
}

// An object with two entries appears twice in the result.
std::vector<CDrawObj*> CDrawingDoc::GetSelection() {
    std::vector<CDrawObj*> objects;
    const CSelectionSet& selection = GetSelectionSet();
    objects.reserve(static_cast<size_t>(selection.GetCount()));
    POSITION position = selection.GetStartPosition();
    while (position != nullptr)
        objects.push_back(selection.GetNextEntry(position)->GetSelectedObject());
    return objects;
}

// ---- View hints ----------------------------------------------------------------------------

void CDrawingDoc::InvalidateRect(const CRect* pRect, BOOL bRedraw, BOOL bUpdateCounts) {
    if (bRedraw) {
        if (pRect == nullptr) {
            UpdateAllViews(nullptr, kHintRedrawAll, nullptr);
        } else if (!IsRectZero(*pRect)) {
            // The hint can live on the stack because UpdateAllViews calls each view's OnUpdate
            // before it returns. A view that needs the rectangle later has to copy it.
            CRectHint hint(*pRect);
            UpdateAllViews(nullptr, kHintRepaintRect, &hint);
        }
    }
    // Both counts cover the active layer only, and they are reported even when no repaint was
    // requested.
    if (bUpdateCounts)
        OnSelectionCounts(GetSelectionCount(), CountObjects());
}

// ---- Font and palette ------------------------------------------------------------------------

void CDrawingDoc::GetLogFont(LOGFONT& rFont) const {
    // A height of 0 marks that no font is set, which is the state m_logFont starts in. Passing
    // SetLogFont a font of height 0 therefore brings the default font back.
    if (m_logFont.lfHeight != 0)
        rFont = m_logFont;
    else
        InitDefaultLogFont(&rFont);
}

CPaletteBar* CDrawingDoc::GetPaletteBar() const {
    CPaletteDocTemplate* pTemplate = GetPaletteTemplate();
    if (pTemplate == nullptr)
        return nullptr;
    // Gives null when the template's bar is missing or of another class, so callers have to test
    // the result as the destructor does.
    return DYNAMIC_DOWNCAST(CPaletteBar, pTemplate->GetPaletteBar());
}
