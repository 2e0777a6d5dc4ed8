#pragma once

#include "NotificationCenter.h"
#include "VLGitRepositoryFinderDelegate.h"

#include <memory>

// Keeps the stored repositories in step with the finder: every repository it finds gets a
// record, and a change of the finder's paths flags the records below the ignored paths.
class VLGitRepositoryCacheController : public VLGitRepositoryFinderDelegate,
                                       public std::enable_shared_from_this<VLGitRepositoryCacheController> {
public:
    static std::shared_ptr<VLGitRepositoryCacheController> sharedController();

    void repositoryFinderDidFindRepositoryURLs(VLGitRepositoryFinder& finder,
                                               const QList<QUrl>& repositoryURLs) override;

private:
    VLGitRepositoryCacheController();
    ObserverToken m_pathsObserver;
};
