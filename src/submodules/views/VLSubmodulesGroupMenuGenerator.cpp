/*
 * Builds a context menu with a single command for one repository. menuForRepository() makes the
 * menu and the generator that fills it, and the menu goes to the given parent.
 */
#include "VLSubmodulesGroupMenuGenerator.h"

#include "VLGitRepository.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QMenu>

VLSubmodulesGroupMenuGenerator::VLSubmodulesGroupMenuGenerator(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
}

QMenu* VLSubmodulesGroupMenuGenerator::menuForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                                         QWidget* parent)
{
    auto* menu = new QMenu(parent);
    auto* generator = new VLSubmodulesGroupMenuGenerator(repository);
    // The menu's addActions() takes no ownership of the items, so the generator is made the menu's
    // child and lives exactly as long.
    generator->setParent(menu);
    generator->update();
    menu->addActions(generator->menuItems());
    return menu;
}

void VLSubmodulesGroupMenuGenerator::makeMenuItems()
{
    // The callback does not keep the repository alive by itself; if it is gone, choosing the item
    // does nothing.
    const std::weak_ptr<VLGitRepository> weak = m_repository;
    QAction* add = addMenuItemWithTitle(tr("Add Submodule…"), [weak](QAction*) {
        if (const auto repository = weak.lock())
            VLSubmodulesRepositoryCommands::forRepository(repository).addSubmodule();
    });
    add->setObjectName(QStringLiteral("addSubmodule:"));
    add->setEnabled(m_repository && !m_repository->isBare());
}
