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
};
