#include "VLGPGKeyViewHelper.h"

#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGitErrors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// git takes "key::…" and a bare "ssh-… base64" as the key itself; any other ssh key names its file.
bool isLiteralSSHKey(const QString& key)
{
    const QString type = key.section(QLatin1Char(' '), 0, 0);
    return key.startsWith(QLatin1String("key::")) ||
           (key.contains(QLatin1Char(' ')) &&
            (type.startsWith(QLatin1String("ssh-")) || type.startsWith(QLatin1String("ecdsa-")) ||
             type.startsWith(QLatin1String("sk-"))));
}

// One "type base64 [comment]" line: the start of its fingerprint as ssh-keygen -l -E sha256 prints
// it; the whole one is too long for a menu item, which would cut the key's name off.
QString fingerprintOfKeyLine(const QString& line, QString* comment)
{
    const QStringList fields = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return QString();
    const auto blob =
        QByteArray::fromBase64Encoding(fields[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A key's blob begins with its type, as the line names it; other text decodes too (the "OPENSSH"
    // of a private key file's first line), to no key.
    const QByteArray type = fields[0].toLatin1();
    if (!blob || blob.decoded.size() < 4 + type.size() ||
        qFromBigEndian<quint32>(blob.decoded.constData()) != quint32(type.size()) ||
        !blob.decoded.sliced(4).startsWith(type))
        return QString();
    if (comment)
        *comment = fields.mid(2).join(QLatin1Char(' '));
    const QByteArray digest = QCryptographicHash::hash(blob.decoded, QCryptographicHash::Sha256).toBase64();
    return QStringLiteral("SHA256:%1…").arg(QString::fromLatin1(digest.left(8)));
}

} // namespace

bool VLGPGKeyViewHelper::isSSHSigningKey(const QString& signingKey)
{
    // A gpg key never names a file.
    return isLiteralSSHKey(signingKey) || signingKey.contains(QLatin1Char('/')) ||
           signingKey.endsWith(QLatin1String(".pub"));
}

QString VLGPGKeyViewHelper::singleLineDescriptionForKey(const VLGPGKey& key)
{
    return QStringLiteral("%1 <%2> (%3)")
        .arg(key.username(), key.email(), shortFingerprintFromFingerprint(key.fingerprint()));
}

QString VLGPGKeyViewHelper::titleOfUnmatchedSigningKey(const QString& signingKey)
{
    // git signs with an ssh key under "gpg.format=ssh": gpg's listing never holds one, and it is
    // no key gone missing.
    if (isSSHSigningKey(signingKey))
        return QCoreApplication::translate("VLGPGKeyViewHelper", "SSH Key: %1")
            .arg(shortDescriptionOfSigningKey(signingKey));
    if (const auto key = VLGPGKeyManager::sharedManager().unusableKeyForSigningKey(signingKey)) {
        const char* reason = key->validity == QLatin1String("r")   ? "GPG Key Revoked: %1"
                             : key->validity == QLatin1String("e") ? "GPG Key Expired: %1"
                                                                   : "GPG Key Cannot Sign: %1";
        return QCoreApplication::translate("VLGPGKeyViewHelper", reason)
            .arg(QStringLiteral("%1 <%2> (%3)")
                     .arg(key->username, key->email, shortFingerprintFromFingerprint(key->fingerprint)));
    }
    return QCoreApplication::translate("VLGPGKeyViewHelper", "GPG Key Not Found");
}

ErrorPtr VLGPGKeyViewHelper::signingErrorSayingWhy(const ErrorPtr& error, const QString& signingKey)
{
    if (!error ||
        !error->is(QLatin1String(VLGitErrorDomain), int(VLGitErrorCode::VLGitGPGSigningFailedError)) ||
        signingKey.isEmpty() || !VLGPGKeyManager::sharedManager().unusableKeyForSigningKey(signingKey))
        return error;
    QVariantMap userInfo = error->userInfo();
    QString reason =
        QCoreApplication::translate("VLGPGKeyViewHelper",
                                    "%1. gpg does not sign with it: choose another signing key, or "
                                    "turn signing off, in the repository settings or the Git "
                                    "Config preferences.")
            .arg(titleOfUnmatchedSigningKey(signingKey));
    // A reason of the error's own (a merge or rebase still in progress) follows gpg's; the general
    // reasons of signing failures, which it may follow, are what gpg's replaces.
    QString ownReason = userInfo.value(QString::fromLatin1(ErrorFailureReasonKey)).toString();
    const QString generalReason =
        VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitGPGSigningFailedError, {})
            ->localizedFailureReason();
    if (ownReason.startsWith(generalReason))
        ownReason = ownReason.mid(generalReason.size()).trimmed();
    if (!ownReason.isEmpty())
        reason += QLatin1Char(' ') + ownReason;
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    return Error::make(error->domain(), error->code(), userInfo);
}

QString VLGPGKeyViewHelper::shortFingerprintFromFingerprint(const QString& fingerprint)
{
    return fingerprint.size() >= 8 ? fingerprint.right(8) : QString();
}

QString VLGPGKeyViewHelper::shortDescriptionOfSigningKey(const QString& signingKey)
{
    // A trailing "!" (gpg is to use that subkey alone) is no digit of the key ID.
    if (!isSSHSigningKey(signingKey))
        return (signingKey.endsWith(QLatin1Char('!')) ? signingKey.chopped(1) : signingKey).right(8);
    const bool prefixed = signingKey.startsWith(QLatin1String("key::"));
    if (isLiteralSSHKey(signingKey)) {
        QString comment;
        const QString fingerprint = fingerprintOfKeyLine(signingKey.mid(prefixed ? 5 : 0), &comment);
        if (fingerprint.isEmpty())
            return QCoreApplication::translate("VLGPGKeyViewHelper", "unreadable SSH key");
        return comment.isEmpty() ? fingerprint : QStringLiteral("%1 %2").arg(comment, fingerprint);
    }
    // git reads the path with "~/" for the home folder; a public key file is one short line.
    const QString path =
        signingKey.startsWith(QLatin1String("~/")) ? QDir::homePath() + signingKey.mid(1) : signingKey;
    // git also takes a private key's path, whose public key, as ssh-keygen has it, is the ".pub" file
    // beside it.
    QString fingerprint;
    for (const QString& keyPath : {path, path + QStringLiteral(".pub")}) {
        QFile file(keyPath);
        if (file.open(QIODevice::ReadOnly))
            fingerprint = fingerprintOfKeyLine(QString::fromUtf8(file.read(16384)), nullptr);
        if (!fingerprint.isEmpty() || path.endsWith(QLatin1String(".pub")))
            break;
    }
    const QString name = QFileInfo(path).fileName();
    return fingerprint.isEmpty()
               ? QCoreApplication::translate("VLGPGKeyViewHelper", "%1, not readable").arg(name)
               : QStringLiteral("%1 %2").arg(name, fingerprint);
}
