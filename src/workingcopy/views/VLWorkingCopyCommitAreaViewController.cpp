/*
 * Switches the commit area between the commit composer and a status pane for a merge, rebase,
 * cherry-pick, revert or patch series that has stopped. Repository notifications lead to
 * updateContentViewIfNeeded(), which derives the content from the working tree's merge status,
 * stores it in m_shownContent and then refreshes texts, progress and buttons. The text methods
 * read that stored value, so it has to be set before they are called. Continue and Skip are handed
 * to VLRepositoryViewController as repository commands, and their outcome comes back through the
 * notifications.
 */
#include "VLWorkingCopyCommitAreaViewController.h"

#include "VLGitPendingAutoStashes.h"
#include "VLGitRepository.h"
#include "VLGitStash.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTree.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingCopyCommitViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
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

// Chooses the content from the repository's state alone and changes nothing. For a single
// cherry-pick, one unmerged entry gives MergeStatus, no unmerged but two staged entries give the
// composer, and neither unmerged nor staged entries give MergeSequenceStatus.
Content VLWorkingCopyCommitAreaViewController::contentForWorkingTree() const
{
    if (!repository())
        return Content::CommitComposer;
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    const auto& status = workingTree.mergeStatus();
    if (!status)
        return Content::CommitComposer;
    const bool hasUnmerged = workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged);
    // A next revision means that more commits wait behind the current one. Cherry-picks and
    // reverts then keep the sequence pane whether or not this step has conflicts, because Continue
    // has to carry on with the rest.
    const bool isSequence = status->nextSequenceRevision().has_value();
    switch (status->mergeMode()) {
    case VLGitMergeMode::VLGitMergeModeMerge:
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
        // These are concluded by a commit, so the composer returns as soon as the last conflict is
        // resolved.
        return hasUnmerged ? Content::MergeStatus : Content::CommitComposer;
    // Conflicts make no difference here: a rebase goes on through Continue, so its pane stays up
    // to the end.
    case VLGitMergeMode::VLGitMergeModeRebase:
        return Content::RebaseStatus;
    case VLGitMergeMode::VLGitMergeModeCherryPick:
    case VLGitMergeMode::VLGitMergeModeRevert:
        // A commit that brought nothing (already on the branch, or resolved away) cannot be
        // committed: its pane offers Skip.
        if (isSequence ||
            (status->mergedRevision() && !hasUnmerged && workingTree.numberOfStagedWorkingTreeEntries() == 0))
            return Content::MergeSequenceStatus;
        return hasUnmerged ? Content::MergeStatus : Content::CommitComposer;
    // Concluded by git's continue alone, which keeps the patch's author and message.
    case VLGitMergeMode::VLGitMergeModeApplyPatches:
        return Content::PatchSeriesStatus;
    case VLGitMergeMode::None:
        break;
    }
    return Content::CommitComposer;
}

// Words the pane for m_shownContent. The empty stop is tested before the general case without
// conflicts, since it has none either and would otherwise be told to click Continue, which git
// refuses there.
QString VLWorkingCopyCommitAreaViewController::mergeStatusText() const
{
    switch (m_shownContent) {
    // This content is chosen only while unmerged entries exist, so the text can speak of conflicts
    // without checking again.
    case Content::MergeStatus:
        return tr("Please resolve all conflicts and commit to resolve the merge conflict.");
    case Content::RebaseStatus:
    case Content::MergeSequenceStatus:
    case Content::PatchSeriesStatus:
        if (isEmptyStop()) {
            const auto& status = repository()->workingTree().mergeStatus();
            if (m_shownContent == Content::PatchSeriesStatus && status && status->hasUnappliedPatch())
                return tr("The patch did not apply: apply its changes by hand and stage them to continue, "
                          "skip it, or abort.");
            return tr("Nothing is left to commit of this step: skip it, or abort.");
        }
        if (!repository()->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged)) {
            // git's continue makes the stop's commit only from what is staged.
            if (m_shownContent == Content::RebaseStatus &&
                repository()->workingTree().continuingLeavesTheStoppedCommitOut())
                return tr("Nothing is left to commit of this step: Continue leaves its commit out of the "
                          "rebase.");
            return tr("No conflicts are left: click Continue to go on with the %1.").arg(processName());
        }
        return tr("Please resolve all conflicts and click continue to resolve the merge conflict.");
    case Content::CommitComposer:
        break;
    }
    return {};
}

// Names the running process for use inside sentences. The result is empty when no process runs,
// and autostashText() relies on that to pick its wording.
QString VLWorkingCopyCommitAreaViewController::processName() const
{
    // The conditional yields a temporary optional, which the const reference keeps alive until the
    // method returns.
    const auto& status = repository() ? repository()->workingTree().mergeStatus() : std::nullopt;
    switch (status ? status->mergeMode() : VLGitMergeMode::None) {
    case VLGitMergeMode::VLGitMergeModeMerge:
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
        return tr("merge");
    case VLGitMergeMode::VLGitMergeModeRebase:
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
        return tr("rebase");
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return tr("cherry-pick");
    case VLGitMergeMode::VLGitMergeModeRevert:
        return tr("revert");
    case VLGitMergeMode::VLGitMergeModeApplyPatches:
        return tr("patch series");
    case VLGitMergeMode::None:
        break;
    }
    return {};
}

// Collects a notice for git's own autostash and one for each pending stash of Velto that still
// exists. Both kinds can show together, and an empty result hides the label. Each notice fills its
// placeholders in a single arg() call, so a stash subject that contains "%2" is shown as it is and
// not filled in.
QString VLWorkingCopyCommitAreaViewController::autostashText() const
{
    const auto& status = repository() ? repository()->workingTree().mergeStatus() : std::nullopt;
    // A status whose mode is None still passes. It gives an empty processName(), which selects the
    // text about a process that ended outside Velto.
    if (!status)
        return {};
    const bool isMerge = status->mergeMode() == VLGitMergeMode::VLGitMergeModeMerge ||
                         status->mergeMode() == VLGitMergeMode::VLGitMergeModeMergeSquash;
    // Completes "Abort, or …, puts them back": "committing the merge" for a merge, "finishing the
    // cherry-pick" for a cherry-pick.
    const QString ending = isMerge ? tr("committing the merge") : tr("finishing the %1").arg(processName());
    QStringList texts;
    // git applies it as the process ends, also when Velto that began it was stopped half-way.
    if (status->autostash())
        texts << tr("Your local changes are not in the working copy: git keeps them in its autostash (%1) "
                    "until the %2 ends. Abort, or %3, puts them back.")
                     .arg(VLGitViewHelpers::shortCommitHashFromCommitHash(*status->autostash()),
                          processName(), isMerge ? tr("committing the merge") : tr("finishing the rebase"));
    // Velto's own stash of a command that stopped waits for the process too: Velto puts it back as
    // the process ends in Velto, and says where it is at the next start when it ends elsewhere.
    // A process ended outside Velto (git merge --quit in a terminal) leaves none for it to wait for.
    for (const QString& commitHash : VLGitPendingAutoStashes::commitHashes(*repository()))
        if (const auto stash = repository()->stashForCommitHash(commitHash))
            texts << (processName().isEmpty()
                          ? tr("Your local changes are not in the working copy: Velto keeps them in the "
                               "stash \u201c%1\u201d (stash@{%2}). What they waited for ended outside "
                               "Velto: apply the stash to put them back.")
                                .arg(stash->subject(), QString::number(stash->index()))
                          : tr("Your local changes are not in the working copy: Velto keeps them in the "
                               "stash \u201c%1\u201d (stash@{%2}) until the %3 ends. Abort, or %4, puts "
                               "them back.")
                                .arg(stash->subject(), QString::number(stash->index()), processName(),
                                     ending));
    // A blank line separates the notices within the one label.
    return texts.join(QStringLiteral("\n\n"));
}

// Describes the current step for the three contents that have steps, and is empty for the others
// or when the status lacks the numbers, which hides the label.
QString VLWorkingCopyCommitAreaViewController::currentStepText() const
{
    const auto& status = repository() ? repository()->workingTree().mergeStatus() : std::nullopt;
    if (!status)
        return {};
    if (m_shownContent == Content::RebaseStatus) {
        // The commit being applied is the last one git lists as done.
        if (!status->lastSequenceRevision() || status->nextSequenceStep() == 0)
            return {};
        // Step 2 with a last step of 5 reads "(2 of 5)". The larger number is taken as the total,
        // so a last step of 0 at step 3 gives "3 of 3" and not "3 of 0".
        return tr("Rebasing %1 (%2 of %3)")
            .arg(status->lastSequenceRevision()->left(7))
            .arg(status->nextSequenceStep())
            .arg(std::max(status->lastSequenceStep(), status->nextSequenceStep()));
    }
    if (m_shownContent == Content::PatchSeriesStatus) {
        if (status->nextSequenceStep() == 0)
            return {};
        const QString message = status->mergeCommitMessage().value_or(QString());
        // The message is filled in last because these arg() calls are chained: put in earlier, a
        // subject containing "%1" would have that part replaced by a later call. Just the first
        // line is shown; without a line break indexOf() gives -1, and left(-1) returns the whole
        // message.
        return tr("Applying patch %1 of %2: %3")
            .arg(status->nextSequenceStep())
            .arg(std::max(status->lastSequenceStep(), status->nextSequenceStep()))
            .arg(message.left(message.indexOf(u'\n')).trimmed());
    }
    if (m_shownContent != Content::MergeSequenceStatus || !status->mergedRevision())
        return {};
    const QString verb = status->mergeMode() == VLGitMergeMode::VLGitMergeModeCherryPick
                             ? QStringLiteral("Cherry-Picking")
                             : QStringLiteral("Reverting");
    QString text = tr("%1 %2").arg(verb, status->mergedRevision()->left(7));
    // The last step counts the commit applied now and those still to come.
    if (status->lastSequenceStep() > 1)
        text += tr(" (%1 more)").arg(status->lastSequenceStep() - 1);
    return text;
}

// Tells whether the step stopped with neither conflicts nor staged changes, so that skipping is
// the way on. A rebase is left out because its Continue does go on, dropping the commit, and
// mergeStatusText() has separate wording for that.
bool VLWorkingCopyCommitAreaViewController::isEmptyStop() const
{
    // git's continue refuses a step whose changes the resolution took away; only its skip goes on.
    return repository() && m_shownContent != Content::RebaseStatus &&
           VLRepositoryViewController::isRepositoryCommandEnabled("skipMergeStep:", *repository()) &&
           !repository()->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged) &&
           repository()->workingTree().numberOfStagedWorkingTreeEntries() == 0;
}

// Zero, one and several are worded separately: "No Unresolved Conflicts", "1 Unresolved Conflict",
// "4 Unresolved Conflicts".
QString VLWorkingCopyCommitAreaViewController::mergeStatusTitleText() const
{
    const qsizetype count =
        repository()
            ? repository()->workingTree().numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged)
            : 0;
    if (count == 0)
        return tr("No Unresolved Conflicts");
    return count == 1 ? tr("1 Unresolved Conflict") : tr("%1 Unresolved Conflicts").arg(count);
}

// Builds composer and status pane once, in one column; later updates merely show one and hide the
// other, so what has been typed in the composer is not lost by a switch. The commit view
// controller is created here and not in the constructor, so it is null until the view is loaded.
QWidget* VLWorkingCopyCommitAreaViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyCommitArea"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_autostashLabel = new QLabel(view);
    m_autostashLabel->setObjectName(QStringLiteral("autostashNotice"));
    m_autostashLabel->setWordWrap(true);
    m_autostashLabel->setContentsMargins(10, 4, 10, 4);
    m_autostashLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_autostashLabel->hide();
    layout->addWidget(m_autostashLabel);
    m_commitViewController = std::make_unique<VLWorkingCopyCommitViewController>(repository());
    m_commitView = m_commitViewController->view();
    m_commitView->setParent(view);
    m_statusPane = new QWidget(view);
    m_statusPane->setObjectName(QStringLiteral("mergeStatusPane"));
    auto* paneLayout = new QHBoxLayout(m_statusPane);
    auto* textLayout = new QVBoxLayout;
    m_statusTitleLabel = new QLabel(m_statusPane);
    m_statusTitleLabel->setObjectName(QStringLiteral("mergeStatusTitle"));
    QFont titleFont = m_statusTitleLabel->font();
    titleFont.setBold(true);
    m_statusTitleLabel->setFont(titleFont);
    m_statusLabel = new QLabel(m_statusPane);
    m_statusLabel->setObjectName(QStringLiteral("mergeStatusText"));
    m_statusLabel->setWordWrap(true);
    m_stepLabel = new QLabel(m_statusPane);
    m_stepLabel->setObjectName(QStringLiteral("mergeStepText"));
    // A rebase's steps so far of all.
    m_progressBar = new QProgressBar(m_statusPane);
    m_progressBar->setObjectName(QStringLiteral("rebaseProgressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setMaximumHeight(6);
    textLayout->addWidget(m_statusTitleLabel);
    textLayout->addWidget(m_statusLabel);
    textLayout->addWidget(m_stepLabel);
    textLayout->addWidget(m_progressBar);
    // Abort is the status header's alone; a merge is concluded by committing, so only the rebase
    // and sequence panes continue. The merge area answers Continue; without it it stays disabled.
    m_continueButton = new QPushButton(tr("Continue"), m_statusPane);
    m_continueButton->setObjectName(QStringLiteral("continueMergeButton"));
    m_skipButton = new QPushButton(tr("Skip"), m_statusPane);
    m_skipButton->setObjectName(QStringLiteral("skipMergeStepButton"));
    // Both buttons read repository() at the click, not when they are connected. The captured
    // command is a pointer to a string literal, which lives as long as the program.
    for (auto [button, command] :
         {std::pair{m_continueButton, "continueMerge:"}, std::pair{m_skipButton, "skipMergeStep:"}})
        connect(button, &QPushButton::clicked, this, [this, command] {
            VLRepositoryViewController::performRepositoryCommand(QString::fromLatin1(command), repository(),
                                                                 nullptr);
        });
    // The stretch of 1 gives the texts all spare width, while the buttons keep their natural size.
    paneLayout->addLayout(textLayout, 1);
    paneLayout->addWidget(m_skipButton);
    paneLayout->addWidget(m_continueButton);
    layout->addWidget(m_commitView);
    layout->addWidget(m_statusPane);
    // Hidden until viewDidLoad() has worked out which content applies.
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

// Brings the whole area in line with the repository and can be called at any time, as often as
// needed. The order matters: the content is stored first because the texts depend on it, and the
// keyboard focus is dealt with before anything is hidden or disabled, since Qt moves the focus
// away from a widget at that moment.
void VLWorkingCopyCommitAreaViewController::updateContentViewIfNeeded()
{
    m_shownContent = contentForWorkingTree();
    // Without a view the widgets do not exist yet; the stored content is nevertheless up to date.
    if (!isViewLoaded())
        return;
    const bool composing = m_shownContent == Content::CommitComposer;
    // A pane button that is turned off or hidden with the keyboard would pass it on to the toolbar's
    // search field, where the next keys go unseen: the pane keeps it while a Continue runs, and the
    // composer takes it when the pane goes.
    const QWidget* focused = view()->window()->focusWidget();
    // isAncestorOf() does not count the widget itself, and the pane may hold the focus directly
    // after the setFocus() further down, so both are tested.
    const bool paneHasKeyboard = focused && (focused == m_statusPane || m_statusPane->isAncestorOf(focused));
    if (paneHasKeyboard && composing) {
        // The composer is shown before it is asked to take over, because a hidden widget cannot
        // receive the keyboard focus, and all this happens while the pane is still visible.
        m_commitView->setVisible(true);
        m_commitViewController->updateComposeCommitMessage({});
    }
    m_commitView->setVisible(composing);
    m_statusPane->setVisible(!composing);
    m_autostashLabel->setText(autostashText());
    m_autostashLabel->setVisible(!m_autostashLabel->text().isEmpty());
    m_statusTitleLabel->setText(mergeStatusTitleText());
    m_statusLabel->setText(mergeStatusText());
    m_stepLabel->setText(currentStepText());
    m_stepLabel->setVisible(!m_stepLabel->text().isEmpty());
    const std::optional<VLGitMergeStatus> status =
        repository() ? repository()->workingTree().mergeStatus() : std::nullopt;
    // A step of 0 means there is no progress to show. Cherry-picks and reverts get no bar, just
    // the step text.
    m_progressBar->setVisible(
        (m_shownContent == Content::RebaseStatus || m_shownContent == Content::PatchSeriesStatus) && status &&
        status->nextSequenceStep() > 0);
    // isVisible() would be false as long as the window or the pane is hidden; isVisibleTo() asks
    // whether the bar would show along with its pane, so the values are set in time.
    if (m_progressBar->isVisibleTo(m_statusPane)) {
        // The same total as in currentStepText(): step 2 of 5 fills two fifths of the bar. The
        // larger number keeps the value within the range, which matters because QProgressBar
        // ignores a value outside it.
        m_progressBar->setRange(0, int(std::max(status->lastSequenceStep(), status->nextSequenceStep())));
        m_progressBar->setValue(int(status->nextSequenceStep()));
    }
    // This leaves the rebase, sequence and patch series panes. Plain merge conflicts are concluded
    // in the composer instead.
    m_continueButton->setVisible(!composing && m_shownContent != Content::MergeStatus);
    // Skip where git offers it (a commit or patch stopped); a rebase's stays with Continue, since
    // skipping an edit stop would throw the edit away.
    m_skipButton->setVisible(m_shownContent == Content::MergeSequenceStatus ||
                             m_shownContent == Content::PatchSeriesStatus);
    if (repository()) {
        const bool continues =
            VLRepositoryViewController::isRepositoryCommandEnabled("continueMerge:", *repository());
        const bool skips =
            VLRepositoryViewController::isRepositoryCommandEnabled("skipMergeStep:", *repository());
        // Must come before the buttons are disabled below. The focus moves to the pane only when
        // the very button that holds it is about to be turned off; otherwise it stays where the
        // user put it.
        if (paneHasKeyboard && !composing &&
            ((focused == m_continueButton && !continues) || (focused == m_skipButton && !skips)))
            m_statusPane->setFocus(Qt::OtherFocusReason);
        m_continueButton->setEnabled(continues);
        m_skipButton->setEnabled(skips);
    }
}

// A message that arrives before the view is loaded is dropped, as there is no composer to take it.
void VLWorkingCopyCommitAreaViewController::updateComposeCommitMessage(const QString& message)
{
    if (m_commitViewController)
        m_commitViewController->updateComposeCommitMessage(message);
}

void VLWorkingCopyCommitAreaViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    updateContentViewIfNeeded();
}

// Stashes do not affect which content is shown, but the notice from autostashText() names them by
// subject and index, and both can change here.
void VLWorkingCopyCommitAreaViewController::repositoryDidUpdateStashes(const Notification&)
{
    updateContentViewIfNeeded();
}

// Continue and Skip wait while a command changes the working copy; one that changed nothing (a
// skip git refused) is followed by no working tree update, so its end enables them again.
void VLWorkingCopyCommitAreaViewController::repositoryWillUpdateWorkingCopy(const Notification&)
{
    updateContentViewIfNeeded();
}

void VLWorkingCopyCommitAreaViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    updateContentViewIfNeeded();
}

// Checkout start and end run the full update too, so that Continue and Skip are judged anew
// against the commands enabled at that moment.
void VLWorkingCopyCommitAreaViewController::repositoryDidStartCheckout(const Notification&)
{
    updateContentViewIfNeeded();
}

void VLWorkingCopyCommitAreaViewController::repositoryDidFinishCheckout(const Notification&)
{
    updateContentViewIfNeeded();
}
