#pragma once

#include "KDObserver.h"

#include <memory>

class VLNavigationController;
class VLNavigationObserving;

// Hands one navigation controller's notices to its observer between startObserving and
// stopObserving. Its owner outlives it; the controller is held strongly.
class VLNavigationObserver : public KDObserver {
public:
    VLNavigationObserver(std::shared_ptr<VLNavigationController> navigationController,
                         VLNavigationObserving* observer);
    ~VLNavigationObserver() override;

    const std::shared_ptr<VLNavigationController>& navigationController() const
    {
        return m_navigationController;
    }

protected:
    void registerObservers() override;
    const void* notificationObject() const override { return m_navigationController.get(); }

private:
    std::shared_ptr<VLNavigationController> m_navigationController;
    VLNavigationObserving* m_observer;
};
