/*
 * Finds the program's executable, through the test override or else by reading the /proc/self/exe
 * link, and looks up named folders in the bundle above it.
 */
#include "platform/files/Bundle.h"

namespace {
std::optional<std::filesystem::path>& ExecutablePathOverride()
{
    static std::optional<std::filesystem::path> path;
    return path;
}
}

std::filesystem::path ExecutablePath()
{
    if (ExecutablePathOverride())
        return *ExecutablePathOverride();
    std::error_code error;
    // When the link cannot be read, read_symlink gives an empty path, which BundleFolder takes as
    // no bundle.
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

void SetExecutablePath(std::optional<std::filesystem::path> path)
{
    ExecutablePathOverride() = std::move(path);
}

std::optional<std::filesystem::path> BundleFolder(std::string_view name)
{
    const std::filesystem::path executable = ExecutablePath();
    if (executable.empty())
        return std::nullopt;
    const std::filesystem::path folder = executable.parent_path().parent_path() / name;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}
