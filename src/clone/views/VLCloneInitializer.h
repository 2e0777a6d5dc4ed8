#pragma once

// The clone area's start-up step: every main window answers the clone commands.
class VLCloneInitializer {
public:
    static void install();
};
