/*
 * Starts a credentials check and tells its handler the result at the earliest moment. The request
 * is sent before the operation is queued, and both the deciding answer and the queue's completion
 * report to one shared Outcome, which lets only the first of them through.
 */
#include "VLServiceValidateAccountCredentialsOperation.h"

#include "VLServiceAPIFamily.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceContextManager.h"
#include "VLServiceQueue.h"
#include "VLServiceValidateGitHubAccountCredentialsOperation.h"

std::shared_ptr<VLServiceValidateAccountCredentialsOperation>
VLServiceValidateAccountCredentialsOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceAccountCredentials& credentials)
{
    switch (apiFamily(credentials.serviceType)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_shared<VLServiceValidateGitHubAccountCredentialsOperation>(context, credentials);
    default:
        return nullptr;
    }
}

std::shared_ptr<VLServiceValidateAccountCredentialsOperation>
VLServiceValidateAccountCredentialsOperation::validateCredentials(
    const VLServiceAccountCredentials& credentials, CompletionHandler completionHandler)
{
    // A transport worker wakes while the operation and its request are made.
    HostingAPIClient::expectRequest();
    const auto operation = operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), credentials);
    if (!operation)
        return nullptr;
    const auto outcome = std::make_shared<Outcome>();
    outcome->handler = std::move(completionHandler);
    // Must be set before askAhead: the answer may come on another thread at once, and
    // answerDidDecide reads this pointer without a lock.
    operation->m_outcome = outcome;
    // The request goes out now and its answer decides the check; the operation records it.
    operation->askAhead();
    // The queue's completion holds the operation weakly but the outcome strongly, so the handler
    // can still be told when the operation is gone.
    const std::weak_ptr<VLServiceValidateAccountCredentialsOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, outcome](const ErrorPtr& error) {
            // An operation that is gone tells nothing: not valid.
            const auto operation = weakOperation.lock();
            outcome->tell(operation && operation->isValid() && !error, error);
        });
    return operation;
}

void VLServiceValidateAccountCredentialsOperation::answerDidDecide(const ErrorPtr& error)
{
    // Null for an operation that was not started through validateCredentials.
    if (m_outcome)
        m_outcome->tell(isValid() && !error, error);
}

void VLServiceValidateAccountCredentialsOperation::Outcome::tell(bool valid, const ErrorPtr& error)
{
    // exchange returns the old value: the first caller gets false and calls the handler, a later
    // one gets true and does nothing.
    if (handler && !told.exchange(true))
        handler(valid, error);
}
