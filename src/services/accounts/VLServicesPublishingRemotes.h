#pragma once

#include "Error.h"

#include <QString>
#include <functional>
#include <memory>

class VLGitRepository;

// What publishing asks of the remotes area, which lies above the services: adding the new remote,
// reloading the remotes and pushing to one. The application fills it at start. Main thread; each
// handler is called once, on the main queue.
class VLServicesPublishingRemotes {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    virtual ~VLServicesPublishingRemotes() = default;

    // The shared remotes, none until the application set them.
    static VLServicesPublishingRemotes* sharedRemotes();
    static void setSharedRemotes(std::unique_ptr<VLServicesPublishingRemotes> remotes);

    virtual void addRemote(const std::shared_ptr<VLGitRepository>& repository, const QString& name,
                           const QString& url, CompletionHandler completionHandler) = 0;
    virtual void reloadRemotes(const std::shared_ptr<VLGitRepository>& repository,
                               CompletionHandler completionHandler) = 0;
    // One push of the refspec to the remote of that name, never forced.
    virtual void push(const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
                      const QString& refSpec, CompletionHandler completionHandler) = 0;
};
