#pragma once

#include "VLGitRepositoryOperation.h"

#include <QStringList>

// Base of the operations that run the git-flow script: they build the argument vector, this base
// runs `git … flow-velto <arguments>` and ends with the script's error.
class VLGitFlowOperation : public VLGitRepositoryOperation {
public:
    using VLGitRepositoryOperation::VLGitRepositoryOperation;

protected:
    // False with the operation finished on its error.
    bool runGitFlowCommand(const QStringList& arguments);

private:
    ErrorPtr errorOfStopInProgress(const QStringList& arguments, const ErrorPtr& error) const;
};
