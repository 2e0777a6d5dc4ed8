/*
 * Turns gpg's colon-separated key listing into descriptions and picks out the keys that can sign
 * and those that cannot. The parser walks the lines once, carrying the current key's fingerprint
 * and signing ability from its "sec" line down to its "uid" lines, so the result depends on line
 * order. The two filters then work on the finished list, the unusable one starting from the result
 * of the usable one.
 */
#include "VLGPGListPrivateKeysOutputParser.h"

#include <QRegularExpression>
#include <QSet>

namespace {

constexpr int UserIDField = 9;
constexpr int ValidityField = 1;
constexpr int CapabilitiesField = 11;

} // namespace

QString VLGPGListPrivateKeysOutputParser::unescapedField(const QByteArray& field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype index = 0; index < field.size(); ++index) {
        // An escape takes four bytes: in "a\x3ab" the backslash is at index 1 and the digits "3a"
        // start at 3, giving ':'. The index moves on by 3 and the loop adds one, so reading
        // resumes at 'b'. A backslash that starts no such escape is kept as it stands.
        if (field.at(index) == '\\' && index + 3 < field.size() && field.at(index + 1) == 'x') {
            bool isHex = false;
            const int value = field.mid(index + 2, 2).toInt(&isHex, 16);
            if (isHex) {
                bytes.append(char(value));
                index += 3;
                continue;
            }
        }
        bytes.append(field.at(index));
    }
    // Decoded only once all bytes are joined, since a multi-byte UTF-8 character may be escaped
    // byte by byte.
    return QString::fromUtf8(bytes);
}

QList<VLGPGKeyDescription>
VLGPGListPrivateKeysOutputParser::gpgKeyDescriptionsWithOutputData(const QByteArray& output)
{
    // The greedy first group leaves the last bracketed part as the e-mail: "Ann <work> <mail>"
    // gives "Ann <work>" and "mail". A bare "<mail>" does not match.
    static const QRegularExpression identity(QStringLiteral("^(.*)\\s+<(.*)>$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QList<VLGPGKeyDescription> descriptions;
    QString fingerprint;
    bool expectsPrimaryFingerprint = false;
    bool expectsSigningSubkeyFingerprint = false;
    bool canSign = false;
    // The key's user IDs come before its subkeys.
    qsizetype firstDescriptionOfKey = 0;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        const QByteArray& type = fields.first();
        if (type == "sec") {
            fingerprint.clear();
            expectsPrimaryFingerprint = true;
            expectsSigningSubkeyFingerprint = false;
            firstDescriptionOfKey = descriptions.size();
            // A capital 'S' is gpg's sign that the key as a whole can sign, be it through a
            // subkey.
            canSign = fields.size() > CapabilitiesField && fields.at(CapabilitiesField).contains('S');
        } else if (type == "ssb") {
            expectsPrimaryFingerprint = false;
            // A subkey's own capabilities are lower case; an expired or revoked one signs nothing.
            const QByteArray validity =
                fields.size() > ValidityField ? fields.at(ValidityField) : QByteArray();
            expectsSigningSubkeyFingerprint = validity != "e" && validity != "r" &&
                                              fields.size() > CapabilitiesField &&
                                              fields.at(CapabilitiesField).contains('s');
        } else if (type == "fpr" && fields.size() > UserIDField) {
            if (expectsPrimaryFingerprint)
                fingerprint = QString::fromLatin1(fields.at(UserIDField));
            else if (expectsSigningSubkeyFingerprint)
                for (qsizetype index = firstDescriptionOfKey; index < descriptions.size(); ++index)
                    descriptions[index].signingSubkeyFingerprints.append(
                        QString::fromLatin1(fields.at(UserIDField)));
            // One "fpr" line answers one "sec" or "ssb" line; a further one is ignored until the
            // next of those.
            expectsPrimaryFingerprint = false;
            expectsSigningSubkeyFingerprint = false;
        } else if (type == "uid" && fields.size() > UserIDField) {
            VLGPGKeyDescription description;
            description.fingerprint = fingerprint;
            description.validity = QString::fromLatin1(fields.at(ValidityField));
            description.canSign = canSign;
            const QRegularExpressionMatch match = identity.match(unescapedField(fields.at(UserIDField)));
            // Without a match the name and e-mail stay empty, and usableKeyDescriptions() leaves
            // the description out.
            if (match.hasMatch()) {
                description.username = match.captured(1);
                description.email = match.captured(2);
            }
            descriptions.append(description);
        }
    }
    return descriptions;
}

QList<VLGPGKeyDescription>
VLGPGListPrivateKeysOutputParser::usableKeyDescriptions(const QList<VLGPGKeyDescription>& descriptions)
{
    static const QSet<QString> usableValidities{QStringLiteral("u"), QStringLiteral("f"), QStringLiteral("m"),
                                                QStringLiteral("-")};
    QList<VLGPGKeyDescription> usable;
    QSet<QString> fingerprints;
    for (const auto& description : descriptions) {
        // A key left to certify only (its signing subkey expired or revoked) would fail every signature.
        if (!usableValidities.contains(description.validity) || !description.canSign ||
            description.fingerprint.isEmpty() || description.username.isEmpty() ||
            description.email.isEmpty() || fingerprints.contains(description.fingerprint))
            continue;
        // Recorded only for an accepted description, so a key whose first user ID is revoked ("r")
        // can still be taken by a later "u" one.
        fingerprints.insert(description.fingerprint);
        usable.append(description);
    }
    return usable;
}

QList<VLGPGKeyDescription>
VLGPGListPrivateKeysOutputParser::unusableKeyDescriptions(const QList<VLGPGKeyDescription>& descriptions)
{
    QSet<QString> fingerprints;
    // Keys with a usable user ID count as seen from the start, so a signing key with one "r" and
    // one usable "u" user ID is not listed here. The same set then keeps the result to one
    // description per refused key.
    for (const auto& usable : usableKeyDescriptions(descriptions))
        fingerprints.insert(usable.fingerprint);
    QList<VLGPGKeyDescription> unusable;
    for (const auto& description : descriptions) {
        const bool isRefused = description.validity == QLatin1String("r") ||
                               description.validity == QLatin1String("e") || !description.canSign;
        if (!isRefused || description.fingerprint.isEmpty() || fingerprints.contains(description.fingerprint))
            continue;
        fingerprints.insert(description.fingerprint);
        unusable.append(description);
    }
    return unusable;
}
