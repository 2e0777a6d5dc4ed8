#pragma once

#include "Error.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class FileLock;
class KDSocketConnection;
class KDSocketServer;

// Hands the arguments of a second launch to the instance already running, over a local socket in
// the user's runtime folder that only the user can open. The running instance is the process that
// holds the lock file beside the socket; it checks every message before it acts on it. Socket and
// lock are named after the folder of the store, so that launches with another store (another HOME
// or XDG_DATA_HOME) sharing the runtime folder run as instances of their own.
class VLInstanceChannel : public QObject {
    Q_OBJECT
public:
    using ArgumentsHandler =
        std::function<void(const QStringList& arguments, const QString& workingDirectory)>;

    static QString socketPath(const QString& runtimeFolder, const QString& dataFolder);
    static QString lockPath(const QString& runtimeFolder, const QString& dataFolder);
    // Of this process's runtime folder and store.
    static QString socketPath();
    static QString lockPath();
    // True when a running instance has taken the arguments, in messages of as many as it takes;
    // its handler gets them all at once, as a launch's.
    static bool forwardArguments(const QStringList& arguments, const QString& workingDirectory);
    // Arguments of a message; none when the message is malformed or too large.
    static std::optional<std::pair<QStringList, QString>> argumentsFromMessage(const QByteArray& message);

    explicit VLInstanceChannel(ArgumentsHandler handler, QObject* parent = nullptr);
    ~VLInstanceChannel() override;
    // Makes this process the running instance: true once it holds the lock and listens. False
    // without an error while another process holds the lock; with one when neither can be had.
    bool listen(ErrorPtr* error);

private:
    static QString channelName(const QString& dataFolder);
    // The messages of a launch of several name it, and say whether more follow: the instance holds
    // their arguments until the last.
    static bool forwardMessage(const QStringList& arguments, const QString& workingDirectory,
                               const QString& launch, bool continues);
    static std::pair<QString, bool> launchOfMessage(const QByteArray& message);
    void acceptConnections();
    void readMessage(KDSocketConnection* socket);
    void deliverHeldArguments(const QString& launch);
    std::unique_ptr<FileLock> m_lock;
    KDSocketServer* m_server;
    ArgumentsHandler m_handler;
    int m_connectionCount = 0;
    // Of launches whose last message has not come yet: their arguments and working directory.
    QHash<QString, std::pair<QStringList, QString>> m_heldArguments;
};
