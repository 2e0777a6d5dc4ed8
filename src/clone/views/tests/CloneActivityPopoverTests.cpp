/*
 * Drives the clone list of a real main window. Activities are written straight into the shared
 * store, the popover is opened through the responder chain or the toolbar button, and the checks
 * read the row widgets, the menus and the store afterwards. The window follows the store through
 * the main queue, so a test pumps that queue until a condition holds before it looks. Store and
 * window manager are shared by the process, which is why the fixture takes its window down after
 * each test.
 */
#include "KDResponderChain.h"
#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "RightClickedList.h"
#include "TemporaryHTTPGitServer.h"
#include "VLCloneActivityController.h"
#include "VLCloneActivityViewController.h"
#include "VLCloneInitializer.h"
#include "VLElidingLabel.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The popover of the window's clone item over activities of every status, made through the store.
class CloneActivityPopover : public ModelFixture {
protected:
    // The base comes first because the window and the store need what it prepares. A failed
    // assertion in here keeps the test's body from running.
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The static makes the installation happen once per process, however many tests use the
        // fixture.
        static const bool installed = (VLCloneInitializer::install(), true);
        Q_UNUSED(installed)
        window = VLMainWindowControllerManager::sharedManager().createWindowController();
        window->showBookmarks();
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    }

    void TearDown() override
    {
        // An open popover would outlive its test as the active popup and take the next test's
        // input, so it goes while its window still exists.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The fixture gives up its own reference before the manager closes and forgets its
        // controllers.
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        // Work still queued by the window runs now, while the model is there; the base takes that
        // down last.
        drainMainQueue();
        ModelFixture::TearDown();
    }

    void addActivity(const QString& name, VLGitCloneActivityStatus status, const QString& message = {})
    {
        VLGitCloneActivityInfo info;
        info.identifier = name;
        info.remoteURLString = QStringLiteral("https://example.com/%1.git").arg(name);
        info.destinationURL = QUrl::fromLocalFile(QDir::home().filePath(name));
        auto& store = VLGitCloneActivityManager::mainManager();
        // Each a second older than the one before: the list shows the newest first.
        store.setClock([n = ++m_count] { return QDateTime::currentDateTimeUtc().addSecs(n); });
        // Created under the test's clock: the first activity is stamped one second ahead of now,
        // the fourth four seconds ahead, so their order does not hang on how fast they are made.
        store.createOrUpdateCloneActivity(info);
        store.setClock({});
        // An activity is created as running, so Active needs no further step; any other status is
        // reached by finishing it, as a real clone would.
        if (status != VLGitCloneActivityStatus::Active)
            store.finishCloneActivity(name, status, message, {});
    }

    // Sends the action as a menu would: validated first, then passed along the responder chain
    // from the window. The same call opens and closes the popover. The result is null when the
    // window has no such controller, which callers check.
    VLCloneActivityController* toggle()
    {
        QAction item;
        item.setObjectName(QStringLiteral("togglePopover:"));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(KDResponderChain::validateItem(&item, window->window()));
        EXPECT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, window->window()));
        return window->window()->findChild<VLCloneActivityController*>();
    }

    static QStringList rowTexts(const VLCloneActivityViewController& list)
    {
        QStringList texts;
        QTreeWidget* table = list.tableView();
        for (int row = 0; row < table->topLevelItemCount(); ++row) {
            QWidget* view = table->itemWidget(table->topLevelItem(row), 0);
            QStringList parts{view->findChild<QLabel*>("titleLabel")->text(),
                              view->findChild<QLabel*>("subtitleLabel")->text()};
            for (QPushButton* button : view->findChildren<QPushButton*>())
                parts << "[" + button->text() + "]";
            if (view->findChild<QProgressBar*>())
                parts << "bar";
            texts << parts.join(" ");
        }
        return texts;
    }

    // Fills a menu without showing it and lists its items in order, with "-" for a separator, so
    // that grouping is compared too.
    QStringList menuTitles(VLCloneActivityViewController& list, const QStringList& names)
    {
        QList<std::shared_ptr<VLGitCloneActivity>> activities;
        for (const QString& name : names)
            activities << VLGitCloneActivityManager::mainManager().cloneActivityWithUUID(name);
        QMenu menu;
        list.fillMenuForCloneActivities(menu, activities);
        QStringList titles;
        for (QAction* action : menu.actions())
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return titles;
    }

    std::shared_ptr<VLMainWindowController> window;
    int m_count = 0;
};

TEST_F(CloneActivityPopover, listsEachStatusWithItsControlsAndMenus)
{
    // Added oldest first, so the list shows them the other way round: running is row 0 and failed
    // is row 3.
    addActivity("failed", VLGitCloneActivityStatus::Failed, "Can't Find Remote Repository.");
    addActivity("cancelled", VLGitCloneActivityStatus::Cancelled);
    addActivity("finished", VLGitCloneActivityStatus::Finished);
    addActivity("running", VLGitCloneActivityStatus::Active);

    VLCloneActivityController* popover = toggle();
    ASSERT_TRUE(popover);
    // The popover may appear after the action has returned, so the test waits for it.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
    VLCloneActivityViewController& list = popover->cloneActivityViewController();
    EXPECT_EQ(rowTexts(list),
              QStringList({
                  "https://example.com/running.git Waiting… [Cancel] bar",
                  "https://example.com/finished.git ~/finished [Show]",
                  "https://example.com/cancelled.git ~/cancelled – Cancelled [Restart] [Remove]",
                  "https://example.com/failed.git Can't Find Remote Repository.",
              }));
    // The running row carries the most, a button and a bar, and still has the standard height.
    EXPECT_EQ(list.tableView()->topLevelItem(0)->sizeHint(0).height(),
              VLCloneActivityViewController::RowHeight);
    // What the popover looks like, for whoever runs the test with a folder for it.
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        list.view()->window()->grab().save(
            QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("clone-activities.png")));

    EXPECT_EQ(menuTitles(list, {"running"}), QStringList({"Open", "Cancel"}));
    EXPECT_EQ(menuTitles(list, {"finished"}),
              QStringList({"Open", "-", "Show in File Manager", "Open in Terminal", "-", "Remove"}));
    EXPECT_EQ(menuTitles(list, {"cancelled"}), QStringList({"Remove", "Restart"}));
    EXPECT_EQ(menuTitles(list, {"failed"}), QStringList({"Remove", "Restart"}));
    // A selection of several gets a pair of items that count all of it, here three activities of
    // three different statuses.
    EXPECT_EQ(menuTitles(list, {"failed", "cancelled", "finished"}),
              QStringList({"Cancel 3 items", "Remove 3 items"}));

    // Delete removes the selected rows, and the list follows.
    list.tableView()->setFocus();
    // Row 3 is the failed clone, the first one added.
    list.tableView()->topLevelItem(3)->setSelected(true);
    // The key press goes to the table, which was given the focus above.
    QTest::keyClick(list.tableView(), Qt::Key_Delete);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.tableView()->topLevelItemCount() == 3; }));
    // The row's going is not enough: the activity itself must have left the store.
    EXPECT_FALSE(VLGitCloneActivityManager::mainManager().cloneActivityWithUUID("failed"));

    toggle();
    EXPECT_FALSE(popover->isPopoverShown()) << "a second toggle closes it";
}

// A URL wider than the popover gives way to the row's buttons: cut with an ellipsis, whole in its
// tooltip, never drawn under Restart.
TEST_F(CloneActivityPopover, aLongURLStopsShortOfTheRowsButtons)
{
    // The repeated part has 27 characters, so the name has 5 + 4 × 27 = 113 and the whole URL 20 +
    // 113 + 4 = 137.
    const QString name = QStringLiteral("team/") + QString(QStringLiteral("a-very-long-repository-name")).repeated(4);
    addActivity(name, VLGitCloneActivityStatus::Cancelled);
    VLCloneActivityController* popover = toggle();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
    QTreeWidget* table = popover->cloneActivityViewController().tableView();
    ASSERT_EQ(table->topLevelItemCount(), 1);
    QWidget* row = table->itemWidget(table->topLevelItem(0), 0);
    auto* title = row->findChild<QLabel*>("titleLabel");
    const QString url = QStringLiteral("https://example.com/%1.git").arg(name);
    // The label keeps the full URL as its text although it draws a shortened one.
    EXPECT_EQ(title->text(), url);
    EXPECT_EQ(title->toolTip(), url);
    QPushButton* restart = nullptr;
    for (QPushButton* button : row->findChildren<QPushButton*>())
        if (button->text() == "Restart")
            restart = button;
    ASSERT_TRUE(restart);
    // Makes sure the case is a real one: if the URL fitted, the comparison with the button below
    // would prove nothing.
    EXPECT_GT(title->fontMetrics().horizontalAdvance(url), title->width()) << "the URL is wider than its room";
    // Both are positions in the same row, so the title's last pixel column has to lie left of the
    // button's first.
    EXPECT_LT(title->geometry().right(), restart->geometry().left());
    EXPECT_LE(row->geometry().right(), table->viewport()->width());
}

// The stored URL lost its user name to the secret rule: Restart clones without it (git would ask
// for one) instead of from "http://<redacted>@…", and the clone's origin carries no placeholder.
TEST_F(CloneActivityPopover, restartingAClonesWhoseUserNameWasHiddenLeavesTheNameOut)
{
    TemporaryHTTPGitServer server{QString(), QString()};
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString served = server.makeRepository(QStringLiteral("repo.git"));
    const QString seed = folders.makeRepository(QStringLiteral("seed"));
    // The served repository starts empty; pushing the seed's commit to main gives the clone
    // something to fetch and check out.
    folders.git({"push", "-q", server.repositoryPath(QStringLiteral("repo.git")), "HEAD:refs/heads/main"}, "seed");
    Q_UNUSED(seed)
    VLGitCloneActivityInfo info;
    info.identifier = QStringLiteral("named");
    info.remoteURLString = QString(served).replace(QStringLiteral("http://"), QStringLiteral("http://ann@"));
    info.destinationURL = QUrl::fromLocalFile(folders.path(QStringLiteral("repo")));
    auto& store = VLGitCloneActivityManager::mainManager();
    store.createOrUpdateCloneActivity(info);
    store.finishCloneActivity(info.identifier, VLGitCloneActivityStatus::Cancelled, {}, {});
    // The starting point of the test: the store has already dropped the name, so Restart cannot
    // get it from there.
    ASSERT_FALSE(store.cloneActivityWithUUID(info.identifier)->remoteURLString().contains("ann"));

    VLCloneActivityController* popover = toggle();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
    QTreeWidget* table = popover->cloneActivityViewController().tableView();
    ASSERT_EQ(table->topLevelItemCount(), 1);
    for (QPushButton* button : table->itemWidget(table->topLevelItem(0), 0)->findChildren<QPushButton*>())
        if (button->text() == "Restart")
            QTest::mouseClick(button, Qt::LeftButton);
    std::shared_ptr<VLGitCloneActivity> restarted;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const auto all = store.allCloneActivities();
            // Restart puts a new activity with its own identifier in the old one's place. While
            // the old one is alone, or both are listed, this stays null and the wait goes on; it
            // ends when the new one is no longer running, whether it succeeded or not.
            restarted = all.size() == 1 && all.first()->uuid() != info.identifier ? all.first() : nullptr;
            return restarted && !restarted->isActive();
        },
        60000));
    // The wait also ends on a failure, so the status is checked here, with the clone's own message
    // in the report.
    EXPECT_EQ(restarted->status(), VLGitCloneActivityStatus::Finished) << restarted->errorMessage().toStdString();
    // The clone's action ends once its record knows the origin, as the opened window would show it.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            // Fetched anew on each turn, until the repository's record exists and knows its
            // origin.
            const auto repository =
                VLGitRepository::fetchRepositoryWithFileURL(info.destinationURL, mainContext(), nullptr);
            return repository && repository->remoteForName(QStringLiteral("origin"));
        },
        30000));
    drainMainQueue();
    EXPECT_EQ(restarted->remoteURLString(), served);
    // Reads the address from the clone's configuration on disk, since the activity could be right
    // while git was given something else.
    EXPECT_EQ(folders.git({"config", "remote.origin.url"}, "repo").trimmed(), served.toUtf8());
}

// A failed clone can leave its folder behind (git failed on a submodule): Restart from the row's menu
// then opens the clone sheet on the window with the remote filled in, for another destination, and
// the activity stays.
TEST_F(CloneActivityPopover, restartingAFailedCloneWhoseFolderHoldsItsRepositoryAsksForAnotherFolder)
{
    ModalDialogFailure modalDialogFailure;
    const QString remote = folders.makeBareRepository(QStringLiteral("remote.git"));
    // A file in the destination makes the folder a non-empty one, so the clone cannot simply be
    // repeated there.
    folders.writeFile(QStringLiteral("kept/README"), "what the failed clone left\n");
    VLGitCloneActivityInfo info;
    info.identifier = QStringLiteral("failed");
    info.remoteURLString = remote;
    info.destinationURL = QUrl::fromLocalFile(folders.path(QStringLiteral("kept")));
    auto& store = VLGitCloneActivityManager::mainManager();
    store.createOrUpdateCloneActivity(info);
    store.finishCloneActivity(info.identifier, VLGitCloneActivityStatus::Failed, QStringLiteral("Git said: no"), {});

    VLCloneActivityController* popover = toggle();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
    // The menu is filled for the failed activity and its Restart item triggered directly; the menu
    // itself is never shown.
    QMenu menu;
    popover->cloneActivityViewController().fillMenuForCloneActivities(menu, {store.cloneActivityWithUUID("failed")});
    QAction* restart = nullptr;
    for (QAction* item : menu.actions())
        if (item->text() == "Restart")
            restart = item;
    ASSERT_TRUE(restart);
    // Choosing a menu item closes the popup before the command runs.
    QApplication::activePopupWidget()->close();
    restart->trigger();
    // A QPointer, because closing the sheet may delete it: the pointer then turns null instead of
    // dangling, and the last wait relies on that.
    QPointer<QWidget> sheet;
    // The sheet is recognised as a visible window-modal window other than the main one that has a
    // remote URL field.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                top->findChild<QLineEdit*>(QStringLiteral("remoteURLField")))
                sheet = top;
        return !sheet.isNull();
    }, 10000));
    EXPECT_EQ(sheet->parentWidget(), window->window());
    EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField"))->text(), remote);
    // The remote is carried over, but the proposed destination must not be the folder that is
    // already taken.
    EXPECT_NE(sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"))->text(),
              folders.path(QStringLiteral("kept")));
    // Asking for another folder changes nothing yet: the failed activity and the files it left are
    // both still there.
    EXPECT_TRUE(store.cloneActivityWithUUID("failed"));
    EXPECT_TRUE(QFile::exists(folders.path(QStringLiteral("kept/README"))));
    // Cancels the sheet, so that nothing is cloned and no modal window is left for the next test.
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == "Cancel")
            QTest::mouseClick(button, Qt::LeftButton);
    // Deleted or merely hidden, either counts as closed.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// The record keeps no Subversion layout: Restart of an SVN clone opens its sheet with the URL, the
// folder and the standard layout, and clones nothing until the user submits it.
TEST_F(CloneActivityPopover, restartingAnSVNCloneAsksForItsLayoutInTheSheet)
{
    ModalDialogFailure modalDialogFailure;
    VLGitCloneActivityInfo info;
    info.identifier = QStringLiteral("svn");
    info.remoteURLString = QStringLiteral("svn://127.0.0.1:9/repo");
    info.destinationURL = QUrl::fromLocalFile(folders.path(QStringLiteral("from svn")));
    info.scmType = 2;
    auto& store = VLGitCloneActivityManager::mainManager();
    store.createOrUpdateCloneActivity(info);
    store.finishCloneActivity(info.identifier, VLGitCloneActivityStatus::Cancelled, {}, {});

    VLCloneActivityController* popover = toggle();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
    QTreeWidget* table = popover->cloneActivityViewController().tableView();
    ASSERT_EQ(table->topLevelItemCount(), 1);
    for (QPushButton* button : table->itemWidget(table->topLevelItem(0), 0)->findChildren<QPushButton*>())
        if (button->text() == "Restart")
            QTest::mouseClick(button, Qt::LeftButton);
    QPointer<QWidget> sheet;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            // Looks for the layout box, not just a URL field, so that a sheet without Subversion's
            // options does not pass.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<QCheckBox*>(QStringLiteral("standardLayoutCheckBox")))
                    sheet = top;
            return !sheet.isNull();
        },
        10000));
    EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField"))->text(), info.remoteURLString);
    // Nothing occupies this folder, so the sheet keeps the old destination, unlike after a failed
    // clone that left its folder filled. The space in the name must come through unchanged.
    EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"))->text(),
              folders.path(QStringLiteral("from svn")));
    EXPECT_TRUE(sheet->findChild<QCheckBox*>(QStringLiteral("standardLayoutCheckBox"))->isChecked());
    // One activity with the old identifier: opening the sheet has neither started a clone nor
    // removed the record.
    ASSERT_EQ(store.allCloneActivities().size(), 1);
    EXPECT_EQ(store.allCloneActivities().first()->uuid(), info.identifier);
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == "Cancel")
            QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// The list follows the store row by row: a clone that starts, one that finishes and one removed
// elsewhere leave the rows the user selected selected, so that Delete still removes them.
TEST_F(CloneActivityPopover, keepsTheSelectionWhileClonesStartFinishAndGo)
{
    // Newest first, this gives running, picked, older as rows 0, 1 and 2.
    addActivity("older", VLGitCloneActivityStatus::Cancelled);
    addActivity("picked", VLGitCloneActivityStatus::Failed, "Can't Find Remote Repository.");
    addActivity("running", VLGitCloneActivityStatus::Active);
    VLCloneActivityController* popover = toggle();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
    VLCloneActivityViewController& list = popover->cloneActivityViewController();
    QTreeWidget* table = list.tableView();
    ASSERT_EQ(table->topLevelItemCount(), 3);
    table->topLevelItem(1)->setSelected(true);
    // Reads the selection by title, not by row number, because the rows move during the test.
    const auto selectedTitles = [&] {
        QStringList titles;
        for (int row = 0; row < table->topLevelItemCount(); ++row)
            if (table->topLevelItem(row)->isSelected())
                titles << table->itemWidget(table->topLevelItem(row), 0)
                              ->findChild<QLabel*>("titleLabel")
                              ->text();
        return titles;
    };
    ASSERT_EQ(selectedTitles(), QStringList({"https://example.com/picked.git"}));

    // The new row goes on top and pushes picked from row 1 to row 2.
    addActivity("newest", VLGitCloneActivityStatus::Active);
    // Finishing changes the row above the selected one, from a bar and Cancel to a path and Show.
    VLGitCloneActivityManager::mainManager().finishCloneActivity("running",
                                                                 VLGitCloneActivityStatus::Finished, {}, {});
    // Removal takes object identifiers, not the names the tests use, so the activity is looked up
    // first.
    VLGitCloneActivityManager::mainManager().removeCloneActivitiesWithIDs(
        {VLGitCloneActivityManager::mainManager().cloneActivityWithUUID("older")->objectID()});
    // The three changes reach the list through the main queue; draining it applies them all before
    // the rows are compared.
    drainMainQueue();
    EXPECT_EQ(rowTexts(list), QStringList({
                                  "https://example.com/newest.git Waiting… [Cancel] bar",
                                  "https://example.com/running.git ~/running [Show]",
                                  "https://example.com/picked.git Can't Find Remote Repository.",
                              }));
    // Checked apart from the rows: a list rebuilt from scratch would show the same texts with
    // nothing selected.
    EXPECT_EQ(selectedTitles(), QStringList({"https://example.com/picked.git"}));

    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete);
    // Of the three rows left, newest and running remain.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->topLevelItemCount() == 2; }));
    EXPECT_FALSE(VLGitCloneActivityManager::mainManager().cloneActivityWithUUID("picked"));
    // The row that was finished meanwhile must not be removed in place of the selected one.
    EXPECT_TRUE(VLGitCloneActivityManager::mainManager().cloneActivityWithUUID("running"));
}

} // namespace

// A right click on a row outside the selection leaves the selection and the popover alone and opens
// that row's menu, ringing the row.
TEST_F(CloneActivityPopover, aRightClickOnAnotherRowOpensItsMenuAndLeavesTheSelectionAlone)
{
    // The cancelled clone is the newer one, so it is row 0 and the finished one row 1.
    addActivity("finished", VLGitCloneActivityStatus::Finished);
    addActivity("cancelled", VLGitCloneActivityStatus::Cancelled);
    VLCloneActivityController* popover = toggle();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
    QTreeWidget* table = popover->cloneActivityViewController().tableView();
    ASSERT_EQ(table->topLevelItemCount(), 2);
    // Selects row 0, so that the right click below lands outside the selection.
    table->setCurrentItem(table->topLevelItem(0));
    // "Show in File Manager" belongs to the finished clone's menu and is not in a cancelled one's,
    // so finding it shows that the menu is the clicked row's. The lambda reports whether the
    // popover is open as text.
    expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu(
        {table, table->visualItemRect(table->topLevelItem(1)), "Show in File Manager",
         [popover] { return QString::fromLatin1(popover->isPopoverShown() ? "shown" : "closed"); }});
}

// A click on the toolbar's Clone button opens the list right under that button.
TEST_F(CloneActivityPopover, opensUnderTheToolbarsCloneButton)
{
    addActivity("finished", VLGitCloneActivityStatus::Finished);
    // On the screen whole, so that the popover is not moved back onto it.
    window->window()->resize(760, 500);
    // The button comes once the stored clones are counted, away from the main thread.
    QToolButton* button = nullptr;
    // Looked up again on each turn, since the toolbar may not have the button yet, or may have it
    // hidden.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        button = window->window()->findChild<QToolButton*>(QStringLiteral("VLToolbarItemIdentifierClone"));
        return button && button->isVisible();
    }));
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* popup = nullptr;
    // The assignment inside the condition keeps the popup for the checks below.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }));
    // The button's rectangle in screen coordinates, the ones a popup's geometry uses.
    const QRect under(button->mapToGlobal(QPoint(0, 0)), button->size());
    // QRect's bottom is the last pixel row inside, so one more is the first row below. A button
    // from 10 with height 30 has its bottom at 39, and the popup may start anywhere from 36 to 44.
    EXPECT_LE(std::abs(popup->geometry().top() - (under.bottom() + 1)), 4) << "right under the button";
    // Together with the next check this asks for an overlap from side to side, not for aligned
    // edges.
    EXPECT_LE(popup->geometry().left(), under.right());
    EXPECT_GE(popup->geometry().right(), under.left());
    EXPECT_GT(popup->geometry().left(), window->window()->geometry().left()) << "not at the window's corner";
}

// In a narrow window the list stays within the window, and a clone that checked out nothing reads
// whole there, the branch to check out included, on as many lines as its row needs.
TEST_F(CloneActivityPopover, aNarrowWindowsListKeepsWithinItAndReadsTheSuggestedBranch)
{
    const QString advice = QStringLiteral("Nothing was checked out: the remote’s HEAD names “missing”, a "
                                          "branch it does not have. Check out one of its branches, such "
                                          "as “origin/release-candidate”.");
    // Two lines: git's warning and then the advice. The row is expected to show the second alone.
    addActivity("a-clone-with-a-rather-long-folder-name", VLGitCloneActivityStatus::Finished,
                "warning: remote HEAD refers to nonexistent ref, unable to checkout\n" + advice);
    // Added later, so it takes row 0 and the clone with the long advice is row 1.
    addActivity("running", VLGitCloneActivityStatus::Active);
    window->window()->resize(520, 500);
    QToolButton* button = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        button = window->window()->findChild<QToolButton*>(QStringLiteral("VLToolbarItemIdentifierClone"));
        return button && button->isVisible();
    }));
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* popup = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }));
    QTreeWidget* table = popup->findChild<QTreeWidget*>(QStringLiteral("cloneActivitiesTable"));
    ASSERT_TRUE(table && table->topLevelItemCount() == 2);
    // The frame counts in the window's borders, so the list may reach over them but not past them.
    const QRect frame = window->window()->frameGeometry();
    EXPECT_GE(popup->geometry().left(), frame.left());
    EXPECT_LE(popup->geometry().right(), frame.right()) << "past the window's right edge";
    QWidget* row = table->itemWidget(table->topLevelItem(1), 0);
    auto* subtitle = row->findChild<VLElidingLabel*>(QStringLiteral("subtitleLabel"));
    ASSERT_TRUE(subtitle);
    // The text holds the whole advice even while it is drawn shortened, so this check alone would
    // not show that it can be read.
    EXPECT_EQ(subtitle->text(), "~/a-clone-with-a-rather-long-folder-name – " + advice);
    // The row gets its final width and height after the popup has opened, so the label is given
    // time to stop eliding.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !subtitle->isElided(); }))
        << "reads: " << subtitle->elidedText().toStdString();
    // The item's height in the table and the height the row asks for at its width are set apart
    // from each other; with the first the smaller, the last line would be cut.
    EXPECT_GE(table->visualItemRect(table->topLevelItem(1)).height(), row->heightForWidth(row->width()))
        << "the row cuts its last line";
    // Even a row of the right height could run past the end of the list, so the table has to reach
    // down to it.
    EXPECT_GE(table->height(), table->visualItemRect(table->topLevelItem(1)).bottom())
        << "the list cuts the row";
}

// A clone that ended well with git's warning, as a remote HEAD naming no branch, says it beside the
// path: the empty working copy has its reason. Of several lines the row shows the last, the one
// saying what to do, where the row's one line would cut it off.
TEST_F(CloneActivityPopover, aFinishedCloneShowsGitsWarning)
{
    // A message of a single line is shown as it is, after the path and a dash.
    addActivity("finished", VLGitCloneActivityStatus::Finished,
                "remote HEAD refers to nonexistent ref, unable to checkout");
    // The trailing line break does not count as a last, empty line: the row shows "Nothing was
    // checked out."
    addActivity("empty", VLGitCloneActivityStatus::Finished,
                "remote HEAD refers to nonexistent ref, unable to checkout\nNothing was checked out.\n");

    VLCloneActivityController* popover = toggle();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
    // The activity added last stands first.
    EXPECT_EQ(rowTexts(popover->cloneActivityViewController()),
              QStringList({"https://example.com/empty.git ~/empty – Nothing was checked out. [Show]",
                           "https://example.com/finished.git ~/finished – remote HEAD refers to "
                           "nonexistent ref, unable to checkout [Show]"}));
}

// Every row reads whole: a git error of several lines keeps to the row's one line, the popover is as
// tall as its rows, and past the rows it shows at once the list scrolls to the last one.
TEST_F(CloneActivityPopover, showsEveryRowWholeOrScrollsToTheLast)
{
    // Two sizes of list in the same window, a short one and a long one, to meet both sides of the
    // check against MaximumVisibleRows below.
    for (const int count : {4, 9}) {
        SCOPED_TRACE(count);
        // The second pass starts from an empty store, or the first one's four activities would be
        // counted along.
        VLGitCloneActivityManager::mainManager().removeAllCloneActivities();
        addActivity("running", VLGitCloneActivityStatus::Active);
        addActivity("failed", VLGitCloneActivityStatus::Failed,
                    "Git said: transport 'file' not allowed\nfatal: clone of '/tmp/sub.git' failed\n"
                    "fatal: clone of '/tmp/other.git' failed\nhint: allow the file transport\n");
        // Running and failed are two already, so counting from 2 gives exactly count activities:
        // for 4 it adds done2 and done3.
        for (int extra = 2; extra < count; ++extra)
            addActivity(QStringLiteral("done%1").arg(extra), VLGitCloneActivityStatus::Finished);

        VLCloneActivityController* popover = toggle();
        ASSERT_TRUE(popover);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->isPopoverShown(); }));
        QTreeWidget* table = popover->cloneActivityViewController().tableView();
        ASSERT_EQ(table->topLevelItemCount(), count);
        // Failed was added second, so newest first it is the last row but one: row 2 of 4 (done3,
        // done2, failed, running) and row 7 of 9.
        QTreeWidgetItem* failed = table->topLevelItem(count - 2);
        // Unlike a finished clone's warning, an error keeps all its lines, joined by spaces, and
        // the final line break leaves nothing behind.
        EXPECT_EQ(table->itemWidget(failed, 0)->findChild<QLabel*>("subtitleLabel")->text().toStdString(),
                  "Git said: transport 'file' not allowed fatal: clone of '/tmp/sub.git' failed "
                  "fatal: clone of '/tmp/other.git' failed hint: allow the file transport");
        // Brings the oldest row into view; in a list that shows all its rows at once this moves
        // nothing.
        table->scrollToItem(table->topLevelItem(count - 1));
        for (int row = 0; row < count; ++row) {
            QTreeWidgetItem* item = table->topLevelItem(row);
            const QWidget* rowView = table->itemWidget(item, 0);
            // Applies to rows scrolled out of view as well: a row must have the height its
            // contents ask for.
            EXPECT_GE(rowView->height(), rowView->sizeHint().height()) << "row " << row << " squeezed";
            const QRect shown = table->visualItemRect(item);
            // A list within the limit has to show all its rows whole. In a longer one the first
            // rows have been scrolled away, so only the last is held to it.
            if (count <= VLCloneActivityViewController::MaximumVisibleRows || row == count - 1) {
                EXPECT_TRUE(table->viewport()->rect().contains(shown))
                    << "row " << row << " cut: " << shown.top() << "-" << shown.bottom() << " in "
                    << table->viewport()->height();
            }
        }
        // Closes the popover, so that the next pass's toggle opens it again.
        toggle();
        ASSERT_FALSE(popover->isPopoverShown());
    }
}
