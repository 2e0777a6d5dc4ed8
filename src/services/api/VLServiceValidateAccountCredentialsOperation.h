#pragma once

#include "VLServiceOperation.h"

#include <atomic>
#include <functional>
#include <memory>

class ManagedObjectContext;
class VLServiceAccountCredentials;

// Checks typed credentials against their service before an account is made of them: one
// operation per service type that has a check, run on the services queue. Nothing is stored.
class VLServiceValidateAccountCredentialsOperation : public VLServiceOperation {
public:
    // Called once, on a worker thread: whether the service accepted the credentials and, if not,
    // why (a service error; the cancellation error for a cancelled one). Called as soon as the
    // service's answer decides it, on the worker that read the answer, before the operation has
    // recorded its answer and ended; when the operation ends, otherwise.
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
    // Starts the check's request before the operation runs, on the calling thread.
    virtual void askAhead() = 0;

protected:
    void setValid() { m_valid = true; }
    // The service's answer decided the check (an error, or none after setValid).
    void answerDidDecide(const ErrorPtr& error);

private:
    // The handler of validateCredentials, told once by whichever comes first: the deciding answer
    // or the operation's end.
    struct Outcome {
        CompletionHandler handler;
        std::atomic<bool> told{false};
        void tell(bool valid, const ErrorPtr& error);
    };

    std::atomic<bool> m_valid{false};
    std::shared_ptr<Outcome> m_outcome;
};
