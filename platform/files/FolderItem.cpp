/*
 * Names a file or folder by an absolute, normalised path and carries out file operations on it.
 * Items come from Constructor, Parent, Child or the folder functions, which find home, preferences
 * and bundle resources. Paths are kept without a trailing separator so that Name gives the last
 * component. Failures come back as nil or as a Result naming the path.
 */
#include "platform/files/FolderItem.h"

#include "platform/files/Bundle.h"
#include "platform/files/MoveFile.h"
#include "platform/files/ReplacingFile.h"
#include "platform/files/TextStreams.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/codecs/JpegWriter.h"
#include "platform/graphics/codecs/PictWriter.h"
#include "platform/graphics/codecs/PictureReader.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Larger files are no picture that a screen could show.
constexpr std::uintmax_t LargestPictureFile = std::uintmax_t{1} << 30;

bool IsDirectory(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, error);
    // Files over 1 GiB are refused before any buffer is allocated, and a failed size query also
    // gives nothing.
    if (error || size > LargestPictureFile)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A short read, as when the file shrank after its size was taken, gives nothing rather than a
    // part-filled buffer.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

Ref<FolderItem> ExistingOrMadeFolder(const fs::path& path)
{
    std::error_code error;
    // Errors are ignored here because the directory test below decides: an existing folder passes,
    // and a path held by a file fails.
    fs::create_directories(path, error);
    if (!IsDirectory(path))
        return nullptr;
    return std::make_shared<FolderItem>(path);
}

std::optional<fs::path> HomeFolder()
{
    // HOME wins when it is absolute; otherwise the password database's entry for the current user
    // is used.
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home).lexically_normal();
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && fs::path(entry->pw_dir).is_absolute())
        return fs::path(entry->pw_dir).lexically_normal();
    return std::nullopt;
}

// Leaves a folder's path without the trailing separator that normalising
// keeps, so that every item's path ends with its name.
fs::path WithoutTrailingSeparator(fs::path path)
{
    // Normalising keeps "/a/b/" as "/a/b/", whose filename is empty, so dropping it gives "/a/b".
    // The root "/" has no relative path and stays as it is.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

}

FolderItem::FolderItem(fs::path path) : m_path(std::move(path)) { }

Ref<FolderItem> FolderItem::Constructor(const std::string& path, int pathMode)
{
    // Only pathMode 0 with an absolute path free of NUL bytes is taken; anything else gives nil.
    if (pathMode != 0 || path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return nullptr;
    // A trailing slash names a folder, so an existing non-folder at that path is refused below.
    const bool namesFolder = path.back() == '/';
    const fs::path normal = WithoutTrailingSeparator(fs::path(path).lexically_normal());
    // The parent must be an existing folder, so "/tmp/new" is accepted but "/tmp/missing/new" is
    // not; the item itself need not exist.
    if (!IsDirectory(normal.parent_path()))
        return nullptr;
    std::error_code error;
    if (namesFolder && fs::exists(normal, error) && !IsDirectory(normal))
        return nullptr;
    return std::make_shared<FolderItem>(normal);
}

std::string FolderItem::AbsolutePath() const
{
    std::string path = m_path.string();
    // An existing folder gets its slash back, so "/tmp" reads as "/tmp/"; the root already ends
    // with one.
    if (path.back() != '/' && IsDirectory(m_path))
        path.push_back('/');
    return path;
}

std::string FolderItem::Name() const
{
    return m_path.filename().string();
}

bool FolderItem::Exists() const
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling symbolic link still counts as existing.
    return fs::exists(fs::symlink_status(m_path, error));
}

bool FolderItem::Directory() const
{
    return IsDirectory(m_path);
}

Ref<FolderItem> FolderItem::Parent() const
{
    if (m_path == m_path.root_path())
        return nullptr;
    return std::make_shared<FolderItem>(m_path.parent_path());
}

Ref<FolderItem> FolderItem::Child(const std::string& name) const
{
    // Only a single component is accepted, so a child never leaves its folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return nullptr;
    return std::make_shared<FolderItem>(m_path / name);
}

Result FolderItem::MoveFileTo(const Ref<FolderItem>& folder)
{
    if (!folder)
        return Result::Failure("cannot move " + m_path.string() + ": no folder was given");
    if (!Exists())
        return Result::Failure("cannot move " + m_path.string() + ": there is no such file");
    if (!folder->Directory())
        return Result::Failure("cannot move " + m_path.string() + " into " + folder->m_path.string() +
                               ": there is no such folder");
    std::error_code error;
    // Moving into the folder the item is already in succeeds without touching the file. equivalent
    // compares the real files, so another spelling of that folder also counts.
    if (fs::equivalent(m_path.parent_path(), folder->m_path, error))
        return Result::Success();
    const fs::path target = folder->m_path / m_path.filename();
    Result moved = MoveWithoutReplacing(m_path, target);
    // The item follows the file only after a successful move; on failure it keeps its old path.
    if (moved)
        m_path = target;
    return moved;
}

Result FolderItem::Delete()
{
    std::error_code error;
    // remove returns false without an error when nothing was at the path, which gets its own
    // cause.
    if (fs::remove(m_path, error))
        return Result::Success();
    if (error)
        return Result::Failure("cannot delete " + m_path.string() + ": " + error.message());
    return Result::Failure("cannot delete " + m_path.string() + ": there is no such file");
}

Ref<TextOutputStream> FolderItem::CreateTextFile()
{
    auto stream = std::make_shared<TextOutputStream>(m_path);
    if (!stream->Opened())
        return nullptr;
    return stream;
}

Ref<TextInputStream> FolderItem::OpenAsTextFile()
{
    if (IsDirectory(m_path))
        return nullptr;
    std::FILE* file = std::fopen(m_path.c_str(), "rb");
    if (!file)
        return nullptr;
    return std::make_shared<TextInputStream>(file);
}

Ref<Picture> FolderItem::OpenAsPicture() const
{
    const auto bytes = ReadWholeFile(m_path);
    if (!bytes)
        return nullptr;
    return ReadPicture(*bytes);
}

Result FolderItem::SaveAsPicture(const Ref<Picture>& picture, int format)
{
    if (!picture)
        return Result::Failure("cannot write " + m_path.string() + ": there is no picture");
    if (format != 0)
        return Result::Failure("cannot write " + m_path.string() + ": picture format " + std::to_string(format) +
                               " is unknown");
    std::vector<std::uint8_t> bytes;
    // The picture is encoded fully into memory first, so an encoding failure leaves the existing
    // file untouched.
    if (Result encoded = PictWriter().Write(*picture, bytes); !encoded)
        return encoded;
    return ReplaceFileContent(m_path, bytes);
}

Result FolderItem::SaveAsJPEG(const Ref<Picture>& picture)
{
    if (!picture)
        return Result::Failure("cannot write " + m_path.string() + ": there is no picture");
    std::vector<std::uint8_t> bytes;
    if (Result encoded = JpegWriter().Write(*picture, bytes); !encoded)
        return encoded;
    return ReplaceFileContent(m_path, bytes);
}

Ref<FolderItem> GetFolderItem(const std::string& path, int pathMode)
{
    return FolderItem::Constructor(path, pathMode);
}

Ref<FolderItem> DesktopFolder()
{
    const auto home = HomeFolder();
    return home ? ExistingOrMadeFolder(*home / "Desktop") : nullptr;
}

Ref<FolderItem> PreferencesFolder()
{
    // An absolute XDG_CONFIG_HOME is used and created if missing; otherwise $HOME/.config is.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && fs::path(config).is_absolute())
        return ExistingOrMadeFolder(WithoutTrailingSeparator(fs::path(config).lexically_normal()));
    const auto home = HomeFolder();
    return home ? ExistingOrMadeFolder(*home / ".config") : nullptr;
}

Ref<FolderItem> GetApplicationBundleResources()
{
    const auto resources = BundleFolder("Resources");
    // Unlike the home folders, the resources folder is never created, so a missing bundle folder
    // gives nil.
    return resources ? std::make_shared<FolderItem>(*resources) : nullptr;
}
