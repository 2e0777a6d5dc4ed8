#include "KDKeychain.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "RepositoryFingerprint.h"
#include "ShippedHelpers.h"
#include "TemporaryHTTPGitServer.h"
#include "TemporaryKeyring.h"
#include "TemporarySubversionServer.h"
#include "VLActionNotificationDelegate.h"
#include "VLAppErrors.h"
#include "VLAskpassPromptServer.h"
#include "VLGitActionController.h"
#include "VLGitDeleteRemotesAction.h"
#include "VLGitFetchAction.h"
#include "VLGitPullAction.h"
#include "VLGitPushAction.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteActivityRecorder.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitRestoreRemotesAction.h"
#include "VLGitViewHelpers.h"
#include "VLSecretRedactor.h"

#include <QCoreApplication>
#include <QFile>
#include <optional>

namespace {

class RecordingNotificationDelegate : public VLActionNotificationDelegate {
public:
    void deliverUserNotificationWithTitle(const QString& title, const QString& subtitle,
                                          const QString& informativeText, const QVariantMap&) override
    {
        delivered.append(title + u'|' + subtitle + u'|' + informativeText);
    }
    QStringList delivered;
};

// A clone of a repository that git http-backend serves behind basic authentication (user "me",
// password "s3cret"), with the remote log recording its runs. The prompt server records what the
// user would be asked. Runs on a private session bus of its own, with a keyring daemon there.
class HTTPRemoteCredentials : public ModelFixture {
protected:
    static void SetUpTestSuite()
    {
        ShippedHelpers::linkBesideExecutable(QStringLiteral(VELTO_HELPERS_FOLDER));
        if (PrivateSessionBus::isRunningOnPrivateBus())
            keyring().emplace();
    }
    static void TearDownTestSuite() { keyring().reset(); }
    static std::optional<TemporaryKeyring>& keyring()
    {
        static std::optional<TemporaryKeyring> keyring;
        return keyring;
    }

    void SetUp() override
    {
        ModelFixture::SetUp();
        RUN_ONLY_ON_PRIVATE_BUS();
        ASSERT_TRUE(keyring()->isReady()) << keyring()->failure().toStdString();
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        manager = std::make_unique<VLGitRemoteActivityManager>(ManagedObjectContext::mainContext());
        recorder = std::make_shared<VLGitRemoteActivityRecorder>(*manager);
        VLGitRepositoryQueue::setRemoteOperationObserver(recorder);
        VLAskpassPromptServer::sharedServer().start();
        VLAskpassPromptServer::sharedServer().setPromptHandler(
            [this](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
                reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                    prompts.append(question.prompt);
                    offersToRemember.append(question.canBeRemembered);
                    toldOfRefusal.append(question.wasStoredAnswerRefused);
                    return typedAnswer;
                }());
            });
        serverURL = server.makeRepository(QStringLiteral("app.git"));
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "main"}, "seed");
        folders.git({"clone", "-q", server.repositoryPath(QStringLiteral("app.git")), "repo"});
        record = makeRecord("repo");
        controller = VLGitActionController::actionControllerWithRepository(record);
    }
    void TearDown() override
    {
        VLAskpassPromptServer::sharedServer().setPromptHandler({});
        VLGitRepositoryQueue::setRemoteOperationObserver(nullptr);
        recorder.reset();
        manager.reset();
        ModelFixture::TearDown();
    }

    // The server's URL with that user info ("me", "me:s3cret").
    QString serverURLWithUserInfo(const QString& userInfo) const
    {
        return QString(serverURL).replace(QStringLiteral("http://"),
                                          QStringLiteral("http://%1@").arg(userInfo));
    }
    void setOriginURL(const QString& url)
    {
        folders.git({"remote", "set-url", "origin", url}, "repo");
        perform(nullptr);
    }
    // Performs the action, or only the reload without one; its error.
    ErrorPtr perform(const std::shared_ptr<VLGitAction>& action)
    {
        bool done = false;
        ErrorPtr error;
        const auto finished = [&](const ErrorPtr& e) {
            error = e;
            done = true;
        };
        if (action)
            controller->performAction(action, finished);
        else
            controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll, finished);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        drainMainQueue();
        return error;
    }
    ErrorPtr fetch(bool automatic)
    {
        auto action = std::make_shared<VLGitFetchAction>(
            record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")), 0);
        action->setAutoFetching(automatic);
        action->setNotificationDelegate(notifications);
        return perform(action);
    }
    QStringList activityTitles() const
    {
        QStringList titles;
        for (const auto& activity : manager->allRemoteActivities())
            titles.append(VLGitViewHelpers::titleForRemoteActivity(*activity));
        return titles;
    }

    // Each login question answered with its own server's password: "0ther" for you@, "s3cret" for me@.
    void answerTheLoginsOfBothServers()
    {
        VLAskpassPromptServer::sharedServer().setPromptHandler(
            [this](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
                prompts.append(question.prompt);
                reply(VLAskpassPromptServer::Answer(question.prompt.contains(QLatin1String("you@"))
                                                        ? QStringLiteral("0ther")
                                                        : QStringLiteral("s3cret"),
                                                    false));
            });
    }

    TemporaryHTTPGitServer server{QStringLiteral("me"), QStringLiteral("s3cret")};
    QString serverURL;
    QStringList prompts;
    QList<bool> offersToRemember;
    QList<bool> toldOfRefusal;
    // What the user types into the prompt; nothing unless set.
    std::optional<VLAskpassPromptServer::Answer> typedAnswer;
    std::unique_ptr<VLGitRemoteActivityManager> manager;
    std::shared_ptr<VLGitRemoteActivityRecorder> recorder;
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitActionController> controller;
    std::shared_ptr<RecordingNotificationDelegate> notifications =
        std::make_shared<RecordingNotificationDelegate>();
};

} // namespace

TEST(HTTPRemoteCredentialsSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("HTTPRemoteCredentials.*"), &output))
        << output.constData();
}

// The automatic fetch asks nobody: with no password stored, or a wrong one, it fails into the
// activity log, where a fetch the user started asks for the missing password.
TEST_F(HTTPRemoteCredentials, anAutomaticFetchAsksNobodyAndItsFailureIsAQuietActivityRow)
{
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    const QUrl keychainURL(server.serverURL());
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    for (const std::optional<QByteArray>& stored :
         {std::optional<QByteArray>(), std::optional<QByteArray>("wrong")}) {
        if (stored)
            ASSERT_TRUE(KDKeychain::setInternetPassword(*stored, keychainURL, QStringLiteral("me"), nullptr));
        else
            ASSERT_TRUE(KDKeychain::removeInternetPassword(keychainURL, QStringLiteral("me"), nullptr));
        manager->removeAllInactiveRemoteActivities();
        prompts.clear();
        EXPECT_NE(fetch(true), nullptr);
        EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
        EXPECT_EQ(activityTitles(), QStringList{QStringLiteral("Fetching origin failed")});
        // The row's output says what to do, naming the server without the URL's user.
        const QString output = manager->allRemoteActivities().value(0)->progressOutput();
        EXPECT_FALSE(output.contains(QLatin1String(VLRedactedText))) << output.toStdString();
        if (!stored) {
            EXPECT_EQ(output,
                      QStringLiteral("The automatic fetch asks no questions, and no password is stored for "
                                     "%1. Fetch remote “origin” yourself and tick “Remember in the "
                                     "keyring”: the automatic fetches then use that password.")
                          .arg(server.serverURL()));
        }
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
        EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
    }

    // The user cancels the question: a cancel, not a missing keychain item.
    ASSERT_TRUE(KDKeychain::removeInternetPassword(keychainURL, QStringLiteral("me"), nullptr));
    manager->removeAllInactiveRemoteActivities();
    const ErrorPtr cancelled = fetch(false);
    EXPECT_TRUE(cancelled && cancelled->is(QString::fromLatin1(VLApplicationErrorDomain),
                                           int(VLApplicationErrorCode::VLApplicationCancellationError)))
        << (cancelled ? cancelled->debugDescription().toStdString() : "");
    EXPECT_EQ(activityTitles(), QStringList{QStringLiteral("Fetching origin cancelled")});
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.first().startsWith(QStringLiteral("Password for 'http://me@127.0.0.1")))
        << prompts.first().toStdString();
}

// A password in the remote's URL stays in git's configuration: the fetch's notice, the remote's
// records, its activity and the store's files never hold it, and a remote deleted and restored
// gets it back.
// A fetch of an SVN remote logs in as the user its URL names and asks that user's password.
TEST_F(HTTPRemoteCredentials, aSubversionRemotesFetchAsksThePasswordOfTheUserItsURLNames)
{
    TemporarySubversionServer svnserve(QStringLiteral("alice"), QStringLiteral("secret"));
    if (!svnserve.start(TemporarySubversionServer::AnonymousAccess::None))
        GTEST_SKIP() << svnserve.error().toStdString();
    QUrl url(svnserve.url());
    url.setUserName(QStringLiteral("alice"));
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", url.toString()}, "repo");
    perform(nullptr);
    const auto svn = record->remoteForName(QStringLiteral("svn"));
    ASSERT_TRUE(svn);
    typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("secret"));
    const ErrorPtr error =
        perform(std::make_shared<VLGitFetchAction>(record, VLGitRemoteInfo::remoteInfoWithRemote(*svn), 0));
    EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(prompts.value(0).trimmed().toStdString(), "Password for 'alice':");
}

TEST_F(HTTPRemoteCredentials, aPasswordInTheRemotesURLReachesNeitherTheScreenNorTheStore)
{
    const QString withPassword = serverURLWithUserInfo(QStringLiteral("me:s3cret"));
    const QString withoutPassword = serverURLWithUserInfo(QStringLiteral("me"));
    setOriginURL(withPassword);
    folders.writeFile(QStringLiteral("seed/new.txt"), "new\n");
    folders.commitAll(QStringLiteral("seed"), QStringLiteral("New"));
    folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "main"}, "seed");

    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
    EXPECT_EQ(
        notifications->delivered,
        QStringList{QStringLiteral("Fetch Remote Completed|Fetched from “origin”|%1").arg(withoutPassword)});
    const auto origin = record->remoteForName("origin");
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->url(), withoutPassword);
    ASSERT_FALSE(origin->allConnectionOptions().isEmpty());
    for (const auto& options : origin->allConnectionOptions())
        EXPECT_EQ(options->remoteURL(), withoutPassword);
    for (const auto& activity : manager->allRemoteActivities())
        EXPECT_FALSE(VLGitViewHelpers::titleForRemoteActivity(*activity).contains(QLatin1String("s3cret")));
    EXPECT_FALSE(storeFilesHold("s3cret"));

    const VLGitRemoteInfo snapshot = VLGitRemoteInfo::remoteInfoWithRemote(*origin);
    ASSERT_EQ(
        perform(std::make_shared<VLGitDeleteRemotesAction>(record, QStringList{QStringLiteral("origin")})),
        nullptr);
    ASSERT_EQ(perform(std::make_shared<VLGitRestoreRemotesAction>(record, QList<VLGitRemoteInfo>{snapshot})),
              nullptr);
    EXPECT_EQ(folders.git({"config", "--get", "remote.origin.url"}, "repo").trimmed(), withPassword.toUtf8());
    EXPECT_FALSE(storeFilesHold("s3cret"));
}

// git sends a password written in the URL without asking: a refused one is named as the URL's, with
// the way out, never as a password kept or typed, and nobody is asked.
TEST_F(HTTPRemoteCredentials, aRefusedPasswordInTheRemotesURLIsNamedAsTheURLs)
{
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me:outdated")));
    const ErrorPtr refused = fetch(false);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(
        refused->localizedFailureReason(),
        "The server refused the password written in the URL of remote “origin”, which Git sends without "
        "asking. Run “git remote set-url origin” in a terminal with the URL without the password: you "
        "are then asked for it, and can keep it in the keyring.");
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
    EXPECT_FALSE(refused->localizedDescription().contains(QLatin1String("outdated")));
}

// A password of the user's own credential helper is sent without asking: a refused one is named as
// the helper's, which git then tells to forget it, so the next fetch asks.
TEST_F(HTTPRemoteCredentials, aRefusedPasswordOfGitsCredentialHelperIsNamedAsTheHelpers)
{
    ASSERT_TRUE(KDKeychain::removeInternetPassword(QUrl(server.serverURL()), QStringLiteral("me"), nullptr));
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    const QString store = folders.path(QStringLiteral("credentials"));
    // The store's own line: the host's port colon encoded.
    folders.writeFile(QStringLiteral("credentials"), "http://me:outdated@127.0.0.1%3a" +
                                                         QByteArray::number(QUrl(server.serverURL()).port()) +
                                                         '\n');
    folders.git({"config", "credential.helper", "store --file " + store}, "repo");
    const ErrorPtr refused = fetch(false);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->localizedFailureReason(),
              QStringLiteral("The server refused the password that Git's credential helper “store --file %1” "
                             "gave for remote “origin”, and Git has told the helper to forget it. Try again: "
                             "you are then asked for the password.")
                  .arg(store));
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
    QFile kept(store);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_FALSE(kept.readAll().contains("outdated"));

    typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"), false);
    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_EQ(prompts.size(), 1);
}

// git pushes to every push URL of a remote: the login question of each one's server is asked, and
// both servers take the push.
TEST_F(HTTPRemoteCredentials, aPushToARemoteWithTwoPushURLsAsksTheLoginOfEachServer)
{
    TemporaryHTTPGitServer other{QStringLiteral("you"), QStringLiteral("0ther")};
    ASSERT_TRUE(other.start()) << other.error().toStdString();
    const QString otherURL = other.makeRepository(QStringLiteral("app.git"))
                                 .replace(QStringLiteral("http://"), QStringLiteral("http://you@"));
    ASSERT_TRUE(KDKeychain::removeInternetPassword(QUrl(server.serverURL()), QStringLiteral("me"), nullptr));
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    folders.git({"config", "--add", "remote.origin.pushurl", otherURL}, "repo");
    folders.git({"config", "--add", "remote.origin.pushurl", serverURLWithUserInfo(QStringLiteral("me"))},
                "repo");
    perform(nullptr);
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile(QStringLiteral("repo/new.txt"), "new\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("New"));
    answerTheLoginsOfBothServers();
    const ErrorPtr error = perform(std::make_shared<VLGitPushAction>(
        record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")),
        QStringLiteral("refs/heads/main:refs/heads/main"), 0));
    EXPECT_EQ(error, nullptr) << (error ? error->localizedFailureReason().toStdString() : std::string());
    EXPECT_EQ(prompts.size(), 2) << prompts.join('|').toStdString();
    const QByteArray pushed = folders.git({"rev-parse", "main"}, "repo").trimmed();
    for (const QString& path :
         {server.repositoryPath(QStringLiteral("app.git")), other.repositoryPath(QStringLiteral("app.git"))})
        EXPECT_TRUE(folders.git({"ls-remote", path, "refs/heads/main"}, "repo").startsWith(pushed))
            << path.toStdString();
}

// git pushes to the push URLs as its `insteadOf` and `pushInsteadOf` rewrite them: the login
// question of each rewritten URL's server is asked, and both servers take the push.
TEST_F(HTTPRemoteCredentials, aPushToPushURLsGitRewritesAsksTheLoginOfEachServer)
{
    TemporaryHTTPGitServer other{QStringLiteral("you"), QStringLiteral("0ther")};
    ASSERT_TRUE(other.start()) << other.error().toStdString();
    const QString otherURL = other.makeRepository(QStringLiteral("app.git"))
                                 .replace(QStringLiteral("http://"), QStringLiteral("http://you@"));
    const QString otherBase = otherURL.chopped(QStringLiteral("app.git").size());
    const QString serverBase =
        serverURLWithUserInfo(QStringLiteral("me")).chopped(QStringLiteral("app.git").size());
    ASSERT_TRUE(KDKeychain::removeInternetPassword(QUrl(server.serverURL()), QStringLiteral("me"), nullptr));
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    answerTheLoginsOfBothServers();
    const struct {
        const char* name;
        QList<QStringList> settings; // `git config` arguments
    } cases[] = {
        // A second push URL named by a shortcut of the other server.
        {"insteadOf",
         {{"url." + otherBase + ".insteadOf", "other:"},
          {"--add", "remote.origin.pushurl", serverURLWithUserInfo(QStringLiteral("me"))},
          {"--add", "remote.origin.pushurl", "other:app.git"}}},
        // Two URLs that git pushes to on the two servers.
        {"pushInsteadOf",
         {{"url." + serverBase + ".pushInsteadOf", "http://me@one.example/"},
          {"url." + otherBase + ".pushInsteadOf", "http://you@two.example/"},
          {"--replace-all", "remote.origin.url", "http://me@one.example/app.git"},
          {"--add", "remote.origin.url", "http://you@two.example/app.git"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QStringList& setting : c.settings)
            folders.git(QStringList{"config"} + setting, "repo");
        perform(nullptr);
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile(QStringLiteral("repo/new.txt"), c.name);
        folders.commitAll(QStringLiteral("repo"), QString::fromLatin1(c.name));
        prompts.clear();
        const ErrorPtr error = perform(std::make_shared<VLGitPushAction>(
            record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")),
            QStringLiteral("refs/heads/main:refs/heads/main"), 0));
        EXPECT_EQ(error, nullptr) << (error ? error->localizedFailureReason().toStdString() : std::string());
        EXPECT_EQ(prompts.size(), 2) << prompts.join('|').toStdString();
        const QByteArray pushed = folders.git({"rev-parse", "main"}, "repo").trimmed();
        for (const QString& path : {server.repositoryPath(QStringLiteral("app.git")),
                                    other.repositoryPath(QStringLiteral("app.git"))})
            EXPECT_TRUE(folders.git({"ls-remote", path, "refs/heads/main"}, "repo").startsWith(pushed))
                << path.toStdString();
        folders.gitStatus({"config", "--unset-all", "remote.origin.pushurl"}, "repo");
        folders.gitStatus({"config", "--remove-section", "url." + otherBase}, "repo");
        folders.gitStatus({"config", "--remove-section", "url." + serverBase}, "repo");
        folders.git(
            {"config", "--replace-all", "remote.origin.url", serverURLWithUserInfo(QStringLiteral("me"))},
            "repo");
    }
}

// A password typed into the prompt with "Remember in the keyring" is kept under the connection's
// keychain URL, where the next fetch finds it and asks nothing; a server on another port or under
// another host name never gets it, and one typed without the box is not kept.
TEST_F(HTTPRemoteCredentials, aPasswordRememberedAtThePromptAnswersTheNextFetchOfThatServerOnly)
{
    const QUrl keychainURL(server.serverURL());
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"), false);
    EXPECT_EQ(fetch(false), nullptr);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.first().startsWith(QStringLiteral("Password for 'http://me@127.0.0.1")));
    EXPECT_EQ(offersToRemember, QList<bool>{true});
    EXPECT_FALSE(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr)) << "not asked to";

    prompts.clear();
    typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"), true);
    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_EQ(prompts.size(), 1) << "nothing was kept before";
    EXPECT_EQ(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr), QByteArray("s3cret"));

    prompts.clear();
    typedAnswer.reset();
    folders.writeFile(QStringLiteral("seed/new.txt"), "new\n");
    folders.commitAll(QStringLiteral("seed"), QStringLiteral("New"));
    folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "main"}, "seed");
    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
    EXPECT_EQ(folders.git({"rev-parse", "origin/main"}, "repo"), folders.git({"rev-parse", "main"}, "seed"));

    // The same user and password behind another port, and this server under another name.
    TemporaryHTTPGitServer other{QStringLiteral("me"), QStringLiteral("s3cret")};
    ASSERT_TRUE(other.start()) << other.error().toStdString();
    const QString otherURL = other.makeRepository(QStringLiteral("app.git"));
    folders.git({"push", "-q", other.repositoryPath(QStringLiteral("app.git")), "main"}, "seed");
    for (const QString& url :
         {QString(otherURL).replace(QStringLiteral("http://"), QStringLiteral("http://me@")),
          serverURLWithUserInfo(QStringLiteral("me"))
              .replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"))}) {
        setOriginURL(url);
        prompts.clear();
        EXPECT_NE(fetch(false), nullptr) << url.toStdString();
        EXPECT_EQ(prompts.size(), 1) << url.toStdString() << " was answered from the keyring";
    }
}

// "Remember in the keyring" keeps a password only once git got in with it: a wrong one typed with
// the box ticked fails the fetch, stays out of the keyring, and the next fetch asks again.
TEST_F(HTTPRemoteCredentials, aWrongPasswordTypedWithTheBoxTickedIsNotKeptAndTheNextFetchAsksAgain)
{
    const QUrl keychainURL(server.serverURL());
    ASSERT_TRUE(KDKeychain::removeInternetPassword(keychainURL, QStringLiteral("me"), nullptr));
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("wrong"), true);
    const ErrorPtr refused = fetch(false);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->localizedFailureReason(),
              "The server refused the password you typed for remote “origin”. "
              "Try again, and check the user name in the remote's URL.");
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(offersToRemember, QList<bool>{true});
    EXPECT_FALSE(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr))
        << "kept though refused";
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();

    prompts.clear();
    typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"), true);
    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_EQ(prompts.size(), 1) << "the wrong one answered";
    EXPECT_EQ(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr), QByteArray("s3cret"));

    prompts.clear();
    typedAnswer.reset();
    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
}

// git got in with the password before the server refused the push (another clone pushed first, or
// its hook said no): "Remember in the keyring" keeps it, and the next run asks nobody.
TEST_F(HTTPRemoteCredentials, aPasswordTheServerTookIsKeptThoughItRefusedThePush)
{
    const QUrl keychainURL(server.serverURL());
    const QString hookPath = server.repositoryPath(QStringLiteral("app.git")) + QStringLiteral("/hooks/pre-receive");
    folders.git({"checkout", "-q", "-B", "main", "origin/main"}, "repo");
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    const struct {
        const char* what;
        QByteArray hook; // none: the seed pushes first
    } cases[] = {
        {"another clone pushed first", {}},
        {"the server's hook refused", "#!/bin/sh\necho 'main is frozen' >&2\nexit 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(KDKeychain::removeInternetPassword(keychainURL, QStringLiteral("me"), nullptr));
        if (c.hook.isEmpty()) {
            folders.writeFile(QStringLiteral("seed/theirs.txt"), "theirs\n");
            folders.commitAll(QStringLiteral("seed"), QStringLiteral("Theirs"));
            folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "main"}, "seed");
        } else {
            QFile hook(hookPath);
            ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
            hook.write(c.hook);
            hook.close();
            hook.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        folders.writeFile(QStringLiteral("repo/mine.txt"), QByteArray("mine ") + c.what + "\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Mine"));
        perform(nullptr);
        prompts.clear();
        typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"), true);
        const ErrorPtr refused = perform(std::make_shared<VLGitPushAction>(
            record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")),
            QStringLiteral("refs/heads/main:refs/heads/main"), 0));
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(prompts.size(), 1);
        EXPECT_EQ(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr), QByteArray("s3cret"));

        prompts.clear();
        typedAnswer.reset();
        EXPECT_EQ(fetch(false), nullptr);
        EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
        folders.git({"reset", "-q", "--hard", "origin/main"}, "repo");
    }
}

// A fetch whose refspec names a branch the server does not have fails after the server took the
// password: "Remember in the keyring" keeps it, and the next fetch asks nobody.
TEST_F(HTTPRemoteCredentials, aPasswordTheServerTookIsKeptThoughTheFetchMissedARef)
{
    const QUrl keychainURL(server.serverURL());
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    folders.git({"config", "--add", "remote.origin.fetch", "+refs/heads/gone:refs/remotes/origin/gone"},
                "repo");
    typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"), true);
    const ErrorPtr missed = fetch(false);
    ASSERT_NE(missed, nullptr);
    EXPECT_TRUE(missed->debugDescription().contains("couldn't find remote ref"))
        << missed->debugDescription().toStdString();
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr), QByteArray("s3cret"));

    folders.git({"config", "--unset", "remote.origin.fetch", "gone"}, "repo");
    prompts.clear();
    typedAnswer.reset();
    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
}

// A run that fails after the server took the password (a pull that stops on a conflict, a server
// that dies while it takes the push) keeps it with "Remember in the keyring": the login worked, and
// the next run asks nobody.
TEST_F(HTTPRemoteCredentials, aPasswordTheServerTookIsKeptThoughThePullConflictedOrThePushWasCutOff)
{
    const QUrl keychainURL(server.serverURL());
    folders.git({"checkout", "-q", "-B", "main", "origin/main"}, "repo");
    folders.git({"config", "user.name", "Me"}, "repo");
    folders.git({"config", "user.email", "me@example.com"}, "repo");
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    const auto origin = [&] {
        return VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
    };
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::function<std::shared_ptr<VLGitAction>()> action;
    } cases[] = {
        {"a pull that stops on a conflict",
         [&] {
             folders.writeFile(QStringLiteral("seed/shared.txt"), "theirs\n");
             folders.commitAll(QStringLiteral("seed"), QStringLiteral("Theirs"));
             folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "main"}, "seed");
             folders.writeFile(QStringLiteral("repo/shared.txt"), "mine\n");
             folders.commitAll(QStringLiteral("repo"), QStringLiteral("Mine"));
         },
         [&] {
             return std::make_shared<VLGitPullAction>(record, origin(), QStringLiteral("refs/heads/main"), 0);
         }},
        {"a push the server dies during",
         [&] {
             ASSERT_TRUE(QFile::exists(folders.path(QStringLiteral("repo/.git/MERGE_HEAD"))));
             folders.git({"reset", "-q", "--hard", "origin/main"}, "repo");
             folders.writeFile(QStringLiteral("repo/mine.txt"), "mine\n");
             folders.commitAll(QStringLiteral("repo"), QStringLiteral("Mine"));
             ASSERT_TRUE(server.dieDuringPushesTo(QStringLiteral("app.git")));
         },
         [&] {
             return std::make_shared<VLGitPushAction>(record, origin(),
                                                      QStringLiteral("refs/heads/main:refs/heads/main"), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(KDKeychain::removeInternetPassword(keychainURL, QStringLiteral("me"), nullptr));
        c.prepare();
        perform(nullptr);
        prompts.clear();
        typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"), true);
        perform(c.action());
        EXPECT_EQ(prompts.size(), 1);
        EXPECT_EQ(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr),
                  QByteArray("s3cret"));

        if (QFile::remove(server.repositoryPath(QStringLiteral("app.git")) +
                          QStringLiteral("/hooks/pre-receive"))) {
            server.stop();
            ASSERT_TRUE(server.resume());
        }
        prompts.clear();
        typedAnswer.reset();
        EXPECT_EQ(fetch(false), nullptr);
        EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
    }
}

// A kept password the server refuses fails one fetch; the next asks, saying so, instead of failing
// on it again. The item stays until an answer that got in replaces it.
TEST_F(HTTPRemoteCredentials, aKeptPasswordTheServerRefusesIsPassedOverAndTheNextFetchAsks)
{
    const QUrl keychainURL(server.serverURL());
    setOriginURL(serverURLWithUserInfo(QStringLiteral("me")));
    ASSERT_TRUE(KDKeychain::setInternetPassword("outdated", keychainURL, QStringLiteral("me"), nullptr));
    const ErrorPtr refused = fetch(false);
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(prompts.isEmpty()) << "the keyring answered: " << prompts.join('|').toStdString();
    // git asks once a run: the failure itself says why nobody was asked, and what to do.
    EXPECT_EQ(refused->localizedFailureReason().toStdString(),
              "The server refused the password kept in the keyring for remote “origin”. Try again: you are "
              "then asked for the password, and “Remember in the keyring” replaces the kept one.");
    EXPECT_EQ(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr),
              QByteArray("outdated"));

    // Cancelled: nothing changes, and the next fetch asks again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        prompts.clear();
        toldOfRefusal.clear();
        EXPECT_NE(fetch(false), nullptr);
        EXPECT_EQ(prompts.size(), 1);
        EXPECT_EQ(toldOfRefusal, QList<bool>{true});
    }
    EXPECT_EQ(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr),
              QByteArray("outdated"));

    prompts.clear();
    typedAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret"), true);
    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(KDKeychain::internetPassword(keychainURL, QStringLiteral("me"), nullptr), QByteArray("s3cret"));

    prompts.clear();
    typedAnswer.reset();
    EXPECT_EQ(fetch(false), nullptr);
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
}
