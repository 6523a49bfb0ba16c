// The far end of the round-trip benchmarks between processes (window_channel_bench.cpp).
//   bench_window_echo bare PATH   receives datagrams on a Unix socket at PATH and sends each back
//                                 to where it came from
//   bench_window_echo             makes a top-level window, writes its handle on a line, and posts
//                                 every registered message it receives back to the window its
//                                 wParam names, with the same lParam, until "WdEchoQuit" comes
#include "platform/win/user/user.h"

#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

UINT g_quit = 0;

LRESULT CALLBACK EchoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == g_quit) {
        PostQuitMessage(0);
        return 0;
    }
    if (message >= 0xC000 && message <= 0xFFFF) {
        PostMessageA(reinterpret_cast<HWND>(wParam), message, 0, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int Bare(const char* path) {
    int s = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
    unlink(path);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    unsigned char bytes[64];
    for (;;) {
        sockaddr_un from{};
        socklen_t length = sizeof from;
        ssize_t n = recvfrom(s, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n == 0)
            break; // the empty datagram ends it
        if (n > 0)
            sendto(s, bytes, static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
    unlink(path);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "bare") == 0)
        return Bare(argv[2]);
    g_quit = RegisterWindowMessageA("WdEchoQuit");
    WNDCLASSA wc{};
    wc.lpfnWndProc = EchoProc;
    wc.lpszClassName = "WdEcho";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "WdEcho", "echo", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                nullptr);
    std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hwnd)));
    std::fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
