#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Every test starts in a fresh home folder of its own, so that no test sees
// the files of another, and none touches the real home folder.
class FreshHomeForEachTest : public testing::EmptyTestEventListener {
public:
    explicit FreshHomeForEachTest(std::filesystem::path root) : m_root(std::move(root)) { }

    void OnTestStart(const testing::TestInfo&) override
    {
        const auto home = m_root / ("home-" + std::to_string(++m_count));
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    }

private:
    std::filesystem::path m_root;
    int m_count = 0;
};

}

int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pixelharvester-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made)
        return 2;
    const std::filesystem::path root(made);
    std::filesystem::create_directories(root / "runtime");
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    // The tests start outside any desktop session, whatever session they were
    // run from: those of a Wayland session start their own.
    for (const char* session : { "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS" })
        unsetenv(session);

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHomeForEachTest(root));
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(root);
    return status;
}
