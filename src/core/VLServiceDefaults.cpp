/*
 * Builds one value object per service type: each factory starts from the constructor, where the
 * flags are false and the strings and lists empty, and then sets only what its type has. Two local
 * helpers fill the parts that repeat, the repository flags and the lists of host URLs. The
 * factories for GitHub, Bitbucket and GitLab also give API and web URLs and set the public flag;
 * the others leave these unset, so a reader has to cope with empty URLs.
 */
#include "VLServiceDefaults.h"

#include "Assert.h"
#include "KDURLAdditions.h"

namespace {

using Method = VLServiceAccountAuthenticationMethod;

// Gives two URLs per host, https before ssh, in the order of the hosts: github.com and
// gist.github.com become four entries. The scheme is put in front by plain concatenation, so a
// host must come without one.
QList<QUrl> hostURLs(const QStringList& hosts)
{
    QList<QUrl> urls;
    for (const QString& host : hosts)
        urls << QUrl(QStringLiteral("https://") + host) << QUrl(QStringLiteral("ssh://") + host);
    return urls;
}

// The capability row shared by most hosted types; each factory sets what differs.
void setRepositoryFeatures(VLServiceDefaults& defaults, bool forksAndWatchers)
{
    defaults.supportsRepositories = true;
    // Forks and watchers share one argument; a type with only one of them has to correct the other
    // flag after this call.
    defaults.supportsRepositoryForks = forksAndWatchers;
    defaults.supportsRepositoryWatchers = forksAndWatchers;
}

} // namespace

VLServiceDefaults::VLServiceDefaults(VLServiceType type)
    : serviceType(type)
{
    // Lookups use None for "no service", so it can't have defaults of its own.
    VL_PARAMETER_ASSERT(type != VLServiceType::None, "serviceType");
}

VLServiceDefaults VLServiceDefaults::gitHubServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::GitHub);
    defaults.serviceName = QStringLiteral("GitHub");
    // Only the API URL is normalised; the web URL is kept as written.
    defaults.serviceAPIURL = normalizedServiceHostURL(QUrl(QStringLiteral("https://api.github.com")));
    defaults.serviceWebURL = QUrl(QStringLiteral("https://github.com"));
    setRepositoryFeatures(defaults, true);
    defaults.supportsPublicKeys = true;
    defaults.supportsPullRequests = true;
    defaults.usesAccessTokenForHTTPRemoteURLs = true;
    defaults.publicService = true;
    defaults.defaultSSHUsername = QStringLiteral("git");
    defaults.gitRemoteURLs = hostURLs({QStringLiteral("github.com"), QStringLiteral("gist.github.com")});
    // Only GitHub and GitLab fill this list. For the other types, GitHub Enterprise included, it
    // stays empty, so an empty list is a normal value.
    defaults.supportedAuthenticationMethods = {Method::PrivateToken, Method::AccessToken};
    return defaults;
}

// Has the same feature flags as GitHub, but the host differs per installation: the URLs, the
// remote hosts and the public flag stay unset, and allPublicServiceDefaults leaves this type out.
VLServiceDefaults VLServiceDefaults::gitHubEnterpriseServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::GitHubEnterprise);
    defaults.serviceName = QStringLiteral("GitHub Enterprise");
    setRepositoryFeatures(defaults, true);
    defaults.supportsPublicKeys = true;
    defaults.supportsPullRequests = true;
    defaults.usesAccessTokenForHTTPRemoteURLs = true;
    defaults.defaultSSHUsername = QStringLiteral("git");
    return defaults;
}

VLServiceDefaults VLServiceDefaults::beanstalkServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::Beanstalk);
    defaults.serviceName = QStringLiteral("Beanstalk");
    setRepositoryFeatures(defaults, false);
    defaults.supportsPublicKeys = true;
    // The flag and the suffix belong together: serviceTypeForHost skips a type that lacks either.
    // The suffix has no leading dot because that lookup adds it.
    defaults.usesAccountSubdomain = true;
    defaults.accountDomainSuffix = beanstalkAccountDomain();
    defaults.defaultSSHUsername = QStringLiteral("git");
    for (const char* scheme : {"https://", "ssh://"})
        for (const char* label : {"%1.", "%1.git.", "%1.svn."})
            defaults.accountSubdomainGitRemoteURLFormats.append(QLatin1String(scheme) + QLatin1String(label) +
                                                                beanstalkAccountDomain());
    return defaults;
}

VLServiceDefaults VLServiceDefaults::bitbucketServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::Bitbucket);
    defaults.serviceName = QStringLiteral("Bitbucket");
    defaults.serviceAPIURL = normalizedServiceHostURL(QUrl(QStringLiteral("https://api.bitbucket.org")));
    defaults.serviceWebURL = QUrl(QStringLiteral("https://bitbucket.org"));
    setRepositoryFeatures(defaults, true);
    defaults.supportsPullRequests = true;
    // The two Bitbucket types set replies and the two Azure DevOps types set threads; no factory
    // sets both.
    defaults.supportsPullRequestCommentReplies = true;
    defaults.usesOAuthRefreshTokens = true;
    defaults.usesAccessTokenForHTTPRemoteURLs = true;
    defaults.publicService = true;
    defaults.defaultSSHUsername = QStringLiteral("git");
    // Bitbucket accepts an access token as the password of an HTTPS remote under this fixed user
    // name. No other factory sets an HTTP user name.
    defaults.defaultHTTPUsername = QStringLiteral("x-token-auth");
    defaults.gitRemoteURLs = hostURLs({QStringLiteral("bitbucket.org")});
    return defaults;
}

// Differs from Bitbucket in more than the empty URLs: it has no forks, watchers, OAuth refresh
// tokens or HTTP user name.
VLServiceDefaults VLServiceDefaults::bitbucketServerServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::Stash);
    defaults.serviceName = QStringLiteral("Bitbucket Server");
    setRepositoryFeatures(defaults, false);
    defaults.supportsPullRequests = true;
    defaults.supportsPullRequestCommentReplies = true;
    defaults.usesAccessTokenForHTTPRemoteURLs = true;
    defaults.defaultSSHUsername = QStringLiteral("git");
    return defaults;
}

VLServiceDefaults VLServiceDefaults::gitLabServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::GitLab);
    defaults.serviceName = QStringLiteral("GitLab");
    // The API version is part of this URL, and supportedAPIVersions stays empty. GitLab CE/EE and
    // GitSwarm do the reverse: no URL, but a list of versions.
    defaults.serviceAPIURL = normalizedServiceHostURL(QUrl(QStringLiteral("https://gitlab.com/api/v4")));
    defaults.serviceWebURL = QUrl(QStringLiteral("https://gitlab.com"));
    setRepositoryFeatures(defaults, true);
    defaults.supportsPublicKeys = true;
    defaults.supportsPullRequests = true;
    defaults.usesAccessTokenForHTTPRemoteURLs = true;
    defaults.publicService = true;
    defaults.defaultSSHUsername = QStringLiteral("git");
    defaults.gitRemoteURLs = hostURLs({QStringLiteral("gitlab.com")});
    defaults.supportedAuthenticationMethods = {Method::PrivateToken, Method::AccessToken};
    return defaults;
}

VLServiceDefaults VLServiceDefaults::gitLabCEEEServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::GitLabCEEE);
    defaults.serviceName = QStringLiteral("GitLab CE/EE");
    setRepositoryFeatures(defaults, true);
    defaults.supportsPublicKeys = true;
    defaults.supportsPullRequests = true;
    defaults.usesAccessTokenForHTTPRemoteURLs = true;
    defaults.defaultSSHUsername = QStringLiteral("git");
    // The order counts: 4 stands first so that the newer API is tried before 3.
    defaults.supportedAPIVersions = {4, 3};
    return defaults;
}

// Unlike GitLab CE/EE, this type leaves pull requests and access tokens for HTTP remotes off.
VLServiceDefaults VLServiceDefaults::gitSwarmServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::GitSwarm);
    defaults.serviceName = QStringLiteral("GitSwarm");
    setRepositoryFeatures(defaults, true);
    defaults.supportsPublicKeys = true;
    defaults.defaultSSHUsername = QStringLiteral("git");
    defaults.supportedAPIVersions = {4, 3};
    return defaults;
}

VLServiceDefaults VLServiceDefaults::azureDevOpsServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::AzureDevOps);
    defaults.serviceName = QStringLiteral("Azure DevOps");
    setRepositoryFeatures(defaults, false);
    defaults.supportsPullRequests = true;
    defaults.supportsPullRequestCommentThreads = true;
    defaults.usesOAuthRefreshTokens = true;
    defaults.usesAccessTokenForHTTPRemoteURLs = true;
    defaults.usesAccountSubdomain = true;
    defaults.accountDomainSuffix = legacyAzureDevOpsAccountDomain();
    // Remotes come in two shapes: one shared host, listed here, and the legacy domain with the
    // account as subdomain, built below. Only the second is known to serviceTypeForHost:
    // acme.visualstudio.com gives AzureDevOps, dev.azure.com gives None.
    defaults.gitRemoteURLs = hostURLs({azureDevOpsHost()});
    for (const char* scheme : {"https://", "ssh://"})
        defaults.accountSubdomainGitRemoteURLFormats.append(QLatin1String(scheme) + QStringLiteral("%1.") +
                                                            legacyAzureDevOpsAccountDomain());
    return defaults;
}

// Shares the pull request features of Azure DevOps, but has no refresh tokens, account subdomain
// or known remote hosts.
VLServiceDefaults VLServiceDefaults::azureDevOpsServerServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::AzureDevOpsServer);
    defaults.serviceName = QStringLiteral("Azure DevOps Server");
    setRepositoryFeatures(defaults, false);
    defaults.supportsPullRequests = true;
    defaults.supportsPullRequestCommentThreads = true;
    defaults.usesAccessTokenForHTTPRemoteURLs = true;
    return defaults;
}

// The only factory that does not call setRepositoryFeatures, so even supportsRepositories stays
// false.
VLServiceDefaults VLServiceDefaults::customServiceDefaults()
{
    VLServiceDefaults defaults(VLServiceType::Custom);
    defaults.serviceName = QStringLiteral("Custom");
    return defaults;
}
