#include "VLSubmodulesMenuController.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLMainWindowController.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QAction>
#include <QMainWindow>

VLSubmodulesMenuController::VLSubmodulesMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    QMenu* repositoryMenu =
        windowController.mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
    if (!repositoryMenu)
        return;
    m_menu = repositoryMenu->addMenu(tr("Submodules"));
    m_menu->setObjectName(QStringLiteral("submodulesMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
    rebuildMenu();
}

void VLSubmodulesMenuController::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLSubmodulesMenuController(controller); });
}

void VLSubmodulesMenuController::rebuildMenu()
{
    m_menu->clear();
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    // Each item finds its submodule again by name when chosen: a reload may have replaced the record.
    const auto withSubmodule = [this](const QString& name, auto command) {
        return [this, name, command] {
            const auto repository = m_windowController.repository();
            if (const auto submodule = repository ? repository->submoduleForName(name) : nullptr)
                command(repository, submodule);
        };
    };
    const auto submodules = repository && !repository->isBare() ? repository->allSubmodulesSortedByName()
                                                                : QList<std::shared_ptr<VLGitSubmodule>>();
    for (const auto& submodule : submodules) {
        const QString name = submodule->name();
        QMenu* submoduleMenu = m_menu->addMenu(name);
        submoduleMenu->setObjectName(QStringLiteral("submoduleMenu:") + name);
        connect(submoduleMenu->addAction(tr("Update “%1”").arg(name)), &QAction::triggered, this,
                withSubmodule(name, [](const auto& repository, const auto& submodule) {
                    VLSubmodulesRepositoryCommands::forRepository(repository).updateSubmodule(submodule);
                }));
        QAction* init = submoduleMenu->addAction(tr("Initialize “%1”").arg(name));
        init->setEnabled(submodule->isStatusUninitialized() && !submodule->isRegistered());
        connect(init, &QAction::triggered, this,
                withSubmodule(name, [](const auto& repository, const auto& submodule) {
                    VLSubmodulesRepositoryCommands::forRepository(repository).initSubmodule(submodule);
                }));
        QAction* synchronize = submoduleMenu->addAction(tr("Synchronize “%1”…").arg(name));
        synchronize->setEnabled(submodule->isValid() && !submodule->isStatusUninitialized());
        connect(synchronize, &QAction::triggered, this,
                withSubmodule(name, [](const auto& repository, const auto& submodule) {
                    VLSubmodulesRepositoryCommands::forRepository(repository).synchronizeSubmodule(submodule);
                }));
        if (!submodule->isValid())
            connect(submoduleMenu->addAction(tr("Repair “%1”…").arg(name)), &QAction::triggered, this,
                    withSubmodule(name, [](const auto& repository, const auto& submodule) {
                        VLSubmodulesRepositoryCommands::forRepository(repository)
                            .showRestoreSubmoduleDialogueForSubmodule(submodule);
                    }));
        submoduleMenu->addSeparator();
        QAction* move = submoduleMenu->addAction(tr("Move “%1”…").arg(name));
        move->setEnabled(submodule->isValid());
        connect(move, &QAction::triggered, this,
                withSubmodule(name, [](const auto& repository, const auto& submodule) {
                    VLSubmodulesRepositoryCommands::forRepository(repository).moveSubmodule(submodule);
                }));
        QAction* rename = submoduleMenu->addAction(tr("Rename “%1”…").arg(name));
        rename->setEnabled(submodule->isValid());
        connect(rename, &QAction::triggered, this,
                withSubmodule(name, [](const auto& repository, const auto& submodule) {
                    VLSubmodulesRepositoryCommands::forRepository(repository).renameSubmodule(submodule);
                }));
        connect(submoduleMenu->addAction(tr("Delete “%1”…").arg(name)), &QAction::triggered, this,
                withSubmodule(name, [](const auto& repository, const auto& submodule) {
                    VLSubmodulesRepositoryCommands::forRepository(repository).deleteSubmodules({submodule});
                }));
    }
    if (!submodules.isEmpty())
        m_menu->addSeparator();
    QAction* add = m_menu->addAction(tr("Add Submodule…"));
    add->setObjectName(QStringLiteral("addSubmodule:"));
    add->setEnabled(repository && !repository->isBare());
    connect(add, &QAction::triggered, this, [this] {
        if (const auto repository = m_windowController.repository())
            VLSubmodulesRepositoryCommands::forRepository(repository).addSubmodule();
    });
}
