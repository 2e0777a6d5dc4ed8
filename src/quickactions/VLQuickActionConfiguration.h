#pragma once

#include "VLQuickActionObjectItemLoader.h"
#include "VLQuickActionObjectType.h"

#include <QList>
#include <functional>
#include <map>
#include <memory>

class VLQuickActionObject;
class VLQuickActionObjectActionDescription;
class VLQuickActionObjectManager;

// The palette's vocabulary: its 17 objects with their actions in row order (registered once per
// process in the shared registry), each object's default action, and the root loaders in the
// order the palette asks them. Areas above this one (themes) fill their loader slot at start.
// Main thread only.
class VLQuickActionConfiguration {
public:
    using ObjectPtr = std::shared_ptr<VLQuickActionObject>;
    using DescriptionPtr = std::shared_ptr<VLQuickActionObjectActionDescription>;
    using LoaderFactory = std::function<VLQuickActionObjectItemLoaderPtr()>;

    // The loader of an object type this area does not list itself; made by every configuration.
    static void registerLoaderFactory(VLQuickActionObjectType type, LoaderFactory factory);

    VLQuickActionConfiguration();
    ~VLQuickActionConfiguration();

    void configure();
    VLQuickActionObjectManager& manager() const;
    const QList<VLQuickActionObjectItemLoaderPtr>& rootLoaders() const { return m_rootLoaders; }
    void setRootLoaders(QList<VLQuickActionObjectItemLoaderPtr> loaders)
    {
        m_rootLoaders = std::move(loaders);
    }
    // The root loaders for none; no object has loaders of its own level.
    QList<VLQuickActionObjectItemLoaderPtr> itemLoadersForObject(const ObjectPtr& object) const;
    // Null for the revision object.
    DescriptionPtr defaultActionDescriptionForObject(const ObjectPtr& object) const;

private:
    void configureObjects();
    void configureLoaders();
    void configureDefaultActions();

    QList<VLQuickActionObjectItemLoaderPtr> m_rootLoaders;
    std::map<const VLQuickActionObject*, DescriptionPtr> m_defaultActions;
};
