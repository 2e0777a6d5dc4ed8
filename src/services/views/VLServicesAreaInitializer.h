#pragma once

// The hosting-services area's part of the application: its section of the diagnose report.
class VLServicesAreaInitializer {
public:
    static void install();
};
