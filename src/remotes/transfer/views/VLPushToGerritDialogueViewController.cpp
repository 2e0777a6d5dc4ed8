/*
 * Builds the form for pushing a revision to a review ref and keeps the submit button in step with
 * what the form holds. The constructor reads the refs and remotes once, loadContentView fills in
 * missing defaults, creates the controls and connects them, and viewDidLoad runs the first
 * validation. Later changes of a control go through updateValidation, which stores the verdict in
 * m_canSubmit and shows the message. revision() and refName() read the controls while these exist
 * and the stored strings before that.
 */
#include "VLPushToGerritDialogueViewController.h"

#include "VLGitBranch.h"
#include "VLGitPushToGerritRemoteActionValidator.h"
#include "VLGitRef.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLRemotePopUp.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

// A free function has no tr(), so the class name is given as the translation context.
QString text(const char* source)
{
    return QApplication::translate("VLPushToGerritDialogueViewController", source);
}

// A git-svn remote takes no review: a push there commits to Subversion.
QList<std::shared_ptr<VLGitRemote>> gitRemotes(const VLGitRepository& repository)
{
    // Removing keeps the order of relevance, which matters because the pop-up falls back to the
    // first remote left.
    QList<std::shared_ptr<VLGitRemote>> remotes = repository.allRemotesSortedByRelevance();
    remotes.removeIf([](const std::shared_ptr<VLGitRemote>& remote) { return remote->isSVNRemote(); });
    return remotes;
}

} // namespace

// The refs and remotes are read through m_repository, which is declared before them and so already
// set; the parameter is empty after the move.
VLPushToGerritDialogueViewController::VLPushToGerritDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_refs(m_repository->allRefsSortedByRelevance())
    , m_remotes(gitRemotes(*m_repository))
{
    setMessageTitle(text("Push to Gerrit Code Review"));
    setMessageText(
        text("Pushes the chosen local branch to the selected Gerrit remote repository. The entered "
             "review branch name is pushed as “refs/for/<Review Branch>”."));
    setSubmitButtonTitle(text("Push to Gerrit"));
    setHelpPath(QStringLiteral("integration/gerrit/mac"));
    setShowsContentView(true);
}

QString VLPushToGerritDialogueViewController::revision() const
{
    return (m_revisionPopUp ? m_revisionPopUp->currentText() : m_revision).trimmed();
}

QString VLPushToGerritDialogueViewController::refName() const
{
    return (m_refNameField ? m_refNameField->text() : m_refName).trimmed();
}

QString VLPushToGerritDialogueViewController::pushRefSpec() const
{
    const QString source = revision();
    const QString name = refName();
    if (source.isEmpty() || name.isEmpty())
        return {};
    // "topic" and "main" give "topic:refs/for/main". Both values go into one arg() call, so a "%2"
    // inside the revision is not replaced in turn.
    return QStringLiteral("%1:refs/for/%2").arg(source, name);
}

QWidget* VLPushToGerritDialogueViewController::loadContentView()
{
    // Comes first because the controls below take their initial text from m_revision and
    // m_refName.
    updateRefNamePreselection();
    auto* view = new QWidget;
    view->setMinimumWidth(420);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_revisionPopUp = new QComboBox(view);
    m_revisionPopUp->setObjectName(QStringLiteral("revisionPopUp"));
    m_revisionPopUp->setEditable(true);
    for (const auto& ref : m_refs)
        m_revisionPopUp->addItem(ref->revision());
    // Adding items selects the first ref; this puts the wanted revision in its place, even a
    // commit hash that is not in the list.
    m_revisionPopUp->setCurrentText(m_revision);
    layout->addRow(text("Revision:"), m_revisionPopUp);
    m_remotePopUp = new VLRemotePopUp(m_remotes, m_remote, view);
    // Read back because the pop-up selects the first remote when m_remote is null or not listed;
    // remote() must match what is shown.
    m_remote = m_remotePopUp->selectedRemote();
    layout->addRow(text("Remote:"), m_remotePopUp);
    m_refNameField = new QLineEdit(m_refName, view);
    m_refNameField->setObjectName(QStringLiteral("refNameField"));
    layout->addRow(text("Review branch:"), m_refNameField);
    // Connected after the initial values are set, so filling the form does not validate it half
    // built.
    connect(m_revisionPopUp, &QComboBox::currentTextChanged, this, [this] { updateValidation(); });
    connect(m_remotePopUp, &VLRemotePopUp::selectedRemoteChanged, this, [this] {
        m_remote = m_remotePopUp->selectedRemote();
        updateValidation();
    });
    connect(m_refNameField, &QLineEdit::textChanged, this, [this] { updateValidation(); });
    return view;
}

void VLPushToGerritDialogueViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    updateValidation();
}

void VLPushToGerritDialogueViewController::updateRefNamePreselection()
{
    // Without a head branch both strings stay empty, and so the submit button stays off.
    if (m_revision.isEmpty()) {
        if (const auto head = m_repository->headBranch())
            m_revision = head->isDetached() ? head->commitHash() : head->refName();
    }
    if (m_refName.isEmpty())
        m_refName = m_revision;
}

void VLPushToGerritDialogueViewController::updateValidation()
{
    // An empty revision or review name leaves the button off without a message, so an unfinished
    // form shows no error.
    QString message;
    bool canSubmit = false;
    if (m_remotes.isEmpty()) {
        message = text("This repository has no remotes to push to");
    } else if (!revision().isEmpty() && !refName().isEmpty()) {
        // What is typed goes to git as a refspec: it must name a revision, not an option or a
        // forced update, and the review name must be one git takes.
        VLGitPushToGerritRemoteActionValidator validator(m_repository);
        validator.setRevision(revision());
        validator.setRemote(m_remote);
        validator.setRefName(refName());
        ErrorPtr error;
        canSubmit = validator.validate(&error);
        if (error)
            message = error->localizedFailureReason();
    }
    // Stored before the notification below, so that whoever then asks validatesSubmitButton() gets
    // the new verdict.
    m_canSubmit = canSubmit;
    setErrorMessage(message);
    validatesSubmitButtonDidChange();
}
