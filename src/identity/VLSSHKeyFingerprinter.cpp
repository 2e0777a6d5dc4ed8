/*
 * Runs ssh-keygen on one file and takes the second word of its single output line, giving up on
 * anything unexpected.
 */
#include "VLSSHKeyFingerprinter.h"

#include <QProcess>

namespace {

// ssh-keygen reads one local file; one that takes longer is stuck.
constexpr int TimeLimitMilliseconds = 10000;

} // namespace

std::optional<QString> VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(const QString& path)
{
    QProcess keygen;
    keygen.setStandardInputFile(QProcess::nullDevice());
    keygen.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-E"),
                                                QStringLiteral("sha256"), QStringLiteral("-f"), path});
    // False also when ssh-keygen could not start. After a timeout the second wait lets the killed
    // process end before keygen is destroyed.
    if (!keygen.waitForFinished(TimeLimitMilliseconds)) {
        keygen.kill();
        keygen.waitForFinished(-1);
        return std::nullopt;
    }
    // "256 SHA256:abc… comment (ED25519)", one line for one key.
    const QByteArray output = keygen.readAllStandardOutput().trimmed();
    if (keygen.exitStatus() != QProcess::NormalExit || keygen.exitCode() != 0 ||
        !keygen.readAllStandardError().isEmpty() || output.contains('\n'))
        return std::nullopt;
    // The key's comment may hold spaces, but it comes after the fingerprint, so fields[1] is
    // unaffected.
    const QList<QByteArray> fields = output.split(' ');
    if (fields.size() < 2 || !fields[1].startsWith("SHA256:"))
        return std::nullopt;
    return QString::fromLatin1(fields[1]);
}
