// The design tree's selection by mouse and keys: a press selects by the held keys (plain, Shift,
// Ctrl) and may start a drag, the release completes a press on a line that was selected already,
// the arrow keys move the focus line and act as a press on it; the focus line follows inserted
// and removed lines, and Enter opens the first selected line.
#include "documents/design/design_doc.h"
#include "documents/object_list/object_list_view.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "foundation/app_exception.h"
#include "platform/afx/collections/array.h"

#include <algorithm>

namespace {

constexpr UINT kSelectionCount = 59399;
constexpr UINT kDeleteKey = 0x2E;

// GetKeyState sets the high bit of its result while the key is down, so a negative value means
// held; the toggle bit does not count.
BOOL IsHeld(int nVirtKey) {
    return ::GetKeyState(nVirtKey) < 0;
}

// The keys that page or jump: across with Ctrl held, else up and down.
struct CPageKey {
    UINT nChar;
    UINT nAcross;
    UINT nDown;
};
constexpr CPageKey kPageKeys[] = {
    {VK_PRIOR, SB_PAGELEFT, SB_PAGEUP},
    {VK_NEXT, SB_PAGERIGHT, SB_PAGEDOWN},
    {VK_END, SB_RIGHT, SB_BOTTOM},
    {VK_HOME, SB_LEFT, SB_TOP},
};

} // namespace

// Runs after ClearSelection, when the document no longer holds the old lines: the bounds PressCell
// gathered before the clearing tell the views what to repaint. A one-line selection is sent as one
// entry, not two.
void CDesignTreeView::RedrawPressRange() {
    CDesignDoc* pProject = GetDesignDocument();
    CDWordArray range;
    range.Add(static_cast<DWORD>(m_nFirstSelected));
    if (m_nLastSelected != m_nFirstSelected)
        range.Add(static_cast<DWORD>(m_nLastSelected));
    pProject->UpdateAllViews(nullptr, kHintRows, &range);
}

// Mouse presses and arrow keys both end up here. It gathers the bounds of the old selection,
// changes the selection by the held key relative to the focus line, then hands over to StartDrag
// (mouse) or straight to ReleaseCell (keys, for which no button release follows).
void CDesignTreeView::PressCell(UINT nFlags, CPoint point, BOOL bDragAllowed) {
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        return;
    // The focus starts at the first selected line.
    if (m_focusCell.x < 0 && m_focusCell.y < 0) {
        int nFirst = 0;
        int nLast = 0;
        m_focusCell = CPoint(GetScrollPos(SB_HORZ), pProject->GetSelectedRange(nFirst, nLast) ? nFirst : 0);
    } else if (m_focusCell.x < 0 || m_focusCell.y < 0) {
        // Both coordinates negative means no focus yet; one alone is a broken state.
        ThrowAppError();
    }
    // Cleared before the early returns, so that a press beside the lines or on a grey line leaves
    // the release nothing to complete: ReleaseCell acts only in the plain and Ctrl modes.
    m_nClickMode = kClickNone;
    if (!IsPointInClient(point))
        return;
    CDC* pDC = GetClientDC();
    const CPoint cell = HitTestCell(pDC, point);
    ReleaseClientDC(pDC);
    const int c = cell.x;
    const int r = cell.y;
    // Only cells on existing lines.
    if (r < 0 || r >= pProject->GetCount())
        return;
    CTreeNode* pLine = pProject->GetNode(r);
    if (pLine == nullptr)
        ThrowAppError();
    m_pressedRect = pLine->GetLineRect();
    if (pLine->IsGrey())
        return;

    m_bPressedWasSelected = 0;
    // Start values for the minimum and maximum below. With nothing selected they stay as they are,
    // and nEntries is what tells that case.
    m_nFirstSelected = 0x7FFFFFFF;
    m_nLastSelected = 0;
    int nEntries = 0;
    const COwningObjectSet& references = pProject->GetReferences();
    POSITION pos = references.GetStartPosition();
    while (pos != nullptr) {
        CObject* pObject = nullptr;
        references.GetNext(pos, pObject);
        const int nIndex = static_cast<CDocObjectRef*>(pObject)->GetIndex();
        if (nIndex == r)
            m_bPressedWasSelected = 1;
        m_nFirstSelected = std::min(m_nFirstSelected, nIndex);
        m_nLastSelected = std::max(m_nLastSelected, nIndex);
        ++nEntries;
    }
    // The focus left by the previous press; m_focusCell moves to the new cell only after the
    // selection has been changed against the old one.
    const int nFocus = m_focusCell.y;
    auto clearAndRedraw = [&] {
        pProject->ClearSelection();
        RedrawPressRange();
    };

    if (nFlags & MK_SHIFT) {
        m_nClickMode = kClickShift;
        if (!m_bExtendingUp && !m_bExtendingDown) {
            clearAndRedraw();
            if (nEntries > 0 && r != nFocus) {
                (r > nFocus ? m_bExtendingDown : m_bExtendingUp) = 1;
                pProject->SetAnchor(nFocus, c, 0, 0);
                pProject->ExtendSelection(r, c);
            }
        } else if (m_bExtendingUp) {
            if (r < nFocus) {
                pProject->SetAnchor(nFocus - 1, c, 0, 1);
                pProject->ExtendSelection(r, c);
            } else if (r > m_nLastSelected) {
                m_bExtendingUp = 0;
                m_bExtendingDown = 1;
                clearAndRedraw();
                // The press went past the lower end, so that end becomes the pivot. The clearing
                // leaves m_nLastSelected as it was: with 3 to 5 selected, extending up, a press on
                // 8 gives 5 to 8.
                pProject->SetAnchor(m_nLastSelected, c, 0, 1);
                pProject->ExtendSelection(r, c);
            } else {
                // A press inside the selection shrinks it: the lines from the focus to it leave.
                for (int i = nFocus; i < r; ++i)
                    pProject->DeselectLine(i);
            }
        } else {
            if (r > nFocus) {
                pProject->SetAnchor(nFocus + 1, c, 0, 1);
                pProject->ExtendSelection(r, c);
            } else if (r < m_nFirstSelected) {
                m_bExtendingUp = 1;
                m_bExtendingDown = 0;
                clearAndRedraw();
                pProject->SetAnchor(m_nFirstSelected, c, 0, 1);
                pProject->ExtendSelection(r, c);
            } else {
                // A press inside the selection shrinks it: the lines from the focus to it leave.
                for (int i = nFocus; i > r; --i)
                    pProject->DeselectLine(i);
            }
        }
    } else if (nFlags & MK_CONTROL) {
        m_nClickMode = kClickCtrl;
        m_bExtendingUp = m_bExtendingDown = 0;
        // A line selected already is taken out by the release on the same line; until then it can
        // start a drag with the rest. Press and release together toggle the line.
        if (!m_bPressedWasSelected) {
            pProject->SetAnchor(r, c, 0, 1);
            pProject->ExtendSelection(r, c);
        }
    } else {
        m_nClickMode = kClickPlain;
        m_bExtendingUp = m_bExtendingDown = 0;
        // A press on a selected line is left to the release, so that it can drag the selection.
        if (!m_bPressedWasSelected) {
            if (nEntries > 0)
                clearAndRedraw();
            pProject->SetAnchor(r, c, 0, 0);
            pProject->ExtendSelection(r, c);
        }
    }
    // Paints the new selection now, before DoDragDrop takes over the message handling.
    UpdateWindow();
    ShowSelectionCount();
    if (bDragAllowed) {
        StartDrag(nFlags, point, cell);
    } else {
        // Must come before ReleaseCell, whose Ctrl case compares the released line with
        // m_focusCell.y.
        m_focusCell = cell;
        ReleaseCell(nFlags, point);
    }
    // When StartDrag refuses a drag, the button release that follows finds the pressed line here.
    m_focusCell = cell;
}

void CDesignTreeView::ReleaseCell(UINT nFlags, CPoint point) {
    (void)nFlags;
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        return;
    if (IsPointInClient(point)) {
        CDC* pDC = GetClientDC();
        const CPoint cell = HitTestCell(pDC, point);
        ReleaseClientDC(pDC);
        const int r = cell.y;
        if (r >= 0 && r < pProject->GetCount()) {
            // The line was selected before the press, so this release takes it out. A Ctrl release
            // on another line than the pressed one changes nothing.
            if (m_nClickMode == kClickCtrl && m_bPressedWasSelected && r == m_focusCell.y) {
                pProject->DeselectLine(r);
            } else if (m_nClickMode == kClickPlain && m_bPressedWasSelected) {
                // The press left the whole selection in place for a drag; as none came, it shrinks
                // to the line under the release.
                if (pProject->HasSelection()) {
                    pProject->ClearSelection();
                    RedrawPressRange();
                }
                pProject->SetAnchor(r, cell.x, 0, 0);
                pProject->ExtendSelection(r, cell.x);
            }
        }
    }
    UpdateWindow();
    ShowSelectionCount();
}

void CDesignTreeView::ShowSelectionCount() {
    CDesignDoc* pProject = GetDesignDocument();
    const int nCount = pProject != nullptr ? pProject->GetReferences().GetCount() : 0;
    CString text;
    if (nCount > 1) {
        CString format;
        format.LoadString(kSelectionCount);
        text.Format(format, nCount);
    }
    // Also set when the text is empty, which wipes the count of an earlier, larger selection.
    SetStatusText(text);
    // The object list beside the tree shows what the selection reaches.
    if (pProject != nullptr)
        if (auto* pList = dynamic_cast<CObjectListView*>(pProject->GetObjectListView()))
            pList->FollowTreeSelection();
}

void CDesignTreeView::OnLButtonDown(UINT nFlags, CPoint point) {
    PressCell(nFlags, point, TRUE);
}

void CDesignTreeView::OnLButtonUp(UINT nFlags, CPoint point) {
    ReleaseCell(nFlags, point);
}

void CDesignTreeView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        return;
    if (nChar == kDeleteKey) {
        if (CanDelete())
            DeleteSelection();
        Default();
        return;
    }
    (void)nRepCnt;
    (void)nFlags;
    const int sx = GetScrollPos(SB_HORZ);
    CDC* pDC = GetClientDC();
    const int h = GetItemSize(pDC).cy;
    ReleaseClientDC(pDC);
    if (m_focusCell.x < 0 && m_focusCell.y < 0) {
        int nFirst = 0;
        int nLast = 0;
        m_focusCell = CPoint(sx, pProject->GetSelectedRange(nFirst, nLast) ? nFirst : 0);
    } else if (m_focusCell.x < 0 || m_focusCell.y < 0) {
        ThrowAppError();
    }
    const BOOL bCtrl = IsHeld(VK_CONTROL);
    const BOOL bShift = IsHeld(VK_SHIFT);
    for (const CPageKey& key : kPageKeys) {
        if (nChar == key.nChar) {
            // These keys return before PressCell: they scroll the view and select nothing.
            bCtrl ? OnHScroll(key.nAcross, 0, nullptr) : OnVScroll(key.nDown, 0, nullptr);
            return;
        }
    }
    switch (nChar) {
    case VK_LEFT:
        OnHScroll(SB_LINELEFT, 0, nullptr);
        return;
    case VK_RIGHT:
        OnHScroll(SB_LINERIGHT, 0, nullptr);
        return;
    case VK_UP:
    case VK_DOWN:
        break;
    default:
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int nWithPartial = RowsForHeight(client.Height(), TRUE, FALSE);
    const int nWhole = RowsForHeight(client.Height(), FALSE, FALSE);
    int top = GetScrollPos(SB_VERT);
    auto scrollTo = [&](int nFirstLine) {
        CDC* pScrollDC = GetClientDC();
        ScrollToCell(pScrollDC, CPoint(sx, nFirstLine));
        ReleaseClientDC(pScrollDC);
        Invalidate();
        // Read back rather than assumed, since the scroll range may stop the view short of the
        // wanted line.
        top = GetScrollPos(SB_VERT);
    };
    int nNew = 0;
    if (nChar == VK_UP) {
        nNew = m_focusCell.y - 1;
        if (nNew < 0)
            return;
        if (nNew < top) {
            OnVScroll(SB_LINEUP, 0, nullptr);
            top = GetScrollPos(SB_VERT);
        }
        // The line step above is enough for a focus just outside the window. If the view was
        // scrolled far from it, the view jumps: focus 20, top 50 and nWhole 5 give nNew 19 and a
        // first line of 14.
        if (top - 1 > nNew || nNew > top + nWithPartial)
            scrollTo(std::max(nNew - nWhole, 0));
    } else {
        nNew = m_focusCell.y + 1;
        if (nNew >= pProject->GetCount())
            return;
        if (nNew < top || nNew > top + nWithPartial + 1)
            scrollTo(nNew);
        // The row's middle decides, because that is the point handed to PressCell. With h 20 and a
        // client bottom of 105, row 5 has its middle at 110, so the view moves down a line.
        if ((nNew - top) * h + h / 2 > client.bottom) {
            OnVScroll(SB_LINEDOWN, 0, nullptr);
            top = GetScrollPos(SB_VERT);
        }
    }
    // A new line just past the window's edges, or in a last row shown less than half, is not
    // brought in by the steps above: the press would miss it and the key would do nothing, again
    // at each stroke. It comes in whole at the edge it lies beyond.
    const int nMiddle = (nNew - top) * h + h / 2;
    // With h 20, a bottom of 110 and nWhole 5, row 5 has its middle at exactly 110: no line step
    // was made, yet the point lies outside. The first line becomes nNew - 4, which puts the middle
    // at 90. Counting at least one whole row keeps a very low window from scrolling past the line.
    if (nMiddle < 0 || nMiddle >= client.bottom)
        scrollTo(nNew < top ? nNew : std::max(nNew - std::max(nWhole, 1) + 1, 0));
    // The key state is turned into mouse flags. Ctrl is not passed on, so Ctrl with an arrow
    // selects as the plain arrow does.
    PressCell(bShift ? MK_SHIFT : 0, CPoint(sx, (nNew - top) * h + h / 2), FALSE);
}

void CDesignTreeView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    (void)nRepCnt;
    (void)nFlags;
    CDesignDoc* pProject = GetDesignDocument();
    // 13 is the carriage return that Enter sends; other characters keep their default handling.
    if (nChar != 13 || pProject == nullptr) {
        Default();
        return;
    }
    int nFirst = 0;
    int nLast = 0;
    if (pProject->GetSelectedRange(nFirst, nLast))
        pProject->ActivateLine(0, nFirst, GetScrollPos(SB_HORZ));
}

void CDesignTreeView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    // The line hints carry the index as the first element of a CDWordArray. A hint object of
    // another type, or an empty array, leaves the focus alone.
    auto firstEntry = [pHint](int& rValue) {
        auto* pLines = dynamic_cast<CDWordArray*>(pHint);
        if (pLines == nullptr || pLines->GetSize() == 0)
            return false;
        rValue = static_cast<int>(pLines->GetAt(0));
        return true;
    };
    int nLine = 0;
    switch (lHint) {
    case kHintLineInserted:
        // Keeps the focus on the same node: focus 5 becomes 6 when a line goes in at 3 or at 5,
        // and stays 5 for one at 6.
        if (firstEntry(nLine) && nLine <= m_focusCell.y)
            ++m_focusCell.y;
        return;
    case kHintLineRemoved:
        if (firstEntry(nLine) && nLine <= m_focusCell.y)
            --m_focusCell.y;
        return;
    case kHintTreeRebuilt:
        m_focusCell = CPoint(0, 0);
        // Passed on as a plain update without a hint, since line numbers from before mean nothing
        // in the rebuilt tree.
        CItemView::OnUpdate(pSender, 0, nullptr);
        return;
    default:
        CItemView::OnUpdate(pSender, lHint, pHint);
        return;
    }
}
