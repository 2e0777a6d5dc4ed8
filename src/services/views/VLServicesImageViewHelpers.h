#pragma once

#include "VLServiceEnumerations.h"

#include <QIcon>

class VLService;
class VLServiceAccount;

// The images that stand for a service type or an account, shipped with the application. A type
// outside the table has none (a null icon); an account of such a type gets the default avatar.
class VLServicesImageViewHelpers {
public:
    static QIcon defaultAvatarImageForServiceAccount(const VLServiceAccount& serviceAccount);
    static QIcon serviceLogoImageForService(const VLService& service);
    static QIcon serviceLogoImageForServiceType(VLServiceType type);
    static QIcon serviceRepositoryImageForService(const VLService& service);
    static QIcon serviceRepositoryImageForServiceType(VLServiceType type);
    // 16 × 16.
    static QIcon menuItemServiceIconForService(const VLService& service);
    static QIcon menuItemServiceIconForServiceType(VLServiceType type);
    // The dashboard tile's logo, drawn as ink only (VLServicesTemplateImage).
    static QIcon dashboardLogoImageForServiceType(VLServiceType type);
};
