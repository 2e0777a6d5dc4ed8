#include "VLWorkingCopyCommitAreaViewController.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLWorkingCopyCommitViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Content = VLWorkingCopyCommitAreaViewController::Content;

VLWorkingCopyCommitAreaViewController::VLWorkingCopyCommitAreaViewController(
    const std::shared_ptr<VLGitRepository>& repository, QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    setRepository(repository);
}

VLWorkingCopyCommitAreaViewController::~VLWorkingCopyCommitAreaViewController() = default;

Content VLWorkingCopyCommitAreaViewController::contentForWorkingTree() const
{
    if (!repository())
        return Content::CommitComposer;
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    const auto& status = workingTree.mergeStatus();
    if (!status)
        return Content::CommitComposer;
    const bool hasUnmerged = workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged);
    const bool isSequence = status->nextSequenceRevision().has_value();
    switch (status->mergeMode()) {
    case VLGitMergeMode::VLGitMergeModeMerge:
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
        return hasUnmerged ? Content::MergeStatus : Content::CommitComposer;
    case VLGitMergeMode::VLGitMergeModeRebase:
        return Content::RebaseStatus;
    case VLGitMergeMode::VLGitMergeModeCherryPick:
    case VLGitMergeMode::VLGitMergeModeRevert:
        if (isSequence)
            return Content::MergeSequenceStatus;
        return hasUnmerged ? Content::MergeStatus : Content::CommitComposer;
    case VLGitMergeMode::None:
        break;
    }
    return Content::CommitComposer;
}

QString VLWorkingCopyCommitAreaViewController::mergeStatusText() const
{
    switch (m_shownContent) {
    case Content::MergeStatus:
        return tr("Resolve the conflicts, then commit to conclude the merge.");
    case Content::RebaseStatus:
        return tr("A rebase is in progress.");
    case Content::MergeSequenceStatus:
        return tr("A sequence of commits is being applied.");
    case Content::CommitComposer:
        break;
    }
    return {};
}

QWidget* VLWorkingCopyCommitAreaViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyCommitArea"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_commitViewController = std::make_unique<VLWorkingCopyCommitViewController>(repository());
    m_commitView = m_commitViewController->view();
    m_commitView->setParent(view);
    m_statusPane = new QWidget(view);
    m_statusPane->setObjectName(QStringLiteral("mergeStatusPane"));
    auto* paneLayout = new QHBoxLayout(m_statusPane);
    m_statusLabel = new QLabel(m_statusPane);
    m_statusLabel->setWordWrap(true);
    // Pending(merge): aborting and continuing come with the merge commands.
    auto* abortButton = new QPushButton(tr("Abort"), m_statusPane);
    auto* continueButton = new QPushButton(tr("Continue"), m_statusPane);
    abortButton->setEnabled(false);
    continueButton->setEnabled(false);
    paneLayout->addWidget(m_statusLabel, 1);
    paneLayout->addWidget(abortButton);
    paneLayout->addWidget(continueButton);
    layout->addWidget(m_commitView);
    layout->addWidget(m_statusPane);
    m_statusPane->hide();
    return view;
}

void VLWorkingCopyCommitAreaViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    updateContentViewIfNeeded();
}

void VLWorkingCopyCommitAreaViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    update();
    updateContentViewIfNeeded();
}

void VLWorkingCopyCommitAreaViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    update();
}

void VLWorkingCopyCommitAreaViewController::updateContentViewIfNeeded()
{
    m_shownContent = contentForWorkingTree();
    if (!isViewLoaded())
        return;
    const bool composing = m_shownContent == Content::CommitComposer;
    m_commitView->setVisible(composing);
    m_statusPane->setVisible(!composing);
    m_statusLabel->setText(mergeStatusText());
}

void VLWorkingCopyCommitAreaViewController::updateComposeCommitMessage(const QString& message)
{
    if (m_commitViewController)
        m_commitViewController->updateComposeCommitMessage(message);
}

void VLWorkingCopyCommitAreaViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    updateContentViewIfNeeded();
}

void VLWorkingCopyCommitAreaViewController::repositoryDidStartCheckout(const Notification&)
{
    updateContentViewIfNeeded();
}

void VLWorkingCopyCommitAreaViewController::repositoryDidFinishCheckout(const Notification&)
{
    updateContentViewIfNeeded();
}
