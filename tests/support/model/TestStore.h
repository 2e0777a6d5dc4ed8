#pragma once

#include "ManagedObjectContext.h"

#include <QTemporaryDir>
#include <memory>

class KDCoreDataStore;
class VLGitRepository;

// A model store in a temporary folder with a main-queue context and repository records; a store
// that cannot be opened fails the test.
class TestStore {
public:
    TestStore();
    ~TestStore();
    const std::shared_ptr<ManagedObjectContext>& context() const { return m_context; }
    // A path in the temporary folder of the store.
    QString folderPath(const QString& relative) const { return m_folder.filePath(relative); }
    // A saved record for the folder (which need not be a repository).
    std::shared_ptr<VLGitRepository> makeRepository(const QString& path);

private:
    QTemporaryDir m_folder;
    std::shared_ptr<KDCoreDataStore> m_store;
    std::shared_ptr<ManagedObjectContext> m_context;
};
