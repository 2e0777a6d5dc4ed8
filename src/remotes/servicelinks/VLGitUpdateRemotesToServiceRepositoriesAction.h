#pragma once

#include "VLGitAction.h"
#include "VLGitUpdateRemoteServiceRepositoryOperation.h"

#include <QList>
#include <memory>

class VLServiceRepositoryManager;
struct VLServiceRepositoryFetchInfo;

// Links the repository's remotes that are not linked, or no longer to the repository their URL
// names, to the service repositories they point at: each one's repository is fetched from its
// service, and once every fetch ended, the remotes fetched are linked in one operation. The action
// ends exactly once: at once when nothing is to be fetched, else after the last fetch (with the
// first failure, the links of the others written all the same). Main thread.
class VLGitUpdateRemotesToServiceRepositoriesAction : public VLGitAction {
public:
    explicit VLGitUpdateRemotesToServiceRepositoriesAction(
        const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitUpdateRemotesToServiceRepositoriesAction() override;

protected:
    void main() override;

private:
    QList<VLServiceRepositoryFetchInfo> makeFetchInfosForRepository();
    void actionDidFinishFetchingServiceRepositoryWithRemoteID(const ObjectID& remoteID,
                                                              const QString& repositoryName,
                                                              const ObjectID& serviceRepositoryID,
                                                              const ErrorPtr& error);
    void updateRemotes();

    std::unique_ptr<VLServiceRepositoryManager> m_serviceRepositoryManager;
    int m_runningFetches = 0;
    QList<VLGitUpdateRemoteServiceRepositoryOperation::Link> m_links;
    ErrorPtr m_fetchError;
};
