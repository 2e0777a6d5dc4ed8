#pragma once

struct Notification;

// What a view of one account hears about that account; every operation is optional.
class VLServiceAccountObserving {
public:
    virtual ~VLServiceAccountObserving() = default;
    virtual void serviceRepositoriesDidUpdate(const Notification&) {}
    virtual void servicePublicKeysDidUpdate(const Notification&) {}
    virtual void serviceActivitiesDidUpdateProgress(const Notification&) {}
};
