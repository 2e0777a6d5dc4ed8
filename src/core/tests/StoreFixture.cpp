/*
 * Points the store folder and XDG_DATA_HOME at the test's temporary directory, which has to happen
 * before initializeStore opens the model store there.
 */
#include "StoreFixture.h"

#include "KDCoreDataStore.h"

void StoreFixture::SetUp()
{
    ASSERT_TRUE(m_directory.isValid());
    KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_directory.path());
    qputenv("XDG_DATA_HOME", m_directory.path().toLocal8Bit());
}

bool StoreFixture::initializeStore(bool forceRestoreBackup, ErrorPtr* error)
{
    // The new initializer is constructed first, then the assignment destroys the previous one, and
    // only after that does initialize run.
    initializer = std::make_unique<VLCoreDataInitializer>();
    initializer->setForceRestoreBackup(forceRestoreBackup);
    return initializer->initialize(error);
}
