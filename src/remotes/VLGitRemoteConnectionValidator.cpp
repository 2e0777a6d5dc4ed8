/*
 * Runs connection checks as operations on a serial queue and reports how they ended. Both
 * overloads build the same operation; one waits for its result, the other enqueues it and returns.
 * The asynchronous one reports in two steps, first to the completion handler and then, through the
 * main queue, to the owner's callbacks. Cancelling acts on the whole queue, and a cancelled check
 * arrives as an error that is told apart from a failure.
 */
#include "VLGitRemoteConnectionValidator.h"

#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLAppErrors.h"
#include "VLGitContextManager.h"
#include "VLGitValidateRemoteConnectionOperation.h"
#include "VLHelpers.h"

std::shared_ptr<VLGitRemoteConnectionValidator>
VLGitRemoteConnectionValidator::validator(QString repositoryFolderPath)
{
    // Shared ownership is required: without it weak_from_this() yields an empty pointer, and the
    // callbacks for the outcome would not run.
    return std::make_shared<VLGitRemoteConnectionValidator>(std::move(repositoryFolderPath));
}

VLGitRemoteConnectionValidator::VLGitRemoteConnectionValidator(QString repositoryFolderPath)
    : m_queue(OperationQueue::serialQueue(
          VLHelpers::makeQueueNameWithName(QStringLiteral("Git.RemoteConnectionValidator.BackgroundQueue"))))
    , m_repositoryFolderPath(std::move(repositoryFolderPath))
{
}

VLGitRemoteConnectionValidator::~VLGitRemoteConnectionValidator()
{
    m_queue->cancelAllOperations();
}

bool VLGitRemoteConnectionValidator::validateRemoteConnection(const VLGitRemoteConnectionPtr& connection,
                                                              ErrorPtr* error)
{
    const auto operation = std::make_shared<VLGitValidateRemoteConnectionOperation>(
        VLGitContextManager::sharedManager().backgroundContext(), connection, m_repositoryFolderPath);
    return VLOperation::runOperationOnQueue(*m_queue, operation, error);
}

void VLGitRemoteConnectionValidator::validateRemoteConnection(
    const VLGitRemoteConnectionPtr& connection, std::function<void(const ErrorPtr& error)> completionHandler)
{
    const auto operation = std::make_shared<VLGitValidateRemoteConnectionOperation>(
        VLGitContextManager::sharedManager().backgroundContext(), connection, m_repositoryFolderPath);
    const std::weak_ptr<VLGitRemoteConnectionValidator> weakSelf = weak_from_this();
    // Called on the caller's thread and before the enqueue, so that a check which ends at once
    // cannot report its end before its start.
    if (m_callbacks.validatingDidChange)
        m_callbacks.validatingDidChange(true);
    VLOperation::enqueueOperationOnQueue(
        *m_queue, operation,
        [weakSelf, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // Not guarded by the weak pointer, unlike the callbacks below: what the handler
            // captures must stay valid without the validator.
            if (completionHandler)
                completionHandler(error);
            MainQueue::async([weakSelf, error] {
                const auto self = weakSelf.lock();
                if (!self)
                    return;
                // A reference into the validator, valid because self holds it until the block
                // ends, even if a callback drops the owner's last pointer.
                const Callbacks& callbacks = self->m_callbacks;
                // Cancellation is an error too, so it has to be tested before the general failure
                // or didFail would get it.
                if (error && error->is(QString::fromLatin1(VLApplicationErrorDomain),
                                       int(VLApplicationErrorCode::VLApplicationCancellationError))) {
                    if (callbacks.didCancel)
                        callbacks.didCancel();
                } else if (error) {
                    if (callbacks.didFail)
                        callbacks.didFail(error);
                } else if (callbacks.didFinish) {
                    callbacks.didFinish();
                }
                // Asked of the queue rather than passed as false: with another check still
                // waiting, this reports true.
                if (callbacks.validatingDidChange)
                    callbacks.validatingDidChange(self->isValidating());
            });
        });
}

void VLGitRemoteConnectionValidator::cancel()
{
    m_queue->cancelAllOperations();
}

void VLGitRemoteConnectionValidator::waitUntilFinished()
{
    m_queue->waitUntilAllOperationsAreFinished();
}

bool VLGitRemoteConnectionValidator::isValidating() const
{
    return m_queue->operationCount() > 0;
}
