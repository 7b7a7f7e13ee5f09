#pragma once

#include "platform/files/UniqueFd.h"

#include <sys/types.h>

#include <csignal>

// Quitting the way the system asks a program to: SIGTERM at logout, SIGINT
// from a terminal. The signal handlers only note the signal in a pipe; the
// event loop watches the pipe's reading end and runs the framework's Quit,
// so the application's Close event runs as at File > Quit. The first signal
// gives both signals back their default action, so that a second one ends
// the program at once, even while quitting hangs. A command that the
// program waits for meanwhile is ended (WatchedCommand). There is one at a
// time in a process; when it goes, the signals get back the actions they
// had.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Readable once a signal has come.
    int Fd() const { return m_read.Get(); }
    // Takes what the handlers noted and, when a signal came, quits.
    void Deliver();

private:
    UniqueFd m_read;
    UniqueFd m_write;
    struct sigaction m_formerTerm {};
    struct sigaction m_formerInt {};
};

// A command that the program started and waits for, such as the capture
// tool waiting for a pick that nobody makes. While it is watched, a quit
// signal ends the command's whole process group, which the command leads,
// so that the program can quit without waiting for it; a signal that came
// before the watch began ends it at once.
class WatchedCommand {
public:
    explicit WatchedCommand(pid_t group);
    // The watch must end before the command is reaped: its pid, and so its
    // group, may be another's after.
    ~WatchedCommand();
    WatchedCommand(const WatchedCommand&) = delete;
    WatchedCommand& operator=(const WatchedCommand&) = delete;
};

// Whether a quit signal has come since QuitSignals began watching: a
// command started now would only hold the quit up.
bool QuitSignalNoted();
