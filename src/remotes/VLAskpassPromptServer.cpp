#include "VLAskpassPromptServer.h"

#include "Assert.h"
#include "KDSocketConnection.h"
#include "KDSocketServer.h"
#include "KDStringAdditions.h"

#include <QDir>
#include <mutex>

namespace {

std::mutex environmentMutex;
QString listeningSocketPath;
QString listeningNonce;

} // namespace

VLAskpassPromptServer& VLAskpassPromptServer::sharedServer()
{
    static VLAskpassPromptServer* server = new VLAskpassPromptServer;
    return *server;
}

VLAskpassPromptServer::VLAskpassPromptServer() = default;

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

// A question is two lines: the nonce, then the prompt in base64 (prompts span lines), followed by
// " keep" when the helper can keep the answer. The answer is one line, base64, empty for none,
// followed by " remember" when the helper is to keep it.
void VLAskpassPromptServer::answer(KDSocketConnection* socket)
{
    // Both lines may come in more than one piece: nothing is read before the second is whole.
    if (socket->peek().count('\n') < 2)
        return;
    const QByteArray givenNonce = socket->readLine().trimmed();
    const QList<QByteArray> promptLine = socket->readLine().trimmed().split(' ');
    Question question;
    question.prompt = QString::fromUtf8(QByteArray::fromBase64(promptLine.value(0)));
    question.canBeRemembered = promptLine.value(1) == "keep";
    std::optional<Answer> reply;
    if (!givenNonce.isEmpty() && givenNonce == nonce().toUtf8() && m_promptHandler)
        reply = m_promptHandler(question);
    QByteArray line = reply ? reply->text.toUtf8().toBase64() : QByteArray();
    if (reply && reply->remembers && question.canBeRemembered && !line.isEmpty())
        line += " remember";
    socket->write(line + '\n');
    socket->disconnectFromPeer();
}
