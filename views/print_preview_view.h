// The program's print preview view: the class library's preview, prepared with the program's print
// dialog, whose print button closes the preview and prints from the main window.
#pragma once

#include "platform/afx/printing/preview_view.h"

class CPrintPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CPrintPreviewView)
public:
    static constexpr UINT kHelpId = 28681;

    CPrintPreviewView() = default;

    void OnPreviewPrint() override;

    DECLARE_MESSAGE_MAP()

protected:
    CPrintInfo* CreatePreviewInfo() override;
};
