#pragma once

#include "VLGitRepositoryOperation.h"

#include <QList>
#include <QString>
#include <utility>

// Writes back the git-flow sections as turning git-flow off found them: "gitflow.branch" and
// "gitflow.prefix" then hold exactly these entries (key, value), in this order. A failing write
// leaves the sections as they were.
class VLGitFlowRestoreConfigurationOperation : public VLGitRepositoryOperation {
public:
    VLGitFlowRestoreConfigurationOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository,
                                           QList<std::pair<QString, QString>> entries);

protected:
    void execute() override;

private:
    const QList<std::pair<QString, QString>> m_entries;
};
