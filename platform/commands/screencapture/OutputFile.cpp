/*
 * Writes the picture into an unnamed or hidden staging file and gives it the final name only in
 * Commit, through a hard link that fails when the path exists. Create picks the staging way, Write
 * appends bytes, and Commit links, closes and drops the staging name. Discard, which the
 * destructor runs, closes and removes whatever was not committed.
 */
#include "platform/commands/screencapture/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

std::string FolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // For "shot.png" there is no parent, so the staging file goes in "."; "/x/y.png" uses "/x".
    return folder.empty() ? "." : folder;
}

bool CannotMakeNamelessFile(int error)
{
    // Errors that O_TMPFILE gives when the kernel or file system cannot make an unnamed file; only
    // these fall back to a hidden file.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

Outcome<OutputFile> OutputFile::Create(std::string path, Staging staging)
{
    struct stat existing;
    // lstat does not follow links, so even a dangling symlink at the path counts as taken.
    if (lstat(path.c_str(), &existing) == 0)
        return Failure { "cannot write " + path + ": " + std::strerror(EEXIST) };

    const std::string folder = FolderOf(path);
    if (staging == Staging::NamelessWhenPossible) {
        const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0)
            return OutputFile(std::move(path), fd, {});
        if (!CannotMakeNamelessFile(errno))
            return Failure { "cannot write " + path + ": " + std::strerror(errno) };
    }

    const std::string name = std::filesystem::path(path).filename().string();
    // For "/x/y.png" this is "/x/.y.png.XXXXXX", and mkostemp replaces the X's.
    std::string temporaryPath = folder + "/." + name + ".XXXXXX";
    const int fd = mkostemp(temporaryPath.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure { "cannot write " + path + ": " + std::strerror(errno) };
    // mkostemp makes the file private; give it the mode that a new file gets.
    const mode_t mask = umask(0);
    // umask can only be read by setting it, so it is put back at once.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    return OutputFile(std::move(path), fd, std::move(temporaryPath));
}

OutputFile::OutputFile(std::string path, int fd, std::string temporaryPath)
    : m_path(std::move(path))
    , m_fd(fd)
    , m_temporaryPath(std::move(temporaryPath))
{
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_fd(std::exchange(other.m_fd, -1))
    , m_temporaryPath(std::exchange(other.m_temporaryPath, {}))
{
}

OutputFile::~OutputFile()
{
    Discard();
}

Status OutputFile::Write(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        // write may take fewer bytes than asked; the loop drops those written and goes on, and it
        // retries a call that a signal interrupted.
        const ssize_t written = write(m_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return CannotWrite(errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return Done {};
}

Status OutputFile::Commit()
{
    int linked;
    if (m_temporaryPath.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        // The unnamed file gets its name through its /proc descriptor link, followed with
        // AT_SYMLINK_FOLLOW.
        linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_path.c_str(), AT_SYMLINK_FOLLOW);
    } else {
        // link fails with EEXIST rather than replace a file that appeared at the path after
        // Create.
        linked = link(m_temporaryPath.c_str(), m_path.c_str());
    }
    if (linked != 0)
        return CannotWrite(errno);
    // Some file systems report a failed write only when the file is closed;
    // the picture at the path is then incomplete and must go.
    const int closed = close(std::exchange(m_fd, -1));
    // errno is saved before unlink can change it.
    const int closeError = errno;
    if (closed != 0) {
        unlink(m_path.c_str());
        return CannotWrite(closeError);
    }
    // The path now holds the file, so Discard only removes the hidden staging name.
    Discard();
    return Done {};
}

Failure OutputFile::CannotWrite(int error) const
{
    return Failure { "cannot write " + m_path + ": " + std::strerror(error) };
}

void OutputFile::Discard()
{
    if (m_fd >= 0)
        close(std::exchange(m_fd, -1));
    if (!m_temporaryPath.empty())
        unlink(std::exchange(m_temporaryPath, {}).c_str());
}
