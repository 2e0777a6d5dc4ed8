#pragma once

#include <memory>

class VLQuickActionObject;

// The item controller, as the loaders ask it.
class VLQuickActionObjectItemLoaderDelegate {
public:
    virtual ~VLQuickActionObjectItemLoaderDelegate() = default;
    // Whether rows of the object open a level of their own.
    virtual bool quickActionObjectHasSubcontent(const std::shared_ptr<VLQuickActionObject>& object) = 0;
};
