#pragma once

#include "KDObserver.h"
#include "VLGitRepositoriesObserving.h"

#include <memory>

// Reports changes of the list of repositories ("VLGitRepositoriesDidUpdateNotification") to its
// delegate, between startObserving and stopObserving. The delegate is held weakly and is called only
// while it lives.
class VLGitRepositoriesObserver : public KDObserver {
public:
    // Not observing yet. The delegate must be alive.
    static std::unique_ptr<VLGitRepositoriesObserver>
    observerWithDelegate(const std::weak_ptr<VLGitRepositoriesObserving>& delegate);
    explicit VLGitRepositoriesObserver(std::weak_ptr<VLGitRepositoriesObserving> delegate);

    std::shared_ptr<VLGitRepositoriesObserving> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VLGitRepositoriesObserving> delegate) { m_delegate = std::move(delegate); }

protected:
    void registerObservers() override;

private:
    std::weak_ptr<VLGitRepositoriesObserving> m_delegate;
};
