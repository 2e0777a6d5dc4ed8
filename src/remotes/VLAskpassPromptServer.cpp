#include "VLAskpassPromptServer.h"

#include "Assert.h"
#include "KDSocketConnection.h"
#include "KDSocketServer.h"
#include "KDStringAdditions.h"

#include <QDeadlineTimer>
#include <QDir>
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
    const QString path = QDir(folder).filePath(name);
    if (!m_server->listenAtPath(path))
        return false;
    connect(m_server, &KDSocketServer::newConnection, this, [this] {
        while (KDSocketConnection* socket = m_server->nextPendingConnection()) {
            connect(socket, &KDSocketConnection::disconnected, socket, &QObject::deleteLater);
            connect(socket, &KDSocketConnection::readyRead, this, [this, socket] { answer(socket); });
        }
    });
    std::lock_guard lock(environmentMutex);
    listeningSocketPath = m_server->path();
    listeningNonce = KDUUIDString();
    return true;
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

std::optional<QString> VLAskpassPromptServer::takeKeptAnswer(const QString& session, const QString& prompt)
{
    std::erase_if(m_keptAnswers, [](const KeptAnswer& kept) { return kept.expiry.hasExpired(); });
    if (session.isEmpty())
        return std::nullopt;
    const auto kept = std::find_if(m_keptAnswers.begin(), m_keptAnswers.end(), [&](const KeptAnswer& each) {
        return each.session == session && each.prompt == prompt;
    });
    if (kept == m_keptAnswers.end())
        return std::nullopt;
    const QString answer = kept->answer;
    m_keptAnswers.erase(kept);
    return answer;
}

// A question is two lines: the nonce (and, after a space, the connection's prompt session), then
// the prompt in base64 (prompts span lines), followed by " keep" when the helper can keep the
// answer. The answer is one line, base64, empty for none, followed by " remember" when the helper
// is to keep it.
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
    question.canBeRemembered = promptLine.value(1) == "keep";
    std::optional<Answer> reply;
    if (!givenNonce.isEmpty() && givenNonce == nonce().toUtf8() && m_promptHandler) {
        // What the session's check was told serves its command; the keyring, if asked, has it already.
        if (const std::optional<QString> kept = takeKeptAnswer(session, question.prompt)) {
            reply = Answer(*kept);
        } else {
            reply = m_promptHandler(question);
            if (reply && !session.isEmpty())
                m_keptAnswers.push_back(
                    {session, question.prompt, reply->text, QDeadlineTimer(KeptAnswerMilliseconds)});
        }
    }
    QByteArray line = reply ? reply->text.toUtf8().toBase64() : QByteArray();
    if (reply && reply->remembers && question.canBeRemembered && !line.isEmpty())
        line += " remember";
    socket->write(line + '\n');
    socket->disconnectFromPeer();
}
