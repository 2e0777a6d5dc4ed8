/*
 * Runs a dialog that takes a new name for a submodule. The field starts with the current name, and
 * each edit calls validateName(), which asks the rename validator and then the naming rules. The
 * outcome is kept in m_isNameValid for the submit button, and a refusal is shown as the error
 * message.
 */
#include "VLRenameSubmoduleViewController.h"

#include "VLGitRenameSubmoduleActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "ZODivRef.h"
#include "ZODivSubmoduleHelper.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLRenameSubmoduleViewController", source);
}

} // namespace

VLRenameSubmoduleViewController::VLRenameSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                                                 std::shared_ptr<VLGitSubmodule> submodule,
                                                                 QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_submodule(std::move(submodule))
{
    setMessageTitle(text("Rename Submodule"));
    setMessageText(text("Changes the submodule's name."));
    setSubmitButtonTitle(text("Rename"));
    setShowsContentView(true);
}

QString VLRenameSubmoduleViewController::destinationName() const
{
    // Falls back to the current name while no field exists, which requires a submodule that is not
    // null.
    return m_nameField ? m_nameField->text().trimmed() : m_submodule->name();
}

QWidget* VLRenameSubmoduleViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_nameField = new QLineEdit(m_submodule->name(), view);
    m_nameField->setObjectName(QStringLiteral("destinationNameField"));
    m_nameField->selectAll();
    // Connected after the field got its first text, so opening the dialog runs no validation and
    // the button stays disabled until an edit passes.
    connect(m_nameField, &QLineEdit::textChanged, this, [this] { validateName(); });
    layout->addRow(text("New name:"), m_nameField);
    return view;
}

void VLRenameSubmoduleViewController::validateName()
{
    const QString name = destinationName();
    QString reason;
    // The validator knows the taken names and the states that refuse a rename.
    VLGitRenameSubmoduleActionValidator validator(m_repository);
    validator.submodule = m_submodule;
    validator.destinationName = name;
    ErrorPtr error;
    const bool accepted = validator.validate(&error);
    // Cleared on each run, so a name that was valid a keystroke ago can't stay submittable.
    m_isNameValid = false;
    if (name.isEmpty() || name == m_submodule->name()) {
        // Nothing typed yet, or nothing would change: no complaint.
    } else if (!accepted && error) {
        // The validator's reason wins over the general text below when a name breaks both.
        reason = error->localizedFailureReason();
    } else if (!ZODivRef::isValidRefName(name) || !ZODivSubmoduleHelper::isAcceptableSubmoduleName(name)) {
        // Both rules must hold: a name that is a valid ref name is still refused when the
        // submodule helper rejects it.
        reason = text("The name may not hold spaces, “..”, or characters such as “~”, “^”, “:” or “\\”.");
    } else {
        m_isNameValid = true;
    }
    setErrorMessage(reason);
    validatesSubmitButtonDidChange();
}
