/*
 * Subscribes to did-save notifications and sets a flag at the first save by another context that
 * the predicate picks.
 */
#include "OtherContextSaveWatch.h"

#include "ManagedObjectContext.h"

OtherContextSaveWatch::OtherContextSaveWatch(
    const ManagedObjectContext* ownContext,
    std::function<bool(const ContextDidSaveInfo&)> writesWatchedRecords)
{
    // The observer shares ownership of the flag instead of capturing the watch, and compares
    // ownContext by address without reading it.
    m_observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [hasSeenSave = m_hasSeenSave, ownContext,
         writesWatchedRecords = std::move(writesWatchedRecords)](const Notification& notification) {
            if (notification.sender == ownContext || *hasSeenSave)
                return;
            if (writesWatchedRecords(notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey))
                                         .value<ContextDidSaveInfo>()))
                *hasSeenSave = true;
        });
}
