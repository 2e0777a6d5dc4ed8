/*
 * Runs a dialog that takes a new path for a submodule and a choice whether to rename it as well.
 * Each edit of the path goes through validatePath(), which combines the move validator, a path
 * rule and a look at the disk into one flag and one message. The rename choice is not held here:
 * the check box writes it to the user defaults, and options() reads it from there.
 */
#include "VLMoveSubmoduleViewController.h"

#include "UserDefaults.h"
#include "VLGitMoveSubmoduleAction.h"
#include "VLGitMoveSubmoduleActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLSubmoduleDefaults.h"
#include "ZODivSubmoduleCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLMoveSubmoduleViewController", source);
}

// Registered as true at start; read so also where it is not registered.
bool renamesAfterMove()
{
    const QVariant value = UserDefaults::standardUserDefaults().value(
        QString::fromLatin1(VLUserDefaultsMoveSubmoduleOptionRename));
    // An unset value would convert to false, so it is tested first and counts as true.
    return !value.isValid() || value.toBool();
}

} // namespace

VLMoveSubmoduleViewController::VLMoveSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                                             std::shared_ptr<VLGitSubmodule> submodule,
                                                             QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_submodule(std::move(submodule))
{
    setMessageTitle(text("Move Submodule"));
    setMessageText(text("Changes the submodule's path in your working copy."));
    setSubmitButtonTitle(text("Move"));
    setShowsContentView(true);
}

QString VLMoveSubmoduleViewController::destinationPath() const
{
    // Cleaning makes different spellings comparable: "libs//foo/" and "libs/bar/../foo" both
    // become "libs/foo". The submodule must not be null, here or in loadContentView().
    return m_pathField ? QDir::cleanPath(m_pathField->text().trimmed()) : m_submodule->path();
}

qint64 VLMoveSubmoduleViewController::options() const
{
    // Reads the stored setting and not the box, so the result is also right before the view is
    // loaded.
    return renamesAfterMove() ? VLGitMoveSubmoduleOptionRename : 0;
}

QWidget* VLMoveSubmoduleViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pathField = new QLineEdit(m_submodule->path(), view);
    m_pathField->setObjectName(QStringLiteral("destinationPathField"));
    m_pathField->selectAll();
    connect(m_pathField, &QLineEdit::textChanged, this, [this] { validatePath(); });
    layout->addRow(text("New path:"), m_pathField);
    m_renameBox = new QCheckBox(text("Rename the submodule after its new path"), view);
    m_renameBox->setObjectName(QStringLiteral("renameBox"));
    // Set before the connection below, so showing the stored choice does not write it back.
    m_renameBox->setChecked(renamesAfterMove());
    connect(m_renameBox, &QCheckBox::toggled, this, [](bool renames) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsMoveSubmoduleOptionRename), renames);
    });
    layout->addRow(QString(), m_renameBox);
    return view;
}

void VLMoveSubmoduleViewController::validatePath()
{
    const QString typed = m_pathField->text().trimmed();
    const QString path = destinationPath();
    QString reason;
    // The validator knows the taken paths and the states that refuse a move.
    VLGitMoveSubmoduleActionValidator validator(m_repository);
    validator.submodule = m_submodule;
    validator.destinationPath = path;
    ErrorPtr error;
    const bool accepted = validator.validate(&error);
    // Cleared first, so that only the last branch, reached when no check objects, can enable the
    // button.
    m_isPathValid = false;
    if (typed.isEmpty() || path == m_submodule->path()) {
        // Nothing typed yet, or nothing would change: no complaint.
    } else if (!ZODivSubmoduleCommand::isAcceptablePath(path)) {
        // Comes before the validator's own reason, so a path outside the repository gets this
        // message even if the validator refused it as well.
        reason = text("The path must name a folder inside the repository.");
    } else if (!accepted && error) {
        reason = error->localizedFailureReason();
    } else if (const QFileInfo destination(QDir(m_repository->fileURL().toLocalFile()).filePath(path));
               destination.exists() || destination.isSymLink()) {
        // The path is taken relative to the repository's folder. exists() follows links and is
        // false for one whose target is gone, so isSymLink() is needed to find that link in the
        // way.
        reason = text("Something already exists at this path.");
    } else {
        m_isPathValid = true;
    }
    setErrorMessage(reason);
    validatesSubmitButtonDidChange();
}
