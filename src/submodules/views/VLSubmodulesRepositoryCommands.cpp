#include "VLSubmodulesRepositoryCommands.h"

#include "Error.h"
#include "VLAddSubmoduleViewController.h"
#include "VLAppErrors.h"
#include "VLDialogueViewController.h"
#include "VLGitAddSubmoduleAction.h"
#include "VLGitAddSubmoduleOperation.h"
#include "VLGitErrors.h"
#include "VLGitInitSubmoduleAction.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleInfo.h"
#include "VLGitUpdateSubmoduleAction.h"
#include "VLGitUpdateSubmoduleOperation.h"
#include "VLUpdateSubmoduleViewController.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLSubmodulesRepositoryCommands", source);
}

} // namespace

void VLSubmodulesRepositoryCommands::addSubmodule()
{
    showSheet([&] { return std::make_unique<VLAddSubmoduleViewController>(repository()); },
              [](VLSubmodulesRepositoryCommands& self, VLAddSubmoduleViewController& dialogue) {
                  self.addSubmoduleWithConnection(dialogue.remoteConnection(), dialogue.submodulePath(), 0);
              });
}

void VLSubmodulesRepositoryCommands::addSubmoduleWithConnection(const VLGitRemoteConnectionPtr& connection,
                                                                const QString& path, qint64 options)
{
    if (!connection)
        return;
    auto action = std::make_shared<VLGitAddSubmoduleAction>(repository(), connection, path, options);
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    performAction(action, [controller, connection, path, options](const ErrorPtr& error) {
        const auto commands = lockCommands(controller);
        if (!commands || !error)
            return;
        if (!(options & VLGitAddSubmoduleOptionForce) &&
            error->is(QString::fromLatin1(VLGitErrorDomain),
                      int(VLGitErrorCode::VLGitAddSubmoduleGitDirectoryExistsError)))
            commands->askToReuseGitDirectory(error, connection, path);
        else
            commands->presentError(error);
    });
}

void VLSubmodulesRepositoryCommands::askToReuseGitDirectory(const ErrorPtr& error,
                                                            const VLGitRemoteConnectionPtr& connection,
                                                            const QString& path)
{
    QWidget* window = repositoryWindow();
    if (!window) {
        presentError(error);
        return;
    }
    auto* alert = new QMessageBox(QMessageBox::Warning, error->localizedDescription(),
                                  error->localizedFailureReason(), QMessageBox::NoButton, window);
    alert->setObjectName(QStringLiteral("reuseGitDirectoryAlert"));
    alert->setInformativeText(text("Reuse it for the new submodule? Its history stays as it is."));
    QPushButton* reuse = alert->addButton(text("Reuse Git Directory"), QMessageBox::AcceptRole);
    alert->addButton(QMessageBox::Cancel);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    QObject::connect(alert, &QMessageBox::finished, alert, [alert, reuse, controller, connection, path] {
        if (alert->clickedButton() != reuse)
            return;
        if (const auto commands = lockCommands(controller))
            commands->addSubmoduleWithConnection(connection, path, VLGitAddSubmoduleOptionForce);
    });
    alert->open();
}

void VLSubmodulesRepositoryCommands::initSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    showSheet(
        [] {
            auto dialogue = std::make_unique<VLDialogueViewController>();
            dialogue->setMessageTitle(text("Initialize Submodule"));
            dialogue->setMessageText(
                text("Initializes the submodule by copying necessary values from .gitmodules to .git/config. "
                     "Additionally, you might also want to perform an “update” afterwards."));
            dialogue->setSubmitButtonTitle(text("Initialize"));
            return dialogue;
        },
        [submodule](VLSubmodulesRepositoryCommands& self, VLDialogueViewController&) {
            self.initSubmoduleWithoutDialogue(submodule);
        });
}

void VLSubmodulesRepositoryCommands::initSubmoduleWithoutDialogue(
    const std::shared_ptr<VLGitSubmodule>& submodule)
{
    performActionWithDidPerform(std::make_shared<VLGitInitSubmoduleAction>(repository(), submodule));
}

void VLSubmodulesRepositoryCommands::updateSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    showSheet([&] { return std::make_unique<VLUpdateSubmoduleViewController>(submodule); },
              [](VLSubmodulesRepositoryCommands& self, VLUpdateSubmoduleViewController& dialogue) {
                  self.updateSubmoduleWithOptions(dialogue.submodule(), dialogue.updateSubmoduleOptions());
              });
}

void VLSubmodulesRepositoryCommands::updateSubmoduleWithOptions(
    const std::shared_ptr<VLGitSubmodule>& submodule, quint64 options)
{
    if (!submodule->submoduleRepository()) {
        presentError(VLAppErrors::appValidationErrorWithMessage(
            text("The submodule “%1” is not loaded yet.").arg(submodule->name())));
        return;
    }
    performActionWithDidPerform(std::make_shared<VLGitUpdateSubmoduleAction>(
        repository(), VLGitSubmoduleInfo::submoduleInfoWithSubmodule(*submodule),
        options | VLGitUpdateSubmoduleOptionInit));
}
