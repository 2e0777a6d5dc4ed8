/*
 * Carries a byte stream over a non-blocking Unix domain socket, with a read buffer and a write
 * buffer between the caller and the kernel. Socket notifiers drive it from the event loop, and the
 * two wait methods drive the same read and write steps with poll where no loop runs. Received
 * bytes are buffered first, then announced by readyRead, and only then may the connection close.
 * Outgoing bytes are sent at once as far as the kernel takes them, and the write notifier sends
 * the rest. Each change to a buffer must be followed by updateNotifiers, which decides what the
 * event loop watches.
 */
#include "KDSocketConnection.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr qint64 ReadChunkSize = 64 * 1024;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Waits for the event on the descriptor: true when it came, false on timeout or failure.
bool waitFor(int descriptor, short event, const QDeadlineTimer& deadline)
{
    pollfd entry{descriptor, event, 0};
    for (;;) {
        // The remaining time is taken anew each round, so signals that interrupt poll do not
        // lengthen the wait. An error or hang-up also counts as an event; the read or send that
        // follows finds out which it was.
        const int result = ::poll(&entry, 1, int(deadline.remainingTime()));
        if (result >= 0 || errno != EINTR)
            return result > 0;
    }
}

} // namespace

std::unique_ptr<KDSocketConnection> KDSocketConnection::connectToPath(const QString& path, int timeoutMilliseconds,
                                                                      QString* failure)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The limit counts encoded bytes and leaves one for the closing NUL, which the zeroed address
    // supplies: with a sun_path of 108 bytes, a path of 107 fits and one of 108 is refused.
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address.sun_path) {
        *failure = QStringLiteral("The socket path is empty or too long.");
        return nullptr;
    }
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        *failure = systemError(errno);
        return nullptr;
    }
    // A full queue (an instance that does not accept) answers EAGAIN rather than blocking.
    const QDeadlineTimer deadline(timeoutMilliseconds);
    for (;;) {
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return std::make_unique<KDSocketConnection>(descriptor);
        const int error = errno;
        if (error == EINTR)
            continue;
        // With a timeout of 0 the first EAGAIN already ends the attempt; with 100 ms there are
        // about ten tries, 10 ms apart.
        if (error == EAGAIN && !deadline.hasExpired()) {
            QThread::msleep(10);
            continue;
        }
        ::close(descriptor);
        *failure = systemError(error);
        return nullptr;
    }
}

// Tells by a trial connection whether nobody listens on the path any more. Only a refusal counts:
// a missing file, a full queue or a failure to make the socket answers false. Where someone does
// listen, that side sees a connection that closes at once.
bool KDSocketConnection::isAbandonedSocket(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    int result;
    do
        result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    // errno is read before close, which may overwrite it.
    const bool isRefused = result != 0 && errno == ECONNREFUSED;
    ::close(descriptor);
    return isRefused;
}

// Takes over the descriptor, which close or the destructor gives back.
KDSocketConnection::KDSocketConnection(int descriptor, QObject* parent)
    : QObject(parent)
    , m_descriptor(descriptor)
    , m_readNotifier(new QSocketNotifier(descriptor, QSocketNotifier::Read, this))
    , m_writeNotifier(new QSocketNotifier(descriptor, QSocketNotifier::Write, this))
{
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this] {
        // A readyRead handler may delete this object, so it is checked before any member is
        // touched again.
        const QPointer<KDSocketConnection> alive(this);
        const Read read = readFromPeer();
        if (read.bytes > 0)
            Q_EMIT readyRead();
        if (alive && read.hasEnded)
            close();
        else if (alive)
            updateNotifiers();
    });
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { writeToPeer(); });
    // A socket is writable nearly all the time, so this notifier would fire without pause if it
    // stayed on with nothing to send.
    m_writeNotifier->setEnabled(false);
}

// Unsent data is dropped here, and disconnected is not emitted.
KDSocketConnection::~KDSocketConnection()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// Without a newline in the buffer this returns all that is held, so a result not ending in one is
// a partial line, or one cut at maximumSize. A maximumSize of 0 sets no limit.
QByteArray KDSocketConnection::readLine(qint64 maximumSize)
{
    const qsizetype end = m_readBuffer.indexOf('\n');
    qsizetype length = end >= 0 ? end + 1 : m_readBuffer.size();
    if (maximumSize > 0)
        length = qMin<qsizetype>(length, maximumSize);
    const QByteArray line = m_readBuffer.left(length);
    m_readBuffer.remove(0, length);
    // Taking bytes out may have made room, which turns reading back on.
    updateNotifiers();
    return line;
}

QByteArray KDSocketConnection::readAll()
{
    const QByteArray all = std::exchange(m_readBuffer, QByteArray());
    updateNotifiers();
    return all;
}

void KDSocketConnection::setReadBufferSize(qint64 size)
{
    m_readBufferSize = size;
    updateNotifiers();
}

void KDSocketConnection::write(const QByteArray& data)
{
    if (!isConnected() || m_isDisconnecting)
        return;
    m_writeBuffer += data;
    // Sending starts right here, so a failed connection can emit disconnected before write
    // returns.
    writeToPeer();
}

void KDSocketConnection::disconnectFromPeer()
{
    // From here on write ignores new data; what is already buffered still goes out, and
    // writeToPeer closes after the last byte.
    m_isDisconnecting = true;
    if (m_writeBuffer.isEmpty())
        close();
}

void KDSocketConnection::abort()
{
    m_writeBuffer.clear();
    close();
}

bool KDSocketConnection::waitForBytesWritten(int timeoutMilliseconds)
{
    // One deadline covers all rounds, so a peer that drains slowly does not restart the time.
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (isConnected() && !m_writeBuffer.isEmpty()) {
        if (!waitFor(m_descriptor, POLLOUT, deadline))
            return false;
        writeToPeer();
    }
    return m_writeBuffer.isEmpty();
}

bool KDSocketConnection::waitForReadyRead(int timeoutMilliseconds)
{
    const QDeadlineTimer deadline(timeoutMilliseconds);
    if (!isConnected() || !waitFor(m_descriptor, POLLIN, deadline))
        return false;
    const QPointer<KDSocketConnection> alive(this);
    const Read read = readFromPeer();
    if (read.bytes > 0)
        Q_EMIT readyRead();
    if (alive && read.hasEnded)
        close();
    // Only bytes that arrived during this call count, not those already buffered. The local copy
    // stays valid even if a handler deleted the object.
    return read.bytes > 0;
}

// Reads what the peer sent, as far as the buffer's limit allows. The connection has ended when
// the peer closed it or it failed; what was read before stays to be read.
KDSocketConnection::Read KDSocketConnection::readFromPeer()
{
    Read read;
    char chunk[ReadChunkSize];
    while (isConnected()) {
        qint64 room = ReadChunkSize;
        // With a limit of 100000 and 90000 bytes held, the next read asks for at most 10000. A
        // limit lowered below what is held gives a negative room and stops the loop.
        if (m_readBufferSize > 0)
            room = qMin(room, m_readBufferSize - m_readBuffer.size());
        // The rest waits in the kernel, which in time holds the peer back. The peer's closing also
        // goes unnoticed until the buffer has room again.
        if (room <= 0)
            break;
        const ssize_t count = ::read(m_descriptor, chunk, size_t(room));
        if (count > 0) {
            m_readBuffer.append(chunk, qsizetype(count));
            read.bytes += count;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The peer closed its end (0), or the connection failed.
        read.hasEnded = true;
        break;
    }
    return read;
}

void KDSocketConnection::writeToPeer()
{
    while (isConnected() && !m_writeBuffer.isEmpty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would by
        // default end the process.
        const ssize_t count =
            ::send(m_descriptor, m_writeBuffer.constData(), size_t(m_writeBuffer.size()), MSG_NOSIGNAL);
        if (count >= 0) {
            // The kernel may take only a part: of 100000 bytes with 60000 sent, 40000 move to the
            // front for the next round.
            m_writeBuffer.remove(0, qsizetype(count));
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        abort();
        return;
    }
    if (m_isDisconnecting && m_writeBuffer.isEmpty())
        close();
    else
        updateNotifiers();
}

void KDSocketConnection::updateNotifiers()
{
    if (!isConnected())
        return;
    // A full buffer must switch reading off, since the notifier would otherwise keep firing for
    // data that readFromPeer leaves alone.
    m_readNotifier->setEnabled(m_readBufferSize <= 0 || m_readBuffer.size() < m_readBufferSize);
    m_writeNotifier->setEnabled(!m_writeBuffer.isEmpty());
}

void KDSocketConnection::close()
{
    if (!isConnected())
        return;
    // Both notifiers stop before the descriptor is closed, because the system may hand the same
    // number to another file.
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    ::close(std::exchange(m_descriptor, -1));
    // Emitted last, with the descriptor already at -1, so a handler meets a closed connection. The
    // read buffer is kept and can still be read.
    Q_EMIT disconnected();
}
