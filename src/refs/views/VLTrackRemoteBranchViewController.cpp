/*
 * Provides the form for creating a local branch from a remote one: a list of remote branches, a
 * name field and a checkout box. Loading the view picks a starting branch and fills in its local
 * name; from then on every change runs validateInput(), which stores the verdict and the error
 * text. The dialogue reads the outcome through the getters, and this code does not create the
 * branch itself.
 */
#include "VLTrackRemoteBranchViewController.h"

#include "VLGitBranch.h"
#include "VLGitCreateBranchActionValidator.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLTrackRemoteBranchViewController", source);
}

} // namespace

// The repository must not be null, since the branch list is read from it in the initializers. The
// list is read this once, so its indexes keep matching the pop-up's rows.
VLTrackRemoteBranchViewController::VLTrackRemoteBranchViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_remoteBranches(m_repository->allRemoteBranchesSortedByRelevance())
{
    setMessageTitle(text("Track Remote Branch"));
    setMessageText(text("Creates a new branch that tracks the selected remote branch."));
    setSubmitButtonTitle(text("Create"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
}

std::shared_ptr<VLGitRemoteBranch> VLTrackRemoteBranchViewController::selectedRemoteBranch() const
{
    return m_selectedRemoteBranch;
}

// Only stores the choice. Call it before the content view is loaded, because the pop-up and the
// name field take it over there.
void VLTrackRemoteBranchViewController::setSelectedRemoteBranch(
    const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
{
    m_selectedRemoteBranch = remoteBranch;
}

// Empty until the content view exists. Surrounding spaces are dropped, so " topic " gives "topic"
// and a name of spaces counts as empty.
QString VLTrackRemoteBranchViewController::refName() const
{
    return m_refNameField ? m_refNameField->text().trimmed() : QString();
}

bool VLTrackRemoteBranchViewController::checksOutBranch() const
{
    return m_checkOutBranchCheckbox && m_checkOutBranchCheckbox->isChecked();
}

bool VLTrackRemoteBranchViewController::validatesSubmitButton() const
{
    return m_isInputValid;
}

QWidget* VLTrackRemoteBranchViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_remoteBranchPopUp = new QComboBox(view);
    m_remoteBranchPopUp->setObjectName(QStringLiteral("remoteBranchPopUp"));
    for (const auto& remoteBranch : m_remoteBranches)
        m_remoteBranchPopUp->addItem(remoteBranch->refName());
    layout->addRow(text("Remote branch:"), m_remoteBranchPopUp);
    m_refNameField = new QLineEdit(view);
    m_refNameField->setObjectName(QStringLiteral("refNameField"));
    layout->addRow(text("Branch name:"), m_refNameField);
    m_checkOutBranchCheckbox = new QCheckBox(text("Check out the new branch"), view);
    m_checkOutBranchCheckbox->setObjectName(QStringLiteral("checkOutBranchCheckbox"));
    layout->addRow(QString(), m_checkOutBranchCheckbox);
    // Runs before the signals are connected, so the initial values do not trigger the handlers;
    // the call at the end validates them once.
    updateSelection();
    connect(m_remoteBranchPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The selection is set before the text, because setText() can run validateInput() through
        // textChanged. Picking another branch replaces a name already typed.
        m_selectedRemoteBranch = index >= 0 ? m_remoteBranches.value(index) : nullptr;
        if (m_selectedRemoteBranch)
            m_refNameField->setText(m_selectedRemoteBranch->localRefName());
        // Still needed after setText(): if both branches have the same local name, textChanged is
        // not emitted although the starting revision is a different one.
        validateInput();
    });
    connect(m_refNameField, &QLineEdit::textChanged, this, [this] { validateInput(); });
    validateInput();
    return view;
}

void VLTrackRemoteBranchViewController::updateSelection()
{
    if (m_remoteBranches.isEmpty())
        return;
    // A branch set beforehand wins, then the one the head branch tracks, then the first in order
    // of relevance.
    if (!m_selectedRemoteBranch) {
        const auto head = m_repository->headBranch();
        const auto tracked = head ? head->VLGitRef::trackedRef() : nullptr;
        for (const auto& remoteBranch : m_remoteBranches)
            if (tracked && remoteBranch->fullRefName() == tracked->fullRefName())
                m_selectedRemoteBranch = remoteBranch;
        if (!m_selectedRemoteBranch)
            m_selectedRemoteBranch = m_remoteBranches.first();
    }
    m_remoteBranchPopUp->setCurrentIndex(int(m_remoteBranches.indexOf(m_selectedRemoteBranch)));
    m_refNameField->setText(m_selectedRemoteBranch->localRefName());
}

void VLTrackRemoteBranchViewController::validateInput()
{
    ErrorPtr error;
    if (m_remoteBranches.isEmpty()) {
        m_isInputValid = false;
        setErrorMessage(text("This repository has no remotes yet"));
        validatesSubmitButtonDidChange();
        return;
    }
    // An empty name disables the submit button without a message, because error stays null.
    if (refName().isEmpty() || !m_selectedRemoteBranch) {
        m_isInputValid = false;
    } else {
        VLGitCreateBranchActionValidator validator(m_repository);
        validator.refName = refName();
        validator.startingRevision = m_selectedRemoteBranch->refName();
        m_isInputValid = validator.validate(&error);
    }
    // An empty string clears the message of an earlier failed check.
    setErrorMessage(error ? error->localizedFailureReason() : QString());
    // Comes after m_isInputValid is set, as validatesSubmitButton() returns that field.
    validatesSubmitButtonDidChange();
}
