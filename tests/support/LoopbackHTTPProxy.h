#pragma once

#include <QByteArray>
#include <QThread>
#include <QUrl>
#include <atomic>

class QObject;
class QTcpSocket;

// A forwarding HTTP proxy on 127.0.0.1 and a port of its own, serving from its own thread, that
// asks for Basic authentication with one user and password: a request without them is answered
// 407 and its connection closed; one with them is sent on to the server its absolute address names,
// one request a connection, and the answer relayed back. No CONNECT: plain http only.
class LoopbackHTTPProxy {
public:
    LoopbackHTTPProxy(QByteArray user, QByteArray password);
    ~LoopbackHTTPProxy();
    LoopbackHTTPProxy(const LoopbackHTTPProxy&) = delete;
    LoopbackHTTPProxy& operator=(const LoopbackHTTPProxy&) = delete;

    // "http://127.0.0.1:<port>".
    QUrl url() const;
    // Requests let through with the right credentials, and those refused (none or wrong ones).
    int forwardedRequests() const { return m_forwarded; }
    int refusedRequests() const { return m_refused; }

private:
    void serve(QTcpSocket* client);

    const QByteArray m_credentials;
    QThread m_thread;
    QObject* m_context = nullptr;
    quint16 m_port = 0;
    std::atomic<int> m_forwarded{0};
    std::atomic<int> m_refused{0};
};
