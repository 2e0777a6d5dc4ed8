/*
 * Wraps the branch's user and repository once on construction; each stays null when the service's
 * answer holds none, so callers must check.
 */
#include "VLGitHubAPIPullRequestBranchAdapter.h"

#include "VLGitHubAPIAccountAdapter.h"
#include "VLGitHubAPIRepositoryAdapter.h"

VLGitHubAPIPullRequestBranchAdapter::VLGitHubAPIPullRequestBranchAdapter(GitHubAPIPullRequest::Branch branch)
    : m_branch(std::move(branch))
{
    if (m_branch.user)
        m_user = std::make_shared<VLGitHubAPIAccountAdapter>(*m_branch.user);
    if (m_branch.repository)
        m_repository = std::make_shared<VLGitHubAPIRepositoryAdapter>(*m_branch.repository);
}
