/*
 * Follows the options record's link back to its submodule.
 */
#include "VLGitSubmoduleOptions.h"

#include "VLGitSubmodule.h"

std::shared_ptr<VLGitSubmodule> VLGitSubmoduleOptions::submodule() const
{
    return toOneAs<VLGitSubmodule>(QStringLiteral("submodule"));
}
