#include "VLSSHKeyFingerprinter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(VLSSHKeyFingerprinter, readsOnePublicKeyAndNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString key = folder.filePath(QStringLiteral("id_ed25519"));
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"),
                 {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                  QString(), QStringLiteral("-C"), QStringLiteral("ada@example.com"), QStringLiteral("-f"), key});
    ASSERT_TRUE(keygen.waitForFinished(30000) && keygen.exitCode() == 0);
    QProcess listing;
    listing.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-E"),
                                                 QStringLiteral("sha256"), QStringLiteral("-f"), key + ".pub"});
    ASSERT_TRUE(listing.waitForFinished(30000));
    const QString expected = QString::fromLatin1(listing.readAllStandardOutput().split(' ').value(1));
    ASSERT_TRUE(expected.startsWith(QLatin1String("SHA256:")));

    QFile publicKey(key + ".pub");
    ASSERT_TRUE(publicKey.open(QIODevice::ReadOnly));
    const QByteArray line = publicKey.readAll();
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        return file.fileName();
    };
    EXPECT_EQ(VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(key + ".pub"), expected);
    EXPECT_FALSE(VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(write("two.pub", line + line)));
    EXPECT_FALSE(VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(write("text.pub", "not a key\n")));
    EXPECT_FALSE(VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(folder.filePath(QStringLiteral("missing.pub"))));
}
