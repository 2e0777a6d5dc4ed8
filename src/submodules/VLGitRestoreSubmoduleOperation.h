#pragma once

#include "VLGitSubmoduleCommandOperation.h"

// Repairs a submodule from what git holds now: a gitlink that .gitmodules does not name gets its
// section back (path, and the URL of its folder's origin when it has one); a registered submodule
// without a checkout gets its recorded commit checked out again. Anything else is left as it is.
class VLGitRestoreSubmoduleOperation : public VLGitSubmoduleCommandOperation {
public:
    VLGitRestoreSubmoduleOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                   QString submodulePath);

protected:
    void execute() override;

private:
    bool restoreConfiguration(ErrorPtr* error);

    const QString m_submoduleName;
    const QString m_submodulePath;
};
