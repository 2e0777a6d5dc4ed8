/*
 * Shows an empty page with one text and one button, and keeps it current in two steps:
 * updateViewState folds what the page depends on into one string key, and updateViewComponents
 * rebuilds texts and button only when that key has changed. Whether the head lives in the pull
 * request's own repository picks the title and the button; whether its branch is missing here
 * picks the description. A failed fetch of the head leaves its reason in m_headFetchFailure, which
 * is part of the key, so the next update shows it.
 */
#include "VLPullRequestsValidationErrorViewController.h"

#include "VLEmptyViewController.h"
#include "VLGitRepository.h"
#include "VLImages.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestController.h"
#include "VLServicePullRequestForkSource.h"
#include "VLServiceRepository.h"
#include "VLTransferRepositoryCommands.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr char PullRequestKey[] = "kPullRequestsValidationErrorViewPullRequestKey";

} // namespace

VLPullRequestsValidationErrorViewController::VLPullRequestsValidationErrorViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

// Defaulted here rather than in the header, because destroying the unique_ptr needs the full
// VLEmptyViewController type, which the header only declares.
VLPullRequestsValidationErrorViewController::~VLPullRequestsValidationErrorViewController() = default;

// Created on first request, so a caller may use it before the page itself is loaded. The reference
// stays valid as long as this controller lives.
VLEmptyViewController& VLPullRequestsValidationErrorViewController::emptyViewController()
{
    if (!m_emptyViewController)
        m_emptyViewController = std::make_unique<VLEmptyViewController>();
    return *m_emptyViewController;
}

QWidget* VLPullRequestsValidationErrorViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsValidationErrorView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(emptyViewController().view());
    return view;
}

void VLPullRequestsValidationErrorViewController::viewWillAppear()
{
    VLAbstractRepositoryViewController::viewWillAppear();
    // The clone may have changed while the page was hidden. With an unchanged key this leaves the
    // texts and the button as they are.
    update();
}

void VLPullRequestsValidationErrorViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    QString key;
    if (m_pullRequest) {
        const auto user = m_pullRequest->user();
        const auto service = user ? user->service() : nullptr;
        const auto base = m_pullRequest->baseBranch();
        const auto head = m_pullRequest->branch();
        // The parts are joined in a fixed order, and a part that can't be had counts as empty.
        // With the head missing, the key ends in "missing"; after a fetch that failed with
        // "timeout" it ends in "missingtimeout", which differs and so redraws the page. Anything
        // new that the page shows has to be added here, or a change of it stays unseen.
        key = (service ? service->name() : QString()) +
              (base && repository() ? base->commitHashInRepository(*repository()) : QString()) +
              (head ? head->commitHash() : QString()) + m_pullRequest->identifier() +
              (isHeadBranchMissing() ? QStringLiteral("missing") + m_headFetchFailure : QString());
    }
    viewState().setObject(QString::fromLatin1(PullRequestKey), key);
}

// Compares the head's repository with the pull request's, first by object ID, then by clone URL,
// so two records of one repository still match. Answers false when either is unknown, which leads
// to the fork's title and button.
bool VLPullRequestsValidationErrorViewController::headLivesInPullRequestRepository() const
{
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto headRepository = head ? head->repository() : nullptr;
    const auto linked = m_pullRequest ? m_pullRequest->repository() : nullptr;
    if (!headRepository || !linked)
        return false;
    // Two empty URLs would compare equal, so the URL counts only when there is one.
    return headRepository->objectID() == linked->objectID() ||
           (!headRepository->cloneURL().isEmpty() && headRepository->cloneURL() == linked->cloneURL());
}

// True implies that the pull request, its head branch and the repository are all there; callers
// dereference the first two on the strength of it. A fork's head is never reported missing, and
// neither is one that can't be looked up for want of a repository.
bool VLPullRequestsValidationErrorViewController::isHeadBranchMissing() const
{
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    return head && repository() && !m_pullRequest->isForkedRepository() &&
           !head->remoteBranchInRepository(*repository());
}

void VLPullRequestsValidationErrorViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    if (!viewState().hasChangedValueForKey(QString::fromLatin1(PullRequestKey)))
        return;
    VLEmptyViewController& empty = emptyViewController();
    // The buttons' actions outlive this call, so they hold the controller weakly and do nothing
    // once it is gone.
    QPointer<VLPullRequestsValidationErrorViewController> self(this);
    std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
    if (headLivesInPullRequestRepository()) {
        empty.setTitleText(tr("Pull Request Data not Available Locally"));
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(tr("Fetch Remote"), [self] {
            if (self)
                self->fetchRemote();
        }));
    } else {
        empty.setTitleText(tr("Data of Forked Repository not Available"));
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(tr("Fetch Fork Data"), [self] {
            if (self)
                self->fetchForkData();
        }));
    }
    empty.setIconImage(VLImages::imageNamed(QStringLiteral("empty_view_icon_dropfolder")));
    // Where neither a remote nor the service's ref of the pull request brings the head branch
    // back, the tab says which branch is missing, and why the fetch of that ref failed.
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    // Empty either because the branch is not missing or because the service has no ref for the
    // pull request's head, so the first test below asks for both conditions.
    const QString headRefName = isHeadBranchMissing()
                                    ? VLServicePullRequestForkSource::pullRequestHeadRefName(*m_pullRequest)
                                    : QString();
    if (isHeadBranchMissing() && headRefName.isEmpty())
        empty.setDescriptionText(
            tr("The branch \u201c%1\u201d of the pull request is not among the remote branches "
               "here. Fetch Remote brings it while it is on the server; once it was deleted "
               "there, the server keeps no other copy of it.")
                .arg(head->refName()));
    else if (isHeadBranchMissing() && !m_headFetchFailure.isEmpty())
        empty.setDescriptionText(
            tr("The branch \u201c%1\u201d of the pull request is not among the remote branches "
               "here, and its head could not be fetched from \u201c%2\u201d on the server: %3")
                .arg(head->refName(), headRefName, m_headFetchFailure));
    else
        empty.setDescriptionText(
            tr("Velto can't find the data required to display pull request information."));
    empty.setButtons(std::move(buttons));
    empty.update();
}

void VLPullRequestsValidationErrorViewController::fetchRemote()
{
    if (!repository())
        return;
    VLTransferRepositoryCommands::forRepository(repository()).fetchAllRemotes();
    // A head branch that left the server comes back from no remote; the service's ref of the pull
    // request's head brings it into the pull request's own ref, as the detail's Fetch does. Where
    // the server has no such ref, the tab says so instead of an alert.
    if (!isHeadBranchMissing() ||
        VLServicePullRequestForkSource::pullRequestHeadRefName(*m_pullRequest).isEmpty())
        return;
    QPointer<VLPullRequestsValidationErrorViewController> self(this);
    // Kept to tell on completion whether the page still shows the same pull request. An answer for
    // an earlier one is dropped, or its failure would appear under the wrong pull request.
    const auto pullRequest = m_pullRequest;
    VLServicePullRequestController::sharedController().fetchForkDataForPullRequest(
        m_pullRequest, repository(), [self, pullRequest](const ErrorPtr& error) {
            if (!self || self->m_pullRequest != pullRequest)
                return;
            // Success stores an empty text and so clears an earlier failure. An error without a
            // reason falls back to its description, since an empty text would read as no failure.
            self->m_headFetchFailure = error ? error->localizedFailureReason() : QString();
            if (error && self->m_headFetchFailure.isEmpty())
                self->m_headFetchFailure = error->localizedDescription();
            // The failure text is part of the key, so a new outcome redraws the description.
            self->update();
        });
}

void VLPullRequestsValidationErrorViewController::fetchForkData()
{
    // Passes a widget instead of a completion handler, or null while the page is not loaded;
    // m_headFetchFailure is not touched on this path.
    if (m_pullRequest && repository())
        VLServicePullRequestController::sharedController().fetchForkDataForPullRequest(
            m_pullRequest, repository(), isViewLoaded() ? view() : nullptr);
}
