#include "VLQuickActionTreeEntryItemLoader.h"

#include "MainQueue.h"
#include "ParallelParts.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectItemLoaderDelegate.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionSearchRule.h"

#include <QElapsedTimer>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace {

constexpr char LoadEntriesTaskName[] = "kQuickActionTreeEntryObjectLoaderBackgroundTaskNameLoadEntries";
constexpr char FilterEntriesTaskName[] = "kQuickActionTreeEntryObjectLoaderBackgroundTaskNameFilterEntries";
// From this many entries on, a keystroke's filter runs on a worker.
constexpr qsizetype OffThreadEntryCount = 5000;
constexpr double PathOnlyPenalty = 300;
// The similarity score runs from 0 to 1; scaled, it weighs against the lengths and the penalty as
// the ranking means it to: a better match first, then a name before a path, then the shorter.
constexpr double SimilarityScale = 1000;

QStringList fileNamesOf(const QList<VLGitTreeEntry>& entries)
{
    QStringList names;
    names.reserve(entries.size());
    for (const VLGitTreeEntry& entry : entries)
        names.append(entry.fileName());
    return names;
}

// A kept entry: its place in the listing and its rank; and its row, once made.
struct Match {
    double score;
    qsizetype index;
    const VLQuickActionItemPtr* row = nullptr;
};

bool isRankedBefore(const Match& a, const Match& b)
{
    return VLQuickActionSearchRule::isRankedBefore(a.score, b.score);
}

// From this many entries a part, a filter is split over threads.
constexpr qsizetype EntriesPerPart = 8192;
constexpr qsizetype MaximumPartCount = 8;

qsizetype partCountFor(qsizetype count)
{
    return std::clamp<qsizetype>(count / EntriesPerPart, 1, MaximumPartCount);
}

// Rows in one allocation. The last reference to a long list often goes on the main thread, when
// the next keystroke's rows replace it: such a list (or a part of one) is freed on the pool, where
// freeing takes as long as making it took.
std::shared_ptr<std::vector<VLQuickActionObjectItem>> makeRowStorage(size_t count, bool isPartOfLongList)
{
    auto* rows = new std::vector<VLQuickActionObjectItem>(count);
    if (qsizetype(count) < OffThreadEntryCount && !isPartOfLongList)
        return std::shared_ptr<std::vector<VLQuickActionObjectItem>>(rows);
    return std::shared_ptr<std::vector<VLQuickActionObjectItem>>(
        rows, [](std::vector<VLQuickActionObjectItem>* rows) {
            if (QThreadPool* pool = QThreadPool::globalInstance())
                pool->start([rows] { delete rows; });
            else
                delete rows;
        });
}

QString headCommitHash(const std::shared_ptr<VLGitRepository>& repository)
{
    const auto head = repository ? repository->headBranch() : nullptr;
    return head ? head->commitHash() : QString();
}

// The files of entries [begin, end) whose name or path matches, ranked; equal scores keep the
// listing's order. A match's index counts from the first entry's index in the whole listing.
std::vector<Match> matchEntries(const QList<VLGitTreeEntry>& entries, const QStringList& fileNames,
                                qsizetype begin, qsizetype end, qsizetype firstIndex,
                                const QString& searchString)
{
    std::vector<Match> matches;
    for (qsizetype index = begin; index < end; ++index) {
        const VLGitTreeEntry& entry = entries[index];
        // Files only: the recursive listing also names every folder on the way.
        if (entry.objectType() != VLGitObjectType::Blob)
            continue;
        // A text that does not match scores 0, and one that does more: one walk of a text, not a
        // match and then a score.
        const QString* matched = &fileNames[index];
        double penalty = 0;
        double similarity = VLQuickActionSearchRule::similarityScore(*matched, searchString);
        if (similarity == 0) {
            matched = &entry.filePath();
            similarity = VLQuickActionSearchRule::similarityScore(*matched, searchString);
            if (similarity == 0)
                continue;
            penalty = PathOnlyPenalty;
        }
        const double score = SimilarityScale * similarity - double(matched->size()) - penalty;
        matches.push_back({std::max(score, 0.0), firstIndex + index});
    }
    std::stable_sort(matches.begin(), matches.end(), isRankedBefore);
    return matches;
}

// Ranked parts of a listing, merged in the parts' order: equal scores keep the listing's order.
// Neighbouring runs are merged pairwise, round by round, between two buffers: a first listing
// comes in hundreds of batches, and merging each into all before it took longer than git did.
std::vector<Match> mergeRanked(std::vector<std::vector<Match>>& parts)
{
    if (parts.size() == 1)
        return std::move(parts.front());
    std::vector<Match> matches;
    std::vector<size_t> runEnds;
    size_t total = 0;
    for (const auto& part : parts)
        total += part.size();
    matches.reserve(total);
    for (const auto& part : parts) {
        matches.insert(matches.end(), part.begin(), part.end());
        runEnds.push_back(matches.size());
    }
    std::vector<Match> merged(total);
    while (runEnds.size() > 1) {
        std::vector<size_t> mergedEnds;
        size_t begin = 0;
        for (size_t run = 0; run < runEnds.size(); run += 2) {
            const size_t middle = runEnds[run];
            const size_t end = run + 1 < runEnds.size() ? runEnds[run + 1] : middle;
            std::merge(matches.begin() + qsizetype(begin), matches.begin() + qsizetype(middle),
                       matches.begin() + qsizetype(middle), matches.begin() + qsizetype(end),
                       merged.begin() + qsizetype(begin), isRankedBefore);
            mergedEnds.push_back(end);
            begin = end;
        }
        matches.swap(merged);
        runEnds = std::move(mergedEnds);
    }
    return matches;
}

// The rows of the matches, in their order; each carries the revision. The entries and names are
// those of the listing from its entry at the first index on.
VLQuickActionObjectItemLoader::Items rowsOfMatches(const QList<VLGitTreeEntry>& entries,
                                                   const QStringList& fileNames,
                                                   const std::vector<Match>& matches, const QString& revision,
                                                   const std::shared_ptr<VLQuickActionObject>& object,
                                                   bool hasSubContent, qsizetype firstIndex = 0,
                                                   bool isPartOfLongList = false)
{
    VLQuickActionObjectItemLoader::Items items(qsizetype(matches.size()));
    // Written by several threads, each its own rows: taken once, so that none detaches the list.
    VLQuickActionItemPtr* const slots = items.data();
    const qsizetype rowCount = qsizetype(matches.size());
    const qsizetype rowPartCount = partCountFor(rowCount);
    runInParts(rowPartCount, [&](qsizetype part) {
        const qsizetype begin = rowCount * part / rowPartCount;
        const qsizetype end = rowCount * (part + 1) / rowPartCount;
        // What every row holds (the listing, the object, the user info) each part holds once, and
        // its rows count their references on the part's holders: rows made on several threads that
        // all counted on the same few counters would wait for each other at every row. A row
        // refers to its entry in the listing, which it keeps, instead of holding a copy.
        const auto listing = std::make_shared<const QList<VLGitTreeEntry>>(entries);
        const std::shared_ptr<VLQuickActionObject> partObject(
            std::make_shared<std::shared_ptr<VLQuickActionObject>>(object), object.get());
        const QVariantMap userInfo{{QStringLiteral("revision"), revision}};
        // The rows share one allocation and one reference count: a short text matches most of a
        // large tree, and a row apiece would cost an allocation each, and every copy of the list a
        // count somewhere else on the heap.
        const auto rows = makeRowStorage(size_t(end - begin), isPartOfLongList);
        for (qsizetype index = begin; index < end; ++index) {
            const qsizetype entryIndex = matches[size_t(index)].index - firstIndex;
            VLQuickActionObjectItem& item = (*rows)[size_t(index - begin)];
            item.setObject(partObject);
            item.setTitle(fileNames[entryIndex]);
            item.setRepresentedObject(
                std::shared_ptr<const VLGitTreeEntry>(listing, &listing->at(entryIndex)));
            item.setUserInfo(userInfo);
            item.setHasSubContent(hasSubContent);
            slots[index] = VLQuickActionItemPtr(rows, &item);
        }
    });
    return items;
}

} // namespace

// Filters a listing batch by batch while git lists it: each batch is named, matched and ranked on
// a free thread of the pool as the next one arrives, so that once git ends only the merge and the
// rows are left. Meanwhile the best rows of the batches filtered so far are shown, the first as soon
// as one batch is. Bound to one text; a newer cycle abandons it.
class VLQuickActionTreeEntryItemLoader::ListingFilter : public std::enable_shared_from_this<ListingFilter> {
public:
    // Gets the interim rows on a thread of the pool.
    using InterimSink = std::function<void(const Items& items)>;

    ListingFilter(QString searchString, QString revision, std::shared_ptr<VLQuickActionObject> object,
                  bool hasSubContent, InterimSink interimSink)
        : m_searchString(std::move(searchString))
        , m_revision(std::move(revision))
        , m_object(std::move(object))
        , m_hasSubContent(hasSubContent)
        , m_interimSink(std::move(interimSink))
    {
    }

    // On the listing's thread, in the listing's order.
    void addBatch(const QList<VLGitTreeEntry>& entries)
    {
        if (m_abandoned)
            return;
        const auto batch = std::make_shared<Batch>();
        batch->entries = entries;
        {
            const std::lock_guard lock(m_mutex);
            batch->firstIndex = m_entryCount;
            m_entryCount += entries.size();
            m_batches.push_back(batch);
        }
        QThreadPool::globalInstance()->start([self = shared_from_this(), batch] { self->filter(*batch); });
    }

    void abandon() { m_abandoned = true; }
    bool isAbandoned() const { return m_abandoned; }

    qsizetype entryCount() const
    {
        const std::lock_guard lock(m_mutex);
        return m_entryCount;
    }

    // Once the listing is whole: filters the batches no thread has taken yet, waits for the others
    // (which are running, so that this never waits on a thread to come free), and answers the
    // rows ranked over the whole listing and the names of its entries; none once abandoned, when
    // batches may have been left out.
    std::optional<Items> finish(QStringList* fileNames)
    {
        std::vector<std::shared_ptr<Batch>> batches;
        {
            const std::lock_guard lock(m_mutex);
            m_isFinishing = true;
            batches = m_batches;
        }
        for (const auto& batch : batches)
            filter(*batch);
        std::vector<std::vector<Match>> parts;
        parts.reserve(batches.size());
        {
            std::unique_lock lock(m_mutex);
            m_filtered.wait(lock, [&] { return m_filteredCount == batches.size(); });
            if (m_abandoned)
                return std::nullopt;
            fileNames->reserve(m_entryCount);
            for (const auto& batch : batches) {
                fileNames->append(batch->fileNames);
                parts.push_back(std::move(batch->matches));
            }
        }
        return rowsInOrder(mergeRanked(parts), std::numeric_limits<size_t>::max());
    }

private:
    struct Batch {
        QList<VLGitTreeEntry> entries;
        qsizetype firstIndex = 0;
        QStringList fileNames;
        std::vector<Match> matches;
        Items rows;
        std::atomic_bool taken = false;
        bool filtered = false;
    };
    // More would cost the interim rows' time; the palette shows far fewer.
    static constexpr size_t InterimRowLimit = 100;
    static constexpr qint64 InterimInterval = 250;

    static Items rowsInOrder(const std::vector<Match>& matches, size_t limit)
    {
        Items rows;
        rows.reserve(qsizetype(std::min(matches.size(), limit)));
        for (const Match& match : matches) {
            if (size_t(rows.size()) == limit)
                break;
            rows.append(*match.row);
        }
        return rows;
    }

    void filter(Batch& batch)
    {
        if (batch.taken.exchange(true))
            return;
        if (!m_abandoned) {
            batch.fileNames = fileNamesOf(batch.entries);
            batch.matches = matchEntries(batch.entries, batch.fileNames, 0, batch.entries.size(),
                                         batch.firstIndex, m_searchString);
            // The rows too, so that once git ends they only need putting in order.
            batch.rows = rowsOfMatches(batch.entries, batch.fileNames, batch.matches, m_revision, m_object,
                                       m_hasSubContent, batch.firstIndex, true);
            for (size_t index = 0; index < batch.matches.size(); ++index)
                batch.matches[index].row = batch.rows.constData() + index;
        }
        bool showsInterimRows = false;
        {
            const std::lock_guard lock(m_mutex);
            batch.filtered = true;
            ++m_filteredCount;
            if (!m_isFinishing && !m_abandoned &&
                (!m_lastInterimRows.isValid() || m_lastInterimRows.elapsed() >= InterimInterval)) {
                m_lastInterimRows.start();
                showsInterimRows = true;
            }
        }
        m_filtered.notify_all();
        if (showsInterimRows)
            m_interimSink(interimRows());
    }

    // The best rows of the batches filtered so far, in one ranking.
    Items interimRows()
    {
        std::vector<std::vector<Match>> parts;
        {
            const std::lock_guard lock(m_mutex);
            for (const auto& batch : m_batches)
                if (batch->filtered) {
                    const size_t count = std::min(batch->matches.size(), InterimRowLimit);
                    parts.emplace_back(batch->matches.begin(), batch->matches.begin() + qsizetype(count));
                }
        }
        // The batches, and so the rows, live as long as the filter.
        return rowsInOrder(mergeRanked(parts), InterimRowLimit);
    }

    const QString m_searchString;
    const QString m_revision;
    const std::shared_ptr<VLQuickActionObject> m_object;
    const bool m_hasSubContent;
    const InterimSink m_interimSink;
    std::atomic_bool m_abandoned = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_filtered;
    std::vector<std::shared_ptr<Batch>> m_batches;
    qsizetype m_entryCount = 0;
    size_t m_filteredCount = 0;
    bool m_isFinishing = false;
    QElapsedTimer m_lastInterimRows;
};

VLQuickActionTreeEntryItemLoader::VLQuickActionTreeEntryItemLoader()
    : VLQuickActionObjectItemLoader(VLQuickActionObjectType::TreeEntry)
{
}

QString VLQuickActionTreeEntryItemLoader::listingCommitHash() const
{
    if (item())
        if (const auto* commit = item()->representedObjectAs<VLGitCommit>())
            return commit->commitHash();
    return headCommitHash(repository());
}

void VLQuickActionTreeEntryItemLoader::update()
{
    const QString head = headCommitHash(repository());
    const bool repositoryChanged = m_lastRepository.lock() != repository();
    if (repositoryChanged)
        m_historyManager.reset();
    if (repositoryChanged || m_lastItem != item() || m_lastHeadCommitHash != head)
        m_needsReload = true;
    m_lastRepository = repository();
    m_lastItem = item();
    m_lastHeadCommitHash = head;
}

std::shared_ptr<VLGitHistoryManager> VLQuickActionTreeEntryItemLoader::historyManager()
{
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(repository());
    return m_historyManager;
}

void VLQuickActionTreeEntryItemLoader::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    cancel();
    m_backgroundSession.restartSession();
    m_completionHandler = std::move(completionHandler);
    if (!repository() || searchString().isEmpty()) {
        if (m_completionHandler)
            m_completionHandler({}, nullptr);
        return;
    }
    if (m_needsReload)
        loadTreeEntries();
    else
        filterLoadedEntries();
}

void VLQuickActionTreeEntryItemLoader::cancel()
{
    m_treeItems.clear();
    if (m_listingFilter)
        m_listingFilter->abandon();
    m_listingFilter.reset();
}

std::shared_ptr<VLQuickActionObject> VLQuickActionTreeEntryItemLoader::treeEntryObject() const
{
    return VLQuickActionObjectManager::sharedManager().objectWithName(
        QString::fromLatin1(VLQuickActionObjectNameTreeEntry));
}

bool VLQuickActionTreeEntryItemLoader::rowsHaveSubContent(
    const std::shared_ptr<VLQuickActionObject>& object) const
{
    return delegate() && object && delegate()->quickActionObjectHasSubcontent(object);
}

void VLQuickActionTreeEntryItemLoader::loadTreeEntries()
{
    const QString commitHash = listingCommitHash();
    if (commitHash.isEmpty()) {
        m_loadedRevision.clear();
        loaderDidLoadEntries({}, {});
        return;
    }
    auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadEntriesTaskName));
    m_backgroundSession.addTask(task);
    const auto object = treeEntryObject();
    const bool hasSubContent = rowsHaveSubContent(object);
    const std::weak_ptr<VLQuickActionObjectItemLoader> weakSelf = weak_from_this();
    const auto filter = std::make_shared<ListingFilter>(
        searchString(), commitHash, object, hasSubContent, [weakSelf, task](const Items& rows) {
            MainQueue::async([weakSelf, task, rows] {
                const auto self = std::static_pointer_cast<VLQuickActionTreeEntryItemLoader>(weakSelf.lock());
                if (self && self->m_backgroundSession.validateTask(task) && self->interimItemsHandler())
                    self->interimItemsHandler()(rows);
            });
        });
    m_listingFilter = filter;
    historyManager()->loadFileEntriesForCommitHash(
        commitHash, [filter](const QList<VLGitTreeEntry>& batch) { filter->addBatch(batch); },
        [weakSelf, task, commitHash, filter, object, hasSubContent](const QList<VLGitTreeEntry>& entries,
                                                                    const ErrorPtr& error) {
            // Abandoned by a newer cycle, whose session no longer knows the task.
            if (filter->isAbandoned())
                return;
            // Git has listed the batches, which were filtered and made into rows meanwhile: only
            // their merge is left. A listing from the cache came whole and is filtered as a kept
            // one.
            QStringList names;
            std::optional<Items> rows;
            if (!error && filter->entryCount() == entries.size()) {
                rows = filter->finish(&names);
                if (!rows)
                    return;
            } else if (!error)
                names = fileNamesOf(entries);
            // A failed listing is an empty one for this cycle; the next cycle asks git again.
            MainQueue::async([weakSelf, task, commitHash, entries, names, rows, failed = bool(error)] {
                const auto self = std::static_pointer_cast<VLQuickActionTreeEntryItemLoader>(weakSelf.lock());
                if (!self || !self->m_backgroundSession.validateTask(task))
                    return;
                if (failed) {
                    self->m_backgroundSession.removeTask(task);
                    if (self->m_completionHandler)
                        self->m_completionHandler({}, nullptr);
                    return;
                }
                self->m_loadedRevision = commitHash;
                self->m_listingFilter.reset();
                if (rows) {
                    self->keepListing(entries, names);
                    self->m_treeItems.append(*rows);
                    self->m_backgroundSession.removeTask(task);
                    if (self->m_completionHandler)
                        self->m_completionHandler(self->items(), nullptr);
                    return;
                }
                self->loaderDidLoadEntries(entries, names, task);
            });
        });
}

void VLQuickActionTreeEntryItemLoader::keepListing(const QList<VLGitTreeEntry>& entries,
                                                   const QStringList& fileNames)
{
    m_loadedEntries = entries;
    m_loadedFileNames = fileNames;
    m_needsReload = false;
}

void VLQuickActionTreeEntryItemLoader::loaderDidLoadEntries(const QList<VLGitTreeEntry>& entries,
                                                            const QStringList& fileNames,
                                                            const std::shared_ptr<VLBackgroundTask>& task)
{
    if (!m_backgroundSession.validateTask(task))
        return;
    loaderDidLoadEntries(entries, fileNames);
    m_backgroundSession.removeTask(task);
}

void VLQuickActionTreeEntryItemLoader::loaderDidLoadEntries(const QList<VLGitTreeEntry>& entries,
                                                            const QStringList& fileNames)
{
    keepListing(entries, fileNames);
    filterLoadedEntries();
}

void VLQuickActionTreeEntryItemLoader::filterLoadedEntries()
{
    const auto object = treeEntryObject();
    const bool hasSubContent = rowsHaveSubContent(object);
    if (m_loadedEntries.size() < OffThreadEntryCount) {
        m_treeItems.append(makeItems(m_loadedEntries, m_loadedFileNames, searchString(), m_loadedRevision,
                                     object, hasSubContent));
        if (m_completionHandler)
            m_completionHandler(items(), nullptr);
        return;
    }
    // A large listing is filtered on a worker, so that typing never waits for it; the session's task
    // is the generation token, and a newer cycle drops what an older one filtered.
    auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(FilterEntriesTaskName));
    m_backgroundSession.addTask(task);
    const std::weak_ptr<VLQuickActionObjectItemLoader> weakSelf = weak_from_this();
    QThreadPool::globalInstance()->start([weakSelf, task, entries = m_loadedEntries,
                                          names = m_loadedFileNames, text = searchString(),
                                          revision = m_loadedRevision, object, hasSubContent] {
        const Items filtered = makeItems(entries, names, text, revision, object, hasSubContent);
        MainQueue::async([weakSelf, task, filtered] {
            const auto self = std::static_pointer_cast<VLQuickActionTreeEntryItemLoader>(weakSelf.lock());
            if (!self || !self->m_backgroundSession.validateTask(task))
                return;
            self->m_backgroundSession.removeTask(task);
            self->m_treeItems.append(filtered);
            if (self->m_completionHandler)
                self->m_completionHandler(self->items(), nullptr);
        });
    });
}

VLQuickActionObjectItemLoader::Items VLQuickActionTreeEntryItemLoader::makeItems(
    const QList<VLGitTreeEntry>& entries, const QStringList& fileNames, const QString& searchString,
    const QString& revision, const std::shared_ptr<VLQuickActionObject>& object, bool hasSubContent)
{
    if (entries.isEmpty() || searchString.isEmpty())
        return {};
    // Each part of the listing is matched, scored and ranked on a thread of its own.
    const qsizetype partCount = partCountFor(entries.size());
    std::vector<std::vector<Match>> parts(static_cast<size_t>(partCount));
    runInParts(partCount, [&](qsizetype part) {
        parts[size_t(part)] = matchEntries(entries, fileNames, entries.size() * part / partCount,
                                           entries.size() * (part + 1) / partCount, 0, searchString);
    });
    return rowsOfMatches(entries, fileNames, mergeRanked(parts), revision, object, hasSubContent);
}
