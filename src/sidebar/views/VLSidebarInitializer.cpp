/*
 * Registers the factories that the sidebar, the content view and the submodule settings page get
 * their controllers from. No controller is built here: each lambda makes a new one when it is
 * called.
 */
#include "VLSidebarInitializer.h"

#include "VLContentViewControllerFactory.h"
#include "VLRemoteViewController.h"
#include "VLRepositoryDraggingActionsInitializer.h"
#include "VLRepositorySettingsViewController.h"
#include "VLRepositorySidebarViewController.h"
#include "VLSubmoduleDetailViewController.h"
#include "VLSubmoduleSettingsPageFactory.h"

void VLSidebarInitializer::install()
{
    VLRepositoryDraggingActionsInitializer::install();
    VLAbstractRepositorySidebarViewController::setFactory(
        [] { return std::make_unique<VLRepositorySidebarViewController>(); });
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLRemoteSettingsNavigationIdentifier),
        [] { return std::make_unique<VLRemoteViewController>(); });
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLRepositorySettingsNavigationIdentifier),
        [] { return std::make_unique<VLRepositorySettingsViewController>(); });
    // This factory alone receives a repository, which it hands to the page; the controllers above
    // are built without arguments.
    VLSubmoduleSettingsPageFactory::setFactory([](const std::shared_ptr<VLGitRepository>& repository) {
        return std::make_unique<VLSubmoduleDetailViewController>(repository);
    });
}
