/*
 * Opens an SQLite store in a temporary folder before each test and puts a main-queue context over
 * its coordinator.
 */
#include "ModelStoreFixture.h"

#include "KDCoreDataStore.h"
#include "VLManagedObjectModel.h"

ModelStoreFixture::ModelStoreFixture() = default;
ModelStoreFixture::~ModelStoreFixture() = default;

void ModelStoreFixture::SetUp()
{
    ASSERT_TRUE(m_folder.isValid());
    m_store = std::make_unique<KDCoreDataStore>(m_folder.filePath(QStringLiteral("Velto.sqlite3")),
                                                QString::fromLatin1(SQLiteStoreType), QVariantMap(),
                                                VLManagedObjectModel::sharedModel());
    ErrorPtr error;
    // A failed assertion returns from here, so no context is made over a store that did not open.
    ASSERT_TRUE(m_store->initialize(&error)) << (error ? error->debugDescription().toStdString() : "");
    m_context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, m_store->persistentStoreCoordinator());
}
