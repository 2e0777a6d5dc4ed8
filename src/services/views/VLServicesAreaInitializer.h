#pragma once

// The hosting-services area's part of the application: its section of the diagnose report, and
// the sync of every configured account with its service at start.
class VLServicesAreaInitializer {
public:
    static void install();
};
