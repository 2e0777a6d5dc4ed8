#include "VLGitCommit.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitActorHelpers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "ZODivGPGSignature.h"

struct VLGitCommit::Data {
    ZODivCommit gitCommit;
    ObjectID repositoryID;
    std::optional<VLGPGSignature> gpgSignature;
    // Main thread only, like the record.
    mutable std::weak_ptr<VLGitRepository> repository;
};

VLGitCommit::VLGitCommit(const ZODivCommit& gitCommit, const ObjectID& repositoryID,
                         std::optional<VLGPGSignature> gpgSignature)
    : m_data(std::make_shared<const Data>(Data{gitCommit, repositoryID, std::move(gpgSignature), {}}))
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

const ZODivCommit& VLGitCommit::gitCommit() const
{
    static const ZODivCommit nullCommit;
    return m_data ? m_data->gitCommit : nullCommit;
}

const ObjectID& VLGitCommit::repositoryID() const
{
    static const ObjectID nullID;
    return m_data ? m_data->repositoryID : nullID;
}

VLGitActor VLGitCommit::author() const
{
    return VLGitActorHelpers::actorFromGitActor(gitCommit().author());
}

VLGitActor VLGitCommit::committer() const
{
    return VLGitActorHelpers::actorFromGitActor(gitCommit().committer());
}

const std::optional<VLGPGSignature>& VLGitCommit::gpgSignature() const
{
    static const std::optional<VLGPGSignature> none;
    return m_data ? m_data->gpgSignature : none;
}

std::shared_ptr<VLGitRepository> VLGitCommit::repository() const
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_data)
        return nullptr;
    if (std::shared_ptr<VLGitRepository> repository = m_data->repository.lock())
        return repository;
    const std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::mainContext();
    if (!context)
        return nullptr;
    std::shared_ptr<VLGitRepository> repository =
        VLGitRepository::repositoryWithID(m_data->repositoryID, *context, nullptr);
    m_data->repository = repository;
    return repository;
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
    return a.m_data == b.m_data || (a.commitHash() == b.commitHash() && a.repositoryID() == b.repositoryID());
}
