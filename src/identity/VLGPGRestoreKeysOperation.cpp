/*
 * Inserts one key record for each complete description within a single context edit, and publishes
 * the count once that edit is saved.
 */
#include "VLGPGRestoreKeysOperation.h"

#include "VLGPGKey.h"

VLGPGRestoreKeysOperation::VLGPGRestoreKeysOperation(
    QList<VLGPGKeyDescription> descriptions, std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : VLGitOperation(std::move(managedObjectContext))
    , m_descriptions(std::move(descriptions))
{
}

QString VLGPGRestoreKeysOperation::title() const
{
    return QStringLiteral("Restore GPG Keys");
}

void VLGPGRestoreKeysOperation::execute()
{
    ErrorPtr error;
    // Counted apart from m_restoredKeyCount, which stays 0 when the save fails.
    int restored = 0;
    const bool saved = saveContextEdit(
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr*) {
            for (const VLGPGKeyDescription& description : m_descriptions) {
                // A record needs all three; an entry without one is skipped, not the whole file.
                if (description.fingerprint.isEmpty() || description.username.isEmpty() ||
                    description.email.isEmpty())
                    continue;
                changeset.addInsertedObject(*VLGPGKey::gpgKeyWithFingerprint(
                    description.fingerprint, description.username, description.email, context));
                ++restored;
            }
            // True even when every description was skipped, so a backup without a complete entry
            // is no error in itself.
            return true;
        },
        &error);
    if (!saved) {
        // An edit left unsaved after a cancellation ends here without reporting an error.
        if (!isCancelled())
            finishWithError(error);
        return;
    }
    m_restoredKeyCount = restored;
}
