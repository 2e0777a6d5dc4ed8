/*
 * Asks for the remote and the branch name under which a revision is to be pushed, and offers a
 * name when the revision is itself a branch. The revision must be set before loading, since
 * loadContentView shows it and derives the name from it. viewDidLoad validates that first state,
 * and later changes of remote or name validate again, leaving the result in m_canSubmit.
 */
#include "VLPushRevisionDialogueViewController.h"

#include "VLGitActionValidator.h"
#include "VLGitBranch.h"
#include "VLGitPushTarget.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLRemotePopUp.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLPushRevisionDialogueViewController", source);
}

} // namespace

VLPushRevisionDialogueViewController::VLPushRevisionDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_remotes(m_repository->allRemotesSortedByRelevance())
{
    setMessageTitle(text("Push Revision"));
    setMessageText(text("Pushes the revision to a branch of the chosen remote repository."));
    setSubmitButtonTitle(text("Push"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/push/mac"));
    setShowsContentView(true);
}

QString VLPushRevisionDialogueViewController::refName() const
{
    // Surrounding spaces are dropped here, so validation sees the same name as a caller.
    return m_refNameField ? m_refNameField->text().trimmed() : QString();
}

QWidget* VLPushRevisionDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    view->setMinimumWidth(380);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* revisionLabel = new QLabel(m_revision, view);
    revisionLabel->setObjectName(QStringLiteral("revisionLabel"));
    revisionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addRow(text("Revision:"), revisionLabel);
    m_remotePopUp = new VLRemotePopUp(m_remotes, nullptr, view);
    // No remote is preset, so the initial one is whatever the pop-up selected.
    m_remote = m_remotePopUp->selectedRemote();
    layout->addRow(text("Remote:"), m_remotePopUp);
    m_refNameField = new QLineEdit(view);
    m_refNameField->setObjectName(QStringLiteral("refNameField"));
    // Set before textChanged is connected; viewDidLoad validates this initial name.
    m_refNameField->setText(branchNameOnRemote());
    layout->addRow(text("Remote branch name:"), m_refNameField);
    connect(m_remotePopUp, &VLRemotePopUp::selectedRemoteChanged, this, [this] {
        m_remote = m_remotePopUp->selectedRemote();
        updateValidation();
    });
    connect(m_refNameField, &QLineEdit::textChanged, this, [this] { updateValidation(); });
    return view;
}

// Returns an empty name for a revision that is not a branch, or for a detached one, so the user
// has to type it. Otherwise the first target that is preferred or tracked supplies the name, and
// without such a target the branch's own name is used.
QString VLPushRevisionDialogueViewController::branchNameOnRemote() const
{
    const auto branch = m_repository->branchForRefName(m_revision);
    if (!branch || branch->isDetached())
        return {};
    // The sheet names the destination for the user to read, so the upstream of another name is
    // offered too, where a plain push follows git's push.default.
    for (const VLGitPushTarget& target : VLGitPushTarget::allPushTargetsForBranch(*m_repository, *branch)) {
        const QString destination = target.pushRefSpec();
        const bool isDestination =
            target.isPreferredPushTarget() ||
            (target.ref() && VLGitPushTarget::branchIsTrackingRef(*branch, *target.ref()));
        // The prefix has 11 characters: refs/heads/topic becomes topic. Destinations outside
        // refs/heads/ are passed over and the search goes on.
        if (isDestination && target.remote() && destination.startsWith(u"refs/heads/"))
            return destination.mid(11);
    }
    return branch->refName();
}

void VLPushRevisionDialogueViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    updateValidation();
}

void VLPushRevisionDialogueViewController::updateValidation()
{
    QString message;
    ErrorPtr error;
    // An empty name is not reported as an error, yet it keeps the button disabled. The missing
    // remote is reported first, as no name could make up for it.
    const QString name = refName();
    if (m_remotes.isEmpty())
        message = text("This repository has no remotes yet");
    else if (!name.isEmpty() && !VLGitActionValidator(m_repository).validateBranchName(name, &error))
        message = error ? error->localizedFailureReason() : QString();
    m_canSubmit = message.isEmpty() && !name.isEmpty() && m_remote && !m_revision.isEmpty();
    setErrorMessage(message);
    validatesSubmitButtonDidChange();
}
