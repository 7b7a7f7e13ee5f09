#pragma once

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// The preferences file of the test's own home, read and written as bytes.
inline std::filesystem::path PrefsPath()
{
    return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "com.brindlecrest.pixelharvester.prefs";
}

inline void WritePrefs(const std::string& content)
{
    std::filesystem::create_directories(PrefsPath().parent_path());
    WriteFile(PrefsPath(), content);
}

inline std::string ReadPrefs()
{
    return ReadFile(PrefsPath());
}
