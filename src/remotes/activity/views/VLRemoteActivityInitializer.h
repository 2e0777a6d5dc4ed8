#pragma once

// Starts the activity logs: remote runs left active by a previous launch become cancelled; every
// repository queue reports its remote operations to the remote log and its other operations to the
// repository log from now on; Window ▸ Activity ("showActivityWindow:") shows both, and the
// window comes back at launch.
class VLRemoteActivityInitializer {
public:
    static void install();
};
