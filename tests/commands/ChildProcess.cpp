/*
 * Starts a program with posix_spawnp, its input from /dev/null and its output and errors going to
 * two fresh files, and follows it by pid. Running polls waitpid without blocking and keeps the raw
 * status once the child is collected, so later calls answer from that status. Wait polls Running
 * every 5 ms until a deadline, killing and collecting a child that outlasts it. The destructor
 * kills and collects a child still running and removes both files. RunToEnd starts, waits and
 * reads both files in one call.
 */
#include "tests/commands/ChildProcess.h"

#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

std::string NewOutputFile(const char* kind)
{
    // The atomic counter keeps names apart within one process, and the pid keeps them apart across
    // processes: for pid 4242, the third call gives HOME/child-4242-2.out.
    static std::atomic<int> counter { 0 };
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "/tmp") + "/child-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "." + kind;
}

std::vector<std::string> EnvironmentFor(const ChildProcess::Environment& changes)
{
    std::vector<std::string> result;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        // The name is the text before the first '='; an entry without one is taken whole, because
        // find gives npos.
        const std::string name = entry.substr(0, entry.find('='));
        const bool removed = std::find(changes.unset.begin(), changes.unset.end(), name) != changes.unset.end();
        // An overridden variable is dropped here, so it appears only once, with its new value
        // added below; for example, PATH=/bin with set {PATH: /x} gives only PATH=/x.
        if (!removed && !changes.set.contains(name))
            result.push_back(entry);
    }
    // A name in both set and unset still ends up set, because unset only filters what environ
    // holds.
    for (const auto& [name, value] : changes.set)
        result.push_back(name + "=" + value);
    return result;
}

// The pointers point into the strings' own buffers, so texts must outlive them and not change
// size; the trailing null ends the list as exec requires.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const Environment& environment)
    : m_outputFile(NewOutputFile("out"))
    , m_errorFile(NewOutputFile("err"))
{
    std::vector<std::string> argv { program };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = EnvironmentFor(environment);
    // argv and envp stay alive until after the spawn, because these pointer lists point into them.
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opens happen in the child; output and errors are truncated and created with mode 0600.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // On failure m_pid stays -1, so Started and Running give false and Wait gives nothing.
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data()) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    // Running collects a child that has already ended, so only a live child is killed; the waitpid
    // after the kill collects it.
    if (Running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    // A file that was never created only makes remove return false.
    std::filesystem::remove(m_outputFile);
    std::filesystem::remove(m_errorFile);
}

bool ChildProcess::Running()
{
    // Once a status is kept, the pid is collected and must not be waited on again.
    if (m_pid <= 0 || m_status)
        return false;
    int status = 0;
    // Any return other than the pid, including 0 for a child still alive, counts as running.
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return true;
    m_status = status;
    return false;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // This checks again because the child may end between the last poll and the deadline.
    if (Running()) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_status = status;
        return std::nullopt;
    }
    // There is no status when the spawn failed; a child killed by a signal has a status but no
    // exit code.
    if (!m_status || !WIFEXITED(*m_status))
        return std::nullopt;
    return WEXITSTATUS(*m_status);
}

std::string ChildProcess::Output() const
{
    return ReadFile(m_outputFile);
}

std::string ChildProcess::Errors() const
{
    return ReadFile(m_errorFile);
}

Finished RunToEnd(const std::string& program, const std::vector<std::string>& arguments, const ChildProcess::Environment& environment)
{
    ChildProcess child(program, arguments, environment);
    const std::optional<int> status = child.Wait();
    // Both outputs are read here, before the child's destructor removes their files.
    return { status.value_or(-1), child.Output(), child.Errors() };
}
