/*
 * Combines a Git-layer commit with a small stamp that holds the repository's ID and, once checked,
 * the signature. Stamps are constant after construction, so many commits can share one, and adding
 * a signature makes a new commit instead of changing the old. Authors and committers are converted
 * at each call, and the repository record is looked up through the main context. Verification
 * takes a list of commits, asks for their signatures in one call and returns a new list.
 */
#include "VLGitCommit.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitActorHelpers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "ZODivGPGSignature.h"

VLGitCommit::VLGitCommit(const ZODivCommit& gitCommit, const ObjectID& repositoryID,
                         std::optional<VLGPGSignature> gpgSignature)
    : m_gitCommit(gitCommit)
{
    VL_PARAMETER_ASSERT(!gitCommit.isNull(), "gitCommit");
    VL_PARAMETER_ASSERT(!repositoryID.isNull(), "repositoryID");
    // A signature belongs to one commit, so its stamp is made afresh and never put into the shared
    // slot below.
    if (gpgSignature) {
        auto* stamp = new Stamp;
        stamp->repositoryID = repositoryID;
        stamp->gpgSignature = std::move(gpgSignature);
        m_stamp = QExplicitlySharedDataPointer<const Stamp>(stamp);
        return;
    }
    // Commits are made many at a time for one repository: its unsigned ones share one stamp.
    thread_local QExplicitlySharedDataPointer<const Stamp> last;
    // Just the latest repository is remembered: unsigned commits made for A, A, B, A on one thread
    // create three stamps. As the slot is per thread, it needs no lock.
    if (!last || last->repositoryID != repositoryID) {
        auto* stamp = new Stamp;
        stamp->repositoryID = repositoryID;
        last = QExplicitlySharedDataPointer<const Stamp>(stamp);
    }
    m_stamp = last;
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
    // Goes through the constructor again, so the result gets its own stamp and this commit, with
    // others sharing its stamp, stays as it was.
    return VLGitCommit(gitCommit(), repositoryID(), gpgSignature);
}

const ObjectID& VLGitCommit::repositoryID() const
{
    // The method returns a reference, so a commit without a stamp needs a null ID that outlives
    // the call.
    static const ObjectID nullID;
    return m_stamp ? m_stamp->repositoryID : nullID;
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
    return m_stamp ? m_stamp->gpgSignature : std::nullopt;
}

std::shared_ptr<VLGitRepository> VLGitCommit::repository() const
{
    VL_ASSERT_MAIN_THREAD();
    const std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::mainContext();
    // A null commit has to leave here, before the stamp is dereferenced below.
    if (isNull() || !context)
        return nullptr;
    return VLGitRepository::repositoryWithID(m_stamp->repositoryID, *context, nullptr);
}

// Gives one decorator for each name in the given order, with duplicates kept.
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
    // One request covers all hashes. If it fails, the whole call answers nullopt and no partly
    // verified list; the error pointer is handed on to the request.
    const auto signatures = ZODivGPGSignature::signaturesForCommitHashes(hashes, repository, error);
    if (!signatures)
        return std::nullopt;
    QList<VLGitCommit> verified;
    verified.reserve(commits.size());
    for (const VLGitCommit& commit : commits) {
        const auto signature = signatures->constFind(commit.commitHash());
        // A commit whose hash has no result is taken over unchanged, with any signature it already
        // carried. The returned list therefore has the length and order of the one passed in.
        verified.append(signature == signatures->constEnd()
                            ? commit
                            : commit.commitWithGPGSignature(
                                  VLGPGSignature::gpgSignatureWithZODivGPGSignature(*signature)));
    }
    return verified;
}

bool operator==(const VLGitCommit& a, const VLGitCommit& b)
{
    // The signature is left out on purpose of identity: a commit equals its verified copy, while
    // the same hash in two repositories gives two different commits.
    return a.m_gitCommit.commitHashBytes() == b.m_gitCommit.commitHashBytes() &&
           a.repositoryID() == b.repositoryID();
}
