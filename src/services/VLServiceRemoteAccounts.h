#pragma once

#include <memory>

class VLGitRemote;
class VLGitRemoteConnectionOptions;
class VLServiceAccount;
class VLServiceHostURLMatcher;

// Which configured account speaks for a remote. Main context's records, on its thread.
class VLServiceRemoteAccounts {
public:
    // The account the remote's stored options name (by the identifier its configuration keeps,
    // the account's own identifier as well), else the one account whose user name the URL carries
    // (never by ssh's shared user alone; of several sharing a token's user name, the one owning the
    // repository, else none), else the one whose private key the options name.
    static std::shared_ptr<VLServiceAccount>
    serviceAccountForRemoteConnectionOptions(const VLGitRemoteConnectionOptions& options,
                                             const VLServiceHostURLMatcher& matcher);
    // The account to ask the service about the remote's repository: the options' account, else the
    // one configured account owning the repository (its own, or one of its organisations'), which
    // can read it though it is private, else the service's first configured account, since reading
    // a public repository needs no particular one. None when no configured service has the
    // remote's host.
    static std::shared_ptr<VLServiceAccount>
    defaultServiceAPIAccountForRemote(const VLGitRemote& remote, const VLServiceHostURLMatcher& matcher);
};
