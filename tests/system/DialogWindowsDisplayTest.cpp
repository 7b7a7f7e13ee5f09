#include "tests/qt/WindowManager.h"
#include "tests/system/SystemDisplayTest.h"

#include <map>
#include <tuple>

// The caption editor and the preferences window under real window managers,
// one that stacks windows and one that tiles them: the editor fitted to
// every capture, also when a capture reuses it, and brought to the front
// with the focus; both opening at their own size (floating, where the
// manager tiles), and neither hidden nor closed with the capture window.

namespace {

constexpr const char* EditorTitle = "Add A Caption";
constexpr const char* EditorClass = "captionWindow.captionWindow";
constexpr const char* PreferencesTitle = "Pixelharvester Preferences";
constexpr const char* PreferencesClass = "prefsWin.prefsWin";

// The editor's content area for a capture of 200 x 100 pixels: 30 pixels
// wider, 125 higher.
constexpr int FittedWidth = 230;
constexpr int FittedHeight = 225;

const ScreenRect CancelBtn{40, 151, 82, 20};
const ScreenRect captionField{17, 116, 200, 28};

std::string SizeOf(const ScreenRect& area)
{
    return std::to_string(area.width) + "x" + std::to_string(area.height);
}

// A pixel of a picture file as ImageMagick reads it, in hex ("3366CC").
std::string PixelOf(const std::filesystem::path& file, int x, int y)
{
    const std::string pixel = "%[hex:p{" + std::to_string(x) + "," + std::to_string(y) + "}]";
    return RunCommand({"convert", file.string(), "-format", pixel, "info:"}).output.substr(0, 6);
}

}

class DialogWindowsDisplayTest : public SystemDisplayTest, public testing::WithParamInterface<WindowManager::Kind> {
protected:
    // Section mode with "Add caption after capture" ticked.
    void ChooseCaptionedSections()
    {
        Click("sectionBtn");
        Click("captionBtn");
    }

    // Starts the test's window manager, and then the program with its
    // captures filed as PNG in a folder of their own (`filed`).
    void StartUnderWindowManager(const std::string& program)
    {
        manager = std::make_unique<WindowManager>(*x11, GetParam());
        ASSERT_TRUE(manager->Managing()) << WindowManager::Name(GetParam()) << " started";
        filed = StartFilingPng(program);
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

    // Moves a window out of the capture window's way, as the user does with
    // one that opens over it.
    static void MoveAside(xcb_window_t shown, int x, int y)
    {
        RunCommand({"xdotool", "windowmove", "--sync", std::to_string(shown), std::to_string(x), std::to_string(y)});
    }

    // Resizes a window as the user does: drags the bottom right corner of
    // the window manager's frame by that much.
    void DragFrameCorner(xcb_window_t shown, int dx, int dy)
    {
        const ScreenRect frame = x11->Geometry(x11->Frame(shown));
        Drag(frame.x + frame.width - 2, frame.y + frame.height - 2, dx, dy);
    }

    // The one shown window of the program with that title; none when there
    // is none in time.
    xcb_window_t WindowTitled(const std::string& title)
    {
        const auto windows = x11->WindowsOf(process->Pid(), title);
        return windows.size() == 1 ? windows.front() : xcb_window_t{XCB_WINDOW_NONE};
    }

    // Whether the window's inside stands at that place on the screen, once
    // the window manager has placed it.
    bool InsideOnceAt(xcb_window_t shown, int x, int y)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        ScreenRect inside = x11->Geometry(shown);
        while ((inside.x != x || inside.y != y) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            inside = x11->Geometry(shown);
        }
        return inside.x == x && inside.y == y;
    }

    // The size of an open window of the class as the program last told it,
    // once it is the expected or when the time is up.
    std::string ToldSizeOnceIs(const std::string& windowClass, const std::string& expected)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (m_toldSizes[windowClass] != expected && std::chrono::steady_clock::now() < deadline)
            ReadTold(50ms);
        return m_toldSizes[windowClass];
    }

    // The size of an open window of the class as the program has told it
    // by now.
    std::string ToldSize(const std::string& windowClass)
    {
        ReadTold(0ms);
        return m_toldSizes[windowClass];
    }

    // Waits until the window is on the screen, or has left it; whether it
    // did in time.
    bool ViewableOnceIs(xcb_window_t shown, bool viewable)
    {
        for (int tries = 0; tries < 500 && x11->Viewable(shown) != viewable; ++tries)
            std::this_thread::sleep_for(20ms);
        return x11->Viewable(shown) == viewable;
    }

private:
    void ReadTold(std::chrono::milliseconds timeout)
    {
        while (auto line = process->ReadLine(timeout)) {
            const auto size = line->find(" size=");
            if (size != std::string::npos)
                m_toldSizes[line->substr(0, size)] = line->substr(size + 6);
            timeout = 0ms;
        }
    }

    std::map<std::string, std::string> m_toldSizes;

protected:
    std::unique_ptr<WindowManager> manager;
    std::filesystem::path filed;
};

INSTANTIATE_TEST_SUITE_P(WindowManagers, DialogWindowsDisplayTest,
                         testing::Values(WindowManager::Kind::Openbox, WindowManager::Kind::I3), WindowManagerName);

TEST_P(DialogWindowsDisplayTest, TheEditorIsFittedToEveryCaptureAlsoWhenReusedAndTakesTheUsersResize)
{
    ASSERT_NO_FATAL_FAILURE(StartUnderWindowManager(PH_STATE_PROBE));
    ChooseCaptionedSections();

    // Each editor opens afresh for one capture and is reused by the next,
    // then cancelled. A late notice of the size that a fresh editor was
    // shown at would leave it at its designed size.
    const std::string fitted = std::to_string(FittedWidth) + "x" + std::to_string(FittedHeight);
    xcb_window_t editor = XCB_WINDOW_NONE;
    for (int setUp = 1; setUp <= 20; ++setUp) {
        SCOPED_TRACE("set-up " + std::to_string(setUp));
        const bool reused = setUp % 2 == 0;
        CaptureSection(setUp);
        editor = WindowTitled(EditorTitle);
        ASSERT_NE(editor, XCB_WINDOW_NONE) << "the editor shows";
        EXPECT_EQ(SizeOf(ContentOnceSized(editor, FittedWidth, FittedHeight)), fitted);
        EXPECT_EQ(ToldSizeOnceIs(EditorClass, fitted), fitted);
        if (!reused) {
            MoveAside(editor, 400, 100);
            continue;
        }
        // Still fitted when the user turns to it.
        const ScreenRect area = x11->ContentArea(editor);
        EXPECT_EQ(SizeOf(area), fitted) << "later";
        EXPECT_EQ(ToldSize(EditorClass), fitted) << "later";
        ClickIn(area, CancelBtn);
        ASSERT_TRUE(ViewableOnceIs(editor, false)) << "Cancel closes the editor";
    }

    // The user's own resize is taken.
    CaptureSection(21);
    editor = WindowTitled(EditorTitle);
    ASSERT_NE(editor, XCB_WINDOW_NONE);
    ASSERT_EQ(SizeOf(ContentOnceSized(editor, FittedWidth, FittedHeight)), fitted);
    DragFrameCorner(editor, 100, 60);
    EXPECT_EQ(SizeOf(ContentOnceSized(editor, FittedWidth + 100, FittedHeight + 60)), "330x285");
    EXPECT_EQ(ToldSizeOnceIs(EditorClass, "330x285"), "330x285");

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}

TEST_P(DialogWindowsDisplayTest, ACaptureThatReusesTheEditorBringsItToTheFrontWithTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(StartUnderWindowManager(PH_PROGRAM));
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

TEST_P(DialogWindowsDisplayTest, TheEditorAndPreferencesOpenAtTheirOwnSizeAndStayWithoutTheCaptureWindow)
{
    x11->PaintRoot(0x3366cc);
    ASSERT_NO_FATAL_FAILURE(StartUnderWindowManager(PH_STATE_PROBE));

    // Both open at their designed or fitted size, which a tiled window
    // would not keep, and at their default places, a step apart from the
    // capture window's, also when the editor is fitted straight away.
    Click("BevelButton1");
    const xcb_window_t prefs = WindowTitled(PreferencesTitle);
    ASSERT_NE(prefs, XCB_WINDOW_NONE) << "the preferences window shows";
    EXPECT_EQ(SizeOf(ContentOnceSized(prefs, 505, 233)), "505x233");
    EXPECT_TRUE(InsideOnceAt(prefs, 76, 76)) << "the preferences window opens at its default place";
    MoveAside(prefs, 400, 100);
    ChooseCaptionedSections();
    CaptureSection(1);
    const xcb_window_t editor = WindowTitled(EditorTitle);
    ASSERT_NE(editor, XCB_WINDOW_NONE) << "the editor shows";
    EXPECT_EQ(SizeOf(ContentOnceSized(editor, FittedWidth, FittedHeight)), "230x225");
    EXPECT_TRUE(InsideOnceAt(editor, 104, 104)) << "the editor opens at its default place";
    MoveAside(editor, 400, 500);
    KeepScreenshot("root", WindowManager::Name(GetParam()) + "-editor-and-preferences.png");

    // The capture window steps aside alone for an entire-screen capture:
    // the picture shows the two windows and not the capture window.
    const ScreenRect editorArea = x11->ContentArea(editor);
    const ScreenRect prefsArea = x11->ContentArea(prefs);
    const ScreenRect captureArea = content;
    Click("screenBtn");
    Click("captureBtn");
    const auto picture = filed / "shot2.png";
    ASSERT_EQ(WaitForPicture(picture, "PNG"),
              "PNG " + std::to_string(x11->Screen().width) + " " + std::to_string(x11->Screen().height));
    ASSERT_TRUE(ViewableOnceIs(window, true)) << "the capture window is back";
    EXPECT_EQ(PixelOf(picture, captureArea.x + captureArea.width / 2, captureArea.y + captureArea.height / 2),
              "3366CC")
        << "the capture window is hidden";
    EXPECT_NE(PixelOf(picture, editorArea.x + captionField.x + captionField.width / 2,
                      editorArea.y + captionField.y + captionField.height / 2),
              "3366CC")
        << "the editor is not";
    EXPECT_NE(PixelOf(picture, prefsArea.x + prefsArea.width / 2, prefsArea.y + prefsArea.height / 2), "3366CC")
        << "the preferences window is not";
    EXPECT_TRUE(x11->Viewable(editor));
    EXPECT_TRUE(x11->Viewable(prefs));

    // Both stay resizable: the size that the user gives them is what the
    // program takes.
    for (const auto& [title, windowClass, shown] :
         {std::tuple{EditorTitle, EditorClass, editor}, std::tuple{PreferencesTitle, PreferencesClass, prefs}}) {
        const ScreenRect before = x11->ContentArea(shown);
        DragFrameCorner(shown, 60, 40);
        const std::string resized = SizeOf(ContentOnceSized(shown, before.width + 60, before.height + 40));
        EXPECT_EQ(resized, std::to_string(before.width + 60) + "x" + std::to_string(before.height + 40)) << title;
        EXPECT_EQ(ToldSizeOnceIs(windowClass, resized), resized) << title;
    }

    // Closing the capture window leaves both open.
    x11->RequestClose(window);
    EXPECT_TRUE(ViewableOnceIs(window, false)) << "the capture window closes";
    EXPECT_TRUE(x11->Viewable(editor));
    EXPECT_TRUE(x11->Viewable(prefs));

    SendKeys(prefs, "ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
