#pragma once

// The hosting-services area's part of the application: its section of the diagnose report, and
// the sync of every configured account with its service at start.
class VLServicesAreaInitializer {
public:
    static void install();
    // Every configured account syncs with its service: profile, organisations and repositories,
    // each only when older than the update interval. Once the services' start-up steps have put
    // the accounts in shape.
    static void syncConfiguredAccounts();
};
