/*
 * Runs gpg's listing of secret keys, parses it and passes the usable keys to updateKeys, which
 * turns them into inserts, updates and deletions inside one saveContextEdit. Because a key missing
 * from the listing loses its record, execute stops before the edit when the command failed or was
 * cancelled. The running command is shared with cancel under m_commandMutex.
 */
#include "VLReloadGPGKeysOperation.h"

#include "ManagedObjectContext.h"
#include "VLGPGCommand.h"
#include "VLGPGErrors.h"
#include "VLGPGKey.h"
#include "VLGPGListPrivateKeysOutputParser.h"

#include <QHash>
#include <QSet>

VLReloadGPGKeysOperation::VLReloadGPGKeysOperation(QString gpgPath,
                                                   std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : VLGitOperation(std::move(managedObjectContext))
    , m_gpgPath(std::move(gpgPath))
{
}

QString VLReloadGPGKeysOperation::title() const
{
    return QStringLiteral("Reload GPG Keys");
}

void VLReloadGPGKeysOperation::cancel()
{
    // The operation is marked cancelled before the lock is taken. execute stores the command and
    // then checks isCancelled under the same lock, so a cancel at any moment either finds the
    // command here or is noticed there.
    VLGitOperation::cancel();
    std::lock_guard lock(m_commandMutex);
    if (m_command)
        m_command->cancel();
}

bool VLReloadGPGKeysOperation::updateKeys(ManagedObjectContext& context,
                                          const QList<VLGPGKeyDescription>& descriptions,
                                          VLUpdateChangeset& changeset, ErrorPtr* error)
{
    const auto keys = context.fetch<VLGPGKey>(Predicate::all(), {}, error);
    if (!keys)
        return false;
    // With stored records A, A, B and a listing of B, C, the second A is obsolete at once, B is
    // updated if it differs, C is inserted, and the remaining A goes as unlisted.
    QHash<QString, std::shared_ptr<VLGPGKey>> keysByFingerprint;
    QList<std::shared_ptr<VLGPGKey>> obsoleteKeys;
    for (const auto& key : *keys) {
        // Of two records of one fingerprint the first stays.
        if (keysByFingerprint.contains(key->fingerprint()))
            obsoleteKeys.append(key);
        else
            keysByFingerprint.insert(key->fingerprint(), key);
    }
    QSet<QString> listed;
    for (const auto& description : descriptions) {
        listed.insert(description.fingerprint);
        auto key = keysByFingerprint.value(description.fingerprint);
        if (!key) {
            key = VLGPGKey::gpgKeyWithFingerprint(description.fingerprint, description.username,
                                                  description.email, context);
            key->setSigningSubkeyFingerprints(description.signingSubkeyFingerprints);
            changeset.addInsertedObject(*key);
            continue;
        }
        key->setUsername(description.username);
        key->setEmail(description.email);
        key->setSigningSubkeyFingerprints(description.signingSubkeyFingerprints);
        // A record whose values stayed the same is left out of the changeset.
        if (key->hasChanges())
            changeset.addUpdatedObject(*key);
    }
    for (const auto& key : keysByFingerprint)
        if (!listed.contains(key->fingerprint()))
            obsoleteKeys.append(key);
    // Deleting waits until both sources of obsolete records, duplicates and unlisted ones, are
    // collected.
    for (const auto& key : obsoleteKeys) {
        changeset.addDeletedObject(*key);
        context.deleteObject(key);
    }
    return true;
}

void VLReloadGPGKeysOperation::execute()
{
    if (m_gpgPath.isEmpty()) {
        finishWithError(VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGBinaryNotFoundError));
        return;
    }
    const auto command = std::make_shared<VLGPGCommand>(
        m_gpgPath, QStringList{QStringLiteral("-K"), QStringLiteral("--with-colons"),
                               QStringLiteral("--with-fingerprint")});
    {
        // The lock covers just the hand-over; holding it through start would block cancel until
        // the listing ended.
        std::lock_guard lock(m_commandMutex);
        m_command = command;
        if (isCancelled())
            command->cancel();
    }
    command->start();
    // A listing that did not run to its end would delete the records of every key it did not reach.
    if (command->isCancelled() && !command->error()) {
        // A cancelled command can end without an error of its own, so one is made here.
        finishWithError(Error::make(QString::fromLatin1(KDCommandOperationErrorDomain),
                                    int(KDCommandOperationErrorCode::Cancelled)));
        return;
    }
    if (command->error()) {
        finishWithError(command->error());
        return;
    }
    const QList<VLGPGKeyDescription> listed =
        VLGPGListPrivateKeysOutputParser::gpgKeyDescriptionsWithOutputData(command->standardOutput());
    const QList<VLGPGKeyDescription> descriptions =
        VLGPGListPrivateKeysOutputParser::usableKeyDescriptions(listed);
    // Set before the save, so the unusable keys are known even if the edit fails.
    m_unusableKeyDescriptions = VLGPGListPrivateKeysOutputParser::unusableKeyDescriptions(listed);
    ErrorPtr error;
    const bool saved = saveContextEdit(
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* editError) {
            return updateKeys(context, descriptions, changeset, editError);
        },
        &error);
    if (!saved && !isCancelled())
        finishWithError(error);
}
