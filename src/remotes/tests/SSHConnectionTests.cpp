#include "KDKeychain.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "SSHKeyPair.h"
#include "ShippedHelpers.h"
#include "TemporaryKeyring.h"
#include "TemporaryRepository.h"
#include "TemporarySSHServer.h"
#include "VLAppErrors.h"
#include "VLAskpassPromptServer.h"
#include "VLGitErrors.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteConnectionValidator.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRemoteCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <future>
#include <optional>

namespace {

// Connections over ssh to a real sshd with the helpers Velto ships: host keys confirmed or refused
// through the prompt server, key passphrases from the keychain, failures diagnosed. Runs on a
// private session bus of its own, with a keyring daemon there.
class SSHConnection : public ModelFixture {
protected:
    static void SetUpTestSuite()
    {
        // The helpers are looked up beside the executable, as the application's are.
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
        repositoryPath = folders.makeBareRepository();
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(server.clientFolder()) + ':' + m_path);
        qunsetenv("SSH_AUTH_SOCK");
        VLAskpassPromptServer::sharedServer().start();
        VLAskpassPromptServer::sharedServer().setPromptHandler(
            [this](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
                reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                    prompts.append(question.prompt);
                    if (question.prompt.startsWith(QLatin1String("Enter passphrase for"))) {
                        offersToRememberPassphrase.append(question.canBeRemembered);
                        saysEarlierPassphraseWasRefused.append(question.wasEarlierAnswerRefused);
                        return laterPassphraseAnswers.isEmpty() ? passphraseAnswer
                                                                : laterPassphraseAnswers.takeFirst();
                    }
                    return hostKeyAnswer;
                }());
            });
    }
    void TearDown() override
    {
        VLAskpassPromptServer::sharedServer().setPromptHandler({});
        if (!m_path.isEmpty())
            qputenv("PATH", m_path);
        ModelFixture::TearDown();
    }

    // The validator's outcome, the main thread serving the prompt server meanwhile.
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

    TemporarySSHServer server;
    QString repositoryPath;
    QStringList prompts;
    std::optional<QString> hostKeyAnswer = QStringLiteral("yes");
    std::optional<VLAskpassPromptServer::Answer> passphraseAnswer;
    QList<bool> offersToRememberPassphrase;
    // Given in turn, before passphraseAnswer.
    QList<VLAskpassPromptServer::Answer> laterPassphraseAnswers;
    QList<bool> saysEarlierPassphraseWasRefused;

private:
    QByteArray m_path;
};

} // namespace

TEST(SSHConnectionSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("SSHConnection.*"), &output))
        << output.constData();
}

// A new host key is shown to the user with its fingerprint; Connect lets git through and records
// it, Cancel (or no answer) refuses it, and nothing hangs.
TEST_F(SSHConnection, aNewHostKeyIsConfirmedOrRefusedByTheUser)
{
    const QString url = server.urlForPath(repositoryPath);
    const auto connection = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        url, QUrl::fromLocalFile(server.clientKeyPath()));
    hostKeyAnswer = QStringLiteral("no");
    const ErrorPtr refused = validate(connection);
    ASSERT_TRUE(refused);
    EXPECT_EQ(codeOf(refused), int(VLGitErrorCode::VLGitRemoteConnectionError));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.first().contains(server.hostKeyFingerprint())) << prompts.first().toStdString();
    EXPECT_FALSE(server.knowsHostKey());

    hostKeyAnswer = std::nullopt;
    EXPECT_TRUE(validate(connection)) << "no answer is no: the user's cancel";

    hostKeyAnswer = QStringLiteral("yes");
    const ErrorPtr accepted = validate(connection);
    EXPECT_FALSE(accepted) << (accepted ? accepted->debugDescription().toStdString() : "");
    EXPECT_TRUE(server.knowsHostKey());
}

// The automatic fetch asks nobody about a server's new host key, so ssh refuses it: the user reads
// that the key waits to be confirmed and how, not to check the URL and the login.
TEST_F(SSHConnection, aNewHostKeyNobodyCouldConfirmSaysHowToConfirmIt)
{
    const QString url = server.urlForPath(repositoryPath);
    const auto connection = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        url, QUrl::fromLocalFile(server.clientKeyPath()));
    const GitRunRequest request = ZODivRemoteCommands::lsRemoteHeadsRequest(
        url, VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(
                 *connection, VLGitRemoteConnectionEnvironmentGenerator::Interaction::Unattended));
    // git never runs on the main thread.
    const GitRunResult result = std::async(std::launch::async, [&] { return GitRunner::run(request); }).get();
    const ErrorPtr refused =
        VLGitErrors::appGitErrorWithZODivError(ZODivErrorClassifier::errorForRun(request, result));
    ASSERT_TRUE(refused);
    EXPECT_EQ(codeOf(refused), int(VLGitErrorCode::VLGitRemoteConnectionError));
    EXPECT_TRUE(refused->localizedFailureReason().contains(
        "ssh does not know the server's host key and nobody could confirm it"))
        << refused->localizedFailureReason().toStdString();
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('\n').toStdString();
    EXPECT_FALSE(server.knowsHostKey());
}

// A server that answers with another key than the one known for it is refused without a question,
// and the user reads that the host key changed rather than to check the URL.
TEST_F(SSHConnection, aChangedHostKeyIsRefusedAndSaysSo)
{
    const auto connection = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        server.urlForPath(repositoryPath), QUrl::fromLocalFile(server.clientKeyPath()));
    ASSERT_FALSE(validate(connection));
    ASSERT_TRUE(server.replaceKnownHostKey());
    prompts.clear();
    const ErrorPtr refused = validate(connection);
    ASSERT_TRUE(refused);
    EXPECT_EQ(codeOf(refused), int(VLGitErrorCode::VLGitRemoteConnectionError));
    EXPECT_EQ(refused->localizedDescription(), "The Server's Host Key Has Changed");
    EXPECT_TRUE(refused->localizedFailureReason().contains("someone may be intercepting"))
        << refused->localizedFailureReason().toStdString();
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('\n').toStdString();
}

// The key Velto was given is the one offered, its passphrase answered from the keychain unasked;
// a missing key file and a key the server refuses without an agent are diagnosed.
TEST_F(SSHConnection, theConnectionsKeyIsUsedWithItsPassphraseFromTheKeychainAndFailuresAreDiagnosed)
{
    const QString url = server.urlForPath(repositoryPath);
    const QString key = server.makeClientKeyWithPassphrase(QStringLiteral("s3cret phrase"));
    ASSERT_FALSE(key.isEmpty());
    ErrorPtr error;
    ASSERT_TRUE(KDKeychain::setGenericPassword(
        "s3cret phrase", VLGitRemoteConnection::privateKeyPassphraseServiceName(), key, &error));
    const auto connection =
        VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(url, QUrl::fromLocalFile(key));
    const ErrorPtr passed = validate(connection);
    EXPECT_FALSE(passed) << (passed ? passed->debugDescription().toStdString() : "");
    for (const QString& prompt : prompts)
        EXPECT_FALSE(prompt.contains(QLatin1String("passphrase"))) << "the keychain answered";

    const auto missing = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        url, QUrl::fromLocalFile(QDir(folders.root()).filePath(QStringLiteral("no-such-key"))));
    EXPECT_EQ(codeOf(validate(missing)), int(VLGitErrorCode::VLGitRemoteConnectionPrivateKeyNotFoundError));

    // A key the server does not know, with no agent to try others: the agent is what to start.
    const SSHKeyPair stranger(QDir(folders.root()).filePath(QStringLiteral("stranger")));
    ASSERT_TRUE(stranger.isMade()) << stranger.error().toStdString();
    const auto refused = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        url, QUrl::fromLocalFile(stranger.path()));
    EXPECT_EQ(codeOf(validate(refused)), int(VLGitErrorCode::VLGitRemoteConnectionSSHAgentNotRunningError));
}

// A key's passphrase typed with "Remember in the keyring" is kept under the private-key service
// name and the key's path, where the next connection finds it unasked.
TEST_F(SSHConnection, aKeysPassphraseRememberedAtThePromptAnswersTheNextConnection)
{
    const QString url = server.urlForPath(repositoryPath);
    const QString key = server.makeClientKeyWithPassphrase(QStringLiteral("s3cret phrase"));
    ASSERT_FALSE(key.isEmpty());
    const auto connection =
        VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(url, QUrl::fromLocalFile(key));
    passphraseAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret phrase"), true);
    const ErrorPtr first = validate(connection);
    EXPECT_FALSE(first) << (first ? first->debugDescription().toStdString() : "");
    EXPECT_EQ(offersToRememberPassphrase, QList<bool>{true});
    EXPECT_EQ(
        KDKeychain::genericPassword(VLGitRemoteConnection::privateKeyPassphraseServiceName(), key, nullptr),
        QByteArray("s3cret phrase"));

    offersToRememberPassphrase.clear();
    passphraseAnswer.reset();
    const ErrorPtr second = validate(connection);
    EXPECT_FALSE(second) << (second ? second->debugDescription().toStdString() : "");
    EXPECT_TRUE(offersToRememberPassphrase.isEmpty()) << "the keyring answered";
}

// A key the user's ssh configuration names has no place in Velto's connection, yet its passphrase
// is offered to the keyring as well, and the next connection finds it there unasked.
TEST_F(SSHConnection, thePassphraseOfAKeyFromTheSSHConfigurationIsRememberedToo)
{
    const QString key = server.makeClientKeyWithPassphrase(QStringLiteral("s3cret phrase"));
    ASSERT_TRUE(server.nameKeyInClientConfiguration(key));
    const auto connection =
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(server.urlForPath(repositoryPath));
    passphraseAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret phrase"), true);
    const ErrorPtr first = validate(connection);
    EXPECT_FALSE(first) << (first ? first->debugDescription().toStdString() : "");
    EXPECT_EQ(offersToRememberPassphrase, QList<bool>{true});

    offersToRememberPassphrase.clear();
    passphraseAnswer.reset();
    const ErrorPtr second = validate(connection);
    EXPECT_FALSE(second) << (second ? second->debugDescription().toStdString() : "");
    EXPECT_TRUE(offersToRememberPassphrase.isEmpty()) << "the keyring answered";

    // The automatic fetch, which asks nobody, gets in with it too.
    QProcess unattended;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto variables = VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(
        *connection, VLGitRemoteConnectionEnvironmentGenerator::Interaction::Unattended);
    for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable)
        environment.insert(variable.key(), variable.value());
    unattended.setProcessEnvironment(environment);
    unattended.start(QStringLiteral("git"), {"ls-remote", "--", server.urlForPath(repositoryPath)});
    ASSERT_TRUE(unattended.waitForFinished(60000));
    EXPECT_EQ(unattended.exitCode(), 0) << unattended.readAllStandardError().constData();
}

// A wrong passphrase typed with the box ticked is not kept: ssh asks again in the same run, the
// check fails, and the next one asks again; a passphrase kept that ssh refuses is passed over for
// the user's.
TEST_F(SSHConnection, aWrongPassphraseIsNeitherKeptNorAnsweredAgainFromTheKeyring)
{
    const QString url = server.urlForPath(repositoryPath);
    const QString key = server.makeClientKeyWithPassphrase(QStringLiteral("s3cret phrase"));
    ASSERT_FALSE(key.isEmpty());
    const QString service = VLGitRemoteConnection::privateKeyPassphraseServiceName();
    const auto connection =
        VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(url, QUrl::fromLocalFile(key));
    passphraseAnswer = VLAskpassPromptServer::Answer(QStringLiteral("wrong"), true);
    EXPECT_TRUE(validate(connection));
    EXPECT_FALSE(offersToRememberPassphrase.isEmpty());
    EXPECT_FALSE(KDKeychain::genericPassword(service, key, nullptr)) << "kept though refused";

    offersToRememberPassphrase.clear();
    passphraseAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret phrase"), false);
    const ErrorPtr typed = validate(connection);
    EXPECT_FALSE(typed) << (typed ? typed->debugDescription().toStdString() : "");
    EXPECT_EQ(offersToRememberPassphrase, QList<bool>{true}) << "asked again";

    ASSERT_TRUE(KDKeychain::setGenericPassword("outdated", service, key, nullptr));
    offersToRememberPassphrase.clear();
    passphraseAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret phrase"), true);
    const ErrorPtr replaced = validate(connection);
    EXPECT_FALSE(replaced) << (replaced ? replaced->debugDescription().toStdString() : "");
    EXPECT_EQ(offersToRememberPassphrase, QList<bool>{true}) << "the kept one was refused once";
    EXPECT_EQ(KDKeychain::genericPassword(service, key, nullptr), QByteArray("s3cret phrase"));
}

// ssh asks a wrong passphrase again with the same prompt: the second prompt says the first was
// refused, and the next connection starts without that word.
TEST_F(SSHConnection, aPassphraseAskedAgainInTheSameRunSaysTheFirstWasRefused)
{
    const QString url = server.urlForPath(repositoryPath);
    const QString key = server.makeClientKeyWithPassphrase(QStringLiteral("s3cret phrase"));
    ASSERT_FALSE(key.isEmpty());
    const auto connection =
        VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(url, QUrl::fromLocalFile(key));
    laterPassphraseAnswers = {VLAskpassPromptServer::Answer(QStringLiteral("wrong")),
                              VLAskpassPromptServer::Answer(QStringLiteral("s3cret phrase"))};
    const ErrorPtr typed = validate(connection);
    EXPECT_FALSE(typed) << (typed ? typed->debugDescription().toStdString() : "");
    EXPECT_EQ(saysEarlierPassphraseWasRefused, (QList<bool>{false, true}));

    saysEarlierPassphraseWasRefused.clear();
    passphraseAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret phrase"));
    const ErrorPtr next = validate(connection);
    EXPECT_FALSE(next) << (next ? next->debugDescription().toStdString() : "");
    EXPECT_EQ(saysEarlierPassphraseWasRefused, (QList<bool>{false}));
}

// A clone with a submodule on the same server runs ssh twice in one git: the second ssh's question
// is a new one, not a refusal of the passphrase the first got in with.
TEST_F(SSHConnection, aSecondSSHOfOneRunAsksAfreshWhereTheFirstGotIn)
{
    const QString key = server.makeClientKeyWithPassphrase(QStringLiteral("s3cret phrase"));
    ASSERT_FALSE(key.isEmpty());
    const QString library = folders.makeBareRepository(QStringLiteral("lib.git"));
    folders.makeRepository(QStringLiteral("lib"));
    folders.git({"push", "-q", library, "main"}, QStringLiteral("lib"));
    folders.makeRepository(QStringLiteral("work"));
    const QByteArray libraryCommit = folders.git({"rev-parse", "main"}, QStringLiteral("lib")).trimmed();
    folders.writeFile(QStringLiteral("work/.gitmodules"),
                      QStringLiteral("[submodule \"lib\"]\n\tpath = lib\n\turl = %1\n")
                          .arg(server.urlForPath(library))
                          .toUtf8());
    folders.git(
        {"update-index", "--add", "--cacheinfo", "160000," + QString::fromLatin1(libraryCommit) + ",lib"},
        QStringLiteral("work"));
    folders.git({"add", ".gitmodules"}, QStringLiteral("work"));
    folders.git({"commit", "-q", "-m", "Add lib"}, QStringLiteral("work"));
    folders.git({"push", "-q", repositoryPath, "main"}, QStringLiteral("work"));
    const QString url = server.urlForPath(repositoryPath);
    const auto connection =
        VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(url, QUrl::fromLocalFile(key));
    passphraseAnswer = VLAskpassPromptServer::Answer(QStringLiteral("s3cret phrase"));
    ASSERT_FALSE(validate(connection));
    saysEarlierPassphraseWasRefused.clear();

    const auto cloneInto = [&](const QString& folder) {
        QProcess clone;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const auto variables =
            VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(*connection);
        for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable)
            environment.insert(variable.key(), variable.value());
        clone.setProcessEnvironment(environment);
        clone.start(QStringLiteral("git"),
                    {"clone", "-q", "--recurse-submodules", "--", url, folders.path(folder)});
        EXPECT_TRUE(pumpMainQueueUntil([&] { return clone.state() == QProcess::NotRunning; }, 60000));
        EXPECT_EQ(clone.exitCode(), 0) << clone.readAllStandardError().constData();
        EXPECT_TRUE(QFile::exists(folders.path(folder + QStringLiteral("/lib/README.md"))));
    };
    cloneInto(QStringLiteral("typed"));
    EXPECT_EQ(saysEarlierPassphraseWasRefused, (QList<bool>{false, false}));

    // The keyring's passphrase serves both, and is not taken for refused.
    ASSERT_TRUE(KDKeychain::setGenericPassword(
        "s3cret phrase", VLGitRemoteConnection::privateKeyPassphraseServiceName(), key, nullptr));
    saysEarlierPassphraseWasRefused.clear();
    cloneInto(QStringLiteral("stored"));
    EXPECT_TRUE(saysEarlierPassphraseWasRefused.isEmpty()) << "asked though the keyring answers";
}

// Over ssh the server answered: a path there without a repository is no connection failure.
TEST_F(SSHConnection, aPathWithoutARepositoryOnTheServerSaysTheConnectionSucceeded)
{
    const auto connection = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        server.urlForPath(folders.path(QStringLiteral("none.git"))),
        QUrl::fromLocalFile(server.clientKeyPath()));
    const ErrorPtr error = validate(connection);
    ASSERT_EQ(codeOf(error), int(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError))
        << (error ? error->debugDescription().toStdString() : std::string());
    EXPECT_EQ(error->localizedFailureReason().toStdString(),
              "Connection to the remote was successful but no Git repository found. Check the URL: the "
              "repository may have been renamed, moved or deleted on the server.");
}

// git takes a path with spaces in an ssh URL, as typed or as "%20": the connection still offers its key.
TEST_F(SSHConnection, aRepositoryPathWithSpacesIsReachedWithTheConnectionsKey)
{
    const QString path = folders.makeBareRepository(QStringLiteral("team repo/app ünï.git"));
    for (const QString& url :
         {server.urlForPath(path), server.urlForPath(QString(path).replace(' ', "%20"))}) {
        SCOPED_TRACE(url.toStdString());
        const ErrorPtr error = validate(VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
            url, QUrl::fromLocalFile(server.clientKeyPath())));
        EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : std::string());
    }
}

// A user's core.sshCommand, or GIT_SSH, still runs for a connection without a key of Velto's; with one,
// Velto's wrapper runs and the user's command does not take the key's place.
TEST_F(SSHConnection, aUsersSSHCommandRunsUnlessVeltoGaveTheConnectionAKey)
{
    const QString url = server.urlForPath(repositoryPath);
    const QString marker = QDir(folders.root()).filePath(QStringLiteral("user-ssh-ran"));
    const QString wrapper = QDir(folders.root()).filePath(QStringLiteral("user-ssh"));
    QFile script(wrapper);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\nexec ssh -i '%2' \"$@\"\n")
                     .arg(marker, server.clientKeyPath())
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The user's command as git's configuration names it, or as GIT_SSH in Velto's own environment.
    for (const bool inEnvironment : {false, true}) {
        SCOPED_TRACE(inEnvironment ? "GIT_SSH" : "core.sshCommand");
        if (inEnvironment)
            qputenv("GIT_SSH", QFile::encodeName(wrapper));
        else
            folders.git({"config", "--global", "core.sshCommand", wrapper});
        QFile::remove(marker);
        const ErrorPtr plain = validate(VLGitRemoteConnection::remoteConnectionWithRemoteURL(url));
        EXPECT_FALSE(plain) << (plain ? plain->debugDescription().toStdString() : "");
        EXPECT_TRUE(QFile::exists(marker));

        QFile::remove(marker);
        const auto keyed = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
            url, QUrl::fromLocalFile(server.clientKeyPath()));
        const ErrorPtr withKey = validate(keyed);
        EXPECT_FALSE(withKey) << (withKey ? withKey->debugDescription().toStdString() : "");
        EXPECT_FALSE(QFile::exists(marker));
        if (inEnvironment)
            qunsetenv("GIT_SSH");
        else
            folders.git({"config", "--global", "--unset", "core.sshCommand"});
    }
}

// A server that accepts the key and then never answers: a cancel ends git and ssh at once and is
// heard as a cancel, not as a failure.
TEST_F(SSHConnection, cancellingAValidationEndsGitAndSSHAtOnce)
{
    TemporarySSHServer hanging;
    ASSERT_TRUE(hanging.start(QStringLiteral("command=\"sleep 30\""))) << hanging.error().toStdString();
    qputenv("PATH", QFile::encodeName(hanging.clientFolder()) + ':' + qgetenv("PATH"));
    const auto validator = VLGitRemoteConnectionValidator::validator();
    std::optional<bool> cancelled;
    validator->setCallbacks({.didFinish = [&] { cancelled = false; },
                             .didFail = [&](const ErrorPtr&) { cancelled = false; },
                             .didCancel = [&] { cancelled = true; },
                             .validatingDidChange = {}});
    validator->validateRemoteConnection(VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        hanging.urlForPath("/x.git"), QUrl::fromLocalFile(hanging.clientKeyPath())));
    const auto sshRuns = [&] {
        QProcess pgrep;
        pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral("--"),
                                              QStringLiteral("-p %1 ").arg(hanging.port())});
        pgrep.waitForFinished(5000);
        return pgrep.exitCode() == 0;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !prompts.isEmpty() && sshRuns(); }, 20000));
    QThread::msleep(300);
    validator->cancel();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return cancelled.has_value(); }, 20000)) << "no wait for the 30 s";
    EXPECT_TRUE(*cancelled);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sshRuns(); }, 20000)) << "no ssh left";
}

// The wrapper tells the askpass helper the port git gave ssh, which ssh's password prompt leaves
// out, and asks ssh for batch mode when Velto works unattended; every argument goes on unchanged.
TEST(VeltoSSH, tellsThePortGitGaveAndRunsInBatchModeWhenAsked)
{
    TemporaryRepository folders;
    const QString bin = folders.path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile ssh(QDir(bin).filePath(QStringLiteral("ssh")));
    ASSERT_TRUE(ssh.open(QIODevice::WriteOnly));
    ssh.write("#!/bin/sh\nprintf '%s|%s' \"$VELTO_SSH_PORT\" \"$*\"\n");
    ssh.close();
    ssh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Case {
        QStringList arguments;
        bool batchMode;
        QString output;
        bool unattended = false;
    };
    const Case cases[] = {
        {{"-o", "SendEnv=GIT_PROTOCOL", "-p", "2222", "git@host", "git-upload-pack '/a.git'"},
         false,
         "2222|-o SendEnv=GIT_PROTOCOL -p 2222 git@host git-upload-pack '/a.git'"},
        {{"-p2200", "host", "git-upload-pack '/a.git'"}, false, "2200|-p2200 host git-upload-pack '/a.git'"},
        {{"git@host", "git-upload-pack '-p 9'"}, false, "22|git@host git-upload-pack '-p 9'"},
        {{"-4", "-p", "2222", "git@host", "true"}, true, "2222|-o BatchMode=yes -4 -p 2222 git@host true"},
        {{"-p", "2222", "git@host", "true"},
         false,
         "2222|-o ConnectTimeout=60 -o ServerAliveInterval=15 -o ServerAliveCountMax=4 -p 2222 git@host true",
         true},
    };
    for (const Case& c : cases) {
        QProcess wrapper;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"),
                           bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.remove(QStringLiteral("VELTO_PRIVATE_KEY_PATH"));
        environment.remove(QStringLiteral("VELTO_SSH_BATCH_MODE"));
        environment.remove(QStringLiteral("VELTO_SSH_UNATTENDED"));
        if (c.batchMode)
            environment.insert(QStringLiteral("VELTO_SSH_BATCH_MODE"), QStringLiteral("yes"));
        if (c.unattended)
            environment.insert(QStringLiteral("VELTO_SSH_UNATTENDED"), QStringLiteral("yes"));
        wrapper.setProcessEnvironment(environment);
        wrapper.start(QDir(QStringLiteral(VELTO_HELPERS_FOLDER)).filePath(QStringLiteral("VeltoSSH")),
                      c.arguments);
        ASSERT_TRUE(wrapper.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(wrapper.readAllStandardOutput()), c.output)
            << c.arguments.join(' ').toStdString();
    }
}
