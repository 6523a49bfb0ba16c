// A second program for tests between processes: started with its input and output on pipes, it
// answers each command line with one line of its own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

class PeerProcess {
public:
    // Runs program with the variables of environment set, its errors going to the file errors.
    PeerProcess(const char* program, const std::vector<std::pair<std::string, std::string>>& environment,
                const std::string& errors = "/dev/null") {
        int in[2], out[2];
        // Close-on-exec, so that no other peer holds this one's ends open.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            if (FILE* log = std::fopen(errors.c_str(), "w"))
                dup2(fileno(log), 2);
            for (const auto& [name, value] : environment)
                setenv(name.c_str(), value.c_str(), 1);
            execl(program, program, nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_to = in[1];
        m_from = fdopen(out[0], "r");
    }
    ~PeerProcess() {
        if (m_to >= 0)
            close(m_to);
        if (m_from != nullptr)
            std::fclose(m_from);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    pid_t Pid() const { return m_pid; }

    std::string Ask(const std::string& command) { return Send(command) ? Read() : "(not sent)"; }
    // A command whose answer is read later, while the peer works on it.
    bool Send(const std::string& command) {
        std::string line = command + "\n";
        return write(m_to, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }
    std::string Read() {
        std::string answer;
        for (int c; (c = std::fgetc(m_from)) != '\n';) {
            if (c == EOF)
                return "(no answer)";
            answer += static_cast<char>(c);
        }
        return answer;
    }
    // Whether an answer is there to be read, waiting at most that long (the answers are read a
    // line at a time, so none waits in the stream's buffer).
    bool HasAnswer(int milliseconds) {
        if (m_from == nullptr)
            return false;
        pollfd in{fileno(m_from), POLLIN, 0};
        return poll(&in, 1, milliseconds) > 0;
    }
    // The exit status after a command that ends the peer.
    int ExitAfter(const std::string& command) {
        std::string line = command + "\n";
        if (write(m_to, line.data(), line.size()) < 0)
            return -1;
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    // Kills the peer and waits until it has ended; with reap false it stays a zombie until the
    // destructor.
    void Kill(bool reap) {
        kill(m_pid, SIGKILL);
        siginfo_t info;
        waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | (reap ? 0 : WNOWAIT));
        if (reap)
            m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_to = -1;
    FILE* m_from = nullptr;
};
