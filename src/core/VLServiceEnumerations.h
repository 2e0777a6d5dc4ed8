#pragma once

#include <QtGlobal>

// The numbers are stored in the model and written to the accounts backup: they never change.
enum class VLServiceType : quint64 {
    None = 0,
    GitHub = 1,
    GitHubEnterprise = 2,
    Beanstalk = 3,
    Bitbucket = 4,
    Stash = 5, // Bitbucket Server
    GitLab = 6,
    GitLabCEEE = 7,
    GitSwarm = 8,
    Custom = 9,
    AzureDevOps = 10,
    AzureDevOpsServer = 11,
};
inline constexpr quint64 VLServiceTypeCount = 11;

enum class VLServiceAccountType : qint64 { User = 0, Organization = 1 };

enum class VLServiceAccountAuthenticationMethod : qint64 {
    None = 0,
    BasicAuth = 1,
    PrivateToken = 2, // personal access token or private token
    AccessToken = 3,  // OAuth, with a refresh token where the service uses them
    SSHPassword = 4,
    SSHPrivateKey = 5,
    NTLM = 6,
};

enum class VLServiceCloneProtocol : quint64 { None = 0, HTTP = 1, HTTPS = 2, SSH = 3 };

enum class VLServiceRepositoryAccessType : quint64 { Private = 0, Internal = 1, Public = 2 };
enum class VLServiceRepositorySCMType : quint64 { Git = 0, Subversion = 1, Mercurial = 2 };

// Stored in pull-request records: the numbers never change.
enum class VLServicePullRequestState : qint64 { Open = 0, Closed = 1, Merged = 2, Other = 3 };
