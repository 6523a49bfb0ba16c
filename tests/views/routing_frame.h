// The main window that the tests of posting repeats install: its routing enables the chosen
// commands and records those that reach it.
#pragma once

#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/wnd.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace wd::test {

class CRoutingFrame : public CFrameWnd {
public:
    std::set<UINT> m_enabled;
    // Commands with a handler but no update handler.
    std::set<UINT> m_handledOnly;
    std::vector<UINT> m_received;

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode == CN_UPDATE_COMMAND_UI && m_enabled.count(nID) != 0) {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && m_enabled.count(nID) != 0) {
            m_received.push_back(nID);
            return TRUE;
        }
        if (nCode == CN_COMMAND && m_handledOnly.count(nID) != 0) {
            if (pHandlerInfo == nullptr)
                m_received.push_back(nID);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// A routing frame that is the main window while this lives.
class RoutingMainWindow {
public:
    explicit RoutingMainWindow(std::set<UINT> enabled) : m_pFrame(new CRoutingFrame) {
        m_pFrame->m_enabled = std::move(enabled);
        m_pFrame->Create(nullptr, "Routing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100));
        s_pMainWnd = m_pFrame;
        AfxSetMainWndSlot(&s_pMainWnd);
    }
    ~RoutingMainWindow() {
        AfxSetMainWndSlot(nullptr);
        s_pMainWnd = nullptr;
        m_pFrame->DestroyWindow(); // the frame deletes itself when its window goes
    }
    RoutingMainWindow(const RoutingMainWindow&) = delete;
    RoutingMainWindow& operator=(const RoutingMainWindow&) = delete;

    CRoutingFrame& Frame() const { return *m_pFrame; }

private:
    CRoutingFrame* m_pFrame;
    static inline CWnd* s_pMainWnd = nullptr;
};

} // namespace wd::test
