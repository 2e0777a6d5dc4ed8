#include "VLLoadCommitChangesetItemsOperation.h"

#include "VLGitChangeset.h"
#include "VLGitLoadCommitChangesetOperation.h"
#include "VLHistoryCommitChangesetSummary.h"

#include <QDateTime>

VLLoadCommitChangesetItemsOperation::VLLoadCommitChangesetItemsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions,
    std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(managedObjectContext, repository)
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

QString VLLoadCommitChangesetItemsOperation::title() const
{
    return QStringLiteral("Load Commit Changeset Items");
}

void VLLoadCommitChangesetItemsOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTimeUtc();
    QHash<QString, std::shared_ptr<VLGitChangeset>> changesets;
    QHash<QString, ErrorPtr> errors;
    QList<std::shared_ptr<VLGitChangeset>> ordered;
    VLHistoryCommitChangesetSummary summary;
    for (const QString& revision : m_revisions) {
        if (isCancelled())
            break;
        // One after the other on this operation's own thread: a queue would only wait for each.
        const auto load = std::make_shared<VLGitLoadCommitChangesetOperation>(
            managedObjectContext(), m_repository, revision, QStringList(), m_diffOptions);
        load->start();
        if (const std::shared_ptr<VLGitChangeset> changeset = load->loadedChangeset()) {
            changesets.insert(revision, changeset);
            ordered.append(changeset);
            summary.numberOfChangedFiles += changeset->totalFilesChanged();
            summary.numberOfLinesAdded += changeset->totalLinesAdded();
            summary.numberOfLinesDeleted += changeset->totalLinesDeleted();
        } else {
            errors.insert(revision, load->error());
        }
    }
    QList<std::shared_ptr<VLHistoryCommitDetailItem>> items{std::make_shared<VLHistoryCommitDetailItem>(
        VLHistoryCommitDetailItemType::ChangesetHeader, QVariant::fromValue(summary))};
    for (const auto& changeset : ordered) {
        for (const VLGitChangesetEntry& entry : changeset->entries()) {
            auto item = std::make_shared<VLHistoryCommitDetailItem>(
                VLHistoryCommitDetailItemType::ChangesetItem,
                QVariant::fromValue(std::make_shared<const VLGitChangesetEntry>(entry)));
            item->setChildItems({std::make_shared<VLHistoryCommitDetailItem>(
                VLHistoryCommitDetailItemType::ChangesetDiffLoading)});
            items.append(item);
        }
    }
    logTimingInfoWithExecutionDate(executionDate);
    const std::lock_guard lock(m_mutex);
    m_loadedChangesetsByRevision = std::move(changesets);
    m_loadedChangesetItems = std::move(items);
    m_changesetErrorsByRevision = std::move(errors);
}
