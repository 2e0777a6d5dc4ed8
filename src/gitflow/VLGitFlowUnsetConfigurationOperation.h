#pragma once

#include "VLGitRepositoryOperation.h"

#include <QList>
#include <QString>
#include <utility>

// Turns git-flow off: removes the sections "gitflow.branch" and "gitflow.prefix" (a section that is
// not there is no error; "gitflow.origin" and other keys stay). A failing removal is reported after
// the other one was tried. What the sections held is kept, for an undo to write back; nothing is
// removed when they could not be read.
class VLGitFlowUnsetConfigurationOperation : public VLGitRepositoryOperation {
public:
    VLGitFlowUnsetConfigurationOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                         const std::shared_ptr<VLGitRepository>& repository);

    // The two sections git-flow's configuration is made of.
    static QStringList configurationSections();
    // The sections' entries (key, value) as they were before the removal, in file order.
    QList<std::pair<QString, QString>> removedEntries() const { return m_removedEntries; }

protected:
    void execute() override;

private:
    QList<std::pair<QString, QString>> m_removedEntries;
};
