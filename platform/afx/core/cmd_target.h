// Objects that commands, their updates and notifications are routed to, through message maps.
//
// OnCmdMsg looks the command up in the object's own message map; classes that pass commands on
// (frames to their views, views to their documents, documents to their templates) override it and
// offer the command to the next target in their order before or after their own map.
#pragma once

#include "platform/afx/core/message_map.h"
#include "platform/afx/core/object.h"

class CCmdTarget;

// What OnCmdMsg fills, instead of calling the handler, when it is asked whether one exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Offers a command (nID) with its code: CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra the CCmdUI),
    // a control code of WM_COMMAND, or MAKELONG(code, WM_NOTIFY) (pExtra an AFX_NOTIFY). TRUE when
    // handled; with pHandlerInfo, TRUE when a handler exists (it is not called).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor while a long command runs (counted: Begin and End pair).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Calls the handler of a command entry (what OnCmdMsg does once it found one).
    BOOL DispatchCmdMsg(const AFX_MSGMAP_ENTRY* entry, UINT nID, int nCode, void* pExtra);
};

// Splits a code of OnCmdMsg into the message it stands for and the code within it.
inline void AfxSplitCmdCode(int nCode, UINT& message, UINT& code) {
    if (nCode == CN_UPDATE_COMMAND_UI) {
        message = WM_COMMAND;
        code = static_cast<UINT>(CN_UPDATE_COMMAND_UI);
        return;
    }
    message = HIWORD(static_cast<UINT>(nCode));
    code = LOWORD(static_cast<UINT>(nCode));
    if (message == 0)
        message = WM_COMMAND;
}
