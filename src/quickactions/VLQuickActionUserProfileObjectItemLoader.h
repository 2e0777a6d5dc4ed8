#pragma once

#include "VLQuickActionObjectItemLoader.h"

// The Git user profiles of the store, oldest first, whose name, e-mail or title matches; needs no
// repository.
class VLQuickActionUserProfileObjectItemLoader : public VLQuickActionObjectItemLoader {
public:
    VLQuickActionUserProfileObjectItemLoader();

    Items items() const override { return m_profileItems; }
    void update() override {}
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override { m_profileItems.clear(); }

private:
    Items m_profileItems;
};
