#pragma once

#include "VLBackgroundSession.h"
#include "VLGitCommit.h"
#include "VLGitLogOptions.h"
#include "VLPullRequestTreeCache.h"
#include "VLPullRequestsCommitsTreeBuilder.h"
#include "VLPullRequestsCommitsItemControllerDelegate.h"

#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLGitChangeset;
class VLGitDiffOptions;
class VLGitRepository;
class VLPullRequestsCommitsItem;
class VLServicePullRequest;

// The commits a pull request brings (base..head from the local history, never from the service),
// newest first, each day's group above that day's commits; a commit's changed files load when it
// is expanded and are kept for the most recent commits, so a rebuilt list shows them at once.
// At most one search pattern narrows the list. With signature checks on, a second pass verifies
// the commits; should it fail, the first list stays. The trees of the last ten pull requests are
// kept, so switching back shows the last list at once. The rows of a load are built on the worker
// that reads git's output, as git prints it, and a list still empty takes them over whole. Main
// thread only.
class VLPullRequestsCommitsItemController {
public:
    static constexpr qsizetype RootNodeCacheLimit = 10;
    static constexpr qsizetype LoadedChangesetLimit = 256;

    explicit VLPullRequestsCommitsItemController(VLPullRequestsCommitsItemControllerDelegate* delegate = nullptr);
    ~VLPullRequestsCommitsItemController();

    void setDelegate(VLPullRequestsCommitsItemControllerDelegate* delegate)
    {
        m_delegate = delegate;
        m_trees.setReceiver(delegate);
    }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }
    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    // The options of the commits' changesets (the merge diff mode).
    void setDiffOptions(const std::shared_ptr<const VLGitDiffOptions>& diffOptions) { m_diffOptions = diffOptions; }

    void setMessageSearchPattern(const QString& pattern) { m_messageSearchPattern = pattern; }
    void setAuthorSearchPattern(const QString& pattern) { m_authorSearchPattern = pattern; }
    void setCommitterSearchPattern(const QString& pattern) { m_committerSearchPattern = pattern; }
    // A commit hash of 5 to 64 hexadecimal digits: the list shows that one commit.
    void setRevisionSearchPattern(const QString& pattern) { m_revisionSearchPattern = pattern; }
    void setFileSearchPattern(const QString& pattern) { m_fileSearchPattern = pattern; }
    void clearSearchPatterns();
    bool isSearchActive() const;
    void setVerifiesGPGSignatures(bool verifies) { m_verifiesGPGSignatures = verifies; }

    // The commits of the last load made without a search pattern.
    quint64 totalNumberOfCommits() const { return m_totalNumberOfCommits; }
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }
    const QString& revisionRangeString() const { return m_revisionRangeString; }
    const QList<KDTreeNode::Pointer>& items() const;
    VLPullRequestsCommitsItem* itemForIdentifier(const QString& identifier) const;
    qsizetype loadedChangesetCount() const { return qsizetype(m_loadedChangesets.size()); }

    // Builds the list of the current pull request again; results arrive later. A base not fetched
    // or a head without a usable hash leaves the list as it is.
    void reload();
    // Loads the changed files of a commit row and puts them under it; other rows are ignored.
    void loadChangesetForItem(const VLPullRequestsCommitsItem& item);

private:
    using LoadedChangesets = VLPullRequestsCommitsTreeBuilder::LoadedChangesets;

    void selectTreeForCurrentPullRequest();
    void willReplaceItems();
    void didReplaceItems();
    void loadCommits(const QStringList& revisions, const QStringList& filePaths, const VLGitLogOptions& options,
                     const std::shared_ptr<VLBackgroundTask>& task, bool isSignaturePass);
    // A load that found the commits the list shows (by the number they were applied with) brings
    // no tree; a signature pass's load then brings the signature checks the rows take in place.
    void commitsDidLoad(const QList<VLGitCommit>& commits, const std::shared_ptr<KDTreeManager>& loadedTree,
                        quint64 sameAsAppliedNumber, quint64 changesetsGeneration,
                        const std::shared_ptr<VLBackgroundTask>& task, bool isSignaturePass);
    void commitsDidFail(const std::shared_ptr<VLBackgroundTask>& task, bool isSignaturePass);
    void changesetDidLoad(const QString& commitHash, const std::shared_ptr<VLGitChangeset>& changeset,
                          const ErrorPtr& error, const std::shared_ptr<VLBackgroundTask>& task);
    // Any thread: they read only what they are given.
    static std::shared_ptr<KDTreeManager> makeTreeWithCommits(const QList<VLGitCommit>& commits,
                                                              const LoadedChangesets& changesets);
    enum class Signatures { Compared, Ignored };
    // Whether the rows of both lists would be the same rows showing the same, with or without
    // their signature checks.
    static bool showSameRows(const QList<VLGitCommit>& commits, const QList<VLGitCommit>& otherCommits,
                             Signatures signatures);
    // The applied commits' rows take the signature checks of the same commits, in place.
    void takeSignaturesOfCommits(const QList<VLGitCommit>& commits);
    void updateParentItem(KDTreeNode* parent, const QList<KDTreeNode::Pointer>& childItems);

    VLPullRequestsCommitsItemControllerDelegate* m_delegate;
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    QString m_messageSearchPattern;
    QString m_authorSearchPattern;
    QString m_committerSearchPattern;
    QString m_revisionSearchPattern;
    QString m_fileSearchPattern;
    bool m_verifiesGPGSignatures = false;
    quint64 m_totalNumberOfCommits = 0;
    QString m_revisionRangeString;
    VLBackgroundSession m_backgroundSession;
    VLPullRequestTreeCache m_trees;
    // Most recently loaded first.
    LoadedChangesets m_loadedChangesets;
    // Counts the changes of m_loadedChangesets: rows built from an older copy are built again.
    quint64 m_loadedChangesetsGeneration = 0;
    // The commits the current list was built from, while nothing else changed it since: a reload
    // whose worker finds the same (an unchanged reload) leaves the rows as they are, without
    // matching ten thousand of them on the main thread. Numbered by application.
    struct AppliedCommits {
        QList<VLGitCommit> commits;
        quint64 number = 0;
    };
    std::optional<AppliedCommits> m_appliedCommits;
    quint64 m_appliedCommitsNumber = 0;
    // Counts the reloads, for the workers that build the rows of a load.
    std::shared_ptr<std::atomic<quint64>> m_currentLoad = std::make_shared<std::atomic<quint64>>(0);
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
