#include "platform/files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {
constexpr std::size_t BufferLimit = 64 * 1024;
constexpr int NameAttempts = 100;

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    const std::string name = "." + target.filename().string() + ".new-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++);
    return target.parent_path() / name;
}
}

ReplacingFile::ReplacingFile(std::filesystem::path target) : m_target(std::move(target))
{
    struct stat existing {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        m_status = Result::Failure("cannot replace " + m_target.string() + ": it is a folder");
        return;
    }
    for (int attempt = 0; attempt < NameAttempts && !m_fd; ++attempt) {
        m_temporary = TemporaryNameBeside(m_target);
        m_fd = UniqueFd(::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!m_fd && errno != EEXIST)
            break;
    }
    if (!m_fd) {
        m_status = Fail("cannot create a file in " + m_target.parent_path().string(), errno);
        m_temporary.clear();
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
    return m_buffer.size() >= BufferLimit ? Flush() : Result::Success();
}

Result ReplacingFile::Write(std::span<const std::uint8_t> bytes)
{
    return Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result ReplacingFile::Flush()
{
    std::size_t written = 0;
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
    if (!m_fd.Close())
        return Fail("cannot write " + m_target.string(), errno);
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return Fail("cannot replace " + m_target.string(), errno);
    m_temporary.clear();
    return Result::Success();
}

Result ReplacingFile::Fail(const std::string& what, int error)
{
    m_status = Result::Failure(what + ": " + std::strerror(error));
    Discard();
    return m_status;
}

void ReplacingFile::Discard()
{
    m_fd = UniqueFd();
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

Result ReplaceFileContent(const std::filesystem::path& target, std::span<const std::uint8_t> bytes)
{
    ReplacingFile file(target);
    if (Result written = file.Write(bytes); !written)
        return written;
    return file.Commit();
}
