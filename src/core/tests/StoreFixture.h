#pragma once

#include "ManagedObjectContext.h"
#include "VLCoreDataInitializer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh model store in a temporary folder, opened by the real start-up step.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Opens (or reopens) the store in the fixture's folder with a new initializer.
    bool initializeStore(bool forceRestoreBackup = false, ErrorPtr* error = nullptr);

    QString storeDirectory() const { return m_directory.path(); }
    ManagedObjectContext& mainContext() const { return *ManagedObjectContext::mainContext(); }
    std::unique_ptr<VLCoreDataInitializer> initializer;

private:
    QTemporaryDir m_directory;
};
