#pragma once

#include "VLApplicationInitializing.h"

inline constexpr char VLUserDefaultsMigrationsCommitViewSizeMigration[] =
    "VLUserDefaultsMigrationsCommitViewSizeMigration";

// Once-per-installation changes of stored settings, each guarded by its own flag.
class VLMigrationsInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;

    // Sizes stored before the graph rows were renumbered are one too high.
    static void migrateCommitViewSizeIfNeeded();
};
