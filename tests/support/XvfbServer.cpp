/*
 * Starts an Xvfb process, waits for the display number it reports and stops it on destruction. The
 * constructor leaves either a display name or a failure text, never both.
 */
#include "XvfbServer.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace {

QString xvfb()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

} // namespace

bool XvfbServer::isAvailable()
{
    return !xvfb().isEmpty();
}

XvfbServer::XvfbServer()
{
    if (!isAvailable()) {
        m_failure = QStringLiteral("Xvfb is not installed");
        return;
    }
    // The server writes its display number to standard output once clients may connect.
    m_process.start(xvfb(), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
    const QDeadlineTimer deadline(30000);
    QByteArray written;
    // The number may arrive in pieces, so output is gathered up to a newline. A server that has
    // exited ends the wait at once.
    while (!written.contains('\n') && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        written += m_process.readAllStandardOutput();
    }
    bool isNumber = false;
    const int number = written.trimmed().toInt(&isNumber);
    // Without the newline a "9" could be the start of "99".
    if (written.contains('\n') && isNumber)
        m_display = QStringLiteral(":%1").arg(number);
    else
        m_failure = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
}

XvfbServer::~XvfbServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asking first lets the server remove its lock file and socket; killing is for one that does
    // not react.
    m_process.terminate();
    if (!m_process.waitForFinished(20000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
