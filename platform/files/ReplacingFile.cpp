/*
 * Stages new content in a file of its own in the target's folder and swaps it in with rename,
 * which within one folder replaces the target in a single step. The constructor first removes the
 * leftovers of writers that have ended, then opens an O_TMPFILE file or, failing that, a hidden
 * name created exclusively. Write buffers bytes and Flush drains them; Commit flushes, syncs,
 * names a nameless file through /proc, closes and renames. Every failure goes through Fail, which
 * stores it in m_status and calls Discard, so each later Write or Commit returns that same
 * failure.
 */
#include "platform/files/ReplacingFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

namespace fs = std::filesystem;

namespace {
// Write drains the buffer to disk once 64 KiB have gathered.
constexpr std::size_t BufferLimit = 64 * 1024;
constexpr int NameAttempts = 100;

fs::path FolderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// New content beside a target is hidden as ".NAME.new-PID-N": the process
// that writes it, and that process's count of replacements.
std::string HiddenPrefix(const fs::path& target)
{
    return "." + target.filename().string() + ".new-";
}

// The counter is shared by every target in the process and only grows, so one process never
// repeats a name: for "docs/a.txt" in process 4242, the process's first hidden name is
// "docs/.a.txt.new-4242-0".
fs::path HiddenNameBeside(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    return FolderOf(target) / (HiddenPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process that wrote a hidden file of that name, when the name is one
// of ours.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    // For the prefix ".a.txt.new-", the name ".a.txt.new-4242-7" yields 4242; a missing dash, or a
    // part that is empty or not all digits, yields nothing.
    name.remove_prefix(prefix.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || !AllDigits(name.substr(0, dash)) || !AllDigits(name.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    // A number too large for pid_t fails here; 0 is refused because kill with pid 0 would signal
    // the caller's own process group.
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    if (error != std::errc() || pid <= 0)
        return std::nullopt;
    return pid;
}

bool Runs(pid_t pid)
{
    // Signal 0 only probes the process: success, or EPERM for another user's process, means it
    // still exists, while ESRCH means it has ended.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A process that died while it replaced the target left its hidden file
// behind, under a name that never comes again; once that process has
// ended, nobody will finish it.
void RemoveLeftoversBeside(const fs::path& target)
{
    const std::string prefix = HiddenPrefix(target);
    std::error_code error;
    for (auto entry = fs::directory_iterator(FolderOf(target), error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const auto writer = WriterOf(entry->path().filename().string(), prefix);
        struct stat status {};
        // Only regular files are removed, checked with lstat so that a link or folder of a
        // matching name stays; files of running processes, this one included, are kept.
        if (writer && !Runs(*writer) && ::lstat(entry->path().c_str(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(entry->path().c_str());
    }
}

// O_TMPFILE is refused in these ways by file systems, and kernels, that
// cannot make a file without a name.
bool CannotMakeNamelessFile(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}
}

ReplacingFile::ReplacingFile(fs::path target, Staging staging) : m_target(std::move(target))
{
    struct stat existing {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        m_status = Result::Failure("cannot replace " + m_target.string() + ": it is a folder");
        return;
    }
    RemoveLeftoversBeside(m_target);
    const fs::path folder = FolderOf(m_target);
    if (staging == Staging::NamelessWhenPossible) {
        // O_TMPFILE takes the folder and makes a file with no name, which vanishes if the process
        // dies before Commit names it.
        m_fd = UniqueFd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (const int error = errno; !m_fd && !CannotMakeNamelessFile(error)) {
            Fail("cannot create a file in " + folder.string(), error);
            return;
        }
    }
    // Skipped when the nameless file was made; otherwise EEXIST moves on to the next counter
    // value, and any other error stops the attempts at once.
    for (int attempt = 0; attempt < NameAttempts && !m_fd; ++attempt) {
        m_temporary = HiddenNameBeside(m_target);
        m_fd = UniqueFd(::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!m_fd && errno != EEXIST)
            break;
    }
    if (const int error = errno; !m_fd) {
        m_temporary.clear();
        Fail("cannot create a file in " + folder.string(), error);
        return;
    }
    // The replacement keeps the permissions that the file had.
    if (exists)
        ::fchmod(m_fd.Get(), existing.st_mode & 07777);
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

Result ReplacingFile::Write(std::string_view bytes)
{
    if (!m_status)
        return m_status;
    if (!m_fd)
        return Result::Failure("cannot write " + m_target.string() + ": already committed");
    m_buffer.append(bytes);
    // Example: three writes of 30 KiB leave 30 and then 60 KiB buffered, and the third reaches 90
    // KiB and writes all of it.
    return m_buffer.size() >= BufferLimit ? Flush() : Result::Success();
}

Result ReplacingFile::Write(std::span<const std::uint8_t> bytes)
{
    return Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result ReplacingFile::Flush()
{
    std::size_t written = 0;
    // Loops over partial writes; a write of 0 bytes sets no errno, so it is reported as ENOSPC.
    while (written < m_buffer.size()) {
        const ssize_t n = ::write(m_fd.Get(), m_buffer.data() + written, m_buffer.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail("cannot write " + m_target.string(), n < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    m_buffer.clear();
    return Result::Success();
}

Result ReplacingFile::Commit()
{
    if (!m_status)
        return m_status;
    if (!m_fd)
        return Result::Failure("cannot write " + m_target.string() + ": already committed");
    if (Result flushed = Flush(); !flushed)
        return flushed;
    if (::fsync(m_fd.Get()) != 0)
        return Fail("cannot write " + m_target.string(), errno);
    // A file without a name cannot be renamed, and linkat cannot replace a
    // file: it gets its hidden name for the moment until the rename.
    if (m_temporary.empty()) {
        if (Result named = NameBeside(); !named)
            return named;
    }
    if (!m_fd.Close())
        return Fail("cannot write " + m_target.string(), errno);
    // Both names lie in one folder, so the rename stays on one file system and replaces the target
    // in a single step.
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return Fail("cannot replace " + m_target.string(), errno);
    // With the name cleared Discard unlinks nothing, and with the descriptor closed a second
    // Commit reports already committed.
    m_temporary.clear();
    return Result::Success();
}

Result ReplacingFile::NameBeside()
{
    // Linking the /proc/self/fd entry with AT_SYMLINK_FOLLOW gives an O_TMPFILE file a name; this
    // needs /proc to be mounted.
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd.Get());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const fs::path name = HiddenNameBeside(m_target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = name;
            return Result::Success();
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    return Fail("cannot replace " + m_target.string(), error);
}

Result ReplacingFile::Fail(const std::string& what, int error)
{
    m_status = Result::Failure(what + ": " + std::strerror(error));
    Discard();
    return m_status;
}

void ReplacingFile::Discard()
{
    // Closing the descriptor frees a nameless file; a named one is unlinked. A second call does
    // nothing more, so the destructor can call it after Fail or a commit.
    m_fd = UniqueFd();
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

Result ReplaceFileContent(const fs::path& target, std::span<const std::uint8_t> bytes)
{
    ReplacingFile file(target);
    if (Result written = file.Write(bytes); !written)
        return written;
    return file.Commit();
}
