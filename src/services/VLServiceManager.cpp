#include "VLServiceManager.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceDefaultsManager.h"
#include "VLServiceNotificationManager.h"
#include "VLUpdateChangeset.h"

namespace {

bool saveAndPost(ManagedObjectContext& context, const VLUpdateChangeset& changeset, ErrorPtr* error)
{
    if (!changeset.hasUpdates())
        return true;
    if (!context.save(error)) {
        context.rollback();
        return false;
    }
    VLServiceNotificationManager::sharedManager().postServicesDidUpdateNotificationWithChangeset(changeset);
    return true;
}

} // namespace

VLServiceManager::VLServiceManager(std::shared_ptr<ManagedObjectContext> context)
    : m_context(std::move(context))
{
    VL_PARAMETER_ASSERT(m_context, "managedObjectContext");
}

bool VLServiceManager::createPublicServicesIfNeeded(ErrorPtr* error) const
{
    VLUpdateChangeset changeset;
    for (const VLServiceDefaults* defaults :
         VLServiceDefaultsManager::defaultManager().allPublicServiceDefaults()) {
        if (VLService::fetchPublicServiceWithType(defaults->serviceType, *m_context, nullptr))
            continue;
        const auto service =
            VLService::fetchOrCreatePublicServiceWithType(defaults->serviceType, *m_context, error);
        VL_ASSERT(service, QString());
        if (service)
            changeset.addInsertedObject(*service);
    }
    return saveAndPost(*m_context, changeset, error);
}

bool VLServiceManager::updateServiceDefaultsForAllServices(ErrorPtr* error) const
{
    const auto services = VLService::fetchAllServices(*m_context, error);
    if (!services)
        return false;
    VLUpdateChangeset changeset;
    for (const auto& service : *services) {
        const VLServiceDefaults* defaults =
            VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(service->type());
        VL_ASSERT(defaults, QString());
        if (!defaults)
            continue;
        service->applyServiceDefaults(*defaults);
        if (service->hasChanges())
            changeset.addUpdatedObject(*service);
    }
    return saveAndPost(*m_context, changeset, error);
}

bool VLServiceManager::deleteService(const std::shared_ptr<VLService>& service, ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(service, "service");
    VLUpdateChangeset changeset;
    changeset.addDeletedObject(*service);
    m_context->deleteObject(service);
    return saveAndPost(*m_context, changeset, error);
}

bool VLServiceManager::deleteAllOrphanedPrivateServices(ErrorPtr* error) const
{
    const auto orphans = VLService::fetchAllOrphanedPrivateServices(*m_context, error);
    if (!orphans)
        return false;
    VLUpdateChangeset changeset;
    for (const auto& service : *orphans) {
        changeset.addDeletedObject(*service);
        m_context->deleteObject(service);
    }
    return saveAndPost(*m_context, changeset, error);
}
