// A virtual X server for the X11 tests, on a display number nobody uses; absent when Xvfb is not
// installed (the tests then skip).
#pragma once

#include <string>

#include <sys/types.h>

namespace wd::test {

class Xvfb {
public:
    // screen is Xvfb's -screen argument: width x height x depth.
    explicit Xvfb(const char* screen = "800x600x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Running() const { return m_pid > 0; }
    const std::string& Name() const { return m_name; } // ":N"
    // Runs a command with DISPLAY set to this server; answers its exit status.
    int Run(const std::string& command) const;
    // A screenshot of the whole screen as a PNG file; empty on failure.
    std::string Screenshot(const std::string& path) const;

private:
    pid_t m_pid = -1;
    std::string m_name;
};

bool ToolInstalled(const char* name);

} // namespace wd::test
