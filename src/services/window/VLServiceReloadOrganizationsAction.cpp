#include "VLServiceReloadOrganizationsAction.h"

#include "VLServiceOrganizationManager.h"

void VLServiceReloadOrganizationsAction::main()
{
    serviceOrganizationManager().reloadWithForceUpdate(m_forcesUpdate, mainQueueEndingHandler());
}
