// CWaitCursorGuard: ends the wait cursor of the command target that began it when the guard goes
// out of scope, so that a long operation restores the cursor on every way out.
#pragma once

#include "platform/afx/core/cmd_target.h"

class CWaitCursorGuard {
public:
    // The target has begun its wait cursor already.
    explicit CWaitCursorGuard(CCmdTarget* pTarget) : m_pTarget(pTarget) {}
    ~CWaitCursorGuard() {
        if (m_pTarget != nullptr)
            m_pTarget->EndWaitCursor();
    }
    CWaitCursorGuard(const CWaitCursorGuard&) = delete;
    CWaitCursorGuard& operator=(const CWaitCursorGuard&) = delete;

private:
    CCmdTarget* m_pTarget;
};

// Begins the target's wait cursor and guards it.
class CWaitCursorScope : public CWaitCursorGuard {
public:
    explicit CWaitCursorScope(CCmdTarget* pTarget) : CWaitCursorGuard(Begin(pTarget)) {}

private:
    static CCmdTarget* Begin(CCmdTarget* pTarget) {
        if (pTarget != nullptr)
            pTarget->BeginWaitCursor();
        return pTarget;
    }
};
