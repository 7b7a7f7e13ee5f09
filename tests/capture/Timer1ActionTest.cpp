/*
 * Tests the timed entire-screen capture. SetUp sets a 5-second delay and ticks entire screen and
 * timed capture, Arm clicks Capture to start the timer, and Wait advances the backend clock so the
 * timer fires. Each test then checks the screencapture command, where the picture was filed and
 * what message was shown. The cases cover the direct branch, the save-dialog branch, other
 * settings, refused names and a timer that comes due while a message is open. TickCaptionThenTimed
 * builds a new main window to reach the tick order that leaves the caption box on in this mode.
 */
#include "tests/support/CaptureTest.h"

#include "caption/captionWindow.h"
#include "capture/CaptureFile.h"

namespace fs = std::filesystem;

namespace {
// These are the exact message texts compared against Messages().
const char* const CouldNotSave = "Could not save format for some reason.";
const char* const NoLocation = "I cannot find the location you have set to save the files.";
}

// Timed captures: a Capture click with "Capture entire screen" and "Timed
// capture after" arms the timer; when the delay has passed the screen is
// captured and filed.
class Timer1ActionTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        App()->currentDelayTime = "5";
        Click({"screenBtn", "timedCaptureBtn"});
    }

    // Arm only clicks Capture; the timer starts because SetUp left entire screen and timed capture
    // ticked.
    void Arm() { Click({"captureBtn"}); }

    // A fresh capture window with "Add caption after capture" ticked before
    // "Timed capture after": the only way to have both ticks in entire-screen
    // mode.
    void TickCaptionThenTimed()
    {
        // Auto-quit is turned off before the close box, so closing the main window leaves the
        // application running for the new one.
        App()->SetAutoQuit(false);
        user::CloseBox(window);
        window = Window1();
        App()->currentDelayTime = "5";
        // captionBtn is clicked before timedCaptureBtn, and the ASSERTs confirm that both ticks
        // held and that entire screen is still selected.
        Click({"captionBtn", "timedCaptureBtn"});
        ASSERT_TRUE(window->captionBtn()->Value());
        ASSERT_TRUE(window->screenBtn()->Value());
    }
    // Moves the backend clock forward by ms milliseconds, firing any timer that comes due.
    void Wait(std::int64_t ms) { Backend().Advance(ms); }
};

TEST_F(Timer1ActionTest, WhenTheDelayHasPassedTheScreenIsCapturedAndFiled)
{
    // Num 3 gives screen3. The command writes to the Desktop, and the file is then moved to the
    // destination.
    App()->Num = 3;
    App()->fileType = "jpg";
    const auto dest = UseDestination();
    Arm();
    EXPECT_FALSE(window->Visible());
    // At 4999 ms nothing has run; the extra 1 ms reaches the 5000 ms delay.
    Wait(4999);
    EXPECT_TRUE(Commands().empty());
    Wait(1);
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -S ~/Desktop/'screen3.jpg'"});
    EXPECT_EQ(visibleWhileCommandRan, std::vector<bool>{false}) << "the window is not in the picture";
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(FormatOfFile(dest / "screen3.jpg"), "JPEG");
    EXPECT_FALSE(fs::exists(Desktop() / "screen3.jpg"));
    EXPECT_EQ(App()->Num, 4) << "the timed capture leaves Num alone";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Timer1ActionTest, EachArmingGivesOneCapture)
{
    Arm();
    // A minute after one arming there is still only one command, because the timer stops after it
    // fires.
    Wait(60'000);
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_FALSE(window->Timer1()->Running());
    EXPECT_TRUE(window->timedCaptureBtn()->Value()) << "the window keeps its mode and options";
    EXPECT_TRUE(window->screenBtn()->Value());

    Arm();
    Wait(5000);
    EXPECT_EQ(Commands().size(), 2u);
    // The first capture used screen1, so this one is screen2.
    EXPECT_EQ(Commands().back(), "screencapture -S ~/Desktop/'screen2.JPG'");
}

TEST_F(Timer1ActionTest, AnEmptyDelayCapturesRightAfterTheClick)
{
    // With an empty delay the capture runs during the click itself, and the window is shown again
    // at once.
    App()->currentDelayTime = "";
    Arm();
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -S ~/Desktop/'screen1.JPG'"});
    EXPECT_TRUE(window->Visible());
}

TEST_F(Timer1ActionTest, TheSettingsAreReadWhenTheTimerFires)
{
    Arm();
    // The destination, type and name are changed after arming and are still used, so they are read
    // when the timer fires, not at the click.
    const auto dest = UseDestination("later");
    App()->fileType = "png";
    App()->fileName = "late";
    Wait(5000);
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -S ~/Desktop/'late1.png'"});
    EXPECT_EQ(ReadFile(dest / "late1.png"), ReadFile(FixtureCapturePath()));
}

TEST_F(Timer1ActionTest, ANameTakenMeanwhileIsNotWrittenOver)
{
    Arm();
    // A file that appears under the planned name makes the capture take the next number, screen2,
    // and leaves that file untouched.
    WriteFile(Desktop() / "screen1.JPG", "appeared meanwhile");
    Wait(5000);
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -S ~/Desktop/'screen2.JPG'"});
    EXPECT_EQ(ReadFile(Desktop() / "screen1.JPG"), "appeared meanwhile");
    EXPECT_EQ(FormatOfFile(Desktop() / "screen2.JPG"), "JPEG");
    EXPECT_EQ(App()->Num, 2);
}

TEST_F(Timer1ActionTest, ACaptureClickMeanwhileGivesItsNumberToTheTimedCapture)
{
    Arm();
    window->Show();
    Click({"windowBtn", "captureBtn", "screenBtn", "timedCaptureBtn"});
    // Timer1 is enabled again by hand so the first arming fires after the window-mode click.
    // Because the name is read at fire time, the number follows that click: screen3.
    window->Timer1()->SetEnabled(true);
    Wait(5000);
    EXPECT_EQ(Commands().back(), "screencapture -S ~/Desktop/'screen3.JPG'");
}

TEST_F(Timer1ActionTest, TheDirectBranchTellsWhatWentWrong)
{
    App()->destFolder = "/no/such/folder/";
    bool visible = false;
    Dialogs().WhileMessageShown([&](const std::string&) { visible = window->Visible(); });
    Arm();
    // The click already reported the missing folder. Clear drops that message and the watcher,
    // which is set again next, so only the timer's own message is checked.
    Dialogs().Clear();
    Dialogs().WhileMessageShown([&](const std::string&) { visible = window->Visible(); });
    Wait(5000);
    EXPECT_EQ(Messages(), std::vector<std::string>{NoLocation});
    EXPECT_TRUE(visible) << "the window is back before the message shows";
    // The file keeps the format the tool wrote, PNG, under the planned .JPG name.
    EXPECT_EQ(FormatOfFile(Desktop() / "screen1.JPG"), "PNG");

    Dialogs().Clear();
    UseDestination();
    // With a reachable destination but a tool that writes no file, the timer reports CouldNotSave.
    CaptureWillWrite("none");
    Arm();
    Wait(5000);
    EXPECT_EQ(Messages(), std::vector<std::string>{CouldNotSave});
}

TEST_F(Timer1ActionTest, TheDirectBranchNeverOpensTheCaptionEditor)
{
    TickCaptionThenTimed();
    Arm();
    Wait(5000);
    // Even with the caption box ticked, the direct branch opens no editor and still files a JPEG.
    EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr);
    EXPECT_EQ(FormatOfFile(Desktop() / "screen1.JPG"), "JPEG");
}

TEST_F(Timer1ActionTest, AFailedConversionIsToldAndKeepsTheCapture)
{
    const auto wide = TooWidePicture();
    CaptureWillWrite(wide);
    const auto dest = UseDestination();
    Arm();
    Wait(5000);
    // The failed conversion is reported, the Desktop file stays exactly as the tool wrote it, and
    // the destination gets no copy.
    EXPECT_EQ(Messages(), std::vector<std::string>{CouldNotSave});
    EXPECT_EQ(ReadFile(Desktop() / "screen1.JPG"), ReadFile(wide));
    EXPECT_FALSE(fs::exists(dest / "screen1.JPG"));
}

TEST_F(Timer1ActionTest, TheSaveDialogBranchSavesOrKeepsTheCapture)
{
    App()->saveAs = "true";
    App()->fileType = "png";
    const auto chosen = Home() / "timed.png";
    Dialogs().AnswerSaveDialog(chosen.string());
    Arm();
    bool visibleAtDialog = false;
    Wait(5000);
    // Visibility is read once the dialog has been answered; the window must already be shown
    // again.
    visibleAtDialog = window->Visible();
    ASSERT_EQ(Dialogs().SaveRequests().size(), 1u);
    EXPECT_EQ(Dialogs().SaveRequests()[0].filter.name, "image/png");
    EXPECT_EQ(Dialogs().SaveRequests()[0].proposedName, "screen1.png");
    EXPECT_EQ(ReadFile(chosen).substr(0, 4), "\x89PNG");
    EXPECT_FALSE(fs::exists(Desktop() / "screen1.png"));
    EXPECT_TRUE(visibleAtDialog);

    // Cancelled: nothing is said and the capture stays, whatever the format.
    for (const char* type : {"pct", "jpg", "png"}) {
        App()->fileType = type;
        Arm();
        Wait(5000);
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(fs::exists(Desktop() / "screen2.pct"));
    EXPECT_TRUE(fs::exists(Desktop() / "screen3.jpg"));
    EXPECT_TRUE(fs::exists(Desktop() / "screen4.png"));
}

TEST_F(Timer1ActionTest, AFailedSaveInTheDialogBranchIsTold)
{
    App()->saveAs = "true";
    App()->fileType = "png";
    const auto occupied = Home() / "occupied.png";
    fs::create_directories(occupied);
    // The dialog returns a directory, so the PNG cannot be written; the message names the file
    // name and type, and the Desktop capture remains.
    Dialogs().AnswerSaveDialog(occupied.string());
    Arm();
    Wait(5000);
    EXPECT_EQ(Messages(), std::vector<std::string>{"I was trying to save a PNG, but something went wrong. Filename is "
                                                   "screen and filetype is png."});
    EXPECT_TRUE(fs::exists(Desktop() / "screen1.png"));
}

TEST_F(Timer1ActionTest, WithTheCaptionBoxTickedTheSaveDialogStillOpens)
{
    TickCaptionThenTimed();
    // With saveAs "true" the dialog branch runs even though the caption box is ticked, and no
    // editor opens.
    App()->saveAs = "true";
    Dialogs().AnswerSaveDialog((Home() / "timed.JPG").string());
    Arm();
    Wait(5000);
    EXPECT_EQ(Dialogs().SaveRequests().size(), 1u);
    EXPECT_EQ(FormatOfFile(Home() / "timed.JPG"), "JPEG");
    EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr);
}

TEST_F(Timer1ActionTest, OtherSettingsLeaveTheCaptureOnTheDesktopWithoutAWord)
{
    const struct {
        const char* saveAs;
        const char* fileType;
    } cases[] = {{"", "jpg"}, {"maybe", "jpg"}, {"false", "gif"}, {"true", "gif"}};
    for (const auto& c : cases) {
        App()->saveAs = c.saveAs;
        App()->fileType = c.fileType;
        Arm();
        Wait(5000);
        const std::string name = "screen" + std::to_string(App()->Num - 1) + "." + c.fileType;
        EXPECT_EQ(FormatOfFile(Desktop() / name), "PNG") << c.saveAs << " " << c.fileType;
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
}

TEST_F(Timer1ActionTest, ATimerDueWhileTheClicksMessageIsOpenFiresAfterTheClick)
{
    // The click arms the timer and then tells that the destination is
    // missing; the timer comes due while that message is open.
    App()->destFolder = "/no/such/folder/";
    App()->currentDelayTime = "1";
    std::vector<std::size_t> commandsWhileMessageShown;
    // While each message is shown, two seconds pass and the command count is recorded: 0 during
    // the click's own message, since the timer cannot run inside it, then 1 during the message the
    // timed capture shows.
    Dialogs().WhileMessageShown([&](const std::string&) {
        Wait(2000);
        commandsWhileMessageShown.push_back(Commands().size());
    });
    Arm();
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0], "screencapture -S ~/Desktop/'screen1.JPG'") << "the click's own number";
    // The click's message, then the timed capture's own.
    EXPECT_EQ(commandsWhileMessageShown, (std::vector<std::size_t>{0, 1}));
}

TEST_F(Timer1ActionTest, ARefusedNameIsToldAndTheWindowComesBack)
{
    Arm();
    // A file name with a slash is refused when the timer fires: no command runs, the refusal is
    // shown, the window comes back and the timer stops.
    App()->fileName = "a/b";
    Wait(5000);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{RefusedNameMessage});
    EXPECT_TRUE(window->Visible());
    EXPECT_FALSE(window->Timer1()->Running());
}
