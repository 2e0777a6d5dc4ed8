/*
 * Keeps a base branch for the first shown ref and displays how far the two have diverged.
 * setShownRefs() only records the refs; update() then looks the base branch up again or picks one,
 * starts a count if either side changed, and refreshes the widgets. The status controller's
 * handler refreshes them once more when a reload has finished. A pick in the ref selector goes
 * through selectBaseBranch(), which stores it, runs update() and then calls the owner's handler.
 */
#include "VLHistoryCommitListBaseBranchHeaderViewController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLBaseBranchStatusController.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLHistoryRefSelectorPresenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

VLHistoryCommitListBaseBranchHeaderViewController::VLHistoryCommitListBaseBranchHeaderViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLViewController(parent)
    , m_repository(std::move(repository))
    , m_statusController(std::make_unique<VLBaseBranchStatusController>(m_repository))
{
    m_statusController->setDidFinishReloadHandler([this] { updateViewComponents(); });
}

// Defined here because the unique_ptr needs the complete VLBaseBranchStatusController to delete
// it, and the header only declares that class.
VLHistoryCommitListBaseBranchHeaderViewController::~VLHistoryCommitListBaseBranchHeaderViewController() = default;

QWidget* VLHistoryCommitListBaseBranchHeaderViewController::loadView()
{
    // The view owns the widgets made below; the members merely point at them. The count labels
    // have no text until updateViewComponents() fills them.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("historyBaseBranchHeader"));
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(new QLabel(tr("Base Branch:"), view));
    m_baseBranchButton = new QToolButton(view);
    m_baseBranchButton->setObjectName(QStringLiteral("historyBaseBranchButton"));
    m_baseBranchButton->setToolTip(tr("Choose Base Branch"));
    connect(m_baseBranchButton, &QToolButton::clicked, this, [this] { showRefSelector(); });
    layout->addWidget(m_baseBranchButton);
    m_behindLabel = new QLabel(view);
    m_behindLabel->setObjectName(QStringLiteral("historyBehindBaseBranchCount"));
    m_aheadLabel = new QLabel(view);
    m_aheadLabel->setObjectName(QStringLiteral("historyAheadBaseBranchCount"));
    m_conflictLabel = new QLabel(tr("⚠ Merging it would conflict"), view);
    m_conflictLabel->setObjectName(QStringLiteral("historyBaseBranchConflictWarning"));
    layout->addWidget(m_behindLabel);
    layout->addWidget(m_aheadLabel);
    layout->addWidget(m_conflictLabel);
    layout->addStretch(1);
    return view;
}

QToolButton* VLHistoryCommitListBaseBranchHeaderViewController::baseBranchButton()
{
    loadViewIfNeeded();
    return m_baseBranchButton;
}

QLabel* VLHistoryCommitListBaseBranchHeaderViewController::behindBaseBranchCommitCountLabel()
{
    loadViewIfNeeded();
    return m_behindLabel;
}

QLabel* VLHistoryCommitListBaseBranchHeaderViewController::aheadBaseBranchCommitCountLabel()
{
    loadViewIfNeeded();
    return m_aheadLabel;
}

QLabel* VLHistoryCommitListBaseBranchHeaderViewController::mergeConflictWarningLabel()
{
    loadViewIfNeeded();
    return m_conflictLabel;
}

void VLHistoryCommitListBaseBranchHeaderViewController::setShownRefs(const QStringList& fullRefNames)
{
    // Other refs may include the current base branch, so it is dropped and the next update() picks
    // afresh. Compare before the assignment below, or no change would be seen.
    if (fullRefNames != m_shownRefs)
        m_baseBranch.reset();
    m_shownRefs = fullRefNames;
}

void VLHistoryCommitListBaseBranchHeaderViewController::restoreBaseBranch()
{
    const QString stored =
        UserDefaults::standardUserDefaults().stringForKey(QString::fromLatin1(VLUserDefaultsDefaultBaseBranch));
    const std::shared_ptr<VLGitBranch> storedBranch = stored.isEmpty() ? nullptr : m_repository->branchForRefName(stored);
    // With "main" stored and also shown, the stored choice is passed over and the first branch by
    // relevance that is not shown serves instead. If there is none, the base branch stays null.
    if (storedBranch && !m_shownRefs.contains(storedBranch->fullRefName())) {
        m_baseBranch = storedBranch;
        return;
    }
    // The stored choice stays as it is; this one is for this display only.
    for (const std::shared_ptr<VLGitBranch>& branch : m_repository->allBranchesSortedByRelevance()) {
        // update() finds the base branch again by its full name, so a branch without one cannot
        // serve.
        if (!m_shownRefs.contains(branch->fullRefName()) && !branch->fullRefName().isEmpty()) {
            m_baseBranch = branch;
            return;
        }
    }
}

void VLHistoryCommitListBaseBranchHeaderViewController::selectBaseBranch(const std::shared_ptr<VLGitBranch>& branch)
{
    m_baseBranch = branch;
    // A null branch leaves the stored default alone, and update() then picks a base branch as if
    // none had been chosen. The name stored is refName(), since restoreBaseBranch() looks it up
    // with branchForRefName().
    if (branch) {
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDefaultBaseBranch),
                                                      branch->refName());
    }
    update();
    // Called after update(), so the handler already reads the settled choice from baseBranch().
    if (m_baseBranchDidChange)
        m_baseBranchDidChange();
}

void VLHistoryCommitListBaseBranchHeaderViewController::update()
{
    VL_ASSERT_MAIN_THREAD();
    loadViewIfNeeded();
    // Looked up again by its name: a branch deleted since it was picked gives way to another.
    if (m_baseBranch)
        m_baseBranch = m_repository->branchForFullRefName(m_baseBranch->fullRefName());
    if (!m_baseBranch)
        restoreBaseBranch();
    // Empty when no refs are shown; the branch lookup is then skipped and its hash below stays
    // empty.
    const QString shown = m_shownRefs.value(0);
    std::shared_ptr<VLGitBranch> shownBranch = shown.isEmpty() ? nullptr : m_repository->branchForFullRefName(shown);
    // Names and commit hashes together: a new commit on either branch alters the text and brings a
    // recount, while a repeated update() with nothing moved does not.
    const QString state = QStringList{m_baseBranch ? m_baseBranch->fullRefName() : QString(),
                                      m_baseBranch ? m_baseBranch->commitHash() : QString(),
                                      m_shownRefs.join(QLatin1Char('\n')),
                                      shownBranch ? shownBranch->commitHash() : QString()}
                              .join(QChar(0x1f));
    if (state != m_countedState) {
        // Noted before the reload rather than at its end, so further calls for the same state do
        // not start a second count.
        m_countedState = state;
        m_statusController->setBaseBranchRevision(m_baseBranch ? m_baseBranch->fullRefName() : QString());
        m_statusController->setShownRevision(shown);
        m_statusController->reload();
    }
    // Refreshed even without a recount, and without waiting for one, so the button names the
    // current base branch at once.
    updateViewComponents();
}

void VLHistoryCommitListBaseBranchHeaderViewController::updateViewComponents()
{
    // A reload can finish before the view is loaded. loadView() sets all four widget pointers, so
    // testing one is enough.
    if (!m_baseBranchButton)
        return;
    const QString name = m_baseBranch ? m_baseBranch->refName() : QString();
    m_baseBranchButton->setText(name.isEmpty() ? QStringLiteral("---") : name);
    m_baseBranchButton->setEnabled(m_baseBranch != nullptr);
    // Keeps an unknown count apart from zero: no value reads "↓ – behind", a value of 0 reads "↓ 0
    // behind".
    const auto count = [](const std::optional<quint64>& value) {
        return value ? QString::number(*value) : QStringLiteral("–");
    };
    m_behindLabel->setText(tr("↓ %1 behind").arg(count(m_statusController->behindBaseBranchCommitCount())));
    m_aheadLabel->setText(tr("↑ %1 ahead").arg(count(m_statusController->aheadBaseBranchCommitCount())));
    // While it is unknown whether a merge would conflict, no warning is shown.
    m_conflictLabel->setVisible(m_statusController->baseBranchHasConflict().value_or(false));
}

void VLHistoryCommitListBaseBranchHeaderViewController::showRefSelector()
{
    // The shown branch cannot be its own base.
    QStringList shownRefNames;
    // Refs that no longer resolve in the repository are left out of the names passed on.
    for (const QString& fullRefName : std::as_const(m_shownRefs))
        if (const std::shared_ptr<VLGitRef> ref = m_repository->refForFullRefName(fullRefName))
            shownRefNames.append(ref->refName());
    VLHistoryRefSelectorPresenter::showRefSelector(
        {m_repository, m_baseBranchButton, false, shownRefNames, [this](const std::shared_ptr<VLGitRef>& ref) {
             // A picked ref that is not a branch fails the cast and changes nothing.
             if (auto branch = std::dynamic_pointer_cast<VLGitBranch>(ref))
                 selectBaseBranch(branch);
         }});
}
