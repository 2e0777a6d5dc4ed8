/*
 * Both listen calls drop any earlier listening socket, set up a new one and hand its descriptor to
 * startListening, whose notifier runs acceptConnections when clients wait. Accepted descriptors
 * become connection objects in a queue that nextPendingConnection takes from the front. A
 * non-empty m_path marks the Unix-domain case, in which the peer's user is checked and the socket
 * file is removed on close. Connections still queued outlive close() and go with the server
 * object.
 */
#include "KDSocketServer.h"

#include "KDSocketConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int Backlog = 50;

// False when the path is empty or leaves no room for the terminating zero, which the cleared
// address supplies. With Linux's 108-byte sun_path, 107 bytes fit and 108 do not.
bool fillAddress(sockaddr_un& address, const QByteArray& path)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace

KDSocketServer::KDSocketServer(QObject* parent)
    : QObject(parent)
{
}

KDSocketServer::~KDSocketServer()
{
    close();
}

bool KDSocketServer::listenAtPath(const QString& path)
{
    close();
    const QByteArray target = QFile::encodeName(path);
    sockaddr_un address;
    // The private folder's name is no longer than the socket's, so that both fit.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.sXXXXXX";
    if (!fillAddress(address, target) || !fillAddress(address, folder + "/s")) {
        m_errorString = QStringLiteral("The socket path %1 is empty or too long.").arg(path);
        return false;
    }
    // mkdtemp writes the name it chose over the X's in the buffer, so the bound path is built from
    // it only afterwards.
    if (!::mkdtemp(folder.data()))
        return fail(errno, -1);
    const QByteArray bound = folder + "/s";
    fillAddress(address, bound);
    const auto removeFolder = [&] {
        ::unlink(bound.constData());
        ::rmdir(folder.constData());
    };
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The rename comes last, so the socket already listens with owner-only permissions when it
    // appears at the path. It also replaces a file already there, where bind would fail with
    // EADDRINUSE.
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(bound.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(descriptor, Backlog) != 0 ||
        ::rename(bound.constData(), target.constData()) != 0) {
        // Saved first, since unlink and rmdir may overwrite errno.
        const int error = errno;
        removeFolder();
        return fail(error, descriptor);
    }
    removeFolder();
    m_path = path;
    return startListening(descriptor);
}

bool KDSocketServer::listenOnLoopback()
{
    close();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The port is still zero here, so the kernel picks one and getsockname writes it back in
    // network byte order.
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(descriptor, Backlog) != 0 ||
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fail(errno, descriptor);
    m_port = ntohs(address.sin_port);
    return startListening(descriptor);
}

void KDSocketServer::close()
{
    if (!isListening())
        return;
    // The notifier goes before the descriptor it watches, whose number may be reused once closed.
    delete std::exchange(m_notifier, nullptr);
    ::close(std::exchange(m_descriptor, -1));
    if (!m_path.isEmpty())
        QFile::remove(std::exchange(m_path, QString()));
    m_port = 0;
}

KDSocketConnection* KDSocketServer::nextPendingConnection()
{
    return m_pendingConnections.isEmpty() ? nullptr : m_pendingConnections.takeFirst();
}

bool KDSocketServer::startListening(int descriptor)
{
    m_descriptor = descriptor;
    m_errorString.clear();
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &KDSocketServer::acceptConnections);
    return true;
}

void KDSocketServer::acceptConnections()
{
    bool accepted = false;
    while (isListening()) {
        const int descriptor = ::accept4(m_descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break;
        }
        if (!m_path.isEmpty()) {
            ucred peer{};
            socklen_t length = sizeof peer;
            if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
                ::close(descriptor);
                continue;
            }
        }
        m_pendingConnections.append(new KDSocketConnection(descriptor, this));
        accepted = true;
    }
    // One signal covers the whole round: three clients accepted together give one newConnection,
    // so a receiver takes connections until null comes back.
    if (accepted)
        Q_EMIT newConnection();
}

bool KDSocketServer::fail(int error, int descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
    m_errorString = QString::fromLocal8Bit(std::strerror(error));
    m_path.clear();
    return false;
}
