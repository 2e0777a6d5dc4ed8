/*
 * Keeps two process-wide registrations for repository sidebars, one factory and one table of
 * context menu providers by selection type, and enables menu items by asking the responder chain.
 * Both setters assert the main thread and replace what was registered before. The factory is
 * consulted each time a sidebar is made, so setting one leaves existing sidebars as they are.
 */
#include "VLAbstractRepositorySidebarViewController.h"

#include "Assert.h"
#include "KDResponderChain.h"
#include "VLWorkspaceSidebarViewController.h"

#include <QAction>
#include <QMenu>
#include <map>

namespace {

VLAbstractRepositorySidebarViewController::Factory& registeredFactory()
{
    static VLAbstractRepositorySidebarViewController::Factory factory;
    return factory;
}

std::map<VLRepositorySidebarSelectionType, VLAbstractRepositorySidebarViewController::ContextMenuProvider>&
contextMenuProviders()
{
    static std::map<VLRepositorySidebarSelectionType,
                    VLAbstractRepositorySidebarViewController::ContextMenuProvider>
        providers;
    return providers;
}

} // namespace

VLAbstractRepositorySidebarViewController::VLAbstractRepositorySidebarViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

void VLAbstractRepositorySidebarViewController::setFactory(Factory factory)
{
    VL_ASSERT_MAIN_THREAD();
    registeredFactory() = std::move(factory);
}

std::unique_ptr<VLAbstractRepositorySidebarViewController>
VLAbstractRepositorySidebarViewController::makeSidebarViewController()
{
    // An empty std::function tests false and would throw if called, so the workspace sidebar
    // covers both a factory never set and one set to empty.
    if (registeredFactory())
        return registeredFactory()();
    return std::make_unique<VLWorkspaceSidebarViewController>();
}

void VLAbstractRepositorySidebarViewController::setContextMenuProvider(VLRepositorySidebarSelectionType type,
                                                                       ContextMenuProvider provider)
{
    VL_ASSERT_MAIN_THREAD();
    contextMenuProviders()[type] = std::move(provider);
}

const VLAbstractRepositorySidebarViewController::ContextMenuProvider*
VLAbstractRepositorySidebarViewController::contextMenuProvider(VLRepositorySidebarSelectionType type)
{
    // Looking up with operator[] would insert an empty provider for a type merely asked about, and
    // later calls would return it instead of null.
    const auto provider = contextMenuProviders().find(type);
    // The pointer leads into the map's own element, which stays in place when other types are
    // added; registering the same type again changes the function behind it.
    return provider == contextMenuProviders().end() ? nullptr : &provider->second;
}

void VLAbstractRepositorySidebarViewController::validateMenuItems(const QList<QAction*>& items,
                                                                  QWidget* window)
{
    for (QAction* item : items) {
        // An item that opens a submenu is only descended into; it keeps its own enabled state, as
        // do separators and items without an object name.
        if (item->menu())
            validateMenuItems(item->menu()->actions(), window);
        else if (!item->isSeparator() && !item->objectName().isEmpty())
            item->setEnabled(KDResponderChain::validateItem(item, window));
    }
}
