// The view of text-line documents: the item view, rows of the document's lines.
#pragma once

#include "views/item_view.h"

class CTextListView : public CItemView {
    DECLARE_DYNCREATE(CTextListView)
};
