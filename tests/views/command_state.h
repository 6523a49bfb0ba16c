// What a menu shows for a command of a view: whether it is enabled and checked.
#pragma once

#include "platform/afx/core/cmd_ui.h"

namespace wd::test {

struct CommandState : CCmdUI {
    BOOL bEnabled = FALSE;
    BOOL bChecked = FALSE;
    void Enable(BOOL bOn) override { bEnabled = bOn; }
    void SetCheck(int nCheck) override { bChecked = nCheck != 0; }
};

inline CommandState StateOf(CCmdTarget* pTarget, UINT nID) {
    CommandState state;
    state.m_nID = nID;
    state.DoUpdate(pTarget, FALSE);
    return state;
}

} // namespace wd::test
