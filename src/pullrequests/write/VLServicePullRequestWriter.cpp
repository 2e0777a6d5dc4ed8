/*
 * Chooses the concrete writer for a service and decides which head commit a merge may insist on.
 * Callers receive the writer as the abstract interface and own it, so they never name a service's
 * class. The template members are defined in the services' own files, and the declarations below
 * only tell the compiler to link to those.
 */
#include "VLServicePullRequestWriter.h"

#include "VLGitHelpers.h"
#include "VLServiceAPIFamily.h"
#include "VLServicePullRequestWriteTarget.h"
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
    // The choice goes by API family, not by service type, so a type gets the writer of the API it
    // speaks.
    switch (apiFamily(type)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_unique<VLGitHubPullRequestWriter>(credentials);
    case VLServiceAPIFamily::GitLab:
        return std::make_unique<VLGitLabPullRequestWriter>(credentials);
    case VLServiceAPIFamily::Bitbucket:
        return std::make_unique<VLBitbucketPullRequestWriter>(credentials);
    case VLServiceAPIFamily::Stash:
        return std::make_unique<VLStashPullRequestWriter>(credentials);
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_unique<VLAzureDevOpsPullRequestWriter>(credentials);
    // A family with no writer here ends in null, so the caller must check the pointer before using
    // it.
    default:
        return nullptr;
    }
}

QString VLServicePullRequestWriter::mergedHeadCommitHash(const VLServicePullRequestWriteTarget& target)
{
    // Anything that fails the check, an empty hash included, becomes a null QString, which stands
    // for no condition on the head.
    return VLGitHelpers::isObjectHash(target.headCommitHash) ? target.headCommitHash : QString();
}
