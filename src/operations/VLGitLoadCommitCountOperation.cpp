/*
 * Asks git for the number of commits the inherited query yields and keeps it in an atomic, so
 * readers need no lock.
 */
#include "VLGitLoadCommitCountOperation.h"

#include "ZODivCommit.h"
#include "ZODivLogOptions.h"

#include <QDateTime>

QString VLGitLoadCommitCountOperation::title() const
{
    return QStringLiteral("Load Commit Count");
}

void VLGitLoadCommitCountOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTimeUtc();
    appendDetailedProgressOutput(QStringLiteral("Counting Commits"));
    ErrorPtr error;
    const auto count = ZODivCommit::countAllCommitsForRevisions(revisions(), filePaths(), gitRepository(),
                                                                gitLogOptions(options()), &error);
    // Logged before the failure check, so a failed count is timed too; the stored count then stays
    // as it was.
    logTimingInfoWithExecutionDate(executionDate);
    if (!count)
        return finishWithError(error);
    m_loadedCommitCount = *count;
}
