/*
 * Lowers a stored commit view size by one, checking a flag first and setting it last so that later
 * starts skip the change.
 */
#include "VLMigrationsInitializer.h"

#include "UserDefaults.h"
#include "VLUserDefaultsInitializer.h"

bool VLMigrationsInitializer::initialize(ErrorPtr*)
{
    migrateCommitViewSizeIfNeeded();
    return true;
}

void VLMigrationsInitializer::migrateCommitViewSizeIfNeeded()
{
    auto& defaults = UserDefaults::standardUserDefaults();
    const QString flag = QString::fromLatin1(VLUserDefaultsMigrationsCommitViewSizeMigration);
    if (defaults.boolForKey(flag))
        return;
    const QString key = QString::fromLatin1(VLUserDefaultsHistoryGraphCommitViewSize);
    // A stored 3 becomes 2; 1 or an absent key is left alone.
    if (defaults.contains(key) && defaults.integerForKey(key) > 1)
        defaults.setValue(key, defaults.integerForKey(key) - 1);
    defaults.setValue(flag, true);
}
