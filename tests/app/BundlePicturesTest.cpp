/*
 * Tests the lazily loaded bundle pictures. The fixture points the executable path into a temporary
 * bundle whose Resources folder sits beside bin, so pictures put there are what BundlePicture
 * finds. One test checks that failed reads are retried and that a successful read is kept. The
 * other reads both logos from the built bundle, checks their sizes and checks that repeat calls
 * give the same objects.
 */
#include "tests/support/HeadlessTest.h"
#include "tests/support/TempFolder.h"

#include "app/BundlePictures.h"
#include "platform/files/Bundle.h"
#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"
#include "platform/plugins/PNGu.h"

namespace fs = std::filesystem;

namespace {

class BundlePicturesTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // Only bin is created; Resources is left absent so a test can start from a bundle with no
        // Resources folder.
        fs::create_directories(m_temp / "bundle" / "bin");
        SetExecutablePath(m_temp / "bundle" / "bin" / "pixelharvester");
    }
    void TearDown() override
    {
        // Clearing the override keeps later tests from resolving resources into the deleted
        // temporary folder.
        SetExecutablePath(std::nullopt);
        HeadlessTest::TearDown();
    }

    fs::path Resources() const { return m_temp / "bundle" / "Resources"; }
    void PutPicture(const std::string& name, int width, int height)
    {
        // ASSERT_TRUE inside a void helper ends only this helper on failure, not the calling test.
        ASSERT_TRUE(PNGu::SavePicture(std::make_shared<FolderItem>(Resources() / name), NewPicture(width, height, 32)));
    }

private:
    TempFolder m_temp;
};

}

TEST_F(BundlePicturesTest, APictureIsReadOnceAndANilIsNotRemembered)
{
    BundlePicture pic("twlogo.png");
    EXPECT_FALSE(pic.Get()); // no Resources folder
    fs::create_directory(Resources());
    EXPECT_FALSE(pic.Get()); // no file
    WriteFile(Resources() / "twlogo.png", "unreadable");
    // A file that is not a picture still gives nothing, and that failure is not kept either: the
    // next Get reads the file again.
    EXPECT_FALSE(pic.Get());

    PutPicture("twlogo.png", 12, 13);
    const auto first = pic.Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 12);

    // Once loaded, the file is not read again, even when it changes or goes.
    PutPicture("twlogo.png", 40, 40);
    // Comparing pointers shows the kept object comes back, not a new one read from the 40-by-40
    // file.
    EXPECT_EQ(pic.Get(), first);
    fs::remove_all(Resources());
    EXPECT_EQ(pic.Get(), first);
    EXPECT_EQ(pic.Get()->Width(), 12);
}

TEST_F(BundlePicturesTest, TheBuiltBundleHoldsBothLogos)
{
    // The override moves from the fixture's empty bundle to PH_TEST_BUNDLE_DIR, which holds both
    // logos.
    SetExecutablePath(fs::path(PH_TEST_BUNDLE_DIR) / "bin" / "pixelharvester");
    const auto logo = twlogo();
    const auto product = phv();
    ASSERT_TRUE(logo);
    ASSERT_TRUE(product);
    EXPECT_EQ(logo->Width(), 127);
    EXPECT_EQ(logo->Height(), 130);
    EXPECT_EQ(product->Width(), 134);
    EXPECT_EQ(product->Height(), 131);
    // Second calls must return the very same objects, so each logo is loaded once.
    EXPECT_EQ(twlogo(), logo);
    EXPECT_EQ(phv(), product);
}
