/*
 * Drives the getting-started window with simulated key presses and mouse clicks, then checks which
 * page is shown, what was handed to the identity writer and how the window reports its end. The
 * fixture replaces the Git page's two global hooks, so reading and writing the identity stay
 * inside the process. The replaced writer logs into `writes` and answers with `writeError`, while
 * the finish handler logs into `finished`. Tests call open() before touching `window`, and pump
 * the main queue wherever a result arrives later.
 */
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"

#include "VLBookmark.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkManager.h"
#include "VLBookmarkQueue.h"
#include "VLGettingStartedGitViewController.h"
#include "VLGettingStartedRepositoriesViewController.h"
#include "VLGettingStartedSidebarCellView.h"
#include "VLGettingStartedWindowController.h"
#include "VLGitQueue.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLSearchLocalHardDriveViewController.h"
#include "WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

namespace {

class GettingStartedTest : public ModelFixture {
protected:
    // A fatal assertion here keeps the test body from running, but TearDown still runs, so it has
    // to cope with a window that was never opened.
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLBookmarkConfig::defaultConfig().setBackupFileURL({});
        ErrorPtr error;
        ASSERT_TRUE(VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error));
        // Answers inside the call with no error, so a page that reloads the configuration needs no
        // pumping.
        VLGettingStartedGitViewController::setGlobalConfigReloader(
            [](std::function<void(const ErrorPtr&)> didLoad) { didLoad(nullptr); });
        // The hook is global and captures this fixture, so it must not outlive the test; TearDown
        // replaces it.
        VLGettingStartedGitViewController::setGlobalUserWriter(
            [this](const QString& name, const QString& email, std::function<void(const ErrorPtr&)> didWrite) {
                // Logged before the answer is queued, so a test can check `writes` right after the
                // click. `writeError` is copied at that moment too: changing it later affects the
                // next write, not an answer already under way.
                writes << name + QLatin1Char('|') + email;
                // As git's write does: the answer comes later, on the main thread.
                MainQueue::async([didWrite = std::move(didWrite), error = writeError] { didWrite(error); });
            });
    }
    void TearDown() override
    {
        // The window goes first, since its finish handler captures the fixture and its pages could
        // start new work.
        window.reset();
        // A finished operation may post to the main queue, and a block run there may queue another
        // operation, so one pass could leave work behind for the next test.
        for (int round = 0; round < 3; ++round) {
            VLBookmarkQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
            VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
        // Cleared only after draining, so work still pending in the rounds above meets the test's
        // hooks.
        VLGettingStartedGitViewController::setGlobalConfigReloader({});
        VLGettingStartedGitViewController::setGlobalUserWriter({});
        ModelFixture::TearDown();
    }
    void open()
    {
        window = std::make_shared<VLGettingStartedWindowController>();
        // Set before the window is shown, so no ending can go unrecorded.
        window->setFinishHandler([this](bool completed) { finished << completed; });
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    }
    // Needs open() first and a selected row in the sidebar.
    QString sidebarStep() const { return window->sidebar()->currentItem()->text(); }

    // One "name|email" entry per write, in call order.
    QStringList writes;
    // Null lets the writes succeed.
    ErrorPtr writeError;
    // A list rather than a flag, so comparing it with a single entry also proves that the end was
    // reported exactly once.
    QList<bool> finished;
    std::shared_ptr<VLGettingStartedWindowController> window;
};

TEST_F(GettingStartedTest, theIdentityIsWrittenOnceOnNextAndTheTickedRepositoriesAreAdded)
{
    const QString found = folders.makeRepository(QStringLiteral("code/found"));
    folders.makeRepository(QStringLiteral("code/left"));
    ErrorPtr error;
    ASSERT_FALSE(VLGitRepositoryManager()
                     .fetchOrCreateRepositoriesWithFileURLs(
                         {QUrl::fromLocalFile(found), folderURL(QStringLiteral("code/left"))}, &error)
                     .isEmpty());
    open();
    EXPECT_EQ(sidebarStep(), QStringLiteral("Git Config"));
    // The page index equals the sidebar row: 0 is Git Config, 2 is Add Repositories. The cast is
    // unchecked, so reordering the steps means changing these numbers.
    auto* git = static_cast<VLGettingStartedGitViewController*>(window->pageForStep(0));
    EXPECT_EQ(QApplication::focusWidget(), git->usernameField()) << "typing starts in Name";
    // The surrounding spaces are deliberate: the write expected below holds the trimmed name.
    QTest::keyClicks(git->usernameField(), QStringLiteral("  Ada Lovelace "));
    QTest::keyClicks(git->emailField(), QStringLiteral("ada@example.com"));
    EXPECT_TRUE(writes.isEmpty()) << "nothing is written while typing";
    // Return in the e-mail field acts as Next: it writes the identity and leaves the page.
    QTest::keyClick(git->emailField(), Qt::Key_Return);
    EXPECT_EQ(writes, QStringList({QStringLiteral("Ada Lovelace|ada@example.com")}));
    // The services step waits for its area: Next goes on to the repositories.
    EXPECT_EQ(sidebarStep(), QStringLiteral("Add Repositories"));
    // Back passes over the disabled row 1 as well, from row 2 straight to row 0.
    QTest::mouseClick(window->backButton(), Qt::LeftButton);
    EXPECT_EQ(sidebarStep(), QStringLiteral("Git Config"));
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    EXPECT_EQ(writes.size(), 1) << "an unchanged identity is not written again";

    auto* repositories = static_cast<VLGettingStartedRepositoriesViewController*>(window->pageForStep(2));
    QTreeWidget* table = repositories->searchLocalHardDriveViewController().tableView();
    // The rows arrive through the main queue; acting on row 0 earlier could find no item.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->topLevelItemCount() == 2; }));
    EXPECT_TRUE(
        repositories->messageLabel()->text().startsWith("Velto detected the following Git repositories"));
    // The bookmark awaited below is that of `found`, so this relies on `found` being listed before
    // `left`.
    table->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    EXPECT_EQ(sidebarStep(), QStringLiteral("Ready to Go"));
    EXPECT_EQ(window->nextButton()->text(), QStringLiteral("Start Velto"));
    // Fetched anew on each turn, because the bookmark is added asynchronously; a missing record
    // just keeps the pump going.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        ErrorPtr fetchError;
        const auto record =
            VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(found), mainContext(), &fetchError);
        return record && record->bookmark();
    }));
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    EXPECT_EQ(finished, QList<bool>({true}));
    EXPECT_FALSE(window->window()->isVisible());
}

// A write git does not take brings the page back with the reason; Next then writes again.
TEST_F(GettingStartedTest, aFailedIdentityWriteShowsOnTheGitPageAndNextWritesAgain)
{
    // The failure reason given here must reappear at the end of the page's message.
    writeError = Error::make(QStringLiteral("VLTest"), 1,
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QStringLiteral("An included file sets user.email afterwards.")}});
    open();
    auto* git = static_cast<VLGettingStartedGitViewController*>(window->pageForStep(0));
    QTest::keyClicks(git->usernameField(), QStringLiteral("Ada Lovelace"));
    QTest::keyClicks(git->emailField(), QStringLiteral("ada@example.com"));
    EXPECT_TRUE(git->writeErrorLabel()->isHidden());
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    // Next moves on without waiting for the writer, so the page returns only once the queued error
    // is delivered.
    drainMainQueue();
    EXPECT_EQ(sidebarStep(), QStringLiteral("Git Config"));
    // Stricter than not being hidden: visibility also requires the Git page around the label to be
    // showing.
    EXPECT_TRUE(git->writeErrorLabel()->isVisible());
    EXPECT_EQ(git->writeErrorLabel()->text(),
              QStringLiteral("Your name and e-mail address could not be saved: An included file sets "
                             "user.email afterwards."));
    EXPECT_EQ(git->emailField()->text(), QStringLiteral("ada@example.com")) << "what was typed stays";

    writeError.reset();
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    drainMainQueue();
    // An unchanged identity is skipped only after a successful write, hence two entries here
    // against one in the first test.
    EXPECT_EQ(writes.size(), 2) << "the same identity is written again after a failure";
    EXPECT_EQ(sidebarStep(), QStringLiteral("Add Repositories"));
    EXPECT_TRUE(git->writeErrorLabel()->isHidden());
}

// With nothing found, the repositories page says so rather than speaking of an empty list.
TEST_F(GettingStartedTest, theRepositoriesPageSaysWhenNoRepositoryWasFound)
{
    open();
    auto* git = static_cast<VLGettingStartedGitViewController*>(window->pageForStep(0));
    QTest::keyClicks(git->usernameField(), QStringLiteral("Ada Lovelace"));
    QTest::keyClicks(git->emailField(), QStringLiteral("ada@example.com"));
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    ASSERT_EQ(sidebarStep(), QStringLiteral("Add Repositories"));
    auto* repositories = static_cast<VLGettingStartedRepositoriesViewController*>(window->pageForStep(2));
    // The table would also be empty before its load has run; draining first makes the zero below
    // meaningful.
    drainMainQueue();
    EXPECT_EQ(repositories->searchLocalHardDriveViewController().tableView()->topLevelItemCount(), 0);
    EXPECT_EQ(
        repositories->messageLabel()->text(),
        QStringLiteral("Velto has found no Git repositories on your local hard drive so far. You can add "
                       "repositories later in the repositories manager."));
}

// Each step is a padded row with its own image; the step that cannot be chosen shows dimmed.
TEST_F(GettingStartedTest, theStepsAreListedWithTheirImagesInRowsOfTheirOwnHeight)
{
    open();
    QListWidget* steps = window->sidebar();
    ASSERT_EQ(steps->count(), 4);
    QList<qint64> images;
    for (int row = 0; row < steps->count(); ++row) {
        const QListWidgetItem* step = steps->item(row);
        EXPECT_FALSE(step->icon().isNull()) << step->text().toStdString();
        images << step->icon().cacheKey();
        EXPECT_EQ(steps->visualItemRect(step).height(), VLGettingStartedSidebarCellView::height())
            << step->text().toStdString();
    }
    // The set drops duplicates, so two steps sharing an image would give 3 instead of 4.
    EXPECT_EQ(QSet<qint64>(images.cbegin(), images.cend()).size(), 4) << "one image per step";
    EXPECT_FALSE(steps->item(1)->flags().testFlag(Qt::ItemIsEnabled)) << "no services page here";
    EXPECT_TRUE(qobject_cast<VLGettingStartedSidebarCellView*>(steps->itemDelegate()));
}

TEST_F(GettingStartedTest, closingTheWindowBeforeTheEndSkipsGettingStarted)
{
    open();
    window->window()->close();
    // Closing reports through the same handler as Start Velto, with false instead of true.
    EXPECT_EQ(finished, QList<bool>({false}));
    EXPECT_TRUE(writes.isEmpty());
}

// The window has no menu bar: the Close Window keys close it (skipping getting started) and the
// Quit keys quit Velto from it, as from a repository window.
TEST_F(GettingStartedTest, theCloseWindowAndQuitKeysWorkInTheWindow)
{
    open();
    QWidget* shown = window->window();
    // Window shortcuts react only in the active window.
    shown->activateWindow();
    expectCtrlQQuitsAndCtrlWClosesTheWindow(shown);
    EXPECT_EQ(finished, QList<bool>({false}));
}

} // namespace
