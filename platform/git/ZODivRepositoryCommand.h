#pragma once

#include "GitRunner.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

class ZODivRepository;

// A git run on one repository, its Git directory (and working tree) given explicitly, so that a
// folder that stopped being a repository fails instead of reaching an enclosing one.
class ZODivRepositoryCommand {
public:
    enum class Scope { GitDirectory, WorkingTree };

    // InvalidRepository for an invalid repository, NoWorkingCopy when a bare one is asked for
    // its working tree.
    static std::optional<GitRunRequest> request(const ZODivRepository& repository,
                                                const QStringList& arguments, Scope scope, ErrorPtr* error);
    static std::optional<QByteArray> outputOfRun(const ZODivRepository& repository,
                                                 const QStringList& arguments, Scope scope, ErrorPtr* error);
};
