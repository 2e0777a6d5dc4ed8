#include "VLServicePullRequestWriter.h"

#include "VLServicePullRequestWriterFor.h"

// Each is instantiated in its service's own file, where its members are defined.
extern template class VLServicePullRequestWriterFor<GitHubAPIPullRequestWrites>;
extern template class VLServicePullRequestWriterFor<GitLabAPIPullRequestWrites>;
extern template class VLServicePullRequestWriterFor<BitbucketAPIPullRequestWrites>;
extern template class VLServicePullRequestWriterFor<StashAPIPullRequestWrites>;
extern template class VLServicePullRequestWriterFor<AzureDevOpsAPIPullRequestWrites>;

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
