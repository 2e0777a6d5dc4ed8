/*
 * Connects the hosting services to the rest of the application. install hands callbacks to the
 * window, repository, validator and report classes, which keep the services' own types on this
 * side of the call. syncConfiguredAccounts is a separate step that asks the shared sync manager to
 * reload each configured user account.
 */
#include "VLServicesAreaInitializer.h"

#include "ManagedObjectContext.h"
#include "VLGettingStartedServicesViewController.h"
#include "VLGettingStartedWindowController.h"
#include "VLGitPublishRepositoryActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryReportController.h"
#include "VLRepositoryViewController.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountReportCreator.h"
#include "VLServiceAccountSyncManager.h"
#include "VLServicesRepositoryCommands.h"
#include "VLServicesViewController.h"
#include "VLWorkingCopyActionSenderValidator.h"

void VLServicesAreaInitializer::install()
{
    VLServicesViewController::registerContentViewControllerFactory();
    VLGettingStartedWindowController::setServicesPageFactory(
        [] { return std::make_unique<VLGettingStartedServicesViewController>(); });
    // The same action name is registered twice, here as a command and below with the sender
    // validator. Both use VLGitPublishRepositoryActionValidator, so the two places agree on when
    // publishing is allowed.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("publishRepository:"),
        {.perform =
             [](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
                 VLServicesRepositoryCommands::forRepository(repository).publishRepositoryWithSender();
             },
         .isEnabled =
             [](const VLGitRepository& repository) {
                 // The callback gets a const reference, but the validator is built from a shared
                 // pointer to a non-const repository. shared_from_this recovers the pointer, which
                 // requires that the repository is already owned by a shared_ptr; the casts then
                 // drop const and go from ManagedObject back to VLGitRepository.
                 return VLGitPublishRepositoryActionValidator(
                            std::static_pointer_cast<VLGitRepository>(
                                std::const_pointer_cast<ManagedObject>(repository.shared_from_this())))
                     .validateBefore(nullptr);
             }});
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        {QStringLiteral("publishRepository:")}, [](const std::shared_ptr<VLGitRepository>& repository,
                                                   const VLWorkingCopyActionSenderValidator::ItemRevisions&) {
            return std::unique_ptr<VLGitActionValidator>(
                std::make_unique<VLGitPublishRepositoryActionValidator>(repository));
        });
    VLGitRepositoryReportController::addRepositoryReportCreator([](const std::shared_ptr<VLGitRepository>&) {
        // The report covers the accounts, not the repository passed in, which is why that argument
        // is unnamed. Without a main context the section is an empty map.
        const auto context = ManagedObjectContext::mainContext();
        return context ? VLServiceAccountReportCreator::createReport(*context) : QVariantMap();
    });
}

void VLServicesAreaInitializer::syncConfiguredAccounts()
{
    // Does nothing when there is no main context or the fetch gives no list; the null arguments
    // mean that no error is collected.
    if (const auto context = ManagedObjectContext::mainContext())
        if (const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(*context, nullptr))
            for (const auto& account : *accounts)
                VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(*account, false,
                                                                                       nullptr);
}
