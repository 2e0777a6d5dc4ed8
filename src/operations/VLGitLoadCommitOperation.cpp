/*
 * Loads one commit by running the shared commits query with a limit of one. The static loader does
 * the work and touches no operation state, so other operations can call it directly; the execute
 * step passes it the stored revision and keeps the result under a mutex. Before success the
 * accessor returns a default commit.
 */
#include "VLGitLoadCommitOperation.h"

#include "Assert.h"
#include "Error.h"
#include "VLGitErrors.h"
#include "VLGitLoadCommitsOperation.h"

VLGitLoadCommitOperation::VLGitLoadCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QString revision, bool verifiesGPGSignature)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Commit"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_verifiesGPGSignature(verifiesGPGSignature)
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

std::shared_ptr<VLGitLoadCommitOperation> VLGitLoadCommitOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QString& revision, bool verifiesGPGSignature)
{
    return std::make_shared<VLGitLoadCommitOperation>(std::move(managedObjectContext), repository, revision,
                                                      verifiesGPGSignature);
}

VLGitCommit VLGitLoadCommitOperation::loadedCommit() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedCommit;
}

QVariantMap VLGitLoadCommitOperation::parameters() const
{
    return {{QStringLiteral("Revision"), m_revision}};
}

std::optional<VLGitCommit>
VLGitLoadCommitOperation::loadCommit(const VLGitRepositoryDescriptor& repositoryDescriptor,
                                     const QString& revision, bool verifiesGPGSignature, ErrorPtr* error)
{
    VLGitLogOptions options;
    // A log walks on to the ancestors, so without the limit the list would hold the whole history
    // behind the revision. For a range such as "a..b" it keeps just the first commit listed.
    options.limit = 1;
    options.verifiesGPGSignatures = verifiesGPGSignature;
    // A path filter here could skip the named commit and yield an older one that touched the path,
    // so the path list stays empty.
    const auto commits =
        VLGitLoadCommitsOperation::loadCommits(repositoryDescriptor, {revision}, {}, options, error);
    if (!commits)
        return std::nullopt;
    // An empty range ("a..a") lists nothing: no commit is an error, never an empty success.
    if (commits->isEmpty()) {
        ::setError(error, Error::make(QString::fromLatin1(VLGitErrorDomain),
                                      int(VLGitErrorCode::VLGitUnknownRevisionError),
                                      {{QString::fromLatin1(VLGitRevisionErrorKey), revision}}));
        return std::nullopt;
    }
    return commits->first();
}

void VLGitLoadCommitOperation::execute()
{
    ErrorPtr error;
    const std::optional<VLGitCommit> commit =
        loadCommit(repositoryDescriptor(), m_revision, m_verifiesGPGSignature, &error);
    if (!commit)
        return finishWithError(error);
    // Taken after the load, so a reader calling during the git run gets the default commit instead
    // of waiting.
    const std::lock_guard lock(m_mutex);
    m_loadedCommit = *commit;
}
