#include "VLAskpassPromptServer.h"

#include "Assert.h"
#include "KDStringAdditions.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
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
    m_server = new QLocalServer(this);
    // Only this user may connect; the nonce keeps out whoever else might reach the path.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket's path must stay under about a hundred bytes: the user's runtime folder, else /tmp.
    const QString name = QStringLiteral("velto-askpass-%1").arg(KDUUIDString());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder =
        !runtime.isEmpty() && runtime.size() + name.size() < 100 ? runtime : QStringLiteral("/tmp");
    const QString path = QDir(folder).filePath(name);
    if (!m_server->listen(path))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
    std::lock_guard lock(environmentMutex);
    listeningSocketPath = m_server->fullServerName();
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

// A question is two lines: the nonce, then the prompt in base64 (prompts span lines). The answer
// is one line, base64, empty for none.
void VLAskpassPromptServer::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine())
        return;
    const QByteArray givenNonce = socket->readLine().trimmed();
    if (!socket->canReadLine())
        return;
    const QString prompt = QString::fromUtf8(QByteArray::fromBase64(socket->readLine().trimmed()));
    std::optional<QString> reply;
    if (!givenNonce.isEmpty() && givenNonce == nonce().toUtf8() && m_promptHandler)
        reply = m_promptHandler(prompt);
    socket->write((reply ? reply->toUtf8().toBase64() : QByteArray()) + '\n');
    socket->flush();
    socket->disconnectFromServer();
}
