#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Tests never touch the real home folder: each test process gets a fresh
// one of its own.
int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pixelharvester-test-XXXXXX").string();
    const char* home = mkdtemp(pattern.data());
    if (!home)
        return 2;
    const std::filesystem::path root(home);
    std::filesystem::create_directories(root / "runtime");
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);

    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(root);
    return status;
}
