#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

// One end of a stream socket (Unix-domain, or TCP on the loopback) driven by the thread's event
// loop, or by the blocking waits where no loop runs yet. Qt's network module would serve, but it
// brings Kerberos, proxy and TLS libraries to every start for two local sockets. Once it is
// closed, for whatever reason, it emits disconnected() once. One thread.
class KDSocketConnection : public QObject {
    Q_OBJECT
public:
    // Connects to the Unix-domain socket at the path, waiting up to the timeout for room in its
    // queue; none, with the reason, when nobody listens there.
    static std::unique_ptr<KDSocketConnection> connectToPath(const QString& path, int timeoutMilliseconds,
                                                             QString* failure);

    // A socket file nobody listens at any more (its server ended without removing it): connecting
    // is refused. A busy server's full queue is not that.
    static bool isAbandonedSocket(const QString& path);

    // Takes the connected, non-blocking descriptor.
    explicit KDSocketConnection(int descriptor, QObject* parent = nullptr);
    ~KDSocketConnection() override;

    bool isConnected() const { return m_descriptor >= 0; }
    qint64 bytesAvailable() const { return m_readBuffer.size(); }
    bool canReadLine() const { return m_readBuffer.contains('\n'); }
    // What waits to be read, left there.
    QByteArray peek() const { return m_readBuffer; }
    // Up to and with the line end, at most maximumSize bytes (0: no limit).
    QByteArray readLine(qint64 maximumSize = 0);
    QByteArray readAll();
    // Reading from the peer stops while this much waits unread; 0 for no limit.
    void setReadBufferSize(qint64 size);

    void write(const QByteArray& data);
    // Closes once all that was written has gone out.
    void disconnectFromPeer();
    // Closes now; what was not sent is dropped.
    void abort();

    // For a process without a running event loop: true once all written has gone out, or once
    // more has arrived to read; false on timeout or when the connection ends.
    bool waitForBytesWritten(int timeoutMilliseconds);
    bool waitForReadyRead(int timeoutMilliseconds);

Q_SIGNALS:
    void readyRead();
    void disconnected();

private:
    struct Read {
        qint64 bytes = 0;
        bool hasEnded = false;
    };
    Read readFromPeer();
    void writeToPeer();
    void updateNotifiers();
    void close();

    int m_descriptor;
    QSocketNotifier* m_readNotifier;
    QSocketNotifier* m_writeNotifier;
    QByteArray m_readBuffer;
    QByteArray m_writeBuffer;
    qint64 m_readBufferSize = 0;
    bool m_isDisconnecting = false;
};
