/*
 * Registers the view for run-time creation; its behaviour is the base's.
 */
#include "dialogs/aux_sheet_view.h"

IMPLEMENT_DYNCREATE(CAuxSheetView, CDesignTypeViewBase)
