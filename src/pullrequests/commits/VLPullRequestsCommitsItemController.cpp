/*
 * Keeps the commit rows of one pull request in step with git: workers read commits and build rows,
 * the main thread applies them. reload() restarts the session, selects the pull request's tree and
 * calls loadCommits(), whose answer reaches commitsDidLoad() through MainQueue; with signature
 * checks on, a second pass follows. Answers count only while their task validates.
 * m_appliedCommits records which commits the rows show, so an unchanged list is not rebuilt. A
 * commit's files come separately through loadChangesetForItem() and are kept for later trees.
 */
#include "VLPullRequestsCommitsItemController.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "VLBackgroundTask.h"
#include "VLGitChangeset.h"
#include "VLGitCommitCache.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsCommitsItem.h"
#include "VLPullRequestsCommitsItemControllerDelegate.h"
#include "VLServicePullRequest.h"

#include <QRegularExpression>

namespace {

using Item = VLPullRequestsCommitsItem;

constexpr char LoadCommitsTask[] = "kPullRequestsCommitsLoadCommitsBackgroundTask";
constexpr char LoadSignedCommitsTask[] = "kPullRequestsCommitsLoadSignedCommitsBackgroundTask";
constexpr char LoadChangesetTask[] = "kPullRequestsCommitsLoadCommitChangesetBackgroundTask";

// Five to 64 hex digits: "abcde" passes, while "abcd" is too short and a branch name such as
// "main" holds other letters.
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
        // The casts are unchecked, so no other node type may enter these trees.
        return static_cast<Item&>(item).updateWithItem(static_cast<const Item&>(withItem));
    })
{
    // The same delegate receives the current tree's row steps besides this controller's own calls.
    m_trees.setReceiver(delegate);
}

VLPullRequestsCommitsItemController::~VLPullRequestsCommitsItemController() = default;

// Only the patterns change here; the rows follow with the next reload().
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
    // Callers test for null, since a row can be gone by the time an answer for it arrives.
    return static_cast<Item*>(m_trees.nodeForIdentifier(identifier));
}

// The tree of the pull request becomes current: its last list shows until the new one arrives.
void VLPullRequestsCommitsItemController::selectTreeForCurrentPullRequest()
{
    // Without a usable pull request the key is empty, so the former one's rows leave the screen
    // although reload() then returns without loading.
    const QString key = m_pullRequest && !VLPullRequestKeys::isDestroyed(*m_pullRequest)
                            ? VLPullRequestKeys::pullRequestKey(*m_pullRequest)
                            : QString();
    m_trees.selectTree(key, [this] { willReplaceItems(); },
                       [this] {
                           // The record describes the tree just left; kept, it could make the next
                           // load take the new tree's rows for already up to date. A reload of the
                           // same pull request does not come through here and keeps it.
                           m_appliedCommits.reset();
                           didReplaceItems();
                       });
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
    // Comes before every early return, so answers of earlier loads are dropped even when no new
    // load starts.
    m_backgroundSession.restartSession();
    // Workers cannot ask the session, which belongs to the main thread; they compare this shared
    // counter to learn that their load is outdated.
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
    // A hash search asks for that revision in place of the range. Without the limit git would go
    // on to list its ancestors too.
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
        // Takes the usual way with an empty tree, so the old rows go and the delegate is told. The
        // 0 means that no applied list was matched.
        commitsDidLoad({}, makeTreeWithCommits({}, {}), 0, m_loadedChangesetsGeneration, task, false);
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
    // Copied here on the main thread, since the worker must not read the members. The generation
    // taken with it later tells whether files arrived while the worker was building.
    const LoadedChangesets changesets = m_loadedChangesets;
    const quint64 changesetsGeneration = m_loadedChangesetsGeneration;
    const std::shared_ptr<std::atomic<quint64>> currentLoad = m_currentLoad;
    const quint64 load = currentLoad->load();
    // Ten thousand rows took about 30 ms to build and register once git had ended: the first pass
    // builds them as git prints the commits, on the worker that reads them. The signature pass's
    // commits come only whole, verified. A load reloaded meanwhile builds nothing more, since its
    // answer is dropped.
    const auto builder = isSignaturePass ? nullptr : std::make_shared<VLPullRequestsCommitsTreeBuilder>(changesets);
    // A snapshot for the worker to compare with; its number lets commitsDidLoad() check that the
    // rows are still those of this list.
    const std::optional<AppliedCommits> applied = m_appliedCommits;
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadCommitsForRevisions(
            revisions, filePaths, options,
            [builder, currentLoad, load](const VLGitCommit& commit) {
                if (builder && currentLoad->load() == load)
                    builder->addCommit(commit);
            },
            [self, alive, task, isSignaturePass, revisions, filePaths, options, changesets, changesetsGeneration,
             currentLoad, load, builder, applied](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
                std::shared_ptr<KDTreeManager> tree;
                quint64 sameAsAppliedNumber = 0;
                // After an error or a newer reload() no tree is built, and the main thread drops
                // the outdated answer.
                if (!error && currentLoad->load() == load) {
                    if (isSignaturePass) {
                        // The verified commits reach the shared cache whether or not rows are
                        // built. If the lists differ only in signatures, just the number is passed
                        // on and commitsDidLoad() updates the rows concerned.
                        VLGitCommitCache::sharedCache().updateWithCommits(commits);
                        // Rows rebuilt and matched only for their signatures held the main thread
                        // for a quarter of a second over 10,000 commits.
                        if (applied && showSameRows(commits, applied->commits, Signatures::Ignored))
                            sameAsAppliedNumber = applied->number;
                        else
                            tree = makeTreeWithCommits(commits, changesets);
                    } else if (applied && showSameRows(commits, applied->commits, Signatures::Compared)) {
                        // The rows built go with the builder, here rather than on the main thread.
                        sameAsAppliedNumber = applied->number;
                    } else {
                        tree = builder->tree();
                    }
                }
                MainQueue::async([self, alive, task, isSignaturePass, revisions, filePaths, options, commits, tree,
                                  sameAsAppliedNumber, changesetsGeneration, error] {
                    // Tested before any use of `self`, which may have been destroyed while the
                    // worker ran.
                    if (alive.expired())
                        return;
                    if (error) {
                        self->commitsDidFail(task, isSignaturePass);
                        return;
                    }
                    self->commitsDidLoad(commits, tree, sameAsAppliedNumber, changesetsGeneration, task,
                                         isSignaturePass);
                    // The task is validated again because commitsDidLoad() calls the delegate,
                    // which may have started a reload; an outdated load must not start a signature
                    // pass.
                    if (isSignaturePass || !self->m_verifiesGPGSignatures ||
                        !self->m_backgroundSession.validateTask(task))
                        return;
                    self->m_backgroundSession.removeTask(task);
                    const auto signatures = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadSignedCommitsTask));
                    self->m_backgroundSession.addTask(signatures);
                    // The revisions, paths and filters stay the same, so both passes can be
                    // compared commit by commit.
                    VLGitLogOptions verifying = options;
                    verifying.verifiesGPGSignatures = true;
                    // Must follow commitsDidLoad(), so the snapshot taken inside is the list of
                    // the first pass.
                    self->loadCommits(revisions, filePaths, verifying, signatures, true);
                });
            });
}

void VLPullRequestsCommitsItemController::commitsDidLoad(const QList<VLGitCommit>& commits,
                                                         const std::shared_ptr<KDTreeManager>& loadedTree,
                                                         quint64 sameAsAppliedNumber, quint64 changesetsGeneration,
                                                         const std::shared_ptr<VLBackgroundTask>& task,
                                                         bool isSignaturePass)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    // A search leaves the total alone: with 120 commits and 3 matches it stays 120.
    if (!isSearchActive())
        m_totalNumberOfCommits = quint64(commits.size());
    // A tree built from the older changesets would lack the files loaded since, and applying it
    // would remove them from the list.
    const bool changesetsChanged = changesetsGeneration != m_loadedChangesetsGeneration;
    // The worker's match alone is not enough. If it matched list 4 and a commit's files arrived
    // meanwhile, updateParentItem() has reset the record, so this is false and the rows are built
    // anew.
    const bool showsThem = sameAsAppliedNumber != 0 && m_appliedCommits &&
                           m_appliedCommits->number == sameAsAppliedNumber && !changesetsChanged;
    if (showsThem) {
        // The rows shown are those of these commits already.
        if (isSignaturePass)
            takeSignaturesOfCommits(commits);
    } else if (!loadedTree || changesetsChanged) {
        // The fallback, built on the main thread: either the worker passed no tree because it had
        // found a match that no longer holds, or its tree is out of date.
        updateParentItem(nullptr, makeTreeWithCommits(commits, m_loadedChangesets)->rootNodes());
    } else if (m_trees.rootNodes().isEmpty()) {
        // With no rows on show the worker's tree is put in whole, which spares inserting its rows
        // one by one.
        m_trees.replaceCurrentTree(loadedTree, [this] { willReplaceItems(); }, [this] { didReplaceItems(); });
    } else {
        // Matched against the rows on show, so those that stay are updated through
        // updateWithItem() rather than replaced.
        updateParentItem(nullptr, loadedTree->rootNodes());
    }
    // Has to come after updateParentItem(), which clears the record. A signature pass stores its
    // commits even when the rows matched, so the next comparison knows the new signatures.
    if (!showsThem || isSignaturePass)
        m_appliedCommits = AppliedCommits{commits, ++m_appliedCommitsNumber};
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
    // A failure of a replaced load must not empty the list of the newer one.
    if (!m_backgroundSession.validateTask(task))
        return;
    m_backgroundSession.removeTask(task);
    // A failed signature pass keeps the list of the first.
    if (!isSignaturePass)
        updateParentItem(nullptr, {});
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerDidReloadItems(*this);
}

// Uses nothing but its arguments, so the worker may call it as well as the main thread.
std::shared_ptr<KDTreeManager> VLPullRequestsCommitsItemController::makeTreeWithCommits(const QList<VLGitCommit>& commits,
                                                                                       const LoadedChangesets& changesets)
{
    VLPullRequestsCommitsTreeBuilder builder(changesets);
    for (const VLGitCommit& commit : commits)
        builder.addCommit(commit);
    return builder.tree();
}

void VLPullRequestsCommitsItemController::loadChangesetForItem(const VLPullRequestsCommitsItem& item)
{
    VL_ASSERT_MAIN_THREAD();
    if (item.kind() != Item::Kind::Commit || !m_repository)
        return;
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadChangesetTask));
    // Added without restarting the session, so the files of several commits can load side by side;
    // a reload() still drops all their answers.
    m_backgroundSession.addTask(task);
    // The hash is captured instead of the item, whose row may be gone or rebuilt when the answer
    // comes.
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
    // The list holds one entry per commit, latest load first. The old entry goes even after a
    // failure, so later trees do not show files that could not be read again.
    m_loadedChangesets.removeIf([&commitHash](const auto& entry) { return entry.first == commitHash; });
    // Counted after failures too, so a tree a worker built from the former changesets is not
    // applied as it stands.
    ++m_loadedChangesetsGeneration;
    if (!error && changeset) {
        m_loadedChangesets.prepend({commitHash, changeset});
        // Drops the entries loaded longest ago: with a limit of 3, loading D into C, B, A leaves
        // D, C, B.
        while (m_loadedChangesets.size() > LoadedChangesetLimit)
            m_loadedChangesets.removeLast();
    }
    // The changeset is kept even without a row, so a later tree holding this commit can show its
    // files.
    if (!item)
        return;
    // A missing changeset without an error also ends in an error row, so the loading placeholder
    // does not stay. Otherwise the children are built from m_loadedChangesets, which must already
    // hold the new entry.
    if (error || !changeset)
        updateParentItem(item, {Item::errorItemWithCommit(item->commit(),
                                                          error ? error->localizedDescription()
                                                                : QStringLiteral("The changes could not be read."))});
    else
        updateParentItem(item, VLPullRequestsCommitsTreeBuilder::childItemsOfCommit(item->commit(), m_loadedChangesets));
}

// Compares position by position, so the same commits in another order do not match.
bool VLPullRequestsCommitsItemController::showSameRows(const QList<VLGitCommit>& commits,
                                                       const QList<VLGitCommit>& otherCommits, Signatures signatures)
{
    if (commits.size() != otherCommits.size())
        return false;
    // A hash fixes what a row shows but its signature check and its refs.
    for (qsizetype index = 0; index < commits.size(); ++index) {
        const VLGitCommit& commit = commits.at(index);
        const VLGitCommit& otherCommit = otherCommits.at(index);
        const bool sameCommit = signatures == Signatures::Compared ? Item::showsSameCommit(commit, otherCommit)
                                                                   : commit == otherCommit;
        // Ref names are compared apart from the commit, since a branch or tag can move while every
        // hash stays the same.
        if (!sameCommit || commit.gitCommit().refNames() != otherCommit.gitCommit().refNames())
            return false;
    }
    return true;
}

// Needs m_appliedCommits to be set and to hold the same commits in the same order, because both
// lists are read by one index; commitsDidLoad() makes sure of it.
void VLPullRequestsCommitsItemController::takeSignaturesOfCommits(const QList<VLGitCommit>& commits)
{
    const QList<VLGitCommit>& shown = m_appliedCommits->commits;
    QList<KDTreeNode*> updated;
    for (qsizetype index = 0; index < commits.size(); ++index) {
        // Rows whose signature check did not change are skipped before the lookup by identifier.
        if (Item::showsSameCommit(commits.at(index), shown.at(index)))
            continue;
        if (Item* item = itemForIdentifier(Item::identifierWithCommit(commits.at(index)));
            item && item->updateWithCommit(commits.at(index)))
            updated.append(item);
    }
    // Reports all changed rows at once. No row is added or moved, so updateParentItem() and its
    // reset of the applied commits are not needed.
    m_trees.treeManager().noteUpdatedNodes(updated);
}

// A null parent means the top level. The children given are the whole new list, so an empty one
// removes all rows there.
void VLPullRequestsCommitsItemController::updateParentItem(KDTreeNode* parent, const QList<KDTreeNode::Pointer>& childItems)
{
    // Whatever changes the rows, they no longer show the applied commits alone.
    m_appliedCommits.reset();
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerWillChangeItems(*this);
    m_trees.treeManager().updateParentNode(parent, childItems);
    if (m_delegate)
        m_delegate->pullRequestsCommitsItemControllerDidChangeItems(*this);
}
