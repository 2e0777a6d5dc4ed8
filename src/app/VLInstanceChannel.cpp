/*
 * Lets a later launch hand its items to the instance that already runs for the same data folder.
 * The sending side connects to a socket, writes one line of JSON per part and waits for the
 * acknowledgement. The receiving side holds a lock for as long as it listens, checks each line and
 * passes the items to its handler, after joining the parts of a long launch. Both sides derive the
 * socket's name from the data folder, so instances with different data do not meet.
 */
#include "VLInstanceChannel.h"

#include "FileLock.h"
#include "KDEnvironment.h"
#include "KDSocketConnection.h"
#include "KDSocketServer.h"
#include "VLAppErrors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

namespace {

constexpr qint64 MaximumMessageSize = 1024 * 1024;
// Used on both sides: forwardArguments() splits by it and argumentsFromMessage() refuses more, so
// the two must change together.
constexpr qsizetype MaximumArgumentCount = 256;
constexpr int ConnectTimeout = 1000;
constexpr int ReplyTimeout = 5000;
// A sender writes its one message at once; an idle or slow one only holds a descriptor and memory.
constexpr int ConnectionTimeout = 3000;
// Bounds both the open connections and the launches held while their further parts are awaited.
constexpr int MaximumConnectionCount = 16;
const QByteArray Acknowledgement = QByteArrayLiteral("ok\n");

} // namespace

QString VLInstanceChannel::socketPath(const QString& runtimeFolder, const QString& dataFolder)
{
    return QDir(runtimeFolder).filePath(channelName(dataFolder) + QStringLiteral(".socket"));
}

QString VLInstanceChannel::lockPath(const QString& runtimeFolder, const QString& dataFolder)
{
    return QDir(runtimeFolder).filePath(channelName(dataFolder) + QStringLiteral(".lock"));
}

QString VLInstanceChannel::socketPath()
{
    return socketPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                      KDApplicationDataDirectory());
}

QString VLInstanceChannel::lockPath()
{
    return lockPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), KDApplicationDataDirectory());
}

QString VLInstanceChannel::channelName(const QString& dataFolder)
{
    // A name the runtime folder's length limit for sockets always allows, whatever the folder.
    const QByteArray folder = QDir::cleanPath(QDir(dataFolder).absolutePath()).toUtf8();
    // The path is made absolute and cleaned first, so "data" and "data/" give the same name;
    // symbolic links are not resolved. The name is "Velto-" and 16 hex digits, 22 characters
    // before the suffix.
    return QStringLiteral("Velto-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
}

// With 600 arguments the parts hold 256, 256 and 88, share one launch identifier, and only the
// last says that nothing continues. Up to 256 go as one message without an identifier. Stops at
// the first part that fails, though earlier parts may already have been taken.
bool VLInstanceChannel::forwardArguments(const QStringList& arguments, const QString& workingDirectory)
{
    // A message of more items than the instance takes was refused whole, and the launch said the
    // instance did not answer. The parts are one launch's for the instance, which had opened a
    // window for each.
    const QString launch = arguments.size() > MaximumArgumentCount
                               ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                               : QString();
    qsizetype start = 0;
    // The body runs once even for an empty list, so a launch without items still reaches the
    // instance.
    do {
        const bool continues = start + MaximumArgumentCount < arguments.size();
        if (!forwardMessage(arguments.mid(start, MaximumArgumentCount), workingDirectory, launch, continues))
            return false;
        start += MaximumArgumentCount;
    } while (start < arguments.size());
    return true;
}

// Blocks the caller and opens a connection of its own for each message, since the receiver closes
// it after one. False also when no instance listens.
bool VLInstanceChannel::forwardMessage(const QStringList& arguments, const QString& workingDirectory,
                                       const QString& launch, bool continues)
{
    QString failure;
    const std::unique_ptr<KDSocketConnection> socket =
        KDSocketConnection::connectToPath(socketPath(), ConnectTimeout, &failure);
    if (!socket)
        return false;
    QJsonObject message{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                        {QStringLiteral("workingDirectory"), workingDirectory}};
    if (!launch.isEmpty()) {
        message.insert(QStringLiteral("launch"), launch);
        message.insert(QStringLiteral("continues"), continues);
    }
    // The newline marks the end of the message. Compact JSON holds no other, as line breaks inside
    // strings are escaped.
    socket->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    if (!socket->waitForBytesWritten(ReplyTimeout))
        return false;
    // The reply may come in pieces, so this waits for a whole line. The time limit applies to each
    // wait, not to their sum.
    while (!socket->canReadLine()) {
        if (!socket->waitForReadyRead(ReplyTimeout))
            return false;
    }
    return socket->readLine() == Acknowledgement;
}

// Accepts a message as a whole or not at all: a single argument that is not a string refuses it.
// An empty list is valid. The working directory must be absolute, since a relative one would
// depend on the receiving process's own folder.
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

// Meant for a message that argumentsFromMessage() has accepted, as it does not report parse
// errors. Without the two keys it gives an empty identifier and false, which marks a message that
// stands alone. The cut at 64 characters bounds the key kept in memory; the identifiers sent here
// have 36.
std::pair<QString, bool> VLInstanceChannel::launchOfMessage(const QByteArray& message)
{
    const QJsonObject object = QJsonDocument::fromJson(message).object();
    const QJsonValue launch = object.value(QStringLiteral("launch"));
    return {launch.isString() ? launch.toString().left(64) : QString(),
            object.value(QStringLiteral("continues")).toBool()};
}

// Only creates the lock and the server; neither is in use until listen() is called.
VLInstanceChannel::VLInstanceChannel(ArgumentsHandler handler, QObject* parent)
    : QObject(parent)
    , m_lock(std::make_unique<FileLock>(lockPath()))
    , m_server(new KDSocketServer(this))
    , m_handler(std::move(handler))
{
    connect(m_server, &KDSocketServer::newConnection, this, &VLInstanceChannel::acceptConnections);
}

VLInstanceChannel::~VLInstanceChannel()
{
    // The socket goes before the lock, so that a launch that wins the lock next finds no socket.
    m_server->close();
}

// Has to take the lock before it touches the socket's path, because removing the file first could
// cut off a running instance.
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
        // False with a null error means that another instance runs, which lets the caller tell
        // this from a real failure.
        setError(error, nullptr);
        return false;
    case FileLock::Result::Failed:
        return fail(m_lock->path(), m_lock->errorString());
    }
    // Whatever lies at the path was left by an instance that is gone.
    QFile::remove(path);
    if (m_server->listenAtPath(path))
        return true;
    return fail(path, m_server->errorString());
}

void VLInstanceChannel::acceptConnections()
{
    // Takes all the waiting connections, since one signal may stand for several.
    while (KDSocketConnection* socket = m_server->nextPendingConnection()) {
        if (m_connectionCount >= MaximumConnectionCount) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connectionCount;
        // Counts down when the object is destroyed, so that a disconnection, a refused message and
        // a timeout all free the place exactly once.
        connect(socket, &QObject::destroyed, this, [this] { --m_connectionCount; });
        connect(socket, &KDSocketConnection::disconnected, socket, &QObject::deleteLater);
        connect(socket, &KDSocketConnection::readyRead, this, [this, socket] { readMessage(socket); });
        // Reading from a sender then stops once a whole message's worth waits unread.
        socket->setReadBufferSize(MaximumMessageSize + 1);
        // Runs from the time of acceptance and is not extended by arriving data. With the socket
        // as its context, the timer lapses if the socket is deleted sooner.
        QTimer::singleShot(ConnectionTimeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

void VLInstanceChannel::readMessage(KDSocketConnection* socket)
{
    // The signal can come with part of a line. The bytes then stay in the buffer until more
    // arrive, unless they already exceed the largest message.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaximumMessageSize) {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    // The extra byte leaves room for the newline after a message of the full size.
    const QByteArray line = socket->readLine(MaximumMessageSize + 1).trimmed();
    const auto message = argumentsFromMessage(line);
    if (!message) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Acknowledged before the handler runs, so the sender does not wait for the opening. The reply
    // says that the message was accepted, not that its items could be opened.
    socket->write(Acknowledgement);
    socket->disconnectFromPeer();
    const auto [launch, continues] = launchOfMessage(line);
    // Goes to the handler even with an empty list, unlike a held launch.
    if (launch.isEmpty()) {
        m_handler(message->first, message->second);
        return;
    }
    // A launch that stops sending, or too many at once, still gets what it sent handed over.
    if (!m_heldArguments.contains(launch) && m_heldArguments.size() >= MaximumConnectionCount)
        deliverHeldArguments(m_heldArguments.cbegin().key());
    // The first part creates an empty entry here. For the launch of 600 items the list grows to
    // 256, 512 and 600 before it is delivered.
    auto& held = m_heldArguments[launch];
    held.first += message->first;
    held.second = message->second;
    if (!continues)
        deliverHeldArguments(launch);
    else
        QTimer::singleShot(ConnectionTimeout, this,
                           [this, launch = launch] { deliverHeldArguments(launch); });
}

void VLInstanceChannel::deliverHeldArguments(const QString& launch)
{
    // Taking the entry out makes a second call harmless: a timer left from an earlier part finds
    // nothing once the launch was delivered, and the handler is not called.
    const auto held = m_heldArguments.take(launch);
    if (!held.first.isEmpty())
        m_handler(held.first, held.second);
}
