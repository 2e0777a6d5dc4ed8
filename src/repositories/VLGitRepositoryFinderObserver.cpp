/*
 * Translates three finder notifications into calls on the observing party.
 */
#include "VLGitRepositoryFinderObserver.h"

#include "VLGitRepositoryFinderNotificationManager.h"

// Only a reference is kept, so the party must outlive this observer.
VLGitRepositoryFinderObserver::VLGitRepositoryFinderObserver(VLGitRepositoryFinderObserving& observing)
    : m_observing(observing)
{
}

// The handlers capture this, so they must not outlast the observer. The search, gathering-stop and
// results events are not registered.
void VLGitRepositoryFinderObserver::registerObservers()
{
    registerNotificationWithName(
        QString::fromLatin1(VLGitRepositoryFinderDidStartGatheringNotification),
        [this](const Notification&) { m_observing.repositoryFinderDidStartGathering(); });
    registerNotificationWithName(
        QString::fromLatin1(VLGitRepositoryFinderDidStartProcessingNotification),
        [this](const Notification&) { m_observing.repositoryFinderDidStartProcessing(); });
    registerNotificationWithName(
        QString::fromLatin1(VLGitRepositoryFinderDidStopProcessingNotification),
        [this](const Notification&) { m_observing.repositoryFinderDidStopProcessing(); });
}
