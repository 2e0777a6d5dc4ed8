#pragma once

// The owner of a scope configuration: the view that filters its content by the active search.
class VLSearchControllerDelegate {
public:
    virtual ~VLSearchControllerDelegate() = default;
    // The active search (its tokens) changed.
    virtual void searchControllerDidUpdate() = 0;
    // The field was emptied.
    virtual void searchControllerDidEndSearching() = 0;
};
