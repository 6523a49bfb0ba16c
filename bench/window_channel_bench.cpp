// Notices between two of our processes: a registered message posted to a window of another
// process that posts it back (bench_window_echo), against a bare Unix datagram of the same size
// sent to another process and back. The last line gives the ratio of the medians; the goal is
// under 1.5.
//
// The platform's way adds to the bare one the table lookups under the segment's lock, the
// receiver's checks (size, magic, version, the kernel's credentials, the sender's handle, the
// registered message), the doorbell and the message loops; its loop waits in poll and then reads,
// where the bare one waits in its read.
#include "bench/ratio_reporter.h"
#include "platform/win/user/user.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::map<std::string, double> g_seconds;
std::string g_folder;

// The echo program, its first line read.
struct Echo {
    explicit Echo(const std::string& mode, const std::string& path = "") {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            if (mode == "bare")
                execl(WD_WINDOW_ECHO, WD_WINDOW_ECHO, "bare", path.c_str(), nullptr);
            else
                execl(WD_WINDOW_ECHO, WD_WINDOW_ECHO, nullptr);
            _exit(127);
        }
        close(out[1]);
        from = fdopen(out[0], "r");
        char text[64] = {};
        if (std::fgets(text, sizeof text, from) != nullptr)
            line = text;
    }
    ~Echo() {
        if (from != nullptr)
            std::fclose(from);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }
    pid_t pid = -1;
    FILE* from = nullptr;
    std::string line;
};

sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    return address;
}

void BM_BareDatagramRoundTrip(benchmark::State& state) {
    std::string far = g_folder + "/far", near = g_folder + "/near";
    Echo echo("bare", far);
    int s = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un mine = Address(near), theirs = Address(far);
    unlink(near.c_str());
    if (echo.line != "ready\n" || bind(s, reinterpret_cast<sockaddr*>(&mine), sizeof mine) != 0) {
        state.SkipWithError("no echo");
        return;
    }
    unsigned char bytes[40] = {1, 2, 3};
    for (auto _ : state) {
        sendto(s, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&theirs), sizeof theirs);
        benchmark::DoNotOptimize(recv(s, bytes, sizeof bytes, 0));
    }
    sendto(s, bytes, 0, 0, reinterpret_cast<sockaddr*>(&theirs), sizeof theirs);
    close(s);
    unlink(near.c_str());
}
BENCHMARK(BM_BareDatagramRoundTrip)->UseRealTime()->MinTime(0.5);

LONG_PTR g_echoed = 0;

LRESULT CALLBACK NearProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= 0xC000 && message <= 0xFFFF) {
        g_echoed = lParam;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void BM_PostRoundTrip(benchmark::State& state) {
    Echo echo("window");
    HWND far = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoul(echo.line.c_str(), nullptr, 10)));
    UINT ping = RegisterWindowMessageA("WdEchoPing");
    WNDCLASSA wc{};
    wc.lpfnWndProc = NearProc;
    wc.lpszClassName = "WdEchoNear";
    RegisterClassA(&wc);
    HWND near = CreateWindowExA(0, "WdEchoNear", "near", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    if (!IsWindow(far)) {
        state.SkipWithError("no echo window");
        return;
    }
    LONG_PTR sent = 0;
    for (auto _ : state) {
        PostMessageA(far, ping, reinterpret_cast<WPARAM>(near), ++sent);
        MSG msg;
        while (g_echoed != sent && GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
    }
    PostMessageA(far, RegisterWindowMessageA("WdEchoQuit"), 0, 0);
    DestroyWindow(near);
}
BENCHMARK(BM_PostRoundTrip)->UseRealTime()->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    // A segment and socket folder of this run's own, for this process and the echo.
    g_folder = (std::filesystem::temp_directory_path() / ("wd-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(g_folder);
    std::filesystem::permissions(g_folder, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", g_folder.c_str(), 1);
    setenv("WIREDRAW_SHARED_SEGMENT", ("bench-" + std::to_string(getpid())).c_str(), 1);
    setenv("WIREDRAW_DISPLAY", "headless", 1);

    wd_bench::InitializeInTurns(argc, argv, 9);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The median of the repetitions when there are some, else the one run (ns).
    auto time = [](const std::string& name) {
        double t = 0;
        for (const auto& [run, seconds] : g_seconds)
            if (run.starts_with(name) && (t == 0 || run.ends_with("_median")))
                t = seconds;
        return t;
    };
    double bare = time("BM_BareDatagramRoundTrip"), post = time("BM_PostRoundTrip");
    if (bare > 0 && post > 0)
        std::printf("post round trip: %.1f us, %.2f x a bare datagram round trip (%.1f us)\n", post / 1000,
                    post / bare, bare / 1000);
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
    return 0;
}
