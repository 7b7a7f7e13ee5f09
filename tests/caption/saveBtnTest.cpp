/*
 * Drives the caption editor's Save through whole captures. SetUp writes a 400 x 300 green scene
 * that every capture returns. CaptureWithCaption clicks through a window capture with the caption
 * box ticked and returns the editor it opened, and Save types a caption and clicks the button.
 * Captioned reopens the written file and checks pixels for the scene, a black rule, a white band
 * and the caption's ink, using Near to allow for JPEG loss. The tests cover the direct save over
 * the filed capture, the save dialog that replaces the Desktop capture, cancelled and failed
 * writes, unknown format tokens, and the editor staying bound to its own capture when settings or
 * later captures change.
 */
#include "tests/support/CaptureTest.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Pixels.h"

#include "caption/captionWindow.h"
#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"

#include <QImage>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// These are the exact texts the editor shows; the tests compare Messages() against them word for
// word.
const char* const SaveFailed = "Save Failed!";
const char* const NoTarget = "For some reason a file type was not selected. Try setting your preferences again.";
const char* const NothingToSave = "Something went horribly wrong and I couldn't save it. Sorry.";

// Two colours count as near when each channel differs by at most 40. For example, (10, 140, 5) is
// near (0, 128, 0), since 10, 12 and 5 are all within 40. This margin absorbs JPEG's losses.
bool Near(Color a, Color b)
{
    return std::abs(a.Red() - b.Red()) <= 40 && std::abs(a.Green() - b.Green()) <= 40
           && std::abs(a.Blue() - b.Blue()) <= 40;
}

}

// The editor's Save after a real run of the capture pipeline: the stand-in
// capture tool writes a 400 x 300 green scene.
class saveBtnTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        // Each test starts with the scene saved as a PNG in the home folder and the capture set to
        // return it, so every capture yields the same 400 x 300 picture.
        const auto scene = Home() / "scene.png";
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor(0, 128, 0));
        // ASSERT stops SetUp if the scene can't be written, because every pixel check depends on
        // it.
        ASSERT_TRUE(image.save(QString::fromStdString(scene.string()), "PNG"));
        CaptureWillWrite(scene.string());
    }

    static Ref<class captionWindow> Editor()
    {
        // Returns the open editor, or null once it has closed; the tests use this to see whether
        // Save closed the window.
        return std::dynamic_pointer_cast<class captionWindow>(GetImplicitWindow(captionWindow::RegisteredClassName));
    }

    // A window capture with "Add caption after capture" ticked; the editor
    // that it opens.
    Ref<class captionWindow> CaptureWithCaption()
    {
        Click({"windowBtn"});
        // A click toggles the caption box, so it is clicked only when unticked; calling this again
        // in a loop keeps it ticked.
        if (!window->captionBtn()->Value())
            Click({"captionBtn"});
        Click({"captureBtn"});
        // This is null if the capture opened no editor, and every caller asserts against that.
        return Editor();
    }

    static void Save(const Ref<class captionWindow>& editor, const std::string& caption)
    {
        // Typing adds to whatever the field already holds before saveBtn's Action runs.
        user::Type(editor, "captionField", caption);
        user::Click(editor, "saveBtn");
    }

    // Whether the file holds the scene with a caption band: the scene above
    // it, the black rule on row 275, the white band and the caption's ink
    // where a 10-character caption goes. JPEG's losses are allowed for.
    static testing::AssertionResult Captioned(const fs::path& file)
    {
        auto item = GetFolderItem(file.string());
        // A missing file, or one that opens as no picture, gives a failure result and no
        // dereference.
        auto picture = item ? item->OpenAsPicture() : nullptr;
        if (!picture)
            return testing::AssertionFailure() << file << " holds no picture";
        // The saved picture keeps the scene's size: the band is drawn inside the 300 rows, not
        // added below them.
        if (picture->Width() != 400 || picture->Height() != 300)
            return testing::AssertionFailure() << file << " is " << picture->Width() << " x " << picture->Height();
        // Rows 150 and 273 must still be scene green, so the band begins below row 273.
        if (!Near(PixelAt(*picture, 200, 150), RGB(0, 128, 0)) || !Near(PixelAt(*picture, 200, 273), RGB(0, 128, 0)))
            return testing::AssertionFailure() << "the scene is gone above the band";
        // The rule is checked at both edges and in the middle, so it must span the full width.
        for (int x : {0, 200, 399}) {
            if (!Near(PixelAt(*picture, x, 275), RGB(0, 0, 0)))
                return testing::AssertionFailure() << "no rule at " << x;
        }
        // Two points of the band, on either side of where the caption sits, must be white.
        if (!Near(PixelAt(*picture, 5, 290), RGB(255, 255, 255)) || !Near(PixelAt(*picture, 395, 280), RGB(255, 255, 255)))
            return testing::AssertionFailure() << "the band is not white";
        // Counts inked pixels in a 100 x 10 box (x from 170 to 269, y from 283 to 292) around the
        // centred caption. At least 20 of those 1000 pixels must have ink above 128.
        int inked = 0;
        for (int y = 283; y < 293; ++y) {
            for (int x = 170; x < 270; ++x)
                inked += InkAt(*picture, x, y) > 128 ? 1 : 0;
        }
        if (inked < 20)
            return testing::AssertionFailure() << "no caption in the band";
        return testing::AssertionSuccess();
    }
};

TEST_F(saveBtnTest, TheDirectSaveWritesTheCaptionedPictureOverTheFiledCapture)
{
    // Each token maps to the format the written file must have; "jpg" and "JPG" both give JPEG.
    const struct {
        const char* fileType;
        const char* format;
    } cases[] = {{"pct", "PICT"}, {"jpg", "JPEG"}, {"JPG", "JPEG"}, {"png", "PNG"}};
    const auto dest = UseDestination();
    for (const auto& c : cases) {
        App()->fileType = c.fileType;
        auto editor = CaptureWithCaption();
        ASSERT_TRUE(editor) << c.fileType;
        EXPECT_EQ(editor->saveBtn()->Caption(), "Save");
        const std::int32_t num = App()->Num;
        // The capture has already advanced Num, so the filed name uses Num - 1; for example, Num 2
        // gives screen1.pct.
        const std::string name = "screen" + std::to_string(num - 1) + "." + c.fileType;
        ASSERT_TRUE(fs::exists(dest / name)) << "filed before the editor opened";
        // Before Save the filed file holds only the scene, so Captioned must fail.
        EXPECT_FALSE(Captioned(dest / name));

        Save(editor, "HELLO WORL");
        EXPECT_EQ(FormatOfFile(dest / name), c.format) << c.fileType;
        EXPECT_TRUE(Captioned(dest / name)) << c.fileType;
        // A direct save writes nothing to the Desktop and leaves Num where the capture put it.
        EXPECT_FALSE(fs::exists(Desktop() / name));
        EXPECT_FALSE(Editor()) << "the editor closed";
        EXPECT_EQ(App()->Num, num);
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
}

// On a screen too small for the fitted editor, the editor shows only the
// top-left part of the scene; Save still stamps the band into the whole
// capture and writes all of it.
TEST_F(saveBtnTest, AnEditorShowingPartOfTheCaptureSavesTheWholeCapture)
{
    // A 600 x 500 screen is smaller than the fitted editor needs, so the canvas shows fewer than
    // the scene's 300 rows.
    Backend().SetAvailableScreenArea({600, 500});
    const auto dest = UseDestination();
    App()->fileType = "png";
    auto editor = CaptureWithCaption();
    ASSERT_TRUE(editor);
    ASSERT_LT(editor->Canvas1()->Height(), 300) << "the editor shows part of the scene";
    Save(editor, "HELLO WORL");
    EXPECT_TRUE(Captioned(dest / "screen1.png"));
    EXPECT_FALSE(Editor()) << "the editor closed";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(saveBtnTest, TheDialogSaveWritesTheChosenFileAndThenRemovesTheDesktopCapture)
{
    const struct {
        const char* fileType;
        const char* filter;
        const char* format;
    } cases[] = {{"pct", "image/pict", "PICT"}, {"JPG", "image/jpeg", "JPEG"}, {"png", "image/png", "PNG"}};
    // With saveAs "true" the capture waits on the Desktop, and Save opens a dialog.
    App()->saveAs = "true";
    for (const auto& c : cases) {
        App()->fileType = c.fileType;
        auto editor = CaptureWithCaption();
        ASSERT_TRUE(editor) << c.fileType;
        EXPECT_EQ(editor->saveBtn()->Caption(), "Save As...");
        const std::string name = "screen" + std::to_string(App()->Num - 1) + "." + c.fileType;
        ASSERT_TRUE(fs::exists(Desktop() / name));
        const auto chosen = Home() / (std::string("chosen.") + c.fileType);
        // The answer is queued before Save so that the dialog returns this path.
        Dialogs().AnswerSaveDialog(chosen.string());

        Save(editor, "HELLO WORL");
        ASSERT_FALSE(Dialogs().SaveRequests().empty());
        // The dialog's filter follows the file type, and the proposed name is the Desktop
        // capture's own name.
        EXPECT_EQ(Dialogs().SaveRequests().back().filter.name, c.filter);
        EXPECT_EQ(Dialogs().SaveRequests().back().proposedName, name);
        EXPECT_EQ(FormatOfFile(chosen), c.format) << c.fileType;
        EXPECT_TRUE(Captioned(chosen)) << c.fileType;
        // Once the chosen file is written, the Desktop copy is removed.
        EXPECT_FALSE(fs::exists(Desktop() / name)) << c.fileType;
        EXPECT_FALSE(Editor());
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(saveBtnTest, ACancelledDialogShowsTheFormatsMessageAndKeepsTheDesktopCapture)
{
    const struct {
        const char* fileType;
        const char* message;
    } cases[] = {
        {"pct", "I tried to make your PICT but something when horribly wrong."},
        {"jpg", "I tried to make your JPG but something when horribly wrong."},
        {"png", "I tired to make your PNG but something when horribly wrong."},
    };
    App()->saveAs = "true";
    for (const auto& c : cases) {
        // Clear empties the recorded requests and messages, so each case sees only its own.
        Dialogs().Clear();
        App()->fileType = c.fileType;
        auto editor = CaptureWithCaption();
        ASSERT_TRUE(editor) << c.fileType;
        const std::string name = "screen" + std::to_string(App()->Num - 1) + "." + c.fileType;
        const std::string before = ReadFile(Desktop() / name);

        // No answer is queued, so the dialog is cancelled; the message names the format, and the
        // Desktop capture stays byte for byte.
        Save(editor, "HELLO WORL");
        EXPECT_EQ(Dialogs().SaveRequests().size(), 1u);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(ReadFile(Desktop() / name), before) << c.fileType;
        EXPECT_FALSE(Editor()) << c.fileType;
    }
}

TEST_F(saveBtnTest, AnyOtherFormatTokenSavesNothingAndSaysNothing)
{
    const auto dest = UseDestination();
    // "gif" is none of pct, jpg or png, so with either saveAs value Save writes neither the
    // Desktop capture nor a filed copy, shows nothing and opens no dialog.
    App()->fileType = "gif";
    for (const char* saveAs : {"false", "true"}) {
        App()->saveAs = saveAs;
        auto editor = CaptureWithCaption();
        ASSERT_TRUE(editor) << saveAs;
        const std::string name = "screen" + std::to_string(App()->Num - 1) + ".gif";
        const std::string before = ReadFile(Desktop() / name);
        Save(editor, "HELLO WORL");
        EXPECT_EQ(ReadFile(Desktop() / name), before) << saveAs;
        EXPECT_FALSE(fs::exists(dest / name)) << saveAs;
        EXPECT_FALSE(Editor()) << saveAs;
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
}

TEST_F(saveBtnTest, CancelAndTheCloseBoxLeaveTheCaptureWhereThePipelineLeftIt)
{
    const auto dest = UseDestination();
    const struct {
        const char* saveAs;
        const char* how;
    } cases[] = {{"false", "Cancel"}, {"false", "close box"}, {"true", "Cancel"}, {"true", "close box"}};
    for (const auto& c : cases) {
        App()->saveAs = c.saveAs;
        auto editor = CaptureWithCaption();
        ASSERT_TRUE(editor) << c.how;
        const std::int32_t num = App()->Num;
        const std::string name = "screen" + std::to_string(num - 1) + ".JPG";
        // With saveAs "false" the pipeline has filed the capture in the destination; with "true"
        // it waits on the Desktop. The default type gives the .JPG name.
        const fs::path file = std::string(c.saveAs) == "false" ? dest / name : Desktop() / name;
        const std::string before = ReadFile(file);
        user::Type(editor, "captionField", "never stamped");
        if (std::string(c.how) == "Cancel")
            user::Click(editor, "CancelBtn");
        else
            user::CloseBox(editor);
        EXPECT_FALSE(Editor()) << c.how;
        // Neither Cancel nor the close box stamps the typed caption or moves Num.
        EXPECT_EQ(ReadFile(file), before) << c.saveAs << " " << c.how;
        EXPECT_EQ(App()->Num, num);
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
}

TEST_F(saveBtnTest, TheEditorStaysBoundToTheFiledCaptureItShows)
{
    const auto dest = UseDestination();
    auto editor = CaptureWithCaption();
    ASSERT_TRUE(editor);
    // While the editor is open: another capture, without a caption, and the
    // settings changed as the preferences window would change them.
    Click({"captionBtn", "captureBtn"});
    ASSERT_TRUE(fs::exists(dest / "screen2.JPG"));
    const std::string second = ReadFile(dest / "screen2.JPG");
    const auto elsewhere = Home() / "elsewhere";
    fs::create_directories(elsewhere);
    WriteFile(elsewhere / "screen1.JPG", "not this capture");
    // The destination, type and saveAs change after the editor opened, and Save must not follow
    // them.
    App()->destFolder = elsewhere.string() + "/";
    App()->fileType = "png";
    App()->saveAs = "true";

    // Save writes over screen1.JPG in the first destination as JPEG with no dialog. It leaves the
    // second capture and the decoy in elsewhere untouched and creates no png.
    Save(editor, "HELLO WORL");
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
    EXPECT_EQ(FormatOfFile(dest / "screen1.JPG"), "JPEG");
    EXPECT_TRUE(Captioned(dest / "screen1.JPG"));
    EXPECT_EQ(ReadFile(dest / "screen2.JPG"), second);
    EXPECT_EQ(ReadFile(elsewhere / "screen1.JPG"), "not this capture");
    EXPECT_FALSE(fs::exists(elsewhere / "screen1.png"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(saveBtnTest, TheEditorStaysBoundToTheDesktopCaptureItShows)
{
    const auto dest = UseDestination();
    App()->saveAs = "true";
    auto editor = CaptureWithCaption();
    ASSERT_TRUE(editor);
    // These settings change after the editor opened; the editor keeps the dialog path and the JPG
    // type of its own capture.
    App()->saveAs = "false";
    App()->fileType = "png";
    Click({"captionBtn", "captureBtn"});
    ASSERT_TRUE(fs::exists(dest / "screen2.png"));
    const std::string second = ReadFile(dest / "screen2.png");

    const auto chosen = Home() / "chosen.JPG";
    Dialogs().AnswerSaveDialog(chosen.string());
    Save(editor, "HELLO WORL");
    ASSERT_EQ(Dialogs().SaveRequests().size(), 1u);
    // The dialog proposes the first capture's name, not anything from the png capture taken since.
    EXPECT_EQ(Dialogs().SaveRequests()[0].proposedName, "screen1.JPG");
    EXPECT_EQ(Dialogs().SaveRequests()[0].filter.name, "image/jpeg");
    EXPECT_EQ(FormatOfFile(chosen), "JPEG");
    EXPECT_TRUE(Captioned(chosen));
    EXPECT_FALSE(fs::exists(Desktop() / "screen1.JPG"));
    EXPECT_EQ(ReadFile(dest / "screen2.png"), second);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(saveBtnTest, ASecondCaptionedCaptureReusesAndRebindsTheOpenEditor)
{
    const auto dest = UseDestination();
    auto editor = CaptureWithCaption();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->saveBtn()->Caption(), "Save");
    user::Type(editor, "captionField", "HELLO ");
    const std::string first = ReadFile(dest / "screen1.JPG");

    // "TRUE" counts as true in any case, so this second capture waits on the Desktop as
    // screen2.JPG.
    App()->saveAs = "TRUE";
    Click({"captureBtn"});
    EXPECT_EQ(Editor(), editor) << "the open editor is used again";
    EXPECT_EQ(editor->saveBtn()->Caption(), "Save") << "its Open event does not run again";
    EXPECT_EQ(editor->captionField()->Text(), "HELLO ");
    ASSERT_TRUE(fs::exists(Desktop() / "screen2.JPG"));

    const auto chosen = Home() / "second.JPG";
    Dialogs().AnswerSaveDialog(chosen.string());
    // The typed text is added to "HELLO ", giving the 10-character "HELLO WORL" that Captioned's
    // ink box expects.
    Save(editor, "WORL");
    ASSERT_EQ(Dialogs().SaveRequests().size(), 1u);
    // Rebinding means Save now proposes screen2.JPG and deletes that Desktop file, while
    // screen1.JPG keeps its bytes.
    EXPECT_EQ(Dialogs().SaveRequests()[0].proposedName, "screen2.JPG");
    EXPECT_TRUE(Captioned(chosen));
    EXPECT_FALSE(fs::exists(Desktop() / "screen2.JPG"));
    EXPECT_EQ(ReadFile(dest / "screen1.JPG"), first) << "the first capture is no longer the editor's";
}

TEST_F(saveBtnTest, ADialogChoosingTheDesktopCaptureItselfKeepsTheCaptionedPicture)
{
    App()->saveAs = "true";
    auto editor = CaptureWithCaption();
    ASSERT_TRUE(editor);
    // The dialog answers with the Desktop capture's own path, so the captioned picture lands there
    // and is not then deleted as the Desktop copy.
    Dialogs().AnswerSaveDialog((Desktop() / "screen1.JPG").string());
    Save(editor, "HELLO WORL");
    EXPECT_EQ(FormatOfFile(Desktop() / "screen1.JPG"), "JPEG");
    EXPECT_TRUE(Captioned(Desktop() / "screen1.JPG"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(saveBtnTest, AFailedWriteDeletesNothingAndSaysSaveFailed)
{
    const auto dest = UseDestination();
    for (const char* fileType : {"pct", "jpg", "png"}) {
        Dialogs().Clear();
        App()->fileType = fileType;
        App()->saveAs = "false";
        auto editor = CaptureWithCaption();
        ASSERT_TRUE(editor) << fileType;
        const std::string filed = "screen" + std::to_string(App()->Num - 1) + "." + fileType;
        const std::string before = ReadFile(dest / filed);
        {
            // A full disk: nothing can be written.
            FileSizeLimit disk(100);
            // The limit is lifted when disk leaves scope at the closing brace, before the checks
            // below read any files.
            Save(editor, "HELLO WORL");
        }
        // The failed write shows SaveFailed, closes the editor and leaves the filed capture as it
        // was.
        EXPECT_EQ(Messages(), std::vector<std::string>{SaveFailed}) << fileType;
        EXPECT_EQ(ReadFile(dest / filed), before) << fileType;
        EXPECT_FALSE(Editor()) << fileType;

        Dialogs().Clear();
        App()->saveAs = "true";
        editor = CaptureWithCaption();
        ASSERT_TRUE(editor) << fileType;
        const std::string waiting = "screen" + std::to_string(App()->Num - 1) + "." + fileType;
        const std::string desktopBefore = ReadFile(Desktop() / waiting);
        // A folder where the file should go: nothing can be written there.
        const auto occupied = Home() / ("occupied." + std::string(fileType));
        fs::create_directories(occupied);
        // The dialog returns a path that is a directory, so the write there fails and the Desktop
        // capture is kept.
        Dialogs().AnswerSaveDialog(occupied.string());
        Save(editor, "HELLO WORL");
        EXPECT_EQ(Messages(), std::vector<std::string>{SaveFailed}) << fileType;
        EXPECT_EQ(ReadFile(Desktop() / waiting), desktopBefore) << fileType;
        EXPECT_TRUE(fs::is_directory(occupied));
        EXPECT_FALSE(Editor()) << fileType;
    }
}

TEST_F(saveBtnTest, WhenTheFiledCapturesFolderIsGoneTheEditorStaysOpenToTryAgain)
{
    const auto dest = UseDestination();
    auto editor = CaptureWithCaption();
    ASSERT_TRUE(editor);
    const auto away = Home() / "away";
    // Moving the destination away leaves the filed capture with no folder to write to.
    fs::rename(dest, away);

    Save(editor, "HELLO WORL");
    EXPECT_EQ(Messages(), std::vector<std::string>{NoTarget});
    EXPECT_EQ(Editor(), editor) << "the one path that keeps the editor open";
    EXPECT_FALSE(fs::exists(dest));

    // After the folder is restored, a second click saves without any new typing, because the
    // editor and its field stayed as they were.
    fs::rename(away, dest);
    Dialogs().Clear();
    user::Click(editor, "saveBtn");
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Captioned(dest / "screen1.JPG")) << "the band is drawn again over the same rows";
    EXPECT_FALSE(Editor());
}

TEST_F(saveBtnTest, ACaptureTooLargeToCopyOpensAnEditorThatCannotSave)
{
    const auto dest = UseDestination();
    App()->fileType = "png";
    // A picture too large to copy leaves the canvas with no backdrop. Save then reports
    // NothingToSave and leaves the filed capture identical to what the capture wrote.
    const auto wide = TooWidePicture();
    CaptureWillWrite(wide);
    auto editor = CaptureWithCaption();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->Canvas1()->Backdrop());
    user::Click(editor, "saveBtn");
    EXPECT_EQ(Messages(), std::vector<std::string>{NothingToSave});
    EXPECT_EQ(ReadFile(dest / "screen1.png"), ReadFile(wide)) << "the filed capture stays as it was";
    EXPECT_FALSE(Editor());
}
