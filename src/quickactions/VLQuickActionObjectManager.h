#pragma once

#include "VLQuickActionObjectType.h"

#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>

class VLQuickActionObject;
class VLQuickActionObjectActionDescription;

// The registry of the palette's objects and their actions, filled once by the configuration and
// read afterwards; it never forgets anything. Main thread only.
class VLQuickActionObjectManager {
public:
    using ObjectPtr = std::shared_ptr<VLQuickActionObject>;
    using DescriptionPtr = std::shared_ptr<VLQuickActionObjectActionDescription>;

    static VLQuickActionObjectManager& sharedManager();
    VLQuickActionObjectManager() = default;

    // The same object twice is registered once; a later object of a name takes the name over.
    void registerObject(const ObjectPtr& object);
    // Registers the object first when needed; the object lists the description every time.
    void registerActionDescription(const DescriptionPtr& actionDescription, const ObjectPtr& object);

    ObjectPtr objectWithName(const QString& name) const;
    // Empty when the type has no object.
    QList<ObjectPtr> objectsForType(VLQuickActionObjectType type) const;
    // The description registered last under the name, or null.
    DescriptionPtr actionDescriptionWithName(const QString& name) const;
    // In registration order; empty when the object has none.
    QList<DescriptionPtr> actionDescriptionsForObject(const ObjectPtr& object) const;
    QList<ObjectPtr> objects() const { return m_objects; }
    QList<DescriptionPtr> actionDescriptions() const { return m_actionDescriptions; }

private:
    QList<ObjectPtr> m_objects;
    QList<DescriptionPtr> m_actionDescriptions;
    std::map<const VLQuickActionObject*, QList<DescriptionPtr>> m_objectActionDescriptions;
    QHash<QString, ObjectPtr> m_objectsByName;
    std::map<VLQuickActionObjectType, QList<ObjectPtr>> m_objectsByType;
    QHash<QString, DescriptionPtr> m_actionDescriptionsByName;
};
