#include "VLGitRemoteURLCredentials.h"

#include "VLGitURLHelpers.h"

VLGitRemoteURLCredentials& VLGitRemoteURLCredentials::sharedCredentials()
{
    static VLGitRemoteURLCredentials credentials;
    return credentials;
}

QString VLGitRemoteURLCredentials::keptURLForConfiguredURL(const ObjectID& repositoryID,
                                                           const QString& configuredURL)
{
    const QString kept = VLGitURLHelpers::URLStringWithoutPassword(configuredURL);
    if (kept != configuredURL) {
        std::lock_guard lock(m_mutex);
        m_configuredURLs[repositoryID.uriRepresentation().toString()].insert(kept, configuredURL);
    }
    return kept;
}

QString VLGitRemoteURLCredentials::configuredURLForKeptURL(const ObjectID& repositoryID,
                                                           const QString& keptURL) const
{
    std::lock_guard lock(m_mutex);
    return m_configuredURLs.value(repositoryID.uriRepresentation().toString()).value(keptURL, keptURL);
}
