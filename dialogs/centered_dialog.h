// CCenteredDialog: a dialog that opens over the centre of the main window. The small dialogs that
// do nothing else when they open derive from it instead of repeating the step.
#pragma once

#include "platform/afx/dialogs/dialog.h"

class CCenteredDialog : public CDialog {
public:
    using CDialog::CDialog;

    // The base's data exchange, then the move; its result stays the base's.
    BOOL OnInitDialog() override;
};
