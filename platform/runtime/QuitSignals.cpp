#include "platform/runtime/QuitSignals.h"

#include "platform/runtime/Runtime.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The pipe's writing end, for the handler: an atomic int is safe to read
// in a signal handler.
std::atomic<int> noteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Whether a quit signal came, and the process group of the command that
// the program waits for (0 for none). The handler sets the first and then
// reads the second; a watch sets the second and then reads the first, so
// that whichever comes last ends the command.
std::atomic<bool> quitNoted{false};
std::atomic<pid_t> watchedGroup{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

void EndGroup(pid_t group)
{
    if (group > 0)
        kill(-group, SIGTERM);
}

void SetAction(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // While one is handled the other waits, so that it meets the default
    // action that the handler leaves behind.
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    // The wait for a command ends with the command, which the handler ends;
    // other waits go on after the signal has been noted.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Only what is safe in a signal handler: a write, a kill, and giving the
// signals their default action back.
extern "C" void NoteQuitSignal(int signal)
{
    const int savedErrno = errno;
    const int fd = noteFd.load();
    const char noted = static_cast<char>(signal);
    if (fd >= 0 && write(fd, &noted, 1) < 0) {
        // A full pipe already holds a signal that the loop has yet to see.
    }
    quitNoted.store(true);
    EndGroup(watchedGroup.load());
    SetAction(SIGTERM, SIG_DFL);
    SetAction(SIGINT, SIG_DFL);
    errno = savedErrno;
}

}

QuitSignals::QuitSignals()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("quit signals: ") + std::strerror(errno));
    m_read = UniqueFd(ends[0]);
    m_write = UniqueFd(ends[1]);
    int expected = -1;
    if (!noteFd.compare_exchange_strong(expected, m_write.Get()))
        throw std::logic_error("quit signals are already watched");
    quitNoted.store(false);
    sigaction(SIGTERM, nullptr, &m_formerTerm);
    sigaction(SIGINT, nullptr, &m_formerInt);
    SetAction(SIGTERM, NoteQuitSignal);
    SetAction(SIGINT, NoteQuitSignal);
}

QuitSignals::~QuitSignals()
{
    sigaction(SIGTERM, &m_formerTerm, nullptr);
    sigaction(SIGINT, &m_formerInt, nullptr);
    noteFd.store(-1);
    quitNoted.store(false);
}

void QuitSignals::Deliver()
{
    bool noted = false;
    char signals[16];
    while (read(m_read.Get(), signals, sizeof signals) > 0)
        noted = true;
    if (noted && RuntimeRunning())
        RuntimeQuit();
}

WatchedCommand::WatchedCommand(pid_t group)
{
    watchedGroup.store(group);
    if (quitNoted.load())
        EndGroup(group);
}

WatchedCommand::~WatchedCommand()
{
    watchedGroup.store(0);
}

bool QuitSignalNoted()
{
    return quitNoted.load();
}
