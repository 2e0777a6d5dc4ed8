#include "ModelFixture.h"

#include "KDCoreDataStore.h"
#include "MainQueuePump.h"
#include "VLCoreDataInitializer.h"
#include "VLGitContextManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

#include <QDirIterator>
#include <QFile>

ModelFixture::ModelFixture() = default;
ModelFixture::~ModelFixture() = default;

void ModelFixture::SetUp()
{
    ASSERT_TRUE(m_storeDirectory.isValid());
    KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_storeDirectory.path());
    // Given back when the fixture goes: a later test without a folder of its own would otherwise
    // keep its data and settings in this one's, removed.
    m_dataHome.emplace("XDG_DATA_HOME", m_storeDirectory.path().toLocal8Bit());
    m_configHome.emplace("XDG_CONFIG_HOME", m_storeDirectory.path().toLocal8Bit());
    // The user's own global Git settings must not leak into what records read from configurations.
    m_home = qgetenv("HOME");
    qputenv("HOME", m_storeDirectory.path().toLocal8Bit());
    // Nor one test's global settings into the next: git reads GIT_CONFIG_GLOBAL, not HOME, and the
    // run sets it once for all its tests.
    m_globalGitConfig = qEnvironmentVariableIsSet("GIT_CONFIG_GLOBAL")
                            ? std::optional<QByteArray>(qgetenv("GIT_CONFIG_GLOBAL"))
                            : std::nullopt;
    qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(m_storeDirectory.filePath(QStringLiteral(".gitconfig"))));
    m_userDefaults.emplace(m_storeDirectory.filePath(QStringLiteral("Velto.conf")));
    m_initializer = std::make_unique<VLCoreDataInitializer>();
    ErrorPtr error;
    ASSERT_TRUE(m_initializer->initialize(&error)) << (error ? error->debugDescription().toStdString() : "");

    for (const char* name : {VLGitRepositoriesDidUpdateNotification, VLGitRepositoryDidUpdateNotification,
                             VLGitRepositoryDidChangeNotification, VLGitRepositoryDidUpdateStatsNotification})
        notifications.record(name);
}

void ModelFixture::TearDown()
{
    // Queued work of this test ends before its store goes.
    drainMainQueue();
    notifications.stop();
    qputenv("HOME", m_home);
    if (m_globalGitConfig)
        qputenv("GIT_CONFIG_GLOBAL", *m_globalGitConfig);
    else
        qunsetenv("GIT_CONFIG_GLOBAL");
}

std::shared_ptr<ManagedObjectContext> ModelFixture::backgroundContext() const
{
    return VLGitContextManager::sharedManager().backgroundContext();
}

bool ModelFixture::storeFilesHold(const QByteArray& bytes) const
{
    QDirIterator files(storeDirectory(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes))
            return true;
    }
    return false;
}

std::shared_ptr<VLGitRepository> ModelFixture::makeRecord(const QString& relative)
{
    auto repository = VLGitRepository::repositoryWithFileURL(folderURL(relative), mainContext());
    ErrorPtr error;
    EXPECT_TRUE(mainContext().save(&error)) << (error ? error->debugDescription().toStdString() : "");
    return repository;
}

std::shared_ptr<VLGitRepository> ModelFixture::makeRepositoryRecord(RepositoryState state,
                                                                    const QString& relative)
{
    folders.makeRepository(state, relative);
    if (state != RepositoryState::Bare)
        return makeRecord(relative);
    auto repository = VLGitRepository::bareRepositoryWithGitDirectoryURL(folderURL(relative), mainContext());
    ErrorPtr error;
    EXPECT_TRUE(mainContext().save(&error)) << (error ? error->debugDescription().toStdString() : "");
    return repository;
}

std::shared_ptr<VLGitRepository> ModelFixture::mainRecord(const ObjectID& repositoryID)
{
    drainMainQueue();
    return VLGitRepository::repositoryWithID(repositoryID, mainContext(), nullptr);
}
