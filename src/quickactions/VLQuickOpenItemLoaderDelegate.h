#pragma once

class VLQuickOpenItemLoader;

// The quick-open item controller, told when a loader that works in the background has items.
class VLQuickOpenItemLoaderDelegate {
public:
    virtual ~VLQuickOpenItemLoaderDelegate() = default;
    virtual void quickOpenItemLoaderDidLoadItems(VLQuickOpenItemLoader& loader) = 0;
};
