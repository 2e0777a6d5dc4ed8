/*
 * Turns the commit range of a pull request into a tree of file rows and fills each file's children
 * when its diff arrives. The repository and the pull request must be set before reload(), which
 * switches to that pull request's tree and, when automatic loading is on, starts
 * reloadChangeset(). Git is read on the shared queue; changesetDidLoad() then builds the rows on
 * the main thread. Diffs take a second path: loadDiffForItem() asks the loader, whose answers pass
 * fileItemForAnswer() before they reach the tree. Both paths end in updateParentItem(), and
 * cancel() cuts both off.
 */
#include "VLPullRequestsChangesetItemController.h"

#include "Assert.h"
#include "Error.h"
#include "KDOperation.h"
#include "KDStringAdditions.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLBackgroundTask.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetDiffLoader.h"
#include "VLGitHistoryManager.h"
#include "VLGitRevisionRange.h"
#include "VLLog.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsChangesetItem.h"
#include "VLPullRequestsChangesetItemControllerDelegate.h"
#include "VLPullRequestsItemController.h"
#include "VLServicePullRequest.h"

#include <algorithm>

namespace {

using Item = VLPullRequestsChangesetItem;

constexpr char LoadChangesetTask[] = "loadChangesetTaskName";

// Git lists paths byte by byte ("B.txt" before "a.txt", "file10" before "file2"); the files read
// as a file manager lists them: folder by folder, names without regard to case, numbers by value.
bool isListedBefore(QStringView a, QStringView b)
{
    // Each turn compares one path component. "src/b.txt" and "src/a.txt" tie on "src", lose it,
    // and are decided by "b.txt" against "a.txt".
    while (true) {
        const qsizetype slashA = a.indexOf(QLatin1Char('/'));
        const qsizetype slashB = b.indexOf(QLatin1Char('/'));
        const QString nameA = (slashA < 0 ? a : a.left(slashA)).toString();
        const QString nameB = (slashB < 0 ? b : b.left(slashB)).toString();
        if (const int order = KDCompareStrings(nameA, nameB, KDNameOrderCompareOptions))
            return order < 0;
        // The names tie and at least one path ends here. The shorter one comes first: "docs"
        // against "docs/a.txt" gives true, the reverse false. Two paths that end together give
        // false both ways, as a sort's ordering must for equal elements.
        if (slashA < 0 || slashB < 0)
            return slashA < 0 && slashB >= 0;
        a = a.mid(slashA + 1);
        b = b.mid(slashB + 1);
    }
}

// Shared by every controller, so that one that goes while a changeset loads never waits for the
// load (a wait on the main thread serves its events, which would reach the half-destroyed view
// around it); the load's answer is dropped.
OperationQueue& changesetQueue()
{
    // Made on first use and kept until the program exits, so no controller owns it.
    static const std::unique_ptr<OperationQueue> queue = std::make_unique<OperationQueue>(
        QString::fromLatin1(VLPullRequestsChangesetItemController::LoadingQueueName));
    return *queue;
}

} // namespace

VLPullRequestsChangesetItemController::VLPullRequestsChangesetItemController(
    VLPullRequestsChangesetItemControllerDelegate* delegate)
    : m_delegate(delegate)
    , m_trees(CacheLimit, [](KDTreeNode& item, const KDTreeNode& withItem) {
        // The casts hold because the nodes put into these trees are made by the Item factories in
        // this class.
        return static_cast<Item&>(item).updateWithItem(static_cast<const Item&>(withItem));
    })
{
    m_trees.setReceiver(delegate);
}

// Blocks already posted to the main queue find m_alive expired and do nothing. The loader is
// detached as well, since it may be kept alive elsewhere and would call back into a destroyed
// object.
VLPullRequestsChangesetItemController::~VLPullRequestsChangesetItemController()
{
    cancel();
    if (m_diffLoader)
        m_diffLoader->setDelegate(nullptr);
}

void VLPullRequestsChangesetItemController::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    if (repository == m_repository)
        return;
    m_repository = repository;
    // A loader is bound to the repository it was made with, so it is detached and dropped;
    // requestDiffForEntry() makes the next one. The wanted paths stay, so that a later load of the
    // same pull request can ask for them again.
    if (m_diffLoader) {
        m_diffLoader->setDelegate(nullptr);
        m_diffLoader->cancel();
        m_diffLoader.reset();
    }
    m_pendingDiffPaths.clear();
}

const QList<KDTreeNode::Pointer>& VLPullRequestsChangesetItemController::items() const
{
    return m_trees.rootNodes();
}

VLPullRequestsChangesetItem* VLPullRequestsChangesetItemController::itemForIdentifier(const QString& identifier) const
{
    return static_cast<Item*>(m_trees.nodeForIdentifier(identifier));
}

// Filters again although the rows were filtered when built: setting a new search pattern does not
// rebuild them, so the tree may still hold files that no longer match.
QList<VLPullRequestsChangesetItem*> VLPullRequestsChangesetItemController::allChangesetEntryItems() const
{
    QList<Item*> files;
    for (const KDTreeNode::Pointer& node : items()) {
        auto* item = static_cast<Item*>(node.get());
        if (item->kind() == Item::Kind::File && item->changesetEntry() && passesFilter(*item->changesetEntry()))
            files.append(item);
    }
    return files;
}

VLPullRequestsChangesetItem* VLPullRequestsChangesetItemController::changesetEntryItemForFilePath(const QString& filePath) const
{
    // The same accented name can be spelled in two ways: "e" followed by U+0301 becomes the single
    // U+00E9 under form C. Both sides are normalized so that either spelling finds the row.
    const QString normalized = filePath.normalized(QString::NormalizationForm_C);
    for (const KDTreeNode::Pointer& node : items()) {
        auto* item = static_cast<Item*>(node.get());
        if (item->kind() == Item::Kind::File && item->changesetEntry() &&
            item->changesetEntry()->filePath.normalized(QString::NormalizationForm_C) == normalized)
            return item;
    }
    return nullptr;
}

// An empty key stands for no usable pull request; loadedDiffsOfCurrentPullRequest() then keeps and
// finds nothing.
QString VLPullRequestsChangesetItemController::currentPullRequestKey() const
{
    return m_pullRequest && !VLPullRequestKeys::isDestroyed(*m_pullRequest)
               ? VLPullRequestKeys::pullRequestKey(*m_pullRequest)
               : QString();
}

void VLPullRequestsChangesetItemController::selectTreeForCurrentPullRequest()
{
    m_trees.selectTree(
        currentPullRequestKey(),
        [this] {
            // The wanted paths belong to the pull request whose rows are leaving; kept, they would
            // be asked for in the next one's changeset if it had files of the same path.
            m_wantedDiffPaths.clear();
            if (m_delegate)
                m_delegate->pullRequestsChangesetItemControllerWillReplaceItems(*this);
        },
        [this] {
            if (m_delegate)
                m_delegate->pullRequestsChangesetItemControllerDidReplaceItems(*this);
        });
}

// Cancels before the tree is switched, so that no answer meant for the old tree lands in the new
// one. With automatic loading off, only the switch happens and the caller starts reloadChangeset()
// itself.
void VLPullRequestsChangesetItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    cancel();
    selectTreeForCurrentPullRequest();
    const QString key = currentPullRequestKey();
    // m_lastPullRequestKey changes only after a successful load. After A has loaded, reloading A
    // gives false and switching to B gives true.
    m_fullReloadRequired = m_lastPullRequestKey.isEmpty() || m_lastPullRequestKey != key;
    if (m_automaticallyLoadsChangeset)
        reloadChangeset();
}

void VLPullRequestsChangesetItemController::reloadChangeset()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_pullRequest || !m_repository || VLPullRequestKeys::isDestroyed(*m_pullRequest))
        return;
    // Comes after the first checks, so without a pull request or repository a running load goes
    // on. Revisions that turn out invalid below leave nothing running and the rows as they were.
    cancel();
    const VLPullRequestRevisions revisions =
        VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *m_repository);
    if (!revisions.isValid())
        return;
    const VLGitRevisionRange range(revisions.baseCommitHash, revisions.headCommitHash);
    // Set when the load starts, not when it ends: from here on, diff answers for another range are
    // refused by fileItemForAnswer(), and new rows carry this head.
    m_revisionRangeString = range.stringValue();
    m_headRevision = revisions.headCommitHash;
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadChangesetTask));
    m_backgroundSession.addTask(task);
    const auto historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    // The block holds no ownership of the controller, only this weak pointer. It is tested on the
    // main thread, where the controller is also destroyed, so the controller cannot go between the
    // test and the call.
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    m_changesetLoad = changesetQueue().performBlock([historyManager, range, alive, self, task] {
        ErrorPtr error;
        const auto changeset = historyManager->loadChangesetForRevisionRange(range, {}, nullptr, &error);
        if (error)
            VLLog::write(VLLog::Category::Default, error->localizedDescription());
        MainQueue::async([alive, self, task, changeset, error] {
            if (!alive.expired())
                self->changesetDidLoad(task, changeset, error);
        });
    });
}

void VLPullRequestsChangesetItemController::changesetDidLoad(const std::shared_ptr<VLBackgroundTask>& task,
                                                             const std::shared_ptr<VLGitChangeset>& changeset,
                                                             const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // cancel() restarts the session, so a task from before it no longer validates. If a second
    // load starts while the first is still reading, only the second's answer gets past this line.
    if (!m_backgroundSession.validateTask(task))
        return;
    m_backgroundSession.removeTask(task);
    // A failure replaces all the rows with a single error row and is reported whether or not a
    // full reload was due. m_lastPullRequestKey stays, since nothing was loaded.
    if (error || !changeset) {
        m_loadedChangeset.reset();
        m_summary.reset();
        updateParentItem(nullptr, {Item::errorItemWithMessage(
                                      error ? error->localizedDescription()
                                            : QStringLiteral("The changes of the pull request could not be read."),
                                      nullptr, m_headRevision)});
        if (m_delegate)
            m_delegate->pullRequestsChangesetItemControllerDidReloadItems(*this);
        return;
    }
    // The changeset and its summary are set before the rows change, so a delegate called during
    // the update already reads the new values.
    m_loadedChangeset = changeset;
    m_summary = VLPullRequestsChangesetSummary{changeset->totalFilesChanged(), changeset->totalLinesAdded(),
                                               changeset->totalLinesDeleted()};
    updateParentItem(nullptr, makeItemsFromChangeset(*changeset));
    const QHash<QString, ZODivDiff>* diffs = loadedDiffsOfCurrentPullRequest(false);
    // Walks a copy because the body inserts into and removes from the set itself. With "a.txt" and
    // "b.txt" wanted and "b.txt" gone from the new changeset, "a.txt" is asked for again and
    // "b.txt" is forgotten.
    for (const QString& path : QSet<QString>(m_wantedDiffPaths)) {
        const auto entry = changeset->entryForFilePath(path);
        if (entry && !(diffs && diffs->contains(path)))
            requestDiffForEntry(*entry);
        else
            m_wantedDiffPaths.remove(path);
    }
    // A repeated load of the same pull request is told only through the will-change and did-change
    // calls of updateParentItem().
    if (m_fullReloadRequired && m_delegate)
        m_delegate->pullRequestsChangesetItemControllerDidReloadItems(*this);
    m_fullReloadRequired = false;
    m_lastPullRequestKey = currentPullRequestKey();
}

bool VLPullRequestsChangesetItemController::passesFilter(const VLGitChangesetEntry& entry) const
{
    if (m_searchFilePattern.isEmpty())
        return true;
    const QString pattern = VLPullRequestsItemController::foldedString(m_searchFilePattern);
    // The former path counts too, so a search for "readme" still finds a file renamed from
    // "README.md" to "guide.md".
    return VLPullRequestsItemController::foldedString(entry.filePath).contains(pattern) ||
           (entry.oldFilePath && VLPullRequestsItemController::foldedString(*entry.oldFilePath).contains(pattern));
}

// The returned pointer leads into m_loadedDiffs and holds only until that list changes, so it
// should be used at once and not stored.
QHash<QString, ZODivDiff>* VLPullRequestsChangesetItemController::loadedDiffsOfCurrentPullRequest(bool create)
{
    const QString key = currentPullRequestKey();
    if (key.isEmpty())
        return nullptr;
    // A hit moves to the front even when the caller only reads: with keys B, A, C, a lookup of A
    // leaves A, B, C. The last entry is therefore the one unused for longest.
    for (qsizetype index = 0; index < m_loadedDiffs.size(); ++index)
        if (m_loadedDiffs[index].first == key) {
            if (index > 0)
                m_loadedDiffs.move(index, 0);
            return &m_loadedDiffs.first().second;
        }
    if (!create)
        return nullptr;
    m_loadedDiffs.prepend({key, {}});
    // The new entry sits at the front, so trimming from the end cannot remove it; an eleventh pull
    // request pushes out the tenth.
    while (m_loadedDiffs.size() > CacheLimit)
        m_loadedDiffs.removeLast();
    return &m_loadedDiffs.first().second;
}

QList<KDTreeNode::Pointer> VLPullRequestsChangesetItemController::makeItemsFromChangeset(const VLGitChangeset& changeset) const
{
    QList<KDTreeNode::Pointer> items;
    // The cast is needed because the lookup reorders the list of kept diffs, though the rows built
    // here do not depend on that order.
    const QHash<QString, ZODivDiff>* diffs =
        const_cast<VLPullRequestsChangesetItemController*>(this)->loadedDiffsOfCurrentPullRequest(false);
    QList<VLGitChangesetEntry> entries = changeset.entries();
    // The sort is stable, so paths that compare as equal keep the order the changeset gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const VLGitChangesetEntry& a, const VLGitChangesetEntry& b) {
                         return isListedBefore(a.filePath, b.filePath);
                     });
    for (const VLGitChangesetEntry& value : entries) {
        if (!passesFilter(value))
            continue;
        const auto entry = std::make_shared<const VLGitChangesetEntry>(value);
        auto file = Item::fileItemWithChangesetEntry(entry, m_headRevision);
        // Without kept diffs this is a default iterator that must not be compared, which is why
        // the next condition tests the pointer first.
        const auto diff = diffs ? diffs->constFind(entry->filePath) : QHash<QString, ZODivDiff>::const_iterator();
        if (diffs && diff != diffs->constEnd())
            file->addChildNodes(makeItemsFromDiff(*diff, entry));
        else
            file->addChildNode(Item::diffLoadingItem(entry, m_headRevision));
        items.append(file);
    }
    return items;
}

// A header and its content row share one number, counted from 0. Two chunks give five rows: the
// diff header, then header 0, chunk 0, header 1 and chunk 1. A diff without chunks gives the diff
// header alone.
QList<KDTreeNode::Pointer>
VLPullRequestsChangesetItemController::makeItemsFromDiff(const ZODivDiff& diff,
                                                         const std::shared_ptr<const VLGitChangesetEntry>& entry) const
{
    QList<KDTreeNode::Pointer> items{Item::diffHeaderItemWithDiff(diff, entry, m_headRevision)};
    qint64 number = 0;
    for (const ZODivDiffChunk& chunk : diff.chunks()) {
        items.append(Item::chunkHeaderItemWithChunk(chunk, number, entry, m_headRevision));
        items.append(Item::chunkItemWithChunk(chunk, number, entry, m_headRevision));
        ++number;
    }
    return items;
}

// Answers are shut out here even if the work itself runs on: the restarted session refuses the
// changeset's task, and a path no longer pending is refused by fileItemForAnswer(). The wanted
// paths stay, so the next load can ask for those diffs again.
void VLPullRequestsChangesetItemController::cancel()
{
    m_backgroundSession.restartSession();
    if (const KDOperationPtr load = m_changesetLoad.lock())
        load->cancel();
    if (m_diffLoader)
        m_diffLoader->cancel();
    m_pendingDiffPaths.clear();
}

void VLPullRequestsChangesetItemController::reset()
{
    cancel();
    updateParentItem(nullptr, {});
    m_loadedDiffs.clear();
    m_wantedDiffPaths.clear();
    // Makes a reloadChangeset() that follows report a full reload even for the pull request loaded
    // last.
    m_fullReloadRequired = true;
}

void VLPullRequestsChangesetItemController::loadDiffForItem(const VLPullRequestsChangesetItem& item)
{
    VL_ASSERT_MAIN_THREAD();
    if (item.kind() != Item::Kind::File || !item.changesetEntry() || !m_repository || m_revisionRangeString.isEmpty())
        return;
    const QString& filePath = item.changesetEntry()->filePath;
    if (const auto* diffs = loadedDiffsOfCurrentPullRequest(false); diffs && diffs->contains(filePath))
        return;
    requestDiffForEntry(*item.changesetEntry());
}

void VLPullRequestsChangesetItemController::requestDiffForEntry(const VLGitChangesetEntry& entry)
{
    const VLPullRequestRevisions revisions =
        VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *m_repository);
    if (!revisions.isValid())
        return;
    if (!m_diffLoader) {
        m_diffLoader = VLGitChangesetDiffLoader::loaderWithRepository(m_repository);
        m_diffLoader->setDelegate(this);
    }
    // Set on each request, so options changed since the loader was made reach the next diff.
    m_diffLoader->setDiffOptions(m_diffOptions);
    m_wantedDiffPaths.insert(entry.filePath);
    // Marked as pending before the loader is called, so an answer given during the call would be
    // accepted too.
    m_pendingDiffPaths.insert(entry.filePath);
    m_diffLoader->loadDiffForChangesetEntry(entry, VLGitRevisionRange(revisions.baseCommitHash, revisions.headCommitHash));
}

// The range is compared first, so an answer for another range does not use up the pending mark of
// the same path. Taking the mark away lets one answer through; a second for the same path gets
// null. Null also comes back when the row is missing, for example because the search hides the
// file.
VLPullRequestsChangesetItem* VLPullRequestsChangesetItemController::fileItemForAnswer(const QString& filePath,
                                                                                       const QString& revision)
{
    // An answer asked for in another range (another pull request, an earlier head) is not ours.
    if (revision != m_revisionRangeString || !m_pendingDiffPaths.remove(filePath))
        return nullptr;
    m_wantedDiffPaths.remove(filePath);
    if (!m_loadedChangeset || !m_loadedChangeset->entryForFilePath(filePath))
        return nullptr;
    return changesetEntryItemForFilePath(filePath);
}

void VLPullRequestsChangesetItemController::changesetDiffLoaderDidLoadDiff(VLGitChangesetDiffLoader*,
                                                                           const ZODivDiff& diff,
                                                                           const QString& filePath,
                                                                           const QString& revision)
{
    VL_ASSERT_MAIN_THREAD();
    Item* file = fileItemForAnswer(filePath, revision);
    if (!file)
        return;
    // Kept before the rows are updated, so that a later rebuild by makeItemsFromChangeset() can
    // show the diff without asking for it again.
    if (auto* diffs = loadedDiffsOfCurrentPullRequest(true))
        diffs->insert(filePath, diff);
    updateParentItem(file, makeItemsFromDiff(diff, file->changesetEntry()));
}

// Pictures are not put among the kept diffs, so makeItemsFromChangeset() gives such a file a
// loading placeholder again.
void VLPullRequestsChangesetItemController::changesetDiffLoaderDidLoadDiffImageData(
    VLGitChangesetDiffLoader*, const std::shared_ptr<const VLDiffImageData>& data, const QString& filePath,
    const QString& revision)
{
    VL_ASSERT_MAIN_THREAD();
    Item* file = fileItemForAnswer(filePath, revision);
    if (!file || !data)
        return;
    updateParentItem(file, {Item::imageItemWithImageData(data, file->changesetEntry(), m_headRevision)});
}

// The failure is not kept, so loadDiffForItem() can ask for the same file again. An answer without
// an error means there was nothing to show.
void VLPullRequestsChangesetItemController::changesetDiffLoaderDidFailLoadingDiff(VLGitChangesetDiffLoader*,
                                                                                  const QString& filePath,
                                                                                  const QString& revision,
                                                                                  const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    Item* file = fileItemForAnswer(filePath, revision);
    if (!file)
        return;
    const QString message = error ? error->localizedDescription() : QStringLiteral("No changes to show.");
    updateParentItem(file, {Item::errorItemWithMessage(message, file->changesetEntry(), m_headRevision)});
}

// A null parent stands for the top level. Changes to rows within a tree go through here so that
// the delegate's two calls always enclose them.
void VLPullRequestsChangesetItemController::updateParentItem(KDTreeNode* parent,
                                                             const QList<KDTreeNode::Pointer>& childItems)
{
    if (m_delegate)
        m_delegate->pullRequestsChangesetItemControllerWillChangeItems(*this);
    m_trees.treeManager().updateParentNode(parent, childItems);
    if (m_delegate)
        m_delegate->pullRequestsChangesetItemControllerDidChangeItems(*this);
}
