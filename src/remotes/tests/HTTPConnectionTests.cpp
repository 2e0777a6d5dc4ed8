#include "ErrorDescription.h"
#include "KDKeychain.h"
#include "LoopbackHTTPProxy.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ShippedHelpers.h"
#include "TemporaryHTTPGitServer.h"
#include "TemporaryKeyring.h"
#include "TemporarySubversionServer.h"
#include "VLAppErrors.h"
#include "VLAskpassPromptServer.h"
#include "VLGitErrors.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteBranchInfo.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionDoctor.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteConnectionValidator.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsStore.h"
#include "ZODivError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <atomic>
#include <optional>

namespace {

// Connections over http to git http-backend behind lighttpd's basic authentication, answered by
// the shipped askpass helper from the keychain or by the user through the prompt server. Runs on
// a private session bus of its own, with a keyring daemon there.
class HTTPConnection : public ModelFixture {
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
        url = server.makeRepository(QStringLiteral("app.git"));
        VLAskpassPromptServer::sharedServer().start();
        VLAskpassPromptServer::sharedServer().setPromptHandler(
            [this](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
                reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                    const QString& prompt = question.prompt;
                    prompts.append(prompt);
                    return typedAnswer;
                }());
            });
    }
    void TearDown() override
    {
        VLAskpassPromptServer::sharedServer().setPromptHandler({});
        ModelFixture::TearDown();
    }

    ErrorPtr validate(const QString& remoteURL)
    {
        return validate(VLGitRemoteConnection::remoteConnectionWithRemoteURL(remoteURL));
    }
    ErrorPtr validate(const VLGitRemoteConnectionPtr& connection)
    {
        const auto validator = VLGitRemoteConnectionValidator::validator();
        std::optional<ErrorPtr> outcome;
        validator->setCallbacks({.didFinish = [&] { outcome = ErrorPtr(); },
                                 .didFail = [&](const ErrorPtr& error) { outcome = error; },
                                 .didCancel = [&] { outcome = VLAppErrors::appCancellationError(); },
                                 .validatingDidChange = {}});
        validator->validateRemoteConnection(connection);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 60000));
        return outcome.value_or(nullptr);
    }
    static int codeOf(const ErrorPtr& error) { return error ? error->code() : 0; }
    static bool isCancellation(const ErrorPtr& error)
    {
        return error && error->is(QString::fromLatin1(VLApplicationErrorDomain),
                                  int(VLApplicationErrorCode::VLApplicationCancellationError));
    }
    bool storePassword(const QByteArray& password)
    {
        return KDKeychain::setInternetPassword(password, QUrl(server.serverURL()), QStringLiteral("me"),
                                               nullptr);
    }

    TemporaryHTTPGitServer server{QStringLiteral("me"), QStringLiteral("s3cret")};
    QString url;
    QStringList prompts;
    std::optional<QString> typedAnswer;
};

} // namespace

TEST(HTTPConnectionSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("HTTPConnection.*"), &output))
        << output.constData();
}

// Nothing stored: the user is asked; a cancelled prompt is the user's cancel, asked once, and only
// a question nobody could answer is a missing keychain item; a typed password gets through and is
// not stored.
TEST_F(HTTPConnection, withoutAKeychainItemTheUserIsAskedAndACancelIsDiagnosed)
{
    const QString withUser = QString(url).replace(QStringLiteral("http://"), QStringLiteral("http://me@"));
    const ErrorPtr cancelled = validate(withUser);
    EXPECT_TRUE(isCancellation(cancelled)) << (cancelled ? cancelled->debugDescription().toStdString() : "");
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.first().startsWith(QStringLiteral("Password for 'http://me@127.0.0.1")))
        << prompts.first().toStdString();

    VLAskpassPromptServer::sharedServer().setPromptHandler({});
    EXPECT_EQ(codeOf(validate(withUser)),
              int(VLGitErrorCode::VLGitRemoteConnectionKeychainItemNotFoundError));
    VLAskpassPromptServer::sharedServer().setPromptHandler(
        [this](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
            reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                prompts.append(question.prompt);
                return typedAnswer;
            }());
        });

    typedAnswer = QStringLiteral("s3cret");
    const ErrorPtr typed = validate(withUser);
    EXPECT_FALSE(typed) << (typed ? typed->debugDescription().toStdString() : "");
    EXPECT_FALSE(KDKeychain::internetPassword(QUrl(server.serverURL()), QStringLiteral("me"), nullptr));
}

// A keychain item answers unasked, the user name too; a wrong one fails with git's own reason.
TEST_F(HTTPConnection, theKeychainItemAnswersUnaskedAndAWrongOneKeepsGitsReason)
{
    ASSERT_TRUE(storePassword("s3cret"));
    const ErrorPtr passed = validate(url);
    EXPECT_FALSE(passed) << (passed ? passed->debugDescription().toStdString() : "");
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();

    ASSERT_TRUE(storePassword("wrong"));
    const ErrorPtr wrong = validate(url);
    EXPECT_EQ(codeOf(wrong), int(VLGitErrorCode::VLGitRemoteAuthenticationError));
    ASSERT_TRUE(wrong && wrong->underlyingError());
    EXPECT_TRUE(wrong->underlyingError()
                    ->userInfo()
                    .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
                    .toString()
                    .contains(QLatin1String("Authentication failed")))
        << wrong->debugDescription().toStdString();
}

// A second login remembered for the server later ("bob", for a URL that names him) leaves the
// first answering the URLs that name no user, unasked: automatic work, which cannot ask, gets
// through as before.
TEST_F(HTTPConnection, aLoginRememberedLaterForTheServerLeavesTheFirstAnsweringAURLWithoutAUser)
{
    ASSERT_TRUE(storePassword("s3cret"));
    const auto items = KDKeychain::internetItems(QUrl(server.serverURL()), nullptr);
    ASSERT_TRUE(items && items->size() == 1);
    // The keyring stamps its items in seconds: bob's comes a second later, as a later login does.
    const qint64 first = items->first().createdSeconds;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QDateTime::currentSecsSinceEpoch() > first; }, 5000));
    ASSERT_TRUE(
        KDKeychain::setInternetPassword("his", QUrl(server.serverURL()), QStringLiteral("bob"), nullptr));

    const ErrorPtr error = validate(url);
    EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
}

// Git got no answer: the doctor blames a missing keychain item only when the askpass helper had
// none to give. With two logins for the server, a URL naming no user takes the first, as the
// helper does.
TEST_F(HTTPConnection, withTwoLoginsForTheServerTheDoctorFindsTheOneTheHelperAnswersWith)
{
    const auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(url);
    const ErrorPtr unanswered = VLGitErrors::appGitErrorWithCode(
        VLGitErrorCode::VLGitRemoteAuthenticationError,
        {{QString::fromLatin1(ZODivCommandErrorOutputErrorKey),
          "fatal: could not read Username for '" + server.serverURL() + "': No such device or address"}});
    EXPECT_EQ(
        codeOf(VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(*connection, unanswered)),
        int(VLGitErrorCode::VLGitRemoteConnectionKeychainItemNotFoundError))
        << "no login stored";
    ASSERT_TRUE(storePassword("s3cret"));
    ASSERT_TRUE(
        KDKeychain::setInternetPassword("his", QUrl(server.serverURL()), QStringLiteral("bob"), nullptr));
    const ErrorPtr diagnosed =
        VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(*connection, unanswered);
    EXPECT_FALSE(diagnosed) << "git's error stays: " << diagnosed->debugDescription().toStdString();
}

// git-svn asks its helper twice for each answer it lacks (as GIT_ASKPASS, then as SSH_ASKPASS) and
// goes on to its next question: the user's cancel of the first ends the asking and reads as a
// cancel. The question names the server, which git-svn's prompt does not.
TEST_F(HTTPConnection, aCancelledSubversionQuestionIsAskedOnceAndNamesItsServer)
{
    TemporarySubversionServer svnserve(QStringLiteral("alice"), QStringLiteral("secret"));
    if (!svnserve.start(TemporarySubversionServer::AnonymousAccess::None))
        GTEST_SKIP() << svnserve.error().toStdString();
    QList<QUrl> servers;
    VLAskpassPromptServer::sharedServer().setPromptHandler(
        [&](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
            reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                prompts.append(question.prompt);
                servers.append(question.server);
                return std::nullopt;
            }());
        });
    const auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(svnserve.url());
    connection->scmType = VLGitRemoteSCMType::SVN;
    const ErrorPtr error = validate(connection);
    EXPECT_TRUE(isCancellation(error)) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(prompts.size(), 1) << prompts.join('|').toStdString();
    const QUrl expected(svnserve.url(QString()));
    ASSERT_EQ(servers.size(), 1);
    EXPECT_EQ(servers.first().host(), expected.host());
    EXPECT_EQ(servers.first().port(), expected.port());
}

// git-svn logs in as the user the URL names, and asks that user's password: told nothing, it asked
// the password of the system's login name, and the user could never give another name.
TEST_F(HTTPConnection, aSubversionCheckAsksThePasswordOfTheUserTheURLNames)
{
    TemporarySubversionServer svnserve(QStringLiteral("alice"), QStringLiteral("secret"));
    if (!svnserve.start(TemporarySubversionServer::AnonymousAccess::None))
        GTEST_SKIP() << svnserve.error().toStdString();
    QUrl url(svnserve.url());
    url.setUserName(QStringLiteral("alice"));
    typedAnswer = QStringLiteral("secret");
    const auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(url.toString());
    connection->scmType = VLGitRemoteSCMType::SVN;
    const ErrorPtr error = validate(connection);
    EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(prompts.join('|').trimmed().toStdString(), "Password for 'alice':");
}

// Each connection's secret goes to the server the connection reaches and to no other: the helper
// is run as git and ssh run it, with the connection's own variables and the prompts a redirect, a
// submodule elsewhere or another port would bring. An SSH-password account's password is offered
// for its host and port, which the SSH wrapper tells, and a connection's password for the host its
// name stands for in the user's ssh configuration.
TEST_F(HTTPConnection, theHelperAnswersEachConnectionsPromptsOnlyForItsOwnServer)
{
    const int port = QUrl(server.serverURL()).port();
    const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
    ASSERT_TRUE(storePassword("s3cret"));
    ASSERT_TRUE(KDKeychain::setGenericPassword("t0ken", QStringLiteral("Velto:Test:me:Token"),
                                               QStringLiteral("me"), nullptr));
    // An SSH-password account on a server at port 2222, stored as its sheet stores it.
    const auto context = ManagedObjectContext::mainContext();
    const auto service = VLService::serviceWithType(VLServiceType::Custom,
                                                    QUrl(QStringLiteral("ssh://127.0.0.1:2222/")), *context);
    const auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("git"));
    account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::SSHPassword);
    VLServiceAccountCredentials credentials(VLServiceType::Custom);
    credentials.username = QStringLiteral("git");
    credentials.password = QStringLiteral("sshpw");
    ASSERT_TRUE(VLServiceAccountCredentialsStore().createOrUpdateGitRemotePassword(
        QUrl(QStringLiteral("ssh://127.0.0.1:2222/")), credentials, nullptr));

    const auto password = VLGitRemoteConnection::remoteConnectionWithRemoteURL(
        QStringLiteral("http://me@%1/git/app.git").arg(host));
    const auto token = VLGitRemoteConnection::tokenAuthenticationRemoteConnection(
        url, QStringLiteral("Velto:Test:me:Token"), QStringLiteral("me"));
    const auto ssh = VLGitRemoteConnection::remoteConnectionWithServiceAccount(
        QStringLiteral("ssh://git@127.0.0.1:2222/app.git"), *account);
    ASSERT_TRUE(ssh->isAuthenticationMethodPassword());
    const auto subversion =
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(QStringLiteral("svn://%1/repo").arg(host));
    // A host the user's ssh configuration names by another: ssh's prompt names that other.
    const auto aliased =
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(QStringLiteral("workhost:app.git"));
    ASSERT_TRUE(KDKeychain::setInternetPassword("aliaspw", QUrl(QStringLiteral("ssh://workhost")),
                                                QStringLiteral("git"), nullptr));
    const QString sshConfig = folders.path(QStringLiteral("ssh_config"));
    folders.writeFile(QStringLiteral("ssh_config"), "Host workhost\n  HostName 127.0.0.1\n");
    folders.writeFile(
        QStringLiteral("bin/ssh"),
        QStringLiteral("#!/bin/sh\nexec /usr/bin/ssh -F '%1' \"$@\"\n").arg(sshConfig).toUtf8());
    QFile::setPermissions(folders.path(QStringLiteral("bin/ssh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    struct Case {
        const VLGitRemoteConnection* connection;
        QString prompt;
        QString sshPort; // what the SSH wrapper tells; empty when it did not run
        QByteArray answer;
        bool asksUser;
    };
    const QString otherPort = QStringLiteral("127.0.0.1:%1").arg(port + 1);
    const Case cases[] = {
        {password.get(), QStringLiteral("Username for 'http://%1': ").arg(host), {}, "me\n", false},
        {password.get(), QStringLiteral("Password for 'http://me@%1': ").arg(host), {}, "s3cret\n", false},
        {password.get(), QStringLiteral("Password for 'http://me@127.0.0.2:%1': ").arg(port), {}, {}, false},
        {password.get(), QStringLiteral("Password for 'http://me@%1': ").arg(otherPort), {}, {}, false},
        {password.get(), QStringLiteral("Password for 'https://me@%1': ").arg(host), {}, {}, false},
        {token.get(), QStringLiteral("Username for 'http://%1': ").arg(host), {}, "me\n", false},
        {token.get(), QStringLiteral("Password for 'http://me@%1': ").arg(host), {}, "t0ken\n", false},
        {token.get(), QStringLiteral("Password for 'https://alice@evil.example': "), {}, {}, false},
        {token.get(), QStringLiteral("Username for 'https://evil.example': "), {}, {}, false},
        {token.get(), QStringLiteral("Password for 'http://me@%1': ").arg(otherPort), {}, {}, false},
        {token.get(), QStringLiteral("Password for 'https://me@%1': ").arg(host), {}, {}, false},
        {ssh.get(), QStringLiteral("git@127.0.0.1's password: "), QStringLiteral("2222"), "sshpw\n", false},
        {ssh.get(), QStringLiteral("git@127.0.0.1's password: "), QStringLiteral("22"), {}, false},
        {ssh.get(), QStringLiteral("git@evil.example's password: "), QStringLiteral("2222"), {}, false},
        // ssh run without the wrapper names no port: the user, asked, reads the host.
        {ssh.get(), QStringLiteral("git@127.0.0.1's password: "), {}, {}, true},
        {aliased.get(), QStringLiteral("git@127.0.0.1's password: "), QStringLiteral("22"), "aliaspw\n",
         false},
        {aliased.get(), QStringLiteral("git@127.0.0.2's password: "), QStringLiteral("22"), {}, false},
        // git-svn names the user or nothing, never a server: its questions are the connection's own.
        {subversion.get(), QStringLiteral("Username: "), {}, {}, true},
        {subversion.get(), QStringLiteral("Password for 'me': "), {}, {}, true},
    };
    const QString helper =
        QDir(QStringLiteral(VELTO_HELPERS_FOLDER)).filePath(QStringLiteral("VeltoAskpass"));
    for (const Case& c : cases) {
        prompts.clear();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const auto variables =
            VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(*c.connection);
        for (auto it = variables.cbegin(); it != variables.cend(); ++it)
            environment.insert(it.key(), it.value());
        if (!c.sshPort.isEmpty())
            environment.insert(QStringLiteral("VELTO_SSH_PORT"), c.sshPort);
        environment.insert(QStringLiteral("PATH"), folders.path(QStringLiteral("bin")) + ':' +
                                                       environment.value(QStringLiteral("PATH")));
        QProcess askpass;
        askpass.setProcessEnvironment(environment);
        askpass.start(helper, {c.prompt});
        // The prompt server answers on this thread.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return askpass.state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(askpass.readAllStandardOutput(), c.answer) << c.prompt.toStdString();
        EXPECT_EQ(askpass.exitCode(), c.answer.isEmpty() ? 1 : 0) << c.prompt.toStdString();
        EXPECT_EQ(!prompts.isEmpty(), c.asksUser) << c.prompt.toStdString();
    }

    // Through git: the token reaches its own server unasked.
    ASSERT_TRUE(KDKeychain::setGenericPassword("s3cret", QStringLiteral("Velto:Test:me:Token"),
                                               QStringLiteral("me"), nullptr));
    prompts.clear();
    const ErrorPtr passed = validate(token);
    EXPECT_FALSE(passed) << (passed ? passed->debugDescription().toStdString() : "");
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
}

// Token accounts of one service share the token user, and git's own helpers file a token by host
// and user alone: the helper holds whichever account's token was filed last. A connection of an
// account gets that account's token from the keychain, asking no helper and filing nothing there;
// a remote of no account is still answered by the helper.
TEST_F(HTTPConnection, anAccountsTokenGoesToGitWhateverTheCredentialHelperHolds)
{
    TemporaryHTTPGitServer tokenServer(QStringLiteral("x-token-auth"), QStringLiteral("ann-token"));
    ASSERT_TRUE(tokenServer.start()) << tokenServer.error().toStdString();
    QUrl remote(tokenServer.makeRepository(QStringLiteral("ann.git")));
    remote.setUserName(QStringLiteral("x-token-auth"));
    ASSERT_TRUE(KDKeychain::setGenericPassword("ann-token",
                                               QStringLiteral("Velto:Bitbucket:ann:PersonalAccessToken"),
                                               QStringLiteral("ann"), nullptr));
    const QString calls = folders.path(QStringLiteral("helper-calls.log"));
    const QString helper = folders.path(QStringLiteral("helper.sh"));
    struct Case {
        VLGitRemoteConnectionPtr connection;
        QByteArray helperToken;
        bool asksHelper;
    };
    const Case cases[] = {
        {VLGitRemoteConnection::tokenAuthenticationRemoteConnection(
             remote.toString(), QStringLiteral("Velto:Bitbucket:ann:PersonalAccessToken"),
             QStringLiteral("ann")),
         "bob-token", false},
        {VLGitRemoteConnection::remoteConnectionWithRemoteURL(remote.toString()), "ann-token", true},
    };
    for (const Case& c : cases) {
        QFile script(helper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n{ echo \"$1\"; cat; } >> '" + QFile::encodeName(calls) +
                     "'\ntest \"$1\" = get && printf 'username=x-token-auth\\npassword=" + c.helperToken +
                     "\\n'\nexit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(calls);
        QFile config(QFile::decodeName(qgetenv("GIT_CONFIG_GLOBAL")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[credential]\n\thelper = \"" + QFile::encodeName(helper) + "\"\n");
        config.close();
        prompts.clear();
        const ErrorPtr error = validate(c.connection);
        EXPECT_FALSE(error) << c.helperToken.constData() << ": "
                            << (error ? error->debugDescription().toStdString() : "");
        EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
        QFile recorded(calls);
        const QByteArray helperCalls = recorded.open(QIODevice::ReadOnly) ? recorded.readAll() : QByteArray();
        EXPECT_EQ(!helperCalls.isEmpty(), c.asksHelper) << helperCalls.constData();
    }
}

// A remote whose stored settings name no account (one Publish added, one added by hand) is the
// account's whose server and user its URL names: its token answers git, unasked. A URL of another
// user is no account's, and gets no token.
TEST_F(HTTPConnection, aRemoteNamingNoAccountConnectsThroughTheAccountOfItsServerAndUser)
{
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePrivateServiceWithType(
        VLServiceType::GitLabCEEE, QUrl(server.serverURL()), mainContext(), &error);
    ASSERT_TRUE(service) << describe(error);
    const auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("me"));
    account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    account->setUsesAccessTokenForHTTPRemoteURLs(true);
    account->setValid(true);
    ASSERT_TRUE(mainContext().save(&error)) << describe(error);
    const auto credentials =
        VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
    ASSERT_TRUE(KDKeychain::setGenericPassword(
        "s3cret", VLServiceAccountCredentialsStore::accessTokenIdentifier(credentials),
        VLServiceAccountCredentialsStore::tokenAccount(credentials), nullptr));
    const struct {
        const char* user;
        bool connectsUnasked;
    } cases[] = {{"me", true}, {"you", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        QUrl remote(url);
        remote.setUserName(QString::fromLatin1(c.user));
        const auto options = mainContext().insert<VLGitRemoteConnectionOptions>();
        options->setRemoteURL(remote.toString());
        prompts.clear();
        const ErrorPtr checked =
            validate(VLGitRemoteConnection::remoteConnectionWithRemoteConnectionOptions(*options));
        EXPECT_EQ(!checked, c.connectsUnasked) << describe(checked);
        EXPECT_EQ(prompts.isEmpty(), c.connectsUnasked) << prompts.join('|').toStdString();
    }
}

// Of several token accounts sharing the token user, the helper's entry holds the one filed last. A
// remote of none of them is asked for as any remote without an account: git reads no helper for its
// server, so it neither sends that account's token here nor, refused, has the helper erase it.
TEST_F(HTTPConnection, aRemoteOfNoAccountCarryingASharedTokenUserLeavesTheHelpersEntryAlone)
{
    TemporaryHTTPGitServer tokenServer(QStringLiteral("x-token-auth"), QStringLiteral("carol-token"));
    ASSERT_TRUE(tokenServer.start()) << tokenServer.error().toStdString();
    QUrl remote(tokenServer.makeRepository(QStringLiteral("app.git")));
    const int port = remote.port();
    // The service's own host, reached on the loopback server.
    remote.setHost(QStringLiteral("bitbucket.org"));
    remote.setUserName(QStringLiteral("x-token-auth"));
    const QString calls = folders.path(QStringLiteral("helper-calls.log"));
    const QString helper = folders.path(QStringLiteral("helper.sh"));
    QFile script(helper);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n{ echo \"$1\"; cat; } >> '" + QFile::encodeName(calls) +
                 "'\ntest \"$1\" = get && printf 'username=x-token-auth\\npassword=bob-token\\n'\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile config(QFile::decodeName(qgetenv("GIT_CONFIG_GLOBAL")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[credential]\n\thelper = \"" + QFile::encodeName(helper) +
                 "\"\n[http]\n\tcurloptResolve = " + "bitbucket.org:" + QByteArray::number(port) +
                 ":127.0.0.1\n");
    config.close();
    ErrorPtr error;
    const auto bitbucket =
        VLService::fetchOrCreatePublicServiceWithType(VLServiceType::Bitbucket, mainContext(), &error);
    ASSERT_TRUE(bitbucket);
    // One token account is the remote's own: its token answers from the keychain, unasked.
    const struct {
        int tokenAccounts;
        int prompts;
    } cases[] = {{2, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tokenAccounts);
        for (const auto& account : bitbucket->allAccounts())
            mainContext().deleteObject(account);
        for (int index = 0; index < c.tokenAccounts; ++index) {
            const auto account = VLServiceAccount::userServiceAccountWithService(
                bitbucket, index ? QStringLiteral("bob") : QStringLiteral("carol"));
            account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::AccessToken);
            account->setUsesAccessTokenForHTTPRemoteURLs(true);
            const auto credentials =
                VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
            ASSERT_TRUE(KDKeychain::setGenericPassword(
                index ? "bob-token" : "carol-token",
                VLServiceAccountCredentialsStore::accessTokenIdentifier(credentials),
                VLServiceAccountCredentialsStore::tokenAccount(credentials), nullptr));
        }
        const auto options = mainContext().insert<VLGitRemoteConnectionOptions>();
        options->setRemoteURL(remote.toString());
        ASSERT_TRUE(mainContext().save(&error));
        QFile::remove(calls);
        prompts.clear();
        typedAnswer = QStringLiteral("carol-token");
        const ErrorPtr checked =
            validate(VLGitRemoteConnection::remoteConnectionWithRemoteConnectionOptions(*options));
        QFile recorded(calls);
        const QByteArray helperCalls = recorded.open(QIODevice::ReadOnly) ? recorded.readAll() : QByteArray();
        EXPECT_FALSE(checked) << (checked ? checked->debugDescription().toStdString() : "");
        EXPECT_EQ(prompts.size(), c.prompts) << prompts.join('|').toStdString();
        EXPECT_TRUE(helperCalls.isEmpty()) << "nothing read, filed or erased: " << helperCalls.constData();
    }
}

// git rewrites a remote named by a shortcut (url.<base>.insteadOf) into the server's URL: the
// password kept for that server answers, unasked, as for a remote that names the URL itself.
TEST_F(HTTPConnection, aRemoteGitRewritesWithInsteadOfGetsThePasswordOfTheServerItReaches)
{
    ASSERT_TRUE(storePassword("s3cret"));
    folders.git(
        {"config", "--global", QStringLiteral("url.%1/git/.insteadOf").arg(server.serverURL()), "lh:"});
    folders.makeRepository(QStringLiteral("repo"));
    folders.git({"remote", "add", "short", "lh:app.git"}, "repo");
    folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "HEAD:refs/heads/topic"},
                "repo");
    folders.git({"update-ref", "refs/remotes/short/topic", "HEAD"}, "repo");
    const auto record = makeRecord("repo");
    std::atomic<bool> reloaded = false;
    VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
        [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded.load(); }, 60000));
    drainMainQueue();
    const auto remote = record->remoteForName(QStringLiteral("short"));
    ASSERT_TRUE(remote && remote->remoteBranchForRefName(QStringLiteral("short/topic")));
    const auto info = VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(
        *remote->remoteBranchForRefName("short/topic"));
    ASSERT_TRUE(info);

    std::optional<ErrorPtr> outcome;
    VLGitRemoteManager::managerWithRepository(record)->deleteRemoteBranch(
        *info, [&](const ErrorPtr& error) { outcome = error; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 60000));
    EXPECT_FALSE(*outcome) << describe(*outcome);
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
    EXPECT_TRUE(folders
                    .git({"--git-dir", server.repositoryPath(QStringLiteral("app.git")), "for-each-ref",
                          "refs/heads/topic"})
                    .isEmpty())
        << "the branch is gone from the server";
}

// git's own proxy setting, global or for the server, takes precedence over the proxy variables: the
// check of a connection's proxy went through the configured proxy instead of the one it checked.
TEST_F(HTTPConnection, theCheckGoesThroughTheConnectionsProxyWhateverGitsConfigurationNames)
{
    ASSERT_TRUE(storePassword("s3cret"));
    LoopbackHTTPProxy checked("ada", "pr0xy");
    LoopbackHTTPProxy configured("bob", "other");
    ASSERT_TRUE(KDKeychain::setInternetPassword("pr0xy", checked.url(), QStringLiteral("ada"), nullptr));
    QUrl proxy = checked.url();
    proxy.setUserName(QStringLiteral("ada"));
    QUrl withUser(url);
    withUser.setUserName(QStringLiteral("me"));
    struct Case {
        QString key;
        QString remoteURL;
    };
    for (const Case& setting :
         {Case{QStringLiteral("http.proxy"), url}, Case{QStringLiteral("http.%1.proxy").arg(url), url},
          Case{QStringLiteral("http.%1.proxy").arg(withUser.toString()), withUser.toString()}}) {
        SCOPED_TRACE(setting.key.toStdString());
        folders.git({"config", "--global", setting.key, configured.url().toString()});
        auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(setting.remoteURL);
        connection->httpProxyURL = proxy;
        const int before = checked.forwardedRequests();
        const ErrorPtr error = validate(connection);
        EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : "");
        EXPECT_GT(checked.forwardedRequests(), before);
        EXPECT_EQ(configured.forwardedRequests() + configured.refusedRequests(), 0);
        EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
        folders.git({"config", "--global", "--unset", setting.key});
    }
}

// A proxy password written into a remote's configuration moves to the keychain at the next reload:
// the configuration and the store keep the proxy's URL with its user alone, and git still gets
// through the proxy (which asks for Basic authentication), its password given by the askpass
// helper from the keychain, never by a file or an argv; nobody is asked.
TEST_F(HTTPConnection, aProxyPasswordMovesFromTheConfigurationToTheKeychainAndStillGetsThrough)
{
    ASSERT_TRUE(storePassword("s3cret"));
    LoopbackHTTPProxy proxy("ada", "pr0xy");
    QUrl configured = proxy.url();
    configured.setUserName(QStringLiteral("ada"));
    const QString kept = configured.toString();
    configured.setPassword(QStringLiteral("pr0xy"));
    folders.git({"init", "-q", "repo"});
    folders.git({"remote", "add", "origin", url}, "repo");
    folders.git({"config", "remote.origin.proxy", configured.toString()}, "repo");
    const auto record = makeRecord("repo");

    std::atomic<bool> done = false;
    VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler([&](const ErrorPtr& error) {
        EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : "");
        done = true;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
    drainMainQueue();
    EXPECT_EQ(QString::fromUtf8(folders.git({"config", "remote.origin.proxy"}, "repo")).trimmed(), kept);
    QFile config(folders.path("repo/.git/config"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_FALSE(config.readAll().contains("pr0xy"));
    EXPECT_EQ(KDKeychain::internetPassword(proxy.url(), QStringLiteral("ada"), nullptr), QByteArray("pr0xy"));
    const auto remote = record->remoteForName(QStringLiteral("origin"));
    ASSERT_TRUE(remote);
    const auto options = remote->connectionOptionsForRemoteURL(url);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->httpProxy(), kept) << "the store keeps no password";

    const auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteConnectionOptions(*options);
    ASSERT_TRUE(connection);
    const ErrorPtr checked = validate(connection);
    EXPECT_FALSE(checked) << (checked ? checked->debugDescription().toStdString() : "");
    const int checkedThrough = proxy.forwardedRequests();
    EXPECT_GT(checkedThrough, 0) << "the check went through the proxy";

    // A fetch in the repository reads the proxy from its configuration, as every fetch does.
    QProcess fetch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto variables = VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(*connection);
    for (auto it = variables.begin(); it != variables.end(); ++it)
        environment.insert(it.key(), it.value());
    for (const char* name : {"http_proxy", "HTTPS_PROXY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    fetch.setProcessEnvironment(environment);
    fetch.setWorkingDirectory(folders.path("repo"));
    fetch.start(QStringLiteral("git"), {QStringLiteral("fetch"), QStringLiteral("origin")});
    // The helper tells Velto of the stored password it gives: the main queue answers meanwhile.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fetch.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(fetch.exitCode(), 0) << fetch.readAllStandardError().toStdString();
    EXPECT_GT(proxy.forwardedRequests(), checkedThrough);
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();

    // A connection written back with a password in its proxy (one kept from before) keeps it in
    // the keychain too.
    auto edited = std::make_shared<VLGitRemoteConnection>(*connection);
    QUrl changed = configured;
    changed.setPassword(QStringLiteral("n3w"));
    edited->httpProxyURL = changed;
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*remote);
    ErrorPtr error;
    ASSERT_TRUE(VLGitRemoteManager::managerWithRepository(record)->storeDownstreamRemoteConnection(edited, info,
                                                                                                    &error))
        << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(QString::fromUtf8(folders.git({"config", "remote.origin.proxy"}, "repo")).trimmed(), kept);
    EXPECT_EQ(KDKeychain::internetPassword(proxy.url(), QStringLiteral("ada"), nullptr), QByteArray("n3w"));
}
