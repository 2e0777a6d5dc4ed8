/*
 * Collects what is needed to publish a local branch: the branch, the remote, the name on the
 * remote and whether to track it. Until the view is loaded the preset values answer for the
 * controls; afterwards the controls do. Every change of branch, remote or name ends in
 * updateValidation, which sets the error message and the submit state together. A Subversion
 * remote also disables tracking, while the user's own choice is kept for when a Git remote is
 * selected again.
 */
#include "VLPublishBranchViewController.h"

#include "VLGitBranch.h"
#include "VLGitPublishBranchActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLRemotePopUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLPublishBranchViewController", source);
}

} // namespace

VLPublishBranchViewController::VLPublishBranchViewController(std::shared_ptr<VLGitRepository> repository,
                                                             QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_branches(m_repository->allBranchesSortedByName())
    , m_remotes(m_repository->allRemotesSortedByRelevance())
{
    setMessageTitle(text("Publish Branch"));
    setMessageText(
        text("Creates a new branch on the selected remote repository. The chosen local branch is used "
             "as the new remote branch's starting point."));
    setSubmitButtonTitle(text("Publish Branch"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/publish-branch/mac"));
    setShowsContentView(true);
}

// Sets the branch and the preset name together; null clears both. It does not touch the controls,
// so it takes full effect only before the view is loaded.
void VLPublishBranchViewController::setSelectedBranch(const std::shared_ptr<VLGitBranch>& branch)
{
    m_selectedBranch = branch;
    m_presetBranchName = branch ? branch->refName() : QString();
}

// Trims the field, so a name of spaces alone counts as empty in updateValidation.
QString VLPublishBranchViewController::branchName() const
{
    return m_branchNameField ? m_branchNameField->text().trimmed() : m_presetBranchName;
}

bool VLPublishBranchViewController::tracksBranch() const
{
    return !m_trackCheckbox || m_trackCheckbox->isChecked();
}

QWidget* VLPublishBranchViewController::loadContentView()
{
    // With no branch set beforehand the last one by name is used. Going through setSelectedBranch
    // also fills the preset name that the field starts with.
    if (!m_selectedBranch && !m_branches.isEmpty())
        setSelectedBranch(m_branches.last());
    auto* view = new QWidget;
    view->setMinimumWidth(380);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_branchPopUp = new QComboBox(view);
    m_branchPopUp->setObjectName(QStringLiteral("branchPopUp"));
    for (const auto& branch : m_branches)
        m_branchPopUp->addItem(branch->refName());
    m_branchPopUp->setCurrentIndex(int(m_branches.indexOf(m_selectedBranch)));
    layout->addRow(text("Branch:"), m_branchPopUp);
    m_remotePopUp = new VLRemotePopUp(m_remotes, m_selectedRemote, view);
    // Reads the selection back so that the member and the pop-up agree from the start.
    m_selectedRemote = m_remotePopUp->selectedRemote();
    layout->addRow(text("Remote:"), m_remotePopUp);
    m_branchNameField = new QLineEdit(m_presetBranchName, view);
    m_branchNameField->setObjectName(QStringLiteral("branchNameField"));
    layout->addRow(text("Remote branch name:"), m_branchNameField);
    m_trackCheckbox = new QCheckBox(text("Track remote branch"), view);
    m_trackCheckbox->setObjectName(QStringLiteral("trackCheckbox"));
    m_trackCheckbox->setChecked(true);
    layout->addRow(QString(), m_trackCheckbox);
    connect(m_trackCheckbox, &QCheckBox::toggled, this, [this](bool checked) {
        // updateTrackingState disables the box before it clears it for a Subversion remote. That
        // programmatic change is ignored here, so m_tracksChosen keeps what the user chose.
        if (m_trackCheckbox->isEnabled())
            m_tracksChosen = checked;
    });
    connect(m_branchPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Must be read before the selection changes. With main selected and "main" in the field,
        // switching to dev writes "dev"; had the user typed "release", it would stay.
        const QString previousName = m_selectedBranch ? m_selectedBranch->refName() : QString();
        m_selectedBranch = m_branches.value(index);
        // The name follows the branch until the user types one of their own.
        if (m_selectedBranch && branchName() == previousName)
            m_branchNameField->setText(m_selectedBranch->refName());
        updateValidation();
    });
    connect(m_remotePopUp, &VLRemotePopUp::selectedRemoteChanged, this, [this] {
        m_selectedRemote = m_remotePopUp->selectedRemote();
        updateTrackingState();
        updateValidation();
    });
    connect(m_branchNameField, &QLineEdit::textChanged, this, [this] { updateValidation(); });
    updateTrackingState();
    return view;
}

// Uses the check box without a null check, so it may run only once loadContentView has created it.
void VLPublishBranchViewController::updateTrackingState()
{
    // git-svn binds a branch to the Subversion branch its history came from: a branch published
    // there stays bound to the one it was made from, and its commits would go there.
    const bool isSVN = m_selectedRemote && m_selectedRemote->isSVNRemote();
    // Has to come before setChecked: the toggled handler tells the user's clicks from this change
    // by whether the box is enabled.
    m_trackCheckbox->setEnabled(!isSVN);
    m_trackCheckbox->setChecked(!isSVN && m_tracksChosen);
}

// Requires a selected remote. For the name "topic", a Git remote called origin gives
// refs/remotes/origin/topic, and so does the Subversion prefix "origin/", which brings its own
// slash; an empty prefix gives refs/remotes/topic. Passing both parts to one arg() call keeps a
// "%1" or "%2" inside a name from being replaced.
QString VLPublishBranchViewController::remoteTrackingRefName(const QString& name) const
{
    // git-svn names its branches after its prefix ("origin/"), not after the remote.
    return m_selectedRemote->isSVNRemote()
               ? QStringLiteral("refs/remotes/%1%2").arg(m_selectedRemote->svnPrefix(), name)
               : QStringLiteral("refs/remotes/%1/%2").arg(m_selectedRemote->name(), name);
}

// The first validation runs here, when all the controls exist.
void VLPublishBranchViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    updateValidation();
}

void VLPublishBranchViewController::updateValidation()
{
    QString message;
    bool canSubmit = false;
    const QString name = branchName();
    // The first failing condition decides the message, so general obstacles come before those of
    // the name. The validator is reached only with a branch list, a remote list and a name that
    // are not empty.
    if (m_branches.isEmpty()) {
        message = text("There are no local branches to publish.");
    } else if (m_remotes.isEmpty()) {
        message = text("There are no remotes to publish branches on.");
    } else if (name.isEmpty()) {
        // A blank name only keeps the button off.
    } else if (m_selectedRemote &&
               m_selectedRemote->remoteBranchForFullRefName(remoteTrackingRefName(name))) {
        message = text("A branch with this name already exists on the remote.");
    } else {
        VLGitPublishBranchActionValidator validator(m_repository);
        validator.setBranch(m_selectedBranch);
        validator.setRefName(name);
        ErrorPtr error;
        // Passing the validator is not enough: a remote must be selected as well.
        if (validator.validate(&error))
            canSubmit = m_selectedRemote != nullptr;
        else
            message = error ? error->localizedFailureReason() : QString();
    }
    // Stored before the notification below, so that the button is judged by the new result. The
    // message is passed on even when empty, to replace one left from an earlier input.
    m_canSubmit = canSubmit;
    setErrorMessage(message);
    validatesSubmitButtonDidChange();
}
