#pragma once

// Makes the window show the repository sidebar.
class VLSidebarInitializer {
public:
    static void install();
};
