/*
 * Gives CTextListView its run-time class, with which the framework creates it dynamically.
 */
#include "app/text_list_view.h"

IMPLEMENT_DYNCREATE(CTextListView, CItemView)
