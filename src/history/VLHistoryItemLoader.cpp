#include "VLHistoryItemLoader.h"

#include "Assert.h"
#include "GitDirectoryFiles.h"
#include "MainQueue.h"
#include "VLGitCommitCache.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitRevisionRange.h"
#include "VLHistoryCommitStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {
// Read this far past the pages asked for, so the next page is usually there already.
constexpr qsizetype ReadAhead = 200;

// Asks the revisions in turn, each after the last answered, until one contains the revision.
void checkIsAncestorOfAnyRevision(std::shared_ptr<VLGitHistoryManager> manager, QString revision,
                                  QStringList revisions, std::function<void(bool isAncestor)> completion)
{
    if (revisions.isEmpty())
        return completion(false);
    const QString next = revisions.takeFirst();
    manager->revisionIsAncestor(revision, next,
                                [manager, revision, revisions, completion](bool isAncestor, const ErrorPtr&) {
                                    if (isAncestor)
                                        return completion(true);
                                    checkIsAncestorOfAnyRevision(manager, revision, revisions, completion);
                                });
}

// Keeps the candidates, in turn, that one of the revisions contains.
void keepRevisionsContainedInAnyRevision(std::shared_ptr<VLGitHistoryManager> manager, QStringList candidates,
                                         QStringList revisions, QStringList kept,
                                         std::function<void(const QStringList& kept)> completion)
{
    if (candidates.isEmpty())
        return completion(kept);
    const QString candidate = candidates.takeFirst();
    checkIsAncestorOfAnyRevision(
        manager, candidate, revisions,
        [manager, candidate, candidates, revisions, kept, completion](bool isAncestor) mutable {
            if (isAncestor)
                kept.append(candidate);
            keepRevisionsContainedInAnyRevision(manager, candidates, revisions, kept, completion);
        });
}
} // namespace

// What the stream's thread needs for its pages; the loader lets go of it when the load ends.
struct VLHistoryItemLoader::Load {
    VLHistoryItemLoader* loader = nullptr; // main thread only, while the load is current
    VLGitRepositoryDescriptor repositoryDescriptor;
    bool verifiesGPGSignatures = false;
    // The configuration's revisions, a searched hash's replaced by its commits' full hashes.
    QStringList revisions;
    // Set before the stream starts, read only on its thread afterwards.
    QSet<QString> aheadCommitHashes;
    QSet<QString> behindCommitHashes;

    void markTrackingInfo(QList<VLHistoryCommitItem>& items) const
    {
        if (aheadCommitHashes.isEmpty() && behindCommitHashes.isEmpty())
            return;
        for (VLHistoryCommitItem& item : items) {
            const QString hash = item.commit().commitHash();
            item.setAhead(aheadCommitHashes.contains(hash));
            item.setBehind(behindCommitHashes.contains(hash));
        }
    }

    QList<VLHistoryCommitItem> itemsForPage(const VLHistoryCommitStream::Page& page)
    {
        QList<VLGitCommit> commits;
        commits.reserve(page.commits.size());
        for (const ZODivCommit& gitCommit : page.commits)
            commits.append(VLGitCommit::commitWithGitCommit(gitCommit, repositoryDescriptor));
        if (verifiesGPGSignatures) {
            // A failed check leaves the page unverified: its rows lose their marks, not their commits.
            if (auto verified = VLGitCommit::commitsByVerifyingSignatures(
                    commits, repositoryDescriptor.gitRepository(), nullptr)) {
                commits = std::move(*verified);
                VLGitCommitCache::sharedCache().updateWithCommits(commits);
            }
        } else {
            commits = VLGitCommitCache::sharedCache().cachedCommitsForCommits(commits);
        }
        QList<VLHistoryCommitItem> items;
        items.reserve(commits.size());
        if (page.graphRows.isEmpty()) {
            for (const VLGitCommit& commit : commits)
                items.append(VLHistoryCommitItem(commit));
            markTrackingInfo(items);
            return items;
        }
        // The page's rows share one list of lines.
        auto* block = new VLHistoryCommitItem::GraphLineBlock;
        const VLHistoryCommitItem::GraphLineList sharedLines(block);
        qsizetype lineCount = 0;
        for (const ZODivCommitGraphLines& row : page.graphRows)
            lineCount += row.commitLines.size();
        block->lines.reserve(lineCount);
        for (qsizetype index = 0; index < commits.size(); ++index) {
            const ZODivCommitGraphLines& row = page.graphRows[index];
            items.append(VLHistoryCommitItem(commits[index], sharedLines, block->lines.size(),
                                             row.commitLines.size(), row.commitIndex));
            block->lines.append(row.commitLines);
        }
        markTrackingInfo(items);
        return items;
    }
};

VLHistoryItemLoader::VLHistoryItemLoader(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository != nullptr, "repository");
}

VLHistoryItemLoader::~VLHistoryItemLoader()
{
    cancel();
}

void VLHistoryItemLoader::reloadItems(qsizetype count, ItemsHandler completionHandler, ItemsHandler walkHandler)
{
    VL_ASSERT_MAIN_THREAD();
    cancel();
    m_walkHandler = std::move(walkHandler);
    m_load = std::make_shared<Load>();
    m_load->loader = this;
    m_load->repositoryDescriptor = VLGitRepositoryDescriptor(*m_repository);
    m_load->verifiesGPGSignatures = m_configuration.options.verifiesGPGSignatures;
    m_hasAdditionalItems = true;
    m_completionHandler = std::move(completionHandler);
    m_load->revisions = m_configuration.revisions;
    m_revisions = m_configuration.revisions;
    if (m_configuration.searchedHashPrefix.isEmpty())
        return startLoadWithinBaseRevisions(count);
    const std::weak_ptr<Load> weakLoad = m_load;
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadCommitsWithHashPrefix(
            m_configuration.searchedHashPrefix,
            [weakLoad, count](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
                MainQueue::async([weakLoad, count, commits, error] {
                    const auto load = weakLoad.lock();
                    if (!load || !load->loader)
                        return;
                    // The stream lists these commits alone (see makeStream).
                    load->revisions.clear();
                    for (const VLGitCommit& commit : commits)
                        load->revisions << commit.commitHash();
                    load->loader->m_revisions = load->revisions;
                    if (error || commits.isEmpty())
                        return load->loader->deliver({}, true, error);
                    load->loader->startLoadWithinBaseRevisions(count);
                });
            });
}

void VLHistoryItemLoader::startLoadWithinBaseRevisions(qsizetype count)
{
    if (m_configuration.baseRevisions.isEmpty() || m_load->revisions.isEmpty())
        return startLoad(count);
    // A searched revision lists only when one of the shown refs contains it; a failed check is a no.
    const std::weak_ptr<Load> weakLoad = m_load;
    if (!m_configuration.searchedHashPrefix.isEmpty()) {
        // Each commit of the searched digits on its own: one outside the shown refs hides no other.
        keepRevisionsContainedInAnyRevision(VLGitHistoryManager::managerWithRepository(m_repository),
                                            m_load->revisions, m_configuration.baseRevisions, {},
                                            [weakLoad, count](const QStringList& kept) {
                                                MainQueue::async([weakLoad, count, kept] {
                                                    const auto load = weakLoad.lock();
                                                    if (!load || !load->loader)
                                                        return;
                                                    load->revisions = kept;
                                                    load->loader->m_revisions = kept;
                                                    if (kept.isEmpty())
                                                        return load->loader->deliver({}, true, nullptr);
                                                    load->loader->startLoad(count);
                                                });
                                            });
        return;
    }
    checkIsAncestorOfAnyRevision(VLGitHistoryManager::managerWithRepository(m_repository),
                                 m_load->revisions.first(), m_configuration.baseRevisions,
                                 [weakLoad, count](bool isAncestor) {
                                     MainQueue::async([weakLoad, count, isAncestor] {
                                         const auto load = weakLoad.lock();
                                         if (!load || !load->loader)
                                             return;
                                         if (isAncestor)
                                             load->loader->startLoad(count);
                                         else
                                             load->loader->deliver({}, true, nullptr);
                                     });
                                 });
}

void VLHistoryItemLoader::startLoad(qsizetype count)
{
    if (!m_configuration.shouldLoadTrackingInfo || m_configuration.revisions.size() != 2)
        return startStream(count);
    // Ahead: what the branch has and its upstream lacks; behind: the other way round. A failed
    // load only leaves the rows without marks.
    const QString branch = m_configuration.revisions.first();
    const QString upstream = m_configuration.revisions.last();
    const auto manager = VLGitHistoryManager::managerWithRepository(m_repository);
    const std::weak_ptr<Load> weakLoad = m_load;
    // The handlers run on the queue's thread; the load is looked at on the main thread only.
    manager->loadCommitHashesForRevisionRange(
        VLGitRevisionRange(upstream, branch), {}, std::nullopt,
        [manager, weakLoad, branch, upstream, count](const QStringList& ahead, const ErrorPtr&) {
            MainQueue::async([manager, weakLoad, branch, upstream, count, ahead] {
                const auto load = weakLoad.lock();
                if (!load || !load->loader)
                    return;
                load->aheadCommitHashes = QSet<QString>(ahead.cbegin(), ahead.cend());
                manager->loadCommitHashesForRevisionRange(
                    VLGitRevisionRange(branch, upstream), {}, std::nullopt,
                    [weakLoad, count](const QStringList& behind, const ErrorPtr&) {
                        MainQueue::async([weakLoad, count, behind] {
                            const auto load = weakLoad.lock();
                            if (!load || !load->loader)
                                return;
                            load->behindCommitHashes = QSet<QString>(behind.cbegin(), behind.cend());
                            load->loader->startStream(count);
                        });
                    });
            });
        });
}

std::unique_ptr<VLHistoryCommitStream> VLHistoryItemLoader::makeStream(unsigned sortOptions, qsizetype readAhead,
                                                                       VLHistoryCommitStream::PageHandler pageHandler)
{
    std::optional<ZODivCommitGraphDrawer> graphDrawer;
    if (m_configuration.drawsGraph) {
        graphDrawer.emplace();
        graphDrawer->setDrawsFirstParentOnly(m_configuration.options.showsFirstParentOnly);
    }
    VLGitLogOptions options = m_configuration.options;
    // Pages are cut from the stream: it runs unlimited from the first commit.
    options.limit = 0;
    options.offset = 0;
    options.sortOptions = sortOptions;
    ZODivLogOptions gitOptions = VLGitHelpers::gitLogOptionsFromLogOptions(options);
    // A searched hash's revisions are the commits found, listed without their history: excluding
    // each one's parents would hide a found commit that is an ancestor of another.
    gitOptions.listsGivenCommitsOnly = !m_configuration.searchedHashPrefix.isEmpty();
    return std::make_unique<VLHistoryCommitStream>(m_load->repositoryDescriptor.gitRepository(),
                                                   m_load->revisions, m_configuration.filePaths, gitOptions,
                                                   std::move(graphDrawer), readAhead, std::move(pageHandler));
}

void VLHistoryItemLoader::startStream(qsizetype count)
{
    const std::weak_ptr<Load> weakLoad = m_load;
    m_stream = makeStream(
        m_configuration.options.sortOptions, ReadAhead,
        [load = m_load.get(), weakLoad](VLHistoryCommitStream::Page& page, bool isAtEnd, const ErrorPtr& error) {
            QList<VLHistoryCommitItem> items = load->itemsForPage(page);
            MainQueue::async([weakLoad, items = std::move(items), isAtEnd, error] {
                if (const auto load = weakLoad.lock(); load && load->loader)
                    load->loader->deliver(items, isAtEnd, error);
            });
        });
    m_stream->requestPage(count);
    if (m_walkHandler && sortedOrderWaitsForWholeWalk())
        startWalk(count);
}

bool VLHistoryItemLoader::sortedOrderWaitsForWholeWalk() const
{
    const VLGitLogOptions& options = m_configuration.options;
    if (!(options.sortOptions & VLGitLogSortByDate) || !(options.sortOptions & VLGitLogSortTopological) ||
        (options.sortOptions & VLGitLogSortReverse))
        return false;
    // Generation numbers let git sort as it walks; they are in the commit-graph file of the
    // objects folder, which a linked worktree names in its "commondir".
    const QString gitDirectory = m_load->repositoryDescriptor.gitDirectoryURL().toLocalFile();
    const QString objects = GitDirectoryFiles::commonDirectoryOf(gitDirectory) + QStringLiteral("/objects");
    return !QFileInfo::exists(objects + QStringLiteral("/info/commit-graph")) &&
           !QFileInfo::exists(objects + QStringLiteral("/info/commit-graphs/commit-graph-chain"));
}

void VLHistoryItemLoader::startWalk(qsizetype count)
{
    const std::weak_ptr<Load> weakLoad = m_load;
    // Date alone is git's own order: newest first as it walks, which without clock skew is the
    // date order itself.
    m_walkStream = makeStream(
        VLGitLogSortByDate, count,
        [load = m_load.get(), weakLoad](VLHistoryCommitStream::Page& page, bool, const ErrorPtr& error) {
            // A failed walk shows nothing: the sorted answer still comes.
            if (error)
                return;
            QList<VLHistoryCommitItem> items = load->itemsForPage(page);
            MainQueue::async([weakLoad, items = std::move(items)] {
                const auto load = weakLoad.lock();
                if (!load || !load->loader)
                    return;
                VLHistoryItemLoader& loader = *load->loader;
                loader.m_walkStream.reset();
                if (ItemsHandler handler = std::move(loader.m_walkHandler))
                    handler(items, nullptr);
            });
        });
    m_walkStream->requestPage(count);
}

void VLHistoryItemLoader::loadAdditionalItems(qsizetype limit, ItemsHandler completionHandler)
{
    requestItems(limit, false, std::move(completionHandler));
}

void VLHistoryItemLoader::loadReadItems(qsizetype minimum, ItemsHandler completionHandler)
{
    requestItems(minimum, true, std::move(completionHandler));
}

void VLHistoryItemLoader::requestItems(qsizetype count, bool takesAllRead, ItemsHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    if (isLoading() || !m_hasAdditionalItems || !m_stream) {
        if (completionHandler)
            completionHandler({}, nullptr);
        return;
    }
    m_completionHandler = std::move(completionHandler);
    if (takesAllRead)
        m_stream->requestReadCommits(count);
    else
        m_stream->requestPage(count);
}

void VLHistoryItemLoader::cancel()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_load)
        m_load->loader = nullptr;
    // The streams go first: their threads are the only other users of the load.
    m_stream.reset();
    m_walkStream.reset();
    m_walkHandler = nullptr;
    m_load.reset();
    m_completionHandler = nullptr;
    m_hasAdditionalItems = false;
}

void VLHistoryItemLoader::deliver(const QList<VLHistoryCommitItem>& items, bool isAtEnd,
                                  const ErrorPtr& error)
{
    if (isAtEnd)
        m_hasAdditionalItems = false;
    // The sorted answer is in: the walk has nothing more to show.
    m_walkStream.reset();
    m_walkHandler = nullptr;
    ItemsHandler handler = std::move(m_completionHandler);
    m_completionHandler = nullptr;
    if (handler)
        handler(items, error);
}
