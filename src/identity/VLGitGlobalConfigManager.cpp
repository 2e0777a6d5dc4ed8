/*
 * Runs the reads and writes of the global Git configuration one after another on a serial queue
 * and mirrors the result in the global records. A reload operation is made on the main thread and
 * then runs on the queue, either by itself or at the end of a write. The update methods turn their
 * input into key and value pairs for writeValues, which writes what differs, reads it back and
 * reloads. Results go to the main queue, where the notification is posted before the handler is
 * called.
 */
#include "VLGitGlobalConfigManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "VLAppErrors.h"
#include "VLCoreDataInitializer.h"
#include "VLGitContextManager.h"
#include "VLGitErrors.h"
#include "VLGitGPGConfig.h"
#include "VLGitGPGConfigInfo.h"
#include "VLGitReloadGlobalConfigOperation.h"
#include "VLGitUser.h"
#include "VLGitUserInfo.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"

namespace {

// Null without a store: a run that could not open it has no records to mirror into.
std::shared_ptr<VLGitReloadGlobalConfigOperation> makeReloadOperation()
{
    VL_ASSERT_MAIN_THREAD();
    const auto background = VLGitContextManager::sharedManager().backgroundContext();
    if (!background)
        return nullptr;
    auto context =
        VLCoreDataInitializer::makeCommandContext(background, QStringLiteral("ReloadGlobalConfig"));
    return std::make_shared<VLGitReloadGlobalConfigOperation>(
        VLGitUser::globalUser(), VLGitGPGConfig::globalConfig(), std::move(context));
}

// A write says git's reason (a line it cannot parse, another writer's lock), as a reload does; its
// raw error read "The operation couldn't be completed (error 10)".
ErrorPtr saidAsGitSaysIt(const ErrorPtr& error)
{
    // No error stays no error, and one that has no translation is passed on as it came.
    const ErrorPtr appError = error ? VLGitErrors::appGitErrorWithZODivError(error) : nullptr;
    return appError ? appError : error;
}

// git writes the user's own file, which may include another one that sets the key after it: git then
// uses that file's value, and the write changed nothing git does.
ErrorPtr overriddenValueError(const QString& key, bool isRemoval, const std::optional<QString>& usedValue)
{
    const QString done = isRemoval ? QStringLiteral("removed from") : QStringLiteral("written to");
    // Without a used value there is nothing to quote, as when a written key reads back as unset.
    // The single arg call fills in all the places at once, so a key or value that itself holds
    // "%1" is not expanded again.
    const QString reason =
        usedValue
            ? QStringLiteral("“%1” was %2 your global Git configuration, but a file it includes sets it "
                             "to “%3” afterwards, and Git uses that value.")
                  .arg(key, done, *usedValue)
            : QStringLiteral("“%1” was %2 your global Git configuration, but Git does not read it back "
                             "as written.")
                  .arg(key, done);
    return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                         {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

// Compares a boolean by meaning, so that another spelling which booleanFromValue reads alike
// counts as the same. Other values must match as text, letter case included.
bool isSameValue(const QString& configured, const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return ZODivConfig::booleanFromValue(configured) == value.toBool();
    return configured == value.toString();
}

// Used by both kinds of reload when makeReloadOperation gives null. Writes do not use it: they go
// to git's file and only leave out the reload.
ErrorPtr noStoreError()
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorFailureReasonKey),
          QStringLiteral("The global Git configuration has no store to go into.")}});
}

} // namespace

VLGitGlobalConfigManager::VLGitGlobalConfigManager()
    : m_queue(QStringLiteral("VLGitGlobalConfigQueue"), 1)
{
}

VLGitGlobalConfigManager& VLGitGlobalConfigManager::sharedManager()
{
    // Made on the first call and kept until the program ends, which is why the blocks below can
    // hold a plain this.
    static VLGitGlobalConfigManager manager;
    return manager;
}

bool VLGitGlobalConfigManager::reloadGlobalConfig(ErrorPtr* error)
{
    const auto operation = makeReloadOperation();
    if (!operation) {
        setError(error, noStoreError());
        return false;
    }
    // The wait covers whatever the queue already holds as well as the reload, and the calling main
    // thread is blocked for all of it.
    m_queue.addOperation(operation);
    operation->waitUntilFinished();
    // Kept before returning, so that filtersLFSFiles already gives the new answer to the caller's
    // next step.
    keepWhatReloadRead(*operation);
    setError(error, operation->error());
    return !operation->error();
}

void VLGitGlobalConfigManager::reloadGlobalConfigWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation = makeReloadOperation();
    if (!operation) {
        // The missing store is reported through the main queue as well, so the handler is not
        // called from inside this method.
        MainQueue::async([completionHandler = std::move(completionHandler)] {
            if (completionHandler)
                completionHandler(noStoreError());
        });
        return;
    }
    // Set before the operation is queued: a quick run could otherwise finish before the block is
    // in place.
    operation->setCompletionBlock([this, operation, completionHandler = std::move(completionHandler)] {
        keepWhatReloadRead(*operation);
        const ErrorPtr error = operation->error();
        // A reload that found the records equal to the configuration has no updates, so it calls
        // the handler but posts nothing.
        const bool hasUpdates = !error && operation->changeset() && operation->changeset()->hasUpdates();
        MainQueue::async([this, error, hasUpdates, completionHandler] {
            if (hasUpdates)
                postConfigChangedNotification();
            if (completionHandler)
                completionHandler(error);
        });
    });
    m_queue.addOperation(operation);
}

void VLGitGlobalConfigManager::updateGlobalUserWithUserInfo(const VLGitUserInfo& userInfo,
                                                            CompletionHandler completionHandler)
{
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("user.name"), userInfo.name()},
                                               {QStringLiteral("user.email"), userInfo.email()}};
    // An empty key becomes an invalid QVariant, which writeValues takes as a removal. When gpgKey
    // holds nothing, no pair is added and user.signingkey is not touched.
    if (userInfo.gpgKey())
        values.append({QStringLiteral("user.signingkey"),
                       userInfo.gpgKey()->isEmpty() ? QVariant() : QVariant(*userInfo.gpgKey())});
    writeValues(std::move(values), std::move(completionHandler));
}

void VLGitGlobalConfigManager::updateGlobalGPGConfigValuesWithGPGConfigInfo(
    const VLGitGPGConfigInfo& configInfo, CompletionHandler completionHandler)
{
    // The bool keeps its type inside the QVariant, and by that type writeValues chooses the text
    // "true" or "false".
    QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("commit.gpgsign"), configInfo.isSigningEnabled()}};
    // No path leaves the program as configured: the records may not have read one set by hand yet.
    if (!configInfo.programPath().isEmpty())
        values.append({QStringLiteral("gpg.program"), configInfo.programPath()});
    writeValues(std::move(values), std::move(completionHandler));
}

void VLGitGlobalConfigManager::setGlobalConfigValues(const QVariantMap& values,
                                                     CompletionHandler completionHandler)
{
    QList<std::pair<QString, QVariant>> pairs;
    // A QVariantMap is walked in key order, not in the order of insertion: user.email is written
    // before user.name.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        pairs.append({it.key(), it.value()});
    writeValues(std::move(pairs), std::move(completionHandler));
}

void VLGitGlobalConfigManager::setKeepMergeToolBackupFiles(bool keepBackupFiles,
                                                           CompletionHandler completionHandler)
{
    writeValues({{QStringLiteral("mergetool.keepBackup"), keepBackupFiles}}, std::move(completionHandler));
}

void VLGitGlobalConfigManager::writeValues(QList<std::pair<QString, QVariant>> values,
                                           CompletionHandler completionHandler)
{
    // Made here, on the main thread, and run right after the writes on the same serial queue.
    const auto reload = makeReloadOperation();
    m_queue.performBlock([this, reload, values = std::move(values), completionHandler]() mutable {
        ErrorPtr error;
        bool written = true;
        // What git uses already is not written again: git rewrites the line of every value it sets,
        // which would drop the comment or spelling the user kept on it, and a value an included file
        // gives would replace the user's own line in the global file.
        const auto isUsed = [](const ZODivConfig& config, const QString& key, const QVariant& value) {
            // Three answers are possible: used, not used, or none when the configuration cannot be
            // read. Each caller below picks its own default for the last.
            ErrorPtr readError;
            const std::optional<QString> used = config.valueForKey(key, &readError);
            if (readError)
                return std::optional<bool>();
            // A value to set is used when the key is there and equal. A removal is in effect when
            // the key has no value at all.
            return std::optional<bool>(value.isValid() ? used && isSameValue(*used, value) : !used);
        };
        const ZODivConfig held = ZODivConfig::globalConfig();
        QList<std::pair<QString, QVariant>> writtenValues;
        for (const auto& [key, value] : values) {
            // An unreadable configuration counts as not used, so the write is tried and can report
            // its own error. Removals are not skipped, since an invalid value fails the first
            // test.
            if (value.isValid() && isUsed(held, key, value).value_or(false))
                continue;
            writtenValues.append({key, value});
            if (!value.isValid())
                written = ZODivConfigWriter::removeGlobalValuesForKey(key, &error);
            else if (value.typeId() == QMetaType::Bool)
                written = ZODivConfigWriter::setGlobalValueForKey(
                    value.toBool() ? QStringLiteral("true") : QStringLiteral("false"), key, &error);
            else
                written = ZODivConfigWriter::setGlobalValueForKey(value.toString(), key, &error);
            // Pairs written earlier stay in the file: if the second of two fails, the first keeps
            // its new value.
            if (!written)
                break;
        }
        if (written && !writtenValues.isEmpty()) {
            // Read anew after all the writes, as only git's effective value shows whether they
            // took hold. If commit.gpgsign was written as "true" but an included file sets
            // "false", the values differ and the error names "false".
            const ZODivConfig readBack = ZODivConfig::globalConfig();
            for (const auto& [key, value] : writtenValues) {
                // Here an unreadable configuration counts as used, so that a failed read is not
                // reported as an overridden value.
                if (isUsed(readBack, key, value).value_or(true))
                    continue;
                ErrorPtr readError;
                error = overriddenValueError(key, !value.isValid(), readBack.valueForKey(key, &readError));
                // Only the first overridden key is reported. As written stays true, the reload and
                // the notification still follow.
                break;
            }
        }
        // This also holds when each value was in use already and nothing was written, so the
        // records catch up with the file in that case too.
        if (written && reload) {
            // Started directly instead of being queued: this block occupies the serial queue, and
            // waiting there for a queued operation would never end.
            reload->start();
            keepWhatReloadRead(*reload);
            // An overridden value found above is kept in preference to the reload's own error.
            if (!error)
                error = reload->error();
        }
        MainQueue::async([this, written, error = saidAsGitSaysIt(error),
                          completionHandler = std::move(completionHandler)] {
            // Depends on the write and not on the error: an overridden value or a failed reload
            // still leaves a changed file behind.
            if (written)
                postConfigChangedNotification();
            if (completionHandler)
                completionHandler(error);
        });
    });
}

void VLGitGlobalConfigManager::keepWhatReloadRead(const VLGitReloadGlobalConfigOperation& reload)
{
    // A failed or cancelled reload may not have got as far as reading the filter, so its false
    // must not replace the last known answer. Cancelling need not set an error, hence the second
    // test.
    if (!reload.error() && !reload.isCancelled())
        m_filtersLFSFiles = reload.filtersLFSFiles();
}

void VLGitGlobalConfigManager::postConfigChangedNotification()
{
    // Off the main thread this queues a second call of itself and returns before anything is
    // posted.
    if (!MainQueue::isMainThread()) {
        MainQueue::async([this] { postConfigChangedNotification(); });
        return;
    }
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLGitGlobalConfigDidUpdateNotification));
}
