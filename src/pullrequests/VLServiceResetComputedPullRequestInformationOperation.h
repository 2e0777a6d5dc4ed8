#pragma once

#include "ObjectID.h"
#include "VLServiceOperation.h"
#include "VLUpdateChangeset.h"

#include <optional>

// Clears a pull request's statistics (commits, files, lines) before it is loaded again, so the
// clone computes them anew and the service's own come back with the answer. A pull request gone
// meanwhile ends it without error.
class VLServiceResetComputedPullRequestInformationOperation : public VLServiceOperation {
public:
    VLServiceResetComputedPullRequestInformationOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                          const ObjectID& servicePullRequestID);

    QString title() const override;
    // The pull request as updated once reset; none otherwise.
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void execute() override;

private:
    ObjectID m_servicePullRequestID;
    mutable std::mutex m_mutex;
    std::optional<VLUpdateChangeset> m_changeset;
};
