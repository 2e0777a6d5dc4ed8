#pragma once

#include "VLServiceDefaults.h"

#include <QMap>
#include <optional>

// The defaults of every service type, built once and only read afterwards, from any thread.
class VLServiceDefaultsManager {
public:
    static const VLServiceDefaultsManager& defaultManager();

    const VLServiceDefaults* serviceDefaultsForServiceType(VLServiceType type) const;
    QList<const VLServiceDefaults*> allServiceDefaults() const;
    QList<const VLServiceDefaults*> allPublicServiceDefaults() const;
    // Only types whose accounts live under a subdomain of one domain can be told from a host
    // (Beanstalk, legacy Azure DevOps); None for every other host.
    VLServiceType serviceTypeForHost(const QString& host) const;
    QUrl defaultValueForServiceAPIURLForServiceType(VLServiceType type) const;
    bool defaultValueForUsesAccessTokenForHTTPRemoteURLsForServiceType(VLServiceType type) const;

    VLServiceDefaultsManager();
    void addServiceDefaults(const VLServiceDefaults& defaults);

private:
    QMap<quint64, VLServiceDefaults> m_defaultsByType;
};
