#include "VLGPGKey.h"

#include "KDStringAdditions.h"
#include "ManagedObjectContext.h"

std::shared_ptr<VLGPGKey> VLGPGKey::gpgKeyWithFingerprint(const QString& fingerprint, const QString& username,
                                                          const QString& email, ManagedObjectContext& context)
{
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
        if (match)
            return nullptr;
        match = key;
    }
    return match;
}

bool VLGPGKey::matchesSigningKey(const QString& signingKey) const
{
    return fingerprintMatchesSigningKey(fingerprint(), signingKey);
}

bool VLGPGKey::fingerprintMatchesSigningKey(const QString& keyFingerprint, const QString& signingKey)
{
    QString text = signingKey.trimmed();
    if (text.endsWith(QLatin1Char('!')))
        text.chop(1);
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.remove(0, 2);
    if (text.isEmpty() || keyFingerprint.isEmpty())
        return false;
    if (text.size() != keyFingerprint.size() && text.size() != 16 && text.size() != 8)
        return false;
    return keyFingerprint.endsWith(text, Qt::CaseInsensitive);
}

void VLGPGKey::awakeFromInsert()
{
    ManagedObject::awakeFromInsert();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    setPrimitiveValue(QStringLiteral("identifier"), KDUUIDString());
    setPrimitiveValue(QStringLiteral("creationDate"), now);
    setPrimitiveValue(QStringLiteral("lastModifiedDate"), now);
}

void VLGPGKey::willSave()
{
    ManagedObject::willSave();
    if (!isDeleted() && !isInserted())
        setPrimitiveValue(QStringLiteral("lastModifiedDate"), saveDate());
}
