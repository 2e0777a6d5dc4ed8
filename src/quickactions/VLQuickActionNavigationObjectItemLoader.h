#pragma once

#include "VLQuickActionObjectItemLoader.h"

// The places of the repository window (Working Copy, History, Stashes, Pull Requests, Reflog when the
// sidebar shows it, Settings) whose titles match, ranked by score.
class VLQuickActionNavigationObjectItemLoader : public VLQuickActionObjectItemLoader {
public:
    VLQuickActionNavigationObjectItemLoader();

    Items items() const override { return m_navigationObjects; }
    void update() override {}
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override { m_navigationObjects.clear(); }

private:
    void makeItems();

    Items m_navigationObjects;
};
