#pragma once

#include "KDListItem.h"

#include <QList>
#include <QString>
#include <memory>

class ManagedObject;
class VLService;
class VLServiceAccount;

// One row of the services outline: a service (a header that cannot be selected) or an account
// (user account, organisation, group or inviter) under its parent row. The identifier names the
// row's record and its parent row's record, fixed when the item is made: the same organisation
// under two user accounts is two items, and an item keeps its identifier across reloads and
// launches (the outline stores expanded rows by it).
class VLServicesSidebarItem : public KDListItem {
public:
    enum class Type : qint64 { Service = 1, ServiceAccount = 2 };

    static std::shared_ptr<VLServicesSidebarItem> serviceItemWithService(std::shared_ptr<VLService> service);
    static std::shared_ptr<VLServicesSidebarItem>
    serviceAccountItemWithServiceAccount(std::shared_ptr<VLServiceAccount> account,
                                         const std::shared_ptr<VLServicesSidebarItem>& parentItem);

    Type type() const { return m_type; }
    bool isServiceItem() const { return m_type == Type::Service; }
    bool isServiceAccountItem() const { return m_type == Type::ServiceAccount; }
    QString identifier() const override { return m_identifier; }
    std::shared_ptr<ManagedObject> representedObject() const;
    const std::shared_ptr<VLService>& service() const { return m_service; }
    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    // A reload hands a kept item its record afresh.
    void setRepresentedObjectOfItem(const VLServicesSidebarItem& item);
    std::shared_ptr<VLServicesSidebarItem> parentItem() const { return m_parentItem.lock(); }
    void setParentItem(const std::shared_ptr<VLServicesSidebarItem>& parent) { m_parentItem = parent; }
    const QList<std::shared_ptr<VLServicesSidebarItem>>& childItems() const { return m_childItems; }
    void setChildItems(QList<std::shared_ptr<VLServicesSidebarItem>> items)
    {
        m_childItems = std::move(items);
    }
    // A service's display name (with its host when self-hosted), an account's.
    QString title() const;

private:
    VLServicesSidebarItem(Type type, QString identifier);

    Type m_type;
    QString m_identifier;
    std::shared_ptr<VLService> m_service;
    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::weak_ptr<VLServicesSidebarItem> m_parentItem;
    QList<std::shared_ptr<VLServicesSidebarItem>> m_childItems;
};
