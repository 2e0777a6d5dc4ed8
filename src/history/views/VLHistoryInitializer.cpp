#include "VLHistoryInitializer.h"

#include "VLCommitViewController.h"
#include "VLHistoryViewController.h"

void VLHistoryInitializer::install()
{
    VLHistoryViewController::registerContentViewControllerFactory();
    VLCommitViewController::registerContentViewControllerFactory();
}
