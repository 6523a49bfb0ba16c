/*
 * Looks commands, updates and notifications up in the object's message map and calls the handler
 * found. OnCmdMsg finds the entry, then either reports it or hands it to DispatchCmdMsg, whose
 * result tells the caller whether the routing ends here. Separately, the wait cursor calls share
 * one count and one saved cursor among the targets.
 */
#include "platform/afx/core/cmd_target.h"

#include "platform/afx/core/cmd_ui.h"
#include "platform/win/user/input.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

int g_waitCursorCount = 0;
HCURSOR g_cursorBeforeWait = nullptr;

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY s_entries[] = {
        AFX_MSGMAP_ENTRY{WdMsgMatch::End, 0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP s_map = {nullptr, &s_entries[0]};
    return &s_map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT message, code;
    // For a notification, nCode 0x004EFFFE splits into message 0x004E (WM_NOTIFY) and code 0xFFFE;
    // a zero high word means WM_COMMAND.
    AfxSplitCmdCode(nCode, message, code);
    const AFX_MSGMAP_ENTRY* entry = AfxFindCommandEntry(GetMessageMap(), message, code, nID);
    if (!entry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = entry;
        return TRUE;
    }
    return DispatchCmdMsg(entry, nID, nCode, pExtra);
}

BOOL CCmdTarget::DispatchCmdMsg(const AFX_MSGMAP_ENTRY* entry, UINT nID, int nCode, void* pExtra) {
    WdMsgCall call;
    call.nID = nID;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // An update handler ends the routing unless it asks for more (CCmdUI::ContinueRouting).
        auto* ui = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call, so that a request left by an earlier target does not count for
        // this handler.
        ui->m_bContinueRouting = FALSE;
        call.pExtra = ui;
        entry->pfn(this, call);
        return !ui->m_bContinueRouting;
    }
    if (entry->match == WdMsgMatch::Notify) {
        auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
        call.pExtra = notify ? notify->pNMHDR : nullptr;
        call.pResult = notify ? notify->pResult : nullptr;
    } else {
        call.pExtra = pExtra;
    }
    // A handler returning 0 leaves the command unhandled, so a caller may offer it elsewhere.
    return entry->pfn(this, call) != 0;
}

void CCmdTarget::BeginWaitCursor() {
    // Only the step from 0 to 1 saves the cursor; a nested call would otherwise save the wait
    // cursor itself.
    if (g_waitCursorCount++ == 0)
        g_cursorBeforeWait = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor() {
    if (g_waitCursorCount > 0 && --g_waitCursorCount == 0)
        SetCursor(g_cursorBeforeWait ? g_cursorBeforeWait : LoadCursorA(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor() {
    if (g_waitCursorCount > 0)
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}
