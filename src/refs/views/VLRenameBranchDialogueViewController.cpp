/*
 * Asks for a branch's new name and enables the submit button only while that name is acceptable.
 * Each edit runs validateName, which stores the verdict, sets or clears the error text and
 * announces the change; validatesSubmitButton just returns the stored verdict.
 */
#include "VLRenameBranchDialogueViewController.h"

#include "VLGitBranch.h"
#include "VLGitRenameBranchActionValidator.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLRenameBranchDialogueViewController", source);
}

} // namespace

VLRenameBranchDialogueViewController::VLRenameBranchDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, std::shared_ptr<VLGitBranch> branch, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_branch(std::move(branch))
{
    setMessageTitle(text("Rename Branch"));
    setMessageText(text("Enter a new name for this branch."));
    setSubmitButtonTitle(text("Rename"));
    setShowsContentView(true);
}

QString VLRenameBranchDialogueViewController::theNewName() const
{
    // Surrounding spaces are dropped, so " topic " gives "topic". Until the content view has made
    // the field, the current name stands in.
    return m_nameField ? m_nameField->text().trimmed() : m_branch->refName();
}

bool VLRenameBranchDialogueViewController::validatesSubmitButton() const
{
    return m_isNameValid;
}

void VLRenameBranchDialogueViewController::validateName()
{
    const QString name = theNewName();
    ErrorPtr error;
    // An empty or unchanged name disables the button without an error text, as the validator is
    // not asked.
    if (name.isEmpty() || name == m_branch->refName()) {
        m_isNameValid = false;
    } else {
        VLGitRenameBranchActionValidator validator(m_repository);
        validator.branch = m_branch;
        validator.theNewRefName = name;
        m_isNameValid = validator.validate(&error);
    }
    // With no error the text is set to empty, which clears the reason left by an earlier edit.
    setErrorMessage(error ? error->localizedFailureReason() : QString());
    validatesSubmitButtonDidChange();
}

QWidget* VLRenameBranchDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_nameField = new QLineEdit(m_branch->refName(), view);
    m_nameField->setObjectName(QStringLiteral("newNameField"));
    m_nameField->selectAll();
    // Connected after the field got its preset text, so validation first runs on the user's own
    // edit and the button starts disabled.
    connect(m_nameField, &QLineEdit::textChanged, this, [this] { validateName(); });
    layout->addRow(text("New name:"), m_nameField);
    return view;
}
