#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The preferences file of the test's own home, read and written as bytes.
inline std::filesystem::path PrefsPath()
{
    return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "com.brindlecrest.pixelharvester.prefs";
}

inline void WritePrefs(const std::string& content)
{
    std::filesystem::create_directories(PrefsPath().parent_path());
    std::ofstream(PrefsPath(), std::ios::binary) << content;
}

inline std::string ReadPrefs()
{
    std::ifstream in(PrefsPath(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
