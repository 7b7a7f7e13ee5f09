/*
 * Checks setUpCaptionWindow, which opens the caption editor on a captured picture: how the window,
 * caption field, buttons and canvas are sized and placed from the picture's size and the screen's
 * available area, that the canvas receives its own copy of the picture, and that a second call
 * reuses the editor already open. Filled builds solid pictures of a chosen size so any pixel read
 * back shows their colour, and Filed is the one bound capture every call is given.
 */
#include "tests/support/Pixels.h"
#include "tests/support/SystemTest.h"

#include "caption/captionWindow.h"
#include "capture/setUpCaptionWindow.h"
#include "platform/graphics/Graphics.h"
#include "platform/headless/UserActions.h"

#include <algorithm>

namespace {

Ref<Picture> Filled(int width, int height, Color color)
{
    auto picture = NewPicture(width, height, 32);
    picture->Graphics()->SetForeColor(color);
    picture->Graphics()->FillRect(0, 0, width, height);
    return picture;
}

// Shared by every test, so only the picture changes between calls.
const BoundCapture Filed{BoundCapture::Filed, "screen1.png", "png", "/tmp/"};

}

class setUpCaptionWindowTest : public SystemTest {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        StartApplication();
    }
};

TEST_F(setUpCaptionWindowTest, TheEditorIsFittedToThePicture)
{
    const struct {
        int pictureWidth, pictureHeight;
        int windowWidth, windowHeight;
        int fieldWidth, fieldTop, cancelLeft, saveLeft, buttonTop, canvasHeight;
    } cases[] = {
        // The width is raised to 200 for a narrow picture.
        {100, 50, 200, 175, 100, 66, 10, 110, 101, 75},
        {800, 600, 830, 725, 800, 616, 640, 740, 651, 625},
        // Below the window's smallest width the width read back is that
        // smallest width, so the raise to 200 still happens.
        {10, 10, 200, 135, 10, 26, 10, 110, 61, 35},
    };
    for (const auto& c : cases) {
        setUpCaptionWindow(Filled(c.pictureWidth, c.pictureHeight, RGB(0, 0, 255)), Filed);
        auto editor = captionWindow();
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(editor->Width(), c.windowWidth) << c.pictureWidth;
        EXPECT_EQ(editor->Height(), c.windowHeight) << c.pictureWidth;
        EXPECT_EQ(editor->captionField()->Width(), c.fieldWidth) << c.pictureWidth;
        EXPECT_EQ(editor->captionField()->Top(), c.fieldTop) << c.pictureWidth;
        EXPECT_EQ(editor->captionField()->Left(), 17) << c.pictureWidth;
        EXPECT_EQ(editor->CancelBtn()->Left(), c.cancelLeft) << c.pictureWidth;
        EXPECT_EQ(editor->saveBtn()->Left(), c.saveLeft) << c.pictureWidth;
        EXPECT_EQ(editor->CancelBtn()->Top(), c.buttonTop) << c.pictureWidth;
        EXPECT_EQ(editor->saveBtn()->Top(), c.buttonTop) << c.pictureWidth;
        EXPECT_EQ(editor->Canvas1()->Height(), c.canvasHeight) << c.pictureWidth;
        EXPECT_EQ(editor->Canvas1()->Width(), 606) << "the canvas keeps its designed width";
        EXPECT_EQ(editor->Canvas1()->Left(), 17);
        EXPECT_EQ(editor->Canvas1()->Top(), 14);
    }
}

// The editor keeps within the screen's available area, leaving 160 columns
// and 200 rows of it free for where it stands and what its menu bar and the
// window manager add around it: it shows as much of the picture, from the
// top-left corner, as leaves room for the field and the buttons below it.
// The canvas ends above the field when the picture is cut short, and keeps
// its designed width.
TEST_F(setUpCaptionWindowTest, AnEditorThatWouldPassTheScreensAvailableAreaShowsThePartOfThePictureThatFits)
{
    const struct {
        const char* what;
        ScreenArea area;
        int pictureWidth, pictureHeight;
        int windowWidth, windowHeight;
        int fieldWidth, fieldTop, cancelLeft, saveLeft, buttonTop, canvasHeight;
    } cases[] = {
        {"a capture of the whole screen", {1280, 800}, 1280, 800, 1120, 600, 1090, 491, 930, 1030, 526, 475},
        {"a section almost as large", {1280, 800}, 1240, 760, 1120, 600, 1090, 491, 930, 1030, 526, 475},
        {"a tall, narrow section", {1280, 800}, 300, 700, 330, 600, 300, 491, 140, 240, 526, 475},
        {"a wide, low section", {1280, 800}, 1500, 100, 1120, 225, 1090, 116, 930, 1030, 151, 125},
        {"a capture that just fits", {990, 925}, 800, 600, 830, 725, 800, 616, 640, 740, 651, 625},
        {"a capture one pixel too large each way", {989, 924}, 800, 600, 829, 724, 799, 615, 639, 739, 650, 599},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Backend().SetAvailableScreenArea(c.area);
        setUpCaptionWindow(Filled(c.pictureWidth, c.pictureHeight, RGB(0, 0, 255)), Filed);
        auto editor = captionWindow();
        EXPECT_EQ(editor->Width(), c.windowWidth);
        EXPECT_EQ(editor->Height(), c.windowHeight);
        EXPECT_EQ(editor->captionField()->Width(), c.fieldWidth);
        EXPECT_EQ(editor->captionField()->Top(), c.fieldTop);
        EXPECT_EQ(editor->CancelBtn()->Left(), c.cancelLeft);
        EXPECT_EQ(editor->saveBtn()->Left(), c.saveLeft);
        EXPECT_EQ(editor->CancelBtn()->Top(), c.buttonTop);
        EXPECT_EQ(editor->saveBtn()->Top(), c.buttonTop);
        EXPECT_EQ(editor->Canvas1()->Height(), c.canvasHeight);
        EXPECT_EQ(editor->Canvas1()->Width(), 606);
        // The canvas may end above the field but never lies over it, whether it is cut short or as
        // tall as the picture.
        EXPECT_LE(editor->Canvas1()->Top() + std::min(c.canvasHeight, c.pictureHeight), c.fieldTop)
            << "no part of the picture lies over the field";
        auto backdrop = editor->Canvas1()->Backdrop();
        ASSERT_TRUE(backdrop);
        // Only what is shown is cut; the backdrop keeps the full capture size.
        EXPECT_EQ(backdrop->Width(), c.pictureWidth) << "the canvas holds the whole capture";
        EXPECT_EQ(backdrop->Height(), c.pictureHeight);
    }
}

TEST_F(setUpCaptionWindowTest, TheCanvasGetsACopyOfThePicture)
{
    auto capture = Filled(300, 200, RGB(0, 0, 255));
    setUpCaptionWindow(capture, Filed);
    auto backdrop = captionWindow()->Canvas1()->Backdrop();
    ASSERT_TRUE(backdrop);
    // The backdrop is a separate picture with the same size and colour as the capture.
    EXPECT_NE(backdrop, capture);
    EXPECT_EQ(backdrop->Width(), 300);
    EXPECT_EQ(backdrop->Height(), 200);
    EXPECT_EQ(PixelAt(*backdrop, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(*backdrop, 299, 199), RGB(0, 0, 255));

    backdrop->Graphics()->SetForeColor(RGB(255, 255, 255));
    backdrop->Graphics()->FillRect(0, 175, 300, 25);
    // A white band drawn into the backdrop's lower rows must leave the capture blue at a point
    // inside that band.
    EXPECT_EQ(PixelAt(*capture, 10, 190), RGB(0, 0, 255)) << "drawing into the copy leaves the capture";
}

TEST_F(setUpCaptionWindowTest, ASecondSetUpReusesTheOpenEditor)
{
    setUpCaptionWindow(Filled(300, 200, RGB(0, 0, 255)), Filed);
    auto editor = captionWindow();
    user::Type(editor, "captionField", "first caption");
    // The second call keeps the same editor and the typed caption but replaces the backdrop with
    // the new red picture and refits the width to 400 + 30.
    setUpCaptionWindow(Filled(400, 100, RGB(255, 0, 0)), Filed);
    EXPECT_EQ(captionWindow(), editor);
    EXPECT_EQ(editor->captionField()->Text(), "first caption");
    EXPECT_EQ(editor->Canvas1()->Backdrop()->Width(), 400);
    EXPECT_EQ(PixelAt(*editor->Canvas1()->Backdrop(), 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(editor->Width(), 430);
}
