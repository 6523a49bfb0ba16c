// The other participant of the channel (number 1) for the tests in one process: it only reads and
// writes the blocks and is known by the window it is given.
#pragma once

#include "app/shared_mem_channel.h"

namespace wd::test {

class ChannelPartner : public CSharedMemChannel {
public:
    explicit ChannelPartner(HWND hWindow) : m_hWindow(hWindow) {}
    ~ChannelPartner() override { Close(); }
    int GetSlotIndex() override { return 1; }
    BOOL UsesRecordBlock() override { return TRUE; }
    BOOL UsesObjectBlock() override { return TRUE; }
    HWND GetOwnWindow() override { return m_hWindow; }

private:
    HWND m_hWindow;
};

} // namespace wd::test
