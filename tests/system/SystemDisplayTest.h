#pragma once

#include "tests/qt/DisplaySupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

// The program on the real X display that the test command starts, with the
// test's own fresh HOME: its stored settings are written first, its windows
// are found on the server and its controls clicked with xdotool at their
// designed places.
class SystemDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        x11 = std::make_unique<X11Session>();
    }

    static std::filesystem::path Home() { return std::getenv("HOME"); }
    static std::filesystem::path Desktop() { return Home() / "Desktop"; }
    static std::filesystem::path PrefsPath()
    {
        return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "com.brindlecrest.pixelharvester.prefs";
    }

    // The seven stored settings; the promotion window stays closed unless
    // the last line says otherwise.
    static void StoreSettings(const std::string& fileName, const std::string& destFolder, const std::string& fileType,
                              const std::string& delay, const std::string& dontShowAd = "true")
    {
        std::filesystem::create_directories(PrefsPath().parent_path());
        std::ofstream(PrefsPath()) << fileName << '\n'
                                   << destFolder << '\n'
                                   << fileType << "\ntrue\nfalse\n"
                                   << delay << '\n'
                                   << dontShowAd << '\n';
    }

    // Starts a program and finds its capture window and content area. With
    // a `path`, the program finds its commands there instead of on the
    // test's PATH.
    void Start(const std::string& program, const std::optional<std::string>& path = std::nullopt)
    {
        const std::string testPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        if (path)
            setenv("PATH", path->c_str(), 1);
        process = std::make_unique<ChildProcess>(std::vector<std::string>{program});
        setenv("PATH", testPath.c_str(), 1);
        const auto windows = x11->WindowsOf(process->Pid(), "Pixelharvester");
        ASSERT_EQ(windows.size(), 1u) << "the capture window shows";
        window = windows.front();
        content = x11->ContentArea(window);
    }

    // Clicks the middle of a control of the capture window.
    void Click(const std::string& control)
    {
        static const std::map<std::string, ScreenRect> designed = {
            {"captureBtn", {76, 286, 93, 20}},   {"screenBtn", {20, 125, 210, 20}},
            {"windowBtn", {20, 60, 210, 20}},    {"sectionBtn", {20, 92, 210, 20}},
            {"BevelButton1", {53, 13, 129, 20}}, {"captionBtn", {20, 230, 196, 20}},
            {"timedCaptureBtn", {21, 179, 135, 20}},
        };
        ClickIn(content, designed.at(control));
    }

    // Clicks the middle of a place in a window's content area.
    static void ClickIn(const ScreenRect& area, const ScreenRect& place)
    {
        // The server takes the move before the click; --sync would wait for
        // a move forever when the pointer is already there.
        RunCommand({"xdotool", "mousemove", std::to_string(area.x + place.x + place.width / 2),
                    std::to_string(area.y + place.y + place.height / 2), "click", "1"});
    }

    void Keys(const std::string& keys) { SendKeys(window, keys); }

    // Waits until ImageMagick can read the file as a picture in that format;
    // its "format width height", or what was last seen.
    static std::string WaitForPicture(const std::filesystem::path& file, const std::string& format,
                                      std::chrono::milliseconds timeout = 20s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string seen = "no file";
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::filesystem::exists(file)) {
                seen = RunCommand({"identify", "-format", "%m %w %h\n", file.string()}).output;
                seen = seen.substr(0, seen.find('\n'));
                if (seen.rfind(format + " ", 0) == 0)
                    return seen;
            }
            std::this_thread::sleep_for(50ms);
        }
        return seen;
    }

    // What the screen shows of a place in a content area, as a picture file;
    // the window must be in front.
    static std::filesystem::path ScreenshotOf(const ScreenRect& content, const ScreenRect& place)
    {
        const std::filesystem::path shot = Home() / "area.png";
        const std::string area = std::to_string(place.width) + "x" + std::to_string(place.height) + "+"
                                 + std::to_string(content.x + place.x) + "+" + std::to_string(content.y + place.y);
        RunCommand({"import", "-window", "root", "-crop", area, "+repage", shot.string()});
        return shot;
    }

    // How many pixels of a place in a content area differ from the picture
    // file, as ImageMagick counts them; the window must be in front.
    static std::string PixelsDifferingFrom(const ScreenRect& content, const ScreenRect& place,
                                           const std::filesystem::path& picture)
    {
        const std::filesystem::path shot = ScreenshotOf(content, place);
        // A trace of difference is allowed for the JPEG decoder's rounding.
        const CommandResult compared = RunCommand(
            {"sh", "-c", "compare -metric AE -fuzz 2% \"$0\" \"$1\" null: 2>&1", shot.string(), picture.string()});
        return compared.output;
    }

    // The colours of a picture file, as ImageMagick counts them.
    static std::string UniqueColours(const std::filesystem::path& file)
    {
        const std::string count = RunCommand({"convert", file.string(), "-format", "%k\n", "info:"}).output;
        return count.substr(0, count.find('\n'));
    }

    std::unique_ptr<X11Session> x11;
    std::unique_ptr<ChildProcess> process;
    xcb_window_t window = XCB_WINDOW_NONE;
    ScreenRect content;
};
