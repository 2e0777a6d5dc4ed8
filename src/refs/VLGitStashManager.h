#pragma once

#include "VLGitManager.h"
#include "VLGitStashInfo.h"
#include "ZODivStashCommands.h"

#include <QByteArray>
#include <QList>

// The stash commands of one repository, run on its queue. Every command names its stashes by
// snapshot and reaches them by commit hash, so a stash saved or dropped meanwhile by someone else
// never makes it act on another stash. Handlers run on the worker thread that ended the command,
// after its notifications.
class VLGitStashManager : public VLGitManager {
public:
    explicit VLGitStashManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitStashManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Refreshes the stash records; posts the stashes-did-update notification with what changed.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);

    // Each command below exists twice: synchronously (waits for the operation and answers its
    // outcome, the error in the out-parameter) and asynchronously.
    using SaveStashCompletionHandler =
        std::function<void(const std::optional<VLGitStashInfo>& createdStashInfo, const ErrorPtr& error)>;
    // `VLGitSaveStashOptions`; an empty path list saves every change. Posts the repository and
    // working-tree change notifications: asynchronously always, synchronously only on success.
    void saveStashWithMessage(const QString& message, unsigned options, const QList<QByteArray>& paths,
                              SaveStashCompletionHandler completionHandler);
    std::optional<VLGitStashInfo> saveStashWithMessage(const QString& message, unsigned options,
                                                       const QList<QByteArray>& paths, ErrorPtr* error);
    // `VLGitApplyStashOptions`. Posts the repository and working-tree change notifications, also
    // after a failure (a conflicting apply changed the working tree).
    void applyStash(const VLGitStashInfo& stashInfo, unsigned options, CompletionHandler completionHandler);
    // The same, handing over what the apply changed (none after conflicts), for its undo.
    using ApplyStashCompletionHandler =
        std::function<void(const std::optional<ZODivStashApplyRecord>& appliedRecord, const ErrorPtr& error)>;
    void applyStashRecordingUndo(const VLGitStashInfo& stashInfo, unsigned options,
                                 ApplyStashCompletionHandler completionHandler);
    // Takes the apply of the stash back (VLGitRevertApplyStashOperation), storing it again when the
    // apply dropped it.
    void revertStashApply(const ZODivStashApplyRecord& record, const VLGitStashInfo& stashInfo,
                          bool isStashDroppedByApply, CompletionHandler completionHandler);
    bool applyStash(const VLGitStashInfo& stashInfo, unsigned options, ErrorPtr* error);

    using DeleteStashesCompletionHandler =
        std::function<void(const QList<VLGitStashInfo>& deletedStashInfos, const ErrorPtr& error)>;
    // Stops at the first failure; hands on the stashes that were dropped, also after a failure.
    void deleteStashes(const QList<VLGitStashInfo>& stashInfos,
                       DeleteStashesCompletionHandler completionHandler);
    bool deleteStashes(const QList<VLGitStashInfo>& stashInfos, QList<VLGitStashInfo>* deletedStashInfos,
                       ErrorPtr* error);
    // Stores the stashes back on top of the list in the order given, each it can; the error is the
    // first failure, the handler also gets those that are back.
    using RestoreStashesCompletionHandler =
        std::function<void(const QList<VLGitStashInfo>& restoredStashInfos, const ErrorPtr& error)>;
    void restoreStashes(const QList<VLGitStashInfo>& stashInfos,
                        RestoreStashesCompletionHandler completionHandler);
    bool restoreStashes(const QList<VLGitStashInfo>& stashInfos, ErrorPtr* error);
};
