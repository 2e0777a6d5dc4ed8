#pragma once

// The clone area's start-up step: every main window answers the clone commands, a repository being
// cloned shows its progress in the window and the repositories manager, and deleting its bookmark
// cancels its clone.
class VLCloneInitializer {
public:
    static void install();
};
