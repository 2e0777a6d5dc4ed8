#include "VLGitLoadDiffsChangesetOperation.h"

#include "VLGitChangeset.h"
#include "VLGitDiffOptionsHelpers.h"
#include "VLGitLoadCommitChangesetOperation.h"
#include "ZODivDiffOptions.h"

std::shared_ptr<VLGitChangeset> VLGitLoadDiffsChangesetOperation::loadedChangeset() const
{
    const std::lock_guard lock(m_changesetMutex);
    return m_loadedChangeset;
}

void VLGitLoadDiffsChangesetOperation::execute()
{
    // Summaries: only the files and their counts are wanted, not the chunks of thousands of files.
    QVariantMap options = VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(diffOptions());
    options.insert(QString::fromLatin1(ZODivDiffOptionReadsSummaries), true);
    ErrorPtr error;
    const std::optional<QList<ZODivDiff>> diffs = readDiffs(options, &error);
    if (!diffs)
        return finishWithError(error);
    // A diff too large to read (or past the output's limit) has no lines to count: git counts them.
    QList<QByteArray> largePaths;
    for (const ZODivDiff& diff : *diffs)
        if (diff.isTooLarge())
            largePaths.append(diff.filePathBytes());
    QHash<QByteArray, ZODivDiffParser::LineCounts> largeCounts;
    if (!largePaths.isEmpty())
        largeCounts = readLineCounts(largePaths, options, nullptr)
                          .value_or(QHash<QByteArray, ZODivDiffParser::LineCounts>());
    const std::shared_ptr<VLGitChangeset> changeset =
        VLGitLoadCommitChangesetOperation::changesetWithDiffs(repositoryID(), *diffs, largeCounts);
    const std::lock_guard lock(m_changesetMutex);
    m_loadedChangeset = changeset;
}
