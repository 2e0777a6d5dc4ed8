/*
 * Loads the entries of the working tree and the merge state as one status value. execute() runs up
 * to three reads side by side: git's status on its own thread, the merge state on a second, and
 * scans of files guessed to be in conflict on a third. It then joins them, hands the scans to the
 * repository's shared cache and publishes the status under m_mutex, which also guards the load
 * time. cancel() reaches the running status read through the cancellation token.
 */
#include "VLGitLoadWorkingTreeStatusOperation.h"

#include "GitCancellationToken.h"
#include "VLGitConflictedFileScanCache.h"
#include "VLGitWorkingTreeEntryDirectoryCreator.h"
#include "ZODivMergeManager.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>
#include <atomic>
#include <future>

VLGitLoadWorkingTreeStatusOperation::VLGitLoadWorkingTreeStatusOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitStatusOptions options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Working Tree Status"),
                                .type = VLGitRepositoryOperationType::WorkingTree,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_options(options)
    , m_cancellationToken(GitCancellationToken::make())
{
}

std::shared_ptr<VLGitLoadWorkingTreeStatusOperation>
VLGitLoadWorkingTreeStatusOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitStatusOptions options)
{
    return std::make_shared<VLGitLoadWorkingTreeStatusOperation>(std::move(managedObjectContext), repository,
                                                                 options);
}

std::optional<VLGitWorkingTreeStatus> VLGitLoadWorkingTreeStatusOperation::workingTreeStatus() const
{
    // Returns a copy, so the caller holds nothing that execute() could still replace. It is none
    // until a load succeeds, and stays none without an error after a superseded or cancelled one.
    const std::lock_guard lock(m_mutex);
    return m_workingTreeStatus;
}

double VLGitLoadWorkingTreeStatusOperation::entriesLoadSeconds() const
{
    const std::lock_guard lock(m_mutex);
    return m_entriesLoadSeconds;
}

void VLGitLoadWorkingTreeStatusOperation::cancel()
{
    // The base class is told first, so that isCancelled() can already answer when the token makes
    // the status read return early.
    VLGitRepositoryOperation::cancel();
    m_cancellationToken->cancel();
}

ZODivWorkingTreeStatusOptions
VLGitLoadWorkingTreeStatusOperation::gitStatusOptionsFromOptions(VLGitStatusOptions options)
{
    ZODivWorkingTreeStatusOptions gitOptions;
    gitOptions.untrackedFilesMode = (options & VLGitStatusOptionIncludeDirectories) ? 3 : 0;
    gitOptions.includeUnchangedFiles = options & VLGitStatusOptionIncludeNonModifiedFiles;
    gitOptions.includeIgnoredFiles = options & VLGitStatusOptionIncludeIgnoredFiles;
    gitOptions.includeAssumeUnchangedFiles = options & VLGitStatusOptionIncludeAssumeUnchangedFiles;
    return gitOptions;
}

std::optional<QList<VLGitWorkingTreeEntry>>
VLGitLoadWorkingTreeStatusOperation::loadWorkingTreeEntries(ErrorPtr* error)
{
    QElapsedTimer timer;
    timer.start();
    appendDetailedProgressOutput(QStringLiteral("Loading working tree entries"));
    const std::optional<QList<ZODivWorkingTreeEntry>> gitEntries =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
            .workingTreeEntries(gitStatusOptionsFromOptions(m_options), m_cancellationToken, error);
    {
        // Set before the result is looked at, so a failed load has its time too. It covers git's
        // listing alone, without the conversion below: 1500000000 ns are stored as 1.5.
        const std::lock_guard lock(m_mutex);
        m_entriesLoadSeconds = double(timer.nsecsElapsed()) / 1e9;
    }
    if (!gitEntries)
        return std::nullopt;
    // One descriptor is shared by all entries rather than built for each.
    const auto descriptor = std::make_shared<const VLGitRepositoryDescriptor>(repositoryDescriptor());
    QList<VLGitWorkingTreeEntry> entries;
    entries.reserve(gitEntries->size());
    for (const ZODivWorkingTreeEntry& gitEntry : *gitEntries)
        entries.append(VLGitWorkingTreeEntry::workingTreeEntryWithGitWorkingTreeEntry(descriptor, gitEntry));
    // The directories are worked out from the file entries alone and are appended behind them.
    if (m_options & VLGitStatusOptionIncludeDirectories)
        entries +=
            VLGitWorkingTreeEntryDirectoryCreator::workingTreeDirectoryEntriesFromWorkingTreeEntries(entries);
    // The timer has kept running, so this time includes the conversion and may exceed
    // entriesLoadSeconds().
    appendDetailedProgressOutput(
        QStringLiteral("Time elapsed: %1").arg(double(timer.nsecsElapsed()) / 1e9, 0, 'f', 6));
    return entries;
}

void VLGitLoadWorkingTreeStatusOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    // Asked before any read starts. The operation then ends with no status and no error.
    if (m_supersededCheck && m_supersededCheck())
        return;
    appendDetailedProgressOutput(QStringLiteral("Loading working tree entries and merge status"));
    // The merge state is a few small files: read beside the status, it costs nothing extra. During
    // a merge the index's record of resolved conflicts comes with it.
    using StageHashes = QHash<QByteArray, std::array<QString, 3>>;
    std::future<std::pair<std::optional<ZODivMergeState>, StageHashes>> mergeState =
        std::async(std::launch::async, [this] {
            // Errors of both reads here are dropped: the status is still delivered, with a default
            // merge state or with no resolved hashes.
            std::optional<ZODivMergeState> state =
                ZODivMergeManager::mergeManagerWithRepository(gitRepository()).mergeState(nullptr);
            StageHashes resolvedStageHashes;
            if (state && state->currentMergeMode != 0)
                resolvedStageHashes =
                    ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
                        .resolvedConflictStageHashes(nullptr)
                        .value_or(StageHashes());
            return std::pair(std::move(state), std::move(resolvedStageHashes));
        });
    // The files in conflict at the last load are likely in conflict still: they are read while git
    // lists the status rather than after, when the conflicts' infos are asked for. The reads stop
    // when git answers, so that the load never waits for them; what is left is read when asked for.
    // Two runs are enough beside git: more slowed its status down on the same folders.
    const std::shared_ptr<VLGitConflictedFileScanCache> scanCache =
        VLGitConflictedFileScanCache::cacheForRepository(repositoryID());
    // Declared before guessedScans on purpose: the task holds a reference to this flag, and a
    // future from std::async waits for its task when destroyed, so the flag outlives the task even
    // if an exception leaves this method early.
    std::atomic<bool> gitAnswered{false};
    std::future<VLGitConflictedFileScanCache::Scans> guessedScans;
    if (QList<VLGitConflictedFileScan::Request> requests = scanCache->guessedRequests();
        !requests.isEmpty()) {
        // Joined as bytes, since git's paths are bytes: /work/repo/ and src/a.txt give
        // /work/repo/src/a.txt.
        const QByteArray rootPath =
            QFile::encodeName(QDir(gitRepository().workingTreeDirectoryPath()).path()) + '/';
        guessedScans =
            std::async(std::launch::async, [requests = std::move(requests), rootPath, &gitAnswered] {
                const std::vector<VLGitConflictedFileScan> files =
                    VLGitConflictedFileScan::scanFiles(requests.size(), 2, [&](qsizetype index) {
                        // The flag is tested here for files not yet begun, which get a default
                        // scan, and handed to scanFile for one already under way.
                        return gitAnswered
                                   ? VLGitConflictedFileScan()
                                   : VLGitConflictedFileScan::scanFile(rootPath + requests[index].filePath,
                                                                       requests[index], &gitAnswered);
                    });
                VLGitConflictedFileScanCache::Scans scans;
                scans.reserve(requests.size());
                // The results are in the order of the requests, so the index pairs each scan with
                // its path, skipped files included.
                for (qsizetype index = 0; index < requests.size(); ++index)
                    scans.insert(requests[index].filePath, files[size_t(index)]);
                return scans;
            });
    }
    ErrorPtr error;
    const std::optional<QList<VLGitWorkingTreeEntry>> entries = loadWorkingTreeEntries(&error);
    // Must be set before guessedScans.get() below, or that call would wait for every guessed file
    // to be read. It is set after a failed status too.
    gitAnswered = true;
    const auto [state, resolvedConflictStageHashes] = mergeState.get();
    // The future is valid only if there were guesses to read; calling get() on an empty one is
    // undefined.
    VLGitConflictedFileScanCache::Scans scans =
        guessedScans.valid() ? guessedScans.get() : VLGitConflictedFileScanCache::Scans();
    // Comes before the error test, so that a status read cut short by cancel() is not reported as
    // a failure. The cache is left as it was.
    if (isCancelled())
        return;
    if (!entries) {
        finishWithError(error);
        return;
    }
    // Done only with a complete list of entries, as it also settles which files the next load
    // guesses.
    scanCache->setConflictedEntries(*entries, std::move(scans));
    VLGitWorkingTreeStatus status;
    // A fresh identifier for each load, so two statuses differ in revision even when their entries
    // are equal.
    status.revision = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    status.options = m_options;
    status.workingTreeEntries = *entries;
    status.mergeStatus = VLGitMergeStatus::mergeStatusWithGitMergeState(state.value_or(ZODivMergeState()));
    status.resolvedConflictStageHashes = resolvedConflictStageHashes;
    {
        // The status is built in full outside the lock and then moved in, so a reader sees either
        // none or the whole of it.
        const std::lock_guard lock(m_mutex);
        m_workingTreeStatus = std::move(status);
    }
    logTimingInfoWithExecutionDate(executionDate);
    appendProgressOutput(QStringLiteral("Loaded %1 working tree entries").arg(entries->size()));
}
