#include "VLRenameRemoteBranchViewController.h"

#include "VLGitRemoteBranch.h"
#include "VLGitRenameRemoteBranchActionValidator.h"

#include <QFormLayout>
#include <QLineEdit>

VLRenameRemoteBranchViewController::VLRenameRemoteBranchViewController(
    std::shared_ptr<VLGitRepository> repository, std::shared_ptr<VLGitRemoteBranch> remoteBranch,
    QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_remoteBranch(std::move(remoteBranch))
    , m_oldName(m_remoteBranch->localRefName())
{
    setMessageTitle(tr("Rename Remote Branch"));
    setMessageText(tr("Enter a new name for this remote branch."));
    setSubmitButtonTitle(tr("Rename"));
    setShowsContentView(true);
}

QString VLRenameRemoteBranchViewController::theNewName() const
{
    return m_nameField ? m_nameField->text().trimmed() : m_oldName;
}

bool VLRenameRemoteBranchViewController::validatesSubmitButton() const
{
    return m_isNameValid;
}

void VLRenameRemoteBranchViewController::validateName()
{
    const QString name = theNewName();
    ErrorPtr error;
    if (name.isEmpty() ||
        name.normalized(QString::NormalizationForm_C) == m_oldName.normalized(QString::NormalizationForm_C)) {
        m_isNameValid = false;
    } else {
        VLGitRenameRemoteBranchActionValidator validator(m_repository);
        validator.remoteBranch = m_remoteBranch;
        validator.theNewRefName = name;
        m_isNameValid = validator.validate(&error);
    }
    setErrorMessage(error ? error->localizedFailureReason() : QString());
    validatesSubmitButtonDidChange();
}

QWidget* VLRenameRemoteBranchViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_nameField = new QLineEdit(m_oldName, view);
    m_nameField->setObjectName(QStringLiteral("newNameField"));
    m_nameField->selectAll();
    connect(m_nameField, &QLineEdit::textChanged, this, [this] { validateName(); });
    layout->addRow(tr("New name:"), m_nameField);
    return view;
}
