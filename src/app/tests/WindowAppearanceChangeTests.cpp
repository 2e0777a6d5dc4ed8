#include "Appearances.h"
#include "ApplicationStyleWindowFixture.h"
#include "TextContrast.h"
#include "VLBadgeItem.h"
#include "VLBadgeView.h"
#include "VLBookmarksDropZoneView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLRefControl.h"
#include "VLRefControlDividerView.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

// The main window opened in the light appearance, the desktop then switched to a dark one while it
// shows: what it drew with the old palette must take the new one.
class AppearanceChangeWindowTest : public ApplicationStyleWindowFixture {
protected:
    // A desktop's dark palette: its secondary text is light too.
    QPalette darkPalette() const
    {
        QPalette palette = Appearances::dark(startingPalette());
        palette.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
        return palette;
    }

    // The first shown widget of the class in the window that the test accepts.
    template <class Widget> Widget* shownWidget(const std::function<bool(Widget*)>& accepts) const
    {
        Widget* found = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            for (Widget* widget : window->window()->findChildren<Widget*>())
                if (widget->isVisible() && accepts(widget))
                    found = widget;
            return found != nullptr;
        }));
        return found;
    }

    // The colour most of the widget is drawn in: its ground, or a badge's fill.
    static QColor commonestColour(QWidget* widget)
    {
        const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y)];
        return QColor(std::max_element(counts.cbegin(), counts.cend()).key());
    }
};

} // namespace

// The working copy's tracking branch, the chevron before it and b.txt's chunk header read on the
// dark grounds: they kept the light palette's grey, set when they were made, and hardly showed.
TEST_F(AppearanceChangeWindowTest, theWorkingCopysSecondaryTextsTakeADarkAppearanceChosenWhileTheyShow)
{
    openUserWork();
    window->mainContentViewController().repositoryViewController()->showWorkingCopy();
    VLRefControl* refControl =
        shownWidget<VLRefControl>([](VLRefControl* control) { return control->showsTrackingRefButton(); });
    ASSERT_TRUE(refControl);
    VLWorkingCopyFileListViewController* list = nullptr;
    for (QWidget* widget : window->window()->findChildren<QWidget*>())
        if (auto* found = qobject_cast<VLWorkingCopyFileListViewController*>(
                KDViewController::viewControllerForView(widget)))
            list = found;
    ASSERT_TRUE(list);
    QModelIndex row;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        row = list->model()->indexForIdentifier(QStringLiteral("file:b.txt"));
        return row.isValid();
    }));
    list->outlineView()->setCurrentIndex(row);
    VLDiffChunkHeaderCellView* chunkHeader = shownWidget<VLDiffChunkHeaderCellView>(
        [](VLDiffChunkHeaderCellView* header) { return header->headerText().startsWith("@@"); });
    ASSERT_TRUE(chunkHeader);

    QApplication::setPalette(darkPalette());
    drainMainQueue();

    // The tracking button without a menu is disabled, its text drawn over an etched light copy that
    // a reading of its pixels would take for the text: its colour is read instead.
    QToolButton* tracking = refControl->trackingRefButton();
    ASSERT_EQ(tracking->text(), "No Tracking");
    EXPECT_GE(TextContrast::between(tracking->palette().color(QPalette::Disabled, QPalette::ButtonText),
                                    tracking->palette().color(QPalette::Window)),
              3.0);
    const std::pair<const char*, QWidget*> texts[] = {
        {"chevron", refControl->findChild<VLRefControlDividerView*>()},
        {"chunk header", chunkHeader->findChild<QLabel*>()},
    };
    for (const auto& [name, widget] : texts) {
        ASSERT_TRUE(widget && widget->isVisible()) << name;
        EXPECT_GE(TextContrast::ofWidget(widget), 3.0) << name;
    }
}

// The Refs row of the shown commit's detail draws its badges on a dark ground, as the list's badges
// beside it do: they kept the light appearance's white box.
TEST_F(AppearanceChangeWindowTest, theCommitDetailsRefBadgesTakeADarkAppearanceChosenWhileTheyShow)
{
    openUserWork();
    window->mainContentViewController().repositoryViewController()->showHistory();
    const auto isDetailsClashBadge = [](VLBadgeView* view) {
        QWidget* cell = view->parentWidget();
        while (cell && cell->objectName() != "commitHeaderCell")
            cell = cell->parentWidget();
        return cell && view->item() && view->item()->title() == "clash";
    };
    VLBadgeView* badge = shownWidget<VLBadgeView>(isDetailsClashBadge);
    ASSERT_TRUE(badge);

    QApplication::setPalette(darkPalette());
    drainMainQueue();

    badge = shownWidget<VLBadgeView>(isDetailsClashBadge);
    ASSERT_TRUE(badge);
    const QColor fill = commonestColour(badge);
    EXPECT_LT(fill.lightness(), 128) << fill.name().toStdString();
    EXPECT_GE(TextContrast::ofWidget(badge), 3.0) << "its title";
}

// The stashes' placeholder beside the list stands on the dark ground, its title readable: it kept the
// light appearance's white ground.
TEST_F(AppearanceChangeWindowTest, aPlaceholderTakesADarkAppearanceChosenWhileItShows)
{
    openUserWork();
    window->mainContentViewController().repositoryViewController()->showStashes();
    QLabel* title = shownWidget<QLabel>([](QLabel* label) { return label->text() == "No stashes selected"; });
    ASSERT_TRUE(title);

    QApplication::setPalette(darkPalette());
    drainMainQueue();

    QWidget* placeholder = title->parentWidget();
    const QColor ground = commonestColour(placeholder);
    EXPECT_LT(ground.lightness(), 128) << ground.name().toStdString();
    EXPECT_GE(TextContrast::ofWidget(title), 3.0);
}

// The repositories manager's drop zone and its Add, Create and Clone buttons take the dark appearance:
// the dashes kept the light appearance's dark grey, gone on the dark ground, and the buttons' titles
// too, unreadable.
TEST_F(AppearanceChangeWindowTest, theDropZoneAndItsButtonsTakeADarkAppearanceChosenWhileTheyShow)
{
    openUserWork();
    window->showBookmarks();
    VLBookmarksDropZoneView* zone =
        shownWidget<VLBookmarksDropZoneView>([](VLBookmarksDropZoneView*) { return true; });
    ASSERT_TRUE(zone);

    QApplication::setPalette(darkPalette());
    drainMainQueue();

    // Along the top edge, through the line's middle: dashes and the gaps between them, which show the
    // zone's ground as it is just inside the line.
    const QImage image = zone->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int line = qRound(zone->lineWidth());
    const QColor ground(image.pixel(image.width() / 2, line * 4));
    EXPECT_LT(ground.lightness(), 128) << ground.name().toStdString();
    int lightestDash = 0;
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
        lightestDash = std::max(lightestDash, QColor(image.pixel(x, line)).lightness());
    EXPECT_GT(lightestDash, ground.lightness() + 10) << "the dashes stand out of the dark ground";

    for (const QString& title : {QStringLiteral("Add"), QStringLiteral("Create"), QStringLiteral("Clone")}) {
        QPushButton* button =
            shownWidget<QPushButton>([&](QPushButton* found) { return found->text() == title; });
        ASSERT_TRUE(button) << title.toStdString();
        EXPECT_GE(TextContrast::ofWidget(button), 3.0) << title.toStdString();
    }
}

// The pull requests' warning bar keeps its message readable on the dark bar: the message kept the
// light appearance's brown, set when the bar was filled.
TEST_F(AppearanceChangeWindowTest, aWarningBarsMessageTakesADarkAppearanceChosenWhileItShows)
{
    openUserWork();
    window->mainContentViewController().repositoryViewController()->showPullRequests();
    QLabel* message =
        shownWidget<QLabel>([](QLabel* label) { return label->text() == "No Supported Remotes Found."; });
    ASSERT_TRUE(message);

    QApplication::setPalette(darkPalette());
    drainMainQueue();

    EXPECT_GE(TextContrast::ofWidget(message), 3.0);
}
