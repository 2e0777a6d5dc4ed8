/*
 * Sends enter and leave events to a repository header and checks when its action bar shows, how
 * much room the bar takes, and what becomes of the bottom border. The first test moves one header
 * in a shown window through its states in order, so each step starts from what the one before it
 * left.
 */
#include "VLActionBarItem.h"
#include "VLActionBarView.h"
#include "VLRepositoryHeaderView.h"
#include "VLSeparator.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The event goes straight to the widget, so the result does not hang on where the real pointer is.
// sendEvent() runs the handlers before it returns, and callers can check at once.
void pointerEnters(QWidget* widget)
{
    const QPointF inside(4, 4);
    QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &enter);
}

void pointerLeaves(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

} // namespace

TEST(RepositoryHeaderView, showsItsActionBarWhileThePointerIsOverItOnlyWhereAllowed)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* header = new VLRepositoryHeaderView(&window);
    auto* headerLayout = new QHBoxLayout(header);
    auto* title = new QLabel(QStringLiteral("README.md"), header);
    auto* bar = new VLActionBarView(header);
    bar->updateWithItems({VLActionBarAction::actionWithTitle(QStringLiteral("Blame"), [](VLActionBarAction&) {})});
    headerLayout->addWidget(title, 1);
    headerLayout->addWidget(bar);
    header->setActionBarView(bar);
    layout->addWidget(header);
    layout->addStretch();
    window.resize(500, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const int titleWidthWithoutBar = title->width();

    EXPECT_FALSE(bar->isVisible());
    pointerEnters(header);
    EXPECT_FALSE(bar->isVisible()) << "the view did not allow it";

    header->setCanShowActionBar(true);
    // Delivers the pending layout requests now; otherwise the width read next could still be the
    // one from before the bar got its room.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int titleWidth = title->width();
    EXPECT_LT(titleWidth, titleWidthWithoutBar) << "a bar that may show has its room; one that may not, none";
    pointerEnters(header);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(title->width(), titleWidth) << "the bar's place is kept while it is hidden";
    pointerLeaves(header);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 30000)) << "fades out";

    pointerEnters(header);
    header->setCanShowActionBar(false);
    EXPECT_FALSE(bar->isVisible()) << "hidden at once when no longer allowed";

    header->setCanShowActionBar(true);
    pointerEnters(header);
    QWidget otherWindow;
    header->setParent(&otherWindow);
    // setParent() hides the header, so isVisible() would be false whatever the bar's own state.
    // isVisibleTo() asks whether the bar would show if the header did.
    EXPECT_FALSE(bar->isVisibleTo(header)) << "a header moved to another window starts with its bar hidden";
    // Locals are destroyed in reverse order, so otherWindow goes first and would delete the header
    // as its child.
    header->setParent(&window);
}

TEST(RepositoryHeaderView, aBottomBorderTurnedOffStaysOff)
{
    VLRepositoryHeaderView header;
    header.resize(300, 30);
    const VLSeparator* border = header.findChild<VLSeparator*>();
    ASSERT_NE(border, nullptr);
    EXPECT_TRUE(header.drawsBottomBorder());
    header.setDrawsBottomBorder(false);
    header.setDrawsBottomBorder(true);
    EXPECT_TRUE(header.drawsBottomBorder());
    EXPECT_EQ(header.findChild<VLSeparator*>(), nullptr);
}
