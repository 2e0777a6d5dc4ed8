/*
 * Keeps the palette's registry in two plain lists and four indexes that the register methods fill
 * together and the lookups only read. Registering a description registers its object first, so an
 * object that has actions is also found by name and type. Lookups that find nothing answer null or
 * an empty list.
 */
#include "VLQuickActionObjectManager.h"

#include "Assert.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectActionDescription.h"

VLQuickActionObjectManager& VLQuickActionObjectManager::sharedManager()
{
    static VLQuickActionObjectManager manager;
    return manager;
}

void VLQuickActionObjectManager::registerObject(const ObjectPtr& object)
{
    VL_PARAMETER_ASSERT(object, "object");
    // Sameness is the pointer's, not the name's: two objects of one name both stay in the lists,
    // while the name index keeps the second.
    if (!object || m_objects.contains(object))
        return;
    m_objects.append(object);
    // Name and type are read once, here; an object changed later stays under its old keys.
    m_objectsByName.insert(object->name(), object);
    m_objectsByType[object->type()].append(object);
}

void VLQuickActionObjectManager::registerActionDescription(const DescriptionPtr& actionDescription,
                                                           const ObjectPtr& object)
{
    VL_PARAMETER_ASSERT(actionDescription, "actionDescription");
    VL_PARAMETER_ASSERT(object, "object");
    if (!actionDescription || !object)
        return;
    registerObject(object);
    if (!m_actionDescriptions.contains(actionDescription))
        m_actionDescriptions.append(actionDescription);
    m_actionDescriptionsByName.insert(actionDescription->name(), actionDescription);
    // The raw pointer is a sound key because m_objects holds the object, so its address is not
    // reused.
    m_objectActionDescriptions[object.get()].append(actionDescription);
}

VLQuickActionObjectManager::ObjectPtr VLQuickActionObjectManager::objectWithName(const QString& name) const
{
    VL_PARAMETER_ASSERT(!name.isNull(), "name");
    return m_objectsByName.value(name);
}

QList<VLQuickActionObjectManager::ObjectPtr>
VLQuickActionObjectManager::objectsForType(VLQuickActionObjectType type) const
{
    const auto found = m_objectsByType.find(type);
    return found == m_objectsByType.end() ? QList<ObjectPtr>() : found->second;
}

VLQuickActionObjectManager::DescriptionPtr
VLQuickActionObjectManager::actionDescriptionWithName(const QString& name) const
{
    return m_actionDescriptionsByName.value(name);
}

QList<VLQuickActionObjectManager::DescriptionPtr>
VLQuickActionObjectManager::actionDescriptionsForObject(const ObjectPtr& object) const
{
    VL_PARAMETER_ASSERT(object, "object");
    // Uses find, since operator[] would insert an empty list and does not compile in a const
    // method.
    const auto found = m_objectActionDescriptions.find(object.get());
    return found == m_objectActionDescriptions.end() ? QList<DescriptionPtr>() : found->second;
}
