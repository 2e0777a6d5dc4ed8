/*
 * Drives the clone sheet through a real main window with key presses and clicks, then checks what
 * the sheet shows, what git left on disk and what the model context holds. The fixture gives each
 * test a bare remote, a seed repository whose main branch was pushed there, and an exposed window;
 * its helpers open the sheet, fill it in and read its buttons and labels. What the app does later
 * is awaited by pumping the main queue until a condition holds, so a check that follows a click
 * without a pump demands an immediate effect. Tests that read the "Clone Finished" notification
 * host a fake service and are meant for a private session bus, and a plain test at the top starts
 * four of them there by name. Settings, queues and controllers shared by the whole process are put
 * back at the end of a test, by a scope guard where an early return could skip it.
 */
#include "FakeNotificationService.h"
#include "GitRunner.h"
#include "KDResponderChain.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "UserDefaults.h"
#include "VLBookmark.h"
#include "VLBookmarkManager.h"
#include "VLBookmarkQueue.h"
#include "VLBookmarksSidebarOutlineView.h"
#include "VLCloneDirectoryManager.h"
#include "VLCloneInitializer.h"
#include "VLCollapsableView.h"
#include "VLContentViewControllerFactory.h"
#include "VLErrorController.h"
#include "VLGeneralDefaults.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneController.h"
#include "VLGitCloneDialogueViewController.h"
#include "VLGitGlobalConfigController.h"
#include "VLGitHubRepositoryFinder.h"
#include "VLGitQueue.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoriesInitializer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>

namespace {

// A main window whose "cloneRepository:" (File ▸ Clone…, the toolbar's and the sidebar's Clone)
// opens the dialogue as a sheet; clones come from a bare repository in a temporary folder into the
// default clone folder set for the test.
class CloneDialogue : public ModelFixture {
protected:
    // The base fixture goes first because the folders and the model context come from it. The
    // window comes last, when the root bookmark, the default clone folder and the remote are in
    // place. A failed ASSERT in here ends the setup and skips the test body, but GoogleTest still
    // runs TearDown.
    void SetUp() override
    {
        ModelFixture::SetUp();
        // A function-local static is initialised once per process, so the initializer is installed
        // a single time however many tests run. The comma expression calls install() and yields
        // true for the constant.
        static const bool installed = (VLCloneInitializer::install(), true);
        Q_UNUSED(installed)
        ErrorPtr error;
        ASSERT_TRUE(VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error));
        QDir().mkpath(folders.path(QStringLiteral("clones")));
        // The sheet's proposals are built from this folder: the remote project.git is proposed as
        // clones/project, or as "clones/project 2" when that folder is taken.
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDefaultCloningDirectory),
            folders.path(QStringLiteral("clones")));
        remote = folders.makeBareRepository(QStringLiteral("project.git"));
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", remote, "main"}, "seed");
        // A bare repository's first HEAD follows git's default branch setting and may name a
        // branch that was not pushed. Pointed at main, it makes clones check the seed's files out;
        // one test below breaks this link on purpose.
        folders.git({"--git-dir=" + remote, "symbolic-ref", "HEAD", "refs/heads/main"});
        window = VLMainWindowControllerManager::sharedManager().createWindowController();
        window->showBookmarks();
        window->showWindow();
        // Keys, clicks and the visibility checks of the sheet need a parent window that is really
        // on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    }

    // Takes things down in the reverse order: the window goes first, then the queued work that may
    // still refer to the model runs, and the base fixture ends after that.
    void TearDown() override
    {
        // Two helpers below set this hook in the user's global config, which outlives a single
        // repository. In tests that set none, git config --unset exits with a non-zero status, so
        // the call that hands back the status is used and its result ignored.
        folders.gitStatus({"config", "--global", "--unset", "uploadpack.packObjectsHook"});
        // The test's own reference goes before the manager closes and forgets its controllers, so
        // the fixture does not keep a window alive past this point.
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        // Closing windows can leave work on the main queue; it runs here, before the base
        // fixture's TearDown.
        drainMainQueue();
        UserDefaults::standardUserDefaults().removeObject(
            QString::fromLatin1(VLUserDefaultsDefaultCloningDirectory));
        ModelFixture::TearDown();
    }

    // Guarded: the app deletes the sheet's window soon after it ends.
    QPointer<QWidget> openCloneSheet(const QString& command = QStringLiteral("cloneRepository:"))
    {
        // As File ▸ Clone… (or Clone SVN…) sends it, once enabled.
        QAction item;
        // The action carries the command in its object name, and that name is what the responder
        // chain is asked to send. Validation comes first, as a menu item has to be enabled before
        // it can be chosen.
        item.setObjectName(command);
        EXPECT_TRUE(KDResponderChain::validateItem(&item, window->window()));
        EXPECT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, window->window()));
        QWidget* sheet = nullptr;
        // The sheet is recognised by what it is, not by a pointer from the app: a visible,
        // window-modal top-level widget other than the main window, with a URL field inside. If
        // none shows up in time the result is null, so callers assert on it before use. A sheet
        // from an earlier round that is still visible would match too, which is why loops wait for
        // the old one to close.
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<QLineEdit*>(QStringLiteral("remoteURLField")))
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }

    // Types the URL and the destination into the sheet and clicks Clone, as the user does.
    void clone(QWidget* sheet, const QString& remoteURL, const QString& destinationPath)
    {
        // Typed key by key, the URL runs the sheet's proposal and checks as it would for a user.
        // The sheet must be one that openCloneSheet returned and not null, as nothing here tests
        // for a missing field or button.
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")), remoteURL);
        auto* destination = sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"));
        // The URL just typed has already put a proposed folder into this field; without clearing
        // it the path would be added to the proposal.
        destination->clear();
        QTest::keyClicks(destination, destinationPath);
        // A disabled button ignores the click. When the sheet refuses the URL or the destination,
        // this therefore returns as usual and the caller notices through its own wait running out.
        QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Clone")), Qt::LeftButton);
    }

    // Clones the remote from the sheet as the user does, upload-pack's hook sleeping before it packs so
    // that the clone waits until cancelled; false when the sheet did not take the clone.
    bool startCloneThatWaitsInUploadPack()
    {
        const QString hook = folders.path(QStringLiteral("slow-pack"));
        // Upload-pack runs the hook in place of the packing command and passes that command as the
        // arguments. The last line of the script therefore does the real packing after the 30
        // seconds, so a clone that nobody cancels would still go on.
        folders.writeFile(QStringLiteral("slow-pack"), "#!/bin/sh\nsleep 30\nexec \"$@\"\n");
        // Git starts the hook as a program, so the script needs the owner's execute permission.
        QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Git takes this setting from the user's own configuration and ignores it in the config of
        // the repository being served, so writing it into the bare remote would have no effect.
        // TearDown removes it.
        folders.git({"config", "--global", "uploadpack.packObjectsHook", hook});
        QPointer<QWidget> sheet = openCloneSheet();
        if (!sheet)
            return false;
        // The destination is left as proposed, so the clone goes to clones/project. Both callers
        // count on that name when they look for the folder, the record or the row.
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")),
                         QUrl::fromLocalFile(remote).toString());
        QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Clone")), Qt::LeftButton);
        // The sheet closes once its check has passed, which the hook does not hold up because
        // nothing is packed for it. The app may delete the sheet between two turns, so the guarded
        // pointer is tested before it is used.
        return pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }, 20000);
    }

    // Returns the first button whose text is exactly the title, or null when there is none; a text
    // with a mnemonic ampersand would not match. It takes any widget as the root: the tests also
    // pass an alert and the parent of a progress title.
    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }

    // Joins the labels a user could read, for failure messages and for checks over the whole
    // sheet. isVisibleTo asks about the label relative to the sheet, so labels in hidden parts are
    // left out whatever the state of the window. A null sheet gives an empty string, which lets a
    // message be built after the sheet has gone.
    static QString sheetTexts(QWidget* sheet)
    {
        QStringList texts;
        if (sheet)
            for (QLabel* label : sheet->findChildren<QLabel*>())
                if (label->isVisibleTo(sheet))
                    texts << label->text();
        return texts.join(QStringLiteral(" | "));
    }

    // Looks for the text inside one label at a time, so a sentence spread over two labels is not
    // found. Unlike sheetTexts it needs a sheet that still exists.
    static bool showsText(QWidget* sheet, const QString& text)
    {
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisibleTo(sheet) && label->text().contains(text))
                return true;
        return false;
    }

    // The plain path of the bare repository. Git commands take it as it stands, while tests turn
    // it into a file URL before typing it into the sheet.
    QString remote;
    // One test replaces this with a second window, which is why TearDown closes windows through
    // the manager and not through this pointer alone.
    std::shared_ptr<VLMainWindowController> window;
    // Acts as an event filter on the application. A test that expects a modal alert has to remove
    // the filter first, as the one about a missing git-svn does.
    ModalDialogFailure modalDialogFailure;
};

// "Clone Finished" goes to the desktop's notification service: the clone runs on a private bus.
TEST(CloneDialogueNotification, aFinishedCloneSaysSoOnThePrivateBus)
{
    // A machine without the tool skips the test instead of failing it. The suite has a name of its
    // own because GoogleTest does not let TEST and TEST_F share one, and so this test needs no
    // window.
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    // The colon-separated names form a GoogleTest filter, so a test renamed below has to be
    // renamed here as well. The collected output is printed only when the run fails.
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(
        QStringLiteral("CloneDialogue.proposesAFreeFolderValidatesOnceAndClonesWithABookmark:"
                       "CloneDialogue.anSVNCloneChecksAndClonesTheSubversionRepository:"
                       "CloneDialogue.aCloneChecksOutTheRemotesSubmodulesByDefault:"
                       "CloneDialogue.aFinishedClonesNotificationPassesOnGitsWarning"),
        &output))
        << output.constData();
}

// Walks one sheet through its whole life: proposal, two refused destinations, the destination
// menu, a clone started with Return, and then the notification, activity, record and recent folder
// that the clone leaves behind.
TEST_F(CloneDialogue, proposesAFreeFolderValidatesOnceAndClonesWithABookmark)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService notificationService;
    // The service has to own its name on the bus before the clone ends; a notification sent
    // earlier would find no one to receive it.
    ASSERT_TRUE(notificationService.registerOnSessionBus());
    QDir().mkpath(folders.path(QStringLiteral("clones/project")));
    // The file is what makes the folder taken: the sheet asks for an empty destination, so an
    // empty clones/project would not do for the proposal or for the refusal below.
    folders.writeFile(QStringLiteral("clones/project/README"), "taken");
    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    QPushButton* clone = buttonTitled(sheet, QStringLiteral("Clone"));
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->isEnabled()) << "nothing typed yet";

    QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")),
                     QUrl::fromLocalFile(remote).toString());
    auto* destination = sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"));
    ASSERT_TRUE(destination);
    // The name comes from the last part of the URL without its suffix: project.git gives
    // "project", and since that folder holds a file the proposal moves on to "project 2".
    EXPECT_EQ(destination->text(), folders.path(QStringLiteral("clones/project 2"))) << "project is taken";
    ASSERT_TRUE(clone->isEnabled());

    destination->clear();
    QTest::keyClicks(destination, folders.path(QStringLiteral("clones/project")));
    EXPECT_TRUE(showsText(sheet, QStringLiteral("Destination directory must be empty")));
    EXPECT_FALSE(clone->isEnabled());
    destination->clear();
    // seed/inside does not exist. The refusal comes from the seed repository above it, so the
    // sheet has to look at the parents of the typed folder as well.
    QTest::keyClicks(destination, folders.path(QStringLiteral("seed/inside")));
    EXPECT_TRUE(showsText(sheet, QStringLiteral("Destination belongs to Git repository at")));
    EXPECT_FALSE(clone->isEnabled());
    // The pop-up's entries: the default folder's proposal, then the recent folders'.
    QDir().mkpath(folders.path(QStringLiteral("elsewhere")));
    // Stored after the sheet opened, so the entries below can only be right if the menu reads the
    // list when it is about to show.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsRecentCloningDirectories),
                                                  QStringList{folders.path(QStringLiteral("elsewhere"))});
    auto* menu = sheet->findChild<QMenu*>(QStringLiteral("cloneDestinationMenu"));
    ASSERT_TRUE(menu);
    // Emitting the signal fills the menu without popping it up; an open menu would take over the
    // keyboard and the mouse.
    Q_EMIT menu->aboutToShow();
    QStringList titles;
    for (QAction* item : menu->actions())
        titles << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // Shortens a path as the menu does: with the home folder /home/u, /home/u/clones loses seven
    // characters and becomes ~/clones. The slash in the test keeps a neighbour such as /home/u2
    // from being taken for a folder inside it.
    const auto tilde = [](QString path) {
        return path.startsWith(QDir::homePath() + "/") ? "~" + path.mid(QDir::homePath().size()) : path;
    };
    // The second entry has no number because nothing named "project" exists in that folder; each
    // entry is made free within its own parent.
    EXPECT_EQ(titles, QStringList({tilde(folders.path(QStringLiteral("clones/project 2"))),
                                   tilde(folders.path(QStringLiteral("elsewhere/project"))), "-",
                                   "Select Destination…"}));
    menu->actions().at(1)->trigger();
    EXPECT_EQ(destination->text(), folders.path(QStringLiteral("elsewhere/project")));
    // The made-up recent folder is taken out again before the clone, since the last check expects
    // the list to hold the clone's parent and nothing else.
    UserDefaults::standardUserDefaults().removeObject(
        QString::fromLatin1(VLUserDefaultsRecentCloningDirectories));

    destination->clear();
    QTest::keyClicks(destination, folders.path(QStringLiteral("clones/mine")));
    ASSERT_TRUE(clone->isEnabled());

    // Return in the URL field clones, as the Clone button does; it opens no menu.
    auto* url = sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField"));
    // The key is sent to the URL field itself, so the focus has to be there for Return to act as
    // it does for a user.
    url->setFocus();
    QTest::keyClick(url, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }, 20000))
        << "submits itself once validated";
    const QString clonePath = folders.path(QStringLiteral("clones/mine"));
    // The sheet closes when the clone starts, so its closing says nothing about the outcome. The
    // notification is the sign that the clone has ended.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !notificationService.received().isEmpty(); }, 30000));
    EXPECT_EQ(notificationService.received().first().summary, "Clone Finished");
    EXPECT_TRUE(notificationService.received().first().body.contains("mine"));
    // Work that was queued on the main queue along with the notification runs here, before the
    // activity's status and the model are read.
    drainMainQueue();
    const auto activities = VLGitCloneActivityManager::mainManager().allCloneActivities();
    ASSERT_EQ(activities.size(), 1);
    EXPECT_EQ(activities.first()->status(), VLGitCloneActivityStatus::Finished);
    // Equal commit ids show that the clone has checked out the very commit the seed pushed.
    EXPECT_EQ(folders.git({"-C", clonePath, "rev-parse", "HEAD"}),
              folders.git({"rev-parse", "HEAD"}, "seed"));
    // Looks the clone up in the model by its folder, which proves that a record was made; the
    // bookmark is what puts it into the repositories list.
    const auto repository =
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(clonePath), mainContext(), nullptr);
    ASSERT_TRUE(repository);
    EXPECT_TRUE(repository->bookmark());
    // The folder it went into is a recent clone folder now.
    EXPECT_EQ(VLCloneDirectoryManager().recentCloneDirectoryURLs(),
              QStringList{folders.path(QStringLiteral("clones"))});
    UserDefaults::standardUserDefaults().removeObject(
        QString::fromLatin1(VLUserDefaultsRecentCloningDirectories));
}

// Many remembered clone folders (one per clone, over the years) made the destination menu a wall
// of columns wider than the screen, "Select Destination…" out of reach: the newest ten are kept.
TEST_F(CloneDialogue, theDestinationMenuOffersTheNewestRecentFoldersOnly)
{
    // Stores thirty folders, looks at the menu they produce, then adds a folder and checks that
    // the stored list itself has been cut to ten.
    QStringList stored;
    for (int number = 1; number <= 30; ++number) {
        stored << folders.path(QStringLiteral("recent/%1").arg(number));
        // The folders are really made, so that a shorter menu cannot be put down to folders that
        // do not exist.
        QDir().mkpath(stored.last());
    }
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsRecentCloningDirectories),
                                                  stored);
    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    // The entries are folder proposals that end in the remote's name, so a URL has to be typed
    // before the menu is filled.
    QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")),
                     QUrl::fromLocalFile(remote).toString());
    auto* menu = sheet->findChild<QMenu*>(QStringLiteral("cloneDestinationMenu"));
    ASSERT_TRUE(menu);
    Q_EMIT menu->aboutToShow();
    QStringList titles;
    for (QAction* item : menu->actions())
        titles << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // The proposal in the default folder, ten recent folders, a separator and "Select
    // Destination…" make 13 entries.
    ASSERT_EQ(titles.size(), 1 + 10 + 2) << titles.join(QLatin1Char('|')).toStdString();
    // Entry 0 is the default folder's proposal, so entry 1 comes from the first stored folder and
    // entry 10 from the tenth. The stored list runs from the newest to the oldest, and recent/11
    // to recent/30 are left out.
    EXPECT_TRUE(titles.at(1).endsWith(QStringLiteral("/recent/1/project"))) << titles.at(1).toStdString();
    EXPECT_TRUE(titles.at(10).endsWith(QStringLiteral("/recent/10/project"))) << titles.at(10).toStdString();
    EXPECT_EQ(titles.last(), QStringLiteral("Select Destination…"));

    // The next folder goes first, and the oldest kept one goes.
    VLCloneDirectoryManager directories;
    directories.addRecentCloneDirectoryURL(QUrl::fromLocalFile(folders.path(QStringLiteral("recent/30"))));
    const QStringList kept = UserDefaults::standardUserDefaults()
                                 .value(QString::fromLatin1(VLUserDefaultsRecentCloningDirectories))
                                 .toStringList();
    // stored.at(29) is recent/30, now in front, and mid(0, 9) is recent/1 to recent/9. Together
    // they are ten, so recent/10 has dropped out and the twenty older entries are gone from the
    // settings too.
    EXPECT_EQ(kept, QStringList{stored.at(29)} + stored.mid(0, 9));
    UserDefaults::standardUserDefaults().removeObject(
        QString::fromLatin1(VLUserDefaultsRecentCloningDirectories));
    buttonTitled(sheet, QStringLiteral("Cancel"))->click();
}

// A remote whose HEAD names no branch clones without checking anything out: git's warning and the
// line after it say why the new folder is empty and what to check out.
TEST_F(CloneDialogue, aFinishedClonesNotificationPassesOnGitsWarning)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService notificationService;
    ASSERT_TRUE(notificationService.registerOnSessionBus());
    // Only HEAD changes; the branch main stays in the remote, which is why the message can offer
    // “origin/main” as a branch to check out.
    folders.git({"--git-dir=" + remote, "symbolic-ref", "HEAD", "refs/heads/gone"});
    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    const QString clonePath = folders.path(QStringLiteral("clones/headless"));
    clone(sheet, QUrl::fromLocalFile(remote).toString(), clonePath);
    // The clone still counts as finished: git exits with success and merely warns when the
    // remote's HEAD leads nowhere.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !notificationService.received().isEmpty(); }, 30000));
    const QString home = QDir::homePath() + "/";
    // home already ends in a slash, so the rest of the path follows "~/" directly. A temporary
    // folder outside the home folder is shown in full.
    const QString shownPath = clonePath.startsWith(home) ? "~/" + clonePath.mid(home.size()) : clonePath;
    // The whole body is compared, so the order of its parts counts as well: the URL, the folder,
    // git's warning without its prefix, and the app's explanation with the missing branch.
    EXPECT_EQ(notificationService.received().first().body,
              QUrl::fromLocalFile(remote).toString() + "\nCloned to “" + shownPath +
                  "”.\nGit warned: remote HEAD refers to nonexistent ref, unable to checkout\n"
                  "Nothing was checked out: the remote’s HEAD names “gone”, a branch it does not "
                  "have. Check out one of its branches, such as “origin/main”.");
}

// git's reason for a failed clone says nothing of which clone it was: the alert names the remote
// and the folder.
TEST_F(CloneDialogue, aFailedClonesAlertNamesItsRemoteAndFolder)
{
    // upload-pack fails once the check has passed, as a server that drops the connection does.
    const QString hook = folders.path(QStringLiteral("failing-pack"));
    // The script ends at once without running the packing command it was handed, so upload-pack
    // has nothing to send and the clone breaks off.
    folders.writeFile(QStringLiteral("failing-pack"), "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    folders.git({"config", "--global", "uploadpack.packObjectsHook", hook});
    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    const QString clonePath = folders.path(QStringLiteral("clones/failing"));
    clone(sheet, QUrl::fromLocalFile(remote).toString(), clonePath);
    // A failed clone reports through the shared error controller, after the sheet has closed, so
    // the wait is on that controller's list of alerts.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !VLErrorController::sharedController().alerts().isEmpty(); },
                                   30000));
    QMessageBox* alert = VLErrorController::sharedController().alerts().first();
    // The file URL typed into the sheet appears in the alert as the plain path of the remote, so
    // the text is built from remote and not from the URL.
    EXPECT_TRUE(alert->informativeText().startsWith(
        QStringLiteral("Cloning “%1” into “%2” failed.").arg(remote, clonePath)))
        << alert->informativeText().toStdString();
    EXPECT_FALSE(alert->informativeText().contains(QStringLiteral("stays there"))) << "nothing was kept";
    // The error controller is shared by all tests in the process, so the alert is closed here and
    // not left for a later test to find as its first one.
    alert->done(0);
}

// A clone whose submodule fails keeps the superproject: its alert says where it stays, and which
// submodule failed.
TEST_F(CloneDialogue, aCloneWhoseSubmoduleFailsSaysWhatStays)
{
    const QString library = folders.makeBareRepository(QStringLiteral("library.git"));
    folders.makeRepository(QStringLiteral("library"));
    folders.git({"push", "-q", library, "main"}, "library");
    // Newer gits refuse local paths as submodule remotes; the -c option lifts that for this one
    // command and leaves the global config alone.
    folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", library, "vendor/library"},
                "seed");
    folders.git({"commit", "-q", "-m", "Add the library"}, "seed");
    folders.git({"push", "-q", remote, "main"}, "seed");
    // The library is deleted after the superproject was pushed, because adding the submodule had
    // to clone it first. From here on the remote records a submodule whose source is gone.
    QDir(library).removeRecursively();

    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    const QString clonePath = folders.path(QStringLiteral("clones/without-library"));
    clone(sheet, QUrl::fromLocalFile(remote).toString(), clonePath);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !VLErrorController::sharedController().alerts().isEmpty(); }, 60000));
    QMessageBox* alert = VLErrorController::sharedController().alerts().first();
    // Everything up to the closing sentence is compared from the start of the text, so the
    // failure, both paths and the note about what stays have to come before git's own reason.
    EXPECT_TRUE(alert->informativeText().startsWith(
        QStringLiteral("Cloning “%1” into “%2” failed. What was cloned stays there and in the "
                       "repositories list.")
            .arg(remote, clonePath)))
        << alert->informativeText().toStdString();
    // git's reason is about the submodule's remote, which the alert names, not the one cloned.
    EXPECT_TRUE(alert->informativeText().contains(
        QStringLiteral("repositories list. Its submodule “vendor/library” could not be cloned. ")))
        << alert->informativeText().toStdString();
    // rev-parse --verify exits with 0 only when HEAD leads to an object, so this shows that the
    // superproject was really kept with its commit and not just as an empty folder.
    EXPECT_EQ(folders.gitStatus({"-C", clonePath, "rev-parse", "--verify", "HEAD"}), 0);
    alert->done(0);
}

// The URL's row and the rows below the connection's area start their fields at one edge.
TEST_F(CloneDialogue, theSheetsFieldsStartInOneColumn)
{
    // The second name is the field to compare below the connection's area. For the Git sheet that
    // is the destination again; for the Subversion sheet it adds the trunk field.
    for (const auto& [command, below] : {std::pair{"cloneRepository:", "destinationField"},
                                         std::pair{"cloneSVNRepository:", "trunkField"}}) {
        SCOPED_TRACE(command);
        QPointer<QWidget> sheet = openCloneSheet(QString::fromLatin1(command));
        ASSERT_TRUE(sheet);
        // Pending layout work has to run before positions are read, otherwise the fields may still
        // report where they were created.
        QCoreApplication::processEvents();
        // Gives the field's left edge in the sheet's coordinates, so fields nested in different
        // containers can be compared. A missing field gives -1; the check for more than 0 keeps
        // two missing fields from passing as equal.
        const auto left = [&](const char* name) {
            const auto* field = sheet->findChild<QLineEdit*>(QString::fromLatin1(name));
            return field ? field->mapTo(sheet, QPoint()).x() : -1;
        };
        EXPECT_GT(left("remoteURLField"), 0);
        EXPECT_EQ(left("remoteURLField"), left("destinationField"));
        EXPECT_EQ(left(below), left("destinationField"));
        buttonTitled(sheet, QStringLiteral("Cancel"))->click();
        // The next round looks for any visible sheet, so this one has to be gone before it starts.
        pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); });
    }
}

// Runs the same failing check twice in one sheet: the first run has to open the error area, the
// second to close it at the click and open it again with its result.
TEST_F(CloneDialogue, aValidationThatFailsKeepsTheSheetWithGitsReason)
{
    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")),
                     QUrl::fromLocalFile(folders.path(QStringLiteral("missing.git"))).toString());
    auto* destination = sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"));
    // The proposal is made from the URL's text alone, before any check, so a remote that does not
    // exist gets one too.
    EXPECT_EQ(destination->text(), folders.path(QStringLiteral("clones/missing")));
    // A file URL has no connection to choose: its row stays in place, off, connecting as no one.
    const auto* connection = sheet->findChild<QComboBox*>(QStringLiteral("serviceAccountsPopUpButton"));
    EXPECT_TRUE(connection->isVisible());
    EXPECT_FALSE(connection->isEnabled());
    EXPECT_EQ(connection->currentText(), QStringLiteral("Anonymous"));
    QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Clone")), Qt::LeftButton);
    // Clone coming back on is taken as the end of the check. The sheet must still be there at that
    // point, since it is used without a test for null.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return buttonTitled(sheet, QStringLiteral("Clone"))->isEnabled(); }, 20000));
    EXPECT_TRUE(sheet->isVisible());
    // Gathers the text of hidden labels as well, so that a failure message shows a reason that was
    // set but not displayed.
    QStringList texts;
    for (QLabel* label : sheet->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(showsText(sheet, QStringLiteral("Can't Find Remote Repository")))
        << texts.join(" | ").toStdString();
    // Tried again, the sheet says that it checks and closes the last check's reason, until the
    // check gives it again.
    VLCollapsableView* errorArea = nullptr;
    // The error area is not looked up by name but found by walking up from the message label to
    // the nearest collapsable view. The loop also ends when there is no parent left, and the
    // assertion below reports that case.
    for (QWidget* w = sheet->findChild<QLabel*>(QStringLiteral("errorMessage")); w && !errorArea;
         w = w->parentWidget())
        errorArea = qobject_cast<VLCollapsableView*>(w);
    ASSERT_TRUE(errorArea && errorArea->isExpanded());
    QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Clone")), Qt::LeftButton);
    // Nothing pumps the queue between the click and these two checks, so the sheet has to announce
    // the check and close the old reason within the click itself.
    EXPECT_TRUE(showsText(sheet, QStringLiteral("Validating…"))) << sheetTexts(sheet).toStdString();
    EXPECT_FALSE(errorArea->isExpanded()) << "the last check's reason is closed";
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return buttonTitled(sheet, QStringLiteral("Clone"))->isEnabled(); }, 20000));
    EXPECT_TRUE(errorArea->isExpanded());
    EXPECT_TRUE(showsText(sheet, QStringLiteral("Can't Find Remote Repository")));
    // Two failed checks have left no activity behind: one is made for a clone, not for checking a
    // remote.
    EXPECT_TRUE(VLGitCloneActivityManager::mainManager().allCloneActivities().isEmpty());
    QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// A reason in the error line takes room in the sheet; once the reason goes, the sheet gives the
// room back: the buttons under the line stand where they stood, the sheet as tall as before.
TEST_F(CloneDialogue, theErrorLineGivesItsRoomBackWhenTheReasonGoes)
{
    // For each kind of refusal the test measures the sheet at rest, provokes the reason, puts the
    // accepted text back, and expects the same measurements to the pixel.
    QDir().mkpath(folders.path(QStringLiteral("clones/taken")));
    folders.writeFile(QStringLiteral("clones/taken/README"), "taken");
    const QString remoteURL = QUrl::fromLocalFile(remote).toString();
    // Each case names the field to spoil, the text that is refused and a part of the reason that
    // has to appear.
    const struct {
        const char* field;
        QString refused;
        QString reason;
    } cases[] = {
        {"destinationField", folders.path(QStringLiteral("clones/taken")),
         QStringLiteral("Destination directory must be empty")},
        // Its reason takes two lines.
        {"destinationField",
         folders.path(QStringLiteral("seed/inside/a/folder/deep/down/in/the/tree/of/seed")),
         QStringLiteral("Destination belongs to Git repository at")},
        {"remoteURLField", QStringLiteral("no url here"), QStringLiteral("Invalid remote URL")},
    };
    // A fresh sheet for each case keeps the room left over by one reason out of the measurements
    // of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused.toStdString());
        QPointer<QWidget> sheet = openCloneSheet();
        ASSERT_TRUE(sheet);
        auto* url = sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField"));
        auto* destination = sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"));
        auto* error = sheet->findChild<QLabel*>(QStringLiteral("errorMessage"));
        QPushButton* clone = buttonTitled(sheet, QStringLiteral("Clone"));
        ASSERT_TRUE(url && destination && error && clone);
        QTest::keyClicks(url, remoteURL);
        // A folder the user typed: an invalid URL then shows its reason too.
        destination->clear();
        QTest::keyClicks(destination, folders.path(QStringLiteral("clones/free")));
        // Measured in the sheet's coordinates, so a window that moves on the screen does not count
        // as a moved button.
        const auto buttonTop = [&] { return clone->mapTo(sheet, QPoint()).y(); };
        // At rest once no part of it still opens or closes.
        const auto settled = [&] {
            // Collects the animations anywhere below the sheet; one that is still running or
            // paused means that sizes may yet change.
            for (const auto* animation : sheet->findChildren<QPropertyAnimation*>())
                if (animation->state() != QAbstractAnimation::Stopped)
                    return false;
            return true;
        };
        // A window gives back what collapsed a turn after the animation stops: at rest is also the
        // same height in two turns running.
        int heightSeen = -1;
        // heightSeen starts at -1, which no sheet has, so at least two turns are needed. With
        // heights of 400, 380 and 380 the third turn is the first to count as rest.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const bool atRest = clone->isEnabled() && settled() && sheet->height() == heightSeen;
            heightSeen = sheet->height();
            return atRest;
        }));
        const int heightBefore = sheet->height();
        const int buttonTopBefore = buttonTop();

        auto* field = sheet->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        // Kept so that the field can be given back exactly what it held when the sheet was
        // measured.
        const QString accepted = field->text();
        field->clear();
        QTest::keyClicks(field, c.refused);
        EXPECT_TRUE(showsText(sheet, c.reason)) << sheetTexts(sheet).toStdString();
        // Both conditions are needed: the buttons already move while the area is opening, and the
        // way back should start from a sheet that is fully open.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return settled() && buttonTop() > buttonTopBefore; }))
            << "the line pushes the buttons down";

        field->clear();
        QTest::keyClicks(field, accepted);
        ASSERT_TRUE(clone->isEnabled());
        // The limit of five seconds leaves time for the closing animation and for the window to
        // shrink afterwards. The values printed on failure are read after the wait, so they show
        // where the sheet got stuck.
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return settled() && buttonTop() == buttonTopBefore && sheet->height() == heightBefore; },
            5000))
            << "buttons at " << buttonTop() << " instead of " << buttonTopBefore << ", sheet "
            << sheet->height() << " high instead of " << heightBefore;
        QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    }
}

// A Subversion URL that names no repository keeps the sheet, with the app's sentence and git-svn's
// reason said once, without perl's "at …/SVN.pm line …", and clones nothing.
TEST_F(CloneDialogue, anSVNURLWithoutARepositoryKeepsTheSheetWithTheReason)
{
    // The folder in the URL is not created, so git-svn's session fails and the sheet has to turn
    // that into a readable reason.
    QPointer<QWidget> sheet = openCloneSheet(QStringLiteral("cloneSVNRepository:"));
    ASSERT_TRUE(sheet);
    clone(sheet, QUrl::fromLocalFile(folders.path(QStringLiteral("no-svn-here"))).toString(),
          folders.path(QStringLiteral("clones/from-svn")));
    // The test for null comes first because a sheet that wrongly accepted the URL would close and
    // be deleted during the wait.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return sheet && buttonTitled(sheet, QStringLiteral("Clone"))->isEnabled(); }, 60000));
    EXPECT_TRUE(sheet->isVisible());
    const QString texts = sheetTexts(sheet);
    EXPECT_TRUE(texts.contains(QStringLiteral("Can't Find Remote Repository"))) << texts.toStdString();
    // The count has to be 1: none would mean that the reason was lost, and two that the sheet
    // repeats what git-svn prints more than once.
    EXPECT_EQ(texts.count(QStringLiteral("Git said: Can't create session: Unable to connect to a repository")), 1)
        << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("SVN.pm"))) << texts.toStdString();
    EXPECT_TRUE(VLGitCloneActivityManager::mainManager().allCloneActivities().isEmpty());
    // The check must leave the destination alone, so that another try does not find a folder
    // already there.
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("clones/from-svn"))));
    QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// A git without git-svn: the check says what to install, in git-svn's own alert, instead of a
// reason in the sheet as if the URL were wrong; the sheet stays for another try.
TEST_F(CloneDialogue, anSVNCheckWithoutGitSVNSaysWhatToInstall)
{
    // The capture copies the settings at this point, before they are changed below. The guard puts
    // them back even when an ASSERT returns early, since they apply to every git the process runs
    // afterwards.
    const auto restoreSettings =
        qScopeGuard([before = GitRunner::settings()] { GitRunner::setSettings(before); });
    // Git looks for its separate programs in the exec path, and this folder is created empty.
    // Built-in commands live in the git binary, so it is git-svn that goes missing.
    GitRunner::updateSettings([this](GitRunner::Settings& settings) {
        settings.execPath = folders.path(QStringLiteral("exec-path-without-git-svn"));
    });
    QDir().mkpath(folders.path(QStringLiteral("exec-path-without-git-svn")));
    // The alert is expected here, so the filter that watches for modal dialogs has to be off
    // before the sheet is opened.
    qApp->removeEventFilter(&modalDialogFailure);
    QString alertText;
    QTimer watcher;
    // A modal alert can run an event loop of its own while the test's code waits underneath. The
    // timer keeps firing in that loop and is able to read the alert and dismiss it.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The sheet is a modal widget too, but no message box, so the cast passes over it and the
        // watcher waits for the next tick.
        if (!alert)
            return;
        // The text is copied before Cancel is clicked, as the alert may be gone after that. A text
        // that is no longer empty is also what the test below waits for.
        alertText = alert->text() + QStringLiteral(" | ") + alert->informativeText();
        buttonTitled(alert, QStringLiteral("Cancel"))->click();
    });
    watcher.start(10);

    QPointer<QWidget> sheet = openCloneSheet(QStringLiteral("cloneSVNRepository:"));
    ASSERT_TRUE(sheet);
    clone(sheet, QUrl::fromLocalFile(folders.path(QStringLiteral("svn"))).toString(),
          folders.path(QStringLiteral("clones/from-svn")));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !alertText.isEmpty(); }, 20000));
    EXPECT_TRUE(alertText.startsWith(QStringLiteral("Git SVN Installation Error | ")))
        << alertText.toStdString();
    EXPECT_TRUE(alertText.contains(QStringLiteral("git-svn"))) << alertText.toStdString();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return sheet && buttonTitled(sheet, QStringLiteral("Clone"))->isEnabled(); }, 10000));
    EXPECT_TRUE(sheet->isVisible());
    // Git's own complaint about the unknown command must not reach the sheet, because the alert
    // has already explained the cause.
    EXPECT_FALSE(sheetTexts(sheet).contains(QStringLiteral("not a git command")))
        << sheetTexts(sheet).toStdString();
    EXPECT_TRUE(VLGitCloneActivityManager::mainManager().allCloneActivities().isEmpty());
    QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// Typed key by key, a URL never moves the rows below it under the pointer: the Connection row
// stays where it is, and a file URL only turns it off, once, at its colon ("file:/" is no scheme of
// its own). Half typed, a URL shows no "Invalid remote URL" while no destination came of it.
TEST_F(CloneDialogue, aURLTypedKeyByKeyKeepsTheRowsBelowInPlace)
{
    // Each case lists the states the Connection row should go through. An https URL keeps it on
    // throughout; a file URL gives two states, the second with the text at which it turned off.
    const struct {
        const char* command;
        QString url;
        QStringList connection;
    } cases[] = {
        {"cloneRepository:", QStringLiteral("https://example.com/team/project.git"), {QStringLiteral("on")}},
        {"cloneRepository:",
         QStringLiteral("file://") + folders.path(QStringLiteral("project.git")),
         {QStringLiteral("on"), QStringLiteral("off after “file:”")}},
        {"cloneSVNRepository:",
         QStringLiteral("https://svn.example.com/repos/project"),
         {QStringLiteral("on")}},
        {"cloneSVNRepository:",
         QStringLiteral("file://") + folders.path(QStringLiteral("svn/project")),
         {QStringLiteral("on"), QStringLiteral("off after “file:”")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + (" " + c.url.toStdString()));
        QPointer<QWidget> sheet = openCloneSheet(QString::fromLatin1(c.command));
        ASSERT_TRUE(sheet);
        auto* url = sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField"));
        const auto* connection = sheet->findChild<QComboBox*>(QStringLiteral("serviceAccountsPopUpButton"));
        const auto* destination = sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"));
        const auto* area = sheet->findChild<VLCollapsableView*>(QStringLiteral("serviceAccountView"));
        const auto* error = sheet->findChild<QLabel*>(QStringLiteral("errorMessage"));
        ASSERT_TRUE(url && connection && destination && area && error);
        // Delivers the pending layout requests and nothing else, so a row that moves is noticed at
        // the key that moved it and not several keys later.
        const auto top = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return destination->mapTo(sheet, QPoint()).y();
        };
        const int destinationTop = top();
        // The Connection row's state after each key, written down only when it changes.
        const auto state = [&] {
            // A collapsed area or a hidden pop-up gets a state of its own. No case expects it, so
            // a row that vanishes shows up in the comparison along with the URL typed so far.
            if (!area->isExpanded() || !connection->isVisibleTo(sheet))
                return QStringLiteral("hidden after “%1”").arg(url->text());
            return connection->isEnabled() ? QStringLiteral("on")
                                           : QStringLiteral("off after “%1”").arg(url->text());
        };
        QStringList connectionStates{state()};
        QStringList moves;
        QStringList errorLines;
        for (const QChar key : c.url) {
            QTest::keyClicks(url, QString(key));
            if (const QString now = state(); now.left(3) != connectionStates.last().left(3))
                connectionStates << now;
            // Records the first text at which the destination moved; later ones would follow from
            // it and only lengthen the message.
            if (top() != destinationTop && moves.isEmpty())
                moves << url->text();
            // Each reason once, with the URL that first showed it.
            if (!error->text().isEmpty() &&
                (errorLines.isEmpty() || !errorLines.last().endsWith(QStringLiteral(": ") + error->text())))
                errorLines << url->text() + QStringLiteral(": ") + error->text();
        }
        // Joined into one string, a mismatch prints both sequences in full, which says more than
        // two lists of different length.
        EXPECT_EQ(connectionStates.join(QStringLiteral(" → ")).toStdString(),
                  c.connection.join(QStringLiteral(" → ")).toStdString());
        EXPECT_EQ(moves.join(QString()).toStdString(), "") << "the destination moved at this URL";
        EXPECT_EQ(errorLines.join(QStringLiteral(" | ")).toStdString(), "");
        // Guards against an empty success: the rows could also stay in place if the sheet had
        // ignored the URL altogether.
        EXPECT_FALSE(destination->text().isEmpty());
        QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    }
}

// The SVN dialogue checks its URL with git-svn, not as a Git remote, and clones with git-svn.
TEST_F(CloneDialogue, anSVNCloneChecksAndClonesTheSubversionRepository)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService notificationService;
    ASSERT_TRUE(notificationService.registerOnSessionBus());
    const QString svnRoot = folders.path(QStringLiteral("svn"));
    // The test needs Subversion's own programs. QProcess::execute returns the exit code, or a
    // negative value when the program cannot be started, so a missing tool fails here and not
    // later in the clone.
    ASSERT_EQ(QProcess::execute(QStringLiteral("svnadmin"), {QStringLiteral("create"), svnRoot}), 0);
    folders.writeFile(QStringLiteral("import/trunk/notes.txt"), "from subversion\n");
    // Subversion versions folders in their own right, so branches and tags exist in the repository
    // although they hold no files.
    QDir().mkpath(folders.path(QStringLiteral("import/branches")));
    QDir().mkpath(folders.path(QStringLiteral("import/tags")));
    const QString svnURL = QUrl::fromLocalFile(svnRoot).toString();
    ASSERT_EQ(QProcess::execute(QStringLiteral("svn"),
                                {QStringLiteral("import"), QStringLiteral("-q"), QStringLiteral("-m"),
                                 QStringLiteral("Import"), folders.path(QStringLiteral("import")), svnURL}),
              0);

    QPointer<QWidget> sheet = openCloneSheet(QStringLiteral("cloneSVNRepository:"));
    ASSERT_TRUE(sheet);
    // The layout options stay as the sheet opened them, so this also covers the default mapping of
    // the trunk, branches and tags folders.
    clone(sheet, svnURL, folders.path(QStringLiteral("clones/from-svn")));
    const QString clonePath = folders.path(QStringLiteral("clones/from-svn"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !notificationService.received().isEmpty(); }, 60000))
        << "the sheet says: " << sheetTexts(sheet).toStdString();
    EXPECT_EQ(notificationService.received().first().summary, "Clone Finished");
    EXPECT_FALSE(sheet && sheet->isVisible());
    drainMainQueue();
    EXPECT_EQ(VLGitCloneActivityManager::mainManager().allCloneActivities().first()->status(),
              VLGitCloneActivityStatus::Finished);
    // git-svn stores the address under this key, which an ordinary git clone does not write. The
    // output ends in a line break, hence the trimming.
    EXPECT_EQ(QString::fromUtf8(folders.git({"-C", clonePath, "config", "svn-remote.svn.url"}).trimmed()),
              svnURL);
    // The file was imported as trunk/notes.txt and is expected at the top of the clone: the trunk
    // has become the branch, not a folder inside it.
    QFile notes(clonePath + "/notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "from subversion\n");
    const auto repository =
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(clonePath), mainContext(), nullptr);
    ASSERT_TRUE(repository);
    EXPECT_TRUE(repository->bookmark());
}

// git-svn maps one trunk: a second folder typed into Trunk keeps Clone off with the reason, where it
// would otherwise clone the last folder alone.
TEST_F(CloneDialogue, anSVNCloneTakesASingleTrunkFolder)
{
    QPointer<QWidget> sheet = openCloneSheet(QStringLiteral("cloneSVNRepository:"));
    ASSERT_TRUE(sheet);
    // Clone is never clicked in this test, so the URL only has to read as a valid address and no
    // repository need exist there.
    QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")),
                     QStringLiteral("file:///srv/svn/project"));
    QTest::mouseClick(sheet->findChild<QCheckBox*>(QStringLiteral("standardLayoutCheckBox")), Qt::LeftButton);
    auto* trunk = sheet->findChild<QLineEdit*>(QStringLiteral("trunkField"));
    EXPECT_EQ(trunk->placeholderText(), QStringLiteral("One folder"));
    QTest::keyClicks(trunk, QStringLiteral("main, dev"));
    EXPECT_FALSE(buttonTitled(sheet, QStringLiteral("Clone"))->isEnabled());
    EXPECT_TRUE(showsText(
        sheet, QStringLiteral("A Subversion repository has one trunk: enter a single trunk folder")))
        << sheetTexts(sheet).toStdString();

    // Removes the five characters of ", dev" from "main, dev" one by one, leaving "main", a single
    // folder.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(trunk, Qt::Key_Backspace);
    EXPECT_TRUE(buttonTitled(sheet, QStringLiteral("Clone"))->isEnabled());
    // Clone has to be back on at once, while the reason may take a few turns to disappear, so this
    // one is waited for.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !showsText(sheet, QStringLiteral("one trunk")); }))
        << sheetTexts(sheet).toStdString();
    QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// The sheet opens with "Initialize submodules" on: the clone comes with its submodule checked out.
TEST_F(CloneDialogue, aCloneChecksOutTheRemotesSubmodulesByDefault)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService notificationService;
    ASSERT_TRUE(notificationService.registerOnSessionBus());
    // git refuses a local submodule URL from a .gitmodules unless told otherwise.
    folders.git({"config", "--global", "protocol.file.allow", "always"});
    // Runs on an early return from a failed ASSERT too, so the loosened rule does not stay in the
    // config.
    const auto unsetProtocol = qScopeGuard([this] {
        folders.gitStatus({"config", "--global", "--unset", "protocol.file.allow"});
    });
    const QString library = folders.makeBareRepository(QStringLiteral("library.git"));
    folders.makeRepository(QStringLiteral("library"));
    folders.git({"push", "-q", library, "main"}, "library");
    // Both adding the submodule and cloning it start from the library's HEAD, which must therefore
    // name the branch that was pushed.
    folders.git({"--git-dir=" + library, "symbolic-ref", "HEAD", "refs/heads/main"});
    folders.git({"submodule", "add", "-q", library, "vendor/library"}, "seed");
    folders.git({"commit", "-q", "-m", "Add the library"}, "seed");
    folders.git({"push", "-q", remote, "main"}, "seed");

    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    auto* submodules = sheet->findChild<QCheckBox*>(QStringLiteral("initializeSubmodulesCheckBox"));
    ASSERT_TRUE(submodules);
    EXPECT_TRUE(submodules->isChecked());
    clone(sheet, QUrl::fromLocalFile(remote).toString(), folders.path(QStringLiteral("clones/with-library")));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !notificationService.received().isEmpty(); }, 60000))
        << "the sheet says: " << sheetTexts(sheet).toStdString();
    EXPECT_EQ(notificationService.received().first().summary, "Clone Finished");
    // The submodule's folder has a HEAD of its own. It equals the library's commit only if the
    // submodule was cloned and checked out, not merely recorded.
    EXPECT_EQ(folders.git({"-C", folders.path(QStringLiteral("clones/with-library/vendor/library")),
                           "rev-parse", "HEAD"}),
              folders.git({"rev-parse", "HEAD"}, "library"));
}

// With Git LFS set up for the user (`git lfs install`), git downloads the tracked files of every
// clone: the sheet then opens with "Download Git LFS files" ticked, as it learnt at the last reload
// of the global settings (each activation of the app), and unticked leaves them pointers, in the
// clone and in the submodules it checks out. Without the filter the box opens unticked.
TEST_F(CloneDialogue, downloadGitLFSFilesFollowsTheUsersGlobalLFSFilterAndDecidesUnderIt)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService notificationService;
    ASSERT_TRUE(notificationService.registerOnSessionBus());
    // Starts the reload and pumps until its handler has run, turning an asynchronous call into one
    // that returns true when it finished in time.
    const auto reloadGlobalConfig = [] {
        bool reloaded = false;
        VLGitGlobalConfigController::sharedController().reloadWithCompletionHandler(
            [&reloaded](const ErrorPtr&) { reloaded = true; });
        return pumpMainQueueUntil([&] { return reloaded; });
    };
    folders.git({"config", "--global", "protocol.file.allow", "always"});
    // The filter section and the protocol rule go first and the reload follows, so that the shared
    // controller also forgets the filter before the next test opens a sheet.
    const auto unsetGlobals = qScopeGuard([&] {
        folders.gitStatus({"config", "--global", "--unset", "protocol.file.allow"});
        folders.gitStatus({"config", "--global", "--remove-section", "filter.lfs"});
        reloadGlobalConfig();
    });
    // Makes a repository with one tracked file and publishes it: the file "logo.bin" gets the
    // content "large logo.bin". Returns the path of the bare repository, ready to be cloned or
    // added as a submodule.
    const auto publishWithLFSFile = [this](const QString& name, const QString& file) {
        const QString bare = folders.makeBareRepository(name + ".git");
        folders.makeRepository(name);
        // Installed for this repository alone, since the first part of the test needs a global
        // config without the filter. This also sets up the hook that sends the large files along
        // with a push.
        folders.git({"lfs", "install", "--local"}, name);
        // The pattern has to be in place before the file is committed; otherwise the content
        // itself would go into the commit instead of a pointer.
        folders.git({"lfs", "track", "*.bin"}, name);
        folders.writeFile(name + "/" + file, "large " + file.toUtf8() + "\n");
        folders.commitAll(name, "LFS file");
        folders.git({"push", "-q", QUrl::fromLocalFile(bare).toString(), "main"}, name);
        folders.git({"--git-dir=" + bare, "symbolic-ref", "HEAD", "refs/heads/main"});
        return bare;
    };
    const QString art = publishWithLFSFile(QStringLiteral("art"), QStringLiteral("logo.bin"));
    const QString game = publishWithLFSFile(QStringLiteral("game"), QStringLiteral("data.bin"));
    // The submodule has a tracked file of its own, so the test can tell whether the checkbox
    // reaches beyond the superproject.
    folders.git({"submodule", "add", "-q", QUrl::fromLocalFile(art).toString(), "art"}, "game");
    folders.git({"commit", "-q", "-m", "Add art"}, "game");
    folders.git({"push", "-q", QUrl::fromLocalFile(game).toString(), "main"}, "game");

    ASSERT_TRUE(reloadGlobalConfig());
    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    auto* box = sheet->findChild<QCheckBox*>(QStringLiteral("useLFSCheckBox"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked()) << "no LFS filter set up";
    QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));

    // With --skip-repo the filter goes into the global config and no repository gets hooks, which
    // leaves the user's setup as the one difference from the sheet opened before.
    folders.git({"lfs", "install", "--skip-repo"});
    ASSERT_TRUE(reloadGlobalConfig());
    for (const bool downloads : {true, false}) {
        SCOPED_TRACE(downloads ? "left ticked" : "unticked");
        // The service keeps the notifications of the first round, so the second round has to wait
        // for the count to grow and read the last entry.
        const qsizetype notified = notificationService.received().size();
        sheet = openCloneSheet();
        ASSERT_TRUE(sheet);
        box = sheet->findChild<QCheckBox*>(QStringLiteral("useLFSCheckBox"));
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isChecked());
        // Clicks near the left end, where the tick is: for a box 20 pixels high that is the point
        // (10, 10). The middle of a box stretched over the row may lie beyond its text, where a
        // click has no effect.
        if (!downloads)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        ASSERT_EQ(box->isChecked(), downloads);
        const QString path =
            folders.path(downloads ? QStringLiteral("clones/ticked") : QStringLiteral("clones/unticked"));
        clone(sheet, QUrl::fromLocalFile(game).toString(), path);
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return notificationService.received().size() > notified; }, 60000))
            << "the sheet says: " << sheetTexts(sheet).toStdString();
        EXPECT_EQ(notificationService.received().last().summary, "Clone Finished");
        for (const auto& [file, content] :
             {std::pair{QStringLiteral("data.bin"), QByteArray("large data.bin\n")},
              std::pair{QStringLiteral("art/logo.bin"), QByteArray("large logo.bin\n")}}) {
            QFile checkedOut(path + "/" + file);
            ASSERT_TRUE(checkedOut.open(QIODevice::ReadOnly)) << file.toStdString();
            const QByteArray bytes = checkedOut.readAll();
            // A pointer is a short text that begins with a version line, so its first characters
            // are enough to tell it from the real content.
            if (downloads)
                EXPECT_EQ(bytes, content) << file.toStdString();
            else
                EXPECT_TRUE(bytes.startsWith("version https://git-lfs"))
                    << file.toStdString() << ": " << bytes.toStdString();
        }
        EXPECT_EQ(folders.git({"-C", path, "status", "--porcelain"}), "") << "pointers are no changes";
    }
}

} // namespace

namespace {

// While upload-pack waits in its hook, the clone's repository shows "Cloning “…”…" in the window;
// Cancel there ends the clone: the activity says cancelled, and folder, record and bookmark are gone.
TEST_F(CloneDialogue, aCloningRepositoryShowsItsProgressAndCancelRemovesEverything)
{
    // The clone is held by the hook for 30 seconds, which gives the test time to find its record,
    // show it and cancel it.
    ASSERT_TRUE(startCloneThatWaitsInUploadPack());
    const QString url = QUrl::fromLocalFile(remote).toString();
    std::shared_ptr<VLGitRepository> repository;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // The record is looked up anew on each turn because it appears some time after the sheet
        // has closed; one that is no longer cloning would not do either.
        repository = VLGitRepository::fetchRepositoryWithFileURL(
            QUrl::fromLocalFile(folders.path(QStringLiteral("clones/project"))), mainContext(), nullptr);
        return repository && repository->isCloning();
    }));
    ASSERT_TRUE(repository->bookmark()) << "the clone shows in the repositories manager at once";

    window->showRepository(repository);
    QLabel* title = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // The full text with the URL is compared, so a title that belongs to another clone is not
        // picked up.
        for (QLabel* label : window->window()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QStringLiteral("Cloning “%1”…").arg(url))
                title = label;
        return title != nullptr;
    }));
    // Saves a picture of the window when the variable names a folder. The test's outcome does not
    // depend on it.
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        window->window()->grab().save(
            QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("clone-progress.png")));
    // Searched for next to the title and not in the whole window, where another button might also
    // be called Cancel.
    QPushButton* cancel = buttonTitled(title->parentWidget(), QStringLiteral("Cancel"));
    ASSERT_TRUE(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);

    // The limit of 20 seconds is shorter than the hook's sleep of 30, so a cancel that waited for
    // upload-pack to finish would fail here.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const auto activities = VLGitCloneActivityManager::mainManager().allCloneActivities();
            return !activities.isEmpty() &&
                   activities.first()->status() == VLGitCloneActivityStatus::Cancelled;
        },
        20000))
        << "the cancel does not wait for the hook";
    // A count that fails gives -1, so an error is not mistaken for an empty model. The record goes
    // after the status has changed, hence a second wait.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return mainContext().count(FetchRequest(VLGitRepository::entityName()), nullptr).value_or(-1) == 0;
    }));
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("clones/project"))));
    EXPECT_EQ(mainContext().count(FetchRequest(VLBookmark::entityName()), nullptr).value_or(-1), 1)
        << "only the root stays";
}

} // namespace

namespace {

// The search's answer as the service's documentation gives it
// (https://docs.github.com/en/rest/search/search#search-repositories), cut to what is read; the
// third entry's URL is no web address and is never offered.
constexpr char SearchAnswer[] = R"({"total_count":3,"incomplete_results":false,"items":[
    {"id":1,"name":"app","full_name":"team/app","clone_url":"https://example.com/team/app.git"},
    {"id":2,"name":"app-docs","full_name":"team/app-docs","clone_url":"https://example.com/team/app-docs.git"},
    {"id":3,"name":"odd","full_name":"team/odd","clone_url":"ext::sh -c touch% /tmp/pwned"}]})";

// Finds the suggestions by their look: a visible, frameless top-level window with a list inside.
// Null means that no suggestions are showing, which several checks rely on.
QListWidget* suggestionsList()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* list = top->findChild<QListWidget*>();
            list && top->isVisible() && top->windowFlags() & Qt::FramelessWindowHint)
            return list;
    return nullptr;
}

// Gives the texts of the rows from top to bottom. The result is empty both when no list is showing
// and when the list has no rows.
QStringList suggestionRows()
{
    QStringList rows;
    if (QListWidget* list = suggestionsList())
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
    return rows;
}

} // namespace

// Turned on in Preferences, words typed into the URL field bring the service's public repositories
// after a pause (one search however fast the typing); a chosen one's clone URL becomes the URL;
// an address or a path is never sent; a refusal says why.
TEST_F(CloneDialogue, suggestsPublicRepositoriesForTypedWordsOnlyWhenTurnedOn)
{
    // Shared between the test and the server's handler, which may run on another thread: the
    // counter and the switch are atomic, and the byte array needs the mutex. All of them are
    // declared before the server and so outlive it.
    std::atomic<int> requests = 0;
    std::atomic<bool> refuses = false;
    QByteArray lastTarget;
    std::mutex mutex;
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        ++requests;
        {
            const std::lock_guard lock(mutex);
            lastTarget = request.target;
        }
        // A refusal has the status and the message form of the real service, because the sheet is
        // expected to repeat the message.
        if (refuses)
            return LoopbackHTTPServer::Reply{403, R"({"message":"API rate limit exceeded for 127.0.0.1."})"};
        return LoopbackHTTPServer::Reply{200, SearchAnswer};
    });
    VLGitHubRepositoryFinder::setAPIBaseURL(server.url());
    const QString key = QString::fromLatin1(VLUserDefaultsCloneSuggestsPublicRepositories);
    // Declared after the server, so on leaving the test it runs first: the finder is back at its
    // usual address before the local server goes away.
    const auto restore = qScopeGuard([&] {
        UserDefaults::standardUserDefaults().removeObject(key);
        VLGitHubRepositoryFinder::setAPIBaseURL(QUrl(QStringLiteral("https://api.github.com")));
    });

    // Off (the default): nothing is searched.
    QPointer<QWidget> sheet = openCloneSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField"));
    QTest::keyClicks(field, QStringLiteral("velto app"));
    // That nothing happens cannot be awaited by a condition, so the test gives a search ample time
    // to start and then counts the requests.
    QTest::qWait(800);
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(suggestionsList());
    field->clear();

    // Changed while the sheet is open, so the setting has to be read when words are typed and not
    // when the sheet is made.
    UserDefaults::standardUserDefaults().setValue(key, 1);
    QTest::keyClicks(field, QStringLiteral("vel"));
    EXPECT_FALSE(suggestionsList()) << "three characters are too few";
    // Completes "velto app" with six more keys. The search may start only after the last of them,
    // which the count of requests further down confirms.
    QTest::keyClicks(field, QStringLiteral("to app"));
    ASSERT_TRUE(pumpMainQueueUntil([] { return suggestionsList() != nullptr; }));
    // One row stands in for the results until the answer arrives, so the user sees at once that a
    // search is under way.
    EXPECT_EQ(suggestionRows(), QStringList({"Searching GitHub Repositories"}));
    const auto busyIndicator = [] {
        QListWidget* list = suggestionsList();
        if (!list)
            return false;
        // A progress bar whose maximum is 0 shows no share of the work but moves without end, and
        // that is how a running search is told apart here.
        for (QProgressBar* indicator :
             list->findChildren<QProgressBar*>(QStringLiteral("autocompleteProgressIndicator")))
            if (indicator->isVisible() && indicator->maximum() == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(pumpMainQueueUntil(busyIndicator)) << "the search row spins while the search runs";
    // The answer holds three entries, but the one whose clone address is no web address is
    // dropped, which leaves two rows.
    ASSERT_TRUE(pumpMainQueueUntil([] { return suggestionRows().size() == 2; }, 30000))
        << suggestionRows().join("|").toStdString();
    EXPECT_EQ(suggestionRows(), QStringList({"team/app", "team/app-docs"}));
    EXPECT_FALSE(busyIndicator());
    const auto* status =
        suggestionsList()->window()->findChild<QLabel*>(QStringLiteral("autocompleteStatusText"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), "2 results") << "the strip under the rows counts them";
    EXPECT_EQ(requests, 1) << "one search after the pause";
    {
        // The handler writes this value under the same lock. Both ways of encoding a space in a
        // query are accepted, since they mean the same to the service.
        const std::lock_guard lock(mutex);
        EXPECT_TRUE(lastTarget.contains("q=velto%20app") || lastTarget.contains("q=velto+app"))
            << lastTarget.constData();
        EXPECT_TRUE(lastTarget.contains("per_page=25")) << lastTarget.constData();
    }
    // Down goes from the first row to the second, so team/app-docs is chosen. Return then accepts
    // that row and does not start the clone, as it would with no suggestions open.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("https://example.com/team/app-docs.git"));
    EXPECT_FALSE(suggestionsList()) << "accepting ends the suggestions";
    // The accepted address has to run through the sheet like typed text: app-docs.git leads to a
    // proposal for clones/app-docs.
    EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"))->text(),
              folders.path(QStringLiteral("clones/app-docs")));

    // What reads as an address is never sent.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("git@example.com:team/app"));
    // The same wait as with the setting off; the count of requests must still be 1 from the search
    // before.
    QTest::qWait(800);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(suggestionsList());

    // A refused search says why instead of vanishing.
    refuses = true;
    field->clear();
    QTest::keyClicks(field, QStringLiteral("tools"));
    // value(0) gives an empty string while there are no rows, so the condition can be asked on
    // each turn without going out of range.
    ASSERT_TRUE(pumpMainQueueUntil(
        [] { return suggestionRows().value(0).startsWith("GitHub search failed"); }, 30000))
        << suggestionRows().join("|").toStdString();
    EXPECT_TRUE(suggestionRows().first().contains("API rate limit exceeded"))
        << suggestionRows().first().toStdString();
    // The key goes to the field, yet it must close the suggestions alone: the sheet keeps its text
    // and stays open for more typing.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(suggestionsList());
    EXPECT_EQ(field->text(), QStringLiteral("tools")) << "Escape closes the suggestions only";
}

namespace {

// Cancelled in the repositories list, the clone's folder goes first and its record's removal
// follows: the row dims in between. Held at that point (the removal and the bookmarks' queue
// waiting), the dimmed row is no rename of the bookmark that the removal then takes with it, and
// no alert says that a record no longer exists.
TEST_F(CloneDialogue, aCloneCancelledInTheRepositoriesListGoesWithoutAnAlert)
{
    VLRepositoriesInitializer::install();
    // Takes the list's view out of the shared factory again, so windows made by later tests are
    // built as they were before.
    const auto uninstall = qScopeGuard([] {
        VLContentViewControllerFactory::sharedFactory().unregisterFactory(
            QStringLiteral("mainView.Bookmarks"));
    });
    // The repositories list in a window of its own, made once the list can be shown.
    window = VLMainWindowControllerManager::sharedManager().createWindowController();
    window->showBookmarks();
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    ASSERT_TRUE(startCloneThatWaitsInUploadPack());
    const QString url = QUrl::fromLocalFile(remote).toString();
    auto* outline = window->window()->findChild<VLBookmarksSidebarOutlineView*>();
    ASSERT_TRUE(outline);
    QTreeWidgetItem* row = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // The clone uses the proposed folder clones/project, and its row bears that folder's name.
        // The search is recursive because the row sits below the top level of the tree.
        const auto found =
            outline->findItems(QStringLiteral("project"), Qt::MatchExactly | Qt::MatchRecursive);
        row = found.isEmpty() ? nullptr : found.first();
        return row != nullptr;
    }));
    // Selecting the row is what brings the clone's progress, with its Cancel button, into the
    // window.
    outline->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect);
    QLabel* title = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QLabel* label : window->window()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QStringLiteral("Cloning “%1”…").arg(url))
                title = label;
        return title != nullptr;
    }));
    QPushButton* cancel = buttonTitled(title->parentWidget(), QStringLiteral("Cancel"));
    ASSERT_TRUE(cancel);

    OperationQueue& removals = VLGitQueue::sharedQueue().queue();
    OperationQueue& bookmarks = VLBookmarkQueue::sharedQueue().queue();
    // Both queues are stopped before the click, so that the removal cannot overtake the check of
    // the dimmed row.
    removals.setSuspended(true);
    bookmarks.setSuspended(true);
    // The queues are shared by the whole process. Left suspended after a failed ASSERT, they would
    // hold up the teardown and later tests.
    const auto resume = qScopeGuard([&] {
        removals.setSuspended(false);
        bookmarks.setSuspended(false);
    });
    QTest::mouseClick(cancel, Qt::LeftButton);
    // A valid foreground colour is how the row shows that it is dimmed. The pointer to the row can
    // be used here because the removal is still held back.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return row->data(0, Qt::ForegroundRole).isValid(); }, 20000))
        << "the row of the folder that went dims";
    // The removals go ahead alone at first. The record is gone before the bookmarks' queue moves,
    // which is the order in which a rename mistakenly queued for that bookmark would run into a
    // missing record.
    removals.setSuspended(false);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return mainContext().count(FetchRequest(VLGitRepository::entityName()), nullptr).value_or(-1) == 0;
    }));
    bookmarks.setSuspended(false);
    // With both queues run empty and the main queue drained after them, an alert raised by any of
    // that work has arrived by the time the alerts are read.
    bookmarks.waitUntilAllOperationsAreFinished();
    removals.waitUntilAllOperationsAreFinished();
    drainMainQueue();

    QStringList alerts;
    for (QMessageBox* alert : VLErrorController::sharedController().alerts())
        alerts << alert->text() + QStringLiteral(" ") + alert->informativeText();
    // Compared as text instead of by count, so a failure prints what the unexpected alerts said.
    EXPECT_EQ(alerts.join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_EQ(mainContext().count(FetchRequest(VLBookmark::entityName()), nullptr).value_or(-1), 1)
        << "only the root stays";
    // Reached after a failed EXPECT as well, so unexpected alerts are closed and not passed on to
    // the next test.
    for (QMessageBox* alert : VLErrorController::sharedController().alerts())
        alert->done(0);
}

} // namespace
