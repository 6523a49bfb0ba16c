// The WM_CTLCOLOR* messages, which ask a parent for the brush of one of its controls: one run of
// message numbers that the window procedures treat alike.
#pragma once

#include "platform/win/user/messages.h"

constexpr bool IsCtlColorMessage(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}
