// The inter-instance option around selections and the message it lets through.
#include "graphics/shapes/shape_services.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window.h"

CInterInstanceQuiet::CInterInstanceQuiet() : m_bWasOn(ShapeServices().GetBoolSetting3()) {
    if (m_bWasOn)
        ShapeServices().SetBoolSetting3(FALSE);
}

CInterInstanceQuiet::~CInterInstanceQuiet() {
    if (m_bWasOn)
        ShapeServices().SetBoolSetting3(TRUE);
}

BOOL PostInterInstanceMessage(WPARAM wParam, LPARAM lParam) {
    CShapeServices& services = ShapeServices();
    const UINT nMessage = services.GetInterInstanceMessage();
    if (nMessage == 0 || !services.GetBoolSetting3())
        return FALSE;
    return PostMessageA(HWND_BROADCAST, nMessage, wParam, lParam);
}
