#pragma once

#include "Error.h"

#include <QString>
#include <memory>

class VLGitRemoteConnection;
class VLServiceRepository;

// How a hosting-service repository is cloned: over the URL the user chose of the repository's own
// clone URLs (https with the acting account's user name, or ssh), authenticated with that account.
// The URL comes from the service, so only network transports are taken for it: never a local
// path, file:// or an option.
class VLServiceRepositoryRemoteConnection {
public:
    // The repository's own URL of the kind the chosen string names (ssh or https); null with an
    // error when the repository has none of that kind, no acting account, or an unusable URL.
    static std::shared_ptr<VLGitRemoteConnection>
    remoteConnectionForServiceRepository(const VLServiceRepository& repository,
                                         const QString& chosenURLString, ErrorPtr* error);
    // Over the repository's default clone URL for the user (ssh when the account prefers it).
    static std::shared_ptr<VLGitRemoteConnection>
    defaultRemoteConnectionForServiceRepository(const VLServiceRepository& repository, ErrorPtr* error);
};
