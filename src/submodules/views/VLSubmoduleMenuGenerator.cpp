/*
 * Builds a submodule's context menu, where an item's action name, its record and its validation
 * decide whether it can be chosen. makeMenuItems creates the items through one local helper and
 * notes which of them are alternates of each other. menuForSubmodule puts them into a menu and
 * ties the generator to that menu's lifetime and events, which lets the Alt key swap the pairs
 * while the menu is open.
 */
#include "VLSubmoduleMenuGenerator.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLMainWindowControllerManager.h"
#include "VLMenuItem.h"
#include "VLSubmoduleActionSenderValidator.h"
#include "VLSubmoduleCheckoutMenuGenerator.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

VLSubmoduleMenuGenerator::VLSubmoduleMenuGenerator(std::shared_ptr<VLGitSubmodule> submodule)
    : m_submodule(std::move(submodule))
{
}

VLSubmoduleMenuGenerator::~VLSubmoduleMenuGenerator() = default;

// The menu becomes the generator's parent, so deleting the menu deletes the generator with it.
// update() has to come before menuItems() is read.
QMenu* VLSubmoduleMenuGenerator::menuForSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule,
                                                  QWidget* parent)
{
    auto* menu = new QMenu(parent);
    auto* generator = new VLSubmoduleMenuGenerator(submodule);
    generator->setParent(menu);
    generator->update();
    menu->addActions(generator->menuItems());
    menu->installEventFilter(generator);
    // An Alt key already held when the menu opens sends it no key press, so the state is asked
    // from the keyboard here. Later presses and releases arrive through eventFilter.
    QObject::connect(menu, &QMenu::aboutToShow, generator, [generator] {
        generator->showAlternateItems(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier));
    });
    return menu;
}

// Exactly one item of each pair is visible after this call, whatever was shown before, so calling
// it twice with the same value changes nothing.
void VLSubmoduleMenuGenerator::showAlternateItems(bool shows)
{
    for (const auto& [item, alternate] : std::as_const(m_alternates)) {
        item->setVisible(!shows);
        alternate->setVisible(shows);
    }
}

bool VLSubmoduleMenuGenerator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
            showAlternateItems(event->type() == QEvent::KeyPress);
    }
    // The key event is passed on and not consumed here, so the swap doesn't take the Alt key away
    // from the menu itself.
    return VLMenuGenerator::eventFilter(watched, event);
}

void VLSubmoduleMenuGenerator::makeMenuItems()
{
    // The pairs hold plain pointers to items of the previous run, so they are dropped before new
    // ones are added, even when the method then returns early.
    m_alternates.clear();
    if (!m_submodule)
        return;
    const QString name = m_submodule->name();
    // The item callbacks capture this weak pointer, so they don't keep the repository alive by
    // themselves. The strong one next to it serves only while the items are built.
    const std::weak_ptr<VLGitRepository> weakRepository = m_submodule->repository();
    const std::shared_ptr<VLGitRepository> repository = m_submodule->repository();
    if (!repository)
        return;
    VLSubmoduleActionSenderValidator validator(repository);
    using Command = void (*)(VLSubmodulesRepositoryCommands&, const std::shared_ptr<VLGitSubmodule>&);
    // The item carries the submodule, or a list of it for the plural commands, as the sender
    // validator and the window's validation read it.
    const auto add = [&](const QString& title, const char* action, bool plural, Command command) {
        // The repository and then the submodule are looked up when the item is chosen. If either
        // has gone, nothing happens; if the record was replaced, the command gets the new one of
        // the same name.
        QAction* item = addMenuItemWithTitle(title, [weakRepository, name, command](QAction*) {
            const auto repository = weakRepository.lock();
            if (const auto submodule = repository ? repository->submoduleForName(name) : nullptr)
                command(VLSubmodulesRepositoryCommands::forRepository(repository), submodule);
        });
        // The action name and the record must be set before validateMenuItem, which takes only the
        // item and judges it by them.
        item->setObjectName(QString::fromLatin1(action));
        if (plural)
            VLMenuItem::setRecords(item, {m_submodule});
        else
            VLMenuItem::setRecord(item, m_submodule);
        item->setEnabled(validator.validateMenuItem(item));
        return item;
    };
    QAction* open = add(tr("Open “%1”").arg(name), "openSubmodule:", false,
                        [](VLSubmodulesRepositoryCommands&, const auto& submodule) {
                            VLMainWindowControllerManager::sharedManager().openRepository(
                                submodule->submoduleRepository(), nullptr);
                        });
    addSeparatorMenuItem();
    QAction* checkout = addMenuItemWithTitle(tr("Checkout Revision"));
    VLMenuItem::setRecord(checkout, m_submodule);
    // Checking out a revision needs a submodule that can be opened, so this item takes over the
    // validated state of the open item. The submenu and its reading of revisions are left out when
    // it is disabled.
    checkout->setEnabled(open->isEnabled());
    if (checkout->isEnabled()) {
        m_checkoutMenuGenerator = std::make_unique<VLSubmoduleCheckoutMenuGenerator>(m_submodule);
        QMenu* revisions = m_checkoutMenuGenerator->menu();
        // The submenu's own item carries the submodule too: its revisions are validated by it.
        VLMenuItem::setRecord(revisions->menuAction(), m_submodule);
        // setMenu doesn't take ownership of the submenu, so the checkout generator is kept in a
        // member while the menu is in use. Its update comes last, once the submenu is attached and
        // carries the record.
        checkout->setMenu(revisions);
        m_checkoutMenuGenerator->update();
    }
    addSeparatorMenuItem();
    // The alternate starts hidden, so the menu shows the form with a dialogue until
    // showAlternateItems says otherwise.
    const auto addAlternate = [&](QAction* item, QAction* alternate) {
        alternate->setVisible(false);
        m_alternates.append(std::make_pair(item, alternate));
    };
    // C++ leaves open which of the two add calls runs first. It doesn't show, because only one
    // item of a pair is visible at a time, but a separator must not be added between them.
    addAlternate(add(tr("Fetch “%1”…").arg(name), "fetchSubmodule:", false,
                     [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
                         commands.fetchSubmodule(submodule);
                     }),
                 add(tr("Quick Fetch “%1”").arg(name), "fetchSubmodules:", true,
                     [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
                         commands.fetchSubmodulesWithOptions({submodule}, 0);
                     }));
    // The same pairing as for fetch: the plain item calls updateSubmodule, the quick one passes
    // the user's default options straight to the plural command.
    addAlternate(add(tr("Update “%1”…").arg(name), "updateSubmodule:", false,
                     [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
                         commands.updateSubmodule(submodule);
                     }),
                 add(tr("Quick Update “%1”").arg(name), "updateSubmodules:", true,
                     [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
                         commands.updateSubmodulesWithOptions(
                             {submodule}, VLSubmodulesRepositoryCommands::userDefaultSubmoduleOptions());
                     }));
    add(tr("Initialize “%1”…").arg(name), "initSubmodule:", false,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) { commands.initSubmodule(submodule); });
    add(tr("Synchronize “%1”…").arg(name), "synchronizeSubmodule:", false,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.synchronizeSubmodule(submodule);
        });
    // Repair is offered only for an invalid submodule; otherwise the item is left out, not just
    // disabled.
    if (!m_submodule->isValid())
        add(tr("Repair “%1”…").arg(name), "restoreSubmodule:", false,
            [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
                commands.showRestoreSubmoduleDialogueForSubmodule(submodule);
            });
    addSeparatorMenuItem();
    add(tr("Move “%1”…").arg(name), "moveSubmodule:", false,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) { commands.moveSubmodule(submodule); });
    add(tr("Rename “%1”…").arg(name), "renameSubmodule:", false,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.renameSubmodule(submodule);
        });
    // Deleting goes through the plural command, so the item carries a list with this one
    // submodule, and the callback passes such a list too.
    add(tr("Delete “%1”…").arg(name), "deleteSubmodules:", true,
        [](VLSubmodulesRepositoryCommands& commands, const auto& submodule) {
            commands.deleteSubmodules({submodule});
        });
}
