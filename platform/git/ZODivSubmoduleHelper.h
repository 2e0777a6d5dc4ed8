#pragma once

#include <QString>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

class ZODivSubmoduleHelper {
public:
    // A name that can only lead below ".git/modules": not empty, not absolute, no "..", no
    // backslash, NUL or line break (which a configuration key cannot hold).
    static bool isAcceptableSubmoduleName(const QString& name);
    // "<Git directory>/modules/<name>". The name comes from the repository's own files, so one
    // that could lead outside the Git directory is refused with InvalidArgument; an invalid
    // repository gives InvalidRepository. Empty on failure.
    static QString absoluteGitDirectoryPathForSubmoduleName(const QString& name,
                                                            const ZODivRepository& repository,
                                                            ErrorPtr* error);
    // Removes `gitDirectoryPath` and its parents below ".git/modules" while they are empty folders:
    // one left by a rename or a failed clone would stop a later add of that name.
    static void removeEmptyGitDirectoryFolders(const QString& gitDirectoryPath, const QString& name);
    // Whether git reads the URL as relative to the parent's ("./" or "../" first).
    static bool isRelativeURL(const QString& url);
    // The URL git clones for a relative submodule URL: taken against `baseURL` (the parent's default
    // remote's URL, or the parent's folder when it has none), one component off for each "../" and
    // a base without "/" cut at its ":". A base that is itself a relative path is taken from
    // `workingTreePath`. Empty when `url` is not relative or leads above the base.
    static QString resolvedRelativeURL(const QString& url, const QString& baseURL,
                                       const QString& workingTreePath);
};
