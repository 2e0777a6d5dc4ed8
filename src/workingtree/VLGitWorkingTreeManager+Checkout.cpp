/*
 * Builds an operation for checking out a revision or single paths and queues it as a change of the
 * working tree.
 */
#include "VLGitWorkingTreeManager.h"

#include "VLGitCheckoutFilePathsOperation.h"
#include "VLGitCheckoutRevisionOperation.h"

void VLGitWorkingTreeManager::checkoutRevision(const QString& revision, CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(
        std::make_shared<VLGitCheckoutRevisionOperation>(backgroundContext(), repository(), revision),
        std::move(completionHandler));
}

void VLGitWorkingTreeManager::checkoutFilePaths(const QList<QByteArray>& filePaths, const QString& revision,
                                                CheckoutFilePathsHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitCheckoutFilePathsOperation>(
        backgroundContext(), repository(), filePaths, revision);
    // The lambda holds the operation, which keeps it alive until its files have been read.
    enqueueWorkingTreeChange(
        operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // After an error the files are null, so a receiver looks at the error first.
            if (completionHandler)
                completionHandler(error, error ? nullptr : operation->filesAfterCheckout());
        });
}
