/*
 * Decides whether a pressed mouse button turns into a drag: OnBeginDrag captures the mouse and
 * polls the queue until a button release, Escape, movement, the delay or a lost capture ends the
 * loop, and only a started drag goes on to fill the data source.
 */
#include "documents/tree/tree_drop_source.h"

#include "documents/tree/design_tree_view.h"
#include "platform/win/kernel/sync.h"
#include "platform/win/user/message_queue.h"

#include <chrono>
#include <thread>

IMPLEMENT_DYNAMIC(CTreeDropSource, COleDropSource)

UINT CTreeDropSource::s_nDragDelay = 200;

BOOL CTreeDropSource::OnBeginDrag(CWnd* pWnd) {
    const DWORD dwStart = ::GetTickCount();
    pWnd->SetCapture();
    m_nEndReason = kDragStarted;
    m_bDragStarted = FALSE;
    while (::GetCapture() == pWnd->m_hWnd && !m_bDragStarted) {
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, 0x209, PM_REMOVE) ||
            ::PeekMessageA(&msg, nullptr, WM_KEYFIRST, 0x108, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONUP) {
                m_nEndReason = kLeftReleased;
                break;
            }
            if (msg.message == WM_RBUTTONUP) {
                m_nEndReason = kRightReleased;
                break;
            }
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                m_nEndReason = kEscapePressed;
                break;
            }
            m_bDragStarted = !m_rectStartDrag.PtInRect(msg.pt);
        } else {
            // Nothing queued: look again shortly, so that the delay can end the wait by itself.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps: a start at
        // 0xFFFFFFF0 and a reading of 0x10 give 32 milliseconds.
        if (::GetTickCount() - dwStart > s_nDragDelay)
            m_bDragStarted = TRUE;
    }
    // A lost capture also ends the loop, and then there is nothing to release.
    if (::GetCapture() == pWnd->m_hWnd)
        ::ReleaseCapture();
    if (m_bDragStarted && m_pDataSource != nullptr && m_pView != nullptr)
        m_pView->FillDataSource(m_pDataSource);
    return m_bDragStarted;
}
