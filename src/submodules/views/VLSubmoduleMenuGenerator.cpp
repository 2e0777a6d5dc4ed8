#include "VLSubmoduleMenuGenerator.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLMainWindowControllerManager.h"
#include "VLSubmoduleCheckoutMenuGenerator.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QMenu>

VLSubmoduleMenuGenerator::VLSubmoduleMenuGenerator(std::shared_ptr<VLGitSubmodule> submodule)
    : m_submodule(std::move(submodule))
{
}

VLSubmoduleMenuGenerator::~VLSubmoduleMenuGenerator() = default;

QMenu* VLSubmoduleMenuGenerator::menuForSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule,
                                                  QWidget* parent)
{
    auto* menu = new QMenu(parent);
    auto* generator = new VLSubmoduleMenuGenerator(submodule);
    generator->setParent(menu);
    generator->update();
    menu->addActions(generator->menuItems());
    return menu;
}

void VLSubmoduleMenuGenerator::makeMenuItems()
{
    if (!m_submodule)
        return;
    const QString name = m_submodule->name();
    const std::weak_ptr<VLGitRepository> weakRepository = m_submodule->repository();
    using Command = void (*)(VLSubmodulesRepositoryCommands&, const std::shared_ptr<VLGitSubmodule>&);
    const auto add = [&](const QString& title, bool enabled, Command command) {
        QAction* item = addMenuItemWithTitle(title, [weakRepository, name, command](QAction*) {
            const auto repository = weakRepository.lock();
            if (const auto submodule = repository ? repository->submoduleForName(name) : nullptr)
                command(VLSubmodulesRepositoryCommands::forRepository(repository), submodule);
        });
        item->setEnabled(enabled);
        return item;
    };
    const bool valid = m_submodule->isValid();
    const bool checkedOut = valid && !m_submodule->isStatusUninitialized();
    const std::shared_ptr<VLGitRepository> own = m_submodule->submoduleRepository();
    QAction* open = addMenuItemWithTitle(tr("Open “%1”").arg(name), [own](QAction*) {
        VLMainWindowControllerManager::sharedManager().openRepository(own, nullptr);
    });
    open->setEnabled(checkedOut && own && own->isValid());
    addSeparatorMenuItem();
    QAction* checkout = addMenuItemWithTitle(tr("Checkout Revision"));
    checkout->setEnabled(checkedOut && own);
    if (checkout->isEnabled()) {
        m_checkoutMenuGenerator = std::make_unique<VLSubmoduleCheckoutMenuGenerator>(m_submodule);
        checkout->setMenu(m_checkoutMenuGenerator->menu());
        m_checkoutMenuGenerator->update();
    }
    addSeparatorMenuItem();
    add(tr("Fetch “%1”").arg(name), checkedOut && own,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.fetchSubmodule(submodule);
        });
    add(tr("Update “%1”").arg(name), valid,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.updateSubmodule(submodule);
        });
    add(tr("Initialize “%1”").arg(name), m_submodule->isStatusUninitialized() && !m_submodule->isRegistered(),
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.initSubmodule(submodule);
        });
    add(tr("Synchronize “%1”…").arg(name), checkedOut,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.synchronizeSubmodule(submodule);
        });
    if (!valid)
        add(tr("Repair “%1”…").arg(name), true,
            [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
                commands.showRestoreSubmoduleDialogueForSubmodule(submodule);
            });
    addSeparatorMenuItem();
    add(tr("Move “%1”…").arg(name), valid,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.moveSubmodule(submodule);
        });
    add(tr("Rename “%1”…").arg(name), valid,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.renameSubmodule(submodule);
        });
    add(tr("Delete “%1”…").arg(name), true,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.deleteSubmodules({submodule});
        });
}
