#include "KDSocketConnection.h"
#include "PrivateSessionBus.h"
#include "ScopedEnvironmentVariable.h"
#include "VLAskpassPromptServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

namespace {

constexpr int Timeout = 30000;

// The answer line to a question sent in the pieces given.
QByteArray answerTo(const QList<QByteArray>& pieces)
{
    QString failure;
    const auto socket =
        KDSocketConnection::connectToPath(VLAskpassPromptServer::socketPath(), Timeout, &failure);
    if (!socket)
        return "no connection: " + failure.toUtf8();
    for (const QByteArray& piece : pieces) {
        socket->write(piece);
        // Each piece arrives on its own before the next is sent.
        QTest::qWait(50);
    }
    if (!QTest::qWaitFor([&] { return socket->canReadLine() || !socket->isConnected(); }, Timeout))
        return "no answer";
    return socket->readLine();
}

} // namespace

// The shared server, once started, stays for the process and puts its variables into every
// remote command's environment: the tests that start it run in a process of their own.
TEST(VLAskpassPromptServerSuite, runsInAProcessOfItsOwn)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("VLAskpassPromptServer.*"), &output))
        << output.constData();
}

// A test process never quits through its event loop, on which the server removes its socket: the
// socket of a run goes with the run, not into the runtime folder the run was started with.
TEST(VLAskpassPromptServerSuite, aTestRunLeavesNoSocketInTheRuntimeFolderItWasGiven)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    // Short enough for a socket's path, so that the server would listen there.
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/rt-XXXXXX"));
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        const ScopedEnvironmentVariable given("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QByteArray output;
        ASSERT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(
            QStringLiteral("VLAskpassPromptServer.answersAQuestionWithItsNonceOnceBothLinesAreWhole"),
            &output))
            << output.constData();
    }
    // The private bus's daemon makes a folder of its own there.
    const QStringList sockets =
        QDir(runtime.path()).entryList({QStringLiteral("velto-askpass-*")}, QDir::System);
    EXPECT_TRUE(sockets.isEmpty()) << sockets.join(' ').toStdString();
}

// Only the nonce of this run gets the handler's answer, however the helper's writes are cut up;
// any other question is answered with an empty line.
TEST(VLAskpassPromptServer, answersAQuestionWithItsNonceOnceBothLinesAreWhole)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    VLAskpassPromptServer& server = VLAskpassPromptServer::sharedServer();
    ASSERT_TRUE(server.start());
    QString asked;
    server.setPromptHandler(
        [&](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
            reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                const QString& prompt = question.prompt;
                asked = prompt;
                return QStringLiteral("secret");
            }());
        });
    const QByteArray nonce = VLAskpassPromptServer::nonce().toUtf8();
    const QByteArray prompt = QByteArray("Password for 'https://example.com':").toBase64();
    const QByteArray answer = QByteArray("secret").toBase64() + '\n';

    EXPECT_EQ(answerTo({nonce + '\n' + prompt + '\n'}), answer);
    EXPECT_EQ(asked, "Password for 'https://example.com':");
    asked.clear();
    EXPECT_EQ(answerTo({nonce.left(5), nonce.mid(5) + '\n', prompt.left(4), prompt.mid(4) + '\n'}), answer);
    EXPECT_EQ(asked, "Password for 'https://example.com':");
    asked.clear();
    EXPECT_EQ(answerTo({"not-the-nonce\n" + prompt + '\n'}), "\n");
    EXPECT_TRUE(asked.isEmpty());
    server.setPromptHandler({});
}

// What the user answered under a prompt session (the check of a dialogue's connection) serves the
// same prompt of that session once more without asking; another session, another prompt, no
// session or a session forgotten asks again.
TEST(VLAskpassPromptServer, givesAnAnswerOfASessionOnceMoreToItsSamePrompt)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    VLAskpassPromptServer& server = VLAskpassPromptServer::sharedServer();
    ASSERT_TRUE(server.start());
    int asked = 0;
    server.setPromptHandler([&](const VLAskpassPromptServer::Question&, VLAskpassPromptServer::Reply reply) {
        reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
            ++asked;
            return QStringLiteral("secret%1").arg(asked);
        }());
    });
    const QByteArray nonce = VLAskpassPromptServer::nonce().toUtf8();
    const auto ask = [&](const QByteArray& session, const QByteArray& prompt) {
        const QByteArray first = session.isEmpty() ? nonce : nonce + ' ' + session;
        return QByteArray::fromBase64(answerTo({first + '\n' + prompt.toBase64() + '\n'}).trimmed());
    };
    const QByteArray password = "Password for 'https://me@example.com':";
    const struct {
        QByteArray session;
        QByteArray prompt;
        QByteArray answer;
    } questions[] = {
        {"check-1", password, "secret1"},
        {"check-1", password, "secret1"},
        {"check-1", password, "secret2"},
        {"check-2", password, "secret3"},
        {"", password, "secret4"},
        {"", password, "secret5"},
        {"check-1", "Username for 'https://example.com':", "secret6"},
    };
    for (const auto& question : questions)
        EXPECT_EQ(ask(question.session, question.prompt), question.answer)
            << question.session.constData() << " " << question.prompt.constData();
    server.forgetAnswersOfSession(QStringLiteral("check-2"));
    EXPECT_EQ(ask("check-2", password), "secret7");
    EXPECT_EQ(ask("check-1", password), "secret2") << "kept from its third question";
    EXPECT_EQ(asked, 7);
    server.setPromptHandler({});
}

// ssh asks its question again in the same run when the answer was wrong: the session's check asks
// the user again, never sends the refused answer itself, and keeps only the last one for the
// command's run.
TEST(VLAskpassPromptServer, aRunThatAsksAgainIsNeverGivenTheAnswerItRefused)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    VLAskpassPromptServer& server = VLAskpassPromptServer::sharedServer();
    ASSERT_TRUE(server.start());
    QStringList typed{QStringLiteral("wrong"), QStringLiteral("right")};
    int asked = 0;
    server.setPromptHandler([&](const VLAskpassPromptServer::Question&, VLAskpassPromptServer::Reply reply) {
        reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
            ++asked;
            return typed.isEmpty() ? QString() : typed.takeFirst();
        }());
    });
    const QByteArray nonce = VLAskpassPromptServer::nonce().toUtf8();
    const auto ask = [&](const QByteArray& run) {
        const QByteArray prompt = "Enter passphrase for key '/home/me/.ssh/id_ed25519':";
        const QByteArray line =
            prompt.toBase64() + " none - " + run + ' ' + QByteArray("ssh://127.0.0.1:2222").toBase64();
        return QByteArray::fromBase64(answerTo({nonce + " add-1\n" + line + '\n'}).trimmed());
    };
    EXPECT_EQ(ask("check"), "wrong");
    EXPECT_EQ(ask("check"), "right") << "asked again, not given the refused answer";
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ask("fetch"), "right") << "the last answer serves the command";
    EXPECT_EQ(asked, 2);
    server.forgetAnswersOfSession(QStringLiteral("add-1"));
    server.setPromptHandler({});
}

// Once the user cancels a question of a run, the run's later questions (git-svn asks again as
// SSH_ASKPASS, then asks its next one) get no answer and ask nobody; other runs still ask.
TEST(VLAskpassPromptServer, aQuestionTheUserCancelledEndsTheAskingOfItsRun)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    VLAskpassPromptServer& server = VLAskpassPromptServer::sharedServer();
    ASSERT_TRUE(server.start());
    QStringList asked;
    server.setPromptHandler(
        [&](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
            reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                asked.append(question.prompt);
                if (question.prompt.startsWith(QLatin1String("Password")))
                    return QStringLiteral("secret");
                return std::nullopt;
            }());
        });
    const QByteArray nonce = VLAskpassPromptServer::nonce().toUtf8();
    const auto ask = [&](const QByteArray& run, const QByteArray& prompt) {
        const QByteArray line =
            prompt.toBase64() + " none - " + run + ' ' + QByteArray("svn://127.0.0.1:3690").toBase64();
        return QByteArray::fromBase64(answerTo({nonce + '\n' + line + '\n'}).trimmed());
    };
    const struct {
        QByteArray run;
        QByteArray prompt;
        QByteArray answer;
    } questions[] = {
        {"run-1", "Password for 'root': ", "secret"},
        {"run-1", "Username: ", ""},
        {"run-1", "Username: ", ""},
        {"run-1", "Password for '': ", ""},
        {"run-2", "Password for 'root': ", "secret"},
    };
    for (const auto& question : questions)
        EXPECT_EQ(ask(question.run, question.prompt), question.answer)
            << question.run.constData() << " " << question.prompt.constData();
    EXPECT_EQ(asked, (QStringList{"Password for 'root': ", "Username: ", "Password for 'root': "}));
    server.setPromptHandler({});
}

// The helper gives up while the user is still asked (its own time ran out, or git ended): the
// question's asker says so, as the open prompt waits in an event loop of its own, and what the user
// answers afterwards goes to nobody, neither kept for its session nor written to the closed socket.
TEST(VLAskpassPromptServer, anAnswerGivenAfterTheHelperStoppedWaitingGoesNowhere)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    VLAskpassPromptServer& server = VLAskpassPromptServer::sharedServer();
    ASSERT_TRUE(server.start());
    int asked = 0;
    bool sawTheHelperGo = false;
    server.setPromptHandler([&](const VLAskpassPromptServer::Question& question,
                                VLAskpassPromptServer::Reply reply) {
        reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
            if (++asked == 1)
                sawTheHelperGo = QTest::qWaitFor(
                    [&] { return !question.asker || !question.asker->isConnected(); }, Timeout);
            return QStringLiteral("typed%1").arg(asked);
        }());
    });
    const QByteArray nonce = VLAskpassPromptServer::nonce().toUtf8();
    const QByteArray question = nonce + " late-1\n" + QByteArray("Password for 'https://me@example.com':").toBase64() + '\n';
    {
        QString failure;
        const auto helper = KDSocketConnection::connectToPath(VLAskpassPromptServer::socketPath(), Timeout, &failure);
        ASSERT_TRUE(helper) << failure.toStdString();
        helper->write(question);
        ASSERT_TRUE(helper->waitForBytesWritten(Timeout));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && sawTheHelperGo; }, Timeout));
    QTest::qWait(0);
    EXPECT_EQ(QByteArray::fromBase64(answerTo({question}).trimmed()), "typed2")
        << "the late answer was kept for the session";
    EXPECT_EQ(asked, 2);
    server.setPromptHandler({});
}
