#include "VLAddSubmoduleViewController.h"

#include "VLGitPathHelpers.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLAddSubmoduleViewController", source);
}

} // namespace

VLAddSubmoduleViewController::VLAddSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                                           QObject* parent)
    : VLRemoteConnectionDialogueViewController(std::move(repository), parent)
{
    setMessageTitle(text("Add Submodule"));
    setMessageText(
        text("Enter the path of the new submodule and the URL of the repository to clone into it."));
    setSubmitButtonTitle(text("Add Submodule"));
}

QString VLAddSubmoduleViewController::submodulePath() const
{
    return QDir::cleanPath(m_path.trimmed());
}

void VLAddSubmoduleViewController::addFieldsAboveURL(QFormLayout& layout)
{
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("submodulePathField"));
    field->setPlaceholderText(text("path/in/repository"));
    connect(field, &QLineEdit::textEdited, this, [this](const QString& path) {
        m_path = path;
        fieldsDidChange();
    });
    layout.addRow(text("Path:"), field);
}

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
    if (path.startsWith(u'-') || QDir::isAbsolutePath(path) || !absolutePath ||
        VLGitPathHelpers::normalizedPath(*absolutePath) ==
            VLGitPathHelpers::normalizedPath(repository()->fileURL().toLocalFile())) {
        *reason = text("The path must name a folder inside the repository.");
        return false;
    }
    if (repository()->submoduleForPath(path)) {
        *reason = text("A submodule already exists at this path.");
        return false;
    }
    return true;
}
