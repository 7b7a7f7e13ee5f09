/*
 * Drives the capture button through the CaptureTest fixture and checks what each path leaves
 * behind: the screencapture command lines, whether the window was visible while each ran, the
 * files on the Desktop and in the destination folder, the save dialog requests, the messages shown
 * and the counter App()->Num. A capture's file name is the base name, the counter and the file
 * type token, so after a click the tests name the capture just made with Num - 1. The strings in
 * the anonymous namespace are the exact messages expected, and TryingToSave builds the one that
 * names the format and the type.
 */
#include "tests/support/CaptureTest.h"

#include "caption/captionWindow.h"
#include "app/prefsModule.h"
#include "capture/CaptureFile.h"
#include "platform/graphics/Picture.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {
// Expected with no mode selected, after a failed conversion and when the capture tool wrote
// nothing usable.
const char* const CouldNotSave = "Could not save format for some reason.";
// Expected when a caption was asked for but the capture could not be opened.
const char* const NoPicture = "Sorry, I  could not open the picture to add a caption. Perhaps it was not captured.";
// Expected when the destination preference does not name a folder that exists.
const char* const NoLocation = "I cannot find the location you have set to save the files.";

// kind is the format as the message spells it, such as "a PICT" or "a jpeg"; the base name is
// fixed as screen, so this only matches captures made under the start base name.
std::string TryingToSave(const char* kind, const std::string& type)
{
    return std::string("I was trying to save ") + kind + ", but something went wrong. Filename is screen and filetype is "
           + type + ".";
}
}

using captureBtnTest = CaptureTest;

TEST_F(captureBtnTest, AWindowCaptureWithTheStartValuesStaysOnTheDesktopAsJPEG)
{
    // The tool's file is converted, so the JPEG check shows the Desktop copy was re-encoded; the
    // window stays shown while a window-mode command runs, and Num moves from 1 to 2.
    Click({"windowBtn", "captureBtn"});
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -iW ~/Desktop/'screen1.JPG'"});
    EXPECT_EQ(visibleWhileCommandRan, std::vector<bool>{true});
    EXPECT_EQ(FormatOfFile(Desktop() / "screen1.JPG"), "JPEG");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(App()->Num, 2);
}

TEST_F(captureBtnTest, SectionAndEntireScreenCapturesHideTheWindowWhileTheCommandRuns)
{
    // Two captures in one test take the numbers 1 and 2; section mode runs with -i and entire
    // screen with -S, the window is hidden for both commands and shown again afterwards.
    Click({"sectionBtn", "captureBtn", "screenBtn", "captureBtn"});
    EXPECT_EQ(Commands(), (std::vector<std::string>{"screencapture -i ~/Desktop/'screen1.JPG'",
                                                    "screencapture -S ~/Desktop/'screen2.JPG'"}));
    EXPECT_EQ(visibleWhileCommandRan, (std::vector<bool>{false, false}));
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(FormatOfFile(Desktop() / "screen2.JPG"), "JPEG");
    EXPECT_EQ(App()->Num, 3);
}

TEST_F(captureBtnTest, ATimedCaptureOnlyArmsTheTimer)
{
    const struct {
        const char* delay;
        std::int32_t period;
    } cases[] = {{"5", 5000}, {"2.5", 2500}, {"99999999", 2147483647}};
    for (const auto& c : cases) {
        App()->currentDelayTime = c.delay;
        window->Show();
        // The last click clears the timed box again so the next case can tick it afresh; the timer
        // stays armed and the window stays hidden, and Show() brings the window back before the
        // next case.
        Click({"screenBtn", "timedCaptureBtn", "captureBtn"});
        Click({"timedCaptureBtn"});
        EXPECT_TRUE(Commands().empty()) << c.delay;
        EXPECT_EQ(window->Timer1()->Period(), c.period) << c.delay;
        EXPECT_EQ(window->Timer1()->Mode(), 2) << c.delay;
        EXPECT_TRUE(window->Timer1()->Running()) << c.delay;
        EXPECT_FALSE(window->Visible()) << c.delay;
    }
    EXPECT_TRUE(Messages().empty());
    // Three armed captures raise Num from 1 to 4 though no command ran, so arming alone uses up a
    // number.
    EXPECT_EQ(App()->Num, 4);
}

TEST_F(captureBtnTest, EveryClickSetsTheTimersPeriodFromTheDelay)
{
    // The period is set on every click, even when no timer is armed: "3" gives 3000, and an empty
    // delay gives 0.
    App()->currentDelayTime = "3";
    Click({"windowBtn", "captureBtn"});
    EXPECT_EQ(window->Timer1()->Period(), 3000);
    EXPECT_FALSE(window->Timer1()->Running());
    App()->currentDelayTime = "";
    Click({"captureBtn"});
    EXPECT_EQ(window->Timer1()->Period(), 0);
}

TEST_F(captureBtnTest, WithNoModeNoCommandRuns)
{
    // With no mode selected no command runs, but the message is still shown and Num still advances
    // to 2.
    Click({"captureBtn"});
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{CouldNotSave});
    EXPECT_EQ(App()->Num, 2);

    // A file already on the Desktop under the capture file name is filed as
    // a fresh capture would be.
    fs::copy_file(FixtureCapturePath(), Desktop() / "screen2.JPG");
    const auto dest = UseDestination();
    Click({"captureBtn"});
    EXPECT_EQ(FormatOfFile(dest / "screen2.JPG"), "JPEG");
    EXPECT_FALSE(fs::exists(Desktop() / "screen2.JPG"));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(captureBtnTest, TheDirectBranchConvertsAndFilesByFormatToken)
{
    const struct {
        const char* fileType;
        const char* filedAs; // nullptr: stays on the Desktop
    } cases[] = {
        {"pct", "PICT"}, {"jpg", "JPEG"}, {"JPG", "JPEG"}, {"png", "PNG"}, {"PNG", "PNG"}, {"PICT", nullptr},
        {"gif", nullptr},
    };
    const auto dest = UseDestination();
    for (const auto& c : cases) {
        App()->fileType = c.fileType;
        Click({"screenBtn", "captureBtn"});
        // The click has already advanced Num, so Num - 1 is the number this capture used.
        const std::string name = "screen" + std::to_string(App()->Num - 1) + "." + c.fileType;
        if (c.filedAs) {
            EXPECT_EQ(FormatOfFile(dest / name), c.filedAs) << c.fileType;
            EXPECT_FALSE(fs::exists(Desktop() / name)) << c.fileType;
            if (std::string(c.filedAs) == "PNG") {
                // A PNG capture is not re-encoded: the filed bytes equal the fixture capture's.
                EXPECT_EQ(ReadFile(dest / name), ReadFile(FixtureCapturePath())) << "a PNG capture is moved unchanged";
            }
        } else {
            // The spelled-out PICT and gif match no token, so the tool's file stays on the Desktop
            // byte for byte and nothing reaches the destination.
            EXPECT_EQ(ReadFile(Desktop() / name), ReadFile(FixtureCapturePath())) << c.fileType;
            EXPECT_FALSE(fs::exists(dest / name)) << c.fileType;
        }
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(captureBtnTest, TheSaveDialogBranchWritesTheChosenFileAndThenDeletesTheDesktopCapture)
{
    const struct {
        const char* fileType;
        const char* filter;
        const char* written;
    } cases[] = {{"pct", "image/pict", "PICT"}, {"JPG", "image/jpeg", "JPEG"}, {"png", "image/png", "PNG"}};
    // "TRUE" in capitals still selects the save dialog branch.
    App()->saveAs = "TRUE";
    for (const auto& c : cases) {
        App()->fileType = c.fileType;
        const auto chosen = Home() / (std::string("chosen.") + c.fileType);
        // The answer is queued before the click; the dialog request must carry the format's MIME
        // filter and propose the capture's own file name.
        Dialogs().AnswerSaveDialog(chosen.string());
        Click({"windowBtn", "captureBtn"});
        const std::string name = "screen" + std::to_string(App()->Num - 1) + "." + c.fileType;
        ASSERT_FALSE(Dialogs().SaveRequests().empty());
        EXPECT_EQ(Dialogs().SaveRequests().back().filter.name, c.filter);
        EXPECT_EQ(Dialogs().SaveRequests().back().proposedName, name);
        EXPECT_EQ(FormatOfFile(chosen), c.written) << c.fileType;
        // Once the chosen file is written, the capture on the Desktop is deleted.
        EXPECT_FALSE(fs::exists(Desktop() / name)) << c.fileType;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(captureBtnTest, ACancelledSaveDialogKeepsTheDesktopCapture)
{
    const struct {
        const char* fileType;
        std::vector<std::string> messages;
    } cases[] = {
        {"pct", {TryingToSave("a PICT", "pct")}},
        {"jpg", {TryingToSave("a jpeg", "jpg")}},
        {"png", {}},
    };
    App()->saveAs = "true";
    for (const auto& c : cases) {
        // Clearing the dialogs leaves no queued answer, so each save dialog in this test is
        // cancelled; pct and jpg report it, png does not, and the unconverted PNG stays on the
        // Desktop.
        Dialogs().Clear();
        App()->fileType = c.fileType;
        Click({"windowBtn", "captureBtn"});
        EXPECT_EQ(Messages(), c.messages) << c.fileType;
        EXPECT_EQ(Dialogs().SaveRequests().size(), 1u) << c.fileType;
        EXPECT_EQ(FormatOfFile(Desktop() / ("screen" + std::to_string(App()->Num - 1) + "." + c.fileType)), "PNG");
    }
}

TEST_F(captureBtnTest, AFailedWriteInTheSaveDialogBranchKeepsTheDesktopCapture)
{
    const struct {
        const char* fileType;
        std::string message;
    } cases[] = {
        {"pct", TryingToSave("a PICT", "pct")},
        {"jpg", TryingToSave("a jpeg", "jpg")},
        {"png", TryingToSave("a PNG", "png")},
    };
    App()->saveAs = "true";
    for (const auto& c : cases) {
        Dialogs().Clear();
        App()->fileType = c.fileType;
        // A folder where the file should go: nothing can be written there.
        const auto occupied = Home() / ("occupied." + std::string(c.fileType));
        fs::create_directories(occupied);
        Dialogs().AnswerSaveDialog(occupied.string());
        Click({"windowBtn", "captureBtn"});
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.fileType;
        EXPECT_TRUE(fs::exists(Desktop() / ("screen" + std::to_string(App()->Num - 1) + "." + c.fileType)));
    }
}

TEST_F(captureBtnTest, TheSaveDialogMayChooseTheDesktopCaptureItself)
{
    App()->saveAs = "true";
    // Choosing the Desktop capture's own path must not end with that file deleted after it was
    // written.
    Dialogs().AnswerSaveDialog((Desktop() / "screen1.JPG").string());
    Click({"windowBtn", "captureBtn"});
    EXPECT_EQ(FormatOfFile(Desktop() / "screen1.JPG"), "JPEG") << "the picture just written is kept";
}

TEST_F(captureBtnTest, AnyOtherSaveAsLeavesTheCaptureWithoutAWordAndIgnoresTheCaptionBox)
{
    // A saveAs value that is neither true nor false in any case takes no branch: no dialog, no
    // message, no conversion and no caption editor even with the box ticked.
    App()->saveAs = "maybe";
    Click({"windowBtn", "captionBtn", "captureBtn"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
    EXPECT_EQ(FormatOfFile(Desktop() / "screen1.JPG"), "PNG");
    EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr);
}

TEST_F(captureBtnTest, AnyOtherFormatTokenOpensNoSaveDialog)
{
    App()->saveAs = "true";
    // An unknown format token opens no dialog even with saveAs set, and the capture stays
    // unconverted.
    App()->fileType = "gif";
    Click({"windowBtn", "captureBtn"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
    EXPECT_EQ(FormatOfFile(Desktop() / "screen1.gif"), "PNG");
}

TEST_F(captureBtnTest, TheCaptionEditorOpensOnTheFreshCapture)
{
    const auto dest = UseDestination();
    Click({"windowBtn", "captionBtn", "captureBtn"});
    auto editor = std::dynamic_pointer_cast<class captionWindow>(GetImplicitWindow(captionWindow::RegisteredClassName));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->Visible());
    ASSERT_TRUE(editor->Canvas1()->Backdrop());
    // The backdrop holds the whole capture, so its 8 by 6 size is that of the picture the capture
    // tool wrote.
    EXPECT_EQ(editor->Canvas1()->Backdrop()->Width(), 8);
    EXPECT_EQ(editor->Canvas1()->Backdrop()->Height(), 6);
    // The capture is already filed and converted in the destination when the editor is checked.
    EXPECT_EQ(FormatOfFile(dest / "screen1.JPG"), "JPEG") << "filed before the editor opens";
}

TEST_F(captureBtnTest, WithSaveAsTheCaptionEditorOpensInsteadOfTheDialog)
{
    App()->saveAs = "true";
    Click({"sectionBtn", "captionBtn", "captureBtn"});
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
    EXPECT_TRUE(GetImplicitWindow(captionWindow::RegisteredClassName));
    // With saveAs and a caption tick the editor takes the dialog's place, and the Desktop capture
    // is kept for the editor.
    EXPECT_TRUE(fs::exists(Desktop() / "screen1.JPG")) << "the editor's Save removes it later";
}

TEST_F(captureBtnTest, ACaptureThatCannotBeOpenedIsToldOf)
{
    // From here the capture tool writes no picture that can be opened.
    CaptureWillWrite("none");
    Click({"windowBtn", "captionBtn", "captureBtn"});
    EXPECT_EQ(Messages(), (std::vector<std::string>{CouldNotSave, NoPicture}));

    Dialogs().Clear();
    App()->saveAs = "true";
    // Window mode and the caption tick remain from the first click, so with saveAs only the
    // no-picture message appears.
    Click({"captureBtn"});
    EXPECT_EQ(Messages(), std::vector<std::string>{NoPicture});
    Dialogs().Clear();
    // This click clears the caption tick, so only the save message remains and no editor opens.
    Click({"captionBtn", "captureBtn"});
    EXPECT_EQ(Messages(), std::vector<std::string>{CouldNotSave});
    EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr);
}

TEST_F(captureBtnTest, AFailedConversionLeavesTheCaptureAsTheToolWroteIt)
{
    const auto dest = UseDestination();
    // A picture that cannot be converted to pct or jpg: the Desktop file keeps the tool's bytes,
    // nothing is filed, and no editor opens despite the caption tick.
    const auto wide = TooWidePicture();
    CaptureWillWrite(wide);
    for (const char* type : {"pct", "jpg"}) {
        Dialogs().Clear();
        App()->fileType = type;
        Click({"windowBtn", "captionBtn", "captureBtn"});
        const std::string name = "screen" + std::to_string(App()->Num - 1) + "." + type;
        EXPECT_EQ(Messages(), std::vector<std::string>{CouldNotSave}) << type;
        EXPECT_EQ(ReadFile(Desktop() / name), ReadFile(wide)) << type;
        EXPECT_FALSE(fs::exists(dest / name)) << type;
        EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr) << type;
    }
}

TEST_F(captureBtnTest, AnUnresolvedDestinationFilesNothing)
{
    const std::string file = (Home() / "a file").string();
    WriteFile(file, "not a folder");
    // A folder that does not exist, a path through a plain file, and a relative path are each
    // refused alike, with the capture left unconverted on the Desktop.
    for (const std::string& destination : {std::string("/no/such/folder/"), file + "/", std::string("relative/")}) {
        Dialogs().Clear();
        App()->destFolder = destination;
        Click({"windowBtn", "captionBtn", "captureBtn"});
        EXPECT_EQ(Messages(), std::vector<std::string>{NoLocation}) << destination;
        EXPECT_EQ(FormatOfFile(Desktop() / ("screen" + std::to_string(App()->Num - 1) + ".JPG")), "PNG");
    }
    EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr);

    // Also after arming a timed capture, while the window is hidden.
    Dialogs().Clear();
    App()->currentDelayTime = "5";
    bool visible = true;
    // The hook records whether the window was visible at the moment the message was shown.
    Dialogs().WhileMessageShown([&](const std::string&) { visible = window->Visible(); });
    Click({"screenBtn", "timedCaptureBtn", "captureBtn"});
    EXPECT_EQ(Messages(), std::vector<std::string>{NoLocation});
    EXPECT_FALSE(visible);
    // Three captures and one armed timer raise Num from 1 to 5.
    EXPECT_EQ(App()->Num, 5);
}

TEST_F(captureBtnTest, TheFileNameReachesTheCommandIntact)
{
    // The base name holds a single quote, $, ;, backticks, double quotes and a trailing space, all
    // characters a shell would otherwise act on.
    App()->fileName = "it's $HOME; `touch pwned` \"a\" ";
    Click({"windowBtn", "captureBtn"});
    const std::string name = "it's $HOME; `touch pwned` \"a\" 1.JPG";
    ASSERT_EQ(Commands().size(), 1u);
    // The name is wrapped in single quotes with each inner quote written as '\'' so the shell
    // takes every character literally; the trailing space stays before the counter.
    EXPECT_EQ(Commands()[0], "screencapture -iW ~/Desktop/'it'\\''s $HOME; `touch pwned` \"a\" 1.JPG'");
    EXPECT_EQ(FormatOfFile(Desktop() / name), "JPEG");
    // The backtick command in the name never ran.
    EXPECT_FALSE(fs::exists(Home() / "pwned"));
    EXPECT_TRUE(Messages().empty());
}

// No file name holds a NUL byte, and no command line can carry one to the
// shell: nothing is captured, and that is told as for any capture that did
// not happen.
TEST_F(captureBtnTest, ABaseNameHoldingANulByteCapturesNothingAndSaysSo)
{
    // The s suffix keeps the embedded NUL, which a plain C string would end at; the assertion
    // checks getPrefs read it back whole.
    WritePrefs("scr\0een\n"s + Home().string() + "/Desktop/\nJPG\ntrue\nfalse\n\ntrue\n");
    prefsModule::getPrefs();
    ASSERT_EQ(App()->fileName, "scr\0een"s);
    const struct {
        const char* mode;
        const char* saveAs;
        bool caption;
        std::vector<std::string> messages;
    } cases[] = {
        {"windowBtn", "false", false, {CouldNotSave}},
        {"sectionBtn", "false", true, {CouldNotSave, NoPicture}},
        {"screenBtn", "false", false, {CouldNotSave}},
        {"windowBtn", "true", false, {CouldNotSave}},
        {"sectionBtn", "true", true, {NoPicture}},
    };
    // Across modes and both saveAs values nothing is captured: the save message appears except
    // with saveAs and a caption tick, where only the no-picture message appears, as for any
    // capture that did not happen.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " saveAs " + c.saveAs + (c.caption ? " caption" : ""));
        Dialogs().Clear();
        App()->saveAs = c.saveAs;
        Click({c.mode});
        // The box is clicked only when its tick differs from the case, since the mode click may
        // already have cleared it.
        if (window->captionBtn()->Value() != c.caption)
            Click({"captionBtn"});
        Click({"captureBtn"});
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr);
    }
    EXPECT_TRUE(fs::is_empty(Desktop()));
}

TEST_F(captureBtnTest, ANameHoldingASlashIsRefusedBeforeAnyCommand)
{
    // A slash in the base name or in the type token is refused before any command runs, yet each
    // click still advances Num, from 1 to 3.
    for (const auto& [fileName, fileType] : {std::pair{"a/b", "JPG"}, std::pair{"screen", "x/png"}}) {
        Dialogs().Clear();
        App()->fileName = fileName;
        App()->fileType = fileType;
        Click({"screenBtn", "captureBtn"});
        EXPECT_EQ(Messages(), std::vector<std::string>{RefusedNameMessage});
    }
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(App()->Num, 3);
}

// A number already taken on the Desktop or in the destination is skipped, so this first capture
// takes 3 and both earlier files keep their contents.
TEST_F(captureBtnTest, ACaptureNeverTakesTheNameOfAnEarlierFile)
{
    const auto dest = UseDestination();
    WriteFile(Desktop() / "screen1.JPG", "yesterday on the desktop");
    WriteFile(dest / "screen2.JPG", "yesterday, filed");
    Click({"windowBtn", "captureBtn"});
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -iW ~/Desktop/'screen3.JPG'"});
    EXPECT_EQ(ReadFile(Desktop() / "screen1.JPG"), "yesterday on the desktop");
    EXPECT_EQ(ReadFile(dest / "screen2.JPG"), "yesterday, filed");
    EXPECT_EQ(FormatOfFile(dest / "screen3.JPG"), "JPEG");
    EXPECT_EQ(App()->Num, 4) << "Num - 1 names the capture after the click";
}

// No mode is selected, so the placed Desktop file is filed as the capture; the destination's file
// of the same name blocks the move, both files stay unchanged, the message names the file on the
// Desktop, and no editor opens.
TEST_F(captureBtnTest, ARefusedMoveIsToldAndTheCaptureStaysOnTheDesktop)
{
    // With no mode selected nothing is skipped: the file on the Desktop is
    // filed, but the destination already holds one of that name.
    const auto dest = UseDestination();
    fs::copy_file(FixtureCapturePath(), Desktop() / "screen1.png");
    WriteFile(dest / "screen1.png", "filed earlier");
    App()->fileType = "png";
    Click({"captionBtn", "captureBtn"});
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("still on your Desktop as screen1.png"), std::string::npos) << Messages()[0];
    EXPECT_EQ(ReadFile(dest / "screen1.png"), "filed earlier");
    EXPECT_EQ(ReadFile(Desktop() / "screen1.png"), ReadFile(FixtureCapturePath()));
    EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr);
}
