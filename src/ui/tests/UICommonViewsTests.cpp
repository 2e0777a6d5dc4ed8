/*
 * Tests the general-purpose views of the interface: the empty and progress views, the path
 * control, stack, action bar and collapsable view, and the observer of a view's geometry. Most
 * tests set a view up, trigger its update where it has one, and then look at the real Qt child
 * widgets or send them clicks and keys. Small recorder classes stand in as delegates and keep what
 * they were told, in order. Where an animation is involved, the test pumps the main queue until
 * the end state is reached.
 */
#include "MainQueuePump.h"
#include "VLActionBarView.h"
#include "VLCollapsableView.h"
#include "VLEmptyViewController.h"
#include "VLPathControl.h"
#include "VLProgressViewController.h"
#include "VLStackView.h"
#include "VLViewObserver.h"

#include "NotificationCenter.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Asks isHidden() and not isVisible(), so a label counts unless it was hidden itself, even while
// its window is not shown. Empty labels are passed over, which lets a view keep an unused label
// without failing a test.
QStringList visibleLabelTexts(QWidget* view)
{
    QStringList texts;
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (!label->isHidden() && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

} // namespace

TEST(VLEmptyViewController, showsItsTextsAndButtonsInOrder)
{
    VLEmptyViewController controller;
    controller.view()->show();
    EXPECT_EQ(visibleLabelTexts(controller.view()), QStringList{"No Selection"});

    QStringList clicked;
    // The controller takes ownership of the buttons through setButtons(). After the move this
    // vector is no longer used, and the test reads the plain pointers that buttons() returns.
    std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
    buttons.push_back(VLEmptyViewButton::buttonWithTitle("Add", [&] { clicked << "Add"; }));
    buttons.push_back(VLEmptyViewButton::buttonWithTitle("Clone", [&] { clicked << "Clone"; }));
    controller.setTitleText("No Repositories");
    controller.setDescriptionText("Add one to begin.");
    controller.setButtons(std::move(buttons));
    // The texts and buttons set above are read from the widgets after this call, which brings the
    // view up to date with them.
    controller.updateIfNeeded();

    EXPECT_EQ(visibleLabelTexts(controller.view()), (QStringList{"No Repositories", "Add one to begin."}));
    const QList<VLEmptyViewButton*> shown = controller.buttons();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->text(), "Add");
    EXPECT_EQ(shown[1]->text(), "Clone");
    EXPECT_TRUE(shown[0]->isFlat());
    QTest::mouseClick(shown[1], Qt::LeftButton);
    EXPECT_EQ(clicked, QStringList{"Clone"});

    controller.setButtons({});
    controller.updateIfNeeded();
    EXPECT_TRUE(controller.buttons().isEmpty());
    // Looks at the widget tree as well as at buttons(): an old button dropped from the list but
    // still a child of the view would go on being shown.
    EXPECT_TRUE(controller.view()->findChildren<VLEmptyViewButton*>().isEmpty()) << "old buttons are gone";
}

TEST(VLEmptyViewButton, aDisabledButtonReadsFainterThanAnEnabledOneAndPointsNoHand)
{
    VLEmptyViewButton enabled(QStringLiteral("Clone"));
    VLEmptyViewButton disabled(QStringLiteral("Clone"));
    disabled.setEnabled(false);
    for (VLEmptyViewButton* button : {&enabled, &disabled}) {
        button->resize(120, 30);
        button->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&disabled));
    // The darkest pixel of each title: a disabled title must be clearly lighter.
    const auto darkest = [](QWidget& widget) {
        const QImage image = widget.grab().toImage();
        int lightness = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lightness = std::min(lightness, QColor(image.pixel(x, y)).lightness());
        return lightness;
    };
    // Lightness runs from 0 to 255, so 40 is a clear step: if the enabled title reaches down to
    // 30, the disabled one must stay above 70.
    EXPECT_GT(darkest(disabled), darkest(enabled) + 40);
    EXPECT_EQ(enabled.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(disabled.cursor().shape(), Qt::ArrowCursor);
    // The cursor has to follow later changes of the enabled state too, not just the state the
    // button was shown with.
    disabled.setEnabled(true);
    EXPECT_EQ(disabled.cursor().shape(), Qt::PointingHandCursor);
}

namespace {

class CancelRecorder : public VLProgressViewControllerDelegate {
public:
    int cancels = 0;
    void progressViewControllerDidCancelAction(VLProgressViewController&) override { ++cancels; }
};

} // namespace

TEST(VLProgressViewController, valueZeroOrAnEmptyRangeIsIndeterminate)
{
    // A maximum of 0 is how QProgressBar is told to show a busy bar, as its minimum and maximum
    // are then both 0.
    struct Case {
        double min, max, value;
        int maximum, shown;
    };
    // A usable range is mapped onto 0 to 1000: 3 in 2..4 is half way and gives 500, and 20 in
    // 0..10 is held at 1000. A range whose end is not above its start, such as 5..5 or 10..0, has
    // no share to show and becomes busy, as does the value 0.
    const QList<Case> cases = {{0, 10, 0, 0, 0}, {0, 10, 5, 1000, 500}, {0, 10, 20, 1000, 1000},
                               {5, 5, 3, 0, 0},  {10, 0, 3, 0, 0},      {2, 4, 3, 1000, 500}};
    for (const Case& c : cases) {
        VLProgressViewController controller;
        controller.setMinProgressValue(c.min);
        controller.setMaxProgressValue(c.max);
        controller.setProgressValue(c.value);
        controller.view();
        controller.update();
        EXPECT_EQ(controller.progressIndicator()->maximum(), c.maximum)
            << c.min << ".." << c.max << " " << c.value;
        // A busy bar has no meaningful value, so the last column counts for the determinate cases
        // alone.
        if (c.maximum > 0) {
            EXPECT_EQ(controller.progressIndicator()->value(), c.shown);
        }
    }
}

TEST(VLProgressViewController, cancelTellsTheDelegate)
{
    VLProgressViewController controller;
    CancelRecorder recorder;
    controller.setDelegate(&recorder);
    controller.setTitleText("Cloning");
    controller.view()->show();
    QTest::mouseClick(controller.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(recorder.cancels, 1);
}

namespace {

class PathDelegate : public VLPathControlDelegate {
public:
    QList<int> selected;
    // Returning nullopt leaves the title to the control, which then uses the text from the URL;
    // index 0 is renamed to show that the delegate wins.
    std::optional<QString> pathControlTitleForComponentAtIndex(VLPathControl&, int index) override
    {
        return index == 0 ? std::optional<QString>("Repository") : std::nullopt;
    }
    void pathControlDidSelectComponentAtIndex(VLPathControl&, int index) override { selected << index; }
};

} // namespace

TEST(VLPathControl, itemsOfANewPathAreShownAtOnceInAShownControl)
{
    QWidget window;
    auto* control = new VLPathControl(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control->setURL(QUrl("pathcontrol://nav/Repositories/shop/Working%20Copy"));
    // No turn of the event loop in between: what paints next must see the items.
    const QList<QWidget*> shown = control->findChildren<QWidget*>();
    // Three components and the two dividers between them make five widgets. Qt keeps a child added
    // to an already shown parent hidden until something shows it, so the control must have done
    // that by the time setURL() returns.
    ASSERT_EQ(shown.size(), 5);
    for (QWidget* widget : shown)
        EXPECT_TRUE(widget->isVisible());
}

TEST(VLPathControl, oneItemPerComponentAfterTheRootWithDecodedTitles)
{
    VLPathControl control;
    EXPECT_EQ(VLPathControl::baseURL(), QUrl("pathcontrol://nav/"));
    control.setURL(VLPathControl::baseURL());
    EXPECT_EQ(control.numberOfItems(), 0);

    // The path must be split before it is decoded. Decoding first would turn "a%2Fb" into two
    // components and give four items instead of three.
    control.setURL(QUrl("pathcontrol://nav/repo/feature%20one/a%2Fb"));
    ASSERT_EQ(control.numberOfItems(), 3);
    EXPECT_EQ(control.titleOfItemAtIndex(0), "repo");
    EXPECT_EQ(control.titleOfItemAtIndex(1), "feature one");
    EXPECT_EQ(control.titleOfItemAtIndex(2), "a/b") << "an encoded slash stays inside its component";
    EXPECT_EQ(control.findChildren<QLabel*>().size(), 2) << "one divider between neighbours";

    // Setting a new URL replaces the earlier items, so index 0 now holds the new title.
    control.setURL(QUrl("pathcontrol://nav/shop%20(fix%26feature)"));
    EXPECT_EQ(control.titleOfItemAtIndex(0), "shop (fix&feature)");
    QStringList shown;
    // Qt reads a single '&' in a button's text as the mark of a shortcut key and does not draw it.
    // The button therefore carries "&&", while titleOfItemAtIndex() still answers the plain title.
    for (const QToolButton* item : control.findChildren<QToolButton*>())
        shown << item->text();
    EXPECT_TRUE(shown.contains("shop (fix&&feature)")) << "an '&' shows as text";
}

TEST(VLPathControl, delegateTitlesAndClicksUseItemIndexes)
{
    VLPathControl control;
    PathDelegate delegate;
    control.setDelegate(&delegate);
    control.setURL(QUrl("pathcontrol://nav/x/history"));
    control.show();
    EXPECT_EQ(control.titleOfItemAtIndex(0), "Repository");
    EXPECT_EQ(control.titleOfItemAtIndex(1), "history");
    const QList<QToolButton*> items = control.findChildren<QToolButton*>();
    // Clicks the second item, so that a control reporting 0 for any click would be noticed.
    QTest::mouseClick(items[1], Qt::LeftButton);
    EXPECT_EQ(delegate.selected, QList<int>{1});
}

TEST(VLPathControl, activationStaysWithinTheItems)
{
    VLPathControl control;
    control.setURL(QUrl("pathcontrol://nav/a/b"));
    control.activateLastPathComponent();
    EXPECT_EQ(control.activeIndex(), 1);
    // With two items the valid indexes are 0 and 1, so 2 is the first one outside.
    control.activatePathComponentAtIndex(2);
    EXPECT_EQ(control.activeIndex(), 1) << "an index past the items is ignored";
    control.activatePathComponentAtIndex(0);
    EXPECT_EQ(control.activeIndex(), 0);
    control.deactivateActivePathComponent();
    // No active component is expressed as -1, since 0 is a valid index.
    EXPECT_EQ(control.activeIndex(), -1);
}

TEST(VLStackView, laysSubviewsOutInARowInsideInsetsAndSpacing)
{
    VLStackView stack;
    stack.setEdgeInsets(QMargins(4, 0, 6, 0));
    stack.setInteritemSpacing(3);
    // Squares of three sizes tell the order apart and make the tallest, 30, set the height of the
    // row.
    for (int width : {10, 20, 30}) {
        auto* subview = new QWidget;
        subview->setFixedSize(width, width);
        stack.addSubview(subview);
    }
    stack.update();
    stack.show();
    // Gives the stack the size it asks for, so the positions below have no spare room spread into
    // them.
    stack.adjustSize();
    // Spacing goes between neighbours and not at the ends: 4 + 10 + 3 + 20 + 3 + 30 + 6 is 76
    // wide.
    EXPECT_EQ(stack.sizeHint(), QSize(4 + 10 + 3 + 20 + 3 + 30 + 6, 30));
    const QList<QWidget*> subviews = stack.subviews();
    EXPECT_EQ(subviews[0]->x(), 4);
    EXPECT_EQ(subviews[1]->x(), 4 + 10 + 3);
    EXPECT_EQ(subviews[0]->y(), (30 - 10) / 2) << "centred without top and bottom insets";

    stack.removeAllSubviews();
    EXPECT_TRUE(stack.subviews().isEmpty());
}

TEST(VLActionBarView, buttonsRunTheirBlocksAndSwitchesSelectOneSegment)
{
    VLActionBarView bar;
    QStringList ran;
    auto add = VLActionBarAction::actionWithTitle("Add", [&](VLActionBarAction&) { ran << "Add"; });
    auto list = VLActionBarAction::actionWithTitle("List", [&](VLActionBarAction&) { ran << "List"; });
    auto grid = VLActionBarAction::actionWithTitle("Grid", [&](VLActionBarAction&) { ran << "Grid"; });
    // List starts selected, so the later click on Grid has to do two things: select Grid and clear
    // List.
    list->setSelected(true);
    auto group = VLActionBarGroup::groupWithActions({list, grid});
    group->setRepresentsSwitch(true);
    // The alignment is set before the items, so the layout checked below is built with it in
    // place.
    bar.setAlignment(VLActionBarView::Trailing);
    bar.updateWithItems({add, group});
    bar.show();

    QList<QToolButton*> buttons = bar.findChildren<QToolButton*>();
    // One button for Add and one for each action in the group; the group itself adds none.
    ASSERT_EQ(buttons.size(), 3);
    // Finds a button by its text, so the test does not lean on the order of findChildren(). The
    // title must belong to one of the buttons, because the result is dereferenced without a check.
    auto byTitle = [&](const QString& title) {
        return *std::find_if(buttons.begin(), buttons.end(),
                             [&](QToolButton* b) { return b->text() == title; });
    };
    // spacerItem() is null for a layout item that holds a widget, so this tells the leading space
    // from a button.
    EXPECT_EQ(static_cast<QHBoxLayout*>(bar.layout())->itemAt(0)->spacerItem() != nullptr, true)
        << "trailing alignment puts the space first";
    QTest::mouseClick(byTitle("Add"), Qt::LeftButton);
    QTest::mouseClick(byTitle("Grid"), Qt::LeftButton);
    EXPECT_EQ(ran, (QStringList{"Add", "Grid"}));
    // The selection is checked in two places, the actions and the buttons, because the bar has to
    // keep them in step.
    EXPECT_TRUE(grid->isSelected());
    EXPECT_FALSE(list->isSelected());
    EXPECT_TRUE(byTitle("Grid")->isChecked());
    EXPECT_FALSE(byTitle("List")->isChecked());

    bar.hide(false);
    EXPECT_FALSE(bar.isVisible());
    bar.show();
    // Called without an argument, hide() animates, so the bar may still be visible when it returns
    // and the test has to wait. The call with false above is checked at once.
    bar.hide();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !bar.isVisible(); })) << "an animated hide ends hidden";
}

namespace {

class CollapseRecorder : public VLCollapsableViewDelegate {
public:
    QStringList events;
    void collapsableViewDidCollapse(VLCollapsableView&, bool animated) override
    {
        // The flag is written as 0 or 1, so one string records both the event and whether it was
        // animated.
        events << QString("collapse %1").arg(animated);
    }
    void collapsableViewDidExpand(VLCollapsableView&, bool animated) override
    {
        events << QString("expand %1").arg(animated);
    }
};

} // namespace

TEST(VLCollapsableView, collapsesToZeroAndExpandsToItsContent)
{
    VLCollapsableView view;
    CollapseRecorder recorder;
    view.setDelegate(&recorder);
    auto* content = new QWidget;
    content->setFixedHeight(40);
    view.setContentView(content);
    EXPECT_TRUE(view.isExpanded());
    // A view starts expanded, and its maximum height is taken from the content's fixed height.
    // Collapsing works through the same maximum, bringing it to 0.
    EXPECT_EQ(view.maximumHeight(), 40);

    view.collapseViewAnimated(false);
    EXPECT_FALSE(view.isExpanded());
    EXPECT_EQ(view.maximumHeight(), 0);

    view.show();
    view.toggleViewAnimated(true);
    // The state flips as soon as the toggle is called, while the height is still growing.
    EXPECT_TRUE(view.isExpanded());
    // The second event marks the end of the animation, so the full height can be checked right
    // after it.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return recorder.events.size() == 2; }, 30000));
    EXPECT_EQ(view.height(), 40);
    EXPECT_EQ(recorder.events, (QStringList{"collapse 0", "expand 1"}));
}

TEST(VLCollapsableView, tabPassesOverACollapsedPartAndReachesItOnceExpanded)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit;
    auto* view = new VLCollapsableView;
    auto* inside = new QLineEdit;
    view->setContentView(inside);
    auto* after = new QLineEdit;
    // The casts give the list a single element type, without which the loop does not compile. The
    // widgets go in from top to bottom, the order in which Tab is expected to visit them.
    for (QWidget* widget :
         {static_cast<QWidget*>(before), static_cast<QWidget*>(view), static_cast<QWidget*>(after)})
        layout->addWidget(widget);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Puts the focus back on the first field each time, so both answers start from the same place.
    // The window is activated first, as focusWidget() answers for the active window.
    const auto tabFromBefore = [&] {
        window.activateWindow();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    // At height 0 the inner field still exists, so the view must take it out of the Tab order
    // itself, or the keyboard would vanish into a field nobody can see.
    view->collapseViewAnimated(false);
    EXPECT_EQ(tabFromBefore(), after);
    view->expandViewAnimated(false);
    EXPECT_EQ(tabFromBefore(), inside);
}

namespace {

class GeometryRecorder : public VLViewObserving {
public:
    QStringList events;
    // Kept as a bare address, which is enough to compare with the view the notification is about.
    const void* sender = nullptr;
    void viewFrameDidChange(const Notification& n) override
    {
        events << "frame";
        sender = n.sender;
    }
    void viewBoundsDidChange(const Notification&) override { events << "bounds"; }
};

} // namespace

TEST(VLViewObserver, passesFrameAndBoundsChangesOnlyWhileObserving)
{
    QWidget parent;
    auto* view = new QWidget(&parent);
    // Qt puts off the move and resize events of a widget that is not shown; showing the parent
    // makes them arrive during the calls below.
    parent.show();
    GeometryRecorder recorder;
    VLViewObserver observer(view, &recorder);
    // Creating the observer is not enough: a move before startObserving() must leave no event.
    view->move(5, 5);
    EXPECT_TRUE(recorder.events.isEmpty());

    observer.startObserving();
    view->move(10, 10);
    EXPECT_EQ(recorder.events, QStringList{"frame"});
    view->resize(50, 60);
    // The first "frame" is from the move. A resize changes the frame and the bounds, and reports
    // them in that order, so it adds two events where a move adds one.
    EXPECT_EQ(recorder.events, (QStringList{"frame", "frame", "bounds"}));
    EXPECT_EQ(recorder.sender, view);

    observer.stopObserving();
    view->resize(70, 70);
    // The count stays at the three from before, although this resize would otherwise have added
    // two more.
    EXPECT_EQ(recorder.events.size(), 3);
}
