#include "tests/system/SystemDisplayTest.h"

#include <map>
#include <sstream>

// The caption editor as a user meets it: a section captured for real, a
// caption typed into the editor, Save clicked, and the file judged by
// ImageMagick.

namespace {

// The pixels of a part of a picture file as ImageMagick reads them, each
// as its colour in hex ("3366CC"), by (x, y) within the part.
std::map<std::pair<int, int>, std::string> PixelsOf(const std::filesystem::path& file, int left, int top, int width,
                                                    int height)
{
    const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(left) + "+"
                             + std::to_string(top);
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

int Darkness(const std::string& hex)
{
    return 255 - std::stoi(hex.substr(2, 2), nullptr, 16);
}

}

class CaptionDisplayTest : public SystemDisplayTest {
protected:
    void SetUp() override
    {
        SystemDisplayTest::SetUp();
        if (IsSkipped())
            return;
        x11->PaintRoot(0x3366cc);
    }

    // Clicks the middle of a place in a window's content area.
    static void ClickAt(const ScreenRect& area, int left, int top, int width, int height)
    {
        RunCommand({"xdotool", "mousemove", std::to_string(area.x + left + width / 2),
                    std::to_string(area.y + top + height / 2), "click", "1"});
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

    // Every picture file below the home folder, by its path there.
    static std::vector<std::string> PictureFiles()
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
            std::string extension = entry.path().extension().string();
            for (char& c : extension)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg" || extension == ".jpeg"
                                            || extension == ".pct" || extension == ".pict"))
                found.push_back(std::filesystem::relative(entry.path(), Home()).string());
        }
        return found;
    }
};

TEST_F(CaptionDisplayTest, ACaptionTypedIntoTheEditorIsStampedIntoTheFiledSection)
{
    const auto dest = Home() / "filed";
    std::filesystem::create_directories(dest);
    StoreSettings("shot", dest.string() + "/", "png", "");
    Start(PH_PROGRAM);
    Click("sectionBtn");
    Click("captionBtn");
    Click("captureBtn");
    ASSERT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for the drag";
    RunCommand({"xdotool", "mousemove", "--sync", "400", "300", "mousedown", "1", "mousemove", "--sync", "500",
                "360", "mousemove", "--sync", "640", "420", "mouseup", "1"});

    const auto editors = x11->WindowsOf(process->Pid(), "Add A Caption");
    ASSERT_EQ(editors.size(), 1u) << "the editor opens on the capture";
    const xcb_window_t editor = editors.front();
    // Fitted to the 240 x 120 section: the window at least 200 wide, the
    // field under the picture, the buttons under the field.
    const ScreenRect area = x11->ContentArea(editor);
    EXPECT_EQ(area.width, 270);
    EXPECT_EQ(area.height, 245);

    RunCommand({"xdotool", "windowfocus", "--sync", std::to_string(editor)});
    ClickAt(area, 17, 136, 240, 28);
    RunCommand({"xdotool", "type", "--delay", "30", "Harbour view"});

    if (const char* artifacts = std::getenv("PH_ARTIFACTS_DIR")) {
        std::this_thread::sleep_for(300ms);
        const std::filesystem::path shot = std::filesystem::path(artifacts) / "caption-editor.png";
        std::filesystem::create_directories(shot.parent_path());
        std::filesystem::remove(shot);
        EXPECT_EQ(RunCommand({"import", "-window", std::to_string(editor), shot.string()}).status, 0);
    }

    ClickAt(area, 180, 171, 82, 20);
    ASSERT_TRUE(WaitUntilGone("Add A Caption")) << "Save closes the editor";

    const auto file = dest / "shot1.png";
    EXPECT_EQ(WaitForPicture(file, "PNG"), "PNG 240 120") << "the section's own size";
    if (const char* artifacts = std::getenv("PH_ARTIFACTS_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(artifacts) / "caption-saved.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // Row 94 is the section's last row above the band, row 95 the rule,
    // rows 96 to 119 the band with the caption "Harbour view", estimated
    // 64 pixels wide and so placed at x 88, its baseline on row 113.
    const auto pixels = PixelsOf(file, 0, 94, 240, 26);
    ASSERT_EQ(pixels.size(), 240u * 26u);
    int dark = 0;
    for (const auto& [place, colour] : pixels) {
        const auto [x, y] = place;
        if (y == 0) {
            EXPECT_EQ(colour, "3366CC") << "above the band, at " << x;
        } else if (y == 1) {
            EXPECT_EQ(colour, "000000") << "the rule, at " << x;
        } else if (colour != "FFFFFF") {
            EXPECT_TRUE(colour.substr(0, 2) == colour.substr(2, 2) && colour.substr(2, 2) == colour.substr(4, 2))
                << "the caption is black on white, not " << colour << " at " << x << "," << y + 94;
            if (Darkness(colour) > 128) {
                ++dark;
                EXPECT_GE(x, 88) << "dark at " << x << "," << y + 94;
                EXPECT_LT(y + 94, 113) << "dark at " << x << "," << y + 94;
                EXPECT_GT(y + 94, 101) << "dark at " << x << "," << y + 94;
            }
        }
    }
    EXPECT_GT(dark, 40) << "the caption's letters are in the band";
    EXPECT_EQ(PictureFiles(), std::vector<std::string>{"filed/shot1.png"}) << "no other picture was written";

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
