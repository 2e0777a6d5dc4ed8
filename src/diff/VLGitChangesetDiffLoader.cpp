/*
 * Fetches diffs or image data for changeset entries asynchronously and caches the results. Each
 * request registers an identifier and a session task, then takes either the text or the image
 * path; both come back through the main queue to a matching completion method. That method ends
 * the bookkeeping, drops the result if the session no longer accepts its task, and otherwise
 * stores it before telling the delegate. Requests and lookups must build their key from the same
 * revision string.
 */
#include "VLGitChangesetDiffLoader.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "MainQueue.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetDiffLoaderDelegate.h"
#include "VLGitDiffOptions.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitRevisionRange.h"
#include "VLLoadDiffImageDataOperation.h"

VLGitChangesetDiffLoader::VLGitChangesetDiffLoader(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

std::shared_ptr<VLGitChangesetDiffLoader>
VLGitChangesetDiffLoader::loaderWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // Shared ownership is required: completions reach the loader through weak_from_this, which
    // yields nothing for an object no shared_ptr owns, and results would then be lost.
    return std::make_shared<VLGitChangesetDiffLoader>(repository);
}

VLGitHistoryManager& VLGitChangesetDiffLoader::historyManager()
{
    // Made on first use and kept, so later loads share one manager.
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    return *m_historyManager;
}

QString VLGitChangesetDiffLoader::keyWithFilePath(const QString& filePath, const QString& revision)
{
    // The null character cannot occur in a git path or revision, so it keeps the two parts apart:
    // "ab" with "c" and "a" with "bc" give different keys.
    return revision + QChar(0) + filePath;
}

void VLGitChangesetDiffLoader::loadDiffForChangesetEntry(const VLGitChangesetEntry& entry,
                                                         const QString& revision)
{
    load(entry, revision, std::nullopt);
}

void VLGitChangesetDiffLoader::loadDiffForChangesetEntry(const VLGitChangesetEntry& entry,
                                                         const VLGitRevisionRange& revisionRange)
{
    // The range's string takes the revision's place in the key and in delegate reports; the range
    // itself is passed on to choose the range query.
    load(entry, revisionRange.stringValue(), revisionRange);
}

void VLGitChangesetDiffLoader::loadAllDiffsForChangeset(const VLGitChangeset& changeset,
                                                        const VLGitRevisionRange& revisionRange)
{
    // Entries load independently, so one failure does not stop the others.
    for (const VLGitChangesetEntry& entry : changeset.entries())
        loadDiffForChangesetEntry(entry, revisionRange);
}

void VLGitChangesetDiffLoader::load(const VLGitChangesetEntry& entry, const QString& revision,
                                    const std::optional<VLGitRevisionRange>& revisionRange)
{
    VL_ASSERT_MAIN_THREAD();
    // The new path comes first and the old one is added only when it differs: a rename from a.txt
    // to b.txt asks for b.txt and a.txt. Git needs both in its path filter to pair them as a
    // rename.
    QStringList filePaths{entry.filePath};
    if (entry.oldFilePath && *entry.oldFilePath != entry.filePath)
        filePaths.append(*entry.oldFilePath);
    const QString loadIdentifier = KDUUIDString();
    // A fresh identifier per request lets two loads of the same file count separately; isLoading
    // stays true until both have ended.
    m_pendingLoads.insert(loadIdentifier);
    const auto task =
        VLBackgroundTask::taskWithName(revisionRange ? QStringLiteral("kLoadRevisionRangeDiffBackgroundTask")
                                                     : QStringLiteral("kLoadCommitDiffBackgroundTask"));
    m_session.addTask(task);
    // Branches only after the load is registered, so the image path finishes the same bookkeeping
    // as the text path.
    if (VLGitHelpers::changesetEntryRepresentsImageType(entry))
        return loadImage(entry, revision, revisionRange, loadIdentifier, task);
    // Held weakly so that a load in flight does not keep the loader alive; if it is gone by then,
    // the result is discarded.
    const std::weak_ptr<VLGitChangesetDiffLoader> weakSelf = weak_from_this();
    const QString filePath = entry.filePath;
    auto handler = [weakSelf, task, loadIdentifier, filePath, revision](const QList<ZODivDiff>& diffs,
                                                                        const ErrorPtr& error) {
        // The loader is locked and used only inside the main queue block, which keeps its caches
        // and sets on one thread without a mutex.
        MainQueue::async([weakSelf, task, loadIdentifier, filePath, revision, diffs, error] {
            if (const auto self = weakSelf.lock())
                self->didLoadDiffs(task, loadIdentifier, filePath, revision, diffs, error);
        });
    };
    const auto options = m_diffOptions ? m_diffOptions : std::make_shared<VLGitDiffOptions>();
    if (revisionRange)
        historyManager().loadDiffsForRevisionRange(*revisionRange, filePaths, options, std::move(handler));
    else
        historyManager().loadDiffsForRevision(revision, filePaths, options, std::move(handler));
}

void VLGitChangesetDiffLoader::didLoadDiffs(const std::shared_ptr<VLBackgroundTask>& task,
                                            const QString& loadIdentifier, const QString& filePath,
                                            const QString& revision, const QList<ZODivDiff>& diffs,
                                            const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // Removed before the task is checked, so a result about to be dropped still stops counting as
    // pending. After a cancel the set is already empty and this does nothing.
    m_pendingLoads.remove(loadIdentifier);
    if (!m_session.validateTask(task))
        return;
    m_session.removeTask(task);
    // The old path of a rename may also match another record: the diff is the file's own.
    const auto diff = std::find_if(diffs.begin(), diffs.end(),
                                   [&](const ZODivDiff& diff) { return diff.filePath() == filePath; });
    // A load without an error but with no record for this path is a failure too, so the delegate
    // can receive a null error here.
    if (error || diff == diffs.end()) {
        if (m_delegate)
            m_delegate->changesetDiffLoaderDidFailLoadingDiff(this, filePath, revision, error);
        return;
    }
    // Stored before the report, so the delegate can look the diff up from within its callback.
    // Loading the same file and revision again replaces the entry.
    m_filePathToDiff.insert(keyWithFilePath(filePath, revision), *diff);
    if (m_delegate)
        m_delegate->changesetDiffLoaderDidLoadDiff(this, *diff, filePath, revision);
}

void VLGitChangesetDiffLoader::loadImage(const VLGitChangesetEntry& entry, const QString& revision,
                                         const std::optional<VLGitRevisionRange>& revisionRange,
                                         const QString& loadIdentifier,
                                         const std::shared_ptr<VLBackgroundTask>& task)
{
    using Source = VLLoadDiffImageDataOperation::Source;
    const QString newRevision = revisionRange ? revisionRange->endRevision() : revision;
    // For a commit abc the sides are "abc^" and abc; for a range they are its start and end, and
    // the end is also passed below as the merge base revision.
    const QString oldRevision = revisionRange ? revisionRange->startRevision() : revision + QLatin1Char('^');
    Source added;
    // A deleted file has no new side, so this source keeps its default value; an added file
    // likewise leaves the old one at its default.
    if (entry.fileStatus != VLGitFileStatus::Deleted)
        added = Source{.kind = Source::Kind::Revision,
                       .revision = newRevision,
                       .filePath = entry.filePath,
                       .identifier = newRevision};
    Source deleted;
    if (entry.fileStatus != VLGitFileStatus::Added)
        deleted = Source{.kind = Source::Kind::Revision,
                         .revision = oldRevision,
                         .mergeBaseRevision = revisionRange ? newRevision : QString(),
                         .filePath = entry.oldFilePath.value_or(entry.filePath),
                         .identifier = oldRevision};
    const auto operation = std::make_shared<VLLoadDiffImageDataOperation>(
        historyManager().backgroundContext(), m_repository, added, deleted);
    const std::weak_ptr<VLGitChangesetDiffLoader> weakSelf = weak_from_this();
    // The completion handler captures the operation weakly so that it does not itself keep the
    // operation alive.
    const std::weak_ptr<VLLoadDiffImageDataOperation> weakOperation = operation;
    const QString filePath = entry.filePath;
    historyManager().enqueueOperation(operation, [weakSelf, weakOperation, task, loadIdentifier, filePath,
                                                  revision](const ErrorPtr& error) {
        const auto finished = weakOperation.lock();
        // The data is taken out here, while the locked pointer holds the operation, and travels to
        // the main queue by itself. It is null after an error or if the operation is gone.
        const VLDiffImageDataPtr data = finished && !error ? finished->diffImageData() : nullptr;
        MainQueue::async([weakSelf, task, loadIdentifier, filePath, revision, data, error] {
            if (const auto self = weakSelf.lock())
                self->didLoadImageData(task, loadIdentifier, filePath, revision, data, error);
        });
    });
}

void VLGitChangesetDiffLoader::didLoadImageData(const std::shared_ptr<VLBackgroundTask>& task,
                                                const QString& loadIdentifier, const QString& filePath,
                                                const QString& revision, const VLDiffImageDataPtr& data,
                                                const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    m_pendingLoads.remove(loadIdentifier);
    if (!m_session.validateTask(task))
        return;
    m_session.removeTask(task);
    // Missing data counts as a failure even without an error, so the reported error may be null.
    if (error || !data) {
        if (m_delegate)
            m_delegate->changesetDiffLoaderDidFailLoadingDiff(this, filePath, revision, error);
        return;
    }
    m_filePathToImageData.insert(keyWithFilePath(filePath, revision), data);
    if (m_delegate)
        m_delegate->changesetDiffLoaderDidLoadDiffImageData(this, data, filePath, revision);
}

VLDiffImageDataPtr VLGitChangesetDiffLoader::diffImageDataForFilePath(const QString& filePath,
                                                                      const QString& revision) const
{
    // A null pointer if nothing is kept under this key.
    return m_filePathToImageData.value(keyWithFilePath(filePath, revision));
}

std::optional<ZODivDiff> VLGitChangesetDiffLoader::diffForFilePath(const QString& filePath,
                                                                   const QString& revision) const
{
    const auto it = m_filePathToDiff.constFind(keyWithFilePath(filePath, revision));
    return it == m_filePathToDiff.cend() ? std::nullopt : std::optional(*it);
}

std::optional<ZODivDiff>
VLGitChangesetDiffLoader::diffForFilePath(const QString& filePath,
                                          const VLGitRevisionRange& revisionRange) const
{
    // Uses the same string the range load stored under, so the range must give an identical
    // stringValue to be found.
    return diffForFilePath(filePath, revisionRange.stringValue());
}

void VLGitChangesetDiffLoader::cancel()
{
    // The session is restarted so that earlier tasks no longer count, and clearing the identifiers
    // makes isLoading false at once. The delegate gets no report for the dropped loads.
    m_session.restartSession();
    m_pendingLoads.clear();
    reset();
}
