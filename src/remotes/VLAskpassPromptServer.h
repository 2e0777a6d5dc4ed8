#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class KDSocketConnection;
class KDSocketServer;

// The private socket through which the askpass helper of a running git asks Velto what the
// keychain cannot answer: a host key to confirm, a password nobody stored. The socket's path and
// a nonce go to git in the environment; a question without the nonce, or with no one to ask, is
// answered with nothing, which the helper takes for "no". Main thread only.
class VLAskpassPromptServer : public QObject {
    Q_OBJECT
public:
    struct Question {
        // As ssh or git wrote it.
        QString prompt;
        // The answer can be kept in the keyring: the password of the connection's own keychain
        // URL, or the passphrase of the connection's key.
        bool canBeRemembered = false;
        // The keyring holds an answer there, which the server refused.
        bool wasStoredAnswerRefused = false;
        // The ssh or git that asks asked this before and was answered: ssh's way of refusing a wrong
        // passphrase or password.
        bool wasEarlierAnswerRefused = false;
        // The server the connection reaches (scheme, host, port), when the helper knows it.
        QUrl server;
        // The folder git runs in: a repository's command asks over that repository's window.
        QString workingDirectory;
        // The helper's connection: it disconnects when the helper stops waiting (git gave up, or
        // the helper's own time ran out), and the question is then moot.
        QPointer<KDSocketConnection> asker;
    };
    struct Answer {
        Answer(QString text, bool remembers = false)
            : text(std::move(text))
            , remembers(remembers)
        {
        }
        QString text;
        // Kept in the keyring, where the helper looks the next time, once git succeeded with it.
        bool remembers = false;
    };
    // Given the answer to print, or none, once: the user answers while every window goes on, and
    // the git that asked waits on its own thread.
    using Reply = std::function<void(std::optional<Answer> answer)>;
    using PromptHandler = std::function<void(const Question& question, Reply reply)>;

    static VLAskpassPromptServer& sharedServer();

    // Starts listening on first call; the variables stay empty when it cannot listen.
    bool start();
    void setPromptHandler(PromptHandler handler) { m_promptHandler = std::move(handler); }

    // For the environment of remote commands, on any thread: empty until the shared server listens.
    static QString socketPath();
    static QString nonce();

    // What the user answered under a prompt session (a connection's promptSessionIdentifier) is
    // given once more, in place of asking again, to the same prompt of that session within ten
    // minutes, never to the run that was given it (one that asks again was refused it). Forgotten
    // when the answer may have been wrong or the session's work is over.
    void forgetAnswersOfSession(const QString& session);

private:
    struct KeptAnswer;

    VLAskpassPromptServer();
    ~VLAskpassPromptServer() override;
    static void removeAbandonedSockets(const QString& folder);
    void answer(KDSocketConnection* socket);
    void askUser(const QString& session, const QString& run, const Question& question, Reply reply);
    std::optional<QString> takeKeptAnswer(const QString& session, const QString& run, const QString& prompt);

    KDSocketServer* m_server = nullptr;
    PromptHandler m_promptHandler;
    std::vector<KeptAnswer> m_keptAnswers;
};
