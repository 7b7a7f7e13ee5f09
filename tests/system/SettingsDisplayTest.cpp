#include "tests/system/SystemDisplayTest.h"

#include <sstream>

using SettingsDisplayTest = SystemDisplayTest;

TEST_F(SettingsDisplayTest, QuittingByTheShortcutWritesTheSettingsFile)
{
    // A first start: no settings file, so the start values hold and the
    // promotion window opens beside the capture window.
    Start(PH_PROGRAM);
    ASSERT_FALSE(std::filesystem::exists(PrefsPath()));
    Keys("ctrl+q");
    ASSERT_EQ(process->WaitForExit(), 0);

    std::ifstream file(PrefsPath());
    std::ostringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "screen\n" + Desktop().string() + "/\nJPG\ntrue\nfalse\n\nfalse\n");
}
