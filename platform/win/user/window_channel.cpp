/*
 * Carries registered window messages between processes of one user as fixed-size datagrams on Unix
 * sockets, with a process table in shared memory telling who owns a handle. Get makes the one
 * channel, whose Open binds a socket before it enters the table. Post and Broadcast look up
 * receivers under the segment's lock, send with it released, then take it again to ring doorbells.
 * Receive reads in batches, and Take checks each datagram against the table before it goes to the
 * queue. The peer list and the doorbell count have no lock of their own.
 */
#include "platform/win/user/window_channel.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/shared_bytes.h"
#include "platform/win/user/window_manager.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace wd::user {

namespace {

// Where the fields of a datagram are.
constexpr size_t kMagicAt = 0, kVersionAt = 4, kSenderAt = 8, kTargetAt = 12, kMessageAt = 16, kWParamAt = 24,
                 kLParamAt = 32;
// The last field starts at 32 and is 8 bytes long, so it ends at 40; moving a field without
// changing kBytes stops the build.
static_assert(kLParamAt + 8 == WindowDatagram::kBytes);

// A post waits this long for room in a receiver's queue (its loop drains it whenever it looks for
// messages), then fails as a full queue does.
constexpr int kSendWaitMs = 100;

// A loop that peeks without waiting asks the socket at least this often, rung or not.
constexpr auto kLookAtLeastEvery = std::chrono::milliseconds(10);

// The range that RegisterWindowMessage hands out. The lower bound also keeps the subtraction of
// 0xC000 in CheckDatagram from going below zero.
bool IsRegisteredNumber(uint32_t message) {
    return message >= 0xC000 && message <= 0xFFFF;
}

// The user's own folder for sockets: made 0700 when missing, used only when it is a folder (not
// a link) of this user that no one else may enter.
std::string SocketFolder() {
    // A relative path counts as unset: it would name a different folder in each working directory,
    // and the processes would not meet.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base = runtime != nullptr && runtime[0] == '/' ? runtime : "/tmp";
    std::string folder = base + "/wiredraw-" + std::to_string(geteuid());
    // EEXIST is the usual case, since the first process leaves the folder for the next ones;
    // whether it can be used is settled by the checks below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "window messages: \"%s\" not made (%s)\n", folder.c_str(), std::strerror(errno));
        return {};
    }
    struct stat info;
    // lstat looks at a link itself, so a link fails S_ISDIR even when it leads to a good folder.
    // The mask takes the group and other bits: 0750 leaves 050 and is refused, 0700 leaves 0.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 077) != 0) {
        std::fprintf(stderr, "window messages: \"%s\" is not a folder of this user alone; not used\n",
                     folder.c_str());
        return {};
    }
    return folder;
}

bool AddressOf(const std::string& folder, const std::string& name, sockaddr_un* address) {
    std::string path = folder + "/" + name;
    // The length must stay below the size of sun_path so that the closing zero fits too. Names
    // also come from table entries of other processes, so the name's form is checked before it
    // becomes part of a path.
    if (!WdProcessTable::IsSocketName(name) || path.size() >= sizeof address->sun_path)
        return false;
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Sockets of processes that ended without taking theirs away (killed), named "<pid>-<start>".
void RemoveStaleSockets(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (dirent* entry = readdir(dir)) {
        unsigned long pid = 0;
        unsigned long long start = 0;
        char rest = 0;
        // Exactly 2 means that nothing follows the second number: "12-34" gives 2, "12-34x" gives
        // 3 and "." gives 0. The start time tells a dead process from a new one that got the same
        // pid.
        if (std::sscanf(entry->d_name, "%lu-%llu%c", &pid, &start, &rest) == 2 && pid <= UINT32_MAX &&
            !WdProcessTable::IsAlive(static_cast<uint32_t>(pid), start))
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

// Made on the first Get, and on the first after a reopen; the message loop asks on every pass.
std::mutex s_channelMutex;
// True once making was tried, even if it failed: Get then keeps returning null without another try
// until Reopen clears this.
std::atomic<bool> s_made{false};
WindowChannel* s_channel = nullptr;
// An atexit handler cannot be taken back, so it is registered once and closes whichever channel
// exists at exit, also one made after a reopen.
bool s_closedAtExit = false;

void CloseChannel() {
    delete s_channel;
    s_channel = nullptr;
}

} // namespace

void WindowDatagram::Write(unsigned char* bytes) const {
    WdStore32(bytes + kMagicAt, WindowDatagram::kMagic);
    WdStore32(bytes + kVersionAt, WindowDatagram::kVersion);
    WdStore32(bytes + kSenderAt, sender);
    WdStore32(bytes + kTargetAt, target);
    WdStore32(bytes + kMessageAt, message);
    // Bytes 20 to 23 lie between the 4-byte message and the 8-byte wParam. They are zeroed because
    // SendTo's buffer starts uninitialised; Read does not look at them.
    WdStore32(bytes + kMessageAt + 4, 0);
    WdStore64(bytes + kWParamAt, wParam);
    WdStore64(bytes + kLParamAt, lParam);
}

// The size is checked first, as the loads below would otherwise run past a short datagram. The
// output is written only once all three checks have passed.
const char* WindowDatagram::Read(const unsigned char* bytes, size_t size, WindowDatagram* datagram) {
    if (size != kBytes)
        return "not of the datagram's size";
    if (WdLoad32(bytes + kMagicAt) != WindowDatagram::kMagic)
        return "not a window message";
    if (WdLoad32(bytes + kVersionAt) != WindowDatagram::kVersion)
        return "of another version";
    datagram->sender = WdLoad32(bytes + kSenderAt);
    datagram->target = WdLoad32(bytes + kTargetAt);
    datagram->message = WdLoad32(bytes + kMessageAt);
    datagram->wParam = WdLoad64(bytes + kWParamAt);
    datagram->lParam = WdLoad64(bytes + kLParamAt);
    return nullptr;
}

const char* CheckDatagram(const WindowDatagram& datagram, uint32_t senderPid, uint32_t senderUid,
                          uint32_t ourUid, const WdProcessTable& table, const WdProcessTable::Process& us,
                          const WdSharedNames& messages) {
    if (senderUid != ourUid)
        return "from another user";
    WdProcessTable::Process owner;
    // The handle is the sender's own claim, the pid is the kernel's word; the table joins the two.
    // A datagram from this very process is refused as well.
    if (!table.OwnerOf(datagram.sender, &owner) || owner.pid != senderPid || senderPid == us.pid)
        return "its sender's handle is not the sending process's";
    if (datagram.target != WindowDatagram::kBroadcast && !table.Lists(us, datagram.target))
        return "its target is not a window of this process";
    std::string name;
    // Being in the range is not enough, the number must have a name in the shared table: 0xC005 is
    // looked up as index 5.
    if (!IsRegisteredNumber(datagram.message) ||
        !messages.Name(static_cast<int>(datagram.message - 0xC000), &name))
        return "its message is not a registered one";
    return nullptr;
}

WindowChannel* WindowChannel::Get() {
    // Pairs with the release store below: whoever sees true here also sees the finished s_channel,
    // so later calls need no mutex.
    if (s_made.load(std::memory_order_acquire))
        return s_channel;
    std::lock_guard lock(s_channelMutex);
    // Checked again under the mutex, since another thread may have made the channel while this one
    // waited for it.
    if (!s_made.load(std::memory_order_relaxed)) {
        if (!WdSharedSegmentName().empty()) {
            auto* channel = new WindowChannel;
            if (channel->Open())
                s_channel = channel;
            else
                delete channel;
        }
        if (s_channel != nullptr && !s_closedAtExit)
            s_closedAtExit = std::atexit(CloseChannel) == 0;
        s_made.store(true, std::memory_order_release);
    }
    return s_channel;
}

void WindowChannel::Reopen() {
    std::lock_guard lock(s_channelMutex);
    // The channel goes before the segment: its destructor takes its entry out of the table, and
    // its doorbell pointer leads into the mapping.
    CloseChannel();
    WdDetachSharedSegment();
    // Windows made from now on take handles of the next channel's range.
    S().handleLimit = 0;
    s_made.store(false, std::memory_order_release);
}

bool WindowChannel::Open() {
    m_ownerPid = static_cast<uint32_t>(getpid());
    m_uid = static_cast<uint32_t>(geteuid());
    uint64_t start = WdProcessStartTime(m_ownerPid);
    m_folder = SocketFolder();
    // The form RemoveStaleSockets parses, so a later process can clear this socket away if we are
    // killed.
    std::string name = std::to_string(m_ownerPid) + "-" + std::to_string(start);
    sockaddr_un address;
    if (m_folder.empty() || start == 0 || !AddressOf(m_folder, name, &address)) {
        std::fprintf(stderr, "window messages: no socket; windows stay in this process\n");
        return false;
    }
    RemoveStaleSockets(m_folder);
    m_socket = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int on = 1;
    // 100 ms become 100000 microseconds; the value must stay under a second to be valid in
    // tv_usec.
    timeval wait{0, kSendWaitMs * 1000};
    // SO_PASSCRED makes the kernel attach the sender's pid and uid to what arrives. It is set
    // before bind, so no datagram can be queued under our name without them.
    if (m_socket < 0 || setsockopt(m_socket, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
        setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0 ||
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "window messages: socket \"%s\" not made (%s); windows stay in this process\n",
                     address.sun_path, std::strerror(errno));
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
        return false;
    }
    std::vector<std::string> gone;
    bool entered = false;
    {
        WdSharedSegmentLock lock;
        if (lock.Bytes() != nullptr) {
            // Entered only after bind, so a process that finds the entry can connect at once.
            // Enter also hands back the sockets of entries found gone, which are unlinked after
            // the lock is released.
            entered = lock.Processes().Enter(m_ownerPid, start, name, &m_self, &gone);
            if (entered)
                m_doorbell = lock.Processes().Doorbell(m_self);
        }
    }
    for (const std::string& stale : gone)
        RemoveSocket(stale);
    if (!entered) {
        std::fprintf(stderr,
                     "window messages: no entry in the process table; windows stay in this process\n");
        close(m_socket);
        // With -1 here the destructor, run when Get deletes the failed channel, touches neither
        // the table nor the socket.
        m_socket = -1;
        unlink(address.sun_path);
        return false;
    }
    return true;
}

WindowChannel::~WindowChannel() {
    if (m_ownerPid != static_cast<uint32_t>(getpid()) || m_socket < 0)
        return; // a forked child: the socket and the entry are the parent's
    {
        WdSharedSegmentLock lock;
        // The entry goes first, so that new senders no longer find this process while its socket
        // is being closed and its file removed.
        if (lock.Bytes() != nullptr)
            lock.Processes().Leave(m_self);
    }
    for (const CPeer& peer : m_peers)
        close(peer.fd);
    close(m_socket);
    RemoveSocket(m_self.socket);
}

void WindowChannel::RemoveSocket(const std::string& name) const {
    sockaddr_un address;
    // A name that AddressOf refuses is left alone, which keeps the unlink inside our folder.
    if (AddressOf(m_folder, name, &address))
        unlink(address.sun_path);
}

void WindowChannel::ListWindows(const std::vector<uint32_t>& handles) {
    WdSharedSegmentLock lock;
    if (lock.Bytes() != nullptr && !lock.Processes().SetWindows(m_self, handles))
        std::fprintf(stderr, "window messages: %zu top-level windows, %u listed for the other processes\n",
                     handles.size(), WdProcessTable::kWindows);
}

void WindowChannel::Forget(const WdProcessTable::Process& gone) {
    bool reclaimed = false;
    {
        WdSharedSegmentLock lock;
        // The caller's copy of the entry may be out of date, so the table decides under the lock.
        // The socket file is removed only by the process that really reclaimed the entry.
        if (lock.Bytes() != nullptr)
            reclaimed = lock.Processes().ReclaimIfGone(gone);
    }
    if (reclaimed)
        RemoveSocket(gone.socket);
}

uint32_t WindowChannel::OwnerOf(uintptr_t handle) {
    WdProcessTable::Process owner;
    {
        WdSharedSegmentLock lock;
        if (lock.Bytes() == nullptr)
            return 0;
        WdProcessTable table = lock.Processes();
        // A handle inside a process's range is not enough: it must be listed as a top-level
        // window. Our own handles give 0 too.
        if (!table.OwnerOf(handle, &owner) || owner.pid == m_self.pid || !table.Lists(owner, handle))
            return 0;
    }
    // owner is a copy, so this can be asked after the lock is released; Forget below takes the
    // lock itself.
    if (WdProcessTable::IsAlive(owner.pid, owner.startTime))
        return owner.pid;
    Forget(owner);
    return 0;
}

int WindowChannel::PeerSocket(const WdProcessTable::Process& to) {
    // The name holds pid and start time, so a new process with a reused pid does not get the old
    // one's connection.
    for (const CPeer& peer : m_peers)
        if (peer.socket == to.socket)
            return peer.fd;
    sockaddr_un address;
    if (!AddressOf(m_folder, to.socket, &address))
        return -1;
    // Connected once, so that a send names no path the kernel looks up again.
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    timeval wait{0, kSendWaitMs * 1000};
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close may overwrite errno, which the caller is to see as the failed call left it.
        const int error = errno;
        if (fd >= 0)
            close(fd);
        errno = error;
        return -1;
    }
    // At the limit the connection made first is closed, even if it was used lately; a later send
    // to that process connects again.
    if (m_peers.size() >= WdProcessTable::kEntries) {
        close(m_peers.front().fd);
        m_peers.erase(m_peers.begin());
    }
    m_peers.push_back(CPeer{to.socket, fd});
    return fd;
}

void WindowChannel::DropPeer(const std::string& socket) {
    for (auto peer = m_peers.begin(); peer != m_peers.end(); ++peer)
        if (peer->socket == socket) {
            close(peer->fd);
            m_peers.erase(peer);
            return;
        }
}

bool WindowChannel::SendTo(const WdProcessTable::Process& to, const WindowDatagram& datagram) {
    unsigned char bytes[WindowDatagram::kBytes];
    datagram.Write(bytes);
    const int fd = PeerSocket(to);
    if (fd >= 0) {
        // MSG_NOSIGNAL turns a vanished receiver into an error instead of a SIGPIPE that would end
        // this process.
        if (send(fd, bytes, sizeof bytes, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof bytes))
            return true;
        // The send timeout ran out. The receiver is there but busy, so its connection and its
        // table entry stay.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            SetLastError(1816); // ERROR_NOT_ENOUGH_QUOTA: its queue is full
            return false;
        }
    }
    // Nobody receives there: the process is gone, or going.
    DropPeer(to.socket);
    Forget(to);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

bool WindowChannel::Post(uintptr_t handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsRegisteredNumber(message)) {
        std::fprintf(stderr,
                     "window messages: message 0x%X is not a registered one; not posted to another process\n",
                     message);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    WdProcessTable::Process owner;
    {
        WdSharedSegmentLock lock;
        if (lock.Bytes() == nullptr)
            return false;
        WdProcessTable table = lock.Processes();
        if (!table.OwnerOf(handle, &owner) || owner.pid == m_self.pid || !table.Lists(owner, handle)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return false;
        }
    }
    // The sender field is the first handle of our range, not a real window: the receiver needs it
    // only to find our entry.
    WindowDatagram datagram{HandleBase(), static_cast<uint32_t>(handle), message,
                            static_cast<uint64_t>(wParam), static_cast<uint64_t>(lParam)};
    if (!SendTo(owner, datagram))
        return false;
    // Rung after the send. The other way round, the receiver could look, find nothing and note the
    // new count, and the datagram would then wait for its next timed look. True means queued at
    // the receiver, not handled.
    Ring({owner});
    return true;
}

void WindowChannel::Ring(const std::vector<WdProcessTable::Process>& receivers) {
    if (receivers.empty())
        return;
    WdSharedSegmentLock lock;
    if (lock.Bytes() != nullptr)
        for (const WdProcessTable::Process& receiver : receivers)
            lock.Processes().Ring(receiver);
}

void WindowChannel::Broadcast(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsRegisteredNumber(message))
        return; // the others would drop it
    std::vector<WdProcessTable::Process> others;
    {
        WdSharedSegmentLock lock;
        if (lock.Bytes() == nullptr)
            return;
        // A copy, so that the sends, each of which may wait up to 100 ms, do not hold the
        // segment's lock against all processes.
        others = lock.Processes().Others(m_self.pid);
    }
    WindowDatagram datagram{HandleBase(), WindowDatagram::kBroadcast, message, static_cast<uint64_t>(wParam),
                            static_cast<uint64_t>(lParam)};
    // SendTo sets the last error for each receiver it fails to reach, so the caller's value is
    // kept and put back at the end.
    DWORD error = GetLastError();
    std::vector<WdProcessTable::Process> reached;
    for (const WdProcessTable::Process& other : others)
        if (SendTo(other, datagram))
            reached.push_back(other);
    Ring(reached);
    SetLastError(error); // a broadcast succeeds whoever is gone
}

void WindowChannel::Receive() {
    // A datagram that came since the last look either ended a wait of the loop or rang: otherwise
    // the socket has nothing new and is not asked, but for one that never rang (a sender killed
    // between its send and its ring, or one of another build) in a loop that only peeks.
    const uint32_t rung = m_doorbell != nullptr ? __atomic_load_n(m_doorbell, __ATOMIC_ACQUIRE) : 0;
    const auto now = std::chrono::steady_clock::now();
    if (m_doorbell != nullptr && !m_waited && rung == m_rung && now - m_lastLook < kLookAtLeastEvery)
        return;
    m_waited = false;
    m_lastLook = now;
    // Everything that waits, a batch a call.
    constexpr unsigned kBatch = 16;
    unsigned char bytes[kBatch][WindowDatagram::kBytes]; // MSG_TRUNC tells a longer one's size
    alignas(cmsghdr) unsigned char control[kBatch][CMSG_SPACE(sizeof(ucred))];
    iovec parts[kBatch];
    mmsghdr headers[kBatch];
    uint32_t taken = 0;
    for (;;) {
        for (unsigned i = 0; i < kBatch; ++i) {
            parts[i] = iovec{bytes[i], sizeof bytes[i]};
            // Filled anew for each batch, because the kernel overwrites the control length and the
            // flags with what it delivered.
            headers[i] = mmsghdr{};
            headers[i].msg_hdr.msg_iov = &parts[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_control = control[i];
            headers[i].msg_hdr.msg_controllen = sizeof control[i];
        }
        // Does not block on an empty socket. An error gives -1, which skips the loop over
        // datagrams and ends the outer one as a short batch.
        int count = recvmmsg(m_socket, headers, kBatch, MSG_DONTWAIT | MSG_TRUNC | MSG_CMSG_CLOEXEC, nullptr);
        for (int i = 0; i < count; ++i) {
            msghdr& header = headers[i].msg_hdr;
            bool hasCredentials = false;
            ucred credentials{};
            for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
                    c->cmsg_len == CMSG_LEN(sizeof(ucred))) {
                    std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
                    hasCredentials = true;
                }
            // Credentials that were cut off count as missing. msg_len is the full length because
            // of MSG_TRUNC, so a datagram of 60 bytes is refused by Read although only 40 were
            // stored.
            Take(bytes[i], headers[i].msg_len, hasCredentials && !(header.msg_flags & MSG_CTRUNC),
                 static_cast<uint32_t>(credentials.pid), static_cast<uint32_t>(credentials.uid));
        }
        if (count > 0)
            taken += static_cast<uint32_t>(count);
        // A batch that is not full has emptied the socket: 35 waiting datagrams come as 16, 16 and
        // 3.
        if (count < static_cast<int>(kBatch))
            break;
    }
    // Each datagram rings once, maybe only after a wait already brought it here: the rings of what
    // was taken are counted off. With nothing taken the count is the doorbell's again (a ring
    // without a datagram, or a datagram that never rang, costs one look more, once).
    m_rung = taken != 0 ? m_rung + taken : rung;
}

void WindowChannel::Take(const unsigned char* bytes, size_t size, bool hasCredentials, uint32_t pid,
                         uint32_t uid) {
    WindowDatagram datagram;
    // The checks go from the bytes alone to the credentials to the shared table, so the lock is
    // not taken for a malformed datagram. The first reason found is the one logged.
    const char* why = WindowDatagram::Read(bytes, size, &datagram);
    if (why == nullptr && !hasCredentials)
        why = "without the sender's credentials";
    if (why == nullptr) {
        WdSharedSegmentLock lock;
        if (lock.Bytes() == nullptr)
            why = "the process table is not at hand";
        else
            why = CheckDatagram(datagram, pid, uid, m_uid, lock.Processes(), m_self,
                                lock.Names(WdSharedTable::messages));
    }
    if (why != nullptr) {
        std::fprintf(stderr, "window messages: a datagram of %zu bytes from pid %u dropped: %s\n", size, pid,
                     why);
        return;
    }
    // Runs after the lock's scope has ended, so the queue's code does not hold up other processes.
    // A broadcast arrives here with 0xFFFF still as its window, and pid is the kernel's value, not
    // one from the datagram.
    PostFromOtherProcess(reinterpret_cast<HWND>(static_cast<uintptr_t>(datagram.target)), datagram.message,
                         static_cast<WPARAM>(datagram.wParam), static_cast<LPARAM>(datagram.lParam), pid);
}

} // namespace wd::user
