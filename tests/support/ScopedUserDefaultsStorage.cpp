#include "ScopedUserDefaultsStorage.h"

#include "TestRunner.h"
#include "UserDefaults.h"

ScopedUserDefaultsStorage::ScopedUserDefaultsStorage(const QString& filePath)
{
    UserDefaults::standardUserDefaults().resetStorage(filePath);
}

ScopedUserDefaultsStorage::~ScopedUserDefaultsStorage()
{
    // Writes what is pending into the test's file (waiting for a write under way) before it moves.
    UserDefaults::standardUserDefaults().resetStorage(runUserDefaultsFilePath());
}
