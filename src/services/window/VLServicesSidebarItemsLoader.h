#pragma once

#include "Error.h"

#include <QList>
#include <memory>
#include <optional>

class ManagedObjectContext;
class VLServicesSidebarItem;

// Builds the services outline afresh from the store: the services (by name) that have a
// configured account not on its way out; under each its user accounts by user name; under an
// account the organisations, groups and inviters through which it reaches repositories, by user
// name; under an organisation its sub-groups, nested. A fetch that fails answers nothing; the
// caller keeps what it shows.
class VLServicesSidebarItemsLoader {
public:
    explicit VLServicesSidebarItemsLoader(ManagedObjectContext& context);

    // Null when the services could not be read.
    std::optional<QList<std::shared_ptr<VLServicesSidebarItem>>> reload(ErrorPtr* error) const;

private:
    ManagedObjectContext& m_context;
};
