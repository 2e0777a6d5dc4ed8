#include "VLGitCommit.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitActorHelpers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "ZODivGPGSignature.h"

namespace {
// Commits are made many at a time for one repository: they share its ID.
std::shared_ptr<const ObjectID> sharedRepositoryID(const ObjectID& repositoryID)
{
    thread_local std::shared_ptr<const ObjectID> last;
    if (!last || *last != repositoryID)
        last = std::make_shared<const ObjectID>(repositoryID);
    return last;
}
} // namespace

VLGitCommit::VLGitCommit(const ZODivCommit& gitCommit, const ObjectID& repositoryID,
                         std::optional<VLGPGSignature> gpgSignature)
    : m_gitCommit(gitCommit)
    , m_repositoryID(sharedRepositoryID(repositoryID))
    , m_gpgSignature(gpgSignature ? std::make_shared<const VLGPGSignature>(std::move(*gpgSignature)) : nullptr)
{
    VL_PARAMETER_ASSERT(!gitCommit.isNull(), "gitCommit");
    VL_PARAMETER_ASSERT(!repositoryID.isNull(), "repositoryID");
}

VLGitCommit VLGitCommit::commitWithZODivCommit(const ZODivCommit& gitCommit, const ObjectID& repositoryID)
{
    return VLGitCommit(gitCommit, repositoryID);
}

VLGitCommit VLGitCommit::commitWithGitCommit(const ZODivCommit& gitCommit,
                                             const VLGitRepositoryDescriptor& repositoryDescriptor)
{
    return VLGitCommit(gitCommit, repositoryDescriptor.repositoryID());
}

VLGitCommit VLGitCommit::commitWithGPGSignature(const VLGPGSignature& gpgSignature) const
{
    return VLGitCommit(gitCommit(), repositoryID(), gpgSignature);
}

const ObjectID& VLGitCommit::repositoryID() const
{
    static const ObjectID nullID;
    return m_repositoryID ? *m_repositoryID : nullID;
}

VLGitActor VLGitCommit::author() const
{
    return VLGitActorHelpers::actorFromGitActor(gitCommit().author());
}

VLGitActor VLGitCommit::committer() const
{
    return VLGitActorHelpers::actorFromGitActor(gitCommit().committer());
}

std::optional<VLGPGSignature> VLGitCommit::gpgSignature() const
{
    return m_gpgSignature ? std::optional<VLGPGSignature>(*m_gpgSignature) : std::nullopt;
}

std::shared_ptr<VLGitRepository> VLGitCommit::repository() const
{
    VL_ASSERT_MAIN_THREAD();
    const std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::mainContext();
    if (isNull() || !context)
        return nullptr;
    return VLGitRepository::repositoryWithID(*m_repositoryID, *context, nullptr);
}

QList<VLGitCommitRefDecorator> VLGitCommit::refDecoratorsFromGitRefs(const QStringList& fullRefNames)
{
    QList<VLGitCommitRefDecorator> decorators;
    decorators.reserve(fullRefNames.size());
    for (const QString& fullRefName : fullRefNames)
        decorators.append(VLGitCommitRefDecorator(fullRefName));
    return decorators;
}

std::optional<QList<VLGitCommit>> VLGitCommit::commitsByVerifyingSignatures(const QList<VLGitCommit>& commits,
                                                                            const ZODivRepository& repository,
                                                                            ErrorPtr* error)
{
    QStringList hashes;
    hashes.reserve(commits.size());
    for (const VLGitCommit& commit : commits)
        hashes.append(commit.commitHash());
    const auto signatures = ZODivGPGSignature::signaturesForCommitHashes(hashes, repository, error);
    if (!signatures)
        return std::nullopt;
    QList<VLGitCommit> verified;
    verified.reserve(commits.size());
    for (const VLGitCommit& commit : commits) {
        const auto signature = signatures->constFind(commit.commitHash());
        verified.append(signature == signatures->constEnd()
                            ? commit
                            : commit.commitWithGPGSignature(
                                  VLGPGSignature::gpgSignatureWithZODivGPGSignature(*signature)));
    }
    return verified;
}

bool operator==(const VLGitCommit& a, const VLGitCommit& b)
{
    return a.m_gitCommit.commitHashBytes() == b.m_gitCommit.commitHashBytes() &&
           a.repositoryID() == b.repositoryID();
}
