#pragma once

#include "Error.h"

#include <memory>

class ManagedObjectContext;
class VLService;

// The service records themselves: the public services, the per-type defaults, removal. Works on
// one context (the main one) and saves it at once; a failed save rolls it back.
class VLServiceManager {
public:
    explicit VLServiceManager(std::shared_ptr<ManagedObjectContext> context);

    // A public service of each public type; a second run creates, saves and posts nothing.
    bool createPublicServicesIfNeeded(ErrorPtr* error) const;
    // Unchanged defaults leave every record unchanged, so nothing is written or posted.
    bool updateServiceDefaultsForAllServices(ErrorPtr* error) const;
    bool deleteService(const std::shared_ptr<VLService>& service, ErrorPtr* error) const;
    bool deleteAllOrphanedPrivateServices(ErrorPtr* error) const;

private:
    std::shared_ptr<ManagedObjectContext> m_context;
};
