/*
 * Computes an SSH key's fingerprint from its text and links the key record to its account. The
 * fingerprint is worked out from the content on each call, so it follows setContent() without a
 * further step.
 */
#include "VLServicePublicKey.h"

#include "VLServiceAccount.h"
#include "VLServiceRecordHelpers.h"

#include <QCryptographicHash>

QString VLServicePublicKey::fingerprintForPublicKey(const QString& publicKey)
{
    const QStringList parts = publicKey.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return publicKey;
    QByteArray data = parts.at(1).trimmed().toLatin1();
    // Characters outside the Base64 alphabet are ignored, as a lenient decoder does.
    data.removeIf([](char c) {
        return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                 c == '/' || c == '=');
    });
    // One character past a whole group carries no byte: Qt would decode it to nothing.
    const auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
    // Five characters such as "QUJDR" give 5 % 4 == 1: the first four make three bytes, and the
    // last holds only 6 bits, too few for another.
    if (!decoded || QByteArray(data).replace('=', "").size() % 4 == 1)
        return QString();
    const QString hex =
        QString::fromLatin1(QCryptographicHash::hash(*decoded, QCryptographicHash::Md5).toHex());
    // MD5 gives 16 bytes, so hex has 32 digits and the last pair starts at index 30.
    QStringList pairs;
    for (int i = 0; i < hex.size(); i += 2)
        pairs.append(hex.mid(i, 2));
    return pairs.join(QLatin1Char(':'));
}

QString VLServicePublicKey::fingerprint() const
{
    return content().isNull() ? QString() : fingerprintForPublicKey(content());
}

std::shared_ptr<VLServiceAccount> VLServicePublicKey::account() const
{
    return toOneAs<VLServiceAccount>(QStringLiteral("account"));
}

void VLServicePublicKey::setAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    setToOne(QStringLiteral("account"), account);
}

void VLServicePublicKey::awakeFromInsert()
{
    VLServiceRecordStampInsert(*this);
}

void VLServicePublicKey::willSave()
{
    // A record being deleted is left alone, as a save stamp on it would serve nothing.
    if (!isDeleted())
        VLServiceRecordStampSave(*this);
}
