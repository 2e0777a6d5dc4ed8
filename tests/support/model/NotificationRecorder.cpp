/*
 * Keeps what is posted under chosen names as a list that a test can query. Each name recorded adds
 * an observer, whose block appends an entry with the changeset and the repository already picked
 * out. Entries stay in posting order, and remain after the observers are dropped.
 */
#include "NotificationRecorder.h"

#include "MainQueue.h"
#include "VLGitNotificationManager.h"

#include <gtest/gtest.h>

namespace {

// Repository notifications and list notifications keep their changeset under different keys.
std::optional<VLUpdateChangeset> changesetIn(const QVariantMap& userInfo)
{
    // Found by type, so the key does not matter; a notification without one gives nullopt.
    for (const QVariant& value : userInfo)
        if (value.metaType() == QMetaType::fromType<VLUpdateChangeset>())
            return value.value<VLUpdateChangeset>();
    return std::nullopt;
}

} // namespace

void NotificationRecorder::record(const char* name)
{
    // The block captures this, so the recorder must not move while it observes. A name recorded
    // twice has each post listed twice.
    m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(name), nullptr, [this](const Notification& notification) {
            EXPECT_TRUE(MainQueue::isMainThread())
                << notification.name.toStdString() << " off the main thread";
            m_posted.append({notification.name, notification.userInfo, changesetIn(notification.userInfo),
                             VLGitNotificationManager::repositoryID(notification)});
        }));
}

QList<NotificationRecorder::Posted> NotificationRecorder::named(const char* name) const
{
    QList<Posted> result;
    for (const Posted& posted : m_posted)
        if (posted.name == QLatin1String(name))
            result.append(posted);
    return result;
}
