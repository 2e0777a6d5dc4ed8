#include "KDResponderChain.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "RepositoryFingerprint.h"
#include "RepositoryWindowFixture.h"
#include "ShippedHelpers.h"
#include "TemporaryHTTPGitServer.h"
#include "VLAskpassPromptController.h"
#include "VLAskpassPromptServer.h"
#include "VLGitBranch.h"
#include "VLDialogueWindowController.h"
#include "VLGitErrorController.h"
#include "VLGitErrorTextView.h"
#include "VLGitFetchAction.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryReportController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMenuItem.h"
#include "VLRemoteBranchMenuGenerator.h"
#include "VLRemotesInitializer.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountManager.h"
#include "VLServiceRemoteURLReader.h"
#include "VLServiceRepository.h"
#include "VLTransferInitializer.h"
#include "VLUndoController.h"
#include "VLWorkingTreeInitializer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <algorithm>

namespace {

// Repository ▸ Remotes of a real window over a real repository, its sheets typed into and the
// outcome checked with git.
class RemoteCommandsView : public RepositoryWindowFixture {
protected:
    // Before the first git run: the helpers' places are looked up once and kept for the run.
    static void SetUpTestSuite()
    {
        ShippedHelpers::linkBesideExecutable(QStringLiteral(VELTO_HELPERS_FOLDER));
    }

    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        VLGitRefsManagers::install();
        static const bool installed = [] {
            VLWorkingTreeInitializer::install();
            VLRemotesInitializer::install();
            return true;
        }();
        (void)installed;
        presentErrorsOnWindow();
        remotePath = folders.makeBareRepository();
        folders.makeRepository();
        folders.git({"remote", "add", "origin", remotePath}, "repo");
        folders.git({"push", "-q", "origin", "main"}, "repo");
        record = makeRecord("repo");
        showWindow();
        settle();
    }

    VLGitRepositoryController& controller() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLUndoController& undoController() const { return *controller().undoController(); }

    // Until the running action and the reloads after it have ended.
    void settle()
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                           [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            drainMainQueue();
        }
    }

    QMenu* remotesMenu() const
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("remotesMenu"));
        EXPECT_TRUE(menu);
        Q_EMIT menu->aboutToShow();
        return menu;
    }
    QStringList titles(QMenu* menu) const
    {
        QStringList titles;
        for (QAction* item : menu->actions())
            titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return titles;
    }
    void trigger(QMenu* menu, const QString& title)
    {
        for (QAction* item : menu->actions())
            if (item->text() == title) {
                ASSERT_TRUE(item->isEnabled()) << title.toStdString();
                item->trigger();
                drainMainQueue();
                return;
            }
        FAIL() << title.toStdString();
    }
    QMenu* remoteMenu(const QString& name) const
    {
        return remotesMenu()->findChild<QMenu*>(QStringLiteral("remoteMenu:") + name);
    }

    // Adds remote "upstream" with the URL typed as given, and gives origin that URL in Edit Connection
    // Settings…: each sheet checks the URL and closes, and the configuration keeps it as typed (or as
    // `stored`, where the sheet is to take the URL otherwise).
    void addAndEditARemoteWithURL(const QString& typed, const QString& stored = {})
    {
        const struct {
            const char* remote;
            const char* item;
            const char* submit;
            const char* key;
        } cases[] = {
            {nullptr, "Add Remote…", "Add Remote", "remote.upstream.url"},
            {"origin", "Edit Connection Settings…", "Change", "remote.origin.url"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.item);
            trigger(c.remote ? remoteMenu(c.remote) : remotesMenu(), c.item);
            QPointer<QWidget> sheet = shownSheet();
            ASSERT_TRUE(sheet);
            const auto* error = sheet->findChild<QLabel*>("errorMessage");
            EXPECT_EQ(error->text().toStdString(), "");
            if (auto* name = sheet->findChild<QLineEdit*>("remoteNameField"))
                QTest::keyClicks(name, "upstream");
            auto* url = sheet->findChild<QLineEdit*>("remoteURLField");
            url->clear();
            QTest::keyClicks(url, typed);
            QPushButton* submit = buttonTitled(sheet, c.submit);
            ASSERT_TRUE(submit->isEnabled());
            QTest::mouseClick(submit, Qt::LeftButton);
            ASSERT_TRUE(pumpMainQueueUntil(
                [&] { return !sheet || !sheet->isVisible() || showsText(sheet, "Git said:"); }, 30000));
            ASSERT_TRUE(!sheet || !sheet->isVisible()) << error->text().toStdString();
            settle();
            EXPECT_EQ(config(c.key), stored.isNull() ? typed : stored);
        }
    }
    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<QAbstractButton*>())
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }
    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }
    // A sheet still waiting for its turn is not shown yet: its labels, visible or not.
    static bool labelsRead(QWidget* sheet, const QString& text)
    {
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->text().contains(text))
                return true;
        return false;
    }
    static bool showsText(QWidget* sheet, const QString& text)
    {
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(text))
                return true;
        return false;
    }
    QString config(const QString& key) const
    {
        return QString::fromUtf8(folders.git({"config", "--get-all", key}, "repo")).trimmed();
    }
    bool hasConfig(const QString& key) const { return folders.gitStatus({"config", key}, "repo") == 0; }
    // Delete “origin”… from the remote's menu, confirmed, then Undo.
    void deleteOriginAndUndo()
    {
        trigger(remoteMenu("origin"), "Delete “origin”…");
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QTest::mouseClick(buttonTitled(sheet, "Delete Remote"), Qt::LeftButton);
        settle();
        ASSERT_FALSE(hasConfig("remote.origin.url"));
        undoController().undo();
        settle();
    }

    // The remote's own view of a branch: its commit, or empty when it has none.
    QString remoteHead(const QString& branch) const
    {
        // One read: the branch may go while the test waits for its deletion.
        return QString::fromUtf8(folders.git({"--git-dir", remotePath, "for-each-ref",
                                              "--format=%(objectname)", "refs/heads/" + branch}))
            .trimmed();
    }
    // The menu the sidebar shows for a remote branch, its items decided by the window's chain.
    std::unique_ptr<VLRemoteBranchMenuGenerator> remoteBranchMenu(const QString& refName)
    {
        auto generator = std::make_unique<VLRemoteBranchMenuGenerator>(window->window());
        std::shared_ptr<VLGitRemoteBranch> branch;
        for (const auto& remote : record->allRemotes())
            if (!branch)
                branch = remote->remoteBranchForRefName(refName);
        EXPECT_TRUE(branch) << refName.toStdString();
        generator->setRemoteBranch(branch);
        generator->update();
        generator->validateMenuItems();
        return generator;
    }
    static QAction* itemFor(const VLRemoteBranchMenuGenerator& generator, const QString& action)
    {
        for (QAction* item : generator.menuItems())
            if (item->objectName() == action)
                return item;
        return nullptr;
    }
    QMessageBox* shownAlert()
    {
        QMessageBox* alert = nullptr;
        pumpMainQueueUntil([&] {
            alert = window->window()->findChild<QMessageBox*>();
            return alert && alert->isVisible();
        });
        return alert;
    }
    // Pushes a branch "feature" one commit ahead of main and fetches it.
    void pushFeature()
    {
        folders.git({"checkout", "-q", "-b", "feature"}, "repo");
        folders.writeFile("repo/feature.txt", "feature\n");
        folders.commitAll("repo", "Feature");
        folders.git({"push", "-q", "origin", "feature"}, "repo");
        folders.git({"checkout", "-q", "main"}, "repo");
        settle();
    }

    // The remote's pre-receive hook runs the given lines of shell and refuses every push.
    bool refuseEveryPush(const QByteArray& lines) const
    {
        QFile hook(remotePath + "/hooks/pre-receive");
        if (!hook.open(QIODevice::WriteOnly))
            return false;
        hook.write("#!/bin/sh\n" + lines + "\nexit 1\n");
        hook.close();
        return hook.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The alert shown over the window whose labels read the text, or null.
    QWidget* alertShowing(const QString& text)
    {
        QWidget* alert = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != window->window() && showsText(top, text))
                    alert = top;
            return alert != nullptr;
        });
        return alert;
    }

    QString remotePath;
};

} // namespace

TEST_F(RemoteCommandsView, theRemotesMenuListsEachRemoteWithItsCommandsAndTheAddItems)
{
    folders.git({"remote", "add", "backup", "https://user@example.com/team/app.git"}, "repo");
    settle();
    folders.git({"remote", "add", "mirror10", "https://example.com/team/app.git"}, "repo");
    folders.git({"remote", "add", "mirror2", "https://example.com/team/app.git"}, "repo");
    settle();
    // Origin first, then by name, as the sidebar lists them.
    EXPECT_EQ(
        titles(remotesMenu()).join(", ").toStdString(),
        "origin, backup, mirror2, mirror10, -, Add Remote…, Add SVN Remote…, -, Update Service Repositories");
    // The quick fetch is an item of its own: Alt-click belongs to the window manager.
    EXPECT_EQ(
        titles(remoteMenu("origin")),
        QStringList({"Fetch “origin”…", "Quick Fetch “origin”", "Prune Obsolete Remote Branches", "-",
                     "Push All Tags to “origin”", "-", "Edit Connection Settings…", "-", "Delete “origin”…",
                     "Rename “origin”…", "-", "View “origin” in Browser", "-", "Edit Push URL…",
                     "Unset Push URL…", "-", "Skip on “Auto-Fetch” and “Fetch All”", "Refspecs"}));
    const auto item = [&](const QString& remote, const QString& action) {
        QAction* found = nullptr;
        for (QAction* candidate : remoteMenu(remote)->actions())
            if (candidate->objectName() == action)
                found = candidate;
        EXPECT_TRUE(found) << action.toStdString();
        return found;
    };
    EXPECT_TRUE(item("origin", "quickFetch:")->isVisible());
    // A folder has no web page, nor does a remote without its own push URL have one to unset.
    EXPECT_FALSE(item("origin", "revealRemoteInBrowser:")->isEnabled());
    EXPECT_FALSE(item("origin", "unsetPushURL:")->isEnabled());
    EXPECT_TRUE(item("origin", "deleteRemotes:")->isEnabled());
    EXPECT_TRUE(item("origin", "renameRemote:")->isEnabled());
    QAction* browse = item("backup", "revealRemoteInBrowser:");
    EXPECT_TRUE(browse->isEnabled());
    EXPECT_EQ(browse->data().toUrl(), QUrl("https://example.com/team/app")) << "no user, no .git";

    // An ssh remote has the page of the service repository it is linked to; a page that is no web
    // address is not offered.
    folders.git({"remote", "add", "mirror", "git@git.example.com:team/app.git"}, "repo");
    settle();
    EXPECT_FALSE(item("mirror", "revealRemoteInBrowser:")->isEnabled());
    ErrorPtr error;
    auto service = VLService::fetchOrCreatePrivateServiceWithType(
        VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://git.example.com")), mainContext(), &error);
    ASSERT_TRUE(service) << error->debugDescription().toStdString();
    auto linked = VLServiceRepository::serviceRepositoryWithName(
        QStringLiteral("app"),
        VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada")));
    record->remoteForName("mirror")->setServiceRepository(linked);
    for (const auto& [page, offered] :
         {std::pair{"https://git.example.com/team/app", true}, std::pair{"javascript:alert(1)", false}}) {
        linked->setWebURL(QUrl(QString::fromLatin1(page)));
        QAction* mirror = item("mirror", "revealRemoteInBrowser:");
        EXPECT_EQ(mirror->isEnabled(), offered) << page;
        EXPECT_EQ(mirror->data().toUrl(), offered ? QUrl(QString::fromLatin1(page)) : QUrl()) << page;
    }
}

// A remote written as a shortcut that git's `insteadOf` rewrites has the page of the URL git reaches
// (the longest rewrite wins, as in git), seen as soon as the rewrite is configured; a URL that is a
// page keeps it when git reaches it over ssh.
TEST_F(RemoteCommandsView, viewInBrowserOffersThePageOfTheURLGitRewritesARemoteTo)
{
    folders.git({"remote", "add", "short", "lh:team/app.git"}, "repo");
    folders.git({"remote", "add", "web", "https://example.com/team/app.git"}, "repo");
    settle();
    const auto page = [&](const QString& remote) {
        for (QAction* candidate : remoteMenu(remote)->actions())
            if (candidate->objectName() == "revealRemoteInBrowser:")
                return candidate->isEnabled() ? candidate->data().toUrl().toString()
                                              : QStringLiteral("(disabled)");
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(page("short"), "(disabled)") << "nothing rewrites it yet";
    const struct {
        const char* base;
        const char* insteadOf;
        const char* remote;
        const char* page;
    } cases[] = {
        {"https://example.com/", "lh:", "short", "https://example.com/team/app"},
        {"https://mirror.example.com/git/", "lh:team/", "short", "https://mirror.example.com/git/app"},
        {"git@example.com:", "https://example.com/", "web", "https://example.com/team/app"},
    };
    for (const auto& c : cases) {
        folders.git({"config", "--add", QStringLiteral("url.%1.insteadOf").arg(c.base), c.insteadOf}, "repo");
        settle();
        EXPECT_EQ(page(c.remote), c.page) << c.insteadOf;
    }
}

// Validation first ("Validating…"), then the sheet submits itself, the remote is added and fetched;
// undo deletes it, redo adds it again.
TEST_F(RemoteCommandsView, addRemoteValidatesAddsFetchesAndUndoes)
{
    trigger(remotesMenu(), "Add Remote…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QPushButton* add = buttonTitled(sheet, "Add Remote");
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->isEnabled()) << "nothing typed yet";
    auto* name = sheet->findChild<QLineEdit*>("remoteNameField");
    auto* url = sheet->findChild<QLineEdit*>("remoteURLField");
    QTest::keyClicks(url, "not a url");
    EXPECT_TRUE(showsText(sheet, "Invalid remote URL"));
    url->clear();
    QTest::keyClicks(url, remotePath);
    QTest::keyClicks(name, "origin");
    EXPECT_TRUE(showsText(sheet, "Remote already exists"));
    EXPECT_FALSE(add->isEnabled());
    name->clear();
    QTest::keyClicks(name, "-bad");
    EXPECT_FALSE(add->isEnabled()) << "git would later read it as an option";
    name->clear();
    QTest::keyClicks(name, "upstream");
    ASSERT_TRUE(add->isEnabled());
    EXPECT_EQ(sheet->findChild<QComboBox*>("serviceAccountsPopUpButton")->currentText(), "Anonymous");

    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }))
        << "submits itself once validated";
    settle();
    EXPECT_EQ(config("remote.upstream.url"), remotePath);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.gitStatus({"rev-parse", "--verify", "-q", "refs/remotes/upstream/main"}, "repo") == 0;
    })) << "fetched at once";
    settle();
    ASSERT_TRUE(record->remoteForName("upstream"));
    EXPECT_EQ(record->remoteForName("upstream")->allRemoteBranchNames(), QStringList{"upstream/main"});
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Add Remote");

    undoController().undo();
    settle();
    EXPECT_FALSE(hasConfig("remote.upstream.url"));
    EXPECT_FALSE(record->remoteForName("upstream"));
    undoController().redo();
    settle();
    EXPECT_EQ(config("remote.upstream.url"), remotePath);
}

// A URL pasted with white space around it is the URL without it, in the sheet that adds a remote
// and in the one that edits its URL.
TEST_F(RemoteCommandsView, aURLPastedWithSpaceAroundItIsTakenWithoutIt)
{
    const QString other = folders.makeBareRepository("other.git");
    addAndEditARemoteWithURL("  " + other + " ", other);
}

// A path from the repository's folder, as git reads it where it runs, is a URL like any other: the
// sheet that edits a remote added so had called its working URL invalid.
TEST_F(RemoteCommandsView, aPathRelativeToTheRepositoryIsAValidURL)
{
    folders.makeBareRepository("other.git");
    folders.git({"config", "remote.origin.url", "../other.git"}, "repo");
    settle();
    addAndEditARemoteWithURL(QStringLiteral("./../other.git"));
}

// The check reads the repository's own configuration, as the fetch does: a URL that the
// repository's `insteadOf` sends to a reachable server passes, where outside it failed.
TEST_F(RemoteCommandsView, theConnectionCheckReadsTheRepositorysConfiguration)
{
    const QString other = folders.makeBareRepository("other.git");
    const QString typed = QStringLiteral("https://example.invalid/team/other.git");
    folders.git({"config", "url." + other + ".insteadOf", typed}, "repo");
    settle();
    addAndEditARemoteWithURL(typed);
}

// A URL that cannot be reached keeps the sheet open with the reason and git's own words; nothing is
// added.
TEST_F(RemoteCommandsView, aFailedValidationKeepsTheSheetWithTheReason)
{
    // A web server that is no Git server: git's refusal is of no known kind.
    LoopbackHTTPServer webServer([](const LoopbackHTTPServer::Request&) {
        return LoopbackHTTPServer::Reply{.body = "hello\n", .headers = {{"Content-Type", "text/plain"}}};
    });
    const QString webURL = webServer.url().toString() + "/team/repo.git";
    // A Git server without that repository.
    LoopbackHTTPServer gitServer([](const LoopbackHTTPServer::Request&) {
        return LoopbackHTTPServer::Reply{.status = 404, .body = "none\n"};
    });
    const QString goneURL = gitServer.url().toString() + "/team/gone.git";
    // A server that takes the request and sends nothing more, as one whose reply stopped inside a
    // packet line; the limit, in Velto's environment here, is the user's to set.
    LoopbackHTTPServer silentServer(
        [](const LoopbackHTTPServer::Request&) { return LoopbackHTTPServer::Reply{.silent = true}; });
    const QString silentURL = silentServer.url().toString() + "/team/repo.git";
    qputenv("GIT_HTTP_LOW_SPEED_TIME", "2");
    const auto unsetTime = qScopeGuard([] { qunsetenv("GIT_HTTP_LOW_SPEED_TIME"); });
    struct Case {
        QString url;
        QString reason;
        QString gitSays;
    };
    const Case cases[] = {
        {folders.path("missing.git"),
         "Can't Find Remote Repository. The remote repository was not found at “" +
             folders.path("missing.git") + "”. The folder may have been moved or deleted.",
         "Git said: '" + folders.path("missing.git") + "' does not appear to be a git repository"},
        {goneURL,
         "Can't Find Remote Repository. Connection to the remote was successful but no Git repository found. "
         "Check the URL: the repository may have been renamed, moved or deleted on the server.",
         "Git said: repository '" + goneURL + "/' not found"},
        // Port 1 on this machine: nothing listens there. Neither the URL nor the login is the fault.
        {"http://127.0.0.1:1/team/repo.git",
         "Connection to Remote Failed. Unable to connect to the remote repository: the server did not "
         "answer. "
         "Check your network connection and that the server is running, then try again.",
         "Git said: unable to access 'http://127.0.0.1:1/team/repo.git/'"},
        // A name no resolver knows, as every name is offline.
        {"https://nowhere.invalid/team/repo.git",
         "Connection to Remote Failed. Unable to connect to the remote repository: the host "
         "“nowhere.invalid” "
         "could not be found. Check your network connection, then the URL.",
         "Git said: unable to access 'https://nowhere.invalid/team/repo.git/'"},
        {silentURL,
         "Connection to Remote Failed. The server stopped sending: nothing came from it for too long, so "
         "the transfer was ended. Check that the server is running and reachable, then try again.",
         "Git said: unable to access '" + silentURL + "/'"},
        // A refusal of no known kind: the reason is git's own words, said once.
        {webURL, "“git ls-remote” failed", "Git said: " + webURL + "/info/refs not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        trigger(remotesMenu(), "Add Remote…");
        QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteNameField"), "nowhere");
        QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), c.url);
        QTest::mouseClick(buttonTitled(sheet, "Add Remote"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return showsText(sheet, "Git said:"); }, 30000));
        EXPECT_TRUE(showsText(sheet, c.reason));
        EXPECT_TRUE(showsText(sheet, c.gitSays));
        EXPECT_EQ(sheet->findChild<QLabel*>("errorMessage")->text().count("Git said:"), 1);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_FALSE(hasConfig("remote.nowhere.url"));
        // The reason is the old URL's: as the user corrects it, its area closes.
        const QWidget* errorArea = sheet->findChild<QLabel*>("errorMessage")->parentWidget();
        QTest::keyClick(sheet->findChild<QLineEdit*>("remoteURLField"), Qt::Key_Backspace);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return errorArea->height() == 0; }));
        QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    }
    EXPECT_FALSE(undoController().canUndo());
}

// The check of a new remote takes the repository's own low-speed settings, as its fetch does.
TEST_F(RemoteCommandsView, theCheckOfASilentServerEndsAfterTheRepositorysLowSpeedTime)
{
    LoopbackHTTPServer silentServer(
        [](const LoopbackHTTPServer::Request&) { return LoopbackHTTPServer::Reply{.silent = true}; });
    folders.git({"config", "http.lowSpeedLimit", "1000"}, "repo");
    folders.git({"config", "http.lowSpeedTime", "1"}, "repo");
    trigger(remotesMenu(), "Add Remote…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteNameField"), "silent");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"),
                     silentServer.url().toString() + "/app.git");
    QTest::mouseClick(buttonTitled(sheet, "Add Remote"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return showsText(sheet, "Git said:"); }, 60000));
    EXPECT_TRUE(showsText(sheet, "The server stopped sending"));
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_FALSE(hasConfig("remote.silent.url"));
}

// Tried again, the sheet shows "Validating…" while it checks and grows for it: the connection row
// stays right below the URL it belongs to.
// The name, the URL and the connection's pop-up start at one edge, though the connection's row is laid
// out apart and its label is the widest.
TEST_F(RemoteCommandsView, theAddRemoteSheetsFieldsStartInOneColumn)
{
    trigger(remotesMenu(), "Add Remote…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QCoreApplication::processEvents();
    const auto left = [&](const char* name) {
        const auto* field = sheet->findChild<QWidget*>(QString::fromLatin1(name));
        return field ? field->mapTo(sheet, QPoint()).x() : -1;
    };
    EXPECT_GT(left("remoteNameField"), 0);
    EXPECT_EQ(left("remoteNameField"), left("remoteURLField"));
    EXPECT_EQ(left("serviceAccountsPopUpButton"), left("remoteURLField"));
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

TEST_F(RemoteCommandsView, aValidationTriedAgainKeepsTheConnectionBelowTheURL)
{
    trigger(remotesMenu(), "Add Remote…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteNameField"), "nowhere");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), "http://127.0.0.1:1/team/repo.git");
    const auto* connection = sheet->findChild<QWidget*>("serviceAccountView");
    const auto* error = sheet->findChild<QLabel*>("errorMessage");
    ASSERT_TRUE(connection && error);
    // The reason's area opens animated: measured once it is open and the sheet laid out for it.
    const QWidget* errorArea = error->parentWidget();
    QList<int> connectionTops;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QTest::mouseClick(buttonTitled(sheet, "Add Remote"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                return buttonTitled(sheet, "Add Remote")->isEnabled() && showsText(sheet, "Git said:") &&
                       errorArea->minimumHeight() > 0 && errorArea->height() == errorArea->maximumHeight();
            },
            30000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drainMainQueue();
        connectionTops.append(connection->mapTo(sheet, QPoint(0, 0)).y());
    }
    EXPECT_EQ(connectionTops.last(), connectionTops.first());
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// The snapshot taken before the deletion brings back URLs, refspecs, flags and the push side's
// proxy, and the branches that tracked the remote's branches; the restored remote is fetched again.
TEST_F(RemoteCommandsView, deleteAndUndoRestoresTheRemoteWithItsConnectionAndFetchesIt)
{
    folders.git({"config", "--add", "remote.origin.fetch", "+refs/tags/*:refs/tags/*"}, "repo");
    folders.git({"config", "remote.origin.pushurl", "https://example.com/app.git"}, "repo");
    folders.git({"config", "remote.origin.pushProxy", "http://proxy:3128"}, "repo");
    folders.git({"config", "remote.origin.skipFetchAll", "true"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    folders.git({"branch", "-q", "--set-upstream-to=origin/main", "main"}, "repo");
    folders.git({"branch", "-q", "--track", "topic", "origin/main"}, "repo");
    settle();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return record->headBranch() && record->headBranch()->trackedRef(); }));

    trigger(remoteMenu("origin"), "Delete “origin”…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(showsText(sheet, "Delete Remote Repository “origin”")) << "the user sees which remote goes";
    EXPECT_TRUE(showsText(sheet, "2 local branches (“main”, “topic”) will no longer have an upstream."));
    QTest::mouseClick(buttonTitled(sheet, "Delete Remote"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(hasConfig("remote.origin.url"));
    EXPECT_FALSE(record->remoteForName("origin"));
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Delete Remote");

    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.url"), remotePath);
    EXPECT_EQ(config("remote.origin.fetch"), "+refs/heads/*:refs/remotes/origin/*\n+refs/tags/*:refs/tags/*");
    EXPECT_EQ(config("remote.origin.pushurl"), "https://example.com/app.git");
    EXPECT_EQ(config("remote.origin.pushProxy"), "http://proxy:3128");
    EXPECT_EQ(config("remote.origin.skipFetchAll"), "true");
    EXPECT_EQ(config("branch.main.remote"), "origin");
    EXPECT_EQ(config("branch.main.merge"), "refs/heads/main");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.gitStatus({"rev-parse", "--verify", "-q", "refs/remotes/origin/main"}, "repo") == 0;
    }));
    undoController().redo();
    settle();
    EXPECT_FALSE(hasConfig("remote.origin.url"));
}

// A remote with neither fetch flag comes back with the section it had, no "false" keys added.
TEST_F(RemoteCommandsView, undoOfDeleteRemoteBringsBackThePlainSectionAsItWas)
{
    const auto section = [&] {
        return folders.git({"config", "--local", "--get-regexp", "^remote\\."}, "repo").toStdString();
    };
    const std::string before = section();
    deleteOriginAndUndo();
    EXPECT_EQ(section(), before);
}

// Keys the remote's record does not keep come back with the section, in their order, and so do the
// push default and the branch's push remote that git's removal took: the user's remote is the one
// they had.
TEST_F(RemoteCommandsView, undoOfDeleteRemoteBringsBackKeysTheRecordDoesNotKeep)
{
    folders.git({"config", "remote.origin.tagopt", "--no-tags"}, "repo");
    folders.git({"config", "remote.origin.prune", "true"}, "repo");
    folders.git({"config", "remote.origin.uploadpack", "git-upload-pack"}, "repo");
    folders.git({"config", "--add", "remote.origin.pushurl", "https://example.com/one.git"}, "repo");
    folders.git({"config", "--add", "remote.origin.pushurl", "https://example.com/two.git"}, "repo");
    folders.git({"config", "remote.origin.mirror", "false"}, "repo");
    folders.git({"config", "remote.pushDefault", "origin"}, "repo");
    folders.git({"config", "branch.main.pushRemote", "origin"}, "repo");
    settle();
    // The remote's section in its order; git makes the other sections again where it writes them.
    const auto section = [&] {
        const QByteArray remote = folders.git({"config", "--local", "--get-regexp", "^remote\\.origin\\."}, "repo");
        QList<QByteArray> others =
            folders.git({"config", "--local", "--get-regexp", "^(remote\\.[^.]+|branch\\..*)$"}, "repo").split('\n');
        std::sort(others.begin(), others.end());
        return (remote + others.join('\n')).toStdString();
    };
    const std::string before = section();
    deleteOriginAndUndo();
    EXPECT_EQ(section(), before);
    undoController().redo();
    settle();
    EXPECT_FALSE(hasConfig("remote.origin.url"));
    undoController().undo();
    settle();
    EXPECT_EQ(section(), before) << "a redone deletion keeps what it removed as well";
}

// git takes a remote named "-bad" ("git remote add -- -bad URL"); Velto never gives it to git as an
// option, and removing it works like any other.
TEST_F(RemoteCommandsView, aRemoteWhoseNameBeginsWithADashIsDeletedAndUndoSaysWhyItIsNotMadeAgain)
{
    folders.git({"remote", "add", "--", "-bad", remotePath}, "repo");
    settle();
    ASSERT_TRUE(record->remoteForName("-bad"));
    trigger(remoteMenu("-bad"), "Delete “-bad”…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(showsText(sheet, "upstream")) << "no branch tracks it";
    QTest::mouseClick(buttonTitled(sheet, "Delete Remote"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(hasConfig("remote.-bad.url"));
    EXPECT_FALSE(record->remoteForName("-bad"));
    EXPECT_EQ(config("remote.origin.url"), remotePath) << "the other remote stays";

    // Velto makes no remote of that name, and says so.
    undoController().undo();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(showsText(alert, "“-bad” begins with “-”: git would read it as an option"));
    EXPECT_FALSE(hasConfig("remote.-bad.url"));
    QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
    settle();
}

// The sheet starts with the stored URL; the edit keeps the remote's proxy, and undo stores the
// old connection back.
TEST_F(RemoteCommandsView, editFetchURLKeepsTheProxyAndUndoStoresTheOldURL)
{
    const QString other = folders.makeBareRepository("other.git");
    trigger(remoteMenu("origin"), "Edit Connection Settings…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* url = sheet->findChild<QLineEdit*>("remoteURLField");
    EXPECT_EQ(url->text(), remotePath);
    url->clear();
    QTest::keyClicks(url, other);
    QTest::mouseClick(buttonTitled(sheet, "Change"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    settle();
    EXPECT_EQ(config("remote.origin.url"), other);
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Edit Fetch URL");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.url"), remotePath);

    // Over http the stored proxy goes with the connection into the edited URL and back on undo.
    folders.git({"config", "remote.origin.url", "https://example.com/a.git"}, "repo");
    folders.git({"config", "remote.origin.proxy", "http://proxy:3128"}, "repo");
    settle();
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
    auto edited = VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://example.com/b.git");
    edited->httpProxyURL = info.downstreamRemoteConnection->httpProxyURL;
    VLRemotesRepositoryCommands::forRepository(record).setRemoteConnection(
        edited, info, VLGitRemoteConnectionType::Downstream);
    settle();
    EXPECT_EQ(config("remote.origin.url"), "https://example.com/b.git");
    EXPECT_EQ(config("remote.origin.proxy"), "http://proxy:3128");
    folders.git({"config", "--unset", "remote.origin.proxy"}, "repo");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.url"), "https://example.com/a.git");
    EXPECT_EQ(config("remote.origin.proxy"), "http://proxy:3128") << "undo restores URL and proxy";
}

// A password in the remote's URL stays in git's configuration only: the sheet and the menu's
// record show the URL without it, and storing that URL back (an unchanged edit, the undo of an
// edit, a restored remote) gives the configuration its password again.
TEST_F(RemoteCommandsView, aPasswordInTheURLIsNeverShownAndComesBackWithEveryURLWrittenBack)
{
    const QString withPassword = QStringLiteral("https://me:s3cret@example.com/a.git");
    folders.git({"config", "remote.origin.url", withPassword}, "repo");
    settle();
    const auto origin = record->remoteForName("origin");
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->url(), "https://me@example.com/a.git");
    trigger(remoteMenu("origin"), "Edit Connection Settings…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("remoteURLField")->text(), "https://me@example.com/a.git");
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));

    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*origin);
    auto& commands = VLRemotesRepositoryCommands::forRepository(record);
    commands.setRemoteConnection(info.downstreamRemoteConnection, info,
                                 VLGitRemoteConnectionType::Downstream);
    settle();
    EXPECT_EQ(config("remote.origin.url"), withPassword) << "stored again unchanged";
    commands.setRemoteConnection(
        VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://example.com/b.git"), info,
        VLGitRemoteConnectionType::Downstream);
    settle();
    EXPECT_EQ(config("remote.origin.url"), "https://example.com/b.git");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.url"), withPassword) << "the undo of an edit";
}

// The sheet's masked row changes the password written in the URL or, emptied, takes it out; undo
// writes the old one back. A password taken out in a terminal stays out when the URL is stored again.
TEST_F(RemoteCommandsView, theEditSheetChangesOrTakesOutThePasswordInTheURLWithoutShowingIt)
{
    TemporaryHTTPGitServer server{QString(), QString()}; // anyone may fetch: every check passes
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString kept = server.makeRepository(QStringLiteral("app.git"))
                             .replace(QStringLiteral("http://"), QStringLiteral("http://me@"));
    const QString withPassword = QString(kept).replace(QStringLiteral("me@"), QStringLiteral("me:0ld@"));
    const struct {
        QString typed;
        QString written;
    } cases[] = {
        {QStringLiteral("n3w p@ss"),
         QString(kept).replace(QStringLiteral("me@"), QStringLiteral("me:n3w%20p%40ss@"))},
        {QString(), kept},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.written.toStdString());
        folders.git({"config", "remote.origin.url", withPassword}, "repo");
        settle();
        trigger(remoteMenu("origin"), "Edit Connection Settings…");
        QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->findChild<QLineEdit*>("remoteURLField")->text(), kept);
        auto* password = sheet->findChild<QLineEdit*>("URLPasswordField");
        ASSERT_TRUE(password && password->isVisible());
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(password->text(), "0ld");
        EXPECT_FALSE(showsText(sheet, "0ld"));
        password->selectAll();
        if (edit.typed.isEmpty())
            QTest::keyClick(password, Qt::Key_Backspace);
        else
            QTest::keyClicks(password, edit.typed);
        QTest::mouseClick(buttonTitled(sheet, "Change"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }, 30000));
        settle();
        EXPECT_EQ(config("remote.origin.url"), edit.written);
        EXPECT_EQ(record->remoteForName("origin")->url(), kept);
        undoController().undo();
        settle();
        EXPECT_EQ(config("remote.origin.url"), withPassword) << "the undo";
    }

    folders.git({"config", "remote.origin.url", kept}, "repo");
    settle();
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
    VLRemotesRepositoryCommands::forRepository(record).setRemoteConnection(
        info.downstreamRemoteConnection, info, VLGitRemoteConnectionType::Downstream);
    settle();
    EXPECT_EQ(config("remote.origin.url"), kept) << "taken out in a terminal";
    trigger(remoteMenu("origin"), "Edit Connection Settings…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->findChild<QLineEdit*>("URLPasswordField")) << "no password, no row";
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// Cancelling git's password question ends the check without a verdict: the sheet says the URL was
// not checked and keeps the remote's URL; Change checks again before anything is stored.
TEST_F(RemoteCommandsView, aCheckWhosePasswordIsCancelledLeavesTheURLUncheckedAndUnsaved)
{
    TemporaryHTTPGitServer server{QStringLiteral("me"), QStringLiteral("s3cret")};
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString served = server.makeRepository(QStringLiteral("app.git"));
    folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "main"}, "repo");
    const QString url = QString(served).replace(QStringLiteral("http://"), QStringLiteral("http://me@"));
    // git asks through the helper Velto ships beside itself; the user's answers, nothing for a cancel.
    QStringList prompts;
    std::optional<VLAskpassPromptServer::Answer> typed;
    VLAskpassPromptServer::sharedServer().start();
    VLAskpassPromptServer::sharedServer().setPromptHandler(
        [&](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
            reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                prompts.append(question.prompt);
                return typed;
            }());
        });
    const auto noPrompts = qScopeGuard([] { VLAskpassPromptServer::sharedServer().setPromptHandler({}); });

    trigger(remoteMenu("origin"), "Edit Connection Settings…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>("remoteURLField");
    field->clear();
    QTest::keyClicks(field, url);
    QTest::mouseClick(buttonTitled(sheet, "Change"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !prompts.isEmpty() && buttonTitled(sheet, "Change")->isEnabled(); }, 30000))
        << prompts.size() << " questions asked; "
        << sheet->findChild<QLabel*>("errorMessage")->text().toStdString();
    drainMainQueue();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(showsText(sheet, "The URL was not checked: the check was cancelled."));
    EXPECT_EQ(config("remote.origin.url"), remotePath);

    // Change again is a new check, which the right password passes.
    typed = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"));
    QTest::mouseClick(buttonTitled(sheet, "Change"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }, 30000));
    settle();
    EXPECT_EQ(config("remote.origin.url"), url);
}

// git asks for a password over the window of the repository it fetches for, as a sheet of that
// window alone: two windows ask at once and each answer reaches its own fetch, the other window
// still asking; a window closed while it asks gives its fetch no answer, and that fetch ends.
TEST_F(RemoteCommandsView, eachWindowAsksForItsOwnFetchAndAWindowClosedWhileAskingEndsOnlyItsFetch)
{
    TemporaryHTTPGitServer server{QStringLiteral("me"), QStringLiteral("s3cret")};
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString served = server.makeRepository(QStringLiteral("app.git"));
    folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "main"}, "repo");
    const QString url = QString(served).replace(QStringLiteral("http://"), QStringLiteral("http://me@"));
    folders.makeRepository(QStringLiteral("other"));
    folders.git({"remote", "set-url", "origin", url}, "repo");
    folders.git({"remote", "add", "origin", url}, "other");
    settle();
    const std::shared_ptr<VLGitRepository> otherRecord = makeRecord("other");
    const auto noOtherRepository = qScopeGuard([&] {
        VLActiveRepositoryController::sharedController().removeActiveRepositoryForRepository(otherRecord);
    });
    const std::shared_ptr<VLMainWindowController> otherWindow =
        VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(otherRecord,
                                                                                                  nullptr);
    otherWindow->showRepository(otherRecord);
    otherWindow->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(otherWindow->window()));
    bool reloaded = false;
    VLGitRepositoryController::sharedControllerForRepository(otherRecord)
        ->reloadWithOptions(VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded && otherRecord->remoteForName("origin"); }));
    VLAskpassPromptController::install();
    const auto noPrompts = qScopeGuard([] { VLAskpassPromptServer::sharedServer().setPromptHandler({}); });

    struct Fetch {
        std::shared_ptr<VLGitRepository> record;
        QWidget* window = nullptr;
        bool isDone = false;
        ErrorPtr error;
    };
    Fetch fetches[] = {{record, window->window()}, {otherRecord, otherWindow->window()}};
    for (Fetch& fetch : fetches) {
        VLGitRepositoryController::sharedControllerForRepository(fetch.record)
            ->performAction(std::make_shared<VLGitFetchAction>(
                                fetch.record,
                                VLGitRemoteInfo::remoteInfoWithRemote(*fetch.record->remoteForName("origin")),
                                0),
                            [&fetch](const ErrorPtr& error) {
                                fetch.error = error;
                                fetch.isDone = true;
                            });
    }
    const auto questionOf = [](QWidget* window) -> QDialog* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialogue = qobject_cast<QDialog*>(top); dialogue && dialogue->isVisible() &&
                                                              dialogue->objectName() == "askpassSecret" &&
                                                              dialogue->parentWidget() == window)
                return dialogue;
        return nullptr;
    };
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return questionOf(fetches[0].window) && questionOf(fetches[1].window); }, 30000))
        << "each window asks for its own fetch";
    for (const Fetch& fetch : fetches)
        EXPECT_EQ(questionOf(fetch.window)->windowModality(), Qt::WindowModal);

    // The first window's answer, the second still asking.
    QDialog* first = questionOf(fetches[0].window);
    QTest::keyClicks(first->findChild<QLineEdit*>("askpassAnswerField"), "s3cret");
    QTest::mouseClick(first->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fetches[0].isDone; }, 30000)) << "the first fetch waits";
    EXPECT_EQ(fetches[0].error, nullptr);
    EXPECT_EQ(folders.git({"rev-parse", "origin/main"}, "repo"), folders.git({"rev-parse", "main"}, "repo"));
    EXPECT_TRUE(questionOf(fetches[1].window));
    EXPECT_FALSE(fetches[1].isDone);

    // The second window closes while it asks: its fetch gets no answer and ends, nothing fetched.
    otherWindow->close();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fetches[1].isDone; }, 30000))
        << "the closed window's fetch waits";
    EXPECT_NE(fetches[1].error, nullptr);
    EXPECT_FALSE(questionOf(fetches[1].window));
    EXPECT_EQ(folders.git({"for-each-ref", "refs/remotes"}, "other"), "");
}

// A connection through an account is stored by the account's service and user, which outlive the
// store, and read back after the reload as that account's connection. An account the store no
// longer has leaves the key as it was; a connection without an account removes it.
TEST_F(RemoteCommandsView, anAccountsConnectionIsStoredByTheAccountsIdentifierAndReadBack)
{
    VLServiceAccountCredentials credentials(VLServiceType::GitLabCEEE);
    credentials.serviceAPIURL = QUrl(QStringLiteral("https://git.example.com"));
    credentials.username = QStringLiteral("jane");
    credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::PrivateToken;
    credentials.usesAccessTokenForHTTPRemoteURLs = true;
    ErrorPtr error;
    const auto jane = VLServiceAccountManager(ManagedObjectContext::mainContext())
                          .createServiceAccountFromServiceAccountCredentials(credentials, &error);
    ASSERT_TRUE(jane) << (error ? error->debugDescription().toStdString() : "");
    const auto store = [&](const VLGitRemoteConnectionPtr& connection) {
        VLRemotesRepositoryCommands::forRepository(record).setRemoteConnection(
            connection, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")),
            VLGitRemoteConnectionType::Downstream);
        settle();
    };
    const QString url = QStringLiteral("https://jane@git.example.com/group/app.git");
    store(VLGitRemoteConnection::remoteConnectionWithServiceAccount(url, *jane));
    const QString identifier = VLServiceRemoteURLReader::gitRemoteConfigIdentifier(*jane);
    EXPECT_EQ(identifier.size(), 64);
    EXPECT_EQ(config("remote.origin.vlServiceAccountIdentifier"), identifier);
    const auto readBack =
        VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")).downstreamRemoteConnection;
    ASSERT_TRUE(readBack);
    EXPECT_EQ(readBack->serviceAccountIdentifier, jane->uuid());
    EXPECT_EQ(readBack->authenticationMethod,
              VLGitRemoteConnectionAuthenticationMethod::ServiceAPIAccessToken);
    EXPECT_EQ(readBack->credentialsStoreTokenAccount, QStringLiteral("jane"));

    auto gone = VLGitRemoteConnection::remoteConnectionWithRemoteURL(url);
    gone->serviceAccountIdentifier = QStringLiteral("00000000-0000-0000-0000-000000000000");
    store(gone);
    EXPECT_EQ(config("remote.origin.vlServiceAccountIdentifier"), identifier);
    store(VLGitRemoteConnection::remoteConnectionWithRemoteURL(url));
    EXPECT_FALSE(hasConfig("remote.origin.vlServiceAccountIdentifier"));
    EXPECT_EQ(config("remote.origin.url"), url);
}

// The sheet refuses a taken or malformed name; the rename moves URL and branches, and undo and
// redo move them back and forth.
TEST_F(RemoteCommandsView, renameRemoteChecksTheNameAndUndoRenamesBack)
{
    folders.git({"remote", "add", "backup", remotePath}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    settle();
    trigger(remoteMenu("origin"), "Rename “origin”…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QPushButton* rename = buttonTitled(sheet, "Rename");
    auto* name = sheet->findChild<QLineEdit*>("remoteNameField");
    EXPECT_EQ(name->text(), "origin");
    EXPECT_FALSE(rename->isEnabled()) << "the name it has";
    const struct {
        const char* typed;
        const char* shown;
    } refused[] = {{"backup", "Remote already exists"}, {"a..b", "Not a valid remote name"}};
    for (const auto& entry : refused) {
        name->clear();
        QTest::keyClicks(name, entry.typed);
        EXPECT_TRUE(showsText(sheet, entry.shown)) << entry.typed;
        EXPECT_FALSE(rename->isEnabled()) << entry.typed;
    }
    name->clear();
    QTest::keyClicks(name, "upstream");
    ASSERT_TRUE(rename->isEnabled());
    QTest::mouseClick(rename, Qt::LeftButton);
    settle();
    EXPECT_EQ(config("remote.upstream.url"), remotePath);
    EXPECT_FALSE(hasConfig("remote.origin.url"));
    ASSERT_TRUE(record->remoteForName("upstream"));
    EXPECT_EQ(record->remoteForName("upstream")->allRemoteBranchNames(), QStringList{"upstream/main"});
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Rename Remote");

    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.url"), remotePath);
    EXPECT_FALSE(hasConfig("remote.upstream.url"));
    undoController().redo();
    settle();
    EXPECT_EQ(config("remote.upstream.url"), remotePath);
}

// git pushes to each of several push URLs: an edit changes the one the remote shows, the last, and
// keeps the others where they were, through undo and redo.
TEST_F(RemoteCommandsView, editPushURLOfARemoteWithSeveralChangesTheShownOneAndKeepsTheOthers)
{
    folders.git({"config", "--add", "remote.origin.pushurl", "https://example.com/one.git"}, "repo");
    folders.git({"config", "--add", "remote.origin.pushurl", "https://example.com/two.git"}, "repo");
    settle();
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
    EXPECT_EQ(info.pushURL, "https://example.com/two.git");
    VLRemotesRepositoryCommands::forRepository(record).setRemoteConnection(
        VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://example.com/three.git"), info,
        VLGitRemoteConnectionType::Upstream);
    settle();
    EXPECT_EQ(config("remote.origin.pushurl"), "https://example.com/one.git\nhttps://example.com/three.git");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Edit Push URL");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.pushurl"), "https://example.com/one.git\nhttps://example.com/two.git");
    undoController().redo();
    settle();
    EXPECT_EQ(config("remote.origin.pushurl"), "https://example.com/one.git\nhttps://example.com/three.git");
}

// Unsetting the push URL asks first; pushes then go to the fetch URL, and undo stores it back.
TEST_F(RemoteCommandsView, unsetPushURLAsksAndUndoStoresItBack)
{
    folders.git({"config", "remote.origin.pushurl", "https://example.com/push.git"}, "repo");
    settle();
    trigger(remoteMenu("origin"), "Unset Push URL…");
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Are you sure?");
    QTest::mouseClick(buttonTitled(alert, "OK"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(hasConfig("remote.origin.pushurl"));
    EXPECT_EQ(config("remote.origin.url"), remotePath);
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Unset Push URL");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.pushurl"), "https://example.com/push.git");
}

// Deleting a remote branch asks, naming branch and remote, and pushes the branch away; the
// local branch that tracked it stays.
TEST_F(RemoteCommandsView, deleteRemoteBranchAsksAndDeletesItOnTheRemote)
{
    pushFeature();
    ASSERT_FALSE(remoteHead("feature").isEmpty());
    auto menu = remoteBranchMenu("origin/feature");
    QAction* remove = itemFor(*menu, "deleteRemoteBranches:");
    ASSERT_TRUE(remove && remove->isEnabled());
    EXPECT_EQ(remove->text(), "Delete “origin/feature”…");
    EXPECT_EQ(itemFor(*menu, "exportRevision:")->data().toString(), "origin/feature")
        << "the export takes the name, not the record";
    remove->trigger();
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Delete Remote Branch");
    EXPECT_EQ(alert->informativeText(), "Deletes the branch “feature” from the remote repository “origin”.");
    QTest::mouseClick(buttonTitled(alert, "Delete Branch"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return remoteHead("feature").isEmpty(); }));
    settle();
    EXPECT_FALSE(record->remoteForName("origin")->remoteBranchForRefName("origin/feature"));
    EXPECT_EQ(folders.gitStatus({"rev-parse", "--verify", "-q", "refs/heads/feature"}, "repo"), 0);
}

// The rename sheet starts with the branch's name and refuses one the remote has; the rename is
// one push, and undo and redo rename back and forth on the remote.
TEST_F(RemoteCommandsView, renameRemoteBranchOnTheRemoteWithUndoAndRedo)
{
    pushFeature();
    const QString featureHead = remoteHead("feature");
    auto menu = remoteBranchMenu("origin/feature");
    itemFor(*menu, "renameRemoteBranch:")->trigger();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* name = sheet->findChild<QLineEdit*>("newNameField");
    QPushButton* rename = buttonTitled(sheet, "Rename");
    EXPECT_EQ(name->text(), "feature");
    EXPECT_FALSE(rename->isEnabled());
    name->clear();
    QTest::keyClicks(name, "main");
    EXPECT_TRUE(showsText(sheet, "A remote branch with this name already exists"));
    EXPECT_FALSE(rename->isEnabled());
    name->clear();
    QTest::keyClicks(name, "bad..name");
    EXPECT_FALSE(rename->isEnabled()) << "not a name git takes";
    name->clear();
    QTest::keyClicks(name, " topic ");
    ASSERT_TRUE(rename->isEnabled());
    QTest::mouseClick(rename, Qt::LeftButton);
    settle();
    EXPECT_EQ(remoteHead("topic"), featureHead);
    EXPECT_TRUE(remoteHead("feature").isEmpty());
    EXPECT_TRUE(record->remoteForName("origin")->remoteBranchForRefName("origin/topic"));
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Rename Remote Branch");

    undoController().undo();
    settle();
    EXPECT_EQ(remoteHead("feature"), featureHead);
    EXPECT_TRUE(remoteHead("topic").isEmpty());
    undoController().redo();
    settle();
    EXPECT_EQ(remoteHead("topic"), featureHead);
    EXPECT_TRUE(remoteHead("feature").isEmpty());
}

// A branch another clone moved since the last fetch is neither renamed nor deleted: the remote
// keeps the other clone's commit under the old name, no new branch appears, and no step is left.
TEST_F(RemoteCommandsView, aStaleRemoteBranchIsNeitherRenamedNorDeleted)
{
    pushFeature();
    folders.git({"clone", "-q", remotePath, "other"});
    folders.git({"checkout", "-q", "feature"}, "other");
    folders.writeFile("other/more.txt", "more\n");
    folders.commitAll("other", "More");
    folders.git({"push", "-q", "origin", "feature"}, "other");
    const QString moved = remoteHead("feature");

    auto info = VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(
        *record->remoteForName("origin")->remoteBranchForRefName("origin/feature"));
    ASSERT_TRUE(info);
    ASSERT_NE(info->commitHash, moved);
    const auto refusalShown = [&] {
        return pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != window->window() &&
                    showsText(top, "moved on “origin” since it was last fetched")) {
                    top->close();
                    return true;
                }
            return false;
        });
    };
    VLRemotesRepositoryCommands::forRepository(record).performRenameRemoteBranch(*info, "topic");
    ASSERT_TRUE(refusalShown()) << "the rename's refusal is shown, in words";
    settle();
    EXPECT_EQ(remoteHead("feature"), moved);
    EXPECT_TRUE(remoteHead("topic").isEmpty()) << "atomic: nothing of the rename happened";
    EXPECT_FALSE(undoController().canUndo());

    VLRemotesRepositoryCommands::forRepository(record).performDeleteRemoteBranch(*info);
    ASSERT_TRUE(refusalShown()) << "the deletion's refusal is shown, in words";
    settle();
    EXPECT_EQ(remoteHead("feature"), moved) << "the other clone's commit is still on the remote";
}

// A server whose hook refuses to lose a branch says so as for any push it refuses: the alert
// names the branch and the hook's own words; the branch stays on the remote and here. Its path
// reads like git's own reasons: only the report's refs say how they were refused.
TEST_F(RemoteCommandsView, aDeletionOrRenameTheServersHookRefusesReadsAsTheRemotesRefusal)
{
    const QString oddPath = folders.path("stale info, atomic push failed.git");
    ASSERT_TRUE(QDir().rename(remotePath, oddPath));
    remotePath = oddPath;
    folders.git({"remote", "set-url", "origin", remotePath}, "repo");
    pushFeature();
    const QString featureHead = remoteHead("feature");
    ASSERT_TRUE(refuseEveryPush("echo 'feature is protected: ask the release team'"));
    const auto before = RepositoryFingerprint::of(folders.path("repo"));
    const auto refusalShown = [&](const char* action) {
        QWidget* alert = alertShowing("The Remote Refused the Push");
        EXPECT_TRUE(alert) << action;
        if (!alert)
            return;
        EXPECT_TRUE(showsText(alert, "The remote refused “feature”: pre-receive hook declined.\n\nfeature is "
                                     "protected: ask the release team"))
            << action;
        alert->close();
        settle();
        EXPECT_EQ(remoteHead("feature"), featureHead) << action;
        EXPECT_TRUE(remoteHead("topic").isEmpty()) << action;
        EXPECT_TRUE(record->remoteForName("origin")->remoteBranchForRefName("origin/feature")) << action;
        const auto after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << action << after.differences(before).join('\n').toStdString();
    };

    auto menu = remoteBranchMenu("origin/feature");
    itemFor(*menu, "deleteRemoteBranches:")->trigger();
    QMessageBox* confirmation = shownAlert();
    ASSERT_TRUE(confirmation);
    QTest::mouseClick(buttonTitled(confirmation, "Delete Branch"), Qt::LeftButton);
    refusalShown("delete");

    auto info = VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(
        *record->remoteForName("origin")->remoteBranchForRefName("origin/feature"));
    ASSERT_TRUE(info);
    VLRemotesRepositoryCommands::forRepository(record).performRenameRemoteBranch(*info, "topic");
    refusalShown("rename");
    EXPECT_FALSE(undoController().canUndo());
}

// A hook that says a great deal, in many lines or in one, leaves the alert on the screen, Close
// included: the alert shows its beginning, and the output below holds all of it.
TEST_F(RemoteCommandsView, aRefusingHooksLongTextLeavesTheAlertOnTheScreen)
{
    pushFeature();
    const struct {
        const char* script;
        const char* shown;
        const char* end;
    } cases[] = {
        {"i=1; while [ $i -le 150 ]; do echo \"policy line $i\"; i=$((i+1)); done; echo the-end",
         "policy line 1\npolicy line 2\n", "the-end"},
        {"printf refused:; i=0; while [ $i -lt 1000 ]; do printf /segment; i=$((i+1)); done; echo /the-end",
         "refused:/segment/segment", "the-end"},
    };
    for (const auto& row : cases) {
        ASSERT_TRUE(refuseEveryPush(row.script));
        auto menu = remoteBranchMenu("origin/feature");
        itemFor(*menu, "deleteRemoteBranches:")->trigger();
        QMessageBox* confirmation = shownAlert();
        ASSERT_TRUE(confirmation);
        QTest::mouseClick(buttonTitled(confirmation, "Delete Branch"), Qt::LeftButton);
        QWidget* alert = alertShowing("The Remote Refused the Push");
        ASSERT_TRUE(alert) << row.script;
        QApplication::processEvents();
        EXPECT_TRUE(showsText(alert, row.shown)) << row.script;
        EXPECT_TRUE(showsText(alert, "… (the rest under Git Error Message)")) << row.script;
        EXPECT_FALSE(showsText(alert, row.end)) << row.script;
        auto* output = alert->findChild<VLGitErrorTextView*>();
        ASSERT_TRUE(output);
        EXPECT_TRUE(output->toPlainText().contains(row.end)) << row.script;
        const QRect screen = alert->screen()->availableGeometry();
        QPushButton* close = buttonTitled(alert, "Close");
        ASSERT_TRUE(close);
        const int closeTop = close->mapToGlobal(QPoint()).y();
        EXPECT_TRUE(closeTop >= screen.top() && closeTop + close->height() <= screen.bottom())
            << row.script << ": Close from " << closeTop << " on a screen of " << screen.height();
        alert->close();
        settle();
        EXPECT_FALSE(remoteHead("feature").isEmpty());
    }
}

// Branches of a git-svn remote cannot be deleted or renamed with a push; a selection with one of
// a Git remote can still be deleted.
TEST_F(RemoteCommandsView, svnRemoteBranchesRefuseDeleteAndRename)
{
    pushFeature();
    folders.git({"config", "svn-remote.svn.url", "file:///nowhere/svn"}, "repo");
    folders.git({"config", "svn-remote.svn.fetch", "trunk:refs/remotes/svn/trunk"}, "repo");
    folders.git({"update-ref", "refs/remotes/svn/trunk", "HEAD"}, "repo");
    settle();
    auto menu = remoteBranchMenu("svn/trunk");
    EXPECT_FALSE(itemFor(*menu, "deleteRemoteBranches:")->isEnabled());
    EXPECT_FALSE(itemFor(*menu, "renameRemoteBranch:")->isEnabled());
    EXPECT_TRUE(itemFor(*menu, "trackRemoteBranch:")->isEnabled());
    QAction* both = itemFor(*menu, "deleteRemoteBranches:");
    both->setData(QVariant::fromValue(VLMenuItemRecords{
        record->remoteForName("origin")->remoteBranchForRefName("origin/feature"), menu->remoteBranch()}));
    EXPECT_TRUE(KDResponderChain::validateItem(both, window->window()));
}

// git-svn rebases the head branch onto the SVN branch its history came from, whichever was named:
// a remote branch's pull items are on only for a branch the head branch may pull from, so that no
// item rebases onto another branch than it says, or fails for a branch bound to none.
TEST_F(RemoteCommandsView, svnRemoteBranchesArePulledOnlyIntoABranchBoundToThem)
{
    const QString svnURL = folders.makeSubversionRepository();
    ASSERT_EQ(QProcess::execute(
                  "svn", {"copy", "-q", "-m", "Feature", svnURL + "/trunk", svnURL + "/branches/feature"}),
              0);
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    settle();
    const auto pullItems = [&](const QString& refName) {
        auto menu = remoteBranchMenu(refName);
        QStringList states;
        for (const char* action : {"pullRemoteBranch:", "quickPullRemoteBranch:"}) {
            QAction* item = itemFor(*menu, QString::fromLatin1(action));
            states.append(item && item->isEnabled() ? "on" : "off");
        }
        return states.join(u' ').toStdString();
    };
    EXPECT_EQ(pullItems("origin/main"), "on on");
    EXPECT_EQ(pullItems("svn/trunk"), "off off") << "main came from no SVN branch";
    EXPECT_EQ(pullItems("svn/feature"), "off off");

    folders.git({"checkout", "-q", "-b", "from-trunk", "svn/trunk"}, "repo");
    settle();
    EXPECT_EQ(pullItems("svn/trunk"), "on on");
    EXPECT_EQ(pullItems("svn/feature"), "off off") << "the rebase would go onto trunk";
    EXPECT_EQ(pullItems("origin/main"), "off off");
}

// Refspecs with "+" and "*" are added, replaced in their place and deleted as written, each an undo
// step; git's list is the judge.
TEST_F(RemoteCommandsView, fetchRefspecsAreAddedEditedAndDeletedWithUndo)
{
    const QString standard = "+refs/heads/*:refs/remotes/origin/*";
    const auto refSpecs = [&] { return remoteMenu("origin")->findChild<QMenu*>("refSpecsMenu:origin"); };
    trigger(refSpecs(), "Add Fetch Refspec…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>("refSpecField");
    QPushButton* add = buttonTitled(sheet, "Add Fetch Refspec");
    ASSERT_TRUE(add);
    QTest::keyClicks(field, "refs/heads/a:-x");
    EXPECT_TRUE(showsText(sheet, "Not a valid refspec"));
    EXPECT_FALSE(add->isEnabled());
    field->clear();
    QTest::keyClicks(field, "+refs/tags/*:refs/tags/*");
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    EXPECT_EQ(config("remote.origin.fetch"), standard + "\n+refs/tags/*:refs/tags/*");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Add Fetch Refspec");

    // The first one, replaced where it stands.
    QMenu* first = nullptr;
    for (QMenu* menu : refSpecs()->findChildren<QMenu*>())
        if (menu->title() == standard)
            first = menu;
    ASSERT_TRUE(first);
    trigger(first, "Edit…");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    field = sheet->findChild<QLineEdit*>("refSpecField");
    QPushButton* update = buttonTitled(sheet, "Update Fetch Refspec");
    EXPECT_EQ(field->text(), standard);
    EXPECT_FALSE(update->isEnabled()) << "unchanged";
    field->clear();
    QTest::keyClicks(field, "+refs/heads/main:refs/remotes/origin/main");
    QTest::mouseClick(update, Qt::LeftButton);
    settle();
    EXPECT_EQ(config("remote.origin.fetch"),
              "+refs/heads/main:refs/remotes/origin/main\n+refs/tags/*:refs/tags/*");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.fetch"), standard + "\n+refs/tags/*:refs/tags/*");

    for (QMenu* menu : refSpecs()->findChildren<QMenu*>())
        if (menu->title() == "+refs/tags/*:refs/tags/*")
            first = menu;
    trigger(first, "Delete…");
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->informativeText(),
              "Do you really want to delete this Refspec “+refs/tags/*:refs/tags/*”?");
    QTest::mouseClick(buttonTitled(alert, "Delete Fetch Refspec"), Qt::LeftButton);
    settle();
    EXPECT_EQ(config("remote.origin.fetch"), standard);
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Delete Fetch Refspec");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.fetch"), standard + "\n+refs/tags/*:refs/tags/*");
}

// A refspec git would refuse in the remote's list, where it stops every fetch or push, cannot be
// added; each list is read as git reads it, a push's source being any revision.
TEST_F(RemoteCommandsView, aRefspecGitRefusesInItsListCannotBeAdded)
{
    struct Case {
        const char* list;
        const char* text;
        bool isAccepted;
    };
    const Case cases[] = {
        {"Fetch", "refs/heads/*:", false},
        {"Fetch", "refs/heads/*:refs/remotes/origin/main", false},
        {"Fetch", "refs/heads/a..b:refs/remotes/origin/a", false},
        {"Fetch", "refs/heads/main:refs/remotes/origin/main", true},
        {"Fetch", "^refs/heads/wip*", true},
        {"Push", "refs/heads/main:", false},
        {"Push", "HEAD~1", false},
        {"Push", "HEAD~1:refs/heads/previous", true},
        {"Push", ":", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.text);
        const QString list = QString::fromLatin1(c.list);
        trigger(remoteMenu("origin")->findChild<QMenu*>("refSpecsMenu:origin"),
                QStringLiteral("Add %1 Refspec…").arg(list));
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("refSpecField"), c.text);
        // The message of a refused prefix typed on the way folds away.
        EXPECT_TRUE(
            pumpMainQueueUntil([&] { return showsText(sheet, "Not a valid refspec") != c.isAccepted; }));
        EXPECT_EQ(buttonTitled(sheet, QStringLiteral("Add %1 Refspec").arg(list))->isEnabled(), c.isAccepted);
        QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    }
    EXPECT_EQ(config("remote.origin.fetch"), "+refs/heads/*:refs/remotes/origin/*");
    EXPECT_FALSE(hasConfig("remote.origin.push"));
}

// Quick Fetch of two remotes whose server is down: one sheet per failed fetch, shown one at a time
// in the order the runs ended;
// stacked at once, the last remote's sheet covered the first's.
TEST_F(RemoteCommandsView, theFailedFetchesSheetsComeUpOneAtATimeInTheOrderTheRunsEnded)
{
    static const bool installed = [] {
        VLTransferInitializer::install();
        return true;
    }();
    (void)installed;
    TemporaryHTTPGitServer server{QString(), QString()};
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString downURL = server.makeRepository(QStringLiteral("app.git"));
    server.stop();
    folders.git({"remote", "set-url", "origin", downURL}, "repo");
    folders.git({"remote", "add", "backup", downURL}, "repo");
    settle();
    QMenu* repositoryMenu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
    ASSERT_TRUE(repositoryMenu);
    Q_EMIT repositoryMenu->aboutToShow();
    trigger(repositoryMenu, "Quick Fetch");
    // The fetches run side by side: the order their errors were asked for is the order they ended.
    const auto errors = VLGitErrorController::sharedControllerForRepository(record);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return errors->dialogueWindowControllers().size() == 2; }));
    const QStringList names = {"origin", "backup"};
    QStringList askedInOrder;
    for (VLDialogueWindowController* dialogue : errors->dialogueWindowControllers())
        for (const QString& name : names)
            if (labelsRead(dialogue->window(), "\n\nRemote: " + name))
                askedInOrder << name;
    ASSERT_EQ(askedInOrder.size(), 2);
    QStringList readInOrder;
    for (int shown = 0; shown < 2; ++shown) {
        QList<QWidget*> sheets;
        pumpMainQueueUntil([&] {
            sheets.clear();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal)
                    sheets << top;
            return !sheets.isEmpty();
        });
        ASSERT_EQ(sheets.size(), 1) << "one sheet at a time";
        for (const QString& name : names)
            if (showsText(sheets.first(), "\n\nRemote: " + name))
                readInOrder << name;
        QPushButton* close = buttonTitled(sheets.first(), "Close");
        ASSERT_TRUE(close);
        QTest::mouseClick(close, Qt::LeftButton);
        drainMainQueue();
    }
    EXPECT_EQ(readInOrder, askedInOrder);
}

// The Fetch sheet lists the remotes as the sidebar and the Publish sheets do: origin first, then
// by name, numbers in their order; not in the order they were added.
TEST_F(RemoteCommandsView, theFetchSheetListsOriginFirstThenTheRemotesByName)
{
    static const bool installed = [] {
        VLTransferInitializer::install();
        return true;
    }();
    (void)installed;
    for (const char* name : {"zeta", "mirror10", "Backup", "mirror2"})
        folders.git({"remote", "add", QString::fromLatin1(name), remotePath}, "repo");
    settle();
    QMenu* repositoryMenu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
    ASSERT_TRUE(repositoryMenu);
    Q_EMIT repositoryMenu->aboutToShow();
    trigger(repositoryMenu, "Fetch…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    const auto* remotes = sheet->findChild<QComboBox*>("remotePopUp");
    ASSERT_TRUE(remotes);
    QStringList listed;
    for (int row = 0; row < remotes->count(); ++row)
        listed.append(remotes->itemText(row));
    EXPECT_EQ(listed.join(", ").toStdString(), "origin, Backup, mirror2, mirror10, zeta");
    EXPECT_EQ(remotes->currentText(), "origin");
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    drainMainQueue();
}

// "Fetch All" and automatic fetches leave a skipped remote out (both of git's keys), and undo
// takes it back in.
TEST_F(RemoteCommandsView, skippingFetchAllWritesBothKeysAndUndoes)
{
    QAction* skip = remoteMenu("origin")->findChild<QAction*>("setSkipsFetchAll:");
    ASSERT_TRUE(skip);
    EXPECT_FALSE(skip->isChecked());
    skip->trigger();
    settle();
    EXPECT_EQ(config("remote.origin.skipFetchAll"), "true");
    EXPECT_EQ(config("remote.origin.skipDefaultUpdate"), "true");
    EXPECT_TRUE(remoteMenu("origin")->findChild<QAction*>("setSkipsFetchAll:")->isChecked());
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Set Fetch All Option");
    undoController().undo();
    settle();
    EXPECT_FALSE(hasConfig("remote.origin.skipFetchAll"));
    EXPECT_FALSE(hasConfig("remote.origin.skipDefaultUpdate"));
}

// A Subversion repository of the standard layout becomes a git-svn remote: checked with git-svn,
// mapped by its layout and fetched; undo removes its section and branches, redo adds it again.
TEST_F(RemoteCommandsView, addSVNRemoteMapsTheLayoutFetchesAndUndoRemovesIt)
{
    const QString svnURL = folders.makeSubversionRepository();
    ASSERT_FALSE(::testing::Test::HasFailure());
    trigger(remotesMenu(), "Add SVN Remote…");
    // Guarded: the sheet's window goes on the turn after it ends, possibly within one pump.
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteNameField"), "svn");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), svnURL);
    auto* standard = sheet->findChild<QCheckBox*>("standardLayoutCheckBox");
    ASSERT_TRUE(standard && standard->isChecked());
    QPushButton* add = buttonTitled(sheet, "Add SVN Remote");
    standard->setChecked(false);
    EXPECT_TRUE(showsText(sheet, "Enter the trunk, branches or tags folder"));
    EXPECT_FALSE(add->isEnabled());
    standard->setChecked(true);
    ASSERT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }, 30000))
        << "validated with git-svn";
    settle();
    EXPECT_EQ(config("svn-remote.svn.url"), svnURL);
    EXPECT_EQ(config("svn-remote.svn.fetch"), "trunk:refs/remotes/svn/trunk");
    EXPECT_EQ(config("svn-remote.svn.branches"), "branches/*:refs/remotes/svn/*");
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return folders.gitStatus({"rev-parse", "--verify", "-q", "refs/remotes/svn/trunk"}, "repo") == 0;
        },
        30000))
        << "fetched with git-svn";
    settle();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && showsText(top, "git-svn found no revisions"))
            << "the fetch brought trunk";
    ASSERT_TRUE(record->remoteForName("svn"));
    EXPECT_TRUE(record->remoteForName("svn")->isSVNRemote());
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Add Remote");

    undoController().undo();
    settle();
    EXPECT_FALSE(hasConfig("svn-remote.svn.url"));
    EXPECT_NE(folders.gitStatus({"rev-parse", "--verify", "-q", "refs/remotes/svn/trunk"}, "repo"), 0);
    EXPECT_FALSE(record->remoteForName("svn"));
    undoController().redo();
    settle();
    EXPECT_EQ(config("svn-remote.svn.url"), svnURL);
}

// A custom layout takes several folders a field, separated by commas: a folder whose name holds a
// space reaches git-svn whole.
TEST_F(RemoteCommandsView, addSVNRemoteMapsEachCommaSeparatedFolderOfACustomLayoutWhole)
{
    const QString svnURL = folders.makeSubversionRepository();
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_EQ(QProcess::execute("svn", {"mkdir", "-q", "-m", "Layout", svnURL + "/main line",
                                        svnURL + "/release branches", svnURL + "/old lines"}),
              0);
    trigger(remotesMenu(), "Add SVN Remote…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteNameField"), "svn");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), svnURL);
    sheet->findChild<QCheckBox*>("standardLayoutCheckBox")->setChecked(false);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("trunkField"), "main line");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("branchesField"), "release branches, old lines");
    QPushButton* add = buttonTitled(sheet, "Add SVN Remote");
    ASSERT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }, 30000));
    settle();
    EXPECT_EQ(config("svn-remote.svn.fetch"), "main line:refs/remotes/svn/trunk");
    // Each branches folder's branches under its own name: namesakes of the two stay apart.
    EXPECT_EQ(config("svn-remote.svn.branches"), "release branches/*:refs/remotes/svn/release branches/*\n"
                                                 "old lines/*:refs/remotes/svn/old lines/*");
    EXPECT_FALSE(hasConfig("svn-remote.svn.tags"));
}

// git-svn maps one trunk and would keep only the last of several: the sheet asks for one.
TEST_F(RemoteCommandsView, addSVNRemoteTakesASingleTrunkFolder)
{
    trigger(remotesMenu(), "Add SVN Remote…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteNameField"), "svn");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), "file:///srv/svn/project");
    sheet->findChild<QCheckBox*>("standardLayoutCheckBox")->setChecked(false);
    auto* trunk = sheet->findChild<QLineEdit*>("trunkField");
    EXPECT_EQ(trunk->placeholderText(), "One folder");
    QTest::keyClicks(trunk, "main, dev");
    QPushButton* add = buttonTitled(sheet, "Add SVN Remote");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(showsText(sheet, "A Subversion repository has one trunk: enter a single trunk folder"));
    trunk->selectAll();
    QTest::keyClicks(trunk, "main");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !showsText(sheet, "one trunk"); }));
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// git-svn ends well fetching trunk/trunk from the URL of trunk read with the standard layout: the
// user is told that nothing came, and the remote stays for its folders to be corrected.
TEST_F(RemoteCommandsView, addSVNRemoteOfTrunksURLSaysTheFetchFoundNoRevisions)
{
    const QString trunkURL = folders.makeSubversionRepository() + "/trunk";
    ASSERT_FALSE(::testing::Test::HasFailure());
    trigger(remotesMenu(), "Add SVN Remote…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteNameField"), "svn");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), trunkURL);
    ASSERT_TRUE(sheet->findChild<QCheckBox*>("standardLayoutCheckBox")->isChecked());
    QTest::mouseClick(buttonTitled(sheet, "Add SVN Remote"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }, 30000));
    const auto shownError = [&]() -> QWidget* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window->window() && top->isVisible() && showsText(top, "Can't Find Remote Repository"))
                return top;
        return nullptr;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownError() != nullptr; }, 30000)) << "told after the fetch";
    QWidget* error = shownError();
    EXPECT_TRUE(
        showsText(error, "git-svn found no revisions in trunk, branches or tags at “" + trunkURL +
                             "”. With the standard layout, enter the URL of the folder that holds them, "
                             "not the URL of trunk itself."));
    EXPECT_TRUE(showsText(error, "The remote “svn” was added without branches: correct its folders in its "
                                 "settings and fetch again, or undo Add Remote."));
    QPushButton* close = buttonTitled(error, "Close");
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    settle();
    ASSERT_TRUE(record->remoteForName("svn"));
    EXPECT_TRUE(record->remoteForName("svn")->allRemoteBranches().isEmpty());
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Add Remote");
}

// The report's remotes section names each remote with its branches and the environment of each
// side's commands; a remote without a fetch URL has none, and secrets of URLs stay out.
TEST_F(RemoteCommandsView, theReportListsRemotesWithTheirCommandEnvironments)
{
    folders.git({"config", "remote.origin.pushurl", "https://me:hunter2@example.com/app.git"}, "repo");
    folders.git({"config", "remote.bare.fetch", "+refs/heads/*:refs/remotes/bare/*"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    settle();
    VLServiceAccountCredentials credentials(VLServiceType::GitLabCEEE);
    credentials.serviceAPIURL = QUrl(QStringLiteral("https://git.example.com"));
    credentials.username = QStringLiteral("jane");
    credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::PrivateToken;
    ErrorPtr error;
    const auto account = VLServiceAccountManager(ManagedObjectContext::mainContext())
                             .createServiceAccountFromServiceAccountCredentials(credentials, &error);
    ASSERT_TRUE(account);
    record->remoteForName("origin")->setServiceRepository(
        VLServiceRepository::serviceRepositoryWithName(QStringLiteral("app"), account));
    const QVariantList remotes =
        VLGitRepositoryReportController::reportForRepository(record).value("remotes").toList();
    QVariantMap origin;
    QVariantMap bare;
    for (const QVariant& remote : remotes) {
        const QVariantMap map = remote.toMap();
        (map.value("name") == "origin" ? origin : bare) = map;
    }
    ASSERT_EQ(remotes.size(), 2);
    EXPECT_EQ(origin.value("fetchURL").toString(), remotePath);
    EXPECT_FALSE(origin.value("pushURL").toString().contains("hunter2"));
    EXPECT_EQ(origin.value("fetchRefSpecs").toStringList(),
              QStringList{"+refs/heads/*:refs/remotes/origin/*"});
    ASSERT_EQ(origin.value("branches").toList().size(), 1);
    EXPECT_EQ(origin.value("branches").toList().first().toMap().value("fullRefName"),
              "refs/remotes/origin/main");
    EXPECT_TRUE(origin.contains("downstreamCommandEnvironment"));
    EXPECT_TRUE(origin.contains("upstreamCommandEnvironment"));
    EXPECT_TRUE(origin.value("upstreamKeychainItems").toList().isEmpty());
    EXPECT_FALSE(bare.contains("downstreamCommandEnvironment"));
    EXPECT_FALSE(bare.contains("upstreamCommandEnvironment"));
    const QVariantMap linked = origin.value("serviceRepository").toMap();
    EXPECT_EQ(linked.value("name"), "app");
    EXPECT_EQ(linked.value("account").toMap().value("username"), "jane") << "the account's own entry";
    EXPECT_EQ(linked.value("pullRequests"), "<null>");
    EXPECT_EQ(bare.value("serviceRepository"), "<null>");
}

TEST_F(RemoteCommandsView, pushAllTagsSendsEveryTagAndNoBranch)
{
    folders.git({"tag", "-a", "-m", "first", "v1"}, "repo");
    folders.writeFile("repo/later.txt", "later\n");
    folders.commitAll("repo", "Later");
    folders.git({"tag", "v2"}, "repo");
    const QString pushedMain = remoteHead("main");
    settle();
    trigger(remoteMenu("origin"), "Push All Tags to “origin”");
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.gitStatus({"--git-dir", remotePath, "rev-parse", "-q", "--verify", "refs/tags/v2"}) ==
               0;
    }));
    EXPECT_EQ(folders.git({"--git-dir", remotePath, "rev-parse", "v1"}),
              folders.git({"rev-parse", "v1"}, "repo"))
        << "the annotated tag's object";
    EXPECT_EQ(remoteHead("main"), pushedMain) << "the new commit stays local";
}
