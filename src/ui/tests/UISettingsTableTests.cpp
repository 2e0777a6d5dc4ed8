/*
 * Drives a settings table the way a user would, with clicks, Tab presses and repaints, and checks
 * what reaches the page that holds it. Most tests build items, hand them to reloadWithItems and
 * then look at the row widgets by index, since row n is made from item n. RecordingPage is the
 * shared fixture: its view holds the table, and its two lists show which command arrived and from
 * which widget. Its table exists only once view() has been called, so that call comes before any
 * use of page.table. Tests that depend on focus or painting also wait until the window is exposed.
 */
#include "KDResponder.h"
#include "KDViewController.h"
#include "MainQueuePump.h"
#include "VLSettingsCellView.h"
#include "VLSettingsCheckboxValueCellView.h"
#include "VLSettingsCheckboxValueItem.h"
#include "VLSettingsGitLFSTrackingEntryItem.h"
#include "VLSettingsGitUserItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsIgnorePatternItem.h"
#include "VLSettingsMultiValueCellView.h"
#include "VLSettingsMultiValueItem.h"
#include "VLSettingsTableView.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsURLItem.h"
#include "VLSettingsWarningItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page's controller: it answers the commands it is sent and records them with their senders.
class RecordingPage : public KDViewController {
public:
    RecordingPage()
    {
        // The handler copies the pointer and not the characters. It points at a string literal,
        // which lives as long as the program, so a command may arrive long after this loop has
        // ended.
        for (const char* command : {"edit:", "toggle:", "choose:"})
            registerAction(QString::fromLatin1(command), [this, command](QObject* sender) {
                commands.append(QString::fromLatin1(command));
                senders.append(sender);
            });
    }
    // Grows in step with senders, one entry in each per command, so the same index in both lists
    // describes the same call.
    QStringList commands;
    QList<QObject*> senders;

protected:
    QWidget* loadView() override
    {
        auto* view = new QWidget;
        auto* layout = new QVBoxLayout(view);
        table = new VLSettingsTableView(view);
        layout->addWidget(table);
        return view;
    }

public:
    // Null until loadView has run. The view's object tree owns the table, so it must not be
    // deleted through this pointer.
    VLSettingsTableView* table = nullptr;
};

// Counts the layout requests the widgets it watches receive.
class LayoutRequestCounter : public QObject {
public:
    int count = 0;

protected:
    // Returning false lets the event go on to its widget, so that counting does not disturb the
    // layout being measured.
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

// Gives null both for a row that does not exist and for a cell of another kind, so a test can
// ASSERT on the result before it uses it.
template <class Cell> Cell* cellAt(const VLSettingsTableView& table, int row)
{
    return qobject_cast<Cell*>(table.rowViews().value(row));
}

} // namespace

TEST(VLSettingsItem, rowHeightsComeFromTheKindOfCell)
{
    // Heights are asked of the items alone, with no table or cell built. The items are held by
    // their base type so that one loop can ask them all, and the type is printed to tell which one
    // failed.
    const struct {
        std::shared_ptr<VLSettingsItem> item;
        double height;
    } cases[] = {
        {std::make_shared<VLSettingsTextValueItem>("Name"), 34},
        {std::make_shared<VLSettingsGroupItem>("General"), 55},
        {std::make_shared<VLSettingsGitUserItem>("Committer Identity"), 56},
        {std::make_shared<VLSettingsIgnorePatternItem>("*.o"), 34},
        {std::make_shared<VLSettingsWarningItem>("Careful"), 34},
    };
    for (const auto& [item, height] : cases) {
        EXPECT_EQ(item->viewHeight(), height) << item->type().toStdString();
        EXPECT_FALSE(item->isGroupItem()) << "a group heading is laid out as an ordinary row";
    }
}

TEST(VLSettingsTableView, buttonsReachTheirTargetOrTheResponderChainWithTheButtonAsSender)
{
    RecordingPage page;
    page.view()->resize(900, 400);
    page.view()->show();
    auto targeted = std::make_shared<VLSettingsTextValueItem>("Targeted");
    targeted->setRepresentedObject(QStringLiteral("+refs/heads/*:refs/remotes/origin/*"));
    targeted->addActionWithTitle("Edit", "edit:", &page);
    auto chained = std::make_shared<VLSettingsGroupItem>("Chained");
    // No target is passed here, so the press has to travel up from the button through its
    // responders until the page, which registered "edit:", answers it.
    chained->addActionWithTitle("Edit", "edit:");
    page.table->reloadWithItems({targeted, chained});

    // An action button carries its command as its object name, which is how these tests find it.
    auto* targetedButton = page.table->rowViews()[0]->findChild<QPushButton*>("edit:");
    auto* chainedButton = page.table->rowViews()[1]->findChild<QPushButton*>("edit:");
    targetedButton->click();
    chainedButton->click();
    EXPECT_EQ(page.commands, QStringList({"edit:", "edit:"}));
    EXPECT_EQ(page.senders, QList<QObject*>({targetedButton, chainedButton}));
    // The button carries the item's represented object as a property, so a handler can learn what
    // was pressed from its sender alone.
    EXPECT_EQ(targetedButton->property("representedObject").toString(),
              "+refs/heads/*:refs/remotes/origin/*");
    // Both lookups accept a widget nested inside a row, not just the row itself. The page's view
    // contains the table and lies in no row, hence -1.
    EXPECT_EQ(page.table->itemForView(targetedButton), targeted);
    EXPECT_EQ(page.table->rowForView(chainedButton), 1);
    EXPECT_EQ(page.table->rowForView(page.view()), -1);

    // After a reload the old row is no row: a late press finds no item.
    QPointer<QPushButton> stale = targetedButton;
    page.table->reloadWithItems({chained});
    EXPECT_EQ(page.table->itemForView(stale), nullptr);
    drainMainQueue();
    // Deferred deletions wait for an event loop, which this test does not run, so they are
    // delivered by hand. The QPointer then turns null, which shows that the old button was
    // destroyed and not merely taken out of the table.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stale.isNull());
}

// Buttons that show under the pointer are reached with Tab through their row, after the row's
// other controls (a web address's open button), and shown while the keyboard is on them; Shift+Tab
// goes back the same way.
TEST(VLSettingsTableView, tabReachesARowsHiddenButtonsAfterItsOtherControls)
{
    RecordingPage page;
    page.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.view(), 30000));
    // The key presses below go to QApplication::focusWidget(), which is null unless a window of
    // the application is active.
    QApplication::setActiveWindow(page.view());
    auto group = std::make_shared<VLSettingsGroupItem>("Remote");
    // Keeps the heading's button visible without the pointer, so it can take the focus as the
    // starting point of the walk.
    group->setAutomaticallyHidesActions(false);
    group->addActionWithTitle("Add", "edit:");
    auto location = std::make_shared<VLSettingsURLItem>("Fetch URL");
    location->setUrl(QUrl("https://example.com/repo.git"));
    location->addActionWithTitle("Edit", "edit:");
    location->addActionWithTitle("Delete", "edit:");
    page.table->reloadWithItems({group, location});
    // Widgets added to a parent that is already visible are not shown at once, and a hidden widget
    // cannot take part in the Tab order.
    for (QWidget* cell : page.table->rowViews())
        cell->show();
    QWidget* row = page.table->rowViews()[1];
    // The address's open button is a QToolButton, so this search finds only the two action
    // buttons.
    const QList<QPushButton*> buttons = row->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_FALSE(buttons[0]->isVisible());
    page.table->rowViews()[0]->findChild<QPushButton*>()->setFocus(Qt::TabFocusReason);

    // Marks a focused widget that cannot be seen, so comparing the names below also checks that
    // each button was shown when the keyboard reached it.
    const auto focused = [] {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() + (focus->isVisible() ? "" : " (hidden)") : QString("nothing");
    };
    QStringList reached;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focused();
    }
    EXPECT_EQ(reached, (QStringList{"openURL:", "edit:", "edit:"}));
    // Both action buttons are named "edit:", so the names cannot tell them apart. Comparing the
    // pointers proves that the walk ended on the second one.
    EXPECT_EQ(QApplication::focusWidget(), buttons[1]);
    // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier set.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), buttons[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "openURL:");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), page.table->rowViews()[0]->findChild<QPushButton*>());
    EXPECT_FALSE(buttons[0]->isVisible()) << "the keyboard left the row";
}

// A pop-up's list is a window of its own: chained through it, the rows after a pop-up row were left
// behind the page's other controls, and Tab from the pop-up skipped them.
TEST(VLSettingsTableView, tabGoesFromAPopUpRowToTheNextRowAndThenOnToThePage)
{
    RecordingPage page;
    auto* after = new QLineEdit(page.view());
    after->setObjectName("after");
    // The line edit joins the page before any row exists. Rows merely appended to the focus order
    // would come after it, so the expected order shows that they are put in ahead of it.
    page.view()->layout()->addWidget(after);
    page.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.view(), 30000));
    QApplication::setActiveWindow(page.view());
    auto mode = std::make_shared<VLSettingsMultiValueItem>("Fetch Mode");
    mode->setContent({1, 0}, {"Always", "Never"});
    auto name = std::make_shared<VLSettingsTextValueItem>("Name");
    name->setAutomaticallyHidesActions(false);
    name->addActionWithTitle("Edit", "edit:", &page);
    page.table->reloadWithItems({mode, name});
    for (QWidget* cell : page.table->rowViews())
        cell->show();
    cellAt<VLSettingsMultiValueCellView>(*page.table, 0)->popUpButton()->setFocus(Qt::TabFocusReason);

    QStringList reached;
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // The first press goes from the pop-up to the next row's button, and the second leaves the
    // table for the line edit.
    EXPECT_EQ(reached, (QStringList{"edit:", "after"}));
}

TEST(VLSettingsTableView, rowsLaidOutAsTheyAreShownAreNotLaidOutAgainAfterTheirFirstPaint)
{
    RecordingPage page;
    page.view()->resize(900, 400);
    page.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.view(), 30000));
    auto group = std::make_shared<VLSettingsGroupItem>("Repositories");
    group->setAutomaticallyHidesActions(false);
    group->addActionWithTitle("Create Repository…", "edit:");
    auto text = std::make_shared<VLSettingsTextValueItem>("Name");
    text->addActionWithTitle("Edit", "edit:", &page);
    page.table->reloadWithItems({group, text});
    // As a page shows new rows: shown and laid out at once, then every layout that asked for.
    for (QWidget* cell : page.table->rowViews())
        cell->show();
    page.table->widget()->layout()->activate();
    // One layout can post a request for another, so the requests are delivered in repeated turns
    // until they have settled. The null receiver means those of every widget.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Counting starts only now, so the requests caused by building and showing the rows are left
    // out.
    LayoutRequestCounter counter;
    for (QWidget* cell : page.table->rowViews()) {
        cell->installEventFilter(&counter);
        // The row and its button area are watched separately, because a filter sees only the
        // events of the object it is installed on. The cast relies on each row view being a
        // VLSettingsCellView.
        static_cast<VLSettingsCellView*>(cell)->actionButtonsControl()->installEventFilter(&counter);
    }
    // repaint() paints immediately, unlike update(), so any request made while painting is already
    // posted when the loop below delivers events.
    page.view()->repaint();
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(counter.count, 0) << "a row was laid out again after it was painted";
    EXPECT_EQ(page.table->rowViews()[0]->findChild<QPushButton*>("edit:")->text(), "Create Repository…");
}

TEST(VLSettingsTableView, aCheckboxOrPopUpStoresTheChoiceAndTellsOnlyATarget)
{
    RecordingPage page;
    page.view()->show();
    auto checkbox = std::make_shared<VLSettingsCheckboxValueItem>("Signing");
    checkbox->setTextValue("Sign Commits");
    checkbox->setTarget(&page, "toggle:");
    auto untargeted = std::make_shared<VLSettingsCheckboxValueItem>("Quiet");
    auto popUp = std::make_shared<VLSettingsMultiValueItem>("Fetch Mode");
    // Objects and titles are paired by position: 2 is "Always", 3 "On Demand", 1 "Never" and 0
    // "Use Default". Preselecting the object 1 therefore shows "Never", which is at index 2.
    popUp->setContent({2, 3, 1, 0}, {"Always", "On Demand", "Never", "Use Default"});
    popUp->setPreselectedObject(1);
    popUp->setTarget(&page, "choose:");
    page.table->reloadWithItems({checkbox, untargeted, popUp});

    auto* checkboxCell = cellAt<VLSettingsCheckboxValueCellView>(*page.table, 0);
    ASSERT_TRUE(checkboxCell);
    EXPECT_EQ(checkboxCell->checkbox()->text(), "Sign Commits");
    checkboxCell->checkbox()->click();
    EXPECT_TRUE(checkbox->value());
    cellAt<VLSettingsCheckboxValueCellView>(*page.table, 1)->checkbox()->click();
    EXPECT_TRUE(untargeted->value());

    auto* popUpCell = cellAt<VLSettingsMultiValueCellView>(*page.table, 2);
    ASSERT_TRUE(popUpCell);
    EXPECT_EQ(popUpCell->popUpButton()->currentText(), "Never");
    EXPECT_EQ(popUpCell->selectedObject(), QVariant(1));
    popUpCell->popUpButton()->setCurrentIndex(3);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it to stand for that choice. Index 3 holds the object 0.
    Q_EMIT popUpCell->popUpButton()->activated(3);
    EXPECT_EQ(popUpCell->selectedObject(), QVariant(0));

    // Three controls were changed but two commands came: the checkbox without a target stored its
    // value and sent nothing. Unlike an action button, these controls send their cell as the
    // sender.
    EXPECT_EQ(page.commands, QStringList({"toggle:", "choose:"}));
    EXPECT_EQ(page.senders, QList<QObject*>({checkboxCell, popUpCell}));
}

TEST(VLSettingsCellView, urlRowsOpenOnlyWebPagesAndFoldersAndShowPathsFromHome)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("file.txt");
    // The temporary QFile closes at the end of the statement and leaves an empty file behind. It
    // has to exist, so that this case differs from the missing path "gone".
    QFile(file).open(QIODevice::WriteOnly);
    const struct {
        QUrl url;
        bool canOpen;
    } cases[] = {
        {QUrl::fromLocalFile(folder.path()), true},
        {QUrl::fromLocalFile(file), false},
        {QUrl::fromLocalFile(folder.filePath("gone")), false},
        {QUrl("https://example.com/team/app"), true},
        {QUrl("http://example.com"), true},
        {QUrl("ssh://git@example.com/app.git"), false},
        {QUrl("file:///usr/bin/xterm"), false},
        {QUrl("mailto:someone@example.com"), false},
        {QUrl(), false},
    };
    // A local address opens only if it names an existing folder, while others go by their scheme:
    // http and https pass, ssh and mailto do not, nor does an empty address.
    for (const auto& [url, canOpen] : cases)
        EXPECT_EQ(VLSettingsCellView::canOpenURL(url), canOpen) << url.toString().toStdString();

    EXPECT_EQ(VLSettingsCellView::displayNameForURL(QUrl::fromLocalFile(QDir::homePath() + "/code/app")),
              "~/code/app");
    EXPECT_EQ(VLSettingsCellView::displayNameForURL(QUrl::fromLocalFile("/srv/app")), "/srv/app");
    EXPECT_EQ(VLSettingsCellView::displayNameForURL(QUrl("https://example.com/a")), "https://example.com/a");

    VLSettingsTableView table;
    auto location = std::make_shared<VLSettingsURLItem>("Path");
    location->setUrl(QUrl::fromLocalFile(QDir::homePath() + "/code/app"));
    auto pattern = std::make_shared<VLSettingsGitLFSTrackingEntryItem>("*.psd", ".gitattributes");
    table.reloadWithItems({location, pattern});
    EXPECT_EQ(table.rowViews()[0]->findChild<QLabel*>("value")->text(), "~/code/app");
    EXPECT_EQ(table.rowViews()[1]->findChild<QLabel*>("value")->text(), "*.psd");
    // The row shows the pattern alone and leaves the file that holds it to the tooltip.
    EXPECT_EQ(table.rowViews()[1]->findChild<QLabel*>("value")->toolTip(), ".gitattributes");
}

// The button beside a folder's path or a web address shows its image with the pixels of a screen
// at twice the scale: the folder's was the style's, which has 16 only, and showed blurred.
TEST(VLSettingsCellView, theOpenButtonsImageIsSharpAtTwiceTheScale)
{
    for (const QUrl& url : {QUrl::fromLocalFile(QDir::tempPath()), QUrl("https://example.com/repo.git")}) {
        SCOPED_TRACE(url.toString().toStdString());
        RecordingPage page;
        // Called for its effect: it loads the view and so creates the table used below.
        page.view();
        auto location = std::make_shared<VLSettingsURLItem>("Path");
        location->setUrl(url);
        page.table->reloadWithItems({location});
        const auto* open =
            page.table->rowViews().value(0)->findChild<QToolButton*>(QStringLiteral("openURL:"));
        ASSERT_TRUE(open);
        // Sixteen logical pixels at ratio 2 make 32 device pixels. QIcon does not enlarge a
        // pixmap, so an image with only 16 pixels would come back as 16.
        const QPixmap image = open->icon().pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(image.width(), 32);
        EXPECT_EQ(image.height(), 32);
    }
}
