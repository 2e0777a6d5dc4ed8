/*
 * Pairs an author with a commit count; the Git layer's record is unpacked into name, e-mail and
 * count, and both factories end in the one constructor.
 */
#include "VLGitContribution.h"

#include "ZODivContributionInfo.h"

VLGitContribution::VLGitContribution(VLGitActor author, unsigned numberOfCommits)
    : m_author(std::move(author))
    , m_numberOfCommits(numberOfCommits)
{
}

VLGitContribution VLGitContribution::contributionWithAuthorName(const QString& authorName,
                                                                const QString& authorEmail,
                                                                unsigned numberOfCommits)
{
    // The two nullopt arguments leave the author's identifier and display name unset, since a
    // contribution is known by name and e-mail alone.
    return VLGitContribution(VLGitActor(authorName, authorEmail, std::nullopt, std::nullopt),
                             numberOfCommits);
}

VLGitContribution
VLGitContribution::contributionWithGitContribution(const ZODivContributionInfo& contribution)
{
    return contributionWithAuthorName(contribution.name, contribution.email, contribution.numberOfCommits);
}
