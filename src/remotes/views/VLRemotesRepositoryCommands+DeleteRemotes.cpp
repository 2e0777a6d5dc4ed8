#include "VLRemotesRepositoryCommands.h"

#include "VLDeleteRemotesDialogueViewController.h"
#include "VLGitBranch.h"
#include "VLGitDeleteRemotesAction.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRestoreRemotesAction.h"

#include <algorithm>

void VLRemotesRepositoryCommands::deleteRemotes(const QList<std::shared_ptr<VLGitRemote>>& remotes)
{
    if (remotes.isEmpty())
        return;
    // The snapshots are taken when the command starts: the undo restores the remotes as they were.
    QList<VLGitRemoteInfo> infos;
    QStringList names;
    for (const auto& remote : remotes) {
        infos.append(VLGitRemoteInfo::remoteInfoWithRemote(*remote));
        names.append(remote->name());
    }
    // git drops the upstream of each local branch that tracks a deleted remote.
    QStringList trackingBranchNames;
    for (const auto& branch : repository()->allBranchesSortedByName())
        if (names.contains(branch->trackedRemoteName()))
            trackingBranchNames.append(branch->refName());
    showSheet(
        [&] { return std::make_unique<VLDeleteRemotesDialogueViewController>(names, trackingBranchNames); },
        [infos](VLRemotesRepositoryCommands& self, VLDeleteRemotesDialogueViewController&) {
            self.performDeleteRemotesWithRemoteInfos(infos);
        });
}

void VLRemotesRepositoryCommands::performDeleteRemotesWithRemoteInfos(
    const QList<VLGitRemoteInfo>& remoteInfos)
{
    QStringList names;
    for (const VLGitRemoteInfo& info : remoteInfos)
        names.append(info.name);
    // The deletion reads the sections as git has them, so that the undo brings back the keys the
    // records do not keep; it runs before any undo.
    const auto removedSections = std::make_shared<VLGitRemovedRemoteSections>();
    auto action = std::make_shared<VLGitDeleteRemotesAction>(repository(), names, removedSections);
    action->setUndoAction(registerUndo([remoteInfos, removedSections](VLRemotesRepositoryCommands& commands) {
        commands.registerUndo([remoteInfos](VLRemotesRepositoryCommands& redo) {
            redo.performDeleteRemotesWithRemoteInfos(remoteInfos);
        });
        QList<VLGitRemoteInfo> restoredInfos = remoteInfos;
        for (VLGitRemoteInfo& info : restoredInfos)
            info.configurationEntries = removedSections->value(info.name);
        // A fetch that fails once the remotes are back is no failure of the undo; a remote that
        // did not come back is, and says why.
        const auto weakController = commands.weakController();
        commands.performAction(
            std::make_shared<VLGitRestoreRemotesAction>(commands.repository(), restoredInfos),
            [weakController, remoteInfos](const ErrorPtr& error) {
                const auto self = lockCommands(weakController);
                if (!self || !error)
                    return;
                const bool areBack =
                    std::all_of(remoteInfos.cbegin(), remoteInfos.cend(), [&](const VLGitRemoteInfo& info) {
                        return self->repository()->remoteForName(info.name) != nullptr;
                    });
                if (!areBack)
                    self->presentError(error);
            });
    }));
    setUndoActionName(names.size() == 1 ? QStringLiteral("Delete Remote") : QStringLiteral("Delete Remotes"));
    performUndoableAction(action);
}
