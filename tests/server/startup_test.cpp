// Starting the server: arguments are read whole or refused, and its folder is never opened up.
#include "backoffice_server.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

// An exitCode of -1 stands for no normal exit: the pipe could not be made, or a signal ended the
// program. A real exit code lies between 0 and 255, so the two can't be confused.
struct Outcome {
    int exitCode = -1;
    std::string errors;
};

// Runs the server program with `args`; it must end by itself (every case here ends before listening).
Outcome runServer(const std::vector<std::string> &args)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        // execv wants pointers to non-const char and a null at the end. The pointers refer to the
        // strings in `args`, which outlive the call.
        std::vector<char *> argv{const_cast<char *>(BACKOFFICE_SERVER_PROGRAM)};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(BACKOFFICE_SERVER_PROGRAM, argv.data());
        // Reached only when execv fails. _exit leaves the forked copy of the test program without
        // running its exit handlers, and 127 can't pass for the expected 2.
        _exit(127);
    }
    // The parent must drop its own writing end, or read would never see the end of the stream and
    // the loop below would hang.
    close(pipeFds[1]);
    Outcome outcome;
    std::array<char, 512> buffer{};
    // Read to the end before waiting: a child with more to say than the pipe holds would block on
    // writing while the parent blocked in waitpid.
    for (ssize_t n; (n = read(pipeFds[0], buffer.data(), buffer.size())) > 0;)
        outcome.errors.append(buffer.data(), static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::filesystem::path freshFolder()
{
    // Only a name is made here; creating the folder is left to the caller.
    return std::filesystem::temp_directory_path() / ("bo-startup-" + std::to_string(std::random_device()()));
}

TEST(ServerStartupTest, ArgumentsThatAreNotWholeValuesAreRefused)
{
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string ttl = "--access-ttl needs a whole number of seconds from 1 to 31536000";
    const std::string port = "--listen needs a port from 0 to 65535";
    // Each message is a part to be found in the error output. 9223372036854775807 still fits a
    // signed 64-bit number and fails on the range, while the longer row doesn't fit at all.
    const std::vector<Row> rows = {
        {{"--access-ttl", "15m"}, ttl + ", not \"15m\""},
        {{"--access-ttl", "1e3"}, ttl},
        {{"--access-ttl", "9223372036854775807"}, ttl},
        {{"--access-ttl", "99999999999999999999999"}, ttl},
        {{"--access-max", "0"}, "--access-max needs a whole number of seconds"},
        {{"--access-ttl", "-5"}, ttl},
        {{"--access-ttl", "+5"}, ttl},
        {{"--access-ttl", " 5"}, ttl},
        {{"--access-ttl", ""}, ttl},
        {{"--access-ttl"}, "--access-ttl needs a value"},
        {{"--listen", "127.0.0.1:0x"}, port + ", not \"0x\""},
        {{"--listen", "127.0.0.1:65536"}, port},
        {{"--listen", "127.0.0.1:+80"}, port},
        {{"--listen", "127.0.0.1:"}, port},
        {{"--listen", ":8080"}, "--listen needs HOST:PORT"},
        {{"--listen", "8080"}, "--listen needs HOST:PORT"},
        {{"--bogus"}, "unknown argument --bogus"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.args));
        const Outcome outcome = runServer(row.args);
        EXPECT_EQ(outcome.exitCode, 2) << outcome.errors;
        EXPECT_NE(outcome.errors.find(row.message), std::string::npos) << outcome.errors;
    }
}

// A folder the server makes is its owner's alone; one that was there keeps its mode, and one that
// everyone may write into is refused (the program ends with 2 and says why).
TEST(ServerStartupTest, TheDataFolderIsNeverOpenedUpNorChanged)
{
    namespace fs = std::filesystem;
    const fs::path base = freshFolder();
    fs::create_directories(base);
    struct Row {
        const char *name;
        std::optional<fs::perms> existing; // none: the server makes it
        bool refused;
    };
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    const std::vector<Row> rows = {
        {"made by the server", std::nullopt, false},
        {"the owner's", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, false},
        {"writable by everyone", fs::perms::all, true},
        {"like the temporary folder", shared, true},
    };
    int n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path folder = base / std::to_string(n++);
        if (row.existing) {
            // create_directory is subject to the umask, so the exact mode is set in a second step.
            fs::create_directory(folder);
            fs::permissions(folder, *row.existing, fs::perm_options::replace);
        }
        bo::ServerConfig config;
        config.dataDir = folder;
        config.passwordRounds = 1000;
        // A refusal is checked twice: as the exception from the constructor, and as the program's
        // exit code and message.
        if (row.refused) {
            EXPECT_THROW(bo::BackofficeServer{config}, bo::ConfigError);
            const Outcome outcome = runServer({"--data", folder.string(), "--listen", "127.0.0.1:0"});
            EXPECT_EQ(outcome.exitCode, 2) << outcome.errors;
            EXPECT_NE(outcome.errors.find("may be written by every user"), std::string::npos)
                << outcome.errors;
        } else {
            // Constructing the server is enough to make the folder; nothing is bound or served.
            bo::BackofficeServer server(config);
        }
        // Also checked after a refusal, which must leave the mode alone. Without an existing mode,
        // 0700 is expected.
        EXPECT_EQ(fs::status(folder).permissions(), row.existing.value_or(fs::perms::owner_all));
    }
    fs::remove_all(base);
}

} // namespace
