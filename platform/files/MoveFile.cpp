/*
 * Moves a file without ever overwriting its target: first an atomic no-replace rename, then a hard
 * link and unlink where the file system rejects that flag, then a copy and delete when the paths
 * lie on different file systems. Each step is chosen by the errno of the step before it, and the
 * copying path removes its partial copy after any failure.
 */
#include "platform/files/MoveFile.h"

#include "platform/files/UniqueFd.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {
constexpr std::size_t CopyChunk = 1 << 20;

Result Failure(const std::filesystem::path& from, const std::filesystem::path& to, int error)
{
    return Result::Failure("cannot move " + from.string() + " to " + to.string() + ": " + std::strerror(error));
}

Result Refusal(const std::filesystem::path& to)
{
    return Result::Failure("cannot move a file to " + to.string() + ": a file of that name is there already");
}

// Loops because write can accept fewer bytes than asked; EINTR is retried, and a return of 0 ends
// as failure instead of spinning forever.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CopyContent(int from, int to)
{
    std::vector<char> buffer(CopyChunk);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(n)))
            return false;
    }
}
}

Result MoveByCopying(const std::filesystem::path& from, const std::filesystem::path& to)
{
    UniqueFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!source || ::fstat(source.Get(), &status) != 0)
        return Failure(from, to, errno);
    if (!S_ISREG(status.st_mode))
        return Result::Failure("cannot move " + from.string() + " to another file system: it is not a file");
    // O_EXCL makes the open fail with EEXIST when anything lies at the target, which becomes a
    // refusal; the copy takes the original's permission bits.
    UniqueFd copy(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777));
    if (!copy)
        return errno == EEXIST ? Refusal(to) : Failure(from, to, errno);
    // The original is deleted only after fsync and a checked close both succeed, since a failed
    // write can first show up at close.
    const bool copied = CopyContent(source.Get(), copy.Get()) && ::fsync(copy.Get()) == 0 && copy.Close();
    const int copyError = errno;
    if (!copied) {
        ::unlink(to.c_str());
        return Failure(from, to, copyError);
    }
    // If the original cannot be deleted, the copy is removed again so that the file exists only
    // once.
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return Failure(from, to, error);
    }
    return Result::Success();
}

Result MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Result::Success();
    int error = errno;
    // Some file systems cannot rename without replacing; a hard link can
    // fail the same way when the target exists.
    if (error == EINVAL || error == ENOSYS) {
        // link fails with EEXIST rather than replace, so this keeps the no-replace rule; across
        // file systems it fails with EXDEV and falls through to copying below.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return Result::Success();
        }
        error = errno;
    }
    if (error == EEXIST)
        return Refusal(to);
    if (error == EXDEV)
        return MoveByCopying(from, to);
    return Failure(from, to, error);
}
