/*
 * Opens a model store in a temporary folder on construction and then makes records in its one
 * context, each saved at once.
 */
#include "TestStore.h"

#include "KDCoreDataStore.h"
#include "VLGitRepository.h"
#include "VLManagedObjectModel.h"

#include <gtest/gtest.h>

TestStore::TestStore()
{
    EXPECT_TRUE(m_folder.isValid());
    m_store = std::make_shared<KDCoreDataStore>(m_folder.filePath(QStringLiteral("Velto.sqlite3")),
                                                QString::fromLatin1(SQLiteStoreType), QVariantMap(),
                                                VLManagedObjectModel::sharedModel());
    ErrorPtr error;
    // ASSERT cannot be used in a constructor, so the context is made even when opening failed; the
    // owner has to look at HasFailure(), as ModelStoreFixture does.
    EXPECT_TRUE(m_store->initialize(&error)) << (error ? error->debugDescription().toStdString() : "");
    m_context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, m_store->persistentStoreCoordinator());
}

TestStore::~TestStore() = default;

std::shared_ptr<VLGitRepository> TestStore::makeRepository(const QString& path)
{
    auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), *m_context);
    ErrorPtr error;
    // The record is returned even if the save failed, with the failure already reported.
    EXPECT_TRUE(m_context->save(&error)) << (error ? error->debugDescription().toStdString() : "");
    return repository;
}
