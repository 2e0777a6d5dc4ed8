/*
 * Checks the smaller views and drawers against numbers worked out by hand: progress values, item
 * positions, icon rectangles, line geometry and single pixels. Each test builds its own view;
 * where geometry matters, the view is sized or shown before it is read, and where drawing matters,
 * it is rendered into an image that is then sampled. The line-number gutter gets its lines from a
 * fake delegate with fixed heights, so its rectangles do not depend on a font.
 */
#include "VLAutomaticLinkDetection.h"
#include "VLFileStatusDrawer.h"
#include "VLFileStatusIconDrawer.h"
#include "VLFullSizeContentView.h"
#include "VLGeneralViewStyles.h"
#include "VLItemsContainerView.h"
#include "VLLineNumberView.h"
#include "VLProgressBar.h"
#include "VLTextView.h"
#include "VLTimelineGraphView.h"
#include "VLViewStyles.h"

#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

TEST(VLProgressBar, showsTheShareOfTheMaximumAndIsBusyWithoutOne)
{
    VLProgressBar bar;
    // Values are scaled to 1000 steps: 1 of 4 is 250, and 9 of 4 below is held at 1000 instead of
    // running past the end.
    bar.updateCurrentValue(1, 4);
    EXPECT_EQ(bar.maximum(), 1000);
    EXPECT_EQ(bar.value(), 250);
    bar.updateCurrentValue(9, 4);
    EXPECT_EQ(bar.value(), 1000);
    // With no total there is no share to show, and a maximum of 0 is how Qt's progress bar is told
    // to look busy.
    bar.updateCurrentValue(3, 0);
    EXPECT_EQ(bar.maximum(), 0);
}

TEST(VLItemsContainerView, tiedEdgesKeepThePaddingAndTheGapLiesBetweenItems)
{
    struct Case {
        int mask;
        int firstLeft;
        bool lastAtRight;
    };
    // Bit 4 ties the first item to the left edge and bit 8 the last one to the right, so 12 ties
    // both. A firstLeft of -1 means that the exact position is not fixed, only that it lies beyond
    // the padding.
    for (const Case& c : {Case{12, 8, true}, Case{4, 8, false}, Case{8, -1, true}}) {
        VLItemsContainerView container;
        container.setPadding(QSize(8, 0));
        container.setLayoutOptionsMask(c.mask);
        auto* first = new QPushButton("One");
        auto* second = new QPushButton("Two");
        container.addSubview(first);
        container.addSubview(second);
        container.resize(400, 40);
        container.show();
        // Lays the items out at once; without it the positions read below could be those from
        // before the layout ran.
        container.layout()->activate();
        if (c.firstLeft >= 0)
            EXPECT_EQ(first->x(), c.firstLeft) << c.mask;
        else
            EXPECT_GT(first->x(), 8) << c.mask;
        // QRect::right() is x + width - 1, so the 1 gives the true edge and the 8 is the gap. The
        // same sum, with the padding as its 8, reaches 400 only when the last item is tied to the
        // right.
        EXPECT_EQ(second->x(), first->geometry().right() + 1 + 8) << c.mask;
        EXPECT_EQ(second->geometry().right() + 1 + 8 == 400, c.lastAtRight) << c.mask;
        EXPECT_EQ(first->geometry().center().y(), container.rect().center().y()) << c.mask;
    }
}

TEST(VLItemsContainerView, equalSizeGivesEveryItemTheWidthOfTheWidest)
{
    VLItemsContainerView container;
    container.setLayoutOptionsMask(VLItemsContainerView::EqualSize | 12);
    auto* narrow = new QPushButton("A");
    auto* wide = new QPushButton("A much longer title");
    container.setSubviews({narrow, wide});
    container.show();
    container.layout()->activate();
    EXPECT_EQ(narrow->width(), wide->width());
    EXPECT_EQ(container.subviews().size(), 2);
}

TEST(VLFullSizeContentView, isFoundFromAnyDescendantAndReportsItsArea)
{
    VLFullSizeContentView content;
    // Declared after its parent, so it is destroyed first and leaves the parent's child list
    // before the parent would delete it.
    QWidget middle(&content);
    QWidget leaf(&middle);
    EXPECT_EQ(VLFullSizeContentView::enclosingFullSizeContentView(&leaf), &content);
    // The search begins above the given widget: a content view is not its own enclosing view.
    EXPECT_EQ(VLFullSizeContentView::enclosingFullSizeContentView(&content), nullptr);

    QRect reported;
    QObject::connect(&content, &VLFullSizeContentView::fullSizeLayoutContentRectDidChange,
                     [&](const QRect& rect) { reported = rect; });
    content.resize(300, 200);
    content.show();
    EXPECT_EQ(reported, QRect(0, 0, 300, 200));
}

TEST(detectAndAddLinks, replacesEachMarkedAddressByItsLabelAsALink)
{
    QTextEdit view;
    // A link is written as (address):[label]. The last pair has the same shape, but no address in
    // its parentheses, and must stay as typed.
    view.setPlainText("Check out our (https://example.com/start):[quick start guide] and the "
                      "(https://example.com/help):[help section] (not a link):[kept]");
    detectAndAddLinks(view);

    EXPECT_EQ(view.toPlainText(), "Check out our quick start guide and the help section (not a link):[kept]");
    QStringList hrefs;
    // A change of character format starts a new fragment, so walking the fragments of the single
    // block meets each link as a piece of its own, in text order.
    for (QTextBlock::iterator it = view.document()->firstBlock().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isAnchor()) {
            hrefs << format.anchorHref() + "=" + it.fragment().text();
            EXPECT_EQ(format.foreground().color(), VLViewStyles::general().linkColor);
        }
    }
    EXPECT_EQ(hrefs, (QStringList{"https://example.com/start=quick start guide",
                                  "https://example.com/help=help section"}));
    EXPECT_TRUE(view.textInteractionFlags() & Qt::LinksAccessibleByMouse);
}

TEST(VLFileStatusDrawer, leavesOutUnchangedIgnoredAndTheStagedSideOfUntrackedFiles)
{
    struct Case {
        unsigned left;
        unsigned right;
        QList<QRectF> rects;
    };
    // The second icon starts at 10 + 16 + 6 = 32 and keeps that place when the left one is left
    // out, as the case 3, 6 shows.
    const QRectF left(10, 5, 16, 16);
    const QRectF right(32, 5, 16, 16);
    for (const Case& c : {Case{3, 3, {}}, Case{4, 3, {left}}, Case{3, 6, {right}}, Case{4, 6, {left, right}},
                          Case{2, 3, {}}, Case{1, 1, {right}}}) {
        VLFileStatusDrawer drawer;
        drawer.setLeftStatus(c.left);
        drawer.setRightStatus(c.right);
        EXPECT_EQ(drawer.iconRectsInRect(QRectF(10, 5, 60, 16)), c.rects) << c.left << " " << c.right;
    }
}

TEST(VLFileStatusIconDrawer, fillsTheBadgeInTheStatusColour)
{
    VLFileStatusIconDrawer drawer;
    drawer.setFileStatus(VLGitFileStatus::Unchanged);
    EXPECT_EQ(drawer.backgroundColor(), QColor(Qt::white));
    drawer.setFileStatus(VLGitFileStatus::Added);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawer.drawInRect(painter, QRectF(0, 0, 16, 16));
    painter.end();
    // The point lies near the left edge at half height, where the plain fill is expected. The same
    // pixel, drawn before highlighting, then serves to show that the colour changes.
    EXPECT_EQ(image.pixelColor(2, 8), drawer.backgroundColor());
    drawer.setHighlighted(true);
    EXPECT_NE(drawer.backgroundColor(), image.pixelColor(2, 8));
}

TEST(VLTextView, answersForLogicalLinesAndForgetsThemWhenTheTextChanges)
{
    VLTextView view;
    view.resize(400, 300);
    view.show();
    EXPECT_EQ(view.totalNumberOfLines(), 0);
    EXPECT_EQ(view.lineHeight(), 0);

    view.setPlainText("one\ntwo\nthree\n");
    // The newline at the end opens no fourth line, which is also why index 3 has a null rectangle
    // below.
    EXPECT_EQ(view.totalNumberOfLines(), 3);
    EXPECT_GT(view.lineHeight(), 0);
    const QRectF second = view.rectForLineAtIndex(1);
    EXPECT_GT(second.top(), view.rectForLineAtIndex(0).top());
    EXPECT_EQ(view.lineHeights().size(), 3);
    EXPECT_TRUE(view.rectForLineAtIndex(3).isNull());

    // Sixty words cannot fit in a width of 400, so the first line wraps, yet it still counts as
    // one: index 1 remains "two", only further down, and the first height covers several rows.
    view.setPlainText("a much longer first line that wraps " + QString(" word").repeated(60) + "\ntwo");
    EXPECT_EQ(view.totalNumberOfLines(), 2);
    EXPECT_GT(view.rectForLineAtIndex(1).top(), second.top());
    EXPECT_GT(view.lineHeights()[0], 2 * view.lineHeight());
}

namespace {

class FixedLines : public VLLineNumberViewDelegate {
public:
    int numberOfLinesInLineNumberView(const VLLineNumberView&) const override { return count; }
    QRectF rectForLineAtIndex(const VLLineNumberView&, int index) const override
    {
        return {100, index * 15.0, 300, 15};
    }
    double lineHeightForLineNumberView(const VLLineNumberView&) const override { return 15; }
    // Three lines give 46.5, and the gutter's size hint is expected to report 46, the fraction
    // dropped.
    double heightForLineNumberView(const VLLineNumberView&) const override { return count * 15.5; }
    int count = 3;
};

} // namespace

TEST(VLLineNumberView, placesEachNumberInItsLineWithinTheInsets)
{
    VLLineNumberView gutter;
    EXPECT_TRUE(gutter.drawingRectForLineAtIndex(0).isNull());
    FixedLines lines;
    gutter.setDelegate(&lines);
    gutter.setEdgeInsets(QMargins(10, 0, 6, 0));
    gutter.resize(50, 100);
    EXPECT_EQ(gutter.drawingRectForLineAtIndex(2), QRectF(0, 30, 44, 15));
    EXPECT_EQ(gutter.lineHeights(), (QList<double>{15, 15, 15}));

    const QFontMetricsF metrics(gutter.lineNumberTextAttributes().font());
    const int threeDigits = int(std::ceil(metrics.horizontalAdvance("100")));
    // The gutter keeps room for three digits even with only three lines; the 16 is the left and
    // right insets, 10 + 6. Five digits below widen it.
    EXPECT_EQ(gutter.sizeHint(), QSize(threeDigits + 16, 46));
    lines.count = 12345;
    gutter.update();
    EXPECT_EQ(gutter.sizeHint().width(), int(std::ceil(metrics.horizontalAdvance("12345"))) + 16);
}

TEST(VLTimelineGraphView, drawsTheLinesAskedForAndTheNodeInTheCentre)
{
    VLTimelineGraphView view;
    view.resize(20, 40);
    view.setLineColor(Qt::red);
    view.setNodeBorderColor(Qt::blue);
    view.setNodeFillColor(Qt::green);
    view.setDrawsUpperLine(false);
    // A node 10 wide centred in 20 by 40 starts at (5, 15). The pixels sampled below lie on the
    // centre column: above the node where the line is turned off, below it where it is drawn, and
    // in the node itself.
    EXPECT_EQ(view.nodeRect(), QRectF(5, 15, 10, 10));
    QImage image = view.grab().toImage();
    EXPECT_NE(image.pixelColor(10, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 37), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::green));
}
