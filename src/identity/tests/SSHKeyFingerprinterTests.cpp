/*
 * Checks the fingerprint of a public key file and the short label made from it for a signing key.
 * Each test makes a fresh key pair in a temporary folder, so the expected fingerprints come from
 * that pair and are not written into the source. The first test settles what counts as one
 * readable key; the second shortens such a fingerprint to check the labels of paths, inline keys
 * and hexadecimal key names.
 */
#include "VLSSHKeyFingerprinter.h"

#include "SSHKeyPair.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGitUserProfileManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(VLSSHKeyFingerprinter, readsOnePublicKeyAndNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const SSHKeyPair key(folder.filePath(QStringLiteral("id_ed25519")), {},
                         QStringLiteral("ada@example.com"));
    ASSERT_TRUE(key.isMade()) << key.error().toStdString();
    const QString expected = key.fingerprint();
    ASSERT_TRUE(expected.startsWith(QLatin1String("SHA256:")));

    const QByteArray line = key.publicKey();
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        return file.fileName();
    };
    EXPECT_EQ(VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(key.publicKeyPath()), expected);
    // Each line is a valid key by itself; two are refused because one fingerprint could not stand
    // for both.
    EXPECT_FALSE(VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(write("two.pub", line + line)));
    EXPECT_FALSE(VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(write("text.pub", "not a key\n")));
    EXPECT_FALSE(VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(folder.filePath(QStringLiteral("missing.pub"))));
}

TEST(VLGPGKeyViewHelper, namesAnSSHSigningKeyByFileOrCommentAndFingerprint)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const SSHKeyPair keyPair(folder.filePath(QStringLiteral("hkey")), {}, QStringLiteral("ada@laptop"));
    ASSERT_TRUE(keyPair.isMade()) << keyPair.error().toStdString();
    const auto whole = VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(keyPair.publicKeyPath());
    ASSERT_TRUE(whole);
    // "SHA256:" takes 7 of the 15 characters, so the label shows the first 8 of the hash and an
    // ellipsis.
    const auto fingerprint = std::optional<QString>(whole->left(15) + QStringLiteral("…"));
    const QString line = QString::fromLatin1(keyPair.publicKey()).trimmed();
    // Fields 0 and 1 are the key's type and its data; without the comment, ada@laptop, the label
    // is the fingerprint alone.
    const QString bare = line.section(QLatin1Char(' '), 0, 1);
    const QString lonePrivateKey = folder.filePath(QStringLiteral("lone"));
    // Unlike hkey, the copy has no .pub file beside it, so its label has no fingerprint.
    ASSERT_TRUE(QFile::copy(keyPair.path(), lonePrivateKey));

    // A hexadecimal key name is cut to its last eight digits: in the last row the ! is dropped
    // first, then 0123456789ABCDEF gives 89ABCDEF.
    const struct {
        QString signingKey;
        QString shown;
    } cases[] = {
        {keyPair.publicKeyPath(), "hkey.pub " + *fingerprint},
        // git signs with a private key's path too.
        {keyPair.path(), "hkey " + *fingerprint},
        {lonePrivateKey, QStringLiteral("lone, not readable")},
        {"key::" + line, "ada@laptop " + *fingerprint},
        {line, "ada@laptop " + *fingerprint},
        {"key::" + bare, *fingerprint},
        {folder.filePath(QStringLiteral("gone.pub")), QStringLiteral("gone.pub, not readable")},
        {QStringLiteral("key::ssh-ed25519 not*base64"), QStringLiteral("unreadable SSH key")},
        {QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567"), QStringLiteral("01234567")},
        {QStringLiteral("0123456789ABCDEF!"), QStringLiteral("89ABCDEF")},
    };
    for (const auto& each : cases)
        EXPECT_EQ(VLGPGKeyViewHelper::shortDescriptionOfSigningKey(each.signingKey), each.shown)
            << each.signingKey.toStdString();
    // The identity's title names the key so, not by the path's last characters.
    EXPECT_EQ(VLGitUserProfileManager::descriptionTitle(
                  QStringLiteral("Ada"), QStringLiteral("ada@example.com"), keyPair.publicKeyPath()),
              "Ada <ada@example.com> (hkey.pub " + *fingerprint + ")");
}
