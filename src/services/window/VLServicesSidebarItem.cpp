/*
 * Makes the rows of the services outline and answers what a row stands for and how it reads. Two
 * factories are the way in, since the constructor is private; each fixes the identifier and then
 * fills one of the two record pointers. The record and title lookups go by which pointer is set,
 * the service first.
 */
#include "VLServicesSidebarItem.h"

#include "Assert.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesLabelViewHelper.h"

namespace {

QString uriString(const ManagedObject& object)
{
    return object.objectID().uriRepresentation().toString();
}

} // namespace

VLServicesSidebarItem::VLServicesSidebarItem(Type type, QString identifier)
    : m_type(type)
    , m_identifier(std::move(identifier))
{
}

std::shared_ptr<VLServicesSidebarItem>
VLServicesSidebarItem::serviceItemWithService(std::shared_ptr<VLService> service)
{
    VL_PARAMETER_ASSERT(service, "service");
    // The literal "(null)" stands where an account's identifier has its parent's address; an
    // account made without a parent ends the same way.
    std::shared_ptr<VLServicesSidebarItem> item(
        new VLServicesSidebarItem(Type::Service, uriString(*service) + QStringLiteral("(null)")));
    item->m_service = std::move(service);
    return item;
}

std::shared_ptr<VLServicesSidebarItem> VLServicesSidebarItem::serviceAccountItemWithServiceAccount(
    std::shared_ptr<VLServiceAccount> account, const std::shared_ptr<VLServicesSidebarItem>& parentItem)
{
    VL_PARAMETER_ASSERT(account, "serviceAccount");
    const QString parentPart =
        parentItem ? uriString(*parentItem->representedObject()) : QStringLiteral("(null)");
    std::shared_ptr<VLServicesSidebarItem> item(
        new VLServicesSidebarItem(Type::ServiceAccount, uriString(*account) + parentPart));
    item->m_serviceAccount = std::move(account);
    // Held weakly, as the parent owns its children strongly; a strong pointer back would keep both
    // alive for ever.
    item->m_parentItem = parentItem;
    return item;
}

std::shared_ptr<ManagedObject> VLServicesSidebarItem::representedObject() const
{
    if (m_service)
        return m_service;
    return m_serviceAccount;
}

void VLServicesSidebarItem::setRepresentedObjectOfItem(const VLServicesSidebarItem& item)
{
    // Type, identifier, parent and children stay as they are.
    m_service = item.m_service;
    m_serviceAccount = item.m_serviceAccount;
}

QString VLServicesSidebarItem::title() const
{
    if (m_service)
        return VLServicesLabelViewHelper::fullDisplayNameForService(*m_service);
    if (m_serviceAccount)
        return VLServicesLabelViewHelper::displayNameForServiceAccount(*m_serviceAccount);
    return {};
}
