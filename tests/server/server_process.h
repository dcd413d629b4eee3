#pragma once
// The server program as a process of its own, for what an in-process server cannot show: its exit,
// being killed, its memory.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// backoffice-server as its own process on a free loopback port; stopped (SIGTERM) at the end.
class ServerProcess
{
public:
    ServerProcess(const std::string &url, const std::filesystem::path &state)
    {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe");
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(BACKOFFICE_SERVER_PROGRAM, BACKOFFICE_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data",
                  url.c_str(), "--state", state.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // "backoffice-server listening on http://127.0.0.1:PORT/", within a bound.
        std::string printed;
        const std::string mark = "127.0.0.1:";
        pollfd ready{out[0], POLLIN, 0};
        while (printed.find('\n') == std::string::npos && poll(&ready, 1, 30000) == 1) {
            char buffer[256];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            printed.append(buffer, static_cast<std::size_t>(n));
        }
        m_output = out[0]; // open while the server runs: it prints again when it stops
        const auto at = printed.find(mark);
        if (at == std::string::npos) {
            close(m_output);
            throw std::runtime_error("the server did not start: " + printed);
        }
        port = std::stoi(printed.substr(at + mark.size()));
    }
    ~ServerProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_output);
    }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    void killHard()
    {
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // The most memory the process has held (VmHWM), in MiB; -1 when unknown.
    long peakMemoryMiB() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
        return -1;
    }

    int port = 0;

private:
    pid_t m_pid = -1;
    int m_output = -1;
};
