#pragma once

// Registers the preferences' defaults and puts Edit ▸ Preferences… (Ctrl+,) into every main
// window. Run once at start, on the main thread.
class VLPreferencesInitializer {
public:
    static void install();
};
