#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// How a command line that the shell was given ended.
enum class CommandEnd {
    // It ran to its end, or could not be started.
    Finished,
    // The program was asked to quit while it ran, which ended it, or before
    // it could start.
    EndedByQuit,
};

// Runs command lines. The shell's runner is a seam: tests put in their own.
class ShellRunner {
public:
    virtual ~ShellRunner() = default;
    // Runs one command line and returns when it has ended.
    virtual CommandEnd Run(const std::string& commandLine) = 0;
};

// Runs each command line through /bin/sh -c, so that "~" stands for the
// home folder and words are split and quoted as the shell does it. A given
// folder comes first on PATH. Standard input is empty; output goes where the
// program's goes; nothing is read back. A command line holding a NUL byte,
// which no shell can be given whole, runs nothing. The shell leads a process
// group of its own, which a quit signal ends (WatchedCommand); once one has
// come, nothing runs.
class SystemShellRunner : public ShellRunner {
public:
    explicit SystemShellRunner(std::optional<std::filesystem::path> firstOnPath,
                               std::optional<std::filesystem::path> workingFolder = std::nullopt);
    CommandEnd Run(const std::string& commandLine) override;

private:
    std::optional<std::filesystem::path> m_firstOnPath;
    std::optional<std::filesystem::path> m_workingFolder;
};

// The runner that every Shell uses: by default a SystemShellRunner with the
// bundle's libexec folder first on PATH, so that the program's own commands
// answer before the system's.
ShellRunner& CurrentShellRunner();
// Puts in another runner; nullptr puts the default back.
void SetShellRunner(std::unique_ptr<ShellRunner> runner);

// A shell for one use: each Execute runs a command line and returns only
// when it has ended. Nothing thrown escapes.
class Shell {
public:
    void Execute(const std::string& commandLine);
    // Ends the shell; later commands run nothing.
    void Close() { m_closed = true; }
    // Whether the program was asked to quit while the last command ran,
    // which ended it, or before it could start: what it did not do then is
    // no news to anyone.
    bool EndedByQuit() const { return m_endedByQuit; }

private:
    bool m_closed = false;
    bool m_endedByQuit = false;
};
