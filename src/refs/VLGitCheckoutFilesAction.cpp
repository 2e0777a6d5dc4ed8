/*
 * Checks out some paths at a revision as a working-copy action. The paths and the revision are
 * fixed at construction; main() passes them to the working-tree manager, and its callback stores
 * the resulting file snapshot before the action goes on to its finishing hooks. Start and finish
 * are announced with the same notifications as a checkout of a whole revision.
 */
#include "VLGitCheckoutFilesAction.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLGitCheckoutFilesActionValidator.h"
#include "VLGitNotificationManager.h"
#include "VLGitWorkingTreeManager.h"

VLGitCheckoutFilesAction::VLGitCheckoutFilesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   QStringList filePaths, QString revision)
    : VLGitWorkingCopyAction(repository)
    , m_filePaths(std::move(filePaths))
    , m_revision(std::move(revision))
{
    setActionOptions(VLGitWorkingCopyActionOptionAutoUpdateSubmodules);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Checkout));
}

bool VLGitCheckoutFilesAction::validate(ErrorPtr* error)
{
    if (VLGitCheckoutFilesActionValidator(repository()).validate(error))
        return true;
    // A single path is named in the title; with several, or none, the general wording is used, so
    // first() is never called on an empty list.
    if (error)
        *error = VLAppErrors::titledValidationError(
            *error, m_filePaths.size() == 1 ? QStringLiteral("Can't Check Out “%1”").arg(m_filePaths.first())
                                            : QStringLiteral("Can't Check Out Files"));
    return false;
}

void VLGitCheckoutFilesAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartCheckoutNotification));
}

void VLGitCheckoutFilesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    QList<QByteArray> paths;
    for (const QString& path : m_filePaths)
        paths.append(path.toUtf8());
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->checkoutFilePaths(
            paths, m_revision,
            [this, ending = mainActionCompletionHandler()](
                const ErrorPtr& error, std::shared_ptr<const ZODivWorkingTreeSnapshot> filesAfter) {
                // Stored before ending() is called, because that call moves the action on, and
                // whoever is told of its end may read filesAfterCheckout().
                m_filesAfterCheckout = std::move(filesAfter);
                ending(error);
            });
}

void VLGitCheckoutFilesAction::actionWillPerformMainAction()
{
    VLGitWorkingCopyAction::actionWillPerformMainAction();
    setProgressMessage(QStringLiteral("Checking out files at revision %1…").arg(m_revision));
}

void VLGitCheckoutFilesAction::actionDidPerformMainAction()
{
    setProgressMessage(QStringLiteral("Checked out files"));
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitCheckoutFilesAction::actionDidAbortWithError(const ErrorPtr& error)
{
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    // Only the working tree status needs reloading: checking out paths changes the index and
    // files, while HEAD and the branches stay where they are.
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitCheckoutFilesAction::actionDidFinish()
{
    setProgressMessage(QStringLiteral("Finished checking out files at revision '%1'").arg(m_revision));
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidFinish();
}
