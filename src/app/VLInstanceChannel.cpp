#include "VLInstanceChannel.h"

#include "FileLock.h"
#include "VLAppErrors.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr qint64 MaximumMessageSize = 1024 * 1024;
constexpr qsizetype MaximumArgumentCount = 256;
constexpr int ConnectTimeout = 1000;
constexpr int ReplyTimeout = 5000;
// A sender writes its one message at once; an idle or slow one only holds a descriptor and memory.
constexpr int ConnectionTimeout = 3000;
constexpr int MaximumConnectionCount = 16;
const QByteArray Acknowledgement = QByteArrayLiteral("ok\n");

} // namespace

QString VLInstanceChannel::socketPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("Velto.socket"));
}

QString VLInstanceChannel::lockPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("Velto.lock"));
}

bool VLInstanceChannel::forwardArguments(const QStringList& arguments, const QString& workingDirectory)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(ConnectTimeout))
        return false;
    const QJsonObject message{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                              {QStringLiteral("workingDirectory"), workingDirectory}};
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(ReplyTimeout))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(ReplyTimeout))
            return false;
    }
    return socket.readLine() == Acknowledgement;
}

std::optional<std::pair<QStringList, QString>>
VLInstanceChannel::argumentsFromMessage(const QByteArray& message)
{
    if (message.size() > MaximumMessageSize)
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(message, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue arguments = document.object().value(QStringLiteral("arguments"));
    const QJsonValue workingDirectory = document.object().value(QStringLiteral("workingDirectory"));
    if (!arguments.isArray() || arguments.toArray().size() > MaximumArgumentCount ||
        !workingDirectory.isString() || !QDir::isAbsolutePath(workingDirectory.toString()))
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& argument : arguments.toArray()) {
        if (!argument.isString())
            return std::nullopt;
        list.append(argument.toString());
    }
    return std::make_pair(list, workingDirectory.toString());
}

VLInstanceChannel::VLInstanceChannel(ArgumentsHandler handler, QObject* parent)
    : QObject(parent)
    , m_lock(std::make_unique<FileLock>(lockPath()))
    , m_server(new QLocalServer(this))
    , m_handler(std::move(handler))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &VLInstanceChannel::acceptConnections);
}

VLInstanceChannel::~VLInstanceChannel()
{
    // The socket goes before the lock, so that a launch that wins the lock next finds no socket.
    m_server->close();
}

bool VLInstanceChannel::listen(ErrorPtr* error)
{
    const QString path = socketPath();
    const auto fail = [&](const QString& failedPath, const QString& reason) {
        setError(error,
                 VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                               {{QString::fromLatin1(ErrorFilePathKey), failedPath},
                                                {QString::fromLatin1(ErrorFailureReasonKey), reason}}));
        return false;
    };
    // The lock elects the instance: binding the socket cannot, since the server binds elsewhere and
    // renames over the path, which never fails for a socket that is in use.
    switch (m_lock->tryLock()) {
    case FileLock::Result::Locked:
        break;
    case FileLock::Result::HeldElsewhere:
        setError(error, nullptr);
        return false;
    case FileLock::Result::Failed:
        return fail(m_lock->path(), m_lock->errorString());
    }
    // Whatever lies at the path was left by an instance that is gone.
    QLocalServer::removeServer(path);
    if (m_server->listen(path))
        return true;
    return fail(path, m_server->errorString());
}

void VLInstanceChannel::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_connectionCount >= MaximumConnectionCount) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connectionCount;
        connect(socket, &QObject::destroyed, this, [this] { --m_connectionCount; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        // Qt then stops reading from a sender once a whole message's worth waits unread.
        socket->setReadBufferSize(MaximumMessageSize + 1);
        QTimer::singleShot(ConnectionTimeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

void VLInstanceChannel::readMessage(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaximumMessageSize) {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    const auto message = argumentsFromMessage(socket->readLine(MaximumMessageSize + 1).trimmed());
    if (!message) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->write(Acknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    m_handler(message->first, message->second);
}
