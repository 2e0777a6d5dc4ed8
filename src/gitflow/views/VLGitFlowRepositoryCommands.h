#pragma once

#include "VLGitFlowBranchKind.h"
#include "VLGitFlowConfigurationInfo.h"
#include "VLGitFlowReadStoppedFinishesOperation.h"
#include "VLRepositoryCommands.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

class VLGitBranch;

// The git-flow area's repository commands. Enabling, reconfiguring and disabling are undo steps
// ("Enable Git-Flow", "Update Git-Flow Configuration", "Disable Git-Flow") whose undo runs the
// opposite change and whose redo runs the command again; a failed command withdraws its step.
// Starting and finishing branches (+Branches.cpp) have no undo step.
class VLGitFlowRepositoryCommands : public VLRepositoryCommands<VLGitFlowRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // Refused with an alert while HEAD has no commit; otherwise the configure sheet.
    void enableGitFlow();
    void enableGitFlowWithConfiguration(const VLGitFlowConfigurationInfo& configuration);
    void editGitFlowConfiguration();
    void updateGitFlowConfigurationWithConfiguration(const VLGitFlowConfigurationInfo& configuration);
    void disableGitFlow();

    // The start sheet, then the script; nothing without a window.
    void startBranch(VLGitFlowBranchKind kind);
    void startBranchWithName(VLGitFlowBranchKind kind, const QString& name, const QString& startingPoint);
    // The finish sheet with the branch chosen (none: HEAD's or the first of the kind), then the script.
    void finishBranch(VLGitFlowBranchKind kind, const std::shared_ptr<VLGitBranch>& branch);
    void finishBranchWithOptions(VLGitFlowBranchKind kind, const std::shared_ptr<VLGitBranch>& branch,
                                 quint64 options, const QString& tagMessage,
                                 const QString& gpgKeyFingerprint);
    // An alert for each release or hotfix finish that stopped part-way (a kill, a failure), read
    // from the repository: what is done and left, and Finish to take it up again. False when the
    // repository has no release or hotfix branch to read.
    bool tellOfStoppedFinishes();

private:
    void tellOfStoppedFinish(const VLGitFlowStoppedFinish& finish);
    using Redo = void (VLGitFlowRepositoryCommands::*)(const VLGitFlowConfigurationInfo&);
    // Writes the configuration; its undo writes back what the sections held and deletes the
    // branches it made (while unmoved and not checked out), its redo is `redo` again.
    void setConfiguration(const VLGitFlowConfigurationInfo& configuration, Redo redo,
                          const QString& undoActionName);
    void undoSetConfiguration(const VLGitFlowConfigurationInfo& configuration, Redo redo,
                              const QList<std::pair<QString, QString>>& entriesBefore,
                              const QList<std::pair<QString, QString>>& createdBranches);
    void undoDisableGitFlow(const QList<std::pair<QString, QString>>& removedEntries);
};
