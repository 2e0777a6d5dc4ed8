/*
 * Empty default bodies let a subclass override just the handlers it wants; Notification is only
 * declared here, as the handlers take it by reference, so an override that reads it needs the full
 * definition.
 */
#pragma once

struct Notification;

// What a view following every service hears; every operation is optional.
class VLServicesObserving {
public:
    virtual ~VLServicesObserving() = default;
    virtual void servicesDidUpdate(const Notification&) {}
    virtual void serviceAccountsDidUpdate(const Notification&) {}
    virtual void serviceRepositoriesDidUpdate(const Notification&) {}
    virtual void servicePullRequestsDidUpdate(const Notification&) {}
    virtual void servicePullRequestCommentsDidUpdate(const Notification&) {}
    virtual void serviceAccountDidAuthorize(const Notification&) {}
    virtual void serviceActivitiesDidUpdate(const Notification&) {}
};
