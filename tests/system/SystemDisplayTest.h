#pragma once

#include "tests/qt/DisplaySupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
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
        // The window and its content area are read one after the other, and
        // a window manager may still move the window that it has just framed
        // in between.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while ((content = ContentNow(window)).width == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        ASSERT_NE(content.width, 0) << "the capture window shows its content area below its menu bar";
    }

    // Starts a program with settings that file captures as PNG into a
    // folder of their own, and waits until its capture window stands at the
    // default place, where a window manager may have moved it once more
    // after showing it; that folder.
    std::filesystem::path StartFilingPng(const std::string& program)
    {
        const auto folder = Home() / "filed";
        std::filesystem::create_directories(folder);
        StoreSettings("shot", folder.string() + "/", "png", "");
        Start(program);
        if (window != XCB_WINDOW_NONE)
            WaitForDefaultPlace();
        return folder;
    }

    // Waits until the capture window's inside stands at the default place,
    // the first window's, and notes its content area there.
    void WaitForDefaultPlace()
    {
        const auto atDefaultPlace = [this] {
            const ScreenRect inside = x11->Geometry(window);
            return inside.x == 48 && inside.y == 48;
        };
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!atDefaultPlace() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(atDefaultPlace()) << "the capture window opens at the default place";
        content = x11->ContentArea(window);
    }

    // Waits until the process shows no window of that title.
    bool WaitUntilGone(const std::string& title)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (x11->WindowsOf(process->Pid(), title, 1, 0ms).empty())
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The window's content area once it has that size, or as it was last
    // seen.
    ScreenRect ContentOnceSized(xcb_window_t shown, int width, int height)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        ScreenRect area = ContentNow(shown);
        while ((area.width != width || area.height != height) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            area = ContentNow(shown);
        }
        return area;
    }

    // The window's content area as it stands, or none while the program
    // has not yet caught up with a new size of the window.
    ScreenRect ContentNow(xcb_window_t shown)
    {
        try {
            return x11->ContentArea(shown);
        } catch (const std::runtime_error&) {
            return {};
        }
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

    // Drags the pointer with the left button held from a point by that
    // much, in a few steps, as a hand does.
    static void Drag(int x, int y, int dx, int dy)
    {
        RunCommand({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1"});
        for (int step = 1; step <= 4; ++step) {
            std::this_thread::sleep_for(50ms);
            RunCommand({"xdotool", "mousemove", "--sync", std::to_string(x + dx * step / 4),
                        std::to_string(y + dy * step / 4)});
        }
        RunCommand({"xdotool", "mouseup", "1"});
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

    // Waits until a place in a content area shows more than one colour on
    // the screen, as a control does once it is painted there; false when it
    // did not in time.
    static bool PaintedOnScreen(const ScreenRect& content, const ScreenRect& place,
                                std::chrono::milliseconds timeout = 20s)
    {
        const std::filesystem::path shot = Home() / "painted.png";
        const std::string area = std::to_string(place.width) + "x" + std::to_string(place.height) + "+"
                                 + std::to_string(content.x + place.x) + "+" + std::to_string(content.y + place.y);
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            RunCommand({"import", "-window", "root", "-crop", area, "+repage", shot.string()});
            const std::string colours = UniqueColours(shot);
            if (!colours.empty() && colours != "1")
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The colours of a picture file, as ImageMagick counts them.
    static std::string UniqueColours(const std::filesystem::path& file)
    {
        const std::string count = RunCommand({"convert", file.string(), "-format", "%k\n", "info:"}).output;
        return count.substr(0, count.find('\n'));
    }

    // Where a picture of the screen for people to look at goes among the
    // test run's artefacts, once the newest window has had a moment to
    // paint; nothing when the run keeps no artefacts.
    static std::optional<std::filesystem::path> ScreenshotPath(const std::string& name)
    {
        const char* artifacts = std::getenv("PH_ARTIFACTS_DIR");
        if (!artifacts)
            return std::nullopt;
        std::this_thread::sleep_for(300ms);
        const std::filesystem::path shot = std::filesystem::path(artifacts) / name;
        std::filesystem::create_directories(shot.parent_path());
        std::filesystem::remove(shot);
        return shot;
    }

    // Keeps a picture of a window, or of the whole screen ("root"), with the
    // test run's artefacts.
    static void KeepScreenshot(const std::string& window, const std::string& name)
    {
        if (const auto shot = ScreenshotPath(name)) {
            EXPECT_EQ(RunCommand({"import", "-window", window, shot->string()}).status, 0) << name;
        }
    }

    // The pixels of a part of a picture file as ImageMagick reads them, each
    // as its colour in hex ("3366CC"), by (x, y) within the part.
    static std::map<std::pair<int, int>, std::string> PixelsOf(const std::filesystem::path& file, int left, int top,
                                                               int width, int height)
    {
        const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(left)
                                 + "+" + std::to_string(top);
        const CommandResult text =
            RunCommand({"convert", file.string(), "-crop", crop, "+repage", "-depth", "8", "txt:-"});
        std::map<std::pair<int, int>, std::string> pixels;
        std::istringstream lines(text.output);
        for (std::string line; std::getline(lines, line);) {
            int x = 0;
            int y = 0;
            const auto hash = line.find('#');
            if (line.empty() || line[0] == '#' || hash == std::string::npos
                || std::sscanf(line.c_str(), "%d,%d:", &x, &y) != 2)
                continue;
            pixels[{x, y}] = line.substr(hash + 1, 6);
        }
        return pixels;
    }

    // Whether the bottom rows of a picture file hold the caption band as Save
    // stamps it: the scene's colour on the row above the band, the black rule
    // on its top row, and white below with the caption in black, its letters
    // right of where the caption starts and on its baseline, 7 rows above the
    // picture's bottom edge, or above it.
    static testing::AssertionResult HoldsCaptionBand(const std::filesystem::path& file, int width, int height,
                                                     const std::string& sceneColour, int captionLeft)
    {
        const int top = height - 26;
        const auto pixels = PixelsOf(file, 0, top, width, 26);
        if (pixels.size() != static_cast<std::size_t>(width) * 26)
            return testing::AssertionFailure() << "ImageMagick read " << pixels.size() << " pixels of the band";
        int dark = 0;
        for (const auto& [place, colour] : pixels) {
            const auto [x, y] = place;
            const std::string at = " at " + std::to_string(x) + "," + std::to_string(top + y);
            if (y == 0 && colour != sceneColour)
                return testing::AssertionFailure() << "above the band " << colour << at;
            if (y == 1 && colour != "000000")
                return testing::AssertionFailure() << "the rule is " << colour << at;
            if (y < 2 || colour == "FFFFFF")
                continue;
            if (colour.substr(0, 2) != colour.substr(2, 2) || colour.substr(2, 2) != colour.substr(4, 2))
                return testing::AssertionFailure() << "the caption is black on white, not " << colour << at;
            if (255 - std::stoi(colour.substr(2, 2), nullptr, 16) <= 128)
                continue;
            ++dark;
            if (x < captionLeft || top + y >= height - 7 || top + y <= height - 19)
                return testing::AssertionFailure() << "dark" << at;
        }
        if (dark <= 40)
            return testing::AssertionFailure() << "only " << dark << " dark pixels: no caption in the band";
        return testing::AssertionSuccess();
    }

    std::unique_ptr<X11Session> x11;
    std::unique_ptr<ChildProcess> process;
    xcb_window_t window = XCB_WINDOW_NONE;
    ScreenRect content;
};
