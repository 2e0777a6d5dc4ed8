/*
 * Moves the store, the settings and git's home into the fixture's own directory, then records the
 * notifications of the repository and bookmark lists in posted. The redirections come before the
 * initializer runs, since the store is opened from the paths set here. Records are made in the
 * main context and looked up there again after the main queue has been drained, which is also how
 * a test sees what another context has saved.
 */
#include "RepositoryManagerFixture.h"

#include "KDCoreDataStore.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "UserDefaults.h"
#include "VLBookmarkNotificationManager.h"
#include "VLGitContextManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

void RepositoryManagerFixture::SetUp()
{
    ASSERT_TRUE(m_storeDirectory.isValid());
    KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_storeDirectory.path());
    qputenv("XDG_DATA_HOME", m_storeDirectory.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_storeDirectory.path().toLocal8Bit());
    // The user's own global Git settings must not leak into what records read from configurations.
    m_home = qgetenv("HOME");
    qputenv("HOME", m_storeDirectory.path().toLocal8Bit());
    UserDefaults::standardUserDefaults().resetStorage(
        m_storeDirectory.filePath(QStringLiteral("Velto.conf")));
    m_initializer = std::make_unique<VLCoreDataInitializer>();
    ErrorPtr error;
    ASSERT_TRUE(m_initializer->initialize(&error)) << (error ? error->debugDescription().toStdString() : "");

    for (const char* name : {VLGitRepositoriesDidUpdateNotification, VLBookmarksDidUpdateNotification,
                             VLGitRepositoryDidUpdateNotification, VLGitRepositoryDidChangeNotification,
                             VLGitRepositoryDidUpdateStatsNotification}) {
        // The callback captures this, so the observers must be gone before the fixture is;
        // TearDown clears them.
        m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(name), nullptr, [this](const Notification& notification) {
                EXPECT_TRUE(MainQueue::isMainThread());
                const QVariant bookmarks = notification.userInfo.value(
                    QString::fromLatin1(VLBookmarkNotificationUserInfoChangesetKey));
                // A bookmark announcement carries its changeset under a key of its own. When that
                // key is absent, the changeset is taken the way repository announcements give it.
                auto changeset = bookmarks.isValid() ? std::optional(bookmarks.value<VLUpdateChangeset>())
                                                     : VLGitNotificationManager::changeset(notification);
                posted.append(
                    {notification.name, changeset, VLGitNotificationManager::repositoryID(notification)});
            }));
    }
}

void RepositoryManagerFixture::TearDown()
{
    // Queued work may still post, so it runs while the observers and the store directory are
    // there.
    drainMainQueue();
    m_observers.clear();
    qputenv("HOME", m_home);
}

std::shared_ptr<ManagedObjectContext> RepositoryManagerFixture::backgroundContext() const
{
    return VLGitContextManager::sharedManager().backgroundContext();
}

std::shared_ptr<VLGitRepository> RepositoryManagerFixture::makeRecord(const QString& relative)
{
    auto repository = VLGitRepository::repositoryWithFileURL(folderURL(relative), mainContext());
    ErrorPtr error;
    EXPECT_TRUE(mainContext().save(&error)) << (error ? error->debugDescription().toStdString() : "");
    return repository;
}

std::shared_ptr<VLGitRepository> RepositoryManagerFixture::mainRecord(const ObjectID& repositoryID)
{
    // Runs what is still queued first, so that the lookup does not answer from a state the queue
    // is about to change.
    drainMainQueue();
    return VLGitRepository::repositoryWithID(repositoryID, mainContext(), nullptr);
}

QList<RepositoryManagerFixture::Posted> RepositoryManagerFixture::postedNamed(const char* name) const
{
    QList<Posted> result;
    for (const Posted& post : posted)
        if (post.name == QLatin1String(name))
            result.append(post);
    return result;
}
