/*
 * Checks the program's icon as found in a bundle laid out around an executable path. Each test
 * sets the path, and TearDown clears it so that no test sees another's.
 */
#include "tests/support/TempFolder.h"

#include "platform/files/Bundle.h"
#include "platform/qt/ProgramIcon.h"

#include <gtest/gtest.h>

#include <algorithm>

class ProgramIconTest : public testing::Test {
protected:
    void TearDown() override { SetExecutablePath(std::nullopt); }
};

TEST_F(ProgramIconTest, TheBundleGivesTheIconAtEverySizeOfItsThemeFolders)
{
    SetExecutablePath(std::filesystem::path(PH_TEST_BUNDLE_DIR) / "bin" / "pixelharvester");
    const QList<QSize> sizes = ProgramIcon().availableSizes();
    for (int side : {16, 24, 32, 48, 64, 128})
        EXPECT_TRUE(std::ranges::find(sizes, QSize(side, side)) != sizes.end()) << side;
    EXPECT_FALSE(ProgramIcon().pixmap(32, 32).isNull());
}

TEST_F(ProgramIconTest, ABundleWithoutIconsGivesNone)
{
    // The bundle has a Resources folder with nothing in it and no bin folder, so the executable
    // path never exists.
    TempFolder temp;
    std::filesystem::create_directories(temp / "bundle/Resources");
    SetExecutablePath(temp / "bundle" / "bin" / "pixelharvester");
    EXPECT_TRUE(ProgramIcon().isNull());
}
