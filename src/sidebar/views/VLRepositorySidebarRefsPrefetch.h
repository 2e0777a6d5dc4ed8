#pragma once

#include <functional>
#include <memory>

class VLRepositorySidebarItemsController;

// The sidebar's first fill waits for the repository's refs, read behind the window's first paint:
// the branches and tags come as the store's values, never as records, as there may be thousands.
// Made with the items it fills, and gone with them. Main thread only.
class VLRepositorySidebarRefsPrefetch {
public:
    explicit VLRepositorySidebarRefsPrefetch(VLRepositorySidebarItemsController& items);

    // True once the refs are at hand or the first fill is done. The first call asks for them;
    // `didArrive` runs once they are at hand, unless this prefetch is gone by then.
    bool hasRefsAtHand(std::function<void()> didArrive);
    // The groups whose refs changed while they were read are read again by the fill.
    void sectionsDidChange(int sections);

private:
    enum class RefsState { NotAsked, Loading, AtHand };
    struct State {
        RefsState refsState = RefsState::NotAsked;
        int sectionsChangedWhileLoading = 0;
    };

    VLRepositorySidebarItemsController& m_items;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
