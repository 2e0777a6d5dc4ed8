#include "VLSubmoduleMenuGenerator.h"

#include "VLGitDeleteSubmoduleActionValidator.h"
#include "VLGitInitSubmoduleActionValidator.h"
#include "VLGitMoveSubmoduleActionValidator.h"
#include "VLGitOpenSubmoduleActionValidator.h"
#include "VLGitRenameSubmoduleActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSynchronizeSubmoduleActionValidator.h"
#include "VLGitUpdateSubmoduleActionValidator.h"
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
    // Each item is enabled as its command's validator answers for the submodule's state.
    const std::shared_ptr<VLGitRepository> repository = m_submodule->repository();
    const auto passes = [&]<class Validator>(Validator validator) {
        validator.submodule = m_submodule;
        return validator.validateBefore(nullptr);
    };
    const bool valid = m_submodule->isValid();
    const bool opens = repository && passes(VLGitOpenSubmoduleActionValidator(repository));
    const std::shared_ptr<VLGitRepository> own = m_submodule->submoduleRepository();
    QAction* open = addMenuItemWithTitle(tr("Open “%1”").arg(name), [own](QAction*) {
        VLMainWindowControllerManager::sharedManager().openRepository(own, nullptr);
    });
    open->setEnabled(opens);
    addSeparatorMenuItem();
    QAction* checkout = addMenuItemWithTitle(tr("Checkout Revision"));
    checkout->setEnabled(opens);
    if (checkout->isEnabled()) {
        m_checkoutMenuGenerator = std::make_unique<VLSubmoduleCheckoutMenuGenerator>(m_submodule);
        checkout->setMenu(m_checkoutMenuGenerator->menu());
        m_checkoutMenuGenerator->update();
    }
    addSeparatorMenuItem();
    // Its remotes are read again when it runs: a remote not loaded yet does not disable it.
    add(tr("Fetch “%1”").arg(name), opens,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.fetchSubmodule(submodule);
        });
    add(tr("Update “%1”…").arg(name), repository && passes(VLGitUpdateSubmoduleActionValidator(repository)),
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.updateSubmodule(submodule);
        });
    add(tr("Initialize “%1”…").arg(name), repository && passes(VLGitInitSubmoduleActionValidator(repository)),
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.initSubmodule(submodule);
        });
    add(tr("Synchronize “%1”…").arg(name),
        repository && passes(VLGitSynchronizeSubmoduleActionValidator(repository)),
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.synchronizeSubmodule(submodule);
        });
    if (!valid)
        add(tr("Repair “%1”…").arg(name), true,
            [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
                commands.showRestoreSubmoduleDialogueForSubmodule(submodule);
            });
    addSeparatorMenuItem();
    add(tr("Move “%1”…").arg(name), repository && passes(VLGitMoveSubmoduleActionValidator(repository)),
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.moveSubmodule(submodule);
        });
    add(tr("Rename “%1”…").arg(name), repository && passes(VLGitRenameSubmoduleActionValidator(repository)),
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.renameSubmodule(submodule);
        });
    add(tr("Delete “%1”…").arg(name), repository && passes(VLGitDeleteSubmoduleActionValidator(repository)),
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.deleteSubmodules({submodule});
        });
}
