#include "VLSSHKeyFingerprinter.h"

#include "VLGPGKeyViewHelper.h"
#include "VLGitUserProfileManager.h"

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

TEST(VLGPGKeyViewHelper, namesAnSSHSigningKeyByFileOrCommentAndFingerprint)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString key = folder.filePath(QStringLiteral("hkey"));
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"),
                 {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                  QString(), QStringLiteral("-C"), QStringLiteral("ada@laptop"), QStringLiteral("-f"), key});
    ASSERT_TRUE(keygen.waitForFinished(30000) && keygen.exitCode() == 0);
    const auto whole = VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(key + ".pub");
    ASSERT_TRUE(whole);
    const auto fingerprint = std::optional<QString>(whole->left(15) + QStringLiteral("…"));
    QFile publicKey(key + ".pub");
    ASSERT_TRUE(publicKey.open(QIODevice::ReadOnly));
    const QString line = QString::fromLatin1(publicKey.readAll()).trimmed();
    const QString bare = line.section(QLatin1Char(' '), 0, 1);

    const struct {
        QString signingKey;
        QString shown;
    } cases[] = {
        {key + ".pub", "hkey.pub " + *fingerprint},
        {"key::" + line, "ada@laptop " + *fingerprint},
        {line, "ada@laptop " + *fingerprint},
        {"key::" + bare, *fingerprint},
        {folder.filePath(QStringLiteral("gone.pub")), QStringLiteral("gone.pub, not readable")},
        {QStringLiteral("key::ssh-ed25519 not*base64"), QStringLiteral("unreadable SSH key")},
        {QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567"), QStringLiteral("01234567")},
    };
    for (const auto& each : cases)
        EXPECT_EQ(VLGPGKeyViewHelper::shortDescriptionOfSigningKey(each.signingKey), each.shown)
            << each.signingKey.toStdString();
    // The identity's title names the key so, not by the path's last characters.
    EXPECT_EQ(VLGitUserProfileManager::descriptionTitle(QStringLiteral("Ada"),
                                                        QStringLiteral("ada@example.com"), key + ".pub"),
              "Ada <ada@example.com> (hkey.pub " + *fingerprint + ")");
}
