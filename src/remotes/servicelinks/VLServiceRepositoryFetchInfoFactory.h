#pragma once

#include "VLServiceRepositoryFetchInfo.h"

#include <optional>

class VLGitRemote;
class VLServiceHostURLMatcher;

// The fetch info of a remote: the account to ask (the remote's, else its service's first), and the
// owner and repository its URL names. None, with the reason in the detailed log, for a remote of
// no configured service or whose URL names no repository.
class VLServiceRepositoryFetchInfoFactory {
public:
    static std::optional<VLServiceRepositoryFetchInfo>
    fetchInfoForRemote(const VLGitRemote& remote, const VLServiceHostURLMatcher& matcher);
};
