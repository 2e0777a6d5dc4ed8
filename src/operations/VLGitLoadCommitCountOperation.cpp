#include "VLGitLoadCommitCountOperation.h"

#include "VLGitHelpers.h"
#include "ZODivCommit.h"
#include "ZODivLogOptions.h"

#include <QDateTime>

VLGitLoadCommitCountOperation::VLGitLoadCommitCountOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions, QStringList filePaths,
    std::optional<VLGitLogOptions> options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_revisions(std::move(revisions))
    , m_filePaths(std::move(filePaths))
    , m_options(std::move(options))
{
}

QString VLGitLoadCommitCountOperation::title() const
{
    return QStringLiteral("Load Commit Count");
}

QStringList VLGitLoadCommitCountOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupHistory)};
}

void VLGitLoadCommitCountOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTimeUtc();
    appendDetailedProgressOutput(QStringLiteral("Counting Commits"));
    ErrorPtr error;
    const auto count = ZODivCommit::countAllCommitsForRevisions(
        m_revisions, m_filePaths, gitRepository(),
        m_options ? VLGitHelpers::gitLogOptionsFromLogOptions(*m_options) : ZODivLogOptions(), &error);
    logTimingInfoWithExecutionDate(executionDate);
    if (!count)
        return finishWithError(error);
    m_loadedCommitCount = *count;
}
