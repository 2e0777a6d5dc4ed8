#include "VLSidebarInitializer.h"

#include "VLRepositorySidebarViewController.h"

void VLSidebarInitializer::install()
{
    VLAbstractRepositorySidebarViewController::setFactory(
        [] { return std::make_unique<VLRepositorySidebarViewController>(); });
}
