#pragma once

// Starts the remote activity log: runs left active by a previous launch become cancelled, and
// every repository queue reports its remote operations to the log from now on, and Window ▸
// Activity ("showActivityWindow:") shows the log.
class VLRemoteActivityInitializer {
public:
    static void install();
};
