#pragma once

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

class QObject;
class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 and a port of its own, serving from its own thread, so that a
// client blocking the test's thread is answered. Each request, its body read by Content-Length,
// goes to the handler, whose reply is sent and the connection closed (kept open for the next
// request once keepConnectionsOpen was called); a reply marked silent is never answered. Over https it shows
// a self-signed certificate for 127.0.0.1 that `openssl req -x509` made for this server alone, which no
// authority vouches for.
class LoopbackHTTPServer {
public:
    enum class Scheme { HTTP, HTTPS };
    struct Request {
        QByteArray method;
        // The path and query as sent.
        QByteArray target;
        // The header lines as sent, joined by "\r\n".
        QByteArray headers;
        QByteArray body;
        // Which of the server's connections it came on, counted from 1 in the order accepted.
        int connection = 0;

        // The value of the first header of that name, compared without regard to case.
        QByteArray header(const QByteArray& name) const;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        bool silent = false;
        // Sent as given; a "Content-Type" replaces the default application/json.
        QList<std::pair<QByteArray, QByteArray>> headers;
        // The connection is closed without an answer, as by a server that went away after the
        // request arrived.
        bool closesWithoutAnswer = false;

        // How the answer to a request the server carried out is lost: the connection closed
        // before it, or a success whose body is cut short or is no JSON (a proxy's page).
        enum class Loss { None, Dropped, CutShort, NotJSON };
        // This reply with its answer lost that way; an empty body stays empty.
        Reply lost(Loss loss) const;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHTTPServer(Handler handler, Scheme scheme = Scheme::HTTP);
    ~LoopbackHTTPServer();
    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

    // "http://127.0.0.1:<port>", or https.
    QUrl url() const;
    // Replies from now on keep their connection open, as a server that allows persistent
    // connections does.
    void keepConnectionsOpen() { m_keepsConnectionsOpen = true; }
    // Connections from now on are closed as they come, before anything is read, as by a server that
    // turns callers away; the handler hears of none. A client of another protocol (ssh) sees the same.
    void closeConnectionsOnArrival() { m_closesConnectionsOnArrival = true; }
    // Each answer from now on leaves that long after its request came, as over a real network to a
    // hosting service; requests on other connections are answered meanwhile.
    void setAnswerDelay(int milliseconds) { m_answerDelay = milliseconds; }
    // When the last answer was sent, in nanoseconds of the steady clock; 0 before the first.
    qint64 lastAnswerTime() const { return m_lastAnswerTime; }
    QList<Request> requests() const;
    // The SHA-256 of the https certificate's DER public key; empty over http.
    QByteArray publicKeySHA256() const;

private:
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Reply& reply);

    Handler m_handler;
    Scheme m_scheme;
    QTemporaryDir m_certificateFolder;
    QSslConfiguration m_sslConfiguration;
    QThread m_thread;
    QObject* m_context = nullptr;
    quint16 m_port = 0;
    std::atomic<bool> m_keepsConnectionsOpen{false};
    std::atomic<bool> m_closesConnectionsOnArrival{false};
    std::atomic<int> m_answerDelay{0};
    std::atomic<qint64> m_lastAnswerTime{0};
    // Only the server's thread counts them.
    int m_connections = 0;
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
};
