/*
 * Signs in to a custom server over SSH through the account sheet and checks the outcome in the
 * agent, the keychain and git. The fixture starts a server and an agent, puts the server's client
 * folder first in PATH and answers the prompts that reach the prompt server. Tests type into the
 * sheet, submit it and serve the main queue until it ends or shows an alert. One outer test runs
 * the others on a private session bus, so they don't touch the user's keychain.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "ShippedHelpers.h"
#include "TemporarySSHAgent.h"
#include "TemporarySSHServer.h"
#include "VLAreaInitializers.h"
#include "VLAskpassPromptServer.h"
#include "VLDialogueWindowController.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionValidator.h"
#include "VLServiceAccountCredentialsStore.h"
#include "VLServicesCustomAccountViewController.h"
#include "VLServicesPrivateSSHKeyPasswordViewController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

using Method = VLServiceAccountAuthenticationMethod;

// A custom server account over SSH against a real sshd, with the helpers Velto ships, a real
// ssh-agent and the keychain on a private bus: git's test of the connection,
// through the application's own wiring, decides.
class CustomServerSSH : public ModelFixture {
protected:
    static void SetUpTestSuite()
    {
        VLAreaInitializers::install();
        ShippedHelpers::linkBesideExecutable(QStringLiteral(VELTO_HELPERS_FOLDER));
    }
    void SetUp() override
    {
        ModelFixture::SetUp();
        // A skip or a failed assertion here ends SetUp early, yet TearDown still runs, so TearDown
        // must cope with members that were not filled.
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        m_path = qgetenv("PATH");
        // Placed in front, so a program in the client folder is found before one of the same name
        // elsewhere in PATH.
        qputenv("PATH", QFile::encodeName(server.clientFolder()) + ':' + m_path);
        agent.emplace();
        ASSERT_TRUE(agent->isRunning()) << agent->error().toStdString();
        VLAskpassPromptServer::sharedServer().start();
        VLAskpassPromptServer::sharedServer().setPromptHandler(
            [this](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
                // The inner lambda is called on the spot; its declared return type turns the text
                // into the optional Answer that reply takes.
                reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                    const QString& prompt = question.prompt;
                    prompts.append(prompt);
                    // Whatever is asked gets this answer, so a test that expects no passphrase
                    // question has to look through prompts and can't rely on a failure.
                    return QStringLiteral("yes"); // the test server's new host key
                }());
            });
        username = QUrl(server.urlForPath(QStringLiteral("/"))).userName();
        address = QStringLiteral("ssh://127.0.0.1:%1/").arg(server.port());
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is taken away before the fixture is destroyed.
        VLAskpassPromptServer::sharedServer().setPromptHandler({});
        // Still empty when SetUp ended before saving PATH; writing it back then would leave the
        // process with an empty PATH.
        if (!m_path.isEmpty())
            qputenv("PATH", m_path);
        stopAgent();
        // Work still queued runs now, while the fixture's members exist.
        drainMainQueue();
        ModelFixture::TearDown();
    }
    void stopAgent() { agent.reset(); }
    // git's test of a connection, the main thread serving the prompt server meanwhile.
    ErrorPtr validate(const VLGitRemoteConnectionPtr& connection)
    {
        const auto validator = VLGitRemoteConnectionValidator::validator();
        // Two levels: no value means still running, a null error means finished or cancelled, and
        // any other error is the failure. After a timeout the expectation fails and null is
        // returned, so the result alone does not prove success.
        std::optional<ErrorPtr> outcome;
        validator->setCallbacks({.didFinish = [&] { outcome = ErrorPtr(); },
                                 .didFail = [&](const ErrorPtr& error) { outcome = error; },
                                 .didCancel = [&] { outcome = ErrorPtr(); },
                                 .validatingDidChange = {}});
        validator->validateRemoteConnection(connection);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 60000));
        return outcome.value_or(nullptr);
    }

    // The account sheet open over a parent window, with helpers that act as a user would. The
    // completion handler captures this object, so it must stay where it is while the sheet is
    // open.
    struct Sheet {
        Sheet()
        {
            parent.show();
            auto made = std::make_unique<VLServicesCustomAccountViewController>();
            // Taken before the move below, which leaves made empty.
            dialogue = made.get();
            window = VLDialogueWindowController::dialogueWithViewController(std::move(made));
            window->beginSheetModalForWindow(&parent, [this](int code) { response = code; });
        }
        void type(const char* name, const QString& text) const
        {
            auto* field = dialogue->view()->findChild<QLineEdit*>(QLatin1String(name));
            field->clear();
            // Key events make the field emit textEdited as typing does, which setText would not.
            QTest::keyClicks(field, text);
        }
        void choose(const char* name, const QString& title) const
        {
            auto* box = dialogue->view()->findChild<QComboBox*>(QLatin1String(name));
            const int index = box->findText(title);
            ASSERT_GE(index, 0) << title.toStdString();
            box->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so code
            // listening for it needs the signal sent by hand.
            Q_EMIT box->activated(index);
        }
        // Declared before window and so destroyed after it: the sheet's controller is released
        // while the parent still exists.
        QWidget parent;
        VLServicesCustomAccountViewController* dialogue = nullptr;
        std::shared_ptr<VLDialogueWindowController> window;
        // Stays -1 until the sheet ends, then holds the code it ended with.
        int response = -1;
    };
    // Answers the passphrase sheet once it shows; its error message as shown.
    static QString answerPassphrase(Sheet& sheet, const QString& passphrase)
    {
        EXPECT_TRUE(pumpMainQueueUntil([&] { return sheet.dialogue->passphraseSheet() != nullptr; }, 30000));
        auto* asked = sheet.dialogue->passphraseSheet();
        if (!asked)
            return QStringLiteral("no sheet");
        auto* dialogue =
            static_cast<VLServicesPrivateSSHKeyPasswordViewController*>(asked->dialogueViewController());
        // Read before anything is typed, so it is the message about the previous attempt: empty on
        // the first sheet, the refusal on the one that follows a wrong passphrase.
        const QString shown = dialogue->errorMessage();
        QTest::keyClicks(dialogue->passwordField(), passphrase);
        dialogue->submitButton()->click();
        // The old pointer is only compared and never read, since that sheet may be gone by then.
        // The wait ends when another sheet or none has taken its place.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return sheet.dialogue->passphraseSheet() != asked; }, 30000));
        return shown;
    }
    // Looks the password up by address and user name, the same pair that storePassword writes
    // under; no value means that none was found.
    std::optional<QString> storedPassword() const
    {
        VLServiceAccountCredentials credentials(VLServiceType::Custom);
        credentials.username = username;
        return VLServiceAccountCredentialsStore().gitRemotePassword(QUrl(address), credentials, nullptr);
    }
    void storePassword(const QString& password) const
    {
        VLServiceAccountCredentials credentials(VLServiceType::Custom);
        credentials.username = username;
        credentials.password = password;
        ErrorPtr error;
        ASSERT_TRUE(VLServiceAccountCredentialsStore().createOrUpdateGitRemotePassword(QUrl(address),
                                                                                       credentials, &error));
    }

    TemporarySSHServer server;
    // Optional so that a test can end the agent, and with it the loaded key, before TearDown does.
    std::optional<TemporarySSHAgent> agent;
    QString username;
    QString address;
    QStringList prompts;

private:
    QByteArray m_path;
};

} // namespace

TEST(CustomServerSSHSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    // The filter has a dot after CustomServerSSH, so it does not match this suite's own name and
    // the inner run can't start itself again.
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("CustomServerSSH.*"), &output))
        << output.constData();
}

// A key with a passphrase, chosen from ~/.ssh: submitting loads it into the agent, asking for the
// passphrase (again after a wrong one), then git reaches the server, whose address names no
// repository, which counts as signed in; the sheet ends with the key's credentials.
TEST_F(CustomServerSSH, aKeyWithAPassphraseIsLoadedAndTheServerAcceptsIt)
{
    const QString key = server.makeClientKeyWithPassphrase(QStringLiteral("s3cret phrase"));
    ASSERT_FALSE(key.isEmpty());
    const QDir ssh(QDir::home().filePath(QStringLiteral(".ssh")));
    ssh.mkpath(QStringLiteral("."));
    const QString chosen = ssh.filePath(QStringLiteral("id_server"));
    ASSERT_TRUE(QFile::copy(key, chosen));
    ASSERT_TRUE(QFile::copy(key + QStringLiteral(".pub"), chosen + QStringLiteral(".pub")));
    // ssh refuses a private key that other users can read, so the copy is limited to its owner.
    QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner);

    Sheet sheet;
    sheet.type("remoteURLField", address);
    sheet.type("sshUsernameField", username);
    sheet.choose("sshAuthenticationMethodPopUp", QStringLiteral("Private Key"));
    // The list shows the key with a tilde, while the credentials checked below hold the full path
    // as a file URL.
    sheet.choose("privateKeyField", QStringLiteral("~/.ssh/id_server"));
    ASSERT_TRUE(sheet.dialogue->submitButton()->isEnabled()) << sheet.dialogue->errorMessage().toStdString();
    sheet.dialogue->submitButton()->click();

    EXPECT_EQ(answerPassphrase(sheet, QStringLiteral("wrong")), QString());
    EXPECT_EQ(answerPassphrase(sheet, QStringLiteral("s3cret phrase")),
              QStringLiteral("The passphrase was not accepted."));
    // Waits for an alert as well as for the end of the sheet, so a refused sign-in fails at once
    // with its text and not after the whole 60 seconds.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return sheet.response != -1 || !sheet.dialogue->errorController().alerts().isEmpty(); }, 60000))
        << sheet.dialogue->progressMessage().toStdString() << " validating " << sheet.dialogue->isValidating()
        << " sheet " << (sheet.dialogue->passphraseSheet() != nullptr);
    ASSERT_EQ(sheet.response, 1)
        << sheet.dialogue->errorController().alerts().value(0)->informativeText().toStdString();
    const VLServiceAccountCredentials credentials = *sheet.dialogue->serviceAccountCredentials();
    EXPECT_EQ(credentials.authenticationMethod, Method::SSHPrivateKey);
    EXPECT_EQ(credentials.privateSSHKeyFileURL, QUrl::fromLocalFile(chosen));
    EXPECT_EQ(credentials.serviceAPIURL, QUrl(address));
    EXPECT_EQ(credentials.username, username);

    // Once the key has left the agent, git's ssh gets the passphrase typed in the sheet from the
    // keychain, unasked.
    stopAgent();
    // Drops the questions of the sign-in, so the check below sees only what this connection asks.
    prompts.clear();
    // Unlike the sheet's address, this URL names a real repository, so the validation has to
    // succeed without an error.
    const auto connection = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        server.urlForPath(folders.makeBareRepository()), credentials.privateSSHKeyFileURL);
    const ErrorPtr fetched = validate(connection);
    EXPECT_FALSE(fetched) << (fetched ? fetched->debugDescription().toStdString() : "");
    EXPECT_TRUE(prompts.filter(QStringLiteral("passphrase")).isEmpty()) << prompts.join('|').toStdString();
}

// The server takes no passwords: the refusal reads as the service's authentication error, and the
// password tried is not kept where git's askpass reads it: the earlier one comes back, or none.
TEST_F(CustomServerSSH, aRefusedPasswordIsTheAuthenticationErrorAndLeavesTheKeychainAsItWas)
{
    // Two rounds: first with a password stored beforehand, then with none.
    for (const std::optional<QString>& earlier :
         {std::optional<QString>(QStringLiteral("earlier")), std::optional<QString>()}) {
        if (earlier) {
            storePassword(*earlier);
        } else {
            // The first round leaves its password in the keychain, so it is removed here for the
            // second to start from none.
            VLServiceAccountCredentials credentials(VLServiceType::Custom);
            credentials.username = username;
            ErrorPtr error;
            ASSERT_TRUE(VLServiceAccountCredentialsStore().removeGitRemotePassword(QUrl(address), credentials,
                                                                                   &error));
        }
        Sheet sheet;
        sheet.type("remoteURLField", address);
        // The name is typed with a space on either side, while the password is looked up below
        // under the name without them.
        sheet.type("sshUsernameField", QStringLiteral(" ") + username + QStringLiteral(" "));
        sheet.type("sshPasswordField", QStringLiteral("tried"));
        sheet.dialogue->submitButton()->click();
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return !sheet.dialogue->errorController().alerts().isEmpty(); }, 60000));
        const QMessageBox* alert = sheet.dialogue->errorController().alerts().first();
        EXPECT_EQ(alert->text(), QStringLiteral("Can't authenticate with server"));
        // Still -1: the refusal shows an alert but leaves the sheet open.
        EXPECT_EQ(sheet.response, -1);
        // Compares optionals: the first round must find the earlier password again, and in the
        // second even an empty stored password would differ from none.
        EXPECT_EQ(storedPassword(), earlier);
        // The alert is closed and the queue drained before the sheet is destroyed at the end of
        // the round, so nothing queued for it runs later.
        sheet.dialogue->errorController().alerts().first()->done(QMessageBox::Ok);
        drainMainQueue();
    }
}
