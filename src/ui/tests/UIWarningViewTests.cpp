#include "VLActionBarView.h"
#include "VLWarningView.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(VLWarningView, isOnlyAsHighAsABarWhileItHasAMessageAndIsShown)
{
    QWidget window;
    auto* warning = new VLWarningView(&window);
    window.show();
    EXPECT_EQ(warning->height(), 0);

    QStringList ran;
    warning->updateWithMessage("The remote has no pull requests.",
                               {VLWarningAction::actionWithTitle("Refresh", [&] { ran << "Refresh"; })});
    EXPECT_EQ(warning->height(), VLWarningView::Height);
    const QList<QLabel*> labels = warning->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text() == "The remote has no pull requests." && label->toolTip() == label->text();
    }));
    QToolButton* button = warning->actionBar()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Refresh");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"Refresh"});

    warning->hide();
    EXPECT_EQ(warning->sizeHint().height(), 0);
    EXPECT_TRUE(warning->isHidden());
    warning->show();
    EXPECT_EQ(warning->height(), VLWarningView::Height);

    warning->reset();
    EXPECT_EQ(warning->height(), 0);
    EXPECT_TRUE(warning->message().isEmpty());
    EXPECT_TRUE(warning->actions().isEmpty());
}
