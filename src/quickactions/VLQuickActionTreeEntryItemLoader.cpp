#include "VLQuickActionTreeEntryItemLoader.h"

#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectItemLoaderDelegate.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionSearchRule.h"

#include <QThreadPool>
#include <algorithm>
#include <functional>
#include <latch>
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

struct Match {
    double score;
    const VLGitTreeEntry* entry;
    const QString* fileName;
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
// the next keystroke's rows replace it: such a list is freed on the pool, where freeing takes as
// long as making it took.
std::shared_ptr<std::vector<VLQuickActionObjectItem>> makeRows(size_t count)
{
    auto* rows = new std::vector<VLQuickActionObjectItem>(count);
    if (qsizetype(count) < OffThreadEntryCount)
        return std::shared_ptr<std::vector<VLQuickActionObjectItem>>(rows);
    return std::shared_ptr<std::vector<VLQuickActionObjectItem>>(
        rows, [](std::vector<VLQuickActionObjectItem>* rows) {
            if (QThreadPool* pool = QThreadPool::globalInstance())
                pool->start([rows] { delete rows; });
            else
                delete rows;
        });
}

// Runs the parts on the pool's free threads and the rest on this one, and returns when all are
// done. A part never waits for a thread: the filter may itself run on the pool.
void runInParts(qsizetype partCount, const std::function<void(qsizetype)>& body)
{
    std::latch done(partCount - 1);
    for (qsizetype part = 1; part < partCount; ++part)
        if (!QThreadPool::globalInstance()->tryStart([&body, &done, part] {
                body(part);
                done.count_down();
            })) {
            body(part);
            done.count_down();
        }
    body(0);
    done.wait();
}

QString headCommitHash(const std::shared_ptr<VLGitRepository>& repository)
{
    const auto head = repository ? repository->headBranch() : nullptr;
    return head ? head->commitHash() : QString();
}

} // namespace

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
    const std::weak_ptr<VLQuickActionObjectItemLoader> weakSelf = weak_from_this();
    historyManager()->loadFileEntriesForCommitHash(
        commitHash,
        [weakSelf, task, commitHash](const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
            // Named here, on the listing's thread unless the listing was cached: a large tree's
            // names would hold up typing.
            const QStringList names = error ? QStringList() : fileNamesOf(entries);
            // A failed listing is an empty one for this cycle; the next cycle asks git again.
            MainQueue::async([weakSelf, task, commitHash, entries, names, failed = bool(error)] {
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
                self->loaderDidLoadEntries(entries, names, task);
            });
        });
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
    m_loadedEntries = entries;
    m_loadedFileNames = fileNames;
    m_needsReload = false;
    filterLoadedEntries();
}

void VLQuickActionTreeEntryItemLoader::filterLoadedEntries()
{
    const auto object = VLQuickActionObjectManager::sharedManager().objectWithName(
        QString::fromLatin1(VLQuickActionObjectNameTreeEntry));
    const bool hasSubContent = delegate() && object && delegate()->quickActionObjectHasSubcontent(object);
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
    // Each part of the listing is matched, scored and ranked on a thread of its own; merged in
    // the parts' order, equal scores keep the order of the listing.
    const qsizetype partCount = partCountFor(entries.size());
    std::vector<std::vector<Match>> parts(static_cast<size_t>(partCount));
    runInParts(partCount, [&](qsizetype part) {
        const qsizetype begin = entries.size() * part / partCount;
        const qsizetype end = entries.size() * (part + 1) / partCount;
        std::vector<Match>& matches = parts[size_t(part)];
        for (qsizetype index = begin; index < end; ++index) {
            const VLGitTreeEntry& entry = entries[index];
            // Files only: the recursive listing also names every folder on the way.
            if (entry.objectType() != VLGitObjectType::Blob)
                continue;
            const QString& fileName = fileNames[index];
            const QString* matched = &fileName;
            double penalty = 0;
            if (!VLQuickActionSearchRule::textMatches(fileName, searchString)) {
                if (!VLQuickActionSearchRule::textMatches(entry.filePath(), searchString))
                    continue;
                matched = &entry.filePath();
                penalty = PathOnlyPenalty;
            }
            const double score =
                SimilarityScale * VLQuickActionSearchRule::similarityScore(*matched, searchString) -
                double(matched->size()) - penalty;
            matches.push_back({std::max(score, 0.0), &entry, &fileName});
        }
        std::stable_sort(matches.begin(), matches.end(), isRankedBefore);
    });
    std::vector<Match> matches = std::move(parts.front());
    for (size_t part = 1; part < parts.size(); ++part) {
        const auto middle = matches.insert(matches.end(), parts[part].begin(), parts[part].end());
        std::inplace_merge(matches.begin(), middle, matches.end(), isRankedBefore);
    }

    Items items(qsizetype(matches.size()));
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
        const auto rows = makeRows(size_t(end - begin));
        for (qsizetype index = begin; index < end; ++index) {
            const Match& match = matches[size_t(index)];
            VLQuickActionObjectItem& item = (*rows)[size_t(index - begin)];
            item.setObject(partObject);
            item.setTitle(*match.fileName);
            item.setRepresentedObject(std::shared_ptr<const VLGitTreeEntry>(listing, match.entry));
            item.setUserInfo(userInfo);
            item.setHasSubContent(hasSubContent);
            slots[index] = VLQuickActionItemPtr(rows, &item);
        }
    });
    return items;
}
