#include "OperationTestSupport.h"

#include "VLManagedObjectModel.h"

#include <gtest/gtest.h>

void Gate::open()
{
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_condition.notify_all();
}

void Gate::wait()
{
    std::unique_lock lock(m_mutex);
    m_condition.wait(lock, [this] { return m_open; });
}

ProbeOperation::ProbeOperation(std::shared_ptr<ManagedObjectContext> context,
                               const VLGitRepositoryDescriptor& descriptor, QStringList groups, bool isWrite,
                               std::function<void(ProbeOperation&)> work)
    : VLGitRepositoryOperation(std::move(context), descriptor)
    , m_groups(std::move(groups))
    , m_isWrite(isWrite)
    , m_work(std::move(work))
{
}

void ProbeOperation::execute()
{
    started = true;
    if (m_work)
        m_work(*this);
    executed = true;
}

TestStore::TestStore()
{
    EXPECT_TRUE(m_folder.isValid());
    m_store = std::make_shared<KDCoreDataStore>(m_folder.filePath(QStringLiteral("Velto.sqlite3")),
                                                QString::fromLatin1(SQLiteStoreType), QVariantMap(),
                                                VLManagedObjectModel::sharedModel());
    ErrorPtr error;
    EXPECT_TRUE(m_store->initialize(&error)) << (error ? error->debugDescription().toStdString() : "");
    m_context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, m_store->persistentStoreCoordinator());
}

TestStore::~TestStore() = default;

std::shared_ptr<VLGitRepository> TestStore::makeRepository(const QString& path)
{
    auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), *m_context);
    ErrorPtr error;
    EXPECT_TRUE(m_context->save(&error)) << (error ? error->debugDescription().toStdString() : "");
    return repository;
}
