/*
 * Puts a warning bar in a real window, gives it messages and actions, and measures what its label
 * and buttons get. A stretch below the bar takes the spare height, so the bar's height is its own
 * choice. The label and button are found among its child widgets, and their rectangles are mapped
 * into the bar's coordinates before they are compared. Tests that depend on wrapping let the event
 * loop run first, since the final geometry comes from the layout.
 */
#include "VLActionBarView.h"
#include "VLWarningView.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(VLWarningView, isOnlyAsHighAsABarWhileItHasAMessageAndIsShown)
{
    // As wide as a list, where the message fits beside its button.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* warning = new VLWarningView(&window);
    layout->addWidget(warning);
    layout->addStretch(1);
    window.resize(400, 200);
    window.show();
    // Without a message the bar is shown but takes no height.
    EXPECT_EQ(warning->height(), 0);

    QStringList ran;
    warning->updateWithMessage("The remote has no pull requests.",
                               {VLWarningAction::actionWithTitle("Refresh", [&] { ran << "Refresh"; })});
    // Read straight after the update, with no events processed between, so the new height has to
    // be in force when updateWithMessage returns.
    EXPECT_EQ(warning->height(), VLWarningView::Height);
    const QList<QLabel*> labels = warning->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text() == "The remote has no pull requests." && label->toolTip() == label->text();
    }));
    QToolButton* button = warning->actionBar()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Refresh");
    QTest::mouseClick(button, Qt::LeftButton);
    // Comparing the whole list also catches an action that runs twice for one click.
    EXPECT_EQ(ran, QStringList{"Refresh"});

    warning->hide();
    // Hiding takes the height away but keeps the message: showing the bar again brings the height
    // back without another update.
    EXPECT_EQ(warning->sizeHint().height(), 0);
    EXPECT_TRUE(warning->isHidden());
    warning->show();
    EXPECT_EQ(warning->height(), VLWarningView::Height);

    warning->reset();
    EXPECT_EQ(warning->height(), 0);
    EXPECT_TRUE(warning->message().isEmpty());
    EXPECT_TRUE(warning->actions().isEmpty());
}

// A message longer than the room beside its button, as in the 320 points of the pull-request
// list, wraps and the bar grows until every line of it shows, clear of the button.
TEST(VLWarningView, wrapsALongMessageAndGrowsToShowAllOfIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without margins the bar gets the full 320, the width the wrapping is to be tested at.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* warning = new VLWarningView(&window);
    layout->addWidget(warning);
    layout->addStretch(1);
    window.resize(320, 400);
    window.show();
    const QString message = "Remote has no associated service repository. Please check the remote URL.";
    warning->updateWithMessage(message, {VLWarningAction::actionWithTitle("Edit Remote Connection", [] {})});
    QApplication::processEvents();

    QLabel* label = nullptr;
    // Found by its text, since the bar may hold other labels.
    for (QLabel* candidate : warning->findChildren<QLabel*>())
        if (candidate->text() == message)
            label = candidate;
    ASSERT_NE(label, nullptr);
    QToolButton* button = warning->actionBar()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    // The button sits inside the action bar, so its own position is relative to another parent
    // than the label's; only mapped rectangles can be compared.
    const QRect buttonRect(button->mapTo(warning, QPoint(0, 0)), button->size());
    const QRect labelRect(label->mapTo(warning, QPoint(0, 0)), label->size());
    EXPECT_FALSE(labelRect.intersects(buttonRect));
    EXPECT_GE(labelRect.left(), 0);

    // Measures the wrapped text at the label's real width with practically unlimited height, which
    // gives the room that the whole message needs.
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, message);
    // If the message fitted on one line, the expectations after this would prove nothing about
    // wrapping.
    EXPECT_GT(needed.height(), label->fontMetrics().height()) << "the message should need several lines";
    // A word that cannot be broken would make the needed width larger than the label, which means
    // it would be cut off.
    EXPECT_LE(needed.width(), label->width());
    EXPECT_LE(needed.height(), label->height());
    EXPECT_GT(warning->height(), VLWarningView::Height);
    EXPECT_LE(labelRect.bottom(), warning->height());

    // A short message keeps the bar's own height.
    warning->updateWithMessage("Offline.", {});
    QApplication::processEvents();
    EXPECT_EQ(warning->height(), VLWarningView::Height);
}

// In a bar too narrow for a word of the message beside the button, as the pull-request list beside
// a pull request, the button goes below the message, which then shows every word whole; widened,
// the bar takes the button back beside the message.
TEST(VLWarningView, putsTheButtonsBelowAMessageWhoseWordsWouldNotFitBesideThem)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* warning = new VLWarningView(&window);
    layout->addWidget(warning);
    layout->addStretch(1);
    const QString message = "An Authentication Error Occurred.";
    warning->updateWithMessage(message, {VLWarningAction::actionWithTitle("Edit Account Credentials", [] {})});
    QLabel* label = nullptr;
    for (QLabel* candidate : warning->findChildren<QLabel*>())
        if (candidate->text() == message)
            label = candidate;
    ASSERT_NE(label, nullptr);
    QToolButton* button = warning->actionBar()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    window.show();
    // Both widths are tried on the same window in this order, so the second pass also shows that
    // the narrow arrangement is undone.
    for (const int width : {225, 600}) {
        window.resize(width, 400);
        QApplication::processEvents();
        // A second pass handles layout requests that were posted while the first one was changing
        // the bar's height.
        QApplication::processEvents();
        const QRect buttonRect(button->mapTo(warning, QPoint(0, 0)), button->size());
        const QRect labelRect(label->mapTo(warning, QPoint(0, 0)), label->size());
        const QRect needed =
            label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, message);
        EXPECT_LE(needed.width(), label->width()) << width;
        EXPECT_LE(needed.height(), label->height()) << width;
        EXPECT_TRUE(warning->rect().contains(buttonRect)) << width;
        EXPECT_TRUE(warning->rect().contains(labelRect)) << width;
        EXPECT_FALSE(labelRect.intersects(buttonRect)) << width;
        // One expectation covers both widths: at 225 the button must start at or below the label's
        // bottom, at 600 it must not.
        EXPECT_EQ(buttonRect.top() >= labelRect.bottom(), width == 225) << width;
    }
}
