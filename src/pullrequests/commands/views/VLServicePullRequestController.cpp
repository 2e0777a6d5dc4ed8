#include "VLServicePullRequestController.h"

#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLActionManager.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceClosePullRequestAction.h"
#include "VLServiceCreatePullRequestAction.h"
#include "VLServiceCreatePullRequestCommentAction.h"
#include "VLServiceDeletePullRequestCommentAction.h"
#include "VLServiceEditPullRequestAction.h"
#include "VLServiceEditPullRequestCommentAction.h"
#include "VLServiceFetchPullRequestForkDataAction.h"
#include "VLServiceMergePullRequestAction.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCloseViewController.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestMergeViewController.h"
#include "VLServicePullRequestWriteOperation.h"
#include "VLServiceReplyToPullRequestCommentAction.h"
#include "VLServiceRepository.h"
#include "VLServicesDeletePullRequestCommentViewController.h"
#include "VLServicesPullRequestCommentViewController.h"
#include "VLServicesPullRequestViewController.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

namespace {

// The user's account for the repository, unless it is being removed.
std::shared_ptr<VLServiceAccount> accountOf(const std::shared_ptr<VLServiceRepository>& serviceRepository)
{
    const auto account = serviceRepository ? serviceRepository->configuredAccount() : nullptr;
    return account && !account->isMarkedForDeletion() ? account : nullptr;
}

std::shared_ptr<VLServiceAccount> accountOf(const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    return pullRequest && !pullRequest->isDeleted() ? accountOf(pullRequest->repository()) : nullptr;
}

QString firstLine(const QString& text)
{
    const QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return line.size() > 60 ? line.left(60) + QStringLiteral("…") : line;
}

} // namespace

VLServicePullRequestController& VLServicePullRequestController::sharedController()
{
    static VLServicePullRequestController controller;
    return controller;
}

VLServicePullRequestController::VLServicePullRequestController(VLActionManager* actionManager)
    : m_actionManager(actionManager ? actionManager : &VLActionManager::sharedManager())
{
}

VLServicePullRequestController::~VLServicePullRequestController() = default;

QWidget* VLServicePullRequestController::windowForSender(QWidget* sender)
{
    if (sender && sender->window())
        return sender->window();
    return QApplication::activeWindow();
}

void VLServicePullRequestController::present(std::shared_ptr<VLDialogueWindowController> dialogue,
                                             QWidget* window, std::function<void()> submitted)
{
    m_dialogueWindowController = dialogue;
    dialogue->beginSheetModalForWindow(window, [lifetime = std::weak_ptr<int>(m_lifetime), dialogue,
                                                submitted = std::move(submitted)](int response) {
        if (lifetime.expired())
            return;
        if (response == VLDialogueWindowController::Submitted)
            submitted();
    });
}

void VLServicePullRequestController::perform(const std::shared_ptr<VLAction>& action, QWidget* window,
                                             std::function<void()> reopen)
{
    QPointer<QWidget> target(window);
    m_actionManager->performAction(action, [lifetime = std::weak_ptr<int>(m_lifetime), target,
                                            reopen = std::move(reopen)](const ErrorPtr& error) {
        if (lifetime.expired() || !error)
            return;
        VLErrorController& errors = VLErrorController::sharedController();
        if (!errors.shouldPresentError(error))
            return;
        if (!target) {
            errors.presentError(error);
            return;
        }
        errors.presentError(error, target);
        // What was typed comes back once the alert is dismissed.
        if (QMessageBox* alert = errors.alerts().isEmpty() ? nullptr : errors.alerts().last();
            alert && reopen)
            QObject::connect(alert, &QMessageBox::finished, alert, [lifetime, reopen] {
                MainQueue::async([lifetime, reopen] {
                    if (!lifetime.expired())
                        reopen();
                });
            });
    });
}

void VLServicePullRequestController::createPullRequest(
    const std::shared_ptr<VLServiceRepository>& serviceRepository,
    const std::shared_ptr<VLGitRepository>& repository, const VLServicePullRequestCreationInfo& creationInfo,
    QWidget* sender)
{
    QWidget* window = windowForSender(sender);
    if (!serviceRepository || !window ||
        (serviceRepository->account() && serviceRepository->account()->isMarkedForDeletion()))
        return;
    auto viewController =
        std::make_unique<VLServicesPullRequestViewController>(serviceRepository, repository, creationInfo);
    auto* dialogue = viewController.get();
    QPointer<QWidget> target(window);
    present(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window,
            [this, dialogue, serviceRepository, repository, target] {
                const auto account = dialogue->serviceAccount();
                if (!account || account->isMarkedForDeletion())
                    return;
                const VLServicePullRequestCreationInfo info = dialogue->servicePullRequestCreationInfo();
                perform(std::make_shared<VLServiceCreatePullRequestAction>(serviceRepository, account, info),
                        target, [this, serviceRepository, repository, info, target] {
                            createPullRequest(serviceRepository, repository, info, target);
                        });
            });
}

void VLServicePullRequestController::editPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLGitRepository>& repository,
    const std::optional<VLServicePullRequestUpdateInfo>& updateInfo, QWidget* sender)
{
    QWidget* window = windowForSender(sender);
    if (!accountOf(pullRequest) || !window)
        return;
    auto viewController =
        std::make_unique<VLServicesPullRequestViewController>(pullRequest, repository, updateInfo);
    auto* dialogue = viewController.get();
    QPointer<QWidget> target(window);
    present(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window,
            [this, dialogue, pullRequest, repository, target] {
                const auto account = accountOf(pullRequest);
                if (!account)
                    return;
                const VLServicePullRequestUpdateInfo info = dialogue->servicePullRequestUpdateInfo();
                perform(std::make_shared<VLServiceEditPullRequestAction>(pullRequest, account, info), target,
                        [this, pullRequest, repository, info, target] {
                            editPullRequest(pullRequest, repository, info, target);
                        });
            });
}

void VLServicePullRequestController::createPullRequestComment(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const QString& bodyText, QWidget* sender)
{
    QWidget* window = windowForSender(sender);
    if (!accountOf(pullRequest) || !window)
        return;
    auto viewController =
        std::make_unique<VLServicesPullRequestCommentViewController>(pullRequest, nullptr, bodyText);
    auto* dialogue = viewController.get();
    QPointer<QWidget> target(window);
    present(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window,
            [this, dialogue, pullRequest, target] {
                const auto account = dialogue->selectedAccount();
                if (!account || account->isMarkedForDeletion())
                    return;
                const QString body = dialogue->bodyText();
                perform(std::make_shared<VLServiceCreatePullRequestCommentAction>(pullRequest, account, body),
                        target, [this, pullRequest, body, target] {
                            createPullRequestComment(pullRequest, body, target);
                        });
            });
}

void VLServicePullRequestController::editPullRequestComment(
    const std::shared_ptr<VLServicePullRequestComment>& comment,
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const QString& bodyText, QWidget* sender)
{
    QWidget* window = windowForSender(sender);
    if (!comment || !accountOf(pullRequest) || !window)
        return;
    auto viewController =
        std::make_unique<VLServicesPullRequestCommentViewController>(pullRequest, comment, bodyText);
    auto* dialogue = viewController.get();
    QPointer<QWidget> target(window);
    present(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window,
            [this, dialogue, comment, pullRequest, target] {
                const auto account = accountOf(pullRequest);
                if (!account)
                    return;
                const QString body = dialogue->bodyText();
                perform(std::make_shared<VLServiceEditPullRequestCommentAction>(comment, pullRequest, account,
                                                                                body),
                        target, [this, comment, pullRequest, body, target] {
                            editPullRequestComment(comment, pullRequest, body, target);
                        });
            });
}

void VLServicePullRequestController::replyToPullRequestComment(
    const std::shared_ptr<VLServicePullRequestComment>& comment,
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const QString& bodyText, QWidget* sender)
{
    QWidget* window = windowForSender(sender);
    if (!comment || !accountOf(pullRequest) || !window)
        return;
    auto viewController =
        std::make_unique<VLServicesPullRequestCommentViewController>(pullRequest, nullptr, bodyText, comment);
    auto* dialogue = viewController.get();
    QPointer<QWidget> target(window);
    present(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window,
            [this, dialogue, comment, pullRequest, target] {
                const auto account = dialogue->selectedAccount();
                if (!account || account->isMarkedForDeletion())
                    return;
                const QString body = dialogue->bodyText();
                perform(std::make_shared<VLServiceReplyToPullRequestCommentAction>(comment, pullRequest,
                                                                                   account, body),
                        target, [this, comment, pullRequest, body, target] {
                            replyToPullRequestComment(comment, pullRequest, body, target);
                        });
            });
}

void VLServicePullRequestController::deletePullRequestComment(
    const std::shared_ptr<VLServicePullRequestComment>& comment,
    const std::shared_ptr<VLServicePullRequest>& pullRequest, QWidget* sender)
{
    QWidget* window = windowForSender(sender);
    if (!comment || !accountOf(pullRequest) || !window)
        return;
    QPointer<QWidget> target(window);
    present(VLDialogueWindowController::dialogueWithViewController(
                std::make_unique<VLServicesDeletePullRequestCommentViewController>(*comment)),
            window, [this, comment, pullRequest, target] {
                if (const auto account = accountOf(pullRequest))
                    perform(std::make_shared<VLServiceDeletePullRequestCommentAction>(comment, pullRequest,
                                                                                      account),
                            target);
            });
}

void VLServicePullRequestController::mergePullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLGitRepository>& repository, QWidget* sender)
{
    QWidget* window = windowForSender(sender);
    if (!accountOf(pullRequest) || !window)
        return;
    auto viewController = std::make_unique<VLServicePullRequestMergeViewController>(pullRequest);
    auto* dialogue = viewController.get();
    QPointer<QWidget> target(window);
    present(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window,
            [this, dialogue, pullRequest, repository, target] {
                const auto account = accountOf(pullRequest);
                if (!account)
                    return;
                UserDefaults& defaults = UserDefaults::standardUserDefaults();
                defaults.setValue(QString::fromLatin1(VLUserDefaultsPullRequestRemoveBranchAfterMerge),
                                  dialogue->removesBranchAfterMerge());
                if (dialogue->offersMergeTypes())
                    defaults.setValue(QString::fromLatin1(VLUserDefaultsGitHubPullRequestMergeOption),
                                      qint64(dialogue->mergeType()));
                VLServicePullRequestMergeOptions options;
                options.mergeType = dialogue->mergeType();
                options.deletesBranchAfterMerge = dialogue->removesBranchAfterMerge();
                auto action =
                    std::make_shared<VLServiceMergePullRequestAction>(pullRequest, account, repository);
                action->setMergeOptions(options);
                perform(action, target);
            });
}

void VLServicePullRequestController::closePullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, QWidget* sender)
{
    QWidget* window = windowForSender(sender);
    if (!accountOf(pullRequest) || !window)
        return;
    QPointer<QWidget> target(window);
    present(VLDialogueWindowController::dialogueWithViewController(
                std::make_unique<VLServicePullRequestCloseViewController>(*pullRequest)),
            window, [this, pullRequest, target] {
                if (const auto account = accountOf(pullRequest))
                    perform(std::make_shared<VLServiceClosePullRequestAction>(pullRequest, account), target);
            });
}

void VLServicePullRequestController::fetchForkDataForPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const std::shared_ptr<VLGitRepository>& repository,
    QWidget* sender)
{
    const auto account = accountOf(pullRequest);
    if (!account || !repository)
        return;
    perform(std::make_shared<VLServiceFetchPullRequestForkDataAction>(pullRequest, account, repository),
            windowForSender(sender));
}

void VLServicePullRequestController::addPullRequestCommandsToMenu(
    QMenu& menu, const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLGitRepository>& repository, QWidget* sender)
{
    const bool enabled = accountOf(pullRequest) != nullptr;
    QPointer<QWidget> source(sender);
    const auto add = [&](QMenu& into, const QString& title, std::function<void()> command) {
        QAction* item = into.addAction(title);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, &into, [command = std::move(command)] { command(); });
    };
    add(menu, QObject::tr("Merge…"),
        [this, pullRequest, repository, source] { mergePullRequest(pullRequest, repository, source); });
    add(menu, QObject::tr("Close…"), [this, pullRequest, source] { closePullRequest(pullRequest, source); });
    add(menu, QObject::tr("Edit…"), [this, pullRequest, repository, source] {
        editPullRequest(pullRequest, repository, std::nullopt, source);
    });
    add(menu, QObject::tr("Add Comment…"),
        [this, pullRequest, source] { createPullRequestComment(pullRequest, {}, source); });
    auto comments =
        pullRequest ? pullRequest->allComments() : QList<std::shared_ptr<VLServicePullRequestComment>>();
    std::sort(comments.begin(), comments.end(),
              [](const auto& a, const auto& b) { return a->createdAt() < b->createdAt(); });
    if (comments.isEmpty())
        return;
    menu.addSeparator();
    const auto repository2 = pullRequest->repository();
    const auto service = repository2 ? repository2->service() : nullptr;
    const bool replies = service && VLServicePullRequestWriteOperation::serviceTypeWrites(
                                        service->type(), VLServicePullRequestWriteVerb::ReplyToComment);
    for (const auto& comment : std::as_const(comments)) {
        const auto author = comment->user();
        QMenu* submenu = menu.addMenu(QObject::tr("%1: %2").arg(
            author ? author->username() : QObject::tr("Unknown author"), firstLine(comment->body())));
        if (replies)
            add(*submenu, QObject::tr("Reply…"), [this, comment, pullRequest, source] {
                replyToPullRequestComment(comment, pullRequest, {}, source);
            });
        add(*submenu, QObject::tr("Edit…"), [this, comment, pullRequest, source] {
            editPullRequestComment(comment, pullRequest, {}, source);
        });
        add(*submenu, QObject::tr("Delete…"),
            [this, comment, pullRequest, source] { deletePullRequestComment(comment, pullRequest, source); });
    }
}
