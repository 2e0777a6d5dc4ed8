#include "VLWorkingCopyStatusHeaderViewController.h"

#include "KDResponderChain.h"
#include "VLElidingLabel.h"
#include "VLGitBranch.h"
#include "VLGitHelpers.h"
#include "VLGitRef.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLGitTag.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTree.h"
#include "VLRefControl.h"
#include "VLRepositoryHeaderView.h"
#include "VLRepositoryViewController.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "VLWorkingCopyActionSenderValidator.h"
#include "VLWorkingCopyChangeTrackingMenuGenerator.h"
#include "VLWorkingCopyCheckoutMenuGenerator.h"
#include "VLWorkingCopyViewStyles.h"
#include "ZODivBranchCommands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace {

QString shortRevision(const std::optional<QString>& revision)
{
    return revision ? VLGitViewHelpers::shortCommitHashFromCommitHash(*revision) : QString();
}

// git keeps only hashes; a branch standing at one names it (the most relevant first), then a
// remote branch ("origin/main"), else the short hash does.
QString nameOfRevision(const VLGitRepository& repository, const std::optional<QString>& revision)
{
    if (!revision)
        return {};
    for (const auto& branch : repository.allBranchesSortedByRelevance())
        if (!branch->isDetached() && branch->commitHash() == *revision)
            return branch->refName();
    for (const auto& remoteBranch : repository.allRemoteBranchesSortedByRelevance())
        if (remoteBranch->commitHash() == *revision)
            return remoteBranch->refName();
    // A merged annotated tag (git-flow's finish of a release or hotfix) leaves the tag object's
    // hash in MERGE_HEAD, which names no commit.
    for (const auto& tag : repository.allTagsSortedByName())
        if (tag->objectHash() == *revision || tag->commitHash() == *revision)
            return tag->refName();
    return shortRevision(revision);
}

} // namespace

VLWorkingCopyStatusHeaderViewController::VLWorkingCopyStatusHeaderViewController(
    const std::shared_ptr<VLGitRepository>& repository, QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_branchActionsValidator(std::make_unique<VLWorkingCopyActionSenderValidator>(repository))
{
    setRepository(repository);
    // The refs area installs what the tracking menu's items do.
    for (const QString& action :
         {QStringLiteral("setUpstreamBranch:"), QStringLiteral("unsetUpstreamBranch:")})
        registerAction(action, [this, action](QObject* sender) {
            VLRepositoryViewController::performRepositoryCommand(action, this->repository(), sender);
        });
}

VLWorkingCopyStatusHeaderViewController::~VLWorkingCopyStatusHeaderViewController() = default;

VLWorkingCopyCheckoutMenuGenerator& VLWorkingCopyStatusHeaderViewController::checkoutMenuGenerator()
{
    if (!m_checkoutMenuGenerator) {
        // Items go up the chain of the window that shows the header.
        m_checkoutMenuGenerator = std::make_unique<VLWorkingCopyCheckoutMenuGenerator>(view());
        m_checkoutMenuGenerator->setRepository(repository());
        // Built anew each time it opens, never under the user's pointer.
        connect(m_checkoutMenuGenerator->menu(), &QMenu::aboutToShow, this, [this] {
            m_checkoutMenuGenerator->update();
            validateMenu(m_checkoutMenuGenerator->menu());
        });
    }
    return *m_checkoutMenuGenerator;
}

VLWorkingCopyChangeTrackingMenuGenerator&
VLWorkingCopyStatusHeaderViewController::changeTrackingMenuGenerator()
{
    if (!m_changeTrackingMenuGenerator) {
        m_changeTrackingMenuGenerator = std::make_unique<VLWorkingCopyChangeTrackingMenuGenerator>(view());
        m_changeTrackingMenuGenerator->setRepository(repository());
        m_changeTrackingMenuGenerator->setBranch(repository() ? repository()->headBranch() : nullptr);
        m_changeTrackingMenuGenerator->setTarget(this);
        // Built when it is about to open, and again only after a refresh.
        connect(m_changeTrackingMenuGenerator->menu(), &QMenu::aboutToShow, this, [this] {
            if (std::exchange(m_changeTrackingMenuGeneratorNeedsUpdate, false))
                m_changeTrackingMenuGenerator->update();
            validateMenu(m_changeTrackingMenuGenerator->menu());
        });
    }
    return *m_changeTrackingMenuGenerator;
}

QMenu* VLWorkingCopyStatusHeaderViewController::checkoutMenu()
{
    return checkoutMenuGenerator().menu();
}

QMenu* VLWorkingCopyStatusHeaderViewController::changeTrackingMenu()
{
    return changeTrackingMenuGenerator().menu();
}

bool VLWorkingCopyStatusHeaderViewController::validateUserInterfaceItem(QAction* item)
{
    if (m_branchActionsValidator->canValidateMenuItem(item))
        return m_branchActionsValidator->validateMenuItem(item);
    return true;
}

void VLWorkingCopyStatusHeaderViewController::validateMenu(QMenu* menu)
{
    // Tracking items come to this header; check-out items to whoever answers them in the window.
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || item->objectName().isEmpty())
            continue;
        item->setEnabled(respondsToAction(item->objectName())
                             ? validateUserInterfaceItem(item)
                             : KDResponderChain::validateItem(item, view()->window()));
    }
}

QString VLWorkingCopyStatusHeaderViewController::mergeStatusHeaderLabel() const
{
    if (!repository())
        return {};
    const auto& status = repository()->workingTree().mergeStatus();
    if (!status)
        return {};
    // "Mine" is the branch being merged into: the head branch's name while it stands where the
    // merge began, else a branch at that commit (a rebase detaches HEAD but leaves the branch
    // where it was until it ends).
    const auto head = repository()->headBranch();
    QString mine = nameOfRevision(*repository(), status->originalRevision());
    if (head && !head->isDetached() &&
        (!status->originalRevision() || head->commitHash() == status->originalRevision()))
        mine = head->refName();
    // git names the branch it rewrites in head-name: killed after it moved the branch, neither
    // HEAD nor any branch still stands at the original tip.
    static const QString heads = QStringLiteral("refs/heads/");
    if (const auto& branch = status->rebasedBranch(); branch && branch->startsWith(heads))
        mine = branch->mid(heads.size());
    const QString theirs = nameOfRevision(*repository(), status->mergedRevision());
    switch (status->mergeMode()) {
    case VLGitMergeMode::VLGitMergeModeMerge:
        return QStringLiteral("Merging %1 into %2").arg(theirs, mine);
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
        return QStringLiteral("Squashing commits on %1").arg(mine);
    case VLGitMergeMode::VLGitMergeModeRebase:
        // A rebase replays "mine" (the original tip) onto "theirs" (the new base).
        return QStringLiteral("Rebasing %1 onto %2").arg(mine, theirs);
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase: {
        // Stopped before its first step (Velto or git killed): no commit to name.
        if (status->nextSequenceStep() == 0) {
            const QString rebase = status->rebasedBranch()
                                       ? QStringLiteral("Rebase of \u201c%1\u201d onto %2").arg(mine, theirs)
                                       : QStringLiteral("Rebase onto %1").arg(theirs);
            return status->isBeforeCheckoutOfNewBase()
                       ? rebase + QStringLiteral(" has not started: Abort leaves the branch as it was")
                       : rebase + QStringLiteral(" has not started a step: Continue or Abort");
        }
        // git's words on a failed exec go only to its output; the line says which command it was.
        if (const auto& command = status->stoppedExecCommand())
            return QStringLiteral("Rebase stopped: \u201c%1\u201d failed (%2 of %3). Continue runs the rest")
                .arg(*command, QString::number(status->nextSequenceStep()),
                     QString::number(status->lastSequenceStep()));
        // The commit git stopped at is the step it took last, as git names it: at a conflict HEAD
        // is still the commit below it.
        const QString stopped = status->lastSequenceRevision().value_or(QString()).isEmpty()
                                    ? (head ? head->commitHash() : QString())
                                    : *status->lastSequenceRevision();
        return QStringLiteral("Rebase stopped at %1 (%2 of %3)")
            .arg(VLGitViewHelpers::shortCommitHashFromCommitHash(stopped))
            .arg(status->nextSequenceStep())
            .arg(status->lastSequenceStep());
    }
    // Between two commits of a sequence (a stop committed by hand) none is being applied.
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return QStringLiteral("Cherry-Picking %1 into %2")
            .arg(theirs.isEmpty() ? QStringLiteral("Commits") : theirs, mine);
    case VLGitMergeMode::VLGitMergeModeRevert:
        return QStringLiteral("Reverting %1 on %2")
            .arg(theirs.isEmpty() ? QStringLiteral("Commits") : theirs, mine);
    case VLGitMergeMode::VLGitMergeModeApplyPatches:
        return QStringLiteral("Applying Patches to %1 (%2 of %3)")
            .arg(mine)
            .arg(status->nextSequenceStep())
            .arg(std::max(status->lastSequenceStep(), status->nextSequenceStep()));
    case VLGitMergeMode::None:
        break;
    }
    return {};
}

QString VLWorkingCopyStatusHeaderViewController::bisectStatusHeaderLabel() const
{
    const auto& status = repository() ? repository()->workingTree().mergeStatus() : std::nullopt;
    if (!status || !status->bisectStart())
        return {};
    // git writes the branch the bisect started on, or the commit when HEAD was detached.
    QString start = *status->bisectStart();
    if (VLGitHelpers::isValidCommitHash(start))
        start = VLGitViewHelpers::shortCommitHashFromCommitHash(start);
    return QStringLiteral("Bisect in progress (started on %1)").arg(start);
}

int VLWorkingCopyStatusHeaderViewController::mergeLineWidth()
{
    if (!isViewLoaded() || !m_abortButton->isVisibleTo(view()))
        return 0;
    // The title gives way, its width left out of the layout's: its whole text is added.
    return view()->sizeHint().width() + m_titleLabel->sizeHint().width();
}

QWidget* VLWorkingCopyStatusHeaderViewController::loadView()
{
    auto* view = new VLRepositoryHeaderView;
    view->setObjectName(QStringLiteral("workingCopyStatusHeader"));
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(10, 4, 10, 4);
    m_iconLabel = new QLabel(view);
    // Cut in the middle, a long branch name leaves "into <branch>" in sight.
    auto* title = new VLElidingLabel(view);
    title->setElideMode(Qt::ElideMiddle);
    m_titleLabel = title;
    m_titleLabel->setObjectName(QStringLiteral("headerTitle"));
    m_titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_refControl = new VLRefControl(view);
    m_refControl->setObjectName(QStringLiteral("headerRefControl"));
    // The merge area answers Abort and Continue; without it they stay disabled.
    m_abortButton = new QPushButton(tr("Abort"), view);
    m_abortButton->setObjectName(QStringLiteral("headerAbortButton"));
    m_continueButton = new QPushButton(tr("Continue"), view);
    m_continueButton->setObjectName(QStringLiteral("headerContinueButton"));
    for (auto [button, command] :
         {std::pair{m_abortButton, "abortMerge:"}, std::pair{m_continueButton, "continueMerge:"}})
        connect(button, &QPushButton::clicked, this, [this, command] {
            VLRepositoryViewController::performRepositoryCommand(QString::fromLatin1(command), repository(),
                                                                 nullptr);
        });
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_titleLabel, 1);
    // As wide as its names, so that the tracked branch's button is squeezed only when room is short.
    layout->addWidget(m_refControl, 1, Qt::AlignLeft | Qt::AlignVCenter);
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
    // A bisect goes on across checkouts and beside a merge; git ends it only by its reset.
    QStringList labels;
    for (const QString& label : {mergeLabel, bisectStatusHeaderLabel()})
        if (!label.isEmpty())
            labels.append(label);
    m_titleLabel->setText(labels.join(QStringLiteral(" · ")));
    m_titleLabel->setVisible(!labels.isEmpty());
    // Beside a bisect's title the ref control keeps only its own width, or the two would share
    // the room evenly and the title be cut while room is left.
    static_cast<QBoxLayout*>(view()->layout())->setStretchFactor(m_refControl, labels.isEmpty() ? 1 : 0);
    const bool aborts =
        merging && VLRepositoryViewController::isRepositoryCommandEnabled("abortMerge:", *repository());
    const bool continues = interactive && VLRepositoryViewController::isRepositoryCommandEnabled(
                                              "continueMerge:", *repository());
    // A button that goes or turns off with the keyboard would pass it on to the toolbar's search
    // field, where the next keys go unseen: the header keeps it.
    const QWidget* focused = view()->window()->focusWidget();
    if ((focused == m_abortButton && !aborts) || (focused == m_continueButton && !continues))
        view()->setFocus(Qt::OtherFocusReason);
    m_refControl->setVisible(!merging);
    m_abortButton->setVisible(merging);
    m_continueButton->setVisible(interactive);
    m_abortButton->setEnabled(aborts);
    m_continueButton->setEnabled(continues);
    if (!merging)
        updateRefControl();
}

void VLWorkingCopyStatusHeaderViewController::updateRefControl()
{
    const auto head = repository() ? repository()->headBranch() : nullptr;
    const auto tracked = head && !head->isDetached() ? head->trackedRef() : nullptr;
    // Rebuilt when it next opens: besides the head branch and its upstream, a fetch may have
    // brought remote branches to list.
    changeTrackingMenuGenerator().setBranch(head);
    m_changeTrackingMenuGeneratorNeedsUpdate = true;
    m_refControl->setRefName(head ? VLGitViewHelpers::displayTitleForBranch(*head) : tr("(No head branch)"));
    // Before the first commit git lists no branch, yet HEAD names the one that commit will start.
    if (!head && repository() && repository()->isValid() && !repository()->isBare()) {
        const QPointer<VLWorkingCopyStatusHeaderViewController> self(this);
        VLGitRepositoryManager().readHead(repository(), [self](const ZODivHead& unborn, const ErrorPtr& error) {
            if (self && !error && unborn.commitHash.isEmpty() && !unborn.branchName.isEmpty() &&
                self->repository() && !self->repository()->headBranch()) {
                self->m_refControl->setRefName(unborn.branchName);
                self->m_refControl->update();
            }
        });
    }
    m_refControl->setRefToolTip(tr("Checked Out Branch"));
    m_refControl->setRefMenu(checkoutMenu());
    if (head && head->isDetached()) {
        m_refControl->setTrackingRefName(std::nullopt);
        m_refControl->setTrackingRefToolTip(QString());
        m_refControl->setTrackingRefMenu(nullptr);
    } else {
        // An upstream whose branch was deleted is still set (git's "gone"): said so, not that
        // nothing is tracked, until another is chosen.
        const QString untracked =
            head && head->isUpstreamGone() ? tr("Upstream Gone") : QStringLiteral("No Tracking");
        m_refControl->setTrackingRefName(tracked ? tracked->refName() : untracked);
        m_refControl->setTrackingRefToolTip(tr("Tracked Branch"));
        m_refControl->setTrackingRefMenu(changeTrackingMenu());
    }
    m_refControl->update();
}

void VLWorkingCopyStatusHeaderViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    refresh();
}

void VLWorkingCopyStatusHeaderViewController::repositoryDidUpdateBranches(const Notification&)
{
    refresh();
}

void VLWorkingCopyStatusHeaderViewController::repositoryDidUpdateRemotes(const Notification&)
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
