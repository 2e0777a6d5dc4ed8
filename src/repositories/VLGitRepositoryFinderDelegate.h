#pragma once

#include <QList>
#include <QUrl>

class VLGitRepositoryFinder;

class VLGitRepositoryFinderDelegate {
public:
    virtual ~VLGitRepositoryFinderDelegate() = default;
    // Called on the finder's callback queue, not the main thread, with each batch found.
    virtual void repositoryFinderDidFindRepositoryURLs(VLGitRepositoryFinder& finder,
                                                       const QList<QUrl>& repositoryURLs) = 0;
};
