#pragma once

#include "ZODivBranch.h"

#include <QList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

namespace ZODivBranchCommands {

// Every local branch in ref-name order, then the detached HEAD when HEAD is at a commit outside
// the branches; ahead and behind counted against each upstream.
std::optional<QList<ZODivBranch>> allBranches(const ZODivRepository& repository, ErrorPtr* error);
// Every configured remote in `git remote` order, each with its remote-tracking branches in ref-name
// order; refs under "refs/remotes/" of no configured remote are left out.
std::optional<QList<ZODivRemoteBranches>> allRemoteBranches(const ZODivRepository& repository,
                                                            ErrorPtr* error);

} // namespace ZODivBranchCommands
