#pragma once

#include "VLServiceOperation.h"

#include <functional>
#include <memory>

class ManagedObjectContext;
class VLServiceAccountCredentials;

// Checks typed credentials against their service before an account is made of them: one
// operation per service type that has a check, run on the services queue. Nothing is stored.
class VLServiceValidateAccountCredentialsOperation : public VLServiceOperation {
public:
    // Called once, on a worker thread, after the check ended: whether the service accepted the
    // credentials and, if not, why (a service error; the cancellation error for a cancelled one).
    using CompletionHandler = std::function<void(bool valid, const ErrorPtr& error)>;

    // The check for GitHub and GitHub Enterprise credentials; none for any other type.
    static std::shared_ptr<VLServiceValidateAccountCredentialsOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context,
                                      const VLServiceAccountCredentials& credentials);
    // Makes the type's check in the services' background context and enqueues it; returns it at
    // once. None, and no call of the handler, for a type without a check.
    static std::shared_ptr<VLServiceValidateAccountCredentialsOperation>
    validateCredentials(const VLServiceAccountCredentials& credentials, CompletionHandler completionHandler);

    using VLServiceOperation::VLServiceOperation;

    // Read after the operation ended.
    bool isValid() const { return m_valid; }

protected:
    void setValid() { m_valid = true; }

private:
    std::atomic<bool> m_valid{false};
};
