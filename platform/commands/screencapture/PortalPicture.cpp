/*
 * Turns a portal's file: URI into a local path, reads the named file whole without blocking, and
 * checks that it is a whole PNG. It keeps the file's path, device and inode. RemoveFrom later
 * checks those against what the path names now before unlinking, so a file replaced since the read
 * is left in place.
 */
#include "platform/commands/screencapture/PortalPicture.h"

#include "platform/commands/screencapture/PngCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr std::string_view FileScheme = "file://";
constexpr std::string_view LocalHost = "localhost";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Failure NotALocalFile(const std::string& uri)
{
    return Failure { "cannot capture the screen: the desktop portal's picture is not a local file: " + uri };
}

Failure CannotRead(const std::string& path, int error)
{
    return Failure { "cannot read the desktop portal's picture " + path + ": " + std::strerror(error) };
}

// Closes the descriptor however Read returns, failures included.
struct OpenFile {
    explicit OpenFile(int descriptor)
        : fd(descriptor)
    {
    }
    ~OpenFile()
    {
        if (fd >= 0)
            close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

} // namespace

Outcome<std::string> LocalPathOfUri(const std::string& uri)
{
    if (uri.compare(0, FileScheme.size(), FileScheme) != 0)
        return NotALocalFile(uri);
    std::string_view rest = std::string_view(uri).substr(FileScheme.size());
    if (rest.substr(0, LocalHost.size()) == LocalHost)
        rest.remove_prefix(LocalHost.size());
    if (rest.empty() || rest.front() != '/')
        return NotALocalFile(uri);

    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A query or fragment is not part of the path, so such URIs are refused rather than cut
        // short.
        if (rest[i] == '?' || rest[i] == '#')
            return NotALocalFile(uri);
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // The two digits are read only when both exist, so a trailing "%2" fails. "%41" gives
        // 4*16+1 = 65, which is 'A'. "%00" is refused, since a NUL would end the path at c_str.
        const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0))
            return NotALocalFile(uri);
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

PortalPicture::PortalPicture(std::string path, std::vector<std::uint8_t> bytes, dev_t device, ino_t inode)
    : m_path(std::move(path))
    , m_bytes(std::move(bytes))
    , m_device(device)
    , m_inode(inode)
{
}

Outcome<PortalPicture> PortalPicture::Read(const std::string& uri)
{
    auto path = LocalPathOfUri(uri);
    if (!path.Ok())
        return Failure { path.Error() };
    // Opening a FIFO waits for a writer, and some devices wait too: the open
    // waits for nothing, and what it opened is refused unless it is a plain
    // file.
    const OpenFile file(open(path.Value().c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd < 0)
        return CannotRead(path.Value(), errno);
    struct stat status;
    if (fstat(file.fd, &status) != 0)
        return CannotRead(path.Value(), errno);
    if (!S_ISREG(status.st_mode))
        return Failure { "cannot read the desktop portal's picture " + path.Value() + ": it is not a plain file" };

    // The buffer is sized by fstat. The loop stops at end of file, and resize drops the unfilled
    // tail if the file shrank meanwhile.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return CannotRead(path.Value(), errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    if (!IsWholePng(bytes))
        return Failure { "cannot capture the screen: the desktop portal's picture " + path.Value() + " is not a whole PNG file" };
    // The device and inode let RemoveFrom tell whether the path still names this same file.
    return PortalPicture(std::move(path.Value()), std::move(bytes), status.st_dev, status.st_ino);
}

bool PortalPicture::RemoveFrom(const ScratchFolders& folders) const
{
    struct stat status;
    // lstat does not follow a final link, so a link now at the path fails the plain-file test and
    // is kept.
    if (lstat(m_path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()
        || status.st_dev != m_device || status.st_ino != m_inode)
        return false;
    return folders.Hold(m_path) && unlink(m_path.c_str()) == 0;
}
