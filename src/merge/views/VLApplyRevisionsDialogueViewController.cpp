/*
 * Builds the options sheet for a cherry-pick or a revert and loads the commits it concerns in the
 * background. loadContentView creates the fields and starts loadCommits, whose answer reaches
 * commitsDidLoad on the main queue. A lone merge commit needs a second load for its parents before
 * parentCommitsDidLoad ends the loading state; errors end it in loadingDidFail. Two flags, one for
 * loading and one for refusal, hold back the submit button meanwhile. The choices are read from
 * the controls through mainlineParentNumber and options, and submitDialogue stores the checkboxes
 * in the user defaults.
 */
#include "VLApplyRevisionsDialogueViewController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLGitCommit.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <algorithm>

namespace {

// Free functions have no tr(), so the class name is passed as the translation context.
// Translations are looked up under exactly that name.
QString text(const char* source)
{
    return QApplication::translate("VLApplyRevisionsDialogueViewController", source);
}

bool defaultFor(const char* key)
{
    return UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(key));
}

void setDefault(const char* key, bool value)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(key), value);
}

} // namespace

VLApplyRevisionsDialogueViewController::VLApplyRevisionsDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, Kind kind, QStringList revisions, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_kind(kind)
    , m_revisions(std::move(revisions))
{
    // Reads the member because the parameter has been moved from by now. An empty list gets the
    // singular wording too; validatesSubmitButton keeps it from being submitted.
    const bool isSingle = m_revisions.size() < 2;
    if (kind == Kind::CherryPick) {
        setMessageTitle(isSingle ? text("Cherry-Pick Commit") : text("Cherry-Pick Revisions"));
        setMessageText(isSingle ? text("Integrates an individual commit into your current HEAD branch / your "
                                       "working copy.")
                                : text("Applies changes from the selected revisions to the working copy."));
        setSubmitButtonTitle(text("Cherry-Pick"));
        setHelpPath(QStringLiteral("commit-history/cherry-picking/mac"));
    } else {
        setMessageTitle(isSingle ? text("Revert Revision") : text("Revert Revisions"));
        // The count fills %1 in the plural text only: arg() binds to that last operand, not to the
        // whole conditional.
        setMessageText(isSingle
                           ? text("Applies changes to your current HEAD that revert the effect of an earlier "
                                  "commit. The commit to be reverted will not be deleted.")
                           : text("Applies changes to your current HEAD that reverse the effect of %1 "
                                  "earlier commits. The commits to be reverted will not be deleted from "
                                  "history.")
                                 .arg(m_revisions.size()));
        setSubmitButtonTitle(text("Revert"));
        setHelpPath(QStringLiteral("commit-history/undo-commits/mac"));
    }
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
}

void VLApplyRevisionsDialogueViewController::migrateDefaults()
{
    // Only fast-forward on with commit off is reset. Both on, or commit on alone, stays as stored.
    if (defaultFor(VLUserDefaultsDialogueOptionCherryPickUseFastForward) &&
        !defaultFor(VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit)) {
        setDefault(VLUserDefaultsDialogueOptionCherryPickUseFastForward, false);
        setDefault(VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit, false);
    }
}

// The field's index counts from 0 and parents count from 1, so the second entry gives 2. The field
// is enabled only when at least two parents have loaded, so a disabled one means no mainline. The
// check for a negative index must come before the cast to unsigned.
unsigned VLApplyRevisionsDialogueViewController::mainlineParentNumber() const
{
    if (!m_mainlineField || !m_mainlineField->isEnabled() || m_mainlineField->currentIndex() < 0)
        return 0;
    return unsigned(m_mainlineField->currentIndex()) + 1;
}

// A missing box counts as unticked. Commit alone gives 0, commit with fast-forward gives 2, and no
// commit gives 1 whatever the other box says. A revert has no fast-forward box, so it yields 0 or
// 1.
quint64 VLApplyRevisionsDialogueViewController::options() const
{
    const bool commits = m_autoCommitBox && m_autoCommitBox->isChecked();
    const bool fastForwards = m_fastForwardBox && m_fastForwardBox->isChecked();
    return (commits ? 0 : 1) | (fastForwards && commits ? 2 : 0);
}

// Loading is a passing state, while a refusal is never taken back. A failed load by itself sets no
// refusal, so the button becomes available again after it.
bool VLApplyRevisionsDialogueViewController::validatesSubmitButton() const
{
    return !m_revisions.isEmpty() && !m_isLoadingCommits && !m_isRefused;
}

QWidget* VLApplyRevisionsDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // One commit is named once it has loaded: "Revert Revision" alone does not say which.
    m_commitLabel = new QLabel(view);
    m_commitLabel->setObjectName(QStringLiteral("commitLabel"));
    m_commitLabel->setWordWrap(true);
    m_commitLabel->setTextFormat(Qt::PlainText);
    m_commitLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addRow(text("Commit:"), m_commitLabel);
    // The row is found by its widget, so it has to be added before it can be hidden.
    layout->setRowVisible(m_commitLabel, false);
    m_mainlineField = new QComboBox(view);
    m_mainlineField->setObjectName(QStringLiteral("mainlineField"));
    // Being disabled also tells mainlineParentNumber that there is no parent to report.
    m_mainlineField->setEnabled(false);
    // A subject of any length fits the sheet beside its label: the field elides what does not fit.
    m_mainlineField->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy the width follows from this count instead of from the longest entry.
    m_mainlineField->setMinimumContentsLength(20);
    layout->addRow(text("Mainline parent:"), m_mainlineField);
    // Only a merge commit has parents to choose from; the row shows once the commit is known as one.
    layout->setRowVisible(m_mainlineField, false);
    // Kept so that the load callbacks can show the hidden rows later. Like the fields it is a
    // QPointer, which turns null if the view is destroyed first.
    m_form = layout;
    const bool isCherryPick = m_kind == Kind::CherryPick;
    m_autoCommitBox = new QCheckBox(text("Commit the changes immediately"), view);
    m_autoCommitBox->setObjectName(QStringLiteral("autoCommitBox"));
    m_autoCommitBox->setChecked(
        defaultFor(isCherryPick ? VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit
                                : VLUserDefaultsDialogueOptionRevertAlwaysGenerateMergeCommit));
    layout->addRow(QString(), m_autoCommitBox);
    // For a revert m_fastForwardBox stays null, which options and updateOptionStates test for.
    if (isCherryPick) {
        m_fastForwardBox = new QCheckBox(text("Fast-forward where possible"), view);
        m_fastForwardBox->setObjectName(QStringLiteral("fastForwardBox"));
        m_fastForwardBox->setChecked(defaultFor(VLUserDefaultsDialogueOptionCherryPickUseFastForward));
        layout->addRow(QString(), m_fastForwardBox);
    }
    // Connected after the stored values are set, so the first update is the explicit call below,
    // when both boxes exist.
    connect(m_autoCommitBox, &QCheckBox::toggled, this, [this] { updateOptionStates(); });
    updateOptionStates();
    // Started last, since the answers fill in the fields created above.
    loadCommits();
    return view;
}

// Ticking the commit box again enables fast-forward but does not bring back its earlier tick,
// because unticking the commit box cleared it.
void VLApplyRevisionsDialogueViewController::updateOptionStates()
{
    if (!m_fastForwardBox)
        return;
    // Nothing is committed, so nothing fast-forwards.
    if (!m_autoCommitBox->isChecked())
        m_fastForwardBox->setChecked(false);
    m_fastForwardBox->setEnabled(m_autoCommitBox->isChecked());
}

void VLApplyRevisionsDialogueViewController::loadCommits()
{
    if (m_revisions.isEmpty())
        return;
    // Set before validatesSubmitButtonDidChange, so that the button is judged with loading already
    // under way.
    m_isLoadingCommits = true;
    setProgressMessage(text("Loading commits…"));
    validatesSubmitButtonDidChange();
    // The sheet may be closed before the load answers. The weak pointer is tested inside the
    // main-queue block, just before it is used, so a late answer is dropped.
    const QPointer<VLApplyRevisionsDialogueViewController> weakSelf(this);
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadSingleCommitsForRevisions(
            m_revisions, [weakSelf](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
                // The handlers change widgets, so the answer is passed to the main thread;
                // commitsDidLoad asserts that it runs there.
                MainQueue::async([weakSelf, commits, error] {
                    if (!weakSelf)
                        return;
                    if (error)
                        weakSelf->loadingDidFail(text("Could not load commit information"));
                    else
                        weakSelf->commitsDidLoad(commits);
                });
            });
}

void VLApplyRevisionsDialogueViewController::commitsDidLoad(const QList<VLGitCommit>& commits)
{
    VL_ASSERT_MAIN_THREAD();
    if (commits.size() > 1 && std::any_of(commits.cbegin(), commits.cend(),
                                          [](const VLGitCommit& commit) { return commit.isMergeCommit(); })) {
        // Set before loadingDidFail, which has the button validated again. The flag stays set, so
        // the sheet cannot be submitted once loading is over.
        m_isRefused = true;
        loadingDidFail(
            m_kind == Kind::CherryPick
                ? text("Cherry-picking multiple revisions containing merge commits is not allowed.")
                : text("Reverting multiple revisions containing merge commits is not allowed."));
        return;
    }
    if (m_commitLabel && m_form && commits.size() == 1) {
        m_commitLabel->setText(
            QStringLiteral("%1 %2").arg(commits.first().shortCommitHash(), commits.first().subject()));
        m_form->setRowVisible(m_commitLabel, true);
    }
    // Several commits with a merge among them have been turned away above. An empty answer gives
    // no parents and ends the loading like an ordinary commit.
    const QStringList parents = commits.isEmpty() ? QStringList() : commits.last().parentCommitHashes();
    // A root commit has no parent and an ordinary one has a single parent, so there is nothing to
    // choose. The empty list leaves the mainline row hidden.
    if (parents.size() < 2) {
        parentCommitsDidLoad({});
        return;
    }
    const QPointer<VLApplyRevisionsDialogueViewController> weakSelf(this);
    // m_isLoadingCommits stays true through this second load, so a merge commit cannot be
    // submitted before its parents are listed.
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadSingleCommitsForRevisions(
            parents, [weakSelf](const QList<VLGitCommit>& parentCommits, const ErrorPtr& error) {
                MainQueue::async([weakSelf, parentCommits, error] {
                    if (!weakSelf)
                        return;
                    if (error)
                        weakSelf->loadingDidFail(text("Could not load merge commit information"));
                    else
                        weakSelf->parentCommitsDidLoad(parentCommits);
                });
            });
}

void VLApplyRevisionsDialogueViewController::parentCommitsDidLoad(const QList<VLGitCommit>& parents)
{
    m_isLoadingCommits = false;
    setProgressMessage({});
    if (m_mainlineField) {
        m_mainlineField->clear();
        // mainlineParentNumber derives the number from an entry's position, so the entries must
        // keep the order of the commit's parents. The first one added becomes current, which makes
        // parent 1 the initial choice.
        for (const VLGitCommit& parent : parents)
            m_mainlineField->addItem(QStringLiteral("%1 %2").arg(parent.shortCommitHash(), parent.subject()));
        m_mainlineField->setEnabled(parents.size() > 1);
        if (m_form && parents.size() > 1)
            m_form->setRowVisible(m_mainlineField, true);
    }
    // The sheet fits what it shows now: a window takes no height of its wrapped lines by itself
    // when the row comes, and keeps the height of the loading line once that goes.
    if (m_form && m_form->parentWidget() && m_form->parentWidget()->window()->isVisible())
        m_form->parentWidget()->window()->adjustSize();
    validatesSubmitButtonDidChange();
}

// Ends the loading state for failed loads and for the refusal alike. The flag is cleared before
// the button is validated, so that afterwards only a refusal or an empty list holds it back.
void VLApplyRevisionsDialogueViewController::loadingDidFail(const QString& message)
{
    m_isLoadingCommits = false;
    setProgressMessage({});
    setErrorMessage(message);
    validatesSubmitButtonDidChange();
}

// Needs the content view, since it reads the boxes directly. updateOptionStates clears
// fast-forward whenever commit is off, so that pair is not stored from here. Nothing can fail, so
// the error argument is unused.
bool VLApplyRevisionsDialogueViewController::submitDialogue(ErrorPtr*)
{
    if (m_kind == Kind::CherryPick) {
        setDefault(VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit,
                   m_autoCommitBox->isChecked());
        setDefault(VLUserDefaultsDialogueOptionCherryPickUseFastForward, m_fastForwardBox->isChecked());
    } else {
        setDefault(VLUserDefaultsDialogueOptionRevertAlwaysGenerateMergeCommit, m_autoCommitBox->isChecked());
    }
    return true;
}
