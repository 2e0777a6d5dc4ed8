/*
 * Puts a path field above the URL of the connection dialogue and decides whether the typed or
 * chosen folder can take a new submodule. Typing and the selection controller both end in m_path,
 * followed by fieldsDidChange(). submodulePath() derives the cleaned path from it, and
 * validatesFields() judges that one. Relative URLs are resolved by the model.
 */
#include "VLAddSubmoduleViewController.h"

#include "VLGitPathHelpers.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLSubmodulePathSelectionController.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLAddSubmoduleViewController", source);
}

} // namespace

// The member is initialised from this->repository(), because the parameter was moved into the base
// class and is empty by then.
VLAddSubmoduleViewController::VLAddSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                                           QObject* parent)
    : VLRemoteConnectionDialogueViewController(std::move(repository), parent,
                                               ConnectionCheck::OutsideRepositories)
    , m_pathSelectionController(new VLSubmodulePathSelectionController(this->repository(), this))
{
    setMessageTitle(text("Add Submodule"));
    setMessageText(
        text("Enter the path of the new submodule and the URL of the repository to clone into it."));
    setSubmitButtonTitle(text("Add Submodule"));
}

QString VLAddSubmoduleViewController::submodulePath() const
{
    // " vendor//lib/ " becomes "vendor/lib", and "./" becomes ".", which validatesFields() then
    // refuses as the repository's own folder.
    return QDir::cleanPath(m_path.trimmed());
}

void VLAddSubmoduleViewController::addFieldsAboveURL(QFormLayout& layout)
{
    // Made without a parent, because addRow() below hands it over to the form's widget.
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(row);
    field->setObjectName(QStringLiteral("submodulePathField"));
    field->setPlaceholderText(text("path/in/repository"));
    // textEdited comes only from the user's typing and not from setText(), so a path set by the
    // panel does not run back into the controller.
    connect(field, &QLineEdit::textEdited, this, [this](const QString& path) {
        m_path = path;
        m_pathSelectionController->setDestinationPath(submodulePath());
        fieldsDidChange();
    });
    // Or an empty folder chosen in a panel.
    connect(m_pathSelectionController, &VLSubmodulePathSelectionController::destinationPathChanged, field,
            [this, field](const QString& path) {
                // Since setText() does not emit textEdited, the path and the change have to be
                // passed on by hand here.
                field->setText(path);
                m_path = path;
                fieldsDidChange();
            });
    connect(m_pathSelectionController, &VLSubmodulePathSelectionController::destinationRefused, this,
            [this](const QString& message) { setErrorMessage(message); });
    rowLayout->addWidget(field, 1);
    rowLayout->addWidget(m_pathSelectionController->popUpButton(row));
    layout.addRow(text("Path:"), row);
}

// Writes the reason only when it returns false, and without a null check, so callers must pass a
// string.
bool VLAddSubmoduleViewController::validatesFields(QString* reason) const
{
    const QString path = submodulePath();
    if (m_path.trimmed().isEmpty()) {
        *reason = text("Enter the path of the submodule.");
        return false;
    }
    // git would read a leading "-" as an option; the folder must lie inside the working tree.
    const std::optional<QString> absolutePath =
        VLGitPathHelpers::absolutePathWithRepositoryPath(path, repository()->fileURL().toLocalFile());
    // The optional is tested before it is dereferenced, so the order of these conditions matters.
    // The last one refuses a path such as "." that leads to the repository itself. Both sides are
    // normalised, so that two spellings of one folder compare equal.
    if (path.startsWith(u'-') || QDir::isAbsolutePath(path) || !absolutePath ||
        VLGitPathHelpers::normalizedPath(*absolutePath) ==
            VLGitPathHelpers::normalizedPath(repository()->fileURL().toLocalFile())) {
        *reason = text("The path must name a folder inside the repository.");
        return false;
    }
    // Looks up the cleaned path, so "lib/" finds the submodule at "lib" too.
    if (repository()->submoduleForPath(path)) {
        *reason = text("A submodule already exists at this path.");
        return false;
    }
    return true;
}

QString VLAddSubmoduleViewController::resolvedURLForURL(const QString& url) const
{
    return VLGitSubmodule::resolvedURLForSuperproject(*repository(), url);
}
