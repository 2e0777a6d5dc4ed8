/*
 * Runs ssh-keygen twice, first to write the key pair and then to list its public half, and takes
 * the second word of that listing as the fingerprint.
 */
#include "SSHSigningKey.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

QByteArray sshKeygen(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ssh-keygen"), arguments);
    // A timeout marks the test failed but does not stop it.
    EXPECT_TRUE(process.waitForFinished(30000));
    return process.readAllStandardOutput();
}

} // namespace

QString makeSSHSigningKey(const QString& keyPath)
{
    sshKeygen({"-q", "-t", "ed25519", "-N", "", "-C", "ada@laptop", "-f", keyPath});
    // "256 SHA256:<43 characters> ada@laptop (ED25519)"
    return QString::fromLatin1(sshKeygen({"-l", "-E", "sha256", "-f", keyPath + ".pub"}).split(' ').value(1));
}
