/*
 * Runs ShellExecuteA through to a child process and reads back what that process was given. SetUp
 * builds a directory tree for the test and puts its bin directory at the front of PATH; TearDown
 * undoes both. The log file is the evidence: its content shows the arguments, and its absence
 * shows that nothing was started.
 */
#include "platform/win/shell/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A stand-in xdg-open first on PATH: it writes its argument count and each argument on a line of
// its own into a log beside it, and exits with the code kept in a file there (0 without one).
class ShellExecuteTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("wd_shell_" + std::to_string(getpid()));
        // A process id can be used again, so a tree left by an earlier run is cleared first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "bin");
        fs::create_directories(m_dir / "docs");
        std::ofstream script(m_dir / "bin" / "xdg-open");
        // The count is written with > and starts the log afresh; the arguments are appended with
        // >>, one to a line.
        script << "#!/bin/sh\n"
               << "log='" << Log().string() << "'\n"
               << "echo $# > \"$log\"\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$log\"; done\n"
               << "code=0; [ -f '" << (m_dir / "code").string() << "' ] && code=$(cat '"
               << (m_dir / "code").string() << "')\n"
               << "exit $code\n";
        // Closing writes out the buffered text and ends write access; a file still open for
        // writing may be refused for execution.
        script.close();
        fs::permissions(m_dir / "bin" / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "";
        // The old PATH stays behind the new entry because the script itself needs cat from it.
        setenv("PATH", ((m_dir / "bin").string() + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        fs::remove_all(m_dir);
    }

    fs::path Log() const { return m_dir / "opened.log"; }
    fs::path MakeDocument(const std::string& name, bool bExecutable = false) {
        fs::path path = m_dir / "docs" / name;
        std::ofstream(path) << "content\n";
        if (bExecutable)
            fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    // The arguments the opener was started with; empty when it was not started.
    std::vector<std::string> OpenedWith() const {
        std::vector<std::string> args;
        std::ifstream log(Log());
        std::string line;
        if (!std::getline(log, line))
            return args;
        // The first line holds the argument count, so an empty argument still appears as an entry
        // of its own.
        int count = std::stoi(line);
        while (count-- > 0 && std::getline(log, line))
            args.push_back(line);
        return args;
    }
    static intptr_t Open(const std::string& file, const char* verb = nullptr,
                         const char* directory = nullptr) {
        // The handle type carries a plain number: above 32 means success, anything else is an
        // error code.
        return reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, verb, file.c_str(), nullptr, directory, 5));
    }

    fs::path m_dir;
    std::string m_oldPath;
};

TEST_F(ShellExecuteTest, HandsThePathAsOneArgumentWithoutAShell) {
    // If a shell read this name, the touch inside it would leave a file "pwned" in the working
    // directory, which is looked for below.
    fs::path document = MakeDocument("a b;$(touch pwned) `id` 'q'.pdf");
    EXPECT_GT(Open(document.string()), 32);
    EXPECT_EQ(OpenedWith(), std::vector<std::string>{document.string()});
    EXPECT_FALSE(fs::exists(m_dir / "docs" / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));

    // Without this the second check could be met by the log of the first call.
    fs::remove(Log());
    EXPECT_GT(Open("a b;$(touch pwned) `id` 'q'.pdf", "open", (m_dir / "docs").string().c_str()), 32);
    EXPECT_EQ(OpenedWith(), std::vector<std::string>{document.string()});
}

TEST_F(ShellExecuteTest, RefusesProgramsAndStartsNothing) {
    // Four grounds for refusal: the execute permission, and the endings .desktop, .EXE in capitals
    // and .sh on files without that permission.
    for (fs::path program : {MakeDocument("tool", true), MakeDocument("launch.desktop"),
                             MakeDocument("SETUP.EXE"), MakeDocument("run.sh")}) {
        EXPECT_EQ(Open(program.string()), SE_ERR_ACCESSDENIED) << program;
        EXPECT_TRUE(WdIsExecutableDocument(program.c_str()));
    }
    EXPECT_FALSE(fs::exists(Log()));
    EXPECT_FALSE(WdIsExecutableDocument(MakeDocument("notes.txt").c_str()));
}

TEST_F(ShellExecuteTest, ReportsFailures) {
    EXPECT_EQ(Open((m_dir / "docs" / "missing.pdf").string()), SE_ERR_FNF);
    EXPECT_EQ(Open(""), SE_ERR_FNF);
    fs::path document = MakeDocument("sheet.pdf");
    EXPECT_EQ(Open(document.string(), "print"), SE_ERR_NOASSOC);
    EXPECT_FALSE(fs::exists(Log()));

    std::ofstream(m_dir / "code") << "3\n";
    // The opener did start, as the log shows, but its exit code of 3 is reported as a failure.
    EXPECT_EQ(Open(document.string()), SE_ERR_NOASSOC);
    EXPECT_EQ(OpenedWith(), std::vector<std::string>{document.string()});

    // PATH now names just the docs directory, which holds no xdg-open, so there is nothing to
    // start.
    setenv("PATH", (m_dir / "docs").string().c_str(), 1);
    EXPECT_EQ(Open(document.string()), SE_ERR_NOASSOC);
}

} // namespace
