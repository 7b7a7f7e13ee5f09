#include "tests/qt/WindowManager.h"
#include "tests/system/SystemDisplayTest.h"

#include <optional>

// The caption editor as a user meets it: a section captured for real, a
// caption typed into the editor, Save clicked, and the file judged by
// ImageMagick.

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

    // Captures the section dragged out from one point to another with "Add
    // caption after capture" ticked; the editor that opens on it, or none.
    xcb_window_t CaptureSectionWithCaption(int fromX, int fromY, int toX, int toY)
    {
        Click("sectionBtn");
        Click("captionBtn");
        Click("captureBtn");
        EXPECT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for the drag";
        RunCommand({"xdotool", "mousemove", "--sync", std::to_string(fromX), std::to_string(fromY), "mousedown", "1",
                    "mousemove", "--sync", std::to_string((fromX + toX) / 2), std::to_string((fromY + toY) / 2),
                    "mousemove", "--sync", std::to_string(toX), std::to_string(toY), "mouseup", "1"});
        const auto editors = x11->WindowsOf(process->Pid(), "Add A Caption");
        EXPECT_EQ(editors.size(), 1u) << "the editor opens on the capture";
        return editors.empty() ? xcb_window_t{XCB_WINDOW_NONE} : editors.front();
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
    const auto dest = StartFilingPng(PH_PROGRAM);
    const xcb_window_t editor = CaptureSectionWithCaption(400, 300, 640, 420);
    ASSERT_NE(editor, XCB_WINDOW_NONE);
    // Fitted to the 240 x 120 section: the window at least 200 wide, the
    // field under the picture, the buttons under the field.
    const ScreenRect area = ContentOnceSized(editor, 270, 245);
    EXPECT_EQ(area.width, 270);
    EXPECT_EQ(area.height, 245);

    RunCommand({"xdotool", "windowfocus", "--sync", std::to_string(editor)});
    ClickAt(area, 17, 136, 240, 28);
    RunCommand({"xdotool", "type", "--delay", "30", "Harbour view"});

    KeepScreenshot(std::to_string(editor), "caption-editor.png");

    ClickAt(area, 180, 171, 82, 20);
    ASSERT_TRUE(WaitUntilGone("Add A Caption")) << "Save closes the editor";

    const auto file = dest / "shot1.png";
    EXPECT_EQ(WaitForPicture(file, "PNG"), "PNG 240 120") << "the section's own size";
    if (const char* artifacts = std::getenv("PH_ARTIFACTS_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(artifacts) / "caption-saved.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // The caption "Harbour view" is estimated 64 pixels wide and so placed
    // at x 88.
    EXPECT_TRUE(HoldsCaptionBand(file, 240, 120, "3366CC", 88));
    EXPECT_EQ(PictureFiles(), std::vector<std::string>{"filed/shot1.png"}) << "no other picture was written";

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}

// The click on the caption field, on a bare display and under window
// managers of either kind: one that stacks windows and one that tiles them.
class CaptionFieldClickTest : public CaptionDisplayTest,
                              public testing::WithParamInterface<std::optional<WindowManager::Kind>> { };

INSTANTIATE_TEST_SUITE_P(CaptionDisplayTest, CaptionFieldClickTest,
                         testing::Values(std::nullopt, WindowManager::Kind::Openbox, WindowManager::Kind::I3),
                         [](const testing::TestParamInfo<std::optional<WindowManager::Kind>>& manager) {
                             return manager.param ? WindowManager::Name(*manager.param) : "bare";
                         });

// The canvas reaches down over the upper part of the field (the band's
// height below the picture), yet a click there reaches the field: the
// canvas has no use for clicks. The caption is typed first, so the caret
// stands at its end until the click moves it.
TEST_P(CaptionFieldClickTest, AClickOnTheUpperHalfOfTheCaptionFieldMovesTheCaret)
{
    std::optional<WindowManager> manager;
    if (GetParam()) {
        manager.emplace(*x11, *GetParam());
        ASSERT_TRUE(manager->Managing()) << "the window manager started";
    }
    ASSERT_NO_FATAL_FAILURE(StartFilingPng(PH_STATE_PROBE));
    const xcb_window_t editor = CaptureSectionWithCaption(400, 300, 600, 400);
    ASSERT_NE(editor, XCB_WINDOW_NONE);
    const ScreenRect area = ContentOnceSized(editor, 230, 225);
    ASSERT_EQ(area.width, 230) << "fitted to the 200 x 100 section";
    ASSERT_EQ(area.height, 225) << "fitted to the 200 x 100 section";

    RunCommand({"xdotool", "windowfocus", "--sync", std::to_string(editor)});
    RunCommand({"xdotool", "type", "--delay", "30", "abcdefghij"});
    ASSERT_TRUE(process->WaitForLine("captionField=abcdefghij")) << process->Transcript();
    // The field runs from row 116 to row 143, the canvas down to row 138;
    // the caption stands in the field's middle, so a click near its left
    // end puts the caret before the first letter.
    RunCommand({"xdotool", "mousemove", "--sync", std::to_string(area.x + 17 + 4), std::to_string(area.y + 116 + 5),
                "click", "1"});
    RunCommand({"xdotool", "type", "--delay", "30", "X"});
    EXPECT_TRUE(process->WaitForLine("captionField=Xabcdefghij")) << process->Transcript();

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
