#include "VLPullRequestsCommitsItemController.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "VLBackgroundTask.h"
#include "VLGitChangeset.h"
#include "VLGitCommitCache.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLHistoryDateGroupItem.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsCommitsItem.h"
#include "VLPullRequestsCommitsItemControllerDelegate.h"
#include "VLServicePullRequest.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

using Item = VLPullRequestsCommitsItem;

constexpr char LoadCommitsTask[] = "kPullRequestsCommitsLoadCommitsBackgroundTask";
constexpr char LoadSignedCommitsTask[] = "kPullRequestsCommitsLoadSignedCommitsBackgroundTask";
constexpr char LoadChangesetTask[] = "kPullRequestsCommitsLoadCommitChangesetBackgroundTask";

bool isSearchHash(const QString& text)
{
    static const QRegularExpression hash(QStringLiteral("^[0-9a-fA-F]{5,64}$"));
    return hash.match(text).hasMatch();
}

} // namespace

VLPullRequestsCommitsItemController::VLPullRequestsCommitsItemController(
    VLPullRequestsCommitsItemControllerDelegate* delegate)
    : m_delegate(delegate)
    , m_trees(RootNodeCacheLimit, [](KDTreeNode& item, const KDTreeNode& withItem) {
        return static_cast<Item&>(item).updateWithItem(static_cast<const Item&>(withItem));
    })
{
    m_trees.setReceiver(delegate);
}

VLPullRequestsCommitsItemController::~VLPullRequestsCommitsItemController() = default;

void VLPullRequestsCommitsItemController::clearSearchPatterns()
{
    m_messageSearchPattern.clear();
    m_authorSearchPattern.clear();
    m_committerSearchPattern.clear();
    m_revisionSearchPattern.clear();
    m_fileSearchPattern.clear();
}

bool VLPullRequestsCommitsItemController::isSearchActive() const
{
    return !m_messageSearchPattern.isEmpty() || !m_authorSearchPattern.isEmpty() ||
           !m_committerSearchPattern.isEmpty() || !m_revisionSearchPattern.isEmpty() ||
           !m_fileSearchPattern.isEmpty();
}

const QList<KDTreeNode::Pointer>& VLPullRequestsCommitsItemController::items() const
{
    return m_trees.rootNodes();
}

VLPullRequestsCommitsItem* VLPullRequestsCommitsItemController::itemForIdentifier(const QString& identifier) const
{
    return static_cast<Item*>(m_trees.nodeForIdentifier(identifier));
}

// The tree of the pull request becomes current: its last list shows until the new one arrives.
void VLPullRequestsCommitsItemController::selectTreeForCurrentPullRequest()
{
    const QString key = m_pullRequest && !VLPullRequestKeys::isDestroyed(*m_pullRequest)
                            ? VLPullRequestKeys::pullRequestKey(*m_pullRequest)
                            : QString();
    m_trees.selectTree(key, [this] { willReplaceItems(); }, [this] { didReplaceItems(); });
}

void VLPullRequestsCommitsItemController::willReplaceItems()
{
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerWillReplaceItems(*this);
}

void VLPullRequestsCommitsItemController::didReplaceItems()
{
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerDidReplaceItems(*this);
}

void VLPullRequestsCommitsItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_backgroundSession.restartSession();
    m_currentLoad->fetch_add(1);
    selectTreeForCurrentPullRequest();
    if (!m_pullRequest || !m_repository || VLPullRequestKeys::isDestroyed(*m_pullRequest))
        return;
    const VLPullRequestRevisions revisions =
        VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *m_repository);
    if (!revisions.isValid())
        return;
    m_revisionRangeString = revisions.commitRangeString();

    VLGitLogOptions options;
    if (!m_messageSearchPattern.isEmpty())
        options.searchPatterns = QStringList{m_messageSearchPattern};
    if (!m_authorSearchPattern.isEmpty())
        options.authorSearchPatterns = QStringList{m_authorSearchPattern};
    if (!m_committerSearchPattern.isEmpty())
        options.committerSearchPatterns = QStringList{m_committerSearchPattern};
    QStringList revisionsToLoad{m_revisionRangeString};
    if (!m_revisionSearchPattern.isEmpty()) {
        revisionsToLoad = QStringList{m_revisionSearchPattern};
        options.limit = 1;
    }
    const QStringList filePaths =
        m_fileSearchPattern.isEmpty() ? QStringList() : QStringList{m_fileSearchPattern};

    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadCommitsTask));
    m_backgroundSession.addTask(task);
    // Only a hash goes to git as the one revision of a hash search; anything else finds nothing.
    if (!m_revisionSearchPattern.isEmpty() && !isSearchHash(m_revisionSearchPattern)) {
        commitsDidLoad({}, makeTreeWithCommits({}, {}), m_loadedChangesetsGeneration, task, false);
        return;
    }
    loadCommits(revisionsToLoad, filePaths, options, task, false);
}

void VLPullRequestsCommitsItemController::loadCommits(const QStringList& revisions, const QStringList& filePaths,
                                                      const VLGitLogOptions& options,
                                                      const std::shared_ptr<VLBackgroundTask>& task,
                                                      bool isSignaturePass)
{
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    const LoadedChangesets changesets = m_loadedChangesets;
    const quint64 changesetsGeneration = m_loadedChangesetsGeneration;
    const std::shared_ptr<std::atomic<quint64>> currentLoad = m_currentLoad;
    const quint64 load = currentLoad->load();
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadCommitsForRevisions(
            revisions, filePaths, options,
            [self, alive, task, isSignaturePass, revisions, filePaths, options, changesets, changesetsGeneration,
             currentLoad, load](const QList<VLGitCommit>& loaded, const ErrorPtr& error) {
                // Ten thousand rows took the main thread about 30 ms to build and register: they are
                // made here, on the worker, and handed over. A load reloaded meanwhile builds
                // nothing, since its answer is dropped.
                QList<VLGitCommit> commits = loaded;
                std::shared_ptr<KDTreeManager> tree;
                if (!error && currentLoad->load() == load) {
                    if (isSignaturePass)
                        VLGitCommitCache::sharedCache().updateWithCommits(loaded);
                    else
                        commits = VLGitCommitCache::sharedCache().cachedCommitsForCommits(loaded);
                    tree = makeTreeWithCommits(commits, changesets);
                }
                MainQueue::async([self, alive, task, isSignaturePass, revisions, filePaths, options, commits, tree,
                                  changesetsGeneration, error] {
                    if (alive.expired())
                        return;
                    if (error) {
                        self->commitsDidFail(task, isSignaturePass);
                        return;
                    }
                    self->commitsDidLoad(commits, tree, changesetsGeneration, task, isSignaturePass);
                    if (isSignaturePass || !self->m_verifiesGPGSignatures ||
                        !self->m_backgroundSession.validateTask(task))
                        return;
                    self->m_backgroundSession.removeTask(task);
                    const auto signatures = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadSignedCommitsTask));
                    self->m_backgroundSession.addTask(signatures);
                    VLGitLogOptions verifying = options;
                    verifying.verifiesGPGSignatures = true;
                    self->loadCommits(revisions, filePaths, verifying, signatures, true);
                });
            });
}

void VLPullRequestsCommitsItemController::commitsDidLoad(const QList<VLGitCommit>& commits,
                                                         const std::shared_ptr<KDTreeManager>& loadedTree,
                                                         quint64 changesetsGeneration,
                                                         const std::shared_ptr<VLBackgroundTask>& task,
                                                         bool isSignaturePass)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    if (!isSearchActive())
        m_totalNumberOfCommits = quint64(commits.size());
    if (!loadedTree || changesetsGeneration != m_loadedChangesetsGeneration)
        updateParentItem(nullptr, makeItemsWithCommits(commits, m_loadedChangesets));
    else if (m_trees.rootNodes().isEmpty())
        m_trees.replaceCurrentTree(loadedTree, [this] { willReplaceItems(); }, [this] { didReplaceItems(); });
    else
        updateParentItem(nullptr, loadedTree->rootNodes());
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerDidReloadItems(*this);
    // The task of a first pass that a signature pass follows stays until that pass is started.
    if (isSignaturePass || !m_verifiesGPGSignatures)
        m_backgroundSession.removeTask(task);
}

void VLPullRequestsCommitsItemController::commitsDidFail(const std::shared_ptr<VLBackgroundTask>& task,
                                                         bool isSignaturePass)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    m_backgroundSession.removeTask(task);
    // A failed signature pass keeps the list of the first.
    if (!isSignaturePass)
        updateParentItem(nullptr, {});
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerDidReloadItems(*this);
}

std::shared_ptr<VLGitChangeset>
VLPullRequestsCommitsItemController::loadedChangesetForCommitHash(const QString& commitHash,
                                                                  const LoadedChangesets& changesets)
{
    for (const auto& [hash, changeset] : changesets)
        if (hash == commitHash)
            return changeset;
    return nullptr;
}

QList<KDTreeNode::Pointer> VLPullRequestsCommitsItemController::childItemsOfCommit(const VLGitCommit& commit,
                                                                                 const LoadedChangesets& changesets)
{
    QList<KDTreeNode::Pointer> children;
    // No loaded files, no hash to spell: 10,000 of them took about 2 ms.
    const auto changeset = changesets.isEmpty() ? nullptr : loadedChangesetForCommitHash(commit.commitHash(), changesets);
    if (!changeset) {
        children.append(Item::loadingItemWithCommit(commit));
        return children;
    }
    if (changeset->entries().isEmpty())
        children.append(Item::emptyChangesetItemWithCommit(commit));
    for (const VLGitChangesetEntry& entry : changeset->entries())
        children.append(Item::changesetEntryItemWithChangesetEntry(std::make_shared<const VLGitChangesetEntry>(entry),
                                                                   commit));
    return children;
}

std::shared_ptr<KDTreeManager> VLPullRequestsCommitsItemController::makeTreeWithCommits(const QList<VLGitCommit>& commits,
                                                                                       const LoadedChangesets& changesets)
{
    auto tree = std::make_shared<KDTreeManager>();
    tree->updateParentNode(nullptr, makeItemsWithCommits(commits, changesets));
    return tree;
}

QList<KDTreeNode::Pointer> VLPullRequestsCommitsItemController::makeItemsWithCommits(const QList<VLGitCommit>& commits,
                                                                                   const LoadedChangesets& changesets)
{
    struct Row {
        qint64 time;
        bool isGroup;
        KDTreeNode::Pointer item;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(commits.size()) + 16);
    // The local day of the last commit: commits come mostly in date order, so a day's bounds are
    // looked up once rather than a time zone per commit.
    std::optional<VLHistoryDateGroupItem::GroupSpan> daySpan;
    QSet<QDate> days;
    for (const VLGitCommit& commit : commits) {
        auto item = Item::commitItemWithCommit(commit);
        item->addChildNodes(childItemsOfCommit(commit, changesets));
        const qint64 time = commit.gitCommit().committerTime();
        rows.push_back({time * 1000, false, std::move(item)});
        if (daySpan && daySpan->contains(time))
            continue;
        daySpan = VLHistoryDateGroupItem::groupSpan(time, VLHistoryDateGroupItem::DayGrouping);
        const QDate day = QDate::fromJulianDay(daySpan->key);
        if (days.contains(day))
            continue;
        days.insert(day);
        auto group = Item::dateGroupItemWithLocalDate(day);
        rows.push_back({group->date().toMSecsSinceEpoch(), true, std::move(group)});
    }
    // Newest first; a day's group, at its last second, stands right above its commits (also above
    // one made at that very second).
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.time != b.time)
            return a.time > b.time;
        return a.isGroup && !b.isGroup;
    });
    QList<KDTreeNode::Pointer> items;
    items.reserve(qsizetype(rows.size()));
    for (Row& row : rows)
        items.append(std::move(row.item));
    return items;
}

void VLPullRequestsCommitsItemController::loadChangesetForItem(const VLPullRequestsCommitsItem& item)
{
    VL_ASSERT_MAIN_THREAD();
    if (item.kind() != Item::Kind::Commit || !m_repository)
        return;
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadChangesetTask));
    m_backgroundSession.addTask(task);
    const QString commitHash = item.commit().commitHash();
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    // Every file of the commit, also during a file search.
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadChangesetForRevision(
            commitHash, {}, m_diffOptions,
            [self, alive, task, commitHash](const std::shared_ptr<VLGitChangeset>& changeset, const ErrorPtr& error) {
                MainQueue::async([self, alive, task, commitHash, changeset, error] {
                    if (!alive.expired())
                        self->changesetDidLoad(commitHash, changeset, error, task);
                });
            });
}

void VLPullRequestsCommitsItemController::changesetDidLoad(const QString& commitHash,
                                                           const std::shared_ptr<VLGitChangeset>& changeset,
                                                           const ErrorPtr& error,
                                                           const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    m_backgroundSession.removeTask(task);
    Item* item = itemForIdentifier(commitHash + QStringLiteral("CommitItem"));
    m_loadedChangesets.removeIf([&commitHash](const auto& entry) { return entry.first == commitHash; });
    ++m_loadedChangesetsGeneration;
    if (!error && changeset) {
        m_loadedChangesets.prepend({commitHash, changeset});
        while (m_loadedChangesets.size() > LoadedChangesetLimit)
            m_loadedChangesets.removeLast();
    }
    if (!item)
        return;
    if (error || !changeset)
        updateParentItem(item, {Item::errorItemWithCommit(item->commit(),
                                                          error ? error->localizedDescription()
                                                                : QStringLiteral("The changes could not be read."))});
    else
        updateParentItem(item, childItemsOfCommit(item->commit(), m_loadedChangesets));
}

void VLPullRequestsCommitsItemController::updateParentItem(KDTreeNode* parent, const QList<KDTreeNode::Pointer>& childItems)
{
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerWillChangeItems(*this);
    m_trees.treeManager().updateParentNode(parent, childItems);
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerDidChangeItems(*this);
}
