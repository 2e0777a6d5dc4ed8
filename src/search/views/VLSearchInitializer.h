#pragma once

// Gives every main window made from now on its search controller. Run once at start, on the main
// thread.
class VLSearchInitializer {
public:
    static void install();
};
