#include "VLBookmarkManager.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLBackupBookmarksOperation.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkContextManager.h"
#include "VLBookmarkQueue.h"
#include "VLCoreDataInitializer.h"
#include "VLCreateRootBookmarkOperation.h"
#include "VLRestoreBookmarksOperation.h"

namespace {

ErrorPtr missingBackupLocationError()
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{ErrorFailureReasonKey, QStringLiteral("No location is configured for the bookmarks backup.")}});
}

template <class Operation>
void enqueueWithIDs(const std::shared_ptr<Operation>& operation,
                    const VLBookmarkManager::IDsCompletionHandler& handler)
{
    std::weak_ptr<Operation> weakOperation = operation;
    VLBookmarkQueue::sharedQueue().enqueueOperation(operation,
                                                    [weakOperation, handler](const ErrorPtr& error) {
                                                        if (!handler)
                                                            return;
                                                        const auto finished = weakOperation.lock();
                                                        if (error || !finished)
                                                            handler(std::nullopt, error);
                                                        else
                                                            handler(finished->bookmarkIDs(), nullptr);
                                                    });
}

} // namespace

VLBookmarkManager VLBookmarkManager::defaultManager()
{
    return VLBookmarkManager(VLBookmarkContextManager::defaultManager().backgroundContext());
}

VLBookmarkManager::VLBookmarkManager(std::shared_ptr<ManagedObjectContext> context)
    : m_context(std::move(context))
{
    VL_PARAMETER_ASSERT(m_context, "context");
}

bool VLBookmarkManager::createRootBookmarkIfNeeded(ErrorPtr* error) const
{
    return run(std::make_shared<VLCreateRootBookmarkOperation>(commandContext()), error);
}

std::optional<QList<ObjectID>>
VLBookmarkManager::importBookmarksFromBookmarkDescriptions(const QList<VLBookmarkDescription>& descriptions,
                                                           const std::optional<ObjectID>& parentBookmarkID,
                                                           qsizetype childIndex, ErrorPtr* error) const
{
    const auto operation = std::make_shared<VLImportBookmarksOperation>(descriptions, parentBookmarkID,
                                                                        childIndex, commandContext());
    if (!run(operation, error))
        return std::nullopt;
    return operation->bookmarkIDs();
}

void VLBookmarkManager::importBookmarksFromBookmarkDescriptions(
    const QList<VLBookmarkDescription>& descriptions, const std::optional<ObjectID>& parentBookmarkID,
    qsizetype childIndex, IDsCompletionHandler handler) const
{
    enqueueWithIDs(std::make_shared<VLImportBookmarksOperation>(descriptions, parentBookmarkID, childIndex,
                                                                commandContext()),
                   handler);
}

bool VLBookmarkManager::createBackup(ErrorPtr* error) const
{
    const auto url = VLBookmarkConfig::defaultConfig().backupFileURL();
    if (url.isEmpty()) {
        setError(error, missingBackupLocationError());
        return false;
    }
    return createBackupAtURL(url, error);
}

void VLBookmarkManager::createBackupWithCompletionHandler(CompletionHandler handler) const
{
    const auto url = VLBookmarkConfig::defaultConfig().backupFileURL();
    if (url.isEmpty()) {
        if (handler)
            handler(missingBackupLocationError());
        return;
    }
    createBackupAtURL(url, std::move(handler));
}

bool VLBookmarkManager::createBackupAtURL(const QUrl& url, ErrorPtr* error) const
{
    return run(std::make_shared<VLBackupBookmarksOperation>(commandContext(), url), error);
}

void VLBookmarkManager::createBackupAtURL(const QUrl& url, CompletionHandler handler) const
{
    VLBookmarkQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLBackupBookmarksOperation>(commandContext(), url), std::move(handler));
}

std::optional<QList<ObjectID>> VLBookmarkManager::restoreBackup(ErrorPtr* error) const
{
    const auto url = VLBookmarkConfig::defaultConfig().backupFileURL();
    if (url.isEmpty()) {
        setError(error, missingBackupLocationError());
        return std::nullopt;
    }
    return restoreBackupFromURL(url, error);
}

std::optional<QList<ObjectID>> VLBookmarkManager::restoreBackupFromURL(const QUrl& url, ErrorPtr* error) const
{
    const auto operation = std::make_shared<VLRestoreBookmarksOperation>(commandContext(), url);
    if (!run(operation, error))
        return std::nullopt;
    return operation->bookmarkIDs();
}

void VLBookmarkManager::restoreBackupFromURL(const QUrl& url, IDsCompletionHandler handler) const
{
    enqueueWithIDs(std::make_shared<VLRestoreBookmarksOperation>(commandContext(), url), handler);
}

std::shared_ptr<ManagedObjectContext> VLBookmarkManager::commandContext() const
{
    return VLCoreDataInitializer::makeCommandContext(m_context,
                                                     QStringLiteral("VLBookmarkManagerCommandContext"));
}

bool VLBookmarkManager::run(const std::shared_ptr<VLBookmarkOperation>& operation, ErrorPtr* error) const
{
    return VLBookmarkQueue::sharedQueue().runOperation(operation, error);
}
