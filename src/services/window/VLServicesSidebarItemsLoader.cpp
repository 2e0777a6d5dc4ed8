/*
 * Reads the services and builds a new item tree from them, top down: service, user account, what
 * the account reaches, nested groups. Each item is made with its parent item, as the identifier
 * needs it, and gets its list of children once that list is complete. Records marked for deletion
 * are passed over below the service level, and the account lists are sorted here by user name.
 */
#include "VLServicesSidebarItemsLoader.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesSidebarItem.h"

#include <QSet>
#include <algorithm>

namespace {

using Accounts = QList<std::shared_ptr<VLServiceAccount>>;

// Case is ignored, so "ann" and "Ann" compare equal; the stable sort then leaves them in the order
// they came in.
void sortByUsername(Accounts& accounts)
{
    std::stable_sort(accounts.begin(), accounts.end(), [](const auto& a, const auto& b) {
        return a->username().compare(b->username(), Qt::CaseInsensitive) < 0;
    });
}

// The organisations, topmost reachable groups and inviters of a user account, once each.
Accounts accountsWithAccessibleRepositories(const VLServiceAccount& account)
{
    Accounts accounts;
    QSet<const VLServiceAccount*> seen;
    // Compares by object, not by name: an organisation that is also an inviter appears once, while
    // two accounts of the same name both stay.
    const auto add = [&](const std::shared_ptr<VLServiceAccount>& other) {
        if (other && !other->isMarkedForDeletion() && !seen.contains(other.get())) {
            seen.insert(other.get());
            accounts.append(other);
        }
    };
    for (const auto& organization : account.allOrganizations())
        add(organization);
    const Accounts groups = account.allAccessibleGroups();
    for (const auto& group : groups) {
        // A group whose parent the account reaches shows under that parent.
        const auto parent = group->parentGroup();
        // With "web" and its sub-group "api" both reachable, "api" is left out here and added
        // below "web" by addGroupItems.
        if (!parent || !groups.contains(parent))
            add(group);
    }
    for (const auto& inviter : account.allCollaborationInviters())
        add(inviter);
    sortByUsername(accounts);
    return accounts;
}

void addGroupItems(const std::shared_ptr<VLServicesSidebarItem>& item, QSet<const VLServiceAccount*>& path)
{
    const auto& account = item->serviceAccount();
    // Accounts of other types, such as an inviter who is a user, keep their empty list of
    // children.
    if (!account->isOrganizationAccountType())
        return;
    Accounts subGroups = account->allSubGroups();
    sortByUsername(subGroups);
    QList<std::shared_ptr<VLServicesSidebarItem>> children;
    // A cycle in stored groups must not recurse for ever.
    path.insert(account.get());
    for (const auto& group : std::as_const(subGroups)) {
        if (group->isMarkedForDeletion() || path.contains(group.get()))
            continue;
        auto child = VLServicesSidebarItem::serviceAccountItemWithServiceAccount(group, item);
        // Goes down before the child is moved into the list, since the move leaves the local
        // pointer null.
        addGroupItems(child, path);
        children.append(std::move(child));
    }
    // Leaves just the ancestors of the current group in the path, so a group may still appear in
    // two separate branches; the check stops it only below itself.
    path.remove(account.get());
    item->setChildItems(std::move(children));
}

} // namespace

VLServicesSidebarItemsLoader::VLServicesSidebarItemsLoader(ManagedObjectContext& context)
    : m_context(context)
{
}

std::optional<QList<std::shared_ptr<VLServicesSidebarItem>>>
VLServicesSidebarItemsLoader::reload(ErrorPtr* error) const
{
    const auto services = VLService::fetchAllServicesSortedByName(m_context, error);
    // The error was filled in by the fetch. No value differs from an empty list, which means that
    // there is nothing to show.
    if (!services)
        return std::nullopt;
    QList<std::shared_ptr<VLServicesSidebarItem>> items;
    for (const auto& service : *services) {
        auto serviceItem = VLServicesSidebarItem::serviceItemWithService(service);
        QList<std::shared_ptr<VLServicesSidebarItem>> accountItems;
        for (const auto& account : service->allServiceUserAccountsSortedByUsername()) {
            if (account->isMarkedForDeletion() || !account->isConfigured())
                continue;
            auto accountItem =
                VLServicesSidebarItem::serviceAccountItemWithServiceAccount(account, serviceItem);
            QList<std::shared_ptr<VLServicesSidebarItem>> children;
            for (const auto& other : accountsWithAccessibleRepositories(*account)) {
                auto child = VLServicesSidebarItem::serviceAccountItemWithServiceAccount(other, accountItem);
                // Starts empty for each child, because the ancestors of one branch say nothing
                // about the next.
                QSet<const VLServiceAccount*> path;
                addGroupItems(child, path);
                children.append(std::move(child));
            }
            accountItem->setChildItems(std::move(children));
            accountItems.append(std::move(accountItem));
        }
        // A service without a usable account gets no header row.
        if (accountItems.isEmpty())
            continue;
        serviceItem->setChildItems(std::move(accountItems));
        items.append(std::move(serviceItem));
    }
    return items;
}
