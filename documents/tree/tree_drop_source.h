// CTreeDropSource: the drop source of a drag from the design tree. It waits, with the mouse
// captured, for the pointer to leave the start-drag rectangle or the drag delay to pass, notes
// why the wait ended, and has the tree view fill the data source only once a drag really starts.
#pragma once

#include "platform/afx/ole/data_transfer.h"

class CDesignTreeView;

class CTreeDropSource : public COleDropSource {
    DECLARE_DYNAMIC(CTreeDropSource)
public:
    // Why the wait ended.
    enum : int { kDragStarted = 0, kLeftReleased = 1, kRightReleased = 2, kEscapePressed = 3 };

    CTreeDropSource() = default;
    CTreeDropSource(CDesignTreeView* pView, COleDataSource* pDataSource)
        : m_pDataSource(pDataSource), m_pView(pView) {}

    BOOL OnBeginDrag(CWnd* pWnd) override;

    // Milliseconds the button may stay down without moving before the drag starts anyway.
    static UINT s_nDragDelay;

    int m_nEndReason = kDragStarted;
    COleDataSource* m_pDataSource = nullptr;
    CDesignTreeView* m_pView = nullptr;
};
