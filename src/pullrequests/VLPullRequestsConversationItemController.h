#pragma once

#include "KDTreeManager.h"
#include "KDTreeManagerDelegate.h"
#include "VLBackgroundSession.h"
#include "VLGitCommit.h"

#include <QString>
#include <memory>

class VLGitRepository;
class VLPullRequestsConversationItem;
class VLPullRequestsConversationItemControllerDelegate;
class VLServicePullRequest;

// The timeline of one pull request: the header, the description, the comments with their reply
// threads, the commits of base..head grouped by day, and the add-comment row (services without
// comments on the whole pull request have none), sorted by date. Commits load in the background,
// first without and then, when asked, with signature checks; a reload supersedes every earlier
// one. Rebuilt timelines go through the tree manager, so rows that stay keep their objects and the
// view learns of exactly what changed. Main thread only.
class VLPullRequestsConversationItemController : private KDTreeManagerDelegate {
public:
    explicit VLPullRequestsConversationItemController(VLPullRequestsConversationItemControllerDelegate* delegate = nullptr);
    ~VLPullRequestsConversationItemController() override;

    void setDelegate(VLPullRequestsConversationItemControllerDelegate* delegate) { m_delegate = delegate; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }
    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }

    // At most one is set: words of comments and commit subjects, or an author of comments or of
    // commits ("Name <e-mail>" or a name). Spaces match any run of characters.
    void setSearchText(const QString& text) { m_searchText = text; }
    void setCommentAuthorSearchText(const QString& text) { m_commentAuthorSearchText = text; }
    void setCommitAuthorSearchText(const QString& text) { m_commitAuthorSearchText = text; }

    bool isLoading() const { return m_loading; }
    const QString& revisionRangeString() const { return m_revisionRangeString; }
    const QList<KDTreeNode::Pointer>& items() const { return m_treeManager.rootNodes(); }
    KDTreeManager& treeManager() { return m_treeManager; }
    VLPullRequestsConversationItem* itemForIdentifier(const QString& identifier) const;

    void reload(bool verifiesGPGSignatures = false);
    // Empties the timeline (before another pull request is shown).
    void reset();
    // Drops the result of a load under way; the timeline stays as it is.
    void cancelLoading();

    // The pattern matching of the search: "*" any run, "?" one character, the whole text, ignoring
    // case and accents.
    static bool likeMatches(const QString& pattern, const QString& text);

private:
    struct Filters;

    void commitsDidLoad(const QList<VLGitCommit>& commits, const std::shared_ptr<VLBackgroundTask>& task,
                        bool isSignaturePass);
    void commitsDidFail(const std::shared_ptr<VLBackgroundTask>& task);
    QList<KDTreeNode::Pointer> makeItemsWithCommits(QList<VLGitCommit> commits) const;
    void applyItems(const QList<KDTreeNode::Pointer>& items);
    void loadCommits(bool verifiesGPGSignatures, const std::shared_ptr<VLBackgroundTask>& task);

    bool treeManagerUpdateItem(KDTreeManager& manager, KDTreeNode& item, const KDTreeNode& withItem) override;
    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                               KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                               KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager& manager, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager& manager, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerWillReorderItems(KDTreeManager& manager, KDTreeNode* parent) override;
    void treeManagerDidReorderItems(KDTreeManager& manager, KDTreeNode* parent) override;
    void treeManagerDidUpdateItems(KDTreeManager& manager, const QList<KDTreeNode*>& items) override;

    VLPullRequestsConversationItemControllerDelegate* m_delegate;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::shared_ptr<VLGitRepository> m_repository;
    QString m_searchText;
    QString m_commentAuthorSearchText;
    QString m_commitAuthorSearchText;
    QString m_revisionRangeString;
    bool m_loading = false;
    bool m_shouldVerifyGPGSignatures = false;
    VLBackgroundSession m_backgroundSession;
    KDTreeManager m_treeManager;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
