#include "tests/display/xvfb.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wd::test {

bool ToolInstalled(const char* name) {
    const char* path = std::getenv("PATH");
    std::string paths = path ? path : "/usr/bin:/bin";
    size_t start = 0;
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

static bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

Xvfb::Xvfb() {
    if (!ToolInstalled("Xvfb"))
        return;
    for (int n = 91; n < 200 && m_pid < 0; ++n) {
        std::string number = std::to_string(n);
        if (Exists("/tmp/.X11-unix/X" + number) || Exists("/tmp/.X" + number + "-lock"))
            continue;
        std::string name = ":" + number;
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        if (pid < 0)
            return;
        // Wait for the server to answer (or to give up on this number).
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (::Display* d = XOpenDisplay(name.c_str())) {
                XCloseDisplay(d);
                m_pid = pid;
                m_name = name;
                break;
            }
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid)
                break;
        }
        if (m_pid < 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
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
