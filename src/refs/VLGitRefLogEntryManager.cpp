/*
 * Starts reflog reads for one repository: each call builds an operation on a background context,
 * enqueues it and returns. When the operation ends, the handler gets either the result or the
 * error. The manager stores nothing of a read, so calls do not depend on each other.
 */
#include "VLGitRefLogEntryManager.h"

#include "VLGitCountRefLogEntriesOperation.h"
#include "VLGitLoadRefLogEntriesOperation.h"

VLGitRefLogEntryManager::VLGitRefLogEntryManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitRefLogEntryManager>
VLGitRefLogEntryManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitRefLogEntryManager>(repository);
}

void VLGitRefLogEntryManager::loadRefLogEntriesForRefWithName(const QString& fullRefName, const Page& page,
                                                              EntriesCompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitLoadRefLogEntriesOperation>(
        backgroundContext(), repository(), fullRefName, page.limit, page.offset, page.searchPattern);
    // The lambda holds the operation because the result lives in it and is read only after the
    // end.
    enqueueOperation(operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        if (completionHandler)
            completionHandler(error ? std::nullopt : std::make_optional(operation->refLogEntries()), error);
    });
}

void VLGitRefLogEntryManager::numberOfRefLogEntriesForRefWithName(const QString& fullRefName,
                                                                  CountCompletionHandler completionHandler)
{
    const auto operation =
        std::make_shared<VLGitCountRefLogEntriesOperation>(backgroundContext(), repository(), fullRefName);
    enqueueOperation(operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        if (completionHandler)
            completionHandler(error ? std::nullopt : std::make_optional(operation->entryCount()), error);
    });
}
