/*
 * Undoes a deletion in three stages. main() restores the two backups, and a failure there ends the
 * action before any submodule is added. addRemainingSubmodules() then starts one add per call and
 * is called again when that add succeeds, which makes it an asynchronous loop over
 * m_submodulesToAdd. Once the list is empty, restoreSharedFile() puts .gitmodules back; it has to
 * come last because the adds write to that file. A failed add ends the action with its error, and
 * the later stages do not run.
 */
#include "VLGitRestoreSubmodulesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLBackupManager.h"
#include "VLGitContextManager.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitSubmoduleManager.h"

#include <QCoreApplication>

namespace {

// The add writes the URL it is given into .gitmodules: the one .gitmodules had (relative to the
// superproject, say) goes back there, reached with the settings of the submodule's origin.
VLGitRemoteConnectionPtr connectionForInfo(const VLGitSubmoduleInfo& info)
{
    if (info.originRemoteInfo && info.originRemoteInfo->downstreamRemoteConnection) {
        const VLGitRemoteConnectionPtr& origin = info.originRemoteInfo->downstreamRemoteConnection;
        if (info.defaultURL.isEmpty() || info.defaultURL == origin->remoteURL)
            return origin;
        // The copy keeps the change away from the origin connection, which the info still shares.
        auto connection = std::make_shared<VLGitRemoteConnection>(*origin);
        connection->remoteURL = info.defaultURL;
        return connection;
    }
    if (!info.defaultURL.isEmpty())
        return VLGitRemoteConnection::remoteConnectionWithRemoteURL(info.defaultURL);
    // Null marks an entry that addRemainingSubmodules() skips.
    return nullptr;
}

// Writes the kept .gitmodules contents back on the repository's queue. It joins the working tree
// group as well, since that file lies in the working tree.
class RestoreSharedFileOperation : public VLGitRepositoryOperation {
public:
    RestoreSharedFileOperation(const std::shared_ptr<VLGitRepository>& repository,
                               ZODivSharedFileContents contents)
        : VLGitRepositoryOperation(
              VLGitContextManager::sharedManager().backgroundContext(), repository,
              {.title = QStringLiteral("Restore .gitmodules"),
               .type = VLGitRepositoryOperationType::Submodules,
               .isWriteOperation = true,
               .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                     QString::fromLatin1(VLGitOperationGroupSubmodules)}})
        , m_contents(std::move(contents))
    {
    }

protected:
    void execute() override
    {
        ErrorPtr error;
        if (!ZODivSubmoduleCommands::restoreSharedFileContents(gitRepository(), m_contents, &error))
            finishWithError(error);
    }

private:
    const ZODivSharedFileContents m_contents;
};

} // namespace

VLGitRestoreSubmodulesAction::VLGitRestoreSubmodulesAction(
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitSubmoduleInfo> submoduleInfos,
    VLKeptBackupPtr gitDirectoryBackup, VLKeptBackupPtr workingDirectoryBackup,
    std::optional<ZODivSharedFileContents> sharedFileBefore)
    : VLGitSubmoduleAction(repository)
    , m_submoduleInfos(std::move(submoduleInfos))
    , m_gitDirectoryBackup(std::move(gitDirectoryBackup))
    , m_workingDirectoryBackup(std::move(workingDirectoryBackup))
    , m_sharedFileBefore(std::move(sharedFileBefore))
{
    VL_PARAMETER_ASSERT(!m_submoduleInfos.isEmpty(), "submoduleInfos");
}

void VLGitRestoreSubmodulesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The adds use up this copy, while m_submoduleInfos stays as it was given.
    m_submodulesToAdd = m_submoduleInfos;
    restoreBackup(m_gitDirectoryBackup);
    restoreBackup(m_workingDirectoryBackup);
    if (m_restoreError)
        actionEndingHandler()(m_restoreError);
    else
        addRemainingSubmodules();
}

void VLGitRestoreSubmodulesAction::restoreBackup(const VLKeptBackupPtr& backup)
{
    ErrorPtr error;
    // The order of the tests matters: the restore runs only if nothing failed before and there is
    // a backup. So when the Git directories fail, the folders are not tried, and m_restoreError
    // keeps the first failure.
    if (m_restoreError || !backup ||
        VLBackupManager::sharedManager().restoreItemsWithBackupInfo(backup->info(), &error))
        return;
    // Setting the backup aside comes before the message, which names the resulting folder.
    const QString folder = VLBackupManager::sharedManager().setAsideUnrestoredBackup(backup->info());
    QVariantMap userInfo{{QString::fromLatin1(ErrorFailureReasonKey),
                          QCoreApplication::translate(
                              "VLGitRestoreSubmodulesAction",
                              "The deleted submodules' files could not be put back (%1). Their copies are "
                              "kept in “%2”.")
                              .arg(error ? error->localizedFailureReason() : QString(), folder)}};
    if (error)
        userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), QVariant::fromValue(error));
    m_restoreError =
        VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError, userInfo);
}

// One add after the other: each waits for the one before on the repository's queue anyway.
void VLGitRestoreSubmodulesAction::addRemainingSubmodules()
{
    // Drops leading entries without a connection. For a list of no URL, A, no URL, the first call
    // drops one and adds A, the second drops the last and goes on to .gitmodules.
    while (!m_submodulesToAdd.isEmpty() && !connectionForInfo(m_submodulesToAdd.first()))
        m_submodulesToAdd.removeFirst();
    if (m_submodulesToAdd.isEmpty()) {
        restoreSharedFile();
        return;
    }
    // Taken off before the add starts, so the next call sees only what is left.
    const VLGitSubmoduleInfo info = m_submodulesToAdd.takeFirst();
    const auto ending = actionEndingHandler();
    // The strong pointer keeps the action alive until the add has reported back, as the rest of
    // the list depends on it.
    const auto self = std::static_pointer_cast<VLGitRestoreSubmodulesAction>(shared_from_this());
    submoduleManager().addSubmoduleWithGitRemoteConnection(connectionForInfo(info), info.path, 0, nullptr,
                                                           [self, ending](const ErrorPtr& error) {
                                                               MainQueue::async([self, ending, error] {
                                                                   if (error)
                                                                       ending(error);
                                                                   else
                                                                       self->addRemainingSubmodules();
                                                               });
                                                           });
}

void VLGitRestoreSubmodulesAction::restoreSharedFile()
{
    const auto ending = actionEndingHandler();
    // main() reaches the adds only without a restore error, so m_restoreError is null here and the
    // action ends with success.
    if (!m_sharedFileBefore) {
        ending(m_restoreError);
        return;
    }
    // Queued only after the last add has succeeded, so no add of this action can write to the file
    // afterwards.
    VLGitRepositoryQueue::sharedQueueForRepository(repository())
        ->enqueueOperation(
            std::make_shared<RestoreSharedFileOperation>(repository(), *m_sharedFileBefore),
            [ending](const ErrorPtr& error) { MainQueue::async([ending, error] { ending(error); }); });
}
