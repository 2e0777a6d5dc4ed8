#include "VLAskpassPromptServer.h"

#include "Assert.h"
#include "KDSocketConnection.h"
#include "KDSocketServer.h"
#include "KDStringAdditions.h"
#include "VLAskpassRunAnswers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <mutex>

namespace {

std::mutex environmentMutex;
QString listeningSocketPath;
QString listeningNonce;

// Long enough for a clone that waits behind others; a session left unfinished asks again.
constexpr qint64 KeptAnswerMilliseconds = 10 * 60 * 1000;

} // namespace

struct VLAskpassPromptServer::KeptAnswer {
    QString session;
    // The run the user answered for: one that asks the same again was refused it.
    QString run;
    QString prompt;
    QString answer;
    QDeadlineTimer expiry;
};

VLAskpassPromptServer& VLAskpassPromptServer::sharedServer()
{
    static VLAskpassPromptServer* server = new VLAskpassPromptServer;
    return *server;
}

VLAskpassPromptServer::VLAskpassPromptServer() = default;

VLAskpassPromptServer::~VLAskpassPromptServer() = default;

bool VLAskpassPromptServer::start()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_server)
        return m_server->isListening();
    // Only this user may connect; the nonce keeps out whoever else might reach the path.
    m_server = new KDSocketServer(this);
    // A socket's path must stay under about a hundred bytes: the user's runtime folder, else /tmp.
    const QString name = QStringLiteral("velto-askpass-%1").arg(KDUUIDString());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder =
        !runtime.isEmpty() && runtime.size() + name.size() < 100 ? runtime : QStringLiteral("/tmp");
    removeAbandonedSockets(folder);
    const QString path = QDir(folder).filePath(name);
    if (!m_server->listenAtPath(path))
        return false;
    // The socket goes with the application; no git runs after the quit to ask through it.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        {
            std::lock_guard lock(environmentMutex);
            listeningSocketPath.clear();
            listeningNonce.clear();
        }
        m_server->close();
    });
    connect(m_server, &KDSocketServer::newConnection, this, [this] {
        while (KDSocketConnection* socket = m_server->nextPendingConnection()) {
            connect(socket, &KDSocketConnection::disconnected, socket, &QObject::deleteLater);
            connect(socket, &KDSocketConnection::readyRead, this, [this, socket] { answer(socket); });
        }
    });
    // Only a git that could ask (its environment names this socket) has answers to decide on.
    GitRunner::setRunEndObserver([](const GitRunRequest& request, const GitRunResult& result) {
        VLAskpassRunAnswers::sharedAnswers().runDidEnd(request, result);
    });
    std::lock_guard lock(environmentMutex);
    listeningSocketPath = m_server->path();
    listeningNonce = KDUUIDString();
    return true;
}

void VLAskpassPromptServer::removeAbandonedSockets(const QString& folder)
{
    // Left by a Velto that was killed: nobody listens there, so no git can be asking through it.
    // Matched by prefix: a name filter is a wildcard pattern that QDir compiles with PCRE2's JIT at
    // every start, half a megabyte of its code resident for one pattern.
    QDirIterator entries(folder, QDir::System);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (entries.fileName().startsWith(u"velto-askpass-") && KDSocketConnection::isAbandonedSocket(path))
            QFile::remove(path);
    }
}

QString VLAskpassPromptServer::socketPath()
{
    std::lock_guard lock(environmentMutex);
    return listeningSocketPath;
}

QString VLAskpassPromptServer::nonce()
{
    std::lock_guard lock(environmentMutex);
    return listeningNonce;
}

void VLAskpassPromptServer::forgetAnswersOfSession(const QString& session)
{
    VL_ASSERT_MAIN_THREAD();
    std::erase_if(m_keptAnswers, [&](const KeptAnswer& kept) { return kept.session == session; });
}

std::optional<QString> VLAskpassPromptServer::takeKeptAnswer(const QString& session, const QString& run,
                                                             const QString& prompt)
{
    std::erase_if(m_keptAnswers, [](const KeptAnswer& kept) { return kept.expiry.hasExpired(); });
    if (session.isEmpty())
        return std::nullopt;
    const auto kept = std::find_if(m_keptAnswers.begin(), m_keptAnswers.end(), [&](const KeptAnswer& each) {
        return each.session == session && each.prompt == prompt && (run.isEmpty() || each.run != run);
    });
    if (kept == m_keptAnswers.end())
        return std::nullopt;
    const QString answer = kept->answer;
    m_keptAnswers.erase(kept);
    return answer;
}

// A question is two lines: the nonce (and, after a space, the connection's prompt session), then
// the prompt in base64 (prompts span lines). Where the run has a name, the prompt is followed by
// " keep" (the answer has a place in the keyring, which holds nothing there), " stored" (it holds a
// secret there) or " none", the place (base64 of its keychain URL, account and service, each ended
// by a NUL; "-" for none), the run's name, the server (base64 of its URL), the folder git runs in
// (base64) and the process ID of the ssh or git that asks. The answer is one line: base64, empty
// for none; to a " stored" question "=" when the helper is to answer with the keyring's secret.
void VLAskpassPromptServer::answer(KDSocketConnection* socket)
{
    // Both lines may come in more than one piece: nothing is read before the second is whole.
    if (socket->peek().count('\n') < 2)
        return;
    const QList<QByteArray> first = socket->readLine().trimmed().split(' ');
    const QByteArray givenNonce = first.value(0);
    const QString session = QString::fromUtf8(first.value(1));
    const QList<QByteArray> promptLine = socket->readLine().trimmed().split(' ');
    Question question;
    question.prompt = QString::fromUtf8(QByteArray::fromBase64(promptLine.value(0)));
    const QByteArray placeUse = promptLine.value(1);
    const QList<QByteArray> placeFields = QByteArray::fromBase64(promptLine.value(2)).split('\0');
    const VLAskpassRunAnswers::Place place{QUrl(QString::fromUtf8(placeFields.value(0))),
                                           QString::fromUtf8(placeFields.value(1)),
                                           QString::fromUtf8(placeFields.value(2))};
    const QString run = QString::fromUtf8(promptLine.value(3));
    question.server = QUrl(QString::fromUtf8(QByteArray::fromBase64(promptLine.value(4))));
    question.workingDirectory = QString::fromUtf8(QByteArray::fromBase64(promptLine.value(5)));
    const VLAskpassRunAnswers::Asker askedBy{run, QString::fromLatin1(promptLine.value(6))};
    question.asker = socket;
    question.canBeRemembered = (placeUse == "keep" || placeUse == "stored") && placeFields.size() == 4 &&
                               !run.isEmpty() && !place.account.isEmpty();
    const QPointer<KDSocketConnection> asker(socket);
    // A helper that stopped waiting while the user was asked has disconnected, and its socket is
    // gone: nobody is left to take the answer.
    const auto send = [asker](const QByteArray& line) {
        if (!asker || !asker->isConnected())
            return;
        asker->write(line + '\n');
        asker->disconnectFromPeer();
    };
    VLAskpassRunAnswers& runAnswers = VLAskpassRunAnswers::sharedAnswers();
    const bool isOwnHelper = !givenNonce.isEmpty() && givenNonce == nonce().toUtf8();
    if (!isOwnHelper || runAnswers.wasDeclinedByUser(run) || !m_promptHandler) {
        // The user said no once for the run: git-svn, told no by GIT_ASKPASS, asks SSH_ASKPASS the
        // same, then goes on to its next question.
        send({});
        return;
    }
    if (placeUse == "stored" && question.canBeRemembered && runAnswers.mayUseStoredSecret(askedBy, place)) {
        send("=");
        return;
    }
    question.wasStoredAnswerRefused = placeUse == "stored" && runAnswers.wasRefused(place);
    question.wasEarlierAnswerRefused = runAnswers.wasAnswered(askedBy, question.prompt);
    askUser(session, run, question, [send, asker, askedBy, place, question](std::optional<Answer> reply) {
        if (!asker || !asker->isConnected())
            return;
        VLAskpassRunAnswers& answers = VLAskpassRunAnswers::sharedAnswers();
        QByteArray line;
        if (reply) {
            line = reply->text.toUtf8().toBase64();
            answers.wasGivenAnswer(askedBy, question.prompt);
            if (question.prompt.contains(QLatin1String("password"), Qt::CaseInsensitive))
                answers.userTypedPasswordInRun(askedBy.run);
            if (reply->remembers && question.canBeRemembered)
                answers.keepUntilRunSucceeds(askedBy.run, place, reply->text);
        } else {
            answers.userDeclinedQuestionOfRun(askedBy.run);
        }
        send(line);
    });
}

void VLAskpassPromptServer::askUser(const QString& session, const QString& run, const Question& question,
                                    Reply reply)
{
    // What the session's check was told serves its command; the keyring, if asked, has it already.
    // A run that asks its own question again (ssh after a wrong passphrase or password) was
    // refused the answer: it is never sent again, and the user's next one replaces it.
    if (const std::optional<QString> kept = takeKeptAnswer(session, run, question.prompt)) {
        reply(Answer(*kept));
        return;
    }
    m_promptHandler(question,
                    [this, session, run, question, reply = std::move(reply)](std::optional<Answer> answer) {
                        if (answer && !session.isEmpty() && question.asker && question.asker->isConnected()) {
                            std::erase_if(m_keptAnswers, [&](const KeptAnswer& kept) {
                                return kept.session == session && kept.prompt == question.prompt;
                            });
                            m_keptAnswers.push_back({session, run, question.prompt, answer->text,
                                                     QDeadlineTimer(KeptAnswerMilliseconds)});
                        }
                        reply(std::move(answer));
                    });
}
