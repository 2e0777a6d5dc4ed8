/*
 * Reloads an account's repositories and creates new ones through the action manager. A creation
 * goes from the form to createServiceRepository, whose callback reports an error, reloads where
 * the list may have changed, and then calls the completion that may bring the form back. A counter
 * decides which reload may set m_reloading and m_lastReloadError. Callbacks that use members first
 * test a weak pointer to m_lifetime, which expires with the controller. The state has no lock and
 * relies on the main thread.
 */
#include "VLServiceRepositoryController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLActionManager.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLLog.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceCreateRepositoryAction.h"
#include "VLServiceErrors.h"
#include "VLServiceReloadRepositoriesAction.h"
#include "VLServiceReloadRepositoryAction.h"
#include "VLServiceRepository.h"
#include "VLServicesCreateRepositoryViewController.h"

#include <QMessageBox>

VLServiceRepositoryController::VLServiceRepositoryController(std::shared_ptr<VLServiceAccount> account,
                                                             VLActionManager* actionManager)
    : m_serviceAccount(std::move(account))
    , m_actionManager(actionManager ? actionManager : &VLActionManager::sharedManager())
{
    VL_PARAMETER_ASSERT(m_serviceAccount, "serviceAccount");
}

VLServiceRepositoryController::~VLServiceRepositoryController() = default;

void VLServiceRepositoryController::reload(std::function<void(const ErrorPtr&)> completion)
{
    VL_ASSERT_MAIN_THREAD();
    // The early returns here start no action and do not call completion.
    if (!m_serviceAccount || m_serviceAccount->isMarkedForDeletion())
        return;
    std::shared_ptr<VLServiceReloadRepositoriesAction> action;
    // An organisation's repositories are asked for through its parent user account, with the
    // organisation set on the action; without a parent nothing is reloaded.
    if (m_serviceAccount->isOrganizationAccountType()) {
        const auto user = m_serviceAccount->parentUserAccount();
        if (!user)
            return;
        action = std::make_shared<VLServiceReloadRepositoriesAction>(user);
        action->setOrganizationAccount(m_serviceAccount);
    } else {
        action = std::make_shared<VLServiceReloadRepositoriesAction>(m_serviceAccount);
    }
    // Flag and number are set before the action starts, so that even a callback run at once finds
    // them. With 1 and 2 under way, 1 ending first leaves the flag true until 2 ends.
    m_reloading = true;
    const quint64 reload = ++m_reloadsStarted;
    m_actionManager->performAction(action, [this, lifetime = std::weak_ptr<int>(m_lifetime), reload,
                                            completion = std::move(completion)](const ErrorPtr& error) {
        if (lifetime.expired())
            return;
        // Only the latest reload's end tells how the page stands: an earlier one ending after it (a
        // slow server that failed meanwhile) would put its failure above the list the latest brought.
        if (reload == m_reloadsStarted) {
            m_reloading = false;
            m_lastReloadError = error;
        }
        // Outside the number test: an overtaken reload that succeeded still looks after the forks,
        // and its completion still runs.
        if (!error)
            updateForkedGitHubRepositoriesIfNeeded();
        if (completion)
            completion(error);
    });
}

void VLServiceRepositoryController::reloadRepository(const std::shared_ptr<VLServiceRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "serviceRepository");
    if (!repository || !m_serviceAccount || m_serviceAccount->isMarkedForDeletion())
        return;
    // The empty callback drops the result, so a failure here leaves m_lastReloadError as it was.
    m_actionManager->performAction(
        std::make_shared<VLServiceReloadRepositoryAction>(m_serviceAccount, repository),
        [](const ErrorPtr&) {});
}

void VLServiceRepositoryController::updateForkedGitHubRepositoriesIfNeeded()
{
    // The account needs no null test here: the reload that leads to this call has already made it.
    const auto service = m_serviceAccount->service();
    if (!service || apiFamily(service->type()) != VLServiceAPIFamily::GitHub)
        return;
    // One request goes out for each fork without a URL: three such forks among ten repositories
    // mean three. reloadRepository does not lead back here, so a URL that stays empty is asked for
    // again only after another full reload.
    for (const auto& repository : m_serviceAccount->allRepositories())
        if (repository->isForked() && repository->forkURL().isEmpty())
            reloadRepository(repository);
}

void VLServiceRepositoryController::createRepository()
{
    createRepository({}, nullptr);
}

void VLServiceRepositoryController::createRepository(const VLServiceRepositoryCreationInfo& input,
                                                     const std::shared_ptr<VLServiceAccount>& owner)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_serviceAccount || m_serviceAccount->isMarkedForDeletion())
        return;
    auto viewController =
        VLServicesCreateRepositoryViewController::dialogueForServiceAccount(m_serviceAccount, input, owner);
    // With no form for this account, leave before m_dialogueWindowController is touched.
    if (!viewController)
        return;
    // Stays usable in the callback below, which holds the window controller that takes the form
    // over.
    auto* dialogue = viewController.get();
    auto windowController = VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    m_dialogueWindowController = windowController;
    windowController->beginSheetModalForWindow(m_window, [this, lifetime = std::weak_ptr<int>(m_lifetime),
                                                          windowController, dialogue](int response) {
        if (lifetime.expired())
            return;
        // A submitted form may still carry no info, so that is tested before it is dereferenced.
        if (response == VLDialogueWindowController::Submitted && dialogue->serviceRepositoryCreationInfo()) {
            // Info and owner are copied out, because the form may be gone when the action ends and
            // both are needed to ask again.
            const VLServiceRepositoryCreationInfo info = *dialogue->serviceRepositoryCreationInfo();
            const std::shared_ptr<VLServiceAccount> chosen = dialogue->serviceAccount();
            createServiceRepository(info, chosen, [this, lifetime, info, chosen](const ErrorPtr& error) {
                // A creation that may have happened is looked for in the list rather than asked for again.
                if (!lifetime.expired() && error && !mayHaveBeenDone(error))
                    askAgainOnceDismissed(error, info, chosen);
            });
        }
        // Dropped after the sheet's own completion has returned.
        MainQueue::async([this, lifetime, windowController] {
            // A form opened since then has taken the member's place and must not be dropped.
            if (!lifetime.expired() && m_dialogueWindowController == windowController)
                m_dialogueWindowController.reset();
        });
    });
}

// True for the one error that leaves the outcome open. Callers then reload the list and do not
// offer the form again, which could create the repository twice.
bool VLServiceRepositoryController::mayHaveBeenDone(const ErrorPtr& error)
{
    return VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceUnansweredWriteError);
}

void VLServiceRepositoryController::askAgainOnceDismissed(const ErrorPtr& error,
                                                          const VLServiceRepositoryCreationInfo& input,
                                                          const std::shared_ptr<VLServiceAccount>& owner)
{
    // Relies on createServiceRepository having presented the error before it calls its completion;
    // in the other order the last alert would not be this failure's.
    VLErrorController& errors = VLErrorController::sharedController();
    // The failure's own alert is the last one shown on the window.
    QMessageBox* alert = m_window && errors.shouldPresentError(error) && !errors.alerts().isEmpty()
                             ? errors.alerts().last()
                             : nullptr;
    // With no window, an error that is not to be shown or no alert listed, there is nothing to
    // wait for and the form stays closed.
    if (!alert)
        return;
    // The alert is the context object as well, so the connection ends when it is destroyed.
    QObject::connect(alert, &QMessageBox::finished, alert,
                     [this, lifetime = std::weak_ptr<int>(m_lifetime), input, owner] {
                         // Opens the form only after the alert's signal has been handled, and
                         // tests again that controller and window still exist.
                         MainQueue::async([this, lifetime, input, owner] {
                             if (!lifetime.expired() && m_window)
                                 createRepository(input, owner);
                         });
                     });
}

void VLServiceRepositoryController::createServiceRepository(
    const VLServiceRepositoryCreationInfo& creationInfo, const std::shared_ptr<VLServiceAccount>& owner,
    std::function<void(const ErrorPtr&)> completion)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(owner, "serviceAccount");
    // The opened account's mark decides: the owner may be one of its organisations.
    if (!owner || !m_serviceAccount || m_serviceAccount->isMarkedForDeletion())
        return;
    // The repository is created for owner, while the reload() below refreshes the opened account,
    // even where the two differ.
    auto action = std::make_shared<VLServiceCreateRepositoryAction>(owner);
    action->setServiceRepositoryCreationInfo(creationInfo);
    m_actionManager->performAction(action, [this, lifetime = std::weak_ptr<int>(m_lifetime),
                                            completion = std::move(completion)](const ErrorPtr& error) {
        if (lifetime.expired())
            return;
        if (error) {
            if (m_window)
                VLErrorController::sharedController().presentError(error, m_window);
            else
                VLLog::write(VLLog::Category::Default, error->debugDescription());
        }
        // A create whose answer was lost may have happened: the list shows what the service holds.
        if (!error || mayHaveBeenDone(error))
            reload();
        // Comes last, so that the alert is already up when askAgainOnceDismissed looks for it.
        if (completion)
            completion(error);
    });
}
