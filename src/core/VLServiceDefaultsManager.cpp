/*
 * Fills a map from service type to defaults with the rows of the factories and answers each lookup
 * from it. The shared instance is const, so its map stays as the constructor left it, and the
 * pointers handed out lead straight into that map. QMap sorts by key, so lists come back in
 * ascending order of the type's number, not in the order of insertion.
 */
#include "VLServiceDefaultsManager.h"

#include "Assert.h"

const VLServiceDefaultsManager& VLServiceDefaultsManager::defaultManager()
{
    // C++ builds a local static once, even when several threads get here together.
    static const VLServiceDefaultsManager manager;
    return manager;
}

VLServiceDefaultsManager::VLServiceDefaultsManager()
{
    // A type left out of this list has no defaults: lookups then give null, an empty URL or false.
    for (const VLServiceDefaults& defaults :
         {VLServiceDefaults::gitHubServiceDefaults(), VLServiceDefaults::gitHubEnterpriseServiceDefaults(),
          VLServiceDefaults::beanstalkServiceDefaults(), VLServiceDefaults::bitbucketServiceDefaults(),
          VLServiceDefaults::bitbucketServerServiceDefaults(), VLServiceDefaults::gitLabServiceDefaults(),
          VLServiceDefaults::gitLabCEEEServiceDefaults(), VLServiceDefaults::gitSwarmServiceDefaults(),
          VLServiceDefaults::azureDevOpsServiceDefaults(),
          VLServiceDefaults::azureDevOpsServerServiceDefaults(), VLServiceDefaults::customServiceDefaults()})
        addServiceDefaults(defaults);
}

void VLServiceDefaultsManager::addServiceDefaults(const VLServiceDefaults& defaults)
{
    VL_PARAMETER_ASSERT(defaults.serviceType != VLServiceType::None, "serviceDefaults");
    // A second row for the same type replaces the first.
    m_defaultsByType.insert(quint64(defaults.serviceType), defaults);
}

const VLServiceDefaults* VLServiceDefaultsManager::serviceDefaultsForServiceType(VLServiceType type) const
{
    const auto found = m_defaultsByType.constFind(quint64(type));
    return found == m_defaultsByType.cend() ? nullptr : &found.value();
}

QList<const VLServiceDefaults*> VLServiceDefaultsManager::allServiceDefaults() const
{
    QList<const VLServiceDefaults*> all;
    // The method is const, so the loop runs over the stored rows without detaching the map, and
    // their addresses stay good after it.
    for (const VLServiceDefaults& defaults : m_defaultsByType)
        all.append(&defaults);
    return all;
}

QList<const VLServiceDefaults*> VLServiceDefaultsManager::allPublicServiceDefaults() const
{
    QList<const VLServiceDefaults*> all;
    for (const VLServiceDefaults& defaults : m_defaultsByType)
        if (defaults.publicService)
            all.append(&defaults);
    return all;
}

VLServiceType VLServiceDefaultsManager::serviceTypeForHost(const QString& host) const
{
    // Only a null string is refused; an empty one passes and ends as None.
    VL_PARAMETER_ASSERT(!host.isNull(), "host");
    const QString lowered = host.toLower();
    for (const VLServiceDefaults& defaults : m_defaultsByType) {
        if (!defaults.usesAccountSubdomain || defaults.accountDomainSuffix.isEmpty())
            continue;
        // The added dot demands a full label in front of the domain: acme.beanstalkapp.com gives
        // Beanstalk, while beanstalkapp.com and notbeanstalkapp.com don't match. Both sides are in
        // lower case, so the case of the host doesn't matter.
        if (lowered.endsWith(QLatin1Char('.') + defaults.accountDomainSuffix.toLower()))
            return defaults.serviceType;
    }
    return VLServiceType::None;
}

QUrl VLServiceDefaultsManager::defaultValueForServiceAPIURLForServiceType(VLServiceType type) const
{
    const VLServiceDefaults* defaults = serviceDefaultsForServiceType(type);
    return defaults ? defaults->serviceAPIURL : QUrl();
}

bool VLServiceDefaultsManager::defaultValueForUsesAccessTokenForHTTPRemoteURLsForServiceType(
    VLServiceType type) const
{
    const VLServiceDefaults* defaults = serviceDefaultsForServiceType(type);
    return defaults && defaults->usesAccessTokenForHTTPRemoteURLs;
}
