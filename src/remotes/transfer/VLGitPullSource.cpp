/*
 * Lists the places a branch can be pulled from and marks which is the default and which can be
 * used. Remote branches come first, then the tracked local branches, and the default for the head
 * branch is found by walking that same list. The marks depend on whether the branch tracks an SVN
 * branch, which then rules out every other remote branch.
 */
#include "VLGitPullSource.h"

#include "VLGitBranch.h"
#include "VLGitPushTarget.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

VLGitPullSource::VLGitPullSource(std::shared_ptr<VLGitRemote> remote, std::shared_ptr<VLGitRef> ref,
                                 QString title)
    : m_remote(std::move(remote))
    , m_ref(std::move(ref))
    , m_title(std::move(title))
{
}

QList<VLGitPullSource> VLGitPullSource::allPullSourcesForBranch(const VLGitRepository& repository,
                                                                const VLGitBranch& branch)
{
    QList<VLGitPullSource> sources;
    const auto svnBranch = branch.trackedSVNRemoteBranch();
    // Set only by the SVN branch: a Git match leaves the tracked local branch its default.
    bool hasDefault = false;
    for (const auto& remoteBranch : repository.allRemoteBranchesSortedByRelevance()) {
        VLGitPullSource source(remoteBranch->remote(), remoteBranch, remoteBranch->refName());
        if (svnBranch) {
            // Matched by full ref name, so the one SVN branch is both default and available; other
            // remote branches, Git ones included, stay listed but unavailable.
            source.m_defaultPullSource = svnBranch->fullRefName() == remoteBranch->fullRefName();
            source.m_available = source.m_defaultPullSource;
            hasDefault = hasDefault || source.m_defaultPullSource;
        } else {
            if (!hasDefault)
                source.m_defaultPullSource = VLGitPushTarget::branchIsTrackingRef(branch, *remoteBranch);
            // git-svn rebases a branch onto the Subversion branch its history came from, which this
            // one has none of: its pull would fail, whichever SVN branch was chosen.
            const auto remote = remoteBranch->remote();
            source.m_available = !(remote && remote->isSVNRemote());
        }
        sources.append(std::move(source));
    }
    if (branch.isTracking()) {
        for (const auto& tracked : branch.allTrackedRefs()) {
            // Tracked refs of other types are skipped; the loop above has already listed the
            // remote branches.
            if (tracked->type() != VLGitRefType::Branch)
                continue;
            VLGitPullSource source(nullptr, tracked, tracked->refName());
            // Only the first local branch can become the default, and only if no SVN branch did.
            // With two tracked local branches and no SVN match, the first gets true and the second
            // false.
            source.m_defaultPullSource = !hasDefault;
            hasDefault = true;
            sources.append(std::move(source));
        }
    }
    return sources;
}

QList<VLGitPullSource>
VLGitPullSource::allPullSourcesForHeadBranchOfRepository(const VLGitRepository& repository)
{
    const auto head = repository.headBranch();
    // No head branch gives an empty list, which leaves the search for a default below with
    // nullopt.
    return head ? allPullSourcesForBranch(repository, *head) : QList<VLGitPullSource>();
}

std::optional<VLGitPullSource>
VLGitPullSource::defaultPullSourceForHeadBranchOfRepository(const VLGitRepository& repository)
{
    // A tracked remote branch and a tracked local one can both carry the mark. The first in the
    // list wins, so the remote branch is taken.
    for (const VLGitPullSource& source : allPullSourcesForHeadBranchOfRepository(repository))
        if (source.isDefaultPullSource())
            return source;
    return std::nullopt;
}

QString VLGitPullSource::pullRefSpec() const
{
    // A source without a ref gives an empty refspec.
    return m_ref ? VLGitPushTarget::fullRefNameAtOrigin(*m_ref) : QString();
}

QVariantMap VLGitPullSource::dictionaryRepresentation() const
{
    // A missing remote or ref is written as an empty string, so all the keys are there for every
    // source.
    return {{QStringLiteral("title"), m_title},
            {QStringLiteral("remote"), m_remote ? m_remote->name() : QString()},
            {QStringLiteral("ref"), m_ref ? m_ref->fullRefName() : QString()},
            {QStringLiteral("defaultPullSource"), m_defaultPullSource},
            {QStringLiteral("available"), m_available}};
}
