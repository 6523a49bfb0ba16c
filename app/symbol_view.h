// CDesignTypeView: the page view of the symbol documents. Over the design-type view it makes the
// pin-row tool from the palette's option, prints the drawing from the corner of its extent, takes
// its page size from that extent and edits several selected pins at once in the item table.
#pragma once

#include "views/design_type_view.h"

class CDesignTypeView : public CDesignTypeViewBase {
    DECLARE_DYNCREATE(CDesignTypeView)
public:
    CDesignTypeView() = default;

    CEditTool* CreateToolForCommand(UINT nID, CPoint docPoint) override;
    void GetPageSize(CSize* pSize) override;
    // Printing offsets the drawing through the device context's origin so that the extent's
    // corner lands on the paper's; the objects themselves never move.
    void DrawLayer(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip) override;

    void OnPlacePin();
    void OnPlacePinRow();
    void OnEditSelection();
    void OnUpdateEditSelection(CCmdUI* pCmdUI);
    void OnUpdateAlwaysDisabled(CCmdUI* pCmdUI);
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Presses the command's tool in the template's palette for this view's document.
    void PressPaletteCommand(UINT nCommand);
    // Two or more selected pins in the item table; OK writes them all back.
    void EditSelectedPins();
};
