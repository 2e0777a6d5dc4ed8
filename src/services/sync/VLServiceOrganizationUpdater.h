#pragma once

#include <QStringList>

class VLServiceAccount;
class VLServiceOrganizationAdapter;

// Copies one fetched organisation onto its record (an absent value clears a stored one); never
// saves. The update stamp changes only with another value, so an unchanged organisation leaves
// no change behind.
class VLServiceOrganizationUpdater {
public:
    // The names of the attributes changed and not yet saved.
    static QStringList
    updateServiceOrganization(VLServiceAccount& serviceOrganization,
                              const VLServiceOrganizationAdapter& fetchedServiceOrganization);
};
