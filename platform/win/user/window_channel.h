// Windows of our other processes. Each process enters the process table of the shared segment
// (process_table.h) with a range of window handles of its own, lists its top-level windows there
// and receives on a Unix datagram socket of its own, in a folder only the user may enter
// ($XDG_RUNTIME_DIR/wiredraw-<euid>, else /tmp/wiredraw-<euid>, mode 0700). A post to another
// process's window, or a broadcast, is one fixed-size datagram to the owner's socket; the
// receiver believes it only when the kernel says it comes from our user and from the process
// that owns the sender's handle, when its target is a window it lists and when its message is a
// registered one: only registered messages cross, so no pointer in a parameter ever does.
//
// The socket joins the wait of the message loop (Display::WatchInput), and what came is taken
// into the queue when the loop looks for messages, so a post costs no more wake-ups than a bare
// datagram. The loop asks the socket after each of its waits, and between waits only when the
// receiver's doorbell in the process table moved (every sender rings it once the datagram is
// queued), so looking for messages costs no system call while nothing came. The kernel queues few
// datagrams for a socket: a sender waits a moment for room while the receiver is busy, then fails
// as a full queue does.
//
// Inside the window manager; without a segment (WIREDRAW_SHARED_SEGMENT=off) there is no channel
// and every window is the process's own, as before.
#pragma once

#include "platform/win/kernel/process_table.h"
#include "platform/win/kernel/shared_segment.h"
#include "platform/win/types.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wd::user {

// One post from another process, as it travels: every field little-endian, fixed size.
struct WindowDatagram {
    static constexpr uint32_t kMagic = 0x4D505744; // "WDPM"
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kBytes = 40;
    static constexpr uint32_t kBroadcast = 0xFFFF; // HWND_BROADCAST

    uint32_t sender = 0; // a handle of the sender's range
    uint32_t target = 0; // the window, or kBroadcast
    uint32_t message = 0;
    uint64_t wParam = 0;
    uint64_t lParam = 0;

    void Write(unsigned char* bytes) const;
    // Null when the bytes are a datagram of this version, else why they are not.
    static const char* Read(const unsigned char* bytes, size_t size, WindowDatagram* datagram);
};

// The receiver's checks of a datagram that passed Read, with the sender's credentials from the
// kernel: null when it is to be posted, else why it is dropped. us is the receiving process's
// entry; the caller holds the segment's lock.
const char* CheckDatagram(const WindowDatagram& datagram, uint32_t senderPid, uint32_t senderUid,
                          uint32_t ourUid, const WdProcessTable& table, const WdProcessTable::Process& us,
                          const WdSharedNames& messages);

class WindowChannel {
public:
    // The process's channel, made on first call: null without a segment, or when the socket or
    // the table entry could not be had (said on stderr).
    static WindowChannel* Get();
    // The process leaves its channel (its entry in the table, its socket) and its segment; the
    // next Get attaches the segment WIREDRAW_SHARED_SEGMENT names then and makes a channel anew,
    // and windows made from then on take handles of its range. For a program that runs, one
    // after the other, what needs a segment of its own and what needs none (a test program run
    // as one process): nothing else may use the window manager meanwhile.
    static void Reopen();
    ~WindowChannel();
    WindowChannel(const WindowChannel&) = delete;
    WindowChannel& operator=(const WindowChannel&) = delete;

    uint32_t HandleBase() const { return WdProcessTable::RangeBase(m_self.range); }
    uint32_t HandleLimit() const { return HandleBase() + WdProcessTable::kRangeHandles; }
    bool IsOwn(uintptr_t handle) const { return handle >= HandleBase() && handle < HandleLimit(); }

    // Lists the process's top-level windows for the others.
    void ListWindows(const std::vector<uint32_t>& handles);
    // The pid of the live process that lists the window, 0 when none does; a process found gone
    // leaves the table.
    uint32_t OwnerOf(uintptr_t handle);
    // Posts to a window of another process; the last error says why not.
    bool Post(uintptr_t handle, UINT message, WPARAM wParam, LPARAM lParam);
    // Posts to the top-level windows of every other process.
    void Broadcast(UINT message, WPARAM wParam, LPARAM lParam);

    // Takes what came on the socket into the queue, or logs and drops it (the window manager's
    // thread, from the message loop): after a wait of the loop, or when the doorbell moved.
    void Receive();
    // The loop waited (for input, a wake, a timer or the socket): the next Receive asks the socket.
    void AfterWait() { m_waited = true; }
    int Socket() const { return m_socket; }
    const std::string& Folder() const { return m_folder; }
    const WdProcessTable::Process& Self() const { return m_self; }
    // What the doorbell of this process counts (0 without the table).
    uint32_t Doorbell() const {
        return m_doorbell != nullptr ? __atomic_load_n(m_doorbell, __ATOMIC_ACQUIRE) : 0;
    }

private:
    WindowChannel() = default;
    bool Open();
    bool SendTo(const WdProcessTable::Process& to, const WindowDatagram& datagram);
    // A socket connected to the process's, made on the first send to it; -1 (errno set) when
    // there is none to connect to.
    int PeerSocket(const WdProcessTable::Process& to);
    void DropPeer(const std::string& socket);
    // Rings the doorbells of the processes a datagram was queued for.
    void Ring(const std::vector<WdProcessTable::Process>& receivers);
    void Forget(const WdProcessTable::Process& gone);
    void RemoveSocket(const std::string& name) const;
    void Take(const unsigned char* bytes, size_t size, bool hasCredentials, uint32_t pid, uint32_t uid);

    struct CPeer {
        std::string socket;
        int fd;
    };

    std::string m_folder;
    int m_socket = -1;
    std::vector<CPeer> m_peers; // the processes posted to, by their socket's name
    WdProcessTable::Process m_self;
    uint32_t m_ownerPid = 0; // a forked child holds none of this
    uint32_t m_uid = 0;
    const uint32_t* m_doorbell = nullptr; // our entry's, in the mapped segment
    uint32_t m_rung = 0;                  // its count of the datagrams taken
    bool m_waited = true;
    std::chrono::steady_clock::time_point m_lastLook;
};

// The loop's part: the socket joins the display's wait and what came is taken (message_queue.cpp).
void ReceiveFromOtherProcesses();
// The loop's wait for input, a wake or the socket, at most timeoutMs (-1: no limit).
void WaitForEvent(int timeoutMs);
// What a received post becomes: a posted message of this process (message_queue.cpp).
void PostFromOtherProcess(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD sender);

} // namespace wd::user
