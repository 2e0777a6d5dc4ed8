/*
 * Runs ssh-keygen once to make the pair and again for each fingerprint asked for; the public key
 * is read from disk at each call. A failure to make the pair is kept as text, and that text being
 * empty is what counts as success.
 */
#include "SSHKeyPair.h"

#include <QFile>
#include <QProcess>

SSHKeyPair::SSHKeyPair(const QString& path, const QString& passphrase, const QString& comment)
    : m_path(path)
{
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                          QStringLiteral("-N"), passphrase};
    if (!comment.isEmpty())
        arguments << QStringLiteral("-C") << comment;
    arguments << QStringLiteral("-f") << path;
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), arguments);
    // UnknownError is QProcess's value when it has no error of its own, so the reason is then on
    // standard error; a failed start or a timeout is told by errorString. The prefix keeps the
    // text from being empty.
    if (!keygen.waitForFinished(30000) || keygen.exitStatus() != QProcess::NormalExit ||
        keygen.exitCode() != 0)
        m_error =
            QStringLiteral("ssh-keygen: ") + (keygen.error() == QProcess::UnknownError
                                                  ? QString::fromLocal8Bit(keygen.readAllStandardError())
                                                  : keygen.errorString());
}

QByteArray SSHKeyPair::publicKey() const
{
    QFile file(publicKeyPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fingerprint is the second field of the output; empty when ssh-keygen fails or prints no
// second field.
QString SSHKeyPair::fingerprint(const QString& hash) const
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"),
                 {QStringLiteral("-l"), QStringLiteral("-E"), hash, QStringLiteral("-f"), publicKeyPath()});
    if (!keygen.waitForFinished(30000) || keygen.exitCode() != 0)
        return {};
    // "256 SHA256:<43 characters> ada@laptop (ED25519)"
    return QString::fromLatin1(keygen.readAllStandardOutput().split(' ').value(1));
}
