#pragma once

#include <QString>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

class ZODivSubmoduleHelper {
public:
    // "<Git directory>/modules/<name>". The name comes from the repository's own files, so one
    // that could lead outside the Git directory is refused with InvalidArgument; an invalid
    // repository gives InvalidRepository. Empty on failure.
    static QString absoluteGitDirectoryPathForSubmoduleName(const QString& name,
                                                            const ZODivRepository& repository,
                                                            ErrorPtr* error);
};
