#pragma once

#include "ObjectID.h"
#include "VLAction.h"
#include "VLGitRemoteConnection.h"

#include <QUrl>
#include <QVariantMap>
#include <memory>

class VLGitCloneManager;
class VLGitRepository;

// Clones a Git remote into a new folder: the destination is checked first, then it gets its
// repository record and a top-level bookmark (so that the clone shows at once), the clone runs,
// and the repository, its remotes and the origin's connection settings follow. A failed or
// cancelled clone removes what the action made: the bookmark and (when it made it) the record,
// unless git left a repository there (a clone whose submodule failed), which keeps both and
// still fails with git's error.
class VLGitCloneRepositoryAction : public VLAction {
public:
    VLGitCloneRepositoryAction(VLGitRemoteConnectionPtr remoteConnection, QUrl destinationURL,
                               QVariantMap options);
    ~VLGitCloneRepositoryAction() override;

    const VLGitRemoteConnectionPtr& remoteConnection() const { return m_remoteConnection; }
    const QUrl& destinationURL() const { return m_destinationURL; }
    const QVariantMap& options() const { return m_options; }
    // The clone's identifier, once it is enqueued.
    const QString& cloneIdentifier() const { return m_cloneIdentifier; }
    // The main context's record of the destination, once made.
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }

protected:
    void main() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

    // The clone itself: answers its identifier.
    virtual QString startClone(VLGitCloneManager& cloneManager, std::function<void(const ErrorPtr&)> handler);
    // The remote whose fetch connection is stored: the one git made for the clone.
    virtual std::shared_ptr<class VLGitRemote> clonedRemote() const;

private:
    void actionDidCreateRepositoryWithID(const ObjectID& repositoryID);
    void actionDidCreateBookmarkWithID(const ObjectID& bookmarkID);
    void actionDidCloneRepository();
    void actionDidReloadRepository();
    void actionDidReloadRemotes();
    // The next step on the main queue, unless the action is gone.
    std::function<void(const ErrorPtr&)> onMainQueue(std::function<void()> next);
    void cleanup();

    const VLGitRemoteConnectionPtr m_remoteConnection;
    const QUrl m_destinationURL;
    const QVariantMap m_options;
    std::unique_ptr<VLGitCloneManager> m_cloneManager;
    std::shared_ptr<VLGitRepository> m_repository;
    ObjectID m_bookmarkID;
    bool m_didCreateRepository = false;
    QString m_cloneIdentifier;
};
