#pragma once

#include "Error.h"
#include "VLGitRemoteConnection.h"

#include <functional>
#include <memory>

class OperationQueue;

// Tries connections against their remotes in the background, one at a time on a queue of its own,
// and tells its owner on the main thread how each ended. A validator let go gets no callback.
class VLGitRemoteConnectionValidator : public std::enable_shared_from_this<VLGitRemoteConnectionValidator> {
public:
    struct Callbacks {
        std::function<void()> didFinish;
        std::function<void(const ErrorPtr& error)> didFail;
        std::function<void()> didCancel;
        // Validating started or ended, for the submit button.
        std::function<void(bool isValidating)> validatingDidChange;
    };

    // With a repository's folder its Git connections are tried there, with its configuration.
    static std::shared_ptr<VLGitRemoteConnectionValidator> validator(QString repositoryFolderPath = {});
    explicit VLGitRemoteConnectionValidator(QString repositoryFolderPath = {});
    ~VLGitRemoteConnectionValidator();

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    // Blocks the calling thread (never the main thread) until the check is done; no callback.
    bool validateRemoteConnection(const VLGitRemoteConnectionPtr& connection, ErrorPtr* error);
    // Returns at once; the handler (if any) gets the outcome on the worker thread, then the
    // callbacks run on the main thread.
    void validateRemoteConnection(const VLGitRemoteConnectionPtr& connection,
                                  std::function<void(const ErrorPtr& error)> completionHandler = {});
    void cancel();
    void waitUntilFinished();
    bool isValidating() const;

private:
    std::unique_ptr<OperationQueue> m_queue;
    const QString m_repositoryFolderPath;
    Callbacks m_callbacks;
};
