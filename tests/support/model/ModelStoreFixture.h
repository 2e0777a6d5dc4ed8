#pragma once

#include "ManagedObjectContext.h"
#include "TestStore.h"

#include <gtest/gtest.h>
#include <memory>

// The model's store alone, in a temporary folder, with one main-queue context over it: records to
// work with, without the application's start-up, its shared contexts or its settings.
class ModelStoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_store = std::make_unique<TestStore>();
        ASSERT_FALSE(HasFailure()) << "the store did not open";
    }

    ManagedObjectContext& context() const { return *m_store->context(); }
    QString folderPath(const QString& relative) const { return m_store->folderPath(relative); }

private:
    std::unique_ptr<TestStore> m_store;
};
