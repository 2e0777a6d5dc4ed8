#include "VLRefsInitializer.h"

#include "VLBranchMenuController.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitBranchReportCreator.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitCheckoutFilesActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitSetUpstreamBranchActionValidator.h"
#include "VLGitStashReportCreator.h"
#include "VLGitTagReportCreator.h"
#include "VLGitUnsetUpstreamBranchActionValidator.h"
#include "VLHistoryRefSelectorPresenter.h"
#include "VLMenuItem.h"
#include "VLRefLogViewController.h"
#include "VLRefSelectorViewController.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryViewController.h"
#include "VLStashesViewController.h"
#include "VLTagMenuController.h"
#include "VLWorkingCopyActionSenderValidator.h"
#include "VLWorkingTreeMenuItemValues.h"

#include <QAction>
#include <QWidget>

void VLRefsInitializer::install()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLStashesNavigationIdentifier),
        [] { return std::make_unique<VLStashesViewController>(); });
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLRefLogNavigationIdentifier),
        [] { return std::make_unique<VLRefLogViewController>(); });
    for (const QString& command : VLBranchMenuController::commands()) {
        VLRepositoryViewController::addRepositoryCommand(
            command,
            {[command](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
                 // A history or sidebar item names the revision it was made for.
                 VLBranchMenuController::performCommand(
                     command, repository,
                     VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender))
                         .value_or(QString()));
             },
             [command](const VLGitRepository& repository) {
                 return VLBranchMenuController::isCommandEnabled(command, repository);
             }});
    }
    // "checkout:" checks out the revision its item carries (a branch of the working-copy menu, a
    // commit of the history) and asks for one when it carries none; "checkoutRevision:" (a tag's
    // "Check Out …" item) asks with the item's revision preset.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("checkout:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             auto& commands = VLRefsRepositoryCommands::forRepository(repository);
             if (const auto revision =
                     VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender)))
                 commands.checkoutRevision(*revision);
             else
                 commands.showCheckoutRevisionDialogueWithRevision();
         },
         {}});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("checkoutRevision:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             VLRefsRepositoryCommands::forRepository(repository)
                 .showCheckoutRevisionDialogueWithRevision(
                     VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender))
                         .value_or(QString()));
         },
         {}});
    const QStringList checkoutActions{QStringLiteral("checkout:"), QStringLiteral("checkoutRevision:")};
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        checkoutActions, [](const std::shared_ptr<VLGitRepository>& repository,
                            const VLWorkingCopyActionSenderValidator::ItemRevisions& revisions) {
            auto validator = std::make_unique<VLGitCheckoutActionValidator>(repository);
            validator->revision = revisions.revision.value_or(QString());
            return std::unique_ptr<VLGitActionValidator>(std::move(validator));
        });
    // The changed files of a commit are restored from it.
    const QStringList checkoutFilesActions{QStringLiteral("resetFileToRevision:"),
                                           QStringLiteral("resetFilesToRevision:")};
    for (const QString& action : checkoutFilesActions) {
        VLRepositoryViewController::addRepositoryCommand(
            action, {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
                         const VLMenuItem::Payload files =
                             VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
                         if (!files.filePaths.isEmpty() && !files.revision.isEmpty())
                             VLRefsRepositoryCommands::forRepository(repository)
                                 .checkoutFilePaths(files.filePaths, files.revision);
                     },
                     {}});
    }
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        checkoutFilesActions, [](const std::shared_ptr<VLGitRepository>& repository,
                                 const VLWorkingCopyActionSenderValidator::ItemRevisions&) {
            return std::unique_ptr<VLGitActionValidator>(
                std::make_unique<VLGitCheckoutFilesActionValidator>(repository));
        });
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("revertItemsToRevision:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             if (const auto entries =
                     VLWorkingTreeMenuItemValues::workingTreeEntriesValue(qobject_cast<QAction*>(sender)))
                 VLRefsRepositoryCommands::forRepository(repository).revertEntriesToRevision(*entries);
         },
         {}});
    // The file list's stash items carry the entries; it hands them up the window's chain.
    for (const bool isQuick : {false, true}) {
        VLRepositoryViewController::addRepositoryCommand(
            isQuick ? QStringLiteral("quickSavePartialStash:") : QStringLiteral("savePartialStash:"),
            {[isQuick](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
                 const auto entries =
                     VLWorkingTreeMenuItemValues::workingTreeEntriesValue(qobject_cast<QAction*>(sender));
                 if (!entries || entries->isEmpty())
                     return;
                 auto& commands = VLRefsRepositoryCommands::forRepository(repository);
                 if (isQuick)
                     commands.quickSaveStashWithEntries(*entries);
                 else
                     commands.saveStashWithEntries(*entries);
             },
             {}});
    }
    // The status header's tracking menu sets and removes the head branch's upstream.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("setUpstreamBranch:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             const auto head = repository->headBranch();
             const auto upstream = VLMenuItem::refValue(qobject_cast<QAction*>(sender));
             if (head && upstream)
                 VLRefsRepositoryCommands::forRepository(repository).setUpstream(upstream, head);
         },
         {}});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("unsetUpstreamBranch:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             if (const auto head = repository->headBranch())
                 VLRefsRepositoryCommands::forRepository(repository).unsetUpstreamForBranch(head);
         },
         {}});
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        {QStringLiteral("setUpstreamBranch:")},
        [](const std::shared_ptr<VLGitRepository>& repository,
           const VLWorkingCopyActionSenderValidator::ItemRevisions& item) {
            auto validator = std::make_unique<VLGitSetUpstreamBranchActionValidator>(repository);
            validator->branch = repository->headBranch();
            validator->upstream = item.ref;
            return std::unique_ptr<VLGitActionValidator>(std::move(validator));
        });
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        {QStringLiteral("unsetUpstreamBranch:")},
        [](const std::shared_ptr<VLGitRepository>& repository,
           const VLWorkingCopyActionSenderValidator::ItemRevisions&) {
            auto validator = std::make_unique<VLGitUnsetUpstreamBranchActionValidator>(repository);
            validator->branch = repository->headBranch();
            return std::unique_ptr<VLGitActionValidator>(std::move(validator));
        });
    // A history commit's items carry its hash, the start of the new branch or tag.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("createNewBranchFromRevision:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             if (const auto revision =
                     VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender)))
                 VLRefsRepositoryCommands::forRepository(repository).createNewBranch(*revision);
         },
         {}});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("createNewTagFromRevision:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             if (const auto revision =
                     VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender)))
                 VLRefsRepositoryCommands::forRepository(repository).createNewTagFromRevision(*revision);
         },
         {}});
    VLBranchMenuController::installInMainWindows();
    VLTagMenuController::installInMainWindows();
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("createNewTag:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLRefsRepositoryCommands::forRepository(repository).createNewTagFromRevision();
         },
         [](const VLGitRepository& repository) { return !repository.allRefs().isEmpty(); }});
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitTagReportCreator(repository).createReport();
        });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitStashReportCreator(repository).createReport();
        });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitBranchReportCreator(repository).createReport();
        });
    // One selector per anchor, owned by it, so it goes with the History list that showed it.
    VLHistoryRefSelectorPresenter::setPresenter([](const VLHistoryRefSelectorPresenter::Request& request) {
        auto* selector =
            request.anchor->findChild<VLRefSelectorViewController*>(QString(), Qt::FindDirectChildrenOnly);
        if (!selector)
            selector = new VLRefSelectorViewController(request.anchor);
        selector->setRepository(request.repository);
        selector->setLoadsTags(request.offersTags);
        selector->setDisallowedRefNames(request.disallowedRefNames);
        selector->setDidSelectRefHandler(request.didSelectRef);
        selector->update();
        selector->showSelectorForView(request.anchor);
    });
}
