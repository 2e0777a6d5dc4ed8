#include "MainQueue.h"
#include "MainQueuePump.h"
#include "NotificationCenter.h"
#include "PaintedTextRecorder.h"
#include "UserDefaults.h"
#include "VLDiffItemTableView.h"
#include "VLGitGlobalConfigController.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryQueue.h"
#include "VLIdentityInitializer.h"
#include "VLMainContentViewController.h"
#include "VLPathControl.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyDefaults.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyProgressViewController.h"
#include "VLWorkingCopyViewController.h"
#include "WorkingCopyWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Windows opened the way the user opens them, over a repository with a modified and an untracked
// file, waiting for nothing but what the user reads.
class WindowOpeningTest : public WorkingCopyWindowFixture {
protected:
    // A repository of its own for each window, never read before.
    void makeRepositoryWithChanges(const QString& folder)
    {
        name = folder;
        folders.makeRepository(name);
        folders.writeFile(name + "/README.md", "changed\n");
        folders.writeFile(name + "/untracked.txt", "new\n");
        record = makeRecord(name);
        presentErrorsOnWindow();
    }

    QString name;

    // The texts of the working copy's file rows, in the order shown.
    QStringList fileRows() const
    {
        QStringList rows;
        const auto* list = window->window()->findChild<VLWorkingCopyOutlineView*>();
        if (!list || !list->isVisible())
            return rows;
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (const QString text = model->index(row, column).data().toString(); !text.isEmpty())
                    rows.append(text);
        return rows;
    }

    // Until the git work queued so far has ended, without running the main queue: its answers then
    // wait there for the views.
    static void waitForGitWithoutRunningTheMainQueue()
    {
        const QDeadlineTimer deadline(20000);
        int quiet = 0;
        while (quiet < 3 && !deadline.hasExpired()) {
            quiet = VLGitRepositoryQueue::sharedGitRepositoryQueue().operationCount() == 0 ? quiet + 1 : 0;
            QThread::msleep(20);
        }
        ASSERT_EQ(quiet, 3);
    }

    void expectTheChangesCanBeStagedAndTheLastCommitAmended(const QStringList& rows)
    {
        QWidget* main = window->window();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return fileRows() == rows; }, 20000))
            << fileRows().join(", ").toStdString();
        auto* stageAll = main->findChild<QPushButton*>(QStringLiteral("stageAllButton"));
        auto* amend = main->findChild<QCheckBox*>(QStringLiteral("amendCheckbox"));
        ASSERT_TRUE(stageAll && amend);
        EXPECT_TRUE(
            pumpMainQueueUntil([&] { return stageAll->isVisible() && stageAll->isEnabled(); }, 20000));
        EXPECT_EQ(stageAll->text(), "Stage All");
        EXPECT_TRUE(pumpMainQueueUntil([&] { return amend->isVisible() && amend->isEnabled(); }, 20000));
        EXPECT_EQ(amend->text(), "Amend");
    }

    // The working copy, shown in a window, of a repository whose only change is an untracked file,
    // over which a checkout of its branch "other" asks nothing.
    void showTheWorkingCopyOfAnUntrackedFileBesideBranchOther(VLWorkingCopyViewController** workingCopy)
    {
        makeRepositoryWithChanges(QStringLiteral("repo"));
        folders.git({"checkout", "-q", "--", "README.md"}, name);
        folders.git({"branch", "other"}, name);
        showWindow(QSize(1000, 700));
        repositoryView().showWorkingCopy();
        expectTheChangesCanBeStagedAndTheLastCommitAmended({"untracked.txt"});
        *workingCopy = dynamic_cast<VLWorkingCopyViewController*>(repositoryView().detailViewController());
        ASSERT_TRUE(*workingCopy);
    }
    // Checks out "other" with the progress view in place of the working copy: an update of the view
    // while the checkout runs (any of the window's own would do) shows it, as a longer checkout would
    // by itself. Whether it showed is returned once the checkout went through.
    bool checkOutOtherShowingTheProgressView(VLWorkingCopyViewController* workingCopy)
    {
        bool showedProgress = false;
        const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(VLGitRepositoryWillUpdateWorkingCopyNotification), nullptr,
            [&](const Notification&) {
                workingCopy->update();
                showedProgress =
                    workingCopy->currentViewController() == workingCopy->workingCopyProgressViewController();
            });
        VLRefsRepositoryCommands::forRepository(record).checkoutRevision(QStringLiteral("other"));
        const bool checkedOut = pumpMainQueueUntil([&] {
            return folders.git({"branch", "--show-current"}, name) == "other\n";
        });
        return checkedOut && showedProgress;
    }
};

} // namespace

TEST_F(WindowOpeningTest, theWorkingCopyOffersStageAllAndAmendHoweverItsChangesArrive)
{
    const struct {
        const char* when;
        std::function<void()> open;
        QStringList rows;
    } cases[] = {
        {"read as the window opens",
         [this] {
             showWindow(QSize(1000, 700));
             repositoryView().showWorkingCopy();
         },
         {"README.md", "untracked.txt"}},
        // A busy main thread: the answers are in before the views that show them are on screen.
        {"read before the window shows",
         [this] {
             VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
                 VLGitReloadRepositoryOptionsAll);
             waitForGitWithoutRunningTheMainQueue();
             showWindow(QSize(1000, 700));
             repositoryView().showWorkingCopy();
         },
         {"README.md", "untracked.txt"}},
        {"changed while the working copy was not shown",
         [this] {
             folders.git({"reset", "-q", "--hard"}, name);
             folders.git({"clean", "-q", "-f"}, name);
             showWindow(QSize(1000, 700));
             repositoryView().showWorkingCopy();
             ASSERT_TRUE(pumpMainQueueUntil([&] { return !record->isPrefetchingData(); }, 20000));
             settleRepositoryQueue();
             repositoryView().showHistory();
             drainMainQueue();
             folders.writeFile(name + "/later.txt", "new\n");
             reload();
             repositoryView().showWorkingCopy();
         },
         {"later.txt"}},
    };
    int number = 0;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.when);
        makeRepositoryWithChanges(QStringLiteral("repo%1").arg(++number));
        testCase.open();
        expectTheChangesCanBeStagedAndTheLastCommitAmended(testCase.rows);
        settleRepositoryQueue();
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
    }
}

TEST_F(WindowOpeningTest, theWorkingCopyComesBackAfterAChangeThatTheViewWasUpdatedDuring)
{
    VLWorkingCopyViewController* workingCopy = nullptr;
    ASSERT_NO_FATAL_FAILURE(showTheWorkingCopyOfAnUntrackedFileBesideBranchOther(&workingCopy));

    EXPECT_TRUE(checkOutOtherShowingTheProgressView(workingCopy));
    expectTheChangesCanBeStagedAndTheLastCommitAmended({"untracked.txt"});
    EXPECT_EQ(workingCopy->currentViewController(), workingCopy->workingCopyContainerViewController());
}

// A watched repository holds inotify watches, a share of the user's: closing its window gives them
// back, and showing it again watches it again, so that a file written in a terminal shows by itself.
TEST_F(WindowOpeningTest, closingTheWindowStopsWatchingItsRepositoryUntilItIsShownAgain)
{
    makeRepositoryWithChanges(QStringLiteral("repo"));
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    for (const char* opening : {"first", "again"}) {
        showWindow(QSize(1000, 700));
        repositoryView().showWorkingCopy();
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return watcher.numberOfWatchesForRepository(record->objectID()) > 0; }, 20000))
            << opening;
        const QString written = QStringLiteral("written-%1.txt").arg(QLatin1String(opening));
        folders.writeFile(name + u'/' + written, "from a terminal\n");
        EXPECT_TRUE(pumpMainQueueUntil([&] { return fileRows().contains(written); }, 20000)) << opening;
        settleRepositoryQueue();
        window->window()->close();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !watcher.isWatchingRepository(record->objectID()); }))
            << opening;
        window.reset();
    }
}

// Without an identity in the repository or the user's settings, the label says that none is set and
// its tip says where to set one.
TEST_F(WindowOpeningTest, theIdentityLabelSaysWhenNoIdentityIsSet)
{
    makeRepositoryWithChanges(QStringLiteral("repo"));
    showWindow(QSize(1400, 700));
    repositoryView().showWorkingCopy();
    QWidget* main = window->window();
    QLabel* identity = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        identity = main->findChild<QLabel*>(QStringLiteral("committerIdentityLabel"));
        return identity && !identity->text().isEmpty();
    }));
    EXPECT_EQ(identity->text(), "No committer identity set");
    EXPECT_TRUE(identity->toolTip().contains("Identity ▸ Edit Committer Identity…"))
        << identity->toolTip().toStdString();
    EXPECT_TRUE(identity->toolTip().contains("File ▸ Git Identity…"));
}

// An identity set in the global settings from a terminal shows once Velto reads them again, as it
// does each time it becomes active, with no change in the repository to reload it.
TEST_F(WindowOpeningTest, theIdentityLabelFollowsTheGlobalSettingsMendedElsewhere)
{
    static const bool installed = [] {
        VLIdentityInitializer::install();
        return true;
    }();
    (void)installed;
    makeRepositoryWithChanges(QStringLiteral("repo"));
    showWindow(QSize(1400, 700));
    repositoryView().showWorkingCopy();
    QLabel* identity = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        identity = window->window()->findChild<QLabel*>(QStringLiteral("committerIdentityLabel"));
        return identity && identity->text() == "No committer identity set";
    }));
    // The watcher never looks at the global settings; its first load, which would read them again
    // by the way, is kept out, and the window's own loads are over.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return VLGitWorkingTreeWatcher::sharedWatcher().numberOfWatchesForRepository(record->objectID()) > 0;
    }));
    VLGitWorkingTreeWatcher::sharedWatcher().stopWatchingRepository(record->objectID());
    settleRepositoryQueue();
    ASSERT_EQ(identity->text(), "No committer identity set");
    folders.git({"config", "--global", "user.name", "Terminal User"});
    folders.git({"config", "--global", "user.email", "terminal@example.com"});
    VLGitGlobalConfigController::sharedController().reload();
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return identity->text() == "Terminal User <terminal@example.com>";
    })) << identity->text().toStdString();
}

// In a narrow working-copy column a long committer name gives way: Amend and Sign Off read whole, and
// ticking Amend (whose title then names the commit) leaves the divider where it was.
TEST_F(WindowOpeningTest, aNarrowColumnShowsAmendAndSignOffWholeAndAmendingKeepsTheDivider)
{
    makeRepositoryWithChanges(QStringLiteral("repo"));
    folders.git({"config", "user.name", "Alexandra Longname-Example"}, name);
    folders.git({"config", "user.email", "alexandra.longname@example.com"}, name);
    showWindow(QSize(1400, 700));
    repositoryView().showWorkingCopy();
    expectTheChangesCanBeStagedAndTheLastCommitAmended({"README.md", "untracked.txt"});
    QWidget* main = window->window();
    auto* identity = main->findChild<QLabel*>(QStringLiteral("committerIdentityLabel"));
    ASSERT_TRUE(identity);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return identity->text().startsWith("Alexandra"); }))
        << identity->text().toStdString();
    auto* split = main->findChild<QSplitter*>(QStringLiteral("workingCopySplitView"));
    ASSERT_TRUE(split);
    // A little wider than the options and buttons need: the name has a few characters' room.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int columnWidth = split->widget(0)->minimumSizeHint().width() + 40;
    split->setSizes({columnWidth, split->width() - columnWidth});
    drainMainQueue();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<int> narrow = split->sizes();
    EXPECT_EQ(narrow.first(), columnWidth);
    PaintedTextRecorder paintedIdentity(identity->size());
    identity->render(&paintedIdentity);
    ASSERT_EQ(paintedIdentity.texts().size(), 1);
    EXPECT_TRUE(paintedIdentity.texts().first().endsWith(QChar(0x2026)))
        << paintedIdentity.texts().first().toStdString();
    auto* amend = main->findChild<QCheckBox*>(QStringLiteral("amendCheckbox"));
    auto* signOff = main->findChild<QCheckBox*>(QStringLiteral("signOffCheckbox"));
    ASSERT_TRUE(amend && signOff);
    const auto readsWhole = [&](QCheckBox* box) {
        const QWidget* column = split->widget(0);
        return box->width() >= box->sizeHint().width() &&
               box->mapTo(column, QPoint(box->width(), 0)).x() <= column->width();
    };
    EXPECT_TRUE(readsWhole(amend)) << amend->width() << " of " << amend->sizeHint().width();
    EXPECT_TRUE(readsWhole(signOff)) << signOff->width() << " of " << signOff->sizeHint().width();

    QTest::mouseClick(amend, Qt::LeftButton, {}, QPoint(8, amend->height() / 2));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return amend->text().startsWith("Amend "); }))
        << amend->text().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(split->sizes(), narrow);
    EXPECT_TRUE(readsWhole(amend)) << amend->width() << " of " << amend->sizeHint().width();
    QTest::mouseClick(amend, Qt::LeftButton, {}, QPoint(8, amend->height() / 2));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return amend->text() == "Amend"; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(split->sizes(), narrow);
}

// A window narrower than its panes' least widths squeezes the status column below its own: the check
// boxes then go onto a row of their own above the buttons, their titles whole, come back beside
// the buttons once the column has room and go up again when it is narrowed.
TEST_F(WindowOpeningTest, aSqueezedColumnPutsAmendAndSignOffWholeOnARowOfTheirOwn)
{
    makeRepositoryWithChanges(QStringLiteral("repo"));
    showWindow(QSize(700, 700));
    repositoryView().showWorkingCopy();
    expectTheChangesCanBeStagedAndTheLastCommitAmended({"README.md", "untracked.txt"});
    QWidget* main = window->window();
    auto* split = main->findChild<QSplitter*>(QStringLiteral("workingCopySplitView"));
    auto* amend = main->findChild<QCheckBox*>(QStringLiteral("amendCheckbox"));
    auto* signOff = main->findChild<QCheckBox*>(QStringLiteral("signOffCheckbox"));
    auto* commit = main->findChild<QPushButton*>(QStringLiteral("commitButton"));
    ASSERT_TRUE(split && amend && signOff && commit);
    const auto settleLayout = [] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            drainMainQueue();
        }
    };
    const auto readsWhole = [&](QCheckBox* box) {
        const QWidget* column = split->widget(0);
        return box->isVisible() && box->width() >= box->sizeHint().width() &&
               box->mapTo(column, QPoint(box->width(), 0)).x() <= column->width();
    };
    const auto besideCommit = [&](QCheckBox* box) {
        return std::abs(box->mapTo(main, box->rect().center()).y() -
                        commit->mapTo(main, commit->rect().center()).y()) <= 2;
    };
    settleLayout();
    for (QCheckBox* box : {amend, signOff}) {
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_TRUE(readsWhole(box)) << box->width() << " of " << box->sizeHint().width();
        EXPECT_FALSE(besideCommit(box));
    }

    main->resize(1400, 700);
    settleLayout();
    split->setSizes({600, split->width() - 600});
    settleLayout();
    for (QCheckBox* box : {amend, signOff}) {
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_TRUE(readsWhole(box)) << box->width() << " of " << box->sizeHint().width();
        EXPECT_TRUE(besideCommit(box));
    }

    // Narrowed again, the column takes the width asked for, not the one row's.
    split->setSizes({400, split->width() - 400});
    settleLayout();
    EXPECT_EQ(split->sizes().first(), 400);
    for (QCheckBox* box : {amend, signOff}) {
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_TRUE(readsWhole(box)) << box->width() << " of " << box->sizeHint().width();
        EXPECT_FALSE(besideCommit(box));
    }
}

// The progress view takes the working copy's place while a checkout runs; the panes come back exactly
// as they were, whether the window or the user laid them out, the committer's identity still whole.
TEST_F(WindowOpeningTest, thePanesComeBackAsTheyWereAfterTheProgressView)
{
    const auto settleLayout = [] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            drainMainQueue();
        }
    };
    const auto dragDivider = [&](QSplitter* split, int distance) {
        QSplitterHandle* handle = split->handle(1);
        const QPoint grab(handle->width() / 2, handle->height() / 2);
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        send(QEvent::MouseMove, grab + QPoint(distance, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grab + QPoint(distance, 0), Qt::NoButton);
    };
    const struct {
        const char* laidOutBy;
        std::function<void(QSplitter*, int)> widen;
    } cases[] = {
        {"the window",
         [](QSplitter* split, int by) {
             split->setSizes({split->sizes().first() + by, split->sizes().last() - by});
         }},
        {"the user", dragDivider},
    };
    int number = 0;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.laidOutBy);
        makeRepositoryWithChanges(QStringLiteral("repo%1").arg(++number));
        // The untracked file alone: a checkout over it asks nothing.
        folders.git({"checkout", "-q", "--", "README.md"}, name);
        folders.git({"branch", "other"}, name);
        folders.git({"config", "user.name", "Ann Walker"}, name);
        folders.git({"config", "user.email", "ann@example.com"}, name);
        showWindow(QSize(1400, 700));
        repositoryView().showWorkingCopy();
        expectTheChangesCanBeStagedAndTheLastCommitAmended({"untracked.txt"});
        auto* workingCopy =
            dynamic_cast<VLWorkingCopyViewController*>(repositoryView().detailViewController());
        ASSERT_TRUE(workingCopy);
        QWidget* main = window->window();
        auto* split = main->findChild<QSplitter*>(QStringLiteral("workingCopySplitView"));
        auto* identity = main->findChild<QLabel*>(QStringLiteral("committerIdentityLabel"));
        ASSERT_TRUE(split && identity);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return identity->text() == "Ann Walker <ann@example.com>"; }))
            << identity->text().toStdString();
        const auto paintedIdentity = [&] {
            PaintedTextRecorder painted(identity->size());
            identity->render(&painted);
            return painted.texts().join(QString());
        };
        // Wide enough for the identity whatever the font; then the window narrows and the detail
        // gives up the width.
        settleLayout();
        do {
            testCase.widen(split, 40);
            settleLayout();
        } while (paintedIdentity() != identity->text() && split->sizes().last() > 400);
        main->resize(main->width() - 150, main->height());
        settleLayout();
        const QList<int> laidOut = split->sizes();
        ASSERT_EQ(paintedIdentity().toStdString(), identity->text().toStdString());

        ASSERT_TRUE(checkOutOtherShowingTheProgressView(workingCopy));
        expectTheChangesCanBeStagedAndTheLastCommitAmended({"untracked.txt"});
        ASSERT_EQ(workingCopy->currentViewController(), workingCopy->workingCopyContainerViewController());
        settleLayout();
        EXPECT_EQ(split->sizes(), laidOut);
        EXPECT_EQ(paintedIdentity().toStdString(), identity->text().toStdString());
        settleRepositoryQueue();
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
    }
}

// Tab goes from the subject into the description, then through the options to Commit, moving down
// the area also where Amend and Sign Off have a row of their own.
TEST_F(WindowOpeningTest, tabGoesFromTheSubjectThroughTheOptionsDownToCommit)
{
    makeRepositoryWithChanges(QStringLiteral("repo"));
    folders.git({"add", "README.md"}, "repo");
    showWindow(QSize(700, 700));
    repositoryView().showWorkingCopy();
    expectTheChangesCanBeStagedAndTheLastCommitAmended({"README.md", "untracked.txt"});
    QWidget* main = window->window();
    QApplication::setActiveWindow(main);
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drainMainQueue();
    }
    auto* subject = main->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    ASSERT_TRUE(subject);
    subject->setFocus();
    QTest::keyClicks(subject, "Subject");
    QStringList order;
    QList<int> heights;
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        drainMainQueue();
        const QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        order << focused->objectName();
        heights << focused->mapTo(main, focused->rect().center()).y();
    }
    EXPECT_EQ(
        order.join(' ').toStdString(),
        "commitBodyTextField amendCheckbox signOffCheckbox userProfileButton stageAllButton commitButton");
    for (qsizetype step = 2; step < heights.size(); ++step)
        EXPECT_GE(heights[step], heights[step - 1])
            << order[step].toStdString() << " is above " << order[step - 1].toStdString();
}

// The file list has the keyboard again once the progress view a working-copy update shows is gone;
// hidden with it, the list gave the keyboard to the path bar's first button, where the next Space
// pressed it. The bar makes its buttons anew when the window's path changes during the update, and
// the keyboard then stayed on another of them.
TEST_F(WindowOpeningTest, theFileListHasTheKeyboardAgainAfterTheProgressView)
{
    VLWorkingCopyViewController* workingCopy = nullptr;
    ASSERT_NO_FATAL_FAILURE(showTheWorkingCopyOfAnUntrackedFileBesideBranchOther(&workingCopy));
    QWidget* main = window->window();
    QApplication::setActiveWindow(main);
    auto* list = main->findChild<VLWorkingCopyOutlineView*>();
    ASSERT_TRUE(list);
    list->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() == list; }));

    auto* path = main->findChild<VLPathControl*>();
    ASSERT_TRUE(path);
    const ObserverToken pathChange = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryWillUpdateWorkingCopyNotification), nullptr,
        [path](const Notification&) { MainQueue::async([path] { path->setURL(path->URL()); }); });
    ASSERT_TRUE(checkOutOtherShowingTheProgressView(workingCopy));
    expectTheChangesCanBeStagedAndTheLastCommitAmended({"untracked.txt"});
    ASSERT_EQ(workingCopy->currentViewController(), workingCopy->workingCopyContainerViewController());
    const QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused, list) << (focused ? focused->metaObject()->className() : "no widget");
}

// Discarding the only chunk of an untracked file from its diff deletes the file: the keyboard goes
// back to the file list; hidden with the diff, it went on to the window's next widget (the sidebar,
// where the next letter typed opened a branch's history).
TEST_F(WindowOpeningTest, theFileListKeepsTheKeyboardWhenADiscardDeletesTheShownFile)
{
    makeRepositoryWithChanges(QStringLiteral("repo"));
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent),
                                                  true);
    showWindow(QSize(1000, 700));
    repositoryView().showWorkingCopy();
    QWidget* main = window->window();
    QApplication::setActiveWindow(main);
    auto* list = main->findChild<VLWorkingCopyOutlineView*>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fileRows().contains("untracked.txt"); }, 20000));
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 1).data().toString() == "untracked.txt")
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(model->index(row, 1)).center());
    QPushButton* discard = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            for (QPushButton* button : main->findChildren<QPushButton*>())
                if (button->isVisible() && button->text() == "Discard Chunk")
                    discard = button;
            return discard != nullptr;
        },
        20000));
    auto* table = main->findChild<VLDiffItemTableView*>();
    ASSERT_TRUE(table);
    table->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() == table; }));
    QTest::mouseClick(discard, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !fileRows().contains("untracked.txt"); }, 20000));
    drainMainQueue();
    const QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused, list) << (focused ? focused->metaObject()->className() : "no widget");
}
