/*
 * Runs service clones end to end: the fixture serves a small repository from a local HTTP server,
 * records it as a GitHub repository of one account and shows a main window for the sheets. Tests
 * start work through the shared clone controller, then pump the main queue until a sheet, an alert
 * or an ended activity appears. Finished clones are judged by comparing their HEAD with the seed
 * repository's, while other tests check connections and dialogue options without cloning. The
 * controllers and user defaults are shared by the whole process, so hooks and settings changed
 * here are put back.
 */
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "TemporaryHTTPGitServer.h"
#include "UserDefaults.h"
#include "VLBookmarkManager.h"
#include "VLCloneActivityViewController.h"
#include "VLCloneInitializer.h"
#include "VLGeneralDefaults.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneController.h"
#include "VLGitCloneDialogueViewController.h"
#include "VLGitCloneOptions.h"
#include "VLGitGlobalConfigController.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryCloningController.h"
#include "VLServiceRepositoryRemoteConnection.h"
#include "VLServicesCloneDialogueViewController.h"
#include "VLServicesCloneSVNRepositoryViewController.h"
#include "VLServicesImageViewHelpers.h"
#include "ZODivRemoteCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

namespace {

// ada's GitHub repository "project", served over http by git http-backend (anyone may fetch),
// with an ssh address beside it; clones go into the default clone folder set for the test.
class ServiceClone : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The function-local static runs install() once per process, although SetUp runs before
        // each test.
        static const bool installed = (VLCloneInitializer::install(), true);
        Q_UNUSED(installed)
        ErrorPtr error;
        ASSERT_TRUE(VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error));
        QDir().mkpath(folders.path(QStringLiteral("clones")));
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDefaultCloningDirectory),
            folders.path(QStringLiteral("clones")));
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        url = server.makeRepository(QStringLiteral("project.git"));
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", server.repositoryPath(QStringLiteral("project.git")), "main"}, "seed");
        // The push creates main, but the served repository's HEAD may name another branch,
        // depending on git's default. A clone would then check out nothing, and its HEAD could not
        // be compared with the seed's.
        folders.git({"--git-dir=" + server.repositoryPath(QStringLiteral("project.git")), "symbolic-ref",
                     "HEAD", "refs/heads/main"});

        service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::BasicAuth);
        project = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("project"), ada);
        // This is the address the server handed out, so a bare URL given to the clone controller
        // can be matched to this record and its account.
        project->setCloneURL(QUrl(url));
        project->setSshURLString(QStringLiteral("git@127.0.0.1:ada/project.git"));
        ASSERT_TRUE(mainContext().save(&error)) << (error ? error->debugDescription().toStdString() : "");

        window = VLMainWindowControllerManager::sharedManager().createWindowController();
        window->showBookmarks();
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    }

    void TearDown() override
    {
        // The fixture gives up its own reference first, then the manager closes and forgets its
        // windows. Draining the queue afterwards lets work they left there run while the model
        // still exists; the base TearDown comes last.
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
        UserDefaults::standardUserDefaults().removeObject(
            QString::fromLatin1(VLUserDefaultsDefaultCloningDirectory));
        ModelFixture::TearDown();
    }

    // Clone of ada's Subversion repository "legacy": its sheet, shown.
    void openTheSVNCloneSheet(QPointer<QWidget>* sheet)
    {
        // The sheet comes back through a pointer argument because GoogleTest's ASSERT macros need
        // a function returning void. Neither test that calls this presses Clone, so the address
        // only has to look like a Subversion repository's.
        auto svnProject = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("legacy"), ada);
        svnProject->setSCMType(VLServiceRepositorySCMType::Subversion);
        svnProject->setCloneURL(QUrl(QStringLiteral("https://svn.example.com/legacy")));
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error)) << (error ? error->debugDescription().toStdString() : "");
        VLGitCloneController::sharedController().cloneServiceRepository(svnProject, window->window());
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            *sheet = shownSheet();
            return !sheet->isNull();
        }));
    }
    // Compares the whole text exactly and returns the first match, or nullptr when no button has
    // that title.
    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }
    static QStringList labelTexts(QWidget* sheet)
    {
        QStringList texts;
        // isVisibleTo() leaves out labels hidden inside the sheet, so a warning counts only while
        // it is displayed; hiding its label removes it from the list just as clearing its text
        // does.
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisibleTo(sheet) && !label->text().isEmpty())
                texts << label->text();
        return texts;
    }
    // Tells a clone sheet from an alert by its child named cloneURLPopUp: both are visible
    // top-level dialogs, but only the one with that combo box is returned. The result is nullptr
    // while no such sheet is up, which lets callers poll it.
    static QWidget* shownSheet()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(top) && top->isVisible() &&
                top->findChild<QComboBox*>(QStringLiteral("cloneURLPopUp")))
                return top;
        return nullptr;
    }
    // Waits until the first activity in the manager's list has stopped, whether it finished or
    // failed, so callers check status() themselves. A timeout records a failure and returns null;
    // hence their ASSERT_TRUE before using the result. EXPECT is used since ASSERT cannot stand in
    // a function that returns a value.
    std::shared_ptr<VLGitCloneActivity> endedActivity() const
    {
        std::shared_ptr<VLGitCloneActivity> ended;
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] {
                const auto all = VLGitCloneActivityManager::mainManager().allCloneActivities();
                // An empty list counts as not ended yet: right after the start the activity may
                // not be listed.
                ended = all.isEmpty() || all.first()->isActive() ? nullptr : all.first();
                return ended != nullptr;
            },
            30000));
        return ended;
    }
    // The clone action ends once the clone's record knows its origin and the connection is stored
    // in the clone's configuration, a moment later.
    void waitForClonedRemote(const QString& relative) const
    {
        // The record is fetched anew on each pass, as it may not exist at first or may still lack
        // its origin remote.
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] {
                const auto repository = VLGitRepository::fetchRepositoryWithFileURL(
                    QUrl::fromLocalFile(folders.path(relative)), mainContext(), nullptr);
                return repository && repository->remoteForName(QStringLiteral("origin"));
            },
            20000));
        // The condition is never true, so this pumps until the limit of 500 runs out. It gives the
        // storing of the connection, which has no condition to poll here, time to end before the
        // test goes on.
        pumpMainQueueUntil([] { return false; }, 500);
        drainMainQueue();
    }
    // Keeps git's output as it is, line end included; the clones' rev-parse output is compared
    // untrimmed as well.
    QByteArray seedHead() const { return folders.git({"rev-parse", "HEAD"}, "seed"); }

    TemporaryHTTPGitServer server{QString(), QString()};
    QString url;
    std::shared_ptr<VLService> service;
    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceRepository> project;
    std::shared_ptr<VLMainWindowController> window;
    ModalDialogFailure modalDialogFailure;
};

} // namespace

// A link or dropped URL of a repository the user's accounts know opens that repository's own
// dialogue: its two URLs (https with the account's user name first), the folder proposed under its
// name, submodules on; the clone goes through the account and its activity remembers it.
TEST_F(ServiceClone, theServicesOpenCommandHandsTheClonedFolderToTheFolderOpener)
{
    QStringList opened;
    VLServiceRepositoryCloningController::setFolderOpener(
        [&](const QUrl& folder) { opened.append(QDir::cleanPath(folder.toLocalFile())); });
    // The opener holds a reference to the local list. The guard is declared after that list and so
    // runs before it is destroyed, even when an assertion leaves the test early.
    const auto restore = qScopeGuard([] { VLServiceRepositoryCloningController::setFolderOpener({}); });
    folders.makeRepository(QStringLiteral("clones/project"), false);
    // A folder without a repository is no clone: Open would say it is not a Git repository.
    QDir().mkpath(folders.path(QStringLiteral("clones/notes")));
    VLServiceRepositoryCloning* cloning = VLServiceRepositoryCloning::sharedCloning();
    ASSERT_TRUE(cloning);

    cloning->openClonedServiceRepository(project);
    // Both sides go through cleanPath, so a trailing slash in the URL's path would not make equal
    // folders differ.
    EXPECT_EQ(opened, QStringList{QDir::cleanPath(folders.path(QStringLiteral("clones/project")))});
    // Only “project” is listed: “notes” lies in the same clone folder but holds no repository.
    EXPECT_EQ(cloning->cloneDirectoryFolderNames(), QStringList{QStringLiteral("project")});
}

// Follows one sheet from the URL to the finished clone: first the proposal, then both connection
// kinds, a refused destination, an accepted one, and finally what the activity recorded.
TEST_F(ServiceClone, aKnownRepositorysURLOpensItsDialogueAndClonesThroughTheAccount)
{
    VLGitCloneController::sharedController().cloneRepositoryAtURL(url, window->window());
    QPointer<QWidget> sheet;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        sheet = shownSheet();
        return !sheet.isNull();
    }));
    EXPECT_TRUE(labelTexts(sheet).contains(QStringLiteral("Clone Service Repository")))
        << labelTexts(sheet).join(" | ").toStdString();
    auto* popUp = sheet->findChild<QComboBox*>(QStringLiteral("cloneURLPopUp"));
    ASSERT_TRUE(popUp);
    QUrl withUser(url);
    withUser.setUserName(QStringLiteral("ada"));
    const QString httpURL = withUser.toString(QUrl::FullyEncoded);
    ASSERT_EQ(popUp->count(), 2);
    EXPECT_EQ(popUp->itemText(0), httpURL);
    EXPECT_EQ(popUp->itemText(1), QStringLiteral("git@127.0.0.1:ada/project.git"));
    EXPECT_EQ(popUp->currentText(), httpURL);
    auto* destination = sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"));
    EXPECT_EQ(destination->text(), folders.path(QStringLiteral("clones/project")));
    EXPECT_TRUE(sheet->findChild<QCheckBox*>(QStringLiteral("initializeSubmodulesCheckBox"))->isChecked());
    EXPECT_FALSE(sheet->findChild<QCheckBox*>(QStringLiteral("useLFSCheckBox"))->isChecked());
    // The dialogue with its proposal, drawn (saved under VELTO_SCREENSHOT_DIR when set), not blank.
    const QImage shot = sheet->grab().toImage();
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.save(
            QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("service-clone-dialogue.png")));
    // Samples every third pixel in both directions, which is enough to tell a drawn sheet from an
    // empty one: a blank image yields one colour and a null image none, and both fail the check
    // for more than four.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 4) << "the dialogue drew nothing";

    // The ssh choice connects over the repository's ssh address with the account.
    popUp->setCurrentIndex(1);
    // The controller's dialogue is asked directly for the connection it would use now, so the ssh
    // choice is checked without starting a clone over it.
    const auto overSSH =
        VLGitCloneController::sharedController().serviceDialogueViewController()->remoteConnection();
    ASSERT_TRUE(overSSH);
    EXPECT_EQ(overSSH->remoteURL, QStringLiteral("git@127.0.0.1:ada/project.git"));
    EXPECT_EQ(overSSH->serviceAccountIdentifier, ada->uuid());
    // Back to the first entry before cloning, because the test's server speaks HTTP only.
    popUp->setCurrentIndex(0);

    QPushButton* clone = buttonTitled(sheet, QStringLiteral("Clone"));
    QDir().mkpath(folders.path(QStringLiteral("clones/project")));
    // One file is enough to make the destination non-empty, which must switch Clone off and show
    // the reason.
    folders.writeFile(QStringLiteral("clones/project/taken"), "x");
    // Typing sends key events, so QLineEdit emits textEdited as it does for a user; setText()
    // would emit textChanged only. The field is cleared first because typed text is inserted into
    // what is there.
    destination->clear();
    QTest::keyClicks(destination, folders.path(QStringLiteral("clones/project")));
    EXPECT_FALSE(clone->isEnabled());
    EXPECT_TRUE(labelTexts(sheet).contains(QStringLiteral("Destination directory must be empty")))
        << labelTexts(sheet).join(" | ").toStdString();
    destination->clear();
    QTest::keyClicks(destination, folders.path(QStringLiteral("clones/mine")));
    ASSERT_TRUE(clone->isEnabled());
    QTest::mouseClick(clone, Qt::LeftButton);
    // Closing may delete the sheet or merely hide it. The QPointer turns null in the first case,
    // so testing it before isVisible() covers both.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));

    const auto activity = endedActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->status(), VLGitCloneActivityStatus::Finished)
        << activity->errorMessage().toStdString();
    EXPECT_EQ(folders.git({"-C", folders.path(QStringLiteral("clones/mine")), "rev-parse", "HEAD"}),
              seedHead());
    // Only the paths are compared, so a user name added to the address the activity keeps makes no
    // difference.
    EXPECT_EQ(QUrl(activity->remoteURLString()).path(), QUrl(url).path());
    EXPECT_TRUE(activity->initializesSubmodules());
    ASSERT_TRUE(activity->serviceAccount());
    EXPECT_EQ(activity->serviceAccount()->uuid(), ada->uuid());
    ASSERT_TRUE(activity->service());
    EXPECT_EQ(activity->service()->uuid(), service->uuid());
    EXPECT_EQ(activity->serviceType(), qint64(VLServiceType::GitHub));
    // The ended activity is not the end of the work: the clone's record and configuration are
    // still to be completed, and the test waits for them before going on.
    waitForClonedRemote(QStringLiteral("clones/mine"));

    // Its row in the clone activities shows that it came from a hosting service.
    VLCloneActivityViewController list;
    list.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.tableView()->topLevelItemCount() == 1; }));
    QWidget* row = list.tableView()->itemWidget(list.tableView()->topLevelItem(0), 0);
    auto* icon = row->findChild<QLabel*>(QStringLiteral("serviceIcon"));
    ASSERT_TRUE(icon);
    // QPixmap has no comparison by content, so both icons are turned into QImage, which compares
    // pixels. The expected icon is made at 16 × 16, and a row icon of another size would not be
    // equal.
    EXPECT_EQ(icon->pixmap().toImage(),
              VLServicesImageViewHelpers::serviceRepositoryImageForServiceType(VLServiceType::GitHub)
                  .pixmap(QSize(16, 16))
                  .toImage());
}

// Quick Clone makes no dialogue: the default clone folder under the repository's name, not
// numbered, so a second quick clone finds the folder taken and changes nothing.
TEST_F(ServiceClone, aQuickCloneTakesTheNamedFolderAndIsRefusedWhereItIsTaken)
{
    VLGitCloneController::sharedController().quickCloneServiceRepository(project, window->window());
    EXPECT_FALSE(shownSheet());
    // No sheet has to be confirmed here: the call alone starts the activity that is awaited.
    const auto activity = endedActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->status(), VLGitCloneActivityStatus::Finished)
        << activity->errorMessage().toStdString();
    const QString clonePath = folders.path(QStringLiteral("clones/project"));
    EXPECT_EQ(folders.git({"-C", clonePath, "rev-parse", "HEAD"}), seedHead());
    waitForClonedRemote(QStringLiteral("clones/project"));

    folders.writeFile(QStringLiteral("clones/project/mine.txt"), "my work\n");
    VLGitCloneController::sharedController().quickCloneServiceRepository(project, window->window());
    QDialog* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // The clone sheet finder cannot be used for an alert, which has no clone URL pop-up, so
        // any visible top-level dialog is taken.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                alert = dialog;
        return alert != nullptr;
    }));
    EXPECT_TRUE(labelTexts(alert).join(' ').contains(QStringLiteral("must be empty")))
        << labelTexts(alert).join(" | ").toStdString();
    // Result 0 is QDialog::Rejected, so the alert closes as if dismissed.
    alert->done(0);
    drainMainQueue();
    // Still the one activity of the first clone: the refused attempt adds none to the list.
    EXPECT_EQ(VLGitCloneActivityManager::mainManager().allCloneActivities().size(), 1);
    EXPECT_EQ(folders.git({"-C", clonePath, "status", "--porcelain"}), "?? mine.txt\n");
}

// A service that refuses the account's stale token says why in its answer, which git passes on:
// the alert gives those words after its reason, as the account sheets do.
TEST_F(ServiceClone, aCloneRefusedForAStaleTokenGivesTheServicesOwnWords)
{
    // Answers each request with 401. The Basic challenge makes git ask its credential helper and
    // try again with the password, and the plain-text body is what git relays as the server's
    // message. The line break in the body shows later that the alert joins the two lines with a
    // space.
    LoopbackHTTPServer refusing([](const LoopbackHTTPServer::Request&) {
        return LoopbackHTTPServer::Reply{
            401,
            "Token was revoked. You have to re-authorize\nfrom the user profile.\n",
            false,
            {{"Content-Type", "text/plain; charset=utf-8"}, {"WWW-Authenticate", "Basic realm=\"Service\""}}};
    });
    // Points the same repository record at the refusing server; the fixture's own server plays no
    // part in this clone.
    project->setCloneURL(QUrl(refusing.url().toString() + QStringLiteral("/ada/project.git")));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    // The token the account's sign-in left in git's credential helper.
    QFile config(QFile::decodeName(qgetenv("GIT_CONFIG_GLOBAL")));
    // Appending keeps the settings already in the global configuration file that the test's git
    // uses.
    ASSERT_TRUE(config.open(QIODevice::Append));
    // The backslashes are unescaped twice: four in the C++ literal give two in the file, and git's
    // configuration parser leaves one, so the shell's printf receives \n. The leading “!” makes
    // the helper a shell command, to which git appends an operation such as “get”; the closing “:”
    // swallows that word.
    config.write("[credential]\n\thelper = \"!printf 'password=ghp-stale\\\\n'; :\"\n");
    config.close();

    VLGitCloneController::sharedController().quickCloneServiceRepository(project, window->window());
    QDialog* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                    alert = dialog;
            return alert != nullptr;
        },
        60000));
    // The words are copied before the alert is closed, since its labels may not outlive it.
    const QString text = labelTexts(alert).join(' ');
    alert->done(0);
    EXPECT_TRUE(text.contains(QStringLiteral("The service said: “Token was revoked. You have to re-authorize "
                                             "from the user profile.”")))
        << text.toStdString();
    // A refused clone leaves no destination folder behind, so a later attempt would not find the
    // name taken.
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("clones/project"))));
}

// With Git LFS set up for the user (`git lfs install`), git's own clone downloads the LFS files: the
// service dialogue opens with "Download Git LFS files" ticked, and Quick Clone takes them too.
TEST_F(ServiceClone, underTheUsersGlobalLFSFilterTheDialogueAndQuickCloneTakeTheLFSFiles)
{
    // Turns the callback into a wait: it starts the reload, pumps the queue until the handler sets
    // the flag, and returns false if that does not happen in time. An error passed to the handler
    // is ignored.
    const auto reloadGlobalConfig = [] {
        bool reloaded = false;
        VLGitGlobalConfigController::sharedController().reloadWithCompletionHandler(
            [&reloaded](const ErrorPtr&) { reloaded = true; });
        return pumpMainQueueUntil([&] { return reloaded; });
    };
    // With --skip-repo, git-lfs writes its filter to the global configuration and leaves the
    // current repository's hooks alone.
    folders.git({"lfs", "install", "--skip-repo"});
    // Runs on every way out of the test. Removing the section is not enough, because the shared
    // controller would go on with the configuration it last loaded, so it is reloaded as well.
    const auto removeFilter = qScopeGuard([&] {
        folders.gitStatus({"config", "--global", "--remove-section", "filter.lfs"});
        reloadGlobalConfig();
    });
    // The filter was written by a separate git process; the dialogue can take it into account only
    // after this reload.
    ASSERT_TRUE(reloadGlobalConfig());

    VLGitCloneController::sharedController().cloneServiceRepository(project, window->window());
    QPointer<QWidget> sheet;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        sheet = shownSheet();
        return !sheet.isNull();
    }));
    EXPECT_TRUE(sheet->findChild<QCheckBox*>(QStringLiteral("useLFSCheckBox"))->isChecked());
    // Cancelling leaves no activity, so the first one that endedActivity() finds below belongs to
    // the quick clone.
    QTest::mouseClick(buttonTitled(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));

    VLGitCloneController::sharedController().quickCloneServiceRepository(project, window->window());
    const auto activity = endedActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->status(), VLGitCloneActivityStatus::Finished)
        << activity->errorMessage().toStdString();
    EXPECT_TRUE(activity->usesLFSClone());
    // --local reads the clone's own configuration, so the global filter installed above cannot
    // satisfy this check: the value has to have been written into the clone.
    EXPECT_EQ(folders
                  .git({"-C", folders.path(QStringLiteral("clones/project")), "config", "--local",
                        "filter.lfs.process"})
                  .trimmed(),
              "git-lfs filter-process");
    waitForClonedRemote(QStringLiteral("clones/project"));
}

// The connection of a service repository is the repository's own URL of the chosen kind with the
// account's user name; what the service named is taken only as a network address.
TEST_F(ServiceClone, theConnectionIsTheRepositorysOwnNetworkURLWithTheAccountsUser)
{
    ErrorPtr error;
    // The chosen address carries no user name, yet the connection must: “ada” comes from the
    // account.
    const auto overHTTP =
        VLServiceRepositoryRemoteConnection::remoteConnectionForServiceRepository(*project, url, &error);
    ASSERT_TRUE(overHTTP);
    EXPECT_TRUE(overHTTP->remoteURL.startsWith(QStringLiteral("http://ada@127.0.0.1:")))
        << overHTTP->remoteURL.toStdString();
    EXPECT_TRUE(overHTTP->allowsOnlyNetworkTransports);
    EXPECT_EQ(overHTTP->serviceIdentifier, service->uuid());

    // Each row gives the repository's two addresses, the address chosen, and whether a connection
    // results. The choice selects only the kind, https or ssh. In the first row an https choice
    // leads to a file URL, which is no network address. In the next two an ssh choice leads to
    // text that ssh would read as an option, or to git's ext transport, which runs a command. In
    // the last, git@x:y selects ssh and the repository's own ssh address is used, although the
    // hosts differ.
    const struct {
        const char* cloneURL;
        const char* sshURL;
        const char* chosen;
        bool gives;
    } cases[] = {
        {"file:///tmp/project.git", "", "https://example.com/project.git", false},
        {"https://example.com/ada/project.git", "-oProxyCommand=touch /tmp/x", "git@example.com:a/b", false},
        {"https://example.com/ada/project.git", "ext::sh -c touch% /tmp/x", "ssh://example.com/a", false},
        {"https://example.com/ada/project.git", "", "git@example.com:ada/project.git", false},
        {"https://example.com/ada/project.git", "ssh://git@example.com/ada/project.git", "git@x:y", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sshURL);
        project->setCloneURL(QUrl(QString::fromLatin1(c.cloneURL)));
        project->setSshURLString(QString::fromLatin1(c.sshURL));
        // The rows share one error variable. Without the reset, the error of a refused row would
        // still be set in the last row, which expects a connection and no error.
        error.reset();
        const auto connection = VLServiceRepositoryRemoteConnection::remoteConnectionForServiceRepository(
            *project, QString::fromLatin1(c.chosen), &error);
        EXPECT_EQ(bool(connection), c.gives);
        // Exactly one of the two is set: a refusal has to come with its error, and a connection
        // without any.
        EXPECT_EQ(bool(error), !c.gives);
    }
    // Only the comma separates: the space after it is trimmed, while the semicolon and the double
    // space inside “main;dev  x” stay part of the name.
    EXPECT_EQ(ZODivSVNLayout::directoriesOfText(QStringLiteral("trunk, main;dev  x")),
              QStringList({"trunk", "main;dev  x"}));
}

// A Subversion repository of the account with its own layout: each field of its dialogue takes
// folders separated by commas, so a folder whose name has a space stays one folder. While the
// standard layout is ticked, the fields, which it ignores, are off.
TEST_F(ServiceClone, anSVNDialogueTakesEachCommaSeparatedFolderWholeSpacesIncluded)
{
    QPointer<QWidget> sheet;
    // A failed ASSERT inside the helper leaves only the helper. This wrapper ends the test too,
    // which would otherwise go on with a null sheet.
    ASSERT_NO_FATAL_FAILURE(openTheSVNCloneSheet(&sheet));
    const QStringList fields{"trunkField", "branchesField", "tagsField"};
    for (const QString& field : fields)
        EXPECT_FALSE(sheet->findChild<QLineEdit*>(field)->isEnabled()) << field.toStdString();
    // Must come before the typing: a disabled line edit accepts no key input.
    sheet->findChild<QCheckBox*>(QStringLiteral("standardLayoutCheckBox"))->setChecked(false);
    for (const QString& field : fields)
        EXPECT_TRUE(sheet->findChild<QLineEdit*>(field)->isEnabled()) << field.toStdString();
    QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("trunkField")), QStringLiteral("main"));
    QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("branchesField")),
                     QStringLiteral("my branches, old lines"));
    // The spaces around the name are trimmed and the empty piece after the closing comma is
    // dropped, leaving “my tags” alone.
    QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("tagsField")), QStringLiteral(" my tags ,"));
    const QVariantMap options =
        VLGitCloneController::sharedController().serviceDialogueViewController()->options();
    EXPECT_EQ(options.value(QLatin1String(VLGitCloneSVNRepositoryOptionTrunkDirectories)).toStringList(),
              QStringList{"main"});
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // the comma between the two names would split the macro's argument.
    EXPECT_EQ(options.value(QLatin1String(VLGitCloneSVNRepositoryOptionBranchDirectories)).toStringList(),
              (QStringList{"my branches", "old lines"}));
    EXPECT_EQ(options.value(QLatin1String(VLGitCloneSVNRepositoryOptionTagDirectories)).toStringList(),
              QStringList{"my tags"});
}

// git-svn maps one trunk: a second folder typed into Trunk keeps Clone off with the reason.
TEST_F(ServiceClone, anSVNDialogueTakesASingleTrunkFolder)
{
    QPointer<QWidget> sheet;
    ASSERT_NO_FATAL_FAILURE(openTheSVNCloneSheet(&sheet));
    QPushButton* clone = buttonTitled(sheet, QStringLiteral("Clone"));
    // The standard layout is still ticked here and Clone is available, so the later refusal is due
    // to the Trunk field.
    ASSERT_TRUE(clone->isEnabled());
    sheet->findChild<QCheckBox*>(QStringLiteral("standardLayoutCheckBox"))->setChecked(false);
    auto* trunk = sheet->findChild<QLineEdit*>(QStringLiteral("trunkField"));
    EXPECT_EQ(trunk->placeholderText(), QStringLiteral("One folder"));
    // The comma makes two folders of this, “main” and “dev”, where a single name containing a
    // space would count as one.
    QTest::keyClicks(trunk, QStringLiteral("main, dev"));
    EXPECT_FALSE(clone->isEnabled());
    EXPECT_TRUE(labelTexts(sheet).contains(
        QStringLiteral("A Subversion repository has one trunk: enter a single trunk folder")))
        << labelTexts(sheet).join(" | ").toStdString();
    // Selecting everything makes the typed name replace the old text; otherwise “main” would be
    // added to “main, dev”.
    trunk->selectAll();
    QTest::keyClicks(trunk, QStringLiteral("main"));
    EXPECT_TRUE(clone->isEnabled());
    // The button is checked at once, but the reason may leave the sheet a little later, so its
    // labels are polled until the message is gone.
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return !labelTexts(sheet).join(" | ").contains(QStringLiteral("one trunk")); }))
        << labelTexts(sheet).join(" | ").toStdString();
}
