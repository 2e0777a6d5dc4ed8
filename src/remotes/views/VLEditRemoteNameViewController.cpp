/*
 * Runs the rename sheet around one text field, preset to the remote's current name. Each change of
 * the text runs validateName(), which stores its verdict in m_isNameValid, shows or clears the
 * reason and announces that the submit button may have changed; validatesSubmitButton() then only
 * reports the stored verdict.
 */
#include "VLEditRemoteNameViewController.h"

#include "VLGitRemote.h"
#include "VLGitRemoteNameInputValidator.h"

#include <QFormLayout>
#include <QLineEdit>

VLEditRemoteNameViewController::VLEditRemoteNameViewController(std::shared_ptr<VLGitRepository> repository,
                                                               std::shared_ptr<VLGitRemote> remote,
                                                               QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_remote(std::move(remote))
    , m_oldName(m_remote->name())
{
    setMessageTitle(tr("Rename Remote"));
    setMessageText(tr("Enter a new name for the remote “%1”.").arg(m_oldName));
    setSubmitButtonTitle(tr("Rename"));
    setShowsContentView(true);
}

QString VLEditRemoteNameViewController::theNewName() const
{
    // Without a field, as before loadContentView() has run, the old name stands in, which counts
    // as unchanged.
    return m_nameField ? m_nameField->text().trimmed() : m_oldName;
}

bool VLEditRemoteNameViewController::validatesSubmitButton() const
{
    return m_isNameValid;
}

void VLEditRemoteNameViewController::validateName()
{
    ErrorPtr error;
    // The name it has is no new name, and no error either.
    if (theNewName() == m_oldName) {
        // The comparison uses the trimmed text, so “origin” with a space after it is still the old
        // name.
        m_isNameValid = false;
    } else {
        VLGitRemoteNameInputValidator validator(m_repository);
        validator.remoteName = theNewName();
        m_isNameValid = validator.validate(&error);
    }
    // With no error set, the empty string clears the reason left by an earlier attempt.
    setErrorMessage(error ? error->localizedFailureReason() : QString());
    validatesSubmitButtonDidChange();
}

QWidget* VLEditRemoteNameViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_nameField = new QLineEdit(m_oldName, view);
    m_nameField->setObjectName(QStringLiteral("remoteNameField"));
    m_nameField->selectAll();
    // Connected after the preset text is in place, so opening the sheet validates nothing and
    // m_isNameValid keeps its initial false until the first edit.
    connect(m_nameField, &QLineEdit::textChanged, this, [this] { validateName(); });
    layout->addRow(tr("Name:"), m_nameField);
    return view;
}
