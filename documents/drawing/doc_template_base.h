// CDocTemplateBase: the template base of the drawing documents. It fills the template's settings
// (grid, zoom, autoscroll, rectangle selection, units, selection move) that all its documents
// share, and keeps a palette bar only when it is a CPaletteBar.
#pragma once

#include "app/palette_doc_template.h"

class CDocTemplateBase : public CPaletteDocTemplate {
    DECLARE_DYNAMIC(CDocTemplateBase)
public:
    using CPaletteDocTemplate::CPaletteDocTemplate;

    // The drawing settings in their order, then the palette setting. Each template calls it once.
    void FillSettings() override;
    void SetPaletteBar(CWnd* pBar) override;
};
