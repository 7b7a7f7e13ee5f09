#include "tests/qt/WindowManager.h"
#include "tests/system/SystemDisplayTest.h"

// The caption editor under a real window manager: brought to the front with
// the focus when a capture reuses it.

namespace {

constexpr const char* EditorTitle = "Add A Caption";

}

class DialogWindowsDisplayTest : public SystemDisplayTest {
protected:
    // Section mode with "Add caption after capture" ticked.
    void ChooseCaptionedSections()
    {
        Click("sectionBtn");
        Click("captionBtn");
    }

    // Starts the window manager, and then the program with its captures
    // filed as PNG in a folder of their own (`filed`).
    void StartUnder(WindowManager::Kind kind, const std::string& program)
    {
        manager = std::make_unique<WindowManager>(*x11, kind);
        ASSERT_TRUE(manager->Managing()) << WindowManager::Name(kind) << " started";
        filed = Home() / "filed";
        std::filesystem::create_directories(filed);
        StoreSettings("shot", filed.string() + "/", "png", "");
        StartAtDefaultPlace(program);
    }

    // Starts the program and waits until its capture window stands at its
    // place, where a window manager may have moved it once more.
    void StartAtDefaultPlace(const std::string& program)
    {
        Start(program);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!AtDefaultPlace() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(AtDefaultPlace()) << "the capture window opens at the default place";
        content = x11->ContentArea(window);
    }

    // Captures a section of 200 x 100 pixels, dragged out as a user does,
    // and waits until the program has filed it as the capture of that
    // number.
    void CaptureSection(int number)
    {
        Click("captureBtn");
        ASSERT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for the drag";
        RunCommand({"xdotool", "mousemove", "--sync", "700", "500", "mousedown", "1", "mousemove", "--sync", "800",
                    "550", "mousemove", "--sync", "900", "600", "mouseup", "1"});
        ASSERT_EQ(WaitForPicture(filed / ("shot" + std::to_string(number) + ".png"), "PNG"), "PNG 200 100");
    }

    // The one shown window of the program with that title; none when there
    // is none in time.
    xcb_window_t WindowTitled(const std::string& title)
    {
        const auto windows = x11->WindowsOf(process->Pid(), title);
        return windows.size() == 1 ? windows.front() : xcb_window_t{XCB_WINDOW_NONE};
    }

private:
    bool AtDefaultPlace()
    {
        const ScreenRect inside = x11->Geometry(window);
        return inside.x == 48 && inside.y == 48;
    }

protected:
    std::unique_ptr<WindowManager> manager;
    std::filesystem::path filed;
};

TEST_F(DialogWindowsDisplayTest, UnderOpenboxACaptureThatReusesTheEditorBringsItToTheFrontWithTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(StartUnder(WindowManager::Kind::Openbox, PH_PROGRAM));
    ChooseCaptionedSections();
    CaptureSection(1);
    const xcb_window_t editor = WindowTitled(EditorTitle);
    ASSERT_NE(editor, XCB_WINDOW_NONE) << "the editor shows";

    // The user turns to another program's window, which covers the editor
    // but leaves "Capture" in sight, and then captures again.
    const xcb_window_t other = x11->OpenWindow({200, 40, 700, 500}, "Another program");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(x11->Viewable(other) && x11->StackedAbove(other, editor)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(x11->StackedAbove(other, editor)) << "the other program's window covers the editor";
    RunCommand({"xdotool", "mousemove", "600", "300", "click", "1"});
    CaptureSection(2);

    const auto broughtForward = [&] {
        return x11->ActiveWindow() == editor && x11->StackedAbove(editor, other)
               && x11->StackedAbove(editor, window);
    };
    for (auto waited = std::chrono::steady_clock::now(); !broughtForward()
                                                           && std::chrono::steady_clock::now() < waited + 10s;)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(x11->ActiveWindow(), editor) << "the reused editor is the active window";
    EXPECT_TRUE(x11->StackedAbove(editor, other)) << "above the other program's window";
    EXPECT_TRUE(x11->StackedAbove(editor, window)) << "above the capture window";
    EXPECT_EQ(x11->InputFocus(), editor) << "the editor has the keyboard";

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
