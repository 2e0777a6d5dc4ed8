#include "VLRefControl.h"
#include "VLRefControlDividerView.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {
QList<QLayoutItem*> layoutItemsOf(VLRefControl& control)
{
    QList<QLayoutItem*> items;
    for (int index = 0; index < control.layout()->count(); ++index)
        items.append(control.layout()->itemAt(index));
    return items;
}
} // namespace

TEST(VLRefControl, showsAnAmpersandInANameAsText)
{
    VLRefControl control;
    control.setRefName(QStringLiteral("fix&feature"));
    control.update();
    EXPECT_EQ(control.refButton()->text(), "fix&&feature");
}

TEST(VLRefControl, showsTheTrackingPartOnlyWithATrackingNameAndKeepsItsLayoutWhenOnlyMenusOrTipsChange)
{
    VLRefControl control;
    EXPECT_EQ(control.sizeHint(), QSize(-1, -1)) << "nothing to show before the first update";

    control.setRefName(QStringLiteral("main"));
    control.update();
    EXPECT_TRUE(control.showsRefButton());
    EXPECT_FALSE(control.showsTrackingRefButton());
    EXPECT_EQ(control.refButton()->text(), "main");
    EXPECT_EQ(control.sizeHint().width(),
              control.refButton()->sizeHint().width() + control.dividerView()->sizeHint().width())
        << "the chevron's room counts also while it is hidden";
    EXPECT_TRUE(control.refButton()->isEnabled()) << "a ref button without a menu stays enabled";

    control.setTrackingRefName(QStringLiteral("origin/main"));
    control.update();
    EXPECT_TRUE(control.showsTrackingRefButton());
    EXPECT_EQ(control.trackingRefButton()->text(), "origin/main");
    EXPECT_FALSE(control.trackingRefButton()->isEnabled()) << "a tracking button without a menu";
    EXPECT_EQ(control.dividerView()->sizeHint(), QSize(16, 12));

    QMenu refMenu;
    QMenu trackingMenu;
    control.setRefMenu(&refMenu);
    control.setTrackingRefMenu(&trackingMenu);
    control.setRefToolTip(QStringLiteral("Checked Out Branch"));
    const QList<QLayoutItem*> before = layoutItemsOf(control);
    control.update();
    EXPECT_EQ(layoutItemsOf(control), before) << "no name changed: the parts stay where they are";
    EXPECT_EQ(control.refButton()->toolTip(), "Checked Out Branch");
    EXPECT_EQ(control.refButton()->menu(), &refMenu);
    EXPECT_TRUE(control.trackingRefButton()->isEnabled());
    EXPECT_EQ(control.dividerView()->sizeHint(), QSize(10, 12)) << "both menus: a narrower chevron";

    control.setRefName(std::nullopt);
    control.setTrackingRefName(std::nullopt);
    control.update();
    EXPECT_FALSE(control.showsTrackingRefButton());
    EXPECT_EQ(control.refButton()->text(), "main") << "without a name the ref keeps what it shows";
}
