#pragma once

#include "VLServicePullRequestCommentInfo.h"
#include "VLUpdateChangeset.h"

#include <QHash>
#include <QSet>
#include <memory>

class VLServiceAccount;
class VLServiceAccountAdapter;
class VLServicePullRequest;
class VLServicePullRequestComment;
class VLServicePullRequestLookup;

// Makes a pull request's comment records match the tree the service gave: matched by identifier,
// created, updated field by field, replies linked to their parents, the rest deleted. A stored
// comment changed later than the fetched one stays as stored, its replies too; a thread whose
// every text was deleted on the service is dropped. Never saves.
class VLServicePullRequestCommentsUpdater {
public:
    VLServicePullRequestCommentsUpdater(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                        VLServicePullRequestCommentInfo::Infos commentInfos);
    ~VLServicePullRequestCommentsUpdater();

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    void createOrUpdateServicePullRequestComments(const VLServicePullRequestCommentInfo::Infos& infos,
                                                  const std::shared_ptr<VLServicePullRequestComment>& parent);
    std::shared_ptr<VLServicePullRequestComment>
    insertServicePullRequestComment(const VLServicePullRequestCommentInfo& info,
                                    const std::shared_ptr<VLServicePullRequestComment>& parent);
    void updateServicePullRequestComment(VLServicePullRequestComment& comment,
                                         const VLServicePullRequestCommentInfo& info,
                                         const std::shared_ptr<VLServicePullRequestComment>& parent);
    // The comment and every stored one beneath it stay as they are.
    void keepStoredThread(const VLServicePullRequestCommentInfo& info);
    // Looked up once per author: the converters give every comment of one author the same adapter.
    std::shared_ptr<VLServiceAccount> serviceAccount(const VLServicePullRequestCommentInfo& info);
    static bool allCommentsDeleted(const VLServicePullRequestCommentInfo& info);

    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    VLServicePullRequestCommentInfo::Infos m_commentInfos;
    VLUpdateChangeset m_changeset;
    std::unique_ptr<VLServicePullRequestLookup> m_lookup;
    // The stored comments and those made by this run, by identifier.
    QHash<QString, std::shared_ptr<VLServicePullRequestComment>> m_comments;
    QHash<const VLServiceAccountAdapter*, std::shared_ptr<VLServiceAccount>> m_accountsByAdapter;
    QSet<ObjectID> m_obsoleteIDs;
};
