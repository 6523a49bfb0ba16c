/*
 * Starts programs as child processes and collects them after they end. WinExecArgv first reaps
 * earlier children, then checks the file, spawns it and puts the pid on a list shared with
 * WdReapLater. The list has no lock of its own, so calls that touch it must not overlap.
 */
#include "platform/win/kernel/program_launch.h"

#include "platform/win/kernel/path.h"

#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace {

std::vector<pid_t>& StartedPrograms() {
    static std::vector<pid_t> s_started;
    return s_started;
}

UINT ResultOfErrno(int err) {
    switch (err) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EACCES:
    case EPERM:
        return 5;
    case ENOEXEC:
    case EISDIR:
    case ELIBBAD:
        return 11;
    default:
        return 0;
    }
}

} // namespace

void WdReapLater(pid_t pid) {
    StartedPrograms().push_back(pid);
}

void WdReapEndedPrograms() {
    auto& started = StartedPrograms();
    for (size_t i = 0; i < started.size();) {
        int status = 0;
        // 0 means the child still runs. A pid means it was reaped and -1 that it cannot be waited
        // for; both leave the list, and i stays put because the next pid moves into its place.
        if (waitpid(started[i], &status, WNOHANG) != 0)
            started.erase(started.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

UINT WinExecArgv(const std::vector<std::string>& argv, UINT uCmdShow) {
    (void)uCmdShow;
    WdReapEndedPrograms();
    if (argv.empty() || argv[0].empty())
        return 2;
    const std::string program = WdToPosixPath(argv[0].c_str());
    // A folder would start nothing; the loader's own answer for it differs between systems.
    struct stat info {};
    if (stat(program.c_str(), &info) != 0)
        return ResultOfErrno(errno);
    if (!S_ISREG(info.st_mode))
        return 11;

    std::vector<std::string> args(argv);
    args[0] = program;
    std::vector<char*> pointers;
    pointers.reserve(args.size() + 1);
    // The pointers lead into args, which must stay unchanged until the spawn returns. The copy is
    // needed because posix_spawn takes non-const char pointers.
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number directly, so err is translated here and not errno.
    const int err = posix_spawn(&pid, program.c_str(), nullptr, nullptr, pointers.data(), environ);
    if (err != 0)
        return ResultOfErrno(err);
    WdReapLater(pid);
    return WD_EXEC_STARTED;
}
