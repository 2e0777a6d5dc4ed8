#pragma once

#include "VLServicesPublishingRemotes.h"

// Publishing's steps through the remotes area: the remote manager adds and reloads, the transfer
// manager pushes.
class VLGitPublishingRemotes : public VLServicesPublishingRemotes {
public:
    void addRemote(const std::shared_ptr<VLGitRepository>& repository, const QString& name,
                   const QString& url, CompletionHandler completionHandler) override;
    void reloadRemotes(const std::shared_ptr<VLGitRepository>& repository,
                       CompletionHandler completionHandler) override;
    void push(const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
              const QString& refSpec, CompletionHandler completionHandler) override;
};
