/*
 * Checks single badges and the two views that arrange them: one that asks a data source for its
 * items, and one that wraps ref badges within a maximum width and height. Changes to a source or
 * to the limits are followed by an explicit reloadData() or updateSubviews() before the badges are
 * read. Expected positions are worked out from badge sizes measured at run time, because text
 * widths depend on the machine's fonts.
 */
#include "VLBadgeView.h"
#include "VLBadgesView.h"
#include "VLPopover.h"
#include "VLRefBadgesView.h"
#include "VLViewController.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<VLRefBadgeItem> branch(const QString& name)
{
    return std::make_shared<VLRefBadgeItem>(name, VLGitRefType::Branch);
}

class TitlesSource : public VLBadgesViewDataSource {
public:
    int numberOfItemsInBadgesView(const VLBadgesView&) override { return int(titles.size()); }
    // An empty title yields a null item, which lets a test have the source count an index that has
    // nothing to show.
    std::shared_ptr<VLBadgeItem> objectValueForIndex(const VLBadgesView&, int index) override
    {
        return titles[index].isEmpty() ? nullptr : std::make_shared<VLBadgeItem>(titles[index]);
    }
    QStringList titles;
};

QStringList titlesOf(const QList<VLBadgeView*>& badges)
{
    QStringList titles;
    for (const VLBadgeView* badge : badges)
        titles << badge->item()->title();
    return titles;
}

} // namespace

TEST(VLBadgesView, reloadShowsOneBadgePerItemOfItsSource)
{
    VLBadgesView view;
    // With no source set, a reload must come out empty instead of asking one.
    view.reloadData();
    EXPECT_TRUE(view.badgeViews().isEmpty());

    TitlesSource source;
    source.titles = {"Open", "", "Draft"};
    view.setDataSource(&source);
    view.reloadData();
    // The source counts three items, but the one at index 1 is null and gets no badge, so the
    // other two close up in order.
    EXPECT_EQ(titlesOf(view.badgeViews()), (QStringList{"Open", "Draft"}));
    source.titles = {"Merged"};
    view.reloadData();
    EXPECT_EQ(titlesOf(view.badgeViews()), QStringList{"Merged"});
}

TEST(VLBadgeView, releasingTheMouseOpensThePopoverWithTheItemsObject)
{
    QWidget window;
    // The window owns the badge as its parent, so the test does not delete it.
    auto* badge = new VLBadgeView(&window);
    auto item = std::make_shared<VLBadgeItem>("LFS");
    item->setRepresentedObject(QStringLiteral("pointer"));
    badge->setItem(item);
    badge->resize(badge->sizeHint());
    window.show();
    // Without a view controller there is nothing to put into a popover, so the click must leave it
    // unmade.
    QTest::mouseClick(badge, Qt::LeftButton);
    EXPECT_EQ(badge->popover(), nullptr);

    VLViewController controller;
    badge->setPopoverViewController(&controller);
    QTest::mouseClick(badge, Qt::LeftButton);
    ASSERT_NE(badge->popover(), nullptr);
    EXPECT_TRUE(badge->popover()->isShown());
    // The item's represented object has to reach the controller when the popover opens, since that
    // is how its content learns which badge was clicked.
    EXPECT_EQ(controller.representedObject().toString(), "pointer");
    EXPECT_EQ(badge->toolTip(), "LFS");
}

// Text widths are fractional: a badge as wide as its rounded-down width elides its own title.
TEST(VLBadgeView, isWideEnoughForItsWholeTitle)
{
    QWidget window;
    auto* badge = new VLBadgeView(&window);
    for (const QString title : {"HEAD", "main", "v1.0", "origin/main", "WWWW", "release/2026-12", "ïïï"}) {
        badge->setItem(std::make_shared<VLBadgeItem>(title));
        const QFontMetricsF metrics(badge->font());
        // The badge needs 10 pixels of its width for itself, and the title gets the rest. A title
        // 41.3 wide needs 42 there: with 41 the elided text would differ from the title.
        EXPECT_GE(badge->sizeHint().width() - 10, metrics.horizontalAdvance(title)) << title.toStdString();
        EXPECT_EQ(
            QFontMetrics(badge->font()).elidedText(title, Qt::ElideMiddle, badge->sizeHint().width() - 10),
            title)
            << title.toStdString();
    }
}

TEST(VLRefBadgesView, wrapsWithinTheMaximumWidthAndLeavesOutRowsPastTheMaximumHeight)
{
    const auto view = VLRefBadgesView::refBadgesViewWithRefBadgeItems({branch("main"), branch("develop")});
    ASSERT_EQ(view->badgeViews().size(), 2);
    const int rowHeight = view->badgeViews()[0]->height();
    EXPECT_EQ(view->badgeViews()[0]->y(), view->badgeViews()[1]->y());

    const int firstWidth = view->badgeViews()[0]->width();
    // Ten pixels beyond the first badge are too few for "develop", so it must start a second row.
    view->setPreferredMaxLayoutWidth(firstWidth + 10);
    view->updateSubviews();
    ASSERT_EQ(view->badgeViews().size(), 2);
    // Rows lie 2 pixels apart: with badges 18 high the second row starts at 20 and the view is 38
    // high.
    EXPECT_EQ(view->badgeViews()[1]->pos(), QPoint(0, rowHeight + 2));
    EXPECT_EQ(view->sizeHint().height(), 2 * rowHeight + 2);

    // The limit holds exactly one row. The second would end past it, so its badge is left out of
    // the list altogether and not merely clipped.
    view->setPreferredMaxLayoutHeight(rowHeight);
    view->updateSubviews();
    EXPECT_EQ(titlesOf(view->badgeViews()), QStringList{"main"});

    // Selection must reach badges that already exist, as no update follows before the check.
    view->setSelected(true);
    EXPECT_TRUE(view->badgeViews()[0]->isSelected());
}

TEST(VLRefBadgeItem, takesTheShortNameAndTypeOfTheRef)
{
    const auto item = std::make_shared<VLRefBadgeItem>("v1.0", VLGitRefType::Tag);
    EXPECT_EQ(item->name(), "v1.0");
    EXPECT_EQ(item->refType(), VLGitRefType::Tag);
    EXPECT_TRUE(item->backgroundColor.isValid());
}
