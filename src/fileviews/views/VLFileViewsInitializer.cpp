/*
 * Registers the factories of the blob, file history and tree view controllers, and keeps no state
 * of its own.
 */
#include "VLFileViewsInitializer.h"

#include "VLBlobViewController.h"
#include "VLFileHistoryViewController.h"
#include "VLTreeViewController.h"

void VLFileViewsInitializer::install()
{
    VLBlobViewController::registerContentViewControllerFactory();
    VLFileHistoryViewController::registerContentViewControllerFactory();
    VLTreeViewController::registerContentViewControllerFactory();
}
