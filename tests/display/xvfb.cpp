/*
 * Starts an Xvfb process of its own for the tests and ends it with the object that owns it. The
 * constructor forks, reads the display number from a pipe and tries to connect until the server
 * answers. Only then are process id and name stored, so a failure at any earlier step leaves the
 * object not running. Commands and screenshots rely on that stored name.
 */
#include "tests/display/xvfb.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wd::test {

bool ToolInstalled(const char* name) {
    const char* path = std::getenv("PATH");
    std::string paths = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The bound is inclusive so that the last entry ends the loop: for "/usr/bin:/bin", 13
    // characters, start goes 0, 9, 14.
    while (start <= paths.size()) {
        size_t end = paths.find(':', start);
        if (end == std::string::npos)
            end = paths.size();
        std::string candidate = paths.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

Xvfb::Xvfb(const char* screen) {
    if (!ToolInstalled("Xvfb"))
        return;
    // The server picks a free display number itself and tells it through a pipe, so that test
    // programs running side by side never share one.
    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               "-noreset", nullptr);
        _exit(127);
    }
    // The parent must drop its write end, or the read below would never see the end of the pipe
    // when the child dies without writing.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return;
    }
    std::string name = ":" + number;
    // Knowing the number does not prove that connections are taken yet; 100 tries 50 ms apart
    // allow about 5 seconds.
    for (int i = 0; i < 100; ++i) {
        if (::Display* d = XOpenDisplay(name.c_str())) {
            XCloseDisplay(d);
            m_pid = pid;
            m_name = name;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

Xvfb::~Xvfb() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

int Xvfb::Run(const std::string& command) const {
    std::string line = "DISPLAY=" + m_name + " " + command + " >/dev/null 2>&1";
    return std::system(line.c_str());
}

std::string Xvfb::Screenshot(const std::string& path) const {
    if (Run("import -window root png:" + path) != 0)
        return {};
    return path;
}

} // namespace wd::test
