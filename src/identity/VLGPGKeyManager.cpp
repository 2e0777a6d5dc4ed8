/*
 * Keeps the stored key records in step with what gpg lists, backs them up to a property list and
 * creates new keys. Listing, restoring and creating run as operations on one serial queue; the
 * asynchronous calls then hand their results to the main queue, where the waiting handlers, the
 * count of reloads and the unusable keys are kept. A caller that needs listed keys goes on at
 * once, joins a reload under way or starts one. The blocking calls wait for their operation and
 * read its results directly.
 */
#include "VLGPGKeyManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "VLAppErrors.h"
#include "VLCoreDataInitializer.h"
#include "VLCreateRealGPGKeyOperation.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKey.h"
#include "VLGPGRestoreKeysOperation.h"
#include "VLGitContextManager.h"
#include "VLLog.h"
#include "VLReloadGPGKeysOperation.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

QString defaultGPGPath()
{
    const auto binary = VLGPGBinaryManager::sharedManager().defaultGPGBinary();
    return binary ? binary->path() : QString();
}

// Answers null when there is no background context, that is, no store to list into. Both callers
// take this as nothing to do, not as a failure. The gpg path is read here, so a default that
// changes while the operation is queued does not affect it.
std::shared_ptr<VLReloadGPGKeysOperation> makeReloadOperation()
{
    VL_ASSERT_MAIN_THREAD();
    const auto background = VLGitContextManager::sharedManager().backgroundContext();
    if (!background)
        return nullptr;
    return std::make_shared<VLReloadGPGKeysOperation>(
        defaultGPGPath(),
        VLCoreDataInitializer::makeCommandContext(background, QStringLiteral("ReloadGPGKeys")));
}

} // namespace

VLGPGKeyManager::VLGPGKeyManager()
    : m_queue(QStringLiteral("VLGPGKeyQueue"), 1)
{
}

VLGPGKeyManager& VLGPGKeyManager::sharedManager()
{
    static VLGPGKeyManager manager;
    return manager;
}

void VLGPGKeyManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation = makeReloadOperation();
    // Remembered now, and weakly: the listing belongs to the store it was started for, even if
    // another one has taken its place by the time it ends.
    const std::weak_ptr<ManagedObjectContext> context =
        VLGitContextManager::sharedManager().backgroundContext();
    // Each call raises the count once and must reach endReload once on every path, or the waiting
    // handlers would never run.
    ++m_reloadsUnderWay;
    // Those waiting for the keys go on once every reload under way has ended.
    const auto endReload = [this] {
        // With two reloads under way, the end of the first takes the count from 2 to 1 and the
        // handlers keep waiting; the end of the second takes it to 0 and runs them.
        if (--m_reloadsUnderWay > 0)
            return;
        // The list is emptied before the handlers run, because a handler may ask for keys again
        // and append to it, which must not disturb this loop.
        for (const auto& handler : std::exchange(m_reloadWaiters, {}))
            handler();
    };
    if (!operation) {
        // Even with nothing to do the handler runs later from the main queue, so a caller never
        // sees it run inside its own call.
        MainQueue::async([endReload, completionHandler = std::move(completionHandler)] {
            if (completionHandler)
                completionHandler(nullptr);
            endReload();
        });
        return;
    }
    operation->setCompletionBlock(
        [this, operation, context, endReload, completionHandler = std::move(completionHandler)] {
            const ErrorPtr error = operation->error();
            const std::optional<VLUpdateChangeset> changeset = operation->changeset();
            // The backup is dealt with before the hop to the main queue, so it has been written,
            // or its failure logged, when observers and handlers run.
            if (!error)
                backUpAfterReload(changeset && changeset->hasUpdates());
            MainQueue::async([this, error, changeset, unusable = operation->unusableKeyDescriptions(),
                              context, endReload, completionHandler] {
                // Only a listing that succeeded marks its store as listed; this mark is what lets
                // performWithLoadedKeys run a handler at once.
                if (!error)
                    m_listedContext = context;
                // Unusable keys are held in memory beside the changeset, so they are compared
                // separately. If a key merely expired out of use, the changeset may hold no
                // updates, and the notification is still posted with it or with an empty one.
                const bool changedUnusable = !error && unusable != m_unusableKeyDescriptions;
                if (changedUnusable)
                    m_unusableKeyDescriptions = unusable;
                if (!error && ((changeset && changeset->hasUpdates()) || changedUnusable))
                    NotificationCenter::defaultCenter().post(
                        QString::fromLatin1(VLGPGKeysDidUpdateNotification), nullptr,
                        {{QString::fromLatin1(VLGPGKeyNotificationUserInfoChangesetKey),
                          QVariant::fromValue(changeset.value_or(VLUpdateChangeset()))}});
                if (completionHandler)
                    completionHandler(error);
                // Comes after the completion handler: a reload started in there has already raised
                // the count, so those waiting wait for that one too.
                endReload();
            });
        });
    m_queue.addOperation(operation);
}

void VLGPGKeyManager::performWithLoadedKeys(std::function<void()> handler)
{
    VL_ASSERT_MAIN_THREAD();
    // Tested before the earlier listing, so a handler gets the result of the reload under way even
    // where an older listing would do.
    if (m_reloadsUnderWay > 0) {
        m_reloadWaiters.append(std::move(handler));
        return;
    }
    const auto listedContext = m_listedContext.lock();
    // A store replaced since the listing gives an expired or a different pointer, and the keys are
    // listed again. The null test matters: an expired pointer and a missing background context
    // would otherwise compare equal.
    if (listedContext && listedContext == VLGitContextManager::sharedManager().backgroundContext()) {
        handler();
        return;
    }
    auto& binaries = VLGPGBinaryController::sharedController();
    if (binaries.hasLoadedDefaultGPGBinary()) {
        reloadUnlessUnderWay(std::move(handler));
        return;
    }
    // The default's arrival reloads the keys where the start-up step watches it; the handler
    // waits for that reload rather than running a second one.
    binaries.updateDefaultGPGBinary(
        [this, handler = std::move(handler)](const auto&, const auto&) { reloadUnlessUnderWay(handler); });
}

void VLGPGKeyManager::reloadUnlessUnderWay(std::function<void()> handler)
{
    // When the search for the default gpg ends, its notification may already have started a
    // reload; the handler then joins that one.
    if (m_reloadsUnderWay > 0) {
        m_reloadWaiters.append(std::move(handler));
        return;
    }
    reloadWithCompletionHandler([handler = std::move(handler)](const ErrorPtr& error) {
        if (error)
            VLLog::write(VLLog::Category::Default, error->debugDescription());
        handler();
    });
}

bool VLGPGKeyManager::reload(ErrorPtr* error)
{
    const auto operation = makeReloadOperation();
    if (!operation)
        return true;
    m_queue.addOperation(operation);
    // The queue takes one operation at a time, so this also waits for those queued earlier, such
    // as a key generation.
    operation->waitUntilFinished();
    setError(error, operation->error());
    // After a failure the unusable keys and the mark of the listed store keep the values of the
    // last good listing.
    if (!operation->error()) {
        m_unusableKeyDescriptions = operation->unusableKeyDescriptions();
        m_listedContext = VLGitContextManager::sharedManager().backgroundContext();
    }
    return !operation->error();
}

void VLGPGKeyManager::backUpAfterReload(bool changedRecords)
{
    if (m_backupFilePath.isEmpty() || (!changedRecords && QFileInfo::exists(m_backupFilePath)))
        return;
    // False without an error means there was no store to read from, and nothing is logged.
    ErrorPtr error;
    if (!createBackup(&error) && error)
        VLLog::write(VLLog::Category::Default, error->debugDescription());
}

bool VLGPGKeyManager::createBackup(ErrorPtr* error)
{
    if (m_backupFilePath.isEmpty())
        return false;
    const auto background = VLGitContextManager::sharedManager().backgroundContext();
    if (!background)
        return false;
    const auto context =
        VLCoreDataInitializer::makeCommandContext(background, QStringLiteral("BackupGPGKeys"));
    QVariantList entries;
    // Tells a failed fetch from an empty store: with no records an empty list is still written,
    // while a failed fetch leaves the existing file alone. The block fills these locals by
    // reference, which works because performAndWait returns only after it has run.
    bool fetched = false;
    context->performAndWait([&] {
        const auto keys = VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*context, error);
        if (!keys)
            return;
        fetched = true;
        for (const auto& key : *keys) {
            // Empty values are left out, and gpgKeyDescriptionsWithData reads a missing one back
            // as an empty string, so the round trip loses nothing.
            QVariantMap entry;
            for (const auto& [name, value] :
                 {std::pair{"username", key->username()}, std::pair{"email", key->email()},
                  std::pair{"fingerprint", key->fingerprint()}})
                if (!value.isEmpty())
                    entry.insert(QString::fromLatin1(name), value);
            entries.append(entry);
        }
    });
    return fetched && PropertyList::writeToFile(entries, m_backupFilePath, error);
}

std::optional<QList<VLGPGKeyDescription>> VLGPGKeyManager::gpgKeyDescriptionsWithData(const QByteArray& data,
                                                                                      ErrorPtr* error)
{
    const std::optional<QVariant> list = PropertyList::deserialize(data, error);
    if (!list)
        return std::nullopt;
    QList<VLGPGKeyDescription> descriptions;
    if (list->typeId() != QMetaType::QVariantList)
        return descriptions;
    for (const QVariant& entry : list->toList()) {
        // One foreign element makes the whole file suspect: nothing of it is restored.
        if (entry.typeId() != QMetaType::QVariantMap)
            return QList<VLGPGKeyDescription>();
        const QVariantMap values = entry.toMap();
        // A value of another type counts as missing.
        const auto text = [&](const char* key) {
            const QVariant value = values.value(QString::fromLatin1(key));
            return value.typeId() == QMetaType::QString ? value.toString() : QString();
        };
        // The values follow the order of the struct's fields. Validity is not part of the backup
        // and stays empty, and canSign keeps its default of false.
        descriptions.append({text("fingerprint"), text("username"), text("email"), QString()});
    }
    return descriptions;
}

std::optional<int> VLGPGKeyManager::restoreBackup(ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    // Zero means there was nothing to restore; none is kept for a failure.
    if (m_backupFilePath.isEmpty() || !QFileInfo::exists(m_backupFilePath))
        return 0;
    QFile file(m_backupFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, VLAppErrors::appValidationErrorWithMessage(file.errorString()));
        return std::nullopt;
    }
    const auto descriptions = gpgKeyDescriptionsWithData(file.readAll(), error);
    const auto background = VLGitContextManager::sharedManager().backgroundContext();
    // Unreadable data has set the error by now, whereas a missing background context leaves it
    // unset, so a caller must not expect an error with every empty answer.
    if (!descriptions || !background)
        return std::nullopt;
    const auto operation = std::make_shared<VLGPGRestoreKeysOperation>(
        *descriptions,
        VLCoreDataInitializer::makeCommandContext(background, QStringLiteral("RestoreGPGKeys")));
    m_queue.addOperation(operation);
    operation->waitUntilFinished();
    if (operation->error()) {
        setError(error, operation->error());
        return std::nullopt;
    }
    // Posted directly, without the main queue, since this method already runs on the main thread.
    if (const std::optional<VLUpdateChangeset> changeset = operation->changeset();
        changeset && changeset->hasUpdates())
        NotificationCenter::defaultCenter().post(
            QString::fromLatin1(VLGPGKeysDidUpdateNotification), nullptr,
            {{QString::fromLatin1(VLGPGKeyNotificationUserInfoChangesetKey),
              QVariant::fromValue(*changeset)}});
    return operation->restoredKeyCount();
}

void VLGPGKeyManager::createRealGPGKey(const QString& username, const QString& email, QByteArray password,
                                       CreateCompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    // The default gpg and the algorithm are taken at the time of the call, not when the queue gets
    // to the operation.
    auto create =
        std::make_shared<VLCreateRealGPGKeyOperation>(defaultGPGPath(), username, email, std::move(password));
    create->setAlgorithm(m_keyAlgorithm);
    create->setCompletionBlock([this, create, completionHandler = std::move(completionHandler)] {
        const QString fingerprint = create->createdKeyFingerprint();
        const ErrorPtr error = create->error();
        MainQueue::async([this, fingerprint, error, completionHandler] {
            // A failed creation ends here without a reload. Unlike the reload's handler, this one
            // is not optional: it is called without a test.
            if (error) {
                completionHandler(QString(), error);
                return;
            }
            // The fingerprint is handed over only after the reload, so the caller can look up the
            // new key's record. If the reload fails, the caller gets its error and an empty
            // fingerprint, although gpg has the key by then.
            reloadWithCompletionHandler([fingerprint, completionHandler](const ErrorPtr& reloadError) {
                completionHandler(reloadError ? QString() : fingerprint, reloadError);
            });
        });
    });
    m_queue.addOperation(create);
}

std::optional<VLGPGKeyDescription> VLGPGKeyManager::unusableKeyForSigningKey(const QString& signingKey) const
{
    // The first match in the order of the last listing wins.
    for (const VLGPGKeyDescription& key : m_unusableKeyDescriptions)
        if (VLGPGKey::fingerprintMatchesSigningKey(key.fingerprint, signingKey))
            return key;
    return std::nullopt;
}
