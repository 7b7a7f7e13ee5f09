#include "platform/plugins/Shell.h"

#include "platform/files/Bundle.h"
#include "platform/runtime/QuitSignals.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// The process's environment with PATH replaced.
std::vector<std::string> EnvironmentWithPath(const std::string& path)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "PATH=", 5) != 0)
            variables.emplace_back(*variable);
    }
    variables.push_back("PATH=" + path);
    return variables;
}

std::string SearchPath(const std::optional<std::filesystem::path>& first)
{
    const char* inherited = std::getenv("PATH");
    std::string path = inherited && *inherited ? inherited : "/usr/local/bin:/usr/bin:/bin";
    if (first)
        path = first->string() + ":" + path;
    return path;
}

// A posix_spawn setting, made and destroyed by its own pair of functions.
template <typename T, int (*Init)(T*), int (*Destroy)(T*)>
class SpawnSetting {
public:
    SpawnSetting() { Init(&m_setting); }
    ~SpawnSetting() { Destroy(&m_setting); }
    SpawnSetting(const SpawnSetting&) = delete;
    SpawnSetting& operator=(const SpawnSetting&) = delete;
    T* Get() { return &m_setting; }

private:
    T m_setting;
};

using SpawnActions =
    SpawnSetting<posix_spawn_file_actions_t, posix_spawn_file_actions_init, posix_spawn_file_actions_destroy>;
using SpawnAttributes = SpawnSetting<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// Looks for the bundle's libexec folder at each command, so that it follows
// the executable's path.
class BundleShellRunner : public ShellRunner {
public:
    CommandEnd Run(const std::string& commandLine) override
    {
        return SystemShellRunner(BundleFolder("libexec")).Run(commandLine);
    }
};

std::unique_ptr<ShellRunner>& InstalledRunner()
{
    static std::unique_ptr<ShellRunner> runner;
    return runner;
}

}

SystemShellRunner::SystemShellRunner(std::optional<std::filesystem::path> firstOnPath,
                                     std::optional<std::filesystem::path> workingFolder)
    : m_firstOnPath(std::move(firstOnPath)), m_workingFolder(std::move(workingFolder))
{
}

CommandEnd SystemShellRunner::Run(const std::string& commandLine)
{
    // The shell is handed the command line as a C string, which would end at
    // a NUL byte: what came before it would run as another command.
    if (commandLine.find('\0') != std::string::npos)
        return CommandEnd::Finished;
    if (QuitSignalNoted())
        return CommandEnd::EndedByQuit;
    std::vector<std::string> variables = EnvironmentWithPath(SearchPath(m_firstOnPath));
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    std::string shell = "/bin/sh";
    std::string option = "-c";
    std::string command = commandLine;
    char* arguments[] = {shell.data(), option.data(), command.data(), nullptr};

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (m_workingFolder)
        posix_spawn_file_actions_addchdir_np(actions.Get(), m_workingFolder->c_str());
    // The shell leads a process group of its own, so that a quit ends it
    // with every program it started.
    SpawnAttributes attributes;
    posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(attributes.Get(), 0);
    pid_t child = 0;
    if (posix_spawn(&child, shell.c_str(), actions.Get(), attributes.Get(), arguments, environment.data()) != 0)
        return CommandEnd::Finished;
    {
        // The shell is waited for without being reaped, so that its pid
        // names its group as long as the watch lasts.
        const WatchedCommand watch(child);
        siginfo_t ended{};
        while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return QuitSignalNoted() ? CommandEnd::EndedByQuit : CommandEnd::Finished;
}

ShellRunner& CurrentShellRunner()
{
    auto& runner = InstalledRunner();
    if (!runner)
        runner = std::make_unique<BundleShellRunner>();
    return *runner;
}

void SetShellRunner(std::unique_ptr<ShellRunner> runner)
{
    InstalledRunner() = std::move(runner);
}

void Shell::Execute(const std::string& commandLine)
{
    if (m_closed)
        return;
    m_endedByQuit = false;
    try {
        m_endedByQuit = CurrentShellRunner().Run(commandLine) == CommandEnd::EndedByQuit;
    } catch (...) {
        // A command that could not run shows up as the file it did not write.
    }
}
