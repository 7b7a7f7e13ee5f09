#pragma once

// The program's bundle: the folder above the one that holds the program's
// executable, with Resources/ for its pictures and libexec/ for the commands
// it runs.

#include <filesystem>
#include <optional>
#include <string_view>

// The program's executable file, with links resolved.
std::filesystem::path ExecutablePath();

// For tests: ExecutablePath gives this path instead; nothing gives the real
// one again.
void SetExecutablePath(std::optional<std::filesystem::path> path);

// The bundle's folder of that name; nothing when there is no such folder.
std::optional<std::filesystem::path> BundleFolder(std::string_view name);
