#include "tests/system/SystemDisplayTest.h"
#include "tests/support/TempFolder.h"

#include <sstream>

// The promotion and about windows as a user meets them on a real display:
// their logos on the screen, the promotion window's check box with its
// message and the setting it leaves in the file, and its try button handing
// the page to the desktop's way of opening web pages.

namespace {

const std::string PromotionTitle = "Shameless Plug for Tidemarkwriter";
const std::filesystem::path BundleResources = std::filesystem::path(PH_TEST_BUNDLE_DIR) / "Resources";

// Places in a window's content area.
const ScreenRect PromotionLogo = {20, 28, 127, 130};
const ScreenRect TryButton = {20, 375, 368, 33};
const ScreenRect DontShowBox = {20, 438, 226, 20};
const ScreenRect AboutLogo = {93, 40, 134, 131};
const ScreenRect AboutClose = {236, 413, 60, 22};

class InfoWindowsDisplayTest : public SystemDisplayTest {
protected:
    // The program's shown window of that title.
    xcb_window_t WindowTitled(const std::string& title)
    {
        const auto found = x11->WindowsOf(process->Pid(), title);
        return found.empty() ? xcb_window_t{XCB_WINDOW_NONE} : found.front();
    }

    // Whether the window leaves the screen in time.
    bool WaitUntilGone(xcb_window_t shown)
    {
        for (int tries = 0; tries < 400; ++tries) {
            if (!x11->Viewable(shown))
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    static void ClickAt(const ScreenRect& content, const ScreenRect& control)
    {
        RunCommand({"xdotool", "mousemove", std::to_string(content.x + control.x + control.width / 2),
                    std::to_string(content.y + control.y + control.height / 2), "click", "1"});
    }

    // Brings the window to the front and keeps its picture with the test
    // run's artefacts.
    static void KeepScreenshot(xcb_window_t shown, const std::string& name)
    {
        RunCommand({"xdotool", "windowraise", std::to_string(shown)});
        std::this_thread::sleep_for(300ms);
        const char* artifacts = std::getenv("PH_ARTIFACTS_DIR");
        if (!artifacts)
            return;
        const std::filesystem::path shot = std::filesystem::path(artifacts) / name;
        std::filesystem::create_directories(shot.parent_path());
        std::filesystem::remove(shot);
        EXPECT_EQ(RunCommand({"import", "-window", std::to_string(shown), shot.string()}).status, 0) << name;
    }

    // How many pixels of a place in a content area differ from the picture
    // file, as ImageMagick counts them; the window must be in front.
    std::string PixelsDifferingFrom(const ScreenRect& content, const ScreenRect& place,
                                    const std::filesystem::path& picture)
    {
        const std::filesystem::path shot = m_temp / "area.png";
        const std::string area = std::to_string(place.width) + "x" + std::to_string(place.height) + "+"
                                 + std::to_string(content.x + place.x) + "+" + std::to_string(content.y + place.y);
        RunCommand({"import", "-window", "root", "-crop", area, "+repage", shot.string()});
        // A trace of difference is allowed for the JPEG decoder's rounding.
        const CommandResult compared = RunCommand(
            {"sh", "-c", "compare -metric AE -fuzz 2% \"$0\" \"$1\" null: 2>&1", shot.string(), picture.string()});
        return compared.output;
    }

    // Checks that the window's content area has its designed size and shows
    // the bundle's logo where its canvas is, and keeps its screenshot; the
    // content area.
    ScreenRect ShownAsDesigned(xcb_window_t shown, int width, int height, const ScreenRect& logo,
                               const std::string& logoFile, const std::string& shotName)
    {
        const ScreenRect area = x11->ContentArea(shown);
        EXPECT_EQ(area.width, width) << shotName;
        EXPECT_EQ(area.height, height) << shotName;
        KeepScreenshot(shown, shotName);
        EXPECT_EQ(PixelsDifferingFrom(area, logo, BundleResources / logoFile), "0\n") << logoFile << " on the screen";
        return area;
    }

    // The settings file's seventh line: dontShowAd as stored.
    static std::string StoredDontShowAd()
    {
        std::ifstream file(PrefsPath());
        std::string line;
        for (int number = 1; number <= 7; ++number)
            std::getline(file, line);
        return line;
    }

    TempFolder m_temp;
};

}

TEST_F(InfoWindowsDisplayTest, ThePromotionWindowOpensAtTheFirstStartUntilItsBoxIsTicked)
{
    ASSERT_FALSE(std::filesystem::exists(PrefsPath()));
    Start(PH_PROGRAM);
    const xcb_window_t promotion = WindowTitled(PromotionTitle);
    ASSERT_NE(promotion, XCB_WINDOW_NONE) << "the promotion window opens at the first start";
    const ScreenRect area = ShownAsDesigned(promotion, 408, 482, PromotionLogo, "twlogo.png", "promotion-window.png");

    ClickAt(area, DontShowBox);
    const auto shown = x11->WindowsOf(process->Pid(), std::nullopt, 3);
    ASSERT_EQ(shown.size(), 3u) << "the message shows beside the two windows";
    xcb_window_t message = XCB_WINDOW_NONE;
    for (xcb_window_t candidate : shown) {
        if (candidate != window && candidate != promotion)
            message = candidate;
    }
    KeepScreenshot(message, "promotion-message.png");
    SendKeys(message, "Return");
    ASSERT_TRUE(WaitUntilGone(message));
    EXPECT_TRUE(x11->Viewable(promotion)) << "the window stays open";

    Keys("ctrl+q");
    ASSERT_EQ(process->WaitForExit(), 0);
    EXPECT_EQ(StoredDontShowAd(), "true");

    Start(PH_PROGRAM);
    EXPECT_TRUE(x11->WindowsOf(process->Pid(), PromotionTitle, 1, 2s).empty())
        << "the next start opens no promotion window";
    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}

// The try button hands the page to xdg-open, the desktop's usual way, and
// closes the window at once, whatever becomes of the page.
TEST_F(InfoWindowsDisplayTest, TheTryButtonHandsThePageOnAndClosesAtOnce)
{
    const std::filesystem::path browser = m_temp / "browser";
    const std::filesystem::path failing = m_temp / "failing";
    const std::filesystem::path nothing = m_temp / "nothing";
    for (const auto& folder : {browser, failing, nothing})
        std::filesystem::create_directories(folder);
    // A browser that records the page and stays until the test lets it go
    // (or a while has passed, so that it never outlives the test for long).
    WriteFile(browser / "xdg-open", "#!/bin/sh\n"
                                    "printf '%s\\n' \"$1\" > \"" + (m_temp / "opened").string() + "\"\n"
                                    "i=0\n"
                                    "while [ ! -e \"" + (m_temp / "release").string() + "\" ] && [ $i -lt 600 ]; do\n"
                                    "  sleep 0.05; i=$((i+1))\n"
                                    "done\n"
                                    "touch \"" + (m_temp / "ended").string() + "\"\n");
    // What xdg-open does when it finds no browser.
    WriteFile(failing / "xdg-open", "#!/bin/sh\nexit 3\n");
    for (const auto& script : {browser / "xdg-open", failing / "xdg-open"})
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    unsetenv("BROWSER");
    const std::string testPath = std::getenv("PATH");

    const struct {
        const char* what;
        std::string path;
        bool browserRuns;
    } cases[] = {
        {"a browser that stays open", browser.string() + ":" + testPath, true},
        {"no browser", failing.string() + ":" + testPath, false},
        {"no way to open pages at all", nothing.string(), false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(PrefsPath());
        Start(PH_PROGRAM, c.path);
        const xcb_window_t promotion = WindowTitled(PromotionTitle);
        ASSERT_NE(promotion, XCB_WINDOW_NONE) << c.what;
        ClickAt(x11->ContentArea(promotion), TryButton);
        EXPECT_TRUE(WaitUntilGone(promotion)) << c.what;
        EXPECT_EQ(x11->WindowsOf(process->Pid(), std::nullopt).size(), 1u) << c.what << ": nothing is reported";
        if (c.browserRuns) {
            EXPECT_FALSE(std::filesystem::exists(m_temp / "ended")) << "the window closed while the browser ran";
            EXPECT_EQ(ReadFile(m_temp / "opened"), "https://www.example.com/tidemarkwriter/\n");
            WriteFile(m_temp / "release", "");
            for (int tries = 0; tries < 400 && !std::filesystem::exists(m_temp / "ended"); ++tries)
                std::this_thread::sleep_for(50ms);
        }

        Keys("ctrl+q");
        ASSERT_EQ(process->WaitForExit(), 0) << c.what;
        EXPECT_EQ(StoredDontShowAd(), "false") << c.what << ": the setting stays";
    }
}

TEST_F(InfoWindowsDisplayTest, TheAboutWindowShowsItsLogoAndCloses)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "5");
    Start(PH_ABOUT_PROBE);
    const xcb_window_t about = WindowTitled("About Pixelharvester");
    ASSERT_NE(about, XCB_WINDOW_NONE);
    const ScreenRect area = ShownAsDesigned(about, 320, 453, AboutLogo, "phv.jpg", "about-window.png");

    ClickAt(area, AboutClose);
    EXPECT_TRUE(WaitUntilGone(about));
    EXPECT_TRUE(x11->Viewable(window)) << "the capture window stays, and so does the program";
    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
