#include "tests/support/TempFolder.h"
#include "tests/system/SystemDisplayTest.h"

#include <sstream>

// The program installed with `cmake --install` into a prefix of the test's
// own: its desktop entry and icons where the desktop looks for them, and
// the program, started as its entry says, showing its pictures and
// capturing with the commands installed beside it.

namespace {

// The keys of a desktop entry's main group.
std::map<std::string, std::string> EntryKeys(const std::filesystem::path& entry)
{
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadFile(entry));
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

}

class InstallDisplayTest : public SystemDisplayTest {
protected:
    void SetUp() override
    {
        SystemDisplayTest::SetUp();
        if (IsSkipped())
            return;
        const CommandResult installed =
            RunCommand({PH_CMAKE, "--install", PH_BUILD_DIR, "--prefix", prefix.Path().string()}, 120s);
        ASSERT_EQ(installed.status, 0) << installed.output;
    }

    std::filesystem::path Entry() const { return prefix / "share/applications/pixelharvester.desktop"; }

    TempFolder prefix;
};

TEST_F(InstallDisplayTest, TheDesktopEntryIsValidAndItsIconIsInTheThemeInEverySize)
{
    ASSERT_TRUE(std::filesystem::exists(Entry()));
    const CommandResult validated = RunCommand({"desktop-file-validate", Entry().string()});
    EXPECT_EQ(validated.status, 0) << validated.output;
    EXPECT_EQ(validated.output.find("error"), std::string::npos) << validated.output;

    auto keys = EntryKeys(Entry());
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Pixelharvester");
    EXPECT_EQ(keys["Categories"], "Graphics;Utility;");
    EXPECT_EQ(keys["Exec"], "\"" + (prefix / "bin/pixelharvester").string() + "\"");
    EXPECT_EQ(keys["Icon"], "pixelharvester");

    for (int size : {16, 24, 32, 48, 64, 128}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const auto icon = prefix / "share/icons/hicolor" / square / "apps/pixelharvester.png";
        EXPECT_EQ(RunCommand({"identify", "-format", "%m %w %h", icon.string()}).output,
                  "PNG " + std::to_string(size) + " " + std::to_string(size) + "\n")
            << icon;
    }
    // The icon is the program's own picture, phv.jpg made square and
    // smaller: only the scaling sets them apart.
    const CommandResult difference = RunCommand(
        {"convert", (prefix / "share/icons/hicolor/128x128/apps/pixelharvester.png").string(), "(",
         PH_RESOURCES_DIR "/phv.jpg", "-gravity", "center", "-crop", "131x131+0+0", "+repage", "-resize", "128x128",
         ")", "-compose", "difference", "-composite", "-colorspace", "gray", "-format", "%[fx:mean]\n", "info:"});
    ASSERT_EQ(difference.status, 0);
    EXPECT_LT(std::stod(difference.output), 0.02) << "the icon differs from phv.jpg by " << difference.output;
}

TEST_F(InstallDisplayTest, TheProgramStartsAsItsEntrySaysShowsItsPicturesAndCapturesWithItsCommands)
{
    // The installed bundle holds the pictures and the commands beside the
    // program that the link in bin/ leads to.
    const auto program = prefix / "bin/pixelharvester";
    const auto bundle = std::filesystem::canonical(program).parent_path().parent_path();
    EXPECT_EQ(bundle, std::filesystem::canonical(prefix / "lib/pixelharvester"));
    for (const char* picture : {"phv.jpg", "twlogo.png"})
        EXPECT_EQ(ReadFile(bundle / "Resources" / picture), ReadFile(std::filesystem::path(PH_RESOURCES_DIR) / picture))
            << picture;

    std::string exec = EntryKeys(Entry())["Exec"];
    ASSERT_GE(exec.size(), 2u);
    exec = exec.substr(1, exec.size() - 2);
    EXPECT_EQ(exec, program.string());

    // The promotion window opens at start and shows its logo from the
    // installed Resources.
    const auto dest = Home() / "filed";
    std::filesystem::create_directories(dest);
    StoreSettings("installed", dest.string() + "/", "png", "", "false");
    Start(exec);
    const auto promotion = x11->WindowsOf(process->Pid(), "Shameless Plug for Tidemarkwriter");
    ASSERT_EQ(promotion.size(), 1u);
    RunCommand({"xdotool", "windowraise", std::to_string(promotion.front())});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(PixelsDifferingFrom(x11->ContentArea(promotion.front()), {20, 28, 127, 130}, bundle / "Resources/twlogo.png"),
              "0\n");
    x11->RequestClose(promotion.front());
    for (int tries = 0; tries < 100 && x11->Viewable(promotion.front()); ++tries)
        std::this_thread::sleep_for(20ms);

    Click("screenBtn");
    Click("captureBtn");
    const ScreenRect screen = x11->Screen();
    EXPECT_EQ(WaitForPicture(dest / "installed1.png", "PNG"),
              "PNG " + std::to_string(screen.width) + " " + std::to_string(screen.height))
        << "the installed capture tool took the screen";
    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
