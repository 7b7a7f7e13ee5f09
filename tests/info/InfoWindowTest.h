#pragma once

#include "tests/support/SystemTest.h"
#include "tests/support/TempFolder.h"

#include "app/BundlePictures.h"
#include "platform/controls/Control.h"
#include "platform/files/Bundle.h"
#include "platform/windows/Window.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// The lines of a label's text, split at its carriage returns; a closing
// carriage return adds no empty line.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line, '\r');)
        lines.push_back(line);
    return lines;
}

// Where a control stands and whether it shows: what a person sees of it.
inline std::string Place(const RectControl& control)
{
    return std::to_string(control.Left()) + "," + std::to_string(control.Top()) + " "
           + std::to_string(control.Width()) + "x" + std::to_string(control.Height())
           + (control.Visible() ? "" : " hidden");
}

// The places of a window's controls, in creation order, by name.
inline std::vector<std::string> Places(const Window& window)
{
    std::vector<std::string> places;
    for (const auto& control : window.Controls())
        places.push_back(control->Name() + " " + Place(dynamic_cast<const RectControl&>(*control)));
    return places;
}

// The open windows of a class: never more than one.
inline int OpenWindowsOf(const std::string& registeredName)
{
    int count = 0;
    for (const auto& window : RuntimeWindows())
        count += window->RegisteredName() == registeredName;
    return count;
}
