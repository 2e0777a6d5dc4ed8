#pragma once

#include "VLBackgroundSession.h"
#include "VLGitChangesetDiffLoaderDelegate.h"
#include "VLPullRequestTreeCache.h"
#include "VLPullRequestsChangesetItemControllerDelegate.h"
#include "ZODivDiff.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class KDOperation;
class VLGitChangeset;
class VLGitChangesetDiffLoader;
class VLGitChangesetEntry;
class VLGitDiffOptions;
class VLGitRepository;
class VLPullRequestsChangesetItem;
class VLServicePullRequest;

struct VLPullRequestsChangesetSummary {
    unsigned numberOfChangedFiles = 0;
    unsigned numberOfLinesAdded = 0;
    unsigned numberOfLinesDeleted = 0;
};

// The files a pull request changes (base...head: the head's changes since its merge base with the
// base), read on a queue every controller shares, one row per file; a file's diff loads when its row is
// expanded. The trees and the loaded text diffs of the last ten pull requests are kept, so a
// switch back reuses them. Every answer is checked against the pull request and range it was asked
// for: a late answer for another pull request or an earlier head is dropped. A changeset or diff
// that cannot be read shows git's reason in a row. Main thread only.
class VLPullRequestsChangesetItemController : private VLGitChangesetDiffLoaderDelegate {
public:
    static constexpr qsizetype CacheLimit = 10;
    static constexpr char LoadingQueueName[] = "PullRequestsChangesetItemController.ChangesetLoadingQueue";

    explicit VLPullRequestsChangesetItemController(VLPullRequestsChangesetItemControllerDelegate* delegate = nullptr);
    ~VLPullRequestsChangesetItemController() override;

    void setDelegate(VLPullRequestsChangesetItemControllerDelegate* delegate)
    {
        m_delegate = delegate;
        m_trees.setReceiver(delegate);
    }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }
    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    // Of the file diffs (context lines); after a change of them, reset() first.
    void setDiffOptions(const std::shared_ptr<VLGitDiffOptions>& diffOptions) { m_diffOptions = diffOptions; }
    // Shows only the files whose path or former path holds the text, ignoring case and accents.
    void setSearchFilePattern(const QString& pattern) { m_searchFilePattern = pattern; }
    void setAutomaticallyLoadsChangeset(bool loads) { m_automaticallyLoadsChangeset = loads; }

    // Null before the first load of the pull request and after a failed one.
    const std::shared_ptr<VLGitChangeset>& loadedChangeset() const { return m_loadedChangeset; }
    const std::optional<VLPullRequestsChangesetSummary>& loadedChangesetSummary() const { return m_summary; }
    // "base...head" of the last load started; empty without one.
    const QString& revisionRangeString() const { return m_revisionRangeString; }
    const QList<KDTreeNode::Pointer>& items() const;
    bool isLoading() const { return m_backgroundSession.hasActiveTasks() || !m_pendingDiffPaths.isEmpty(); }

    VLPullRequestsChangesetItem* itemForIdentifier(const QString& identifier) const;
    // The file rows that pass the search, in order.
    QList<VLPullRequestsChangesetItem*> allChangesetEntryItems() const;
    VLPullRequestsChangesetItem* changesetEntryItemForFilePath(const QString& filePath) const;

    void reload();
    void reloadChangeset();
    // Drops every answer still to come.
    void cancel();
    // Also empties the current tree (without a report) and forgets every loaded diff.
    void reset();
    // Loads the file row's diff unless it is kept.
    void loadDiffForItem(const VLPullRequestsChangesetItem& item);

private:
    QString currentPullRequestKey() const;
    void selectTreeForCurrentPullRequest();
    void changesetDidLoad(const std::shared_ptr<VLBackgroundTask>& task, const std::shared_ptr<VLGitChangeset>& changeset,
                          const ErrorPtr& error);
    QList<KDTreeNode::Pointer> makeItemsFromChangeset(const VLGitChangeset& changeset) const;
    QList<KDTreeNode::Pointer> makeItemsFromDiff(const ZODivDiff& diff,
                                                 const std::shared_ptr<const VLGitChangesetEntry>& entry) const;
    bool passesFilter(const VLGitChangesetEntry& entry) const;
    void requestDiffForEntry(const VLGitChangesetEntry& entry);
    QHash<QString, ZODivDiff>* loadedDiffsOfCurrentPullRequest(bool create);
    void updateParentItem(KDTreeNode* parent, const QList<KDTreeNode::Pointer>& childItems);
    // The file row of a path and its entry, for an answer about the current range; null otherwise.
    VLPullRequestsChangesetItem* fileItemForAnswer(const QString& filePath, const QString& revision);

    void changesetDiffLoaderDidLoadDiff(VLGitChangesetDiffLoader*, const ZODivDiff& diff, const QString& filePath,
                                        const QString& revision) override;
    void changesetDiffLoaderDidLoadDiffImageData(VLGitChangesetDiffLoader*,
                                                 const std::shared_ptr<const VLDiffImageData>& data,
                                                 const QString& filePath, const QString& revision) override;
    void changesetDiffLoaderDidFailLoadingDiff(VLGitChangesetDiffLoader*, const QString& filePath,
                                               const QString& revision, const ErrorPtr& error) override;

    VLPullRequestsChangesetItemControllerDelegate* m_delegate;
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    QString m_searchFilePattern;
    bool m_automaticallyLoadsChangeset = false;
    std::shared_ptr<VLGitChangeset> m_loadedChangeset;
    std::optional<VLPullRequestsChangesetSummary> m_summary;
    QString m_revisionRangeString;
    QString m_headRevision;
    QString m_lastPullRequestKey;
    bool m_fullReloadRequired = false;
    VLBackgroundSession m_backgroundSession;
    std::weak_ptr<KDOperation> m_changesetLoad;
    std::shared_ptr<VLGitChangesetDiffLoader> m_diffLoader;
    // Paths of the diffs asked for in the current range and not answered yet.
    QSet<QString> m_pendingDiffPaths;
    // Paths of the current pull request whose diffs were asked for and have not come: a load that
    // replaces the changeset asks for them again.
    QSet<QString> m_wantedDiffPaths;
    VLPullRequestTreeCache m_trees;
    // Per pull request (most recent first), its text diffs by path.
    QList<std::pair<QString, QHash<QString, ZODivDiff>>> m_loadedDiffs;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
