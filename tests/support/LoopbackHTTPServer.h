#pragma once

#include <QByteArray>
#include <QList>
#include <QThread>
#include <QUrl>
#include <functional>
#include <mutex>

class QObject;
class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 and a port of its own, serving from its own thread, so that a
// client blocking the test's thread is answered. Each request (no body) goes to the handler, whose
// reply is sent and the connection closed; a reply marked silent is never answered.
class LoopbackHTTPServer {
public:
    struct Request {
        QByteArray method;
        // The path and query as sent.
        QByteArray target;
        QByteArray headers;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        bool silent = false;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHTTPServer(Handler handler);
    ~LoopbackHTTPServer();
    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

    // "http://127.0.0.1:<port>".
    QUrl url() const;
    QList<Request> requests() const;

private:
    void serve(QTcpSocket* socket);

    Handler m_handler;
    QThread m_thread;
    QObject* m_context = nullptr;
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
};
