#pragma once

#include <filesystem>
#include <vector>

// The folders that hold only passing files: the temporary folders and the
// user's cache folder, as the environment names them. A desktop portal
// leaves its screenshot in one of them when it makes the file only for the
// request; a file elsewhere is one that the desktop saved among the user's
// own files.
struct ScratchFolders {
    // $TMPDIR, /tmp, /var/tmp and $XDG_RUNTIME_DIR, except what lies inside
    // the home folder or the document portal's view of the user's files.
    std::vector<std::filesystem::path> temporary;
    std::filesystem::path runtime;
    // $XDG_CACHE_HOME, else ~/.cache.
    std::filesystem::path cache;
    std::filesystem::path home;

    static ScratchFolders FromEnvironment();

    // Whether the file lies in one of these folders, however deep.
    bool Hold(const std::filesystem::path& file) const;
};
