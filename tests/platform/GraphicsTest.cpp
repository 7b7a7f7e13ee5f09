/*
 * Tests pictures and their Graphics pixel by pixel. It covers the colour and alpha a new picture
 * starts with, the sizes it refuses, and that a picture keeps one Graphics whose settings persist.
 * It also checks where rectangles, lines, copied pictures and text land. Coordinates are column
 * then row.
 */
#include "tests/support/HeadlessTest.h"
#include "tests/support/Pixels.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"

using GraphicsTest = HeadlessTest;

namespace {
const Color White = RGB(255, 255, 255);
const Color Black = RGB(0, 0, 0);
}

TEST_F(GraphicsTest, NewPictureIsOpaqueWhiteAtDepth32)
{
    auto picture = NewPicture(3, 2, 32);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_EQ(PixelAt(*picture, 2, 1), White);
    EXPECT_EQ(AlphaAt(*picture, 2, 1), 255);
    // A depth of 0 gives a transparent picture, where 32 gives an opaque one.
    EXPECT_EQ(AlphaAt(*NewPicture(3, 2, 0), 0, 0), 0);
}

TEST_F(GraphicsTest, NewPictureRefusesImpossibleSizes)
{
    EXPECT_FALSE(NewPicture(0, 10, 32));
    EXPECT_FALSE(NewPicture(10, -1, 32));
    EXPECT_FALSE(NewPicture(32001, 10, 32));
    // Depth 16 is refused even at a valid size.
    EXPECT_FALSE(NewPicture(10, 10, 16));
}

TEST_F(GraphicsTest, TheGraphicsKeepsItsSettingsBetweenCalls)
{
    auto picture = NewPicture(4, 4, 32);
    picture->Graphics()->SetForeColor(RGB(1, 2, 3));
    picture->Graphics()->SetTextFont("Helvetica");
    // Each call returns the same Graphics, which is why settings made through one call are seen by
    // the next.
    EXPECT_EQ(picture->Graphics(), picture->Graphics());
    EXPECT_EQ(picture->Graphics()->ForeColor(), RGB(1, 2, 3));
    EXPECT_EQ(picture->Graphics()->TextFont(), "Helvetica");
}

TEST_F(GraphicsTest, RectanglesAndLinesArePixelExact)
{
    auto picture = NewPicture(10, 10, 32);
    auto g = picture->Graphics();
    g->SetForeColor(Black);
    // Left 2, top 3, width 4 and height 2 fill columns 2 to 5 and rows 3 to 4.
    g->FillRect(2, 3, 4, 2);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(PixelAt(*picture, x, y), inside ? Black : White) << x << "," << y;
        }
    }
    g->SetForeColor(RGB(255, 0, 0));
    // All ten columns of row 8 turn red while rows 7 and 9 stay white, so the line is one pixel
    // thick.
    g->DrawLine(0, 8, 10, 8);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(PixelAt(*picture, x, 8), RGB(255, 0, 0)) << x;
        EXPECT_EQ(PixelAt(*picture, x, 7), White) << x;
        EXPECT_EQ(PixelAt(*picture, x, 9), White) << x;
    }
}

TEST_F(GraphicsTest, DrawPictureWithWholeSourceCopiesUnscaled)
{
    auto source = NewPicture(3, 2, 32);
    source->Graphics()->SetForeColor(RGB(0, 0, 255));
    source->Graphics()->FillRect(0, 0, 3, 2);
    auto target = NewPicture(5, 5, 32);
    // Whole-source sizes copy the 3-by-2 source unscaled to columns 1 to 3 and rows 2 to 3. The
    // pixels checked right of, below and left of that block stay white.
    target->Graphics()->DrawPicture(source, 1, 2, Graphics::WholeSource, Graphics::WholeSource, 0, 0,
                                    Graphics::WholeSource, Graphics::WholeSource);
    EXPECT_EQ(PixelAt(*target, 1, 2), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(*target, 3, 3), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(*target, 4, 3), White);
    EXPECT_EQ(PixelAt(*target, 1, 4), White);
    EXPECT_EQ(PixelAt(*target, 0, 2), White);
}

// The caption band: white over the bottom 25 rows, a black rule on its top
// row, and "Helvetica" 12 text whose baseline is row 293.
TEST_F(GraphicsTest, CaptionBandLandsOnItsRows)
{
    auto picture = NewPicture(400, 300, 32);
    auto g = picture->Graphics();
    g->SetForeColor(RGB(0, 128, 0));
    g->FillRect(0, 0, 400, 300);
    g->SetForeColor(White);
    g->FillRect(0, 275, 400, 25);
    g->SetTextFont("Helvetica");
    g->SetTextSize(12);
    g->SetForeColor(Black);
    // Drawn after the white fill, so row 275 is black across the band's top.
    g->DrawLine(0, 275, 400, 275);
    g->DrawString("HHHH", 173, 293);

    EXPECT_EQ(PixelAt(*picture, 0, 274), RGB(0, 128, 0));
    for (int x : {0, 200, 399})
        EXPECT_EQ(PixelAt(*picture, x, 275), Black) << x;
    EXPECT_EQ(PixelAt(*picture, 5, 276), White);
    EXPECT_EQ(PixelAt(*picture, 399, 299), White);

    // Capital letters stand on the baseline row: their lowest inked row is the
    // one above it, and they are about 9 pixels (the cap height of a 12-pixel
    // face) tall.
    int lowest = -1;
    // Start values no inked pixel can reach; the scan begins at row 276 so the black rule is not
    // counted.
    int highest = 300;
    int leftmost = 400;
    for (int y = 276; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (InkAt(*picture, x, y) > 128) {
                lowest = std::max(lowest, y);
                highest = std::min(highest, y);
                leftmost = std::min(leftmost, x);
            }
        }
    }
    EXPECT_EQ(lowest, 292);
    EXPECT_NEAR(293 - highest, 9, 1);
    // The first inked column is about one past the x of 173 given to DrawString.
    EXPECT_NEAR(leftmost, 174, 1);
}
