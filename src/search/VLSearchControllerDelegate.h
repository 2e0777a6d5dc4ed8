#pragma once

class QWidget;

// The owner of a scope configuration: the view that filters its content by the active search.
class VLSearchControllerDelegate {
public:
    virtual ~VLSearchControllerDelegate() = default;
    // The active search (its tokens) changed, or a stored one came back on activation.
    virtual void searchControllerDidUpdate() = 0;
    // The field was emptied (the scope's tokens are gone).
    virtual void searchControllerDidEndSearching() = 0;
    // Where Tab moves the focus from the field (the owner's list); none leaves the order alone.
    virtual QWidget* searchControllerKeyView() { return nullptr; }
    // Another configuration became the active one.
    virtual void searchControllerDidDeactivateSearchScopeConfiguration() {}
};
