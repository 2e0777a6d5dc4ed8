/*
 * Registers the bookmarks view controller's factory for the window's contents.
 */
#include "VLRepositoriesInitializer.h"

#include "VLBookmarksViewController.h"

void VLRepositoriesInitializer::install()
{
    VLBookmarksViewController::registerContentViewControllerFactory();
}
