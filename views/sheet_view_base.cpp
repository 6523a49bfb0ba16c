/*
 * Turns mouse presses, keys, menu commands and print requests on a sheet view into edit tools,
 * changes to the document's selection, and printed pages. A left press reads the palette's current
 * command: the pointer picks an object and starts a handle, move or selection rectangle tool,
 * while another command starts its own tool; a running tool gets the press instead. Keys and
 * cursor commands feed the same mouse handlers with a made-up press at the cursor. Printing is a
 * chain in which order matters: OnBeginPrinting fixes scale, offsets and page count, and OnPrint
 * then draws one tile of the sheet per page at that scale.
 */
#include "views/sheet_view_base.h"

#include "app/design_app.h"
#include "app/main_frame.h"
#include "dbcore/document/model_document.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/palette_bar.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/objects/link.h"
#include "params/sets/design_settings.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/menu.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/view_ids.h"
#include "views/page_doc.h"
#include "views/print_dialog_ex.h"
#include "views/print_preview_view.h"
#include "views/print_status_dialog.h"
#include "views/tools/tool_base.h"
#include "views/view_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

IMPLEMENT_DYNCREATE(CSheetViewBase, CPageView)

BEGIN_MESSAGE_MAP(CSheetViewBase, CPageView)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_COMMAND(ID_SHEET_PRESS_AT_CURSOR, OnPressAtCursor)
ON_COMMAND(ID_SHEET_ACT_AT_CURSOR, OnActAtCursor)
ON_COMMAND_RANGE(ID_SHEET_SHORTCUT_FIRST, ID_SHEET_SHORTCUT_LAST, OnShortcut)
ON_COMMAND(ID_SHEET_ROTATE, OnRotate)
ON_COMMAND(ID_SHEET_MIRROR_H, OnMirrorH)
ON_COMMAND(ID_SHEET_MIRROR_V, OnMirrorV)
ON_COMMAND(ID_SHEET_MIRROR_HV, OnMirrorHV)
ON_UPDATE_COMMAND_UI(ID_SHEET_ROTATE, OnUpdateRotate)
ON_UPDATE_COMMAND_UI(ID_SHEET_MIRROR_H, OnUpdateMirror)
ON_UPDATE_COMMAND_UI(ID_SHEET_MIRROR_V, OnUpdateMirror)
ON_UPDATE_COMMAND_UI(ID_SHEET_MIRROR_HV, OnUpdateMirror)
ON_COMMAND(ID_SHEET_OWNER_FRONT, OnOwnerToFront)
ON_COMMAND(ID_SHEET_PRINT, OnPrintWithDialog)
ON_COMMAND(ID_FILE_PRINT, OnPrintWithDialog)
ON_COMMAND(ID_SHEET_PRINT_DIRECT, OnPrintDirect)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintDirect)
ON_COMMAND(ID_SHEET_PREVIEW, OnPreview)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPreview)
// The palettes' tools, for the main tool bar and the Place menu. The polygon's number is also
// the bus tool's context menu title, which must stay without a handler.
ON_COMMAND_RANGE(ID_TOOL_POINTER, ID_TOOL_POINTER, OnPaletteTool)
ON_COMMAND_RANGE(ID_TOOL_LINE, ID_TOOL_RECT, OnPaletteTool)
ON_COMMAND_RANGE(ID_TOOL_ELLIPSE, ID_TOOL_TEXT, OnPaletteTool)
ON_COMMAND_RANGE(ID_TOOL_BITMAP, ID_TOOL_BITMAP, OnPaletteTool)
ON_COMMAND_RANGE(ID_TOOL_SYMBOL_5, ID_TOOL_LABEL, OnPaletteTool)
ON_COMMAND_RANGE(ID_TOOL_INSTANCE, ID_TOOL_INSTANCE, OnPaletteTool)
ON_COMMAND_RANGE(ID_TOOL_STAMP, ID_TOOL_SYMBOL_PIN, OnPaletteTool)
ON_COMMAND_RANGE(ID_TOOL_PIN_ROW, ID_TOOL_PIN_ROW, OnPaletteTool)
ON_COMMAND_RANGE(ID_TOOL_SYMBOL, ID_TOOL_SYMBOL, OnPaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_POINTER, ID_TOOL_POINTER, OnUpdatePaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_LINE, ID_TOOL_RECT, OnUpdatePaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_ELLIPSE, ID_TOOL_TEXT, OnUpdatePaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_BITMAP, ID_TOOL_BITMAP, OnUpdatePaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SYMBOL_5, ID_TOOL_LABEL, OnUpdatePaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_INSTANCE, ID_TOOL_INSTANCE, OnUpdatePaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_STAMP, ID_TOOL_SYMBOL_PIN, OnUpdatePaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_PIN_ROW, ID_TOOL_PIN_ROW, OnUpdatePaletteTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SYMBOL, ID_TOOL_SYMBOL, OnUpdatePaletteTool)
ON_COMMAND(ID_PLACE_POLYGON, OnPlacePolygon)
ON_UPDATE_COMMAND_UI(ID_PLACE_POLYGON, OnUpdatePlacePolygon)
END_MESSAGE_MAP()

const UINT CSheetViewBase::s_multiSelectionCommands[] = {
    ID_SHEET_ROTATE, ID_SHEET_MIRROR_H, ID_SHEET_MIRROR_V, ID_SHEET_MIRROR_HV,
    ID_EDIT_COPY,    ID_EDIT_CUT,       ID_EDIT_CLEAR,     0};

namespace {

// GetKeyState reports the key as of the message now being handled. The high bit means held down;
// the mask drops the low bit, which is the toggle state.
BOOL KeyDown(int nKey) {
    return (::GetKeyState(nKey) & 0x8000) != 0;
}

// The palette commands of the seven shortcuts, in command order.
constexpr UINT kShortcutCommands[] = {ID_TOOL_TEXT, ID_TOOL_LINE,     ID_TOOL_RECT,  ID_TOOL_ELLIPSE,
                                      ID_TOOL_ARC,  ID_TOOL_POLYLINE, ID_TOOL_BITMAP};

// Dots per inch and the size of one printed tile in device pixels. MetricsOf keeps each of the
// four at 1 or more, so callers divide by them without a check.
struct PrintMetrics {
    int dpiX, dpiY, pw, ph;
};

// At 600 dots per inch and a HORZRES of 4800, pw is 4800 - 75 = 4725. Page counting and page
// placement both take their tile size from here; if they differed, neighbouring pages would
// overlap or leave gaps.
PrintMetrics MetricsOf(CDC* pDC) {
    // Capabilities are asked of the attribute context, which can differ from the output one; the
    // output context stands in when there is none.
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    PrintMetrics m{};
    m.dpiX = std::max(::GetDeviceCaps(hAttrib, LOGPIXELSX), 1);
    m.dpiY = std::max(::GetDeviceCaps(hAttrib, LOGPIXELSY), 1);
    // The printable area less an eighth of an inch, never below a pixel.
    m.pw = std::max(::GetDeviceCaps(hAttrib, HORZRES) - m.dpiX / 8, 1);
    m.ph = std::max(::GetDeviceCaps(hAttrib, VERTRES) - m.dpiY / 8, 1);
    return m;
}

// The width and height of a sheet size (0..4 A to E, 5 custom), in thousandths of the unit.
CSize SheetSizeOf(int nIndex) {
    // Without settings the answer is 11000 by 8500, which OnBeginPrinting divides by 10 to get
    // 1100 by 850 sheet units.
    const CDesignApp* pApp = GetDesignApp();
    const CDesignSettings* pSettings = pApp ? pApp->GetDesignSettings() : nullptr;
    if (!pSettings)
        return CSize(11000, 8500);
    switch (nIndex) {
    case 0:
        return CSize(pSettings->GetSheetWidthA(), pSettings->GetSheetHeightA());
    case 1:
        return CSize(pSettings->GetSheetWidthB(), pSettings->GetSheetHeightB());
    case 2:
        return CSize(pSettings->GetSheetWidthC(), pSettings->GetSheetHeightC());
    case 3:
        return CSize(pSettings->GetSheetWidthD(), pSettings->GetSheetHeightD());
    case 4:
        return CSize(pSettings->GetSheetWidthE(), pSettings->GetSheetHeightE());
    default:
        // 5, and any index a stored setting may hold beyond it: the custom size.
        return CSize(pSettings->GetCustomSheetWidth(), pSettings->GetCustomSheetHeight());
    }
}

// A wire or bus selected whole, or by one of its several segments, moves with the mouse as other
// selections do: a handle drag would start at the segment's middle and make it jump there.
BOOL MovesAsSelection(const CDrawObj* pObj) {
    // A null object fails the cast and gives FALSE, so the selection state is read from a real
    // link object.
    return dynamic_cast<const CDrawLinkObj*>(pObj) != nullptr &&
           (pObj->m_nSelect == kLinkPartial || pObj->m_nSelect == kLinkWhole);
}

} // namespace

CSheetViewBase::CSheetViewBase() {
    // A percentage. OnBeginPrinting starts from this value and writes its result back to it.
    m_nPrintScale = 100;
}

// ---------------------------------------------------------------------------------------------
// Tools

CEditTool* CSheetViewBase::CreateToolForCommand(UINT nID, CPoint docPoint) {
    // The design tools are asked first. The base class gets the command just when they made
    // nothing and the command is not one of the drawing commands listed below.
    if (CEditTool* pTool = view_tools::MakeDesignTool(this, nID, docPoint))
        return pTool;
    switch (nID) {
    case ID_TOOL_LINE:
    case ID_TOOL_ARC:
    case ID_TOOL_POLYLINE:
    case ID_TOOL_RECT:
    case ID_TOOL_ELLIPSE:
    case ID_TOOL_TEXT:
    case ID_TOOL_POLYGON:
    case ID_TOOL_BITMAP:
        // The design tools of these commands made none: no page-view figure in their place.
        return nullptr;
    default:
        return CPageView::CreateToolForCommand(nID, docPoint);
    }
}

// An empty selection answers TRUE and null entries are passed over; one object that refuses is
// enough for FALSE, and so is a view without a document.
BOOL CSheetViewBase::SelectionCanDuplicate() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return FALSE;
    CSelectionSet& selection = pDoc->GetSelectionSet();
    for (POSITION pos = selection.GetStartPosition(); pos;) {
        CDrawObj* pObj = selection.GetNextDrawObj(pos);
        if (pObj && !pObj->CanDuplicate())
            return FALSE;
    }
    return TRUE;
}

CEditTool* CSheetViewBase::CreateDesignMoveTool(CPoint point, CPoint docPoint) {
    (void)point;
    CDrawingDoc* pDoc = GetDrawingDoc();
    // Holding Ctrl makes the drag a copy, so it is refused as a whole when one selected object
    // cannot be duplicated. The key state is read directly because the mouse flags are not passed
    // in.
    if (!pDoc || (KeyDown(VK_CONTROL) && !SelectionCanDuplicate()))
        return nullptr;
    return view_tools::MakeDesignMoveTool(this, docPoint, pDoc->GetSetting2310());
}

CEditTool* CSheetViewBase::CreateDesignHandleTool(int nValue, CPoint docPoint) {
    (void)nValue;
    return view_tools::MakeDesignHandleTool(this, docPoint);
}

void CSheetViewBase::GetPageSize(CSize* pSize) {
    *pSize = GetDocPageSize();
}

// ---------------------------------------------------------------------------------------------
// Background and grid

void CSheetViewBase::DrawGrid(CDC* pDC, CDrawingDoc* pDoc, BOOL bHidden) {
    // The clip box is in zoomed units and r is the same area in document units. The grid is
    // stepped in document units and each position is scaled afresh, so rounding errors do not add
    // up across the sheet.
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect r(Unscale(clip.left), Unscale(clip.top), Unscale(clip.right), Unscale(clip.bottom));
    CGdiCache* pCache = GetAppGdiCache();
    if (!pCache)
        pCache = pDoc->GetGdiCache();
    if (!pCache)
        return;
    // The fill comes before the test for a hidden grid, because a sheet without a grid still needs
    // its background. Paper is left unfilled.
    const BOOL bPrinting = pDC->IsPrinting();
    if (!bPrinting)
        pDC->FillRect(&clip, pCache->GetBrush(kColorSheetBackground, 128, 0, FALSE));
    if (bHidden)
        return;
    int g = page_doc::GridStep(pDoc);
    // On the second layer the step is divided by that layer's percentage: a step of 10 at a scale
    // of 50 becomes 20. A scale of zero or less leaves the step as it was.
    if (pDoc->GetActiveLayer() == kLayerSecond) {
        const double scale = page_doc::SecondLayerScale(pDoc);
        g = scale > 0 ? static_cast<int>(g * 100 / scale) : g;
    }
    // A step of zero would divide by zero in the remainders below and never advance the loops. A
    // grid whose lines fall closer than kMinGridPixels is left out.
    if (g <= 0 || Scale(g) < kMinGridPixels)
        return;
    // From here on there is no early return, so the old pen is put back at the end whichever style
    // is drawn.
    CPen* pOldPen = pDC->SelectObject(pCache->GetPen(kColorGrid, 0, 0, FALSE));
    const int style = pDoc->GetSetting2318();
    if (style == 1) {
        // Printed lines end at the last full grid step.
        const int right = bPrinting ? r.right - r.right % g : r.right;
        // With a step of 100, a clip edge at 1055 gives a last printed line at 1000. On screen the
        // lines run to the clip edge instead.
        const int bottom = bPrinting ? r.bottom - r.bottom % g : r.bottom;
        const int top = bPrinting ? Scale(r.top - r.top % g) : clip.top;
        const int left = bPrinting ? Scale(r.left - r.left % g) : clip.left;
        // The remainder truncates toward zero: with a step of 10, a left edge of 25 starts at 20,
        // just outside the clip, and one of -25 starts at -20, the first line inside it.
        for (int x = r.left - r.left % g; x <= right; x += g) {
            pDC->MoveTo(Scale(x), top);
            pDC->LineTo(Scale(x), bPrinting ? Scale(bottom) : clip.bottom);
        }
        for (int y = r.top - r.top % g; y <= bottom; y += g) {
            pDC->MoveTo(left, Scale(y));
            pDC->LineTo(bPrinting ? Scale(right) : clip.right, Scale(y));
        }
    } else if (style == 0) {
        // Rounds up to a multiple of the step. With a step of 10, 25 becomes 20 + 10 = 30, while
        // -25 becomes -20 with nothing added, as truncation has already moved it up.
        auto ceilTo = [g](int v) { return v % g == 0 ? v : v - v % g + (v > 0 ? g : 0); };
        const int firstX = ceilTo(r.left), firstY = ceilTo(r.top);
        auto* pDesignCache = dynamic_cast<CDesignGdiCache*>(pCache);
        const COLORREF dot =
            pDesignCache ? pDesignCache->GetModeColor(kColorGrid, FALSE) : pCache->GetColor(kColorGrid);
        if (bPrinting) {
            // A printer gets its dots one by one, in black.
            for (int y = firstY; y <= r.bottom; y += g)
                for (int x = firstX; x <= r.right; x += g)
                    pDC->SetPixelV(Scale(x), Scale(y), RGB(0, 0, 0));
        } else {
            // On screen one row of dots is drawn into a bitmap one pixel high and then copied to
            // each grid line, which saves setting the dots one at a time over the whole sheet. The
            // copy also overwrites the pixels between the dots, so the grid has to be drawn before
            // anything that should stay visible on it.
            CDC row;
            if (row.CreateCompatibleDC(pDC)) {
                row.SetMapMode(pDC->GetMapMode());
                CBitmap bits;
                // Made from pDC and not from row: a new memory context holds a monochrome bitmap,
                // and a bitmap compatible with it would lose the colours.
                bits.CreateCompatibleBitmap(pDC, clip.Width(), 1);
                CBitmap* pOldBits = row.SelectObject(&bits);
                // A new bitmap has undefined contents, so the row is first painted in the sheet's
                // colour. LineTo leaves out its end point, so ending at the width covers pixels 0
                // to width - 1.
                CPen* pOld = row.SelectObject(pCache->GetPen(kColorSheetBackground, 0, 0, FALSE));
                row.MoveTo(0, 0);
                row.LineTo(clip.Width(), 0);
                row.SelectObject(pOld);
                // Dots are counted from the start of the row, not from the sheet's origin; the
                // copy below places that start at the first grid position in the clip.
                for (int i = 0; i <= r.right - r.left; i += g)
                    row.SetPixelV(Scale(i), 0, dot);
                for (int y = firstY; y <= r.bottom; y += g)
                    pDC->BitBlt(Scale(firstX), Scale(y), clip.Width(), 1, &row, 0, 0, SRCCOPY);
                // The bitmap must be deselected here: it is destroyed before the context, and a
                // bitmap still selected into a context cannot be deleted.
                row.SelectObject(pOldBits);
            }
        }
    }
    pDC->SelectObject(pOldPen);
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

// Shapes hit-test in document units; the logical point is in pixels of the zoomed sheet.
CPoint CSheetViewBase::PickPoint(CPoint client) {
    ClientToDocExact(client);
    return client;
}

void CSheetViewBase::OnLButtonDown(UINT nFlags, CPoint point) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    // A running tool owns the mouse. The base class handles its presses, and no pick or second
    // tool is started.
    if (GetActiveEditTool()) {
        CPageView::OnLButtonDown(nFlags, point);
        return;
    }
    SetFocus();
    // point stays in client coordinates, because PickPoint does its own conversion from them
    // further down.
    CPoint logical = point;
    CPoint doc;
    ClientToDoc(logical, doc);
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    const int command = CurrentPaletteCommand(pDoc);
    CEditTool* pNew = nullptr;
    // A palette command of 0 counts as the pointer.
    if (command == static_cast<int>(ID_TOOL_POINTER) || command == 0) {
        // Tab gives 1, Shift with Tab gives 2, and Shift alone gives 0 like no key at all.
        const int pick = KeyDown(VK_TAB) ? (KeyDown(VK_SHIFT) ? 2 : 1) : 0;
        int hit = 0;
        const BOOL bNew = pDoc->PickAt(PickPoint(point), m_nZoom, bCtrl, pick, hit) != 0;
        CDrawObj* pSingle = pDoc->GetSingle(FALSE);
        // A handle drag needs a lone selected object, no Ctrl, and a hit that the object itself
        // accepts as a handle. Otherwise a nonzero hit becomes a move or a click in the last
        // branch.
        if (pSingle && !bCtrl && hit != 0 && hit != 9998 && !MovesAsSelection(pSingle) &&
            pSingle->IsHandleValid(hit)) {
            pNew = CreateHandleTool(pSingle, hit, nullptr);
            // When PickAt answers nonzero the tool starts in a handle mode, constrained if
            // CreateModeFor says so for these flags; otherwise the press is treated as a click.
            if (pNew)
                pNew->m_nMode = bNew ? CreateModeFor(pNew, nFlags) == kToolModeCreateConstrained
                                           ? kToolModeHandleConstrained
                                           : kToolModeHandle
                                     : kToolModeClick;
        } else if (hit == 0) {
            // A hit of 0 means nothing lies under the cursor, so the press begins a selection
            // rectangle.
            pNew = MakeRectTool(doc, kToolModeSelectRect);
        } else {
            pNew = CreateMoveTool(logical, doc, hit);
            // A null tool is an ordinary answer here, for example a Ctrl drag of objects that
            // cannot be duplicated. What PickAt selected stays selected.
            if (!pNew)
                return;
            // Ctrl turns a move into a copy and a plain click into a Ctrl click; the result of
            // PickAt decides between dragging and clicking.
            pNew->m_nMode = bNew ? (bCtrl ? kToolModeCopySelection : kToolModeMoveSelection)
                                 : (bCtrl ? kToolModeClickCtrl : kToolModeClick);
        }
    } else {
        // The selection is dropped before the tool is made, so it is gone even when the command
        // yields no tool.
        pDoc->DeselectAll(TRUE, TRUE, FALSE);
        pNew = CreateToolForCommand(static_cast<UINT>(command), doc);
        if (!pNew)
            return;
        pNew->m_nMode = CreateModeFor(pNew, nFlags);
    }
    // The tool is made active last, once its mode has been set.
    if (pNew)
        SetActiveTool(pNew);
}

void CSheetViewBase::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    // A double click with a running tool, or with another button or a modifier held, belongs to
    // the base class.
    if (GetActiveEditTool() || (nFlags & (MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_MBUTTON))) {
        CPageView::OnLButtonDblClk(nFlags, point);
        return;
    }
    // With a drawing tool chosen, the double click that ends a wire or a bus opens nothing.
    const int command = CurrentPaletteCommand(pDoc);
    if (command != static_cast<int>(ID_TOOL_POINTER) && command != 0)
        return;
    int hit = 0;
    // Picks without Ctrl or Tab handling first, so that HandleSingleSelection acts on what lies
    // under the cursor and not on an earlier selection.
    pDoc->PickAt(PickPoint(point), m_nZoom, FALSE, 0, hit);
    pDoc->HandleSingleSelection();
}

// Reads where the cursor is now, since key messages carry no mouse position. The result may lie
// outside the client area.
CPoint CSheetViewBase::CursorClient() {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    return cursor;
}

UINT CSheetViewBase::KeyButtonFlags() {
    // A press at the cursor is one of the left button, whether it is down or not.
    return KeyMouseFlags(FALSE) | MK_LBUTTON;
}

// Goes through the ordinary mouse handler, so Space follows the same rules for tools, picking and
// modes as a real press.
void CSheetViewBase::PressAtCursor() {
    OnLButtonDown(KeyButtonFlags(), CursorClient());
}

void CSheetViewBase::DoubleClickAtCursor() {
    OnLButtonDblClk(KeyButtonFlags(), CursorClient());
}

void CSheetViewBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (nChar == VK_RETURN && pDoc) {
        // With a tool running, Return acts as a double click at the cursor; otherwise it acts on
        // the selected object, wherever the cursor is. In both cases the key goes no further.
        if (GetActiveEditTool())
            DoubleClickAtCursor();
        else
            pDoc->HandleSingleSelection();
        return;
    }
    // Bit 0x4000 of the flags tells that the key was already down. Repeats are swallowed as well,
    // so they reach neither the tool nor the base class.
    if (nChar == VK_SPACE && pDoc) {
        // A held key repeats: only its first press is a button press.
        if ((nFlags & 0x4000) == 0)
            PressAtCursor();
        return;
    }
    CPageView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSheetViewBase::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Releasing Space ends the press that OnKeyDown began. The left button flag is taken out again
    // because a button-up message reports the button as no longer held.
    if (nChar == VK_SPACE) {
        OnLButtonUp(KeyButtonFlags() & ~MK_LBUTTON, CursorClient());
        return;
    }
    CPageView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CSheetViewBase::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CPageView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // The third status pane carries the sheet's texts while a sheet view is the active one.
    if (auto* pMain = dynamic_cast<CMainFrameEx*>(AfxGetMainWnd()))
        pMain->SetStatusLayout(!bActivate);
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (bActivate && pDoc) {
        // The counts and cursor position are sent after the pane layout has been switched, and
        // just on activation; a view that is losing activation leaves them alone.
        pDoc->OnSelectionCounts(pDoc->GetSelectionCount(), pDoc->CountObjects());
        page_doc::NotifyCursorPos(pDoc, this, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Commands at the cursor, shortcuts, turning and mirroring

void CSheetViewBase::OnPressAtCursor() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    const int command = CurrentPaletteCommand(pDoc);
    // Unlike Space, this command does nothing while the pointer is chosen and no tool is running,
    // so it never makes a selection with the pointer.
    if (GetActiveEditTool() || command != static_cast<int>(ID_TOOL_POINTER))
        PressAtCursor();
}

void CSheetViewBase::OnActAtCursor() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    const int command = CurrentPaletteCommand(pDoc);
    if (!GetActiveEditTool() && command == static_cast<int>(ID_TOOL_POINTER))
        return;
    const UINT flags = KeyButtonFlags();
    // KeyButtonFlags always sets the left button, so that flag is not tested. The pick is made
    // here because OnLButtonDblClk returns at once when a drawing command is chosen and no tool is
    // running.
    if (!GetActiveEditTool() && !(flags & (MK_CONTROL | MK_MBUTTON | MK_RBUTTON | MK_SHIFT))) {
        int hit = 0;
        pDoc->PickAt(PickPoint(CursorClient()), m_nZoom, FALSE, 0, hit);
        pDoc->HandleSingleSelection();
    } else {
        DoubleClickAtCursor();
    }
    pDoc->ReleaseActiveTool(1);
}

void CSheetViewBase::OnShortcut(UINT nID) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    CPaletteBar* pBar = pDoc ? pDoc->GetPaletteBar() : nullptr;
    // The index is unsigned: a number below the first shortcut would wrap to a huge value and fail
    // the size test.
    const UINT index = nID - ID_SHEET_SHORTCUT_FIRST;
    if (pBar && index < std::size(kShortcutCommands))
        pBar->PressCommand(static_cast<int>(kShortcutCommands[index]), pDoc);
}

// Shared by the commands and their update handlers, so an item is enabled under the same
// conditions in which its command acts. Null means the command is refused: no document, no
// palette, not offered, or not editable.
CPaletteBar* CSheetViewBase::PaletteOffering(UINT nID) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    CPaletteBar* pBar = pDoc ? pDoc->GetPaletteBar() : nullptr;
    // The pointer only selects: a document that refuses edits still offers it.
    const BOOL bChoosable =
        pBar && pBar->OffersCommand(static_cast<int>(nID)) && (nID == ID_TOOL_POINTER || pDoc->IsEditable());
    return bChoosable ? pBar : nullptr;
}

void CSheetViewBase::OnPaletteTool(UINT nID) {
    if (CPaletteBar* pBar = PaletteOffering(nID))
        PressPaletteTool(pBar, nID);
}

void CSheetViewBase::OnUpdatePaletteTool(CCmdUI* pCmdUI) {
    CPaletteBar* pBar = PaletteOffering(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    // The check mark follows the palette's current command, and an item that is disabled is never
    // shown checked.
    pCmdUI->SetCheck(pBar && pBar->GetCurrentCommand() == static_cast<int>(pCmdUI->m_nID));
}

void CSheetViewBase::OnPlacePolygon() {
    OnPaletteTool(ID_TOOL_POLYGON);
}

void CSheetViewBase::OnUpdatePlacePolygon(CCmdUI* pCmdUI) {
    // The menu item has a number of its own, so the tool's number is named here instead of being
    // taken from pCmdUI.
    CPaletteBar* pBar = PaletteOffering(ID_TOOL_POLYGON);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && pBar->GetCurrentCommand() == static_cast<int>(ID_TOOL_POLYGON));
}

void CSheetViewBase::PressPaletteTool(CPaletteBar* pBar, UINT nID) {
    pBar->PressCommand(static_cast<int>(nID), GetDrawingDoc());
}

// A nonzero angle means a turn, and the mirror flags are then ignored; an angle of 0 means a
// mirroring. The work falls on the selection or, when that is empty, on the running tool.
void CSheetViewBase::TransformSelection(int nAngle, BOOL bHorizontal, BOOL bVertical, BOOL bRecalcFirst) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    const int count = pDoc->GetSelectionCount();
    // The tool's Rotate takes no angle, so nAngle merely chooses between the two calls. No command
    // is recorded in this case, as no object of the selection changes.
    if (count == 0) {
        if (CEditTool* pTool = GetActiveEditTool()) {
            if (nAngle != 0)
                pTool->Rotate();
            else
                pTool->Mirror(bHorizontal, bVertical);
        }
        return;
    }
    // Has to come before GetBounds, since the centre of the change is worked out from those
    // bounds.
    if (bRecalcFirst)
        pDoc->GetSelectionSet().RecalcBounds();
    CRect bounds;
    pDoc->GetSelectionSet().GetBounds(bounds);
    CPoint c((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    const BOOL bSeveral = count > 1;
    if (bSeveral) {
        // Several objects turn about a grid point, so that they stay on the grid.
        const int g = pDoc->GetSetting2304() ? std::max(page_doc::GridStep(pDoc), 1) : 1;
        // With a step of 10, a centre at 175 moves to 170 and one at -175 to -170, toward zero.
        // When the setting is off g is 1 and the centre stays put; the lower limit of 1 also keeps
        // a zero step out of the division.
        c.x -= c.x % g;
        c.y -= c.y % g;
    }
    // The command is recorded before the selection is changed, with the same angle or directions
    // and the same centre. The arguments of each pair of calls must stay in step, or the recorded
    // change would differ from the one made.
    if (nAngle != 0) {
        pDoc->SetLastCommand(pDoc->NewRotateCommand(nAngle, c.x, c.y, bSeveral, nullptr, TRUE, TRUE));
        pDoc->RotateSelection(nAngle, c, bSeveral);
    } else {
        pDoc->SetLastCommand(pDoc->NewMirrorCommand(bHorizontal, bVertical, c.x, c.y, nullptr, TRUE, TRUE));
        pDoc->MirrorSelection(bHorizontal, bVertical, c, bSeveral);
    }
}

void CSheetViewBase::OnRotate() {
    TransformSelection(90, FALSE, FALSE, FALSE);
}

void CSheetViewBase::OnMirrorH() {
    TransformSelection(0, TRUE, FALSE, FALSE);
}

void CSheetViewBase::OnMirrorV() {
    TransformSelection(0, FALSE, TRUE, TRUE);
}

void CSheetViewBase::OnMirrorHV() {
    TransformSelection(0, TRUE, TRUE, FALSE);
}

namespace {

// An empty selection answers FALSE, which disables the command, and a null entry counts as a
// failure. SelectionCanDuplicate treats both the other way round.
template <typename Test>
BOOL EverySelected(CDrawingDoc* pDoc, Test test) {
    if (!pDoc || pDoc->GetSelectionCount() == 0)
        return FALSE;
    CSelectionSet& selection = pDoc->GetSelectionSet();
    for (POSITION pos = selection.GetStartPosition(); pos;) {
        CDrawObj* pObj = selection.GetNextDrawObj(pos);
        if (!pObj || !test(pObj))
            return FALSE;
    }
    return TRUE;
}

} // namespace

void CSheetViewBase::OnUpdateRotate(CCmdUI* pCmdUI) {
    pCmdUI->Enable(EverySelected(GetDrawingDoc(), [](CDrawObj* pObj) { return pObj->CanRotate(); }));
}

void CSheetViewBase::OnUpdateMirror(CCmdUI* pCmdUI) {
    pCmdUI->Enable(EverySelected(GetDrawingDoc(), [](CDrawObj* pObj) { return pObj->CanMirror(); }));
}

// Raises the frame that holds this view.
void CSheetViewBase::OnOwnerToFront() {
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pOwner = pFrame ? pFrame->GetParent() : nullptr;
    if (!pFrame)
        return;
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the structure's length to be filled in beforehand.
    placement.length = sizeof placement;
    pFrame->GetWindowPlacement(&placement);
    // A maximized frame is shown maximized again, because SW_SHOWNORMAL would shrink it. A
    // minimized frame comes back at its normal size.
    const BOOL bMaximized = pFrame->IsZoomed() || placement.showCmd == SW_SHOWMAXIMIZED;
    pFrame->ShowWindow(bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    pFrame->BringWindowToTop();
    (void)pOwner;
}

// ---------------------------------------------------------------------------------------------
// Context menu

void CSheetViewBase::GetContextMenuItems(std::vector<std::pair<UINT, UINT>>& rItems) {
    rItems.clear();
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    // A table ends at the entry whose command is 0; a null table adds nothing.
    auto addTable = [&rItems](const DrawObjCommand* pTable) {
        for (; pTable && pTable->nCommand != 0; ++pTable)
            rItems.emplace_back(pTable->nCommand, pTable->nString);
    };
    // While a tool runs, its commands take the place of the selection's. The first item is a
    // title, with one number serving as both command and text.
    if (CEditTool* pTool = GetActiveEditTool()) {
        const UINT title = view_tools::ToolMenuTitle(pTool);
        rItems.emplace_back(title, title);
        addTable(pTool->GetCommandTable());
    } else if (pDoc->GetSelectionCount() == 1) {
        if (CDrawObj* pObj = pDoc->GetSingle(FALSE))
            addTable(pObj->GetCommandTable());
    } else if (pDoc->GetSelectionCount() > 1) {
        // The commands of all selected objects, each table read once, in the candidates' order.
        std::map<UINT, UINT> commands;
        std::vector<const DrawObjCommand*> seen;
        CSelectionSet& selection = pDoc->GetSelectionSet();
        for (POSITION pos = selection.GetStartPosition(); pos;) {
            CDrawObj* pObj = selection.GetNextDrawObj(pos);
            const DrawObjCommand* pTable = pObj ? pObj->GetCommandTable() : nullptr;
            if (!pTable || std::find(seen.begin(), seen.end(), pTable) != seen.end())
                continue;
            // The table's start is remembered before the loop below moves the pointer; comparing
            // starts is what lets objects that share a table be skipped.
            seen.push_back(pTable);
            // A command is taken up if at least one object's table holds it. When two tables name
            // the same command, emplace keeps the text met first.
            for (; pTable->nCommand != 0; ++pTable)
                commands.emplace(static_cast<UINT>(static_cast<WORD>(pTable->nCommand)),
                                 static_cast<UINT>(static_cast<WORD>(pTable->nString)));
        }
        for (const UINT* pID = s_multiSelectionCommands; *pID != 0; ++pID)
            if (auto it = commands.find(*pID); it != commands.end())
                rItems.emplace_back(it->first, it->second);
    }
    // The zoom items are added for tools and selections alike, and also when nothing is selected.
    rItems.emplace_back(ID_VIEW_ZOOM_IN_CURSOR, IDS_MENU_ZOOM_IN);
    rItems.emplace_back(ID_VIEW_ZOOM_OUT, IDS_MENU_ZOOM_OUT);
    rItems.emplace_back(ID_VIEW_ZOOM_EXTENTS, IDS_MENU_ZOOM_EXTENTS);
    if (pDoc->GetSelectionCount() > 0)
        rItems.emplace_back(ID_OBJECT_PROPERTIES, IDS_MENU_PROPERTIES);
}

void CSheetViewBase::ShowContextMenu(CPoint client) {
    std::vector<std::pair<UINT, UINT>> items;
    GetContextMenuItems(items);
    CPoint screen = client;
    ClientToScreen(&screen);
    // Keeps the screen position at which the menu opens, set before the menu can send a command.
    m_ptContext = screen;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (const auto& [command, string] : items) {
        CString text;
        text.LoadString(string);
        menu.AppendMenu(MF_STRING, command, text);
    }
    // The menu holds the view's and the shapes' own commands, no system command: one that nothing
    // handles is disabled.
    CCmdUI state;
    // The menu is built by hand, so its items are passed one by one through this view's update
    // handlers before it appears. DoUpdate with TRUE disables an item that has no handler, which
    // is how the tool's title comes to be greyed.
    state.m_pMenu = &menu;
    state.m_nIndexMax = menu.GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = menu.GetMenuItemID(static_cast<int>(state.m_nIndex));
        state.DoUpdate(this, TRUE);
    }
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    menu.DestroyMenu();
}

void CSheetViewBase::OnRButtonDown(UINT nFlags, CPoint point) {
    (void)nFlags;
    // The base class is not called, and a running tool is not ended: its own commands appear in
    // the menu.
    ShowContextMenu(point);
}

// ---------------------------------------------------------------------------------------------
// Printing

// page_doc::UnitsPerInch answers a value above 0 (100 for a sheet without one of its own).
double CSheetViewBase::PrintUnitsPerInch() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    return pDoc ? page_doc::UnitsPerInch(pDoc) : 100.0;
}

// Answers how many pages the sheet needs across and down. It reads the print scale and the
// offsets, so those must be set beforehand.
CSize CSheetViewBase::PrintTiles(CDC* pDC) {
    const PrintMetrics m = MetricsOf(pDC);
    const double u = PrintUnitsPerInch();
    CSize page;
    GetPageSize(&page);
    // The sheet at the print scale, in printer pixels, with the offsets before it (a negative
    // offset counts as none).
    auto tiles = [&](double offset, int extent, int dpi, int printable) {
        // The offset is in inches and is not scaled. With 100 units per inch, scale 100, no
        // offset, a sheet 1100 wide and 600 dots per inch, this gives 1100 * 600 / 100 = 6600
        // pixels. The product of scale and extent is taken in 64 bits so that a large sheet cannot
        // overflow it.
        const double pixels =
            (std::max(offset, 0.0) * u + double(int64_t{m_nPrintScale} * std::max(extent, 0) / 100)) * dpi /
            u;
        // 6600 pixels on a printable 4725 gives 1.39, cut to 1, plus 1: two pages. Clamping before
        // the cast keeps the result between 1 and 32767.
        return static_cast<int>(std::clamp(pixels / printable, 0.0, 32766.0)) + 1;
    };
    return CSize(tiles(m_fPrintOffsetX, page.cx, m.dpiX, m.pw),
                 tiles(m_fPrintOffsetY, page.cy, m.dpiY, m.ph));
}

BOOL CSheetViewBase::PreparePrintInfo(CPrintInfo* pInfo) {
    SetupPrintDialog(pInfo);
    return TRUE;
}

BOOL CSheetViewBase::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

// Works out scale, then offsets, then page count, each step using the ones before it. RunPrintLoop
// reads the page limit set here when it settles the range.
void CSheetViewBase::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    // The two scale modes that work out their own percentage lower this to a single preview page.
    pInfo->m_nNumPreviewPages = 2;
    pInfo->m_nCurPage = 1;
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    // A static member, so the answer is shared by all sheet views and holds for the job begun
    // last.
    s_bPlotter = ::GetDeviceCaps(hAttrib, TECHNOLOGY) == DT_PLOTTER;
    BeginDraw(pDC);
    const PrintMetrics m = MetricsOf(pDC);
    const double u = PrintUnitsPerInch();
    // The printable area in sheet units: 4725 pixels at 600 dots per inch and 100 units per inch
    // give 787. The lower limit of 1 covers very small areas.
    const int64_t w = std::max<int64_t>(static_cast<int64_t>(m.pw * u / m.dpiX), 1);
    const int64_t h = std::max<int64_t>(static_cast<int64_t>(m.ph * u / m.dpiY), 1);
    CSize page;
    GetPageSize(&page);
    // A sheet of no width or height still divides by one.
    const int64_t W = std::max<int64_t>(page.cx, 1), H = std::max<int64_t>(page.cy, 1);
    const CDesignApp* pApp = GetDesignApp();
    auto* pDialog = dynamic_cast<CPrintDialogEx*>(pInfo->m_pPD);
    const BOOL bMetric = page_doc::IsMetric(GetDrawingDoc());
    int64_t f = m_nPrintScale;
    // The dialog's scale modes count just when the print mode is set and the dialog is the
    // extended one; otherwise the view's present scale is kept.
    if (pApp && pApp->m_nPrintMode && pDialog) {
        switch (pDialog->m_nScaleMode) {
        case 0:
            pInfo->m_nNumPreviewPages = 1;
            // Fits the sheet on one page. For 787 by 1037 printable units and a sheet of 1100 by
            // 850 the percentages are 71 and 122; the smaller is taken so that both directions
            // fit.
            f = std::min(w * 100 / W, h * 100 / H);
            break;
        case 2:
            f = static_cast<int64_t>(pDialog->m_fPercent);
            break;
        default: {
            pInfo->m_nNumPreviewPages = 1;
            CSize size = SheetSizeOf(pDialog->m_nSizeIndex);
            double sw = size.cx, sh = size.cy;
            if (bMetric) {
                sw *= kSizeMetricFactor;
                sh *= kSizeMetricFactor;
            }
            // Scales the sheet to a chosen size. Dividing by 10 turns thousandths into hundredths:
            // 11000 becomes 1100, which for a sheet 2200 wide gives 50 percent. The smaller
            // percentage wins here too.
            f = std::min(static_cast<int64_t>(sw / 10) * 100 / W, static_cast<int64_t>(sh / 10) * 100 / H);
            break;
        }
        }
    }
    // Integer division can yield 0 for a very large sheet; the clamp raises that to 1 percent.
    m_nPrintScale = static_cast<int>(std::clamp<int64_t>(f, 1, kZoomRange));
    if (pDialog) {
        // The offsets are stored in inches, because PrintTiles and OnPrint multiply them by units
        // or dots per inch.
        const double factor = bMetric ? kOffsetMetricFactor : 1.0;
        m_fPrintOffsetX = static_cast<float>(pDialog->m_fOffsetX * factor);
        m_fPrintOffsetY = static_cast<float>(pDialog->m_fOffsetY * factor);
    }
    // Counted after the scale and offsets are stored, since PrintTiles reads both from the
    // members.
    const CSize tiles = PrintTiles(pDC);
    m_nPrintColumns = tiles.cx;
    // Stops at 65534 pages, the same ceiling that RunPrintLoop puts on the last page.
    m_nPrintPages = static_cast<int>(std::min<int64_t>(int64_t{tiles.cx} * tiles.cy, 0xFFFE));
    pInfo->SetMaxPage(static_cast<UINT>(m_nPrintPages));
    EndDraw(pDC);
}

void CSheetViewBase::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    // Drawing scales by m_nZoom, so the print scale is lent to it for the page and the screen zoom
    // is put back on the last line. An early return added in between would leave the view at the
    // print scale.
    const int zoom = m_nZoom;
    m_nZoom = m_nPrintScale;
    BeginDraw(pDC);
    const PrintMetrics m = MetricsOf(pDC);
    const int columns = std::max(PrintTiles(pDC).cx, 1);
    // Pages run row by row. With 2 columns, page 3 gives n = 2, so column 0 of row 1: x0 is 0 and
    // y0 is one printable height, before the offsets are taken off.
    const int n = static_cast<int>(pInfo->m_nCurPage) - 1;
    const int x0 = (n % columns) * m.pw - static_cast<int>(m_fPrintOffsetX * m.dpiX);
    const int y0 = (n / columns) * m.ph - static_cast<int>(m_fPrintOffsetY * m.dpiY);
    CGdiCache* pCache = GetAppGdiCache();
    const int penWidth = pCache ? pCache->GetPenWidth(0) : 1;
    // Half a line's width, rounded up: a scaled width of 5 gives 3. The drawing is shifted by this
    // much so that lines on the sheet's top and left edges are not cut in half.
    const int half = (ScalePercent(penWidth, m_nZoom) + 1) / 2;
    // Moving the origin back by the tile's position brings that part of the sheet to the page's
    // corner; a positive offset pushes it right and down.
    pDC->SetViewportOrg(half - x0, half - y0);
    EndDraw(pDC);
    OnDraw(pDC);
    if (pInfo->m_nCurPage >= pInfo->GetMaxPage())
        pInfo->m_bContinuePrinting = FALSE;
    m_nZoom = zoom;
}

void CSheetViewBase::RunPrintLoop(CPrintInfo* pInfo) {
    if (!PreparePrintInfo(pInfo) || !OnPreparePrinting(pInfo))
        return;
    CDocument* pDocument = GetDocument();
    CString title = pDocument ? pDocument->GetTitle() : CString();
    // A sheet's title begins with the name of its design's file.
    CDrawingDoc* pDrawing = GetDrawingDoc();
    CModelDocument* pModel = pDrawing ? pDrawing->GetModelDocument() : nullptr;
    CString output;
    if (!AfxGetPrintFileName(*pInfo, title, pModel ? pModel->GetPathName() : CString(), output))
        return;
    CDC dcPrint;
    // The printer context passes from the dialog to dcPrint. Clearing the dialog's handle leaves a
    // single owner, and both ways out below delete the context.
    dcPrint.Attach(pInfo->m_pPD->m_pd.hDC);
    pInfo->m_pPD->m_pd.hDC = nullptr;
    // Set before OnBeginPrinting and the drawing, where DrawGrid asks whether it is printing.
    dcPrint.m_bPrinting = TRUE;
    OnBeginPrinting(&dcPrint, pInfo);
    dcPrint.SetAbortProc(PrintAbortProc);
    CWnd* pMain = AfxGetMainWnd();
    // The main window takes no input during the job, so the sheet cannot be edited between pages.
    // endJob enables it again, which makes that call necessary on each way out from here.
    if (pMain)
        pMain->EnableWindow(FALSE);
    auto pStatus = std::make_unique<CPrintStatusDialog>(pMain ? pMain : this);
    // The status window is optional: if it could not be created, printing goes on without it.
    if (pStatus->m_hWnd) {
        pStatus->SetDlgItemText(201, title);
        pStatus->SetDlgItemText(202, pInfo->m_pPD->GetDeviceName());
        CString port;
        AfxFormatString1(port, AFX_IDS_PRINTONPORT, output.IsEmpty() ? pInfo->m_pPD->GetPortName() : output);
        pStatus->SetDlgItemText(203, port);
        pStatus->ShowWindow(SW_SHOW);
        pStatus->UpdateWindow();
    }
    // The main window is enabled before the status window goes away; otherwise Windows would find
    // it disabled and activate another program's window. The printer context must still exist
    // here, so DeleteDC comes after.
    auto endJob = [&] {
        if (pMain)
            pMain->EnableWindow(TRUE);
        OnEndPrinting(&dcPrint, pInfo);
        if (pStatus->m_hWnd)
            pStatus->DestroyWindow();
        pStatus.reset();
    };
    // On failure the job is wound up first, so the message appears over a main window that is
    // enabled again.
    if (!AfxStartPrintDoc(dcPrint, title, output)) {
        endJob();
        dcPrint.DeleteDC();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }
    // The pages of the range, each within the document's pages, forwards or backwards; the loop
    // ends with the range's last page, never running on toward page 65535.
    const int minPage = static_cast<int>(pInfo->GetMinPage());
    // The upper limit is never below the lower one, which std::clamp requires.
    const int maxPage = std::max(static_cast<int>(std::min<UINT>(pInfo->GetMaxPage(), 0xFFFE)), minPage);
    // With 4 pages, a request for 3 to 9 prints 3 and 4, and a request for 4 to 2 prints 4, 3, 2.
    const int startPage = std::clamp(static_cast<int>(pInfo->GetFromPage()), minPage, maxPage);
    const int endPage = std::clamp(static_cast<int>(pInfo->GetToPage()), minPage, maxPage);
    const int step = endPage >= startPage ? 1 : -1;
    CString pageFormat;
    pageFormat.LoadString(AFX_IDS_PRINTPAGENUM);
    BOOL bError = FALSE;
    // The loop has no condition of its own: the end page is tested after printing, so it is
    // printed too, and a range of one page works in either direction.
    for (int page = startPage;; page += step) {
        pInfo->m_nCurPage = static_cast<UINT>(page);
        // Set anew for each page, as OnPrepareDC may clear it to end the job early; that way out
        // is not an error, so the document is ended normally.
        pInfo->m_bContinuePrinting = TRUE;
        OnPrepareDC(&dcPrint, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        if (pStatus->m_hWnd) {
            char text[64];
            // The wording comes from the string resource; text beyond 63 characters is cut off.
            std::snprintf(text, sizeof text, pageFormat, static_cast<UINT>(page));
            pStatus->SetDlgItemText(204, text);
        }
        pInfo->m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        // Converted after OnPrepareDC, which may have changed the mapping between device and
        // logical units.
        dcPrint.DPtoLP(&pInfo->m_rectDraw);
        if (dcPrint.StartPage() < 0) {
            bError = TRUE;
            break;
        }
        OnPrint(&dcPrint, pInfo);
        // A FALSE from the abort procedure counts like a failed page and ends the job.
        if (dcPrint.EndPage() < 0 || !PrintAbortProc(dcPrint.m_hDC, 0)) {
            bError = TRUE;
            break;
        }
        if (page == endPage)
            break;
    }
    // AbortDoc discards the document, while EndDoc completes it with the pages drawn so far.
    if (bError)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    endJob();
    dcPrint.DeleteDC();
}

void CSheetViewBase::PrintSheet(BOOL bWithDialog) {
    if (CDesignApp* pApp = GetDesignApp()) {
        // Set before the loop starts, because OnBeginPrinting consults it to decide whether the
        // dialog's scale mode applies.
        pApp->m_nPrintMode = bWithDialog ? 1 : 0;
        if (bWithDialog)
            pApp->m_pPrintingDocument = GetDocument();
    }
    CPrintInfo info;
    RunPrintLoop(&info);
}

void CSheetViewBase::OnPrintWithDialog() {
    PrintSheet(TRUE);
}

void CSheetViewBase::OnPrintDirect() {
    PrintSheet(FALSE);
}

void CSheetViewBase::OnPreview() {
    // Sets the same mode as printing with the dialog, so the preview follows the dialog's scale
    // mode.
    if (CDesignApp* pApp = GetDesignApp())
        pApp->m_nPrintMode = 1;
    // On the heap because the preview goes on after this function returns. It is deleted here just
    // when the preview could not start.
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(IDR_PREVIEW_BAR, this, RUNTIME_CLASS(CPrintPreviewView), pState)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pState;
    }
}
