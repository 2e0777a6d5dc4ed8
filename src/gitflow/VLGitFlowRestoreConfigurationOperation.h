#pragma once

#include "VLGitRepositoryOperation.h"

#include <QList>
#include <QString>
#include <utility>

// Writes back the git-flow sections as a set or an unset found them: "gitflow.branch" and
// "gitflow.prefix" then hold exactly these entries (key, value), in this order. A failing write
// leaves the sections as they were. Then the branches that turning git-flow on made (name, commit)
// go, each only while it is still at that commit and not checked out: one the user has moved on or
// works on stays.
class VLGitFlowRestoreConfigurationOperation : public VLGitRepositoryOperation {
public:
    VLGitFlowRestoreConfigurationOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository,
                                           QList<std::pair<QString, QString>> entries,
                                           QList<std::pair<QString, QString>> createdBranches = {});

protected:
    void execute() override;

private:
    const QList<std::pair<QString, QString>> m_entries;
    const QList<std::pair<QString, QString>> m_createdBranches;
};
