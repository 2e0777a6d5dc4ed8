/*
 * Puts the questions and errors of Git actions on screen as sheets and passes the user's response
 * back to the asker. The ask methods build a dialogue and hand it to presentViewControllerAsSheet,
 * while Git errors go through presentAlertAsSheet. Both look up the window, store the dialogue in
 * a list, begin the sheet, and on its end call the handler first and drop the dialogue on a later
 * turn of the main queue. m_alive tells that later turn whether the presenter still exists.
 */
#include "VLGitActionSheetPresenter.h"

#include "Assert.h"
#include "KDAlert.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "VLAutoStashDialogueViewController.h"
#include "VLAutoUpdateSubmodulesDialogueViewController.h"
#include "VLDialogueWindowController.h"

#include <QApplication>
#include <algorithm>

// Sheets hand their dialogue's response on as the answer.
static_assert(int(VLGitActionPresenting::Cancelled) == int(VLDialogueWindowController::Cancelled) &&
              int(VLGitActionPresenting::Submitted) == int(VLDialogueWindowController::Submitted) &&
              int(VLGitActionPresenting::Alternate) == int(VLDialogueWindowController::Alternate));

namespace {

// The fallback when no provider is given. It ignores the repository and gives null while none of
// the application's windows is active.
QWidget* applicationMainWindow(const std::shared_ptr<VLGitRepository>&)
{
    return QApplication::activeWindow();
}

// Compares by address, so a list of A, B and C without B becomes A and C, and an item that is not
// in the list changes nothing.
template <class T> void removeFrom(std::vector<std::shared_ptr<T>>& list, const T* item)
{
    list.erase(
        std::remove_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; }),
        list.end());
}

// The dialogue is still inside its own ending; it is let go on a later turn of the main queue.
void releaseLater(const std::weak_ptr<bool>& alive, std::function<void()> release)
{
    // The release captures the presenter as a plain pointer. Its m_alive is gone once the
    // presenter is destroyed, so the expired test keeps the release from touching it.
    MainQueue::async([alive, release = std::move(release)] {
        if (!alive.expired())
            release();
    });
}

} // namespace

// An empty provider is replaced here, so repositoryWindow can call m_windowProvider without
// testing it.
VLGitActionSheetPresenter::VLGitActionSheetPresenter(WindowProvider windowProvider)
    : m_windowProvider(windowProvider ? std::move(windowProvider) : WindowProvider(applicationMainWindow))
{
}

VLGitActionSheetPresenter::~VLGitActionSheetPresenter() = default;

QWidget* VLGitActionSheetPresenter::repositoryWindow(const std::shared_ptr<VLGitRepository>& repository) const
{
    return m_windowProvider(repository);
}

bool VLGitActionSheetPresenter::hasRepositoryWindow(const std::shared_ptr<VLGitRepository>& repository) const
{
    return repositoryWindow(repository) != nullptr;
}

void VLGitActionSheetPresenter::presentViewControllerAsSheet(
    const std::shared_ptr<VLGitRepository>& repository,
    std::unique_ptr<VLDialogueViewController> viewController,
    std::function<void(int response)> completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(viewController, "viewController");
    QWidget* window = repositoryWindow(repository);
    if (!window || !viewController)
        return;
    const std::shared_ptr<KDWindowController> dialogue =
        VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    // Stored before the sheet begins, so the dialogue has an owner after this method returns.
    m_activeDialogues.push_back(dialogue);
    const std::weak_ptr<bool> alive = m_alive;
    // A plain pointer, used just to find the entry again. Capturing the shared pointer would make
    // the handler an owner of the very dialogue it belongs to.
    const KDWindowController* key = dialogue.get();
    dialogue->beginSheetModalForWindow(
        window, [this, alive, key, completionHandler = std::move(completionHandler)](int response) {
            // The handler runs before the release is queued, so it can still read from the view
            // controller, as askToStashChanges does.
            if (completionHandler)
                completionHandler(response);
            releaseLater(alive, [this, key] { removeFrom(m_activeDialogues, key); });
        });
}

void VLGitActionSheetPresenter::presentAlertAsSheet(const std::shared_ptr<VLGitRepository>& repository,
                                                    std::unique_ptr<QMessageBox> alert,
                                                    std::function<void(int response)> completionHandler,
                                                    KDSheetTurn turn)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(alert, "alert");
    QWidget* window = repositoryWindow(repository);
    if (!window || !alert)
        return;
    // Ownership moves from the caller's unique pointer to one that m_activeAlerts can share; the
    // alert then lives until its entry is removed.
    const std::shared_ptr<QMessageBox> kept(std::move(alert));
    m_activeAlerts.push_back(kept);
    const std::weak_ptr<bool> alive = m_alive;
    const QMessageBox* key = kept.get();
    KDBeginSheet(
        kept.get(), window,
        [this, alive, key, completionHandler = std::move(completionHandler)](int response) {
            // An empty handler is allowed; presentGitError passes one because it needs no
            // response.
            if (completionHandler)
                completionHandler(response);
            releaseLater(alive, [this, key] { removeFrom(m_activeAlerts, key); });
        },
        turn);
}

void VLGitActionSheetPresenter::askToStashChanges(const std::shared_ptr<VLGitRepository>& repository,
                                                  bool canReapplyChanges, StashAnswer answer)
{
    // presentViewControllerAsSheet returns without calling its handler when there is no window,
    // which would leave the asker waiting. The answer is therefore given here as a cancellation,
    // before this method returns.
    if (!hasRepositoryWindow(repository)) {
        answer(Cancelled, {}, false);
        return;
    }
    auto dialogue = std::make_unique<VLAutoStashDialogueViewController>();
    dialogue->setCanReapplyChanges(canReapplyChanges);
    // Taken before the move, which empties the unique pointer but leaves the object where it is.
    // The pointer holds in the handler because the dialogue is dropped on a later turn.
    VLAutoStashDialogueViewController* question = dialogue.get();
    presentViewControllerAsSheet(repository, std::move(dialogue),
                                 [question, answer = std::move(answer)](int response) {
                                     // The message and the reapply choice are passed with every
                                     // response, a cancellation too, so the asker has to look at
                                     // the response first.
                                     answer(response, question->stashMessage(), question->reappliesChanges());
                                 });
}

void VLGitActionSheetPresenter::askToUpdateSubmodules(const std::shared_ptr<VLGitRepository>& repository,
                                                      const QStringList& updatedPaths,
                                                      const QStringList& trashedPaths, Answer answer)
{
    // As in askToStashChanges, a missing window counts as a cancellation, so the asker still gets
    // its answer.
    if (!hasRepositoryWindow(repository)) {
        answer(Cancelled);
        return;
    }
    auto dialogue = std::make_unique<VLAutoUpdateSubmodulesDialogueViewController>();
    dialogue->setSubmodulePaths(updatedPaths, trashedPaths);
    // The answer serves directly as the completion handler. That works because the static_assert
    // above holds the dialogue's response numbers equal to those of VLGitActionPresenting.
    presentViewControllerAsSheet(repository, std::move(dialogue), std::move(answer));
}

void VLGitActionSheetPresenter::presentGitError(const std::shared_ptr<VLGitRepository>& repository,
                                                const ErrorPtr& error)
{
    // Failures of actions that ran side by side come up one after the other, as other reports do.
    presentAlertAsSheet(repository, KDAlert::alertWithError(error), {}, KDSheetTurn::AfterEarlierReports);
}

void VLGitActionSheetPresenter::presentError(const std::shared_ptr<VLGitRepository>& repository,
                                             const ErrorPtr& error)
{
    KDAlert::presentError(error, repositoryWindow(repository));
}
