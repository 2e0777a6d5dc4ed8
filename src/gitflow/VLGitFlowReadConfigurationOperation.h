#pragma once

#include "VLGitRepositoryOperation.h"

#include <QList>
#include <QString>
#include <utility>

// Reads what the git-flow sections of the repository's own configuration hold, for the configure
// sheet to offer before git-flow is turned on.
class VLGitFlowReadConfigurationOperation : public VLGitRepositoryOperation {
public:
    VLGitFlowReadConfigurationOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const std::shared_ptr<VLGitRepository>& repository);

    // The sections' entries (key, value), in file order.
    QList<std::pair<QString, QString>> entries() const { return m_entries; }

protected:
    void execute() override;

private:
    QList<std::pair<QString, QString>> m_entries;
};
