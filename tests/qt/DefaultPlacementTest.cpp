/*
 * Checks where DefaultPlace puts a new window, given the available area, the place of the last
 * window, if any, and the new window's size.
 */
#include "platform/qt/DefaultPlacement.h"

#include <gtest/gtest.h>

// Where windows of the default placement open on a screen whose available
// area starts below a 30-pixel panel.

TEST(DefaultPlacementTest, TheFirstOpensAtTheMarginAndEachFurtherOneAStepDownAndRight)
{
    const QRect available(0, 30, 1280, 994);
    const QSize size(245, 375);
    // The expected places: the margin is 48 from the area's left and top edges (30 + 48 = 78), and
    // each step adds 28 to both. 1035 + 245 = 1280 just fits. 1036 would reach 1281, and 650 + 375
    // = 1025 passes the bottom at 1024, so each of those goes back to the margin.
    const struct {
        const char* when;
        std::optional<QPoint> last;
        QSize size;
        QPoint place;
    } cases[] = {
        {"the first window", std::nullopt, size, {48, 78}},
        {"the second", QPoint(48, 78), size, {76, 106}},
        {"one that just fits at the right edge", QPoint(1007, 78), size, {1035, 106}},
        {"one that would reach past the right edge", QPoint(1008, 78), size, {48, 78}},
        {"one that would reach past the bottom", QPoint(100, 622), size, {48, 78}},
        {"one larger than the area", std::nullopt, QSize(2000, 2000), {48, 78}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultPlace(available, c.last, c.size), c.place) << c.when;
}
