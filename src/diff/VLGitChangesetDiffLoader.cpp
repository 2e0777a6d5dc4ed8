#include "VLGitChangesetDiffLoader.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "MainQueue.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetDiffLoaderDelegate.h"
#include "VLGitDiffOptions.h"
#include "VLGitHistoryManager.h"
#include "VLGitRevisionRange.h"

VLGitChangesetDiffLoader::VLGitChangesetDiffLoader(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

std::shared_ptr<VLGitChangesetDiffLoader>
VLGitChangesetDiffLoader::loaderWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitChangesetDiffLoader>(repository);
}

VLGitHistoryManager& VLGitChangesetDiffLoader::historyManager()
{
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    return *m_historyManager;
}

QString VLGitChangesetDiffLoader::keyWithFilePath(const QString& filePath, const QString& revision)
{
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
    load(entry, revisionRange.stringValue(), revisionRange);
}

void VLGitChangesetDiffLoader::loadAllDiffsForChangeset(const VLGitChangeset& changeset,
                                                        const VLGitRevisionRange& revisionRange)
{
    for (const VLGitChangesetEntry& entry : changeset.entries())
        loadDiffForChangesetEntry(entry, revisionRange);
}

void VLGitChangesetDiffLoader::load(const VLGitChangesetEntry& entry, const QString& revision,
                                    const std::optional<VLGitRevisionRange>& revisionRange)
{
    VL_ASSERT_MAIN_THREAD();
    QStringList filePaths{entry.filePath};
    if (entry.oldFilePath && *entry.oldFilePath != entry.filePath)
        filePaths.append(*entry.oldFilePath);
    const QString loadIdentifier = KDUUIDString();
    m_pendingLoads.insert(loadIdentifier);
    const auto task =
        VLBackgroundTask::taskWithName(revisionRange ? QStringLiteral("kLoadRevisionRangeDiffBackgroundTask")
                                                     : QStringLiteral("kLoadCommitDiffBackgroundTask"));
    m_session.addTask(task);
    const std::weak_ptr<VLGitChangesetDiffLoader> weakSelf = weak_from_this();
    const QString filePath = entry.filePath;
    auto handler = [weakSelf, task, loadIdentifier, filePath, revision](const QList<ZODivDiff>& diffs,
                                                                        const ErrorPtr& error) {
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
    m_pendingLoads.remove(loadIdentifier);
    if (!m_session.validateTask(task))
        return;
    m_session.removeTask(task);
    // The old path of a rename may also match another record: the diff is the file's own.
    const auto diff = std::find_if(diffs.begin(), diffs.end(),
                                   [&](const ZODivDiff& diff) { return diff.filePath() == filePath; });
    if (error || diff == diffs.end()) {
        if (m_delegate)
            m_delegate->changesetDiffLoaderDidFailLoadingDiff(this, filePath, revision, error);
        return;
    }
    m_filePathToDiff.insert(keyWithFilePath(filePath, revision), *diff);
    if (m_delegate)
        m_delegate->changesetDiffLoaderDidLoadDiff(this, *diff, filePath, revision);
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
    return diffForFilePath(filePath, revisionRange.stringValue());
}

void VLGitChangesetDiffLoader::cancel()
{
    m_session.restartSession();
    m_pendingLoads.clear();
    reset();
}
