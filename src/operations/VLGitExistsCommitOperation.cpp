/*
 * Lists at most one commit hash for the revision and compares its beginning with the text asked
 * for.
 */
#include "VLGitExistsCommitOperation.h"

#include "Assert.h"
#include "ZODivCommit.h"
#include "ZODivLogOptions.h"

VLGitExistsCommitOperation::VLGitExistsCommitOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Check if Commit Exists"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

void VLGitExistsCommitOperation::execute()
{
    ZODivLogOptions options;
    // The first hash is enough to decide.
    options.limit = 1;
    ErrorPtr error;
    const auto hashes =
        ZODivCommit::allCommitHashesForRevisions({m_revision}, {}, gitRepository(), options, &error);
    if (!hashes)
        return finishWithError(error);
    // Asked for "3fa", a commit 3fa9... matches; asked for "main", the same commit is listed but
    // its hash does not start with "main", so the answer is false.
    m_commitExists = !hashes->isEmpty() && hashes->first().startsWith(m_revision);
}
