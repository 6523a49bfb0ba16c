// CSheetItemView: the sheet frame's item view (template 4003's extra view class). It draws the
// sheet as the sheet view does and keeps the sheet document tied to the item of the design's
// hierarchy that stands for the sheet: the instance the sheet is shown through, else the first
// instance, depth first from the top, whose definition holds the sheet. Being shown (the item
// splitter's notice 6231) brings that item up.
#pragma once

#include "views/sheet_view.h"

#include <cstdint>

class CChildItem;
class CModelObject;

class CSheetItemView : public CSheetView {
    DECLARE_DYNCREATE(CSheetItemView)
public:
    void OnInitialUpdate() override;
    // Shown: ShowCurrentItem.
    void OnSplitterNotice(UINT nCommand) override;
    // The document's item, found first when it has none; without one the frame goes back to
    // its main views.
    void ShowCurrentItem();
    // The item of the kept number, else the one that stands for the sheet's container.
    void SyncCurrentItem();
    // Depth first below the item: the first instance whose definition is the object.
    static CChildItem* FindItemById(CChildItem* pItem, CModelObject* pObject);

    int32_t GetItemIndex() const { return m_nItemIndex; }

private:
    int32_t m_nItemIndex = -1;
};
