#pragma once

#include "ZODivSubmodule.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// The submodule reads and plain submodule commands of a repository with a working tree; add and
// update, which reach a remote, are ZODivSubmoduleCommand. Errors are of ZODivErrorDomain.
namespace ZODivSubmoduleCommands {
// Every submodule the index records (gitlinks) with what .gitmodules, the local configuration and
// the submodule's own folder say of it, in the order of .gitmodules, then gitlinks it does not
// name. A bare repository has none. .gitmodules is outside input: a section git cannot read as a
// submodule is left out.
std::optional<QList<ZODivSubmodule>> allSubmodules(const ZODivRepository& repository, ErrorPtr* error);
// `git submodule init`: the submodules' URLs go into the local configuration.
bool initSubmodulesAtPaths(const ZODivRepository& repository, const QStringList& paths, ErrorPtr* error);
} // namespace ZODivSubmoduleCommands
