#pragma once

#include "VLGitActor.h"

struct ZODivContributionInfo;

// One contributor's share of a file's history.
class VLGitContribution {
public:
    VLGitContribution(VLGitActor author, unsigned numberOfCommits);
    // An author with that name and e-mail, without identifier or display name.
    static VLGitContribution contributionWithAuthorName(const QString& authorName, const QString& authorEmail,
                                                        unsigned numberOfCommits);
    // The Git layer's count of one person, by name and e-mail.
    static VLGitContribution contributionWithGitContribution(const ZODivContributionInfo& contribution);

    const VLGitActor& author() const { return m_author; }
    void setAuthor(const VLGitActor& author) { m_author = author; }
    unsigned numberOfCommits() const { return m_numberOfCommits; }
    void setNumberOfCommits(unsigned numberOfCommits) { m_numberOfCommits = numberOfCommits; }

private:
    VLGitActor m_author;
    unsigned m_numberOfCommits;
};
