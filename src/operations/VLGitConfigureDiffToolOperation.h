#pragma once

#include "VLGitRepositoryOperation.h"

// Points "difftool.<name>.cmd" of the repository's configuration at the tool, unless it holds
// that command already.
class VLGitConfigureDiffToolOperation : public VLGitRepositoryOperation {
public:
    VLGitConfigureDiffToolOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString diffToolName,
                                    QString diffToolPath);

    // The tool also takes the merged file ($MERGED); set before the operation is enqueued.
    bool supportsDiffChangeset() const { return m_supportsDiffChangeset; }
    void setSupportsDiffChangeset(bool supportsDiffChangeset)
    {
        m_supportsDiffChangeset = supportsDiffChangeset;
    }

protected:
    void execute() override;

private:
    const QString m_diffToolName;
    const QString m_diffToolPath;
    bool m_supportsDiffChangeset = false;
};
