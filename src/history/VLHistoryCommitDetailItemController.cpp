/*
 * Builds and updates the rows shown for one commit. A reload puts up the fixed rows and a loading
 * row, then may start a changeset load whose result comes back through the main queue; its rows
 * are kept in full in m_loadedChangesetItems, and those passing the file filter are copied into
 * m_items. Diffs are asked for per file row from one shared loader, which answers by file path,
 * and become that row's children. A token tells the current changeset load from earlier ones, and
 * row insertions and deletions go through applyChildItems.
 */
#include "VLHistoryCommitDetailItemController.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLDiffImageData.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetDiffLoader.h"
#include "VLGitChangesetEntry.h"
#include "VLGitContextManager.h"
#include "VLGitDiffOptions.h"
#include "VLGitHelpers.h"
#include "VLHistoryCommitChangesetSummary.h"
#include "VLHistoryCommitDetailItemControllerDelegate.h"
#include "VLLoadCommitChangesetItemsOperation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSet>

namespace {

using EntryPointer = std::shared_ptr<const VLGitChangesetEntry>;

// Yields null when the row's value is of another type, so callers test the result.
EntryPointer entryOfItem(const std::shared_ptr<VLHistoryCommitDetailItem>& item)
{
    return item->representedObject().value<EntryPointer>();
}

// Decomposition splits an accented letter into its base and a combining mark, and the mark is
// dropped: "Résumé" becomes "Resume".
QString withoutAccents(const QString& text)
{
    QString result;
    for (const QChar character : text.normalized(QString::NormalizationForm_D))
        if (character.category() != QChar::Mark_NonSpacing)
            result.append(character);
    return result;
}

// The title alone ("Connection to Remote Failed") does not say what failed or what to do.
QString shownFailure(const Error& error)
{
    const QString reason = error.localizedFailureReason();
    return reason.isEmpty() ? error.localizedDescription()
                            : error.localizedDescription() + QLatin1Char('\n') + reason;
}

// Shared by every detail, so that one that goes while its changeset loads never waits for the load
// (a wait on the main thread serves its events, which would reach the half-destroyed view around
// it); the load is cancelled and its answer dropped.
OperationQueue& changesetQueue()
{
    static const std::unique_ptr<OperationQueue> queue = std::make_unique<OperationQueue>(
        QStringLiteral("HistoryCommitDetailItemController.ChangesetLoadingQueue"));
    return *queue;
}

} // namespace

VLHistoryCommitDetailItemController::VLHistoryCommitDetailItemController(
    const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_ASSERT(repository, QStringLiteral("Invalid parameter not satisfying: repository"));
}

VLHistoryCommitDetailItemController::~VLHistoryCommitDetailItemController()
{
    *m_alive = false;
    cancelChangesetLoad();
    if (m_diffLoader) {
        // The delegate is cleared before cancelling, so nothing the loader still reports can reach
        // an object being destroyed.
        m_diffLoader->setDelegate(nullptr);
        m_diffLoader->cancel();
    }
}

// The two loads are independent: diffs can still be on their way long after the changeset has
// arrived.
bool VLHistoryCommitDetailItemController::isLoading() const
{
    return m_isLoadingChangeset || (m_diffLoader && m_diffLoader->isLoading());
}

VLGitChangesetDiffLoader& VLHistoryCommitDetailItemController::diffLoader()
{
    // Made on first use, so a commit whose diffs are never opened needs no loader. Other methods
    // test m_diffLoader directly rather than create one just to cancel it.
    if (!m_diffLoader) {
        m_diffLoader = VLGitChangesetDiffLoader::loaderWithRepository(m_repository);
        m_diffLoader->setDelegate(this);
    }
    return *m_diffLoader;
}

QStringList VLHistoryCommitDetailItemController::revisionsToLoad() const
{
    if (!m_revisions.isEmpty())
        return m_revisions;
    return {m_commit.commitHash()};
}

// m_currentCommitHash is recorded by reload, so this turns false as soon as a commit with another
// hash is set and stays so until the next reload. A true result also promises that m_items is not
// empty, which renewHeader relies on.
bool VLHistoryCommitDetailItemController::showsCurrentCommit() const
{
    return !m_currentCommitHash.isEmpty() && !m_commit.isNull() &&
           m_currentCommitHash == m_commit.commitHash() && !m_items.isEmpty();
}

void VLHistoryCommitDetailItemController::renewHeader()
{
    // The first row must be the header. The delegate knows rows by identity, so it is given the
    // replaced one to find what to update.
    const Item formerHeader = m_items.first();
    if (m_delegate)
        m_delegate->historyCommitDetailItemControllerWillChangeItems(this);
    m_items[0] = std::make_shared<VLHistoryCommitDetailItem>(VLHistoryCommitDetailItemType::Header,
                                                             QVariant::fromValue(m_commit));
    if (m_delegate) {
        m_delegate->historyCommitDetailItemControllerDidUpdateItems(this, {formerHeader});
        m_delegate->historyCommitDetailItemControllerDidChangeItems(this);
    }
}

void VLHistoryCommitDetailItemController::reloadHeader()
{
    VL_ASSERT_MAIN_THREAD();
    if (showsCurrentCommit())
        renewHeader();
    else
        reload();
}

void VLHistoryCommitDetailItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    // Comes first, so that an answer still under way for the former commit no longer matches the
    // token by the time the rows are remade.
    cancel();
    const QString commitHash = m_commit.isNull() ? QString() : m_commit.commitHash();
    // With the same commit set again only the header is remade; the file rows and their open diffs
    // stay up until a new changeset, if one is loaded, replaces them.
    if (showsCurrentCommit()) {
        renewHeader();
    } else {
        reset();
        if (!m_commit.isNull()) {
            const QVariant commit = QVariant::fromValue(m_commit);
            m_items = {
                std::make_shared<VLHistoryCommitDetailItem>(VLHistoryCommitDetailItemType::Header, commit),
                std::make_shared<VLHistoryCommitDetailItem>(VLHistoryCommitDetailItemType::Actions),
                std::make_shared<VLHistoryCommitDetailItem>(VLHistoryCommitDetailItemType::Message, commit),
                std::make_shared<VLHistoryCommitDetailItem>(VLHistoryCommitDetailItemType::ChangesetLoading)};
        }
        if (m_delegate)
            m_delegate->historyCommitDetailItemControllerDidReloadItems(this);
    }
    // Recorded only now because showsCurrentCommit above compares against the former hash. Without
    // a commit it becomes empty, and the next reload makes all rows anew.
    m_currentCommitHash = commitHash;
    if (m_automaticallyLoadsChangeset)
        reloadChangeset();
}

void VLHistoryCommitDetailItemController::reloadChangeset()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_commit.isNull())
        return;
    m_isLoadingChangeset = true;
    // The running load is told to stop and its result will not match the token; nothing waits.
    cancelChangesetLoad();
    // If load 4 is running, this one becomes 5, and an answer carrying 4 is dropped on arrival.
    const quint64 token = ++m_changesetToken;
    const auto operation = VLLoadCommitChangesetItemsOperation::operationWithManagedObjectContext(
        VLGitContextManager::sharedManager().backgroundContext(), m_repository, revisionsToLoad(),
        m_diffOptions);
    if (m_preloadsDiffs)
        operation->setPreloadLimits(m_filesPreloadThreshold, m_linesPreloadThreshold);
    const std::weak_ptr<bool> alive = m_alive;
    // The operation owns its completion block, so a strong pointer to itself in there would keep
    // it alive for ever.
    const std::weak_ptr<VLLoadCommitChangesetItemsOperation> weakOperation = operation;
    operation->setCompletionBlock([this, alive, weakOperation, token] {
        const auto finished = weakOperation.lock();
        if (!finished)
            return;
        // Capturing the locked operation keeps it, and the results it holds, until the main thread
        // has read them. The members are touched only there.
        MainQueue::async([this, alive, finished, token] {
            if (alive.lock())
                didFinishLoadingChangeset(finished, token);
        });
    });
    m_changesetOperation = operation;
    changesetQueue().addOperation(operation);
}

void VLHistoryCommitDetailItemController::reloadDiffs()
{
    VL_ASSERT_MAIN_THREAD();
    // A changeset on its way may bring diffs made with the options before.
    if (!showsCurrentCommit() || !m_hasLoadedChangeset || m_isLoadingChangeset)
        return reload();
    if (m_diffLoader)
        m_diffLoader->cancel();
    // Both lists are emptied before any diff is asked for again, since loadDiffForItem skips a row
    // found in either. The old diff rows stay visible until the new answer replaces them, because
    // a row that has children gets no loading row.
    m_largeDiffItems.clear();
    m_loadedDiffItems.clear();
    // A row with child rows had its diff asked for (or preloaded); the others load when opened.
    // A row the filter hides drops its diff rows, so that shown again it loads the new ones.
    for (const Item& item : m_loadedChangesetItems) {
        if (item->type() != VLHistoryCommitDetailItemType::ChangesetItem || !item->hasChildItems())
            continue;
        if (passesFilter(item))
            loadDiffForItem(item);
        else
            item->setChildItems({});
    }
}

void VLHistoryCommitDetailItemController::cancelChangesetLoad()
{
    // Held weakly, so an operation that has already finished and been released needs no
    // cancelling.
    if (const auto running = m_changesetOperation.lock())
        running->cancel();
    m_changesetOperation.reset();
}

void VLHistoryCommitDetailItemController::didFinishLoadingChangeset(
    const std::shared_ptr<VLLoadCommitChangesetItemsOperation>& operation, quint64 token)
{
    // Leaves the loading flag alone, since it may now belong to a newer load.
    if (token != m_changesetToken)
        return;
    m_isLoadingChangeset = false;
    if (operation->isCancelled())
        return;
    const auto changesets = operation->loadedChangesetsByRevision();
    const auto errors = operation->changesetErrorsByRevision();
    // Rebuilt in the order the revisions were asked for. Revisions without a changeset are left
    // out, so changesetForRevision returns null for them.
    m_loadedChangesetsByRevision.clear();
    for (const QString& revision : revisionsToLoad())
        if (const auto changeset = changesets.value(revision))
            m_loadedChangesetsByRevision.append({revision, changeset});

    const bool hasPreloadedDiffs = operation->hasPreloadedDiffs();
    QList<Item> pictureItems;
    m_loadedChangesetItems = operation->loadedChangesetItems();
    for (const Item& item : m_loadedChangesetItems) {
        // Preloaded text diffs are already child rows, so their files are marked as loaded and
        // opening them asks for nothing. Pictures are set apart and requested below.
        if (hasPreloadedDiffs && item->type() == VLHistoryCommitDetailItemType::ChangesetItem) {
            if (const EntryPointer entry = entryOfItem(item);
                entry && VLGitHelpers::changesetEntryRepresentsImageType(*entry))
                pictureItems.append(item);
            else
                m_loadedDiffItems.append(item);
        }
    }
    // A failed revision keeps a row with its reason where its files would be.
    for (const QString& revision : revisionsToLoad())
        if (const ErrorPtr error = errors.value(revision))
            m_loadedChangesetItems.append(std::make_shared<VLHistoryCommitDetailItem>(
                VLHistoryCommitDetailItemType::ChangesetLoading, shownFailure(*error)));
    // Must precede the applying of the rows, because it swaps header rows in the loaded list for
    // new ones.
    nameComparedParents();
    m_hasLoadedChangeset = true;
    // The rows have to be in m_items before a picture is asked for: its answer finds its row there
    // by path.
    applyLoadedChangesetItems();
    // Pictures load beside the preloaded text diffs, each on its own.
    for (const Item& item : pictureItems)
        loadDiffForItem(item);
    if (m_delegate)
        m_delegate->historyCommitDetailItemControllerDidLoadChangesetItems(this);
}

void VLHistoryCommitDetailItemController::nameComparedParents()
{
    // A parent can be named only when the files come from this one merge; with several revisions
    // loaded the summary covers more than its comparison.
    if (!m_commit.isMergeCommit() || revisionsToLoad().size() != 1)
        return;
    for (Item& item : m_loadedChangesetItems) {
        if (item->type() != VLHistoryCommitDetailItemType::ChangesetHeader)
            continue;
        auto summary = item->representedObject().value<VLHistoryCommitChangesetSummary>();
        if (m_diffOptions && m_diffOptions->mergeDiffMode == 2)
            summary.comparesEveryParent = true;
        else
            summary.comparedParentHash = m_commit.parentCommitHashes().constFirst();
        // A row's value is fixed when it is made, so the completed summary needs a new row. The
        // loop variable is a reference, which puts it in the old one's place.
        item = std::make_shared<VLHistoryCommitDetailItem>(VLHistoryCommitDetailItemType::ChangesetHeader,
                                                           QVariant::fromValue(summary));
    }
}

// Makes the top-level list from the fixed rows present and the loaded rows, leaving out the first
// loading row. With three files of which one matches, the result is header, actions, message, the
// changeset's header and that one file. Hidden files stay in m_loadedChangesetItems, so a wider
// pattern brings the same rows back.
void VLHistoryCommitDetailItemController::applyLoadedChangesetItems()
{
    QList<Item> newItems;
    for (const Item& item : {headerItem(), actionsItem(), messageItem()})
        if (item)
            newItems.append(item);
    for (const Item& item : m_loadedChangesetItems)
        if (item->type() != VLHistoryCommitDetailItemType::ChangesetItem || passesFilter(item))
            newItems.append(item);
    applyChildItems(newItems, nullptr);
}

void VLHistoryCommitDetailItemController::applySearchFilePattern()
{
    VL_ASSERT_MAIN_THREAD();
    // Nothing is lost by returning: when the load finishes, the rows are filtered by the pattern
    // set at that time.
    if (m_isLoadingChangeset)
        return;
    if (!m_hasLoadedChangeset) {
        reloadChangeset();
        return;
    }
    // The rows of the files kept stay as they are, their diffs open or loaded.
    applyLoadedChangesetItems();
}

void VLHistoryCommitDetailItemController::cancel()
{
    VL_ASSERT_MAIN_THREAD();
    // Cancelling the operation is not enough, as its answer may already wait in the main queue;
    // the new token makes it stale.
    ++m_changesetToken;
    m_isLoadingChangeset = false;
    cancelChangesetLoad();
    if (m_diffLoader)
        m_diffLoader->cancel();
    // Their answers are no longer expected, and a row left in this list would be refused by
    // loadDiffForItem from then on. The visible rows are kept.
    m_largeDiffItems.clear();
}

// Drops everything made for the commit without telling the delegate or stopping a changeset load;
// reload cancels before and reports after. The commit and the search pattern stay set.
void VLHistoryCommitDetailItemController::reset()
{
    if (m_diffLoader)
        m_diffLoader->reset();
    m_items.clear();
    m_loadedDiffItems.clear();
    m_largeDiffItems.clear();
    m_loadedChangesetsByRevision.clear();
    m_loadedChangesetItems.clear();
    m_hasLoadedChangeset = false;
}

void VLHistoryCommitDetailItemController::loadDiffForItem(const Item& item)
{
    // The whole diff is on its way (the row opened again meanwhile).
    if (m_largeDiffItems.contains(item))
        return;
    loadDiffForItem(item, m_diffOptions);
}

void VLHistoryCommitDetailItemController::loadLargeDiffForItem(const Item& item)
{
    // The over-size answer counted as loaded, which would make the request below return at once.
    m_loadedDiffItems.removeAll(item);
    if (item && !m_largeDiffItems.contains(item))
        m_largeDiffItems.append(item);
    // A copy is changed, so that the other files keep the ordinary limit. Without options set,
    // default ones are the base.
    auto options = std::make_shared<VLGitDiffOptions>(m_diffOptions ? *m_diffOptions : VLGitDiffOptions());
    options->showsLargeDiffs = true;
    loadDiffForItem(item, options);
}

void VLHistoryCommitDetailItemController::loadDiffForItem(
    const Item& item, const std::shared_ptr<VLGitDiffOptions>& diffOptions)
{
    VL_ASSERT_MAIN_THREAD();
    if (!item || item->type() != VLHistoryCommitDetailItemType::ChangesetItem ||
        m_loadedDiffItems.contains(item))
        return;
    const EntryPointer entry = entryOfItem(item);
    if (!entry)
        return;
    QString revision;
    // Pictures are asked for under the commit's own hash. Other files take the revision whose
    // loaded changeset is the very object their entry belongs to, which matters when several
    // revisions are shown together.
    if (VLGitHelpers::changesetEntryRepresentsImageType(*entry)) {
        revision = m_commit.commitHash();
    } else {
        const auto changeset = entry->changeset();
        for (const auto& [candidate, loaded] : m_loadedChangesetsByRevision)
            if (loaded == changeset) {
                revision = candidate;
                break;
            }
    }
    // An entry belonging to none of the loaded changesets ends here, before a loading row is added
    // that no answer would replace.
    if (revision.isEmpty())
        return;
    // A file row gets its loading row only when its diff is asked for, not thousands up front.
    if (!item->hasChildItems())
        applyChildItems({std::make_shared<VLHistoryCommitDetailItem>(
                            VLHistoryCommitDetailItemType::ChangesetDiffLoading)},
                        item);
    // The loader serves all rows, so the options are set for each request; those of a large diff
    // would otherwise carry over to the next file.
    diffLoader().setDiffOptions(diffOptions);
    diffLoader().loadDiffForChangesetEntry(*entry, revision);
}

void VLHistoryCommitDetailItemController::loadDiffsForAllItems()
{
    // Walks a list returned by value, so the loading rows added on the way do not disturb the
    // loop. Rows already loaded are skipped by loadDiffForItem.
    for (const Item& item : allChangesetEntryItems())
        loadDiffForItem(item);
}

std::shared_ptr<VLGitChangeset>
VLHistoryCommitDetailItemController::changesetForRevision(const QString& revision) const
{
    for (const auto& [candidate, changeset] : m_loadedChangesetsByRevision)
        if (candidate == revision)
            return changeset;
    return nullptr;
}

bool VLHistoryCommitDetailItemController::filePathsMatchPattern(const QString& filePath,
                                                                const std::optional<QString>& oldFilePath,
                                                                const QString& pattern)
{
    if (pattern.isEmpty())
        return true;
    // Both sides lose their accents and case is ignored, so "resume" finds "docs/Résumé.txt". The
    // pattern must appear as one unbroken piece, and a renamed file is also found by its former
    // path.
    const QString folded = withoutAccents(pattern);
    return withoutAccents(filePath).contains(folded, Qt::CaseInsensitive) ||
           (oldFilePath && withoutAccents(*oldFilePath).contains(folded, Qt::CaseInsensitive));
}

bool VLHistoryCommitDetailItemController::passesFilter(const Item& item) const
{
    const EntryPointer entry = entryOfItem(item);
    // A row without an entry fails even when the pattern is empty.
    return entry && filePathsMatchPattern(entry->filePath, entry->oldFilePath, m_searchFilePattern);
}

QList<VLHistoryCommitDetailItemController::Item>
VLHistoryCommitDetailItemController::allChangesetEntryItems() const
{
    QList<Item> result;
    // The pattern is tested again because m_items reflects the one last applied, which may differ
    // from the one now set.
    for (const Item& item : m_items)
        if (item->type() == VLHistoryCommitDetailItemType::ChangesetItem && passesFilter(item))
            result.append(item);
    return result;
}

VLHistoryCommitDetailItemController::Item
VLHistoryCommitDetailItemController::changesetEntryItemForFilePath(const QString& filePath) const
{
    // Compares the new path exactly and looks only at rows in m_items. An answer for a file hidden
    // by the filter therefore finds no row and is dropped, without the file being marked as
    // loaded.
    for (const Item& item : m_items)
        if (item->type() == VLHistoryCommitDetailItemType::ChangesetItem)
            if (const EntryPointer entry = entryOfItem(item); entry && entry->filePath == filePath)
                return item;
    return nullptr;
}

VLHistoryCommitDetailItemController::Item
VLHistoryCommitDetailItemController::firstItemOfType(VLHistoryCommitDetailItemType type) const
{
    for (const Item& item : m_items)
        if (item->type() == type)
            return item;
    return nullptr;
}

qsizetype VLHistoryCommitDetailItemController::indexOfItem(const Item& item) const
{
    VL_ASSERT(item, QStringLiteral("Invalid parameter not satisfying: item"));
    // Finds top-level rows by identity; a diff row under a file gives -1.
    return m_items.indexOf(item);
}

bool VLHistoryCommitDetailItemController::waitUntilAllItemsAreLoaded(int timeoutMilliseconds)
{
    QDeadlineTimer deadline(timeoutMilliseconds);
    // Results arrive through the main queue, so events must be served here; simply blocking would
    // keep the loads from ever being seen to finish. Other main-thread code can run meanwhile and
    // change the rows. A timeout of 0 just reports the present state.
    while (isLoading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return !isLoading();
}

QList<VLHistoryCommitDetailItemController::Item>
VLHistoryCommitDetailItemController::makeItemsFromDiff(const ZODivDiff& diff)
{
    // The diff is copied because the caller's reference need not outlive the rows. A diff of two
    // chunks gives five rows: one header, then a header and a content row for each chunk, both
    // sharing one chunk value.
    QList<Item> items{std::make_shared<VLHistoryCommitDetailItem>(
        VLHistoryCommitDetailItemType::DiffHeader,
        QVariant::fromValue(std::make_shared<const ZODivDiff>(diff)))};
    for (const ZODivDiffChunk& chunk : diff.chunks()) {
        const QVariant value = QVariant::fromValue(std::make_shared<const ZODivDiffChunk>(chunk));
        items.append(std::make_shared<VLHistoryCommitDetailItem>(
            VLHistoryCommitDetailItemType::DiffChunkHeader, value));
        items.append(std::make_shared<VLHistoryCommitDetailItem>(
            VLHistoryCommitDetailItemType::DiffChunkContent, value));
    }
    return items;
}

void VLHistoryCommitDetailItemController::changesetDiffLoaderDidLoadDiff(VLGitChangesetDiffLoader*,
                                                                         const ZODivDiff& diff,
                                                                         const QString& filePath,
                                                                         const QString&)
{
    VL_ASSERT_MAIN_THREAD();
    const Item item = changesetEntryItemForFilePath(filePath);
    // A second answer for a row already filled is ignored, so its rows are not replaced under the
    // user.
    if (!item || m_loadedDiffItems.contains(item))
        return;
    // Only a limited load answers over-size: it was asked before "Show Diff".
    if (diff.isTooLarge() && m_largeDiffItems.contains(item))
        return;
    m_largeDiffItems.removeAll(item);
    // An over-size diff also counts as loaded, so opening the row again does not repeat the
    // request; loadLargeDiffForItem takes the mark off.
    m_loadedDiffItems.append(item);
    applyChildItems(makeItemsFromDiff(diff), item);
}

void VLHistoryCommitDetailItemController::changesetDiffLoaderDidLoadDiffImageData(
    VLGitChangesetDiffLoader*, const std::shared_ptr<const VLDiffImageData>& data, const QString& filePath,
    const QString&)
{
    VL_ASSERT_MAIN_THREAD();
    const Item item = changesetEntryItemForFilePath(filePath);
    if (!item || m_loadedDiffItems.contains(item))
        return;
    // Marked before the rows change, so a delegate that asks for this diff again while being told
    // starts no second load.
    m_loadedDiffItems.append(item);
    applyChildItems({std::make_shared<VLHistoryCommitDetailItem>(VLHistoryCommitDetailItemType::DiffImage,
                                                                 QVariant::fromValue(data))},
                    item);
}

void VLHistoryCommitDetailItemController::changesetDiffLoaderDidFailLoadingDiff(VLGitChangesetDiffLoader*,
                                                                                const QString& filePath,
                                                                                const QString&,
                                                                                const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    const Item item = changesetEntryItemForFilePath(filePath);
    if (!item || m_loadedDiffItems.contains(item))
        return;
    // Kept as loaded: expanding again shows the reason rather than loading for ever.
    m_largeDiffItems.removeAll(item);
    m_loadedDiffItems.append(item);
    // The row type is the one used while loading, told apart by its value: none while the diff is
    // awaited, a text once there is a reason to show.
    const QString reason =
        error ? shownFailure(*error)
              : QCoreApplication::translate("VLHistoryCommitDetailItemController", "No changes to show");
    applyChildItems({std::make_shared<VLHistoryCommitDetailItem>(
                        VLHistoryCommitDetailItemType::ChangesetDiffLoading, reason)},
                    item);
}

// Replaces the top-level rows, or those of parent if given, and reports the difference. Going from
// header, actions, message, loading to header, actions, message, summary, file removes index 3 and
// inserts 3 and 4. The delegate hears Will and Did even when nothing differs.
void VLHistoryCommitDetailItemController::applyChildItems(const QList<Item>& childItems, const Item& parent)
{
    const QList<Item> oldItems = parent ? parent->childItems() : m_items;
    const QSet<VLHistoryCommitDetailItem*> newSet = [&] {
        QSet<VLHistoryCommitDetailItem*> set;
        set.reserve(childItems.size());
        for (const Item& item : childItems)
            set.insert(item.get());
        return set;
    }();
    QSet<VLHistoryCommitDetailItem*> oldSet;
    oldSet.reserve(oldItems.size());
    // These are positions in the old list, while the inserted ones are positions in the new list;
    // both ascend.
    QList<qsizetype> removedIndexes;
    for (qsizetype index = 0; index < oldItems.size(); ++index) {
        oldSet.insert(oldItems[index].get());
        if (!newSet.contains(oldItems[index].get()))
            removedIndexes.append(index);
    }
    QList<qsizetype> insertedIndexes;
    for (qsizetype index = 0; index < childItems.size(); ++index)
        if (!oldSet.contains(childItems[index].get()))
            insertedIndexes.append(index);

    if (m_delegate)
        m_delegate->historyCommitDetailItemControllerWillChangeItems(this);
    // Kept rows stay in the same order in both lists, so removing then inserting at the new
    // indexes yields the new list.
    QList<Item> kept;
    for (const Item& item : oldItems)
        if (newSet.contains(item.get()))
            kept.append(item);
    auto setList = [&](const QList<Item>& list) {
        if (parent)
            parent->setChildItems(list);
        else
            m_items = list;
    };
    if (!removedIndexes.isEmpty()) {
        // The list is shortened before the delegate hears of the deletion, so that what it reads
        // back agrees with the indexes it was given. The insertion below follows the same order.
        setList(kept);
        if (m_delegate)
            m_delegate->historyCommitDetailItemControllerDidDeleteItems(this, removedIndexes, parent);
    }
    if (!insertedIndexes.isEmpty()) {
        setList(childItems);
        if (m_delegate)
            m_delegate->historyCommitDetailItemControllerDidInsertItems(this, insertedIndexes, parent);
    }
    if (m_delegate)
        m_delegate->historyCommitDetailItemControllerDidChangeItems(this);
}
