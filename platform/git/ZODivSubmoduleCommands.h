#pragma once

#include "ZODivSubmodule.h"
#include "ZODivSubmoduleCommitRange.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// The bits of removeSubmoduleAtPath.
enum ZODivSubmoduleRemoveOption : int {
    ZODivSubmoduleRemoveOptionForce = 1,             // also with local changes
    ZODivSubmoduleRemoveOptionKeepWorkingTree = 2,   // its folder stays as untracked files
    ZODivSubmoduleRemoveOptionRemoveGitDirectory = 4 // also ".git/modules/<name>", unless the folder stays
};
// Where a submodule's settings are written: .gitmodules or the repository's own configuration.
enum class ZODivSubmoduleConfigFile { Shared, Local };
// .gitmodules as the index and the working tree hold it; a working tree without one has none.
struct ZODivSharedFileContents {
    QByteArray staged;
    std::optional<QByteArray> workingTree;
};

// The submodule reads and plain submodule commands of a repository with a working tree; add and
// update, which reach a remote, are ZODivSubmoduleCommand. Errors are of ZODivErrorDomain.
namespace ZODivSubmoduleCommands {
// Every submodule the index records (gitlinks) with what .gitmodules, the local configuration and
// the submodule's own folder say of it, in the order of .gitmodules, then gitlinks it does not
// name. A bare repository has none. .gitmodules is outside input: a section git cannot read as a
// submodule is left out.
std::optional<QList<ZODivSubmodule>> allSubmodules(const ZODivRepository& repository, ErrorPtr* error);
// How the submodule at `path` moved from `oldCommitHash` to `newCommitHash` (an empty one: added or
// removed), read in its checkout here: at most ZODivSubmoduleCommitRange::maximumListedCommits + 1
// subjects each way. A bare repository has no checkout. Never fails: the state says what could
// not be listed and why.
ZODivSubmoduleCommitRange commitRangeOfSubmoduleAtPath(const ZODivRepository& repository, const QString& path,
                                                       const QString& oldCommitHash,
                                                       const QString& newCommitHash);
// `git submodule init`: the submodules' URLs go into the local configuration.
bool initSubmodulesAtPaths(const ZODivRepository& repository, const QStringList& paths, ErrorPtr* error);

// The gitlink leaves the index, its sections leave .gitmodules (staged) and the local configuration;
// the folder goes unless kept. Paths, names and URLs are refused with InvalidArgument when git could
// misread them or they lead outside the working tree or the Git directory.
bool removeSubmoduleAtPath(const ZODivRepository& repository, const QString& path, int options,
                           ErrorPtr* error);
// `git mv`, which also rewrites .gitmodules and the submodule's links; missing parent folders of
// the new path are made first. The new path must not exist.
bool moveSubmoduleAtPath(const ZODivRepository& repository, const QString& path, const QString& newPath,
                         ErrorPtr* error);
// The name's sections in .gitmodules (the change staged, the file's other unstaged changes left
// unstaged) and the local configuration and its Git directory get the new name, which follows
// ref-name rules and names no other submodule.
bool renameSubmoduleWithName(const ZODivRepository& repository, const QString& name, const QString& newName,
                             ErrorPtr* error);
// `git submodule sync`: .gitmodules's URL goes into the local configuration and the submodule's origin.
bool synchronizeURLForSubmoduleAtPath(const ZODivRepository& repository, const QString& path,
                                      ErrorPtr* error);
// .gitmodules as it is now, for putting back: git appends the section of a submodule added again,
// so removed ones come back in another order. None when the index has no .gitmodules.
std::optional<ZODivSharedFileContents> sharedFileContents(const ZODivRepository& repository, ErrorPtr* error);
// Stages the staged bytes and leaves the working tree's in the file, each written to a temporary
// file first.
bool restoreSharedFileContents(const ZODivRepository& repository, const ZODivSharedFileContents& contents,
                               ErrorPtr* error);
// The name of the .gitmodules section whose path this is; empty when none is.
QString submoduleNameForPath(const ZODivRepository& repository, const QString& path, ErrorPtr* error);

// The text one value of a submodule's section holds in .gitmodules (the working tree's) or the local
// configuration, as git reads it (the last of several), also one no setting of ours stands for (an
// update command, "!…"); an empty inner value when the file does not set it, none when git failed.
std::optional<std::optional<QString>> submoduleConfigValue(const ZODivRepository& repository,
                                                           ZODivSubmoduleConfigFile file, const QString& name,
                                                           const QString& variable, ErrorPtr* error);
// One value ("url", "path", "ignore", "update", "fetchRecurseSubmodules") of a submodule's section,
// in .gitmodules (not staged) or the local configuration. Unsetting a value that is not set is no error.
bool setSubmoduleConfigValue(const ZODivRepository& repository, ZODivSubmoduleConfigFile file,
                             const QString& name, const QString& variable, const QString& value,
                             ErrorPtr* error);
// The submodule's URL in that file (none removes it there). A URL written to .gitmodules also goes
// into the local configuration when the submodule is registered there, and a checked-out
// submodule's origin is pointed at the URL then in force. URLs git could misread are refused.
bool setURLForSubmoduleWithName(const ZODivRepository& repository, ZODivSubmoduleConfigFile file,
                                const QString& name, const std::optional<QString>& url, ErrorPtr* error);
bool unsetSubmoduleConfigValue(const ZODivRepository& repository, ZODivSubmoduleConfigFile file,
                               const QString& name, const QString& variable, ErrorPtr* error);
} // namespace ZODivSubmoduleCommands
