/*
 * Posts each finder event through one helper, which turns the constant's name into a string and
 * uses the default notification centre. Most events carry no user info; the results update can
 * carry the URLs found. Nothing is stored or queued here.
 */
#include "VLGitRepositoryFinderNotificationManager.h"

#include "NotificationCenter.h"

namespace {
void post(const char* name, const QVariantMap& userInfo = {})
{
    NotificationCenter::defaultCenter().post(QString::fromLatin1(name), nullptr, userInfo);
}
} // namespace

void VLGitRepositoryFinderNotificationManager::postDidStartSearchingNotification()
{
    post(VLGitRepositoryFinderDidStartSearchingNotification);
}

void VLGitRepositoryFinderNotificationManager::postDidStopSearchingNotification()
{
    post(VLGitRepositoryFinderDidStopSearchingNotification);
}

void VLGitRepositoryFinderNotificationManager::postDidStartGatheringNotification()
{
    post(VLGitRepositoryFinderDidStartGatheringNotification);
}

void VLGitRepositoryFinderNotificationManager::postDidStopGatheringNotification()
{
    post(VLGitRepositoryFinderDidStopGatheringNotification);
}

void VLGitRepositoryFinderNotificationManager::postDidStartProcessingNotification()
{
    post(VLGitRepositoryFinderDidStartProcessingNotification);
}

// No value and an empty list differ for receivers: without a value the URL key is absent from the
// user info, while an empty list inserts the key with an empty list.
void VLGitRepositoryFinderNotificationManager::postDidUpdateResultsNotificationWithRepositoryURLs(
    const std::optional<QList<QUrl>>& repositoryURLs)
{
    QVariantMap userInfo;
    if (repositoryURLs) {
        QVariantList urls;
        // Each URL is wrapped in a QVariant of its own, so a receiver reads an entry back with
        // toUrl().
        for (const QUrl& url : *repositoryURLs)
            urls.append(url);
        userInfo.insert(QString::fromLatin1(VLGitRepositoryFinderNotificationUserInfoRepositoryURLsKey), urls);
    }
    post(VLGitRepositoryFinderDidUpdateResultsNotification, userInfo);
}

void VLGitRepositoryFinderNotificationManager::postDidStopProcessingNotification()
{
    post(VLGitRepositoryFinderDidStopProcessingNotification);
}
