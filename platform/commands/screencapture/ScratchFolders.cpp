#include "platform/commands/screencapture/ScratchFolders.h"

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

fs::path FromVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value == '/' ? fs::path(value) : fs::path();
}

// The folder with links and dots resolved, as far as it exists; empty for
// none.
fs::path Resolved(const fs::path& folder)
{
    if (folder.empty())
        return {};
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(folder, error);
    return error ? fs::path() : resolved;
}

bool Inside(const fs::path& path, const fs::path& folder)
{
    if (folder.empty())
        return false;
    auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() && pathAt != path.end();
}

} // namespace

ScratchFolders ScratchFolders::FromEnvironment()
{
    ScratchFolders folders;
    folders.home = FromVariable("HOME");
    folders.runtime = FromVariable("XDG_RUNTIME_DIR");
    folders.cache = FromVariable("XDG_CACHE_HOME");
    if (folders.cache.empty() && !folders.home.empty())
        folders.cache = folders.home / ".cache";
    folders.temporary = { FromVariable("TMPDIR"), "/tmp", "/var/tmp", folders.runtime };
    return folders;
}

bool ScratchFolders::Hold(const fs::path& file) const
{
    const fs::path where = Resolved(file.parent_path()) / file.filename();
    if (Inside(where, Resolved(cache)))
        return true;
    // The home folder may itself lie in a temporary folder, and the document
    // portal shows the user's own files inside the runtime folder.
    if (Inside(where, Resolved(home)) || (!runtime.empty() && Inside(where, Resolved(runtime / "doc"))))
        return false;
    return std::any_of(temporary.begin(), temporary.end(),
        [&where](const fs::path& folder) { return Inside(where, Resolved(folder)); });
}
