#pragma once

#include "ManagedObjectContext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class KDCoreDataStore;

// The model's store alone, in a temporary folder, with one main-queue context over it: records to
// work with, without the application's start-up, its shared contexts or its settings.
class ModelStoreFixture : public ::testing::Test {
protected:
    ModelStoreFixture();
    ~ModelStoreFixture() override;
    void SetUp() override;

    ManagedObjectContext& context() const { return *m_context; }
    // A path in the temporary folder of the store.
    QString folderPath(const QString& relative) const { return m_folder.filePath(relative); }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<KDCoreDataStore> m_store;
    std::shared_ptr<ManagedObjectContext> m_context;
};
