/*
 * Stores the user's GPG keys as managed records and finds the one that a git signing key setting
 * names. A value is tried against the key's own fingerprint, then its signing subkeys, then its
 * user ID. Values in key ID form are kept out of the user ID test, so a hex ID cannot match a name
 * by chance. The insert and save hooks maintain the identifier and the dates.
 */
#include "VLGPGKey.h"

#include "KDStringAdditions.h"
#include "ManagedObjectContext.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// gpg takes "0x" and any hex digits, or 8, 16 or 40 of them alone, as a key ID, and "&", "#" and
// "^" as a keygrip, a card's serial number and a fingerprint's own forms: none names a user ID.
bool isKeySpecification(QString text)
{
    if (text.startsWith(QLatin1Char('&')) || text.startsWith(QLatin1Char('#')) ||
        text.startsWith(QLatin1Char('^')))
        return true;
    // The mark is removed before the digits are examined, so "0x1234ABCD!" still counts as a key
    // ID.
    if (text.endsWith(QLatin1Char('!')))
        text.chop(1);
    const bool prefixed = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    if (prefixed)
        text.remove(0, 2);
    // At least one digit is required, so "0x" alone is no key ID. "deadbeef" is one by its length
    // of 8 and "0xabc" by its prefix, while a bare "abc" is left to the user ID search.
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
    return hexDigits.match(text).hasMatch() &&
           (prefixed || text.size() == 8 || text.size() == 16 || text.size() == 40);
}

// git hands "user.signingkey" to gpg's -u, which reads a value that is no key ID as a user ID.
bool userIDMatchesSigningKey(const QString& username, const QString& email, const QString& signingKey)
{
    QString text = signingKey.trimmed();
    if (text.isEmpty() || email.isEmpty() || isKeySpecification(text))
        return false;
    // Both values are filled in by one call, so a "%2" inside the name is not taken for a
    // placeholder.
    const QString userID = QStringLiteral("%1 <%2>").arg(username, email);
    if (text.startsWith(QLatin1Char('<')))
        return text.endsWith(QLatin1Char('>')) &&
               QStringView(text).mid(1, text.size() - 2).compare(email, Qt::CaseInsensitive) == 0;
    // A lone "@" is refused, because the empty text after it would be found in every e-mail.
    if (text.startsWith(QLatin1Char('@')))
        return text.size() > 1 && email.contains(QStringView(text).mid(1), Qt::CaseInsensitive);
    // Unlike the other forms, this one is case-sensitive.
    if (text.startsWith(QLatin1Char('=')))
        return QStringView(text).mid(1) == userID;
    // A leading "*" asks for the same search as plain text, so it is dropped; the empty test below
    // then refuses a lone "*".
    if (text.startsWith(QLatin1Char('*')))
        text.remove(0, 1);
    return !text.isEmpty() && userID.contains(text, Qt::CaseInsensitive);
}

} // namespace

std::shared_ptr<VLGPGKey> VLGPGKey::gpgKeyWithFingerprint(const QString& fingerprint, const QString& username,
                                                          const QString& email, ManagedObjectContext& context)
{
    // Inserts without looking for a record with the same fingerprint, so the caller has to rule
    // out duplicates.
    auto key = context.insert<VLGPGKey>();
    key->setValue(QStringLiteral("fingerprint"), fingerprint);
    key->setUsername(username);
    key->setEmail(email);
    return key;
}

std::optional<QList<std::shared_ptr<VLGPGKey>>>
VLGPGKey::fetchAllGPGKeysSortedByCreationDate(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLGPGKey>(Predicate::all(), {SortDescriptor{QStringLiteral("creationDate"), true}},
                                   error);
}

std::shared_ptr<VLGPGKey> VLGPGKey::gpgKeyMatchingSigningKey(const QString& signingKey,
                                                             const QList<std::shared_ptr<VLGPGKey>>& keys)
{
    std::shared_ptr<VLGPGKey> match;
    for (const auto& key : keys) {
        if (!key->matchesSigningKey(signingKey))
            continue;
        // A second match ends the search with null instead of a guess: "Ann" names no key when two
        // user IDs contain it.
        if (match)
            return nullptr;
        match = key;
    }
    return match;
}

bool VLGPGKey::matchesSigningKey(const QString& signingKey) const
{
    const QStringList subkeys = signingSubkeyFingerprints();
    return fingerprintMatchesSigningKey(fingerprint(), signingKey) ||
           std::any_of(
               subkeys.cbegin(), subkeys.cend(),
               [&](const QString& subkey) { return fingerprintMatchesSigningKey(subkey, signingKey); }) ||
           userIDMatchesSigningKey(username(), email(), signingKey);
}

QStringList VLGPGKey::signingSubkeyFingerprints() const
{
    // The fingerprints are stored as one string with spaces between them. Skipping empty parts
    // turns an empty value into an empty list, not a list with one empty fingerprint.
    return stringValue(QStringLiteral("signingSubkeyFingerprints"))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void VLGPGKey::setSigningSubkeyFingerprints(const QStringList& fingerprints)
{
    // An empty list is stored as a null value.
    setValue(QStringLiteral("signingSubkeyFingerprints"),
             fingerprints.isEmpty() ? QVariant() : QVariant(fingerprints.join(QLatin1Char(' '))));
}

bool VLGPGKey::fingerprintMatchesSigningKey(const QString& keyFingerprint, const QString& signingKey)
{
    QString text = signingKey.trimmed();
    if (text.endsWith(QLatin1Char('!')))
        text.chop(1);
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.remove(0, 2);
    // An empty text is the end of every string and would match any key.
    if (text.isEmpty() || keyFingerprint.isEmpty())
        return false;
    // Only the full length, 16 or 8 digits are accepted. "0x" with 16 digits is cut to 16 and
    // compared with the fingerprint's end; "0xABC" leaves 3 and is refused.
    if (text.size() != keyFingerprint.size() && text.size() != 16 && text.size() != 8)
        return false;
    return keyFingerprint.endsWith(text, Qt::CaseInsensitive);
}

void VLGPGKey::awakeFromInsert()
{
    ManagedObject::awakeFromInsert();
    // One reading of the clock serves both dates, so a new record's creation and modification
    // dates are equal.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    setPrimitiveValue(QStringLiteral("identifier"), KDUUIDString());
    setPrimitiveValue(QStringLiteral("creationDate"), now);
    setPrimitiveValue(QStringLiteral("lastModifiedDate"), now);
}

void VLGPGKey::willSave()
{
    ManagedObject::willSave();
    // A record's first save keeps the modification date given at insertion; later saves replace
    // it, and deleted records are left alone.
    if (!isDeleted() && !isInserted())
        setPrimitiveValue(QStringLiteral("lastModifiedDate"), saveDate());
}
