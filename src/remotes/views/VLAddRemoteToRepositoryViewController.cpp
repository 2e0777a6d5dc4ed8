/*
 * Puts a name field above the URL and checks the name before the remote can be added. Each edit is
 * copied into m_remoteName and reported through fieldsDidChange(); validatesFields() then judges
 * that copy, not the widget.
 */
#include "VLAddRemoteToRepositoryViewController.h"

#include "VLGitRemoteNameInputValidator.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLAddRemoteToRepositoryViewController", source);
}

} // namespace

VLAddRemoteToRepositoryViewController::VLAddRemoteToRepositoryViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLRemoteConnectionDialogueViewController(std::move(repository), parent)
{
    setMessageTitle(text("Add Remote Repository"));
    setMessageText(text("Enter the name and repository URL for the remote you want to connect."));
    setSubmitButtonTitle(text("Add Remote"));
}

void VLAddRemoteToRepositoryViewController::addFieldsAboveURL(QFormLayout& layout)
{
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("remoteNameField"));
    // textEdited fires for the user's typing only: a setText() on this field would leave
    // m_remoteName behind.
    connect(field, &QLineEdit::textEdited, this, [this](const QString& name) {
        m_remoteName = name;
        fieldsDidChange();
    });
    layout.addRow(text("Name:"), field);
}

bool VLAddRemoteToRepositoryViewController::validatesFields(QString* reason) const
{
    VLGitRemoteNameInputValidator validator(repository());
    validator.remoteName = m_remoteName;
    ErrorPtr error;
    if (validator.validate(&error))
        return true;
    // A refusal without an error object leaves the caller's reason as it was; the result is still
    // false.
    if (error)
        *reason = error->localizedFailureReason();
    return false;
}
