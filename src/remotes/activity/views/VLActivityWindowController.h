#pragma once

#include "KDWindowController.h"

#include <memory>

class VLRemoteActivityViewController;

inline constexpr char VLActivityWindowIdentifier[] = "VLActivityWindowIdentifier";

// The one Activity window (Window ▸ Activity): the remote runs of every repository.
// Pending(activity): the repository and service activity pages, and the window's restoration.
class VLActivityWindowController : public KDWindowController {
    Q_OBJECT
public:
    VLActivityWindowController();
    ~VLActivityWindowController() override;

    static VLActivityWindowController& sharedController();
    // Shows the window and brings it to the front ("showActivityWindow:").
    void showActivityWindow();
    VLRemoteActivityViewController& remoteActivityViewController() const { return *m_remoteActivities; }

private:
    std::unique_ptr<VLRemoteActivityViewController> m_remoteActivities;
};
