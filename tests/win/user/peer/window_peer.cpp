// A second process for the tests of posts between processes: reads one command a line and
// answers each on a line of its own, with the segment WIREDRAW_SHARED_SEGMENT names.
//   pid | base | entries        its pid; its first window handle; the processes in the table
//   message NAME                the registered message number of NAME
//   window | destroy H          a new top-level window (its handle); DestroyWindow
//   post H M W L                PostMessageA: "1", or "0 <last error>"
//   broadcast M W L             PostMessageA to HWND_BROADCAST;  notify M W L  SendNotifyMessageA
//   received N                  waits (5 s at most) until its windows have N posted messages of
//                               WM_USER and up, and lists them as "window:message:wParam:lParam"
//   senders                     the process that posted each of them (0: this one)
//   doorbell                    what this process's doorbell counts
//   iswindow H | owner H        IsWindow; GetWindowThreadProcessId's process
//   raw H M SIZE VERSION SENDER a datagram made by hand to H's process (SENDER 0: our own handle)
//   raw-as UID H M              the same, well formed, sent by a child that became user UID
#include "platform/win/kernel/error.h"
#include "platform/win/user/user.h"
#include "platform/win/user/window_channel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using wd::user::WindowChannel;
using wd::user::WindowDatagram;

namespace {

std::vector<std::string> g_received;
std::string g_senders; // the sender's process of each, since the last "senders"

LRESULT CALLBACK PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER)
        g_senders += (g_senders.empty() ? "" : " ") + std::to_string(WdGetMessageSenderProcessId());
    if (message >= WM_USER)
        g_received.push_back(std::to_string(reinterpret_cast<uintptr_t>(hwnd)) + ":" +
                             std::to_string(message) + ":" + std::to_string(wParam) + ":" +
                             std::to_string(lParam));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND HandleOf(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(text.c_str(), nullptr, 10)));
}

std::string Result(BOOL ok) {
    return ok ? "1" : "0 " + std::to_string(GetLastError());
}

// The socket address of the process that owns window h.
bool AddressOfOwner(HWND h, sockaddr_un* address) {
    WindowChannel* channel = WindowChannel::Get();
    WdProcessTable::Process owner;
    {
        WdSharedSegmentLock lock;
        if (channel == nullptr || lock.Bytes() == nullptr ||
            !lock.Processes().OwnerOf(reinterpret_cast<uintptr_t>(h), &owner))
            return false;
    }
    std::string path = channel->Folder() + "/" + owner.socket;
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::snprintf(address->sun_path, sizeof address->sun_path, "%s", path.c_str());
    return true;
}

std::string SendRaw(HWND h, UINT message, size_t size, uint32_t version, uint32_t sender, uid_t as) {
    sockaddr_un address;
    if (!AddressOfOwner(h, &address))
        return "no owner";
    WindowDatagram datagram{sender != 0 ? sender : WindowChannel::Get()->HandleBase(),
                            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)), message, 7, 8};
    unsigned char bytes[WindowDatagram::kBytes + 8] = {};
    datagram.Write(bytes);
    std::memcpy(bytes + 4, &version, 4);
    if (as == 0) {
        int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ssize_t sent = sendto(s, bytes, size, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
        close(s);
        return sent == static_cast<ssize_t>(size) ? "1" : "0";
    }
    // Connected while still allowed into the folder, then another user for the send.
    pid_t child = fork();
    if (child == 0) {
        int s = socket(AF_UNIX, SOCK_DGRAM, 0);
        if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            setresgid(as, as, as) != 0 || setresuid(as, as, as) != 0)
            _exit(2);
        _exit(send(s, bytes, size, 0) == static_cast<ssize_t>(size) ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "1" : "0";
}

std::string Received(size_t count) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (g_received.size() < count && std::chrono::steady_clock::now() < until) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        if (g_received.size() < count)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string list;
    for (const std::string& one : g_received)
        list += (list.empty() ? "" : " ") + one;
    g_received.clear();
    return list.empty() ? "-" : list;
}

} // namespace

int main() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = "WdPeerWindow";
    RegisterClassA(&wc);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command, a, b, c, d, e;
        in >> command >> a >> b >> c >> d >> e;
        auto number = [](const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); };
        std::string answer = "?";
        if (command == "pid") {
            answer = std::to_string(getpid());
        } else if (command == "base") {
            WindowChannel* channel = WindowChannel::Get();
            answer = channel != nullptr ? std::to_string(channel->HandleBase()) : "none";
        } else if (command == "entries") {
            WdSharedSegmentLock lock;
            answer = lock.Bytes() != nullptr ? std::to_string(lock.Processes().Others(0).size()) : "none";
        } else if (command == "message") {
            answer = std::to_string(RegisterWindowMessageA(a.c_str()));
        } else if (command == "window") {
            HWND h = CreateWindowExA(0, "WdPeerWindow", "peer", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                     nullptr, nullptr, nullptr);
            answer = std::to_string(reinterpret_cast<uintptr_t>(h));
        } else if (command == "destroy") {
            answer = Result(DestroyWindow(HandleOf(a)));
        } else if (command == "post") {
            answer = Result(PostMessageA(HandleOf(a), static_cast<UINT>(number(b)), number(c),
                                         static_cast<LPARAM>(number(d))));
        } else if (command == "broadcast" || command == "notify") {
            auto call = command == "broadcast" ? PostMessageA : SendNotifyMessageA;
            answer = Result(call(HWND_BROADCAST, static_cast<UINT>(number(a)), number(b),
                                 static_cast<LPARAM>(number(c))));
        } else if (command == "received") {
            answer = Received(number(a));
        } else if (command == "doorbell") {
            answer =
                WindowChannel::Get() != nullptr ? std::to_string(WindowChannel::Get()->Doorbell()) : "none";
        } else if (command == "senders") {
            answer = g_senders.empty() ? "-" : g_senders;
            g_senders.clear();
        } else if (command == "iswindow") {
            answer = std::to_string(IsWindow(HandleOf(a)));
        } else if (command == "owner") {
            DWORD pid = 0;
            GetWindowThreadProcessId(HandleOf(a), &pid);
            answer = std::to_string(pid);
        } else if (command == "raw") {
            answer = SendRaw(HandleOf(a), static_cast<UINT>(number(b)), number(c),
                             static_cast<uint32_t>(number(d)), static_cast<uint32_t>(number(e)), 0);
        } else if (command == "raw-as") {
            answer = SendRaw(HandleOf(b), static_cast<UINT>(number(c)), WindowDatagram::kBytes,
                             WindowDatagram::kVersion, 0, static_cast<uid_t>(number(a)));
        }
        std::cout << answer << std::endl;
    }
    return 0;
}
