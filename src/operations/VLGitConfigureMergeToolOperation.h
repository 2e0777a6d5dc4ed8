#pragma once

#include "VLGitRepositoryOperation.h"

// Points "mergetool.<name>.cmd" of the repository's configuration at the tool and trusts its exit
// code, unless the command is set so already.
class VLGitConfigureMergeToolOperation : public VLGitRepositoryOperation {
public:
    VLGitConfigureMergeToolOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     const std::shared_ptr<VLGitRepository>& repository,
                                     QString mergeToolName, QString mergeToolPath);

protected:
    void execute() override;

private:
    const QString m_mergeToolName;
    const QString m_mergeToolPath;
};
