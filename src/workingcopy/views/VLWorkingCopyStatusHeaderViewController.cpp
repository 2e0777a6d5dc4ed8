#include "VLWorkingCopyStatusHeaderViewController.h"

#include "VLGitBranch.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTree.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "VLWorkingCopyViewStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString shortRevision(const std::optional<QString>& revision)
{
    return revision ? VLGitViewHelpers::shortCommitHashFromCommitHash(*revision) : QString();
}

} // namespace

VLWorkingCopyStatusHeaderViewController::VLWorkingCopyStatusHeaderViewController(
    const std::shared_ptr<VLGitRepository>& repository, QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    setRepository(repository);
}

QString VLWorkingCopyStatusHeaderViewController::refTitle() const
{
    const auto head = repository() ? repository()->headBranch() : nullptr;
    if (!head)
        return tr("(No head branch)");
    const QString name = VLGitViewHelpers::displayTitleForBranch(*head);
    if (head->isDetached())
        return name;
    const auto tracked = head->trackedRef();
    return QStringLiteral("%1 → %2").arg(name, tracked ? tracked->refName() : QStringLiteral("No Tracking"));
}

QString VLWorkingCopyStatusHeaderViewController::mergeStatusHeaderLabel() const
{
    if (!repository())
        return {};
    const auto& status = repository()->workingTree().mergeStatus();
    if (!status)
        return {};
    // "Mine" is the branch being merged into: the head branch's name while it stands where the
    // merge began, else the short hash.
    const auto head = repository()->headBranch();
    QString mine = shortRevision(status->originalRevision());
    if (head && !head->isDetached() &&
        (!status->originalRevision() || head->commitHash() == status->originalRevision()))
        mine = head->refName();
    const QString theirs = shortRevision(status->mergedRevision());
    switch (status->mergeMode()) {
    case VLGitMergeMode::VLGitMergeModeMerge:
        return QStringLiteral("Merging %1 into %2").arg(theirs, mine);
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
        return QStringLiteral("Squashing commits on %1").arg(mine);
    case VLGitMergeMode::VLGitMergeModeRebase:
        return QStringLiteral("Rebasing %1 onto %2 ").arg(theirs, mine);
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
        return QStringLiteral("Rebase stopped at %1 (%2 of %3)")
            .arg(head ? VLGitViewHelpers::shortCommitHashFromCommitHash(head->commitHash()) : QString())
            .arg(status->nextSequenceStep())
            .arg(status->lastSequenceStep());
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return QStringLiteral("Cherry-Picking %1 into %2").arg(theirs, mine);
    case VLGitMergeMode::VLGitMergeModeRevert:
        return QStringLiteral("Reverting %1 on %2").arg(theirs, mine);
    case VLGitMergeMode::None:
        break;
    }
    return {};
}

QWidget* VLWorkingCopyStatusHeaderViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyStatusHeader"));
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(10, 4, 10, 4);
    m_iconLabel = new QLabel(view);
    m_titleLabel = new QLabel(view);
    m_titleLabel->setObjectName(QStringLiteral("headerTitle"));
    m_titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Pending(merge): aborting and continuing come with the merge commands.
    m_abortButton = new QPushButton(tr("Abort"), view);
    m_continueButton = new QPushButton(tr("Continue"), view);
    m_abortButton->setEnabled(false);
    m_continueButton->setEnabled(false);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_titleLabel, 1);
    layout->addWidget(m_abortButton);
    layout->addWidget(m_continueButton);
    return view;
}

void VLWorkingCopyStatusHeaderViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    update();
    refresh();
}

void VLWorkingCopyStatusHeaderViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    update();
}

void VLWorkingCopyStatusHeaderViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    refresh();
}

void VLWorkingCopyStatusHeaderViewController::refresh()
{
    if (!isViewLoaded())
        return;
    const QString mergeLabel = mergeStatusHeaderLabel();
    const bool merging = !mergeLabel.isEmpty();
    const bool interactive = merging && repository()->workingTree().mergeStatus()->mergeMode() ==
                                            VLGitMergeMode::VLGitMergeModeInteractiveRebase;
    const VLWorkingCopyViewStyles& styles = VLViewStyles::repository().workingCopy();
    const bool rebasing = merging && (interactive || repository()->workingTree().mergeStatus()->mergeMode() ==
                                                         VLGitMergeMode::VLGitMergeModeRebase);
    m_iconLabel->setPixmap((rebasing  ? styles.rebaseIcon
                            : merging ? styles.mergeIcon
                                      : styles.branchIcon)
                               .pixmap(16, 16));
    m_titleLabel->setText(merging ? mergeLabel : refTitle());
    m_abortButton->setVisible(merging);
    m_continueButton->setVisible(interactive);
}

void VLWorkingCopyStatusHeaderViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    refresh();
}

void VLWorkingCopyStatusHeaderViewController::repositoryDidUpdateBranches(const Notification&)
{
    refresh();
}

void VLWorkingCopyStatusHeaderViewController::repositoryWillUpdateWorkingCopy(const Notification&)
{
    refresh();
}

void VLWorkingCopyStatusHeaderViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    refresh();
}
