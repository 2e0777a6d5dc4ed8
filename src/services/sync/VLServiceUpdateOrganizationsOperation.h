#pragma once

#include "VLServiceAccountOperation.h"
#include "VLUpdateChangeset.h"

#include <optional>

class VLServiceAccount;
class VLServiceOrganizationAdapter;

// Refreshes a user account's organisations (groups with their sub-groups, teams, projects): every
// page, then one merge that also removes what the service no longer lists. Unforced only when the
// last update is older than the interval. One member per service family makes the requests.
class VLServiceUpdateOrganizationsOperation : public VLServiceAccountOperation {
public:
    using Adapters = QList<std::shared_ptr<const VLServiceOrganizationAdapter>>;

    static std::shared_ptr<VLServiceUpdateOrganizationsOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context,
                                      const VLServiceAccount& serviceAccount);

    using VLServiceAccountOperation::VLServiceAccountOperation;

    QString title() const override;
    void setUpdateTimeInterval(double seconds) { m_updateTimeInterval = seconds; }
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void execute() override;
    void operationDidExecute() override;
    virtual void performFetchRequest() = 0;
    bool didReceivePage(const ErrorPtr& error, int statusCode, const Adapters& page,
                        const HostingAPIPaging& paging);

private:
    bool validateUpdateOrganizations() const;
    bool updateWithFetchedServiceOrganizations(ErrorPtr* error);

    double m_updateTimeInterval = 0;
    bool m_skipped = false;
    mutable std::mutex m_mutex;
    Adapters m_fetchedOrganizations;
    std::optional<VLUpdateChangeset> m_changeset;
};
