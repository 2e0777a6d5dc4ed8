#pragma once

// Installs the palette and quick open in every main window.
class VLQuickActionsInitializer {
public:
    static void install();
};
