#pragma once

// Fills the drop table once at start.
class VLRepositoryDraggingActionsInitializer {
public:
    static void install();
};
