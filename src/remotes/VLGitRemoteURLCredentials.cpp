/*
 * Strips the password from a configured URL on the way in and finds the full URL again on the way
 * out, through one process-wide table per repository. Both directions take the same mutex, and a
 * lookup finds only what an earlier keptURLForConfiguredURL call recorded.
 */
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
    std::lock_guard lock(m_mutex);
    auto& configuredURLs = m_configuredURLs[repositoryID.uriRepresentation().toString()];
    if (kept != configuredURL)
        configuredURLs.insert(kept, configuredURL);
    else
        configuredURLs.remove(kept); // the password was taken out: a URL written back stays without
    return kept;
}

QString VLGitRemoteURLCredentials::configuredURLForKeptURL(const ObjectID& repositoryID,
                                                           const QString& keptURL) const
{
    std::lock_guard lock(m_mutex);
    // An unknown repository gives an empty table and an unknown URL gives itself; value() adds no
    // entry for either, as operator[] would.
    return m_configuredURLs.value(repositoryID.uriRepresentation().toString()).value(keptURL, keptURL);
}
