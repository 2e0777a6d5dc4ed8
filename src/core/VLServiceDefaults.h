#pragma once

#include "VLServiceEnumerations.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What one service type is: its name, the public installation's API and web URLs where it has
// one, what it supports, how its Git remotes authenticate and under which hosts they appear.
// Anything a type's factory leaves unset is false or empty.
class VLServiceDefaults {
public:
    explicit VLServiceDefaults(VLServiceType serviceType);

    static VLServiceDefaults gitHubServiceDefaults();
    static VLServiceDefaults gitHubEnterpriseServiceDefaults();
    static VLServiceDefaults beanstalkServiceDefaults();
    static VLServiceDefaults bitbucketServiceDefaults();
    static VLServiceDefaults bitbucketServerServiceDefaults();
    static VLServiceDefaults gitLabServiceDefaults();
    static VLServiceDefaults gitLabCEEEServiceDefaults();
    static VLServiceDefaults gitSwarmServiceDefaults();
    static VLServiceDefaults azureDevOpsServiceDefaults();
    static VLServiceDefaults azureDevOpsServerServiceDefaults();
    static VLServiceDefaults customServiceDefaults();

    // The public hosts and account domains the factories use.
    static QString azureDevOpsHost() { return QStringLiteral("dev.azure.com"); }
    static QString legacyAzureDevOpsAccountDomain() { return QStringLiteral("visualstudio.com"); }
    static QString beanstalkAccountDomain() { return QStringLiteral("beanstalkapp.com"); }

    VLServiceType serviceType = VLServiceType::None;
    QString serviceName;
    QUrl serviceAPIURL; // normalised service-host form
    QUrl serviceWebURL;
    bool supportsRepositories = false;
    bool supportsPublicKeys = false;
    bool supportsPullRequests = false;
    bool supportsPullRequestCommentReplies = false;
    bool supportsPullRequestCommentThreads = false;
    bool supportsRepositoryForks = false;
    bool supportsRepositoryWatchers = false;
    bool usesOAuthRefreshTokens = false;
    bool usesAccessTokenForHTTPRemoteURLs = false;
    bool usesAccountSubdomain = false;
    QString accountDomainSuffix;
    bool publicService = false;
    QString defaultSSHUsername;
    QString defaultHTTPUsername;
    QList<QUrl> gitRemoteURLs;                       // scheme and host only
    QStringList accountSubdomainGitRemoteURLFormats; // "%1" takes the account subdomain
    QList<quint64> supportedAPIVersions;             // in the order they are tried
    QList<VLServiceAccountAuthenticationMethod> supportedAuthenticationMethods;
};
