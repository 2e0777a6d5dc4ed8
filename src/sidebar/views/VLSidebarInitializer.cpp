#include "VLSidebarInitializer.h"

#include "VLRepositoryDraggingActionsInitializer.h"
#include "VLRepositorySidebarViewController.h"

void VLSidebarInitializer::install()
{
    VLRepositoryDraggingActionsInitializer::install();
    VLAbstractRepositorySidebarViewController::setFactory(
        [] { return std::make_unique<VLRepositorySidebarViewController>(); });
}
