#include "VLInstanceChannel.h"

#include "VLAppErrors.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr qint64 MaximumMessageSize = 1024 * 1024;
constexpr qsizetype MaximumArgumentCount = 256;
constexpr int ConnectTimeout = 1000;
constexpr int ReplyTimeout = 5000;
const QByteArray Acknowledgement = QByteArrayLiteral("ok\n");

} // namespace

QString VLInstanceChannel::socketPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("Velto.socket"));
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
    , m_server(new QLocalServer(this))
    , m_handler(std::move(handler))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        }
    });
}

bool VLInstanceChannel::listen(ErrorPtr* error)
{
    const QString path = socketPath();
    if (m_server->listen(path))
        return true;
    // A socket file left by an instance that did not quit: nobody answers on it.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (!probe.waitForConnected(ConnectTimeout) && QLocalServer::removeServer(path) &&
            m_server->listen(path))
            return true;
    }
    setError(error, VLAppErrors::appErrorWithCode(
                        VLApplicationErrorCode::VLApplicationGenericError,
                        {{QString::fromLatin1(ErrorFilePathKey), path},
                         {QString::fromLatin1(ErrorFailureReasonKey), m_server->errorString()}}));
    return false;
}

void VLInstanceChannel::readMessage(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaximumMessageSize)
            socket->abort();
        return;
    }
    const auto message = argumentsFromMessage(socket->readLine(MaximumMessageSize + 1).trimmed());
    if (!message) {
        socket->abort();
        return;
    }
    socket->write(Acknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    m_handler(message->first, message->second);
}
