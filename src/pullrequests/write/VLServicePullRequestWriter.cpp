#include "VLServicePullRequestWriter.h"

#include "VLAzureDevOpsPullRequestWriter.h"
#include "VLBitbucketPullRequestWriter.h"
#include "VLGitHubPullRequestWriter.h"
#include "VLGitLabPullRequestWriter.h"
#include "VLStashPullRequestWriter.h"

std::unique_ptr<VLServicePullRequestWriter>
VLServicePullRequestWriter::writerForServiceType(VLServiceType type,
                                                 const VLServiceAccountCredentials& credentials)
{
    switch (type) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
        return std::make_unique<VLGitHubPullRequestWriter>(credentials);
    case VLServiceType::GitLab:
    case VLServiceType::GitLabCEEE:
    case VLServiceType::GitSwarm:
        return std::make_unique<VLGitLabPullRequestWriter>(credentials);
    case VLServiceType::Bitbucket:
        return std::make_unique<VLBitbucketPullRequestWriter>(credentials);
    case VLServiceType::Stash:
        return std::make_unique<VLStashPullRequestWriter>(credentials);
    case VLServiceType::AzureDevOps:
    case VLServiceType::AzureDevOpsServer:
        return std::make_unique<VLAzureDevOpsPullRequestWriter>(credentials);
    default:
        return nullptr;
    }
}

bool VLServicePullRequestWriter::writes(VLServicePullRequestWriteVerb verb) const
{
    return verb != VLServicePullRequestWriteVerb::ReplyToComment;
}

std::shared_ptr<HostingAPIRequest>
VLServicePullRequestWriter::replyToComment(const VLServicePullRequestWriteTarget&, const QString&,
                                           Completion) const
{
    return nullptr;
}
