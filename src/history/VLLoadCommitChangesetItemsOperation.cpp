/*
 * Loads the changesets of the revisions one by one inside `execute`, sums their totals, and builds
 * a header row and one row per changed file. Everything is gathered in locals and moved into the
 * members under `m_mutex` at the end, so the getters, which return copies under that lock, give
 * empty results until then. `cancel` uses the same lock to find the child load that the loop is
 * running.
 */
#include "VLLoadCommitChangesetItemsOperation.h"

#include "VLGitChangeset.h"
#include "VLGitHelpers.h"
#include "VLGitLoadCommitChangesetOperation.h"
#include "VLHistoryCommitChangesetSummary.h"
#include "VLHistoryCommitDetailItemController.h"
#include "ZODivDiffParser.h"

#include <QDateTime>

VLLoadCommitChangesetItemsOperation::VLLoadCommitChangesetItemsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions,
    std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(managedObjectContext, repository,
                               {.title = QStringLiteral("Load Commit Changeset Items")})
    , m_revisions(std::move(revisions))
    , m_diffOptions(std::move(diffOptions))
    , m_repository(repository)
{
}

std::shared_ptr<VLLoadCommitChangesetItemsOperation>
VLLoadCommitChangesetItemsOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QStringList& revisions,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions)
{
    return std::make_shared<VLLoadCommitChangesetItemsOperation>(std::move(managedObjectContext), repository,
                                                                 revisions, diffOptions);
}

QHash<QString, std::shared_ptr<VLGitChangeset>>
VLLoadCommitChangesetItemsOperation::loadedChangesetsByRevision() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedChangesetsByRevision;
}

QList<std::shared_ptr<VLHistoryCommitDetailItem>>
VLLoadCommitChangesetItemsOperation::loadedChangesetItems() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedChangesetItems;
}

QHash<QString, ErrorPtr> VLLoadCommitChangesetItemsOperation::changesetErrorsByRevision() const
{
    const std::lock_guard lock(m_mutex);
    return m_changesetErrorsByRevision;
}

// Call this before the operation starts: `execute` reads the limits without the lock. If it is
// never called, no diff rows are made.
void VLLoadCommitChangesetItemsOperation::setPreloadLimits(quint64 numberOfFiles, quint64 numberOfLines)
{
    m_preloadLimits = std::pair(numberOfFiles, numberOfLines);
}

bool VLLoadCommitChangesetItemsOperation::hasPreloadedDiffs() const
{
    const std::lock_guard lock(m_mutex);
    return m_hasPreloadedDiffs;
}

void VLLoadCommitChangesetItemsOperation::cancel()
{
    std::shared_ptr<VLGitLoadCommitChangesetOperation> running;
    {
        // The pointer is copied and the lock released before the child is cancelled, so the
        // child's own cancelling never runs with `m_mutex` held.
        const std::lock_guard lock(m_mutex);
        running = m_runningLoad;
    }
    // This operation is cancelled before the child, so that when the child's `start` returns the
    // loop already sees the cancellation and begins no further revision.
    VLGitRepositoryOperation::cancel();
    if (running)
        running->cancel();
}

void VLLoadCommitChangesetItemsOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTimeUtc();
    QHash<QString, std::shared_ptr<VLGitChangeset>> changesets;
    QHash<QString, ErrorPtr> errors;
    QList<std::pair<std::shared_ptr<VLGitChangeset>, QList<ZODivDiff>>> ordered;
    VLHistoryCommitChangesetSummary summary;
    quint64 linesChanged = 0;
    for (const QString& revision : m_revisions) {
        // One after the other on this operation's own thread: a queue would only wait for each.
        const auto load = std::make_shared<VLGitLoadCommitChangesetOperation>(
            managedObjectContext(), m_repository, revision, QStringList(), m_diffOptions);
        {
            // Published before the `isCancelled` check below. A cancel that comes too early to
            // find this load is then seen by the check, and a later one finds the load and cancels
            // it.
            const std::lock_guard lock(m_mutex);
            m_runningLoad = load;
        }
        // Revisions not reached appear neither among the changesets nor among the errors; rows are
        // still built for those already loaded.
        if (isCancelled())
            break;
        load->start();
        if (const std::shared_ptr<VLGitChangeset> changeset = load->loadedChangeset()) {
            // A revision given twice has one entry in the hash, but its rows appear twice and its
            // totals count twice.
            changesets.insert(revision, changeset);
            ordered.append({changeset, load->loadedDiffs()});
            summary.numberOfChangedFiles += changeset->totalFilesChanged();
            summary.numberOfLinesAdded += changeset->totalLinesAdded();
            summary.numberOfLinesDeleted += changeset->totalLinesDeleted();
            summary.numberOfBinaryFiles += changeset->totalBinaryFilesChanged();
            linesChanged += changeset->totalLinesChanged();
        } else {
            errors.insert(revision, load->error());
        }
    }
    {
        // Lets go of the last load, so a late `cancel` does not reach one that has finished.
        const std::lock_guard lock(m_mutex);
        m_runningLoad.reset();
    }
    // Decided once for all revisions, with both limits inclusive. With limits of 10 files and 500
    // lines, two revisions of 5 files and 250 lines each still preload; one more file or line and
    // no row gets its diff.
    const bool preloads = m_preloadLimits &&
                          quint64(summary.numberOfChangedFiles) <= m_preloadLimits->first &&
                          linesChanged <= m_preloadLimits->second;
    // Where no revision loaded, "0 changed files" would tell of files nobody could read: the
    // failures' rows say why instead.
    QList<std::shared_ptr<VLHistoryCommitDetailItem>> items;
    // With no revisions at all both lists are empty, and the header appears with zeros. If some
    // revisions load and others fail, it sums those that loaded.
    if (!ordered.isEmpty() || errors.isEmpty())
        items.append(std::make_shared<VLHistoryCommitDetailItem>(
            VLHistoryCommitDetailItemType::ChangesetHeader, QVariant::fromValue(summary)));
    for (const auto& [changeset, diffs] : ordered) {
        const QList<VLGitChangesetEntry>& entries = changeset->entries();
        for (qsizetype index = 0; index < entries.size(); ++index) {
            // The row points into the changeset, which it keeps alive, rather than copying the entry.
            auto item = std::make_shared<VLHistoryCommitDetailItem>(
                VLHistoryCommitDetailItemType::ChangesetItem,
                QVariant::fromValue(std::shared_ptr<const VLGitChangesetEntry>(changeset, &entries[index])));
            // The entries were made from the diffs one for one; a picture's rows come from its
            // own load instead.
            if (preloads && index < diffs.size() &&
                !VLGitHelpers::changesetEntryRepresentsImageType(entries[index]))
                item->setChildItems(VLHistoryCommitDetailItemController::makeItemsFromDiff(
                    ZODivDiffParser::diffWithChunks(diffs[index])));
            items.append(item);
        }
    }
    logTimingInfoWithExecutionDate(executionDate);
    // One lock covers all four moves and is held to the end of the method, so no getter can run
    // between them.
    const std::lock_guard lock(m_mutex);
    m_loadedChangesetsByRevision = std::move(changesets);
    m_loadedChangesetItems = std::move(items);
    m_changesetErrorsByRevision = std::move(errors);
    // Records that the limits allowed preloading. It is true even where each row is an image and
    // none received child rows.
    m_hasPreloadedDiffs = preloads;
}
