// CAuxSheetView: the page view of the drawing documents (template 4012). It is the design-type
// view as it stands: the same tools, drawing and messages, through the base's message map.
#pragma once

#include "views/design_type_view.h"

class CAuxSheetView : public CDesignTypeViewBase {
    DECLARE_DYNCREATE(CAuxSheetView)
public:
    CAuxSheetView() = default;
};
