#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class KDSocketConnection;
class KDSocketServer;

// The private socket through which the askpass helper of a running git asks Velto what the
// keychain cannot answer: a host key to confirm, a password nobody stored. The socket's path and
// a nonce go to git in the environment; a question without the nonce, or with no one to ask, is
// answered with nothing, which the helper takes for "no". Main thread only.
class VLAskpassPromptServer : public QObject {
    Q_OBJECT
public:
    // The prompt as ssh or git wrote it; the answer to print, or none.
    using PromptHandler = std::function<std::optional<QString>(const QString& prompt)>;

    static VLAskpassPromptServer& sharedServer();

    // Starts listening on first call; the variables stay empty when it cannot listen.
    bool start();
    void setPromptHandler(PromptHandler handler) { m_promptHandler = std::move(handler); }

    // For the environment of remote commands, on any thread: empty until the shared server listens.
    static QString socketPath();
    static QString nonce();

private:
    VLAskpassPromptServer();
    void answer(KDSocketConnection* socket);

    KDSocketServer* m_server = nullptr;
    PromptHandler m_promptHandler;
};
