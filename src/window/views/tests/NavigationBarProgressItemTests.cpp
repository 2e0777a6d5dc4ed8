/*
 * Checks the fill rectangle, active state and default tool tip of a progress item over a table of
 * values, with a fresh item of 100 by 20 pixels for each row so that no state carries over.
 */
#include "VLNavigationBarProgressItem.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

TEST(VLNavigationBarProgressItem, theFillIsTheShareDoneHeldWithinTheItem)
{
    using Style = VLNavigationBarProgressItem::ProgressStyle;
    const struct {
        double current, maximum;
        Style style;
        QRect fill;
    } cases[] = {
        {5, 0, Style::Default, {}},                  // inactive whatever the current value
        {0, 10, Style::Default, {0, 0, 0, 20}},      // active, nothing done yet
        {5, 10, Style::Default, {0, 0, 50, 20}},
        {10, 10, Style::Line, {0, 18, 100, 2}},      // a full strip along the bottom edge
        {25, 10, Style::Bordered, {0, 0, 100, 20}},  // past the maximum: never wider than the item
        {-3, 10, Style::Default, {0, 0, 0, 20}},
        {NAN, 10, Style::Default, {0, 0, 0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.maximum);
        VLNavigationBarProgressItem item;
        item.resize(100, 20);
        item.setProgressStyle(c.style);
        item.setMaxProgressValue(c.maximum);
        item.setCurrentProgressValue(c.current);
        EXPECT_EQ(item.isActive(), c.maximum > 0);
        // The fill is the share done of 100 pixels: 5 of 10 gives 50, 25 of 10 is held at 100, and
        // -3 and NAN give 0. An inactive item has a null rectangle, an active one with nothing
        // done keeps its height of 20.
        EXPECT_EQ(item.progressRect(), c.fill);
        EXPECT_FALSE(item.grab().toImage().isNull());
    }
    VLNavigationBarProgressItem item;
    EXPECT_EQ(item.toolTip(), "Cloning Repositories");
}
