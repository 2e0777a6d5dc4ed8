#pragma once

#include "Error.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QLocalServer;
class QLocalSocket;

// Hands the arguments of a second launch to the instance already running, over a local socket in
// the user's runtime folder that only the user can open. The running instance checks every
// message before it acts on it.
class VLInstanceChannel : public QObject {
    Q_OBJECT
public:
    using ArgumentsHandler =
        std::function<void(const QStringList& arguments, const QString& workingDirectory)>;

    static QString socketPath();
    // True when a running instance has taken the arguments.
    static bool forwardArguments(const QStringList& arguments, const QString& workingDirectory);
    // Arguments of a message; none when the message is malformed or too large.
    static std::optional<std::pair<QStringList, QString>> argumentsFromMessage(const QByteArray& message);

    explicit VLInstanceChannel(ArgumentsHandler handler, QObject* parent = nullptr);
    bool listen(ErrorPtr* error);

private:
    void readMessage(QLocalSocket* socket);
    QLocalServer* m_server;
    ArgumentsHandler m_handler;
};
