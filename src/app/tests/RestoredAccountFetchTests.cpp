/*
 * Follows an account from its creation through a backup, the loss of its records and a restore, to
 * a fetch that signs in with the token the keyring kept. The suite test starts the fixture's tests
 * again on a private session bus. There the fixture serves a repository over HTTP behind a
 * password and fills it with one pushed branch. The test then picks the restored account in the
 * connection settings, hands the resulting connection to a fetch action and compares commits.
 * Reload and fetch finish through callbacks, so the main queue is pumped until a flag is set.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "TemporaryHTTPGitServer.h"
#include "VLGitActionController.h"
#include "VLGitFetchAction.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionViewController.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteURL.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServicesInitializer.h"

#include <QComboBox>
#include <QDir>

namespace {

// An account of an earlier run on a GitLab CE/EE server that is lighttpd with `git http-backend`
// behind basic authentication, whose password is the account's token. Runs on a private bus with
// a keyring daemon; the askpass helper beside the test executable answers git from it.
class RestoredAccountFetch : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // A skip here returns from SetUp and the test body does not run, so nothing below is
        // prepared without a usable keyring.
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        if (!gitServer.start())
            GTEST_SKIP() << gitServer.error().toStdString();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        remoteURL = gitServer.makeRepository(QStringLiteral("engine.git"));
        folders.makeRepository(QStringLiteral("seed"));
        // The push goes to the repository's path and not to remoteURL, so seeding needs no sign-in
        // and only the fetch under test depends on the account.
        folders.git({"push", "-q", gitServer.repositoryPath(QStringLiteral("engine.git")), "main"}, "seed");
    }
    void reload(const std::shared_ptr<VLGitActionController>& controller)
    {
        bool done = false;
        controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                                   [&](const ErrorPtr&) { done = true; });
        // A failed assertion leaves only this helper and the calling test goes on, so the caller
        // checks for itself that the reload brought what it needs.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        drainMainQueue();
    }
    static QStringList items(QComboBox* popUp)
    {
        QStringList titles;
        for (int i = 0; i < popUp->count(); ++i)
            titles.append(popUp->itemText(i));
        return titles;
    }

    // The user name and password the server accepts. The credentials in the test repeat both, and
    // the fetch can sign in only while they agree.
    TemporaryHTTPGitServer gitServer{QStringLiteral("ada"), QStringLiteral("glpat-restored")};
    QString remoteURL;
};

} // namespace

// The filter has a dot right after the fixture's name, so it does not match this suite's longer
// name and the inner run cannot start itself again.
TEST(RestoredAccountFetchSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("RestoredAccountFetch.*"), &output))
        << output.constData();
}

// The store lost its records and the start restores the account from its backup; its token is
// still in the keychain. A remote on its server lists it in the connection pop-up, and a fetch
// through the chosen account signs in with that token.
TEST_F(RestoredAccountFetch, aRestoredAccountIsOfferedForItsServersRemoteAndItsTokenSignsTheFetchIn)
{
    VLServiceAccountCredentials credentials(VLServiceType::GitLabCEEE);
    credentials.serviceAPIURL = QUrl(gitServer.serverURL());
    credentials.username = QStringLiteral("ada");
    credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::PrivateToken;
    credentials.usesAccessTokenForHTTPRemoteURLs = true;
    credentials.accessToken = QStringLiteral("glpat-restored");
    const VLServiceAccountManager accounts(ManagedObjectContext::mainContext());
    ErrorPtr error;
    ASSERT_TRUE(accounts.createServiceAccountFromServiceAccountCredentials(credentials, &error))
        << error->debugDescription().toStdString();
    const QDir data(storeDirectory());
    // The initializer further down is given only this folder, so the backup has to lie in it under
    // the name the restore looks for.
    const QUrl backup = QUrl::fromLocalFile(data.filePath(QStringLiteral("service-accounts-v3.plist")));
    ASSERT_TRUE(accounts.createBackupAtFileURL(backup, 3, &error)) << error->debugDescription().toStdString();
    QFile file(backup.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("glpat-restored")) << "the backup keeps no secret";

    // A rebuilt store has none of the records; the keychain keeps what it had.
    const auto services = VLService::fetchAllServices(mainContext(), &error);
    ASSERT_TRUE(services);
    // Only the services are deleted; the check after the save shows that no configured account
    // outlives them.
    for (const auto& service : *services)
        mainContext().deleteObject(service);
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_TRUE(VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error)->isEmpty());
    VLServicesInitializer initializer([] { return true; }, data.path());
    ASSERT_TRUE(initializer.initialize(&error)) << error->debugDescription().toStdString();
    const auto restored = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error);
    // Exactly one account must be back before first() is read, here and in the checks below.
    ASSERT_EQ(restored->size(), 1);
    EXPECT_EQ(restored->first()->username(), QStringLiteral("ada"));

    folders.makeRepository(QStringLiteral("work"));
    folders.git({"remote", "add", "origin", remoteURL}, QStringLiteral("work"));
    const auto record = makeRecord(QStringLiteral("work"));
    const auto controller = VLGitActionController::actionControllerWithRepository(record);
    reload(controller);
    // The remote was added by git alone; the record knows it only after the reload has read the
    // repository.
    ASSERT_TRUE(record->remoteForName(QStringLiteral("origin")));

    VLGitRemoteConnectionViewController connectionSettings(std::make_shared<VLGitRemoteURL>(remoteURL));
    auto* popUp =
        connectionSettings.view()->findChild<QComboBox*>(QStringLiteral("serviceAccountsPopUpButton"));
    ASSERT_TRUE(popUp);
    // indexOf gives -1 for a missing title, which the next check turns into a failure that lists
    // the titles found.
    const int ada = int(items(popUp).indexOf(QStringLiteral("ada")));
    ASSERT_GE(ada, 0) << items(popUp).join(QLatin1Char('|')).toStdString();
    popUp->setCurrentIndex(ada);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand.
    Q_EMIT popUp->activated(ada);
    const VLGitRemoteConnectionPtr connection = connectionSettings.remoteConnection();
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->authenticationMethod, VLGitRemoteConnectionAuthenticationMethod::ServiceAPIAccessToken);
    // The identifier is compared with the restored record, not with the one deleted above.
    EXPECT_EQ(connection->serviceAccountIdentifier, restored->first()->uuid());

    VLGitRemoteInfo origin = VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName(QStringLiteral("origin")));
    // The connection is set on this info value, which is what the action receives; the test does
    // not set it on the record's remote.
    origin.downstreamRemoteConnection = connection;
    const auto fetch = std::make_shared<VLGitFetchAction>(record, origin, 0);
    bool done = false;
    ErrorPtr fetchError;
    controller->performAction(fetch, [&](const ErrorPtr& failure) {
        fetchError = failure;
        done = true;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
    drainMainQueue();
    // The streamed text is evaluated only when the check fails, so a null error is not
    // dereferenced after a successful fetch.
    EXPECT_FALSE(fetchError) << fetchError->debugDescription().toStdString();
    // Equal hashes show that the fetch really brought the seeded commit over, beyond merely
    // reporting no error.
    EXPECT_EQ(folders.git({"rev-parse", "refs/remotes/origin/main"}, QStringLiteral("work")),
              folders.git({"rev-parse", "HEAD"}, QStringLiteral("seed")));
}
