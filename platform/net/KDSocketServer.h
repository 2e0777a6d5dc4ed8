#pragma once

#include <QList>
#include <QObject>
#include <QString>

class KDSocketConnection;
class QSocketNotifier;

// Accepts stream connections on the thread's event loop: at a Unix-domain socket path only this
// user may open, or on 127.0.0.1 at a port the system chooses. One thread.
class KDSocketServer : public QObject {
    Q_OBJECT
public:
    explicit KDSocketServer(QObject* parent = nullptr);
    ~KDSocketServer() override;

    // The socket is made in a private folder beside the path, opened to its owner alone, then
    // renamed over the path: nobody else ever finds it open to them. Connections of other users
    // are closed unread.
    bool listenAtPath(const QString& path);
    bool listenOnLoopback();
    // Stops listening; the socket at the path goes too.
    void close();

    bool isListening() const { return m_descriptor >= 0; }
    QString path() const { return m_path; }
    quint16 port() const { return m_port; }
    QString errorString() const { return m_errorString; }

    // The next connection accepted, owned by the server until the caller gives it another parent;
    // null when none waits.
    KDSocketConnection* nextPendingConnection();

Q_SIGNALS:
    void newConnection();

private:
    bool startListening(int descriptor);
    void acceptConnections();
    bool fail(int error, int descriptor);

    int m_descriptor = -1;
    QSocketNotifier* m_notifier = nullptr;
    QString m_path;
    quint16 m_port = 0;
    QString m_errorString;
    QList<KDSocketConnection*> m_pendingConnections;
};
