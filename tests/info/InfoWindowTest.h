#pragma once

#include "tests/support/SystemTest.h"
#include "tests/support/TempFolder.h"

#include "app/BundlePictures.h"
#include "platform/files/Bundle.h"

#include <filesystem>

// A test of the about and promotion windows in the started program, whose
// logos are read afresh from the built bundle, or from a bundle without them.
class InfoWindowTest : public SystemTest {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        UseBundle(PH_TEST_BUNDLE_DIR);
    }

    void TearDown() override
    {
        SetExecutablePath(std::nullopt);
        ForgetBundlePictures();
        SystemTest::TearDown();
    }

    // The program runs from that bundle and has not read its logos yet.
    static void UseBundle(const std::filesystem::path& bundle)
    {
        SetExecutablePath(bundle / "bin" / "pixelharvester");
        ForgetBundlePictures();
    }

    // A bundle whose Resources folder holds the logos' names with nothing
    // readable (or, when `unreadable` is off, does not hold them at all).
    void UseBundleWithoutLogos(bool unreadable)
    {
        const std::filesystem::path resources = m_temp / "bundle" / "Resources";
        std::filesystem::create_directories(resources);
        std::filesystem::create_directories(m_temp / "bundle" / "bin");
        if (unreadable) {
            WriteFile(resources / "phv.jpg", "not a picture");
            WriteFile(resources / "twlogo.png", "");
        }
        UseBundle(m_temp / "bundle");
    }

private:
    TempFolder m_temp;
};
