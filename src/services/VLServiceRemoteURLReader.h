#pragma once

#include "VLServiceEnumerations.h"

#include <QString>
#include <QUrl>

class VLService;
class VLServiceAccount;
class VLServiceRepository;

// What a Git remote URL names on a hosting service: the owner (user, organisation, GitLab group
// path, Bitbucket Server project, Azure DevOps project) and the repository, read by each service's
// URL layout, names percent-decoded. Pure reads; https, ssh and scp-style URLs alike.
class VLServiceRemoteURLReader {
public:
    // The remote URL as a URL without its user, scheme and host lower-cased, no trailing "/" or
    // ".git": two spellings of one repository's address read the same. Invalid for no URL.
    static QUrl normalizedRemoteURL(const QString& remoteURL);

    // Empty when the URL does not name one.
    static QString repositoryOwnerName(const VLService& service, const QString& remoteURL);
    static QString repositoryName(const VLService& service, const QString& remoteURL);
    // The owner is an organisation by the URL alone: a Bitbucket Server project, any Azure DevOps
    // owner.
    static bool isOrganizationRepository(const VLService& service, const QString& remoteURL);

    // Whether the remote URL is one of the repository's clone or SSH URLs, with or without a user
    // and ".git"; an Azure DevOps URL in its legacy and its current form alike.
    static bool serviceRepositoryMatchesRemoteURL(const VLServiceRepository& repository,
                                                  const QString& remoteURL);

    // What a remote's Git configuration stores to name the account: the hexadecimal SHA-256 of the
    // service type's name, the service's API URL and the account's user name. Empty without a
    // service or a user name.
    static QString gitRemoteConfigIdentifier(const VLServiceAccount& account);
};
