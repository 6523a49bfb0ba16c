// Objects that commands and notifications are routed to. Message maps arrive with the window
// classes; until then a command target routes by overriding OnCmdMsg.
#pragma once

#include "platform/afx/core/object.h"

struct AFX_CMDHANDLERINFO;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Offers a command (nID) with its notification code and extra data; TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
};
