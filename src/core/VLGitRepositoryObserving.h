/*
 * Supplies empty virtual methods through which an observer hands repository notifications to its
 * delegate. A delegate overrides the ones it needs; for the others the call does nothing. The
 * observer picks the method from its table by member pointer, so a method added here is called
 * only once it has a row there. While the observer holds notifications none of these is called,
 * and the kept ones follow later in one run.
 */
#pragma once

#include "NotificationCenter.h"

// Delegate of VLGitRepositoryObserver: one method per observed notification, each optional;
// called on the main thread.
class VLGitRepositoryObserving {
public:
    virtual ~VLGitRepositoryObserving() = default;

    // Start and finish need not alternate after a hold: of start, finish, start, the repeated
    // start moves to the end and the delegate hears finish, then start. An override should not
    // count on pairs.
    virtual void repositoryDidStartCloning(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidFinishCloning(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidClearCloning(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidChangeWorkingTree(const Notification& notification) { Q_UNUSED(notification) }
    // Here as in the other methods, user info may lack VLGitNotificationUserInfoChangesetKey,
    // because a hold removes it when a name came more than once. An override that reads the
    // changeset needs a way to reload everything instead.
    virtual void repositoryDidChange(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdate(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateStats(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateWorkingTree(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateWorkingTreeEntries(const Notification& notification)
    {
        Q_UNUSED(notification)
    }
    // After a hold this can arrive when the update is already over, so an override cannot rely on
    // running ahead of it.
    virtual void repositoryWillUpdateWorkingCopy(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateWorkingCopy(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateBranches(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateTags(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateRemotes(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateRemotesServiceRepository(const Notification& notification)
    {
        Q_UNUSED(notification)
    }
    virtual void repositoryDidUpdateStashes(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateRefLog(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidUpdateSubmodules(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidStartCheckout(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidFinishCheckout(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidStartCommit(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidFinishCommit(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidStartRemoteOperation(const Notification& notification)
    {
        Q_UNUSED(notification)
    }
    virtual void repositoryDidFinishRemoteOperation(const Notification& notification)
    {
        Q_UNUSED(notification)
    }
    virtual void repositoryDidStartOperation(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidFinishOperation(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidStartMerge(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidFinishMerge(const Notification& notification) { Q_UNUSED(notification) }
    // Can be held as well, and then comes after the merge has gone on.
    virtual void repositoryWillContinueMerge(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidContinueMerge(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidAbortMerge(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryDidStartReset(const Notification& notification) { Q_UNUSED(notification) }
    // Reached through VLGitRepositoryDidResetCheckoutNotification, unlike the other finish
    // methods, whose notifications share their names.
    virtual void repositoryDidFinishReset(const Notification& notification) { Q_UNUSED(notification) }
    virtual void remoteActivitiesDidUpdate(const Notification& notification) { Q_UNUSED(notification) }
    // A hold keeps just the latest of a run of progress notifications, so an override should read
    // it as the present state and not add up steps.
    virtual void remoteActivitiesDidUpdateProgress(const Notification& notification)
    {
        Q_UNUSED(notification)
    }
    virtual void repositoryActivitiesDidUpdate(const Notification& notification) { Q_UNUSED(notification) }
    virtual void repositoryActivitiesDidUpdateProgress(const Notification& notification)
    {
        Q_UNUSED(notification)
    }
    virtual void workingCopyActivitiesDidUpdate(const Notification& notification) { Q_UNUSED(notification) }
    // Held by method and not by activity: whichever activities reported during a hold, one
    // notification is left.
    virtual void workingCopyActivityDidUpdateProgress(const Notification& notification)
    {
        Q_UNUSED(notification)
    }
};
